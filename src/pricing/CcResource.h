#pragma once
// CcResource: one resource line, of a norm or of a resource calculation.
//
// 1. A line of a norm reads its level, base type, default price types,
//    parameters and rounding from its norm and estimate; a line of a resource
//    calculation (SetResCalc) from the calculation, and its change notice goes
//    there (where it does nothing) instead of to its norm.
// 2. Its kind comes from its price type, found at Set in the code intervals
//    of its owner, compared with the owner's default price types: 1 workers'
//    labour, 2 machinists' labour, 3 machines, 4 materials; reading a kind the
//    owner has no default type for throws CcExc_DefPriceTypes.
// 3. Level 0 of a price getter: the line's own level; then, with a resource
//    calculation, the calculation's (0 there throws), without one its norm's
//    own level, and last the estimate's level.
// 4. Copies keep the owner links; a norm or calculation that takes a copy
//    binds it to itself.
// 5. The prices taken from a resource calculation and the Delta sets are
//    made when first written (most lines never have them) and shared by
//    copies until one of them writes: a reference from their writing getters
//    is not kept across a copy of the line.

#include "pricing/CcBaseType.h"
#include "pricing/CcPriceTypes.h"
#include "pricing/CcShared.h"
#include "pricing/CcSmetaElement.h"

namespace LocalSmetaCalculation {

class CcNorma;
class CcResCalc;

class CcResource : public CcSmetaElementCalc {
public:
    CcResource();
    CcResource(CcSmeta* smeta, CcNorma* norma);
    CcResource(const CcResource& other);
    CcResource& operator=(const CcResource& other);

    // Fills the line: code, split code (part 1 upper case), unit and its
    // leading number, unit code, consumption (value -2), letters and number,
    // index factors and price type of the owner's tables, closed flag and
    // exclude mark.
    void Set(const Str::CStr& kod, const CcKodSplit& split, const Str::CStr& edIzm, const Str::CStr& kodEdIzm,
             long double rashod, bool closed, unsigned char excludeMark);
    // The code's first character in upper case.
    void UpperFirstLetter();

    void SetNorma(CcNorma* norma) { mNorma = norma; }
    CcNorma* GetNorma() const { return mNorma; }
    void SetResCalc(CcResCalc* resCalc) { mResCalc = resCalc; }
    CcResCalc* GetResCalc() const { return mResCalc; }

    // The closed code as stored; else the code without its letter, "2" for
    // machinists' labour, a machine's without the "-" at its third character.
    Str::CStr GetShowKod() const override;
    void Clear() override;
    void Reset() override;
    // Tells the norm (or the resource calculation) of a change.
    void InvalidateOwner() override;
    // CalcAllLevels(force, true, true, false).
    void Calc(bool force) override;
    const CcPrices& GetPrices(unsigned char level) const override;
    CcPrices& EditPrices(unsigned char level) override;
    const CcPrices& GetPrices2(unsigned char level) const override;
    CcPrices& EditPrices2(unsigned char level) override;
    const CcPrices& GetPrices3(unsigned char level) const override;
    CcPrices& EditPrices3(unsigned char level) override;
    const CcValues& GetLevelValues(unsigned char level) const override;
    CcValues& EditLevelValues(unsigned char level) override;
    // Through the resource calculation's rounding when the line has one.
    long double Round(long double value, short code, unsigned char level) const override;
    Str::CStr RoundToText(long double value, short code, unsigned char level, bool noGrouping = false,
                          bool emptyZero = false) const override;
    // The consumption under toKey: the one under fromKey with the norm's
    // accrual of the line's kind (41 materials, 3 machines with parameter 1,
    // 5 workers' labour outside base "4"), rounded with 1001. A line of a
    // resource calculation keeps its consumption.
    void ApplyAccruals(int fromKey, int toKey) override;
    // Both consumptions: -2 into -1, -4 into -5.
    void ApplyAllAccruals() override;
    // The level when not 0, else the resource calculation's, else the estimate's.
    unsigned char ResolvePriceLevel(unsigned char level) const override;
    // 1014 for totals; else 1003 for labour, 1004 for the rest.
    short GetRoundCode(bool forTotals) const override;
    const CcDefPriceTypes& GetDefPriceTypes() const override;
    // The four own price sets, then the element's seven.
    void ClearPriceSets() override;

    // Accruals, a material's release price moved from component 2 to 6, the
    // M factors of the norm, then CalcLevel at both levels (the estimate's
    // second first; the own level is 0 afterwards) or at the current one.
    // An excluded line is only marked calculated.
    bool CalcAllLevels(bool force, bool invalidate, bool bothLevels, bool onlyPriceAndLabour);
    // The unit prices, prices per norm unit and total prices of the current
    // level, from the source prices or, in a two-level norm, from the
    // resource calculation's line of the same split code.
    bool CalcLevel(bool force, bool onlyPriceAndLabour);
    // Base type "M": the factors 501, 402 and 503 of the line's level values
    // on the materials of the prices per norm unit and the total prices.
    bool ApplyMtsnFactors();
    // Takes the line's cost (consumption as entered times source prices,
    // rounded as forced) off a price set of its norm.
    bool SubtractFromPrices(CcPrices& set) const;
    // The cost formula, items "label-(cost=price*consumption)" joined by ", ".
    Str::CStr GetCostText(bool namedLabels) const;

    // Total prices (level 0: own level, the norm's, the estimate's) and prices
    // taken from a resource calculation (level 0 as the price getters).
    const CcPrices& GetTotalPrices(unsigned char level) const;
    CcPrices& EditTotalPrices(unsigned char level);
    const CcPrices& GetCalcPrices(unsigned char level) const;
    CcPrices& EditCalcPrices(unsigned char level);
    const CcValues& GetDelta1() const { return rare().delta1; }
    CcValues& GetDelta1() { return mRare.edit().delta1; }
    const CcValues& GetDelta2() const { return rare().delta2; }
    CcValues& GetDelta2() { return mRare.edit().delta2; }
    long double GetIndex1() const { return mIndex1; }
    long double GetIndex2() const { return mIndex2; }

    // A line the norm's calculation inserted itself (its own line, a labour
    // line of a base "4"), not one its caller gave.
    bool IsInsertedByCalc() const { return mInsertedByCalc; }
    void SetInsertedByCalc(bool inserted) { mInsertedByCalc = inserted; }
    bool IsIncluded() const { return mExcludeMark == 0; }
    unsigned char GetExcludeMark() const { return mExcludeMark; }
    void SetExcludeMark(unsigned char mark) { mExcludeMark = mark; }
    // Determinant "П", "Р" or "г" to "л", or marked by the requirement pass.
    bool IsCountedInPotreb() const;
    void SetCountedInPotreb(bool counted) { mInPotreb = counted ? 1 : 0; }
    bool IsPotrebGroup1() const;
    bool IsPotrebGroup2() const;
    // The base type of the resource calculation, else of the estimate.
    CcBaseType GetBaseType() const;
    bool HasLowerCaseLetter() const { return FirstLetter != FirstLetterUpper; }
    // Code "с999-9950" (trimmed, any case): left out of resource requirements.
    bool IsRequirementExcluded() const { return HasKodFlag(kKodC999_9950); }
    // Asks for the cache lines a requirement reads first: the object's, then
    // (once those are in) the bytes of its split code.
    void PrefetchForRequirement() const
    {
        const char* values = reinterpret_cast<const char*>(&Values);
        __builtin_prefetch(values);
        __builtin_prefetch(values + 64);
        __builtin_prefetch(values + 128);
        __builtin_prefetch(&KodFlags);
        __builtin_prefetch(&KodSplit.Text());
        __builtin_prefetch(&PriceType);
        __builtin_prefetch(&mExcludeMark);
    }
    void PrefetchSplitText() const { __builtin_prefetch(KodSplit.Text().constData()); }

    bool IsWorkersLabour() const;
    bool IsMachinistsLabour() const;
    bool IsLabour() const { return IsWorkersLabour() || IsMachinistsLabour(); }
    bool IsDefPriceType3() const { return PriceType == GetDefPriceTypes().Get(3); }
    bool IsDefPriceType4() const { return PriceType == GetDefPriceTypes().Get(4); }
    bool CountsMachinistsWages() const;
    bool CountsMachinistsLabour() const;
    bool IsMoneyResource() const;

private:
    struct RareSets {
        CcPrices calc1;
        CcPrices calc2;
        CcValues delta1;
        CcValues delta2;
    };
    // The sets, empty ones when never written.
    const RareSets& rare() const
    {
        static const RareSets kNone;
        const RareSets* sets = mRare.get();
        return sets ? *sets : kNone;
    }
    // 1 or 2 for the prices of a resource calculation, as GetCalcPrices reads them.
    unsigned char calcPricesLevel(unsigned char level) const;
    // The prices and the consumption one CalcLevel reads.
    struct LevelSource;
    // The kind a calculation step takes: by the price type against the
    // default types 3, 4, 1 and 2, in that order.
    enum class CalcKind { Machine, Material, Workers, Machinists, Other };
    CalcKind calcKind() const;
    // The level CalcLevel works on: the own level, the norm's, the estimate's.
    unsigned char workLevel() const;
    // Takes the resource calculation's prices of the line's split code into
    // the calculation prices of the level; false when there are none to take.
    bool takeResCalcPrices(bool onlyPriceAndLabour);
    // Round at level 0, inline (CcResourceCalc.cpp).
    long double rnd(long double value, short code) const;
    // The norm's accrual in effect (the neutral one without a norm).
    CcNachislenieView normaAccrual(int number) const;
    void recordAccrual(int number, int component, long double value) const;

    // The own level, then the calculation's or the norm's; 0 left for the estimate.
    unsigned char ownLevel(unsigned char level) const;
    // The parameter as a flag; false when the owner has not set it.
    bool ownerFlag(cSmeta::ESmetaParamsSP number) const;
    bool countsMachine(cSmeta::ESmetaParamsSP number) const;
    void resetOwnData();

    CcResCalc* mResCalc = nullptr;
    CcNorma* mNorma = nullptr;
    CcPrices mTotalPrices1;
    CcPrices mTotalPrices2;
    long double mIndex1 = 1.0L;
    long double mIndex2 = 1.0L;
    unsigned char mExcludeMark = 0;
    unsigned char mInPotreb = 0;
    bool mInsertedByCalc = false;
    CcShared<RareSets> mRare;
};

} // namespace LocalSmetaCalculation
