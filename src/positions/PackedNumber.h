#pragma once
// The number a packed price field holds, read straight from its bytes: the
// same value as the support library's Upacks_r at twice the width followed by
// NumberText::readFloatPrefix, without the texts in between.

#include <QByteArrayView>

namespace PackedNumber {

// `stored` is the field as the table gives it (trailing blanks may be
// dropped), `width` the field's width in bytes; 0 for a width of 0.
long double Read(QByteArrayView stored, int width);

} // namespace PackedNumber
