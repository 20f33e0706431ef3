/*
 * Keeps a norm's data consistent around its calculation: building and copying, reset, adding and
 * finding lines, accrual marks. Lines live in two lists, mResources and mResourcesCalc, and a line
 * added here enters both with this norm and its estimate as owners. Price sets kept back for the
 * second list must reach it before it is read or grows, which settleCopies and settleKept see to.
 * Adding a line also clears the norm's calculated flag through Invalidate.
 */
#include "pricing/CcNorma.h"

#include "core/CcExc.h"
#include "pricing/CcSmeta.h"

#include <utility>

namespace LocalSmetaCalculation {

CcNorma::CcNorma(CcSmeta* smeta) : CcSmetaElementCalc(smeta)
{
    Kind = kNorma;
    initialValues();
}

CcNorma::CcNorma(const CcNorma& source, CcSmeta* smeta) : CcNorma(source)
{
    Nachis = source.Nachis;
    // The copied lines still name the source and its estimate; Smeta has to be set first because
    // bindLines hands it to each line.
    Smeta = smeta;
    bindLines(&source);
}

void CcNorma::Assign(const CcNorma& source, CcSmeta* smeta)
{
    if (this != &source) {
        *this = source;
        Nachis = source.Nachis;
    }
    Smeta = smeta;
    bindLines(&source);
}

void CcNorma::initialValues()
{
    mLevelCount = 0;
    mTrudA1Index = -1;
    mTrudA3Index = -1;
    mNumInSmeta = 0;
    mNumNonZero = 0;
    mNaklBase = 255;
    mPribBase = 255;
    mPokazatel0016 = 0;
    Params.Clear();
    Params.SetText(cNorma::ENormaParamsNP(0), "");
    Params.SetFlag(cNorma::ENormaParamsNP(1), 0);
    Params.SetFlag(cNorma::ENormaParamsNP(2), 0);
    Params.SetNumber(cNorma::ENormaParamsNP(3), 0);
    Params.SetFlag(cNorma::ENormaParamsNP(4), 0);
}

void CcNorma::bindLines(const CcNorma* source)
{
    for (CcResources* lines : {&mResources, &mResourcesCalc}) {
        for (int i = 0; i < lines->Count(); ++i) {
            CcResource& line = lines->Get(i);
            line.SetNorma(this);
            line.SetSmeta(Smeta);
        }
    }
    if (!source)
        return;
    for (const auto& [key, record] : mZatrValuesHH.items()) {
        if (record.Norma == source)
            mZatrValuesHH.Get(key).Norma = this;
    }
}

void CcNorma::Set(const Str::CStr& kod, const CcKodSplit& split, const Str::CStr& edIzm, long double quantity,
                  const Str::CStr& naim, bool closed)
{
    Changed();
    SetNaim(naim);
    SetEdIzmText(edIzm);
    KodSplit = split;
    const Str::CStr letter = KodSplit.GetPartText(1);
    if (!IsUpperText(letter))
        KodSplit.SetPart(1, Str::UpperCase(letter));
    SetValue(quantity, -10);
    SetKodText(kod);
    KodAsStored = closed;
}

void CcNorma::Invalidate()
{
    // A repeat while both marks are clear changes nothing: the lines of a
    // norm's calculation and of its price sets each tell it.
    if (!Calculated && !(Smeta && Smeta->IsCalculated()))
        return;
    // The base version is called by name: this class's own SetCalcFlag would also clear the flag
    // of every line in mResources.
    CcSmetaElementCalc::SetCalcFlag(false);
    InvalidateOwner();
}

void CcNorma::Reset()
{
    // Puts back the plain numbers, mPokazatel0016 among them, and the parameters, which is why the
    // list below does not name them.
    initialValues();
    Nachis.Clear();
    mOpredRow.Clear();
    mPopravs.Clear();
    mPricesPoprav.Clear();
    mPricesResPart.Clear();
    mPricesLevel1.Clear();
    mPricesLevel2.Clear();
    mPricesFixed.Clear();
    mResources.Clear();
    mResourcesCalc.Clear();
    // The kept sets are addressed by a line's place in mResourcesCalc, which is now empty; left
    // behind, they could go into lines added later.
    mKeptSets.clear();
    mKeptMask.clear();
    mCopiesKept = false;
    mPricesSecond.Clear();
    mNachislValues2.Clear();
    mKoefsMTSN.Clear();
    mZatrValuesHH.Clear();
    mHHs.Clear();
    mKoefsRes.Clear();
    mIndexNCS = 1.0L;
    mIndexNCS0003 = 1.0L;
    mPokazatel0002 = 0;
    mPokazatel0017 = 0;
    mPokazatel0018 = 0;
    mPokazatel0019 = 0;
    mPokazatel0012 = 0;
    mPricesTek.Clear();
    mPokazatel0020.clear();
    mUseOwnTrud = false;
    mMashFromQuantity = false;
    mIndexFixedNCS = false;
    CcSmetaElementCalc::Reset();
}

void CcNorma::Clear()
{
    mText.clear();
    mKodNote.clear();
    mRashodText.clear();
    mOtherExpensesNCS.Clear();
    mIsNCS = false;
    mNaklKoef = 0;
    mPribKoef = 0;
    mInputs = ScNormaInputs();
    CcNorma::Reset();
    CcSmetaElementCalc::Clear();
}

void CcNorma::SetCalcFlag(bool flag)
{
    CcSmetaElementCalc::SetCalcFlag(flag);
    for (int i = 0; i < mResources.Count(); ++i)
        mResources.Get(i).SetCalcFlag(flag);
}

Str::CStr CcNorma::MakeShowKod(bool blank) const
{
    if (KodAsStored)
        return blank ? Str::CStr(" ") + Kod : Kod;
    return FormatShowKod(Kod, GetNumberText(), blank);
}

CcResource& CcNorma::AddResourceLine(const CcResource& line, int position)
{
    return addResourceLine(line, position);
}

CcResource& CcNorma::AddResourceLine(CcResource&& line, int position)
{
    return addResourceLine(std::move(line), position);
}

template <class Line> CcResource& CcNorma::addResourceLine(Line&& line, int position)
{
    // A new line changes the norm's totals, not the other lines.
    Invalidate();
    // Kept sets belong to line places, so they go into the copies before an insertion shifts
    // those. With the new line at 0, a set kept for place 2 would otherwise meet the line that was
    // at 1.
    settleKept();
    // The copy comes first: the insertion after it may move the line out, leaving nothing to copy.
    bindLine(mResourcesCalc.Insert(std::as_const(line), position));
    return bindLine(mResources.Insert(std::forward<Line>(line), position));
}

CcResource& CcNorma::bindLine(CcResource& line)
{
    line.SetNorma(this);
    line.SetSmeta(Smeta);
    // A line taken from a calculated norm may carry the mark; without clearing it GetGivenLine
    // would skip the line.
    line.SetInsertedByCalc(false);
    return line;
}

CcResource& CcNorma::GetGivenLine(int n)
{
    for (int i = 0; n >= 0 && i < mResources.Count(); ++i) {
        CcResource& line = mResources.Get(i);
        // An inserted line fails the first test and so does not lower n. With given, inserted,
        // given and n = 1, the third line is returned; a negative n never enters the loop and
        // throws.
        if (!line.IsInsertedByCalc() && n-- == 0)
            return line;
    }
    throw CcExc_ResourcesOutOfRange();
}

CcResource* CcNorma::FindResourceCalc(const Str::CStr& kod) const
{
    settleCopies();
    for (int i = 0; i < mResourcesCalc.Count(); ++i) {
        CcResource& line = const_cast<CcResources&>(mResourcesCalc).Get(i);
        if (Str::SameTrimmedCase(line.GetKod(), kod, false))
            return &line;
    }
    return nullptr;
}

bool CcNorma::SetResourceCalcPrices(const Str::CStr& kod, long double price1, long double price2)
{
    CcResource* line = FindResourceCalc(kod);
    if (!line)
        return false;
    CcPrices& prices = line->EditSourcePrices(1);
    // Components of an earlier call must not survive; a line of none of the kinds below keeps an
    // empty set and the method still gives true. With prices 100 and 30, workers' labour takes 100
    // twice and ignores 30, while type 3 puts 100 in 1 and 3, 30 in 2 and 4.
    prices.Clear();
    if (line->IsWorkersLabour()) {
        prices.SetValue(1, price1);
        prices.SetValue(2, price1);
    } else if (line->IsDefPriceType3()) {
        prices.SetValue(1, price1);
        prices.SetValue(2, price2);
        prices.SetValue(3, price1);
        prices.SetValue(4, price2);
    } else if (line->IsDefPriceType4()) {
        prices.SetValue(1, price1);
        prices.SetValue(2, price2);
        prices.SetValue(5, price1);
        prices.SetValue(6, price2);
    }
    line->Calc(false);
    return true;
}

CcNachislenie CcNorma::GetNachislenie(int number, unsigned char* from) const
{
    const CcNachis none;
    return LocalSmetaCalculation::GetNachislenie(Nachis, Smeta ? Smeta->GetNachis() : none, number, from);
}

void CcNorma::RecordAccrual(int number, cNorma::ENormaPriceC component, long double /*value*/, bool flag)
{
    if (mHHs.Contains(number)) {
        // A mark that exists only takes the component; the accrual in effect is not looked up
        // again.
        mHHs.Get(number).AddComponent(component, flag);
        return;
    }
    unsigned char from = kNachislNeutral;
    const CcNachislenie accrual = GetNachislenie(number, &from);
    if (from != kNachislFromSmeta && from != kNachislFromNorma)
        return;
    CcHH mark;
    mark.Set(accrual, from, component, flag);
    mHHs.SetValue(number, mark);
}

const CcPrices& CcNorma::GetPricesByLevel(unsigned char level) const
{
    return SelectLevel(level) == 1 ? mPricesLevel1 : mPricesLevel2;
}

CcPrices& CcNorma::GetPricesByLevel(unsigned char level)
{
    return SelectLevel(level) == 1 ? mPricesLevel1 : mPricesLevel2;
}

CcOpredRow& CcNorma::GetOpredRowRW()
{
    // The change is announced before the caller writes through the reference, so later writes
    // through a reference that was kept announce nothing more.
    Changed();
    return mOpredRow;
}

CcPrices& CcNorma::GetPricesFixedRW()
{
    Changed();
    return mPricesFixed;
}

void CcNorma::SetNumbers(int number, int nonZero, bool zeroQuantity)
{
    mNumInSmeta = number;
    mNumNonZero = zeroQuantity ? 0 : nonZero;
}

void CcNorma::SetAccrualBases(unsigned char naklBase, unsigned char pribBase)
{
    mNaklBase = naklBase;
    mPribBase = pribBase;
}

} // namespace LocalSmetaCalculation
