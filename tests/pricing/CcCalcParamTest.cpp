/*
 * Checks a parameter value that carries a type tag, and two sets that keep such values under
 * numbers. A read must ask for the type last written, otherwise CcExc_CalcParamTypeMismatch is
 * thrown. The first set takes its defaults from Reset, while the second starts empty. In the first
 * set, SetKoefText also evaluates the text and stores the result in a paired coefficient, so one
 * call changes two entries.
 */
#include "pricing/CcCalcParam.h"

#include "core/CcExc.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace LocalSmetaCalculation;
using cSmeta::ESmetaParamsSP;

// The cast lets the tests loop over plain ints and pass numbers outside the set, such as 49 and
// -1.
ESmetaParamsSP sp(int number)
{
    return static_cast<ESmetaParamsSP>(number);
}

TEST(CcCalcParam, ReadsOnlyAsTheTypeItHolds)
{
    CcCalcParam param;
    EXPECT_EQ(param.GetType(), CcCalcParam::None);
    EXPECT_THROW(param.GetFlag(), CcExc_CalcParamTypeMismatch);
    EXPECT_THROW(param.GetText(), CcExc_CalcParamTypeMismatch);

    param.SetInt(7);
    EXPECT_EQ(param.GetInt(), 7);
    EXPECT_THROW(param.GetFlag(), CcExc_CalcParamTypeMismatch);
    EXPECT_THROW(param.GetNumber(), CcExc_CalcParamTypeMismatch);

    // Another type replaces the tag; the other fields stay.
    param.SetNumber(2.5L);
    EXPECT_EQ(param.GetNumber(), 2.5L);
    EXPECT_THROW(param.GetInt(), CcExc_CalcParamTypeMismatch);

    param.SetText("x");
    const CcCalcParam copy = param;
    EXPECT_EQ(copy.GetText(), "x");
    param.SetFlag(1);
    EXPECT_EQ(param.GetFlag(), 1);
    // Overwriting the source with a flag must not reach the copy made before it.
    EXPECT_EQ(copy.GetText(), "x");

    // The exception is caught as its base class, so the message must be readable without knowing
    // the concrete type.
    try {
        param.GetText();
        FAIL();
    } catch (const CcExc& e) {
        EXPECT_EQ(e.GetText(), QString::fromUtf8("Некорректный тип параметра расчета."));
        EXPECT_TRUE(e.PlaceText().isEmpty());
    }
}

// Every number after a reset: its type and default; 21 to 23, 27, 45 and 46 absent.
TEST(CcSmetaParams, DefaultsAfterReset)
{
    CcSmetaParams params;
    params.SetFlag(cSmeta::spBurBase, 1);
    // No integer default is 9, so the loop below would notice a Reset that kept old values.
    params.SetInt(cSmeta::spIndexSource, 9);
    params.Reset();

    const std::set<int> flagsOne = {25, 26, 43};
    const std::set<int> ints = {0, 14, 15, 17, 29};
    const std::set<int> numbers = {5, 6, 19, 35, 36, 37, 38};
    const std::set<int> texts = {20, 39, 40, 41, 42};
    const std::set<int> absent = {21, 22, 23, 27, 45, 46};
    // Numbers in none of the four sets are flags: 25 must read as 1 and 24 as 0, and asking either
    // for an integer throws.
    for (int n = 0; n < cSmeta::kParamCount; ++n) {
        if (absent.count(n)) {
            EXPECT_FALSE(params.Contains(sp(n))) << n;
            EXPECT_THROW(params.GetFlag(sp(n)), CcExc_CalcParamTypeMismatch) << n;
        } else if (ints.count(n)) {
            EXPECT_EQ(params.GetInt(sp(n)), n == 14 || n == 15 ? 1 : 0) << n;
            EXPECT_THROW(params.GetFlag(sp(n)), CcExc_CalcParamTypeMismatch) << n;
        } else if (numbers.count(n)) {
            EXPECT_EQ(params.GetNumber(sp(n)), n == 19 ? 0.0L : 1.0L) << n;
        } else if (texts.count(n)) {
            EXPECT_EQ(params.GetText(sp(n)), n == 20 ? "" : "1.0") << n;
        } else {
            EXPECT_EQ(params.GetFlag(sp(n)), flagsOne.count(n) ? 1 : 0) << n;
            EXPECT_THROW(params.GetInt(sp(n)), CcExc_CalcParamTypeMismatch) << n;
        }
    }
    EXPECT_EQ(params.Count(), cSmeta::kParamCount - 6);

    params.SetFlag(cSmeta::spBurBase, 1);
    EXPECT_EQ(params.GetFlag(cSmeta::spBurBase), 1);
    EXPECT_THROW(params.GetFlag(sp(49)), CcExc_CalcParamTypeMismatch);
    // Writing is checked like reading: a number outside the set throws instead of adding an entry.
    EXPECT_THROW(params.SetFlag(sp(49), 1), CcExc_CalcParamTypeMismatch);
    EXPECT_THROW(params.GetFlag(sp(-1)), CcExc_CalcParamTypeMismatch);
}

TEST(CcSmetaParams, FormulaTextsSetTheirCoefficients)
{
    const struct {
        ESmetaParamsSP text;
        ESmetaParamsSP koef;
    } pairs[] = {{cSmeta::spNRBaseKoefText, cSmeta::spNRBaseKoef},
                 {cSmeta::spNRCurrentKoefText, cSmeta::spNRCurrentKoef},
                 {cSmeta::spSPBaseKoefText, cSmeta::spSPBaseKoef},
                 {cSmeta::spSPCurrentKoefText, cSmeta::spSPCurrentKoef}};
    // A fresh set for each pair keeps the other three coefficients at 1, so a text wired to the
    // wrong coefficient is noticed.
    for (const auto& p : pairs) {
        CcSmetaParams params;
        params.Reset();
        EXPECT_TRUE(params.SetKoefText(p.text, "3/2"));
        EXPECT_EQ(params.GetText(p.text), "3/2");
        EXPECT_EQ(params.GetNumber(p.koef), 1.5L);
        for (const auto& other : pairs) {
            if (other.koef != p.koef) {
                EXPECT_EQ(params.GetNumber(other.koef), 1.0L) << other.koef;
            }
        }
        // A text that is no formula is kept and leaves the coefficient.
        EXPECT_FALSE(params.SetKoefText(p.text, "1,2*"));
        EXPECT_EQ(params.GetText(p.text), "1,2*");
        EXPECT_EQ(params.GetNumber(p.koef), 1.5L);
        // Spaces around the number are accepted, and the 1.5 left by the earlier formula is
        // replaced.
        EXPECT_TRUE(params.SetKoefText(p.text, " 1.15 "));
        EXPECT_EQ(params.GetNumber(p.koef), 1.15L);
    }
    CcSmetaParams params;
    params.Reset();
    // Only the text parameters are accepted here. Given a coefficient's own number, the call
    // returns false and the 2 is not stored.
    EXPECT_FALSE(params.SetKoefText(cSmeta::spNRBaseKoef, "2"));
    EXPECT_EQ(params.GetNumber(cSmeta::spNRBaseKoef), 1.0L);
}

TEST(CcNormaParams, FiveSlots)
{
    CcNormaParams params;
    EXPECT_EQ(params.Count(), 0);
    params.SetText(static_cast<cNorma::ENormaParamsNP>(0), "");
    // A stored 0 is still an entry and counts, unlike a slot that was never set.
    params.SetNumber(static_cast<cNorma::ENormaParamsNP>(3), 0);
    EXPECT_EQ(params.Count(), 2);
    EXPECT_EQ(params.GetText(static_cast<cNorma::ENormaParamsNP>(0)), "");
    EXPECT_THROW(params.SetFlag(static_cast<cNorma::ENormaParamsNP>(5), 1), CcExc_CalcParamTypeMismatch);
    // Numbers outside the slots read as never set.
    for (const int outside : {5, -1}) {
        const auto number = static_cast<cNorma::ENormaParamsNP>(outside);
        EXPECT_FALSE(params.Contains(number)) << outside;
        EXPECT_EQ(params.Get(number).GetType(), CcCalcParam::None) << outside;
        EXPECT_THROW(params.GetNumber(number), CcExc_CalcParamTypeMismatch) << outside;
    }
    // Removal brings the slot back to the unset state, so the next read fails its type check.
    params.Remove(static_cast<cNorma::ENormaParamsNP>(0));
    EXPECT_THROW(params.GetText(static_cast<cNorma::ENormaParamsNP>(0)), CcExc_CalcParamTypeMismatch);
}

} // namespace
