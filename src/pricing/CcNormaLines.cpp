// The norm's operations over its resource lines, and the reads of its
// estimate the calculation steps share.

#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

namespace LocalSmetaCalculation {

namespace {

// Upper-case letters of code page 1251 of the resource-like norms.
constexpr unsigned char kResourceLetters[] = {0xC6, 0xC7, 0xCF, 0xD1, 0xD5}; // Ж З П С Х

} // namespace

// The empty set is static so that the reference handed to the view stays valid after this call
// returns.
CcNachislenieView CcNorma::GetNachislenieView(int number) const
{
    static const CcNachis kNone;
    return CcNachislenieView(Nachis, Smeta ? Smeta->GetNachis() : kNone, number);
}

// Changed() runs when the reference is handed out, before the caller writes. A caller that keeps
// the reference and writes again later does not trigger it again.
CcPopravs& CcNorma::GetPopravsRW()
{
    Changed();
    return mPopravs;
}

// A column past the end of the row reads as a space, so callers need no range check.
unsigned char CcNorma::opr(unsigned char column) const
{
    return column < mOpredRow.Count() ? mOpredRow.At(column) : ' ';
}

// The norm's own level count wins when it is set. A count of 1 gives false even in a two-level
// estimate; 0 defers to the estimate.
bool CcNorma::twoLevelPass() const
{
    return mLevelCount == 2 || (mLevelCount == 0 && Smeta && Smeta->GetPriceLevelCount() == 2);
}

// Under the flag the machinists' wages count as a separate part instead of a share of component 3.
// For 10, 20, 5 and 30 in components 2 to 5 the total is 65 with it and 60 without.
void CcNorma::recompute1(CcPrices& set) const
{
    if (twoLevelPass() && smetaFlag(cSmeta::spResCalcFlag16))
        set.SetValue(1, set.GetValue(2) + set.GetValue(3) + set.GetValue(4) + set.GetValue(5));
    else
        set.SetValue(1, set.GetValue(2) + set.GetValue(3) + set.GetValue(5));
}

// The accrual is a factor on the component. Its base is recorded before the multiplication, and an
// inactive accrual leaves neither a record nor a change.
void CcNorma::applyAccrual(int number, CcPrices& set, int component)
{
    const CcNachislenieView accrual = GetNachislenieView(number);
    if (!IsNachislenieActive(accrual, number))
        return;
    record(number, component, set.GetValue(component));
    // A missing component reads 0 and stays 0.
    if (set.Contains(component))
        set.SetValue(component, accrual.GetValue() * set.GetValue(component));
}

// A missing estimate or parameter reads as false, so a caller cannot tell it from a flag that is
// switched off. The two numeric reads below give 0 in the same way.
bool CcNorma::smetaFlag(cSmeta::ESmetaParamsSP number) const
{
    return Smeta && Smeta->GetParams().Contains(number) && Smeta->GetParams().GetFlag(number) != 0;
}

int CcNorma::smetaInt(cSmeta::ESmetaParamsSP number) const
{
    return Smeta && Smeta->GetParams().Contains(number) ? Smeta->GetParams().GetInt(number) : 0;
}

long double CcNorma::smetaNumber(cSmeta::ESmetaParamsSP number) const
{
    return Smeta && Smeta->GetParams().Contains(number) ? Smeta->GetParams().GetNumber(number) : 0;
}

CcBaseType CcNorma::smetaBaseType() const
{
    return Smeta ? Smeta->GetBaseType() : CcBaseType();
}

// The value under fromKey is multiplied by accrual 43 if that is active, rounded and stored under
// toKey; the source value stays as it was when the keys differ.
void CcNorma::ApplyAccruals(int fromKey, int toKey)
{
    long double x = GetValue(fromKey);
    const CcNachislenieView accrual = GetNachislenieView(43);
    if (IsNachislenieActive(accrual, 43)) {
        record(43, 4000, x);
        x = x * accrual.GetValue();
    }
    // Rounding belongs to the estimate, so a norm without one cannot finish. The exception comes
    // before toKey is written.
    if (!Smeta)
        throw CcExc_RoundSetOutOfRange();
    SetValue(Smeta->Round(x, 1001, 0, false), toKey);
}

// The norm's own value goes first, then each included line does its own accruals. Excluded lines
// are passed over.
void CcNorma::ApplyAllAccruals()
{
    ApplyAccruals(-2, -1);
    for (int i = 0; i < mResources.Count(); ++i) {
        CcResource& line = mResources.Get(i);
        if (line.IsIncluded())
            line.ApplyAllAccruals();
    }
}

// Adds price component 10 times the line's value under key -10 over the counted lines: 2.5 * 4 and
// 0.5 * 6 make 13. If labourLine is given, it receives the index of the first included machinists'
// labour line, or -1.
long double CcNorma::CalcZTM(int* labourLine) const
{
    const unsigned char levels = mLevelCount != 0 ? mLevelCount : Smeta ? Smeta->GetPriceLevelCount() : 0;
    long double sum = 0;
    int position = -1;
    const CcLineOwners owners(*this);
    for (int i = 0; i < mResources.Count(); ++i) {
        const CcResource& line = mResources.Get(i);
        if (!line.IsIncluded())
            continue;
        // This test is separate from the one for the sum, so the line reported need not be one
        // that is counted.
        if (labourLine && position == -1 && line.IsMachinistsLabour(owners))
            position = i;
        if (line.CountsMachinistsLabour(owners)) {
            const long double c = line.GetValue(-10);
            // In a two-level calculation the calculated prices are used, otherwise the source
            // prices.
            const CcPrices& p = levels == 2 ? line.GetCalcPrices(0) : line.GetSourcePrices(0);
            sum += p.GetValue(10) * c;
        }
    }
    if (labourLine)
        *labourLine = position;
    return sum;
}

// The test is a template argument, so both searches share one loop. Another list may be passed,
// but the owners are still built from this norm.
template <bool (CcResource::*Is)(const CcLineOwners&) const> int CcNorma::findLine(const CcResources* lines) const
{
    const CcResources& list = lines ? *lines : mResources;
    const CcLineOwners owners(*this);
    for (int i = 0; i < list.Count(); ++i) {
        const CcResource& line = list.Get(i);
        // Excluded lines are skipped yet keep their place in the numbering, so the result can be
        // used directly as an index into the list.
        if (line.IsIncluded() && (line.*Is)(owners))
            return i;
    }
    return -1;
}

int CcNorma::FindWorkersLabourLine(const CcResources* lines) const
{
    return findLine<&CcResource::IsWorkersLabour>(lines);
}

int CcNorma::FindMachinistsLabourLine(const CcResources* lines) const
{
    return findLine<&CcResource::IsMachinistsLabour>(lines);
}

// The first matching line of each list gets the price. The result speaks for mResourcesCalc alone:
// a match found just in mResources is priced too, but returns false.
bool CcNorma::setOtherPriceM(long double price, bool (CcSmetaElementCalc::*is)() const)
{
    CcPrices prices;
    prices.SetValue(1, price);
    bool found = false;
    settleCopies();
    for (CcResources* lines : {&mResourcesCalc, &mResources}) {
        for (int i = 0; i < lines->Count(); ++i) {
            CcResource& line = lines->Get(i);
            if ((line.*is)()) {
                // This replaces the whole level 1 set, so components other than 1 are dropped from
                // it.
                line.EditSourcePrices(1) = prices;
                found = found || lines == &mResourcesCalc;
                break;
            }
        }
    }
    return found;
}

bool CcNorma::SetOtherMachinesPriceM(long double price)
{
    return setOtherPriceM(price, &CcSmetaElementCalc::IsOtherMachinesM);
}

bool CcNorma::SetOtherMachinistsWagesPriceM(long double price)
{
    return setOtherPriceM(price, &CcSmetaElementCalc::IsOtherMachinistsWagesM);
}

bool CcNorma::SetOtherMaterialsPriceM(long double price)
{
    return setOtherPriceM(price, &CcSmetaElementCalc::IsOtherMaterialsM);
}

// Returns true when an ordinary included line already has the norm's code, and then changes
// nothing. Otherwise it puts in a line made from the norm itself and returns false.
bool CcNorma::AddOwnLine()
{
    int previous = -1;
    for (int i = 0; i < mResources.Count(); ++i) {
        const CcResource& line = mResources.Get(i);
        // Lines put in by a calculation do not count as the norm's own line; the first with its
        // code just marks the place to reuse.
        if (line.IsInsertedByCalc()) {
            if (previous == -1 && line.IsKod(Kod))
                previous = i;
        } else if (line.IsIncluded() && line.IsKod(Kod)) {
            return true;
        }
    }
    CcResource line(Smeta, this);
    line.Set(Kod, KodSplit, EdIzm, EdIzmKod, 1.0L, KodAsStored, 0);
    line.SetNaim(Naim);
    line.EditSourcePrices(1) = PricesLevel1;
    // In an estimate at price level 2 the second level starts from the same level 1 prices.
    if (Smeta && Smeta->GetPriceLevel() == 2)
        line.EditSourcePrices(2) = PricesLevel1;
    // Without this mark the next call would take the line for an ordinary one and return true
    // instead of rebuilding it.
    line.SetInsertedByCalc(true);
    // An own line of an earlier calculation is made again in its place.
    if (previous != -1)
        mResources.Set(previous, line);
    else
        mResources.Insert(line, -1);
    return false;
}

// The first letter decides when it is in the list. Otherwise the code must have a price type other
// than the default one, which needs an estimate.
bool CcNorma::IsResourceLike() const
{
    for (const unsigned char letter : kResourceLetters) {
        if (FirstLetterUpper == letter)
            return true;
    }
    return Smeta && Smeta->GetResourcePriceTypes().GetPriceType(KodSplit) != CcResourcePriceType().GetPriceType();
}

} // namespace LocalSmetaCalculation
