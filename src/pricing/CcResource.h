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
// 6. A calculation holds a level's unit, per-norm and total prices in the
//    line; the first getter of any of its sets writes them there, so even a
//    const line is read by one thread at a time (its norm's worker).

#include "pricing/CcBaseType.h"
#include "pricing/CcPriceTypes.h"
#include "pricing/CcRoundBase.h"
#include "pricing/CcShared.h"
#include "pricing/CcSmetaElement.h"

#include <exception>

namespace LocalSmetaCalculation {

class CcNorma;
class CcResCalc;
class CcResource;

// What a line's steps read of its owners (its resource calculation, else its
// norm and estimate), read once: the same for every line of a norm while the
// norm walks them. A default price type the owner lacks throws
// CcExc_DefPriceTypes when it is asked for, as the owner's table does.
class CcLineOwners {
public:
    explicit CcLineOwners(const CcResource& line);
    // The owners of a norm's own lines: the norm and its estimate.
    explicit CcLineOwners(const CcNorma& norma);

    // The line has these owners.
    inline bool Serves(const CcResource& line) const;
    CcBaseType Base() const { return m_base; }
    unsigned char Type(int kind) const
    {
        if (kind < 1 || kind > 4 || m_types[kind] < 0)
            missingType();
        return static_cast<unsigned char>(m_types[kind]);
    }
    // Every default price type is there: Type does not throw.
    bool HasTypes() const { return m_types[1] >= 0 && m_types[2] >= 0 && m_types[3] >= 0 && m_types[4] >= 0; }
    // The parameter as a flag; false when the owner has not set it.
    bool Flag(cSmeta::ESmetaParamsSP number) const
    {
        switch (number) {
        case cSmeta::spAccruals3And4:
            return m_accruals3And4;
        case cSmeta::spX40:
            return m_x40;
        case cSmeta::spX40InEffect:
            return m_x40InEffect;
        case cSmeta::spBaseTL:
            return m_baseTL;
        default:
            return otherFlag(number);
        }
    }

private:
    bool otherFlag(cSmeta::ESmetaParamsSP number) const;
    CcLineOwners(const CcSmeta* smeta, const CcNorma* norma, const CcResCalc* resCalc);
    [[noreturn]] static void missingType();

    const CcSmeta* m_smeta;
    const CcNorma* m_norma;
    const CcResCalc* m_resCalc;
    const CcSmetaParamSet* m_params = nullptr;
    CcBaseType m_base;
    short m_types[5] = {-1, -1, -1, -1, -1};
    // Parameters 1, 22, 23 and 47, which the line steps ask for.
    bool m_accruals3And4 = false;
    bool m_x40 = false;
    bool m_x40InEffect = false;
    bool m_baseTL = false;
};

// What the calculation of a line reads of its owners besides: the norm's
// accruals of the lines, its working quantity and the levels. A norm takes
// it once for the lines it walks; a line calculated alone takes its own.
struct CcLineWalk {
    explicit CcLineWalk(const CcResource& line);
    explicit CcLineWalk(const CcNorma& norma);

    CcLineOwners owners;
    CcNachislenieView materials41;
    CcNachislenieView machines3;
    CcNachislenieView workers5;
    CcNachislenieView share46;
    bool materials41Active;
    bool machines3Active;
    bool workers5Active;
    long double normaQuantity; // 0 without a norm
    // The estimate's current level and its resource calculation when the
    // norm prices at two levels (the norm's count, else the estimate's).
    unsigned char smetaLevel;
    const CcResCalc* twoLevelResCalc = nullptr;
    // The lines' roundings, looked up once a walk.
    mutable CcRoundRules rules;

private:
    CcLineWalk(const CcNorma* norma, const CcSmeta* smeta, const CcLineOwners& lineOwners);
    static CcNachislenieView accrual(const CcNorma* norma, const CcSmeta* smeta, int number);
};

class CcResource final : public CcSmetaElementCalc {
public:
    CcResource();
    CcResource(CcSmeta* smeta, CcNorma* norma);
    CcResource(const CcResource& other);
    CcResource(CcResource&& other) noexcept;
    CcResource& operator=(const CcResource& other);

    // Fills the line: code, split code (part 1 upper case), unit and its
    // leading number, unit code, consumption (value -2), letters and number,
    // index factors and price type of the owner's tables, closed flag and
    // exclude mark.
    void Set(const Str::CStr& kod, const CcKodSplit& split, const Str::CStr& edIzm, const Str::CStr& kodEdIzm,
             long double rashod, bool closed, unsigned char excludeMark);
    // The code's first character in upper case.
    void UpperFirstLetter();
    // Entries in ascending key order.
    struct SetEntries {
        const int* keys;
        const long double* values;
        int count;
    };
    // The level-1 source prices and level values and the stored prices
    // become the entries given, as emptying each and setting every entry
    // would leave them.
    void AssignLevel1Sets(SetEntries sourcePrices, SetEntries levelValues, SetEntries commonPrices);
    // The same with the line marked changed but its owner not told: for a
    // caller that tells the owner once after many lines (CcNorma::Invalidate).
    // Inline: a region's refill calls it for every line with counts its
    // caller knows.
    [[gnu::always_inline]] void AssignLevel1SetsUntold(SetEntries sourcePrices, SetEntries levelValues,
                                                       SetEntries commonPrices)
    {
        SetCalcFlag(false);
        PricesLevel1.AssignAscending(sourcePrices.keys, sourcePrices.values, sourcePrices.count);
        LevelValues1.AssignAscending(levelValues.keys, levelValues.values, levelValues.count);
        CommonPrices.AssignAscending(commonPrices.keys, commonPrices.values, commonPrices.count);
    }
    // The level-1 source prices alone, the same way: one change notice, no
    // search (a region's prices put into the line).
    void AssignSourcePrices1(SetEntries sourcePrices)
    {
        Changed();
        PricesLevel1.AssignAscending(sourcePrices.keys, sourcePrices.values, sourcePrices.count);
    }
    // Which of the level-1 sets TakeLevel1Set fills.
    enum class Level1Set { SourcePrices, LevelValues, CommonPrices };
    // That set becomes the entries, as above, with the line's calculated
    // mark cleared and no notice to its owner (which was told already).
    void TakeLevel1Set(Level1Set which, SetEntries entries)
    {
        SetCalcFlag(false);
        CcValueSet& set = which == Level1Set::SourcePrices  ? static_cast<CcValueSet&>(PricesLevel1)
                          : which == Level1Set::LevelValues ? static_cast<CcValueSet&>(LevelValues1)
                                                            : static_cast<CcValueSet&>(CommonPrices);
        set.AssignAscending(entries.keys, entries.values, entries.count);
    }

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
    // The notice of a change that leaves every value as it is: what setting
    // a value to itself gives.
    void MarkChanged()
    {
        SetCalcFlag(false);
        InvalidateOwner();
    }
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
    // The same with what the line reads of its owners taken already (the
    // line's own when the walk does not serve it).
    bool CalcAllLevels(const CcLineWalk& walk, bool force, bool invalidate, bool bothLevels, bool onlyPriceAndLabour);
    // The lines a call below takes at most.
    static constexpr int kLinesAtOnce = 8;
    // CalcAllLevels(walk, force, true, bothLevels, false) of each line in
    // turn, with the same bits, the roundings of the lines' last level taken
    // together (a line's wait on each other, the lines' do not). Returns the
    // count of lines calculated: all of them, or those before the one whose
    // exception is then in failure.
    static int CalcAllLevels(const CcLineWalk& walk, CcResource* const* lines, int count, bool force, bool bothLevels,
                             std::exception_ptr& failure);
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

    // Components 2 to 10 of the prices per norm unit (or the total prices)
    // at level 0 into out[key - 2]; out keeps its value for a missing one.
    // What a norm's sums read of a line it calculated (inline, CcNorma.h).
    inline void GetAmounts(bool totals, long double* out) const;
    // Both, the level resolved once: per norm unit, then the totals.
    inline void GetAmounts(long double* perNorma, long double* totals) const;
    // The priced components GetAmounts gives when the line holds its results
    // (keys 2 to 6, entries 1 to count - 1); the others read 0. False: the
    // sets hold them.
    struct HeldAmounts {
        const int* keys;
        int count;
        const long double* perNorma;
        const long double* totals;
    };
    // ownersLevel: the level of its norm, else of its estimate; only for a
    // line its owners serve (CcLineOwners::Serves).
    inline bool GetHeldAmounts(HeldAmounts& out, unsigned char ownersLevel) const;

    // Total prices (level 0: own level, the norm's, the estimate's) and prices
    // taken from a resource calculation (level 0 as the price getters).
    const CcPrices& GetTotalPrices(unsigned char level) const;
    CcPrices& EditTotalPrices(unsigned char level);
    const CcPrices& GetCalcPrices(unsigned char level) const;
    CcPrices& EditCalcPrices(unsigned char level);
    // GetSourcePrices(1) without its calls: a line's level 1 is its own.
    const CcPrices& GetSourcePrices1() const { return PricesLevel1; }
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
        __builtin_prefetch(&FixedValues);
        __builtin_prefetch(&KodFlags);
        __builtin_prefetch(&KodSplit.Text());
        __builtin_prefetch(&PriceType);
        __builtin_prefetch(&mExcludeMark);
    }
    void PrefetchSplitText() const { __builtin_prefetch(KodSplit.Text().constData()); }

    // The kinds; given the owners read once (CcLineOwners), the same answers
    // without reading them again.
    bool IsWorkersLabour() const { return isWorkersLabour(LiveOwners{*this}); }
    bool IsWorkersLabour(const CcLineOwners& owners) const
    {
        return owners.Serves(*this) ? isWorkersLabour(owners) : IsWorkersLabour();
    }
    bool IsMachinistsLabour() const { return isMachinistsLabour(LiveOwners{*this}); }
    [[gnu::always_inline]] bool IsMachinistsLabour(const CcLineOwners& owners) const
    {
        return owners.Serves(*this) ? isMachinistsLabour(owners) : IsMachinistsLabour();
    }
    bool IsLabour() const { return IsWorkersLabour() || IsMachinistsLabour(); }
    bool IsDefPriceType3() const { return PriceType == GetDefPriceTypes().Get(3); }
    bool IsDefPriceType3(const CcLineOwners& owners) const
    {
        return owners.Serves(*this) ? PriceType == owners.Type(3) : IsDefPriceType3();
    }
    bool IsDefPriceType4() const { return PriceType == GetDefPriceTypes().Get(4); }
    bool IsDefPriceType4(const CcLineOwners& owners) const
    {
        return owners.Serves(*this) ? PriceType == owners.Type(4) : IsDefPriceType4();
    }
    bool CountsMachinistsWages() const { return countsMachine(LiveOwners{*this}, cSmeta::spX40); }
    [[gnu::always_inline]] bool CountsMachinistsWages(const CcLineOwners& owners) const
    {
        return owners.Serves(*this) ? countsMachine(owners, cSmeta::spX40) : CountsMachinistsWages();
    }
    bool CountsMachinistsLabour() const { return countsMachine(LiveOwners{*this}, cSmeta::spX40InEffect); }
    bool CountsMachinistsLabour(const CcLineOwners& owners) const
    {
        return owners.Serves(*this) ? countsMachine(owners, cSmeta::spX40InEffect) : CountsMachinistsLabour();
    }
    bool IsMoneyResource() const { return isMoneyResource(GetBaseType()); }
    bool IsMoneyResource(const CcLineOwners& owners) const
    {
        return owners.Serves(*this) ? isMoneyResource(owners.Base()) : IsMoneyResource();
    }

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
    // A level's calculation in three stages: what its roundings take, the
    // roundings (of many lines at once), the sets written.
    struct PricedComponent;
    struct LevelStage;
    // The kind a calculation step takes: by the price type against the
    // default types 3, 4, 1 and 2, in that order.
    enum class CalcKind { Machine, Material, Workers, Machinists, Other };
    CalcKind calcKind(const CcLineOwners& owners) const;
    // The level CalcLevel works on: the own level, the norm's, the estimate's.
    unsigned char workLevel() const;
    // Takes the resource calculation's prices of the line's split code into
    // the calculation prices of the level; false when there are none to take.
    bool takeResCalcPrices(const CcLineWalk& walk, bool onlyPriceAndLabour);
    void applyAccruals(const CcLineWalk& walk, int fromKey, int toKey);
    bool calcLevel(const CcLineWalk& walk, bool force, bool onlyPriceAndLabour);
    // CalcAllLevels up to its last level's roundings; false when no level is left.
    bool beginAllLevels(const CcLineWalk& walk, bool force, bool invalidate, bool bothLevels, bool onlyPriceAndLabour,
                        LevelStage& stage, PricedComponent* priced, int& pricedCount);
    void endAllLevels(const CcLineWalk& walk, bool bothLevels, const LevelStage& stage, const PricedComponent* priced);
    // The level's priced components (one or two) before their roundings.
    int beginLevel(const CcLineWalk& walk, bool onlyPriceAndLabour, LevelStage& stage, PricedComponent* priced);
    static void roundComponents(PricedComponent* priced, int count);
    void endLevel(const CcLineWalk& walk, const LevelStage& stage, const PricedComponent* priced);
    bool applyMtsnFactors(const CcLineOwners& owners);
    // Round at level 0, inline (CcResourceCalc.cpp).
    const CcRoundBase& rounding() const;
    long double rnd(long double value, short code) const;
    void recordAccrual(int number, int component, long double value) const;

    // The own level, then the calculation's or the norm's; 0 left for the estimate.
    unsigned char ownLevel(unsigned char level) const;
    // The parameter as a flag; false when the owner has not set it.
    bool ownerFlag(cSmeta::ESmetaParamsSP number) const;
    void resetOwnData();

    // The owners read when asked, for a single question.
    struct LiveOwners {
        const CcResource& line;
        CcBaseType Base() const { return line.GetBaseType(); }
        unsigned char Type(int kind) const { return line.GetDefPriceTypes().Get(kind); }
        bool Flag(cSmeta::ESmetaParamsSP number) const { return line.ownerFlag(number); }
    };
    template <class Owners> bool isWorkersLabour(const Owners& owners) const
    {
        if (owners.Base().Is4())
            return HasKodFlag(kKodA1);
        return PriceType == owners.Type(1);
    }
    template <class Owners> bool isMachinistsLabour(const Owners& owners) const
    {
        const CcBaseType base = owners.Base();
        if (base.IsG())
            return HasKodFlag(kKodZ1000_0001) || (owners.Flag(cSmeta::spBaseTL) && PriceType == owners.Type(2));
        if (base.Is4())
            return HasKodFlag(kKodA3);
        return PriceType == owners.Type(2);
    }
    bool isMoneyResource(CcBaseType base) const
    {
        if (base.Is4())
            return HasKodFlag(kKodA712);
        if (base.IsM() || base.IsG())
            return !HasKodFlag(kKodC900_0002) &&
                   (HasKodFlag(kUnitRub) || HasKodFlag(kKodX90_0001) || HasKodFlag(kKodC900_0001));
        return false;
    }
    template <class Owners> bool countsMachine(const Owners& owners, cSmeta::ESmetaParamsSP number) const
    {
        if (PriceType != owners.Type(3))
            return false;
        return !(owners.Base().IsG() && Number == 40) || owners.Flag(number);
    }

    // A level's unit prices, prices per norm unit and total prices as its
    // calculation gives them (component 1, then the one or two it priced),
    // held here until a getter asks for the sets: the calculation writes
    // no set and the norm's sums search none.
    struct LevelResults {
        int keys[3];
        int count;
        long double unit[3];
        long double perNorma[3];
        long double total[3];
    };
    // The level's sets are to be taken from mResults.
    static constexpr unsigned char resultsBit(unsigned char level) { return level == 1 ? 1 : 2; }
    void settleResults() const
    {
        if (mResultsHeld)
            writeHeldResults();
    }
    void writeHeldResults() const;
    void amountsFromSets(bool totals, long double* out) const;
    // The level's held results GetAmounts reads, or null: read the sets.
    inline const LevelResults* heldAmounts() const;
    static inline void copyAmounts(const LevelResults& r, const long double* values, long double* out);
    // Level 0 of the total prices resolved, 0 when it is neither 1 nor 2.
    unsigned char totalsLevel() const;

    CcResCalc* mResCalc = nullptr;
    CcNorma* mNorma = nullptr;
    LevelResults mResults[2] = {};
    // resultsBit of each level whose sets are stale.
    unsigned char mResultsHeld = 0;
    CcPrices mTotalPrices1;
    CcPrices mTotalPrices2;
    long double mIndex1 = 1.0L;
    long double mIndex2 = 1.0L;
    unsigned char mExcludeMark = 0;
    unsigned char mInPotreb = 0;
    bool mInsertedByCalc = false;
    CcShared<RareSets> mRare;
    // The consumption's roundings, the same in every region: after the
    // accruals (-1), per the norm's quantity (-110, a material's -3).
    enum { kMemoAccrued, kMemoPerNorma, kMemoPerNormaAsEntered, kMemoCount };
    CcRoundMemo mMemos[kMemoCount];
};

inline bool CcLineOwners::Serves(const CcResource& line) const
{
    return line.GetSmeta() == m_smeta && line.GetNorma() == m_norma && line.GetResCalc() == m_resCalc;
}

} // namespace LocalSmetaCalculation
