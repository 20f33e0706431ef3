#pragma once
// The number forms of the consumption rounding: a value rounded to a number of
// decimals and written back as text, and a value in its normal form.
//
//  1. The rounding is rounding::halfAwayPrecut: on the magnitude, the sign put
//     back; the fraction first rounded to 15 decimals less one for every
//     integer digit beyond the first, then to n decimals, halves away from
//     zero; a fraction that rounds up to 1 carries.
//  2. Texts are written with "." and without trailing zeros or a lone point.

#include <QString>

namespace tabletools {

// The text unchanged when it has no "." or at most `decimals` digits after
// it, else its number rounded (1.) as "0.###". Throws EBaseLocExcept
// (" Недопустимое число " + text) for a text that is not a number.
QString RoundValueText(const QString& text, int decimals);
// The normal form of a number ("0" for zero, empty without digits); throws
// as CheckNumberStr for a text that is not a number.
QString TrimZeros(const QString& text);

} // namespace tabletools
