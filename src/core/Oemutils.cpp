/*
 * Shifts letter case by fixed distances within the code page and hands text conversion to
 * CodePage.
 */
#include "core/Oemutils.h"

#include "platform/base/CodePage.h"

unsigned char OemLoCase(unsigned char ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return ch + 32;
    if (ch >= 0x80 && ch <= 0x8F)
        return ch + 0x20;
    // The capitals run on from 0x80 to 0x9F, but the small letters break off after 0xAF and resume
    // at 0xE0, so this half moves by 0x50: 0x90 becomes 0xE0.
    if (ch >= 0x90 && ch <= 0x9F)
        return ch + 0x50;
    if (ch == 0xF0)
        return 0xF1;
    return ch;
}

unsigned char OemUpCase(unsigned char ch)
{
    if (ch >= 'a' && ch <= 'z')
        return ch - 32;
    if (ch >= 0xA0 && ch <= 0xAF)
        return ch - 0x20;
    if (ch >= 0xE0 && ch <= 0xEF)
        return ch - 0x50;
    if (ch == 0xF1)
        return 0xF0;
    return ch;
}

QString OemToAnsi(QByteArrayView oem)
{
    return CodePage::fromOem(oem);
}

QByteArray AnsiToOem(QStringView text)
{
    return CodePage::toOem(text);
}

QByteArray OemToAnsiBytes(QByteArrayView oem)
{
    return CodePage::oemToAnsi(oem);
}

QByteArray AnsiToOemBytes(QByteArrayView ansi)
{
    return CodePage::ansiToOem(ansi);
}
