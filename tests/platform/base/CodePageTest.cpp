/*
 * Checks the conversions between text, OEM bytes (code page 866) and ANSI bytes (1251). Known
 * letters pin the tables down, and round trips over all 256 values show that no byte is lost.
 * Going from text, an unmappable character becomes a question mark, while the direct byte
 * conversion has to stay reversible.
 */
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

namespace {

QByteArray allBytes()
{
    // Bytes are appended one at a time because the sequence starts with a zero, which would end a
    // C string literal.
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(static_cast<char>(i));
    return b;
}

TEST(CodePage, EveryByteRoundTripsThroughText)
{
    const QByteArray bytes = allBytes();
    EXPECT_EQ(CodePage::toOem(CodePage::fromOem(bytes)), bytes);
    EXPECT_EQ(CodePage::toAnsi(CodePage::fromAnsi(bytes)), bytes);
}

TEST(CodePage, KnownLetters)
{
    struct Case {
        const char* text;
        QByteArray oem;
        QByteArray ansi;
    };
    const Case cases[] = {
        {"А", "\x80", "\xC0"}, {"Я", "\x9F", "\xDF"},
        {"а", "\xA0", "\xE0"}, {"п", "\xAF", "\xEF"},
        {"р", "\xE0", "\xF0"}, {"я", "\xEF", "\xFF"},
        {"Ё", "\xF0", "\xA8"}, {"ё", "\xF1", "\xB8"},
        {"№", "\xFC", "\xB9"}, {"Смета 12", "\x91\xAC\xA5\xE2\xA0 12", "\xD1\xEC\xE5\xF2\xE0 12"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CodePage::toOem(text), c.oem) << c.text;
        EXPECT_EQ(CodePage::toAnsi(text), c.ansi) << c.text;
        EXPECT_EQ(CodePage::fromOem(c.oem), text) << c.text;
        EXPECT_EQ(CodePage::fromAnsi(c.ansi), text) << c.text;
    }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(CodePage::toOem(QString::fromUtf8("a€b")), QByteArray("a?b")); // no euro sign in 866
    EXPECT_EQ(CodePage::toAnsi(QString::fromUtf8("╬")), QByteArray("?"));
    // The euro sign does exist in 1251, as byte 0x88, so it survives here although the OEM side
    // loses it.
    EXPECT_EQ(CodePage::toAnsi(QString::fromUtf8("€")), QByteArray("\x88"));
}

TEST(CodePage, ByteConversionIsBijectiveAndKeepsLetters)
{
    const QByteArray bytes = allBytes();
    const QByteArray ansi = CodePage::oemToAnsi(bytes);
    // Sorting the converted bytes must give 0 to 255 again, which proves that no two inputs share
    // a result. The comparison is unsigned because with a signed char the values from 0x80 up
    // would sort first.
    QByteArray sorted = ansi;
    std::sort(sorted.begin(), sorted.end(),
              [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    EXPECT_EQ(sorted, bytes) << "every ANSI byte is hit exactly once";
    EXPECT_EQ(CodePage::ansiToOem(ansi), bytes);
    EXPECT_EQ(CodePage::ansiToOem(CodePage::oemToAnsi(bytes)), bytes);
    // Letters and shared signs go to their counterparts.
    for (int b = 0; b < 256; ++b) {
        const char16_t ch = CodePage::oemChar(static_cast<unsigned char>(b));
        const int a = CodePage::ansiByte(ch);
        // A negative result means that the OEM character has no ANSI counterpart. Such bytes are
        // skipped here; the sorted check above still covers them.
        if (a >= 0) {
            EXPECT_EQ(CodePage::oemToAnsiByte(static_cast<unsigned char>(b)), a) << b;
        }
    }
    EXPECT_EQ(CodePage::oemToAnsi(QByteArray("\x8F\xE0\xA8")), QByteArray("\xCF\xF0\xE8")); // "При"
}

} // namespace
