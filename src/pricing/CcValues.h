#pragma once
// The numeric sets keyed by cost-component number: CcValues and CcPrices
// (a missing key reads 0) and CcKoefs (a missing key reads 1).
//
// Keys: 1 to 5 the cost components C1 to C5 (for a resource 1 the estimate
// price, 2 the release price), 8 builders' labour, 10 machinists' labour,
// 14 equipment, 301 and 302 overheads and profit, 8005 and 8006 the two parts
// of materials; the norm calculation defines further keys.
//
// The sets are flat (CcFlatValueSet): up to 8 keys live in the object, so a
// line's sets cost no allocation per line and pass. A stored 0 and a missing
// key differ: Contains tells them apart.

#include "pricing/CcFlatValueSet.h"

namespace LocalSmetaCalculation {

class CcNorma;
class CcResources;

struct CcZeroDefault {
    static long double Default() { return 0.0L; }
};
struct CcOneDefault {
    static long double Default() { return 1.0L; }
};

using CcValueSet = CcFlatValueSet<CcZeroDefault>;

class CcValues : public CcValueSet {
public:
    // The price index values of a norm by the estimate's parameter 14: 1 the
    // estimate's for the norm, 2 the norm's level values of the current
    // level, otherwise none.
    static CcValues ForNorm(const CcNorma& norma, int variant);
    // ForNorm(norma, 0); marked tells whether key 10000 holds -1000.
    static CcValues ForNormMarked(const CcNorma& norma, bool* marked);
};
class CcPrices : public CcValueSet {
public:
    // The norm's price set of one level from its resource lines (lines null:
    // mResourcesCalc): the lines the variant counts, amounts rounded by the
    // closing algorithm (1 at the end, 3 every line, 2 the wage per man-hour
    // first). The amounts of lines not measured in money go into
    // withoutMoney as well.
    static CcPrices CalcForNorma(CcNorma& norma, unsigned char closeAlgo, unsigned char variant, bool equipmentApart,
                                 CcPrices& withoutMoney, unsigned char level, bool givenPrices,
                                 CcResources* lines = nullptr);
    // The set of a resource-part variant (2 lower-case lines, 3 upper-case,
    // 4 the norm's own prices) with the enlarged-norm steps, and on request
    // the cost composition up to the full cost.
    static CcPrices CalcVariantForNorma(CcNorma& norma, unsigned char closeAlgo, unsigned char variant,
                                        bool withComposition);
    // The set of the base editor's price column 1 to 4.
    static CcPrices CalcForEditNB(CcNorma& norma, unsigned char variant, unsigned char closeAlgo,
                                  unsigned char priceIndex, bool withEquipment, bool withLines);
    // CalcForEditNB(norma, variant, closeAlgo, priceIndex, withEquipment,
    // false) of price index 2 or 3 as it is after the norm's Calc, given
    // without the Calc: into set, true. Where the set reads what the Calc
    // changes (see CcNorma::ResourcePartWithoutCalc, closing algorithm 2)
    // false, nothing done.
    static bool CalcForEditNBWithoutCalc(CcNorma& norma, unsigned char variant, unsigned char closeAlgo,
                                         unsigned char priceIndex, bool withEquipment, CcPrices& set);
};

// Adds the added set into the target key by key; the keys of both end up in the target.
void AddPriceSets(CcPrices& target, const CcPrices& added);
// Adds value to the target's value of key.
inline void AddPrice(CcPrices& target, int key, long double value)
{
    target.Get(key) += value; // a missing key is 0 first: one look-up
}
class CcKoefs : public CcFlatValueSet<CcOneDefault> {};

// The value under the key (the set's default when missing); 0 reads as 1.
template <typename Set> long double GetKoefValue(const Set& set, int key)
{
    const long double value = set.GetValue(key);
    return value == 0 ? 1.0L : value;
}

} // namespace LocalSmetaCalculation
