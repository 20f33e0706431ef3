/*
 * Supplies the parts of the enlarged model that need code: price lookups by region, creation of
 * child objects, and the share calculation used for printing. The overridden AddTable and AddNorma
 * form a chain, so a filler that knows only the base classes still gets CTableE and CNormaE
 * objects. SortResourcesByShare runs on CalcResourceShares, which in turn runs on SumResourceCost.
 */
#include "reports/enlarged/PrintSborEnlarged.h"

#include <algorithm>
#include <memory>

namespace PrintSbor {

TPriceResE& CResourceE::GetRegionPrice(int regionIndex)
{
    const auto it = Prices.find(regionIndex);
    if (it == Prices.end())
        throw ModelError("Out Of Range");
    return it->second;
}

const TPriceResE& CResourceE::GetRegionPrice(int regionIndex) const
{
    const auto it = Prices.find(regionIndex);
    if (it == Prices.end())
        throw ModelError("Out Of Range");
    return it->second;
}

CResourceE* CNormaE::AddResourceE()
{
    Resources.emplace_back();
    Resources.back().SetNorma(this);
    return &Resources.back();
}

TPriceVals CNormaE::GetPercentPrices(int regionIndex) const
{
    const auto it = PercentPrices.find(regionIndex);
    if (it == PercentPrices.end())
        throw ModelError("Out Of Range");
    return it->second;
}

CNorma* CTableE::AddNorma()
{
    // The unique_ptr frees the norm if push_back throws; it lets go only once the element list
    // holds the pointer.
    auto norma = std::make_unique<CNormaE>();
    norma->SetTable(this);
    GetElements().push_back(norma.get());
    return norma.release();
}

CTable* CSbornikE::AddTable()
{
    auto table = std::make_unique<CTableE>();
    table->SetParent(this);
    GetElements().push_back(table.get());
    return table.release();
}

long double SumResourceCost(const VResourcesE& lines, int regionIndex)
{
    long double total = 0;
    for (const CResourceE& line : lines)
        total += line.GetRegionPrice(regionIndex).Cost;
    return total;
}

void CalcResourceShares(VResourcesE& lines, int regionIndex)
{
    const long double total = SumResourceCost(lines, regionIndex);
    for (CResourceE& line : lines) {
        TPriceResE& price = line.GetRegionPrice(regionIndex);
        price.Share = total > 0 ? price.Cost / total * 100 : 0;
    }
}

void SortResourcesByShare(VResourcesE& lines, int regionIndex)
{
    // The comparison reads Share, so the shares must be computed first. A line without the region
    // throws in the summing, before a share is changed or a line moved.
    CalcResourceShares(lines, regionIndex);
    std::stable_sort(lines.begin(), lines.end(), [regionIndex](const CResourceE& a, const CResourceE& b) {
        return a.GetRegionPrice(regionIndex).Share > b.GetRegionPrice(regionIndex).Share;
    });
}

} // namespace PrintSbor
