#pragma once
// Number texts of price lists: cells as numbers and prices as texts with a
// fixed count of decimals ("." as separator, whatever the locale).

#include <QString>
#include <QStringView>

#include <optional>

bool IsDigitChar(QChar c);
// Not empty, and every character a digit.
bool IsAllDigits(QStringView text);
// Reads as a decimal number: commas count as points; one character must be
// a digit; the first may also be "+", "-" or "."; the others digits or ".";
// at most one point; then, optionally, "e" or "E", a sign and whole digits
// ("1E+16", the form spreadsheets give large numbers).
bool IsNumberText(QStringView text);
// The number of a cell: commas become points, characters from code 128 up
// (letters of other alphabets, the no-break space) and blanks go; the rest
// must be IsNumberText, else the default.
double TextToFloat(QStringView text, double byDefault);
// The number with exactly `decimals` decimals, fixed notation at every
// magnitude: the text of at most 15 significant digits, cut after the last
// decimal kept and rounded half up on the first digit cut (the text is
// rounded, not the binary value: 2.675 gives 2.68).
QString FloatToFixedText(double number, int decimals);
// FloatToFixedText of TextToFloat with default 0.
QString FormatPriceText(QStringView text, int decimals);
// Why a price cell gives no price (FormatPriceText empty or 0.00): its text
// is empty, no number, zero or below a cent. Empty when it gives one.
QString PriceCellProblem(QStringView text);
// Empty for an empty text; else TextToFloat with default 0 in the general
// form ("1,50" gives "1.5").
QString NormalizeNumberText(QStringView text);
// A whole number: an optional sign and decimal digits, nothing else.
std::optional<int> WholeNumber(QStringView text);
