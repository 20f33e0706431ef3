#pragma once
// The number texts of the adjustments editor and its spreadsheet import: a
// number is digits with at most one separator, "," or ".", an optional sign
// first; no blanks, no exponent.

#include <QString>

namespace BasAdjust {

bool IsDigitChar(QChar c);
// Not empty; one character: a digit; else a digit, "+", "-" or a separator
// first, digits or separators after, one separator at most.
bool IsNumberText(const QString& text);
void CommaToPoint(QString& text);
// The value of a number text; `fallback` for any other text.
double TextToDouble(const QString& text, double fallback);

} // namespace BasAdjust
