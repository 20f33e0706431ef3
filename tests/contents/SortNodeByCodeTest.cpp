// Ordering the children of contents nodes by their source codes: natural
// order of the codes, uncoded children cleared and listed, a parent without
// coded children left alone and not descended into, every row of a child
// numbered, equal codes ranked apart, a parent handled once, the identifier
// tag added where the table has none.

#include "contents/TSortNodeByCode.h"

#include "contents/ContentsKeys.h"
#include "core/DeclaredTable.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <map>

using core_test::Row;

namespace {

// Builds one row of a node. The default PORYADOK of 000099 is a marker: the test data never needs
// that many ranks, so a row still holding it was not touched, while an empty value means it was
// cleared.
Row node(const QByteArray& id, const QByteArray& ded, const QString& code, int letter = 0,
         const QByteArray& poryadok = "000099")
{
    Row r;
    r["ID"] = id;
    r["DED"] = ded;
    r["ROST"] = CodePage::toOem(QString(QChar(0x0410 + letter)));
    r["VID"] = "G";
    r["SRC_KOD"] = CodePage::toOem(code);
    r["PORYADOK"] = poryadok;
    return r;
}

// make() sets the path that open() and numbers() use, so a test calls it first.
class SortNodeByCode : public ::testing::Test {
protected:
    void make(const QList<Row>& rows)
    {
        path = dir.file("n_tabl.dbf");
        core_test::makeDeclaredTable(path, schema::TableId::NTabl, rows);
    }
    std::unique_ptr<dbf::Table> open(const QString& index = QStringLiteral("ID_IND"))
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        o.index = index;
        EXPECT_TRUE(OpenBase::OpenFile(t, path, o));
        return std::unique_ptr<dbf::Table>(t.release());
    }
    // PORYADOK of every row, by ID and row letter index.
    std::map<std::pair<QByteArray, int>, QByteArray> numbers()
    {
        // A separate cursor on the same file reads the numbers, so the worker's own cursor is not
        // moved by the checks.
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        std::map<std::pair<QByteArray, int>, QByteArray> out;
        for (t.First(); !t.Eof(); t.Next()) {
            const QString rost = CodePage::fromOem(t.FieldByName("ROST").AsString());
            // Turns the row letter back into the offset given to node(): А is 0 and Б is 1. ROST
            // must not be empty here, and node() always fills it.
            out[{kniga::chopBlanks(t.FieldByName("ID").AsString()), int(rost.front().unicode() - 0x0410)}] =
                kniga::chopBlanks(t.FieldByName("PORYADOK").AsString());
        }
        return out;
    }
    // Reads the whole table anew on each call, so a check sees the present state of the file. A
    // row that is not there gives an empty number, the same as a cleared one.
    QByteArray number(const QByteArray& id, int letter = 0) { return numbers()[{id, letter}]; }

    testing_support::TempDir dir;
    QString path;
};

TEST_F(SortNodeByCode, CodesInNaturalOrderUncodedClearedAndListedAllRowsOfAChild)
{
    // R is the one child of ROOT. Its coded children rank 1.1, 2, 10, so C, B and A get 1, 2 and
    // 3; compared as plain text, 10 would come before 2. The second row of A has no code of its
    // own, and D has none at all but is the parent of the coded E.
    make({node("R", "ROOT", "1"), node("A", "R", "10"), node("A", "R", "", 1), node("B", "R", "2"),
          node("C", "R", "1.1"), node("D", "R", ""), node("E", "D", "5")});
    auto t = open();
    TSortNodeByCode worker(t.get());
    worker.Run();
    EXPECT_EQ(number("A"), "000003");
    EXPECT_EQ(number("A", 1), "000003") << "a continuation row takes its node's number";
    EXPECT_EQ(number("B"), "000002");
    EXPECT_EQ(number("C"), "000001");
    EXPECT_EQ(number("D"), "") << "uncoded beside coded siblings: cleared";
    EXPECT_EQ(number("E"), "000001") << "descended below an uncoded node";
    EXPECT_EQ(number("R"), "000001") << "the only child of the root";
    EXPECT_EQ(worker.GetNodeIds(), std::vector<QByteArray>{"D"});
    // Nodes are counted, not rows: A, B, C, E and R make five, though A has two rows. The cleared
    // D is not among them.
    EXPECT_EQ(worker.GetSortedCount(), 5);
}

TEST_F(SortNodeByCode, AParentWithoutCodedChildrenIsLeftAloneAndNotDescendedInto)
{
    // Neither X nor Y has a code, so P has nothing to sort by and the old numbers stay, unlike D
    // in the test above, which is cleared beside coded siblings. Z has a code but lies below X,
    // which is not entered even with descent asked for.
    make({node("P", "ROOT", ""), node("X", "P", ""), node("Y", "P", ""), node("Z", "X", "7")});
    auto t = open();
    TSortNodeByCode worker(t.get());
    worker.SortNodes({"P"}, true);
    EXPECT_EQ(number("X"), "000099");
    EXPECT_EQ(number("Y"), "000099");
    EXPECT_EQ(number("Z"), "000099") << "not descended into";
    EXPECT_EQ(worker.GetNodeIds(), (std::vector<QByteArray>{"X", "Y"}));
    EXPECT_EQ(worker.GetSortedCount(), 0);
}

TEST_F(SortNodeByCode, EqualCodesGetRanksOfTheirOwnByIdentifier)
{
    // K2 is stored before K1, so ranks given in file order would come out the other way round. K3
    // with code 4 goes first, then the two fives by identifier.
    make({node("P", "ROOT", ""), node("K2", "P", "5"), node("K1", "P", "5"), node("K3", "P", "4")});
    auto t = open();
    TSortNodeByCode worker(t.get());
    worker.SortNodes({"P"}, false);
    EXPECT_EQ(number("K3"), "000001");
    EXPECT_EQ(number("K1"), "000002");
    EXPECT_EQ(number("K2"), "000003");
    EXPECT_EQ(worker.GetSortedCount(), 3);
}

TEST_F(SortNodeByCode, WithoutDescentOnlyDirectChildrenAndANestedParentOnce)
{
    make({node("P", "ROOT", ""), node("A", "P", "2"), node("B", "P", "1"), node("C", "A", "9"), node("D", "A", "8")});
    {
        // The block closes the first table and ends its worker before the file is opened again, so
        // the second run starts with a count of its own.
        auto t = open();
        TSortNodeByCode worker(t.get());
        worker.SortNodes({"P"}, false);
        EXPECT_EQ(number("B"), "000001");
        EXPECT_EQ(number("C"), "000099") << "no descent";
    }
    auto t = open();
    TSortNodeByCode worker(t.get());
    // A is reached twice, as a child of P and by its own entry in the list. Handled once, it gives
    // A, B, C and D, a count of 4; handled twice, its two children would make it 6.
    worker.SortNodes({"P", "A"}, true);
    EXPECT_EQ(number("D"), "000001");
    EXPECT_EQ(number("C"), "000002");
    EXPECT_EQ(worker.GetSortedCount(), 4) << "A's children counted once";
}

TEST_F(SortNodeByCode, TheIdentifierTagIsAddedWhereTheTableHasNone)
{
    make({node("P", "ROOT", ""), node("A", "P", "2"), node("B", "P", "1")});
    // Opened directly and not through open(), which asks for ID_IND, the tag this test needs to be
    // absent.
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const dbf::IndexDef& d : t.IndexDefs())
        t.DeleteIndex(d.name);
    TSortNodeByCode worker(&t);
    worker.SortNodes({"P"}, false);
    // The worker also leaves the new tag selected on the caller's table.
    EXPECT_EQ(t.IndexName(), QStringLiteral("ID_IND"));
    EXPECT_EQ(number("B"), "000001");
    EXPECT_EQ(number("A"), "000002");
}

TEST_F(SortNodeByCode, AWorkerWithoutATableSortsNothing)
{
    TSortNodeByCode worker(nullptr);
    worker.Run();
    EXPECT_EQ(worker.GetSortedCount(), 0);
    EXPECT_TRUE(worker.GetNodeIds().empty());
}

} // namespace
