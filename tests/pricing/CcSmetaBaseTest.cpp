/*
 * Exercises CcSmeta, the estimate: how setters drop its calculated mark, which objects it copies
 * and which it merely points to, and what clearing leaves behind. Each test builds its own
 * estimate, changes it through the public setters and reads the result back through getters,
 * parameter flags or a bound object. Bound resource calculations and endings stay owned by the
 * test, so they must live as long as the estimate uses them. Since many setters clear the
 * calculated mark, a test that needs the mark sets it after the other setup calls. The last test
 * leaves the estimate and checks the text and component flags of CcHHs.
 */
#include "pricing/CcSmeta.h"

#include "core/CcExc.h"
#include "pricing/CcResCalc.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// Counts the calls that mark the estimate and its norms not calculated.
class CountingSmeta : public CcSmeta {
public:
    // Overrides the virtual notice so that a setter's call can be counted. The base is still
    // called, otherwise IsCalculated would keep its old answer and the flag checks would mean
    // nothing.
    void SetCalculated(bool calculated) override
    {
        // Passing true is not counted, so a test can mark the estimate calculated first and still
        // start from zero.
        if (!calculated)
            ++invalidations;
        CcSmeta::SetCalculated(calculated);
    }
    int invalidations = 0;
};

// Builds rounding sets whose entry 1009 in set 100 is the caller's choice, the value that
// PassRoundSets changes on the way to a receiver. Key 1004 gets 2 in set 1 and 3 in set 2, so
// GetRoundDigits(1004, 2) must give 3, and a mix-up of sets shows.
CcRoundSets roundSets(int switch1009)
{
    CcRoundSets sets;
    sets.GetSet(1).SetValue(1004, 2);
    sets.GetSet(2).SetValue(1004, 3);
    sets.GetSet(100).SetValue(1001, 8);
    sets.GetSet(100).SetValue(1009, switch1009);
    return sets;
}

CcKonzovka endingOf(int lines)
{
    CcKonzovka k;
    k.SetKonzType(1);
    for (int i = 1; i <= lines; ++i)
        k.SetLine(i, CcKonzLine());
    return k;
}

TEST(CcSmeta, ANewEstimate)
{
    const CcSmeta smeta;
    EXPECT_EQ(smeta.GetPriceLevel(), 1);
    EXPECT_EQ(smeta.GetPriceLevelCount(), 1);
    EXPECT_FALSE(smeta.IsCalculated());
    EXPECT_EQ(smeta.GetKonzovka(), nullptr);
    EXPECT_EQ(smeta.GetResCalc(), nullptr);
    EXPECT_FALSE(smeta.GetBaseType().IsSet());
    const CcSmetaParams& p = smeta.GetParams();
    // These three flags must read 0 from the start; the same list is read again after Clear, which
    // has to bring back this state.
    for (const cSmeta::ESmetaParamsSP n : {cSmeta::spX40, cSmeta::spX40InEffect, cSmeta::spVarMontagMaterial})
        EXPECT_EQ(p.GetFlag(n), 0) << n;
    EXPECT_EQ(p.GetInt(cSmeta::spIndexSource), 1) << "the defaults";
    // Absent is not the same as stored with 0: the parameter is missing from the set until a
    // setter writes it.
    EXPECT_FALSE(p.Contains(cSmeta::spBurBase));
}

// Which setters mark the estimate and its norms not calculated, and which the estimate alone.
TEST(CcSmetaBase, TheSettersInvalidate)
{
    // All means one call of SetCalculated(false), which reaches the norms too. OwnFlag means the
    // estimate's mark drops without that call, so the counter stays at 0. None means the mark
    // survives.
    enum Effect { All, OwnFlag, None };
    // Both objects are declared before the table because its lambdas capture them by reference and
    // bind their addresses to the estimates.
    CcResCalc calc;
    CcKonzovka outside = endingOf(1);
    const struct {
        const char* name;
        std::function<void(CcSmeta&)> set;
        Effect effect;
        // Optional check that the value arrived; nullptr means the case looks at the mark alone.
        std::function<bool(const CcSmeta&)> stored;
    } cases[] = {
        {"SetAccruals3And4", [](CcSmeta& s) { s.SetAccruals3And4(true); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetFlag(cSmeta::spAccruals3And4) == 1; }},
        {"SetMtsnOptions", [](CcSmeta& s) { s.SetMtsnOptions(true, false); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetFlag(cSmeta::spMtsnNrSpFromWages) == 1; }},
        {"SetBase4Options", [](CcSmeta& s) { s.SetBase4Options(true, false, true, 6.5L, 5.5L, true, false); }, All,
         [](const CcSmeta& s) {
             // Neighbouring flags get different values, as do the two numbers, so swapped
             // arguments would show: the percent must read 6.5 and the factor 5.5.
             const CcSmetaParams& p = s.GetParams();
             return p.GetFlag(cSmeta::spBase4WagesPerMachine) == 1 && p.GetFlag(cSmeta::spBase4WagesOnMachines) == 0 &&
                    p.GetFlag(cSmeta::spBase4ZtmFromMachines) == 1 &&
                    p.GetNumber(cSmeta::spBase4MachinePercent) == 6.5L &&
                    p.GetNumber(cSmeta::spBase4MachineFactor) == 5.5L &&
                    p.GetFlag(cSmeta::spBase4Level2FromDeterminants) == 1;
         }},
        {"SetOption28", [](CcSmeta& s) { s.SetOption28(true); }, All, nullptr},
        {"SetUseNRCurrent", [](CcSmeta& s) { s.SetUseNRCurrent(true); }, All, nullptr},
        {"SetUseSPCurrent", [](CcSmeta& s) { s.SetUseSPCurrent(true); }, All, nullptr},
        {"SetUseNRBase", [](CcSmeta& s) { s.SetUseNRBase(true); }, All, nullptr},
        {"SetUseSPBase", [](CcSmeta& s) { s.SetUseSPBase(true); }, All, nullptr},
        {"SetNRBaseKoef", [](CcSmeta& s) { s.SetNRBaseKoef(1.5L); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetNumber(cSmeta::spNRBaseKoef) == 1.5L; }},
        {"SetNRCurrentKoef", [](CcSmeta& s) { s.SetNRCurrentKoef(1.5L); }, All, nullptr},
        {"SetSPBaseKoef", [](CcSmeta& s) { s.SetSPBaseKoef(1.5L); }, All, nullptr},
        {"SetSPCurrentKoef", [](CcSmeta& s) { s.SetSPCurrentKoef(1.5L); }, All, nullptr},
        {"SetNRBaseKoefText", [](CcSmeta& s) { s.SetNRBaseKoefText("1.2*2"); }, All,
         [](const CcSmeta& s) {
             // The text is kept as typed while the number holds its result: "1.2*2" is stored
             // beside 2.4. Both sides go through decimal because a computed product need not equal
             // the literal 2.4L to the last bit.
             return s.GetParams().GetText(cSmeta::spNRBaseKoefText) == "1.2*2" &&
                    decimal(s.GetParams().GetNumber(cSmeta::spNRBaseKoef)) == decimal(2.4L);
         }},
        {"SetNRCurrentKoefText", [](CcSmeta& s) { s.SetNRCurrentKoefText("2"); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetNumber(cSmeta::spNRCurrentKoef) == 2.0L; }},
        {"SetSPBaseKoefText", [](CcSmeta& s) { s.SetSPBaseKoefText("3"); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetNumber(cSmeta::spSPBaseKoef) == 3.0L; }},
        {"SetSPCurrentKoefText", [](CcSmeta& s) { s.SetSPCurrentKoefText("4"); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetNumber(cSmeta::spSPCurrentKoef) == 4.0L; }},
        {"SetHiPrecisionRound", [](CcSmeta& s) { s.SetHiPrecisionRound(false); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetFlag(cSmeta::spHiPrecisionRound) == 0; }},
        {"SetUseC4FromRayonBase", [](CcSmeta& s) { s.SetUseC4FromRayonBase(true); }, All, nullptr},
        {"SetBurBase", [](CcSmeta& s) { s.SetBurBase(true); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetFlag(cSmeta::spBurBase) == 1; }},
        {"SetBurOption", [](CcSmeta& s) { s.SetBurOption(true); }, All, nullptr},
        {"SetBaseTL", [](CcSmeta& s) { s.SetBaseTL(true); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetFlag(cSmeta::spBaseTL) == 1; }},
        {"SetBurMatProchie", [](CcSmeta& s) { s.SetBurMatProchie(true); }, All, nullptr},
        {"SetResCalcFlags", [](CcSmeta& s) { s.SetResCalcFlags(true, true); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetFlag(cSmeta::spEquipmentApart) == 1; }},
        {"SetRecalcIncludedAccruals", [](CcSmeta& s) { s.SetRecalcIncludedAccruals(true); }, All, nullptr},
        {"SetOption25", [](CcSmeta& s) { s.SetOption25(false); }, All, nullptr},
        {"SetOption26", [](CcSmeta& s) { s.SetOption26(false); }, All, nullptr},
        {"SetOption27", [](CcSmeta& s) { s.SetOption27(true); }, All, nullptr},
        {"SetOption29", [](CcSmeta& s) { s.SetOption29(3); }, All,
         [](const CcSmeta& s) { return s.GetParams().GetInt(cSmeta::spOption29) == 3; }},
        {"SetUkrupFromFile", [](CcSmeta& s) { s.SetUkrupFromFile(true); }, All, nullptr},
        {"SetResCalc", [&](CcSmeta& s) { s.SetResCalc(&calc, 2); }, All,
         [&](const CcSmeta& s) {
             // The address is compared, not the contents: the estimate has to refer to this very
             // calculation. The second argument, 2, ends up in its own parameter.
             return s.GetResCalc() == &calc && s.GetParams().GetInt(cSmeta::spResCalcLabourPrices) == 2;
         }},
        {"SetKonzovka", [&](CcSmeta& s) { s.SetKonzovka(&outside, false); }, All, nullptr},
        {"SetValues", [](CcSmeta& s) { s.SetValues(CcValues()); }, All, nullptr},
        {"GetNachisForChange", [](CcSmeta& s) { s.GetNachisForChange(); }, All, nullptr},
        {"SetNBCalcOptions", [](CcSmeta& s) { s.SetNBCalcOptions('M', true, false, true); }, All,
         [](const CcSmeta& s) {
             // The letter selects the base type and the three booleans go, in order, to spX40,
             // spX40InEffect and spVarMontagMaterial; true, false, true must read back as 1, 0, 1.
             return s.GetBaseType().IsM() && s.GetParams().GetFlag(cSmeta::spX40) == 1 &&
                    s.GetParams().GetFlag(cSmeta::spX40InEffect) == 0 &&
                    s.GetParams().GetFlag(cSmeta::spVarMontagMaterial) == 1;
         }},
        {"SetRoundSets", [](CcSmeta& s) { s.SetRoundSets(roundSets(0)); }, OwnFlag, nullptr},
        {"SetResourcePriceTypes", [](CcSmeta& s) { s.SetResourcePriceTypes(gesnPriceTypes()); }, OwnFlag, nullptr},
        {"SetPrintValue", [](CcSmeta& s) { s.SetPrintValue(5, "Итого"); }, None,
         [](const CcSmeta& s) {
             return s.GetParams().GetNumber(cSmeta::spPrintValue) == 5.0L &&
                    s.GetParams().GetText(cSmeta::spPrintValueCaption) == "Итого";
         }},
        {"SetDefPriceTypes", [](CcSmeta& s) { s.SetDefPriceTypes(defaultPriceTypes()); }, None,
         [](const CcSmeta& s) { return s.GetDefPriceTypes().Get(3) == kTypeI; }},
        {"SetTrudNorms", [](CcSmeta& s) { s.SetTrudNorms(CcResources()); }, None, nullptr},
    };
    // A fresh estimate per case keeps one setter's effect from hiding another's.
    // GetNachisForChange stands among the setters because merely asking for the editable accruals
    // counts as a change.
    for (const auto& c : cases) {
        CountingSmeta smeta;
        smeta.SetCalculated(true);
        c.set(smeta);
        // Exactly one notice is expected, so a setter that reports twice fails as well as one that
        // never does.
        EXPECT_EQ(smeta.invalidations, c.effect == All ? 1 : 0) << c.name;
        // For OwnFlag the counter is 0 and yet the mark must be gone, which tells it apart from
        // None.
        EXPECT_EQ(smeta.IsCalculated(), c.effect == None) << c.name;
        if (c.stored) {
            EXPECT_TRUE(c.stored(smeta)) << c.name;
        }
    }
}

TEST(CcSmetaBase, TheEndingInUse)
{
    // The level and the rounding sets are given before the ending, so the checks below show that
    // SetKonzovka hands them on to whichever ending it takes.
    CcSmeta smeta;
    smeta.SetRoundSets(roundSets(1));
    smeta.SetPriceLevel(2);

    // A copy: the estimate's own, no longer the given one.
    CcKonzovka given = endingOf(2);
    smeta.SetKonzovka(&given, true);
    const CcKonzovka* used = smeta.GetKonzovka();
    ASSERT_NE(used, nullptr);
    EXPECT_NE(used, &given);
    EXPECT_EQ(used->Count(), 2);
    EXPECT_EQ(used->GetLevel(), 2) << "the estimate's level";
    EXPECT_TRUE(used->HasRoundSets());
    // A copied header or line that still pointed at the source ending would work on the wrong
    // object, or on a dead one once the source is gone. The back pointers must therefore lead to
    // the copy.
    EXPECT_EQ(used->GetShapka().GetKonzovka(), used) << "the copy's header is its own";
    EXPECT_EQ(const_cast<CcKonzovka*>(used)->GetLine(1).GetOwner(), used);
    // The source now has three lines and the copy keeps its two.
    given.SetLine(3, CcKonzLine());
    EXPECT_EQ(smeta.GetKonzovka()->Count(), 2) << "later changes of the given one do not reach it";

    // Bound: the given one itself.
    smeta.SetKonzovka(&given, false);
    EXPECT_EQ(smeta.GetKonzovka(), &given);
    // Binding writes into the caller's object: it takes the estimate's level, just as the copy
    // did.
    EXPECT_EQ(given.GetLevel(), 2);
    // The switch goes from 1 to 0 after the binding, and the bound ending must see the new value
    // without another SetKonzovka call.
    smeta.SetRoundSets(roundSets(0));
    EXPECT_EQ(given.GetRoundDigits(1009, 100), 0) << "rounding sets reach the bound ending";

    // An outside ending without lines: none, even when the own one has lines.
    CcKonzovka empty;
    // The own copy is made first, with three lines, so that there is something GetKonzovka could
    // wrongly fall back on when the empty outside ending is bound.
    smeta.SetKonzovka(&given, true);
    ASSERT_NE(smeta.GetKonzovka(), nullptr);
    smeta.SetKonzovka(&empty, false);
    EXPECT_EQ(smeta.GetKonzovka(), nullptr);

    // With copying asked for, a null pointer leaves no ending in use.
    smeta.SetKonzovka(nullptr, true);
    EXPECT_EQ(smeta.GetKonzovka(), nullptr);
    smeta.SetKonzovka(&given, false);
    smeta.SetKonzovka(nullptr, false);
    EXPECT_EQ(smeta.GetKonzovka(), nullptr) << "no ending unbinds the outside one";
    EXPECT_THROW(empty.GetLine(1), CcExc_KonzovkaOutOfRange);
}

// The receiver gets the estimate's rounding sets with entry 1009 of set 100 put to 0, whatever the
// estimate holds. Here the estimate has 2, the receiver reads 0, and the other entries pass
// unchanged.
TEST(CcSmetaBase, PassRoundSetsSwitchesRoundingOn)
{
    CcSmeta smeta;
    smeta.SetRoundSets(roundSets(2));
    CcResCalc receiver;
    smeta.PassRoundSets(receiver);
    EXPECT_EQ(receiver.GetRoundDigits(1009, 100), 0);
    EXPECT_EQ(receiver.GetRoundDigits(1004, 2), 3);
    // The switch must be changed in a copy of the sets; writing it in place would alter the
    // estimate's own rounding.
    EXPECT_EQ(smeta.GetRoundDigits(1009, 100), 2) << "the estimate keeps its own";
    CcSmeta other;
    smeta.PassRoundSetsToSmeta(other);
    EXPECT_EQ(other.GetRoundDigits(1009, 100), 0);

    // Without entry 1009 there is nothing to switch and the call throws. The receiver must still
    // have no rounding sets afterwards, so a failed pass leaves it as it was.
    CcRoundSets without = roundSets(0);
    without.GetSet(100).Remove(1009);
    smeta.SetRoundSets(without);
    CcResCalc untouched;
    EXPECT_THROW(smeta.PassRoundSets(untouched), CcExc_RoundSetOutOfRange);
    EXPECT_FALSE(untouched.HasRoundSets());
}

TEST(CcSmetaBase, CopiesShareTheBoundObjects)
{
    // Declared ahead of the estimate and therefore destroyed after it, which matters because the
    // estimate and its copy hold plain pointers to both.
    CcResCalc calc;
    CcKonzovka outside = endingOf(1);
    CcSmeta smeta;
    smeta.SetResCalc(&calc, 1);
    smeta.SetKonzovka(&outside, false);
    smeta.SetNBCalcOptions('G', true, true, false);
    smeta.SetDefPriceTypes(defaultPriceTypes());
    smeta.SetResourcePriceTypes(gesnPriceTypes());
    smeta.GetKoefs().SetValue(3, 1.5L);
    smeta.GetNachisForChange().Set(10, CcNachislenie::Neutral());
    // This has to come last: the setters above clear the mark, and the copy would then have
    // nothing to take over.
    smeta.SetCalculated(true);

    const CcSmeta copy(smeta);
    // A copied estimate points to the same calculation and ending; neither is duplicated, so a
    // change to one of them is seen through both estimates.
    EXPECT_EQ(copy.GetResCalc(), &calc);
    EXPECT_EQ(copy.GetKonzovka(), &outside);
    EXPECT_TRUE(copy.GetBaseType().IsG());
    EXPECT_TRUE(copy.IsCalculated());
    EXPECT_EQ(copy.GetKoefs().GetValue(3), 1.5L);
    EXPECT_EQ(copy.GetNachis().Count(), 1);
    // The two price type lists share their storage with the source after copying instead of being
    // duplicated element by element.
    EXPECT_TRUE(copy.GetDefPriceTypes().SharesWith(smeta.GetDefPriceTypes()));
    EXPECT_TRUE(copy.GetResourcePriceTypes().SharesWith(smeta.GetResourcePriceTypes()));
    EXPECT_EQ(copy.GetParams().GetFlag(cSmeta::spX40InEffect), 1);
}

// The window's sorted intervals are handed on without a copy; an unsorted list is sorted.
TEST(CcSmetaBase, ResourcePriceTypesAreSortedOnce)
{
    const CcResourcePriceTypes sorted = gesnPriceTypes();
    CcSmeta smeta;
    smeta.SetResourcePriceTypes(sorted);
    EXPECT_TRUE(smeta.GetResourcePriceTypes().SharesWith(sorted));
    // Inserted in reverse order, Х before С. After sorting, the С interval stands first, so
    // position 0 must give its type, kTypeM.
    CcResourcePriceTypes unsorted;
    unsorted.Insert(interval("Х", "      ", "", "Х", "999999", "", kTypeI));
    unsorted.Insert(interval("С", "      ", "", "С", "999999", "", kTypeM));
    smeta.SetResourcePriceTypes(unsorted);
    EXPECT_TRUE(smeta.GetResourcePriceTypes().IsSorted());
    EXPECT_EQ(smeta.GetResourcePriceTypes().At(0).GetPriceType(), kTypeM);
    // Sorting happens in the estimate's own list. The parameter may share storage with the
    // caller's list, so an in-place sort would show through here.
    EXPECT_FALSE(unsorted.IsSorted()) << "the caller's list is not changed";
}

TEST(CcSmetaBase, ClearContentsAndClear)
{
    CcResCalc calc;
    CcSmeta smeta;
    // Puts something into the parts that ClearContents is checked against, so that an empty result
    // after it proves clearing and not an unused default.
    smeta.SetNBCalcOptions('G', true, false, false);
    smeta.SetRoundSets(roundSets(0));
    smeta.SetDefPriceTypes(defaultPriceTypes());
    smeta.SetResourcePriceTypes(gesnPriceTypes());
    smeta.GetResourceIndexes().Insert(CcResourceIndex());
    smeta.GetKoefs().SetValue(1, 2);
    smeta.GetNachisForChange().Set(10, CcNachislenie::Neutral());
    smeta.SetValues(CcValues());
    smeta.GetExecutors().SetMode(1);
    smeta.GetExecutors().SetValue(1, CcExecutor("бригада", true));
    smeta.GetMonths().SetMode(1);
    smeta.SetResCalc(&calc, 0);
    smeta.SetPriceLevel(2);
    CcKonzovka given = endingOf(1);
    // Asks for a copy, so the ending that must survive ClearContents is the estimate's own and not
    // a bound one.
    smeta.SetKonzovka(&given, true);

    smeta.ClearContents();
    EXPECT_FALSE(smeta.GetBaseType().IsSet());
    // Back from 2 to 1, the level of a new estimate.
    EXPECT_EQ(smeta.GetPriceLevel(), 1);
    EXPECT_EQ(smeta.GetParams().GetFlag(cSmeta::spX40), 0);
    EXPECT_EQ(smeta.GetResourcePriceTypes().Count(), 0);
    EXPECT_EQ(smeta.GetResourceIndexes().Count(), 0);
    EXPECT_EQ(smeta.GetKoefs().Count(), 0);
    EXPECT_EQ(smeta.GetNachis().Count(), 0);
    EXPECT_FALSE(smeta.HasRoundSets());
    EXPECT_EQ(smeta.GetExecutors().Count(), 0);
    EXPECT_EQ(smeta.GetExecutors().GetMode(), 0);
    EXPECT_EQ(smeta.GetMonths().GetMode(), 0);
    EXPECT_EQ(smeta.GetDefPriceTypes().Count(), 5) << "the default price types stay";
    EXPECT_EQ(smeta.GetResCalc(), &calc) << "bindings stay";
    EXPECT_NE(smeta.GetKonzovka(), nullptr);

    // Goes further than ClearContents: the bound calculation and the ending are released as well.
    smeta.Clear();
    EXPECT_EQ(smeta.GetResCalc(), nullptr);
    EXPECT_EQ(smeta.GetKonzovka(), nullptr);
    for (const cSmeta::ESmetaParamsSP n : {cSmeta::spX40, cSmeta::spX40InEffect, cSmeta::spVarMontagMaterial})
        EXPECT_EQ(smeta.GetParams().GetFlag(n), 0) << "the estimate's own parameters are there after Clear";
    // The parameter set is rebuilt with its defaults and not just emptied, since the index source
    // reads 1 again as in a new estimate.
    EXPECT_EQ(smeta.GetParams().GetInt(cSmeta::spIndexSource), 1);
}

TEST(CcSmeta, ParametersIntoAResourceCalculation)
{
    CcSmeta smeta;
    smeta.SetNBCalcOptions('G', true, false, false);
    smeta.SetRoundSets(roundSets(3));
    smeta.SetBase4Options(true, false, true, 2.5L, 3.5L, false, false);
    // Only the second argument is true here, and it is the one stored as spEquipmentApart.
    smeta.SetResCalcFlags(false, true);
    CcResCalc calc;
    smeta.CopyParamsToResCalc(calc);
    EXPECT_TRUE(calc.GetBaseType().IsG());
    const CcSmetaParamSet& p = calc.GetParams();
    EXPECT_EQ(p.GetFlag(cSmeta::spX40), 1);
    EXPECT_EQ(p.GetFlag(cSmeta::spX40InEffect), 0);
    EXPECT_EQ(p.GetFlag(cSmeta::spBase4WagesPerMachine), 1);
    EXPECT_EQ(p.GetFlag(cSmeta::spBase4ZtmFromMachines), 1);
    EXPECT_EQ(p.GetNumber(cSmeta::spBase4MachinePercent), 2.5L);
    EXPECT_EQ(p.GetNumber(cSmeta::spBase4MachineFactor), 3.5L);
    EXPECT_EQ(p.GetFlag(cSmeta::spEquipmentApart), 1);
    // The copied sets get the same treatment as in PassRoundSets: 3 in the estimate becomes 0 in
    // the calculation.
    EXPECT_EQ(calc.GetRoundDigits(1009, 100), 0) << "rounding on in the calculation";
    EXPECT_EQ(smeta.GetRoundDigits(1009, 100), 3);
    // The estimate is at its initial level 1, so a copied level would read 1 here.
    EXPECT_EQ(calc.GetPriceLevel(), 2) << "the level stays";
}

TEST(CcHHs, ListText)
{
    // Builds one list entry: an accrual with value and sign, a kind, and a first component, number
    // 2, carrying the flag.
    const auto mark = [](long double value, char sign, unsigned char kind, bool flag) {
        CcNachislenie a;
        a.SetValue(value);
        a.SetKind(sign);
        CcHH hh;
        hh.Set(a, kind, cNorma::ENormaPriceC(2), flag);
        return hh;
    };
    // Filled in the order 14, 3, 10, so the expected texts also show that the list is written by
    // ascending number.
    CcHHs marks;
    marks.SetValue(14, mark(1.15L, 'K', 1, false));
    marks.SetValue(3, mark(20, '%', 2, true));
    marks.SetValue(10, mark(12.5L, '%', 1, true));
    const struct {
        unsigned char kind;
        bool flaggedOnly;
        const char* text;
    } cases[] = {
        {3, false, "Н3=20, Н10=12.5, Н14=1.15"},
        {1, false, "Н10=12.5, Н14=1.15"},
        {2, false, "Н3=20"},
        {3, true, "Н3=20, Н10=12.5"},
        {1, true, "Н10=12.5"},
        {0, false, ""},
    };
    // The kind argument works as a bit mask: 3 takes kinds 1 and 2, 1 or 2 takes that kind alone,
    // and 0 takes nothing and gives an empty text. With flaggedOnly, entry 14 drops out because
    // its flag is false. The sign never appears in the text.
    for (const auto& c : cases)
        EXPECT_EQ(marks.GetText(c.kind, c.flaggedOnly), QString::fromUtf8(c.text)) << int(c.kind) << c.flaggedOnly;

    // A component's first flag stays; SetComponentFlag replaces it.
    CcHH hh = mark(1, 'K', 1, true);
    // Component 2 already exists with true, so adding it again with false changes nothing.
    // Component 3 is new and takes the flag it is given.
    hh.AddComponent(cNorma::ENormaPriceC(2), false);
    hh.AddComponent(cNorma::ENormaPriceC(3), false);
    EXPECT_TRUE(hh.GetComponents().GetValue(cNorma::ENormaPriceC(2)));
    EXPECT_FALSE(hh.GetComponents().GetValue(cNorma::ENormaPriceC(3)));
    hh.SetComponentFlag(cNorma::ENormaPriceC(2), false);
    EXPECT_FALSE(hh.GetComponents().GetValue(cNorma::ENormaPriceC(2)));
    // Two components after three additions, counting the one from Set: a repeated number makes no
    // second entry.
    EXPECT_EQ(hh.GetComponents().Count(), 2);
}

} // namespace
