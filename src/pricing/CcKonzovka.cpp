#include "pricing/CcKonzovka.h"

#include "core/CcExc.h"

namespace LocalSmetaCalculation {

CcShapka::CcShapka(const CcShapka& other) : CTMassValues(other), Konzovka(other.Konzovka), MainLine(other.MainLine)
{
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
}

CcKonzovka::CcKonzovka(const CcKonzovka& other) : CcKonzovka()
{
    *this = other;
}

CcKonzovka& CcKonzovka::operator=(const CcKonzovka& other)
{
    if (this == &other)
        return *this;
    CcKonzovka::Clear();
    CcRoundBase::operator=(other);
    KonzType = other.KonzType;
    Shapka = other.Shapka;
    Shapka.SetKonzovka(this);
    CTMassValues::operator=(other);
    bindLines();
    return *this;
}

void CcKonzovka::Clear()
{
    KonzType = 0;
    CcRoundBase::Clear();
    CTMassValues::Clear();
    Shapka.Reset();
    Shapka.SetKonzovka(this);
}

void CcKonzovka::Reset()
{
    KonzType = 0;
    SetPriceLevel(1);
}

CcKonzLine& CcKonzovka::Set(const int& key, const CcKonzLine& line)
{
    CcKonzLine& stored = CTMassValues::Set(key, line);
    stored.Owner = this;
    return stored;
}

void CcKonzovka::OutOfRange()
{
    throw CcExc_KonzovkaOutOfRange();
}

void CcKonzovka::bindLines()
{
    for (auto& [key, line] : m_map)
        line.Owner = this;
}

} // namespace LocalSmetaCalculation
