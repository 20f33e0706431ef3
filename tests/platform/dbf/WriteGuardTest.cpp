// Guarded spans: a failed command puts every table back byte for byte, with
// the tags of the open handles in step.
#include "platform/dbf/WriteGuard.h"
#include "DbfFixture.h"
#include "platform/dbf/BatchMove.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Restructure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

using namespace dbf;
using testing_support::TempDir;

namespace {

// One record is 17 bytes: the deletion flag, 4 for KOD and 12 for NAIM. The tail added to c
// further down is built by hand to just this length.
const QStringList kGuardSpec = {"KOD:C:4", "NAIM:C:12"};
const QDate kOldDate(2001, 2, 3);

struct Tables {
    explicit Tables(const TempDir& dir)
        : a(dir.file("a.dbf")), b(dir.file("b.dbf")), c(dir.file("c.dbf")), source(dir.file("src.dbf"))
    {
        // The write-by-write test builds the tables many times over in one directory, so files of
        // the run before go first.
        for (const QString& p : {a, b, c, source})
            QFile::remove(p);
        // A leading * in the key makes the record a deleted one, so a holds three records but
        // counts two.
        dbf_test::makeTable(a, kGuardSpec, {{"a1", "one"}, {"a2", "two"}, {"*a3", "gone"}});
        dbf_test::makeTable(b, kGuardSpec, {{"b1", "one"}, {"b2", "two"}, {"b3", "three"}});
        dbf_test::makeTable(c, kGuardSpec, {{"c1", "one"}});
        dbf_test::makeTable(source, kGuardSpec, {{"s1", "x"}, {"s2", "y"}, {"s3", "z"}});
        // An old date of last update, so that a write's new date shows.
        for (const QString& p : {a, b, c})
            setLastUpdate(p, kOldDate);
        // A longer tail than the end-of-file mark: a record a stopped append left.
        QByteArray bytes = testing_support::readFile(c);
        // The end mark comes off, one deleted 17-byte record goes on, and the mark returns. The
        // header still counts one record, so the file is longer than its header tells, and a
        // rollback must bring these bytes back too.
        bytes.chop(1);
        bytes += QByteArray("*c9  left over   ") + kEndOfFile;
        testing_support::writeFile(c, bytes);
    }
    // The source is left out, as the command just reads it. The order matches the handles: 0 is a,
    // 1 is b, 2 is c.
    QStringList paths() const { return {a, b, c}; }
    QList<QByteArray> bytes() const
    {
        QList<QByteArray> out;
        for (const QString& p : paths())
            out << testing_support::readFile(p);
        return out;
    }
    QString a, b, c, source;
};

// Open handles with a tag each, as a command has them.
struct Handles {
    explicit Handles(const Tables& t)
    {
        for (const QString& p : t.paths()) {
            auto h = dbf_test::open(p);
            // A handle that already lists the tag is not given it twice.
            if (!h->IndexDefs().contains(IndexDef{"KOD_IND", "KOD"}))
                h->AddIndex("KOD_IND", "KOD");
            h->SetIndexName("KOD_IND");
            all.push_back(std::move(h));
        }
    }
    Table& operator[](int i) { return *all[size_t(i)]; }
    std::vector<std::unique_ptr<Table>> all;
};

using dbf_test::set;

// Appends, edits and deletes over the three tables, and a batch of appends.
void command(const Tables& tables, Handles& h)
{
    h[0].Append();
    set(h[0], "a4", "new");
    h[0].Post();
    // First follows the tag, so this takes the lowest key: a1 becomes a0, which also moves its
    // place in the tag.
    h[0].First();
    h[0].Edit();
    set(h[0], "a0", "edited");
    h[0].Post();
    h[1].Last();
    h[1].Delete();
    h[1].First();
    h[1].Edit();
    h[1].FieldByName("NAIM").SetAsString("first edit");
    h[1].Post();
    // The same record is written twice in one span. A rollback has to give back the bytes from
    // before the first edit, not those between the two.
    h[1].Edit();
    h[1].FieldByName("NAIM").SetAsString("second edit");
    h[1].Post();
    h[0].Append();
    set(h[0], "a5", "newer");
    h[0].Post();
    // The handle still stands on a5, so this edits a record that the span itself appended.
    h[0].Edit();
    h[0].FieldByName("NAIM").SetAsString("edited again");
    h[0].Post();
    {
        Table src;
        src.SetTableName(tables.source);
        BatchMove move;
        move.Source = &src;
        move.Destination = &h[2];
        move.Execute();
    }
    {
        // A handle opened and closed inside the span.
        auto extra = dbf_test::open(tables.c);
        // No tag is set on this handle. Its write must be undone as well, although the handle is
        // gone by the time of a rollback.
        extra->First();
        extra->Delete();
    }
    h[2].First();
    h[2].Edit();
    set(h[2], "c0", "edited");
    h[2].Post();
}

} // namespace

// A first run without faults counts the writes. Then, for each kind of fault, the command is run
// again with write 1 failing, then write 2 and so on, until a run ends with no fault fired. With W
// writes, runs 1 to W must roll back and run W+1 must commit.
TEST(DbfWriteGuard, EveryFailedWritePutsEveryTableBackByteForByte)
{
    TempDir dir;
    const FaultyFileSystem::Fault faults[] = {FaultyFileSystem::Fault::Error, FaultyFileSystem::Fault::DiskFull,
                                              FaultyFileSystem::Fault::ShortWrite};
    // The writes of the whole command: every one of them is failed in turn.
    int writes = 0;
    {
        const Tables tables(dir);
        FaultyFileSystem counting;
        ScopedFileSystem scope(&counting);
        Handles h(tables);
        // Armed once the handles are open and their tags built, the same point as in the faulty
        // runs below, so that both number the writes alike.
        counting.arm(FaultyFileSystem::Fault::None, 0);
        WriteGuard guard;
        command(tables, h);
        guard.commit();
        writes = counting.writes();
    }
    // Without a floor, a command that wrote nothing would pass the comparison of fired with writes
    // at the end.
    ASSERT_GT(writes, 8);
    for (auto fault : faults) {
        int fired = 0;
        // The limit of 200 just stops an endless sweep; the normal way out is the break below.
        for (int n = 1; n < 200; ++n) {
            const Tables tables(dir);
            const QList<QByteArray> before = tables.bytes();
            FaultyFileSystem faulty;
            ScopedFileSystem scope(&faulty);
            // Declared after the scope, the handles are closed before it ends, while the faulty
            // file system still exists.
            Handles h(tables);
            QList<qint64> counts;
            for (int i = 0; i < 3; ++i)
                counts << h[i].RecordCount();
            faulty.arm(fault, n);
            QStringList failed;
            bool committed = false;
            {
                WriteGuard guard;
                // The try block lies inside the guard's life, so the handler can call rollback
                // itself and read the list of tables it could not restore.
                try {
                    command(tables, h);
                    guard.commit();
                    committed = true;
                } catch (const DbfError&) {
                    failed = guard.rollback();
                }
            }
            const std::string where = QStringLiteral("fault %1 at write %2").arg(int(fault)).arg(n).toStdString();
            // Here n has passed the last write that can fail, so the command must have been kept
            // and the tables must differ.
            if (!faulty.fired()) {
                EXPECT_TRUE(committed) << where;
                EXPECT_NE(tables.bytes(), before) << "the whole command kept";
                break;
            }
            ++fired;
            EXPECT_FALSE(committed) << where;
            EXPECT_TRUE(failed.isEmpty()) << where;
            EXPECT_EQ(tables.bytes(), before) << where;
            // Equal bytes do not prove that the open handles followed. Their tags and counts are
            // checked on the same handles that ran the command.
            for (int i = 0; i < 3; ++i) {
                EXPECT_TRUE(h[i].CheckIntegrity().isEmpty()) << where << " table " << i;
                EXPECT_EQ(h[i].RecordCount(), counts[i]) << where << " table " << i;
            }
        }
        // A full disk leaves writes within the present file length alone, and the first n that
        // fires nothing ends the sweep, so the count need not reach the total.
        if (fault == FaultyFileSystem::Fault::DiskFull)
            EXPECT_GT(fired, 0) << "only writes that extend a file fail";
        else
            EXPECT_EQ(fired, writes) << "fault " << int(fault);
    }
}

// The guard goes out of scope without a commit, which rolls back. The handle then stands on record
// 4 of a table cut to 3 records, with an edit not yet posted: it must drop the edit and move to
// record 3.
TEST(DbfWriteGuard, HandlesStandingOnCutRecordsMoveBack)
{
    TempDir dir;
    const Tables tables(dir);
    auto t = dbf_test::open(tables.b);
    {
        WriteGuard guard;
        t->Append();
        set(*t, "b9", "appended");
        t->Post();
        EXPECT_EQ(t->RecNo(), 4u);
        t->Edit();
        t->FieldByName("NAIM").SetAsString("pending");
    }
    EXPECT_EQ(t->State(), DataSetState::Browse);
    EXPECT_EQ(t->RecNo(), 3u);
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(dbf_test::column(*t, "KOD"), (QList<QByteArray>{"b1", "b2", "b3"}));
}

// A guard made while another is active joins its span. Its commit does not end the span; leaving
// it without a commit dooms the span, and the outer commit then throws and takes back all writes.
TEST(DbfWriteGuard, JoinedGuards)
{
    TempDir dir;
    {
        SCOPED_TRACE("a joined part that commits is kept with the span");
        const Tables tables(dir);
        Handles h(tables);
        WriteGuard outer;
        h[0].First();
        h[0].Delete();
        {
            WriteGuard inner;
            EXPECT_TRUE(inner.joined());
            h[1].First();
            h[1].Delete();
            inner.commit();
        }
        EXPECT_TRUE(WriteGuard::active());
        outer.commit();
        EXPECT_FALSE(WriteGuard::active());
        // Table a counted two, as a3 was deleted from the start, and b counted three; each lost
        // one.
        EXPECT_EQ(h[0].RecordCount(), 1);
        EXPECT_EQ(h[1].RecordCount(), 2);
    }
    {
        SCOPED_TRACE("a joined part that failed takes the whole span back");
        const Tables tables(dir);
        const QList<QByteArray> before = tables.bytes();
        Handles h(tables);
        WriteGuard outer;
        EXPECT_FALSE(outer.joined());
        h[0].First();
        h[0].Delete();
        try {
            // The throw below destroys this guard uncommitted, and that marks the whole span as
            // failed.
            WriteGuard inner;
            h[1].First();
            h[1].Delete();
            throw DbfError(ErrorKind::Io, "the part failed");
        } catch (const DbfError&) {
            // a caller that goes on regardless
        }
        // This write comes after the failure and still belongs to the span, so it must be undone
        // with the rest.
        h[2].First();
        h[2].Delete();
        EXPECT_THROW(outer.commit(), DbfError);
        // An empty list means that the rollback itself worked, although commit threw.
        EXPECT_TRUE(outer.failedTables().isEmpty());
        EXPECT_EQ(tables.bytes(), before);
        EXPECT_FALSE(WriteGuard::active());
    }
}

// Once the disk is broken the writes that would restore the tables fail too, so the guard has to
// name a and b, the two tables written in the span, but not c.
TEST(DbfWriteGuard, AFailedRollbackNamesTheTables)
{
    TempDir dir;
    const Tables tables(dir);
    FaultyFileSystem faulty;
    ScopedFileSystem scope(&faulty);
    Handles h(tables);
    h[1].First();
    h[1].Edit();
    h[1].FieldByName("NAIM").SetAsString("before");
    h[1].Post(); // b wrote before the span: its first write in the span is the record
    WriteGuard guard;
    h[1].Edit();
    h[1].FieldByName("NAIM").SetAsString("in the span");
    h[1].Post();
    h[0].First();
    h[0].Edit();
    h[0].FieldByName("NAIM").SetAsString("fails");
    h[0].Post();
    // The span's writes reach the tables at commit, after its journal (write 1):
    // the disk is gone from the first table write on.
    faulty.arm(FaultyFileSystem::Fault::Broken, 2);
    EXPECT_THROW(guard.commit(), DbfError);
    QStringList failed = guard.failedTables();
    // Sorted because the test does not rely on the order in which the tables are named.
    failed.sort();
    EXPECT_EQ(failed, (QStringList{QFileInfo(tables.a).canonicalFilePath(), QFileInfo(tables.b).canonicalFilePath()}));
}

// A step recorded in a change log is undone after another program has appended behind it. Record 4
// is ours and record 5 theirs, so ours cannot be cut off the end: it is marked deleted, the header
// keeps 5 and the key column skips m1.
TEST(DbfWriteGuard, RecordsAnotherProgramAppendedAfterOursStayWhenAStepIsUndone)
{
    TempDir dir;
    const Tables tables(dir);
    std::unique_ptr<Table> other;
    dbf_test::Child child(
        [&] {
            other = dbf_test::open(tables.b);
            return true;
        },
        [&] {
            other->Append();
            set(*other, "o1", "theirs");
            other->Post();
            return true;
        });
    ASSERT_TRUE(child.ready());
    auto t = dbf_test::open(tables.b);
    auto step = std::make_shared<ChangeLog>(dir.file("undo"));
    startChangeLog(step, {dir.path()});
    t->Append();
    set(*t, "m1", "ours");
    t->Post();
    // The log is closed before the child is let go, so it holds our append alone.
    stopChangeLog();
    ASSERT_TRUE(child.finish());
    revertChangeLog(*step);
    t->Refresh();
    EXPECT_EQ(dbf_test::column(*t, "KOD"), (QList<QByteArray>{"b1", "b2", "b3", "o1"}));
    EXPECT_EQ(readHeader(tables.b).recordCount, 5u) << "ours stays as a deleted record";
    EXPECT_TRUE(t->CheckIntegrity().isEmpty());
}

// While the span that appended is open, the other program's append has to wait. So nothing can
// land behind our record, and a rollback can remove it whole: 4 records remain, against 5 after a
// commit.
TEST(DbfWriteGuard, AnotherProgramAppendsOnlyOnceTheSpanThatAppendedEnds)
{
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        TempDir dir;
        const Tables tables(dir);
        std::unique_ptr<Table> other;
        dbf_test::Child child(
            [&] {
                other = dbf_test::open(tables.b);
                return true;
            },
            [&] {
                other->Append();
                set(*other, "o1", "theirs");
                other->Post();
                return true;
            });
        ASSERT_TRUE(child.ready());
        auto t = dbf_test::open(tables.b);
        WriteGuard guard;
        t->Append();
        set(*t, "m1", "ours");
        t->Post();
        child.release(); // its append waits for the span
        // Gives the child time to reach its append and wait there. finish() has to come after the
        // guard has ended, since the child cannot complete before that.
        QThread::msleep(300);
        EXPECT_EQ(readHeader(tables.b).recordCount, 3u) << "neither append is counted on disk yet";
        if (commit)
            guard.commit();
        else
            EXPECT_TRUE(guard.rollback().isEmpty());
        ASSERT_TRUE(child.finish());
        t->Refresh();
        EXPECT_EQ(dbf_test::column(*t, "KOD"), commit ? (QList<QByteArray>{"b1", "b2", "b3", "m1", "o1"})
                                                      : (QList<QByteArray>{"b1", "b2", "b3", "o1"}));
        EXPECT_EQ(readHeader(tables.b).recordCount, commit ? 5u : 4u) << "a rolled-back append leaves no record";
        EXPECT_TRUE(t->CheckIntegrity().isEmpty());
    }
}

// A table the span wrote is rewritten whole only once no handle holds it; a
// failed command then puts back the whole file and the records under it, for
// each way of rewriting; no table is emptied inside a span.
TEST(DbfWriteGuard, ATableTheSpanWroteIsRewrittenWholeOnlyWhenNoHandleHoldsItAndComesBack)
{
    auto kind = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const DbfError& e) {
            return e.kind();
        }
        // NotFound stands for "nothing was thrown", so this helper suits checks that expect some
        // other kind.
        return ErrorKind::NotFound;
    };
    const std::vector<std::pair<const char*, std::function<void(const Tables&)>>> rewrites = {
        {"pack", [](const Tables& t) { packTable(t.a); }},
        {"restructure",
         [](const Tables& t) {
             restructureTable(t.a, {RestructField{dbf_test::field("KOD:C:6"), 0}});
         }},
        {"delete", [](const Tables& t) { deleteTableFiles(t.a); }},
        {"replace", [](const Tables& t) { replaceTable(t.source, t.a, false); }},
    };
    for (const auto& [name, rewrite] : rewrites) {
        SCOPED_TRACE(name);
        TempDir dir;
        const Tables tables(dir);
        const QList<QByteArray> before = tables.bytes();
        const QByteArray source = testing_support::readFile(tables.source);
        {
            WriteGuard guard;
            auto t = dbf_test::open(tables.a);
            // Records of a are changed first, so the rollback has two layers to undo: the
            // rewritten file, then the deletion and append beneath it.
            t->First();
            t->Delete();
            t->Append();
            set(*t, "a9", "new");
            t->Post();
            EXPECT_EQ(kind([&] { rewrite(tables); }), ErrorKind::Locked) << "a handle holds it";
            // Closing the handle is what lets the same rewrite through on the next line.
            t.reset();
            rewrite(tables);
            EXPECT_TRUE(guard.rollback().isEmpty());
        }
        EXPECT_EQ(tables.bytes(), before);
        // Replacing a from the source must leave the source as it was, also after the rollback.
        EXPECT_EQ(testing_support::readFile(tables.source), source);
    }
    TempDir dir;
    const Tables tables(dir);
    WriteGuard guard;
    // Table c is neither written by the span nor held by another handle, so the refusal comes from
    // the span alone.
    EXPECT_EQ(kind([&] {
                  Table t;
                  t.SetTableName(tables.c);
                  t.EmptyTable();
              }),
              ErrorKind::InvalidState)
        << "emptying is refused for any table inside a span";
    EXPECT_EQ(packTable(tables.b), Outcome::Done) << "a table the span did not write";
    guard.commit();
}
