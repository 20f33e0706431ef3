// The norm's calculation: Calc prepares the norm (quantity, base-kind
// values, labour lines, rates) and runs the price-level pass CalcLevel once
// per level it needs; a base "M" takes its own pass, CalcLevelMtsn.
//
// 1. What Calc and the pass set around a step (the own price level, the
//    level count, the estimate's parameters 11 and 12, its forced rounding,
//    the calculated flags kept while the labour lines are written) is put
//    back by guards, also when a step throws; the norm then stays not
//    calculated.
// 2. Labour lines inserted before a throw stay with their indices, so the
//    next Calc does not insert them again.
// 3. The pass writes the norm's sets through the members: the calculation
//    is not a change of the norm.

#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcRestore.h"
#include "pricing/CcSmeta.h"

#include <algorithm>

namespace LocalSmetaCalculation {

namespace {

// The estimate's forced rounding for the scope; what it was afterwards.
class ForcedRounding {
public:
    // The old state is read before the rounding is forced, so nested scopes each put back what
    // they found. Without an estimate neither end does anything.
    explicit ForcedRounding(CcSmeta* smeta) : m_smeta(smeta), m_was(smeta && smeta->GetForceRound())
    {
        if (m_smeta)
            m_smeta->SetForceRound(true);
    }
    ~ForcedRounding()
    {
        if (m_smeta)
            m_smeta->SetForceRound(m_was);
    }
    ForcedRounding(const ForcedRounding&) = delete;
    ForcedRounding& operator=(const ForcedRounding&) = delete;

private:
    CcSmeta* m_smeta;
    bool m_was;
};

// For every key of either set: destination + source.
void addSet(CcPrices& destination, const CcPrices& source)
{
    for (const auto& [key, value] : source.items())
        destination.SetValue(key, destination.GetValue(key) + value);
}

// Component 4 is left out because it is already part of component 3. With 2 = 100, 3 = 50 (20 of
// it in 4) and 5 = 200 the sum is 350.
void sum235(CcPrices& set)
{
    set.SetValue(1, set.GetValue(2) + set.GetValue(3) + set.GetValue(5));
}

} // namespace

// A level set on the norm wins over the one of the estimate. Calc steers its passes this way, and
// 0 hands the choice back to the estimate.
unsigned char CcNorma::passLevel() const
{
    return PriceLevel != 0 ? PriceLevel : Smeta ? Smeta->GetPriceLevel() : 0;
}

// Decides when CalcLevel rounds: 0 rounds before the price indexes, 1 and 2 round after them with
// forced rounding, and 2 also rebuilds the total from the rounded unit price.
int CcNorma::roundSwitch(unsigned char level) const
{
    return Smeta ? Smeta->GetRoundDigits(1009, level) : 0;
}

// Null stands for three cases alike: no estimate, no resource calculation, or no entry for this
// code. The pointer is not the caller's to free.
const CcPrices* CcNorma::resCalcPrices(const CcKodSplit& split, unsigned char level) const
{
    const CcResCalc* resCalc = Smeta ? Smeta->GetResCalc() : nullptr;
    if (!resCalc)
        return nullptr;
    const auto entry = resCalc->items().find(split);
    return entry == resCalc->items().end() ? nullptr : &entry->second.GetCalcPrices(level);
}

// Runs one to three passes: one at level 1 if the estimate has two levels, another at level 1 if
// the estimate stands at level 2, and a last one in every case. The caller's sets have to be
// restored before any step writes them, and Calculated is set only after the last pass and the
// copy of the derived sets.
void CcNorma::Calc(bool force)
{
    if (Calculated && !force)
        return;
    CcSmetaElementCalc::SetCalcFlag(false);
    InvalidateOwner();
    restoreCallerSets();
    mHHs.Clear();
    mZatrValuesHH.Clear();
    ApplyAccruals(-2, -1);

    const CcBaseType base = smetaBaseType();
    const bool resourceLike = IsResourceLike();
    if (base.IsM()) {
        CalcMtsnIndexValues();
        const long double value = GetLevelValues(0).GetValue(7);
        PricesLevel1.SetValue(7, Round(value, 1004, 1));
        PricesLevel2.SetValue(7, Round(value, 1004, 2));
    }
    if (base.IsG() && !resourceLike) {
        for (CcPrices* set : {&PricesLevel1, &PricesLevel2, &mPricesFixed}) {
            set->SetValue(8, 0);
            set->SetValue(10, 0);
        }
    }
    if (KodAsStored || (base.IsM() && resourceLike)) {
        // A zero at level 2 counts as not given and is filled from level 1; a value of its own
        // stays.
        for (const auto& [key, value] : LevelValues1.items()) {
            if (value != 0 && LevelValues2.GetValue(key) == 0)
                LevelValues2.SetValue(key, value);
        }
    }
    prepareLabourLines();
    prepareRates();

    const bool two = Smeta && Smeta->GetPriceLevelCount() == 2;
    const unsigned char smetaLevel = Smeta ? Smeta->GetPriceLevel() : 0;
    const int p17 = smetaInt(cSmeta::spResCalcLabourPrices);
    const Restore<unsigned char> ownLevel(PriceLevel);
    const Restore<unsigned char> levelCount(mLevelCount);
    if (two) {
        // This overwrites level-2 prices the caller may have given. They are not lost, since
        // restoreCallerSets has copied them just before and brings them back at the next run.
        PricesLevel2 = PricesLevel1;
        mLevelCount = 1;
        PriceLevel = 1;
        CalcLevel(force, true);
        mLevelCount = 0;
        // With 0 the next pass follows the estimate's level again, unless a level is set before
        // it.
        PriceLevel = 0;
        if (p17 == 1) {
            // The labour lines' level-1 results, for the later passes.
            const auto keep = [&](int index, int key) {
                if (index == -1)
                    return;
                const CcResource& line = mResources.Get(index);
                // Each line fills three keys in a row, 3001 to 3003 for the first and 3004 to 3006
                // for the second. They count as derived values and go again when the next run
                // restores the caller's sets.
                LevelValues1.SetValue(key, line.GetValue(-10));
                LevelValues1.SetValue(key + 1, line.GetUnitPrices(1).GetValue(1));
                LevelValues1.SetValue(key + 2, line.GetTotalPrices(1).GetValue(1));
            };
            keep(mTrudA1Index, 3001);
            keep(mTrudA3Index, 3004);
        }
    }
    bool lineLevels = true;
    if (smetaLevel == 2) {
        if (two && p17 == 2) {
            mLevelCount = 1;
            lineLevels = false;
        }
        PriceLevel = 1;
        // With two levels the pass above has already been through the same lines, so this one is
        // forced.
        CalcLevel(force || two, lineLevels);
        mLevelCount = 0;
        PriceLevel = 0;
    }
    if (two && smetaLevel == 1 && p17 == 2) {
        mLevelCount = 1;
        lineLevels = false;
    }
    // With two levels and no force from the caller, the last pass stays unforced in one case only:
    // the estimate is at level 2 and p17 is not 2.
    CalcLevel(force || (two && smetaLevel != 2) || (two && p17 == 2), lineLevels);
    mLevelCount = 0;
    keepCalcSets();
    Calculated = true;
}

// Tells the caller's input from the calculation's own output. A set that still equals the copy
// kept after the last run was not touched, so the caller's older values return; a set that differs
// is new input and replaces them. With 100 given and 120 derived, finding 120 brings back 100,
// while finding 130 makes 130 the new input. One changed key makes the whole set new.
void CcNorma::restoreCallerSets()
{
    // A norm priced again for another region gives the bits of a fresh one:
    // values the calculation derived do not stand in for the caller's.
    const auto restore = [&](auto& set, const auto& calc, auto& caller) {
        if (mCalcSetsKept && set == calc)
            set = caller;
        else
            caller = set;
    };
    restore(PricesLevel1, mCalcSets.prices1, mCallerSets.prices1);
    restore(PricesLevel2, mCalcSets.prices2, mCallerSets.prices2);
    restore(mPricesFixed, mCalcSets.fixed, mCallerSets.fixed);
    restore(LevelValues1, mCalcSets.values1, mCallerSets.values1);
    restore(LevelValues2, mCalcSets.values2, mCallerSets.values2);
    mCalcSetsKept = false;
}

void CcNorma::settleKeptCopies()
{
    mCopiesKept = false;
    const int copies = std::min(int(mKeptMask.size()), mResourcesCalc.Count());
    for (int n = 0; n < copies; ++n) {
        unsigned char& mask = mKeptMask[size_t(n)];
        if (mask == 0)
            continue;
        CcResource& copy = mResourcesCalc.Get(n);
        for (int which = 0; which < 3; ++which) {
            if (mask & (1u << which)) {
                const CopySets::Set& set = mKeptSets[size_t(n) * 3 + size_t(which)];
                copy.TakeLevel1Set(CcResource::Level1Set(which), {set.keys, set.values, set.count});
            }
        }
        mask = 0;
    }
}

// Must follow the last pass, because restoreCallerSets compares the sets with exactly these
// copies. The flag comes last, when all five are complete.
void CcNorma::keepCalcSets()
{
    mCalcSets.prices1 = PricesLevel1;
    mCalcSets.prices2 = PricesLevel2;
    mCalcSets.fixed = mPricesFixed;
    mCalcSets.values1 = LevelValues1;
    mCalcSets.values2 = LevelValues2;
    mCalcSetsKept = true;
}

// Copies the first entry with this code from the estimate's labour list into the norm and returns
// false if there is none. Smeta must not be null. The insertion shifts the lines behind it, and
// the stored indices are not adjusted here, so the caller has to set or look them up again.
bool CcNorma::insertLabourLine(const char* kod, int position)
{
    const CcResources& list = Smeta->GetTrudNorms();
    for (int i = 0; i < list.Count(); ++i) {
        const CcResource& entry = list.Get(i);
        if (!entry.IsKod(kod))
            continue;
        CcResource line(entry);
        line.SetSmeta(Smeta);
        line.SetNorma(this);
        line.ClearPriceSets();
        line.SetInsertedByCalc(true);
        mResources.Insert(line, position);
        return true;
    }
    return false;
}

// Makes sure that the labour lines the pass writes to exist and that their indices are right. Only
// an Is4 base inserts missing lines, and it throws if the estimate's list lacks them; a base "M"
// norm that is not resource-like keeps its indices as they are.
void CcNorma::prepareLabourLines()
{
    const CcBaseType base = smetaBaseType();
    // No consumption and no prices: the pass writes them.
    const auto clearLine = [&](int index) {
        if (index == -1)
            return;
        CcResource& line = mResources.Get(index);
        // The value comes first and the key second here, the reverse of SetValue on a price set.
        line.SetValue(0, -2);
        line.ClearPriceSets();
    };
    if (IsResourceLike()) {
        const CcDefPriceTypes& types = GetDefPriceTypes();
        if (PriceType == types.Get(4)) {
            for (CcPrices* set : {&PricesLevel1, &PricesLevel2, &mPricesFixed}) {
                if (set->GetValue(4) != 0)
                    set->SetValue(4, 0);
            }
        }
        AddOwnLine();
        // Looked up after AddOwnLine, so that the index fits the list as it now stands.
        mTrudA3Index = FindMachinistsLabourLine();
        if (base.Is4() && PriceType == types.Get(3)) {
            if (mTrudA3Index == -1) {
                if (!insertLabourLine("А3", 0))
                    throw CcExc_NormaNotAddedTrudFor84();
                mTrudA3Index = 0;
            }
            clearLine(mTrudA3Index);
        }
        return;
    }
    if (base.Is4()) {
        if (mTrudA1Index == -1 || mTrudA3Index == -1) {
            bool worker = mTrudA1Index != -1;
            bool machinist = mTrudA3Index != -1;
            const CcResources& list = Smeta->GetTrudNorms();
            // The list may name the two codes in either order. If both lines are missing, the
            // workers' line ends at index 0 and the machinists' at 1 either way, because the line
            // inserted first is looked up again after the second insertion. A workers' line
            // already at 5 moves to 6 when the other goes in at 0.
            for (int i = 0; i < list.Count(); ++i) {
                const CcResource& entry = list.Get(i);
                if (!worker && entry.IsKod("А1")) {
                    insertLabourLine("А1", 0);
                    mTrudA1Index = 0;
                    worker = true;
                    if (machinist) {
                        mTrudA3Index = FindMachinistsLabourLine();
                        break;
                    }
                } else if (!machinist && entry.IsKod("А3")) {
                    machinist = true;
                    if (worker) {
                        mTrudA3Index = mTrudA1Index == 0 ? 1 : 0;
                        insertLabourLine("А3", mTrudA3Index);
                        mTrudA1Index = FindWorkersLabourLine();
                        break;
                    }
                    insertLabourLine("А3", 0);
                    mTrudA3Index = 0;
                }
            }
            if (!worker || !machinist)
                throw CcExc_NormaNotAddedTrudFor84();
        }
        clearLine(mTrudA1Index);
        clearLine(mTrudA3Index);
        return;
    }
    if (!base.IsM())
        mTrudA3Index = FindMachinistsLabourLine();
}

// Fills keys 301 and 302, the overheads and profit rates. An Is4 base derives them for level 1
// from the determinant; other bases except "M" only fill gaps at level 2 from level 1.
void CcNorma::prepareRates()
{
    const CcBaseType base = smetaBaseType();
    if (base.Is4()) {
        // Has to run before the level-1 rates are replaced below, as level 2 takes over the values
        // that stood there until now.
        for (const int key : {301, 302}) {
            if (LevelValues2.GetValue(key) == 0 && LevelValues1.GetValue(key) != 0)
                LevelValues2.SetValue(key, LevelValues1.GetValue(key));
        }
        long double overheads = 0;
        long double profit = 0;
        const unsigned char o1 = opr(1);
        // The digit's character code less 38 gives the accrual number: '3' is 51 and leads to
        // accrual 13, so the digits 0 to 9 reach accruals 10 to 19. Any other first column leaves
        // the overheads at 0.
        if (o1 == '1' || o1 == '2' || o1 == '3')
            overheads = GetNachislenieView(opr(4) - 38).GetValue();
        if (opr(0) == '1' && IsAccrualActive(30))
            profit = GetNachislenieView(30).GetValue();
        LevelValues1.SetValue(301, overheads);
        LevelValues1.SetValue(302, profit);
    } else if (!base.IsM() && Smeta && Smeta->GetPriceLevel() == 2) {
        // At pass level 1 this is LevelValues1 itself and the loop changes nothing.
        CcValues& current = passLevel() == 1 ? LevelValues1 : LevelValues2;
        for (const int key : {301, 302}) {
            if (current.GetValue(key) == 0 && LevelValues1.GetValue(key) != 0)
                current.SetValue(key, LevelValues1.GetValue(key));
        }
    }
}

bool CcNorma::TakeSourcePrices(CcPrices& set) const
{
    set = GetSourcePrices(0);
    sum235(set);
    return true;
}

bool CcNorma::ApplyFixedPrices(CcPrices& set) const
{
    for (const auto& [key, value] : mPricesFixed.items()) {
        // A fixed price of 0 is a real price and replaces the source price; a negative one means
        // that none is fixed.
        if (value >= 0)
            set.SetValue(key, value);
    }
    sum235(set);
    return true;
}

bool CcNorma::SubtractExcludedLines(CcPrices& set, const CcResources& lines) const
{
    for (int i = 0; i < lines.Count(); ++i) {
        const CcResource& line = lines.Get(i);
        if (!line.IsIncluded())
            line.SubtractFromPrices(set);
    }
    sum235(set);
    return true;
}

// Scales every key in the set, stored helper values such as 2003 included. The loop writes only
// keys that are already there, so the set does not grow while it is walked.
bool CcNorma::ScaleByQuantity(CcPrices& set, const long double& quantity) const
{
    for (const auto& [key, value] : set.items())
        set.SetValue(key, value * quantity);
    recompute1(set);
    return true;
}

// Rounds only keys that are present, through find, so no zero entries appear. Labour in 8 and 10
// has its own rounding code, and 113 is rounded in totals only.
bool CcNorma::RoundPriceSet(CcPrices& set, bool totals) const
{
    const short money = totals ? 1014 : 1004;
    const short labour = totals ? 1012 : 1002;
    for (const int key : {1, 2, 3, 4, 5, 6, 7, 111, 112, 113}) {
        if (key == 113 && !totals)
            continue;
        if (long double* value = set.find(key))
            *value = Round(*value, money, 0);
    }
    for (const int key : {8, 10}) {
        if (long double* value = set.find(key))
            *value = Round(*value, labour, 0);
    }
    // Rounded parts need not add up to a rounded sum: at whole numbers 1.4 and 1.4 give 1 and 1,
    // while 2.8 gives 3. With switch 0 component 1 is therefore computed again from the parts.
    if (roundSwitch(passLevel()) == 0)
        recompute1(set);
    return true;
}

// Calculates one level into the norm's unit and total sets. The norm's own prices and the sums of
// its resource lines go through corrections and accruals separately and are added afterwards; then
// come rounding, price indexes, labour lines, and overheads with profit. A two-level pass leaves
// out the own source prices and builds on the lines.
bool CcNorma::CalcLevel(bool forced, bool lineLevels)
{
    const bool level1 = SelectLevel(0) == 1;
    CcPrices& unit = level1 ? Prices2Level1 : Prices2Level2;
    CcPrices& total = level1 ? Prices3Level1 : Prices3Level2;
    unit.Clear();
    total.Clear();
    if (smetaBaseType().IsM()) {
        {
            // Base "M" runs twice. The first run switches the general factors off, and its result
            // is copied to mPricesMTSN1 and mPricesMTSN2; the guards put the parameters back at
            // the closing brace, so the second run uses the real ones and its result stays in unit
            // and total.
            CcSmetaParams& params = Smeta->EditParamsForPass();
            const Restore<CcCalcParam> keep11(params.Edit(cSmeta::spMtsnNrSpFromWages));
            const Restore<CcCalcParam> keep12(params.Edit(cSmeta::spNoGeneralKoefs));
            params.SetFlag(cSmeta::spMtsnNrSpFromWages, smetaFlag(cSmeta::spMtsnNrSpFromWages) ? 1 : 0);
            params.SetFlag(cSmeta::spNoGeneralKoefs, 1);
            CalcLevelMtsn(true, lineLevels, unit, total);
            mPricesMTSN1 = unit;
            mPricesMTSN2 = total;
        }
        CalcLevelMtsn(true, lineLevels, unit, total);
        return true;
    }

    const bool two = twoLevelPass();
    const unsigned char lvl = passLevel();
    const long double q = GetValue(-10);
    const bool is84 = smetaBaseType().Is4();
    const int excl = is84 ? -1 : mTrudA3Index;
    const int p0 = smetaInt(cSmeta::spCorrectionsVariant);
    // Variant 0 applies the multiplying corrections to the own prices and to the sums of the
    // lines, 1 to the own prices only, 2 to the sums only.
    const bool correctUnit = p0 == 0 || p0 == 1;
    const bool correctSums = p0 == 0 || p0 == 2;
    long double h = 0;

    if (!two) {
        TakeSourcePrices(unit);
        // Accrual 17 is taken out once, before the fixed prices and excluded lines or after them,
        // as KodAsStored decides. h keeps the wages of that moment, which ApplyAccrual17 needs
        // further down.
        if (!KodAsStored)
            h = RemoveAccrual17(unit, true);
        ApplyFixedPrices(unit);
        SubtractExcludedLines(unit, mResources);
        if (KodAsStored)
            h = RemoveAccrual17(unit, true);
        mPricesResPart = unit;
        ApplyCorrections(unit, false, mPopravs, false, 1, true);
    }
    if (is84) {
        // The labour of the norm's own prices, always at level 1.
        CcPrices w;
        {
            const Restore<unsigned char> level1(PriceLevel, 1);
            TakeSourcePrices(w);
            ApplyFixedPrices(w);
            ApplyCorrections(w, false, mPopravs, false, 1, true);
            if (correctUnit)
                ApplyCorrections(w, false, mPopravs, false, 2, true);
            // The labour step comes last because it derives missing labour from components that
            // must already carry their accruals. Only 8 and 10 of w are used afterwards.
            ApplyAccruals1984Costs(w);
            ApplyAccrualsByDeterminant(w, false);
            ApplyAccruals1984Labour(w, false);
        }
        CcPrices& labour = two ? mPricesSecond : unit;
        labour.SetValue(8, w.GetValue(8));
        labour.SetValue(10, w.GetValue(10));
    }
    // Stored before the accruals change components 3 and 4; ApplyAccrualsByDeterminant uses them
    // as bases.
    unit.SetValue(2003, unit.GetValue(3));
    unit.SetValue(2004, unit.GetValue(4));

    CcPrices u;
    CcPrices v;
    SumResourcesByKindBoth(mResources, u, v, forced, lineLevels, excl, q);
    if (!two)
        ApplyAccruals1984Costs(unit);
    const long double c = Round(unit.GetValue(4), 1003, 0);
    // Worked out from the unrounded component and not from c, so that a rounding difference is not
    // multiplied by the quantity.
    const long double d = Round(unit.GetValue(4) * q, 1014, 0);

    CcPrices f;
    CcPrices g;
    if (two) {
        SumWorkersWages(mResources, f, false, &q, 0, false);
        SumWorkersWages(mResources, g, true, &q, 0, false);
        if (KodAsStored) {
            SumWorkersWages(mResources, f, false, &q, 196, false);
            SumWorkersWages(mResources, g, true, &q, 196, false);
        }
        // With false nothing is taken out; the call only returns the wages on which accrual 17 is
        // then applied.
        const long double o = RemoveAccrual17(f, false);
        const long double p = RemoveAccrual17(g, false);
        ApplyAccrual17(f, false, o);
        ApplyAccrual17(g, false, p);
        ApplyStateNormAccruals(u, false, true, true, true, true);
        ApplyStateNormAccruals(v, false, true, true, true, true);
        AddPrice(u, 8006, f.GetValue(8006));
        AddPrice(v, 8006, g.GetValue(8006));
        AddPrice(u, 5, f.GetValue(5));
        AddPrice(v, 5, g.GetValue(5));
        // The total starts from the rounded unit price. If rounding keeps two decimals, 12.346 at
        // a quantity of 100 gives 1235.00 and not 1234.60. The lines' totals are added afterwards
        // with their own values.
        total = unit;
        RoundPriceSet(total, false);
        ScaleByQuantity(total, q);
        addSet(unit, u);
        addSet(total, v);
        for (CcPrices* set : {&unit, &total}) {
            // With this flag component 4 counts beside component 3 instead of as a part of it, so
            // it enters the sum separately.
            if (smetaFlag(cSmeta::spResCalcFlag16))
                set->SetValue(1, set->GetValue(2) + set->GetValue(3) + set->GetValue(4) + set->GetValue(5));
            else
                sum235(*set);
        }
    } else {
        if (correctUnit)
            ApplyCorrections(unit, false, mPopravs, false, 2, !is84);
        ApplyStateNormAccruals(unit, true, true, true, true, true);
        ApplyAccrualsByDeterminant(unit, false);
        ApplyAccrual17(unit, true, h);
        total = unit;
        RoundPriceSet(total, false);
        ScaleByQuantity(total, q);
        SumWorkersWages(mResources, f, false, &q, 0, true);
        SumWorkersWages(mResources, g, true, &q, 0, true);
        // The lines' sums take the multiplying corrections and the accruals.
        const auto sums = [&](CcPrices& s, CcPrices& wages, bool totals, CcPrices& into) {
            const long double ownWages = KodAsStored ? RemoveAccrual17(s, false) : 0;
            if (correctSums)
                ApplyCorrections(s, totals, mPopravs, false, 2, true);
            ApplyStateNormAccruals(s, false, true, true, true, true);
            ApplyAccrualsByDeterminant(s, totals);
            if (KodAsStored) {
                ApplyAccrual17(s, false, ownWages);
            } else {
                // Accrual 17 is applied to the wages summed separately in this set, and its
                // increase under 8006 then goes into component 5 of the sums as well as into their
                // own 8006.
                ApplyAccrual17(wages, false, wages.GetValue(2));
                AddPrice(s, 5, wages.GetValue(8006));
                AddPrice(s, 8006, wages.GetValue(8006));
            }
            sum235(s);
            // Added only now that both sides have had their accruals; an earlier addition would
            // run the lines' sums through those of the own prices too.
            addSet(into, s);
        };
        sums(u, f, false, unit);
        sums(v, g, true, total);
    }

    if (roundSwitch(lvl) == 0) {
        RoundPriceSet(unit, false);
        RoundPriceSet(total, true);
    }
    if (!two && !is84 && mTrudA3Index != -1) {
        // The norm's own machinists' wages onto its machinists' labour line.
        CcResource& line = mResources.Get(mTrudA3Index);
        CcPrices& lineUnit = line.EditUnitPrices(0);
        AddPrice(lineUnit, 1, c);
        AddPrice(lineUnit, 4, c);
        CcPrices& lineTotal = line.EditTotalPrices(0);
        AddPrice(lineTotal, 1, d);
        AddPrice(lineTotal, 4, d);
        line.SetCalcFlag(true);
    }
    if (!two && lvl == 1)
        mPricesLevel1Copy = unit;
    if (!two && lvl == 2) {
        ApplyPriceIndexes(unit, false);
        ApplyPriceIndexes(total, true);
    }
    const int mode = roundSwitch(lvl);
    if (mode == 1 || mode == 2) {
        // The forced rounding holds for this block only and ends with it, also when a step throws.
        const ForcedRounding forcedRounding(Smeta);
        RoundPriceSet(unit, false);
        if (mode == 2) {
            // The total is built anew from the rounded unit price, so unit times quantity matches
            // on paper: a unit price rounded from 10.004 to 10.00 at quantity 3 gives 30.00, not
            // 30.01.
            total = unit;
            ScaleByQuantity(total, q);
        }
        RoundPriceSet(total, true);
    }
    if (!is84 && mTrudA3Index != -1) {
        CcResource& line = mResources.Get(mTrudA3Index);
        const long double k = line.GetValue(-10);
        // Spreads the line's total wages over the quantity of the norm and the line's own value:
        // 600 with k = 2 and q = 100 gives 3. A zero in either gives 0 instead of a division by
        // zero. This must follow the block that adds d to the total, and it replaces the unit
        // values written there.
        const long double x = k != 0 && q != 0 ? Round(line.GetTotalPrices(0).GetValue(4) / k / q, 1003, 0) : 0;
        CcPrices& lineUnit = line.EditUnitPrices(0);
        lineUnit.SetValue(4, x);
        lineUnit.SetValue(1, x);
        line.SetCalcFlag(true);
    }
    // Comes before the overheads and profit, because in a two-level pass it can still change
    // components 1 and 4 of both sets.
    if (is84 && (!two || smetaFlag(cSmeta::spBase4WagesPerMachine)))
        writeLabourLines84(unit, total, two);

    CalcOverheadsAndProfit(unit, false, nullptr);
    CalcOverheadsAndProfit(total, true, nullptr);
    // In the price sets 301 and 302 are amounts, unlike the rates kept under the same keys in the
    // level values.
    unit.SetValue(0, unit.GetValue(1) + unit.GetValue(301) + unit.GetValue(302));
    total.SetValue(0, total.GetValue(1) + total.GetValue(301) + total.GetValue(302));
    return true;
}

// Carries the labour and wages of an Is4 norm onto its labour lines. A single-level pass fills
// both lines from the sets; a two-level pass first replaces 4 and 10 by the values under 104 and
// 110 and then writes the machinists' line only.
void CcNorma::writeLabourLines84(CcPrices& u, CcPrices& t, bool two)
{
    // Writing the lines is no change of the norm or its estimate.
    const Restore<bool> normaFlag(Calculated);
    const bool smetaWas = Smeta && Smeta->IsCalculated();
    // The destructor puts the estimate's flag back on every way out, the early returns included.
    struct SmetaFlag {
        CcSmeta* smeta;
        bool was;
        ~SmetaFlag()
        {
            if (smeta)
                smeta->SetCalculatedFlag(was);
        }
    } const smetaFlagBack{Smeta, smetaWas};
    const long double q = GetValue(-10);
    if (!two) {
        const auto write = [&](int index, int labour, int wages) {
            if (index == -1)
                return;
            CcResource& line = mResources.Get(index);
            const long double hours = u.GetValue(labour);
            line.SetValue(hours, -1);
            line.SetValue(Round(q * hours, 1001, 0), -110);
            line.EditSourcePrices(0).SetValue(1, u.GetValue(wages));
            // The line's unit price is wages per hour: 60 for 8 hours gives 7.5. With no hours
            // there is nothing to divide by, and the unit price stays as it is.
            if (hours != 0)
                line.EditUnitPrices(0).SetValue(1, Round(u.GetValue(wages) / hours, 1003, 0));
            line.EditTotalPrices(0).SetValue(1, t.GetValue(wages));
            line.SetCalcFlag(true);
        };
        write(mTrudA1Index, 8, 2);
        write(mTrudA3Index, 10, 4);
        return;
    }
    u.SetValue(4, u.GetValue(104));
    t.SetValue(4, t.GetValue(104));
    // Component 4 has just been replaced, and under this flag it is a separate part of component
    // 1, so the sum has to be formed again.
    if (smetaFlag(cSmeta::spResCalcFlag16)) {
        for (CcPrices* set : {&u, &t})
            set->SetValue(1, set->GetValue(2) + set->GetValue(3) + set->GetValue(4) + set->GetValue(5));
    }
    u.SetValue(10, u.GetValue(110));
    t.SetValue(10, t.GetValue(110));
    if (mTrudA3Index == -1)
        return;
    CcResource& line = mResources.Get(mTrudA3Index);
    line.SetValue(u.GetValue(10), -1);
    line.SetValue(t.GetValue(10), -110);
    line.SetCalcFlag(true);
    if (!smetaFlag(cSmeta::spBase4WagesOnMachines))
        return;
    if (smetaFlag(cSmeta::spBase4ZtmFromMachines)) {
        line.EditTotalPrices(0).SetValue(1, t.GetValue(104));
        return;
    }
    line.EditSourcePrices(0).SetValue(1, u.GetValue(4));
    if (u.GetValue(10) != 0)
        line.EditUnitPrices(0).SetValue(1, Round(u.GetValue(4) / u.GetValue(10), 1003, 0));
    line.EditTotalPrices(0).SetValue(1, t.GetValue(4));
}

// Base "M" multiplies by indexes where the other bases use accruals. In a two-level pass the own
// prices are skipped and the sets hold the sums of the lines alone. The level's own price set m
// gets totals without the lines' sums.
void CcNorma::CalcLevelMtsn(bool forcedLines, bool lineLevels, CcPrices& unit, CcPrices& total)
{
    const long double q = GetValue(-10);
    const bool two = twoLevelPass();
    mPricesResPart.Clear();
    mPricesPoprav.Clear();
    CcPrices& m = GetPricesByLevel(0);
    m.Clear();
    // Each run starts from empty sets: the line sums are added below.
    unit.Clear();
    total.Clear();
    if (!two) {
        TakeSourcePrices(unit);
        ApplyFixedPrices(unit);
        SubtractExcludedLines(unit, mResources);
        mPricesResPart = unit;
        ApplyCorrections(unit, false, mPopravs, true, 0, true);
        mPricesPoprav = unit;
        m = unit;
        ApplyMtsnIndexes(m, true, &q);
        ApplyMtsnSecondIndexes(m, true);
        CalcOverheadsAndProfit(m, true, &q);
        if (passLevel() == 1)
            mPricesLevel1Copy = unit;
        // The copy has to be made before unit takes its indexes, because total applies the same
        // indexes itself, together with the quantity. Multiplying the indexed unit price instead
        // would carry its rounding into the total.
        total = unit;
        ApplyMtsnIndexes(unit, false, nullptr);
        ApplyMtsnSecondIndexes(unit, false);
        ApplyMtsnIndexes(total, true, &q);
        ApplyMtsnSecondIndexes(total, true);
        // ApplyMtsnIndexes brings the quantity into components 2, 3, 4, 5 and 8 only, so component
        // 7 is multiplied here.
        total.SetValue(7, Round(total.GetValue(7) * q, 1014, 0));
    }
    SumResourcesByKindBoth(mResources, unit, total, forcedLines, lineLevels, -1, q);
    CalcOverheadsAndProfit(unit, false, nullptr);
    CalcOverheadsAndProfit(total, true, &q);
    for (CcPrices* set : {&unit, &total}) {
        set->SetValue(0, set->GetValue(1) + set->GetValue(301) + set->GetValue(302) + set->GetValue(305));
    }
}

// Copies the values of accruals 2 to 5 into the index keys that ApplyMtsnIndexes reads. Accrual 5
// serves two keys, 511 for component 2 and 581 for component 8. The value is stored whether or not
// the accrual is active; only the record depends on that.
bool CcNorma::CalcMtsnIndexValues()
{
    struct Index {
        int key;
        int accrual;
        int component;
    };
    static constexpr Index kIndexes[] = {{511, 5, 2}, {521, 3, 3}, {531, 4, 4}, {501, 2, 5}, {581, 5, 8}};
    for (const Index& index : kIndexes) {
        LevelValues1.SetValue(index.key, GetNachislenieView(index.accrual).GetValue());
        if (IsAccrualActive(index.accrual))
            record(index.accrual, index.component, 1);
    }
    if (Smeta && Smeta->GetPriceLevel() == 2) {
        for (const Index& index : kIndexes)
            LevelValues2.SetValue(index.key, GetNachislenieView(index.accrual).GetValue());
    }
    Changed();
    return true;
}

// Multiplies quantity, index, component and general factor and rounds once, at the end. A null
// quantity counts as 1. For component 2, 10 * 1.5 * 200 * 1.1 gives 3300.
bool CcNorma::ApplyMtsnIndexes(CcPrices& set, bool totals, const long double* quantity) const
{
    const CcValues& values = GetLevelValues(0);
    const auto k = [&](int key) { return GetKoefValue(values, key); };
    const long double a = quantity ? *quantity : 1;
    // Set by CalcLevel for the first of its two runs; the factors 401 and 402 then count as 1.
    // Component 5 takes 402, the other components 401.
    const bool plain = smetaFlag(cSmeta::spNoGeneralKoefs);
    const long double r = plain ? 1 : k(401);
    const long double r5 = plain ? 1 : k(402);
    const short c = totals ? 1014 : 1004;
    set.SetValue(2, Round(a * k(511) * set.GetValue(2) * r, c, 0));
    set.SetValue(3, Round(a * k(521) * set.GetValue(3) * r, c, 0));
    set.SetValue(4, Round(a * k(531) * set.GetValue(4) * r, c, 0));
    set.SetValue(5, Round(a * k(501) * set.GetValue(5) * r5, c, 0));
    set.SetValue(8, Round(a * k(581) * set.GetValue(8) * r, totals ? 1012 : 1002, 0));
    sum235(set);
    return true;
}

// Runs after ApplyMtsnIndexes on its rounded results, so each index step has its own rounding.
// Quantity and general factors are already in and must not be applied again.
bool CcNorma::ApplyMtsnSecondIndexes(CcPrices& set, bool totals) const
{
    const CcValues& values = GetLevelValues(0);
    const auto k = [&](int key) { return GetKoefValue(values, key); };
    const short c = totals ? 1014 : 1004;
    set.SetValue(2, Round(k(513) * set.GetValue(2), c, 0));
    set.SetValue(3, Round(k(523) * set.GetValue(3), c, 0));
    set.SetValue(4, Round(k(533) * set.GetValue(4), c, 0));
    set.SetValue(5, Round(k(503) * set.GetValue(5), c, 0));
    set.SetValue(8, Round(k(583) * set.GetValue(8), totals ? 1012 : 1002, 0));
    sum235(set);
    return true;
}

} // namespace LocalSmetaCalculation
