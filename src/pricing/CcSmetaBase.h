#pragma once
// CcSmetaBase: what an estimate (and a set of estimates) carries besides its
// elements: rounding sets and price level (CcRoundBase), calculation
// parameters, accruals, the ending it fills, the determinants, default price
// types and price-type intervals of resources, the value set shared by all
// norms, the labour-norm list, the executors and months of a work plan, the
// information record and the calculated flag.
//
// 1. Every setter of a calculation input first calls SetCalculated(0), so the
//    estimate and its norms count as not calculated; SetRoundSets and
//    SetResourcePriceTypes clear only the estimate's own flag; SetPrintValue,
//    SetDefPriceTypes and SetTrudNorms leave it.
// 2. The outside ending and the resource calculation are not owned; a copy
//    shares them with its source.
// 3. The ending in use is the outside one when there is one, else the own
//    one, and only when it has lines.

#include "pricing/CcCalcParam.h"
#include "pricing/CcExecutors.h"
#include "pricing/CcKonzovka.h"
#include "pricing/CcNachislenie.h"
#include "pricing/CcOpredsTabl.h"
#include "pricing/CcPriceTypes.h"
#include "pricing/CcResources.h"
#include "pricing/CcRoundBase.h"
#include "pricing/CcValues.h"
#include "pricing/CtSmetaInfo.h"

namespace LocalSmetaCalculation {

class CcResCalc;
class CcNorma;

// Amount letters an adding of norms passes over.
using CcExcludedLetters = CtValues<unsigned char, bool>;

class CcSmetaBase : public CcRoundBase {
public:
    CcSmetaBase();
    CcSmetaBase(const CcSmetaBase& other);
    CcSmetaBase& operator=(const CcSmetaBase& other);
    ~CcSmetaBase() override = default;

    // Back to the state after construction: no ending bound, no resource calculation.
    void Clear() override;
    // Clears the flag, replaces the sets and gives them to the outside ending too.
    void SetRoundSets(const CcRoundSets& sets) override;
    // Level 1, forced rounding off, default parameters, one price level, not calculated.
    void Reset() override;
    // Reset (this class's), then empties the accruals, determinants, price-type
    // intervals, labour norms, information record, value set, rounding sets,
    // executors and months.
    virtual void ClearContents();

    virtual void SetPrintValue(long double value, const Str::CStr& caption);
    virtual void SetAccruals3And4(bool on);
    virtual void SetMtsnOptions(bool fromWages, bool noGeneralKoefs);
    virtual void SetBase4Options(bool p4, bool p3, bool p2, long double p6, long double p5, bool p7, bool p8);
    virtual void SetOption28(bool on);
    virtual void SetUseNRCurrent(bool on);
    virtual void SetUseSPCurrent(bool on);
    virtual void SetUseNRBase(bool on);
    virtual void SetUseSPBase(bool on);
    virtual void SetNRBaseKoef(long double koef);
    virtual void SetNRCurrentKoef(long double koef);
    virtual void SetSPBaseKoef(long double koef);
    virtual void SetSPCurrentKoef(long double koef);
    // The formula text, and its value when it evaluates (35 to 38).
    virtual void SetNRBaseKoefText(const Str::CStr& text);
    virtual void SetNRCurrentKoefText(const Str::CStr& text);
    virtual void SetSPBaseKoefText(const Str::CStr& text);
    virtual void SetSPCurrentKoefText(const Str::CStr& text);
    virtual void SetHiPrecisionRound(bool on);
    virtual void SetUseC4FromRayonBase(bool on);
    virtual void SetBurBase(bool on);
    virtual void SetBurOption(bool on);
    virtual void SetBaseTL(bool on);
    virtual void SetBurMatProchie(bool on);
    virtual void SetResCalcFlags(bool p16, bool p18);
    virtual void SetRecalcIncludedAccruals(bool on);
    virtual void SetOption25(bool on);
    virtual void SetOption26(bool on);
    virtual void SetOption27(bool on);
    virtual void SetOption29(int value);
    virtual void SetUkrupFromFile(bool on);
    // Binds the resource calculation (not owned) and sets parameter 17.
    virtual void SetResCalc(CcResCalc* resCalc, int labourPrices);
    // Hands the receiver a copy of the rounding sets whose code 1009 of the
    // common set is 0; without that code throws CcExc_RoundSetOutOfRange.
    virtual void PassRoundSets(CcRoundBase& receiver) const;
    virtual void PassRoundSetsToSmeta(CcSmetaBase& receiver) const;
    // No ending: unbinds and clears the own ending. With copy: the own ending
    // becomes a copy of it. Otherwise it is bound as the outside ending. The
    // ending in use takes the estimate's level and rounding sets.
    virtual void SetKonzovka(CcKonzovka* konzovka, bool copy);
    // The ending in use, or null (an outside ending without lines gives null).
    virtual const CcKonzovka* GetKonzovka() const;
    virtual CcKonzovka* GetKonzovka();
    // Sets the calculated flag (of the estimate and its norms).
    virtual void SetCalculated(bool calculated) = 0;
    // The norm's components (no norm: every norm's) into the amounts by
    // letter, but for the excluded letters; level 0: the current one.
    virtual void AddNormaPrices(CcPrices& amounts, CcNorma* norma, const CcExcludedLetters* excluded,
                                unsigned char level) = 0;
    virtual void SetValues(const CcValues& values);
    // Replaces the intervals and sorts them.
    virtual void SetResourcePriceTypes(const CcResourcePriceTypes& types);
    virtual void SetDefPriceTypes(const CcDefPriceTypes& types);
    virtual void SetTrudNorms(const CcResources& norms);
    virtual CtSmetaInfo& GetSmetaInfo() { return SmetaInfo; }

    unsigned char GetPriceLevelCount() const { return PriceLevelCount; }
    bool IsCalculated() const { return Calculated; }
    // Clears the flag only; the elements call it when they change.
    void ResetCalculated() { Calculated = false; }
    // The estimate's flag alone, the norms' flags left as they are.
    void SetCalculatedFlag(bool calculated) { Calculated = calculated; }
    // The parameters, for a norm's pass that sets some around a run and puts
    // them back: no change notice.
    CcSmetaParams& EditParamsForPass() { return Params; }
    const CcNachis& GetNachis() const { return Nachis; }
    // Clears the calculated flags, then gives the accruals for writing.
    CcNachis& GetNachisForChange();
    const CcResources& GetTrudNorms() const { return TrudNorms; }
    const CtSmetaInfo& GetSmetaInfo() const { return SmetaInfo; }
    const CcValues& GetValues() const { return Values; }
    const CcResourcePriceTypes& GetResourcePriceTypes() const { return ResourcePriceTypes; }
    const CcDefPriceTypes& GetDefPriceTypes() const { return DefPriceTypes; }
    const CcOpredsTabl& GetOpredsTabl() const { return OpredsTabl; }
    void SetOpredsTabl(const CcOpredsTabl& opreds) { OpredsTabl = opreds; }
    CcResCalc* GetResCalc() const { return ResCalc; }
    const CcExecutors& GetExecutors() const { return Executors; }
    CcExecutors& GetExecutors() { return Executors; }
    const CcMonths& GetMonths() const { return Months; }
    CcMonths& GetMonths() { return Months; }
    // The parameters; a typed read of an absent number or another type
    // throws CcExc_CalcParamTypeMismatch.
    const CcSmetaParams& GetParams() const { return Params; }

protected:
    CcSmetaParams& EditParams() { return Params; }
    // SetCalculated(0), then the flag.
    void SetFlagParam(cSmeta::ESmetaParamsSP number, bool on);
    void SetNumberParam(cSmeta::ESmetaParamsSP number, long double value);
    void SetKoefTextParam(cSmeta::ESmetaParamsSP number, const Str::CStr& text);
    void SetPriceLevelCount(unsigned char count) { PriceLevelCount = count; }
    // Price level, number of levels and parameters 14, 15, 13, 9, 10 and 0,
    // invalidating when one that matters changed: by SetCalculated(0), or
    // for the levels and 14, 15, 13 the own flag alone when levelsOwnFlagOnly.
    // The ending in use takes the level.
    void StoreCalcOptions(unsigned char level, unsigned char levelCount, int p14, int p15, bool p13, bool p9, bool p10,
                          int p0, bool levelsOwnFlagOnly);
    // Binds (or copies) the ending at the estimate's level; with giveRoundSets
    // it takes the estimate's rounding sets too.
    void BindKonzovka(CcKonzovka* konzovka, bool copy, bool giveRoundSets);

private:
    CcKonzovka* OutsideKonzovka = nullptr;
    CcKonzovka Konzovka;
    CcResCalc* ResCalc = nullptr;
    CcNachis Nachis;
    CtSmetaInfo SmetaInfo;
    CcOpredsTabl OpredsTabl;
    CcDefPriceTypes DefPriceTypes;
    CcResourcePriceTypes ResourcePriceTypes;
    unsigned char PriceLevelCount = 1;
    CcValues Values;
    CcResources TrudNorms;
    CcExecutors Executors;
    CcMonths Months;
    CcSmetaParams Params;
    bool Calculated = false;
};

} // namespace LocalSmetaCalculation
