/*
 * Passes settings and calculations from a set down to its members and sums the members' endings
 * into the set's own. A setting is stored in the base part first and then handed on, mostly
 * through forward, which the Forward flag gates; the calculating and applying calls use always,
 * which ignores it. Base setters may call back into the virtual SetCalculated, and OwnFlagOnly
 * decides whether that call spreads to the members. Calc ties this together: rounding sets, the
 * optional plan step, calcMembers, and the calculated flag last.
 */
#include "pricing/CcSmetas.h"

#include "core/CcExc.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcRestore.h"

namespace LocalSmetaCalculation {

CcSmetas::CcSmetas()
{
    CcSmetas::Reset();
}

CcSmetas::CcSmetas(const CcSmetas& other) : CcSmetas()
{
    *this = other;
}

CcSmetas& CcSmetas::operator=(const CcSmetas& other)
{
    if (this == &other)
        return *this;
    // OwnFlagOnly is not copied: it describes a setter running on one object, not a setting of the
    // set.
    Forward = other.Forward;
    ByPlan = other.ByPlan;
    PlanAllowed = other.PlanAllowed;
    CcSmetaBase::operator=(other);
    CTMassValues::operator=(other);
    return *this;
}

CcSmetas::~CcSmetas()
{
    CcSmetas::Clear();
}

void CcSmetas::Clear()
{
    CcSmetaBase::Clear();
    CTMassValues::Clear();
    CcSmetas::ClearContents();
}

void CcSmetas::Reset()
{
    CcSmetaBase::Reset();
    Forward = true;
    ByPlan = false;
    PlanAllowed = true;
}

void CcSmetas::ClearContents()
{
    CcSmetas::Reset();
}

void CcSmetas::OutOfRange()
{
    throw CcExc_SmetasOutOfRange();
}

template <typename F> void CcSmetas::ownOnly(F setter)
{
    // The guard covers the base's setter alone. It ends before the macro below walks the members,
    // so each member still handles its own flag in the usual way.
    const Restore<bool> guard(OwnFlagOnly, true);
    setter();
}

template <typename F> void CcSmetas::always(F call)
{
    // A throw at a gap stops the walk midway: the members before the gap have already taken the
    // call, those after it have not.
    for (int number = 0; number < Count(); ++number)
        call(GetSmeta(number));
}

template <typename F> void CcSmetas::forward(F call)
{
    if (Forward)
        always(call);
}

void CcSmetas::SetCalculated(bool calculated)
{
    SetCalculatedFlag(calculated);
    // Base setters reach this override through the virtual call, so one SetCalculated(false) in
    // the base marks the whole set unless ownOnly is running. Forward plays no part here.
    if (!OwnFlagOnly)
        always([&](CcSmeta& smeta) { smeta.SetCalculated(calculated); });
}

bool CcSmetas::Calc(bool force)
{
    if (IsCalculated() && !force)
        return true;
    // Only the set's own flag is dropped, and it goes up again after calcMembers returns. An
    // exception in between therefore leaves the set not calculated, and the next Calc(false) does
    // the work again.
    SetCalculatedFlag(false);
    if (CcKonzovka* ending = GetKonzovka(); ending && !ending->HasRoundSets())
        ending->SetRoundSets(GetRoundSets());
    if (ByPlan && PlanAllowed) {
        // The plan step changes the members, so they are all marked first. The executors and
        // months of the set must be assigned before ApplyPlan, which is called on each member
        // right after it receives them.
        SetCalculated(false);
        always([&](CcSmeta& smeta) {
            smeta.GetExecutors() = GetExecutors();
            smeta.GetMonths() = GetMonths();
            smeta.ApplyPlan();
        });
    }
    calcMembers(force);
    SetCalculatedFlag(true);
    return true;
}

bool CcSmetas::CalcWithPlan(bool force, bool allowed)
{
    // The allowance matters only when Calc gets as far as the plan step: with ByPlan off, or with
    // the set already calculated and force false, it changes nothing.
    const Restore<bool> allowedNow(PlanAllowed, allowed);
    return Calc(force);
}

void CcSmetas::calcMembers(bool force)
{
    CcKonzovka* const ending = GetKonzovka();
    if (ending) {
        // The ending is prepared once, before the walk, because AddKonzovka then accumulates from
        // one member to the next.
        ending->ResetValues(false);
        ending->SetCurRazdel(-1);
    }
    const bool twoLevels = GetPriceLevel() == 2;
    always([&](CcSmeta& smeta) {
        smeta.Calc(force);
        CcKonzovka* const member = smeta.GetKonzovka();
        // This leaves the lambda, not the walk: the member has been calculated and only the adding
        // is skipped.
        if (!ending || !member)
            return;
        const unsigned char memberLevel = member->GetLevel();
        // At price level 2 each member is added twice, with both endings switched to the same
        // level for each addition. Three members give six additions, 1 and 2 in turn. The ending
        // is left at level 2, and the member gets its saved level back below.
        if (twoLevels) {
            ending->SetLevel(1);
            member->SetLevel(1);
            ending->AddKonzovka(*member);
            ending->SetLevel(2);
            member->SetLevel(2);
        }
        ending->AddKonzovka(*member);
        member->SetLevel(memberLevel);
    });
    if (!ending)
        return;
    // Lines and header are worked out per level, and only after the last member has been added.
    // Level 2 comes last, so the ending stays at the level of the set.
    if (twoLevels) {
        ending->SetLevel(1);
        ending->CalcLines(true, true);
        ending->FillShapka();
        ending->SetLevel(2);
    }
    ending->CalcLines(true, true);
    ending->FillShapka();
}

void CcSmetas::ApplyPlan()
{
    // Unlike the plan step in Calc, this neither looks at ByPlan and PlanAllowed nor hands down
    // the executors and months; the members use what they have.
    always([](CcSmeta& smeta) { smeta.ApplyPlan(); });
}

bool CcSmetas::ApplyAccruals()
{
    always([](CcSmeta& smeta) { smeta.ApplyAccruals(); });
    return true;
}

void CcSmetas::AddCalcIndexTo(CcCalcIndexCollector& collector)
{
    always([&](CcSmeta& smeta) { smeta.AddCalcIndexTo(collector); });
}

bool CcSmetas::CalcPotreb(CcResCalc& target, bool byPrice)
{
    const CcResCalc::PotrebBatchScope batch(target);
    always([&](CcSmeta& smeta) { smeta.CalcPotreb(target, byPrice); });
    return true;
}

void CcSmetas::AddNormaPrices(CcPrices& amounts, CcNorma*, const CcExcludedLetters* excluded, unsigned char level)
{
    // The norm passed in is not used: the members get null in its place and all add into the same
    // amounts.
    always([&](CcSmeta& smeta) { smeta.AddNormaPrices(amounts, nullptr, excluded, level); });
}

void CcSmetas::SetCalcOptions(unsigned char level, unsigned char levelCount, int p14, int p15, bool p13, bool p9,
                              bool p10, int p0)
{
    StoreCalcOptions(level, levelCount, p14, p15, p13, p9, p10, p0, true);
    always([&](CcSmeta& smeta) {
        if (Forward) {
            smeta.SetCalcOptions(level, levelCount, p14, p15, p13, p9, p10, p0);
            return;
        }
        // Without Forward the other options are read back from the member's own parameters. If the
        // call brings p14 = 1 and a member holds 2 under spIndexSource, the set stores 1 and the
        // member is given 2.
        const CcSmetaParams& p = smeta.GetParams();
        smeta.SetCalcOptions(level, levelCount, p.GetInt(cSmeta::spIndexSource), p.GetInt(cSmeta::spMachineIndexMode),
                             p.GetFlag(cSmeta::spOneIndex) != 0, p.GetFlag(cSmeta::spIndexValuesReplace) != 0,
                             p.GetFlag(cSmeta::spValuesFromSmeta) != 0, p.GetInt(cSmeta::spCorrectionsVariant));
    });
}

void CcSmetas::SetKonzovka(CcKonzovka* konzovka, bool copy)
{
    ResetCalculated();
    BindKonzovka(konzovka, copy, false);
    // The members get copies even when the set binds the caller's object itself, since calcMembers
    // adds each member's ending into the set's and the two must be separate objects.
    forward([&](CcSmeta& smeta) { smeta.SetKonzovka(konzovka, true); });
}

// The settings: the set's own part (invalidating the set alone, or the set
// and its members by the base's SetCalculated(0)), then the members.
#define KALMORA_SMETAS_OWN_ONLY(Name, Params, Args)                                                                    \
    void CcSmetas::Name Params                                                                                         \
    {                                                                                                                  \
        ownOnly([&] { CcSmetaBase::Name Args; });                                                                      \
        forward([&](CcSmeta& smeta) { smeta.Name Args; });                                                             \
    }
// Args carries its own parentheses, so SetNRBaseKoef becomes CcSmetaBase::SetNRBaseKoef(koef)
// followed by the same call on each member. No guard is set here: when the base's setter calls
// SetCalculated, the members are marked even with Forward off, although the value does not reach
// them.
#define KALMORA_SMETAS_ALL(Name, Params, Args)                                                                         \
    void CcSmetas::Name Params                                                                                         \
    {                                                                                                                  \
        CcSmetaBase::Name Args;                                                                                        \
        forward([&](CcSmeta& smeta) { smeta.Name Args; });                                                             \
    }

// The base's setter clears the set's own flag only, or nothing at all.
KALMORA_SMETAS_ALL(SetRoundSets, (const CcRoundSets& sets), (sets))
KALMORA_SMETAS_ALL(SetPrintValue, (long double value, const Str::CStr& caption), (value, caption))
KALMORA_SMETAS_ALL(SetResourcePriceTypes, (const CcResourcePriceTypes& types), (types))
KALMORA_SMETAS_ALL(SetTrudNorms, (const CcResources& norms), (norms))

KALMORA_SMETAS_OWN_ONLY(SetAccruals3And4, (bool on), (on))
KALMORA_SMETAS_OWN_ONLY(SetMtsnOptions, (bool fromWages, bool noGeneralKoefs), (fromWages, noGeneralKoefs))
KALMORA_SMETAS_OWN_ONLY(SetBase4Options, (bool p4, bool p3, bool p2, long double p6, long double p5, bool p7, bool p8),
                        (p4, p3, p2, p6, p5, p7, p8))
KALMORA_SMETAS_OWN_ONLY(SetResCalcFlags, (bool p16, bool p18), (p16, p18))
KALMORA_SMETAS_OWN_ONLY(SetResCalc, (CcResCalc * resCalc, int labourPrices), (resCalc, labourPrices))
KALMORA_SMETAS_OWN_ONLY(SetValues, (const CcValues& values), (values))

KALMORA_SMETAS_ALL(SetOption28, (bool on), (on))
KALMORA_SMETAS_ALL(SetUseNRCurrent, (bool on), (on))
KALMORA_SMETAS_ALL(SetUseSPCurrent, (bool on), (on))
KALMORA_SMETAS_ALL(SetUseNRBase, (bool on), (on))
KALMORA_SMETAS_ALL(SetUseSPBase, (bool on), (on))
KALMORA_SMETAS_ALL(SetNRBaseKoef, (long double koef), (koef))
KALMORA_SMETAS_ALL(SetNRCurrentKoef, (long double koef), (koef))
KALMORA_SMETAS_ALL(SetSPBaseKoef, (long double koef), (koef))
KALMORA_SMETAS_ALL(SetSPCurrentKoef, (long double koef), (koef))
KALMORA_SMETAS_ALL(SetNRBaseKoefText, (const Str::CStr& text), (text))
KALMORA_SMETAS_ALL(SetNRCurrentKoefText, (const Str::CStr& text), (text))
KALMORA_SMETAS_ALL(SetSPBaseKoefText, (const Str::CStr& text), (text))
KALMORA_SMETAS_ALL(SetSPCurrentKoefText, (const Str::CStr& text), (text))
KALMORA_SMETAS_ALL(SetHiPrecisionRound, (bool on), (on))
KALMORA_SMETAS_ALL(SetUseC4FromRayonBase, (bool on), (on))
KALMORA_SMETAS_ALL(SetBurBase, (bool on), (on))
KALMORA_SMETAS_ALL(SetBurOption, (bool on), (on))
KALMORA_SMETAS_ALL(SetBaseTL, (bool on), (on))
KALMORA_SMETAS_ALL(SetBurMatProchie, (bool on), (on))
KALMORA_SMETAS_ALL(SetRecalcIncludedAccruals, (bool on), (on))
KALMORA_SMETAS_ALL(SetOption25, (bool on), (on))
KALMORA_SMETAS_ALL(SetOption26, (bool on), (on))
KALMORA_SMETAS_ALL(SetOption27, (bool on), (on))
KALMORA_SMETAS_ALL(SetOption29, (int value), (value))

#undef KALMORA_SMETAS_OWN_ONLY
#undef KALMORA_SMETAS_ALL

void CcSmetas::SetDefPriceTypes(const CcDefPriceTypes& types)
{
    // Written out because of this extra step, which the macros above do not have.
    ResetCalculated();
    CcSmetaBase::SetDefPriceTypes(types);
    forward([&](CcSmeta& smeta) { smeta.SetDefPriceTypes(types); });
}

} // namespace LocalSmetaCalculation
