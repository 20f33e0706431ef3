// The estimate fills its ending: amounts by letter, the direct-cost line and
// the lines of a norm's work type by base type, type-2 amounts from the
// resource lines, and a whole estimate with sections worked out by hand.

#include "core/CTArray.h"
#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

#include "KonzovkaBuilder.h"
#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace smeta_konzovka_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

using Components = std::map<int, long double>;

// The costs of the lines a work type can have.
constexpr const char* kCosts = "ScurlegfokhmdWvynptzTZ";

// Components of a norm's third price set (both levels).
const Components kPrices = {{0, 500}, {1, 100},    {2, 40},     {3, 20},      {4, 8},   {5, 30},   {7, 2},    {8, 3},
                            {10, 4},  {11, 6},     {12, 5},     {111, 7},     {112, 9}, {113, 11}, {301, 12}, {302, 13},
                            {321, 1}, {322, 1.5L}, {331, 0.5L}, {332, 0.25L}, {900, 1}, {8005, 14}};

// An estimate with fixed accruals that takes norms with ready-made price sets, so the tests can
// call AddNormaToKonzovka directly, without Calc. The price components nearly all have different
// values, which lets an expected amount point back to the component it came from.
struct Fixture {
    ParamSmeta smeta;

    explicit Fixture(char base)
    {
        prepareSmeta(smeta, base);
        smeta.SetRoundSets(calcRoundSets());
        // Kind 'K' is a factor and '%' a share. Accrual 8 turns component 12 into 5 x 2 = 10,
        // while accrual 23 takes 10 % of 100 = 10. These numbers enter nearly every expected
        // figure below, so a change here means working the tables out again.
        const struct {
            int number;
            long double value;
            char kind;
        } accruals[] = {{8, 2, 'K'},   {12, 50, '%'},   {21, 15, '%'},   {23, 10, '%'}, {24, 20, '%'},
                        {25, 30, '%'}, {26, 3, 'K'},    {27, 5, '%'},    {28, 40, '%'}, {29, 60, '%'},
                        {31, 50, '%'}, {35, 0.5L, 'K'}, {36, 0.25L, 'K'}};
        for (const auto& a : accruals)
            smeta.GetNachisForChange().Set(a.number, accrual(a.value, a.kind));
    }
    // Writes the calculated price set itself instead of prices per unit, so nothing has to be
    // calculated before the norm is added to an ending. Passing a shorter price list leaves
    // components out, but the level values 301, 302 and 7 are set regardless.
    CcNorma& addNorma(const char* determinant, const Components& prices = kPrices)
    {
        CcNorma norma(&smeta);
        norma.Set("Е1-1", split("Е", "1", "1", "1"), "м3", 1, "", false);
        // The local norm ends with this method, so the edits below go through the reference to the
        // element the estimate holds.
        CcNorma& stored = static_cast<CcNorma&>(smeta.InsertElement(norma));
        stored.GetOpredRowRW() = opredRow(determinant);
        // Both levels get equal prices, so a case run at level 2 differs from level 1 only by the
        // rules for the level and by the level values, which are set for level 1 alone.
        for (const unsigned char level : {1, 2}) {
            for (const auto& [key, value] : prices)
                stored.EditQuantityPrices(level).SetValue(key, value);
        }
        // These differ on purpose from the price set's 12, 13 and 2 under the same numbers, so a
        // figure shows which source was read: work type "8" expects 77 on its "v" line, the other
        // types that fill "v" expect 2.
        stored.EditLevelValues(1).SetValue(301, 10);
        stored.EditLevelValues(1).SetValue(302, 8);
        stored.EditLevelValues(1).SetValue(7, 77);
        stored.SetNumbers(1, 1, false);
        return stored;
    }
};

// A type-1 ending: the direct-cost line under key 1, then one line per cost of the work type.
CcKonzovka endingFor(unsigned char workType)
{
    CcKonzovka ending = makeKonzovka(1, {{1, 128}});
    // The line for kCosts[i] gets key 10 + i, clear of the direct-cost line's key 1. The checks
    // find a line again by the same index, so the order of kCosts and this offset belong together.
    for (int i = 0; kCosts[i]; ++i) {
        CcKonzLine line;
        line.SetLineType('s');
        line.SetWorkAndCost(workType, static_cast<unsigned char>(kCosts[i]));
        ending.SetLine(10 + i, line);
    }
    // No Calc runs in the tests that use this ending, so its values are emptied and section 0 is
    // made current here, before a norm is added.
    ending.ResetValues(false);
    ending.SetCurRazdel(0);
    return ending;
}

// Positions in a determinant count from 0. Position 7 gives the work type; position 6 decides, for
// a blank work type, what fills "r"; a "1" at position 5 adds the "h" line to work type "1". Each
// case lists only the costs it expects, and the rest are checked to be 0.
TEST(CcSmetaKonzovka, LinesOfEachWorkType)
{
    struct Case {
        char base;
        const char* determinant;
        unsigned char level;
        Components byCost; // column 1 of the line of each cost; the others stay 0
    };
    // Goes through unsigned char so that a key equals the unsigned cost code used for the lookup
    // in the loop, whether or not plain char is signed.
    const auto c = [](char cost) { return static_cast<int>(static_cast<unsigned char>(cost)); };
    // In the first case "g" is accrual 27's 5 % of the direct costs plus the five lines before it:
    // 100 + 10 + 20 + 30 + 40 + 50 = 250, giving 12.5. In the second, "r" is 3 x 6 = 18 instead of
    // 30, so the base is 238 and "g" 11.9. For base "4", "T" and "Z" are 13 and 51 at level 1 but
    // 7 and 48 at level 2: lower by just the 6 and 3 of the missing "t" and "z" lines.
    const Case cases[] = {
        {'G',
         "      1 ",
         1,
         {{c('S'), 100},
          {c('c'), 10},
          {c('u'), 20},
          {c('r'), 30},
          {c('l'), 40},
          {c('e'), 50},
          {c('g'), 12.5L},
          {c('f'), 10}}},
        // "2" at position 6: accrual 26 times component 11.
        {'G',
         "      2 ",
         1,
         {{c('S'), 100},
          {c('c'), 10},
          {c('u'), 20},
          {c('r'), 18},
          {c('l'), 40},
          {c('e'), 50},
          {c('g'), 11.9L},
          {c('f'), 10}}},
        {'G',
         "       1",
         1,
         {{c('f'), 10}, {c('S'), 100}, {c('o'), 7}, {c('k'), 9}, {c('v'), 2}, {c('n'), 12}, {c('p'), 13}}},
        {'G',
         "     1 1",
         1,
         {{c('f'), 10},
          {c('S'), 100},
          {c('o'), 7},
          {c('k'), 9},
          {c('h'), 100},
          {c('v'), 2},
          {c('n'), 12},
          {c('p'), 13}}},
        {'G', "     1 2", 1, {{c('S'), 100}, {c('m'), 30}, {c('v'), 2}, {c('n'), 12}, {c('p'), 13}}},
        {'G', "       3", 1, {{c('S'), 100}, {c('v'), 2}, {c('n'), 12}, {c('p'), 13}}},
        {'G', "       4", 1, {{c('f'), 10}, {c('S'), 100}, {c('d'), 11}, {c('v'), 2}, {c('n'), 12}, {c('p'), 13}}},
        {'G', "       5", 1, {{c('S'), 100}, {c('v'), 2}, {c('n'), 12}, {c('p'), 13}}},
        {'G', "       6", 1, {{c('S'), 100}, {c('v'), 2}, {c('n'), 12}, {c('p'), 13}}},
        {'G', "       7", 1, {{c('S'), 100}, {c('v'), 2}, {c('n'), 12}, {c('p'), 13}}},
        {'G', "       8", 1, {{c('W'), 100}, {c('v'), 77}}},
        {'G', "       9", 1, {{c('S'), 100}, {c('y'), 50}, {c('v'), 2}, {c('n'), 12}, {c('p'), 13}}},
        {'G', "       :", 1, {{c('S'), 100}, {c('v'), 2}, {c('n'), 12}, {c('p'), 13}}},
        {'G', "       ;", 1, {}},
        {'4',
         "       9",
         1,
         {{c('S'), 100},
          {c('v'), 2},
          {c('n'), 12},
          {c('t'), 6},
          {c('z'), 3},
          {c('p'), 13},
          {c('T'), 13},
          {c('Z'), 51}}},
        // At level 2 accruals 35 and 36 are left out.
        {'4', "       3", 2, {{c('S'), 100}, {c('v'), 2}, {c('n'), 12}, {c('p'), 13}, {c('T'), 7}, {c('Z'), 48}}},
        {'4', "       :", 1, {}},
        {'M', "        ", 1, {{c('W'), 500}}},
    };
    for (const Case& test : cases) {
        Fixture f(test.base);
        // The level is set on the estimate here and on the ending below; the two have to agree for
        // the case to test one level throughout.
        f.smeta.SetPriceLevel(test.level);
        CcNorma& norma = f.addNorma(test.determinant);
        // Reads the eighth character, so a determinant in the table must have at least eight. A
        // blank there stands for the work type written '_' on the ending's lines.
        const unsigned char code = static_cast<unsigned char>(test.determinant[7]);
        const unsigned char workType = code == ' ' ? '_' : code;
        CcKonzovka ending = endingFor(workType);
        ending.SetLevel(test.level);
        EXPECT_TRUE(f.smeta.AddNormaToKonzovka(ending, norma));
        const std::string what = std::string(1, test.base) + " '" + test.determinant + "'";
        for (int i = 0; kCosts[i]; ++i) {
            const unsigned char cost = static_cast<unsigned char>(kCosts[i]);
            // A cost missing from the table is expected to be 0, so an amount that lands on a
            // wrong line fails the case as surely as a missing one.
            const auto expected = test.byCost.find(cost);
            EXPECT_EQ(decimal(ending.GetLine(10 + i).GetValue(1)),
                      decimal(expected == test.byCost.end() ? 0.0L : expected->second))
                << what << ", cost " << kCosts[i];
        }
        // The direct-cost line takes every norm, whatever its work type.
        const CcKonzLine& direct = ending.GetLine(1);
        // Only column 1 depends on the base: "M" takes component 0 (500), the others component 1
        // (100). The expected columns hold even for the cases whose cost lines all stay empty.
        const Components columns = {{1, test.base == 'M' ? 500 : 100},
                                    {2, 40},
                                    {3, 20},
                                    {4, 8},
                                    {5, 3},
                                    {6, 4},
                                    {7, 30},
                                    {8, 1},
                                    {11, 2},
                                    {12, 1},
                                    {13, 0.5L},
                                    {14, 1.5L},
                                    {15, 0.25L}};
        for (const auto& [column, value] : columns)
            EXPECT_EQ(decimal(direct.GetValue(column)), decimal(value)) << what << ", column " << column;
    }
}

// Besides its amount, a line records the rate behind it and the norms that rate applies to.
// GetDiapsText turns these into text: "%=" for a percentage, "k=" for a factor, then the norms'
// numbers.
TEST(CcSmetaKonzovka, RateEntriesOfTheLines)
{
    Fixture f('G');
    CcNorma& norma = f.addNorma("      1 ");
    CcKonzovka ending = endingFor('_');
    f.smeta.AddNormaToKonzovka(ending, norma);
    // Captures the ending by reference, so a later call sees the norm count set in between.
    const auto textOf = [&](char cost) {
        return ending.FindLineByRZ('_', static_cast<unsigned char>(cost))
            ->GetDiapsText(0, false, false, 0)
            .toStdString();
    };
    EXPECT_EQ(textOf('c'), "(%=10 - по стр. 1)");
    EXPECT_EQ(textOf('g'), "(%=5 - по стр. 1)");
    EXPECT_EQ(textOf('f'), "(k=2 - по стр. 1)");
    // With one norm counted, the rate of norm 1 covers all there are, and the text drops the list
    // of norms. Before the count is set the list is written out.
    ending.SetNormsCount(1, 1, 0);
    EXPECT_EQ(textOf('f'), "(k=2)");

    // Without accrual 23 in effect the "c" line stays empty and A23 counts 0 in A27.
    Fixture off('G');
    // Two ways for an accrual to have no effect: 23 is present with the value 0, while 8 is
    // removed altogether.
    off.smeta.GetNachisForChange().Set(23, accrual(0, '%'));
    off.smeta.GetNachisForChange().Remove(8);
    CcNorma& other = off.addNorma("      1 ");
    CcKonzovka second = endingFor('_');
    off.smeta.AddNormaToKonzovka(second, other);
    EXPECT_EQ(second.FindLineByRZ('_', 'c')->GetValue(1), 0.0L);
    EXPECT_EQ(second.FindLineByRZ('_', 'c')->GetTypeHH(), 0);
    // 5 % of 100 + 0 + 20 + 30 + 40 + 50 = 240; with the "c" line's 10 it would be 12.5.
    EXPECT_EQ(decimal(second.FindLineByRZ('_', 'g')->GetValue(1)), decimal(parse("12")));
    // No accrual 8 anywhere: the neutral 1.
    EXPECT_EQ(second.FindLineByRZ('_', 'f')->GetValue(1), 5.0L);
    // The factor 1 still multiplies component 12 (5 x 1 = 5) but is not recorded as a rate, so
    // there is no text.
    EXPECT_EQ(second.FindLineByRZ('_', 'f')->GetDiapsText(0, false, false, 0).toStdString(), "");

    // Overheads and profit of zero are no rate entries; "1" without component 12 has no "f".
    Fixture zero('G');
    // The price set holds only component 1. The level values still carry 301 = 10, so it is the
    // missing amount, not a missing rate, that keeps "n" without an entry.
    CcNorma& empty = zero.addNorma("       1", {{1, 100}});
    CcKonzovka third = endingFor('1');
    zero.smeta.AddNormaToKonzovka(third, empty);
    EXPECT_EQ(third.FindLineByRZ('1', 'n')->GetTypeHH(), 0);
    EXPECT_EQ(third.FindLineByRZ('1', 'f')->GetValue(1), 0.0L);
}

// Amounts by letter are gathered apart from the lines: work type ";" fills no cost line in base
// "G", yet its amounts are complete.
TEST(CcSmetaKonzovka, AmountsByLetter)
{
    struct Case {
        char base;
        Components expected; // amount letter (code page 1251) -> amount
    };
    const Case cases[] = {
        {'G',
         {{0xC0, 100},
          {0xC2, 2},
          {0xC3, 40},
          {0xC8, 20},
          {0xC6, 8},
          {0xCC, 30},
          {'T', 3},
          {'C', 4},
          {'W', 14},
          {'H', 12},
          {'P', 13},
          {'D', 1},
          {'E', 0.5L},
          {'Z', 1.5L},
          {'Y', 0.25L},
          {0xD8, 5}}},
        // Base "M": "А" and "В" from the price set, the rest from the norm's own prices; no C, W, Ш.
        {'M',
         {{0xC0, 500},
          {0xC2, 2},
          {0xC3, 41},
          {0xC8, 0},
          {0xC6, 0},
          {0xCC, 0},
          {'T', 0},
          {'H', 12.5L},
          {'P', 0},
          {'D', 0},
          {'E', 0},
          {'Z', 0},
          {'Y', 0}}},
    };
    for (const Case& c : cases) {
        Fixture f(c.base);
        CcNorma& norma = f.addNorma("       ;");
        // Changes the norm's own prices after the price set was filled. Base "G" still expects 40
        // and 12 from the set, base "M" the 41 and 12.5 written here, which tells the two sources
        // apart.
        norma.GetPricesByLevel(1).SetValue(2, 41);
        norma.GetPricesByLevel(1).SetValue(301, 12.5L);
        CcKonzovka ending = endingFor('1');
        f.smeta.AddNormaToKonzovka(ending, norma);
        const CcPrices& amounts = ending.GetRazdelPrices(0, 0);
        for (const auto& [letter, value] : c.expected)
            EXPECT_EQ(decimal(amounts.GetValue(letter)), decimal(value)) << c.base << ", letter " << letter;
        // Letters with amount 0 count too: base "G" must hold 16 letters and base "M" 13, nine of
        // them zero. This catches an extra letter, which the loop above would not notice.
        EXPECT_EQ(amounts.Count(), static_cast<int>(c.expected.size())) << c.base;
    }
    // With no norm every norm of the estimate is added; excluded letters are passed over.
    Fixture f('G');
    f.addNorma("       ;");
    f.addNorma("       ;");
    CcPrices amounts;
    CcExcludedLetters excluded;
    excluded.SetValue(0xC0, true);
    // A null norm means the whole estimate: two norms with wages of 40 give 80 under 0xC3. The
    // excluded letter must be absent, not merely 0.
    f.smeta.AddNormaPrices(amounts, nullptr, &excluded, 0);
    EXPECT_FALSE(amounts.Contains(0xC0));
    EXPECT_EQ(amounts.GetValue(0xC3), 80.0L);
}

// Covers where the material amount comes from when the estimate has one or two price levels, then
// two special inputs: an element that is not a norm, and a norm with a short determinant.
TEST(CcSmetaKonzovka, Type2AmountsAndOtherElements)
{
    for (const unsigned char levels : {1, 2}) {
        Fixture f('G');
        f.smeta.SetPriceLevelCount(levels);
        CcNorma& norma = f.addNorma("       1");
        // Three lines of 7 each, the last one marked. With two levels only the unmarked ones
        // count, 7 + 7 = 14 and not 21; with one level the lines are passed over and component 5
        // gives 30.
        for (const unsigned char mark : {0, 0, 1}) {
            CcResource line(&f.smeta, &norma);
            line.Set("С101-0001", split("С", "101", "1", "1"), "", "", 1, false, mark);
            norma.AddResourceLine(line).EditTotalPrices(1).SetValue(1, 7);
        }
        CcKonzovka ending = makeKonzovka(2, {{1, 128}, {2, 's', "", "", "", 0, {}, {}, kLevelBoth, '1', 'S'}});
        EXPECT_TRUE(f.smeta.AddNormaToKonzovka(ending, norma));
        const CcPrices& amounts = ending.GetRazdelPrices(0, 0);
        // Two levels: the unmarked lines of price type "М" stand for the norm's component 5.
        EXPECT_EQ(amounts.GetValue(kTypeM), levels == 2 ? 14.0L : 30.0L) << int(levels);
        EXPECT_EQ(amounts.GetValue(0xC0), 100.0L) << int(levels);
        // For a type-2 ending, adding a norm collects amounts only. Its lines get their values
        // later from formulas over those amounts, as EstimateWithAType2Ending shows.
        EXPECT_EQ(ending.GetLine(1).GetPrices(0).Count(), 0) << "type 2 fills no lines";
        EXPECT_EQ(ending.GetLine(2).GetPrices(0).Count(), 0);
    }
    Fixture f('G');
    CcKonzovka ending = endingFor('1');
    CcSmetaRazdel razdel;
    // A section element is accepted with true and leaves both the amounts and the lines empty.
    EXPECT_TRUE(f.smeta.AddNormaToKonzovka(ending, razdel));
    EXPECT_EQ(ending.GetRazdelPrices(0, 0).Count(), 0);
    EXPECT_EQ(ending.GetLine(1).GetPrices(0).Count(), 0);

    // A determinant shorter than eight positions fails after the amounts and the direct-cost line.
    CcNorma& shortRow = f.addNorma("   ");
    // The exception comes after part of the work, and nothing is rolled back: the amounts and the
    // direct-cost line keep this norm's 100. A caller that catches it cannot treat the norm as not
    // added.
    EXPECT_THROW(f.smeta.AddNormaToKonzovka(ending, shortRow), std::out_of_range);
    EXPECT_EQ(ending.GetRazdelPrices(0, 0).GetValue(0xC0), 100.0L);
    EXPECT_EQ(ending.GetLine(1).GetValue(1), 100.0L);
}

// An estimate of base type "G" that calculates its norms at level 1.
void prepareEstimate(ParamSmeta& smeta)
{
    prepareSmeta(smeta, 'G');
    smeta.SetRoundSets(calcRoundSets());
    smeta.GetNachisForChange().Set(46, accrual(100));
}

// A norm of the quantity whose wages per unit are given, at the end of the estimate.
CcNorma& addEstimateNorma(ParamSmeta& smeta, long double quantity, long double wages, const char* determinant)
{
    CcNorma norma(&smeta);
    norma.Set("Е1-1", split("Е", "1", "1", "1"), "м3", quantity, "", false);
    norma.GetOpredRowRW() = opredRow(determinant);
    norma.EditSourcePrices(1).SetValue(2, wages);
    return static_cast<CcNorma&>(smeta.InsertElement(norma));
}

// Three norms of work type "1" in two sections; every figure worked out from
// the norms' prices and rates.
TEST(CcSmetaKonzovka, EstimateOfThreeNorms)
{
    ParamSmeta smeta;
    prepareEstimate(smeta);
    const struct {
        long double quantity, wages, machines, machinists, materials, overheads, profit;
    } norms[] = {{2, 100, 50, 20, 30, 10, 8}, {1, 40, 10, 0, 50, 10, 8}, {3, 10, 0, 0, 20, 15, 8}};
    int n = 0;
    for (const auto& row : norms) {
        // The section element goes in before the third norm. The first two norms, with no section
        // element ahead of them, form section 0, and the third falls into section 1.
        if (n++ == 2)
            smeta.InsertElement(CcSmetaRazdel());
        CcNorma& norma = addEstimateNorma(smeta, row.quantity, row.wages, "       1 ");
        CcPrices& source = norma.EditSourcePrices(1);
        source.SetValue(3, row.machines);
        source.SetValue(4, row.machinists);
        source.SetValue(5, row.materials);
        norma.EditLevelValues(1).SetValue(301, row.overheads);
        norma.EditLevelValues(1).SetValue(302, row.profit);
        norma.SetAccrualBases(2, 2); // both on wages
    }
    CcKonzovka given = makeKonzovka(1, {{1, 128},
                                        {2, 's', "", "", "", 0, {}, {}, kLevelBoth, '1', 'n'},
                                        {3, 's', "", "", "", 0, {}, {}, kLevelBoth, '1', 'p'},
                                        {4, 's', "1+2+3", "1", "1", 0, {}, {}, kLevelBoth, 0, 0, "1"}});
    given.GetShapka().Set(1, CcShapLine());
    smeta.SetKonzovka(&given, true);
    smeta.Calc(false);
    // The results are read from the ending the estimate holds, not from the one passed in.
    CcKonzovka& ending = *smeta.GetKonzovka();

    // Direct costs 2 x 180 + 100 + 3 x 30; wages 200 + 40 + 30; materials 60 + 50 + 60.
    EXPECT_EQ(ending.GetCurRazdel(), -1);
    EXPECT_EQ(ending.GetLastRazdel(), 1);
    const CcKonzLine& direct = ending.GetLine(1);
    // Machinists' wages (column 4, 2 x 20 = 40) are already inside machine operation, so they are
    // not added again: 270 + 110 + 170 = 550.
    const Components columns = {{1, 550}, {2, 270}, {3, 110}, {4, 40}, {7, 170}};
    for (const auto& [column, value] : columns)
        EXPECT_EQ(decimal(direct.GetValue(column)), decimal(value)) << column;
    EXPECT_EQ(decimal(direct.GetRazdelPrices(0, 1).GetValue(1)), decimal(460.0L));
    EXPECT_EQ(decimal(direct.GetRazdelPrices(1, 1).GetValue(1)), decimal(90.0L));
    // Overheads 10 % of 200 and 40, 15 % of 30; profit 8 % of 270.
    EXPECT_EQ(decimal(ending.GetLine(2).GetValue(1)), decimal(parse("28.5")));
    EXPECT_EQ(decimal(ending.GetLine(3).GetValue(1)), decimal(parse("21.6")));
    // Section -1 stands for the whole estimate, where two rates occur and each has to name its
    // norms. Within one section a single rate covers all the norms, so the next two texts have no
    // list.
    EXPECT_EQ(ending.GetLine(2).GetDiapsText(-1, false, false, 0).toStdString(),
              "(%=10 - по стр. 1, 2; %=15 - по стр. 3)");
    EXPECT_EQ(ending.GetLine(2).GetDiapsText(0, false, false, 0).toStdString(), "(%=10)");
    EXPECT_EQ(ending.GetLine(2).GetDiapsText(1, false, false, 0).toStdString(), "(%=15)");
    EXPECT_EQ(ending.GetLine(3).GetDiapsText(-1, false, false, 0).toStdString(), "(%=8)");
    // The total line by its formula, in section 0 and over the estimate.
    EXPECT_EQ(decimal(ending.GetLine(4).GetRazdelPrices(0, 1).GetValue(1)), decimal(parse("503.2")));
    EXPECT_EQ(decimal(ending.GetLine(4).GetValue(1)), decimal(parse("600.1")));
    // Totals are kept in thousands and rounded: 600.1 becomes 0.6001 and then 0.6. The type-2
    // test's 0.025 shows that three decimals survive.
    EXPECT_EQ(decimal(ending.GetTotals(1).GetValue(1)), decimal(parse("0.6")));
    EXPECT_EQ(decimal(ending.GetTotals(1).GetValue(0)), decimal(parse("0.6")));
    EXPECT_EQ(decimal(ending.GetShapka().Get(1).GetPrices(1).GetValue(1)), decimal(parse("600.1")));
    EXPECT_EQ(ending.GetNormsCount(-1), 3);
    EXPECT_EQ(ending.GetNormsCount(0), 2);
    EXPECT_EQ(ending.GetNormsCount(1), 1);
    // The amounts: wages "Г" by section and in all.
    EXPECT_EQ(decimal(ending.GetRazdelPrices(1, -1).GetValue(0xC3)), decimal(270.0L));
    EXPECT_EQ(decimal(ending.GetRazdelPrices(1, 1).GetValue(0xC3)), decimal(30.0L));

    // A second calculation starts from empty values.
    smeta.Calc(true);
    // Values left over from the first run would double the total to 1200.2.
    EXPECT_EQ(decimal(smeta.GetKonzovka()->GetLine(4).GetValue(1)), decimal(parse("600.1")));
}

// A type-2 ending reads the amounts by letter: wages "Г" of each section and of the whole.
TEST(CcSmetaKonzovka, EstimateWithAType2Ending)
{
    ParamSmeta smeta;
    prepareEstimate(smeta);
    const struct {
        long double quantity, wages;
    } norms[] = {{2, 10}, {1, 5}};
    for (const auto& row : norms) {
        // Three positions are enough here, although a type-1 ending throws on such a determinant:
        // a type-2 ending does not sort the norm into lines by work type.
        addEstimateNorma(smeta, row.quantity, row.wages, "   ");
        // A section element follows each norm, so the second norm opens section 1 and the estimate
        // ends with a section that has no norms. That empty section must not disturb the figures
        // or the norm count of 2.
        smeta.InsertElement(CcSmetaRazdel());
    }
    CcKonzovka given = makeKonzovka(2, {{1, 's', "Г", "", "S"}, {2, '%', "1", "", "", 10}});
    smeta.SetKonzovka(&given, true);
    smeta.Calc(false);
    CcKonzovka& ending = *smeta.GetKonzovka();
    const CcKonzLine& wages = ending.GetLine(1);
    EXPECT_EQ(wages.GetRazdelPrices(0, 1).GetValue(1), 20.0L);
    EXPECT_EQ(wages.GetRazdelPrices(1, 1).GetValue(1), 5.0L);
    EXPECT_EQ(wages.GetValue(1), 25.0L);
    EXPECT_EQ(decimal(ending.GetLine(2).GetValue(1)), decimal(parse("2.5")));
    EXPECT_EQ(decimal(ending.GetTotals(1).GetValue(1)), decimal(parse("0.025")));
    EXPECT_EQ(decimal(ending.GetTotals(1).GetValue(0)), decimal(parse("0.025")));
    EXPECT_EQ(ending.GetNormsCount(-1), 2);
}

} // namespace smeta_konzovka_test
