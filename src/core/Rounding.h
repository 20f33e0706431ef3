#pragma once
// Rounding: every value the system rounds goes through one of these policies,
// each named by its rule. The rules differ on purpose, each where the stored
// numbers were made by it; a caller picks the one its amount was rounded by.
//
// May call: the standard library only.
//
//  1. RoundValue: the calculation engine's rule, to n decimal places or to n
//     significant digits (integer digits are never rounded away). The
//     fraction of the magnitude is first cut so that integer and fraction
//     digits make 16 together (a recursive call with noPreCut), which absorbs
//     the binary error of inputs such as 1.005; then one guard digit decides:
//     the digit after the last kept one, 5 or more, rounds away from zero;
//     digits beyond it are not looked at. |value| >= 2^63, n outside 0..17,
//     NaN and infinities come back unchanged. Because the cut fraction is a
//     quotient t/p that the second step multiplies again, some exact decimal
//     ties at 3 decimals and more round toward zero (0.0315 at 3 gives
//     0.031). Stored prices were computed this way; the rounding must stay
//     bit for bit what it is. It is inline and forced so, so that in the
//     engine's sources (built with their own flags) the value stays in the
//     FPU; RoundValueLiteral is the same, step by step, the reference
//     RoundValue must equal bit for bit.
//  2. halfAwayPrecut: the same cut (15 decimals less one for every integer
//     digit beyond the first), then halves away from zero decided on the cut
//     digits as integers, so exact decimal ties never go toward zero
//     (0.0315 at 3 gives 0.032). The consumption rounding of the resource
//     part; no range check.
//  3. halfAwayDecimal: halves away from zero decided on the decimal text of
//     the fraction (15 significant digits with precut, 21 without), so
//     0.12345675 at 7 places is 0.1234568. Texts of values: "0.#######",
//     transport, tariffs, wages, price transfers.
//  4. halfAwayTolerant: as halfAwayDecimal, except that a fraction within
//     1e-10 of one half at that scale counts as one half and goes away from
//     zero (1.005 is 1.00499999... in binary and gives 1.01). The prices and
//     amounts of the editor, checks, regions, indices, price imports and
//     reports. halfAwayTolerantFast gives the same value for digits 0..14 and
//     a finite value without making the decimal text in the usual case.
//  5. halfTowardZero: the last place moves one unit away from zero only when
//     the remainder exceeds one half by more than 1e-10; exact halves go
//     toward zero (2.5 -> 2, 2.51 -> 3); negative digits leave the value.
//  6. halfAwayBinary: std::round of value × 10^digits, divided back: decided
//     on the binary product, so 1.005 (1.00499999... in binary) gives 1 in
//     double; generated bases, comparisons, zone prices, lengths.
//  7. halfAwayNudged: as halfAwayBinary on the magnitude, with 1e-9 added to
//     the scaled value before its floor, so a product up to 1e-9 under a half
//     goes up (the coefficient 0.835 read as 0.8349999...); zone coefficients.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace rounding {

// 10^i for i = 0..18, exact in both types.
inline constexpr std::int64_t kPow10[19] = {1LL,
                                            10LL,
                                            100LL,
                                            1000LL,
                                            10000LL,
                                            100000LL,
                                            1000000LL,
                                            10000000LL,
                                            100000000LL,
                                            1000000000LL,
                                            10000000000LL,
                                            100000000000LL,
                                            1000000000000LL,
                                            10000000000000LL,
                                            100000000000000LL,
                                            1000000000000000LL,
                                            10000000000000000LL,
                                            100000000000000000LL,
                                            1000000000000000000LL};

// 10^0 .. 10^27 as long double, each exact.
inline constexpr auto kTens = [] {
    std::array<long double, 28> t{};
    long double p = 1;
    for (long double& v : t) {
        v = p;
        p *= 10;
    }
    return t;
}();

namespace detail {

// kTens[0..22] as double, each exact (5^22 < 2^53). The constants are
// read as doubles: a long double read from a table, or an integer just
// stored read back into the FPU, made a call 33 ns instead of 14 on an AMD
// Zen 3, the values the same.
inline constexpr auto kTensDouble = [] {
    std::array<double, 23> t{};
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = static_cast<double>(kTens[i]);
    return t;
}();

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
// t is never negative (a magnitude's digits), so the remainder is unsigned.
[[gnu::always_inline]] inline std::int64_t roundLastDigit(std::int64_t t)
{
    const std::uint64_t u = static_cast<std::uint64_t>(t);
    const std::uint64_t r = u % 10;
    return static_cast<std::int64_t>(r >= 5 ? u - r + 10 : u - r);
}

// t / 1000 for t = 0, 10, ..., 990: the quotients compose takes for two
// decimals (t ends in 0), folded at compile time to the nearest long double,
// as the division rounds them.
inline constexpr std::array<long double, 100> kHundredths = [] {
    std::array<long double, 100> quotients{};
    for (int i = 0; i < 100; ++i)
        quotients[i] = static_cast<long double>(10 * i) / 1000.0L;
    return quotients;
}();

// kHundredths[i] as two doubles whose sum is exactly it: the low one holds
// the 11 bits the high one has no room for.
inline constexpr auto kHundredthParts = [] {
    std::array<std::array<double, 2>, 100> parts{};
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto high = static_cast<double>(kHundredths[i]);
        parts[i] = {high, static_cast<double>(kHundredths[i] - high)};
    }
    return parts;
}();

static_assert([] {
    for (size_t i = 0; i < kHundredths.size(); ++i)
        if (static_cast<long double>(kHundredthParts[i][0]) + static_cast<long double>(kHundredthParts[i][1]) !=
            kHundredths[i])
            return false;
    for (size_t i = 0; i < kTensDouble.size(); ++i)
        if (static_cast<long double>(kTensDouble[i]) != kTens[i])
            return false;
    return true;
}());

// kHundredths[i], read as two doubles (see kTensDouble).
[[gnu::always_inline]] inline long double hundredth(std::size_t i)
{
    return static_cast<long double>(kHundredthParts[i][0]) + static_cast<long double>(kHundredthParts[i][1]);
}

// The fraction's digits t end in 0 and are at most p.
[[gnu::always_inline]] inline long double compose(bool negative, std::int64_t w, std::int64_t t, std::int64_t p, int n)
{
    long double result;
    if (t == p)
        result = static_cast<long double>(w) + 1.0L;
    else if (n == 2)
        result = static_cast<long double>(w) + hundredth(static_cast<std::size_t>(t) / 10);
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

// trunc(t1/p1 * p) rounded on its last digit, t1 = roundLastDigit(x) the
// pre-cut fraction's digits, p1 = 10^(d+1) and p = 10^(n+1), as the long
// double steps give it. The exact product q is t1 * 10^(n-d) or t1 / 10^(d-n).
// A whole q the steps give as q or q - 1 (two roundings of a 64-bit mantissa
// move it by less than 1/8), which round alike on the last digit unless q ends
// in 5; that one is computed as the steps compute it. When q is not whole, it
// lies at least 10^(n-d-1) below the next integer, far more than those
// roundings move it, so its truncation is the steps'.
[[gnu::always_inline]] inline std::int64_t scaledFraction(std::int64_t x, std::int64_t p1, int d, int n, std::int64_t p)
{
    if (d <= n)
        return roundLastDigit(x) * kPow10[n - d]; // ends in 0, as t1 does
    // With D = 10^(d-n), a multiple of 10: t1 + 5D is 10 * ((x + 5 + 5D) / 10),
    // so roundLastDigit(t1 / D) is 10 * ((x + 5 + 5D) / 10D), both roundings in
    // one division; t1 / D is whole and ends in 5 exactly when it leaves less
    // than 10.
    const std::uint64_t tenD = static_cast<std::uint64_t>(kPow10[d - n + 1]);
    const std::uint64_t shifted = static_cast<std::uint64_t>(x) + 5 + tenD / 2;
    const std::uint64_t tens = shifted / tenD;
    if (shifted % tenD >= 10)
        return static_cast<std::int64_t>(tens * 10);
    const std::int64_t t1 = roundLastDigit(x);
    return roundLastDigit(static_cast<std::int64_t>(static_cast<long double>(t1) / static_cast<long double>(p1) *
                                                    static_cast<long double>(p)));
}

// RoundValue without noPreCut. The cut fraction is 1, 0 or t1/p1
// (scaledFraction); the first two need no division: the result is w + 1 or
// w, with the value's sign.
[[gnu::always_inline]] inline long double roundValueCut(long double value, int n, bool significant)
{
    if (outOfRange(value, n))
        return value;
    // The steps give +0 for either zero; a line's empty components are many.
    if (value == 0)
        return 0.0L;
    const bool negative = value < 0;
    const long double magnitude = std::fabs(value);
    const std::int64_t w = static_cast<std::int64_t>(magnitude);
    const long double f = magnitude - static_cast<long double>(w);
    const int k = w == 0 ? 1 : fastDigitCount(w);
    const int d = k < 16 ? 16 - k : 0;
    const std::int64_t p1 = kPow10[d + 1];
    // x's rounding on its last digit (t1) is p1 from p1 - 5 on (x is at most
    // p1), and 0 below 5.
    const std::int64_t x = static_cast<std::int64_t>(f * static_cast<long double>(kTensDouble[size_t(d + 1)]));
    if (x >= p1 - 5 || d == 0 || x < 5) {
        const long double whole = static_cast<long double>(w) + (x >= p1 - 5 ? 1.0L : 0.0L);
        return negative ? -whole : whole;
    }
    if (significant)
        n = significantToDecimals(n, w, k);
    const std::int64_t p = kPow10[n + 1];
    return compose(negative, w, scaledFraction(x, p1, d, n, p), p, n);
}

} // namespace detail

// The engine's rule, step by step without shortcuts (1.).
long double RoundValueLiteral(long double value, int n, bool significant = false, bool noPreCut = false);

// The engine's rule (1.): n decimal places, or n significant digits.
[[gnu::always_inline]] inline long double RoundValue(long double value, int n, bool significant = false,
                                                     bool noPreCut = false)
{
    if (noPreCut)
        return RoundValueLiteral(value, n, significant, true);
    return detail::roundValueCut(value, n, significant);
}

// The consumption rounding (2.) as its parts: the rounded magnitude is
// whole + fraction / 10^decimals.
struct PrecutDigits {
    long double whole = 0;
    std::uint64_t fraction = 0; // `decimals` digits
    bool negative = false;
};
PrecutDigits halfAwayPrecutDigits(long double value, int decimals);
long double halfAwayPrecut(long double value, int decimals);

// Halves away from zero on the decimal digits (3.).
long double halfAwayDecimal(long double value, int places, bool precut = true);

// Halves away from zero, a half known within 1e-10 (4.).
long double halfAwayTolerant(long double value, int digits);
// The same for digits 0..14 and a finite value.
long double halfAwayTolerantFast(long double value, int digits);

// Halves toward zero, the remainder over one half by more than 1e-10 (5.).
long double halfTowardZero(long double value, int digits);

// std::round of the scaled value (6.), in the caller's type.
inline long double halfAwayBinary(long double value, int digits)
{
    long double scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    return std::round(value * scale) / scale;
}
inline double halfAwayBinary(double value, int digits)
{
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

// std::round of the scaled magnitude nudged up by 1e-9 (7.).
inline long double halfAwayNudged(long double value, int digits)
{
    long double scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    return std::copysign(std::floor(std::fabs(value) * scale + 0.5L + 1e-9L), value) / scale;
}

} // namespace rounding
