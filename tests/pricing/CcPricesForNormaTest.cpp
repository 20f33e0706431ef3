// The resource-part price set of a norm by closing algorithm and variant, and
// the base editor's price sets built on it.

#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace prices_for_norma_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// A norm of a base "G" whose estimate rounds the end to 2 decimals and adds
// no overheads; lines go in by code, split letter and collection.
struct Norm {
    // Declared before norma, whose initializer takes its address: members are built in this order
    // and destroyed in reverse.
    ParamSmeta smeta;
    CcNorma norma{&smeta};

    // A Norm starts with no resource lines. High-precision rounding is off, so sums close at two
    // decimals; a test that wants 0.666 rather than 0.67 has to switch it on again.
    Norm()
    {
        prepareSmeta(smeta, 'G');
        smeta.SetRoundSets(calcRoundSets());
        smeta.GetNachisForChange().Set(46, accrual(100));
        params().SetFlag(cSmeta::spHiPrecisionRound, 0);
        norma.Set("Е01-01-001-01", split("Е", "1", "1", "1"), "100 м3", 1, "", false);
    }
    CcSmetaParams& params() { return smeta.EditParams(); }
    // Fills the level 1 source prices of a local line, hands it to the norm and returns the norm's
    // last calculation line, not the local, which ends with the call. Callers can therefore set
    // deltas, common prices or flags after add() and the walk will read them. Only kod carries the
    // case of the first letter; the split code gets the upper-case letter either way.
    CcResource& add(const char* kod, const char* letter, const char* sbor, long double q, const Components& a,
                    unsigned char excluded = 0, const char* unit = "")
    {
        CcResource line(&smeta, &norma);
        line.Set(kod, split(letter, sbor), unit, "", q, false, excluded);
        for (const auto& [key, value] : a)
            line.EditSourcePrices(1).SetValue(key, value);
        norma.AddResourceLine(line);
        return norma.GetResourcesCalc().Get(norma.GetResourcesCalc().Count() - 1);
    }
    // Workers' labour, a machine and a material.
    void threeLines()
    {
        add("З1-100-1", "З", "1", 2.5L, {{1, 10}});
        add("Х91-0101", "Х", "91", 2, {{1, 100}, {2, 30}, {10, 1.5L}});
        add("С101-0001", "С", "101", 3, {{1, 5.25L}, {2, 1.2L}});
    }
    // Gives the walk a fresh, empty set without money and drops it, for tests that look only at
    // the returned prices. By default it takes level 1, no given prices and equipment left among
    // the materials.
    CcPrices calc(unsigned char algo, unsigned char variant, unsigned char level = 1, bool given = false,
                  bool equipment = false)
    {
        CcPrices withoutMoney;
        return CcPrices::CalcForNorma(norma, algo, variant, equipment, withoutMoney, level, given);
    }
};

// Traced from threeLines(): wages 10 * 2.5 = 25 for 2.5 hours; machine 100 * 2 = 200, with
// machinists' wages 30 * 2 = 60 and hours 1.5 * 2 = 3; materials 5.25 * 3 = 15.75, with release
// price 1.2 * 3 = 3.6. The total is 25 + 200 + 15.75 = 240.75: keys 4 and 6 are parts of 3 and 5
// and aren't added again.
const Components kThreeLines = {{2, 25}, {8, 2.5L}, {3, 200}, {4, 60}, {10, 3}, {5, 15.75L}, {6, 3.6L}, {1, 240.75L}};

// The set must not depend on whether the norm was calculated before, although calculating changes
// what its lines store. None of the three lines has the unit "руб.", so the set without money
// equals the full one.
TEST(CcPricesForNorma, ThreeLinesBeforeAndAfterCalc)
{
    Norm n;
    n.threeLines();
    CcPrices withoutMoney;
    const CcPrices set = CcPrices::CalcForNorma(n.norma, 1, 1, false, withoutMoney, 1, false);
    expectComponents(set, kThreeLines, "before");
    expectComponents(withoutMoney, kThreeLines, "without money");
    n.norma.Calc(false);
    for (int i = 0; i < n.norma.GetResourcesCalc().Count(); ++i)
        n.norma.GetResourcesCalc().Get(i).Calc(true);
    // Shows that the state really changed; otherwise the last check would only repeat the first.
    // Key 6 must still come to 3.6 although the line's price 2 now reads 0.
    EXPECT_EQ(n.norma.GetResourcesCalc().Get(2).GetSourcePrices(1).GetValue(2), 0)
        << "the line moved its release price";
    expectComponents(n.calc(1, 1), kThreeLines, "after");
}

TEST(CcPricesForNorma, ASetWithoutMoneyGivenFilledTakesTheLinesOnItsAmounts)
{
    // Both algorithms give the same amounts because every line's products already fit in two
    // decimals, so rounding line by line changes nothing.
    for (const unsigned char algo : {1, 3}) {
        Norm n;
        n.threeLines();
        // The unit makes this a money line: 2 * 7 = 14 goes into the returned set, 15.75 + 14 =
        // 29.75, while the materials without money stay 15.75.
        n.add("С101-0009", "С", "101", 2, {{1, 7}}, 0, "руб.");
        CcPrices withoutMoney;
        // Amounts already in the caller's set are added to, not reset: 1.5 + 25 = 26.5 and 0.25 +
        // 200 = 200.25. Key 7 gets nothing from the lines, stays 4 and is left out of the total,
        // 26.5 + 200.25 + 15.75 = 242.5.
        withoutMoney.SetValue(2, 1.5L);
        withoutMoney.SetValue(3, 0.25L);
        withoutMoney.SetValue(7, 4);
        const CcPrices set = CcPrices::CalcForNorma(n.norma, algo, 1, false, withoutMoney, 1, false);
        const std::string what = "algorithm " + std::to_string(algo);
        expectComponents(set, {{2, 25}, {3, 200}, {5, 29.75L}, {6, 3.6L}, {1, 254.75L}}, what);
        expectComponents(
            withoutMoney,
            {{2, 26.5L}, {3, 200.25L}, {4, 60}, {5, 15.75L}, {6, 3.6L}, {7, 4}, {8, 2.5L}, {10, 3}, {1, 242.5L}},
            what + ", without money");
        // Equipment isn't asked for apart, so key 14 must be absent, not merely zero.
        EXPECT_FALSE(withoutMoney.Contains(14)) << what;
    }
}

TEST(CcPricesForNorma, TheWalkMarksItsLinesAndTheirNormAndEstimateChanged)
{
    struct Case {
        unsigned char algo;
        unsigned char variant;
        bool walked[3]; // an upper-case material, a lower-case one, an excluded one
    };
    // Variant 1 walks both materials, 2 the lower-case one, 3 the upper-case one and 4 none. The
    // excluded line stays unwalked in all five cases.
    const Case cases[] = {
        {1, 1, {true, true, false}},  {3, 1, {true, true, false}},   {1, 2, {false, true, false}},
        {3, 3, {true, false, false}}, {1, 4, {false, false, false}},
    };
    for (const Case& c : cases) {
        const std::string what = "algorithm " + std::to_string(c.algo) + ", variant " + std::to_string(c.variant);
        Norm n;
        n.add("С101-0001", "С", "101", 2, {{1, 10}});
        n.add("с101-0002", "С", "101", 3, {{1, 1}});
        n.add("С101-0003", "С", "101", 1, {{1, 100}}, 1);
        n.norma.Calc(false);
        CcResources& lines = n.norma.GetResourcesCalc();
        // Flags are set by hand after Calc, so that a cleared one can be put down to the walk.
        for (int i = 0; i < lines.Count(); ++i)
            lines.Get(i).SetCalcFlag(true);
        // The qualified name calls the base class's SetCalcFlag directly, whatever CcNorma may
        // declare under that name.
        n.norma.CcSmetaElementCalc::SetCalcFlag(true);
        n.smeta.SetCalculatedFlag(true);
        n.calc(c.algo, c.variant);
        // One walked line is enough to mark the norm and the estimate as changed. Under variant 4
        // no line is walked, so both must stay calculated.
        const bool any = c.walked[0] || c.walked[1] || c.walked[2];
        const long double quantities[] = {2, 3, 1};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lines.Get(i).IsCalculated(), !c.walked[i]) << what << ", line " << i;
            EXPECT_EQ(lines.Get(i).GetValue(-2), quantities[i]) << what << ", line " << i;
        }
        EXPECT_EQ(n.norma.IsCalculated(), !any) << what;
        EXPECT_EQ(n.smeta.IsCalculated(), !any) << what;
    }
}

// A list given to the walk may hold lines of another norm: each line's owner
// is told, in either order, and the norm's own lines tell it.
TEST(CcPricesForNorma, TheWalkTellsEachOwnerOfTheLinesItMarks)
{
    for (const bool ownFirst : {true, false}) {
        const std::string what = ownFirst ? "own line first" : "other norm's line first";
        Norm n;
        CcNorma other{&n.smeta};
        // Ties the line to the given owner, whichever list it goes into later. Each line is worth
        // 2 * 10 = 20.
        const auto line = [&](CcNorma& owner, const char* kod) {
            CcResource made(&n.smeta, &owner);
            made.Set(kod, split("С", "101"), "", "", 2, false, 0);
            made.EditSourcePrices(1).SetValue(1, 10);
            return made;
        };
        CcResources lines;
        lines.Insert(line(ownFirst ? n.norma : other, "С101-0001"));
        lines.Insert(line(ownFirst ? other : n.norma, "С101-0002"));
        // With the own line first, the owners now run norm, other, norm, so the walk comes back to
        // an owner it has already met.
        lines.Insert(line(n.norma, "С101-0003"));
        for (int i = 0; i < lines.Count(); ++i)
            lines.Get(i).SetCalcFlag(true);
        n.norma.CcSmetaElementCalc::SetCalcFlag(true);
        other.CcSmetaElementCalc::SetCalcFlag(true);
        n.smeta.SetCalculatedFlag(true);
        CcPrices withoutMoney;
        // The last argument stands in for the norm's own lines, of which there are none here, so 3
        // * 20 = 60 can come only from the list, the other norm's line included.
        const CcPrices set = CcPrices::CalcForNorma(n.norma, 1, 1, false, withoutMoney, 1, false, &lines);
        EXPECT_EQ(set.GetValue(5), 60) << what;
        for (int i = 0; i < lines.Count(); ++i)
            EXPECT_FALSE(lines.Get(i).IsCalculated()) << what << ", line " << i;
        EXPECT_FALSE(n.norma.IsCalculated()) << what;
        EXPECT_FALSE(other.IsCalculated()) << what;
        EXPECT_FALSE(n.smeta.IsCalculated()) << what;
    }
}

TEST(CcPricesForNorma, ClosingAlgorithmsRoundWhereTheySay)
{
    struct Case {
        const char* what;
        std::function<void(Norm&)> lines;
        unsigned char algo;
        int key;
        long double expected;
    };
    // Rounded at the end, the wages are 30 * 2 = 60. Algorithm 2 rounds the wage per man-hour
    // first: 30 / 1.7 = 17.647 becomes 17.65, and 17.65 * 3.4 hours = 60.01.
    const auto machine = [](Norm& n) { n.add("Х91-0101", "Х", "91", 2, {{1, 100}, {2, 30}, {10, 1.7L}}); };
    // Two lines of 0.333 tell the rounding points apart: the sum 0.666 closes to 0.67, while 0.33
    // + 0.33 gives 0.66. Algorithm 2 matches algorithm 1 on materials, as its early rounding
    // concerns only the machinists' wage.
    const auto materials = [](Norm& n) {
        n.add("С101-0001", "С", "101", 1, {{1, 0.333L}});
        n.add("С101-0002", "С", "101", 1, {{1, 0.333L}});
    };
    const Case cases[] = {
        {"wages at the end", machine, 1, 4, 60},
        {"wage per man-hour first", machine, 2, 4, 60.01L},
        {"every line", materials, 3, 5, 0.66L},
        {"at the end", materials, 1, 5, 0.67L},
        {"wage per man-hour of the lines", materials, 2, 5, 0.67L},
    };
    for (const Case& c : cases) {
        Norm n;
        c.lines(n);
        expectComponents(n.calc(c.algo, 1), {{c.key, c.expected}}, c.what);
    }
    Norm precise;
    materials(precise);
    precise.params().SetFlag(cSmeta::spHiPrecisionRound, 1);
    expectComponents(precise.calc(1, 1), {{5, 0.666L}}, "parameter 43 keeps 10 decimals");
}

TEST(CcPricesForNorma, VariantsPickTheLines)
{
    struct Case {
        unsigned char variant;
        long double materials;
        long double machinistsWages;
    };
    // An upper-case material 10, a lower-case one 1, an excluded one 100; a
    // machine's wages 30 always count (machinists' labour line aside).
    const Case cases[] = {{1, 11, 30}, {2, 1, 0}, {3, 10, 30}, {4, 0, 0}};
    for (const Case& c : cases) {
        Norm n;
        n.add("С101-0001", "С", "101", 1, {{1, 10}});
        n.add("с101-0002", "С", "101", 1, {{1, 1}});
        n.add("С101-0003", "С", "101", 1, {{1, 100}}, 1);
        n.add("Х91-0101", "Х", "91", 1, {{1, 50}, {2, 30}});
        const std::string what = "variant " + std::to_string(c.variant);
        expectComponents(n.calc(1, c.variant), {{5, c.materials}, {4, c.machinistsWages}}, what);
    }
}

// Variants 2 and 3 walk the lines of their letter's case and the machinists'
// labour of either; where a default price type is missing the machinists'
// test throws as it did, whatever the line's letter.
TEST(CcPricesForNorma, VariantsTwoAndThreeTakeTheLetterAndTheMachinists)
{
    struct Case {
        unsigned char variant;
        bool walked[3]; // an upper-case material, a lower-case one, machinists' labour
    };
    for (const Case& c : {Case{2, {false, true, true}}, Case{3, {true, false, true}}}) {
        const std::string what = "variant " + std::to_string(c.variant);
        Norm n;
        n.add("С101-0001", "С", "101", 2, {{1, 10}});
        n.add("с101-0002", "С", "101", 3, {{1, 1}});
        // Its letter is upper-case, yet variant 2 walks it too. Its 15 stays out of the materials,
        // which are 3 * 1 = 3 under variant 2 and 2 * 10 = 20 under variant 3.
        n.add("З1000-0001", "З", "1000", 1, {{1, 15}});
        CcResources& lines = n.norma.GetResourcesCalc();
        for (int i = 0; i < lines.Count(); ++i)
            lines.Get(i).SetCalcFlag(true);
        expectComponents(n.calc(1, c.variant), {{5, c.variant == 2 ? 3 : 20}}, what);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines.Get(i).IsCalculated(), !c.walked[i]) << what << ", line " << i;
    }
    // A line the variant takes by its letter alone.
    for (const auto& [variant, kod] : {std::pair<unsigned char, const char*>{2, "с101-0002"}, {3, "С101-0001"}}) {
        Norm n;
        n.params().SetFlag(cSmeta::spBaseTL, 1);
        n.add(kod, "С", "101", 3, {{1, 1}});
        CcDefPriceTypes types;
        // Kind 2 is left without a type. Although the letter alone settles that the line is taken,
        // the machinists' test still runs and throws, so a shortcut that skips it for such lines
        // would fail here.
        for (const auto& [kind, type] : {std::pair{1, kTypeG}, {3, kTypeI}, {4, kTypeM}, {5, kTypeT}})
            types.Set(kind, type);
        n.smeta.SetDefPriceTypes(types);
        EXPECT_THROW(n.calc(1, variant), CcExc_DefPriceTypes) << "variant " << int(variant);
    }
}

TEST(CcPricesForNorma, VariantErrors)
{
    {
        Norm n;
        n.add("С101-0003", "С", "101", 1, {{1, 100}}, 1);
        // The variant is checked only when a line needs it. A norm with nothing but excluded lines
        // accepts 0, and the first ordinary material makes the same call throw.
        EXPECT_NO_THROW(n.calc(1, 0)) << "an excluded line is skipped under variant 0";
        n.add("С101-0001", "С", "101", 1, {{1, 10}});
        EXPECT_THROW(n.calc(1, 0), CcExc_CalcResVariant_NotSet);
    }
    {
        Norm n;
        n.add("З1000-0001", "З", "1000", 2, {{1, 15}});
        // Machinists' labour is accepted before the variant matters, so even 7 passes until a
        // material is added. Value 0 counts as not set, 7 as wrong.
        EXPECT_NO_THROW(n.calc(1, 7)) << "machinists' labour counts under any variant";
        n.add("С101-0001", "С", "101", 1, {{1, 10}});
        EXPECT_THROW(n.calc(1, 7), CcExc_CalcResVariant_Wrong);
    }
    Norm n;
    n.threeLines();
    // Algorithms run from 1 to 3. The variant here is valid, so the exception can only concern the
    // algorithm.
    EXPECT_THROW(n.calc(0, 1), CcExc_CalcCloseAlgorithm_NotSet);
    EXPECT_THROW(n.calc(4, 1), CcExc_CalcCloseAlgorithm_Wrong);
}

TEST(CcPricesForNorma, AlgorithmTwoMachinistsLabour)
{
    Norm withLine;
    // Quantity 0 leaves no hours to spread the machinists' wages over, and algorithm 2 reports
    // that by throwing.
    withLine.add("З1000-0001", "З", "1000", 0, {{1, 15}});
    EXPECT_THROW(withLine.calc(2, 1), CcExc_ZTM_FromZ1000_0001_IsZiro);
    Norm withoutLabour;
    withoutLabour.add("Х91-0101", "Х", "91", 2, {{1, 100}, {2, 30}});
    // Having no machinists' hours at all is not an error: the wages 30 * 2 = 60 come out as 0,
    // while the machine price stays 2 * 100 = 200.
    expectComponents(withoutLabour.calc(2, 1), {{3, 200}, {4, 0}}, "no machinists' labour");
}

TEST(CcPricesForNorma, DeltaFormulasWithGivenPrices)
{
    struct Case {
        unsigned char level;
        long double common; // the line's common price 1 (wages) and 2 (machine wages)
        long double wages;
        long double machineWages;
    };
    // Wages N 10, Delta 2, q 2; machine A1 100, A2 30, Delta 4, K 1.5, q 1.
    const Case cases[] = {
        {1, 5, (10 + 2) * 2, 30 + 4},
        {2, 5, (2 * 10 / 5.0L + 10) * 2, 4 * 30 / 5.0L + 30},
        {2, 0, 10 * 2, 30},
    };
    for (const Case& c : cases) {
        Norm n;
        // All changes through w are made before the next add(), so the test doesn't rely on the
        // reference outliving a change of the list.
        CcResource& w = n.add("З1-100-1", "З", "1", 2, {{1, 10}});
        w.GetDelta1().SetValue(2, 2);
        w.EditCommonPrices().SetValue(1, c.common);
        CcResource& m = n.add("Х91-0101", "Х", "91", 1, {{1, 100}, {2, 30}});
        m.GetDelta1().SetValue(4, 4);
        m.GetDelta2().SetValue(3, 1.5L);
        m.EditCommonPrices().SetValue(2, c.common);
        const std::string what = "level " + std::to_string(c.level) + ", common " + decimal(c.common);
        // The factor 1.5 applies to the price without wages, and the wages are put back with their
        // own delta: 70 * 1.5 = 105, plus 34, 54 or 30, makes 139, 159 or 135.
        const long double machine = (100 - 30) * 1.5L + c.machineWages;
        expectComponents(n.calc(1, 1, c.level, true),
                         {{2, c.wages}, {4, c.machineWages}, {3, machine}, {9043, machine}}, what);
    }
}

TEST(CcPricesForNorma, CoefficientsOfMtsnAndResourcesAtLevelTwo)
{
    struct Case {
        char estimate;
        const char* kod;
        const char* letter;
        const char* sbor;
        int key;
        long double expected;
    };
    // Given prices at level 2. Estimate "G", own base "M": coefficient 3 of
    // the MTSN set on the price of a G1 machine, 4 on the wages of a G2
    // machine (whose operation is 0), 5 on the price of an "other materials"
    // line. Estimate "M": coefficients 3 and 5 of the resources' set on the
    // "other" machines and materials.
    const Case cases[] = {
        {'G', "Х99.2-99.01-0001", "Х", "99", 3, (200 - 30) + 30},
        {'G', "Х99.2-99.01-0099", "Х", "99", 3, 0},
        {'G', "Х99.2-99.01-0099", "Х", "99", 10, 1},
        {'G', "С59.1-99.01-0001", "С", "59", 5, 500},
        {'G', "С59.1-99.01-0001", "С", "59", 9041, 500},
        {'M', "Х2.99-1-1", "Х", "2", 3, (300 - 30) + 30},
        {'M', "С1.99-1-1", "С", "1", 5, 700},
    };
    for (const Case& c : cases) {
        Norm n;
        // Either the estimate itself becomes base "M", or it stays "G" and only the norm gets base
        // "M".
        if (c.estimate == 'M')
            n.smeta.SetNBCalcOptions('M', false, false, false);
        else
            n.norma.SetBaseType('M');
        // The two sets hold different values, so the amount tells which one was used: a machine of
        // 100 becomes 200 or 300, a material of 100 becomes 500 or 700.
        n.norma.GetKoefsMTSN().SetValue(3, 2);
        n.norma.GetKoefsMTSN().SetValue(4, 3);
        n.norma.GetKoefsMTSN().SetValue(5, 5);
        n.norma.GetKoefsRes().SetValue(3, 3);
        n.norma.GetKoefsRes().SetValue(5, 7);
        n.add(c.kod, c.letter, c.sbor, 1, {{1, 100}, {2, 30}, {10, 1}});
        expectComponents(n.calc(1, 1, 2, true), {{c.key, c.expected}}, std::string(1, c.estimate) + " " + c.kod);
    }
}

TEST(CcPricesForNorma, EquipmentApart)
{
    struct Case {
        bool apart;
        bool given;
        Components expected;
    };
    // Setting equipment apart moves 100 from key 5 to key 14 and keeps the total at 110. Key 9033
    // repeats the 100 only with given prices, when 9042 holds the remaining materials, 10.
    const Case cases[] = {
        {false, false, {{5, 110}, {14, 0}, {1, 110}}},
        {true, false, {{5, 10}, {14, 100}, {1, 110}, {9033, 0}}},
        {true, true, {{5, 10}, {14, 100}, {1, 110}, {9033, 100}, {9042, 10}}},
    };
    for (const Case& c : cases) {
        Norm n;
        n.add("С101-0001", "С", "101", 1, {{1, 10}});
        // The flag, not the code, makes this line equipment: both lines share letter and
        // collection.
        n.add("С101-0002", "С", "101", 1, {{1, 100}}).SetCountedInPotreb(true);
        expectComponents(n.calc(1, 1, 1, c.given, c.apart), c.expected,
                         std::string(c.apart ? "apart" : "together") + (c.given ? ", given" : ""));
    }
}

TEST(CcPricesForNorma, InjectedFailureLeavesParameter24)
{
    Norm n;
    n.params().SetFlag(cSmeta::spBaseTL, 1);
    n.params().SetFlag(cSmeta::spRecalcIncludedAccruals, 0);
    n.add("С101-0001", "С", "101", 1, {{1, 10}});
    EXPECT_THROW(n.calc(1, 9), CcExc_CalcResVariant_Wrong);
    // The parameter must read 0 after a walk that threw as well as after one that finished, so an
    // early exit may not skip restoring it.
    EXPECT_EQ(n.smeta.GetParams().GetFlag(cSmeta::spRecalcIncludedAccruals), 0);
    n.calc(1, 1);
    EXPECT_EQ(n.smeta.GetParams().GetFlag(cSmeta::spRecalcIncludedAccruals), 0);
}

// The base editor's first set and the card's two resource-part sets, worked
// out by hand: the three lines, an upper-case and a lower-case material, and
// accrual 10 of 20 % on the wage rates.
TEST(CcPricesForNorma, SetsOfThePositionCard)
{
    Norm n;
    n.threeLines();
    n.add("с101-0002", "С", "101", 2, {{1, 0.505L}, {2, 0.1L}});
    n.smeta.GetNachisForChange().Set(10, accrual(20, '%'));
    // A price of the norm itself, outside its resource lines. Among the four sets only the
    // editor's column 3 includes it, 30 + 7 = 37.
    n.norma.EditSourcePrices(1).SetValue(2, 7);
    // Wages 10 * 1.2 = 12 per hour, 30 for 2.5 hours; the lower-case material
    // 1.01, of which a release price of 0.2.
    struct Case {
        const char* what;
        // The calls are deferred and run one after another on the same norm, so a set that altered
        // the norm's amounts would upset those after it.
        std::function<CcPrices()> set;
        Components expected;
    };
    // Column 3 holds only the upper-case material and totals 252.75. Column 2 holds both, 15.75 +
    // 1.01 = 16.76 with release price 3.6 + 0.2 = 3.8, and totals 246.76.
    const Case cases[] = {
        {"editor, column 3",
         [&] { return CcPrices::CalcForEditNB(n.norma, 3, 1, 3, false, false); },
         {{2, 30 + 7}, {3, 200}, {4, 60}, {5, 15.75L}, {6, 3.6L}, {8, 2.5L}, {1, 37 + 200 + 15.75L}}},
        {"editor, column 2",
         [&] { return CcPrices::CalcForEditNB(n.norma, 1, 1, 2, false, false); },
         {{2, 30}, {5, 16.76L}, {6, 3.8L}, {1, 30 + 200 + 16.76L}}},
        {"variant 3", [&] { return n.calc(1, 3); }, {{2, 30}, {3, 200}, {5, 15.75L}, {1, 245.75L}}},
        {"variant 2", [&] { return n.calc(1, 2); }, {{2, 0}, {3, 0}, {5, 1.01L}, {6, 0.2L}, {1, 1.01L}}},
    };
    for (const Case& c : cases)
        expectComponents(c.set(), c.expected, c.what);
}

TEST(CcPricesForEditNB, PriceColumns)
{
    Norm n;
    n.norma.EditSourcePrices(1).SetValue(2, 100);
    n.norma.EditSourcePrices(1).SetValue(3, 50);
    n.norma.EditSourcePrices(1).SetValue(5, 30);
    // The norm has no resource lines, so column 4 comes from its own prices alone: 100 + 50 + 30 =
    // 180, plus the 20 under key 9070.
    n.norma.EditSourcePrices(1).SetValue(9070, 20);
    EXPECT_THROW(CcPrices::CalcForEditNB(n.norma, 1, 1, 0, false, false), CcExc_PricesForEditNB_NotSet);
    EXPECT_THROW(CcPrices::CalcForEditNB(n.norma, 1, 1, 5, false, false), CcExc_PricesForEditNB_Wrong);
    expectComponents(CcPrices::CalcForEditNB(n.norma, 1, 1, 4, false, false), {{1, 180 + 20}}, "own prices");
    // With this parameter on, level values 301 and 302 join the set and its total: 180 + 10 + 5 +
    // 20 = 215.
    n.params().SetFlag(cSmeta::spUkrupFromFile, 1);
    n.norma.EditLevelValues(1).SetValue(301, 10);
    n.norma.EditLevelValues(1).SetValue(302, 5);
    n.norma.SetAccrualBases(2, 2);
    expectComponents(CcPrices::CalcForEditNB(n.norma, 1, 1, 4, false, false), {{301, 10}, {302, 5}, {1, 180 + 15 + 20}},
                     "with overheads and profit");
}

} // namespace prices_for_norma_test
