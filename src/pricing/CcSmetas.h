#pragma once
// CcSmetas: a set of estimates calculated and printed as one. It is an
// estimate base of its own and holds its members by number 0, 1, ... without
// gaps (a walk that meets a gap throws CcExc_SmetasOutOfRange).
//
// 1. Every setting the set receives is its own; while Forward is on it also
//    goes to every member in number order. Some settings mark the set alone
//    not calculated, others the set and every member (SetCalculated(0)).
// 2. Calc calculates every member and adds each member's ending into the
//    set's, at level 1 first when the set is at level 2; then the set's
//    ending calculates its lines and fills its header.

#include "core/CtValues.h"
#include "pricing/CcSmeta.h"
#include "pricing/CcSmetaBase.h"

namespace LocalSmetaCalculation {

class CcSmetas : public CcSmetaBase, public CTMassValues<int, CcSmeta> {
public:
    CcSmetas();
    CcSmetas(const CcSmetas& other);
    CcSmetas& operator=(const CcSmetas& other);
    ~CcSmetas() override;

    // The base's Clear, every member removed, then Reset.
    void Clear() override;
    // The base's reset; Forward on, no plan, the plan allowed.
    void Reset() override;
    void ClearContents() override;
    // A missing member throws CcExc_SmetasOutOfRange.
    void OutOfRange() override;

    void SetForward(bool on) { Forward = on; }
    bool GetForward() const { return Forward; }
    void SetByPlan(bool on) { ByPlan = on; }
    bool GetByPlan() const { return ByPlan; }
    int GetCount() const { return Count(); }
    CcSmeta& GetSmeta(int number) { return Get(number); }

    bool Calc(bool force);
    // Calc with the plan step allowed or not for this one calculation.
    bool CalcWithPlan(bool force, bool allowed);
    // Every member, whatever Forward says.
    void ApplyPlan();
    bool ApplyAccruals();
    void AddCalcIndexTo(CcCalcIndexCollector& collector);
    // Every member's requirement into the calculation, in member order and
    // in one batch unless the caller holds one open; true.
    bool CalcPotreb(CcResCalc& target, bool byPrice);
    void SetCalculated(bool calculated) override;
    void AddNormaPrices(CcPrices& amounts, CcNorma* norma, const CcExcludedLetters* excluded,
                        unsigned char level) override;
    // Without Forward the members take the level and the number of levels only.
    void SetCalcOptions(unsigned char level, unsigned char levelCount, int p14, int p15, bool p13, bool p9, bool p10,
                        int p0);

    void SetRoundSets(const CcRoundSets& sets) override;
    void SetPrintValue(long double value, const Str::CStr& caption) override;
    void SetAccruals3And4(bool on) override;
    void SetMtsnOptions(bool fromWages, bool noGeneralKoefs) override;
    void SetBase4Options(bool p4, bool p3, bool p2, long double p6, long double p5, bool p7, bool p8) override;
    void SetOption28(bool on) override;
    void SetUseNRCurrent(bool on) override;
    void SetUseSPCurrent(bool on) override;
    void SetUseNRBase(bool on) override;
    void SetUseSPBase(bool on) override;
    void SetNRBaseKoef(long double koef) override;
    void SetNRCurrentKoef(long double koef) override;
    void SetSPBaseKoef(long double koef) override;
    void SetSPCurrentKoef(long double koef) override;
    void SetNRBaseKoefText(const Str::CStr& text) override;
    void SetNRCurrentKoefText(const Str::CStr& text) override;
    void SetSPBaseKoefText(const Str::CStr& text) override;
    void SetSPCurrentKoefText(const Str::CStr& text) override;
    void SetHiPrecisionRound(bool on) override;
    void SetUseC4FromRayonBase(bool on) override;
    void SetBurBase(bool on) override;
    void SetBurOption(bool on) override;
    void SetBaseTL(bool on) override;
    void SetBurMatProchie(bool on) override;
    void SetResCalcFlags(bool p16, bool p18) override;
    void SetRecalcIncludedAccruals(bool on) override;
    void SetOption25(bool on) override;
    void SetOption26(bool on) override;
    void SetOption27(bool on) override;
    void SetOption29(int value) override;
    void SetResCalc(CcResCalc* resCalc, int labourPrices) override;
    // The members bind a copy each; the ending takes the set's rounding sets
    // at calculation time when it has none.
    void SetKonzovka(CcKonzovka* konzovka, bool copy) override;
    void SetValues(const CcValues& values) override;
    void SetResourcePriceTypes(const CcResourcePriceTypes& types) override;
    void SetDefPriceTypes(const CcDefPriceTypes& types) override;
    void SetTrudNorms(const CcResources& norms) override;

private:
    // The base's setter marks the set alone not calculated.
    template <typename F> void ownOnly(F setter);
    // The call on every member while Forward is on; on every member.
    template <typename F> void forward(F call);
    template <typename F> void always(F call);
    void calcMembers(bool force);

    bool Forward = true;
    bool ByPlan = false;
    bool PlanAllowed = true;
    // While set, SetCalculated leaves the members alone.
    bool OwnFlagOnly = false;
};

} // namespace LocalSmetaCalculation
