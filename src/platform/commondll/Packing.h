#pragma once
// The support library's text functions: packing of digit texts two characters
// to a byte, fixed-width texts, escaping for quoted literals and the price-file
// kind of a type letter. Plain functions over bytes; docs/FORMATS.md gives the
// packed format and its guarantees.
//
// Invariants:
//  1. upacksU never produces a byte below 0x11, nor 0x20, 0x22, 0x25, 0x27, 0x2A.
//  2. upacksR(upacksU(t), t.size()) == t for every text over blank, "-", ".", digits.
//  3. Texts of equal length over that alphabet compare packed as they compare unpacked.

#include <QByteArray>
#include <QByteArrayView>

namespace commondll {

// Packs two characters a byte, the first in the high nibble; an odd text gets
// a blank at its end.
QByteArray upacksU(QByteArrayView text);

// Unpacks every byte into two characters, then pads with blanks or cuts to n.
QByteArray upacksR(QByteArrayView packed, int n);

// The text made exactly n characters long (blank-filled at the end or cut);
// n <= 0 leaves it unchanged.
QByteArray setDlina(QByteArrayView text, int n);

// Every apostrophe (double quote) doubled.
QByteArray convertApostrof(QByteArrayView text);
QByteArray convertDoubleApostrof(QByteArrayView text);

// The price-file kind ("e", "z", "u", ...) of a type letter in code page 1251,
// either case; empty when the letter has no price file.
QByteArray tipFail(QByteArrayView letter);

// The name of the packing variant.
QByteArray packingVariant();

} // namespace commondll
