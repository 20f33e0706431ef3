#include "pricing/CcSmeta.h"

#include "pricing/CcResCalc.h"

namespace LocalSmetaCalculation {

CcSmeta::CcSmeta()
{
    CcSmeta::Reset();
}

CcSmeta::CcSmeta(const CcSmeta& other) : CcSmeta()
{
    *this = other;
}

CcSmeta& CcSmeta::operator=(const CcSmeta& other)
{
    if (this != &other) {
        CcSmetaBase::operator=(other);
        BaseType = other.BaseType;
        Koefs = other.Koefs;
        ResourceIndexes = other.ResourceIndexes;
    }
    return *this;
}

void CcSmeta::Clear()
{
    CcSmeta::ClearContents();
    CcSmetaBase::Clear();
    resetOwn();
}

void CcSmeta::Reset()
{
    CcSmetaBase::Reset();
    resetOwn();
}

void CcSmeta::ClearContents()
{
    Koefs.Clear();
    ResourceIndexes.Clear();
    CcSmetaBase::ClearContents();
    resetOwn();
}

void CcSmeta::resetOwn()
{
    BaseType = 0;
    EditParams().SetFlag(cSmeta::spX40, 0);
    EditParams().SetFlag(cSmeta::spX40InEffect, 0);
    EditParams().SetFlag(cSmeta::spVarMontagMaterial, 0);
}

void CcSmeta::SetCalculated(bool calculated)
{
    SetCalculatedFlag(calculated);
}

void CcSmeta::SetNBCalcOptions(char baseType, bool x40, bool x40InEffect, bool varMontagMaterial)
{
    SetCalculated(false);
    BaseType = baseType;
    EditParams().SetFlag(cSmeta::spX40, x40 ? 1 : 0);
    EditParams().SetFlag(cSmeta::spX40InEffect, x40InEffect ? 1 : 0);
    EditParams().SetFlag(cSmeta::spVarMontagMaterial, varMontagMaterial ? 1 : 0);
}

void CcSmeta::CopyParamsToResCalc(CcResCalc& resCalc) const
{
    const CcSmetaParams& p = GetParams();
    resCalc.SetNBCalcOptions(BaseType.GetLetter(), p.GetFlag(cSmeta::spX40), p.GetFlag(cSmeta::spX40InEffect));
    PassRoundSets(resCalc);
    resCalc.SetBase4Options(p.GetFlag(cSmeta::spBase4WagesPerMachine), p.GetFlag(cSmeta::spBase4WagesOnMachines),
                            p.GetNumber(cSmeta::spBase4MachinePercent), p.GetNumber(cSmeta::spBase4MachineFactor),
                            p.GetFlag(cSmeta::spBase4ZtmFromMachines));
    resCalc.SetResCalcFlags(p.GetFlag(cSmeta::spResCalcFlag16), p.GetFlag(cSmeta::spEquipmentApart));
}

CcValues CcSmeta::GetIndexValuesFor(const CcSmetaElement& /*element*/, Str::CStr* kod) const
{
    if (kod)
        kod->clear();
    return {};
}

} // namespace LocalSmetaCalculation
