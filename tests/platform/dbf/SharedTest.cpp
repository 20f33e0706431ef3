// Shared use between processes (the child is a fork of the test) and between
// handles of one process.
#include "DbfFixture.h"
#include "platform/dbf/DbfError.h"

#include <gtest/gtest.h>


using namespace dbf;
using dbf_test::Child;
using testing_support::TempDir;

namespace {

ErrorKind openError(const QString& path, bool exclusive)
{
    try {
        dbf_test::open(path, exclusive);
    } catch (const DbfError& e) {
        return e.kind();
    }
    return ErrorKind::InvalidState;  // opened: no error
}

const QStringList kSharedSpec = {"KOD:C:6", "NAIM:C:10"};

}  // namespace

TEST(DbfShared, ExclusiveUseRefusesOtherPrograms)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, kSharedSpec, {{"a", "1"}, {"b", "2"}});

    std::unique_ptr<Table> held;
    {
        Child child([&] {
            held = dbf_test::open(path, true);
            return true;
        });
        ASSERT_TRUE(child.ready());
        EXPECT_EQ(openError(path, false), ErrorKind::Locked);
        EXPECT_EQ(openError(path, true), ErrorKind::Locked);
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
    exclusive->Edit();  // same record, same process
    exclusive->FieldByName("KOD").SetAsString("A");
    exclusive->Post();
    shared->Post();
    third->First();
    EXPECT_EQ(third->FieldByName("NAIM").AsString(), "one");
    EXPECT_EQ(third->FieldByName("KOD").AsString(), "a") << "the later post wrote its whole buffer";
    EXPECT_TRUE(sharedOpener.finish()) << "another program cannot share a table held exclusively";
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
            theirs->Edit();  // locks record 1
            theirs->FieldByName("NAIM").SetAsString("theirs");
            return true;
        },
        [&] {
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
    mine->Next();
    mine->Edit();
    mine->FieldByName("NAIM").SetAsString("mine");
    mine->Post();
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
    Child child([&] { theirs = dbf_test::open(path); return true; }, [&] { return appendMany(*theirs, "c"); });
    ASSERT_TRUE(child.ready());
    auto mine = dbf_test::open(path);
    mine->AddIndex("KOD_IND", "KOD");
    mine->SetIndexName("KOD_IND");
    child.release();
    appendMany(*mine, "p");
    EXPECT_TRUE(child.finish());
    mine->Refresh();
    EXPECT_EQ(mine->RecordCount(), 600);
    EXPECT_TRUE(mine->CheckIntegrity().isEmpty());
    mine->SetKey();
    mine->FieldByName("KOD").SetAsString("c299");
    EXPECT_TRUE(mine->GotoKey()) << "the tag took in the other program's records";
}
