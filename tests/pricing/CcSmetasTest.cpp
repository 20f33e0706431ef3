// The set of estimates: its members by number, the settings it keeps and
// hands on, and the calculation that adds the members' endings into its own.

#include "pricing/CcSmetas.h"
#include "core/CcExc.h"
#include "pricing/CcNorma.h"

#include "KonzovkaBuilder.h"
#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace smetas_test {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

CcOpredRow blankRow()
{
    CcOpredRow row;
    for (int i = 0; i < 9; ++i)
        row.Insert(' ');
    return row;
}

// An estimate of one norm whose cost is wages per unit times the quantity, at both levels.
CcSmeta member(long double quantity, long double wages1, long double wages2)
{
    // The norm below points to this local estimate, which is then returned by value. That relies
    // on an estimate binding its elements to itself when it is copied.
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    smeta.SetRoundSets(calcRoundSets());
    smeta.GetNachisForChange().Set(46, accrual(100));
    CcNorma norma(&smeta);
    norma.Set("Е1-1", split("Е", "1", "1", "1"), "м3", quantity, "", false);
    norma.GetOpredRowRW() = blankRow();
    norma.EditSourcePrices(1).SetValue(2, wages1);
    norma.EditSourcePrices(2).SetValue(2, wages2);
    smeta.InsertElement(norma);
    return smeta;
}

// An ending of the direct-cost line and a line twice its value.
CcKonzovka directCostEnding()
{
    return makeKonzovka(1, {{1, 128}, {2, 's', "1+1", "1"}});
}

TEST(CcSmetas, ANewSetAndItsMembers)
{
    CcSmetas set;
    EXPECT_TRUE(set.GetForward());
    EXPECT_FALSE(set.GetByPlan());
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_FALSE(set.IsCalculated());
    // An empty set has no number 0 to give; the request throws instead of creating a member.
    EXPECT_THROW(set.GetSmeta(0), CcExc_SmetasOutOfRange);

    set.Set(0, member(1, 10, 20));
    // Number 1 stays empty. Set accepts the gap, and it comes to light only when ApplyAccruals
    // goes through the members.
    set.Set(2, member(1, 10, 20));
    EXPECT_THROW(set.ApplyAccruals(), CcExc_SmetasOutOfRange) << "a gap in the numbers";
    set.SetForward(false);
    // Clear puts the forwarding switch back to true as well as dropping the members, so a caller
    // who wants it off must turn it off again.
    set.Clear();
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_TRUE(set.GetForward());
}

TEST(CcSmetas, SettingsForwardedAndInvalidating)
{
    // Both functions take the common base class, so one setter is run on the set and one check is
    // then applied to the set and to its members alike.
    struct Case {
        const char* what;
        std::function<void(CcSmetaBase&)> set;
        std::function<bool(const CcSmetaBase&)> changed;
        bool all; // the set and every member become not calculated
    };
    const auto flag = [](cSmeta::ESmetaParamsSP number) {
        // The number is captured by value because the returned lambda outlives the parameter.
        return [number](const CcSmetaBase& s) { return s.GetParams().GetFlag(number) != 0; };
    };
    const Case cases[] = {
        {"accruals 3 and 4", [](CcSmetaBase& s) { s.SetAccruals3And4(true); }, flag(cSmeta::spAccruals3And4), false},
        {"MTSN options", [](CcSmetaBase& s) { s.SetMtsnOptions(true, false); }, flag(cSmeta::spMtsnNrSpFromWages),
         false},
        {"resource calculation flags", [](CcSmetaBase& s) { s.SetResCalcFlags(false, true); },
         flag(cSmeta::spEquipmentApart), false},
        {"values",
         [](CcSmetaBase& s) {
             s.SetValues([] {
                 CcValues v;
                 v.SetValue(301, 5);
                 return v;
             }());
         },
         [](const CcSmetaBase& s) { return s.GetValues().GetValue(301) == 5; }, false},
        {"option 28", [](CcSmetaBase& s) { s.SetOption28(true); }, flag(cSmeta::spOption28), true},
        {"overhead coefficient", [](CcSmetaBase& s) { s.SetNRBaseKoef(1.2L); },
         [](const CcSmetaBase& s) { return s.GetParams().GetNumber(cSmeta::spNRBaseKoef) == 1.2L; }, true},
        {"overheads of base prices", [](CcSmetaBase& s) { s.SetUseNRBase(true); }, flag(cSmeta::spUseNRBase), true},
        {"option 29", [](CcSmetaBase& s) { s.SetOption29(3); },
         [](const CcSmetaBase& s) { return s.GetParams().GetInt(cSmeta::spOption29) == 3; }, true},
    };
    for (const Case& c : cases) {
        for (const bool forward : {true, false}) {
            CcSmetas set;
            set.Set(0, member(1, 10, 20));
            set.Set(1, member(1, 10, 20));
            set.SetForward(forward);
            // This marks the members too, whether or not forwarding is on: member() never calls
            // Calc, yet with forwarding off the members are expected to be calculated below.
            set.SetCalculated(true);
            c.set(set);
            const std::string what = std::string(c.what) + (forward ? ", forwarded" : ", kept");
            EXPECT_TRUE(c.changed(set)) << what;
            EXPECT_FALSE(set.IsCalculated()) << what;
            for (int number = 0; number < 2; ++number) {
                const CcSmeta& smeta = set.GetSmeta(number);
                EXPECT_EQ(c.changed(smeta), forward) << what;
                // A member stays calculated only if the setting was neither forwarded nor one that
                // invalidates all. Option 28 with forwarding off shows the difference: the member
                // doesn't receive the flag, but it still has to be calculated again.
                EXPECT_EQ(smeta.IsCalculated(), !forward && !c.all) << what;
            }
        }
    }
    // The print value invalidates nothing; the default price types invalidate the set alone.
    CcSmetas set;
    set.Set(0, member(1, 10, 20));
    set.SetCalculated(true);
    set.SetPrintValue(2, "x");
    EXPECT_TRUE(set.IsCalculated());
    // Forwarding is turned off so that the member's state shows what the set's own change does to
    // it.
    set.SetForward(false);
    set.SetDefPriceTypes(defaultPriceTypes());
    EXPECT_FALSE(set.IsCalculated());
    EXPECT_TRUE(set.GetSmeta(0).IsCalculated());
}

TEST(CcSmetas, CalcOptionsWithoutForward)
{
    CcSmetas set;
    set.Set(0, member(1, 10, 20));
    // Parameter 0 starts at 3 in the member, so that the 0 given to the set below can be told from
    // a value left alone.
    set.GetSmeta(0).SetCalcOptions(1, 1, 2, 1, false, false, false, 3);
    set.SetForward(false);
    // Even without forwarding, the price level and the number of levels reach the member, since a
    // set can't add up endings calculated at different levels. The corrections variant and the
    // values flag stay in the set alone.
    set.SetCalcOptions(2, 2, 1, 2, true, true, true, 0);
    const CcSmeta& smeta = set.GetSmeta(0);
    EXPECT_EQ(smeta.GetPriceLevel(), 2);
    EXPECT_EQ(smeta.GetPriceLevelCount(), 2);
    EXPECT_EQ(smeta.GetParams().GetInt(cSmeta::spCorrectionsVariant), 3);
    EXPECT_EQ(smeta.GetParams().GetFlag(cSmeta::spValuesFromSmeta), 0);
    EXPECT_EQ(set.GetParams().GetInt(cSmeta::spCorrectionsVariant), 0);
    EXPECT_EQ(set.GetParams().GetFlag(cSmeta::spValuesFromSmeta), 1);

    set.SetForward(true);
    set.SetCalcOptions(2, 2, 1, 2, true, true, true, 0);
    // The same options given again with forwarding on now replace the member's 3. The reference is
    // still good because the member is changed in place.
    EXPECT_EQ(smeta.GetParams().GetInt(cSmeta::spCorrectionsVariant), 0);
}

TEST(CcSmetas, CalcAddsTheMembersEndings)
{
    for (const unsigned char level : {1, 2}) {
        CcSmetas set;
        set.SetRoundSets(calcRoundSets());
        set.Set(0, member(2, 10, 30));
        set.Set(1, member(1, 5, 7));
        CcKonzovka ending = directCostEnding();
        // The set fills the caller's own ending, which is why the results can be read from
        // `ending` afterwards. It has to outlive the set's calculations.
        set.SetKonzovka(&ending, false);
        // One level of prices: an estimate at level 2 prices its norms at level 1 first.
        set.SetCalcOptions(level, 1, 2, 1, false, false, false, 0);
        ASSERT_TRUE(set.Calc(false));
        EXPECT_TRUE(set.IsCalculated());
        const std::string what = "level " + std::to_string(level);
        // Direct costs 2 x 10 + 5 at level 1, 2 x 30 + 7 at level 2; line 2 doubles them.
        EXPECT_EQ(ending.GetLine(1).GetRazdelPrices(-1, 1).GetValue(1), 25.0L) << what;
        EXPECT_EQ(ending.GetLine(2).GetRazdelPrices(-1, 1).GetValue(1), 50.0L) << what;
        // Level 2 figures are checked only when the set was calculated at that level; the level 1
        // figures above must come out the same in both passes.
        if (level == 2) {
            EXPECT_EQ(ending.GetLine(1).GetRazdelPrices(-1, 2).GetValue(1), 67.0L);
            EXPECT_EQ(ending.GetLine(2).GetRazdelPrices(-1, 2).GetValue(1), 134.0L);
        }
        EXPECT_EQ(ending.GetLevel(), level) << what;
        // Every member keeps its own copy of the ending at its own level.
        const CcKonzovka* first = set.GetSmeta(0).GetKonzovka();
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, &ending);
        EXPECT_EQ(first->GetLevel(), level);
        // The first member's share alone, 2 x 10; the other 5 of the set's 25 comes from the
        // second member.
        EXPECT_EQ(first->GetLine(1).GetRazdelPrices(-1, 1).GetValue(1), 20.0L) << what;
    }
}

TEST(CcSmetas, CalcOnlyWhenNeededOrForced)
{
    CcSmetas set;
    set.Set(0, member(2, 10, 30));
    CcKonzovka ending = directCostEnding();
    set.SetKonzovka(&ending, false);
    // The rounding sets come after the ending was attached, so the ending can't have taken them at
    // SetKonzovka.
    set.SetRoundSets(calcRoundSets());
    set.Calc(false);
    ASSERT_EQ(ending.GetLine(1).GetValue(1), 20.0L);

    // A member changed behind the set's back: no recalculation without force.
    auto& norma = static_cast<CcNorma&>(set.GetSmeta(0).GetElement(0));
    // The quantity goes from 2 to 3, which should make the direct costs 3 x 10 = 30. The norm is
    // reached directly, so the set isn't told and its calculated state stands.
    norma.SetValue(3);
    set.Calc(false);
    EXPECT_EQ(ending.GetLine(1).GetValue(1), 20.0L);
    // Force reaches the members as well: adding up their old endings again would still give 20.
    set.Calc(true);
    EXPECT_EQ(ending.GetLine(1).GetValue(1), 30.0L);
    // The set's ending took the set's rounding sets at calculation time.
    EXPECT_TRUE(ending.HasRoundSets());
}

TEST(CcSmetas, PlanStepAndCalcWithPlan)
{
    CcSmetas set;
    set.Set(0, member(2, 10, 30));
    set.SetRoundSets(calcRoundSets());
    set.SetByPlan(true);
    CcNorma& norma = static_cast<CcNorma&>(set.GetSmeta(0).GetElement(0));
    // Executors mode 2 take the norm's value of kind -100 as its quantity.
    norma.SetValue(4, -100);
    // The mode is set on the set's executors, not on the member, and takes effect in the plan step
    // of a calculation.
    set.GetExecutors().SetMode(2);
    const long double before = norma.GetValue(-2);
    // If the quantity were already 4, the checks below could not tell a skipped plan step from one
    // that ran.
    ASSERT_NE(before, 4.0L);

    set.CalcWithPlan(false, false);
    EXPECT_EQ(norma.GetValue(-2), before) << "the plan step skipped";
    // Forced, so that the calculation just made can't cause this one to be skipped. CalcWithPlan
    // holds the plan step back for its own call only.
    set.Calc(true);
    EXPECT_EQ(norma.GetValue(-2), 4.0L) << "allowed again after CalcWithPlan";
}

} // namespace smetas_test
