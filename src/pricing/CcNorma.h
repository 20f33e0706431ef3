#pragma once
// CcNorma: one norm of an estimate, priced through its resource lines.
//
// 1. Two maps of resource lines: mResources, the lines the norm calculation
//    walks, and mResourcesCalc, the lines the resource-part price set walks.
//    A caller's line goes into both through AddResourceLine (a copy in each,
//    at the same position); Reset empties both. Every line's owners are this
//    norm and its estimate.
// 2. A copy made for another estimate copies every member, the accruals and
//    both maps included; its lines and increase records then name the copy
//    and the new estimate, so the copy outlives its source. Assign makes the
//    same copy in a norm that exists already.
// 3. Reset returns the norm to its just-built calculation state and keeps
//    what identifies it (base type, text, limited other expenses, NCS flag,
//    overhead and profit coefficients, accrual rates, the MTSN price copies
//    and the plain inputs); Clear also forgets those and the estimate.

#include "core/CTArray.h"
#include "core/CtValues.h"
#include "pricing/CcBaseType.h"
#include "pricing/CcExecutors.h"
#include "pricing/CcOpredsTabl.h"
#include "pricing/CcOtherExpensesNCS.h"
#include "pricing/CcResources.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace LocalSmetaCalculation {

class CcResCalc;

// One increase of a percentage accrual of a norm, handed to the ending.
struct ScZatrValueHH {
    long double Value = 0; // the accrual's rate
    short Kind = 0;        // 1 coefficient, 2 percentage, 3 percentage not recorded for a zero amount
    CcNorma* Norma = nullptr;
    long double Increase = 0;
    unsigned char Code = 0;  // cost letter
    unsigned char Level = 0; // 0: the estimate's level when recorded

    bool operator==(const ScZatrValueHH&) const = default;
};

// Values the position pricing hands to a norm that no calculation step reads.
struct ScNormaInputs {
    bool CalcC2 = false;
    bool CalcC4 = false;
    bool NoBaseRayon = false;
    long double TexEkPok = 0;
    long double C3PrCr = 0;
    long double C4PrCr = 0;
    long double C5PrCr = 0;
    long double UkrupKoef6 = 0;
    long double UkrupKoef7 = 0;

    bool operator==(const ScNormaInputs&) const = default;
};

class CcNorma : public CcSmetaElementCalc {
public:
    explicit CcNorma(CcSmeta* smeta = nullptr);
    // A copy of the source owned by the estimate.
    CcNorma(const CcNorma& source, CcSmeta* smeta);
    // The norm becomes the copy above would make, its storage reused: lists
    // of the source's length keep their lines. A failure leaves it fit only
    // to be assigned again or destroyed.
    void Assign(const CcNorma& source, CcSmeta* smeta);

    // Fills the norm: name (trimmed), unit and its leading number, code with
    // its letters and number, split code (part 1 upper case), quantity (value
    // -2), closed flag. No price type or index is looked up.
    void Set(const Str::CStr& kod, const CcKodSplit& split, const Str::CStr& edIzm, long double quantity,
             const Str::CStr& naim, bool closed);
    // Clears the norm's calculated flag and tells its estimate; nothing to do
    // when neither is set.
    void Invalidate();

    // MakeShowKod with the blank.
    Str::CStr GetShowKod() const override { return MakeShowKod(true); }
    void Clear() override;
    void Reset() override;
    // The norm's flag and that of every line of mResources.
    void SetCalcFlag(bool flag) override;
    void Calc(bool force) override;
    void ApplyAccruals(int fromKey, int toKey) override;
    void ApplyAllAccruals() override;
    // The closed code as stored (after a blank when asked), else FormatShowKod
    // of the code and parameter 0.
    virtual Str::CStr MakeShowKod(bool blank) const;
    // The code as the estimating system of the number shows it: "ГЭСН", "ФЕР"
    // or "ТЕР" (number from 4000, from 7000) with the suffix of the letter and
    // collection, "ССЦ", "СЦЭСМ", "Прейскурант", labour codes "1" and "2".
    static Str::CStr FormatShowKod(Str::CStr kod, Str::CStr number, bool blank);

    // Copies of the line into both maps at the position (-1: the end), each
    // owned by this norm and its estimate; gives the copy in mResources. A
    // line handed over is moved into mResources.
    CcResource& AddResourceLine(const CcResource& line, int position = -1);
    CcResource& AddResourceLine(CcResource&& line, int position = -1);
    // A line made at the end of mResources, owned by this norm and its
    // estimate, filled there by fill(line), then copied into mResourcesCalc:
    // AddResourceLine of the filled line without making it apart. Without
    // the copy (copied false) mResourcesCalc stays as it is: for a norm whose
    // resource-part sets are never asked for or are given its lines. When
    // fill throws, neither map keeps the line.
    template <class Fill> CcResource& AddResourceLineMade(Fill&& fill, bool copied = true)
    {
        Invalidate();
        settleKept();
        CcResource& line = mResources.Emplace(Smeta, this);
        try {
            fill(line);
            bindLine(line);
            if (copied)
                bindLine(mResourcesCalc.Insert(std::as_const(line)));
        } catch (...) {
            mResources.RemoveLast();
            throw;
        }
        return line;
    }
    // Room in both maps for count lines.
    void ReserveResourceLines(int count)
    {
        mResources.Reserve(count);
        mResourcesCalc.Reserve(count);
    }
    const CcResources& GetResources() const { return mResources; }
    CcResources& GetResources() { return mResources; }
    // The n-th line the caller gave (lines the calculation inserted are not
    // counted), its copy in mResources; a missing one throws
    // CcExc_ResourcesOutOfRange.
    CcResource& GetGivenLine(int n);
    // change(n, line) for every line the caller gave, n its place among them,
    // on its copy in mResources and then on the one in mResourcesCalc: how a
    // caller replaces the lines' prices to price the norm again.
    template <class Change> void ForEachGivenLine(Change&& change)
    {
        ForEachGivenLinePair([&](int n, CcResource& line, CcResource* copy) {
            change(n, line);
            if (copy)
                change(n, *copy);
        });
    }
    // change(n, line, copy) for the same lines, both copies of each in one
    // call; copy is null where mResourcesCalc has no n-th line.
    template <class Change> void ForEachGivenLinePair(Change&& change)
    {
        settleCopies();
        int n = 0;
        for (int i = 0; i < mResources.Count(); ++i) {
            CcResource& line = mResources.Get(i);
            if (line.IsInsertedByCalc())
                continue;
            change(n, line, n < mResourcesCalc.Count() ? &mResourcesCalc.Get(n) : nullptr);
            ++n;
        }
    }
    // What a deferred walk below hands the caller for a line's copy in
    // mResourcesCalc: the level-1 sets the copy is to take, as
    // CcResource::AssignSourcePrices1 and AssignLevel1Sets give them. The
    // copy takes them when the list is next read (any getter of it,
    // ForEachGivenLinePair, a line added), so a pricing that never reads
    // the list never touches it; a later walk's sets replace those kept.
    // After a walk whose list was read they go into the copy at once.
    class CopySets {
    public:
        void AssignSourcePrices1(CcResource::SetEntries sourcePrices)
        {
            keep(CcResource::Level1Set::SourcePrices, sourcePrices);
        }
        void AssignLevel1Sets(CcResource::SetEntries sourcePrices, CcResource::SetEntries levelValues,
                              CcResource::SetEntries commonPrices)
        {
            keep(CcResource::Level1Set::SourcePrices, sourcePrices);
            keep(CcResource::Level1Set::LevelValues, levelValues);
            keep(CcResource::Level1Set::CommonPrices, commonPrices);
        }

    private:
        friend class CcNorma;
        // Entries a set keeps in place; a longer set goes into the copy at once.
        static constexpr int kKept = 4;
        struct Set {
            int count;
            int keys[kKept];
            long double values[kKept];
        };
        // The line's three sets in the norm, a bit of mask for each one kept.
        Set* sets;
        unsigned char* mask;
        CcResource* copy;
        bool direct;

        CopySets(Set* s, unsigned char* m, CcResource* c, bool d) : sets(s), mask(m), copy(c), direct(d) {}

        void keep(CcResource::Level1Set which, CcResource::SetEntries entries)
        {
            const unsigned char bit = static_cast<unsigned char>(1u << int(which));
            if (direct || entries.count > kKept) {
                *mask = static_cast<unsigned char>(*mask & ~bit);
                copy->TakeLevel1Set(which, entries);
                return;
            }
            *mask |= bit;
            Set& set = sets[int(which)];
            set.count = entries.count;
            for (int i = 0; i < entries.count; ++i) {
                set.keys[i] = entries.keys[i];
                std::memcpy(static_cast<void*>(set.values + i), entries.values + i, sizeof(long double));
            }
        }
    };
    // change(n, line, later) for every line the caller gave, as
    // ForEachGivenLinePair: the line in mResources to change now, later
    // what its copy in mResourcesCalc is to take (null where there is no
    // n-th copy). The norm is told of the change.
    template <class Change> void ForEachGivenLineDeferred(Change&& change)
    {
        const int copies = mResourcesCalc.Count();
        if (int(mKeptMask.size()) < copies) {
            mKeptMask.resize(size_t(copies));
            mKeptSets.resize(size_t(copies) * 3);
        }
        const bool direct = mListRead && !mCopiesKept;
        int n = 0;
        for (int i = 0; i < mResources.Count(); ++i) {
            CcResource& line = mResources.Get(i);
            if (line.IsInsertedByCalc())
                continue;
            if (n < copies) {
                CopySets later{&mKeptSets[size_t(n) * 3], &mKeptMask[size_t(n)], &mResourcesCalc.Get(n), direct};
                change(n, line, &later);
            } else {
                change(n, line, static_cast<CopySets*>(nullptr));
            }
            ++n;
        }
        if (copies > 0) {
            mCopiesKept = !direct;
            mListRead = false;
            Invalidate();
        }
    }
    const CcResources& GetResourcesCalc() const
    {
        settleCopies();
        return mResourcesCalc;
    }
    CcResources& GetResourcesCalc()
    {
        settleCopies();
        return mResourcesCalc;
    }
    // The first line of mResourcesCalc whose code, trimmed, equals the text
    // trimmed, case ignored; null when none.
    CcResource* FindResourceCalc(const Str::CStr& kod) const;
    // That line's level-1 source prices by its kind from the two prices, then
    // its calculation; false when there is no such line.
    bool SetResourceCalcPrices(const Str::CStr& kod, long double price1, long double price2);

    // The accrual in effect for the norm; from: 2 the norm's own, 1 the
    // estimate's, 0 neither.
    CcNachislenie GetNachislenie(int number, unsigned char* from = nullptr) const;
    // Notes that the accrual applies to the component: a mark of that
    // number takes the component (its first flag stays); otherwise a mark is
    // made when the norm or its estimate holds the accrual. The value is not used.
    void RecordAccrual(int number, cNorma::ENormaPriceC component, long double value, bool flag);
    const CcHHs& GetHHs() const { return mHHs; }
    Str::CStr GetHHText(unsigned char kind, bool flaggedOnly) const { return mHHs.GetText(kind, flaggedOnly); }
    const CtValues<int, ScZatrValueHH>& GetZatrValuesHH() const { return mZatrValuesHH; }
    CtValues<int, ScZatrValueHH>& GetZatrValuesHH() { return mZatrValuesHH; }

    // The accrual in effect, read in place; whether it is active.
    CcNachislenieView GetNachislenieView(int number) const;
    bool IsAccrualActive(int number) const { return IsNachislenieActive(GetNachislenieView(number), number); }

    // Operations over the lines.
    // Machinists' labour per unit of the norm: component 10 times consumption
    // over the counted machine lines (calculation prices in a two-level
    // norm); labourLine gets the first machinists' labour line, or -1.
    long double CalcZTM(int* labourLine = nullptr) const;
    // The first included line of the kind in the list (mResources when
    // null), or -1.
    int FindWorkersLabourLine(const CcResources* lines = nullptr) const;
    int FindMachinistsLabourLine(const CcResources* lines = nullptr) const;
    // The first "other" line of base type "M" of each map gets level-1
    // source prices of component 1 only; true when mResourcesCalc had one.
    bool SetOtherMachinesPriceM(long double price);
    bool SetOtherMachinistsWagesPriceM(long double price);
    bool SetOtherMaterialsPriceM(long double price);
    // Adds the norm itself as the last line of mResources (marked inserted
    // by the calculation, replacing such a line of an earlier call) unless
    // an included line of the caller has its code (case ignored); true when
    // one had.
    bool AddOwnLine();
    // Letter "Ж", "З", "П", "С" or "Х", or a split code the intervals give a
    // price type other than the default.
    bool IsResourceLike() const;
    // Whether the resource-part set at level 1 of the caller's prices
    // (CcPrices::CalcForNorma, level 1, not given) reads nothing the Calc
    // changes: a norm of base "G", not priced as a resource, whose estimate
    // takes no overheads from the file. Of what that set and the totals of
    // price indexes 2 and 3 read, the Calc changes only components 8 and 10
    // of the source prices (put to 0).
    bool ResourcePartWithoutCalc() const;
    // Whether an enlarged norm's first set of price index 2 (CalcForEditNB
    // with its lines) reads nothing the Calc changes: a norm of base "G"
    // priced by parts (SetNCS), not as a resource nor closed, in an estimate
    // of one price level, level 1. The Calc then changes only the lines of
    // mResources and the norm's own calculated sets, its quantity under -1,
    // components 8 and 10 of its source and fixed prices and the accrual
    // records; that set walks the copies and reads none of the others.
    bool EnlargedFirstSetWithoutCalc() const;
    // The accrual records a set's steps leave, emptied as the Calc does
    // first (a set priced again and again without it would add to them).
    void ClearAccrualRecords()
    {
        mHHs.Clear();
        mZatrValuesHH.Clear();
    }
    // Adds the lines of the calculated norm into the resource requirement
    // (entries by split code): without byPrice one entry a code, quantities
    // summed and labour rates averaged by quantity; with byPrice a new entry
    // whenever a code arrives at other prices than its last entry. Only codes
    // the target's intervals give a price type start an entry. True.
    bool CalcPotreb(CcResCalc* target, bool byPrice);

    // Corrections and price indexes. Kind 0 all operations, 1 the additive
    // ones ("+", "-", "="), 2 the multiplicative ones ("*", "/"); results
    // rounded with 1014 for totals, else 1004.
    bool ApplyCorrections(CcPrices& set, bool totals, const CcPopravs& corrections, bool roundResults,
                          unsigned char kind, bool withLabour) const;
    long double CorrectComponent(long double value, bool totals, const cPopravs::Poprav& p, bool roundResult,
                                 bool roundOperand, unsigned char kind) const;
    // Machine operation corrected without the machinists' wages in it.
    long double CorrectMachineOperation(long double value, bool totals, long double machinistWages,
                                        const cPopravs::Poprav& p, bool roundResult, bool roundOperand,
                                        unsigned char kind) const;
    // The estimate's price indexes (parameter 14 1 or 2) on wages, machines
    // and materials; 0 when parameter 14 gives none.
    int ApplyPriceIndexes(CcPrices& set, bool totals) const;

    // Accruals of the base kind; determinant columns past the row read blank.
    bool ApplyAccruals1984Costs(CcPrices& set);
    // False outside base "4".
    bool ApplyAccruals1984Labour(CcPrices& set, bool totals);
    int ApplyAccrualsByDeterminant(CcPrices& set, bool totals);
    // Base "G": accruals 10, 11, 13, 14 (each with its switch) on wages,
    // materials, machine operation and machinists' wages; with undo the
    // previous value of a flagged accrual is taken out first.
    bool ApplyStateNormAccruals(CcPrices& set, bool undoPrevious, bool wages, bool materials, bool machines,
                                bool machinistWages);
    // Takes accrual 17 applied before out of the materials; gives set[2].
    long double RemoveAccrual17(CcPrices& set, bool undoPrevious) const;
    bool ApplyAccrual17(CcPrices& set, bool undoPrevious, long double wages);
    // An increase record under the next number; level 0: the estimate's.
    void AddIncreaseRecord(const long double& accrualValue, int kind, CcNorma* norma, long double increase, int code,
                           unsigned char level);
    // Every increase record, in number order, to the estimate's ending
    // (CcSmeta::PostIncrease).
    void PostIncreaseRecords(CcSmeta& target) const;

    // The price-level pass: unit prices (one unit of the norm) and total
    // prices (the quantity used) of the current level; lineLevels has each
    // line calculated at both levels.
    bool CalcLevel(bool forced, bool lineLevels);
    // Base type "M": the pass with the estimate's index values.
    void CalcLevelMtsn(bool forcedLines, bool lineLevels, CcPrices& unit, CcPrices& total);
    bool CalcMtsnIndexValues();
    bool ApplyMtsnIndexes(CcPrices& set, bool totals, const long double* quantity) const;
    bool ApplyMtsnSecondIndexes(CcPrices& set, bool totals) const;
    // The set operations of the pass; each leaves 1 = 2 + 3 + 5 (ScaleByQuantity
    // and RoundPriceSet: the pass's sum of 1).
    bool TakeSourcePrices(CcPrices& set) const;
    bool ApplyFixedPrices(CcPrices& set) const;
    bool SubtractExcludedLines(CcPrices& set, const CcResources& lines) const;
    bool ScaleByQuantity(CcPrices& set, const long double& quantity) const;
    bool RoundPriceSet(CcPrices& set, bool totals) const;

    // Sums of the lines. Wages of the workers' labour lines whose exclude mark
    // is the mark (255: any) into target[2]; quantity null for unit prices.
    bool SumWorkersWages(const CcResources& lines, CcPrices& target, bool totals, const long double* quantity,
                         unsigned char mark, bool lowerCaseOnly) const;
    // Each line calculates itself and adds its prices by component; the line
    // at excludeIndex (-1: none) takes the machinists' wages instead.
    bool SumResourcesByKind(CcResources& lines, CcPrices& target, bool totals, bool forced, bool lineLevels,
                            int excludeIndex, const long double* quantity);
    // The unit sums into unitTarget, then the totals over quantity into
    // totalTarget, another set (forced only in rate mode, which calculates
    // the lines again): the two calls above with the same bits, the lines
    // walked once outside rate mode.
    bool SumResourcesByKindBoth(CcResources& lines, CcPrices& unitTarget, CcPrices& totalTarget, bool forced,
                                bool lineLevels, int excludeIndex, const long double& quantity);

    // Overheads (301) and profit (302). Level 0: the own level, else the estimate's.
    unsigned char GetOverheadVariant(unsigned char level = 0) const;
    unsigned char GetProfitVariant(unsigned char level = 0) const;
    long double GetAccrualRate(short key, unsigned char level = 0) const;
    bool CalcOverheadsAndProfit(CcPrices& set, bool totals, const long double* quantity);

    // The resource-part price sets and enlarged norms.
    // Whether the line counts under the resource-part variant (1 all, 2
    // lower-case letters, 3 upper-case, 4 none; machinists' labour always).
    bool IsResursInCalc(const CcResource* line, unsigned char variant) const;
    // The same with the line's owners read once.
    bool IsResursInCalc(const CcResource* line, unsigned char variant, const CcLineOwners& owners) const;
    // Overheads and profit (estimate parameter 30) added to component 1.
    void AddAccrualsToPrices(CcPrices& set);
    void CalcNCSOverheadsAndProfit(CcPrices& set, unsigned char variant);
    // Lines 9003, 9004, 9005 of accruals 13, 14 and 11, contained in the
    // components or on top of them.
    void CalcOtherPercentLines(CcPrices& set, bool contained);
    // The amount of the limited expense on the base at the level, rounded,
    // stored as the item's price unless noStore; 0 when the list lacks it.
    long double ApplyNCSOperationToCurrent(long double base, const Str::CStr& code, CcOtherExpensesNCS_List& list,
                                           unsigned char level, int digits, bool noStore);
    // Design and survey work included, at level 2.
    long double GetVtomChislePIR() const;
    long double GetPIRPer0016() const;
    long double GetTek9032Per0016() const;
    long double GetTekPer0016() const;
    long double GetTekPer0018() const;
    long double GetTekPer0017() const;
    // Base "G", code "у10..." (trimmed, any case).
    bool IsU10Code() const;
    void CalcNCSSpecialLines(CcPrices& set, const CcPrices& withoutMoney, unsigned char variant,
                             unsigned char closeAlgo);
    // Percentages of the materials cost the listed lines make.
    long double GetListedShareIncrease(const CTArray<CcResource*, CcResource*>& lines, unsigned char closeAlgo,
                                       unsigned char variant, bool equipmentApart);
    long double GetListedShareOfTotal(const CTArray<CcResource*, CcResource*>& lines, unsigned char closeAlgo,
                                      unsigned char variant, bool equipmentApart);
    // The limited other expenses on the set up to its full cost (component 1).
    void CalcNCSComposition(CcPrices& set, unsigned char level);
    // The estimate's flag parameter; false without an estimate or when not set.
    bool IsSmetaFlagSet(cSmeta::ESmetaParamsSP number) const { return smetaFlag(number); }

    // mPricesLevel1 or mPricesLevel2; level 0: the working level, else the estimate's.
    const CcPrices& GetPricesByLevel(unsigned char level) const;
    CcPrices& GetPricesByLevel(unsigned char level);
    const CcOpredRow& GetOpredRow() const { return mOpredRow; }
    CcOpredRow& GetOpredRowRW();
    const CcPrices& GetPricesResPart() const { return mPricesResPart; }
    const CcPrices& GetPricesPoprav() const { return mPricesPoprav; }
    const CcPrices& GetPricesFixed() const { return mPricesFixed; }
    CcPrices& GetPricesFixedRW();
    const CcPrices& GetPricesSecond() const { return mPricesSecond; }
    const CcPrices& GetPricesMTSN1() const { return mPricesMTSN1; }
    const CcPrices& GetPricesMTSN2() const { return mPricesMTSN2; }
    const CcPrices& GetPricesLevel1Copy() const { return mPricesLevel1Copy; }
    const CcPopravs& GetPopravs() const { return mPopravs; }
    CcPopravs& GetPopravsRW();
    const CcValues& GetNachislRates() const { return mNachislRates; }
    CcValues& GetNachislRates() { return mNachislRates; }
    const CcValues& GetNachislValues2() const { return mNachislValues2; }
    const CcValues& GetKoefsMTSN() const { return mKoefsMTSN; }
    CcValues& GetKoefsMTSN() { return mKoefsMTSN; }
    const CcValues& GetKoefsRes() const { return mKoefsRes; }
    CcValues& GetKoefsRes() { return mKoefsRes; }
    const CcOtherExpensesNCS_List& GetOtherExpensesNCS() const { return mOtherExpensesNCS; }
    CcOtherExpensesNCS_List& GetOtherExpensesNCS() { return mOtherExpensesNCS; }
    const CcPrices& GetPricesTek() const { return mPricesTek; }
    void SetPricesTek(const CcPrices& prices) { mPricesTek = prices; }
    Str::CStr GetText() const { return mText; }
    // The note under the norm's code in printed estimates (may be empty).
    Str::CStr GetKodNote() const { return mKodNote; }
    void SetKodNote(const Str::CStr& note) { mKodNote = note; }
    // The consumption (volume) formula as typed, for printed estimates.
    Str::CStr GetRashodText() const { return mRashodText; }
    void SetRashodText(const Str::CStr& text) { mRashodText = text; }

    long double GetNaklKoef() const { return mNaklKoef; }
    void SetNaklKoef(long double koef) { mNaklKoef = koef; }
    long double GetPribKoef() const { return mPribKoef; }
    void SetPribKoef(long double koef) { mPribKoef = koef; }
    int GetNumInSmeta() const { return mNumInSmeta; }
    int GetNumNonZero() const { return mNumNonZero; }
    // The second number is stored as 0 when the quantity is zero.
    void SetNumbers(int number, int nonZero, bool zeroQuantity);
    // Overhead and profit variants of base type "G" (255: not set).
    void SetAccrualBases(unsigned char naklBase, unsigned char pribBase);
    unsigned char GetNaklBase() const { return mNaklBase; }
    unsigned char GetPribBase() const { return mPribBase; }
    void SetBaseType(char letter) { mBaseType = letter; }
    // The norm's price type, as the position pricing finds it.
    void SetPriceType(unsigned char type) { PriceType = type; }
    CcBaseType GetBaseTypeNorma() const { return mBaseType; }
    unsigned char GetLevelCount() const { return mLevelCount; }
    // 0: the estimate's number of price levels.
    void SetLevelCount(unsigned char count) { mLevelCount = count; }
    int GetTrudA1Index() const { return mTrudA1Index; }
    int GetTrudA3Index() const { return mTrudA3Index; }
    // Parameter 0 as text.
    Str::CStr GetNumberText() const { return Params.GetText(cNorma::ENormaParamsNP(0)); }

    bool IsNCS() const { return mIsNCS; }
    void SetNCS(bool ncs) { mIsNCS = ncs; }
    long double GetIndexNCS() const { return mIndexNCS; }
    void SetIndexNCS(long double index) { mIndexNCS = index; }
    long double GetIndexNCS0003() const { return mIndexNCS0003; }
    void SetIndexNCS0003(long double index) { mIndexNCS0003 = index; }
    bool GetUseOwnTrud() const { return mUseOwnTrud; }
    void SetUseOwnTrud(bool on) { mUseOwnTrud = on; }
    bool GetMashFromQuantity() const { return mMashFromQuantity; }
    void SetMashFromQuantity(bool on) { mMashFromQuantity = on; }
    bool GetIndexFixedNCS() const { return mIndexFixedNCS; }
    void SetIndexFixedNCS(bool on) { mIndexFixedNCS = on; }
    // The stored technical indicators of an enlarged norm.
    long double GetPokazatel0002() const { return mPokazatel0002; }
    void SetPokazatel0002(long double value) { mPokazatel0002 = value; }
    long double GetPokazatel0012() const { return mPokazatel0012; }
    void SetPokazatel0012(long double value) { mPokazatel0012 = value; }
    long double GetPokazatel0016() const { return mPokazatel0016; }
    void SetPokazatel0016(long double value) { mPokazatel0016 = value; }
    long double GetPokazatel0017() const { return mPokazatel0017; }
    void SetPokazatel0017(long double value) { mPokazatel0017 = value; }
    long double GetPokazatel0018() const { return mPokazatel0018; }
    void SetPokazatel0018(long double value) { mPokazatel0018 = value; }
    long double GetPokazatel0019() const { return mPokazatel0019; }
    void SetPokazatel0019(long double value) { mPokazatel0019 = value; }
    Str::CStr GetPokazatel0020() const { return mPokazatel0020; }
    void SetPokazatel0020(const Str::CStr& text) { mPokazatel0020 = text; }

    const ScNormaInputs& GetInputs() const { return mInputs; }
    void SetCalcC2(bool on) { mInputs.CalcC2 = on; }
    void SetCalcC4(bool on) { mInputs.CalcC4 = on; }
    void SetNoBaseRayon(bool on) { mInputs.NoBaseRayon = on; }
    void SetTexEkPok(long double value) { mInputs.TexEkPok = value; }
    void SetC3PrCr(long double value) { mInputs.C3PrCr = value; }
    void SetC4PrCr(long double value) { mInputs.C4PrCr = value; }
    void SetC5PrCr(long double value) { mInputs.C5PrCr = value; }
    void SetUkrupKoef6(long double value) { mInputs.UkrupKoef6 = value; }
    void SetUkrupKoef7(long double value) { mInputs.UkrupKoef7 = value; }

private:
    // One sum of a walk over the lines: the unit prices (quantity null) or the totals.
    struct LinesSum {
        CcPrices* target;
        bool totals;
        const long double* quantity;
    };
    bool sumResources(CcResources& lines, const LinesSum* sums, int sumCount, bool forced, bool lineLevels,
                      int excludeIndex);
    // What a sum's walk does after adding the lines' amounts into its target.
    void finishSum(CcResources& lines, const LinesSum& sum, long double s4, long double s4Unit, int excludeIndex,
                   long double rate, bool rateMode);
    CcNorma(const CcNorma&) = default;
    // Every member but the accruals (CcSmetaElement's assignment keeps them).
    CcNorma& operator=(const CcNorma&) = default;
    // Determinant column j: its character, a blank past the row's end.
    unsigned char opr(unsigned char column) const;
    // Two price levels in this pass (the norm's count, else the estimate's).
    bool twoLevelPass() const;
    // Component 1 = 2 + 3 + 5, or + 4 in a two-level pass with parameter 16.
    void recompute1(CcPrices& set) const;
    // When the accrual is active: records it and multiplies the component.
    void applyAccrual(int number, CcPrices& set, int component);
    void record(int number, int component, long double value)
    {
        RecordAccrual(number, ENormaPriceC(component), value, true);
    }
    static cNorma::ENormaPriceC ENormaPriceC(int component) { return static_cast<cNorma::ENormaPriceC>(component); }
    bool smetaFlag(cSmeta::ESmetaParamsSP number) const;
    int smetaInt(cSmeta::ESmetaParamsSP number) const;
    long double smetaNumber(cSmeta::ESmetaParamsSP number) const;
    CcBaseType smetaBaseType() const;
    // The level of the overhead steps: the given one, the own, the estimate's.
    unsigned char accrualLevel(unsigned char level) const;
    // Steps of Calc: the labour lines of a base "4" and the rates of the base kind.
    void prepareLabourLines();
    void prepareRates();
    // A line made from the estimate's labour-norm entry of the code for this
    // norm, inserted at the position (marked inserted by the calculation);
    // false when the list has no such entry.
    bool insertLabourLine(const char* kod, int position);
    // Steps 18 and 19 of the pass: the results written back into the labour lines.
    void writeLabourLines84(CcPrices& unit, CcPrices& total, bool two);
    // The level of the pass: the own level, else the estimate's.
    unsigned char passLevel() const;
    // The estimate's rounding value 1009 of the level.
    int roundSwitch(unsigned char level) const;
    // The resource calculation's prices of the split code at the level, or null.
    const CcPrices* resCalcPrices(const CcKodSplit& split, unsigned char level) const;
    // Both share figures: materials without money of all lines and without the listed ones.
    void listedShares(const CTArray<CcResource*, CcResource*>& lines, unsigned char closeAlgo, unsigned char variant,
                      bool equipmentApart, long double& all, long double& rest, long double& a11);
    // The first line of the map the predicate picks gets the price.
    bool setOtherPriceM(long double price, bool (CcSmetaElementCalc::*is)() const);
    // The kind test inlined in the walk.
    template <bool (CcResource::*Is)(const CcLineOwners&) const> int findLine(const CcResources* lines) const;
    // The values construction and Reset give.
    void initialValues();
    // The copies in mResourcesCalc take the sets kept for them, the list
    // then marked read (settleKept: not marked, a line added). A const
    // getter does it too: a norm is read by one thread at a time.
    void settleCopies() const
    {
        mListRead = true;
        settleKept();
    }
    void settleKept() const
    {
        if (mCopiesKept)
            const_cast<CcNorma*>(this)->settleKeptCopies();
    }
    void settleKeptCopies();
    // Puts back, before a calculation, each set the caller fills that the last
    // calculation wrote into and the caller has not replaced since; afterwards
    // notes what the calculation left.
    void restoreCallerSets();
    void keepCalcSets();
    // Every line of both maps and every increase record names this norm.
    void bindLines(const CcNorma* source);
    template <class Line> CcResource& addResourceLine(Line&& line, int position);
    // The line owned by this norm and its estimate, given by the caller.
    CcResource& bindLine(CcResource& line);

protected:
    // The calculation steps write these.
    CtValues<int, ScZatrValueHH> mZatrValuesHH;
    int mNumInSmeta = 0;
    int mNumNonZero = 0;
    CcValues mNachislValues2;
    CcValues mKoefsMTSN;
    CcBaseType mBaseType;
    CcHHs mHHs;
    CcOpredRow mOpredRow;
    CcResources mResources;
    CcResources mResourcesCalc;
    CcPrices mPricesResPart;
    CcPrices mPricesPoprav;
    CcPrices mPricesLevel1;
    CcPrices mPricesLevel2;
    CcPrices mPricesMTSN1;
    CcPrices mPricesMTSN2;
    CcPrices mPricesFixed;
    CcPrices mPricesSecond;
    CcPopravs mPopravs;
    CcPrices mPricesLevel1Copy;
    CcValues mNachislRates;
    unsigned char mLevelCount = 0;
    unsigned char mNaklBase = 255;
    unsigned char mPribBase = 255;
    Str::CStr mText;
    Str::CStr mKodNote;
    Str::CStr mRashodText;
    int mTrudA1Index = -1;
    int mTrudA3Index = -1;
    CcOtherExpensesNCS_List mOtherExpensesNCS;
    long double mNaklKoef = 0;
    long double mPribKoef = 0;
    bool mIsNCS = false;
    CcValues mKoefsRes;
    long double mIndexNCS = 1.0L;
    long double mIndexNCS0003 = 1.0L;
    long double mPokazatel0002 = 0;
    long double mPokazatel0016 = 0;
    long double mPokazatel0017 = 0;
    long double mPokazatel0018 = 0;
    long double mPokazatel0019 = 0;
    Str::CStr mPokazatel0020;
    CcPrices mPricesTek;
    long double mPokazatel0012 = 0;
    bool mUseOwnTrud = false;
    bool mMashFromQuantity = false;
    bool mIndexFixedNCS = false;
    ScNormaInputs mInputs;
    // The sets the calculation writes into that a caller fills (source prices
    // and level values of both levels, fixed prices): as the caller left them
    // and as the last calculation left them.
    struct CallerSets {
        CcPrices prices1;
        CcPrices prices2;
        CcPrices fixed;
        CcValues values1;
        CcValues values2;
    };
    CallerSets mCallerSets;
    CallerSets mCalcSets;
    bool mCalcSetsKept = false;
    // Makes its elements without writing them.
    template <class T> struct UninitAllocator : std::allocator<T> {
        template <class U> struct rebind {
            using other = UninitAllocator<U>;
        };
        UninitAllocator() = default;
        template <class U> UninitAllocator(const UninitAllocator<U>&) noexcept {}
        template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
        template <class U, class... Args> void construct(U* p, Args&&... args)
        {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };
    // What ForEachGivenLineDeferred kept for the copies of the given lines:
    // three sets by n, and which of them hold entries.
    std::vector<CopySets::Set, UninitAllocator<CopySets::Set>> mKeptSets;
    std::vector<unsigned char> mKeptMask;
    bool mCopiesKept = false;
    // The list was read since the last deferred walk.
    mutable bool mListRead = false;
};

inline const CcResource::LevelResults* CcResource::heldAmounts() const
{
    unsigned char level = 0;
    if (mResultsHeld && !mResCalc) {
        level = PriceLevel != 0 ? PriceLevel : mNorma ? mNorma->GetOwnPriceLevel() : 0;
        if (level == 0)
            level = totalsLevel();
    }
    if ((level != 1 && level != 2) || !(mResultsHeld & resultsBit(level)))
        return nullptr;
    return &mResults[level - 1];
}

// Component 1 first in the held results, then the one or two priced (2 to 6).
inline void CcResource::copyAmounts(const LevelResults& r, const long double* values, long double* out)
{
    for (int i = 1; i < r.count; ++i)
        std::memcpy(static_cast<void*>(out + (r.keys[i] - 2)), values + i, sizeof(long double));
}

inline void CcResource::GetAmounts(bool totals, long double* out) const
{
    if (const LevelResults* r = heldAmounts())
        copyAmounts(*r, totals ? r->total : r->perNorma, out);
    else
        amountsFromSets(totals, out);
}

inline bool CcResource::GetHeldAmounts(HeldAmounts& out, unsigned char ownersLevel) const
{
    if (!mResultsHeld || mResCalc)
        return false;
    const unsigned char level = PriceLevel != 0 ? PriceLevel : ownersLevel;
    if ((level != 1 && level != 2) || !(mResultsHeld & resultsBit(level)))
        return false;
    const LevelResults& r = mResults[level - 1];
    out = {r.keys, r.count, r.perNorma, r.total};
    return true;
}

inline void CcResource::GetAmounts(long double* perNorma, long double* totals) const
{
    if (const LevelResults* r = heldAmounts()) {
        copyAmounts(*r, r->perNorma, perNorma);
        copyAmounts(*r, r->total, totals);
    } else {
        amountsFromSets(false, perNorma);
        amountsFromSets(true, totals);
    }
}

} // namespace LocalSmetaCalculation
