// What an estimate hands on of its norms: the increase records of their
// percentage accruals onto the ending's accrual lines, and the resource
// requirement of an estimate and of a set of estimates.

#include "pricing/CcKonzovka.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "pricing/CcSmetas.h"

#include "KonzovkaBuilder.h"
#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace smeta_potreb_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// ---- increase records ----

// An ending with one accrual line ("h") for each cost letter of an increase:
// 81 "Q" materials from accrual 17, 82 "R" wages, 86 "V" machinists' wages,
// 87 "W" materials, 88 "X" machine operation.
constexpr int kIncreaseCodes[] = {81, 82, 86, 87, 88};

CcKonzovka accrualLinesEnding()
{
    return makeKonzovka(1, {{81, 'h', "Q"}, {82, 'h', "R"}, {86, 'h', "V"}, {87, 'h', "W"}, {88, 'h', "X"}});
}

struct IncreaseFixture {
    ParamSmeta smeta;
    CcKonzovka ending = accrualLinesEnding();
    CcNorma norma{&smeta};

    IncreaseFixture()
    {
        prepareSmeta(smeta, 'G');
        smeta.SetRoundSets(calcRoundSets());
        smeta.SetKonzovka(&ending, false);
        norma.Set("Е01-01-001-01", split("Е", "1", "1", "1"), "100 м3", 1, "", false);
        norma.GetOpredRowRW() = opredRow("         ");
        norma.SetNumbers(3, 2, false);
    }
    // The rates each accrual line holds for the norm at level 1.
    std::vector<long double> ratesOn(int key)
    {
        std::vector<long double> rates;
        for (const auto& [rate, norms] : ending.GetLine(key).GetTypeHHValues(1).items()) {
            EXPECT_TRUE(norms.Contains(3)) << key << " under the norm's running number";
            rates.push_back(rate);
        }
        return rates;
    }
};

// One norm of each accrual kind (wages 200, machine operation 100 with
// machinists' wages 30, materials 400): the increase goes to the line of its
// code, under the accrual's rate, and to no other line.
TEST(CcSmetaPotreb, EachIncreaseReachesTheLineOfItsCode)
{
    struct Case {
        int number;
        long double percent;
        int code;
        long double increase; // worked out: percent x 0.01 x the component
    } const cases[] = {
        {10, 15, 82, 30}, // 200 x 15 %
        {11, 10, 87, 40}, // 400 x 10 %
        {13, 10, 88, 7},  // (100 - 30) x 10 %
        {14, 10, 86, 3},  // 30 x 10 %
        {17, 5, 81, 10},  // wages 200 x 5 %, onto materials
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        IncreaseFixture f;
        f.smeta.GetNachisForChange().Set(c.number, accrual(c.percent, '%'));
        CcPrices set = prices({{2, 200}, {3, 100}, {4, 30}, {5, 400}});
        if (c.number == 17)
            f.norma.ApplyAccrual17(set, false, 200);
        else
            f.norma.ApplyStateNormAccruals(set, false, true, true, true, true);
        ASSERT_EQ(f.norma.GetZatrValuesHH().Count(), 1);
        EXPECT_EQ(decimal(f.norma.GetZatrValuesHH().GetValue(0).Increase), decimal(c.increase));
        f.norma.PostIncreaseRecords(f.smeta);
        for (const int code : kIncreaseCodes) {
            if (code == c.code) {
                EXPECT_EQ(f.ratesOn(code), std::vector<long double>{c.percent}) << code;
                EXPECT_EQ(f.ending.GetLine(code).GetTypeHH(), 2) << "a percentage";
            } else {
                EXPECT_TRUE(f.ratesOn(code).empty()) << code;
            }
        }
    }
}

// All five on one norm: the records in the order the steps apply them
// (10, 11, 13, 14, then 17), each on its own line; without an ending nothing
// is posted and nothing fails.
TEST(CcSmetaPotreb, AllIncreasesOfANormInTheirOrder)
{
    IncreaseFixture f;
    const std::pair<int, long double> accruals[] = {{10, 15}, {11, 10}, {13, 20}, {14, 25}, {17, 5}};
    for (const auto& [number, percent] : accruals)
        f.smeta.GetNachisForChange().Set(number, accrual(percent, '%'));
    CcPrices set = prices({{2, 200}, {3, 100}, {4, 30}, {5, 400}});
    f.norma.ApplyStateNormAccruals(set, false, true, true, true, true);
    f.norma.ApplyAccrual17(set, false, set.GetValue(2));
    std::vector<int> codes;
    for (const auto& [number, record] : f.norma.GetZatrValuesHH().items())
        codes.push_back(record.Code);
    EXPECT_EQ(codes, (std::vector<int>{82, 87, 88, 86, 81}));
    f.norma.PostIncreaseRecords(f.smeta);
    EXPECT_EQ(f.ratesOn(82), std::vector<long double>{15});
    EXPECT_EQ(f.ratesOn(87), std::vector<long double>{10});
    EXPECT_EQ(f.ratesOn(88), std::vector<long double>{20});
    EXPECT_EQ(f.ratesOn(86), std::vector<long double>{25});
    EXPECT_EQ(f.ratesOn(81), std::vector<long double>{5});

    ParamSmeta bare;
    prepareSmeta(bare, 'G');
    f.norma.PostIncreaseRecords(bare);
    EXPECT_EQ(bare.GetKonzovka(), nullptr);
}

// ---- resource requirement ----

const CcKodSplit kLabour = split("З", "1", "", "10");
const CcKodSplit kMaterial = split("С", "101", "", "1");

struct Line {
    const char* kod;
    CcKodSplit split;
    long double consumption, price1, price2;
};

// An estimate of kind "G" at level 2 whose norms hold lines calculated at
// both levels.
struct PotrebFixture {
    ParamSmeta smeta;

    PotrebFixture()
    {
        prepareSmeta(smeta, 'G');
        smeta.SetRoundSets(calcRoundSets());
        smeta.SetPriceLevel(2);
        smeta.GetNachisForChange().Set(46, accrual(100));
    }
    void norm(long double quantity, std::initializer_list<Line> lines)
    {
        CcNorma made(&smeta);
        made.Set("Е01-01-001-01", split("Е", "1", "1", "1"), "100 м3", quantity, "", false);
        auto& n = static_cast<CcNorma&>(smeta.InsertElement(made));
        n.ApplyAccruals(-2, -1);
        for (const Line& l : lines) {
            CcResource line(&smeta, &n);
            line.Set(l.kod, l.split, "", "", l.consumption, false, 0);
            line.EditSourcePrices(1).SetValue(1, l.price1);
            line.EditSourcePrices(2).SetValue(1, l.price2);
            n.AddResourceLine(line).Calc(true);
        }
    }
    // Three norms sharing a labour and a material line.
    void threeNorms()
    {
        norm(1, {{"З1-0010", kLabour, 1, 10, 20}, {"С101-0001", kMaterial, 2, 5, 6}});
        norm(2, {{"З1-0010", kLabour, 3, 20, 40}, {"С101-0001", kMaterial, 1, 5, 6}});
        norm(1, {{"З1-0010", kLabour, 2, 14, 28}, {"С101-0001", kMaterial, 1, 7, 8}});
    }
};

struct Entry {
    CcKodSplit split;
    int number;
    long double quantity, price1, price2;
};

void expectEntries(CcResCalc& target, const std::vector<Entry>& entries)
{
    ASSERT_EQ(target.Count(), int(entries.size()));
    for (const Entry& e : entries) {
        CcKodSplit key = e.split;
        key.SetNumber(e.number);
        CcResource* entry = target.Find(key);
        ASSERT_NE(entry, nullptr) << e.number;
        EXPECT_EQ(decimal(entry->GetValue(-1)), decimal(e.quantity)) << e.number;
        EXPECT_EQ(decimal(entry->GetCalcPrices(1).GetValue(1)), decimal(e.price1)) << e.number;
        EXPECT_EQ(decimal(entry->GetCalcPrices(2).GetValue(1)), decimal(e.price2)) << e.number;
    }
}

// One entry a code: quantities summed over the norms (consumption x the
// norm's quantity), the labour price the mean weighted by quantity, rounded
// to 2 decimals at each norm (1003); a material keeps its first prices.
TEST(CcSmetaPotreb, AnEstimateSumsItsNormsIntoOneEntryACode)
{
    PotrebFixture f;
    f.threeNorms();
    CcResCalc target;
    EXPECT_TRUE(f.smeta.CalcPotreb(target, false));
    EXPECT_FALSE(target.InPotrebBatch());
    expectEntries(target, {
                              // 1 + 2 x 3 + 2 = 9; level 1: 10, then (10 x 1 + 20 x 6) / 7 = 18.5714 -> 18.57,
                              // then (18.57 x 7 + 14 x 2) / 9 = 157.99 / 9 = 17.5544 -> 17.55; level 2:
                              // 20, (20 + 240) / 7 = 37.1429 -> 37.14, (259.98 + 56) / 9 = 35.1089 -> 35.11
                              {kLabour, 0, 9, 17.55L, 35.11L},
                              // 2 + 2 x 1 + 1 = 5 at the first norm's prices
                              {kMaterial, 0, 5, 5, 6},
                          });
    EXPECT_EQ(target.GetBaseType().GetLetter(), 'G') << "set up from the estimate";
}

// With separate entries each arrival at other prices opens an entry under
// the next occurrence number; an arrival at the prices of the entry before
// it is merged into that one.
TEST(CcSmetaPotreb, SeparateEntriesMergeOnlyEqualConsecutivePrices)
{
    PotrebFixture f;
    f.threeNorms();
    CcResCalc target;
    EXPECT_TRUE(f.smeta.CalcPotreb(target, true));
    expectEntries(target, {
                              {kLabour, 0, 1, 10, 20},
                              {kLabour, 1, 6, 20, 40},
                              {kLabour, 2, 2, 14, 28},
                              {kMaterial, 0, 4, 5, 6}, // 2 + 2 x 1, the second arrival merged
                              {kMaterial, 1, 1, 7, 8},
                          });
}

// A batch the caller holds open stays open; the sums are those of the norms
// added one by one.
TEST(CcSmetaPotreb, AnEstimateInTheCallersBatch)
{
    PotrebFixture f;
    f.threeNorms();
    CcResCalc batched;
    batched.OpenPotrebBatch();
    f.smeta.CalcPotreb(batched, false);
    EXPECT_TRUE(batched.InPotrebBatch());
    batched.ClosePotrebBatch();
    CcResCalc plain;
    for (unsigned i = 0; i < f.smeta.GetElements().Count(); ++i)
        static_cast<CcNorma&>(f.smeta.GetElement(int(i))).CalcPotreb(&plain, false);
    ASSERT_EQ(batched.Count(), plain.Count());
    for (const auto& [split, entry] : plain.items()) {
        CcResource* other = batched.Find(split);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(setBits(other->GetCalcPrices(1)), setBits(entry.GetCalcPrices(1)));
        EXPECT_EQ(setBits(other->GetCalcPrices(2)), setBits(entry.GetCalcPrices(2)));
        EXPECT_EQ(decimal(other->GetValue(-1)), decimal(entry.GetValue(-1)));
    }
}

// A set of estimates adds every member in member order.
TEST(CcSmetaPotreb, ASetOfEstimatesAddsEveryMember)
{
    PotrebFixture first;
    first.threeNorms();
    PotrebFixture second;
    second.norm(1, {{"З1-0010", kLabour, 3, 40, 80}});
    CcSmetas set;
    set.Set(0, first.smeta);
    set.Set(1, second.smeta);
    set.SetForward(false);
    CcResCalc target;
    EXPECT_TRUE(set.CalcPotreb(target, false));
    // Labour 9 + 3 = 12; (17.55 x 9 + 40 x 3) / 12 = 277.95 / 12 = 23.1625 -> 23.16;
    // level 2 (35.11 x 9 + 80 x 3) / 12 = 555.99 / 12 = 46.3325 -> 46.33.
    expectEntries(target, {{kLabour, 0, 12, 23.16L, 46.33L}, {kMaterial, 0, 5, 5, 6}});

    CcResCalc separate;
    set.CalcPotreb(separate, true);
    EXPECT_EQ(separate.Count(), 5 + 1) << "the second member's labour at 40 opens a fourth labour entry";
}

} // namespace smeta_potreb_test
