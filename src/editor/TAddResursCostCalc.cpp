/*
 * Computes the expected money amounts from costs and percentages and decides whether an entered
 * amount is shown red. The methods work on their arguments alone: the caller computes the expected
 * value first and then passes it to a check. Both checks take the text of a red result from
 * MismatchHint.
 */
#include "editor/TAddResursCostCalc.h"

#include "basefiles/TForm1Texts.h"
#include "core/Rounding.h"

#include <cmath>

long double TAddResursCostCalc::CalcC6(bool gesn, long double c2, long double c5, long double n11, long double n17)
{
    if (!gesn)
        return 0;
    // Both shares are added before the one rounding: c2 = 100 at n17 = 90 and c5 = 200 at n11 = 2
    // give 90 + 4 = 94.
    return rounding::halfAwayTolerant(c2 * n17 * 0.01L + c5 * n11 * 0.01L, 2);
}

long double TAddResursCostCalc::GetUkrValueByProcent(long double c2, long double c4, long double percentage,
                                                     long double coefficient)
{
    return rounding::halfTowardZero((c2 + c4) * percentage * 0.01L * coefficient, 2);
}

QString TAddResursCostCalc::MismatchHint(long double computed, const QString& moneyUnit)
{
    return QStringLiteral("Рассчитанное по % значение: ") + TForm1Texts::FloatToStr2(computed) + u' ' + moneyUnit +
           QStringLiteral(", не совпадает с базовым.");
}

TAddResursCostCalc::AmountCheck TAddResursCostCalc::CheckAmount(long double amount, long double computed,
                                                                long double percentage, const QString& prefix,
                                                                const QString& moneyUnit)
{
    // Without a percentage there is nothing to compare with, so the amount stays black whatever it
    // is.
    if (std::fabs(double(amount - computed)) > 1e-7 && percentage > 1e-10L)
        return {true, MismatchHint(computed, moneyUnit)};
    return {false, prefix + moneyUnit};
}

TAddResursCostCalc::AmountCheck TAddResursCostCalc::CheckEngineAmount(long double typed, long double fromPercentage,
                                                                      long double percentage, long double tolerance,
                                                                      const QString& prefix, const QString& moneyUnit)
{
    // A difference equal to the tolerance still passes.
    if (std::fabs(double(typed - fromPercentage)) <= double(tolerance) || percentage <= 1e-7L)
        return {false, prefix + moneyUnit};
    return {true, MismatchHint(fromPercentage, moneyUnit)};
}
