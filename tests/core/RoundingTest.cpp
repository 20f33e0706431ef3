#include "core/Rounding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// 15 significant digits: a wrong rounding moves a digit well inside them, the
// last bit of a long double does not. Zero of either sign reads "0".
std::string text(long double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", v + 0.0L);
    return buf;
}

std::string text(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v + 0.0);
    return buf;
}

// One value at n places under every policy. The binary values the working
// uses (64-bit mantissa; double where it says so):
//   2.675L        = 2.674999999999999999957
//   -0.005L       = -0.004999999999999999999898
//   1e-9L         = 0.000000000999999999999999999981
//   12345678.905L = 12345678.90499999999975
//   1.005L        = 1.004999999999999999935, 1.005 (double) = 1.004999999999999893
//   0.0315L       = 0.031499999999999999998, 0.0315 (double) = 0.031500000000000000222
struct Case {
    long double value;
    int n;
    const char* engine;       // RoundValue
    const char* precut;       // halfAwayPrecut
    const char* decimal;      // halfAwayDecimal
    const char* decimal21;    // halfAwayDecimal without precut
    const char* tolerant;     // halfAwayTolerant and halfAwayTolerantFast
    const char* towardZero;   // halfTowardZero
    const char* binary;       // halfAwayBinary, long double
    const char* binaryDouble; // halfAwayBinary, double
    const char* nudged;       // halfAwayNudged
};

const Case kCases[] = {
    // 0.125 is exact: .1|25 keeps .1; at 2 places an exact half, away from
    // zero everywhere but halfTowardZero.
    {0.125L, 0, "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    {0.125L, 1, "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"},
    {0.125L, 2, "0.13", "0.13", "0.13", "0.13", "0.13", "0.12", "0.13", "0.13", "0.13"},
    {0.125L, 3, "0.125", "0.125", "0.125", "0.125", "0.125", "0.125", "0.125", "0.125", "0.125"},
    {0.125L, 4, "0.125", "0.125", "0.125", "0.125", "0.125", "0.125", "0.125", "0.125", "0.125"},
    // 2.675: guard digits 6 and 7 at 0 and 1 places. At 2: the cut to 15
    // decimals and the 15 significant digits both make .675, guard 5, up;
    // 21 digits see .674999..., down; the scaled 267.4999999999999999957 is a
    // long double 267.5 (its spacing there is 2.8e-17), so halfTowardZero keeps
    // 267 and std::round gives 268 (double: 267.49999999999998 is 267.5 too).
    {2.675L, 0, "3", "3", "3", "3", "3", "3", "3", "3", "3"},
    {2.675L, 1, "2.7", "2.7", "2.7", "2.7", "2.7", "2.7", "2.7", "2.7", "2.7"},
    {2.675L, 2, "2.68", "2.68", "2.68", "2.67", "2.68", "2.67", "2.68", "2.68", "2.68"},
    {2.675L, 3, "2.675", "2.675", "2.675", "2.675", "2.675", "2.675", "2.675", "2.675", "2.675"},
    {2.675L, 4, "2.675", "2.675", "2.675", "2.675", "2.675", "2.675", "2.675", "2.675", "2.675"},
    // -0.005: nothing at 0 and 1 place (guard 0). At 2 it is a half once cut
    // or read at 15 digits (.005 exactly), and -0.4999999999999999999898
    // scaled is the long double -0.5: away to -0.01; 21 digits read
    // .00499999..., guard 4, and halfTowardZero keeps the half: 0.
    {-0.005L, 0, "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    {-0.005L, 1, "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    {-0.005L, 2, "-0.01", "-0.01", "-0.01", "0", "-0.01", "0", "-0.01", "-0.01", "-0.01"},
    {-0.005L, 3, "-0.005", "-0.005", "-0.005", "-0.005", "-0.005", "-0.005", "-0.005", "-0.005", "-0.005"},
    {-0.005L, 4, "-0.005", "-0.005", "-0.005", "-0.005", "-0.005", "-0.005", "-0.005", "-0.005", "-0.005"},
    // 1e-9: its guard digit is 0 at 0..4 and at 8 places; at 9 it stays.
    {1e-9L, 0, "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    {1e-9L, 1, "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    {1e-9L, 2, "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    {1e-9L, 3, "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    {1e-9L, 4, "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    {1e-9L, 8, "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    {1e-9L, 9, "1e-09", "1e-09", "1e-09", "1e-09", "1e-09", "1e-09", "1e-09", "1e-09", "1e-09"},
    // 12345678.905: guard 9 at 0 places, 0 at 1. At 2 the binary fraction is
    // .9049999999997453: the cut to 16 digits in all (8 decimals) makes .905,
    // up; its 15 significant digits .904999999999745 keep .90; it lies 2.5e-11
    // from the half at that scale, within 1e-10, so halfAwayTolerant goes up;
    // halfTowardZero keeps .90; the scaled 1234567890.4999999999745 is the
    // long double 1234567890.5 (spacing 1.2e-10), so std::round goes up, and
    // so it does in double (1234567890.4999999329 is 1234567890.5 there).
    {12345678.905L, 0, "12345679", "12345679", "12345679", "12345679", "12345679", "12345679", "12345679", "12345679",
     "12345679"},
    {12345678.905L, 1, "12345678.9", "12345678.9", "12345678.9", "12345678.9", "12345678.9", "12345678.9", "12345678.9",
     "12345678.9", "12345678.9"},
    {12345678.905L, 2, "12345678.91", "12345678.91", "12345678.9", "12345678.9", "12345678.91", "12345678.9",
     "12345678.91", "12345678.91", "12345678.91"},
    {12345678.905L, 3, "12345678.905", "12345678.905", "12345678.905", "12345678.905", "12345678.905", "12345678.905",
     "12345678.905", "12345678.905", "12345678.905"},
    {12345678.905L, 4, "12345678.905", "12345678.905", "12345678.905", "12345678.905", "12345678.905", "12345678.905",
     "12345678.905", "12345678.905", "12345678.905"},
    // 1.005: .004999999999999999999935 cut or read at 15 digits is .005, up;
    // at 21 digits .00499..., down; 100.4999999999999999935 is the long double
    // 100.5 (spacing 7e-18), so halfTowardZero keeps 100 and std::round goes
    // up; in double 100.49999999999999 stays below the half: 1.
    {1.005L, 2, "1.01", "1.01", "1.01", "1", "1.01", "1", "1.01", "1", "1.01"},
    // 0.0315 at 3: cut to 15 decimals it is 0.031500000000000 = 315e12 / 1e16,
    // but the engine divides that back (0.031499999999999999998) and multiplies
    // by 10^4: 314.99999999999999997, trunc 314, 0.031. halfAwayPrecut divides
    // the integer 315e11 by 1e11 instead: 315, guard 5, 0.032. 21 digits read
    // .0314999..., 0.031; 31.4999999999999999983 stays below the half in long
    // double, 0.031, and the double 0.0315000000000000002 scales to 31.5: 0.032.
    {0.0315L, 3, "0.031", "0.032", "0.032", "0.031", "0.032", "0.031", "0.031", "0.032", "0.032"},
    {-0.0315L, 3, "-0.031", "-0.032", "-0.032", "-0.031", "-0.032", "-0.031", "-0.031", "-0.032", "-0.032"},
    // Exact halves at 0 places: away from zero, toward it for halfTowardZero.
    {2.5L, 0, "3", "3", "3", "3", "3", "2", "3", "3", "3"},
    {-2.5L, 0, "-3", "-3", "-3", "-3", "-3", "-2", "-3", "-3", "-3"},
    // 0.834999999995 scales to 83.4999999995, 5e-10 under the half: only the
    // nudge of 1e-9 goes up (the tolerance is 1e-10); 1.004999999 lies 1e-7
    // under it, beyond the nudge too.
    {0.834999999995L, 2, "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.83", "0.84"},
    {-0.834999999995L, 2, "-0.83", "-0.83", "-0.83", "-0.83", "-0.83", "-0.83", "-0.83", "-0.83", "-0.84"},
    {1.004999999L, 2, "1", "1", "1", "1", "1", "1", "1", "1", "1"},
    // Decimal ties far down: 0.12345675 at 7, guard 5 read at 15 digits.
    {0.12345675L, 7, "0.1234568", "0.1234568", "0.1234568", "0.1234568", "0.1234568", "0.1234567", "0.1234568",
     "0.1234568", "0.1234568"},
};

TEST(Rounding, EveryPolicyOnHandWorkedCases)
{
    for (const Case& c : kCases) {
        const std::string at = text(c.value) + " at " + std::to_string(c.n);
        EXPECT_EQ(text(rounding::RoundValue(c.value, c.n)), c.engine) << at;
        EXPECT_EQ(text(rounding::RoundValueLiteral(c.value, c.n)), c.engine) << at;
        EXPECT_EQ(text(rounding::halfAwayPrecut(c.value, c.n)), c.precut) << at;
        EXPECT_EQ(text(rounding::halfAwayDecimal(c.value, c.n)), c.decimal) << at;
        EXPECT_EQ(text(rounding::halfAwayDecimal(c.value, c.n, false)), c.decimal21) << at;
        EXPECT_EQ(text(rounding::halfAwayTolerant(c.value, c.n)), c.tolerant) << at;
        EXPECT_EQ(text(rounding::halfAwayTolerantFast(c.value, c.n)), c.tolerant) << at;
        EXPECT_EQ(text(rounding::halfTowardZero(c.value, c.n)), c.towardZero) << at;
        EXPECT_EQ(text(rounding::halfAwayBinary(c.value, c.n)), c.binary) << at;
        EXPECT_EQ(text(rounding::halfAwayBinary(static_cast<double>(c.value), c.n)), c.binaryDouble) << at;
        EXPECT_EQ(text(rounding::halfAwayNudged(c.value, c.n)), c.nudged) << at;
    }
}

// The engine's significant digits: integer digits are never rounded away and
// a leading zero counts as one digit.
TEST(Rounding, EngineSignificantDigits)
{
    EXPECT_EQ(text(rounding::RoundValue(123.456L, 4, true)), "123.5"); // 3 integer digits, 1 decimal, guard 5
    EXPECT_EQ(text(rounding::RoundValue(12345.6L, 3, true)), "12346"); // 0 decimals, guard 6
    EXPECT_EQ(text(rounding::RoundValue(0.012345L, 3, true)), "0.01"); // "0" is a digit: 2 decimals, guard 2
    EXPECT_EQ(text(rounding::RoundValue(12345678.905L, 10, true)), "12345678.91"); // 2 decimals of the cut .905
}

// Outside its range a policy gives the value back: the engine beyond 17
// places or 2^63, the others for negative places.
TEST(Rounding, ValuesOutsideTheRangeComeBackUnchanged)
{
    EXPECT_EQ(rounding::RoundValue(2.675L, 18), 2.675L);
    EXPECT_EQ(rounding::RoundValue(1e19L, 2), 1e19L);
    EXPECT_EQ(rounding::halfAwayDecimal(2.675L, -1), 2.675L);
    EXPECT_EQ(rounding::halfAwayTolerant(2.675L, -1), 2.675L);
    EXPECT_EQ(rounding::halfTowardZero(2.675L, -1), 2.675L);
}

// A fraction that rounds up to one carries into the integer part.
TEST(Rounding, FractionsCarry)
{
    EXPECT_EQ(text(rounding::RoundValue(9.996L, 2)), "10");
    EXPECT_EQ(text(rounding::halfAwayPrecut(-9.9996L, 3)), "-10");
    EXPECT_EQ(text(rounding::halfAwayDecimal(0.99999L, 4)), "1");
    EXPECT_EQ(text(rounding::halfAwayTolerant(-0.995L, 2)), "-1");
    const rounding::PrecutDigits d = rounding::halfAwayPrecutDigits(-9.9996L, 3);
    EXPECT_EQ(d.whole, 10.0L);
    EXPECT_EQ(d.fraction, 0u);
    EXPECT_TRUE(d.negative);
}

} // namespace
