// The number forms of the consumption rounding, worked by hand.

#include "tabletools/RoundValue.h"
#include "platform/base/Exceptions.h"
#include "tabletools/TRoundResValue.h"

#include <gtest/gtest.h>

namespace {

// A text with no more decimals than asked for comes back untouched, so 5. keeps its point. A
// longer one is rounded and loses its trailing zeros, as 2.50000000 gives 2.5.
TEST(RoundValueText, RoundsHalvesAwayFromZeroAfterTheFifteenDigitRounding)
{
    // The sign is dropped when the result is zero: -0.00004 to 4 decimals gives 0, while -0.00005
    // still gives -0.0001.
    struct Case {
        const char* text;
        int decimals;
        const char* expected;
    } cases[] = {
        {"0.12345678", 7, "0.1234568"},
        {"0.1234567", 7, "0.1234567"}, // within the decimals: as it is
        {"12", 7, "12"},
        {"0.99999999", 7, "1"}, // carries into the integer part
        {"2.50000000", 7, "2.5"},
        {"1.125", 2, "1.13"},
        {"-1.125", 2, "-1.13"}, // the sign put back after rounding the magnitude
        {"1.125", 4, "1.125"},
        {"0.00004", 4, "0"},
        {"-0.00004", 4, "0"},
        {"0.00005", 4, "0.0001"},
        {"-0.00005", 4, "-0.0001"},
        {"0.000049", 4, "0"},
        {"9.99995", 4, "10"},
        {"123.4567891", 4, "123.4568"},
        {"1.20001", 2, "1.2"},
        // 15 decimals first: 0.123449999999999|99 -> 0.123450000000000, then 0.1235.
        {"0.12344999999999999", 4, "0.1235"},
        // 13 decimals first for three integer digits: 100.1234499999999|9 -> 100.12345 -> 100.1235.
        {"100.12344999999999", 4, "100.1235"},
        {"5.", 2, "5."}, // nothing after the point
    };
    for (const Case& c : cases)
        EXPECT_EQ(tabletools::RoundValueText(QString::fromLatin1(c.text), c.decimals), QString::fromLatin1(c.expected))
            << c.text << " to " << c.decimals;
}

TEST(RoundValueText, ATextThatIsNoNumberStops)
{
    try {
        tabletools::RoundValueText(QStringLiteral("1.2.3"), 2);
        FAIL();
    } catch (const ELocException& e) {
        // The message starts with a blank, and the offending text follows it unchanged.
        EXPECT_EQ(e.Message(), QStringLiteral(" Недопустимое число 1.2.3"));
    }
}

// Digits are kept, only the form changes: leading and trailing zeros go, a comma becomes a point,
// and .5 gains its zero. Unlike the rounding, 5. loses its point here.
TEST(TrimZeros, WritesTheNormalForm)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"001.2500", "1.25"}, {"0.000", "0"}, {"5.", "5"},    {".5", "0.5"},
        {"-0.50", "-0.5"},    {"12", "12"},   {"1,5", "1.5"}, {"0.12345678", "0.12345678"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tabletools::TrimZeros(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
    try {
        tabletools::TrimZeros(QStringLiteral("1.2.3"));
        FAIL();
    } catch (const ELocException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral(" Недопустимое число 1.2.3"));
    }
}

// The resource type picks the decimals: 7 for type 4, and 4 for types 3, 9 and 22. Labour also
// depends on the norm: 2 in norms of type 5 and 6, but 4 in types 10, 24 and 25.
TEST(RoundDecimals, FollowTheKindsOfNormAndResource)
{
    constexpr int kLabour = 23;
    struct Case {
        int normType, resourceType;
        int decimals; // -1: left alone
    } cases[] = {
        {5, 4, 7}, {10, 4, 7}, {5, kLabour, 2}, {10, kLabour, 4}, {24, kLabour, 4}, {25, kLabour, 4}, {6, kLabour, 2},
        {5, 3, 4}, {5, 9, 4},  {5, 22, 4},      {5, 5, -1},       {5, 0, -1},       {5, 10, -1},
    };
    for (const Case& c : cases) {
        const std::optional<int> d = TRoundResValue::Decimals(c.normType, c.resourceType);
        // No number of decimals is negative, so -1 can stand for an empty result without being
        // mistaken for rounding to whole numbers.
        EXPECT_EQ(d.value_or(-1), c.decimals) << c.normType << " " << c.resourceType;
    }
}

} // namespace
