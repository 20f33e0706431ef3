#pragma once
// The arithmetic of the overhead, profit and direct-cost boxes of the
// position editor, without widgets: the expected C6 of a GESN base, the
// overhead and profit of a transport position, the check of an amount
// against its percentage and the check of an enlarged norm's overhead
// against the one the calculation engine derives from its percentage.

#include <QString>

class TAddResursCostCalc {
public:
    // halfAwayTolerant(c2 × n17 × 0.01 + c5 × n11 × 0.01, 2) in a base of type "G", else 0.
    static long double CalcC6(bool gesn, long double c2, long double c5, long double n11, long double n17);
    // (c2 + c4) × percentage × 0.01 × coefficient, to 2 decimals by halfTowardZero.
    static long double GetUkrValueByProcent(long double c2, long double c4, long double percentage,
                                            long double coefficient);

    // The colour and hint of an amount box.
    struct AmountCheck {
        bool red = false;
        QString hint;
    };
    // An amount against the value computed from its percentage: red with
    // the computed value when they differ by more than 1e-7 and the
    // percentage exceeds 1e-10; else black with prefix + money unit.
    static AmountCheck CheckAmount(long double amount, long double computed, long double percentage,
                                   const QString& prefix, const QString& moneyUnit);
    // The engine's overhead (or profit) with the typed amount against the
    // one from its percentage: red unless they differ by at most the
    // tolerance or the percentage is at most 1e-7.
    static AmountCheck CheckEngineAmount(long double typed, long double fromPercentage, long double percentage,
                                         long double tolerance, const QString& prefix, const QString& moneyUnit);
    // The hint of a computed value that does not agree.
    static QString MismatchHint(long double computed, const QString& moneyUnit);
};
