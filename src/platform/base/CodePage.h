#pragma once
// Conversion between the stored code pages and text.
// Stored texts are bytes in the OEM code page 866 or the Windows code page 1251;
// inside the program text is QString. Every byte of either code page maps to
// one character and back, so decoding and encoding round-trip byte for byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace CodePage {

// The character a stored byte stands for.
char16_t oemChar(unsigned char byte);
char16_t ansiChar(unsigned char byte);

// The byte for a character, or -1 when the code page has none.
int oemByte(char16_t ch);
int ansiByte(char16_t ch);

// Byte strings to text and back. Characters a code page cannot hold become '?'.
QString fromOem(QByteArrayView bytes);
QString fromAnsi(QByteArrayView bytes);
QByteArray toOem(QStringView text);
QByteArray toAnsi(QStringView text);

// Appends the decoded bytes to out (no allocation when out has room).
void appendOem(QString& out, const char* data, qsizetype size);
void appendAnsi(QString& out, const char* data, qsizetype size);

// Byte-to-byte conversion between the code pages ("OEM to ANSI" on bytes).
// Letters and signs both pages hold map to each other; the rest are paired off
// in order, so the tables are bijective and a packed value that passes through
// by mistake comes back unchanged.
QByteArray oemToAnsi(QByteArrayView bytes);
QByteArray ansiToOem(QByteArrayView bytes);
unsigned char oemToAnsiByte(unsigned char byte);
unsigned char ansiToOemByte(unsigned char byte);

} // namespace CodePage
