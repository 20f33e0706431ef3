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

void CcShapka::OutOfRange()
{
    throw CcExc_ShapkaOutOfRange();
}

void CcShapka::bindLines()
{
    for (auto& [number, line] : m_map)
        line.Owner = this;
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
