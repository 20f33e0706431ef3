// The repair of the production index before an open, and the temporary files
// a stopped pack or restructure leaves beside a table.
#include "DamagedTables.h"
#include "DbfFixture.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Restructure.h"
#include "support/Unprivileged.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace dbf;
using testing_support::TempDir;

namespace {

const QStringList kRepairSpec = {"TIP:C:1", "SBOR:C:3"};

QString makeTable(const TempDir& dir, const QString& name = "t.dbf")
{
    const QString path = dir.file(name);
    // Three physical records with the middle one deleted. Tests that look for t.mdx beside the
    // table rely on the default name.
    dbf_test::makeTable(path, kRepairSpec, {{"1", "002"}, {"*1", "009"}, {"1", "001"}});
    return path;
}

void setTime(const QString& path, const QDateTime& when)
{
    // The time is set outright, so comparing the ages of two index files does not depend on how
    // fast the test runs or how finely the file system keeps time.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

QStringList filesOf(const QString& folder)
{
    // Temporary names begin with a dot, so hidden files must be listed too. Sorting by name lets
    // the result be compared with a literal list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(DbfRepair, RepairsOnlyWhatTheEngineCannotUse)
{
    using F = IndexRepair::Found;
    struct Case {
        const char* name;
        char flag;
        const char* mdx; // nullptr: none; "tags": a sound one
        int foreignAge;  // seconds after the .mdx; 0: no foreign index
        F found;
        bool removed;
        bool cleared;
    };
    // The field found tells what lay beside the table, and the two flags tell what was done about
    // it; a damaged .mdx is thus still found as Index. A foreign index changed 60 seconds after
    // the .mdx makes the .mdx out of date, and one 60 seconds older does not.
    const Case cases[] = {
        {"no index", 0, nullptr, 0, F::NoIndex, false, false},
        {"flag without .mdx", 1, nullptr, 0, F::FlagOnly, false, true},
        {".mdx without flag", 0, "tags", 0, F::FileOnly, true, false},
        {"sound flagged .mdx", 1, "tags", 0, F::Index, false, false},
        {"older foreign index", 1, "tags", -60, F::Index, false, false},
        {"newer foreign index", 1, "tags", 60, F::Index, true, true},
        {"damaged .mdx", 1, "junk", 0, F::Index, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = makeTable(dir);
        // Taken before any index is written, while the flag byte is still zero. A repair that
        // clears the flag must bring the file back to exactly these bytes.
        const QByteArray before = testing_support::readFile(path);
        if (c.mdx) {
            dbf_test::writeMdx(path, {{"TS_IND", "TIP+SBOR"}});
            if (QByteArray(c.mdx) == "junk") {
                ASSERT_TRUE(testing_support::writeFile(dir.file("t.mdx"), "junk"));
            }
        }
        // Set after writeMdx, so that the case alone decides the flag, whatever writing the index
        // did to the header.
        dbf_test::setHeaderByte(path, kOffsetProductionIndex, c.flag);
        // An hour back, so that a foreign index 60 seconds newer than the .mdx still has a time in
        // the past.
        const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
        if (c.mdx)
            setTime(dir.file("t.mdx"), base);
        if (c.foreignAge != 0) {
            // The foreign file differs from the table's name by a digit and by letter case, and it
            // must still be taken as an index of this table.
            ASSERT_TRUE(testing_support::writeFile(dir.file("T1.NTX"), "clipper"));
            setTime(dir.file("T1.NTX"), base.addSecs(c.foreignAge));
        }
        const QByteArray flagged = testing_support::readFile(path);

        const IndexRepair r = repairProductionIndex(path);
        EXPECT_EQ(r.found, c.found);
        EXPECT_EQ(r.removedIndex, c.removed);
        EXPECT_EQ(r.clearedFlag, c.cleared);
        EXPECT_EQ(QFile::exists(dir.file("t.mdx")), c.mdx && !c.removed);
        // The conditional covers the whole "or": where the flag was cleared or was never set, the
        // bytes equal those from before the index; where a sound index stays, the flagged bytes
        // must be untouched.
        EXPECT_EQ(testing_support::readFile(path), c.cleared || c.flag == 0 ? before : flagged)
            << "only byte 28 changes, and only when it was set";
        EXPECT_NO_THROW(dbf_test::open(path)) << "the engine can open it afterwards";
    }
}

TEST(DbfRepair, ATableItCannotReadIsLeftAsItIs)
{
    for (const dbf_test::Damage& d : dbf_test::damagedTables()) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        const QString path = makeTable(dir);
        // A sound index is put beside the table so that there is something to lose. When the table
        // cannot be read, the repair cannot judge the index and must leave both files.
        dbf_test::writeMdx(path, {{"TS_IND", "TIP+SBOR"}});
        const QByteArray damaged = d.make(testing_support::readFile(path));
        ASSERT_TRUE(testing_support::writeFile(path, damaged));
        const IndexRepair r = repairProductionIndex(path);
        EXPECT_EQ(r.found, IndexRepair::Found::UnreadableTable);
        EXPECT_FALSE(r.why.isEmpty());
        EXPECT_FALSE(r.changed());
        EXPECT_EQ(testing_support::readFile(path), damaged);
        EXPECT_TRUE(QFile::exists(dir.file("t.mdx")));
        EXPECT_THROW(deleteProductionIndex(path), DbfError) << "nor does the explicit drop write to it";
        EXPECT_EQ(testing_support::readFile(path), damaged);
    }
}

TEST(DbfRepair, AFailedFlagWriteChangesNothingAndIsReported)
{
    TempDir dir;
    const QString path = makeTable(dir);
    dbf_test::writeMdx(path, {{"TS_IND", "TIP+SBOR"}});
    // The foreign index is written now and the .mdx is dated 60 seconds back, so the repair has a
    // reason to clear the flag and remove the .mdx.
    ASSERT_TRUE(testing_support::writeFile(dir.file("t.ntx"), "clipper"));
    setTime(dir.file("t.mdx"), QDateTime::currentDateTime().addSecs(-60));
    const QByteArray before = testing_support::readFile(path);
    {
        FaultyFileSystem faulty;
        // The first faulted operation fails. The .mdx must survive that, so the flag has to be
        // cleared before the index is removed; the other order could leave a flagged table with no
        // index.
        faulty.arm(FaultyFileSystem::Fault::Error, 1);
        // The faulty file system is in place until this block ends; the checks and the second
        // repair below run on the usual one.
        ScopedFileSystem scope(&faulty);
        try {
            repairProductionIndex(path);
            ADD_FAILURE() << "the failed write is reported";
        } catch (const DbfError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Io);
        }
        EXPECT_TRUE(faulty.fired());
    }
    EXPECT_EQ(testing_support::readFile(path), before);
    EXPECT_TRUE(QFile::exists(dir.file("t.mdx")));
    // The second run does the whole repair, which shows that the failed one left nothing half
    // done.
    EXPECT_TRUE(repairProductionIndex(path).clearedFlag);
    EXPECT_FALSE(QFile::exists(dir.file("t.mdx")));
}

TEST(DbfRepair, TheFlagOfATableAnotherProgramHoldsStays)
{
    TempDir dir;
    const QString path = makeTable(dir);
    dbf_test::setHeaderByte(path, kOffsetProductionIndex, 1);
    const QByteArray before = testing_support::readFile(path);
    std::unique_ptr<File> holder;
    // The lock has to be held by another process, because handles of one process do not block each
    // other. The holder is assigned in the child; this process's own pointer stays null.
    dbf_test::Child child([&] {
        holder = fileSystem().open(path, OpenMode::ReadWrite, nullptr);
        // The lock byte lies at 2 to the power of 40, far beyond the table's data, so locking it
        // does not touch any record. The call does not wait, and a refusal makes the child report
        // that it is not ready.
        return holder && holder->lock(qint64(1) << 40, LockKind::Exclusive, false); // the file lock
    });
    ASSERT_TRUE(child.ready());
    try {
        repairProductionIndex(path);
        ADD_FAILURE() << "refused";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Locked);
    }
    EXPECT_EQ(testing_support::readFile(path), before);
    EXPECT_TRUE(child.finish());
    // Once the child has ended its lock is gone, and the same call now goes through.
    EXPECT_TRUE(repairProductionIndex(path).clearedFlag);
}

TEST(DbfRepair, TheRepairNeverChangesPermissions)
{
    // Root may write to read-only files, so mode bits hold back an ordinary user only. When the
    // helper returns true, the rest is not run here.
    if (testing_support::ranAsUnprivilegedUser())
        return;
    TempDir dir;
    const QString sound = makeTable(dir, "sound.dbf");
    const QString damaged = makeTable(dir, "damaged.dbf");
    // Forty bytes end inside the header, since two fields need 32 bytes plus 32 for each
    // descriptor.
    ASSERT_TRUE(testing_support::writeFile(damaged, testing_support::readFile(damaged).left(40)));
    // The modes themselves: Qt's "user" bits tell what the running user may do.
    auto mode = [](const QString& p) {
        struct stat st {};
        // The mask drops the file type and keeps the permission bits. A failed stat gives -1,
        // which cannot equal 0444.
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
    };
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString& p : {sound, damaged})
        ASSERT_TRUE(QFile::setPermissions(p, readOnly));

    EXPECT_FALSE(repairProductionIndex(sound).changed());
    EXPECT_FALSE(repairProductionIndex(damaged).changed());
    for (const QString& p : {sound, damaged})
        EXPECT_EQ(mode(p), mode_t(0444)) << p.toStdString();
}

TEST(DbfStrayFiles, TheirNames)
{
    struct Case {
        const char* name;
        bool stray;
    };
    // A temporary name needs the leading dot, a name, eight lowercase hex digits and a lowercase
    // .tmp; seven digits, capitals or nothing between the dots fail. The restructurer's table is
    // matched in any letter case, but its .mdx alone is not, and a journal needs its dot.
    const Case cases[] = {
        {".o_poz.dbf.0a1b2c3d.tmp", true},
        {".O_POZ.DBF.ffffffff.tmp", true},
        {".a.00000000.tmp", true},
        {"o_poz.dbf.0a1b2c3d.tmp", false},
        {".o_poz.dbf.0A1B2C3D.tmp", false},
        {".o_poz.dbf.0a1b2c3.tmp", false},
        {"..0a1b2c3d.tmp", false},
        {".o_poz.dbf.0a1b2c3d.TMP", false},
        {"F54E8C09.dbf", true},
        {"f54e8c09.DBF", true},
        {"F54E8C09.mdx", false},
        {"F54E8C0.dbf", false},
        {".kalmora-journal-12-1", true},
        {"kalmora-journal-12-1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isEngineTempFile(QString::fromLatin1(c.name)), c.stray) << c.name;
}

TEST(DbfStrayFiles, AStoppedPackLeavesOneThatTheNextPackRemoves)
{
    TempDir dir;
    const QString path = makeTable(dir);
    const QString other = makeTable(dir, "other.dbf");
    for (const QString& t : {other, path}) {
        FaultyFileSystem faulty;
        // The simulated crash comes at the second counted operation, so a temporary file already
        // exists and the pack gets no chance to remove it. Its result is not looked at; crashed()
        // confirms that the fault struck.
        faulty.arm(FaultyFileSystem::Fault::Crash, 2); // after the new file's header
        ScopedFileSystem scope(&faulty);
        packTable(t);
        ASSERT_TRUE(faulty.crashed());
    }
    QStringList strays = filesOf(dir.path()).filter(QStringLiteral(".tmp"));
    ASSERT_GE(strays.size(), 2) << "crashes left temporary files of both tables";
    ASSERT_TRUE(std::all_of(strays.begin(), strays.end(), [](const QString& f) { return isEngineTempFile(f); }));

    ASSERT_EQ(packTable(path), Outcome::Done);
    // A pack clears the leftovers of its own table and leaves those of others, as it holds only
    // its own table.
    for (const QString& f : filesOf(dir.path()))
        EXPECT_FALSE(f.startsWith(".t.dbf.")) << f.toStdString();
    EXPECT_FALSE(filesOf(dir.path()).filter(".other.dbf.").isEmpty()) << "another table's files wait for its turn";

    // Restructuring clears the table's leftovers as a pack does, and adds none of its own: two
    // tables remain in the folder.
    restructureTable(other, {RestructField{dbf_test::field("TIP:C:1"), 0}});
    EXPECT_EQ(filesOf(dir.path()), (QStringList{"other.dbf", "t.dbf"}));
}

TEST(DbfStrayFiles, AFileWrittenBesideUnderATemporaryNameIsClearedWithTheOthers)
{
    TempDir dir;
    const QString path = makeTable(dir);
    // The call only picks a name; the file exists once the test writes it. That is why the second
    // call, made afterwards, has to avoid the first name.
    const QString first = temporaryPathBeside(path);
    ASSERT_TRUE(testing_support::writeFile(first, "left by a stopped run"));
    const QString second = temporaryPathBeside(path);
    EXPECT_NE(second, first) << "a name no file holds";
    EXPECT_EQ(QFileInfo(second).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_TRUE(isEngineTempFile(QFileInfo(first).fileName()));
    // One file is removed, because the second name was never written to.
    EXPECT_EQ(removeStrayFiles(path), 1);
    EXPECT_EQ(filesOf(dir.path()), QStringList{"t.dbf"});
}

TEST(DbfStrayFiles, TheFolderIsCleanedExceptWhereAnotherProgramHoldsTheTable)
{
    TempDir dir;
    const QString held = makeTable(dir, "held.dbf");
    const QString free = makeTable(dir, "free.dbf");
    ASSERT_TRUE(testing_support::writeFile(dir.file(".held.dbf.0000abcd.tmp"), "packing"));
    ASSERT_TRUE(testing_support::writeFile(dir.file(".free.dbf.0000abcd.tmp"), "left"));
    ASSERT_TRUE(testing_support::writeFile(dir.file(".free.dbf.1111abcd.tmp"), "left"));
    ASSERT_TRUE(testing_support::writeFile(dir.file(".gone.dbf.0000abcd.tmp"), "no table"));
    ASSERT_TRUE(testing_support::writeFile(dir.file("notes.tmp"), "not ours"));

    std::unique_ptr<Table> packing;
    dbf_test::Child child([&] {
        packing = dbf_test::open(held, true); // what a pack holds while it runs
        return true;
    });
    ASSERT_TRUE(child.ready());
    // Both files of the free table go. The held table's file stays because the child has the table
    // open exclusively, .gone.dbf's has no table beside it that could be claimed, and notes.tmp
    // does not fit the pattern.
    EXPECT_EQ(removeStrayFilesInFolder(dir.path()), 2);
    EXPECT_EQ(filesOf(dir.path()),
              (QStringList{".gone.dbf.0000abcd.tmp", ".held.dbf.0000abcd.tmp", "free.dbf", "held.dbf", "notes.tmp"}));
    EXPECT_TRUE(child.finish());

    auto open = dbf_test::open(held);
    EXPECT_EQ(removeStrayFiles(held), 1) << "a handle of this process keeps other packers out";
    EXPECT_EQ(filesOf(dir.path()), (QStringList{".gone.dbf.0000abcd.tmp", "free.dbf", "held.dbf", "notes.tmp"}));
}

TEST(DbfStrayFiles, TheRestructurersTableGoesUnlessARestructureStillRunsOnIt)
{
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running);
        TempDir dir;
        makeTable(dir, "o_poz.dbf");
        const QString left = makeTable(dir, kRestructureTableName);
        // By its name the .mdx does not count as a temporary file, yet it must disappear together
        // with the table it belongs to. The removal counts as one.
        ASSERT_TRUE(testing_support::writeFile(dir.file("F54E8C09.mdx"), "index"));
        std::unique_ptr<Table> filling;
        dbf_test::Child child([&] {
            // A shared open in the other process is enough to keep the table, so the cleaner has
            // to ask for more than shared use before it deletes.
            if (running)
                filling = dbf_test::open(left); // what the restructurer holds while it fills it
            return true;
        });
        ASSERT_TRUE(child.ready());
        EXPECT_EQ(removeStrayFilesInFolder(dir.path()), running ? 0 : 1);
        EXPECT_EQ(filesOf(dir.path()),
                  running ? (QStringList{"F54E8C09.dbf", "F54E8C09.mdx", "o_poz.dbf"}) : (QStringList{"o_poz.dbf"}));
        EXPECT_TRUE(child.finish());
    }
}
