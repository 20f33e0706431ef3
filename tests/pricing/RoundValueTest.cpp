#include "core/Rounding.h"

#include "pricing/NumericTypes.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using pricing_test::decimal;
using pricing_test::parse;
using rounding::RoundValue;
using rounding::RoundValueLiteral;

bool sameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

struct Case {
    const char* value;
    int n;
    bool significant;
    const char* expected;
};

TEST(RoundValue, DocumentedCases)
{
    const Case cases[] = {
        {"2.345", 2, false, "2.35"},
        {"-2.345", 2, false, "-2.35"},
        {"0.005", 2, false, "0.01"},
        {"-0.005", 2, false, "-0.01"},
        {"0.999", 2, false, "1"},
        {"9.996", 2, false, "10"},
        {"123.456", 4, true, "123.5"},
        {"12345.6", 3, true, "12346"},
        {"0.012345", 3, true, "0.01"},
        {"2.5", 0, false, "3"},
        {"-2.5", 0, false, "-3"},
        {"1.005", 2, false, "1.01"},
        {"2.675", 2, false, "2.68"},
        {"-0.56", 1, false, "-0.6"},
        // Exact decimal ties at 3 decimals and more may go toward zero: the
        // cut fraction is a quotient that the second step multiplies again.
        {"0.0315", 3, false, "0.031"},
        {"-0.0315", 3, false, "-0.031"},
        // Only the guard digit decides.
        {"0.0149", 2, false, "0.01"},
        {"0.015", 2, false, "0.02"},
        {"7.97", 2, false, "7.97"},
        {"0", 2, false, "0"},
        {"99.995", 2, false, "100"},
        {"0.5", 0, true, "1"},
        {"0.000123456", 2, true, "0"}, // the leading zero counts as a digit
        {"0.000123456", 6, true, "0.00012"},
        {"1234567.891", 0, false, "1234568"},
        {"123456789012345.67", 1, false, "123456789012345.7"},
        {"1.23456789", 17, false, "1.23456789"},
    };
    for (const Case& c : cases) {
        const long double result = RoundValue(parse(c.value), c.n, c.significant);
        EXPECT_EQ(decimal(result), decimal(parse(c.expected))) << c.value << " n=" << c.n << " sig=" << c.significant;
        EXPECT_TRUE(sameBits(result, RoundValueLiteral(parse(c.value), c.n, c.significant))) << c.value;
    }
}

// The value comes back unchanged outside the range of the 64-bit steps.
TEST(RoundValue, OutsideItsRangeTheValueIsUnchanged)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double two63 = 9223372036854775808.0L;
    const struct {
        long double value;
        int n;
    } cases[] = {{two63, 2}, {-two63, 2},   {two63 * 4 + 0.5L, 0}, {inf, 2},
                 {-inf, 2},  {1.2345L, -1}, {1.2345L, 18},         {-1.2345L, 100}};
    for (const auto& c : cases) {
        EXPECT_TRUE(sameBits(RoundValue(c.value, c.n), c.value)) << decimal(c.value) << " n=" << c.n;
        EXPECT_TRUE(sameBits(RoundValueLiteral(c.value, c.n), c.value)) << decimal(c.value) << " n=" << c.n;
    }
    EXPECT_TRUE(std::isnan(RoundValue(std::numeric_limits<long double>::quiet_NaN(), 2)));
    EXPECT_TRUE(std::isnan(RoundValueLiteral(std::numeric_limits<long double>::quiet_NaN(), 2)));

    // Just below 2^63 the steps still run: 2^63 - 0.5 has 19 integer digits, so
    // the pre-cut keeps no decimal and its half carries into the integer part.
    const long double largest = std::nextafter(two63, 0.0L);
    EXPECT_EQ(RoundValue(largest, 2), two63);
    EXPECT_EQ(RoundValueLiteral(largest, 2), two63);
}

// Either zero gives +0 in range (the fast form answers it without the steps);
// outside the range -0 stays -0.
TEST(RoundValue, ZeroOfEitherSignGivesPlusZero)
{
    for (const long double zero : {0.0L, -0.0L}) {
        for (int n = 0; n <= 17; ++n) {
            for (const bool significant : {false, true}) {
                EXPECT_TRUE(sameBits(RoundValue(zero, n, significant), 0.0L)) << decimal(zero) << " n=" << n;
                EXPECT_TRUE(sameBits(RoundValueLiteral(zero, n, significant), 0.0L)) << decimal(zero) << " n=" << n;
            }
        }
    }
    EXPECT_TRUE(std::signbit(RoundValue(-0.0L, 18)));
    EXPECT_TRUE(std::signbit(RoundValue(-0.0L, -1)));
}

// The same decimal text; the texts are made only for values whose bits differ.
bool sameDecimal(long double a, long double b)
{
    return sameBits(a, b) || decimal(a) == decimal(b);
}

// Every amount in kopecks read from its text keeps its text at 2 decimals, and
// every tie half a kopeck above it goes away from zero.
TEST(RoundValue, KopecksKeepTheirTextAndTiesGoAwayFromZero)
{
    char text[40];
    char expected[40];
    int failures = 0;
    for (long k = -1000000; k <= 1000000 && failures < 10; ++k) {
        const long a = std::labs(k);
        const char* sign = k < 0 ? "-" : "";
        std::snprintf(text, sizeof text, "%s%ld.%02ld", sign, a / 100, a % 100);
        const long double amount = parse(text);
        const long double kopecks = RoundValue(amount, 2);
        if (!sameDecimal(kopecks, amount)) {
            ADD_FAILURE() << text << " gave " << decimal(kopecks);
            ++failures;
        }
        std::snprintf(text, sizeof text, "%s%ld.%02ld5", sign, a / 100, a % 100);
        std::snprintf(expected, sizeof expected, "%s%ld.%02ld", sign, (a + 1) / 100, (a + 1) % 100);
        const long double tie = RoundValue(parse(text), 2);
        if (!sameDecimal(tie, parse(expected))) {
            ADD_FAILURE() << text << " gave " << decimal(tie) << ", not " << expected;
            ++failures;
        }
    }
}

// The decimal tie k/10^d + 5/10^(d+1), the nearest long double to it.
long double decimalTie(long k, int d)
{
    return static_cast<long double>(k * 10 + 5) / static_cast<long double>(LocalSmetaCalculation::kPow10[d + 1]);
}

// At 1 and 2 decimals no decimal tie goes toward zero; at 3 decimals and more
// some do (0.0315 above). The counts are pinned so that any change of the
// arithmetic shows.
TEST(RoundValue, TiesTowardZeroByDecimals)
{
    const struct {
        int decimals;
        long towardZero; // of the ties k/10^d + 5/10^(d+1), k below 200,000
    } cases[] = {{1, 0}, {2, 0}, {3, 11400}, {4, 10740}, {8, 4421}};
    for (const auto& c : cases) {
        long towardZero = 0;
        for (long k = 0; k < 200000; ++k) {
            const long double up =
                static_cast<long double>(k + 1) / static_cast<long double>(LocalSmetaCalculation::kPow10[c.decimals]);
            if (!sameDecimal(RoundValue(decimalTie(k, c.decimals), c.decimals), up))
                ++towardZero;
        }
        EXPECT_EQ(towardZero, c.towardZero) << c.decimals;
    }
}

// The fast form gives the literal form's bits: random values over the range
// prices take, and the decimal ties of 1 to 8 decimals.
TEST(RoundValue, FastFormEqualsLiteralForm)
{
    std::mt19937_64 random(20240513);
    int failures = 0;
    for (long i = 0; i < 10000000 && failures < 10; ++i) {
        const std::uint64_t bits = random();
        const int magnitude = static_cast<int>(bits % 13) - 4; // 1e-4 .. 1e8
        const long double value = (static_cast<long double>(bits >> 11) / 9007199254740992.0L - 0.5L) *
                                  static_cast<long double>(LocalSmetaCalculation::kPow10[magnitude + 4]) / 10000;
        const int n = static_cast<int>((bits >> 4) % 19) - 1;
        const bool significant = ((bits >> 9) & 1) != 0;
        const long double fast = RoundValue(value, n, significant);
        const long double literal = RoundValueLiteral(value, n, significant);
        if (!sameBits(fast, literal)) {
            ADD_FAILURE() << decimal(value) << " n=" << n << " sig=" << significant << ": " << decimal(fast)
                          << " against " << decimal(literal);
            ++failures;
        }
    }
    for (int d = 1; d <= 8 && failures < 10; ++d) {
        for (long k = 0; k < 2000000 && failures < 10; ++k) {
            const long double tie = decimalTie(k, d);
            if (!sameBits(RoundValue(tie, d), RoundValueLiteral(tie, d))) {
                ADD_FAILURE() << decimal(tie) << " d=" << d;
                ++failures;
            }
        }
    }
}

// Amounts of few decimals, as a line's prices, consumptions and their products
// are: the fast form gives the literal form's bits at every digit count, both
// methods, where the scaled fraction comes out whole (ending in 5 or not), is
// scaled up, or has no fraction at all.
TEST(RoundValue, FastFormEqualsLiteralFormOnShortDecimals)
{
    const struct {
        const char* what;
        int decimals;       // of each factor
        long double factor; // the second factor's scale; 0: a single amount
    } families[] = {
        {"whole amounts", 0, 0},
        {"kopecks", 2, 0},
        {"three decimals", 3, 0},
        {"five decimals", 5, 0},
        {"nine decimals", 9, 0},
        {"price times consumption", 2, 1000},
        {"price times a tiny share", 2, 1e6},
        {"large price times consumption", 2, 10},
    };
    std::mt19937_64 random(20261220);
    int failures = 0;
    for (const auto& family : families) {
        const long double scale = static_cast<long double>(LocalSmetaCalculation::kPow10[family.decimals]);
        for (int i = 0; i < 20000 && failures < 10; ++i) {
            const std::uint64_t bits = random();
            const long magnitude = static_cast<long>(LocalSmetaCalculation::kPow10[1 + bits % 9]);
            long double value = static_cast<long double>(static_cast<long>((bits >> 8) % magnitude)) / scale;
            if (family.factor != 0)
                value *= static_cast<long double>(static_cast<long>((bits >> 40) % 100000)) / family.factor;
            if (bits & 1)
                value = -value;
            for (int n = 0; n <= 17; ++n) {
                for (const bool significant : {false, true}) {
                    const long double fast = RoundValue(value, n, significant);
                    const long double literal = RoundValueLiteral(value, n, significant);
                    if (!sameBits(fast, literal) && failures++ < 10)
                        ADD_FAILURE() << family.what << ": " << decimal(value) << " n=" << n << " sig=" << significant
                                      << ": " << decimal(fast) << " against " << decimal(literal);
                }
            }
        }
    }
    // Fractions just under a whole, and a tiny fraction of either sign.
    for (const long double value : {0.99999999999999999L, 12.999999999999999L, -7.9999999999999999L, 1e-18L, -1e-18L,
                                    123456789012345.5L, 9.223372036854775e18L}) {
        for (int n = 0; n <= 17; ++n)
            EXPECT_TRUE(sameBits(RoundValue(value, n), RoundValueLiteral(value, n))) << decimal(value) << " n=" << n;
    }
}

// The scaled fraction in one division gives what the pre-cut fraction's
// rounding, the quotient and its rounding gave: every cut d and digit count n,
// pre-cut digits x at random, at and around the ties where the quotient is
// whole and ends in 5, and near both ends (the caller takes x below 5 and from
// p1 - 5 on as a fraction of 0 or 1).
std::int64_t scaledFractionByQuotient(std::int64_t x, std::int64_t p1, int d, int n, std::int64_t p)
{
    using LocalSmetaCalculation::kPow10;
    using rounding::detail::roundLastDigit;
    const std::int64_t t1 = roundLastDigit(x);
    if (d < n)
        return t1 * kPow10[n - d];
    const std::uint64_t divisor = static_cast<std::uint64_t>(kPow10[d - n]);
    const std::uint64_t quotient = static_cast<std::uint64_t>(t1) / divisor;
    if (quotient * divisor != static_cast<std::uint64_t>(t1) || quotient % 10 != 5)
        return roundLastDigit(static_cast<std::int64_t>(quotient));
    return roundLastDigit(static_cast<std::int64_t>(static_cast<long double>(t1) / static_cast<long double>(p1) *
                                                    static_cast<long double>(p)));
}

TEST(RoundValue, ScaledFractionInOneDivisionEqualsTheQuotientRounded)
{
    using LocalSmetaCalculation::kPow10;
    using rounding::detail::scaledFraction;
    std::mt19937_64 random(20261221);
    int failures = 0;
    long ties = 0;
    for (int d = 1; d <= 15; ++d) {
        const std::int64_t p1 = kPow10[d + 1];
        for (int n = 0; n <= 17; ++n) {
            const std::int64_t p = kPow10[n + 1];
            const std::int64_t D = kPow10[std::max(d - n, 0)];
            std::vector<std::int64_t> centres = {10, 20, 50, p1 - 10, p1 - 50};
            for (int i = 0; i < 300; ++i) {
                const auto below = [&](std::int64_t bound) {
                    return static_cast<std::int64_t>(random() %
                                                     static_cast<std::uint64_t>(std::max<std::int64_t>(bound, 1)));
                };
                const std::int64_t m = below(p1 / D / 10);
                centres.insert(centres.end(), {below(p1 / 10) * 10, D * (10 * m + 5), D * 10 * m, D * (10 * m + 4)});
            }
            for (const std::int64_t centre : centres) {
                for (std::int64_t x = centre - 15; x < centre + 15; ++x) {
                    if (x < 5 || x >= p1 - 5)
                        continue;
                    const std::int64_t t1 = rounding::detail::roundLastDigit(x);
                    ties += d > n && t1 % D == 0 && (t1 / D) % 10 == 5;
                    const std::int64_t now = scaledFraction(x, p1, d, n, p);
                    const std::int64_t before = scaledFractionByQuotient(x, p1, d, n, p);
                    if (now != before && failures++ < 10)
                        ADD_FAILURE() << "x=" << x << " d=" << d << " n=" << n << ": " << now << " against " << before;
                }
            }
        }
    }
    EXPECT_GT(ties, 10000); // the ties were reached
}

// Two decimals compose the fraction from a table of the quotients t / 1000:
// each entry is the bits the division gives at run time.
TEST(RoundValue, TwoDecimalsTableHoldsTheQuotients)
{
    using rounding::detail::kHundredths;
    volatile long double thousand = 1000.0L;
    for (int i = 0; i < 100; ++i) {
        volatile long double t = static_cast<long double>(10 * i);
        EXPECT_TRUE(sameBits(kHundredths[static_cast<std::size_t>(i)], t / thousand)) << 10 * i;
    }
}

} // namespace
