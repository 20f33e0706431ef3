/*
 * Checks which accrual takes effect when the norm's set, the estimate's set and the neutral value
 * compete for one number, and from which values on that accrual counts as active. The estimate's
 * set is filled through one helper, then GetNachislenie, the view over the same two sets and
 * IsNachislenieActive are asked about single numbers. Two smaller subjects share the file: a
 * correction set read at a key it does not hold, and calculation indexes handed to a collector
 * together with their section.
 */
#include "pricing/CcNachislenie.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using namespace LocalSmetaCalculation;
using pricing_test::StandInCollector;

// The base value is half the value, so a result that mixes the two up is noticed: 3 gives base
// value 1.5 and text "3".
CcNachislenie accrual(long double value, char kind, const char* name, unsigned char inBasePrice = 0)
{
    CcNachislenie a;
    a.SetValue(value);
    a.SetBaseValue(value / 2);
    a.SetValueText(Str::FloatToStr(value));
    a.SetKind(kind);
    a.SetName(name);
    a.SetInBasePrice(inBasePrice);
    return a;
}

TEST(CcNachislenie, NewClearedAndNeutral)
{
    // The fields are filled with something other than their fresh state first, so the comparison
    // with a new object shows that Clear() resets them.
    CcNachislenie a = accrual(5, '%', "Н5", 1);
    a.Clear();
    EXPECT_EQ(a, CcNachislenie());
    EXPECT_EQ(a.GetValue(), 0.0L);
    EXPECT_EQ(a.GetKind(), '0');

    const CcNachis none;
    // An empty set answers with 1, not with the 0 of a cleared accrual, so a price multiplied by
    // it stays as it is.
    const CcNachislenie neutral = none.GetValue(12);
    EXPECT_EQ(neutral.GetValue(), 1.0L);
    EXPECT_EQ(neutral.GetBaseValue(), 1.0L);
    EXPECT_EQ(neutral.GetValueText(), "1.0");
    EXPECT_EQ(neutral.GetKind(), '0');
    EXPECT_TRUE(neutral.GetName().isEmpty());
    EXPECT_EQ(neutral.IsFormula(), 0);
    EXPECT_FALSE(neutral.IsKoef() || neutral.IsPercent());
}

TEST(CcNachislenie, ValueTextIsAFormulaUnlessANumber)
{
    // A sign and a decimal point still make a number. A decimal comma does not, and neither does
    // empty text, so "1,5" and "" both count as formulas.
    const struct {
        const char* text;
        unsigned char formula;
    } cases[] = {{"100.0", 0}, {"-1.5", 0}, {"7", 0}, {"1,5", 1}, {"1.2*3", 1}, {"Н1+2", 1}, {"", 1}};
    for (const auto& c : cases) {
        CcNachislenie a;
        a.SetValueText(c.text);
        EXPECT_EQ(a.IsFormula(), c.formula) << c.text;
        EXPECT_EQ(a.GetValueText(), c.text);
    }
    // The explicit flag overrides the detection: the same text gave 1 in the table above and gives
    // 0 here.
    CcNachislenie given;
    given.SetValueText("1.2*3", false);
    EXPECT_EQ(given.IsFormula(), 0);
}

// The norm's own accrual over the estimate's over the neutral one; the norm's
// takes the kind and name of the estimate's accrual of the number.
TEST(CcNachislenie, TheAccrualInEffect)
{
    // Number 10 is in both sets: the result takes 20 from the norm but '%' and "Н10" from the
    // estimate, not 'K' and "своя". Number 30 is only in the norm, so its own '%' and name give
    // way to '0' and an empty name.
    CcNachis smeta;
    smeta.Set(10, accrual(15, '%', "Н10"));
    smeta.Set(11, accrual(1.2L, 'K', "Н11"));
    CcNachis norma;
    norma.Set(10, accrual(20, 'K', "своя"));
    norma.Set(30, accrual(3, '%', "своя 30", 1));

    const struct {
        int number;
        long double value;
        char kind;
        const char* name;
        unsigned char from;
    } cases[] = {
        {10, 20, '%', "Н10", kNachislFromNorma},
        {11, 1.2L, 'K', "Н11", kNachislFromSmeta},
        {30, 3, '0', "", kNachislFromNorma},
        {12, 1, '0', "", kNachislNeutral},
    };
    for (const auto& c : cases) {
        // 99 is none of the expected sources, so the call has to write the output itself.
        unsigned char from = 99;
        const CcNachislenie a = GetNachislenie(norma, smeta, c.number, &from);
        EXPECT_EQ(a.GetValue(), c.value) << c.number;
        EXPECT_EQ(a.GetKind(), c.kind) << c.number;
        EXPECT_EQ(a.GetName(), QString::fromUtf8(c.name)) << c.number;
        EXPECT_EQ(from, c.from) << c.number;

        // The view must answer as the merged copy does, field by field, or callers would get
        // different prices depending on which of the two they use.
        const CcNachislenieView view(norma, smeta, c.number);
        EXPECT_EQ(view.Copy(), a) << c.number;
        EXPECT_EQ(view.GetValue(), a.GetValue());
        EXPECT_EQ(view.GetBaseValue(), a.GetBaseValue());
        EXPECT_EQ(view.GetInBasePrice(), a.GetInBasePrice());
        EXPECT_EQ(view.GetKind(), a.GetKind());
        EXPECT_EQ(view.GetName(), a.GetName());
        EXPECT_EQ(view.From(), c.from);
    }
    // The norm's own values stay its own apart from kind and name.
    const CcNachislenie own = GetNachislenie(norma, smeta, 30);
    EXPECT_EQ(own.GetBaseValue(), 1.5L);
    EXPECT_EQ(own.GetInBasePrice(), 1);
    EXPECT_EQ(own.GetValueText(), "3");
    EXPECT_EQ(norma.GetValue(10).GetKind(), 'K'); // the stored accrual is not changed
}

// The rule of every accrual group, with values around its bounds.
TEST(CcNachislenie, InEffectByNumber)
{
    // By the values tried, the groups are active for: not 1; above 0; only 2; not 1; above 0;
    // neither 0 nor 1; not negative and not 1; above 0 and not 1. Being in the base price makes
    // the second and fourth groups active at each value tried and changes nothing for the others.
    const std::vector<int> groups[] = {
        {0, 1, 2, 3, 4, 41},
        {10, 11, 13, 14, 17},
        {15, 16},
        {19},
        {21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 35, 36},
        {37},
        {47, 48},
        {5, 12, 18, 20, 29, 32, 38, 40, 46, 49, 100},
    };
    // In effect for the values -1, 0, 0.5, 1, 2; then the same with the
    // accrual contained in the base price.
    const char* expected[] = {
        "TTTFT TTTFT", "FFTTT TTTTT", "FFFFT FFFFT", "TTTFT TTTTT",
        "FFTTT FFTTT", "TFTFT TFTFT", "FTTFT FTTFT", "FFTFT FFTFT",
    };
    const long double values[] = {-1, 0, 0.5L, 1, 2};
    for (int g = 0; g < 8; ++g) {
        for (const int number : groups[g]) {
            for (int inBase = 0; inBase < 2; ++inBase) {
                for (int v = 0; v < 5; ++v) {
                    CcNachis smeta;
                    smeta.Set(number, accrual(values[v], '%', "", static_cast<unsigned char>(inBase)));
                    // Each string is five letters, a space and five letters, hence the step of 6:
                    // value 0.5 in the base price reads position 1 * 6 + 2 = 8.
                    const bool active = expected[g][inBase * 6 + v] == 'T';
                    EXPECT_EQ(IsNachislenieActive(CcNachis(), smeta, number), active)
                        << "number " << number << " value " << double(values[v]) << " in base " << inBase;
                }
            }
        }
    }
    // The neutral accrual (value 1) is in effect where a value above 0 is enough.
    for (int number = 0; number < 60; ++number) {
        // Only the second and fourth-index groups have 'T' for value 1 outside the base price.
        // Numbers listed in no group, such as 6 or 50, must come out inactive.
        bool active = false;
        for (const int g : {1, 4})
            active = active || std::count(groups[g].begin(), groups[g].end(), number) > 0;
        EXPECT_EQ(IsNachislenieActive(CcNachis(), CcNachis(), number), active) << number;
    }
}

TEST(CcPopravs, MissingComponentIsTheEmptyCorrection)
{
    CcPopravs popravs;
    popravs.Set(2, {1.5L, '*', "К=1.5"});
    EXPECT_EQ(popravs.GetValue(2).operation, '*');
    // Operation 0 means no correction. Reading the key must not create it, which the Contains
    // check below confirms.
    const cPopravs::Poprav empty = popravs.GetValue(3);
    EXPECT_EQ(empty.value, 0.0L);
    EXPECT_EQ(empty.operation, 0);
    EXPECT_TRUE(empty.text.isEmpty());
    EXPECT_FALSE(popravs.Contains(3));
}

TEST(CcCalcIndex, AddedUnderItsKeyWithItsSectionOnce)
{
    StandInCollector collector;
    CcValues values;
    values.Set(1, 5.5L);
    values.Set(301, 1.1L);
    CcCalcIndex first(&collector, "01-01", "Смета 1", values);
    CcCalcIndex second(&collector, "01-02", "Смета 2", values);
    const CcCalcIndexRazdel razdel("ОБ1", "Объект 1");

    AddCalcIndex(collector, "k1", first, razdel);
    // The section code is already known, so nothing is inserted again and the first name stays.
    // The section code is also written into the caller's index, not just the stored one.
    AddCalcIndex(collector, "k2", second, CcCalcIndexRazdel("ОБ1", "другое имя"));
    EXPECT_EQ(first.GetRazdelCode(), "ОБ1");
    ASSERT_EQ(collector.indexes.size(), 2u);
    EXPECT_EQ(collector.indexes.at("k2").GetNumber(), "01-02");
    EXPECT_EQ(collector.indexes.at("k1").GetRazdelCode(), "ОБ1");
    EXPECT_EQ(collector.indexes.at("k1").GetValues().GetValue(301), 1.1L);
    EXPECT_EQ(collector.inserts, 1);
    EXPECT_EQ(collector.razdels.at("ОБ1").GetName(), "Объект 1");

    // Clear() empties the data but keeps the collector pointer, so the index can be filled and
    // added again.
    first.Clear();
    EXPECT_TRUE(first.GetNumber().isEmpty() && first.GetName().isEmpty() && first.GetRazdelCode().isEmpty());
    EXPECT_EQ(first.GetValues().Count(), 0);
    EXPECT_EQ(first.GetCollector(), &collector);
}

} // namespace
