#pragma once
// The steps of RoundValue, inline for the engine's own callers (CcRoundBase),
// so that the value stays in the FPU instead of passing through memory. Only
// the engine's sources include it (they are built with its flags). The steps
// are forced inline: a call in the middle moves the value through memory.

#include "pricing/NumericTypes.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace LocalSmetaCalculation {

namespace round_detail {

inline constexpr long double kTwo63 = 9223372036854775808.0L;

[[gnu::always_inline]] inline bool outOfRange(long double value, int n)
{
    return !(std::fabs(value) < kTwo63) || n < 0 || n > 17;
}

// Decimal digits of w (1 for 0).
inline int digitCount(std::int64_t w)
{
    int k = 1;
    while (k < 19 && w >= kPow10[k])
        ++k;
    return k;
}

[[gnu::always_inline]] inline int significantToDecimals(int n, std::int64_t w, int k)
{
    if (w != 0)
        return n < k ? 0 : n - k;
    return n > 0 ? n - 1 : n;
}

// Keeps t's digits above the last and rounds on the last: 5 or more goes up.
[[gnu::always_inline]] inline std::int64_t roundLastDigit(std::int64_t t)
{
    const std::int64_t r = t % 10;
    return r >= 5 ? t - r + 10 : t - r;
}

[[gnu::always_inline]] inline long double compose(bool negative, std::int64_t w, std::int64_t t, std::int64_t p, int n)
{
    long double result;
    if (t == p)
        result = static_cast<long double>(w) + 1.0L;
    else if (n > 0)
        result = static_cast<long double>(w) + static_cast<long double>(t) / static_cast<long double>(p);
    else
        result = static_cast<long double>(w);
    return negative ? -result : result;
}

// Decimal digits of w >= 0, from its bit length.
[[gnu::always_inline]] inline int fastDigitCount(std::int64_t w)
{
    const int bits = 64 - std::countl_zero(static_cast<std::uint64_t>(w | 1));
    const int guess = (bits * 1233) >> 12; // floor(bits * log10 2), at most one short
    return guess + (w >= kPow10[guess] ? 1 : 0);
}

// trunc(t1/p1 * p), p1 = 10^(d+1) and p = 10^(n+1), as the long double steps give it.
[[gnu::always_inline]] inline std::int64_t scaledFraction(std::int64_t t1, std::int64_t p1, int d, int n,
                                                          std::int64_t p)
{
    if (d >= n) {
        const std::uint64_t divisor = static_cast<std::uint64_t>(kPow10[d - n]);
        const std::uint64_t quotient = static_cast<std::uint64_t>(t1) / divisor;
        if (quotient * divisor != static_cast<std::uint64_t>(t1))
            return static_cast<std::int64_t>(quotient);
    }
    return static_cast<std::int64_t>(static_cast<long double>(t1) / static_cast<long double>(p1) *
                                     static_cast<long double>(p));
}

} // namespace round_detail

// The cut fraction is 1, 0 or t1/p1. Its product with p is then exact when it
// is 1 or 0; otherwise t1/p1 * p is t1 / 10^(d-n), and when that is not whole
// it lies at least 10^(n-d-1) below the next integer, far more than the two
// roundings of the long double steps can move it, so the integer quotient is
// the truncation. A whole quotient may come out one below through those
// roundings, so it is computed as the long double steps compute it.
[[gnu::always_inline]] inline long double roundValueFast(long double value, int n, bool significant)
{
    if (round_detail::outOfRange(value, n))
        return value;
    // The steps give +0 for either zero; a line's empty components are many.
    if (value == 0)
        return 0.0L;
    const bool negative = value < 0;
    const long double magnitude = std::fabs(value);
    const std::int64_t w = static_cast<std::int64_t>(magnitude);
    const long double f = magnitude - static_cast<long double>(w);
    const int k = w == 0 ? 1 : round_detail::fastDigitCount(w);
    const int d = k < 16 ? 16 - k : 0;
    const std::int64_t p1 = kPow10[d + 1];
    const std::int64_t t1 = round_detail::roundLastDigit(static_cast<std::int64_t>(f * static_cast<long double>(p1)));
    if (significant)
        n = round_detail::significantToDecimals(n, w, k);
    const std::int64_t p = kPow10[n + 1];
    std::int64_t t;
    if (t1 == p1)
        t = p;
    else if (d == 0 || t1 == 0)
        t = 0;
    else
        t = round_detail::scaledFraction(t1, p1, d, n, p);
    return round_detail::compose(negative, w, round_detail::roundLastDigit(t), p, n);
}

} // namespace LocalSmetaCalculation
