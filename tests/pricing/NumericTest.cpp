#include "pricing/NumericTypes.h"

#include <gtest/gtest.h>

namespace {

// The engine's sums rely on the FPU keeping all 64 bits of the mantissa at run
// time, not only in the type's declaration.
TEST(NumericTypes, TheFpuRunsAtExtendedPrecision)
{
    volatile long double tiny = 1.0L / 9223372036854775808.0L; // 2^-63
    volatile long double one = 1.0L;
    const long double sum = one + tiny;
    EXPECT_NE(sum, 1.0L);
    EXPECT_EQ(sum - one, tiny);
}

TEST(NumericTypes, PowersOfTenAreExact)
{
    long double power = 1;
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(static_cast<long double>(LocalSmetaCalculation::kPow10[i]), power) << i;
        power *= 10;
    }
}

} // namespace
