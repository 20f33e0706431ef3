// The enlarged-rate print model: what a region keeps, the "Out Of Range" of
// a missing region, shares worked by hand (30 and 10 of 40 are 75 and 25 %),
// the sort by share and the ownership of the elements.

#include "reports/enlarged/PrintSborEnlarged.h"

#include <gtest/gtest.h>

using namespace PrintSbor;

namespace {

// Fills NR only; SP and PR keep the zeros of a new record.
TPriceVals vals(double nrPrc, double nr)
{
    TPriceVals v;
    v.GetNR().SetPercent(nrPrc);
    v.GetNR().SetValue(nr);
    return v;
}

// A line priced in region 0 alone, with share 0, so a share other than 0 seen in a test was
// calculated there.
CResourceE line(const char* kod, long double cost)
{
    CResourceE r;
    r.SetKod(kod);
    r.SetRegionPrice(0, {cost / 2, cost, 0});
    return r;
}

// Gives the message of a ModelError, or "no error" when nothing is thrown, so a missing throw
// fails the comparison. Another kind of exception passes through and fails the test by itself.
std::string outOfRange(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ModelError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(EnlargedModel, NewRecordsHoldZeros)
{
    const TPriceVals v;
    for (const TPercentVal* p : {&v.GetNR(), &v.GetSP(), &v.GetPR()}) {
        EXPECT_EQ(p->GetPercent(), 0);
        EXPECT_EQ(p->GetValue(), 0);
    }
    const TPriceResE r;
    EXPECT_EQ(r.Price, 0);
    EXPECT_EQ(r.Cost, 0);
    EXPECT_EQ(r.Share, 0);
}

// The two setters differ on a repeated region: SetPercentPrices keeps the first record (12 and
// 120), while SetRegionPrice replaces the old one, so the count stays 1.
TEST(EnlargedModel, FirstPercentRecordStaysLastLinePriceStays)
{
    CNormaE norm;
    norm.SetPercentPrices(0, vals(12, 120));
    norm.SetPercentPrices(0, vals(99, 990));
    EXPECT_EQ(norm.GetPercentPrices(0).GetNR().GetPercent(), 12);
    EXPECT_EQ(norm.GetPercentPrices(0).GetNR().GetValue(), 120);

    CResourceE r;
    r.SetRegionPrice(0, {1, 2, 3});
    r.SetRegionPrice(0, {4, 5, 6});
    EXPECT_EQ(r.GetRegionPriceCopy(0).Price, 4);
    EXPECT_EQ(r.GetRegionPrice(0).Share, 6);
    EXPECT_EQ(r.GetRegionPriceCount(), 1);
}

// Region 0 is filled first, so it is the absent key 1 that throws and not an empty container. The
// sum throws too, instead of counting a line without the region as 0.
TEST(EnlargedModel, MissingRegionIsOutOfRange)
{
    CNormaE norm;
    norm.SetPercentPrices(0, vals(1, 1));
    CResourceE r;
    r.SetRegionPrice(0, {});
    EXPECT_EQ(outOfRange([&] { norm.GetPercentPrices(1); }), "Out Of Range");
    EXPECT_EQ(outOfRange([&] { r.GetRegionPriceCopy(1); }), "Out Of Range");
    EXPECT_EQ(outOfRange([&] { r.GetRegionPrice(1); }), "Out Of Range");
    VResourcesE lines{r};
    EXPECT_EQ(outOfRange([&] { SumResourceCost(lines, 1); }), "Out Of Range");
}

TEST(EnlargedModel, SharesOfTheSummedCost)
{
    struct Case {
        std::vector<long double> costs;
        std::vector<long double> shares;
    };
    const Case cases[] = {
        {{30, 10}, {75, 25}},      {{0, 0}, {0, 0}}, {{10, -10}, {0, 0}}, // a total of 0
        {{-5, 2}, {0, 0}},                                                // a negative total
        {{1, 1, 2}, {25, 25, 50}},
    };
    for (const Case& c : cases) {
        VResourcesE lines;
        for (long double cost : c.costs)
            lines.push_back(line("с", cost));
        // Writes the shares into the lines and leaves their order alone, so they can be checked by
        // index.
        CalcResourceShares(lines, 0);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_DOUBLE_EQ(double(lines[i].GetRegionPrice(0).Share), double(c.shares[i])) << i;
    }
}

TEST(EnlargedModel, SortByShareLargestFirstEqualSharesKeepTheirOrder)
{
    // The costs add up to 100, so each share equals its cost; "a" and "c" tie at 10 and must stay
    // in that order.
    VResourcesE lines{line("a", 10), line("b", 30), line("c", 10), line("d", 50)};
    // No shares are calculated beforehand: the sort does it itself, as the 50 of the first line
    // shows.
    SortResourcesByShare(lines, 0);
    std::string order;
    for (const CResourceE& r : lines)
        order += r.GetKod().toStdString();
    EXPECT_EQ(order, "dbac");
    EXPECT_DOUBLE_EQ(double(lines[0].GetRegionPrice(0).Share), 50.0);

    VResourcesE none;
    SortResourcesByShare(none, 0);
    EXPECT_TRUE(none.empty());
}

namespace {
// Counted objects now in existence, tables and norms together.
int alive = 0;
class CountedNorma : public CNormaE {
public:
    CountedNorma() { ++alive; }
    ~CountedNorma() override { --alive; }
};
class CountedTable : public CTableE {
public:
    CountedTable() { ++alive; }
    ~CountedTable() override { --alive; }
    // Does the work of adding a norm with a counted type: the back pointer is set, and the table
    // owns the norm once it is among its elements.
    CNorma* AddNorma() override
    {
        auto* n = new CountedNorma;
        n->SetTable(this);
        GetElements().push_back(n);
        return n;
    }
};
} // namespace

TEST(EnlargedModel, ElementsAreOfTheirKindsAndDestroyedOnce)
{
    {
        CSbornikE sbornik;
        CTable* table = sbornik.AddTable();
        ASSERT_NE(dynamic_cast<CTableE*>(table), nullptr);
        EXPECT_EQ(table->GetParent(), &sbornik);
        auto* norm = dynamic_cast<CNormaE*>(table->AddNorma());
        ASSERT_NE(norm, nullptr);
        EXPECT_EQ(norm->GetTable(), table);
        CResourceE* r = norm->AddResourceE();
        EXPECT_EQ(r->GetNorma(), norm);
        // Written through the returned pointer, so the code found in the copy below shows that the
        // pointer is to the stored line.
        r->SetKod("х1");
        EXPECT_TRUE(norm->GetResources().empty()) << "the lines live in the norm's own vector";
        ASSERT_EQ(norm->GetResourcesCopy().size(), 1u);
        EXPECT_EQ(norm->GetResourcesCopy()[0].GetKod(), "х1");

        auto* counted = new CountedTable;
        counted->SetParent(&sbornik);
        // The collection takes over the table; the test deletes nothing itself.
        sbornik.AddElement(counted);
        counted->AddNorma();
        counted->AddNorma();
        // One counted table and its two norms; the first table and norm are of the plain types.
        EXPECT_EQ(alive, 3);
    }
    // The collection went out of scope with the block. A leaked element would leave the count
    // above 0, one destroyed twice would take it below.
    EXPECT_EQ(alive, 0);
}
