// The change journal: a recorded log reverted puts every file of the folder
// back byte for byte, whatever path wrote it, and the log of the revert brings
// the changes back; a failed scope inside a recorded step rolls back to its
// mark; a revert that fails half way is taken back by the log it recorded.
#include "platform/dbf/ChangeJournal.h"
#include "DbfFixture.h"
#include "platform/dbf/BatchMove.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Restructure.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

using namespace dbf;
using testing_support::TempDir;

namespace change_journal_test {

// Each entry is name, type and width: KOD is a character field of 4, NAIM one of 12.
const QStringList kSpec = {"KOD:C:4", "NAIM:C:12"};

// The base folder: three tables, an ini file, a subfolder with a table.
struct Base {
    // The undo folder lies beside the base folder and not inside it, so the log's own files never
    // show up in files().
    explicit Base(const TempDir& dir) : folder(dir.file("base")), undo(dir.file("undo"))
    {
        QDir().mkpath(folder + "/ZEN");
        // A leading asterisk makes a record that is marked deleted: this table has two live
        // records and one deleted. Such records give a pack something to remove, and a revert must
        // bring them back too.
        dbf_test::makeTable(a(), kSpec, {{"a1", "one"}, {"a2", "two"}, {"*a3", "gone"}});
        dbf_test::makeTable(b(), kSpec, {{"b1", "one"}, {"*b2", "two"}, {"b3", "three"}});
        dbf_test::makeTable(c(), kSpec, {{"c1", "one"}});
        // Gives the headers an old date, so a revert that left the date of a later write in place
        // would show up in the byte comparison.
        for (const QString& p : {a(), b(), c()})
            setLastUpdate(p, QDate(2001, 2, 3));
        testing_support::writeFile(ini(), "[Version]\r\nDate=01.01.2001\r\n");
    }
    QString a() const { return folder + "/a.dbf"; }
    QString b() const { return folder + "/ZEN/b.dbf"; }
    QString c() const { return folder + "/c.dbf"; }
    QString ini() const { return folder + "/nb.ini"; }
    // Not created by the constructor. It appears only during the recorded changes, so a revert has
    // to delete it.
    QString fresh() const { return folder + "/ZEN/new.dbf"; }
    // Every file of the folder by relative path.
    QMap<QString, QByteArray> files() const { return testing_support::filesUnder(folder); }
    QString folder, undo;
};

using dbf_test::set;

// Record writes through handles: appends, edits, deletes, a batch append.
void recordWrites(const Base& base)
{
    auto a = dbf_test::open(base.a());
    // With the index active, the appends and key edits below have to keep it up to date as well.
    a->AddIndex("KOD_IND", "KOD");
    a->SetIndexName("KOD_IND");
    a->Append();
    set(*a, "a4", "new");
    a->Post();
    a->First();
    a->Edit();
    set(*a, "a0", "edited");
    a->Post();
    // The same record for the second time. A revert must end at its oldest image, "a1" with "one",
    // and not at the state between the two edits.
    a->Edit();
    a->FieldByName("NAIM").SetAsString("again");
    a->Post();
    a->Last();
    a->Delete();
    auto c = dbf_test::open(base.c());
    Table src;
    // Reads the table through a second handle while the first is still open on the same file.
    src.SetTableName(base.a());
    BatchMove move;
    move.Source = &src;
    move.Destination = c.get();
    move.Execute();
    c->First();
    c->Edit();
    set(*c, "c0", "edited");
    c->Post();
}

// Every other path: a scope, pack, restructure, a new table, an ini file, a
// file replaced, and writes to records after the whole-file changes.
void wholeFileWrites(const Base& base)
{
    {
        // Commit keeps the changes; a scope left by an exception is rolled back instead. The block
        // also closes the handle on b before the pack that follows.
        ChangeScope scope;
        auto b = dbf_test::open(base.b());
        b->First();
        b->Edit();
        set(*b, "b0", "scoped");
        b->Post();
        scope.commit();
    }
    packTable(base.b());
    // The new structure lists KOD alone, widened from 4 to 6 characters, so the whole file is
    // rewritten and not just its records.
    restructureTable(base.c(), {RestructField{dbf_test::field("KOD:C:6"), 0}});
    dbf_test::makeTable(base.fresh(), kSpec, {{"n1", "new"}});
    // A plain write does not pass through the table code, so the journal has to be told
    // beforehand, while the old content can still be read.
    noteFileChange(base.ini());
    testing_support::writeFile(base.ini(), "[Version]\r\nDate=02.02.2002\r\n");
    dbf_test::makeTable(base.folder + "/other.dbf", kSpec, {{"x1", "replacing"}});
    replaceTable(base.folder + "/other.dbf", base.a(), false);
    // Record numbers now mean something else: before the pack record 2 was the deleted b2, after
    // it record 2 is b3. Undoing these writes against the unpacked file would damage it, so the
    // order of changes matters.
    auto b = dbf_test::open(base.b());
    b->Append();
    set(*b, "b9", "after pack");
    b->Post();
    b->First();
    b->Delete();
}

// Record writes come first, so that a and c are already changed in place when their whole files
// are replaced.
void everyPath(const Base& base)
{
    recordWrites(base);
    wholeFileWrites(base);
}

} // namespace change_journal_test

using namespace change_journal_test;

TEST(DbfChangeJournal, RevertPutsBackEveryFileAndItsOwnLogBringsTheChangesBack)
{
    TempDir dir;
    const Base base(dir);
    const auto before = base.files();
    auto log = std::make_shared<ChangeLog>(base.undo + "/1");
    // Only files below the listed roots are recorded.
    startChangeLog(log, {base.folder});
    everyPath(base);
    // Recording stops before the revert, whose own writes must not go into the log it is reading.
    stopChangeLog();
    const auto after = base.files();
    // If nothing had changed, the comparisons below would prove nothing.
    ASSERT_NE(after, before);
    ASSERT_TRUE(log->hasWholeFiles());

    // Given the same path as the first log while that one is still in use, so the two must not
    // overwrite each other's images.
    auto redo = std::make_shared<ChangeLog>(base.undo + "/1");
    // Active during the revert, it records the revert's own writes, and that is what makes the
    // changes repeatable.
    startChangeLog(redo, {base.folder});
    revertChangeLog(*log);
    stopChangeLog();
    EXPECT_EQ(base.files(), before) << "every file as before, the new one gone";

    auto undo = std::make_shared<ChangeLog>(base.undo + "/1");
    startChangeLog(undo, {base.folder});
    revertChangeLog(*redo);
    stopChangeLog();
    EXPECT_EQ(base.files(), after);
    // Runs with no log active: a revert does not need one.
    revertChangeLog(*undo);
    EXPECT_EQ(base.files(), before) << "and back again";
    for (const QString& p : {base.a(), base.b(), base.c()})
        EXPECT_TRUE(checkTableFile(p).isEmpty()) << qPrintable(p);
}

TEST(DbfChangeJournal, OpenHandlesFollowARecordRevertAndWholeFilesRefuseThem)
{
    TempDir dir;
    const Base base(dir);
    auto log = std::make_shared<ChangeLog>(base.undo + "/1");
    startChangeLog(log, {base.folder});
    auto a = dbf_test::open(base.a());
    a->AddIndex("KOD_IND", "KOD");
    a->SetIndexName("KOD_IND");
    a->Append();
    set(*a, "a0", "first by key");
    a->Post();
    stopChangeLog();
    // Only records were written, which is why the open handle may stay open during the revert.
    EXPECT_FALSE(log->hasWholeFiles());
    revertChangeLog(*log);
    // Read through the handle opened before the revert. The key a0 sorted first and must now be
    // gone from the index as well as from the table; a3 is missing because it is marked deleted.
    EXPECT_EQ(dbf_test::column(*a, "KOD"), (QList<QByteArray>{"a1", "a2"})) << "the tag follows";
    EXPECT_TRUE(a->CheckIntegrity().isEmpty());

    auto packed = std::make_shared<ChangeLog>(base.undo + "/2");
    startChangeLog(packed, {base.folder});
    packTable(base.b());
    stopChangeLog();
    // Opened after the pack and held across the revert, which would have to replace the whole
    // file.
    auto b = dbf_test::open(base.b());
    try {
        revertChangeLog(*packed);
        FAIL() << "a file a handle holds is not replaced";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Locked);
    }
}

TEST(DbfChangeJournal, AProductionIndexComesBackWithItsTable)
{
    TempDir dir;
    const Base base(dir);
    // Made before the log starts, so the index belongs to the state that has to come back.
    dbf_test::writeMdx(base.b(), {IndexDef{"KOD_IND", "KOD"}});
    const auto before = base.files();
    ASSERT_TRUE(before.contains("ZEN/b.mdx"));
    auto log = std::make_shared<ChangeLog>(base.undo + "/1");
    startChangeLog(log, {base.folder});
    packTable(base.b());
    stopChangeLog();
    ASSERT_FALSE(QFileInfo::exists(base.folder + "/ZEN/b.mdx")) << "pack drops it";
    revertChangeLog(*log);
    EXPECT_EQ(base.files(), before);
    EXPECT_NO_THROW(dbf_test::open(base.b())) << "flag and index agree again";
}

TEST(DbfChangeJournal, OutsideTheRootsOnlyScopesNote)
{
    TempDir dir;
    const Base base(dir);
    // Beside the base folder, so not below the recorded root.
    const QString outside = dir.file("dict.dbf");
    dbf_test::makeTable(outside, kSpec, {{"d1", "one"}});
    auto log = std::make_shared<ChangeLog>(base.undo + "/1");
    startChangeLog(log, {base.folder});
    {
        auto d = dbf_test::open(outside);
        d->First();
        d->Delete();
    }
    // An explicit note does not bring a file outside the roots into the log either.
    noteFileChange(dir.file("settings.ini"));
    EXPECT_TRUE(log->isEmpty());
    stopChangeLog();
}

TEST(DbfChangeJournal, AWorkFileAndItsIndexAreInNoLog)
{
    // Written outside a scope and inside one beside a table of the base: the
    // log holds that table only, and its revert leaves the work file alone.
    TempDir dir;
    const Base base(dir);
    const QString work = base.folder + "/work.dbf";
    dbf_test::makeTable(work, kSpec, {{"w1", "one"}});
    dbf_test::writeMdx(work, {IndexDef{"KOD_IND", "KOD"}});
    // Marked before the log starts; its place inside the recorded folder would otherwise put it in
    // the log.
    setWorkFile(work);
    auto log = std::make_shared<ChangeLog>(base.undo + "/1");
    startChangeLog(log, {base.folder});
    {
        auto w = dbf_test::open(work);
        w->SetIndexName("KOD_IND");
        w->First();
        w->Edit();
        set(*w, "w0", "outside");
        w->Post();
    }
    EXPECT_TRUE(log->isEmpty());
    {
        // One scope writes both the work file and a table of the base, so the journal has to tell
        // them apart file by file.
        ChangeScope scope;
        auto w = dbf_test::open(work);
        w->Append();
        set(*w, "w2", "inside");
        w->Post();
        auto c = dbf_test::open(base.c());
        c->First();
        c->Edit();
        set(*c, "c0", "edited");
        c->Post();
        scope.commit();
    }
    stopChangeLog();
    // The log names files by canonical path, so the expected path is resolved in the same way.
    EXPECT_EQ(log->files(), QStringList({QFileInfo(base.c()).canonicalFilePath()}));
    const auto after = base.files();
    revertChangeLog(*log);
    auto files = base.files();
    // The work file keeps what was written to it: it is compared with the state after the changes,
    // not with the one before.
    EXPECT_EQ(files.take("work.dbf"), after.value("work.dbf"));
    EXPECT_EQ(files.take("work.mdx"), after.value("work.mdx"));
}

TEST(DbfChangeJournal, AFailedScopeRollsBackToItsMarkAndTheStepStaysWhole)
{
    // Each round fails one write later, on a new folder. The loop ends with the first round in
    // which no fault fires, so by then each write of the scope has failed once.
    for (int n = 1;; ++n) {
        TempDir dir;
        const Base base(dir);
        const auto before = base.files();
        auto log = std::make_shared<ChangeLog>(base.undo + "/1");
        startChangeLog(log, {base.folder});
        {
            // Written before the scope opens, so the mark differs from the starting state and a
            // rollback that went too far would be noticed.
            auto c = dbf_test::open(base.c());
            c->First();
            c->Edit();
            set(*c, "c0", "before scope");
            c->Post();
        }
        const auto mark = base.files();
        FaultyFileSystem faulty;
        bool fired = false;
        {
            // Installed only around the scope, which is therefore also rolled back while this file
            // system is in place.
            ScopedFileSystem fs(&faulty);
            faulty.arm(FaultyFileSystem::Fault::Error, n);
            try {
                ChangeScope scope;
                recordWrites(base);
                scope.commit();
            } catch (const DbfError&) {
            }
            fired = faulty.fired();
        }
        // In the last round the scope commits, so the files rightly differ from the mark.
        if (fired) {
            EXPECT_EQ(base.files(), mark) << "write " << n;
        }
        stopChangeLog();
        auto redo = std::make_shared<ChangeLog>(base.undo + "/2");
        startChangeLog(redo, {base.folder});
        revertChangeLog(*log);
        stopChangeLog();
        // Covers the edit made before the scope and, in the last round, the committed scope too.
        EXPECT_EQ(base.files(), before) << "the whole step, write " << n;
        if (!fired)
            break;
    }
}

TEST(DbfChangeJournal, ARevertThatFailsIsTakenBackByTheLogItRecorded)
{
    for (int n = 1;; ++n) {
        TempDir dir;
        const Base base(dir);
        const auto before = base.files();
        auto log = std::make_shared<ChangeLog>(base.undo + "/1");
        startChangeLog(log, {base.folder});
        everyPath(base);
        stopChangeLog();
        const auto after = base.files();
        auto redo = std::make_shared<ChangeLog>(base.undo + "/1");
        FaultyFileSystem faulty;
        bool failed = false;
        {
            ScopedFileSystem fs(&faulty);
            // Armed only after the changes are made, so the count starts with the revert and not
            // with everyPath.
            faulty.arm(FaultyFileSystem::Fault::Error, n);
            startChangeLog(redo, {base.folder});
            try {
                revertChangeLog(*log);
            } catch (const DbfError&) {
                failed = true;
            }
            // Stopped after a failure as well; the log then holds just what the revert did before
            // it broke off.
            stopChangeLog();
        }
        // The fault lay beyond the last write, so the revert ran to its end and every earlier
        // point has been tried.
        if (!failed) {
            EXPECT_EQ(base.files(), before) << "write " << n;
            break;
        }
        // Runs on the normal file system again. It undoes the half-done revert, so the files
        // return to the changed state and not to the original one.
        revertChangeLog(*redo);
        EXPECT_EQ(base.files(), after) << "write " << n;
    }
}

namespace change_journal_test {

// Ten tables written in turns, more than the journal gathers at once: two
// large ones (their images fill several runs), eight small ones.
struct ManyTables {
    explicit ManyTables(const QString& folder)
    {
        QDir().mkpath(folder);
        for (int t = 0; t < 10; ++t) {
            // With about 509 bytes a record, 2200 rows make roughly 1.1 MB and 40 rows about 20
            // KB.
            const int rows = t < 2 ? 2200 : 40;
            std::vector<QList<QByteArray>> values;
            for (int r = 0; r < rows; ++r)
                values.push_back({QByteArray::number(r), QByteArray(250, char('a' + t)), QByteArray(250, 'x')});
            paths << folder + QStringLiteral("/t%1.dbf").arg(t);
            dbf_test::makeTable(paths.back(), {"KOD:C:8", "A:C:250", "B:C:250"}, values);
        }
    }
    QStringList paths;
};

// Every record of every table edited, the tables in turns; the first large
// table from its last record back, the second every third record only.
void editInTurns(const ManyTables& m, const char* text)
{
    // All the handles stay open together, so consecutive writes go to different files.
    std::vector<std::unique_ptr<Table>> tables;
    for (const QString& p : m.paths)
        tables.push_back(dbf_test::open(p));
    for (int r = 0; r < 2200; ++r)
        for (size_t t = 0; t < tables.size(); ++t) {
            Table& table = *tables[t];
            const quint32 count = quint32(table.RecordCount());
            // For r = 0 the first table gets record 2200 and the others record 1; for r = 2199 the
            // first table has come down to record 1.
            const quint32 recno = t == 0 ? count - quint32(r) : quint32(r) + 1;
            // Small tables drop out at r = 40, where record 41 does not exist. The second table
            // takes r = 0, 3, 6, so records 1, 4, 7, which leaves gaps between its images.
            if (recno < 1 || recno > count || (t == 1 && r % 3 != 0))
                continue;
            table.GotoBookmark({recno});
            table.Edit();
            // The text differs from pass to pass, so each record edited again gets a new image and
            // a revert that stops at a middle one is noticed.
            table.FieldByName("B").SetAsString(QByteArray(text) + QByteArray::number(r));
            table.Post();
        }
    tables[5]->GotoBookmark({7});
    tables[5]->Delete();
}

} // namespace change_journal_test

TEST(DbfChangeJournal, ManyRecordsOfManyTablesWrittenInTurnsComeBackByteForByte)
{
    for (const bool onDisk : {true, false}) {
        SCOPED_TRACE(onDisk ? "a log in a folder" : "a log in memory");
        TempDir dir;
        const QString folder = dir.file("base");
        const ManyTables m(folder);
        const auto before = testing_support::filesUnder(folder);
        // An empty path keeps the log in memory.
        auto log = std::make_shared<ChangeLog>(onDisk ? dir.file("undo/1") : QString());
        startChangeLog(log, {folder});
        {
            ChangeScope scope;
            editInTurns(m, "first");
            scope.commit();
        }
        editInTurns(m, "outside"); // outside every span, into the log itself
        {
            ChangeScope scope;
            editInTurns(m, "again");
            scope.commit();
        }
        stopChangeLog();
        const auto after = testing_support::filesUnder(folder);
        ASSERT_NE(after, before);
        // The first table alone yields about 1.1 MB of record images in one pass, more than the 1
        // MB limit, so a log in a folder can meet it only by moving images out of memory.
        EXPECT_LT(log->memoryBytes(), onDisk ? (1 << 20) : (16 << 20)) << "the images are on the disk";

        auto redo = std::make_shared<ChangeLog>(onDisk ? dir.file("undo/2") : QString());
        startChangeLog(redo, {folder});
        revertChangeLog(*log);
        stopChangeLog();
        EXPECT_EQ(testing_support::filesUnder(folder), before) << "the oldest image of each record";
        revertChangeLog(*redo);
        EXPECT_EQ(testing_support::filesUnder(folder), after);
        for (const QString& p : m.paths)
            EXPECT_TRUE(checkTableFile(p).isEmpty()) << qPrintable(p);
    }
}
