/*
 * Holds the options, lists and links an estimate calculates with, and drops the calculated flag
 * when one that affects the result changes. Most setters call the virtual SetCalculated first, so
 * a derived estimate can pass the change on to its norms, and then write to Params. The ending in
 * use is either an outside object or the own copy, chosen by BindKonzovka and read through
 * GetKonzovka. StoreCalcOptions differs from the plain setters in comparing old and new values, so
 * repeated equal options do not force a new calculation.
 */
#include "pricing/CcSmetaBase.h"

namespace LocalSmetaCalculation {

CcSmetaBase::CcSmetaBase()
{
    CcSmetaBase::Reset();
}

CcSmetaBase::CcSmetaBase(const CcSmetaBase& other) : CcSmetaBase()
{
    *this = other;
}

CcSmetaBase& CcSmetaBase::operator=(const CcSmetaBase& other)
{
    if (this == &other)
        return *this;
    CcRoundBase::operator=(other);
    // The flag is copied as a field, without the virtual SetCalculated, which in a derived
    // estimate would also touch its norms.
    Calculated = other.Calculated;
    Values = other.Values;
    PriceLevelCount = other.PriceLevelCount;
    Nachis = other.Nachis;
    // The outside ending and the resource calculation are copied as pointers, so both estimates
    // then use the same objects, while the own ending is copied by value.
    OutsideKonzovka = other.OutsideKonzovka;
    Konzovka = other.Konzovka;
    ResCalc = other.ResCalc;
    DefPriceTypes = other.DefPriceTypes;
    ResourcePriceTypes = other.ResourcePriceTypes;
    TrudNorms = other.TrudNorms;
    SmetaInfo = other.SmetaInfo;
    Executors = other.Executors;
    Months = other.Months;
    Params = other.Params;
    OpredsTabl = other.OpredsTabl;
    return *this;
}

void CcSmetaBase::Clear()
{
    CcRoundBase::Clear();
    // The qualified call keeps to the base part. A derived Clear calls this method, and a virtual
    // call would run the derived ClearContents a second time.
    CcSmetaBase::ClearContents();
    OutsideKonzovka = nullptr;
    ResCalc = nullptr;
    Konzovka.Clear();
}

void CcSmetaBase::SetRoundSets(const CcRoundSets& sets)
{
    Calculated = false;
    CcRoundBase::SetRoundSets(sets);
    // An ending held outside rounds with its own sets, so it is given the new ones here to stay in
    // step with the estimate.
    if (OutsideKonzovka)
        OutsideKonzovka->SetRoundSets(sets);
}

void CcSmetaBase::Reset()
{
    CcRoundBase::Reset();
    Params.Reset();
    PriceLevelCount = 1;
    Calculated = false;
}

void CcSmetaBase::ClearContents()
{
    CcSmetaBase::Reset();
    Nachis.Clear();
    OpredsTabl.Clear();
    ResourcePriceTypes.Clear();
    TrudNorms.Clear();
    SmetaInfo.Clear();
    Values.Clear();
    // The base version is called on purpose: SetRoundSets of this class would also hand the empty
    // sets to an outside ending, which ClearContents leaves bound.
    CcRoundBase::SetRoundSets(CcRoundSets());
    Executors.Clear();
    Months.Clear();
}

// The flag is dropped even when the new value equals the old one. Callers that set the same
// options repeatedly and want to keep the results need a comparison like the one in
// StoreCalcOptions.
void CcSmetaBase::SetFlagParam(cSmeta::ESmetaParamsSP number, bool on)
{
    SetCalculated(false);
    Params.SetFlag(number, on ? 1 : 0);
}

void CcSmetaBase::SetNumberParam(cSmeta::ESmetaParamsSP number, long double value)
{
    SetCalculated(false);
    Params.SetNumber(number, value);
}

void CcSmetaBase::SetKoefTextParam(cSmeta::ESmetaParamsSP number, const Str::CStr& text)
{
    SetCalculated(false);
    Params.SetKoefText(number, text);
}

// Unlike the parameter setters around it, this leaves the calculated flag standing, so storing the
// value and its caption does not cause a new calculation.
void CcSmetaBase::SetPrintValue(long double value, const Str::CStr& caption)
{
    Params.SetNumber(cSmeta::spPrintValue, value);
    Params.SetText(cSmeta::spPrintValueCaption, caption);
}

void CcSmetaBase::SetAccruals3And4(bool on)
{
    SetFlagParam(cSmeta::spAccruals3And4, on);
}

void CcSmetaBase::SetMtsnOptions(bool fromWages, bool noGeneralKoefs)
{
    SetCalculated(false);
    Params.SetFlag(cSmeta::spMtsnNrSpFromWages, fromWages ? 1 : 0);
    Params.SetFlag(cSmeta::spNoGeneralKoefs, noGeneralKoefs ? 1 : 0);
}

// The arguments stand for parameters 4, 3, 2, 6, 5, 7 and 8, while CopyParamsToResCalc passes 4,
// 3, 6, 5, 2 to the method of the same name in the resource calculation. Flags and numbers convert
// into each other silently, so a swapped order would still compile.
void CcSmetaBase::SetBase4Options(bool p4, bool p3, bool p2, long double p6, long double p5, bool p7, bool p8)
{
    // One call covers the whole group. Using SetFlagParam and SetNumberParam instead would walk
    // the norms of a derived estimate seven times.
    SetCalculated(false);
    Params.SetFlag(cSmeta::spBase4WagesPerMachine, p4 ? 1 : 0);
    Params.SetFlag(cSmeta::spBase4WagesOnMachines, p3 ? 1 : 0);
    Params.SetFlag(cSmeta::spBase4ZtmFromMachines, p2 ? 1 : 0);
    Params.SetNumber(cSmeta::spBase4MachinePercent, p6);
    Params.SetNumber(cSmeta::spBase4MachineFactor, p5);
    Params.SetFlag(cSmeta::spBase4Level2FromDeterminants, p7 ? 1 : 0);
    Params.SetFlag(cSmeta::spBase4Level2Variant2, p8 ? 1 : 0);
}

void CcSmetaBase::SetOption28(bool on)
{
    SetFlagParam(cSmeta::spOption28, on);
}

void CcSmetaBase::SetUseNRCurrent(bool on)
{
    SetFlagParam(cSmeta::spUseNRCurrent, on);
}

void CcSmetaBase::SetUseSPCurrent(bool on)
{
    SetFlagParam(cSmeta::spUseSPCurrent, on);
}

void CcSmetaBase::SetUseNRBase(bool on)
{
    SetFlagParam(cSmeta::spUseNRBase, on);
}

void CcSmetaBase::SetUseSPBase(bool on)
{
    SetFlagParam(cSmeta::spUseSPBase, on);
}

void CcSmetaBase::SetNRBaseKoef(long double koef)
{
    SetNumberParam(cSmeta::spNRBaseKoef, koef);
}

void CcSmetaBase::SetNRCurrentKoef(long double koef)
{
    SetNumberParam(cSmeta::spNRCurrentKoef, koef);
}

void CcSmetaBase::SetSPBaseKoef(long double koef)
{
    SetNumberParam(cSmeta::spSPBaseKoef, koef);
}

void CcSmetaBase::SetSPCurrentKoef(long double koef)
{
    SetNumberParam(cSmeta::spSPCurrentKoef, koef);
}

void CcSmetaBase::SetNRBaseKoefText(const Str::CStr& text)
{
    SetKoefTextParam(cSmeta::spNRBaseKoefText, text);
}

void CcSmetaBase::SetNRCurrentKoefText(const Str::CStr& text)
{
    SetKoefTextParam(cSmeta::spNRCurrentKoefText, text);
}

void CcSmetaBase::SetSPBaseKoefText(const Str::CStr& text)
{
    SetKoefTextParam(cSmeta::spSPBaseKoefText, text);
}

void CcSmetaBase::SetSPCurrentKoefText(const Str::CStr& text)
{
    SetKoefTextParam(cSmeta::spSPCurrentKoefText, text);
}

void CcSmetaBase::SetHiPrecisionRound(bool on)
{
    SetFlagParam(cSmeta::spHiPrecisionRound, on);
}

void CcSmetaBase::SetUseC4FromRayonBase(bool on)
{
    SetFlagParam(cSmeta::spUseC4FromRayonBase, on);
}

void CcSmetaBase::SetBurBase(bool on)
{
    SetFlagParam(cSmeta::spBurBase, on);
}

void CcSmetaBase::SetBurOption(bool on)
{
    SetFlagParam(cSmeta::spBurOption, on);
}

void CcSmetaBase::SetBaseTL(bool on)
{
    SetFlagParam(cSmeta::spBaseTL, on);
}

void CcSmetaBase::SetBurMatProchie(bool on)
{
    SetFlagParam(cSmeta::spBurMatProchie, on);
}

void CcSmetaBase::SetResCalcFlags(bool p16, bool p18)
{
    SetCalculated(false);
    Params.SetFlag(cSmeta::spResCalcFlag16, p16 ? 1 : 0);
    Params.SetFlag(cSmeta::spEquipmentApart, p18 ? 1 : 0);
}

void CcSmetaBase::SetRecalcIncludedAccruals(bool on)
{
    SetFlagParam(cSmeta::spRecalcIncludedAccruals, on);
}

void CcSmetaBase::SetOption25(bool on)
{
    SetFlagParam(cSmeta::spOption25, on);
}

void CcSmetaBase::SetOption26(bool on)
{
    SetFlagParam(cSmeta::spOption26, on);
}

void CcSmetaBase::SetOption27(bool on)
{
    SetFlagParam(cSmeta::spOption27, on);
}

void CcSmetaBase::SetOption29(int value)
{
    SetCalculated(false);
    Params.SetInt(cSmeta::spOption29, value);
}

void CcSmetaBase::SetUkrupFromFile(bool on)
{
    SetFlagParam(cSmeta::spUkrupFromFile, on);
}

void CcSmetaBase::SetResCalc(CcResCalc* resCalc, int labourPrices)
{
    SetCalculated(false);
    // Only the pointer is kept and nothing here deletes it, so the caller's object must outlive
    // its use by the estimate or be replaced first.
    ResCalc = resCalc;
    Params.SetInt(cSmeta::spResCalcLabourPrices, labourPrices);
}

void CcSmetaBase::PassRoundSets(CcRoundBase& receiver) const
{
    // Works on a copy, so the estimate's own switch keeps its value. With code 1009 at 0 the
    // receiver rounds at every step, even where this estimate leaves values unrounded.
    CcRoundSets sets = GetRoundSets();
    sets.GetSet(100).Get(1009) = 0;
    receiver.SetRoundSets(sets);
}

void CcSmetaBase::PassRoundSetsToSmeta(CcSmetaBase& receiver) const
{
    PassRoundSets(receiver);
}

void CcSmetaBase::SetKonzovka(CcKonzovka* konzovka, bool copy)
{
    SetCalculated(false);
    BindKonzovka(konzovka, copy, true);
}

void CcSmetaBase::BindKonzovka(CcKonzovka* konzovka, bool copy, bool giveRoundSets)
{
    // Null unbinds: the outside pointer is dropped and the own ending emptied, after which
    // GetKonzovka returns null.
    if (!konzovka) {
        OutsideKonzovka = nullptr;
        Konzovka.Clear();
        return;
    }
    CcKonzovka* used = nullptr;
    if (copy) {
        // GetKonzovka prefers the outside ending, so the pointer must be null for the own copy to
        // be used. The other branch empties the own copy for the opposite case.
        OutsideKonzovka = nullptr;
        Konzovka = *konzovka;
        used = &Konzovka;
    } else {
        Konzovka.Clear();
        OutsideKonzovka = konzovka;
        used = konzovka;
    }
    // The ending takes the estimate's current level at binding; StoreCalcOptions passes on later
    // changes.
    used->SetLevel(GetPriceLevel());
    if (giveRoundSets)
        used->CcRoundBase::SetRoundSets(GetRoundSets());
}

const CcKonzovka* CcSmetaBase::GetKonzovka() const
{
    // An outside ending hides the own one even when its count is 0. The result is then null, with
    // no fall back to the own copy, so callers need one null test for both cases.
    const CcKonzovka* used = OutsideKonzovka ? OutsideKonzovka : &Konzovka;
    return used->Count() > 0 ? used : nullptr;
}

CcKonzovka* CcSmetaBase::GetKonzovka()
{
    // The const view selects the other overload; without it this method would call itself
    // endlessly.
    return const_cast<CcKonzovka*>(std::as_const(*this).GetKonzovka());
}

void CcSmetaBase::SetValues(const CcValues& values)
{
    SetCalculated(false);
    Values = values;
}

void CcSmetaBase::SetResourcePriceTypes(const CcResourcePriceTypes& types)
{
    Calculated = false;
    ResourcePriceTypes = types;
    // A sorted list stays shared with the caller's.
    if (!ResourcePriceTypes.IsSorted())
        ResourcePriceTypes.Sort();
}

void CcSmetaBase::SetDefPriceTypes(const CcDefPriceTypes& types)
{
    DefPriceTypes = types;
}

void CcSmetaBase::SetTrudNorms(const CcResources& norms)
{
    TrudNorms = norms;
}

CcNachis& CcSmetaBase::GetNachisForChange()
{
    // Changes made through the returned reference cannot be noticed, so the flag is dropped
    // beforehand. A caller that keeps the reference past a calculation must ask for it again
    // before changing anything.
    SetCalculated(false);
    return Nachis;
}

void CcSmetaBase::StoreCalcOptions(unsigned char level, unsigned char levelCount, int p14, int p15, bool p13, bool p9,
                                   bool p10, int p0, bool levelsOwnFlagOnly)
{
    CcSmetaParams& p = EditParams();
    const auto invalidateForLevels = [&] {
        if (levelsOwnFlagOnly)
            ResetCalculated();
        else
            SetCalculated(false);
    };
    if (levelCount != GetPriceLevelCount())
        invalidateForLevels();
    const auto storeIndexOptions = [&] {
        p.SetInt(cSmeta::spIndexSource, p14);
        p.SetInt(cSmeta::spMachineIndexMode, p15);
        p.SetFlag(cSmeta::spOneIndex, p13 ? 1 : 0);
    };
    // A parameter that is absent or of another type counts as different. After a reset, the first
    // call therefore stores even a false flag, and intDiffers does the same for a zero.
    const auto flagDiffers = [&](cSmeta::ESmetaParamsSP number, bool value) {
        return !p.Contains(number) || p.Get(number).GetType() != CcCalcParam::Flag || (p.GetFlag(number) != 0) != value;
    };
    const auto intDiffers = [&](cSmeta::ESmetaParamsSP number, int value) {
        return !p.Contains(number) || p.Get(number).GetType() != CcCalcParam::Int || p.GetInt(number) != value;
    };
    // Parameters 14, 15 and 13 matter at level 2 alone. Going from level 1 to 2 stores them and
    // drops the flag in any case; staying at 2 does so when one differs; at level 1 they are
    // neither compared nor stored.
    if (level == GetPriceLevel()) {
        if (level == 2 && (intDiffers(cSmeta::spIndexSource, p14) || intDiffers(cSmeta::spMachineIndexMode, p15) ||
                           flagDiffers(cSmeta::spOneIndex, p13))) {
            invalidateForLevels();
            storeIndexOptions();
        }
    } else if (level == 2) {
        invalidateForLevels();
        storeIndexOptions();
    }
    // This and the next two options count at any level and go through SetCalculated, whatever
    // levelsOwnFlagOnly says.
    if (flagDiffers(cSmeta::spValuesFromSmeta, p10)) {
        SetCalculated(false);
        p.SetFlag(cSmeta::spValuesFromSmeta, p10 ? 1 : 0);
    }
    if (flagDiffers(cSmeta::spIndexValuesReplace, p9)) {
        SetCalculated(false);
        p.SetFlag(cSmeta::spIndexValuesReplace, p9 ? 1 : 0);
    }
    if (intDiffers(cSmeta::spCorrectionsVariant, p0)) {
        SetCalculated(false);
        p.SetInt(cSmeta::spCorrectionsVariant, p0);
    }
    // The level and the level count are stored last because the comparisons above need the old
    // ones.
    SetPriceLevel(level);
    SetPriceLevelCount(levelCount);
    if (CcKonzovka* konzovka = GetKonzovka())
        konzovka->SetLevel(level);
}

} // namespace LocalSmetaCalculation
