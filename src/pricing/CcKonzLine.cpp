/*
 * Holds one line's prices and rate lists for two price levels, with column values shared by both,
 * and words the rate lists as a text note. Level 0 means the owner's level, so the price getters
 * throw when it is asked for on a line without an owner. AddTypeHHNorm files each norm under its
 * rate, stamped with the owner's current section, and GetDiapsText later selects by that stamp.
 * The owner must therefore stand on the right section while norms are being added.
 */
#include "pricing/CcKonzLine.h"

#include "core/CcExc.h"
#include "pricing/CcKonzovka.h"

#include <algorithm>
#include <vector>

namespace LocalSmetaCalculation {

template <typename Set> void CcArrayForRazdels<Set>::OutOfRange()
{
    throw CcExc_KonzovkaRazdelOutOfRange();
}
// The member is defined in this source file, so both element types are instantiated here; another
// type would need its own line to link.
template class CcArrayForRazdels<CcPrices>;
template class CcArrayForRazdels<CcValues>;

void CcKonzLine::CcKonzTypeHHValues::OutOfRange()
{
    throw CcExc_KonzLineTypeHHOutOfRange();
}

CcKonzLine::CcKonzLine()
{
    Prices1.ResetSections();
    Prices2.ResetSections();
    ColumnValues.ResetSections();
}

// Assignment takes over the contents but leaves the line with its own owner, so a line copied from
// another owner's keeps asking its own for level and section.
CcKonzLine& CcKonzLine::operator=(const CcKonzLine& other)
{
    if (this != &other) {
        CcKonzovka* const owner = Owner;
        *this = CcKonzLine(other);
        Owner = owner;
    }
    return *this;
}

// Also detaches the line: Owner becomes null, so level 0 stops resolving for prices until an owner
// is set again.
void CcKonzLine::Clear(bool keepEmpty)
{
    TypeHH = 0;
    LineType = 0;
    WorkType = 0;
    CostType = 0;
    LevelLetter = 0;
    Calculated = false;
    Owner = nullptr;
    CalcCols.Clear();
    TotalCols.Clear();
    Naim.clear();
    Formula.clear();
    ShapkaLine.clear();
    ColumnValues.Clear();
    ResetValues(keepEmpty);
}

void CcKonzLine::ResetValues(bool keepEmpty)
{
    TypeHHValues1.Clear();
    TypeHHValues2.Clear();
    Prices1.Clear();
    Prices2.Clear();
    if (keepEmpty)
        return;
    Prices1.ResetSections();
    Prices2.ResetSections();
    // Column values are not cleared here, unlike the prices: two or more sections of them survive
    // a reset. Clear empties them itself before calling.
    if (ColumnValues.Count() < 2)
        ColumnValues.ResetSections();
}

unsigned char CcKonzLine::resolveLevel(unsigned char level) const
{
    if (level == 0 && Owner)
        level = Owner->GetLevel();
    if (level != 1 && level != 2)
        throw CcExc_KonzLineWrongPriceLevel();
    return level;
}

int CcKonzLine::currentRazdel() const
{
    return Owner ? Owner->GetCurRazdel() : -1;
}

// Unlike resolveLevel this never throws: whatever does not resolve to 1, including 0 without an
// owner, gives the second list.
CcKonzLine::CcKonzTypeHHValues& CcKonzLine::GetTypeHHValues(unsigned char level)
{
    if (level == 0 && Owner)
        level = Owner->GetLevel();
    return level == 1 ? TypeHHValues1 : TypeHHValues2;
}

const CcKonzLine::CcKonzTypeHHValues& CcKonzLine::GetTypeHHValues(unsigned char level) const
{
    return const_cast<CcKonzLine*>(this)->GetTypeHHValues(level);
}

CcPricesForRazdels& CcKonzLine::GetRazdelsPrices(unsigned char level)
{
    return resolveLevel(level) == 1 ? Prices1 : Prices2;
}

const CcPricesForRazdels& CcKonzLine::GetRazdelsPrices(unsigned char level) const
{
    return resolveLevel(level) == 1 ? Prices1 : Prices2;
}

// Section -1 is accepted besides 0 up to the last one; with a last section of 2, 3 throws.
CcPrices& CcKonzLine::GetRazdelPrices(int section, unsigned char level)
{
    CcPricesForRazdels& prices = GetRazdelsPrices(level);
    if (section < -1 || section > prices.LastRazdel())
        throw CcExc_KonzovkaRazdelOutOfRange();
    return prices.Get(section);
}

const CcPrices& CcKonzLine::GetRazdelPrices(int section, unsigned char level) const
{
    return const_cast<CcKonzLine*>(this)->GetRazdelPrices(section, level);
}

const CcValues& CcKonzLine::GetRazdelColumnValues(int section) const
{
    return const_cast<CcKonzLine*>(this)->ColumnValues.Get(section);
}

// The coefficient lies among the section's column values under key -1. Section -15 stands for the
// owner's current section, which is -1 when there is no owner.
long double CcKonzLine::GetCoef(int section) const
{
    return GetRazdelColumnValues(section == -15 ? currentRazdel() : section).GetValue(-1);
}

int CcKonzLine::GetLastRazdel(unsigned char level) const
{
    return GetRazdelsPrices(level).LastRazdel();
}

void CcKonzLine::SetRazdel(int section, const CcPrices& prices, const CcValues& values, unsigned char level)
{
    CcPricesForRazdels& target = GetRazdelsPrices(level);
    // Sections can be replaced or appended one at a time, without gaps: with a last section of 2,
    // 3 is accepted and 4 throws. The check precedes both stores, so a refused section changes
    // neither prices nor column values.
    if (section < 1 || section > target.LastRazdel() + 1)
        throw CcExc_KonzovkaRazdelOutOfRange();
    target.Set(section, prices);
    ColumnValues.Set(section, values);
}

bool CcKonzLine::IsGivenLine() const
{
    if (!Owner || LineType != 'z')
        return false;
    const unsigned char type = Owner->GetKonzType();
    return type == 1 || type == 3 || type == 4;
}

bool CcKonzLine::IsKeptLine() const
{
    const unsigned char type = Owner ? Owner->GetKonzType() : 0;
    return (LineType == 128 && type == 2) || (LineType == 'I' && type == 3);
}

void CcKonzLine::TakeGivenValues()
{
    if (!IsGivenLine())
        return;
    for (const auto& [section, values] : ColumnValues.items()) {
        for (CcPricesForRazdels* prices : {&Prices1, &Prices2}) {
            if (!prices->Contains(section + 1))
                continue;
            CcPrices& target = prices->Get(section + 1);
            for (const auto& [column, value] : values.items()) {
                // Key -1 is the coefficient read by GetCoef, not a price column, so it must not
                // reach the prices.
                if (column != -1)
                    target.SetValue(column, value);
            }
        }
    }
}

void CcKonzLine::AddTypeHHNorm(long double rate, unsigned char kind, const ScKonzTypeHHNorm& norm, long double amount,
                               unsigned char level)
{
    if (kind == 3 && amount == 0)
        return;
    // One kind serves the whole line: the latest norm added decides how GetDiapsText reads the
    // rates of all of them.
    TypeHH = kind;
    CcKonzTypeHHValues& lists = GetTypeHHValues(level);
    if (!lists.Contains(rate))
        lists.Set(rate, {});
    ScKonzTypeHHNorm record = norm;
    record.Razdel = currentRazdel();
    lists.Get(rate).SetValue(norm.Number, record);
}

namespace {

// Marks runs of three or more consecutive numbers as ranges.
void markRanges(CtValues<long, long>& norms)
{
    long p2 = -2;
    long p1 = -2;
    long openEnd = -2;
    long start = -2;
    for (const auto& [n, mark] : norms.items()) {
        if (openEnd == n - 1) {
            norms.SetValue(start, n);
            norms.SetValue(n, -1);
            openEnd = n;
            p1 = p2 = -2;
        } else if (p2 + 2 == n) {
            start = n - 2;
            norms.SetValue(start, n);
            norms.SetValue(n - 1, -1);
            norms.SetValue(n, -1);
            openEnd = n;
            p1 = p2 = -2;
        } else {
            p2 = p1;
            p1 = n;
            openEnd = -2;
            start = -2;
        }
    }
}

} // namespace

Str::CStr CcKonzLine::GetDiapsText(int section, bool skipZero, bool nonZeroNumbers, unsigned char level) const
{
    if (TypeHH == 0)
        return {};
    struct Rate {
        long key;
        long double rate;
        SInfo info;
    };
    std::vector<Rate> rates;
    const long normsCount = !Owner     ? 0
                            : skipZero ? Owner->GetNonZeroNormsCount(section)
                                       : Owner->GetNormsCount(section);
    for (const auto& [rate, norms] : GetTypeHHValues(level).items()) {
        // Kind 1 rates are multipliers, where 0 and 1 are left out; kinds 2 and 3 are percentages
        // and must be positive.
        const bool taken = TypeHH == 1 ? rate != 0 && rate != 1 : (TypeHH == 2 || TypeHH == 3) && rate > 0;
        if (!taken)
            continue;
        SInfo info;
        bool passed = false;
        for (const auto& [number, norm] : norms.items()) {
            if (section != -1 && norm.Razdel != section)
                continue;
            // Set before the zero test, so a rate whose norms here are all zero still counts as
            // present in the section.
            passed = true;
            long entered = norm.Number;
            if (skipZero)
                entered = norm.Zero ? 0 : nonZeroNumbers ? norm.NonZeroNumber : norm.Number;
            if (entered > 0)
                info.Norms.SetValue(entered, 0);
        }
        if (!passed)
            continue;
        // A rate covering every counted norm is printed without a list of numbers. The count uses
        // the same section and zero rule as the loop above, otherwise the two could not be
        // compared.
        if (info.Norms.Count() == normsCount)
            info.List = false;
        if (info.List)
            markRanges(info.Norms);
        // Rates without a list get key 0 and come first. With 10 on norms 5, 6, 7 and 15 on 2, 4,
        // the keys are 5 and 2, so 15 is printed before 10.
        const long key = info.List && info.Norms.Count() > 0 ? info.Norms.items().begin()->first : 0;
        rates.push_back({key, rate, std::move(info)});
    }
    // Rates sharing their first number both print, the lower first.
    std::stable_sort(rates.begin(), rates.end(), [](const Rate& a, const Rate& b) { return a.key < b.key; });

    Str::CStr text;
    const char* prefix = TypeHH == 1 ? "k=" : "%=";
    for (const Rate& r : rates) {
        text += text.isEmpty() ? "(" : "; ";
        text += prefix;
        text += Str::FloatToStr(r.rate, 20);
        if (!r.info.List)
            continue;
        text += " - по стр. ";
        bool first = true;
        for (const auto& [number, mark] : r.info.Norms.items()) {
            // Swallowed by a range whose start already prints its end.
            if (mark == -1)
                continue;
            if (!first)
                text += ", ";
            first = false;
            text += QString::number(number);
            if (mark > 0)
                text += "-" + QString::number(mark);
        }
    }
    if (!text.isEmpty())
        text += ")";
    return text;
}

} // namespace LocalSmetaCalculation
