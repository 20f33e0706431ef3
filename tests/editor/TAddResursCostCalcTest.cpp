// The arithmetic of the overhead, profit and C6 boxes of the position editor.

#include "editor/TAddResursCostCalc.h"

#include <gtest/gtest.h>

namespace {

// The typed amount is compared with the one computed from the percentage, and the result carries
// both the red flag and the hint text. 12.01 against 12.00 at 10 % turns red, while 99 against 0
// stays plain as long as the percentage is zero, negative or just 1e-10.
TEST(AddResursCostCalc, AnAmountIsAMismatchOnlyBeyond1e7AndWithAPercentage)
{
    const struct {
        long double amount, computed, percentage;
        bool red;
    } cases[] = {
        {12.00L, 12.00L, 10, false}, {12.01L, 12.00L, 10, true}, {1e-7L, 0, 10, false}, // exactly 1e-7 apart
        {2e-7L, 0, 10, true},        {99, 0, 0, false},                                 // no percentage
        {99, 0, 1e-10L, false}, // the percentage must exceed 1e-10
        {99, 0, -5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.amount));
        const auto check = TAddResursCostCalc::CheckAmount(c.amount, c.computed, c.percentage, QStringLiteral("НР, "),
                                                           QStringLiteral("руб."));
        EXPECT_EQ(check.red, c.red);
        if (c.red) {
            EXPECT_TRUE(check.hint.startsWith(QStringLiteral("Рассчитанное по % значение: ")) &&
                        check.hint.endsWith(QStringLiteral(" руб., не совпадает с базовым.")))
                << check.hint.toStdString();
        } else {
            // Without a mismatch the hint is the caption and the unit joined as they come, so the
            // caption brings its own comma and blank.
            EXPECT_EQ(check.hint, QStringLiteral("НР, руб."));
        }
    }
}

TEST(AddResursCostCalc, TheEngineOverheadIsCheckedAgainstTheTolerance)
{
    const struct {
        long double typed, fromPercentage, percentage, tolerance;
        bool red;
    } cases[] = {
        {12, 12.5L, 10, 0, true},     {12, 12.5L, 0, 0, false}, {12, 12.5L, 1e-7L, 0, false},
        {12, 12.5L, 10, 0.5L, false}, {12, 12, 10, 0, false},
    };
    for (const auto& c : cases) {
        const auto check = TAddResursCostCalc::CheckEngineAmount(c.typed, c.fromPercentage, c.percentage, c.tolerance,
                                                                 QStringLiteral("СП, "), QStringLiteral("руб."));
        EXPECT_EQ(check.red, c.red) << double(c.percentage) << " " << double(c.tolerance);
        if (!c.red) {
            EXPECT_EQ(check.hint, QStringLiteral("СП, руб."));
        }
    }
}

TEST(AddResursCostCalc, TransportOverheadAndTheExpectedC6)
{
    // (100 + 20) × 10 % × 1.5 = 18, a last factor of 0 gives 0, and (1.234 + 1) × 100 % × 1 =
    // 2.234 is kept as 2.23.
    EXPECT_EQ(TAddResursCostCalc::GetUkrValueByProcent(100, 20, 10, 1.5L), 18.0L);
    EXPECT_EQ(TAddResursCostCalc::GetUkrValueByProcent(100, 20, 10, 0), 0.0L);
    EXPECT_EQ(TAddResursCostCalc::GetUkrValueByProcent(1.234L, 1, 100, 1), 2.23L); // to 2 decimals
    EXPECT_EQ(TAddResursCostCalc::CalcC6(true, 100, 50, 3, 12), 13.5L);
    // The same amounts give 0 once the flag is off.
    EXPECT_EQ(TAddResursCostCalc::CalcC6(false, 100, 50, 3, 12), 0.0L);
}

} // namespace
