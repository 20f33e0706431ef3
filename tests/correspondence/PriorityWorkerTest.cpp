// The priority within the groups of a correspondence table on demo base G
// against a copy of it: a group of three materials' old codes under one new
// code marked by the lowest and by the highest source price (the plan's
// prices, ordered by hand), exactly one mark a group, a group of one left
// unmarked and uncounted, a material group code left alone, one undo.

#include "SootPairFixture.h"

#include "correspondence/SootResursTable.h"

#include <algorithm>

using namespace correspondence_test;

namespace {

class PriorityWorker : public SootPairFixture {
protected:
    // PRT_OLD of every record in record order.
    QStringList marks()
    {
        QStringList out;
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName("PRT_OLD").AsText().trimmed();
        t.Close();
        return out;
    }
};

TEST_F(PriorityWorker, TheLowestAndTheHighestSourcePriceAreMarkedOncePerGroup)
{
    // Records 1-3: old codes of materials 1, 2, 3 under the new code of material 0; record 4 alone.
    write({{1, 0, "1", "", "база", ""},
           {2, 0, "1", "", "база", ""},
           {3, 0, "1", "", "база", ""},
           {0, 5, "1", "", "база", ""}});
    const double prices[] = {materials[1].price, materials[2].price, materials[3].price};
    ASSERT_TRUE(prices[0] != prices[1] && prices[1] != prices[2] && prices[0] != prices[2]) << "distinct prices";
    const int lowest = int(std::min_element(std::begin(prices), std::end(prices)) - std::begin(prices));
    const int highest = int(std::max_element(std::begin(prices), std::end(prices)) - std::begin(prices));
    const struct {
        const char* what;
        int criterion;
        int marked;
    } cases[] = {{"minimum", 1, lowest}, {"maximum", 2, highest}, {"out of range: the first", 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = open();
        const SootResursTable::PriorityCounts n = t->MakePriority(3, 0, c.criterion, 0);
        EXPECT_TRUE(n.written);
        EXPECT_EQ(n.materials, 1) << "the group of one is not counted";
        EXPECT_EQ(n.labour + n.machines + n.equipment, 0);
        QStringList expected = {"", "", "", ""};
        expected[c.marked] = QStringLiteral("*");
        EXPECT_EQ(marks(), expected);
    }
    const int steps = undo->ListUndoSnapshots().size();
    EXPECT_EQ(steps, 3);
    undo->UndoItem1Click();
    QStringList previous = {"", "", "", ""};
    previous[highest] = QStringLiteral("*"); // the state the second run left
    EXPECT_EQ(marks(), previous) << "one undo takes one run back";
}

TEST_F(PriorityWorker, EachCriterionMarksTheTableAsWorkedOutFromThePrices)
{
    // Records 1-3 the old codes of materials 1, 2, 3 under the new code of
    // material 0, record 4 a group of one. Region 01 prices set here: the
    // source's of materials 1-3 and the open base's of material 0.
    write({{1, 0, "1", "", "база", ""},
           {2, 0, "1", "", "база", ""},
           {3, 0, "1", "", "база", ""},
           {0, 5, "1", "", "база", ""}});
    const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
    const QString sourcePrices = other + QStringLiteral("/ZEN/z_poz_c.dbf");
    const QString openPrices = part<MainWindowState>().Base.BaseFolder().file(u"ZEN/z_poz_c.dbf").str();
    ASSERT_EQ(part<RegionState>().CurRayon.RAYON, QStringLiteral("01"));
    const struct {
        const char* what;
        const char *p1, *p2, *p3, *open;
        int criterion;
        QStringList marks;
    } cases[] = {
        // |10-24| 14, |30-24| 6, |20-24| 4: the third.
        {"closest", "10", "30", "20", "24", 0, {"", "", "*", ""}},
        // |10-20| 10, |30-20| 10, |40-20| 20: a tie keeps the first.
        {"closest, a tie", "10", "30", "40", "20", 0, {"*", "", "", ""}},
        {"minimum", "10", "30", "20", "24", 1, {"*", "", "", ""}},
        {"maximum", "10", "30", "20", "24", 2, {"", "*", "", ""}},
        // A zero price counts as 0: the lowest.
        {"minimum with a zero price", "10", "0", "20", "24", 1, {"", "*", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(setPackedFields(dll, sourcePrices, materials[1].key, {{"C5_R01", c.p1}}), 1);
        ASSERT_EQ(setPackedFields(dll, sourcePrices, materials[2].key, {{"C5_R01", c.p2}}), 1);
        ASSERT_EQ(setPackedFields(dll, sourcePrices, materials[3].key, {{"C5_R01", c.p3}}), 1);
        ASSERT_EQ(setPackedFields(dll, openPrices, materials[0].key, {{"C5_R01", c.open}}), 1);
        auto t = open();
        EXPECT_EQ(t->MakePriority(3, 0, c.criterion, 0).materials, 1);
        EXPECT_EQ(marks(), c.marks);
    }
}

} // namespace
