#pragma once
// Letter case of single OEM (866) characters and OEM/ANSI conversion of texts.
//
// "From OEM to ANSI" of a stored text means decoding 866 into text; "to OEM"
// means encoding text to 866. The *Bytes forms convert a byte string from one
// code page to the other through the bijective byte tables of CodePage, so a
// packed value that passes through by mistake comes back unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// "A"-"Z", "А"-"Я", "Ё" to small letters and back; every other byte is kept.
// ("Є", "Ї", "Ў" at 0xF2, 0xF4, 0xF6 are kept as they are.)
unsigned char OemLoCase(unsigned char ch);
unsigned char OemUpCase(unsigned char ch);

// Stored OEM bytes to text; a null or empty text gives an empty text.
QString OemToAnsi(QByteArrayView oem);
// Text to OEM bytes; characters 866 lacks become '?'.
QByteArray AnsiToOem(QStringView text);

// Byte strings between the code pages (866 -> 1251 and 1251 -> 866).
QByteArray OemToAnsiBytes(QByteArrayView oem);
QByteArray AnsiToOemBytes(QByteArrayView ansi);
