// The price texts of the change notices, worked by hand.

#include "comparison/ReleaseTexts.h"

#include <gtest/gtest.h>

TEST(ReleaseTexts, APriceHasAtMostSevenDecimalsNoTrailingZerosAndZeroIsEmpty)
{
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0, ""},
        {-0.0L, ""},
        {0.00000004L, ""},          // rounds to 0 at seven decimals
        {0.00000006L, "0.0000001"}, // the seventh decimal rounded up
        {12, "12"},
        {12.5L, "12.5"},
        {100.10L, "100.1"},
        {0.1234567L, "0.1234567"},
        {0.12345678L, "0.1234568"},
        {-3.25L, "-3.25"},
        {1234567.891L, "1234567.891"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReleasePriceText(c.value), QString::fromLatin1(c.text)) << double(c.value);
}
