#include "pricing/RoundValue.h"

#include "pricing/RoundValueFast.h"

namespace LocalSmetaCalculation {

long double RoundValueLiteral(long double value, int n, bool significant, bool noPreCut)
{
    if (round_detail::outOfRange(value, n))
        return value;
    const bool negative = value < 0;
    const long double magnitude = std::fabs(value);
    const std::int64_t w = static_cast<std::int64_t>(magnitude);
    long double f = magnitude - static_cast<long double>(w);
    const int k = round_detail::digitCount(w);
    if (!noPreCut)
        f = RoundValueLiteral(f, k < 16 ? 16 - k : 0, false, true);
    if (significant)
        n = round_detail::significantToDecimals(n, w, k);
    const std::int64_t p = kPow10[n + 1];
    const std::int64_t t = round_detail::roundLastDigit(static_cast<std::int64_t>(f * static_cast<long double>(p)));
    return round_detail::compose(negative, w, t, p, n);
}

long double RoundValue(long double value, int n, bool significant, bool noPreCut)
{
    if (noPreCut)
        return RoundValueLiteral(value, n, significant, true);
    return roundValueFast(value, n, significant);
}

} // namespace LocalSmetaCalculation
