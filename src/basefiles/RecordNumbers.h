#pragma once
// Numbers of price fields read straight from the record's bytes, with the
// values the text route gives: a packed field as the support library's
// Upacks_r at twice the width followed by NumberText::readFloatPrefix, a plain
// field as readFloatPrefix of its text.

#include <QByteArray>
#include <QByteArrayView>

namespace RecordNumbers {

// `stored` is the field as the table gives it (trailing blanks may be
// dropped), `width` the field's width in bytes; 0 for a width of 0.
long double Packed(QByteArrayView stored, int width);
// The text the support library's Upacks_r gives of `stored` at twice `width`.
QByteArray PackedText(QByteArrayView stored, int width);
// The same text written to `out` (2 * width characters).
void PackedTextTo(QByteArrayView stored, int width, char* out);
// The longest leading number of `text`, 0 without one.
long double Plain(QByteArrayView text);

} // namespace RecordNumbers
