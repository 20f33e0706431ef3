// Crash safety: every write of a command sequence is made to fail, stop short or
// "crash" in turn; the table on disk must then pass the integrity check and hold
// the state before or after one of the whole steps, never a torn record.
#include "DbfFixture.h"
#include "platform/dbf/BatchMove.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileIo.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace dbf;
using testing_support::TempDir;

namespace {

using Snapshot = QList<QByteArray>; // every record's bytes, deletion flag included

// Reads the records straight from the file, without a Table, so what is compared is what lies on
// disk. The count and lengths come from the header: bytes past the counted records are not seen,
// and a record cut short gives a shorter entry that matches no whole state.
Snapshot snapshot(const QString& path)
{
    const Header h = readHeader(path);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    f.seek(h.headerLength);
    Snapshot s;
    for (quint32 i = 0; i < h.recordCount; ++i)
        s << f.read(h.recordLength);
    return s;
}

// A stop inside an append may leave the appended records counted but still
// marked deleted: the state before the append, as every reader sees it.
bool isWholeState(const QList<Snapshot>& states, const Snapshot& s)
{
    if (states.contains(s))
        return true;
    for (qsizetype k = 0; k + 1 < states.size(); ++k) {
        const Snapshot& before = states[k];
        const Snapshot& after = states[k + 1];
        if (s.size() <= before.size() || s.size() != after.size() || s.mid(0, before.size()) != before)
            continue;
        bool pending = true;
        for (qsizetype i = before.size(); i < s.size() && pending; ++i)
            pending = s[i].startsWith('*') && s[i].mid(1) == after[i].mid(1);
        if (pending)
            return true;
    }
    return false;
}

const QStringList kCrashSpec = {"KOD:C:4", "NAIM:C:12"};

// Both files are rebuilt, so every fault starts from the same bytes and the recorded states stay
// comparable.
void prepare(const QString& path, const QString& source)
{
    QFile::remove(path);
    QFile::remove(source);
    dbf_test::makeTable(path, kCrashSpec, {{"k1", "first"}, {"k2", "second"}});
    dbf_test::makeTable(source, kCrashSpec, {{"s1", "batch one"}, {"s2", "batch two"}, {"s3", "batch three"}});
}

// The command sequence; records the snapshot after each whole step.
void run(const QString& path, const QString& source, QList<Snapshot>* states)
{
    // Local to the function, so it is closed on return and also when a fault throws out of a step.
    Table t;
    t.SetTableName(path);
    t.Open();
    t.AddIndex("KOD_IND", "KOD");
    // From here on First and Last follow KOD, not the order in the file.
    t.SetIndexName("KOD_IND");
    // A faulted run passes no list: it needs just the writes, and its result is read after the
    // faulty file system is gone.
    auto step = [&](const std::function<void()>& f) {
        f();
        if (states)
            *states << snapshot(path);
    };
    step([&] {
        t.Append();
        t.FieldByName("KOD").SetAsString("k0");
        t.FieldByName("NAIM").SetAsString("appended");
        t.Post();
    });
    step([&] {
        // The appended "k0" sorts before "k1", so this edits the third record of the file, not the
        // first.
        t.First();
        t.Edit();
        t.FieldByName("NAIM").SetAsString("edited name");
        t.Post();
    });
    step([&] {
        // Last in KOD order is "k2", the second record of the file, so a record in the middle gets
        // its deletion flag set.
        t.Last();
        t.Delete();
    });
    step([&] {
        // Three records go in as one step. A file holding one or two of them matches no state; all
        // three counted but still flagged deleted is accepted by isWholeState.
        Table src;
        src.SetTableName(source);
        BatchMove move;
        move.Source = &src;
        move.Destination = &t;
        move.Execute();
    });
}

} // namespace

TEST(DbfCrash, EveryWriteFailureLeavesAWholeState)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    const QString source = dir.file("src.dbf");
    prepare(path, source);
    QList<Snapshot> states{snapshot(path)};
    run(path, source, &states);
    // The starting state and one for each of the four steps.
    ASSERT_EQ(states.size(), 5);

    const FaultyFileSystem::Fault faults[] = {FaultyFileSystem::Fault::Error, FaultyFileSystem::Fault::DiskFull,
                                              FaultyFileSystem::Fault::ShortWrite, FaultyFileSystem::Fault::Crash};
    for (auto fault : faults) {
        int fired = 0;
        // n is the write that fails. It moves on by one until a run ends before reaching it, which
        // means that every write has had its turn; 200 is just a cap.
        for (int n = 1; n < 200; ++n) {
            prepare(path, source);
            FaultyFileSystem faulty;
            faulty.arm(fault, n);
            {
                // The faulty file system is in place only for the run. It must be gone before the
                // checks, or they would be reading through it.
                ScopedFileSystem scope(&faulty);
                // A fault may surface as a DbfError, and that is accepted. Whether it did is not
                // checked, since fired() tells if the write was reached; any other exception fails
                // the test.
                try {
                    run(path, source, nullptr);
                } catch (const DbfError&) {
                }
            }
            if (!faulty.fired())
                break;
            ++fired;
            const QString where = QStringLiteral("fault %1 at write %2").arg(int(fault)).arg(n);
            // The file is checked first as it lies on disk, and then again through an opened
            // table.
            EXPECT_TRUE(checkTableFile(path).isEmpty()) << where.toStdString();
            auto t = dbf_test::open(path);
            EXPECT_TRUE(t->CheckIntegrity().isEmpty()) << where.toStdString();
            EXPECT_TRUE(isWholeState(states, snapshot(path))) << where.toStdString();
            EXPECT_EQ(dbf_test::liveUpToEndMark(path), t->RecordCount()) << where.toStdString();
        }
        // Guards the loop itself: if the faults stopped firing early, it would break at once and
        // pass without having checked anything.
        EXPECT_GT(fired, 5) << "fault " << int(fault);
    }
}

TEST(DbfCrash, PackLeavesTheOldOrTheNewTable)
{
    TempDir dir;
    const QString path = dir.file("p.dbf");
    // A star before the key marks the row as deleted, so two of the five rows go when packing and
    // three remain.
    auto make = [&] {
        QFile::remove(path);
        dbf_test::makeTable(path, kCrashSpec, {{"a", "1"}, {"*b", "2"}, {"c", "3"}, {"*d", "4"}, {"e", "5"}});
    };
    make();
    const Snapshot before = snapshot(path);
    ASSERT_EQ(packTable(path), Outcome::Done);
    const Snapshot after = snapshot(path);
    ASSERT_EQ(after.size(), 3);

    for (auto fault : {FaultyFileSystem::Fault::Error, FaultyFileSystem::Fault::Crash}) {
        for (int n = 1; n < 50; ++n) {
            make();
            FaultyFileSystem faulty;
            faulty.arm(fault, n);
            {
                ScopedFileSystem scope(&faulty);
                try {
                    packTable(path);
                } catch (const DbfError&) {
                }
            }
            if (!faulty.fired())
                break;
            const Snapshot s = snapshot(path);
            // Packing has no state in between: the file holds all five records or the three that
            // are left.
            EXPECT_TRUE(s == before || s == after) << "fault at write " << n;
            EXPECT_TRUE(checkTableFile(path).isEmpty());
            // After an error the code still runs and can tidy up, so the table must be the one
            // file in the folder. After a crash it cannot, so a leftover is not checked for.
            if (fault == FaultyFileSystem::Fault::Error) {
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "temporary file removed";
            }
        }
    }
}

// A table a window keeps open may outlive the faulty file system it was opened
// through: its later writes reach the disk whatever the fault did before.
TEST(DbfCrash, AFileKeptAfterItsFaultyFileSystemWritesToTheDisk)
{
    const FaultyFileSystem::Fault faults[] = {FaultyFileSystem::Fault::Error, FaultyFileSystem::Fault::DiskFull,
                                              FaultyFileSystem::Fault::ShortWrite, FaultyFileSystem::Fault::Crash,
                                              FaultyFileSystem::Fault::Broken};
    for (auto fault : faults) {
        SCOPED_TRACE(int(fault));
        TempDir dir;
        const QString path = dir.file("kept.bin");
        // Declared outside the block so that it outlives the file system that opened it.
        std::unique_ptr<File> kept;
        {
            auto faulty = std::make_unique<FaultyFileSystem>();
            faulty->arm(fault, 1);
            QString error;
            kept = faulty->open(path, OpenMode::CreateNew, &error);
            ASSERT_TRUE(kept) << error.toStdString();
            // The result is not looked at, because it depends on the fault; fired() below confirms
            // that it struck.
            kept->write(0, "xxxx", 4);
            ASSERT_TRUE(faulty->fired());
            // Scribbled over as freed memory would be.
            faulty->arm(FaultyFileSystem::Fault::Crash, 1);
            kept->write(0, "yyyy", 4);
            ASSERT_TRUE(faulty->crashed());
        }
        // The FaultyFileSystem is destroyed by now, so this write must not depend on it or on its
        // crashed state.
        EXPECT_TRUE(kept->write(0, "abcd", 4));
        EXPECT_TRUE(kept->sync());
        kept.reset();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The write covers the same four bytes from offset 0, so whatever part of "xxxx" a short
        // write left behind is overwritten.
        EXPECT_EQ(f.readAll(), QByteArray("abcd"));
    }
}
