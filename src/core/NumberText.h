#pragma once
// Numbers to texts and back, independent of the process locale.
// Written numbers always use "."; typed numbers may use "," or ".".

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace NumberText {

// The C library's atold: leading white space, a sign, digits, a point, an
// exponent; reading stops at the first character that does not fit, and a
// text with nothing readable gives 0. "." is the decimal point.
long double readFloatPrefix(QByteArrayView text);
long double readFloatPrefix(QStringView text);

// The C library's atol: leading white space, a sign, decimal digits; reading
// stops at the first non-digit; values beyond 32 bits are clamped.
long readIntPrefix(QByteArrayView text);
long readIntPrefix(QStringView text);

// A whole text (blanks around it allowed) as a finite number with "," or "."
// as decimal separator; nullopt when it is not one.
std::optional<long double> parseFloat(QStringView text);

// A whole text (blanks around it allowed) as a 32-bit integer: decimal with an
// optional sign, or hexadecimal after "0x", "0X" or "$" (up to 8 digits, taken
// as the bit pattern); nullopt when it is not one.
std::optional<int> parseInt(QStringView text);

// The shortest text of the value with at most `precision` significant digits,
// plain notation for moderate exponents, else "1.5E-7" style; "." as point.
QString formatGeneral(long double value, int precision = 15);

// The value with at most `decimals` decimals (the binary value rounded to
// nearest), trailing zeros and a bare point removed, at least one integer
// digit, no grouping; a value that shows as zero is "0", never "-0".
QString formatFixed(long double value, int decimals);

} // namespace NumberText
