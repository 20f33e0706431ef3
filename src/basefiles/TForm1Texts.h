#pragma once
// Number and value texts of the position display.

#include <QString>

class TForm1Texts {
public:
    // "%f", then trailing zeros cut down to two decimals: 12.5 -> "12.50",
    // 0.125 -> "0.125", 0.0000004 -> "0.00". (Not Str::FloatToStr2.)
    static QString FloatToStr2(long double value);
    // A decimal text without its needless trailing zeros, the first decimal
    // kept: "12.500" -> "12.5", "3.000" -> "3.0"; a text without "." unchanged.
    static QString TrimZeros(const QString& text);
    // The empty text, one or two blanks, or two bytes 0x11: no value.
    static bool IsBlankText(const QByteArray& text);
    // A calculation result as the panels show it: rounded to `digits`
    // places (rounding::halfAwayTolerant), trailing zeros and point cut; empty below 1e-8 in magnitude.
    static QString ResultText(long double value, int digits);
};
