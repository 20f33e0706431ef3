/*
 * Pins down the exact results of the text, number, rounding and time stamp helpers by comparing
 * calls on literal inputs with literal outputs. Most tests walk a local table of cases and add the
 * input to the failure message, so that a failing row can be told from its neighbours. Where a
 * helper takes both QString and QByteArray, several tests send the same case through both
 * overloads. Cyrillic byte strings are made with CodePage::toAnsi where the result depends on the
 * stored code page.
 */
#include "core/WString.h"
#include "core/NumberText.h"
#include "core/Oemutils.h"
#include "core/Rounding.h"
#include "core/TDateTimeStr.h"
#include "platform/base/CodePage.h"

#include "support/CommaLocale.h"

#include <gtest/gtest.h>

namespace {

// Index and value agree, so b[0x80] holds the byte 0x80 and the position of a mismatch names the
// byte that was mapped differently. The explicit size keeps the zero byte at index 0 as data.
QByteArray allBytes()
{
    QByteArray b(256, 0);
    for (int i = 0; i < 256; ++i)
        b[i] = static_cast<char>(i);
    return b;
}

TEST(WStringTest, CodePageConversionsRoundTripEveryByte)
{
    const QByteArray bytes = allBytes();
    // Text conversions.
    EXPECT_EQ(WString::CharToOem(WString::OemToChar(bytes)), bytes);
    // Getting all 256 bytes back means that OemToAnsi gives each byte a character of its own; two
    // bytes sharing one could not both return.
    EXPECT_EQ(AnsiToOem(OemToAnsi(bytes)), bytes);
    // Byte-to-byte conversions are bijective both ways.
    EXPECT_EQ(WString::OemToCharBytes(WString::CharToOemBytes(bytes)), bytes);
    EXPECT_EQ(WString::CharToOemBytes(WString::OemToCharBytes(bytes)), bytes);
    EXPECT_EQ(AnsiToOemBytes(OemToAnsiBytes(bytes)), bytes);
}

TEST(WStringTest, CodePageConversionsMapLetters)
{
    const QString text = QString::fromUtf8("Смета №5 ёЁ");
    EXPECT_EQ(WString::OemToChar(WString::CharToOem(text)), text);
    // "А" is 0x80 in 866 and 0xC0 in 1251, "ё" 0xF1 and 0xB8.
    EXPECT_EQ(WString::CharToOem(QString::fromUtf8("Аё")), QByteArray("\x80\xF1"));
    EXPECT_EQ(WString::CharToOemBytes(QByteArray("\xC0\xB8")), QByteArray("\x80\xF1"));
    EXPECT_EQ(WString::OemToCharBytes(QByteArray("\x80\xF1")), QByteArray("\xC0\xB8"));
    // Both views have null data and length 0. The second gets there through the char pointer
    // constructor, as with a null C string from a caller.
    EXPECT_TRUE(OemToAnsi(QByteArrayView()).isEmpty());
    EXPECT_TRUE(OemToAnsi(QByteArrayView(static_cast<const char*>(nullptr))).isEmpty());
}

TEST(WStringTest, OemCaseOfSingleCharacters)
{
    struct Case {
        unsigned char lower;
        unsigned char upper;
    };
    // The pairs sit at the ends of the ranges, because the distance between the cases differs:
    // 0xA0-0xAF lie 0x20 above their capitals, 0xE0-0xEF lie 0x50 above theirs (0xE5 - 0x50 =
    // 0x95), and 0xF1 is just one above 0xF0.
    const Case pairs[] = {
        {'a', 'A'}, {'z', 'Z'}, {0xA0, 0x80}, {0xAF, 0x8F}, {0xE0, 0x90}, {0xE5, 0x95}, {0xEF, 0x9F}, {0xF1, 0xF0},
    };
    for (const Case& c : pairs) {
        // The cast to int makes the message show the byte's number; an unsigned char would be
        // printed as a character.
        EXPECT_EQ(OemUpCase(c.lower), c.upper) << int(c.lower);
        EXPECT_EQ(OemLoCase(c.upper), c.lower) << int(c.upper);
    }
    // Everything else stays, in particular digits, signs and the other Cyrillic letters at 0xF2-0xF7.
    for (int i : {int('5'), int('-'), int('['), int('`'), int('{'), 0xB0, 0xF2, 0xF3, 0xF7, 0xFF}) {
        const auto c = static_cast<unsigned char>(i);
        EXPECT_EQ(OemUpCase(c), c) << int(c);
        EXPECT_EQ(OemLoCase(c), c) << int(c);
    }
    // The mappings are inverse on the whole byte range.
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes that OemUpCase leaves alone are skipped, since capitals are among them: 0x80 stays
        // 0x80 there, but OemLoCase turns it into 0xA0.
        if (OemUpCase(b) != b) {
            EXPECT_EQ(OemLoCase(OemUpCase(b)), b) << c;
        }
    }
}

TEST(WStringTest, FloatsToTexts)
{
    struct Case {
        long double value;
        // At most seven digits follow the point, rounded, without trailing zeros or a bare point:
        // 0.12345678 gives 0.1234568 and 1.00000004 gives 1.
        const char* format7;
        // Differs from format7 in one row: an exact zero gives empty text. A value that merely
        // rounds to zero, such as -1e-9, still gives "0".
        const char* floatToStr;
    };
    const Case cases[] = {
        {0.0L, "0", ""},
        {2.5L, "2.5", "2.5"},
        {3.0L, "3", "3"},
        {0.12345678L, "0.1234568", "0.1234568"},
        {0.12345675L, "0.1234568", "0.1234568"}, // a half in decimal, below it in binary
        {-0.12345675L, "-0.1234568", "-0.1234568"},
        {1.00000004L, "1", "1"},
        {0.99999996L, "1", "1"},
        {-1e-9L, "0", "0"}, // never "-0"
        {1234567.125L, "1234567.125", "1234567.125"},
        {-42.1L, "-42.1", "-42.1"},
        {1e15L, "1000000000000000", "1000000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WString::FormatFloat7(c.value), QString::fromLatin1(c.format7)) << c.format7;
        // The message uses format7 here too, because floatToStr is empty in the zero row and would
        // label nothing.
        EXPECT_EQ(WString::FloatToStr(c.value), QString::fromLatin1(c.floatToStr)) << c.format7;
    }
}

TEST(WStringTest, NumbersIgnoreTheProcessLocale)
{
    // A locale with "," as decimal point must not change written or read numbers.
    const testing_support::ScopedCommaLocale comma;
    // Under a locale with a decimal point the expectations below would hold without testing
    // anything, so a machine without a comma locale fails the test instead of passing it silently.
    if (!comma.active())
        FAIL() << "no locale with a decimal comma available";
    EXPECT_EQ(WString::FormatFloat7(2.5L), QStringLiteral("2.5"));
    EXPECT_EQ(WString::FloatToStr(-0.125L), QStringLiteral("-0.125"));
    // The numbers in this test are sums of powers of two and therefore exact in binary, which is
    // what allows comparing long doubles with EXPECT_EQ.
    EXPECT_EQ(WString::StrToFloat(QStringLiteral("2.5")), 2.5L);
    EXPECT_EQ(WString::StrToFloat(QByteArray("2,5")), 2.5L);
    long double v = 0;
    EXPECT_TRUE(WString::GetWordAsFloat(QStringLiteral("a 0.75"), 2, v));
    EXPECT_EQ(v, 0.75L);
    EXPECT_EQ(NumberText::formatGeneral(0.25L), QStringLiteral("0.25"));
    EXPECT_EQ(NumberText::parseFloat(u"0.25"), 0.25L);
}

TEST(WStringTest, StrToFloatReadsCommaOrPoint)
{
    struct Case {
        const char* text;
        long double value;
    };
    // Surrounding blanks are skipped and reading ends at the first character that no longer fits,
    // so "7.5 руб" gives 7.5. Text without a number gives 0, which a caller cannot tell from a
    // written zero.
    const Case cases[] = {
        {" 12,5 ", 12.5L}, {"12.5", 12.5L},   {"\t-0,25\r\n", -0.25L}, {"abc", 0.0L},
        {"", 0.0L},        {"7.5 руб", 7.5L}, {"1,5E2", 150.0L},       {"+3", 3.0L},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WString::StrToFloat(QString::fromUtf8(c.text)), c.value) << c.text;
        EXPECT_EQ(WString::StrToFloat(QByteArray(c.text)), c.value) << c.text;
    }
}

TEST(WStringTest, TextHelpers)
{
    // Line break characters go from the middle of the text as well, and no blank takes their
    // place: a, b and c close up to "abc". Blanks and tabs are trimmed at the ends.
    EXPECT_EQ(WString::TrimCrLf(QStringLiteral(" \t a\r\nb\rc \n")), QStringLiteral("abc"));
    EXPECT_EQ(WString::TrimCrLf(QByteArray("  x\r\n")), QByteArray("x"));

    // Cutting stops with one digit left after the point, so "12.000" becomes "12.0" and not "12".
    // A text that ends in the point itself is left alone.
    const char* zeros[][2] = {{"12.000", "12.0"}, {"12.340", "12.34"}, {"12", "12"}, {"0.10", "0.1"}, {"5.", "5."}};
    for (const auto& z : zeros)
        EXPECT_EQ(WString::CutTrailingZeros(QString::fromLatin1(z[0])), QString::fromLatin1(z[1])) << z[0];

    // In the byte string case below the text keeps its length, because the replacement takes the
    // place of the first character of the match: "aab" becomes "abb", whose new "ab" at the start
    // then gives "bbb".
    EXPECT_EQ(WString::ReplaceChar(QStringLiteral("1,5,7"), QStringLiteral(","), QStringLiteral(".")),
              QStringLiteral("1.5.7"));
    // A search that reappears to the left after a step is still found.
    EXPECT_EQ(WString::ReplaceChar(QByteArray("aab"), QByteArray("ab"), QByteArray("b")), QByteArray("bbb"));
    // Arguments that would never end the loop leave the text as it is.
    EXPECT_EQ(WString::ReplaceChar(QStringLiteral("a,b"), QStringLiteral(","), QStringLiteral(",")),
              QStringLiteral("a,b"));
    // An empty replacement does not delete anything; deleting is the task of RemoveText. In the
    // same way empty padding returns the text short of the width, as it could never fill it.
    EXPECT_EQ(WString::ReplaceChar(QStringLiteral("a,b"), QStringLiteral(","), QString()), QStringLiteral("a,b"));
    EXPECT_EQ(WString::PadLeft(QStringLiteral("7"), 3, QString()), QStringLiteral("7"));

    EXPECT_EQ(WString::RemoveText(QStringLiteral("1 000 000"), QStringLiteral(" ")), QStringLiteral("1000000"));
    // Each step takes out the first character of a match, not the whole match: "aab" becomes "ab"
    // and then "b".
    EXPECT_EQ(WString::RemoveText(QByteArray("aab"), QByteArray("ab")), QByteArray("b"));

    EXPECT_EQ(WString::PadRight(QStringLiteral("ab"), 5), QStringLiteral("ab   "));
    // The width is a minimum; a longer text comes back whole.
    EXPECT_EQ(WString::PadRight(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));
    // Widths of byte strings count bytes of the stored code page.
    EXPECT_EQ(WString::PadRight(CodePage::toAnsi(u"Щи"), 4).size(), 4);
    EXPECT_EQ(WString::PadLeft(QStringLiteral("7"), 3, QStringLiteral("0")), QStringLiteral("007"));
    // Padding is added in whole pieces until the width is reached, so the result may exceed it:
    // "7" grows to "ab7" with 3 characters, then to "abab7" with 5 for a width of 4.
    EXPECT_EQ(WString::PadLeft(QStringLiteral("7"), 4, QStringLiteral("ab")), QStringLiteral("abab7"));

    // The cut is made at the line feed alone, so the carriage return before it stays in the
    // result.
    EXPECT_EQ(WString::CutAtLineFeed(QStringLiteral("first\r\nsecond")), QStringLiteral("first\r"));
    EXPECT_EQ(WString::CutAtLineFeed(QStringLiteral("one")), QStringLiteral("one"));

    // Empty text stays empty, so an unset path does not turn into the root directory. A closing
    // slash of either kind counts as present, but the one added is a backslash, even after forward
    // slashes.
    EXPECT_EQ(WString::AddBackslash(QString()), QString());
    EXPECT_EQ(WString::AddBackslash(QStringLiteral("C:\\NB")), QStringLiteral("C:\\NB\\"));
    EXPECT_EQ(WString::AddBackslash(QStringLiteral("C:\\NB\\")), QStringLiteral("C:\\NB\\"));
    EXPECT_EQ(WString::AddBackslash(QStringLiteral("/srv/nb/")), QStringLiteral("/srv/nb/"));
    EXPECT_EQ(WString::AddBackslash(QByteArray("/srv/nb")), QByteArray("/srv/nb\\"));
}

TEST(WStringTest, RemoveCharNotInNumber)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // After the first character a comma survives only between two digits. In "1,5,x,2" the first
    // comma stays, the second stands before x and the third after it, so both go and "1,5x2" is
    // left.
    const Case cases[] = {
        {"1,5", "1,5"}, {"Бетон, кирпич", "Бетон кирпич"},
        {"а,,б", "аб"}, // two commas after a letter both go
        {"12,", "12"},  // a trailing comma goes
        {",5", ",5"},   // the first character stays
        {",", ","},     {"1,5,x,2", "1,5x2"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WString::RemoveCharNotInNumber(QString::fromUtf8(c.text), u','), QString::fromUtf8(c.expected))
            << c.text;
        EXPECT_EQ(WString::RemoveCharNotInNumber(CodePage::toAnsi(QString::fromUtf8(c.text)), ','),
                  CodePage::toAnsi(QString::fromUtf8(c.expected)))
            << c.text;
    }
}

TEST(WStringTest, GetWord)
{
    struct Case {
        const char* text;
        int n;
        bool found;
        const char* word;
    };
    // Words count from 1 and a run of blanks, tabs or line feeds separates like a single one. When
    // there are fewer than n words the call returns false but still hands out the last word it
    // met, or empty text if there was none.
    const Case cases[] = {
        {"one two  three", 1, true, "one"},
        {"one two  three", 3, true, "three"},
        {"one two  three", 4, false, "three"}, // the last word found
        {"  \t lead\ttab\nline", 3, true, "line"},
        {"", 1, false, ""},
        {"   ", 2, false, ""},
        {"a\rb c", 1, true, "a\rb"}, // a carriage return does not end a word
    };
    for (const Case& c : cases) {
        // The starting text appears in no expected result, so the comparison also proves that the
        // call wrote to the word when it returned false.
        QString word = QStringLiteral("unchanged");
        EXPECT_EQ(WString::GetWord(QString::fromLatin1(c.text), c.n, word), c.found) << c.text << " " << c.n;
        EXPECT_EQ(word, QString::fromLatin1(c.word)) << c.text << " " << c.n;
    }
    QString word = QStringLiteral("unchanged");
    // Number 0 is refused without touching the output, unlike a number that is too high.
    EXPECT_FALSE(WString::GetWord(QStringLiteral("a b"), 0, word));
    EXPECT_EQ(word, QStringLiteral("unchanged"));

    QByteArray w;
    // With true as the last argument a minus ends a word and stays attached to it, so "01-02 x"
    // reads as "01-", "02", "x". With false it is an ordinary character.
    EXPECT_TRUE(WString::GetWordEx(QByteArray("01-02 x"), 1, w, true));
    EXPECT_EQ(w, QByteArray("01-"));
    EXPECT_TRUE(WString::GetWordEx(QByteArray("01-02 x"), 2, w, true));
    EXPECT_EQ(w, QByteArray("02"));
    EXPECT_TRUE(WString::GetWordEx(QByteArray("01-02 x"), 1, w, false));
    EXPECT_EQ(w, QByteArray("01-02"));

    long double v = -1;
    EXPECT_TRUE(WString::GetWordAsFloat(QStringLiteral("x 2.75 y"), 2, v));
    EXPECT_EQ(v, 2.75L);
    EXPECT_TRUE(WString::GetWordAsFloat(QStringLiteral("x 2,75 y"), 2, v));
    EXPECT_EQ(v, 2.0L); // no comma rule here
    EXPECT_FALSE(WString::GetWordAsFloat(QStringLiteral("x 2.75"), 3, v));
    // A missing word sets the value to 0, replacing the 2.0 of the call before. The number in the
    // last word found, 2.75, is not handed out, although GetWord would return that word.
    EXPECT_EQ(v, 0.0L);
}

TEST(Rounding, HalfTowardZeroKeepsExactHalvesTowardZero)
{
    struct Case {
        long double value;
        int digits;
        long double expected;
    };
    // An exact half drops toward zero (1.25 gives 1.2, -2.5 gives -2), and anything beyond the
    // half rounds away (2.51 gives 3). A negative digit count returns the value unchanged.
    const Case cases[] = {
        {1.25L, 1, 1.2L},   {1.26L, 1, 1.3L}, {-2.5L, 0, -2.0L},      {2.5L, 0, 2.0L},        {2.51L, 0, 3.0L},
        {-2.51L, 0, -3.0L}, {7.0L, 2, 7.0L},  {1.2345L, -1, 1.2345L}, {123.456L, 2, 123.46L},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(double(rounding::halfTowardZero(c.value, c.digits)), double(c.expected))
            << double(c.value) << " at " << c.digits;
}

TEST(Rounding, HalfAwayDecidesOnDecimalDigits)
{
    struct Case {
        long double value;
        int places;
        long double expected;
    };
    // A number like 1.005 has no exact binary form, yet it must round as the written decimal does,
    // to 1.01. The row with 0.044999999999999 rules out rounding in two steps: going through 0.045
    // would end at 0.05 instead of 0.04. The rows of nines check the carry into the whole part for
    // both signs.
    const Case cases[] = {
        {2.5L, 0, 3.0L},
        {-2.5L, 0, -3.0L},
        {1.005L, 2, 1.01L},
        {2.675L, 2, 2.68L},
        {0.9999999L, 6, 1.0L},
        {-0.9999999L, 6, -1.0L},
        {12.0L, 3, 12.0L},
        {0.044999999999999L, 2, 0.04L},
        {2.99999999999999999L, 2, 3.0L},
        {-2.99999999999999999L, 2, -3.0L},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(double(rounding::halfAwayDecimal(c.value, c.places)), double(c.expected))
            << double(c.value) << " at " << c.places;
}

TEST(TDateTimeStrTest, Stamps)
{
    TDateTimeStr s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.ToString(), QString());

    // The half second is there to show that milliseconds are dropped and not rounded: the stamp
    // ends in 03.
    const QDateTime t(QDate(2024, 3, 5), QTime(9, 7, 3, 500));
    s.SetDateTime(t, -180);
    EXPECT_EQ(s.ToString(), QStringLiteral("20240305090703-180"));
    s.SetDateTime(t, 0);
    // A bias of 0 that is passed is written as "+000"; leaving the argument out writes no bias at
    // all, even after an earlier call had set one.
    EXPECT_EQ(s.ToString(), QStringLiteral("20240305090703+000"));
    s.SetDateTime(t, 60);
    EXPECT_EQ(s.ToString(), QStringLiteral("20240305090703+060"));
    s.SetDateTime(t);
    EXPECT_EQ(s.ToString(), QStringLiteral("20240305090703"));

    s.Clear();
    EXPECT_TRUE(s.IsEmpty());
    const TDateTimeStr now(true);
    EXPECT_FALSE(now.IsEmpty());
    EXPECT_TRUE(now.HasBias);
    // Fourteen digits of date and time, a sign and three digits of bias make 18.
    EXPECT_EQ(now.ToString().size(), 18);
}

} // namespace
