#pragma once
// Rounding of extended-precision values.

#include <QString>

class WMath {
public:
    WMath();

    QString Description;

    // The value at `digits` decimal places: the remainder beyond them moves the
    // last place one unit away from zero only when it exceeds one half by more
    // than 1e-10, so exact halves go toward zero (2.5 -> 2, 2.51 -> 3).
    // Negative digits leave the value unchanged.
    static long double Round(long double value, int digits);
};

// The value rounded to `places` decimal places, halves away from zero, decided
// on the decimal digits of the value (so 0.12345675 at 7 places is 0.1234568).
// With precut the fractional part is first cut to 15 significant digits, which
// drops the noise of binary fractions.
long double roundHalfAway(long double value, int places, bool precut = true);
