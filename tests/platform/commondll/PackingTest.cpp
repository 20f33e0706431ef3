/*
 * Checks the packing of number texts at two characters per byte, along with the padding, quoting
 * and letter lookup used beside it. upacksU packs and upacksR unpacks to a requested length, so
 * most tests run one against the other. The nibble codes rise in the same order as the characters,
 * which lets packed fields of equal width be compared as bytes. Characters outside blank, dash,
 * point and digits share one code and come back as "?".
 */
#include "platform/commondll/Packing.h"

#include "platform/base/CodePage.h"

#include "platform/commondll/CodeBytes.h"

#include <gtest/gtest.h>

#include <QList>

using namespace commondll;

namespace {

using commondll_test::hex;
using commondll_test::oem;

// Listed in ascending character order, matching the nibble codes 1, 3, 4 and 5 to 14. The
// comparison tests depend on that agreement: "9" is E and "-" is 3.
const QByteArray kAlphabet = " -.0123456789";

// 0 and 2 stand for no character. 15 does count as valid: it unpacks to "?", and "?" packs to 15
// again, so such bytes survive the round trip below.
bool validNibble(int n)
{
    return n != 0 && n != 2;
}

} // namespace

TEST(Packing, EveryByteUnpacksToTwoCharactersAndValidBytesPackBack)
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QByteArray text = upacksR(byte, 2);
        ASSERT_EQ(text.size(), 2) << b;
        // A raw blank reads as two blanks although its nibbles are 2 and 0. It is kept out of the
        // pack-back check, since two blanks pack to 0x11 and not to 0x20.
        if (b == 0x20) {
            EXPECT_EQ(text, "  ");
        } else if (validNibble(b >> 4) && validNibble(b & 0x0F)) {
            EXPECT_EQ(upacksU(text), byte) << "byte " << b << " unpacked as " << text.constData();
        } else {
            EXPECT_EQ(text, "??") << b;
        }
    }
}

TEST(Packing, EveryAlphabetPairRoundTripsIntoAnAllowedByte)
{
    // These bytes have 0 or 2 as their high nibble, and no character of the alphabet packs to
    // either. The lowest possible result is 0x11, a pair of blanks.
    const QList<char> forbidden = {0x00, 0x20, 0x22, 0x25, 0x27, 0x2A};
    for (char a : kAlphabet) {
        for (char b : kAlphabet) {
            const QByteArray pair = QByteArray(1, a) + b;
            const QByteArray packed = upacksU(pair);
            ASSERT_EQ(packed.size(), 1);
            const auto byte = static_cast<unsigned char>(packed[0]);
            EXPECT_GE(byte, 0x11) << pair.constData();
            EXPECT_FALSE(forbidden.contains(packed[0])) << pair.constData();
            EXPECT_EQ(upacksR(packed, 2), pair);
        }
    }
}

TEST(Packing, PairsCompareAsTheirTexts)
{
    for (char a : kAlphabet) {
        for (char b : kAlphabet) {
            for (char c : kAlphabet) {
                for (char d : kAlphabet) {
                    const QByteArray left = QByteArray(1, a) + b, right = QByteArray(1, c) + d;
                    EXPECT_EQ(left < right, upacksU(left) < upacksU(right)) << left.constData() << right.constData();
                }
            }
        }
    }
}

TEST(Packing, RightAlignedNumbersOfEqualWidthCompareInNumericOrder)
{
    const QList<qint64> numbers = {0,   1,   5,    9,    10,   11,    79,    80,     81,     99,      100,
                                   101, 999, 1000, 1001, 9999, 12345, 99999, 100000, 999999, 1000000, 12345678901LL};
    for (int width : {2, 3, 4, 6, 8, 10, 12, 14}) {
        QList<QByteArray> packed;
        for (qint64 n : numbers) {
            const QByteArray digits = QByteArray::number(n);
            // rightJustified does not shorten, so a number wider than the field would break the
            // equal widths that the order rests on. Width 3 also covers the odd case, where a
            // blank is added at the end: "  9" gives 11 E1 and " 10" gives 16 51.
            if (digits.size() > width)
                continue;
            const QByteArray text = digits.rightJustified(width, ' ');
            packed.append(upacksU(text));
            EXPECT_EQ(upacksR(packed.back(), width), text);
        }
        for (qsizetype i = 1; i < packed.size(); ++i)
            EXPECT_LT(packed[i - 1], packed[i]) << "width " << width << " at " << i;
    }
}

TEST(Packing, DecimalsOfEqualWidthAndScaleCompareInNumericOrder)
{
    const QList<QByteArray> values = {"0.000", "0.500", "1.250", "9.999", "10.000", "123.450"};
    // The blanks in front carry the order: "9.999" has 1E as its third byte and "10.000" has 65.
    // With different scales the points would no longer line up.
    for (qsizetype i = 1; i < values.size(); ++i)
        EXPECT_LT(upacksU(values[i - 1].rightJustified(10, ' ')), upacksU(values[i].rightJustified(10, ' ')));
}

TEST(Packing, SpecialValues)
{
    struct Case {
        QByteArray text;
        const char* bytes;
    };
    // The first character goes into the high nibble, so "80" is D5. An odd text gets a blank at
    // its end: "0.0" packs as "0." and "0 ", 54 51. Unpacking to the original length cuts that
    // blank off again.
    const Case cases[] = {
        {"  ", "11"},
        {"      ", "11 11 11"},
        {"---", "33 31"},
        {"0.0", "54 51"},
        {"999999", "EE EE EE"},
        {"    80", "11 11 D5"},
        {"     0", "11 11 15"},
        {"   100", "11 16 55"},
        {" 5", "1A"},
        {"1234567890", "67 89 AB CD E5"},
        {"23.61.11.000", "78 4B 64 66 45 55"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upacksU(c.text), hex(c.bytes)) << c.text.constData();
        EXPECT_EQ(upacksR(hex(c.bytes), int(c.text.size())), c.text);
    }
    EXPECT_EQ(upacksR(hex("33 31"), 4), "--- ");
    EXPECT_EQ(upacksR(hex("FE FE FE"), 6), "?9?9?9");
    EXPECT_EQ(upacksR(hex("11 11 11 11 11"), 10), QByteArray(10, ' '));
}

TEST(Packing, TrimmedFieldsReadAsIfBlankPadded)
{
    // A position part: "12" and a blank suffix; the table layer drops the trailing blank.
    const QByteArray stored = upacksU("  12") + ' ';
    const QByteArray trimmed = stored.trimmed();
    // Trimming removes the raw blank but not 0x11, which is no whitespace character. The packed
    // blanks in front therefore survive, and setDlina can restore the field by padding on the
    // right.
    EXPECT_EQ(trimmed, hex("11 67"));
    EXPECT_EQ(setDlina(trimmed, 3), stored);
    EXPECT_EQ(upacksR(trimmed, 6), upacksR(stored, 6));
    EXPECT_EQ(upacksR("", 6), "      ");
    EXPECT_EQ(upacksR("   ", 6), "      ");
}

TEST(Packing, LengthsOddTextsAndCuts)
{
    EXPECT_EQ(upacksU("123"), upacksU("123 "));
    EXPECT_EQ(upacksU("1234567890").size(), 5);
    EXPECT_EQ(upacksU(""), "");
    EXPECT_EQ(upacksR(upacksU("1234567890"), 4), "1234");
    // An odd length stops in the middle of a byte: the third one, AB, yields only its first
    // character.
    EXPECT_EQ(upacksR(upacksU("1234567890"), 5), "12345");
    EXPECT_EQ(upacksR(upacksU("12"), 0), "");
    EXPECT_EQ(upacksR(upacksU("12"), -3), "");
}

TEST(Packing, OtherCharactersAreStoredNotRestored)
{
    EXPECT_EQ(upacksU("яяяяяя"), hex("FF FF FF FF FF FF")); // UTF-8 bytes, all "other"
    EXPECT_EQ(upacksR(upacksU("1a"), 2), "1?");
    // Letters sort above digits.
    EXPECT_LT(upacksU("99"), upacksU("9a"));
}

TEST(Packing, SetDlina)
{
    struct Case {
        QByteArray text;
        int n;
        QByteArray expected;
    };
    // Padding uses the raw blank 0x20, not the packed 0x11, as the last row shows. A length of
    // zero or less leaves the text as it is instead of emptying it.
    const Case cases[] = {
        {"1", 3, "1  "},
        {"", 3, "   "},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"ab", 0, "ab"},
        {"ab", -1, "ab"},
        {QByteArray("\x11\x11", 2), 3, QByteArray("\x11\x11 ", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setDlina(c.text, c.n), c.expected) << c.text.constData() << " " << c.n;
}

TEST(Packing, Escaping)
{
    struct Case {
        QByteArray text;
        QByteArray apostrof;
        QByteArray doubleApostrof;
    };
    const Case cases[] = {
        {"Е01", "Е01", "Е01"},
        {"", "", ""},
        {"O'Neil", "O''Neil", "O'Neil"},
        {"''", "''''", "''"},
        {"say \"hi\"", "say \"hi\"", "say \"\"hi\"\""},
        {"'\"'", "''\"''", "'\"\"'"},
    };
    // Each function doubles its own kind of quote and leaves the other alone, so the choice must
    // match the quote that encloses the text.
    for (const Case& c : cases) {
        EXPECT_EQ(convertApostrof(c.text), c.apostrof);
        EXPECT_EQ(convertDoubleApostrof(c.text), c.doubleApostrof);
    }
}

TEST(Packing, TipFailForEveryLetterInBothCases)
{
    const QHash<QChar, QByteArray> kinds = {
        {u'Е', "e"}, {u'Р', "e"}, {u'К', "e"}, {u'Э', "e"}, {u'И', "e"}, {u'Ы', "e"},
        {u'Ц', "z"}, {u'Б', "z"}, {u'У', "u"}, {u'Т', "t"}, {u'З', "l"}, {u'С', "c"},
        {u'М', "m"}, {u'П', "p"}, {u'О', "o"}, {u'Ж', "g"}, {u'Х', "x"},
    };
    const QString letters = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    for (QChar upper : letters) {
        // Letters missing from the table, such as "А", get an empty value from the hash, which is
        // also what tipFail must return for them.
        const QByteArray expected = kinds.value(upper);
        for (QChar letter : {upper, upper.toLower()}) {
            const QByteArray ansi = CodePage::toAnsi(QString(letter));
            EXPECT_EQ(tipFail(ansi), expected) << QString(letter).toStdString();
            EXPECT_EQ(tipFail(ansi + "123"), expected) << "only the first letter counts";
        }
    }
    EXPECT_EQ(tipFail("*"), "e");
    // The Latin "E" looks like the Cyrillic letter but is byte 0x45 and not 0xC5, so it gives no
    // result.
    for (const char* other : {"", "E", "e", "1", " ", "-"})
        EXPECT_EQ(tipFail(other), "") << other;
}

TEST(Packing, TipFailTakesTheLetterInCodePage1251NotOem)
{
    // Code page 866 "у" is byte 0xE3, which 1251 reads as "г": no price file.
    EXPECT_EQ(tipFail(CodePage::toOem(u"у")), "");
    EXPECT_EQ(tipFail(CodePage::toAnsi(u"у")), "u");
}
