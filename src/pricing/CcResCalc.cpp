#include "pricing/CcResCalc.h"

#include "core/CcExc.h"

namespace LocalSmetaCalculation {

CcResCalc::CcResCalc()
{
    CcResCalc::Reset();
}

CcResCalc::CcResCalc(const CcResCalc& other) : CcResCalc()
{
    *this = other;
}

CcResCalc& CcResCalc::operator=(const CcResCalc& other)
{
    if (this == &other)
        return *this;
    CcRoundBase::operator=(other);
    CTMassValues::operator=(other);
    m_indexValid = false;
    bindEntries();
    DefPriceTypes = other.DefPriceTypes;
    ResourcePriceTypes = other.ResourcePriceTypes;
    SetPriceLevel(other.GetPriceLevel());
    Konzovka = other.Konzovka;
    BaseType = other.BaseType;
    SmetaInfo = other.SmetaInfo;
    Params = other.Params;
    return *this;
}

void CcResCalc::bindEntries()
{
    for (auto& [split, entry] : m_map)
        entry.SetResCalc(this);
}

void CcResCalc::rebuildIndex()
{
    m_index.clear();
    m_index.reserve(m_map.size());
    for (auto& [split, entry] : m_map)
        m_index.emplace(HashedSplit(split), &entry);
    m_indexValid = true;
}

void CcResCalc::Reset()
{
    SetPriceLevel(2);
    Konzovka = nullptr;
    for (const cSmeta::ESmetaParamsSP n :
         {cSmeta::spBase4ZtmFromMachines, cSmeta::spBase4WagesOnMachines, cSmeta::spBase4WagesPerMachine,
          cSmeta::spResCalcFlag16, cSmeta::spEquipmentApart, cSmeta::spX40, cSmeta::spX40InEffect})
        Params.SetFlag(n, 0);
    Params.SetNumber(cSmeta::spBase4MachineFactor, 1.0L);
    Params.SetNumber(cSmeta::spBase4MachinePercent, 1.0L);
}

void CcResCalc::Clear()
{
    CcResCalc::Reset();
    DefPriceTypes.Clear();
    ResourcePriceTypes.Clear();
    BaseType = 0;
    SmetaInfo.Clear();
    CcRoundBase::Clear();
    CTMassValues::Clear();
    m_index.clear();
}

CcResource& CcResCalc::SetResource(const CcKodSplit& split, const CcResource& resource)
{
    CcResource& entry = CTMassValues::Set(split, resource);
    if (m_indexValid) {
        const auto node = m_map.find(split);
        m_index.emplace(HashedSplit(node->first), &node->second);
    }
    entry.SetResCalc(this);
    entry.UpperFirstLetter();
    return entry;
}

void CcResCalc::OnMissingResource()
{
    throw CcExc_ResCalcOutOfRange();
}

void CcResCalc::SetNBCalcOptions(char baseType, bool x40, bool x40InEffect)
{
    BaseType = baseType;
    Params.SetFlag(cSmeta::spX40, x40 ? 1 : 0);
    Params.SetFlag(cSmeta::spX40InEffect, x40InEffect ? 1 : 0);
}

void CcResCalc::SetBase4Options(bool p4, bool p3, long double p6, long double p5, bool p2)
{
    Params.SetFlag(cSmeta::spBase4WagesPerMachine, p4 ? 1 : 0);
    Params.SetFlag(cSmeta::spBase4WagesOnMachines, p3 ? 1 : 0);
    Params.SetNumber(cSmeta::spBase4MachinePercent, p6);
    Params.SetNumber(cSmeta::spBase4MachineFactor, p5);
    Params.SetFlag(cSmeta::spBase4ZtmFromMachines, p2 ? 1 : 0);
}

void CcResCalc::SetResCalcFlags(bool p16, bool p18)
{
    Params.SetFlag(cSmeta::spResCalcFlag16, p16 ? 1 : 0);
    Params.SetFlag(cSmeta::spEquipmentApart, p18 ? 1 : 0);
}

void CcResCalc::SetResourcePriceTypes(const CcResourcePriceTypes& types)
{
    ResourcePriceTypes = types;
    if (!ResourcePriceTypes.IsSorted())
        ResourcePriceTypes.Sort();
}

} // namespace LocalSmetaCalculation
