/*
 * Checks how one estimate line gets from its source prices and consumption to unit prices, prices
 * per norm unit and totals, against numbers worked out by hand. The tests build on a Fixture that
 * ties an estimate to a norm, change its accruals, options or rounding, add a line and calculate
 * it. Order matters: a line takes its index factors when its code is set, so these stand in the
 * estimate first, and accruals are in place before the calculation. The later tests start from
 * CalculatedLines and check that calculated prices survive copying, moving, partial reading and
 * editing.
 */
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcResource.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace line_calc_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// An estimate of kind "G" that rounds every step, accrual 46 = 100, machines
// of collection 91 with the index factors 2 and 3, materials of 101 with 1.5
// and 2, and a norm of the given quantity.
struct Fixture {
    ParamSmeta smeta;
    // Declared after smeta because it takes its address. Members are destroyed in reverse order,
    // so the norm goes first and does not outlive the estimate it points to.
    CcNorma norma{&smeta};

    explicit Fixture(long double normaQuantity = 4, char base = 'G')
    {
        prepareSmeta(smeta, base);
        smeta.SetRoundSets(calcRoundSets());
        // Part 2 is padded with blanks to six characters, the form in which a split code keeps it,
        // so that the bounds and the codes compare alike.
        addIndex("Х", "    91", 2, 3);
        addIndex("С", "   101", 1.5L, 2);
        // Sorted after the last insertion and before the first add(), because a line looks its
        // factors up in Set.
        smeta.GetResourceIndexes().Sort();
        // 100 is the neutral share: a machine line's prices per norm unit count in full. A test
        // that wants another share sets key 46 again.
        smeta.GetNachisForChange().Set(46, accrual(100));
        norma.Set("Е01-01-001-01", split("Е", "1", "1", "1"), "100 м3", normaQuantity, "", false);
        norma.ApplyAccruals(-2, -1);
    }
    // Both bounds name the same collection, so the pair applies to that collection alone. For a
    // material index1 multiplies source price 1 and index2 source price 2: 10 and 4 in collection
    // 101 become 15 and 8.
    void addIndex(const char* tip, const char* sbor, long double index1, long double index2)
    {
        CcResourceIndex index;
        index.SetLowerBound(tip, sbor);
        index.SetUpperBound(tip, sbor);
        index.SetIndex({index1, index2});
        smeta.GetResourceIndexes().Insert(index);
    }
    // A line of the norm with level-1 (and level-2) source prices 1 and 2.
    CcResource& add(const char* kod, const CcKodSplit& code, long double consumption, long double p1, long double p2)
    {
        // The line is built as a local and handed to the norm. Callers work on the reference that
        // AddResourceLine returns, since the local ends with this method.
        CcResource line(&smeta, &norma);
        line.Set(kod, code, "", "", consumption, false, 0);
        // Both levels get the same prices, so a test can hold level 1 and level 2 against one
        // expected set.
        for (const unsigned char level : {1, 2}) {
            line.EditSourcePrices(level).SetValue(1, p1);
            line.EditSourcePrices(level).SetValue(2, p2);
        }
        return norma.AddResourceLine(line);
    }
};

// P1 100, P2 30, factors 2 and 3, consumption 2.5, norm quantity 4.
TEST(CcResourceCalc, MachineLineByShareOfAccrual46)
{
    struct Case {
        long double share;
        Components unit, perNormUnit, total;
    };
    // Component 4 is source price 2 times its factor, 30 x 3 = 90. Per norm unit it takes the
    // consumption, 90 x 2.5 = 225, and in total the norm quantity, 225 x 4 = 900. A share of 50
    // halves the last two to 112.5 and 450 but leaves the unit prices as they are.
    const Case cases[] = {
        {100, {{4, 90}, {3, 170}, {1, 170}}, {{4, 225}, {3, 425}, {1, 425}}, {{4, 900}, {3, 1700}, {1, 1700}}},
        {50, {{4, 90}, {3, 170}, {1, 170}}, {{4, 112.5L}, {3, 212.5L}, {1, 212.5L}}, {{4, 450}, {3, 850}, {1, 850}}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, because a calculation leaves marks in the norm that would
        // otherwise be seen by the next case.
        Fixture f;
        f.smeta.SetPriceLevel(2);
        f.smeta.GetNachisForChange().Set(46, accrual(c.share));
        CcResource& line = f.add("Х91-0001", split("Х", "91", "", "1"), 2.5L, 100, 30);
        line.Calc(true);
        for (const unsigned char level : {1, 2}) {
            expectComponents(line.GetUnitPrices(level), c.unit, "U");
            expectComponents(line.GetQuantityPrices(level), c.perNormUnit, "N");
            expectComponents(line.GetTotalPrices(level), c.total, "T");
        }
        // The consumption for the whole norm quantity, 2.5 x 4. The share of accrual 46 cuts the
        // prices and not this amount, so it is 10 in both cases.
        EXPECT_EQ(line.GetValue(-110), 10.0L);
        EXPECT_EQ(line.GetOwnPriceLevel(), 0) << "both levels leave the own level at 0";
        EXPECT_TRUE(line.IsCalculated());
        // The norm records accrual 46 when it changes the prices: a share of 100 leaves no mark,
        // 50 leaves one.
        const bool marked = f.norma.GetHHs().Contains(46);
        EXPECT_EQ(marked, c.share != 100);
        if (marked) {
            // A named copy, so that the reference to its components taken next has something to
            // refer to for the rest of the block.
            const CcHH mark = f.norma.GetHHs().GetValue(46);
            const CcHH::Components& components = mark.GetComponents();
            EXPECT_EQ(components.Count(), 1);
            EXPECT_TRUE(components.Contains(cNorma::ENormaPriceC(4005)));
        }
    }
}

// Consumption 2, norm quantity 3, level 1; the factors of the fixture.
TEST(CcResourceCalc, EachKindPricesItsComponents)
{
    struct Case {
        const char* kod;
        CcKodSplit code;
        long double p1, p2;
        Components unit, perNormUnit, total;
    };
    // Workers: 10.004 is rounded to 10 before it is multiplied, giving 20 and 60. Machinists take
    // source price 2, so 7 counts and 9 does not. The material uses both factors: 10 x 1.5 = 15
    // and 4 x 2 = 8, then x 2 and x 3. The last line has no index factor, so 3 gives 6 and 18 in
    // component 5.
    const Case cases[] = {
        {"З1-1", split("З", "1", "", "1"), 10.004L, 0, {{2, 10}, {1, 10}}, {{2, 20}, {1, 20}}, {{2, 60}}},
        {"З1000-0001", split("З", "1000", "", "1"), 9, 7, {{4, 7}, {1, 0}}, {{4, 14}}, {{4, 42}}},
        {"С101-0001",
         split("С", "101", "", "1"),
         10,
         4,
         {{5, 15}, {6, 8}, {1, 15}},
         {{5, 30}, {6, 16}},
         {{5, 90}, {6, 48}, {1, 90}}},
        {"Т1-1", split("Т", "1", "", "1"), 3, 0, {{5, 3}, {1, 3}}, {{5, 6}}, {{5, 18}}},
    };
    for (const Case& c : cases) {
        Fixture f(3);
        CcResource& line = f.add(c.kod, c.code, 2, c.p1, c.p2);
        line.CalcAllLevels(true, true, false, false);
        expectComponents(line.GetUnitPrices(1), c.unit, c.kod);
        expectComponents(line.GetQuantityPrices(1), c.perNormUnit, c.kod);
        expectComponents(line.GetTotalPrices(1), c.total, c.kod);
        EXPECT_EQ(line.GetUnitPrices(1).Contains(6), c.kod[0] != 'T' && c.unit.size() == 3) << c.kod;
    }
}

// A material of letter "с" moves its release price (source 2) to 6 and
// prices it; a second calculation reads it from 6.
TEST(CcResourceCalc, ReleasePriceOfAMaterial)
{
    // Quantity 1, consumption 1 and no index factor for collection 1, so the release price appears
    // as 120 in all three price sets.
    Fixture f(1);
    CcResource& line = f.add("с1-1", split("с", "1", "", "1"), 1, 50, 120);
    // The second pass proves that the move can be repeated: source 2 is 0 by then, and moving that
    // 0 over the 120 in source 6 would lose the price.
    for (int round = 0; round < 2; ++round) {
        line.Calc(true);
        EXPECT_EQ(line.GetSourcePrices(1).GetValue(6), 120.0L);
        EXPECT_EQ(line.GetSourcePrices(1).GetValue(2), 0.0L);
        EXPECT_EQ(line.GetUnitPrices(1).GetValue(6), 120.0L) << round;
        EXPECT_EQ(line.GetQuantityPrices(1).GetValue(6), 120.0L) << round;
        EXPECT_EQ(line.GetTotalPrices(1).GetValue(6), 120.0L) << round;
        EXPECT_EQ(line.GetUnitPrices(1).GetValue(1), 50.0L) << "the release price is not in component 1";
    }
}

// Accruals 41, 3 and 5 on the consumption (-2 into -1), rounded with 1001.
TEST(CcResourceCalc, ConsumptionAfterAccruals)
{
    struct Case {
        const char* what;
        char base;
        const char* kod;
        CcKodSplit code;
        int number;
        long double value;
        bool parameter1;
        long double expected;
        int recordedComponent; // 0: none
    };
    // Where an accrual applies, the entered 2.5 is multiplied by it: x 2 = 5, x 1.5 = 3.75, x 1.2
    // = 3. Accrual 5 leaves the consumption alone in base '4', when it is negative and for
    // machinists. In the last case the product 2.50000000025 rounds back to 2.5, yet the mark is
    // still recorded, so the mark does not depend on the rounded result.
    const Case cases[] = {
        {"material, 41", 'G', "С1-1", split("С", "1", "", "1"), 41, 2, false, 5, 4003},
        {"machine, 3 with parameter 1", 'G', "Х1-1", split("Х", "1", "", "1"), 3, 1.5L, true, 3.75L, 4004},
        {"machine, 3 without parameter 1", 'G', "Х1-1", split("Х", "1", "", "1"), 3, 1.5L, false, 2.5L, 0},
        {"workers, 5", 'G', "З1-1", split("З", "1", "", "1"), 5, 1.2L, false, 3, 4001},
        {"workers, 5 in base 4", '4', "З1-1", split("З", "1", "", "1"), 5, 1.2L, false, 2.5L, 0},
        {"workers, 5 negative", 'G', "З1-1", split("З", "1", "", "1"), 5, -2, false, 2.5L, 0},
        {"machinists, 5", 'G', "З1000-1", split("З", "1000", "", "1"), 5, 1.2L, false, 2.5L, 0},
        {"material, 1.0000000001 rounded", 'G', "С1-1", split("С", "1", "", "1"), 41, 1.0000000001L, false, 2.5L, 4003},
    };
    for (const Case& c : cases) {
        Fixture f(1, c.base);
        f.smeta.SetAccruals3And4(c.parameter1);
        f.smeta.GetNachisForChange().Set(c.number, accrual(c.value));
        CcResource& line = f.add(c.kod, c.code, 2.5L, 1, 0);
        // Runs the accrual step without pricing anything, so the source price 1 given above plays
        // no part in the results.
        line.ApplyAllAccruals();
        // Compared through decimal() because factors such as 1.2 have no exact binary form.
        EXPECT_EQ(decimal(line.GetValue(-1)), decimal(c.expected)) << c.what;
        EXPECT_EQ(f.norma.GetHHs().Contains(c.number), c.recordedComponent != 0) << c.what;
        if (c.recordedComponent) {
            EXPECT_TRUE(
                f.norma.GetHHs().GetValue(c.number).GetComponents().Contains(cNorma::ENormaPriceC(c.recordedComponent)))
                << c.what;
        }
    }
}

// A material's prices per norm unit and in total take the consumption
// before accrual 41; value -110 the one after.
TEST(CcResourceCalc, MaterialPricesTheConsumptionBeforeAccrual41)
{
    Fixture f(3);
    f.smeta.GetNachisForChange().Set(41, accrual(2));
    // Consumption 2 with accrual 41 = 2 gives 4 in value -1, while -3 keeps the 2 from before.
    // Value -110 follows the 4, 4 x 3 = 12. The prices follow the 2: 10 x 2 = 20 per norm unit and
    // 20 x 3 = 60 in total.
    CcResource& line = f.add("С1-1", split("С", "1", "", "1"), 2, 10, 0);
    line.CalcAllLevels(true, true, false, false);
    EXPECT_EQ(line.GetValue(-1), 4.0L);
    EXPECT_EQ(line.GetValue(-3), 2.0L);
    EXPECT_EQ(line.GetValue(-110), 12.0L);
    EXPECT_EQ(line.GetQuantityPrices(1).GetValue(5), 20.0L);
    EXPECT_EQ(line.GetTotalPrices(1).GetValue(5), 60.0L);
}

TEST(CcResourceCalc, LineOfAResourceCalculationKeepsItsConsumption)
{
    Fixture f;
    f.smeta.GetNachisForChange().Set(41, accrual(2));
    CcResCalc calc;
    // No norm as owner: the line belongs to the resource calculation set next, and that is what
    // exempts it from accruals.
    CcResource line(&f.smeta, nullptr);
    line.SetResCalc(&calc);
    line.Set("С1-1", split("С", "1", "", "1"), "", "", 2, false, 0);
    // The value comes first and the key second here, the reverse of SetValue(key, value) on the
    // price sets.
    line.SetValue(7, -1);
    line.ApplyAllAccruals();
    // Neither the entered 2 nor accrual 41 reaches value -1, which stays at the 7 set by hand.
    // Value -3 reads 0 because the accrual step did not store a consumption from before.
    EXPECT_EQ(line.GetValue(-1), 7.0L);
    EXPECT_EQ(line.GetValue(-3), 0.0L);
}

// In a two-level norm a line takes the resource calculation's prices of its
// split code: all of them, or only 1 and 10; a material's release price is
// then read from component 2.
TEST(CcResourceCalc, PricesFromTheResourceCalculation)
{
    for (const bool onlyPriceAndLabour : {false, true}) {
        Fixture f(1);
        // The level count comes first, since the line looks into the resource calculation when its
        // norm has two levels.
        f.norma.SetLevelCount(2);
        CcResCalc calc;
        f.smeta.SetResCalc(&calc, 0);
        CcResource& line = f.add("с1-1", split("с", "1", "", "1"), 1, 50, 120);
        // The line's own stored price 2. It shows through as 7 when just components 1 and 10 are
        // taken over, and gives way to the entry's 30 when all are.
        line.EditCalcPrices(1).SetValue(2, 7);
        CcResource& entry = calc.SetResource(line.GetKodSplit(), line);
        CcPrices& prices = entry.EditCalcPrices(1);
        // Emptied first, so that the entry offers components 1, 2 and 10 and nothing that came
        // with the line.
        prices.Clear();
        prices.SetValue(1, 80);
        prices.SetValue(2, 30);
        prices.SetValue(10, 4);

        line.CalcAllLevels(true, true, false, onlyPriceAndLabour);
        EXPECT_EQ(line.GetCalcPrices(1).GetValue(10), 4.0L);
        // 80 from the resource calculation, not the line's source price 50.
        EXPECT_EQ(line.GetUnitPrices(1).GetValue(5), 80.0L);
        EXPECT_EQ(line.GetUnitPrices(1).GetValue(6), onlyPriceAndLabour ? 7.0L : 30.0L)
            << "the release price comes from component 2 of these prices";
    }
    // Without an entry of that split code the line's own prices count.
    Fixture f(1);
    f.norma.SetLevelCount(2);
    CcResCalc calc;
    f.smeta.SetResCalc(&calc, 0);
    CcResource& line = f.add("с1-1", split("с", "1", "", "1"), 1, 50, 120);
    // The resource calculation is attached but holds nothing, so the source prices 50 and 120 are
    // used.
    line.CalcAllLevels(true, true, false, false);
    EXPECT_EQ(line.GetUnitPrices(1).GetValue(5), 50.0L);
    EXPECT_EQ(line.GetUnitPrices(1).GetValue(6), 120.0L);
}

TEST(CcResourceCalc, ExcludedLineIsOnlyMarked)
{
    Fixture f;
    CcResource& line = f.add("Х91-0001", split("Х", "91", "", "1"), 1, 100, 30);
    // A mark other than 0 excludes the line. Calc then sets the calculated flag, so that the line
    // does not count as pending, but writes no prices and no consumption, although the source
    // prices are 100 and 30.
    line.SetExcludeMark(196);
    line.Calc(true);
    EXPECT_TRUE(line.IsCalculated());
    EXPECT_EQ(line.GetUnitPrices(1).Count(), 0);
    EXPECT_EQ(line.GetValue(-1), 0.0L);
}

// Base "M": the factors 501 and 402 of the norm and 503 of the line on materials.
TEST(CcResourceCalc, MtsnFactorsOnMaterials)
{
    for (const bool noGeneralKoefs : {false, true}) {
        Fixture f(2, 'M');
        f.smeta.SetMtsnOptions(false, noGeneralKoefs);
        f.norma.EditLevelValues(1).SetValue(501, 1.5L);
        f.norma.EditLevelValues(1).SetValue(402, 2);
        CcResource& line = f.add("С1-1", split("С", "1", "", "1"), 1, 10, 0);
        line.EditLevelValues(1).SetValue(503, 3);
        line.CalcAllLevels(true, true, false, false);
        // 10 x 1.5 x 2 x 3 = 90, or 45 when the general factors are switched off: the option drops
        // 402 and leaves 501 and 503 in force. The norm quantity 2 then doubles this for the
        // totals.
        const long double perNormUnit = 10 * 1.5L * (noGeneralKoefs ? 1 : 2) * 3;
        EXPECT_EQ(line.GetQuantityPrices(1).GetValue(5), perNormUnit);
        EXPECT_EQ(line.GetTotalPrices(1).GetValue(5), 2 * perNormUnit);
        EXPECT_EQ(line.GetTotalPrices(1).GetValue(1), 2 * perNormUnit);
        EXPECT_EQ(line.GetUnitPrices(1).GetValue(5), 10.0L) << "unit prices without the factors";
        EXPECT_FALSE(line.GetUnitPrices(1).Contains(6)) << "no release price in base M";
    }
}

// Consumption as entered 2; rounding only when forced (1009 = 1), which the
// subtraction forces for its duration.
TEST(CcResourceCalc, SubtractFromPrices)
{
    struct Case {
        const char* kod;
        CcKodSplit code;
        Components expected;
    };
    // The product is rounded, not the price: 1.234 x 2 = 2.468 becomes 2.47, and 100 - 2.47 =
    // 97.53. Rounding the price first would give 97.54. Component 1 is the sum of 2, 3 and 5
    // without 4, so machinists lower 4 to 49 and leave 1 at 300. The code с999-9950 takes nothing
    // off.
    const Case cases[] = {
        {"Х1-1", split("Х", "1", "", "1"), {{3, 97.53L}, {4, 49}, {1, 297.53L}}},
        {"С1-1", split("С", "1", "", "1"), {{5, 97.53L}, {1, 297.53L}}},
        {"с999-9950", split("с", "999", "", "9950"), {{5, 100}, {1, 300}}},
        {"З1-1", split("З", "1", "", "1"), {{2, 97.53L}, {1, 297.53L}}},
        {"З1000-1", split("З", "1000", "", "1"), {{4, 49}, {3, 100}, {1, 300}}},
        {"Т1-1", split("Т", "1", "", "1"), {{5, 97.53L}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.smeta.SetRoundSets(calcRoundSets(1));
        CcResource& line = f.add(c.kod, c.code, 2, 1.234L, 0.5L);
        // Component 1 is not filled in, so the sums expected in it come from the subtraction
        // itself.
        CcPrices set;
        set.SetValue(2, 100);
        set.SetValue(3, 100);
        set.SetValue(4, 50);
        set.SetValue(5, 100);
        line.SubtractFromPrices(set);
        expectComponents(set, c.expected, c.kod);
        // The forced rounding must be lifted again, or later rounding in the same estimate would
        // no longer obey 1009.
        EXPECT_FALSE(f.smeta.GetForceRound()) << c.kod;
    }
}

TEST(CcResourceCalc, CostText)
{
    struct Case {
        const char* kod;
        CcKodSplit code;
        long double p1, p2;
        const char* named;
        const char* coded;
    };
    // Prices and amounts have two decimals, the consumption is written as it is, and parts are
    // joined by a comma. A part whose price is 0 is left out, so a machine without price 1 shows
    // its wages alone. A material with nothing but source price 2 gives an empty text.
    const Case cases[] = {
        {"З1-1", split("З", "1", "", "1"), 10, 0, "ОЗП-(25.00=10.00*2.5)", "C2-(25.00=10.00*2.5)"},
        {"Х1-1", split("Х", "1", "", "1"), 4, 2, "ЭМ-(10.00=4.00*2.5), ЗПМ-(5.00=2.00*2.5)",
         "C3-(10.00=4.00*2.5), C4-(5.00=2.00*2.5)"},
        {"Х1-1", split("Х", "1", "", "1"), 0, 2, "ЗПМ-(5.00=2.00*2.5)", "C4-(5.00=2.00*2.5)"},
        {"С1-1", split("С", "1", "", "1"), 0, 2, "", ""},
        {"С1-1", split("С", "1", "", "1"), 1.5, 0, "М-(3.75=1.50*2.5)", "C5-(3.75=1.50*2.5)"},
    };
    for (const Case& c : cases) {
        Fixture f;
        CcResource& line = f.add(c.kod, c.code, 2.5L, c.p1, c.p2);
        EXPECT_EQ(line.GetCostText(true), c.named);
        EXPECT_EQ(line.GetCostText(false), c.coded);
    }
}

// A norm reads what its lines' steps ask of their owners once for a walk;
// a line of other owners in the lines it walks (another norm of another
// estimate: accruals 41, 3 and 46, parameter 1, quantity and levels of its
// own) is calculated by its owners, as if alone.
TEST(CcResourceCalc, AWalkCalculatesALineOfOtherOwnersByItsOwn)
{
    Fixture walking(4);
    Fixture own(3);
    // From here on the two estimates differ in what a line asks of its owners, so a value taken
    // from the walking norm would show up as a wrong number.
    own.smeta.SetPriceLevel(2);
    own.smeta.SetAccruals3And4(true);
    own.smeta.GetNachisForChange().Set(46, accrual(50));
    own.smeta.GetNachisForChange().Set(3, accrual(1.5L));
    CcNachis accruals;
    accruals.Set(41, accrual(2));
    own.norma.SetNachis(accruals);
    own.add("С101-0001", split("С", "101", "", "1"), 2, 10, 3);
    own.add("Х91-0001", split("Х", "91", "", "1"), 0.5L, 100, 30);
    own.add("З1-0010", split("З", "1", "", "10"), 1.25L, 12.5L, 0);

    CcResources others;
    // The lines keep pointing to their own norm and estimate when they enter another collection,
    // which is what the walk has to respect.
    for (int i = 0; i < own.norma.GetResources().Count(); ++i)
        others.Insert(own.norma.GetResources().Get(i));
    CcPrices sums;
    // The sums are not looked at. The call is made for what it leaves in the lines it walks.
    walking.norma.SumResourcesByKind(others, sums, false, true, true, -1, nullptr);
    for (int i = 0; i < others.Count(); ++i) {
        // The reference result: the same line calculated singly, outside any walk.
        CcResource alone = own.norma.GetResources().Get(i);
        alone.CalcAllLevels(true, true, true, false);
        const CcResource& walked = others.Get(i);
        SCOPED_TRACE(walked.GetKod().toStdString());
        for (const int key : {-1, -3, -110})
            EXPECT_EQ(decimal(walked.GetValue(key)), decimal(alone.GetValue(key))) << key;
        for (const unsigned char level : {1, 2}) {
            EXPECT_EQ(walked.GetUnitPrices(level), alone.GetUnitPrices(level)) << int(level);
            EXPECT_EQ(walked.GetQuantityPrices(level), alone.GetQuantityPrices(level)) << int(level);
            EXPECT_EQ(walked.GetTotalPrices(level), alone.GetTotalPrices(level)) << int(level);
        }
    }
    // The entered 2 times accrual 41 = 2. The walking norm has no accrual 41 and would have left
    // 2, so this also guards against both sides being wrong in the same way.
    EXPECT_EQ(decimal(others.Get(0).GetValue(-1)), decimal(4)) << "accrual 41 of its norm";
}

// The prices of a calculated line at a level: unit, per norm unit, total.
struct LevelSets {
    CcPrices unit, perNorma, total;
};

LevelSets setsOf(const CcResource& line, unsigned char level)
{
    return {line.GetUnitPrices(level), line.GetQuantityPrices(level), line.GetTotalPrices(level)};
}

// Takes the expected sets as an array of exactly two, with level 1 at index 0 and level 2 at index
// 1.
void expectSets(const CcResource& line, const LevelSets (&expected)[2], const std::string& what)
{
    for (const unsigned char level : {1, 2}) {
        const LevelSets sets = setsOf(line, level);
        // The level is turned into an int because an unsigned char would be printed as a
        // character.
        EXPECT_EQ(sets.unit, expected[level - 1].unit) << what << ", level " << int(level);
        EXPECT_EQ(sets.perNorma, expected[level - 1].perNorma) << what << ", level " << int(level);
        EXPECT_EQ(sets.total, expected[level - 1].total) << what << ", level " << int(level);
    }
}

// A material priced at both levels (three components: 1, 5 and the release
// price's 6) and a machine line of the same norm.
struct CalculatedLines : Fixture {
    CcResource* material;
    CcResource* machine;
    LevelSets expected[2];

    CalculatedLines()
    {
        // Level 2 of the estimate is also what level 0 stands for, which is why the tests hold
        // level-0 results against expected[1].
        smeta.SetPriceLevel(2);
        material = &add("С101-0001", split("С", "101", "", "1"), 2.5L, 10, 4);
        machine = &add("Х91-0001", split("Х", "91", "", "1"), 2.5L, 100, 30);
        material->Calc(true);
        expected[0] = setsOf(*material, 1);
        expected[1] = setsOf(*material, 2);
        // Calculated again because taking the snapshot has read the sets. The tests thus start
        // from prices that are calculated but not yet read.
        material->Calc(true);
        machine->Calc(true);
    }
};

TEST(CcResourceCalc, CalculatedPricesReadTheSameWhicheverWayTheLineIsTaken)
{
    {
        CalculatedLines f;
        ASSERT_EQ(f.expected[0].unit.Count(), 3);
        // Release price 4, factor 2, consumption 2.5, norm quantity 4.
        ASSERT_EQ(decimal(f.expected[0].total.GetValue(6)), decimal(80)) << "4 x 2 x 2.5 x 4";
        expectSets(*f.material, f.expected, "read where calculated");
    }
    {
        CalculatedLines f;
        const CcResource copy(*f.material);
        expectSets(copy, f.expected, "copied");
        expectSets(*f.material, f.expected, "the original after its copy");
    }
    {
        CalculatedLines f;
        *f.machine = *f.material;
        // The machine had calculated prices of its own, and none of them may show through after
        // the assignment.
        expectSets(*f.machine, f.expected, "assigned over a calculated machine");
    }
    {
        CalculatedLines f;
        CcResource copy(*f.material);
        const CcResource moved(std::move(copy));
        expectSets(moved, f.expected, "moved");
    }
    {
        CalculatedLines f;
        CcResource copy(*f.machine);
        copy = *f.material;
        // Recalculating the source must not reach into the copy, which has to hold its prices
        // independently.
        f.material->Calc(true);
        expectSets(copy, f.expected, "assigned, then the original calculated again");
    }
}

// GetAmounts gives components 2 to 10 of the level-0 prices per norm unit or
// total prices (or both at once), whether the sets were read before or not,
// and leaves the others as they were.
TEST(CcResourceCalc, AmountsOfACalculatedLine)
{
    // Reading a set first may change how the line holds its prices, so both states are tried.
    for (const bool readFirst : {false, true}) {
        for (const bool totals : {false, true}) {
            CalculatedLines f;
            if (readFirst)
                (void)f.material->GetUnitPrices(1);
            long double out[9];
            // -7 stands for untouched: the line has no negative price, so a slot still at -7 was
            // not written.
            std::fill_n(out, 9, -7.0L);
            f.material->GetAmounts(totals, out);
            const CcPrices& set = totals ? f.expected[1].total : f.expected[1].perNorma;
            for (int key = 2; key <= 10; ++key) {
                // Slot 0 is component 2 and slot 8 is component 10, hence key - 2. Component 1 has
                // no slot.
                EXPECT_EQ(decimal(out[key - 2]), decimal(set.Contains(key) ? set.GetValue(key) : -7.0L))
                    << "totals " << totals << ", read first " << readFirst << ", component " << key;
            }
        }
        // Both at once give what each gives alone.
        CalculatedLines f;
        if (readFirst)
            (void)f.material->GetUnitPrices(1);
        long double both[2][9];
        long double alone[2][9];
        std::fill_n(&both[0][0], 18, -7.0L);
        std::fill_n(&alone[0][0], 18, -7.0L);
        f.material->GetAmounts(both[0], both[1]);
        f.material->GetAmounts(false, alone[0]);
        f.material->GetAmounts(true, alone[1]);
        for (int key = 2; key <= 10; ++key) {
            EXPECT_EQ(decimal(both[0][key - 2]), decimal(alone[0][key - 2]))
                << "read first " << readFirst << ", " << key;
            EXPECT_EQ(decimal(both[1][key - 2]), decimal(alone[1][key - 2]))
                << "read first " << readFirst << ", " << key;
        }
        // Slot 3 is component 5: 10 x 1.5 x 2.5 = 37.5 per norm unit against 150 in total. If the
        // two arrays were filled with the same kind, the comparisons above could still agree.
        EXPECT_NE(decimal(both[0][3]), decimal(both[1][3])) << "per norm unit and totals told apart";
    }
}

// What is done to the sets after a calculation stays: emptied sets are not
// filled again by the prices calculated before, an edit is not overwritten
// until the next calculation.
TEST(CcResourceCalc, ChangesAfterACalculationStay)
{
    const auto expectEmpty = [](const CcResource& line, const char* what) {
        for (const unsigned char level : {1, 2}) {
            const LevelSets sets = setsOf(line, level);
            EXPECT_EQ(sets.unit.Count() + sets.perNorma.Count() + sets.total.Count(), 0) << what << int(level);
        }
        long double out[9];
        std::fill_n(out, 9, -7.0L);
        line.GetAmounts(true, out);
        // All nine slots still at -7 means that GetAmounts found nothing either, so the emptying
        // holds for both ways of reading.
        EXPECT_EQ(std::count(out, out + 9, -7.0L), 9) << what;
    };
    {
        CalculatedLines f;
        f.material->ClearPriceSets();
        expectEmpty(*f.material, "emptied");
    }
    {
        CalculatedLines f;
        f.material->Reset();
        expectEmpty(*f.material, "reset");
    }
    {
        CalculatedLines f;
        // Level 0 resolves to the estimate's level 2, so the edit lands there and level 1 keeps
        // its calculated totals.
        f.material->EditTotalPrices(0).SetValue(6, 7);
        EXPECT_EQ(decimal(f.material->GetTotalPrices(2).GetValue(6)), decimal(7));
        long double out[9] = {};
        f.material->GetAmounts(true, out);
        // Slot 4 is component 6, the one edited.
        EXPECT_EQ(decimal(out[4]), decimal(7)) << "the edit, in the sums' reading";
        EXPECT_EQ(f.material->GetTotalPrices(1), f.expected[0].total) << "the other level";
        f.material->Calc(true);
        expectSets(*f.material, f.expected, "calculated again");
    }
}

} // namespace line_calc_test
