#pragma once
// The print model of a collection of enlarged norms: the collection print
// model with, for each norm and region, its overheads, profit and limited
// costs (percent and value), and for each resource line and region its
// price, its cost and its share. The lines of an enlarged norm are held by
// value in the norm's own vector; the inherited vector of CResource stays
// empty.
//
// 1. A region index is the 0-based position of the region among those
//    chosen for the print, as in every print model.
// 2. A missing region index reads as ModelError "Out Of Range"; nothing in
//    the model catches.
// 3. The first SetPercentPrices of a region stays; SetRegionPrice replaces.

#include "reports/collections/PrintSborModel.h"

#include <map>
#include <vector>

namespace PrintSbor {

// A percent and the value it gives.
class TPercentVal {
public:
    void SetPercent(double percent) { Percent = percent; }
    void SetValue(double value) { Value = value; }
    double GetPercent() const { return Percent; }
    double GetValue() const { return Value; }

private:
    double Percent = 0;
    double Value = 0;
};

// Overheads "Накладные расходы", profit "Сметная прибыль" and limited costs
// "Лимитированные затраты" of a norm in one region.
class TPriceVals {
public:
    TPercentVal& GetNR() { return NR; }
    TPercentVal& GetSP() { return SP; }
    TPercentVal& GetPR() { return PR; }
    const TPercentVal& GetNR() const { return NR; }
    const TPercentVal& GetSP() const { return SP; }
    const TPercentVal& GetPR() const { return PR; }

private:
    TPercentVal NR, SP, PR;
};

// A resource line in one region: its price, cost (consumption x price) and
// share of the summed cost of the lines it was computed over, in percent.
struct TPriceResE {
    long double Price = 0;
    long double Cost = 0;
    long double Share = 0;
};

using CRayonPercentPrices = std::map<int, TPriceVals>;
using CRayonPercentRes = std::map<int, TPriceResE>;

// Kinds of a line of an enlarged norm: those of CBaseResource and the
// machinists' labour line.
constexpr unsigned char kResKindMachinists = 4;

class CResourceE : public CBaseResource {
public:
    int GetRegionPriceCount() const override { return int(Prices.size()); }
    void SetRegionPrice(int regionIndex, const TPriceResE& price) { Prices[regionIndex] = price; }
    TPriceResE& GetRegionPrice(int regionIndex);
    const TPriceResE& GetRegionPrice(int regionIndex) const;
    TPriceResE GetRegionPriceCopy(int regionIndex) const { return GetRegionPrice(regionIndex); }
    CRayonPercentRes GetRegionPricesCopy() const { return Prices; }

private:
    CRayonPercentRes Prices;
};

using VResourcesE = std::vector<CResourceE>;

class CNormaE : public CNorma {
public:
    // A new empty line of this norm; valid until the next AddResourceE.
    CResourceE* AddResourceE();
    VResourcesE GetResourcesCopy() const { return Resources; }
    VResourcesE& GetResourcesE() { return Resources; }
    const VResourcesE& GetResourcesE() const { return Resources; }
    // Kept when the region has a record already.
    void SetPercentPrices(int regionIndex, const TPriceVals& values) { PercentPrices.emplace(regionIndex, values); }
    TPriceVals GetPercentPrices(int regionIndex) const;

private:
    CRayonPercentPrices PercentPrices;
    VResourcesE Resources;
};

class CTableE : public CTable {
public:
    // A CNormaE.
    CNorma* AddNorma() override;
};

class CSbornikE : public CSbornik {
public:
    // A CTableE.
    CTable* AddTable() override;
};

// The summed cost of the lines in a region, in vector order.
long double SumResourceCost(const VResourcesE& lines, int regionIndex);
// Each line's share of the summed cost in percent; 0 for all when the sum
// is not above 0.
void CalcResourceShares(VResourcesE& lines, int regionIndex);
// CalcResourceShares, then the lines by share, largest first; lines of
// equal shares keep their order.
void SortResourcesByShare(VResourcesE& lines, int regionIndex);

} // namespace PrintSbor
