#pragma once
// CcSmeta: the estimate being calculated: an estimate base with the base
// type of the opened base, the resource index intervals and a coefficient
// set. Its elements take their price level, base type, default price types,
// intervals and rounding from it and clear its calculated flag when they change.

#include "pricing/CcBaseType.h"
#include "pricing/CcPriceTypes.h"
#include "pricing/CcSmetaBase.h"
#include "pricing/CcValues.h"

namespace LocalSmetaCalculation {

class CcSmetaElement;

class CcSmeta : public CcSmetaBase {
public:
    CcSmeta();
    CcSmeta(const CcSmeta& other);
    CcSmeta& operator=(const CcSmeta& other);

    // The coefficients and resource indexes emptied, then the base's Clear;
    // base type cleared and parameters 22, 23 and 21 the flag 0 (also after
    // Reset and ClearContents, whose base part empties the parameters).
    void Clear() override;
    void Reset() override;
    void ClearContents() override;
    void SetCalculated(bool calculated) override;

    // The base type and parameters 22 (X40), 23 (X40 in effect) and 21.
    void SetNBCalcOptions(char baseType, bool x40, bool x40InEffect, bool varMontagMaterial);
    // The base type, parameters 22 and 23, the rounding sets with rounding on,
    // parameters 4, 3, 6, 5, 2 and 16, 18 into the resource calculation.
    void CopyParamsToResCalc(CcResCalc& resCalc) const;

    // The values of the nearest price index line above the element, with
    // that line's code; the estimate holds no element list, so none.
    CcValues GetIndexValuesFor(const CcSmetaElement& element, Str::CStr* kod = nullptr) const;

    CcBaseType GetBaseType() const { return BaseType; }
    const CcResourceIndexes& GetResourceIndexes() const { return ResourceIndexes; }
    CcResourceIndexes& GetResourceIndexes() { return ResourceIndexes; }
    const CcKoefs& GetKoefs() const { return Koefs; }
    CcKoefs& GetKoefs() { return Koefs; }

private:
    void resetOwn();

    CcResourceIndexes ResourceIndexes;
    CcKoefs Koefs;
    CcBaseType BaseType;
};

} // namespace LocalSmetaCalculation
