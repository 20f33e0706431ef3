// A norm's Calc, its price-level pass and the sums of its lines by kind.

#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace norma_pass_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// A norm that can fail its n-th rounding, with access to its second set and lines.
class TestNorma : public FailingNorma {
public:
    using FailingNorma::FailingNorma;

    CcPrices& second() { return mPricesSecond; }
    void labourLines(int workers, int machinists)
    {
        mTrudA1Index = workers;
        mTrudA3Index = machinists;
    }
};

// The labour positions of a base "4": "А1" workers', "А3" machinists'.
CcResource labourNorm(CcSmeta& smeta, const char* kod)
{
    CcResource line(&smeta, nullptr);
    line.Set(kod, split("А", kod + 2), "чел.-ч", "", 1, false, 0);
    return line;
}

// An estimate of the base kind rounding every step (1009 as given), lines at
// their full price (accrual 46 = 100), and a norm of quantity 1 with a row of
// blanks.
struct Fixture {
    ParamSmeta smeta;
    TestNorma norma{&smeta};

    explicit Fixture(char base = 'G', int switch1009 = 0, const char* kod = "Е01-01-001-01")
    {
        prepareSmeta(smeta, base);
        smeta.SetRoundSets(calcRoundSets(switch1009));
        smeta.GetNachisForChange().Set(46, accrual(100));
        norma.Set(kod, split("Е", "1", "1", "1"), "100 м3", 1, "", false);
        norma.GetOpredRowRW() = opredRow("         ");
    }
    CcSmetaParams& params() { return smeta.EditParams(); }
    void source(const Components& components)
    {
        for (const auto& [key, value] : components)
            norma.EditSourcePrices(1).SetValue(key, value);
    }
    CcResource& add(const char* kod, const CcKodSplit& code, long double consumption, const Components& prices = {},
                    unsigned char excluded = 0)
    {
        CcResource line(&smeta, &norma);
        line.Set(kod, code, "", "", consumption, false, excluded);
        for (const auto& [key, value] : prices)
            line.EditSourcePrices(1).SetValue(key, value);
        return norma.AddResourceLine(line);
    }
    void labourList(std::initializer_list<const char*> kods)
    {
        CcResources list;
        for (const char* kod : kods)
            list.Insert(labourNorm(smeta, kod));
        smeta.SetTrudNorms(list);
    }
    int position(const char* kod) const
    {
        for (int i = 0; i < norma.GetResources().Count(); ++i) {
            if (norma.GetResources().Get(i).GetKod() == Str::CStr(kod))
                return i;
        }
        return -1;
    }
};

// ---- Calc ----

TEST(CcNormaPass, NormWithoutLinesByQuantity)
{
    struct Case {
        long double quantity;
        Components unit;
        Components total;
    };
    const Case cases[] = {
        {1,
         {{1, 180}, {301, 12}, {321, 10}, {331, 2}, {302, 9.6L}, {322, 8}, {332, 1.6L}, {0, 201.6L}},
         {{1, 180}, {301, 12}, {302, 9.6L}, {0, 201.6L}}},
        {2,
         {{1, 180}, {301, 12}, {302, 9.6L}, {0, 201.6L}},
         {{1, 360}, {2, 200}, {301, 24}, {302, 19.2L}, {0, 403.2L}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.norma.SetValue(c.quantity);
        f.source({{2, 100}, {3, 50}, {4, 20}, {5, 30}});
        f.norma.EditLevelValues(1).SetValue(301, 10);
        f.norma.EditLevelValues(1).SetValue(302, 8);
        f.norma.SetAccrualBases(255, 255);
        f.norma.Calc(false);
        EXPECT_TRUE(f.norma.IsCalculated());
        const std::string what = "quantity " + std::to_string(static_cast<int>(c.quantity));
        expectComponents(f.norma.GetUnitPrices(1), c.unit, what + ", unit");
        expectComponents(f.norma.GetQuantityPrices(1), c.total, what + ", total");
    }
}

// A two-level pass prices the norm from its lines alone.
TEST(CcNormaPass, TwoLevelPassFromLines)
{
    struct Case {
        bool lines;
        bool parameter16;
        long double direct;
    };
    const Case cases[] = {{true, true, 200}, {true, false, 180}, {false, true, 0}};
    for (const Case& c : cases) {
        Fixture f;
        f.smeta.SetPriceLevelCount(2);
        f.params().SetFlag(cSmeta::spResCalcFlag16, c.parameter16 ? 1 : 0);
        f.source({{2, 100}, {3, 50}, {4, 20}, {5, 30}});
        if (c.lines) {
            f.add("З1-1", split("З", "1", "", "1"), 1, {{1, 100}});
            f.add("Х1-1", split("Х", "1", "", "1"), 1, {{1, 50}, {2, 20}});
            f.add("С1-1", split("С", "1", "", "1"), 1, {{1, 30}});
        }
        f.norma.Calc(false);
        const std::string what = std::string(c.lines ? "lines" : "no lines") + (c.parameter16 ? ", 16" : "");
        EXPECT_EQ(decimal(f.norma.GetUnitPrices(1).GetValue(1)), decimal(c.direct)) << what;
    }
}

// Passes by the number of levels, the level and parameter 17: each
// single-level pass applies the percentage accrual 10 to the norm's wages
// once (an increase record each); a two-level pass has no lines to apply it
// to. An estimate at level 2 passes level 1 first.
TEST(CcNormaPass, PassesByLevels)
{
    struct Case {
        unsigned char levels, level;
        int parameter17;
        int records;
        long double direct;
    };
    const Case cases[] = {
        {1, 1, 0, 1, 190}, {2, 1, 0, 1, 0}, {2, 1, 2, 2, 190}, {2, 2, 0, 1, 0}, {1, 2, 0, 2, 190},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.smeta.SetPriceLevelCount(c.levels);
        f.smeta.SetPriceLevel(c.level);
        f.params().SetInt(cSmeta::spResCalcLabourPrices, c.parameter17);
        f.smeta.GetNachisForChange().Set(10, accrual(10, '%'));
        f.source({{2, 100}, {3, 50}, {4, 20}, {5, 30}});
        f.norma.EditSourcePrices(2) = f.norma.GetSourcePrices(1);
        f.norma.Calc(false);
        const std::string what = std::to_string(c.levels) + " levels at " + std::to_string(c.level) +
                                 ", 17 = " + std::to_string(c.parameter17);
        EXPECT_EQ(f.norma.GetZatrValuesHH().Count(), c.records) << what;
        EXPECT_EQ(decimal(f.norma.GetUnitPrices(c.level).GetValue(1)), decimal(c.direct)) << what;
        EXPECT_EQ(f.norma.GetOwnPriceLevel(), 0) << what;
        EXPECT_EQ(f.norma.GetLevelCount(), 0) << what;
    }
}

TEST(CcNormaPass, SecondCalcChangesNothingUnlessForced)
{
    Fixture f;
    f.smeta.GetNachisForChange().Set(10, accrual(10, '%'));
    f.source({{2, 100}});
    f.norma.Calc(false);
    ASSERT_EQ(f.norma.GetZatrValuesHH().Count(), 1);
    f.norma.GetZatrValuesHH().Get(0).Increase = 99;
    f.norma.Calc(false);
    EXPECT_EQ(f.norma.GetZatrValuesHH().Get(0).Increase, 99.0L) << "nothing recalculated";
    f.norma.Calc(true);
    EXPECT_EQ(decimal(f.norma.GetZatrValuesHH().Get(0).Increase), decimal(10));
}

TEST(CcNormaPass, FixedComponents)
{
    Fixture f('M');
    f.source({{2, 100}, {3, 50}, {5, 30}});
    f.norma.GetPricesFixedRW().SetValue(3, 0);
    f.norma.GetPricesFixedRW().SetValue(5, -1);
    f.norma.Calc(false);
    expectComponents(f.norma.GetUnitPrices(1), {{2, 100}, {3, 0}, {5, 30}, {1, 130}}, "fixed 3 = 0, 5 = -1");
}

// 1009 = 1 rounds only at the end; 2 also takes the totals from the rounded
// unit prices; any other value rounds nothing.
TEST(CcNormaPass, RoundingModes)
{
    struct Case {
        int switch1009;
        long double unit2, total2;
    };
    const Case cases[] = {
        {0, 10, 30},
        {1, 10, parse("30.01")},
        {2, 10, 30},
        {3, parse("10.004"), parse("30.012")},
    };
    for (const Case& c : cases) {
        Fixture f('G', c.switch1009);
        f.norma.SetValue(3);
        f.source({{2, parse("10.004")}});
        f.norma.Calc(false);
        const std::string what = "1009 = " + std::to_string(c.switch1009);
        EXPECT_EQ(decimal(f.norma.GetUnitPrices(1).GetValue(2)), decimal(c.unit2)) << what;
        EXPECT_EQ(decimal(f.norma.GetQuantityPrices(1).GetValue(2)), decimal(c.total2)) << what;
        EXPECT_FALSE(f.smeta.GetForceRound()) << what;
    }
}

// The first run of an M norm leaves out the index values 401 and 402; the
// estimate's parameter 12 is the same afterwards.
TEST(CcNormaPass, MtsnRuns)
{
    for (const bool parameter12 : {false, true}) {
        Fixture f('M');
        f.norma.SetValue(2);
        f.params().SetFlag(cSmeta::spNoGeneralKoefs, parameter12 ? 1 : 0);
        f.norma.EditLevelValues(1).SetValue(401, 2);
        f.norma.EditLevelValues(1).SetValue(402, 3);
        f.norma.EditLevelValues(1).SetValue(7, parse("3.456"));
        f.source({{2, 100}, {5, 10}});
        f.norma.Calc(false);
        const std::string what = parameter12 ? "12 set" : "12 clear";
        expectComponents(f.norma.GetPricesMTSN1(), {{2, 100}, {5, 10}, {1, 110}}, what + ", first run unit");
        expectComponents(f.norma.GetPricesMTSN2(), {{2, 200}, {5, 20}}, what + ", first run total");
        if (parameter12)
            expectComponents(f.norma.GetUnitPrices(1), {{2, 100}, {5, 10}}, what);
        else
            expectComponents(f.norma.GetUnitPrices(1), {{2, 200}, {5, 30}, {1, 230}}, what);
        EXPECT_EQ(f.smeta.GetParams().GetFlag(cSmeta::spNoGeneralKoefs), parameter12 ? 1 : 0) << what;
        EXPECT_EQ(decimal(f.norma.GetSourcePrices(1).GetValue(7)), decimal(parse("3.46"))) << what;
        EXPECT_EQ(decimal(f.norma.GetSourcePrices(2).GetValue(7)), decimal(parse("3.46"))) << what;
    }
}

// ---- labour lines and rates of a base "4" ----

TEST(CcNormaPass, LabourLinesOfBase4)
{
    for (const auto& list : {std::vector<const char*>{"А1", "А3"}, std::vector<const char*>{"А3", "А1"}}) {
        Fixture f('4');
        f.labourList({list[0], list[1]});
        f.add("С1-1", split("С", "1", "", "1"), 2, {{1, 5}});
        f.norma.Calc(false);
        const std::string what = std::string(list[0]) + ", " + list[1];
        EXPECT_EQ(f.position("А1"), 0) << what;
        EXPECT_EQ(f.position("А3"), 1) << what;
        EXPECT_EQ(f.norma.GetTrudA1Index(), 0) << what;
        EXPECT_EQ(f.norma.GetTrudA3Index(), 1) << what;
        EXPECT_EQ(f.norma.GetResources().Count(), 3) << what;
        EXPECT_EQ(f.norma.GetResources().Get(0).GetValue(-2), 0.0L) << what;

        f.norma.Calc(true);
        EXPECT_EQ(f.norma.GetResources().Count(), 3) << what << ": the lines are not inserted again";
    }
}

TEST(CcNormaPass, LabourListWithoutMachinists)
{
    Fixture f('4');
    f.labourList({"А1", "А2"});
    EXPECT_THROW(f.norma.Calc(false), CcExc_NormaNotAddedTrudFor84);
    EXPECT_FALSE(f.norma.IsCalculated());
    EXPECT_EQ(f.norma.GetResources().Count(), 1);
    EXPECT_EQ(f.position("А1"), 0);
    EXPECT_THROW(f.norma.Calc(false), CcExc_NormaNotAddedTrudFor84);
    EXPECT_EQ(f.norma.GetResources().Count(), 1) << "\"А1\" is not inserted a second time";
}

TEST(CcNormaPass, RatesOfBase4FromTheDeterminant)
{
    struct Case {
        const char* row;
        long double overheads, profit;
    };
    const Case cases[] = {
        {" 2  5    ", 12.5L, 0},
        {"         ", 0, 0},
        {"12  :    ", 20, 7},
        {"04  5    ", 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f('4');
        f.labourList({"А1", "А3"});
        f.norma.GetOpredRowRW() = opredRow(c.row);
        f.smeta.GetNachisForChange().Set(15, accrual(12.5L));
        f.smeta.GetNachisForChange().Set(20, accrual(20));
        f.smeta.GetNachisForChange().Set(30, accrual(7));
        f.norma.Calc(false);
        EXPECT_EQ(f.norma.GetLevelValues(1).GetValue(301), c.overheads) << "\"" << c.row << "\"";
        EXPECT_EQ(f.norma.GetLevelValues(1).GetValue(302), c.profit) << "\"" << c.row << "\"";
    }
}

// ---- state put back after a failure ----

// Every rounding of the norm's own steps fails in turn: the norm stays not
// calculated, and what Calc and the pass set around their steps is as before.
TEST(CcNormaPass, FailureAtEachRoundingLeavesStateAsBefore)
{
    struct Case {
        const char* what;
        char base;
        int switch1009;
        unsigned char levels;
    };
    const Case cases[] = {
        {"M runs (parameters 11, 12)", 'M', 0, 1}, {"1009 = 1 (forced rounding)", 'G', 1, 1}, {"1009 = 2", 'G', 2, 2},
        {"base 4 labour lines", '4', 0, 1},        {"base 4, two levels", '4', 0, 2},         {"two levels", 'G', 0, 2},
    };
    const auto prepare = [](Fixture& f, const Case& c) {
        f.smeta.SetPriceLevelCount(c.levels);
        f.params().SetFlag(cSmeta::spMtsnNrSpFromWages, 1);
        f.params().SetFlag(cSmeta::spBase4WagesPerMachine, 1);
        f.labourList({"А1", "А3"});
        f.source({{2, 100}, {3, 50}, {4, 20}, {5, 30}, {8, 3}});
        f.add("с1-1", split("С", "1", "", "1"), 2, {{1, 5}});
    };
    for (const Case& c : cases) {
        int roundings = 0;
        {
            Fixture f(c.base, c.switch1009);
            prepare(f, c);
            f.norma.Calc(false);
            roundings = f.norma.roundings;
        }
        ASSERT_GT(roundings, 3) << c.what;
        for (int failAt = 0; failAt < roundings; ++failAt) {
            Fixture f(c.base, c.switch1009);
            prepare(f, c);
            f.norma.failAt = failAt;
            EXPECT_THROW(f.norma.Calc(false), CcExc_RoundSetOutOfRange) << c.what << ", rounding " << failAt;
            EXPECT_FALSE(f.norma.IsCalculated()) << c.what << ", rounding " << failAt;
            EXPECT_EQ(f.smeta.GetParams().GetFlag(cSmeta::spMtsnNrSpFromWages), 1) << c.what << ", " << failAt;
            EXPECT_EQ(f.smeta.GetParams().GetFlag(cSmeta::spNoGeneralKoefs), 0) << c.what << ", " << failAt;
            EXPECT_FALSE(f.smeta.GetForceRound()) << c.what << ", rounding " << failAt;
            EXPECT_EQ(f.norma.GetOwnPriceLevel(), 0) << c.what << ", rounding " << failAt;
            EXPECT_EQ(f.norma.GetLevelCount(), 0) << c.what << ", rounding " << failAt;
        }
    }
}

// A line whose calculation fails stops the walk at it: the lines before it
// are calculated, those after it are as they were, wherever the failing line
// falls among the lines a walk takes together.
TEST(CcNormaPass, LineFailingItsCalculationLeavesTheLinesAfterItAsBefore)
{
    constexpr int kLines = 19;
    for (const int failing : {0, 5, 7, 8, 9, 15, 16, 18}) {
        Fixture f;
        // No rounding of labour prices: the workers' labour line fails.
        CcRoundSets sets = calcRoundSets();
        sets.GetSet(1).Remove(1003);
        f.smeta.SetRoundSets(sets);
        for (int i = 0; i < kLines; ++i) {
            const std::string number = std::to_string(i + 1);
            if (i == failing)
                f.add("З1-1", split("З", "1", "", "1"), 1, {{1, 100}});
            else
                f.add(("С1-" + number).c_str(), split("С", "1", "", number.c_str()), 2, {{1, 5}});
        }
        EXPECT_THROW(f.norma.Calc(false), CcExc_RoundSetOutOfRange) << "failing " << failing;
        const CcResources& lines = f.norma.GetResources();
        ASSERT_EQ(lines.Count(), kLines);
        for (int i = 0; i < kLines; ++i) {
            const CcResource& line = lines.Get(i);
            const std::string what = "failing " + std::to_string(failing) + ", line " + std::to_string(i);
            EXPECT_EQ(line.IsCalculated(), i < failing) << what;
            if (i == failing)
                continue;
            EXPECT_EQ(line.GetValue(-110), i < failing ? 2 : 0) << what;
            EXPECT_EQ(line.GetTotalPrices(1).GetValue(5), i < failing ? 10 : 0) << what;
        }
    }
}

// ---- sums of the lines ----

// Which lines add to which components, in a single-level and a two-level
// sum; "с999-9950" is neither calculated nor summed.
TEST(CcNormaPass, SumsByKind)
{
    struct Case {
        bool two;
        Components expected;
    };
    const Case cases[] = {
        // Lower-case lines only: the machine "х" (4 counted) and the material "с" (4 not).
        {false, {{2, 0}, {3, 50}, {4, 20}, {5, 7}, {1, 57}}},
        // Every line but the machinists' labour.
        {true, {{2, 100}, {3, 100}, {4, 40}, {5, 37}, {1, 237}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.smeta.SetPriceLevelCount(c.two ? 2 : 1);
        f.add("З1-1", split("З", "1", "", "1"), 1, {{1, 100}});
        f.add("З1000-0001", split("З", "1000", "", "1"), 1, {{1, 60}, {2, 60}});
        f.add("Х1-1", split("Х", "1", "", "1"), 1, {{1, 50}, {2, 20}});
        f.add("х1-2", split("Х", "1", "", "2"), 1, {{1, 50}, {2, 20}});
        f.add("С1-1", split("С", "1", "", "1"), 1, {{1, 30}, {2, 4}});
        f.add("с1-2", split("С", "1", "", "2"), 1, {{1, 7}, {2, 3}});
        CcResource& excluded = f.add("с999-9950", split("С", "999", "", "9950"), 1, {{1, 1000}});
        f.norma.ApplyAllAccruals();
        CcPrices target;
        f.norma.SumResourcesByKind(f.norma.GetResources(), target, false, true, false, -1, nullptr);
        const std::string what = c.two ? "two levels" : "one level";
        expectComponents(target, c.expected, what);
        EXPECT_FALSE(excluded.IsCalculated()) << what;
        EXPECT_EQ(excluded.GetUnitPrices(1).Count(), 0) << what;
        EXPECT_EQ(decimal(target.GetValue(8)), decimal(1)) << what << ": the workers' labour";
        EXPECT_EQ(decimal(target.GetValue(10)), decimal(1)) << what << ": the machinists' labour";
        EXPECT_EQ(f.norma.GetResources().Get(1).GetUnitPrices(1).GetValue(4), 60.0L)
            << what << ": without an excluded line nothing is written onto a line";
    }
}

// The machines' machinists' wages go onto the excluded line of a base "G".
TEST(CcNormaPass, MachinistsWagesOntoTheExcludedLine)
{
    Fixture f;
    f.add("З1000-0001", split("З", "1000", "", "1"), 1);
    f.add("х1-2", split("Х", "1", "", "2"), 2, {{1, 50}, {2, 20}, {10, 1.5L}});
    f.add("х1-3", split("Х", "1", "", "3"), 1, {{1, 10}, {2, 5}, {10, 0.5L}});
    f.norma.SetValue(3);
    f.norma.ApplyAllAccruals();
    CcPrices unit;
    CcPrices total;
    const long double q = 3;
    f.norma.SumResourcesByKind(f.norma.GetResources(), unit, false, true, false, 0, nullptr);
    f.norma.SumResourcesByKind(f.norma.GetResources(), total, true, true, false, 0, &q);
    const CcResource& line = f.norma.GetResources().Get(0);
    EXPECT_EQ(line.GetValue(-1), 3.5L) << "the norm's machinists' labour";
    EXPECT_EQ(line.GetValue(-110), 10.5L);
    EXPECT_EQ(line.GetUnitPrices(1).GetValue(4), 25.0L) << "the machines' unit prices";
    EXPECT_EQ(line.GetUnitPrices(1).GetValue(1), 25.0L);
    EXPECT_EQ(line.GetTotalPrices(1).GetValue(4), 135.0L);
    EXPECT_EQ(unit.GetValue(4), 45.0L) << "the machines' wages per unit of the norm";
}

// Workers' wages: consumption and price rounded, then their product; with a
// quantity for totals; lines by their exclude mark and letter case.
TEST(CcNormaPass, WorkersWages)
{
    struct Case {
        bool totals;
        unsigned char mark;
        bool lowerCaseOnly;
        long double wages;
    };
    const Case cases[] = {
        {false, 0, false, parse("22.03")},    {true, 0, false, parse("66.09")}, {false, 196, false, 100},
        {false, 255, false, parse("122.03")}, {false, 0, true, parse("20.00")},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.add("З1-1", split("З", "1", "", "1"), parse("0.123456789"), {{1, parse("16.444")}});
        f.add("з1-2", split("З", "1", "", "2"), 2, {{1, 10}});
        f.add("З1-3", split("З", "1", "", "3"), 1, {{1, 100}}, 196);
        f.add("С1-1", split("С", "1", "", "1"), 1, {{1, 1000}});
        CcPrices target;
        const long double q = 3;
        f.norma.SumWorkersWages(f.norma.GetResources(), target, c.totals, &q, c.mark, c.lowerCaseOnly);
        EXPECT_EQ(decimal(target.GetValue(2)), decimal(c.wages))
            << c.totals << " " << int(c.mark) << " " << c.lowerCaseOnly;
    }
}

// ---- a two-level base "4" ----

// Labour lines "А1", "А3" at 0 and 1, a machine and a money machine; a
// resource calculation holding the labour lines and the machine; labour of
// the norm's own prices 2.5 and 0.4 in mPricesSecond; the machine's
// machinists' wage per unit (4) is 7 in the resource calculation.
struct Base4Fixture : Fixture {
    CcResCalc resCalc;
    CcResource* machine = nullptr;
    CcResource* money = nullptr;

    Base4Fixture() : Fixture('4')
    {
        CcResourcePriceTypes types = gesnPriceTypes();
        types.Insert(interval("А", "   712", "     ", "А", "   712", "яяяяя", kTypeI));
        types.Sort();
        smeta.SetResourcePriceTypes(types);
        smeta.SetResCalc(&resCalc, 0);
        norma.SetLevelCount(2);
        add("А1", split("А", "1"), 1);
        add("А3", split("А", "3"), 1);
        machine = &add("х1-1", split("Х", "1", "", "1"), 2);
        money = &add("А712", split("А", "712"), 100);
        norma.labourLines(0, 1);
        norma.second().SetValue(8, 2.5L);
        norma.second().SetValue(10, 0.4L);
        entry("А1", split("А", "1"), {{1, 12.5L}});
        entry("А3", split("А", "3"), {{1, 20}});
        entry("х1-1", split("Х", "1", "", "1"), {{1, 50}, {2, 7}, {10, 0.5L}});
        for (const unsigned char level : {1, 2}) {
            machine->EditCalcPrices(level).SetValue(10, 0.5L);
            money->EditCalcPrices(level).SetValue(1, 1);
        }
        norma.EditLevelValues(1).SetValue(3002, 11);
        norma.EditLevelValues(1).SetValue(3003, 80);
        norma.EditLevelValues(1).SetValue(3005, 19);
        norma.EditLevelValues(1).SetValue(3006, 25);
        norma.ApplyAllAccruals();
    }
    void entry(const char* kod, const CcKodSplit& code, const Components& prices)
    {
        CcResource line(&smeta, nullptr);
        line.Set(kod, code, "", "", 1, false, 0);
        CcResource& e = resCalc.SetResource(code, line);
        for (const unsigned char level : {1, 2}) {
            for (const auto& [key, value] : prices)
                e.EditCalcPrices(level).SetValue(key, value);
        }
    }
    // The sum of the lines for unit prices, or for the quantity.
    CcPrices sum(const long double* quantity)
    {
        CcPrices target;
        norma.SumResourcesByKind(norma.GetResources(), target, quantity != nullptr, true, false, -1, quantity);
        return target;
    }
};

// The labour lines priced from the resource calculation (level 2, or
// parameter 17 = 0) or from the level-1 results 3002 to 3006 (parameter
// 17 = 1); the machines' machinists' wages from the rate of the machinists'
// labour line (parameter 2).
TEST(CcNormaPass, LabourLinesOfATwoLevelBase4)
{
    struct Case {
        unsigned char level;
        int parameter17;
        bool quantity;
        bool rate;
        long double wages, machinistsWages, labour, machinistsLabour, workerPrice, machinistPrice, machineWage;
    };
    const Case cases[] = {
        {2, 0, false, false, 31.25L, 8, 2.5L, 0.4L, 12.5L, 20, 7},
        {2, 0, true, false, 93.75L, 24, 7.5L, 1.2L, 93.75L, 24, 7},
        {1, 0, false, true, 31.25L, 8, 2.5L, 0.4L, 12.5L, 20, 10},
        {1, 1, false, true, 27.5L, 7.6L, 2.5L, 0.4L, 11, 19, 10},
        {1, 1, true, false, 80, 25, 7.5L, 1.2L, 80, 25, 7},
        {1, 2, false, true, 0, 20, 0, 0, 0, 0, 10},
        {1, 2, false, false, 0, 14, 0, 0, 0, 0, 7},
    };
    for (const Case& c : cases) {
        Base4Fixture f;
        f.smeta.SetPriceLevel(c.level);
        f.params().SetInt(cSmeta::spResCalcLabourPrices, c.parameter17);
        f.params().SetFlag(cSmeta::spBase4ZtmFromMachines, c.rate ? 1 : 0);
        const long double q = 3;
        f.norma.SetValue(q);
        f.norma.ApplyAllAccruals();
        const CcPrices target = f.sum(c.quantity ? &q : nullptr);
        const std::string what = "level " + std::to_string(c.level) + ", 17 = " + std::to_string(c.parameter17) +
                                 (c.quantity ? ", totals" : "") + (c.rate ? ", rate" : "");
        expectComponents(target, {{2, c.wages}, {4, c.machinistsWages}, {8, c.labour}, {10, c.machinistsLabour}}, what);
        const CcResources& lines = f.norma.GetResources();
        const auto price = [&](int i) {
            return c.quantity ? lines.Get(i).GetTotalPrices(0).GetValue(1) : lines.Get(i).GetUnitPrices(0).GetValue(1);
        };
        EXPECT_EQ(decimal(price(0)), decimal(c.workerPrice)) << what << ", the workers' line";
        EXPECT_EQ(decimal(price(1)), decimal(c.machinistPrice)) << what << ", the machinists' line";
        EXPECT_EQ(decimal(f.machine->GetUnitPrices(0).GetValue(4)), decimal(c.machineWage)) << what << ", the machine";
        if (c.parameter17 != 2) {
            EXPECT_EQ(decimal(lines.Get(0).GetValue(-1)), decimal(2.5L)) << what;
        }
    }
}

// Parameter 4: the machines' labour (110) and machinists' wages (104) of the
// norm, from the money machine's share (parameters 5 and 6) and the
// machines' labour; with parameter 3 from the machines' wages.
TEST(CcNormaPass, MachinesLabourOfATwoLevelBase4)
{
    struct Case {
        bool parameter3;
        bool rate;
        bool quantity;
        int parameter17;
        long double wages104, labour110, moneyWage;
    };
    const Case cases[] = {
        {true, false, false, 0, 64, 101, 0},    {true, true, false, 0, 2020, 101, 0},
        {false, false, false, 0, 2020, 101, 0}, {false, false, false, 1, 1919, 101, 0},
        {true, false, true, 0, 192, 303, 150},
    };
    for (const Case& c : cases) {
        Base4Fixture f;
        f.smeta.SetPriceLevel(2);
        if (c.parameter17 == 1)
            f.smeta.SetPriceLevel(1);
        f.params().SetInt(cSmeta::spResCalcLabourPrices, c.parameter17);
        f.params().SetFlag(cSmeta::spBase4WagesPerMachine, 1);
        f.params().SetFlag(cSmeta::spBase4WagesOnMachines, c.parameter3 ? 1 : 0);
        f.params().SetFlag(cSmeta::spBase4ZtmFromMachines, c.rate ? 1 : 0);
        f.params().SetNumber(cSmeta::spBase4MachineFactor, 2);
        f.params().SetNumber(cSmeta::spBase4MachinePercent, 50);
        const long double q = 3;
        f.norma.SetValue(q);
        f.norma.ApplyAllAccruals();
        const CcPrices target = f.sum(c.quantity ? &q : nullptr);
        const std::string what = std::string(c.parameter3 ? "3" : "no 3") + (c.rate ? ", rate" : "") +
                                 (c.quantity ? ", totals" : "") + ", 17 = " + std::to_string(c.parameter17);
        expectComponents(target, {{4, 0}, {104, c.wages104}, {110, c.labour110}}, what);
        if (c.quantity) {
            EXPECT_EQ(decimal(f.money->GetTotalPrices(0).GetValue(4)), decimal(c.moneyWage)) << what;
        }
        if (!c.parameter3) {
            EXPECT_EQ(decimal(f.norma.GetResources().Get(1).GetTotalPrices(0).GetValue(1)), decimal(c.wages104))
                << what << ": the machinists' line";
        }
    }
}

// ---- both sums in one walk ----

// A set's keys and values exactly, the sign of a zero too.
std::string exactBits(const CcPrices& set)
{
    std::string out;
    for (const auto& [key, value] : set.items()) {
        char text[64];
        std::snprintf(text, sizeof text, " %d=%La", key, value);
        out += text;
    }
    return out;
}

// What the sums' targets hold before the walk: nothing, negative zeros in
// every key the walk adds to (a 0 added makes them +0), amounts.
std::vector<CcPrices> walkTargets()
{
    CcPrices zeros;
    CcPrices amounts;
    for (const int key : {2, 3, 4, 5, 6, 7, 8, 10, 1005, 1105}) {
        zeros.SetValue(key, -0.0L);
        amounts.SetValue(key, key * 0.25L);
    }
    return {CcPrices(), zeros, amounts};
}

// The unit sums and the totals over quantity 3 in one walk, against the two
// walks they stand for (the totals forced only in rate mode); with each of
// the norm's roundings failing in turn and the targets starting from each of
// walkTargets. Targets (their bits), lines and failures alike.
template <class F>
void expectOneWalkAsTwo(const std::function<void(F&)>& setup, bool rate, int excludeIndex, const std::string& what)
{
    const long double q = 3;
    const std::vector<CcPrices> starts = walkTargets();
    for (size_t start = 0; start < starts.size(); ++start) {
        for (const bool forced : {false, true}) {
            for (const bool lineLevels : {false, true}) {
                for (int failAt = -1; failAt < 12; ++failAt) {
                    F two;
                    F one;
                    CcPrices unit[2] = {starts[start], starts[start]};
                    CcPrices total[2] = {starts[start], starts[start]};
                    bool threw[2] = {false, false};
                    for (F* f : {&two, &one}) {
                        setup(*f);
                        f->norma.SetValue(q);
                        f->norma.ApplyAllAccruals();
                        f->norma.failAt = failAt;
                    }
                    try {
                        CcResources& lines = two.norma.GetResources();
                        two.norma.SumResourcesByKind(lines, unit[0], false, forced, lineLevels, excludeIndex, nullptr);
                        two.norma.SumResourcesByKind(lines, total[0], true, forced && rate, lineLevels, excludeIndex,
                                                     &q);
                    } catch (const CcExc_RoundSetOutOfRange&) {
                        threw[0] = true;
                    }
                    try {
                        one.norma.SumResourcesByKindBoth(one.norma.GetResources(), unit[1], total[1], forced,
                                                         lineLevels, excludeIndex, q);
                    } catch (const CcExc_RoundSetOutOfRange&) {
                        threw[1] = true;
                    }
                    const std::string at = what + ", targets " + std::to_string(start) + ", forced " +
                                           std::to_string(forced) + ", line levels " + std::to_string(lineLevels) +
                                           ", failing at " + std::to_string(failAt);
                    ASSERT_EQ(threw[0], threw[1]) << at;
                    EXPECT_EQ(exactBits(unit[0]), exactBits(unit[1])) << at;
                    EXPECT_EQ(exactBits(total[0]), exactBits(total[1])) << at;
                    const CcResources& a = two.norma.GetResources();
                    const CcResources& b = one.norma.GetResources();
                    for (int i = 0; i < a.Count(); ++i) {
                        const std::string line = at + ", line " + std::to_string(i);
                        EXPECT_EQ(a.Get(i).IsCalculated(), b.Get(i).IsCalculated()) << line;
                        for (const int key : {-1, -110})
                            EXPECT_EQ(decimal(a.Get(i).GetValue(key)), decimal(b.Get(i).GetValue(key))) << line;
                        for (const unsigned char level : {1, 2}) {
                            EXPECT_EQ(a.Get(i).GetUnitPrices(level), b.Get(i).GetUnitPrices(level)) << line;
                            EXPECT_EQ(a.Get(i).GetQuantityPrices(level), b.Get(i).GetQuantityPrices(level)) << line;
                            EXPECT_EQ(a.Get(i).GetTotalPrices(level), b.Get(i).GetTotalPrices(level)) << line;
                        }
                    }
                    if (failAt >= 0 && !threw[0])
                        break; // no rounding left to fail
                }
            }
        }
    }
}

TEST(CcNormaPass, BothSumsInOneWalkAsInTwo)
{
    const auto kinds = [](Fixture& f) {
        f.add("З1-1", split("З", "1", "", "1"), 1, {{1, 100}});
        f.add("Х1-1", split("Х", "1", "", "1"), 1.5L, {{1, 50}, {2, 20}, {10, 0.5L}});
        f.add("х1-2", split("Х", "1", "", "2"), 1, {{1, 50}, {2, 20}});
        f.add("С1-1", split("С", "1", "", "1"), 0.333L, {{1, 30}, {2, 4}});
        f.add("с1-2", split("С", "1", "", "2"), 1, {{1, 7}, {2, 3}});
        f.add("с999-9950", split("С", "999", "", "9950"), 1, {{1, 1000}});
    };
    expectOneWalkAsTwo<Fixture>(kinds, false, -1, "one level");
    expectOneWalkAsTwo<Fixture>(
        [&](Fixture& f) {
            f.smeta.SetPriceLevelCount(2);
            kinds(f);
        },
        false, -1, "two levels");
    for (const unsigned char own : {0, 1, 2}) {
        expectOneWalkAsTwo<Fixture>(
            [&](Fixture& f) {
                f.smeta.SetPriceLevelCount(2);
                f.smeta.SetPriceLevel(2);
                kinds(f);
                f.norma.SetOwnPriceLevel(own);
                f.norma.GetResources().Get(1).SetOwnPriceLevel(1);
                f.norma.GetResources().Get(3).SetOwnPriceLevel(2);
            },
            false, -1, "lines at levels of their own, the norm's level " + std::to_string(own));
    }
    expectOneWalkAsTwo<Fixture>(
        [](Fixture& f) {
            f.add("З1000-0001", split("З", "1000", "", "1"), 1);
            f.add("х1-2", split("Х", "1", "", "2"), 2, {{1, 50}, {2, 20}, {10, 1.5L}});
            f.add("х1-3", split("Х", "1", "", "3"), 1, {{1, 10}, {2, 5}, {10, 0.5L}});
        },
        false, 0, "the machinists' wages onto the excluded line");
    expectOneWalkAsTwo<Fixture>(
        [&](Fixture& f) {
            // No rounding of labour prices: the workers' labour line fails.
            CcRoundSets sets = calcRoundSets();
            sets.GetSet(1).Remove(1003);
            f.smeta.SetRoundSets(sets);
            kinds(f);
        },
        false, -1, "a line failing");
    for (const bool rate : {false, true}) {
        for (const unsigned char level : {1, 2}) {
            expectOneWalkAsTwo<Base4Fixture>(
                [&](Base4Fixture& f) {
                    f.smeta.SetPriceLevel(level);
                    f.params().SetInt(cSmeta::spResCalcLabourPrices, level == 1 ? 1 : 0);
                    f.params().SetFlag(cSmeta::spBase4WagesPerMachine, 1);
                    f.params().SetFlag(cSmeta::spBase4WagesOnMachines, 1);
                    f.params().SetFlag(cSmeta::spBase4ZtmFromMachines, rate ? 1 : 0);
                    f.params().SetNumber(cSmeta::spBase4MachineFactor, 2);
                    f.params().SetNumber(cSmeta::spBase4MachinePercent, 50);
                },
                rate, -1, std::string("base 4, level ") + char('0' + level) + (rate ? ", rate" : ""));
        }
    }
}

} // namespace norma_pass_test
