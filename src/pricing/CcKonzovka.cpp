/*
 * Keeps the lines of an estimate ending and of its header, their owner links, and the amounts by
 * section and price level. A header line finds its level through the header and then the ending,
 * so copying or storing lines has to set those links again. Two lookups, by work type and cost and
 * by cost letter, are built from the lines on first use and dropped when a line is stored.
 * ClearAll empties an ending for refilling, while ResetValues keeps the lines and empties their
 * numbers. After either one the current section is -1, the whole estimate.
 */
#include "pricing/CcKonzovka.h"

#include "core/CcExc.h"

namespace LocalSmetaCalculation {

CcShapka::CcShapka(const CcShapka& other) : CTMassValues(other), Konzovka(other.Konzovka), MainLine(other.MainLine)
{
    // The copied lines still point to the other header; without this they would take their level
    // from it.
    bindLines();
}

CcShapka& CcShapka::operator=(const CcShapka& other)
{
    if (this != &other) {
        CTMassValues::operator=(other);
        Konzovka = other.Konzovka;
        MainLine = other.MainLine;
        bindLines();
    }
    return *this;
}

CcShapLine& CcShapka::Set(const int& number, const CcShapLine& line)
{
    CcShapLine& stored = CTMassValues::Set(number, line);
    stored.Owner = this;
    return stored;
}

void CcShapka::Reset()
{
    Konzovka = nullptr;
    MainLine = -1;
    ClearValues();
}

void CcShapka::ClearValues()
{
    for (auto& [number, line] : m_map)
        line.ClearValues();
}

unsigned char CcShapka::GetLevel() const
{
    return Konzovka ? Konzovka->GetLevel() : 0;
}

void CcShapka::OutOfRange()
{
    throw CcExc_ShapkaOutOfRange();
}

void CcShapka::bindLines()
{
    for (auto& [number, line] : m_map)
        line.Owner = this;
}

void CcShapLine::Clear()
{
    Owner = nullptr;
    Digits = 0;
    Naim = Str::CStr();
    EdIzm = Str::CStr();
    Kod = Str::CStr();
    ClearValues();
}

void CcShapLine::ClearValues()
{
    Prices1.Clear();
    Prices2.Clear();
}

unsigned char CcShapLine::resolveLevel(unsigned char level) const
{
    // If the level is still 0 after this, the line has no header linked to an ending, and the
    // check below throws.
    if (level == 0)
        level = Owner ? Owner->GetLevel() : 0;
    if (level != 1 && level != 2)
        throw CcExc_ShapLineWrongPriceLevel();
    return level;
}

CcPrices& CcShapLine::GetPrices(unsigned char level)
{
    return resolveLevel(level) == 1 ? Prices1 : Prices2;
}

const CcPrices& CcShapLine::GetPrices(unsigned char level) const
{
    return resolveLevel(level) == 1 ? Prices1 : Prices2;
}

Str::CStr CcShapLine::ValueText(long double value, int column, unsigned char level) const
{
    // '2' (50) gives 2 decimals; the cleared value 0 gives -48 and falls through to the ending's
    // format.
    const int decimals = int(Digits) - '0';
    if (decimals >= 0 && decimals <= 14) {
        Str::CStr text;
        text.SetFloat(value, decimals, Str::GroupDigits | Str::EmptyZero);
        return text;
    }
    const CcKonzovka* konzovka = Owner ? Owner->GetKonzovka() : nullptr;
    if (!konzovka)
        throw CcExc_ShapLineWrongPriceLevel();
    return konzovka->ValueText(value, column, level, false);
}

Str::CStr CcKonzovka::ValueText(long double value, int column, unsigned char level, bool plain) const
{
    // The same choice of decimals as in RoundLineValue: change both together, or the text shown
    // will differ from the value stored.
    if (KonzType == 3 || KonzType == 4) {
        Str::CStr text;
        text.SetFloat(value, 3, Str::EmptyZero | (plain ? 0u : unsigned(Str::GroupDigits)));
        return text;
    }
    return RoundToText(value, column == 5 || column == 6 ? 1012 : 1014, level, plain);
}

CcKonzovka::CcKonzovka()
{
    CcKonzovka::Reset();
    Shapka.SetKonzovka(this);
    // Reset leaves the section maps alone and sets the current section to -1, so without these
    // entries GetRazdelPrices would throw on a new ending.
    RazdelPrices1.ResetSections();
    RazdelPrices2.ResetSections();
}

CcKonzovka::CcKonzovka(const CcKonzovka& other) : CcKonzovka()
{
    *this = other;
}

CcKonzovka& CcKonzovka::operator=(const CcKonzovka& other)
{
    // Clear below would empty the source of a self-assignment.
    if (this == &other)
        return *this;
    // This also drops the index by work type, which the next FindLineByRZ rebuilds from the copied
    // lines.
    CcKonzovka::Clear();
    CcRoundBase::operator=(other);
    KonzType = other.KonzType;
    CurRazdel = other.CurRazdel;
    LastRazdel = other.LastRazdel;
    Totals1 = other.Totals1;
    Totals2 = other.Totals2;
    ByLetter = other.ByLetter;
    LetterLiteral = other.LetterLiteral;
    RazdelPrices1 = other.RazdelPrices1;
    RazdelPrices2 = other.RazdelPrices2;
    ZatrLines = other.ZatrLines;
    Shapka = other.Shapka;
    // The header's assignment has just brought over the link to the other ending.
    Shapka.SetKonzovka(this);
    CTMassValues::operator=(other);
    bindLines();
    return *this;
}

void CcKonzovka::Clear()
{
    ClearAll(true);
}

void CcKonzovka::ClearAll(bool keepEmpty)
{
    KonzType = 0;
    SetPriceLevel(1);
    ByLetter = false;
    LetterLiteral = false;
    // Also sets the current section to -1 and the last to 0. With keepEmpty the section maps stay
    // without entries, so a lookup throws until sections are assigned.
    ResetValues(keepEmpty);
    CcRoundBase::Clear();
    CTMassValues::Clear();
    LinesRZ.clear();
    ZatrLines.Clear();
    Shapka.Reset();
    // Shapka.Reset has just cut this link, and header lines resolve level 0 through it.
    Shapka.SetKonzovka(this);
}

void CcKonzovka::Reset()
{
    KonzType = 0;
    SetPriceLevel(1);
    CurRazdel = -1;
    LastRazdel = 0;
    ByLetter = false;
    LetterLiteral = false;
}

CcKonzLine& CcKonzovka::Set(const int& key, const CcKonzLine& line)
{
    // A new or replaced line can change what both indexes hold, so they are dropped here and
    // rebuilt on the next lookup. Changes made later through a reference to the line don't drop
    // them: set its type, formula and work type before storing it.
    LinesRZ.clear();
    CcKonzLine& stored = CTMassValues::Set(key, line);
    stored.SetOwner(this);
    ZatrLines.Clear();
    return stored;
}

void CcKonzovka::OutOfRange()
{
    throw CcExc_KonzovkaOutOfRange();
}

void CcKonzovka::bindLines()
{
    for (auto& [key, line] : m_map)
        line.SetOwner(this);
}

std::vector<int> CcKonzovka::lineKeys() const
{
    std::vector<int> keys;
    keys.reserve(m_map.size());
    for (const auto& [key, line] : m_map)
        keys.push_back(key);
    return keys;
}

CcKonzLine& CcKonzovka::GetLine(int key)
{
    if (ByLetter) {
        // Literal: key 104 is type 'h'. Otherwise key 1 gives type 128, and key 130 wraps round to
        // type 1. A type that no line has becomes key -1, which is then looked up like an ordinary
        // key.
        const unsigned char letter =
            LetterLiteral ? static_cast<unsigned char>(key & 0xFF) : static_cast<unsigned char>((key + 127) % 256);
        key = FindLineKey(letter);
    }
    return Get(key);
}

int CcKonzovka::FindLineKey(unsigned char letter) const
{
    for (const auto& [key, line] : m_map) {
        if (line.GetLineType() == letter)
            return key;
    }
    return -1;
}

CcKonzLine* CcKonzovka::FindLineByType(unsigned char letter)
{
    for (auto& [key, line] : m_map) {
        if (line.GetLineType() == letter)
            return &line;
    }
    return nullptr;
}

CcKonzLine* CcKonzovka::FindLineByRZ(unsigned char workType, unsigned char costType)
{
    // Keys ascend and later ones overwrite earlier ones, which is what makes the last line of a
    // pair win. Lines of work type 0 never enter the index.
    if (LinesRZ.empty()) {
        for (const auto& [key, line] : m_map) {
            if (line.GetWorkType() != 0)
                LinesRZ[{line.GetWorkType(), line.GetCostType()}] = key;
        }
    }
    const auto it = LinesRZ.find({workType, costType});
    if (it == LinesRZ.end())
        return nullptr;
    const auto line = m_map.find(it->second);
    if (line == m_map.end())
        throw CcExc_KonzovkaOutOfRangeByRZ();
    return &line->second;
}

CcPrices& CcKonzovka::GetTotals(unsigned char level)
{
    if (level == 0)
        level = GetLevel();
    if (level == 1)
        return Totals1;
    if (level == 2)
        return Totals2;
    throw CcExc_KonzovkaWrongPriceLevel();
}

CcPricesForRazdels& CcKonzovka::GetRazdelsPrices(unsigned char level)
{
    if (level == 0)
        level = GetLevel();
    if (level == 1)
        return RazdelPrices1;
    if (level == 2)
        return RazdelPrices2;
    throw CcExc_KonzovkaWrongPriceLevel();
}

CcPrices& CcKonzovka::GetRazdelPrices(unsigned char level, int section)
{
    return GetRazdelsPrices(level).Get(section == -10 ? CurRazdel : section);
}

// With -10 the amounts and each line count their own next section: a map holding -1 and 0 has the
// highest key 0, so the new one is 1. The section starts without prices; in the lines it takes
// over the column values of section -1, coefficient included.
void CcKonzovka::AddRazdel(int section)
{
    CcPricesForRazdels& amounts = GetRazdelsPrices(0);
    amounts.Set(section == -10 ? amounts.LastRazdel() + 1 : section, CcPrices());
    for (auto& [key, line] : m_map) {
        const int lineSection = section == -10 ? line.GetLastRazdel(0) + 1 : section;
        line.SetRazdel(lineSection, CcPrices(), line.GetRazdelColumnValues(-1), 0);
    }
    // Read from the first line alone, which relies on the lines having the same sections. Without
    // lines it is -1, and SetCurRazdel then can't go above that.
    LastRazdel = -1;
    if (!m_map.empty()) {
        const CcKonzLine& first = m_map.begin()->second;
        LastRazdel = std::max(first.GetLastRazdel(1), first.GetLastRazdel(2));
    }
}

void CcKonzovka::ResetValues(bool keepEmpty)
{
    Totals1.Clear();
    Totals2.Clear();
    RazdelPrices1.Clear();
    RazdelPrices2.Clear();
    if (!keepEmpty) {
        RazdelPrices1.ResetSections();
        RazdelPrices2.ResetSections();
    }
    Shapka.ClearValues();
    for (auto& [key, line] : m_map)
        line.ResetValues(keepEmpty);
    CurRazdel = -1;
    LastRazdel = 0;
    NormsCount.Clear();
}

void CcKonzovka::AddTypeHHValue(long double rate, unsigned char kind, const ScKonzTypeHHNorm& norm, long double amount,
                                unsigned char costLetter, unsigned char level)
{
    // Files each "h" line under the first byte of its formula; an "h" line with an empty formula
    // gets no norms.
    if (!ZatrLines.Built) {
        for (const auto& [key, line] : m_map) {
            const QByteArray formula = Str::TrimCopy(line.GetFormula()).toAnsi();
            if (line.IsHLine() && !formula.isEmpty()) {
                const auto letter = cKonzovka::EKonzZatrTypeCharZTC(static_cast<unsigned char>(formula[0]));
                ZatrLines.Get(letter).SetValue(key, true);
            }
        }
        ZatrLines.Built = true;
    }
    const auto letter = cKonzovka::EKonzZatrTypeCharZTC(costLetter);
    // No line collects this cost letter, so the norm is left out without an error.
    if (!ZatrLines.Contains(letter))
        return;
    const CtValues<int, bool> keys = ZatrLines.GetValue(letter);
    for (const auto& [key, on] : keys.items())
        m_map.at(key).AddTypeHHNorm(rate, kind, norm, amount, level);
}

} // namespace LocalSmetaCalculation
