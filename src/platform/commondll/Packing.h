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

#include <algorithm>
#include <cstddef>

namespace commondll {

// The two characters a packed byte stands for; "??" for a byte that packs no pair.
inline void unpackedPair(unsigned char byte, char& first, char& second)
{
    static constexpr char kUnpacked[16] = {'?', ' ', '?', '-', '.', '0', '1', '2',
                                           '3', '4', '5', '6', '7', '8', '9', '?'};
    const unsigned high = byte >> 4, low = byte & 0x0F;
    first = second = '?';
    if (byte == 0x20) {
        first = second = ' ';
    } else if (high != 0 && high != 2 && low != 0 && low != 2) {
        first = kUnpacked[high];
        second = kUnpacked[low];
    }
}

inline bool isCodeDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Type and suffix letters of a code: Latin letters or any byte of the upper
// half, so that a letter reads the same whichever code page it was given in.
inline bool isCodeLetterByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// Digits of a code's group, at most maxLength, no other character.
template <class Bytes> bool isCodeDigits(const Bytes& g, std::size_t maxLength)
{
    return !g.empty() && std::size_t(g.size()) <= maxLength && std::all_of(g.begin(), g.end(), isCodeDigit);
}

// Digits, optionally with points, beginning and ending with a digit.
template <class Bytes> bool isCodeNumber(const Bytes& g, std::size_t maxLength)
{
    if (g.empty() || std::size_t(g.size()) > maxLength || !isCodeDigit(g.front()) || !isCodeDigit(g.back()))
        return false;
    return std::all_of(g.begin(), g.end(), [](char c) { return isCodeDigit(c) || c == '.'; });
}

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
