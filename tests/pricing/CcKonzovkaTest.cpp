// The estimate ending: its lines by section and level, the rate texts, the
// look-ups, the section steps, the line calculation by ending type with its
// formulas, the totals and the header.

#include "pricing/CcKonzovka.h"
#include "core/CcExc.h"

#include "KonzovkaBuilder.h"
#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace konzovka_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// Builds a norm with its number among all norms and its number among the non-zero ones. Without
// the second argument both are the same; 0 marks a zero norm, which has no place in the non-zero
// numbering.
ScKonzTypeHHNorm normNo(int number, int nonZero = -1)
{
    ScKonzTypeHHNorm norm;
    norm.Number = number;
    norm.NonZeroNumber = nonZero < 0 ? number : nonZero;
    norm.Zero = nonZero == 0;
    return norm;
}

std::string text(const Str::CStr& s)
{
    return s.toStdString();
}

TEST(CcKonzLine, SectionsLevelsAndCoefficient)
{
    // This line has no owner, so section numbers are taken literally. A new line already has
    // sections -1 and 0 at both levels; 1 is past the end and -2 is before the start.
    CcKonzLine line;
    for (unsigned char level : {1, 2})
        EXPECT_EQ(line.GetLastRazdel(level), 0);
    EXPECT_EQ(line.GetLastColumnRazdel(), 0);
    EXPECT_THROW(line.GetRazdelPrices(0, 3), CcExc_KonzLineWrongPriceLevel);
    EXPECT_THROW(line.GetRazdelPrices(1, 1), CcExc_KonzovkaRazdelOutOfRange);
    EXPECT_THROW(line.GetRazdelPrices(-2, 1), CcExc_KonzovkaRazdelOutOfRange);

    CcValues columns;
    // Key -1 of the column values holds the line's coefficient, not a column. GetCoef reads it
    // from there.
    columns.SetValue(-1, 1.5L);
    // SetRazdel only appends: with last section 0 it takes 1, but refuses 3, which would leave a
    // gap, and 0, which already exists. The level is given too, so level 2 does not grow along.
    EXPECT_THROW(line.SetRazdel(3, CcPrices(), columns, 1), CcExc_KonzovkaRazdelOutOfRange);
    EXPECT_THROW(line.SetRazdel(0, CcPrices(), columns, 1), CcExc_KonzovkaRazdelOutOfRange);
    line.SetRazdel(1, CcPrices(), columns, 1);
    EXPECT_EQ(line.GetLastRazdel(1), 1);
    EXPECT_EQ(line.GetLastRazdel(2), 0);
    EXPECT_EQ(line.GetCoef(1), 1.5L);

    // Section -15 is the owner's current one: no entry -1 gives 0, a missing section throws.
    CcKonzovka ending;
    ending.SetLine(1, CcKonzLine());
    ending.SetCurRazdel(0);
    EXPECT_EQ(ending.GetLine(1).GetCoef(), 0.0L);
    ending.GetLine(1).GetRazdelColumnValues(0).SetValue(-1, 2);
    EXPECT_EQ(ending.GetLine(1).GetCoef(-15), 2.0L);
    // With the sections gone, looking up the current one must throw instead of giving 0. The owner
    // is set again so that the current section can still be asked for.
    ending.GetLine(1).Clear(true);
    ending.GetLine(1).SetOwner(&ending);
    EXPECT_THROW(ending.GetLine(1).GetCoef(), CcExc_KonzovkaRazdelOutOfRange);
}

TEST(CcKonzLine, GivenValuesGoToTheNextSection)
{
    CcKonzovka ending = makeKonzovka(1, {{1, 'z'}});
    ending.AddRazdel(-10);
    CcKonzLine& line = ending.GetLine(1);
    // Given values move up one section: the 7 under section -1 becomes a price of section 0, and
    // the 9 under section 0 a price of section 1. Section -1 itself receives no prices.
    line.GetRazdelColumnValues(-1).SetValue(2, 7);
    line.GetRazdelColumnValues(0).SetValue(3, 9);
    line.TakeGivenValues();
    for (unsigned char level : {1, 2}) {
        EXPECT_EQ(line.GetRazdelPrices(0, level).GetValue(2), 7.0L);
        EXPECT_FALSE(line.GetRazdelPrices(0, level).Contains(-1)) << "the coefficient stays a column value";
        EXPECT_EQ(line.GetRazdelPrices(-1, level).Count(), 0);
    }
    // The section was added at level 1 only.
    EXPECT_EQ(line.GetRazdelPrices(1, 1).GetValue(3), 9.0L);
    // Taking the values does not create a section: level 2 still ends at 0, so the 9 has no place
    // there.
    EXPECT_EQ(line.GetLastRazdel(2), 0);
    // In a type-2 ending a "z" line is no given line.
    ending.SetKonzType(2);
    EXPECT_FALSE(line.IsGivenLine());
}

TEST(CcKonzLine, RateTexts)
{
    struct Case {
        const char* what;
        unsigned char kind;
        std::vector<std::pair<long double, std::vector<int>>> rates;
        int normsInSection;
        const char* expected;
    };
    // Numbers are joined into a range from three in a row, so 4, 5 stays a list and 4, 5, 6
    // becomes 4-6. The list is left out when the rate covers every norm of the section. Kind 1 is
    // written as a coefficient and skips 0 and 1, which leaves 1.15 alone in its case; kind 2 is
    // written as a percentage and skips 0.
    const Case cases[] = {
        {"two numbers", 2, {{120, {4, 5}}}, 12, "(%=120 - по стр. 4, 5)"},
        {"three make a range", 2, {{120, {4, 5, 6}}}, 12, "(%=120 - по стр. 4-6)"},
        {"four make a range", 2, {{120, {4, 5, 6, 7}}}, 12, "(%=120 - по стр. 4-7)"},
        {"two ranges", 2, {{120, {4, 5, 6, 8, 9, 10}}}, 12, "(%=120 - по стр. 4-6, 8-10)"},
        {"mixed", 2, {{120, {1, 2, 3, 5, 7, 8, 9, 10}}}, 12, "(%=120 - по стр. 1-3, 5, 7-10)"},
        {"every norm", 2, {{85.5L, {1, 2, 3}}}, 3, "(%=85.5)"},
        {"coefficients 0 and 1 only", 1, {{1, {1}}, {0, {2}}}, 3, ""},
        {"coefficient", 1, {{1.15L, {2}}, {1, {1}}}, 3, "(k=1.15 - по стр. 2)"},
        {"zero percentage", 2, {{0, {1}}}, 3, ""},
        {"ordered by first number", 2, {{50, {3}}, {90, {1}}}, 5, "(%=90 - по стр. 1; %=50 - по стр. 3)"},
        {"same first number, both", 2, {{90, {2, 3}}, {50, {2}}}, 5, "(%=50 - по стр. 2; %=90 - по стр. 2, 3)"},
    };
    for (const Case& c : cases) {
        CcKonzovka ending = makeKonzovka(1, {{1, 'h'}});
        // The count decides whether the numbers are printed: three norms at 85.5 in a section of
        // three give no list, while the same three in a section of twelve would.
        ending.SetNormsCount(c.normsInSection, c.normsInSection, 0);
        CcKonzLine& line = ending.GetLine(1);
        for (const auto& [rate, numbers] : c.rates) {
            for (int number : numbers)
                line.AddTypeHHNorm(rate, c.kind, normNo(number), 1, 0);
        }
        EXPECT_EQ(text(line.GetDiapsText(0, false, false, 0)), c.expected) << c.what;
    }
}

TEST(CcKonzLine, RateTextsBySectionAndZeroNorms)
{
    CcKonzovka ending = makeKonzovka(1, {{1, 'n'}});
    CcKonzLine& line = ending.GetLine(1);
    // Kind 3 does not record a zero amount, kind 2 does.
    line.AddTypeHHNorm(80, 3, normNo(1), 0, 0);
    EXPECT_EQ(line.GetTypeHHValues(0).Count(), 0);
    EXPECT_EQ(line.GetTypeHH(), 0);
    line.AddTypeHHNorm(80, 3, normNo(1), 10, 0);
    // Norm 2 is a zero norm and is recorded through kind 2, while its neighbours use kind 3. All
    // three share the rate 80, and the texts below show them merged under one percentage.
    line.AddTypeHHNorm(80, 2, normNo(2, 0), 0, 0);
    line.AddTypeHHNorm(80, 3, normNo(3, 2), 10, 0);
    ending.AddRazdel(-10);
    ending.SetCurRazdel(1);
    line.AddTypeHHNorm(60, 3, normNo(4, 3), 10, 0);
    // The arguments are the count of all norms, the count of non-zero norms and the section, with
    // -1 for the whole ending. Section 0 has 3 norms, 2 of them non-zero, and the ending has 4 and
    // 3.
    ending.SetNormsCount(3, 2, 0);
    ending.SetNormsCount(1, 1, 1);
    ending.SetNormsCount(4, 3, -1);
    EXPECT_EQ(text(line.GetDiapsText(0, false, false, 0)), "(%=80)");
    EXPECT_EQ(text(line.GetDiapsText(1, false, false, 0)), "(%=60)");
    // Rate 80 covers all 3 norms of section 0 but only 3 of the 4 in the ending, so here the
    // numbers are needed.
    EXPECT_EQ(text(line.GetDiapsText(-1, false, false, 0)), "(%=80 - по стр. 1-3; %=60 - по стр. 4)");
    // Skipping zero norms: norm 2 disappears and section 0 is complete with two.
    EXPECT_EQ(text(line.GetDiapsText(-1, true, true, 0)), "(%=80 - по стр. 1, 2; %=60 - по стр. 3)");
    // The second flag chooses the numbering. Without it the norms left after skipping keep their
    // own numbers 1, 3 and 4; with it they are renumbered 1, 2 and 3.
    EXPECT_EQ(text(line.GetDiapsText(-1, true, false, 0)), "(%=80 - по стр. 1, 3; %=60 - по стр. 4)");
    // Norms 1 and 3 are compared with the non-zero count 2, not with 3, so the section counts as
    // complete and the list is dropped.
    EXPECT_EQ(text(line.GetDiapsText(0, true, false, 0)), "(%=80)");
    EXPECT_EQ(text(line.GetDiapsText(0, false, false, 2)), "") << "nothing recorded at level 2";
}

TEST(CcKonzovka, AFreshEnding)
{
    CcKonzovka ending;
    EXPECT_EQ(ending.GetKonzType(), 0);
    EXPECT_EQ(ending.GetLevel(), 1);
    EXPECT_EQ(ending.GetCurRazdel(), -1);
    EXPECT_EQ(ending.GetLastRazdel(), 0);
    for (unsigned char level : {1, 2}) {
        EXPECT_NO_THROW(ending.GetRazdelPrices(level, -1));
        EXPECT_NO_THROW(ending.GetRazdelPrices(level, 0));
        EXPECT_THROW(ending.GetRazdelPrices(level, 1), CcExc_KonzovkaRazdelOutOfRange);
    }
    EXPECT_THROW(ending.GetTotals(3), CcExc_KonzovkaWrongPriceLevel);
    EXPECT_THROW(ending.GetLine(1), CcExc_KonzovkaOutOfRange);
    EXPECT_THROW(ending.CalcLine(1, true), CcExc_KonzovkaTypeNotDefined);
}

TEST(CcKonzovka, LookUpsByLetterAndByWorkType)
{
    CcKonzovka ending = makeKonzovka(1, {{5, 128},
                                         {7, 129},
                                         {9, 's', "", "", "", 0, {}, {}, kLevelBoth, '1', 'S'},
                                         {11, 'n', "", "", "", 0, {}, {}, kLevelBoth, '1', 'S'},
                                         {13, 'h', "H"}});
    // With letter addressing on, a small key is turned into a line type instead of a stored key: 1
    // means type 128 and 2 means 129, although these lines are stored under 5 and 7.
    ending.SetLetterAddressing(true, false);
    EXPECT_EQ(ending.GetLine(1).GetLineType(), 128) << "key 1 names type 128";
    EXPECT_EQ(ending.GetLine(2).GetLineType(), 129);
    EXPECT_THROW(ending.GetLine(3), CcExc_KonzovkaOutOfRange);
    // The second flag makes letters work as keys as well: 'h' finds the line stored under 13 by
    // its type.
    ending.SetLetterAddressing(true, true);
    EXPECT_EQ(ending.GetLine('h').GetLineType(), 'h');

    // The higher key of a pair wins; the index survives letter addressing.
    CcKonzLine* line = ending.FindLineByRZ('1', 'S');
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLineType(), 'n');
    EXPECT_EQ(ending.FindLineByRZ('2', 'S'), nullptr);
    // Storing a line drops the index.
    CcKonzLine replacement;
    replacement.SetLineType('m');
    replacement.SetWorkAndCost('1', 'S');
    ending.SetLine(15, replacement);
    EXPECT_EQ(ending.FindLineByRZ('1', 'S')->GetLineType(), 'm');

    // An accrual value right after the lines were stored reaches the "h" line of its letter.
    ending.AddTypeHHValue(15, 2, normNo(1), 10, 'H', 0);
    // No line has the letter X, so this value is dropped without an exception. The count of 1
    // below proves that it did not land on the H line.
    ending.AddTypeHHValue(25, 2, normNo(1), 10, 'X', 0);
    // Letter addressing must be off again before 13 can be used as a stored key.
    ending.SetLetterAddressing(false, false);
    EXPECT_TRUE(ending.GetLine(13).GetTypeHHValues(1).Contains(15));
    EXPECT_EQ(ending.GetLine(13).GetTypeHHValues(1).Count(), 1);

    // A section past the end is brought back to the last one instead of throwing: 5 becomes 0
    // here, and 2 after two sections were added.
    ending.SetCurRazdel(5);
    EXPECT_EQ(ending.GetCurRazdel(), 0);
    ending.AddRazdel(-10);
    ending.AddRazdel(-10);
    ending.SetCurRazdel(5);
    EXPECT_EQ(ending.GetCurRazdel(), 2);
}

TEST(CcKonzovka, CopyCarriesLinesButNotNormCounts)
{
    CcKonzovka ending = makeKonzovka(3, {{1, 's', "", "", "", 0, {10}}});
    ending.SetNormsCount(4, 3, 0);
    CcKonzovka copy(ending);
    EXPECT_EQ(copy.GetKonzType(), 3);
    // The copied lines and the header must point to the copy. With the old owner they would
    // resolve the current section through another ending, which may be gone by then.
    EXPECT_EQ(copy.GetLine(1).GetOwner(), &copy);
    EXPECT_EQ(copy.GetLine(1).GetValue(1), 10.0L);
    EXPECT_EQ(copy.GetNormsCount(0), 0);
    EXPECT_EQ(copy.GetShapka().GetKonzovka(), &copy);
}

TEST(CcKonzovka, MoveFirstColumnAndFillShapka)
{
    CcKonzovka ending = makeKonzovka(1, {{1, 's', "", "", "", 0, {5}, {}, kLevelBoth, 0, 0, "1"},
                                         {2, 's', "", "  1 S", "", 0, {7, 2}, {}, kLevelBoth, 0, 0, "2"},
                                         {3, 's', "", "", "", 0, {0, 0, 4}, {}, kLevelBoth, 0, 0, "2 lines"},
                                         {4, 's', "", "", "", 0, {8}, {}, kLevelBoth, 0, 0, "0"},
                                         {5, 's', "", "", "", 0, {8}, {}, kLevelBoth, 0, 0, "x"},
                                         {6, 's', "", "", "", 0, {8}, {}, kLevelBoth, 0, 0, "9"}});
    for (int number : {1, 2})
        ending.GetShapka().Set(number, CcShapLine());
    // In a rule text the position is the target column and the character says what goes there. "
    // 1 S" has '1' in third place, so the 7 moves from column 1 to column 3 and its old entry is
    // removed.
    ending.MoveFirstColumn();
    EXPECT_EQ(ending.GetLine(1).GetValue(1), 5.0L) << "line 1 keeps its column 1";
    EXPECT_FALSE(ending.GetLine(2).GetPrices(0).Contains(1));
    EXPECT_EQ(ending.GetLine(2).GetValue(3), 7.0L);
    EXPECT_EQ(ending.GetLine(6).GetValue(1), 8.0L) << "no rules: nothing moves";

    ending.FillShapka();
    // The header line is chosen by the number at the start of the text, so "2 lines" also means 2.
    // Values of lines naming the same header line are added up.
    EXPECT_EQ(ending.GetShapka().Get(1).GetPrices(1).GetValue(1), 5.0L);
    // Line 2's "S" column 5 holds nothing (0); line 3 gives its first non-zero value.
    EXPECT_EQ(ending.GetShapka().Get(2).GetPrices(1).GetValue(1), 4.0L);
    EXPECT_EQ(ending.GetShapka().Count(), 2) << "lines naming 0, no number or no header line add nothing";

    // Type 3 takes column 7, falling back to the first non-zero value.
    CcKonzovka type3 = makeKonzovka(3, {{1, 's', "", "", "", 0, {1, 0, 0, 0, 0, 0, 6}, {}, kLevelBoth, 0, 0, "1"},
                                        {2, 's', "", "", "", 0, {2}, {}, kLevelBoth, 0, 0, "1"}});
    type3.GetShapka().Set(1, CcShapLine());
    type3.FillShapka();
    EXPECT_EQ(type3.GetShapka().Get(1).GetPrices(1).GetValue(1), 8.0L);
}

TEST(CcKonzovka, LinesOfTypes134)
{
    // Line 3 = 1 + 2 in column 1 and the sum of its other columns in column 5.
    CcKonzovka ending = makeKonzovka(1, {{1, 's', "", "", "", 0, {100.004L}},
                                         {2, 's', "", "", "", 0, {50}},
                                         {3, 's', "1+2", "1   S", "", 0, {0, 3, 4}},
                                         {4, '%', "", "", "", 20, {100, 50}},
                                         {5, '%', "", "", "", 0, {100, 50}},
                                         {6, 'n', "", "", "", 0, {100}},
                                         {7, 'n', "", "", "", 4, {100, 10}},
                                         {8, 'k', "", "", "", 1.5L, {3.333L}},
                                         {9, '!', "", "", "", 0, {1}},
                                         {10, 'p', "3", "1", "", 0, {1}}});
    ending.CalcLines(false, false);
    const CcKonzLine& l3 = ending.GetLine(3);
    EXPECT_EQ(decimal(l3.GetValue(1)), decimal(150.0L)) << "rounded for its column";
    EXPECT_EQ(decimal(l3.GetValue(5)), decimal(157.0L));
    EXPECT_EQ(ending.GetLine(4).GetValue(1), 20.0L);
    EXPECT_EQ(ending.GetLine(4).GetValue(2), 10.0L);
    EXPECT_EQ(ending.GetLine(5).GetValue(1), 100.0L) << "coefficient 0 keeps the values";
    EXPECT_EQ(ending.GetLine(6).GetValue(1), 100.0L) << "no division by 0";
    EXPECT_EQ(decimal(ending.GetLine(7).GetValue(2)), decimal(parse("2.5")));
    EXPECT_EQ(decimal(ending.GetLine(8).GetValue(1)), decimal(parse("5")));
    EXPECT_EQ(ending.GetLine(10).GetValue(1), 1.0L) << "type p is no line type of ending type 1";
    // Lines whose type has no rule in this ending keep their values but are still marked as
    // calculated.
    for (int key = 1; key <= 10; ++key)
        EXPECT_TRUE(ending.GetLine(key).IsCalculated()) << key;

    // In type 3 "p" lines are calculated, "!" lines are not, values round to 3 decimals.
    CcKonzovka type3 = makeKonzovka(
        3, {{1, 's', "", "", "", 0, {1.23456L}}, {2, 'p', "1+1", "1", "", 0, {0}}, {3, 'k', "", "", "", 2, {1.0006L}}});
    type3.CalcLines(false, false);
    // The source value enters unrounded: 1.23456 * 2 = 2.46912 gives 2.469, while rounding it to
    // 1.235 first would give 2.470.
    EXPECT_EQ(decimal(type3.GetLine(2).GetValue(1)), decimal(parse("2.469")));
    EXPECT_EQ(decimal(type3.GetLine(3).GetValue(1)), decimal(parse("2.001")));
}

TEST(CcKonzovka, FormulaEdgeCases)
{
    struct Case {
        const char* what;
        const char* formula;
        unsigned char mode;
        const char* expected;
    };
    // The mode decides which price level each reference reads. "5-5" is 10 - 100 = -90 in mode 1
    // and 100 - 10 = 90 in mode 2. "1+2+5" in mode 1 is 10 from level 1 plus 22 from level 2, and
    // the third reference adds nothing. Broken syntax and division by zero give 0 instead of an
    // exception.
    const Case cases[] = {
        {"sum", "1+2", 0, "30"},
        {"no digits", "()", 0, "0"},
        {"syntax error", "1+*2", 0, "0"},
        {"division by zero", "1/4", 0, "0"},
        {"mode 1: level 1 minus level 2", "5-5", 1, "-90"},
        {"mode 2: level 2 minus level 1", "5-5", 2, "90"},
        {"mode 3: level 1 twice", "5-5", 3, "0"},
        {"mode 1: a third reference has no value", "1+2+5", 1, "32"},
    };
    for (const Case& c : cases) {
        CcKonzovka ending = makeKonzovka(1, {{1, 's', "", "", "", 0, {10}, {11}},
                                             {2, 's', "", "", "", 0, {20}, {22}},
                                             {4, 's'},
                                             {5, 's', "", "", "", 0, {10}, {100}}});
        EXPECT_EQ(decimal(ending.CalcFormula(c.formula, 1, c.mode)), decimal(parse(c.expected))) << c.what;
    }
    // "1.5" names lines 1 and 5: without a line 5 it fails, with it line 5 is calculated first.
    CcKonzovka without = makeKonzovka(1, {{1, 's'}});
    EXPECT_THROW(without.CalcFormula("1.5", 1, 0), CcExc_KonzovkaOutOfRange);
    CcKonzovka with = makeKonzovka(1, {{1, 's'}, {5, 's'}});
    // The result does not matter here. Evaluating a formula calculates the lines it names, and
    // that side effect is what is checked.
    with.CalcFormula("1.5", 1, 0);
    EXPECT_TRUE(with.GetLine(5).IsCalculated());
}

TEST(CcKonzovka, CircularReferences)
{
    CcKonzovka ending = makeKonzovka(1, {{1, 's', "2", "1"}, {2, 's', "1", "1"}, {3, 's', "3+1", "1"}});
    EXPECT_THROW(ending.CalcLines(false, false), CcExc_KonzFormulaCircularReference);
    // A fresh calculation forgets the keys left by the exception.
    ending.GetLine(2).SetFormula("");
    EXPECT_NO_THROW(ending.CalcLine(1, true));
    EXPECT_THROW(ending.CalcLine(3, true), CcExc_KonzFormulaCircularReference);

    CcKonzovka type2 = makeKonzovka(2, {{1, 's', "2"}, {2, 's', "1"}}, 2);
    EXPECT_THROW(type2.CalcLines(false, false), CcExc_KonzFormulaCircularReference);
}

TEST(CcKonzovka, LinesOfType2)
{
    // Every calculated line starts from 0: line 1 takes the amount "A".
    const auto lines = [](unsigned char level) {
        return makeKonzovka(2,
                            {{1, 's', "A"},
                             {2, 'b', "1", "", "", 0, {}, {}},
                             {3, 'p', "1", "", "", 0, {}, {}},
                             {4, 's', "1", "", "", 0, {}, {}, kLevelCurrent},
                             {5, 's', "M"},
                             {6, 'n', "1", "", "", 0},
                             {7, '%', "1", "", "", 50},
                             {8, 'z', "", "", "", 7},
                             {9, 't', "1-1"},
                             {10, 'd', "1", "", "", 3, {}, {}, kLevelBase},
                             {11, 'x', "", "", "", 0, {5}, {5}}},
                            level);
    };
    CcKonzovka one = lines(1);
    // In a type-2 ending a letter in a formula reads an amount from the ending's own prices, so
    // the amounts must be set before the lines are calculated.
    one.GetRazdelPrices(1, 0).SetValue('A', 10);
    one.GetRazdelPrices(1, 0).SetValue('M', 12.5L);
    one.CalcLines(false, false);
    struct Expect {
        int key;
        const char* level1;
    };
    for (const Expect& e : std::initializer_list<Expect>{
             {1, "10"}, {2, "0"}, {3, "10"}, {4, "0"}, {5, "12.5"}, {6, "0"}, {7, "5"}, {8, "7"}, {9, "0"}, {10, "30"}})
        EXPECT_EQ(decimal(one.GetLine(e.key).GetRazdelPrices(0, 1).GetValue(1)), decimal(parse(e.level1))) << e.key;

    CcKonzovka two = lines(2);
    two.GetRazdelPrices(1, 0).SetValue('A', 10);
    two.GetRazdelPrices(2, 0).SetValue('A', 100);
    two.GetRazdelPrices(1, 0).SetValue('M', 12.5L);
    two.GetRazdelPrices(2, 0).SetValue('M', 60);
    two.CalcLines(false, false);
    struct Expect2 {
        int key;
        const char* level1;
        const char* level2;
    };
    for (const Expect2& e : std::initializer_list<Expect2>{{1, "10", "100"},
                                                           {2, "10", "10"},
                                                           {3, "10", "10"},
                                                           {4, "0", "100"},
                                                           {5, "12.5", "60"},
                                                           {6, "0", "0"},
                                                           {7, "5", "50"},
                                                           {8, "7", "7"},
                                                           {9, "90", "90"},
                                                           {10, "30", "0"},
                                                           {11, "0", "0"}}) {
        EXPECT_EQ(decimal(two.GetLine(e.key).GetRazdelPrices(0, 1).GetValue(1)), decimal(parse(e.level1))) << e.key;
        EXPECT_EQ(decimal(two.GetLine(e.key).GetRazdelPrices(0, 2).GetValue(1)), decimal(parse(e.level2))) << e.key;
    }
    // The calculation fills both levels but must leave the ending's current level as it was.
    EXPECT_EQ(two.GetLevel(), 2);

    // Kept lines: with keepKept a data line keeps its values.
    CcKonzovka kept = makeKonzovka(2, {{1, 128, "M", "", "", 0, {3}}});
    // The line is marked as calculated by hand, so its 3 counts as a finished value. No amount M
    // is set, so a real recalculation gives 0, which tells the two calls below apart.
    kept.GetLine(1).SetCalculated();
    kept.CalcLines(true, true);
    EXPECT_EQ(kept.GetLine(1).GetValue(1), 3.0L);
    kept.CalcLines(true, false);
    EXPECT_EQ(kept.GetLine(1).GetValue(1), 0.0L);
}

TEST(CcKonzovka, Totals)
{
    CcKonzovka type1 = makeKonzovka(1, {{1, 's', "", "", "1 3", 0, {1234.5L, 0, 500}},
                                        {2, 's', "", "", "2  4", 0, {0, 2000.4L, 0, 3000}},
                                        {3, 's', "", "", " 3 x", 0, {0, 0, 7}}});
    type1.CalcTotals();
    const CcPrices& t = type1.GetTotals(0);
    EXPECT_EQ(decimal(t.GetValue(1)), decimal(parse("3.235")));
    EXPECT_EQ(decimal(t.GetValue(2)), decimal(parse("0.007")));
    EXPECT_EQ(decimal(t.GetValue(3)), decimal(parse("0.5")));
    EXPECT_EQ(decimal(t.GetValue(4)), decimal(parse("3")));
    // Total 0 is the sum of the others: 3.235 + 0.007 + 0.5 + 3 = 6.742.
    EXPECT_EQ(decimal(t.GetValue(0)), decimal(parse("6.742")));

    // Type 2: "п" adds the level-1 column 1 to total 4 of the current level.
    CcKonzovka type2 =
        makeKonzovka(2, {{1, 's', "", "", "\xEF", 0, {2000}, {9000}}, {2, 's', "", "", "S", 0, {1000}, {5000}}}, 2);
    type2.CalcTotals();
    // The 2000 comes from level 1, not the 9000 of level 2, and goes to total 4 although the
    // letter stands in first place. "S" adds the 5000 of the current level to total 1.
    EXPECT_EQ(type2.GetTotals(2).GetValue(4), 2.0L);
    EXPECT_EQ(type2.GetTotals(2).GetValue(1), 5.0L);
    EXPECT_EQ(type2.GetTotals(2).GetValue(0), 7.0L);
    EXPECT_EQ(type2.GetTotals(1).Count(), 0);
}

TEST(CcKonzovka, SectionsSumAndAddingEndings)
{
    CcKonzovka ending = makeKonzovka(1, {{1, 's', "", "", "", 0, {10, 1}}, {2, 'z', "", "", "", 0, {4}}});
    // The section argument -10 follows the current section: this 3 goes to section 0 and the later
    // 2 to section 1, which is why the sum under -1 is 5.
    ending.GetRazdelPrices(0, -10).SetValue(192, 3);
    ending.AddRazdel(-10);
    ending.SetCurRazdel(1);
    EXPECT_EQ(ending.GetLastRazdel(), 1);
    ending.GetLine(1).Value(1) = 5;
    ending.GetLine(2).Value(1) = 6;
    ending.GetRazdelPrices(0, -10).SetValue(192, 2);
    // Section -1 holds the sums over the sections. It is made current so that GetValue below reads
    // the sums and not the values of section 1.
    ending.SetCurRazdel(-1);
    ending.SumRazdels();
    EXPECT_EQ(ending.GetLine(1).GetValue(1), 15.0L);
    EXPECT_EQ(ending.GetLine(1).GetValue(2), 1.0L);
    EXPECT_EQ(ending.GetLine(2).GetValue(1), 0.0L) << "a given line is not summed";
    EXPECT_EQ(ending.GetRazdelPrices(0, -1).GetValue(192), 5.0L);

    CcKonzovka total = makeKonzovka(1, {{1, 's'}, {2, 'z'}, {3, 's'}});
    total.SetCurRazdel(-1);
    total.AddKonzovka(ending);
    // Adding the same ending twice gives 15 + 15 = 30, so values are added to what is there and
    // not overwritten.
    total.AddKonzovka(ending);
    EXPECT_EQ(total.GetLine(1).GetValue(1), 30.0L);
    EXPECT_TRUE(total.GetLine(1).IsCalculated());
    EXPECT_EQ(total.GetLine(2).GetValue(1), 0.0L);
    EXPECT_FALSE(total.GetLine(3).IsCalculated()) << "no such line in the other ending";
}

TEST(CcKonzovka, EndingsCalculateOnSeparateThreads)
{
    // Each ending keeps its own formula state: deep chains on two threads at once.
    const auto run = [](long double base, long double* result) {
        // Many short rounds make it likely that both threads are inside a formula at the same
        // moment. An exception leaving this function would end the whole test program.
        for (int round = 0; round < 200; ++round) {
            CcKonzovka ending = makeKonzovka(1, {{1, 's', "", "", "", 0, {base}}});
            for (int key = 2; key <= 30; ++key) {
                CcKonzLine line;
                line.SetLineType('s');
                line.SetFormula(QString::number(key - 1) + "+1");
                // Without this rule for column 1, the formula would have no column to write its
                // result to.
                line.GetCalcCols().SetValue(1, '1');
                ending.SetLine(key, line);
            }
            ending.ResetValues(false);
            ending.SetCurRazdel(0);
            // The base is written after the reset and after section 0 is made current, since Value
            // writes to the current section.
            ending.GetLine(1).Value(1) = base;
            ending.CalcLines(false, false);
            *result = ending.GetLine(30).GetValue(1);
        }
    };
    // Each thread writes to its own variable, and both are read only after the joins, so the test
    // itself shares no data.
    long double a = 0;
    long double b = 0;
    std::thread first(run, 1.0L, &a);
    std::thread second(run, 100.0L, &b);
    first.join();
    second.join();
    // Line k is line k - 1 plus line 1: every number of a formula names a line.
    EXPECT_EQ(a, 30.0L);
    EXPECT_EQ(b, 3000.0L);
}

} // namespace konzovka_test
