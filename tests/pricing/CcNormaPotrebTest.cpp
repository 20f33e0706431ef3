#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// An estimate of kind "G" with accrual 46 as given, and norms each of one
// line (code, consumption, level-1 and level-2 source price 1), calculated.
struct Fixture {
    ParamSmeta smeta;
    std::vector<std::unique_ptr<CcNorma>> norms;
    CcResCalc target;

    explicit Fixture(long double accrual46 = 100)
    {
        prepareSmeta(smeta, 'G');
        smeta.SetRoundSets(calcRoundSets());
        smeta.SetPriceLevel(2); // the lines priced at both levels
        smeta.GetNachisForChange().Set(46, pricing_test::accrual(accrual46));
    }
    CcNorma& norm(long double quantity, const char* kod, const CcKodSplit& code, long double consumption,
                  long double price, unsigned char excludeMark = 0)
    {
        auto n = std::make_unique<CcNorma>(&smeta);
        n->Set("Е01-01-001-01", split("Е", "1", "1", "1"), "100 м3", quantity, "", false);
        n->ApplyAccruals(-2, -1);
        CcResource line(&smeta, n.get());
        line.Set(kod, code, "", "", consumption, false, excludeMark);
        for (const unsigned char level : {1, 2})
            line.EditSourcePrices(level).SetValue(1, price);
        n->AddResourceLine(line).Calc(true);
        norms.push_back(std::move(n));
        return *norms.back();
    }
    void addAll(bool byPrice)
    {
        for (auto& n : norms)
            EXPECT_TRUE(n->CalcPotreb(&target, byPrice));
    }
    CcResource& entry(const CcKodSplit& code, int number)
    {
        CcKodSplit key = code;
        key.SetNumber(number);
        return target.Get(key);
    }
};

const CcKodSplit kLabour = split("З", "1", "", "10");
const CcKodSplit kMaterial = split("С", "101", "", "1");

TEST(CcNormaPotreb, LabourRatesMergeByQuantity)
{
    Fixture f;
    f.norm(1, "З1-0010", kLabour, 1, 10);
    f.norm(1, "З1-0010", kLabour, 3, 20);
    f.addAll(false);
    ASSERT_EQ(f.target.Count(), 1);
    CcResource& e = f.entry(kLabour, 0);
    EXPECT_EQ(e.GetValue(-1), 4.0L);
    // (10 * 1 + 20 * 3) / (1 + 3) = 17.5 at both levels
    EXPECT_EQ(decimal(e.GetCalcPrices(1).GetValue(1)), decimal(17.5L));
    EXPECT_EQ(decimal(e.GetCalcPrices(2).GetValue(1)), decimal(17.5L));
    EXPECT_EQ(f.target.GetBaseType().GetLetter(), 'G') << "set up from the estimate";
}

TEST(CcNormaPotreb, ByPriceAChangeOfPriceOpensAnEntry)
{
    struct Case {
        std::vector<long double> prices;
        std::vector<std::pair<long double, long double>> entries; // quantity, price
    } const cases[] = {
        {{5, 5, 7}, {{4, 5}, {2, 7}}},
        {{5, 7, 5}, {{2, 5}, {2, 7}, {2, 5}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (const long double price : c.prices)
            f.norm(1, "С101-0001", kMaterial, 2, price);
        f.addAll(true);
        ASSERT_EQ(f.target.Count(), int(c.entries.size()));
        for (size_t i = 0; i < c.entries.size(); ++i) {
            SCOPED_TRACE(i);
            CcResource& e = f.entry(kMaterial, int(i));
            EXPECT_EQ(e.GetValue(-1), c.entries[i].first);
            EXPECT_EQ(e.GetCalcPrices(1).GetValue(1), c.entries[i].second);
            EXPECT_EQ(e.GetCalcPrices(2).GetValue(1), c.entries[i].second);
        }
    }
    // Without byPrice the prices of the first arrival stay, the quantities sum.
    Fixture f;
    for (const long double price : {5, 7, 5})
        f.norm(1, "С101-0001", kMaterial, 2, price);
    f.addAll(false);
    ASSERT_EQ(f.target.Count(), 1);
    EXPECT_EQ(f.entry(kMaterial, 0).GetValue(-1), 6.0L);
    EXPECT_EQ(f.entry(kMaterial, 0).GetCalcPrices(1).GetValue(1), 5.0L);
}

TEST(CcNormaPotreb, QuantityAndShareOfAccrual46)
{
    struct Case {
        long double normQuantity, accrual46;
        int entries;
        long double quantity;
    } const cases[] = {
        {4, 100, 1, 8}, // 4 x 2
        {0, 100, 0, 0}, // nothing to add
        {4, 50, 1, 4},  // 4 x 2 x 50 x 0.01
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accrual46);
        Fixture f(c.accrual46);
        f.norm(c.normQuantity, "С101-0001", kMaterial, 2, 5);
        f.addAll(false);
        ASSERT_EQ(f.target.Count(), c.entries);
        if (c.entries) {
            EXPECT_EQ(f.entry(kMaterial, 0).GetValue(-1), c.quantity);
        }
    }
}

TEST(CcNormaPotreb, LinesThatNeverReachTheRequirement)
{
    const CcKodSplit outside = split("Ф", "1", "", "1"); // in no interval
    const CcKodSplit c999 = split("С", "999", "", "9950");
    struct Case {
        const char* what;
        const char* kod;
        CcKodSplit code;
        unsigned char exclude;
        bool entryBefore;
        bool byPrice;
        long double quantity; // of the entry afterwards, -1: none
    } const cases[] = {
        {"in no interval", "Ф1-0001", outside, 0, false, false, -1},
        {"in no interval, by price", "Ф1-0001", outside, 0, false, true, -1},
        {"in no interval, entry there", "Ф1-0001", outside, 0, true, false, 3 + 2},
        {"in no interval, entry there, by price", "Ф1-0001", outside, 0, true, true, 3},
        {"с999-9950", "с999-9950", c999, 0, false, false, -1},
        {"excluded", "С101-0001", kMaterial, 1, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        CcNorma& n = f.norm(1, c.kod, c.code, 2, 5, c.exclude);
        if (c.entryBefore) {
            n.CalcPotreb(&f.target, c.byPrice); // sets the target up
            CcResource held = n.GetResources().Get(0);
            held.SetValue(3, -1);
            f.target.SetResource(c.code, held);
        }
        f.addAll(c.byPrice);
        if (c.quantity < 0) {
            EXPECT_EQ(f.target.Count(), 0);
        } else {
            ASSERT_EQ(f.target.Count(), 1);
            EXPECT_EQ(f.entry(c.code, 0).GetValue(-1), c.quantity);
        }
    }
}

} // namespace
