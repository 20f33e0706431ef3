// The price sets a position shows: by resource-part variant with the steps
// of enlarged norms and their cost composition (CalcVariantForNorma), and
// the base editor's price columns 1 to 4 (CalcForEditNB).

#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

namespace LocalSmetaCalculation {

// Sums key by key, component 1 included, and leaves keys found only in target as they are.
// CalcForEditNB runs addTotal afterwards in most cases, which writes the total afresh.
void AddPriceSets(CcPrices& target, const CcPrices& added)
{
    for (const auto& [key, value] : added.items())
        target.SetValue(key, target.GetValue(key) + value);
}

namespace {

// Component 1 of a price column: the total with the equipment as asked, the
// accruals and 9070.
void addTotal(CcNorma& norma, CcPrices& s, bool withEquipment)
{
    const bool u10 = norma.IsSmetaFlagSet(cSmeta::spBaseTL) && norma.IsU10Code();
    long double equipment = s.GetValue(14);
    // 9072 is taken out of the equipment here and added to the total below in either case. With 14
    // = 50, 9071 = 30 and 9072 = 10 the total grows by 70 + 10 = 80 with equipment and by 10
    // without.
    if (u10)
        equipment = s.GetValue(9071) - s.GetValue(9072) + equipment;
    long double total = s.GetValue(5) + (s.GetValue(3) + s.GetValue(2));
    if (withEquipment)
        total += equipment;
    s.SetValue(1, total);
    if (u10)
        s.SetValue(1, s.GetValue(1) + s.GetValue(9072));
    // Needs component 1 in place, because the accruals are added to it.
    norma.AddAccrualsToPrices(s);
    s.SetValue(1, s.GetValue(1) + s.GetValue(9070));
}

} // namespace

CcPrices CcPrices::CalcVariantForNorma(CcNorma& norma, unsigned char closeAlgo, unsigned char variant,
                                       bool withComposition)
{
    CcPrices values;
    CcPrices withoutMoney;
    const unsigned char level = norma.IsNCS() ? 1 : 2;
    // Only variants 2 and 3 walk the resource lines. Variant 4 takes source set 1 as it stands and
    // skips the steps below except the composition; variant 1 enters them with empty sets.
    if (variant == 2 || variant == 3)
        values = CalcForNorma(norma, closeAlgo, variant, true, withoutMoney, level, true);
    else if (variant == 4)
        AddPriceSets(values, norma.GetSourcePrices(1));
    if (variant != 4) {
        if (variant != 3) {
            if (norma.IsSmetaFlagSet(cSmeta::spBurBase) && !norma.IsSmetaFlagSet(cSmeta::spBurOption))
                values.SetValue(9005, norma.GetSourcePrices(1).GetValue(9005));
            // Runs before the overheads and profit, so that these see the set with the special
            // lines in it. The lines get a copy of the set without money.
            norma.CalcNCSSpecialLines(values, CcPrices(withoutMoney), variant, closeAlgo);
        }
        norma.CalcNCSOverheadsAndProfit(values, variant);
    }
    if (withComposition)
        norma.CalcNCSComposition(values, level);
    return values;
}

CcPrices CcPrices::CalcForEditNB(CcNorma& norma, unsigned char variant, unsigned char closeAlgo,
                                 unsigned char priceIndex, bool withEquipment, bool withLines)
{
    CcPrices s;
    const auto resourcePart = [&] {
        CcPrices withoutMoney;
        // Level 1 without given prices, so no Delta formula applies; the set without money is
        // dropped.
        return CalcForNorma(norma, closeAlgo, variant, withEquipment, withoutMoney, 1, false);
    };
    switch (priceIndex) {
    case 0:
        throw CcExc_PricesForEditNB_NotSet();
    case 1:
        s = norma.GetSourcePrices(0);
        if (norma.IsSmetaFlagSet(cSmeta::spBurBase) && norma.IsNCSCode() && norma.GetOverheadVariant(0) == 4) {
            // s was copied before this calculation, so only labour quantities 8 and 10 come from
            // its result and the prices stay as they were.
            norma.Calc(false);
            s.SetValue(8, norma.GetQuantityPrices(1).GetValue(8));
            s.SetValue(10, norma.GetQuantityPrices(1).GetValue(10));
        }
        break;
    case 2:
        if (withLines) {
            s = CalcVariantForNorma(norma, closeAlgo, variant, true);
            norma.CalcOtherPercentLines(s, true);
        } else {
            s = resourcePart();
        }
        break;
    case 3:
        s = resourcePart();
        if (withLines) {
            norma.CalcOtherPercentLines(s, true);
            // Changes the norm's own set 0, not a copy, and must do so before that set is added to
            // s below, or its percentage lines would be missing from the sum.
            norma.CalcOtherPercentLines(norma.EditSourcePrices(0), true);
            if (norma.GetOverheadVariant(0) == 4) {
                CcPrices& own1 = norma.EditSourcePrices(1);
                own1.SetValue(8, norma.GetUnitPrices(1).GetValue(8));
                own1.SetValue(10, norma.GetUnitPrices(1).GetValue(10));
            }
        }
        AddPriceSets(s, norma.GetSourcePrices(0));
        break;
    case 4:
        s = norma.GetSourcePrices(0);
        norma.Calc(false);
        s.SetValue(8, norma.GetQuantityPrices(1).GetValue(8));
        if (withLines)
            norma.CalcOtherPercentLines(s, true);
        break;
    default:
        throw CcExc_PricesForEditNB_Wrong();
    }
    // For base type M with lines, component 1 stays as the steps above left it.
    if (!(withLines && norma.GetBaseTypeNorma().IsM()))
        addTotal(norma, s, withEquipment);
    return s;
}

bool CcNorma::ResourcePartWithoutCalc() const
{
    // With spUkrupFromFile off AddAccrualsToPrices returns at once, so a resource part priced
    // under this condition involves no overheads or profit.
    return Smeta && smetaBaseType().IsG() && !IsResourceLike() && !smetaFlag(cSmeta::spUkrupFromFile);
}

bool CcNorma::EnlargedFirstSetWithoutCalc() const
{
    return Smeta && mIsNCS && smetaBaseType().IsG() && !IsResourceLike() && !KodAsStored &&
           Smeta->GetPriceLevel() == 1 && Smeta->GetPriceLevelCount() == 1 && (PriceLevel == 0 || PriceLevel == 1) &&
           mLevelCount == 0;
}

bool CcPrices::CalcForEditNBWithoutCalc(CcNorma& norma, unsigned char variant, unsigned char closeAlgo,
                                        unsigned char priceIndex, bool withEquipment, CcPrices& set)
{
    // Algorithm 2 walks the lines' calculated prices of the current level.
    if ((priceIndex != 2 && priceIndex != 3) || (closeAlgo != 1 && closeAlgo != 3) || !norma.ResourcePartWithoutCalc())
        return false;
    norma.ClearAccrualRecords();
    CcPrices withoutMoney;
    CcPrices s = CalcForNorma(norma, closeAlgo, variant, withEquipment, withoutMoney, 1, false);
    if (priceIndex == 3) {
        // A copy, so that clearing 8 and 10 does not reach the norm. Labour then comes from the
        // lines alone: 12 from them and 9 in the source set show as 12, not 21.
        CcPrices source = norma.GetSourcePrices(0);
        source.SetValue(8, 0);
        source.SetValue(10, 0);
        AddPriceSets(s, source);
    }
    addTotal(norma, s, withEquipment);
    // Assigned last, so if a step above throws the caller still has the old set.
    set = std::move(s);
    return true;
}

} // namespace LocalSmetaCalculation
