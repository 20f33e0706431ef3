// The working contents and positions take the place of demo base G's own in
// one write guard: both arrive with their index flag cleared, and a failure of
// any write leaves both old tables.

#include "contentsjobs/ContentsCopyBack.h"
#include "core/TWriteGuard.h"
#include "platform/base/Exceptions.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace contents_copy_back_test {

// A file that can't be opened gives an empty array, so a missing table compares like an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE leaves only this helper, which has to return void for it. The caller goes on after a
// failed open, with the failure recorded.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class CopyBack : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        zen = root + QStringLiteral("/NB/DEMO_G/ZEN");
        // The working copies: the same tables with their last byte before the
        // end mark changed and the index flag set.
        for (const char* name : {"n_tabl.dbf", "o_poz.dbf"}) {
            QByteArray b = bytesOf(zen + u'/' + QLatin1String(name));
            // An unreadable table comes back empty and stops here, before the writes at byte 28
            // and at the second byte from the end.
            ASSERT_GT(b.size(), 40);
            // Swapping between x and y guarantees a byte that differs from the base's: an x
            // becomes y, anything else becomes x.
            b[b.size() - 2] = b.at(b.size() - 2) == 'x' ? 'y' : 'x';
            b[28] = 1;
            working[QLatin1String(name)] = b;
        }
        putWorkingCopies();
    }
    // Writes the copies again from memory, because a run may use up the files in the working
    // folder. The failed-write test calls this as its reset step.
    void putWorkingCopies()
    {
        for (const auto& [name, bytes] : working)
            writeBytes(work.path() + u'/' + name, bytes);
    }
    testing_support::FileBytes baseTables() const
    {
        testing_support::FileBytes out;
        for (const auto& [name, bytes] : working)
            out[name] = bytesOf(zen + u'/' + name);
        return out;
    }
    // The result is the guard's: false when the copying inside it failed, where a direct call to
    // CopyTablesBack throws.
    bool run()
    {
        return TWriteGuard::Run(QStringLiteral("Модифицировать оглавление..."),
                                [&] { contents_copy_back::CopyTablesBack(work.path(), zen); });
    }
    QString zen;
    QTemporaryDir work;
    std::map<QString, QByteArray> working;
};

TEST_F(CopyBack, BothWorkingTablesReplaceTheBasesWithTheirIndexFlagCleared)
{
    ASSERT_TRUE(run());
    for (const auto& [name, bytes] : working) {
        SCOPED_TRACE(name.toStdString());
        QByteArray expected = bytes;
        expected[28] = 0;
        EXPECT_EQ(bytesOf(zen + u'/' + name), expected);
    }
}

// A folder on another file system than the base's (memory or the disk),
// where no rename from the working folder reaches.
QString folderOnAnotherFileSystem(const QString& of)
{
    // The device number st_dev tells file systems apart. An empty result means that the base
    // folder can't be examined or that neither candidate is both writable and on another device.
    struct stat base {};
    if (::stat(QFile::encodeName(of).constData(), &base) != 0)
        return {};
    for (const QString& candidate : {QStringLiteral("/dev/shm"), QDir::currentPath()}) {
        struct stat other {};
        if (::stat(QFile::encodeName(candidate).constData(), &other) == 0 && other.st_dev != base.st_dev &&
            QFileInfo(candidate).isWritable())
            return candidate;
    }
    return {};
}

TEST_F(CopyBack, AWorkingFolderOnAnotherFileSystemReplacesTheTablesToo)
{
    const QString elsewhere = folderOnAnotherFileSystem(zen);
    // A machine without a second file system fails the test instead of passing it unchecked.
    if (elsewhere.isEmpty())
        FAIL() << "no second file system";
    QTemporaryDir far(elsewhere + QStringLiteral("/copyback-XXXXXX"));
    ASSERT_TRUE(far.isValid());
    for (const auto& [name, bytes] : working)
        writeBytes(far.path() + u'/' + name, bytes);
    ASSERT_TRUE(TWriteGuard::Run(QStringLiteral("Модифицировать оглавление..."),
                                 [&] { contents_copy_back::CopyTablesBack(far.path(), zen); }));
    for (const auto& [name, bytes] : working) {
        SCOPED_TRACE(name.toStdString());
        QByteArray expected = bytes;
        expected[28] = 0;
        EXPECT_EQ(bytesOf(zen + u'/' + name), expected);
        // The working tables must be gone after the run, although no rename could have moved them
        // across devices.
        EXPECT_FALSE(QFileInfo::exists(far.path() + u'/' + name));
    }
    // The temporary names begin with a dot, so without QDir::Hidden the list would be empty even
    // if some were left.
    EXPECT_EQ(QDir(zen).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(CopyBack, AFailedWriteLeavesBothOldTables)
{
    // A failed run may show a message; the empty handler accepts any text, as only the tables
    // matter here.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return baseTables(); }, [&] { return run(); }, [&] { putWorkingCopies(); });
}

TEST_F(CopyBack, AMissingWorkingCopyTouchesNeither)
{
    ui.messages.onUnexpected = [](const QString&) {};
    const testing_support::FileBytes before = baseTables();
    QFile::remove(work.path() + QStringLiteral("/o_poz.dbf"));
    EXPECT_FALSE(run());
    EXPECT_EQ(baseTables(), before);
    // Without the guard around it the same missing copy reaches the caller as an exception.
    EXPECT_THROW(contents_copy_back::CopyTablesBack(work.path(), zen), EBaseLocExcept);
}

} // namespace contents_copy_back_test
