/*
 * Implements a resource line that works under a norm and estimate or under a resource calculation.
 * Base type, flags, default price types and rounding come from the calculation when there is one.
 * Level 0 in a call asks for the level to be resolved, and the resolving methods ask different
 * owners, so they aren't interchangeable. Computed results can wait in plain arrays, with a bit
 * per level in mResultsHeld, until writeHeldResults moves them into the price sets; accessors of
 * those sets settle them first.
 */
#include "pricing/CcResource.h"

#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"

#include <algorithm>
#include <iterator>

namespace LocalSmetaCalculation {

namespace {

// A missing table or an absent number reads as false, the same as a flag of 0.
bool flagOf(const CcSmetaParamSet* params, cSmeta::ESmetaParamsSP number)
{
    return params && params->Contains(number) && params->GetFlag(number) != 0;
}

// Latin capitals, digits, signs and the capitals А to Я of code page 1251:
// bytes of a text already in upper case. A byte outside them ('?' too, which
// stands for a character the code page lacks) leaves the text to be tested.
bool upperBytes(QByteArrayView bytes)
{
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0xC0 to 0xDF pass and 0xE0 upwards fail. The capital Ё, 0xA8 in this code page,
        // fails too, which costs the caller a test of the decoded text.
        if (b >= 0xC0 ? b > 0xDF : b >= 0x80 || (b >= 'a' && b <= 'z') || b == '?')
            return false;
    }
    return true;
}

} // namespace

CcLineOwners::CcLineOwners(const CcResource& line) : CcLineOwners(line.GetSmeta(), line.GetNorma(), line.GetResCalc())
{
}

CcLineOwners::CcLineOwners(const CcNorma& norma) : CcLineOwners(norma.GetSmeta(), &norma, nullptr) {}

// Settings come from one source: with a calculation present, the estimate isn't asked even for a
// price type the calculation lacks. Four flags are read once here and don't follow later changes,
// while otherFlag reads through m_params, so the parameter set must outlive this object.
CcLineOwners::CcLineOwners(const CcSmeta* smeta, const CcNorma* norma, const CcResCalc* resCalc)
    : m_smeta(smeta), m_norma(norma), m_resCalc(resCalc)
{
    const CcDefPriceTypes* types = nullptr;
    if (resCalc) {
        m_params = &resCalc->GetParams();
        m_base = resCalc->GetBaseType();
        types = &resCalc->GetDefPriceTypes();
    } else if (smeta) {
        m_params = &smeta->GetParams();
        m_base = smeta->GetBaseType();
        types = &smeta->GetDefPriceTypes();
    }
    for (int kind = 1; kind <= 4; ++kind) {
        if (types && types->Contains(kind))
            m_types[kind] = types->Get(kind);
    }
    m_accruals3And4 = flagOf(m_params, cSmeta::spAccruals3And4);
    m_x40 = flagOf(m_params, cSmeta::spX40);
    m_x40InEffect = flagOf(m_params, cSmeta::spX40InEffect);
    m_baseTL = flagOf(m_params, cSmeta::spBaseTL);
}

bool CcLineOwners::otherFlag(cSmeta::ESmetaParamsSP number) const
{
    return flagOf(m_params, number);
}

void CcLineOwners::missingType()
{
    throw CcExc_DefPriceTypes();
}

CcResource::CcResource() : CcResource(nullptr, nullptr) {}

CcResource::CcResource(CcSmeta* smeta, CcNorma* norma) : CcSmetaElementCalc(smeta), mNorma(norma)
{
    Kind = kResource;
}

CcResource::CcResource(const CcResource& other) = default;

CcResource::CcResource(CcResource&& other) noexcept = default;

CcResource& CcResource::operator=(const CcResource& other)
{
    if (this != &other) {
        CcSmetaElementCalc::operator=(other);
        mResCalc = other.mResCalc;
        mNorma = other.mNorma;
        std::copy(std::begin(other.mResults), std::end(other.mResults), std::begin(mResults));
        // The mask says which levels of mResults count, so the two are copied together.
        mResultsHeld = other.mResultsHeld;
        AssignSet(mTotalPrices1, other.mTotalPrices1);
        AssignSet(mTotalPrices2, other.mTotalPrices2);
        mRare = other.mRare;
        mIndex1 = other.mIndex1;
        mIndex2 = other.mIndex2;
        mExcludeMark = other.mExcludeMark;
        mInPotreb = other.mInPotreb;
        mInsertedByCalc = other.mInsertedByCalc;
        std::copy(std::begin(other.mMemos), std::end(other.mMemos), std::begin(mMemos));
    }
    return *this;
}

void CcResource::Set(const Str::CStr& kod, const CcKodSplit& split, const Str::CStr& edIzm, const Str::CStr& kodEdIzm,
                     long double rashod, bool closed, unsigned char excludeMark)
{
    Changed();
    KodSplit = split;
    // The byte test spares decoding a text plainly in upper case. The part is converted before the
    // look-ups below, which take the code as their key.
    if (!upperBytes(KodSplit.Text(1))) {
        const Str::CStr letter = KodSplit.GetPartText(1);
        if (!IsUpperText(letter))
            KodSplit.SetPart(1, Str::UpperCase(letter));
    }
    // In a calculation the two indexes keep the values they had; they are looked up here just for
    // a line without one.
    if (mResCalc) {
        PriceType = mResCalc->GetResourcePriceTypes().GetPriceType(KodSplit);
    } else {
        const cResourceIndex::Idx index =
            Smeta ? Smeta->GetResourceIndexes().GetIndex(KodSplit) : cResourceIndex::Idx();
        mIndex1 = index.first;
        mIndex2 = index.second;
        PriceType = Smeta ? Smeta->GetResourcePriceTypes().GetPriceType(KodSplit) : 0;
    }
    SetEdIzmText(edIzm);
    EdIzmKod = kodEdIzm;
    // The change is told above.
    CcSmetaElement::SetValue(rashod, -10);
    SetKodText(kod);
    KodAsStored = closed;
    mExcludeMark = excludeMark;
}

void CcResource::AssignLevel1Sets(SetEntries sourcePrices, SetEntries levelValues, SetEntries commonPrices)
{
    AssignLevel1SetsUntold(sourcePrices, levelValues, commonPrices);
    InvalidateOwner();
}

void CcResource::UpperFirstLetter()
{
    if (!Kod.isEmpty())
        Kod = Str::UpperCase(Kod.Left(1)) + Kod.mid(1);
}

Str::CStr CcResource::GetShowKod() const
{
    if (KodAsStored)
        return Kod;
    // For a line of price type 3, "C12-345" loses its first character to give "12-345", then the
    // hyphen at index 2 to give "12345". An empty code returns before the labour test, so it
    // doesn't show as "2".
    Str::CStr kod = Str::TrimCopy(Kod);
    if (kod.isEmpty())
        return kod;
    kod.remove(0, 1);
    if (IsMachinistsLabour())
        return "2";
    if (IsDefPriceType3() && kod.size() > 3 && kod[2] == u'-')
        kod.remove(2, 1);
    return kod;
}

void CcResource::resetOwnData()
{
    KodAsStored = false;
    PriceType = 0;
    mIndex1 = 1.0L;
    mIndex2 = 1.0L;
    mExcludeMark = 0;
    mInPotreb = 0;
    mResultsHeld = 0;
    mTotalPrices1.Clear();
    mTotalPrices2.Clear();
    mRare.reset();
}

void CcResource::Reset()
{
    resetOwnData();
    CcSmetaElementCalc::Reset();
}

void CcResource::Clear()
{
    CcResource::Reset();
    mResCalc = nullptr;
    mNorma = nullptr;
    CcSmetaElementCalc::Clear();
}

void CcResource::InvalidateOwner()
{
    // An entry of a calculation may still carry the norm of the line it was copied from; that norm
    // isn't invalidated by changes to the entry.
    if (mResCalc)
        mResCalc->OnElementChanged();
    else if (mNorma)
        mNorma->Invalidate();
}

// Asks in turn for the level passed, the line's own, then the calculation's or else the norm's.
// With 0 passed and PriceLevel 0, a calculation at level 2 gives 2 and one at 0 throws. A line
// with neither owner gives 0, which the caller has to handle.
unsigned char CcResource::ownLevel(unsigned char level) const
{
    if (level != 0)
        return level;
    if (PriceLevel != 0)
        return PriceLevel;
    if (mResCalc) {
        const unsigned char calcLevel = mResCalc->GetPriceLevel();
        if (calcLevel == 0)
            throw CcExc_SmetaElementCalcWrongPriceLevel();
        return calcLevel;
    }
    return mNorma ? mNorma->GetOwnPriceLevel() : 0;
}

const CcPrices& CcResource::GetPrices(unsigned char level) const
{
    return CcSmetaElementCalc::GetPrices(ownLevel(level));
}

CcPrices& CcResource::EditPrices(unsigned char level)
{
    return CcSmetaElementCalc::EditPrices(ownLevel(level));
}

const CcPrices& CcResource::GetPrices2(unsigned char level) const
{
    settleResults();
    return CcSmetaElementCalc::GetPrices2(ownLevel(level));
}

CcPrices& CcResource::EditPrices2(unsigned char level)
{
    // Held results must reach the sets before the reference is handed out; settled later, they
    // would overwrite the caller's edits.
    settleResults();
    return CcSmetaElementCalc::EditPrices2(ownLevel(level));
}

const CcPrices& CcResource::GetPrices3(unsigned char level) const
{
    settleResults();
    return CcSmetaElementCalc::GetPrices3(ownLevel(level));
}

CcPrices& CcResource::EditPrices3(unsigned char level)
{
    settleResults();
    return CcSmetaElementCalc::EditPrices3(ownLevel(level));
}

const CcValues& CcResource::GetLevelValues(unsigned char level) const
{
    return CcSmetaElementCalc::GetLevelValues(ownLevel(level));
}

CcValues& CcResource::EditLevelValues(unsigned char level)
{
    return CcSmetaElementCalc::EditLevelValues(ownLevel(level));
}

// Unlike ownLevel, this passes over the calculation and goes from the norm to the estimate. A
// level such as 3 becomes 0, which GetTotalPrices rejects by throwing.
unsigned char CcResource::totalsLevel() const
{
    unsigned char level = PriceLevel;
    if (level == 0 && mNorma)
        level = mNorma->GetOwnPriceLevel();
    if (level == 0 && Smeta)
        level = Smeta->GetPriceLevel();
    return level == 1 || level == 2 ? level : 0;
}

const CcPrices& CcResource::GetTotalPrices(unsigned char level) const
{
    settleResults();
    if (level == 0)
        level = totalsLevel();
    if (level != 1 && level != 2)
        throw CcExc_SmetaElementCalcWrongPriceLevel();
    return level == 1 ? mTotalPrices1 : mTotalPrices2;
}

void CcResource::writeHeldResults() const
{
    // The sets are this line's own, and no line is defined const.
    auto& self = const_cast<CcResource&>(*this);
    for (const unsigned char level : {1, 2}) {
        if (!(mResultsHeld & resultsBit(level)))
            continue;
        // One ascending key list serves the three sets of a level. A level without its bit keeps
        // the sets it has.
        const LevelResults& r = mResults[level - 1];
        (level == 1 ? self.Prices2Level1 : self.Prices2Level2).AssignAscending(r.keys, r.unit, r.count);
        (level == 1 ? self.Prices3Level1 : self.Prices3Level2).AssignAscending(r.keys, r.perNorma, r.count);
        (level == 1 ? self.mTotalPrices1 : self.mTotalPrices2).AssignAscending(r.keys, r.total, r.count);
    }
    // From here on the sets are what counts; a bit left set would let old results replace later
    // edits.
    self.mResultsHeld = 0;
}

void CcResource::amountsFromSets(bool totals, long double* out) const
{
    (totals ? GetTotalPrices(0) : GetQuantityPrices(0)).GetRange(2, 9, out);
}

CcPrices& CcResource::EditTotalPrices(unsigned char level)
{
    // Goes through the const getter for its settling and level check. The cast is valid because
    // this method runs on a non-const line.
    return const_cast<CcPrices&>(std::as_const(*this).GetTotalPrices(level));
}

unsigned char CcResource::calcPricesLevel(unsigned char level) const
{
    level = ownLevel(level);
    // Reached with 0 when neither the line nor a norm gives a level; a calculation at 0 has
    // already thrown in ownLevel.
    if (level == 0 && Smeta)
        level = Smeta->GetPriceLevel();
    if (level != 1 && level != 2)
        throw CcExc_SmetaElementCalcWrongPriceLevel();
    return level;
}

const CcPrices& CcResource::GetCalcPrices(unsigned char level) const
{
    return calcPricesLevel(level) == 1 ? rare().calc1 : rare().calc2;
}

CcPrices& CcResource::EditCalcPrices(unsigned char level)
{
    // Resolved before the rare sets are opened for editing, so a wrong level throws with them
    // untouched.
    const unsigned char resolved = calcPricesLevel(level);
    RareSets& sets = mRare.edit();
    return resolved == 1 ? sets.calc1 : sets.calc2;
}

long double CcResource::Round(long double value, short code, unsigned char level) const
{
    if (!mResCalc)
        return CcSmetaElementCalc::Round(value, code, level);
    // Level 0 becomes the line's own PriceLevel, not a resolved one, so a line without a level
    // passes 0 on.
    return mResCalc->CcRoundBase::Round(value, code, level ? level : PriceLevel, false);
}

Str::CStr CcResource::RoundToText(long double value, short code, unsigned char level, bool noGrouping,
                                  bool emptyZero) const
{
    if (!mResCalc)
        return CcSmetaElementCalc::RoundToText(value, code, level, noGrouping, emptyZero);
    return mResCalc->CcRoundBase::RoundToText(value, code, level ? level : PriceLevel, noGrouping, emptyZero);
}

// Passes over the line's own level and the norm, and can return 0 where ownLevel would throw.
unsigned char CcResource::ResolvePriceLevel(unsigned char level) const
{
    if (level != 0)
        return level;
    if (mResCalc)
        return mResCalc->GetPriceLevel();
    return Smeta ? Smeta->GetPriceLevel() : 0;
}

short CcResource::GetRoundCode(bool forTotals) const
{
    if (forTotals)
        return 1014;
    return IsLabour() ? 1003 : 1004;
}

const CcDefPriceTypes& CcResource::GetDefPriceTypes() const
{
    if (mResCalc)
        return mResCalc->GetDefPriceTypes();
    return CcSmetaElementCalc::GetDefPriceTypes();
}

void CcResource::ClearPriceSets()
{
    // Results still held would otherwise be written back into the cleared sets at the next
    // settling.
    mResultsHeld = 0;
    mTotalPrices1.Clear();
    mTotalPrices2.Clear();
    // Rare sets that don't exist aren't opened for editing just to be emptied.
    if (mRare.get()) {
        RareSets& sets = mRare.edit();
        sets.calc1.Clear();
        sets.calc2.Clear();
    }
    CcSmetaElementCalc::ClearPriceSets();
}

bool CcResource::IsCountedInPotreb() const
{
    // Indexes 14, 15 and 34 to 42 count by themselves. Other lines count when mInPotreb is set,
    // and so do those whose letter is 0 or -1, whose index isn't read here.
    if (OprLetter != 0 && OprLetter != -1) {
        const int index = GetOprIndex();
        if (index == 14 || index == 15 || (index >= 34 && index <= 42))
            return true;
    }
    return mInPotreb != 0;
}

// Index 36 falls in this group and 39 in the second; 42 can count but belongs to neither.
bool CcResource::IsPotrebGroup1() const
{
    const int index = GetOprIndex();
    return IsCountedInPotreb() && index >= 34 && index <= 37;
}

bool CcResource::IsPotrebGroup2() const
{
    const int index = GetOprIndex();
    return IsCountedInPotreb() && index >= 38 && index <= 41;
}

CcBaseType CcResource::GetBaseType() const
{
    if (mResCalc)
        return mResCalc->GetBaseType();
    return Smeta ? Smeta->GetBaseType() : CcBaseType();
}

bool CcResource::ownerFlag(cSmeta::ESmetaParamsSP number) const
{
    // A flag the calculation lacks reads as false even when the estimate sets it.
    return flagOf(mResCalc ? &mResCalc->GetParams() : Smeta ? &Smeta->GetParams() : nullptr, number);
}

} // namespace LocalSmetaCalculation
