#pragma once
// Windows text (code page 1251) compared and case-mapped as Windows does it
// under a Russian locale, on the stored bytes.
//
// Order (AnsiCompareStr): letters compare alphabetically whatever their case;
// only when two texts are equal letter for letter does "Ё" come after "Е",
// and then a small letter before its capital. Within a level the first
// differing character decides and a prefix comes first. Groups, in order:
// control characters, apostrophe and dashes, blanks, punctuation and other
// signs, "+<=>" and "±", digits, Latin letters, Cyrillic letters (Ё with Е,
// the Ukrainian and Belarusian letters after their nearest Russian ones).
// Texts compare equal only when their bytes are equal.

#include <QByteArray>
#include <QByteArrayView>

// Negative, zero or positive as a sorts before, with or after b.
int AnsiCompareStr(QByteArrayView a, QByteArrayView b);

// Case mapping of every letter of code page 1251 (Cyrillic, Latin, Ё/ё, the
// Ukrainian and Belarusian letters); other bytes are kept.
unsigned char AnsiUpperByte(unsigned char byte);
unsigned char AnsiLowerByte(unsigned char byte);
QByteArray AnsiUpperCase(QByteArrayView text);
QByteArray AnsiLowerCase(QByteArrayView text);
