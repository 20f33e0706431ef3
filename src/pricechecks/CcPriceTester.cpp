#include "pricechecks/CcPriceTester.h"

#include <algorithm>
#include <utility>

long double CcPriceTester::Test(std::vector<CsPrice>& prices, double share, Error* error)
{
    m_upper = -1.0;
    m_lower = 0.0;
    if (error)
        *error = Error::None;
    const size_t n = prices.size();
    if (n < 3) {
        if (error)
            *error = Error::TooFew;
        prices.clear();
        return 0;
    }
    std::vector<std::pair<double, size_t>> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = {prices[i].value, i};
    std::sort(sorted.begin(), sorted.end());
    const size_t h = n / 2;
    const size_t end = n % 2 ? h + 2 : h + 1;
    // The mean taken from the first value taken: equal values give that
    // value exactly, so that none of them falls outside a band of share 0.
    const double first = sorted[h - 1].first;
    double sum = 0.0;
    for (size_t i = h - 1; i < end; ++i)
        sum += sorted[i].first - first;
    const double centre = first + sum / double(end - (h - 1));
    const double d = centre * share;
    m_upper = centre + d;
    m_lower = centre - d;
    std::erase_if(prices, [this](const CsPrice& p) { return m_lower <= p.value && p.value <= m_upper; });
    return centre;
}
