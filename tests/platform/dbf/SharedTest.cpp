// Shared use between processes (the child is a fork of the test) and between
// handles of one process.
#include "DbfFixture.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/WriteGuard.h"

#include <set>

#include <gtest/gtest.h>

using namespace dbf;
using dbf_test::Child;
using testing_support::TempDir;

namespace {

ErrorKind openError(const QString& path, bool exclusive)
{
    try {
        // The returned table is not kept, so it closes at the end of this statement and the probe
        // leaves no lock behind.
        dbf_test::open(path, exclusive);
    } catch (const DbfError& e) {
        return e.kind();
    }
    return ErrorKind::InvalidState; // opened: no error
}

const QStringList kSharedSpec = {"KOD:C:6", "NAIM:C:10"};

// The POSIX file system, counting the record locks taken and released (lock
// bytes past the file lock and the header lock).
class LockCounter final : public dbf_test::WrappingFileSystem {
public:
    int locks = 0;
    int unlocks = 0;

private:
    // The file lock sits at 2 to the power of 40 and the header lock one byte after it; any offset
    // beyond these two belongs to records.
    static bool isRecordLock(qint64 offset) { return offset > (qint64(1) << 40) + 1; }
    class Counted final : public ForwardingFile {
    public:
        // The counter is held by reference, so it must outlive the files it wraps. The tests
        // declare it before the scope and the tables for that reason.
        Counted(std::unique_ptr<File> inner, LockCounter& counter)
            : ForwardingFile(std::move(inner)), m_counter(counter)
        {
        }
        bool lock(qint64 offset, LockKind kind, bool wait, qint64 length) override
        {
            // Adds 1 for a record offset and 0 otherwise. The attempt is counted before its
            // outcome is known, and a call over a range of many records counts once.
            m_counter.locks += isRecordLock(offset);
            return inner().lock(offset, kind, wait, length);
        }
        void unlock(qint64 offset, qint64 length) override
        {
            m_counter.unlocks += isRecordLock(offset);
            inner().unlock(offset, length);
        }

    private:
        LockCounter& m_counter;
    };
    std::unique_ptr<File> wrap(const QString&, std::unique_ptr<File> inner) override
    {
        return std::make_unique<Counted>(std::move(inner), *this);
    }
};

} // namespace

TEST(DbfShared, ExclusiveUseRefusesOtherPrograms)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, kSharedSpec, {{"a", "1"}, {"b", "2"}});

    // Filled in the child's copy of memory only. In this process it stays null, so the opens below
    // meet a lock held by another program.
    std::unique_ptr<Table> held;
    {
        Child child([&] {
            held = dbf_test::open(path, true);
            return true;
        });
        ASSERT_TRUE(child.ready());
        EXPECT_EQ(openError(path, false), ErrorKind::Locked);
        EXPECT_EQ(openError(path, true), ErrorKind::Locked);
        // Packing and dropping the index both replace or rewrite what others may be reading, so
        // they are refused along with the opens.
        EXPECT_THROW(packTable(path), DbfError);
        EXPECT_THROW(deleteProductionIndex(path), DbfError);
        EXPECT_TRUE(child.finish());
    }
    {
        Child child([&] {
            held = dbf_test::open(path, false);
            return true;
        });
        ASSERT_TRUE(child.ready());
        EXPECT_EQ(openError(path, true), ErrorKind::Locked);
        EXPECT_EQ(openError(path, false), ErrorKind::InvalidState) << "shared with shared opens";
        EXPECT_TRUE(child.finish());
    }
    EXPECT_EQ(openError(path, true), ErrorKind::InvalidState) << "free again";
}

TEST(DbfShared, HandlesOfOneProcessNeverBlockEachOther)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, kSharedSpec, {{"a", "1"}, {"b", "2"}});
    // Forks come first: a child must not inherit this process's open files.
    Child sharedOpener([&] { return true; }, [&] { return openError(path, false) == ErrorKind::Locked; });
    Child exclusiveOpener([&] { return true; }, [&] { return openError(path, true) == ErrorKind::Locked; });
    auto shared = dbf_test::open(path, false);
    auto exclusive = dbf_test::open(path, true);
    auto third = dbf_test::open(path, false);
    shared->Edit();
    shared->FieldByName("NAIM").SetAsString("one");
    exclusive->Edit(); // same record, same process
    exclusive->FieldByName("KOD").SetAsString("A");
    exclusive->Post();
    // The shared handle's buffer was filled before the other post and still has KOD "a". Writing
    // it whole puts NAIM "one" in place and turns "A" back into "a": the last post wins for the
    // entire record, not field by field.
    shared->Post();
    third->First();
    EXPECT_EQ(third->FieldByName("NAIM").AsString(), "one");
    EXPECT_EQ(third->FieldByName("KOD").AsString(), "a") << "the later post wrote its whole buffer";
    EXPECT_TRUE(sharedOpener.finish()) << "another program cannot share a table held exclusively";
    // Under POSIX a process can lose its locks on a file when it closes any descriptor of it. The
    // check after this close shows that the two shared handles still keep the table from exclusive
    // use.
    exclusive->Close();
    EXPECT_TRUE(exclusiveOpener.finish()) << "nor take it exclusively while it is shared";
}

TEST(DbfShared, RecordLocksAndAppendsBetweenPrograms)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, kSharedSpec, {{"a", "1"}, {"b", "2"}});

    std::unique_ptr<Table> theirs;
    Child child(
        [&] {
            theirs = dbf_test::open(path);
            theirs->Edit(); // locks record 1
            theirs->FieldByName("NAIM").SetAsString("theirs");
            return true;
        },
        [&] {
            // Runs once the parent calls finish: the post lets go of record 1, and the append
            // takes number 3.
            theirs->Post();
            theirs->Append();
            theirs->FieldByName("KOD").SetAsString("c");
            theirs->Post();
            return theirs->RecNo() == 3;
        });
    ASSERT_TRUE(child.ready());
    auto mine = dbf_test::open(path);
    try {
        mine->Edit();
        FAIL() << "record 1 is locked by the other program";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Locked);
    }
    // Locks cover single records, so record 2 can be edited while the other program still holds
    // record 1.
    mine->Next();
    mine->Edit();
    mine->FieldByName("NAIM").SetAsString("mine");
    mine->Post();
    // The child posts and appends during this call, so what follows sees a settled file.
    ASSERT_TRUE(child.finish());

    // Their append is seen after a refresh, and my append goes after it.
    mine->Refresh();
    EXPECT_EQ(mine->RecordCount(), 3);
    mine->Append();
    mine->FieldByName("KOD").SetAsString("d");
    mine->Post();
    EXPECT_EQ(mine->RecNo(), 4u);
    EXPECT_EQ(dbf_test::column(*mine, "KOD"), (QList<QByteArray>{"a", "b", "c", "d"}));
    EXPECT_EQ(dbf_test::column(*mine, "NAIM"), (QList<QByteArray>{"theirs", "mine", "", ""}));
    EXPECT_TRUE(mine->CheckIntegrity().isEmpty());
}

TEST(DbfShared, ConcurrentAppendsFromTwoProgramsAllLand)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, kSharedSpec, {});
    auto appendMany = [&](Table& t, const char* prefix) {
        for (int i = 0; i < 300; ++i) {
            t.Append();
            t.FieldByName("KOD").SetAsString(QByteArray(prefix) + QByteArray::number(i));
            t.Post();
        }
        return true;
    };
    std::unique_ptr<Table> theirs;
    Child child(
        [&] {
            theirs = dbf_test::open(path);
            return true;
        },
        [&] { return appendMany(*theirs, "c"); });
    ASSERT_TRUE(child.ready());
    auto mine = dbf_test::open(path);
    // The tag is added after the child has opened the table, so the child must notice the new
    // index and keep it up to date with its own appends.
    mine->AddIndex("KOD_IND", "KOD");
    mine->SetIndexName("KOD_IND");
    // Release lets the child start without waiting for it, so both programs append at the same
    // time; finish waits further down. No two appends may take the same number, or the total of
    // 600 would fall short.
    child.release();
    appendMany(*mine, "p");
    EXPECT_TRUE(child.finish());
    mine->Refresh();
    EXPECT_EQ(mine->RecordCount(), 600);
    EXPECT_TRUE(mine->CheckIntegrity().isEmpty());
    // After SetKey the field assignment sets the key to look for and does not edit a record.
    // "c299" is the child's last append, so finding it proves that the tag holds its entries up to
    // the end.
    mine->SetKey();
    mine->FieldByName("KOD").SetAsString("c299");
    EXPECT_TRUE(mine->GotoKey()) << "the tag took in the other program's records";
}

TEST(DbfShared, RecordLocksOnlyWhereAnotherProgramCouldWrite)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, kSharedSpec, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    LockCounter counter;
    ScopedFileSystem scoped(&counter);
    // Makes one edit per visible record, one cancelled edit and one deletion. On the second pass
    // two records are left, which gives 2 + 1 + 1 = 4 locks, and each must be released, also by
    // Cancel and Delete.
    auto editAll = [](Table& t) {
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            t.FieldByName("NAIM").SetAsString(t.FieldByName("NAIM").AsString() + "x");
            t.Post();
        }
        t.Last();
        t.Edit();
        t.Cancel();
        t.First();
        t.Delete();
    };
    {
        auto exclusive = dbf_test::open(path, true);
        editAll(*exclusive);
        EXPECT_EQ(dbf_test::column(*exclusive, "NAIM"), (QList<QByteArray>{"2x", "3x"}));
    }
    EXPECT_EQ(counter.locks, 0) << "an exclusive handle takes no record lock";
    EXPECT_EQ(counter.unlocks, 0) << "and releases none";
    {
        auto shared = dbf_test::open(path, false);
        editAll(*shared);
        EXPECT_EQ(dbf_test::column(*shared, "NAIM"), (QList<QByteArray>{"3xx"}));
    }
    EXPECT_EQ(counter.locks, 4) << "two edits, one cancelled edit, one deletion of a shared handle";
    EXPECT_EQ(counter.unlocks, 4);
}

TEST(DbfShared, RecordLockTakenBeforeExclusiveUseIsReleasedByItsPost)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, kSharedSpec, {{"a", "1"}, {"b", "2"}});
    // Edits record 1 once this process let go of it; fails when it is still locked.
    Child other([&] { return true; },
                [&] {
                    auto t = dbf_test::open(path);
                    t->Edit();
                    t->FieldByName("NAIM").SetAsString("other");
                    t->Post();
                    return true;
                });
    LockCounter counter;
    ScopedFileSystem scoped(&counter);
    auto shared = dbf_test::open(path, false);
    shared->Edit();
    shared->FieldByName("NAIM").SetAsString("shared");
    {
        // The exclusive handle joins while the shared edit already holds the lock on record 1. Its
        // own edit adds none, so the count of locks stays at 1 to the end.
        auto exclusive = dbf_test::open(path, true);
        exclusive->Edit(); // the same record: held by this process already
        exclusive->FieldByName("KOD").SetAsString("A");
        exclusive->Post();
        EXPECT_EQ(counter.unlocks, 0) << "the exclusive post releases nothing, the shared edit keeps its lock";
    }
    // The lock belongs to the edit that took it, and releasing it must work even though the table
    // was in exclusive use in between.
    shared->Post();
    EXPECT_EQ(counter.locks, 1);
    EXPECT_EQ(counter.unlocks, 1) << "the shared post releases the lock its edit took";
    EXPECT_TRUE(other.finish()) << "the other program can edit the record now";
    shared->Refresh();
    EXPECT_EQ(dbf_test::column(*shared, "NAIM"), (QList<QByteArray>{"other", "2"}));
}

// Whether another program finds each record locked (true) or edits it (false).
std::vector<bool> lockedForOthers(const QString& path, const std::vector<quint32>& records)
{
    std::vector<bool> out;
    auto t = dbf_test::open(path);
    for (const quint32 recno : records) {
        t->GotoBookmark({recno});
        try {
            t->Edit();
            // Cancel gives the record back at once, so probing changes nothing and one probe does
            // not hold the next record.
            t->Cancel();
            out.push_back(false);
        } catch (const DbfError& e) {
            out.push_back(e.kind() == ErrorKind::Locked);
        }
    }
    return out;
}

TEST(DbfShared, ASpanOfManyRecordsKeepsThemFromOtherProgramsWithAFewLocks)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    constexpr int kRows = 3000;
    std::vector<QList<QByteArray>> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back({QByteArray::number(i), "r"});
    dbf_test::makeTable(path, kSharedSpec, rows);
    auto probe = [&](std::vector<quint32> records, std::vector<bool> locked) {
        // Captures by value, because the child calls the function after probe has returned and its
        // parameters are gone.
        return [=] { return lockedForOthers(path, records) == locked; };
    };
    // Forked before this program opens the table: their locks are their own.
    Child during([] { return true; }, probe({1, 2, 300, 3000}, {true, true, true, true}));
    // After the span only record 2 is still locked, by the handle that keeps editing it. Record
    // 2999 is left out by the span and must be free; the first probe does not ask about it.
    Child after([] { return true; }, probe({1, 2, 300, 2999, 3000}, {false, true, false, false, false}));
    ASSERT_TRUE(during.ready() && after.ready());

    LockCounter counter;
    ScopedFileSystem scoped(&counter);
    auto t = dbf_test::open(path);
    auto editing = dbf_test::open(path);
    {
        // While this scope lives, posted records stay locked for other programs; they are let go
        // when it ends.
        ChangeScope scope;
        for (t->First(); !t->Eof(); t->Next()) {
            if (t->RecNo() == 2999)
                continue;
            t->Edit();
            t->FieldByName("NAIM").SetAsString("span");
            t->Post();
        }
        editing->GotoBookmark({2});
        // The same record was also written by the span. Ending the span must not release it from
        // under this edit.
        editing->Edit(); // still editing when the span ends
        during.release();
        // Checked before the commit, while the span still holds its records.
        EXPECT_TRUE(during.finish()) << "every record the span wrote is locked for the others";
        scope.commit();
    }
    after.release();
    EXPECT_TRUE(after.finish()) << "free again but the record a handle edits";
    editing->Cancel();
    // A lock and a release for each of the 2999 written records would make 5998 calls. Staying
    // under 600 requires locking whole ranges at a time.
    EXPECT_LT(counter.locks + counter.unlocks, 600) << "not a lock and a release a record";
}

// What a reader kept under one stamp holds while the stamp stays: every
// change through any handle, a rollback and another program's append seen
// on a refresh move it; reads do not; another opening never repeats one.
TEST(DbfShared, ChangeStampMovesWithEveryChangeAndNeverRepeats)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    const QString other = dir.file("u.dbf");
    dbf_test::makeTable(path, kSharedSpec, {{"a", "1"}, {"b", "2"}});
    dbf_test::makeTable(other, kSharedSpec, {{"a", "1"}});
    Child appender([&] { return true; },
                   [&] {
                       auto theirs = dbf_test::open(path);
                       theirs->Append();
                       theirs->FieldByName("KOD").SetAsString("z");
                       theirs->Post();
                       return true;
                   });
    auto reader = dbf_test::open(path);
    auto writer = dbf_test::open(path);
    std::set<quint64> seen{reader->ChangeStamp(), dbf_test::open(other)->ChangeStamp()};
    EXPECT_EQ(seen.size(), 2u) << "two files";
    EXPECT_EQ(writer->ChangeStamp(), reader->ChangeStamp()) << "one file, one stamp";

    // Two checks for each change: the stamp differs from the one just before, and insert reports
    // that it never occurred earlier in this test. The change goes through one handle and is read
    // through another, so the stamp belongs to the file.
    const auto moves = [&](const char* what, const std::function<void()>& change) {
        const quint64 before = reader->ChangeStamp();
        change();
        EXPECT_NE(reader->ChangeStamp(), before) << what;
        EXPECT_TRUE(seen.insert(reader->ChangeStamp()).second) << what << ": a stamp seen before";
    };
    const quint64 still = reader->ChangeStamp();
    reader->Last();
    // An empty index name goes back to record order. This changes the view of one handle, not the
    // data, so the stamp must stay.
    writer->SetIndexName(QString());
    writer->Edit();
    writer->FieldByName("NAIM").SetAsString("x");
    writer->Cancel();
    EXPECT_EQ(reader->ChangeStamp(), still) << "reads and a cancelled edit";

    moves("a post", [&] {
        writer->First();
        writer->Edit();
        writer->FieldByName("NAIM").SetAsString("one");
        writer->Post();
    });
    moves("an append", [&] {
        writer->Append();
        writer->FieldByName("KOD").SetAsString("c");
        writer->Post();
    });
    moves("a delete", [&] {
        writer->First();
        writer->Delete();
    });
    moves("a new tag", [&] { writer->AddIndex(QStringLiteral("KOD"), QStringLiteral("KOD")); });
    moves("a rollback", [&] {
        // The guard is dropped without a commit when the inner lambda returns, which undoes the
        // append. The stamp is read just before that and recorded, so the one after the rollback
        // must differ from it as well as from the one before the append.
        const quint64 written = [&] {
            WriteGuard guard;
            writer->Append();
            writer->FieldByName("KOD").SetAsString("d");
            writer->Post();
            return reader->ChangeStamp();
        }();
        seen.insert(written);
    });
    moves("another program's append, seen on a refresh", [&] {
        // The child appends during finish, so the record is in the file before Refresh looks for
        // it.
        ASSERT_TRUE(appender.finish());
        reader->Refresh();
    });
    // Both handles are closed first, so that the open below really starts afresh and does not
    // share the state of one still in use.
    reader.reset();
    writer.reset();
    EXPECT_TRUE(seen.insert(dbf_test::open(path)->ChangeStamp()).second) << "another opening of the file";
}
