/*
 * Checks the behaviour of CStr and the Str helpers around it: number formatting and parsing,
 * searching and trimming, ordering, case mapping, and conversion between the 1251 and 866 code
 * pages. Much of the work is table driven, with a row holding the input and the exact text
 * expected and a loop that builds a fresh CStr, applies one operation and compares. Where a free
 * function does the same job as a member, both are run on the same inputs so that they cannot
 * drift apart. Expected texts beyond ASCII go through u8, so that the comparison is between
 * Unicode strings and not bytes.
 */
#include "core/CStr.h"

#include "platform/base/CodePage.h"
#include "support/CommaLocale.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using Str::CStr;

namespace {

using testing_support::u8;

// The second argument works in three ways. From 0 to 14 it fixes the decimals, so 2.5 with 2 gives
// "2.50". At 20 it keeps just the decimals that are needed, up to 14, so 1/3 stops after fourteen
// threes. A negative value sets a minimum: with -2, 2 becomes "2.00" while 2.125 keeps its third
// decimal.
TEST(CStr, SetFloatDecimalsAndFlags)
{
    struct Case {
        long double value;
        int n;
        unsigned flags;
        const char* expected;
    };
    // Rows worth knowing: grouping does not count the minus sign, so -123456 gives "-123 456"
    // without a space after the sign. Precision ends at 15 significant digits in the 20 mode,
    // where 123456789012345.6 rounds to ...346. EmptyOne compares the value before rounding, so
    // 1.0000001 is still written out. -0.5 with no decimals rounds to zero and keeps its sign.
    const Case cases[] = {
        {0.1L, 20, 0, "0.1"},
        {1.0L / 3, 20, 0, "0.33333333333333"},
        {123.456L, 20, 0, "123.456"},
        {12, 20, 0, "12"},
        {12, 20, Str::KeepPoint, "12."},
        {12.5L, 20, Str::KeepPoint, "12.5"},
        {12, 0, Str::KeepPoint, "12."},
        {2.5L, 2, 0, "2.50"},
        {2.5L, -2, 0, "2.50"},
        {2.125L, -2, 0, "2.125"},
        {2, -2, 0, "2.00"},
        {1234567.891L, 2, Str::GroupDigits, "1 234 567.89"},
        {123456.5L, 1, Str::GroupDigits, "123 456.5"},
        {-123456, 0, Str::GroupDigits, "-123 456"},
        {-1234567, 0, Str::GroupDigits, "-1 234 567"},
        {-123, 0, Str::GroupDigits, "-123"},
        {999, 0, Str::GroupDigits, "999"},
        {1234, 20, Str::GroupDigits, "1 234"},
        {1234.0005L, 2, Str::GroupDigits, "1 234.00"},
        {0, 2, Str::EmptyZero | Str::GroupDigits, ""},
        {0, 2, 0, "0.00"},
        {1, 20, Str::EmptyOne, ""},
        {1.0000001L, 20, Str::EmptyOne, "1.0000001"},
        {123456789012345.6L, 20, 0, "123456789012346"},
        {1234567890123456.0L, 3, 0, "1234567890123456"},
        {99999.999999999999L, 20, 0, "100000"},
        {1.5L, 17, 0, "1.50000000000000"}, // above 14 acts as 14
        {1000.25L, 20, 0, "1000.25"},
        {-0.5L, 0, 0, "-0"},
        {-2.25L, 20, 0, "-2.25"},
        {7, 3, Str::EmptyOne, "7.000"},
    };
    for (const Case& c : cases) {
        CStr s;
        s.SetFloat(c.value, c.n, c.flags);
        // The value is narrowed to double just for the failure message; the comparison uses the
        // long double result.
        EXPECT_EQ(s, u8(c.expected)) << static_cast<double>(c.value) << " n=" << c.n << " flags=" << c.flags;
    }
    EXPECT_EQ(Str::FloatToStr(2.5L, 2), "2.50");
    EXPECT_EQ(Str::FloatToStr2(2.5L, 2), "2.50");
}

TEST(CStr, NumbersUseAPointWhateverTheLocale)
{
    // The comma locale holds as long as this object lives, so it has to be declared before the
    // first formatting call.
    testing_support::ScopedCommaLocale comma;
    if (!comma.active())
        FAIL() << "localedef could not build a test locale";
    char native[16];
    std::snprintf(native, sizeof native, "%.1f", 0.5);
    // This is the precondition for the rest. If plain snprintf still wrote a point, the two checks
    // below would pass without proving that the formatting ignores the locale, so the test stops
    // here.
    ASSERT_STREQ(native, "0,5") << "the test locale is not in force";
    EXPECT_EQ(Str::FloatToStr(1234.5L, 2, Str::GroupDigits), "1 234.50");
    EXPECT_EQ(SPrintfL("%.1f", 0.5), "0.5");
}

TEST(CStr, SetIntAndSetUIntWidths)
{
    struct Case {
        int value;
        unsigned width;
        const char* expected;
    };
    // The width is a minimum that counts the sign, so -7 in width 3 becomes "-07" with one zero,
    // and 12345 in width 3 is not cut. Width 20 means no padding at all, so 7 stays "7".
    const Case cases[] = {
        {7, 3, "007"}, {7, 20, "7"}, {-7, 3, "-07"}, {12345, 3, "12345"}, {0, 1, "0"}, {-123, 20, "-123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str::IntToStr(c.value, c.width), c.expected) << c.value << " width " << c.width;

    // 4000000000 is above the largest 32-bit int, 2147483647, so it would come out negative if the
    // unsigned path went through int.
    EXPECT_EQ(Str::UIntToStr(4000000000u, 20), "4000000000");
    EXPECT_EQ(Str::UIntToStr(42u, 5), "00042");
    EXPECT_EQ(CStr(42u), "42");
    CStr hex;
    hex.SetHex(0xBEEFu);
    EXPECT_EQ(hex, "beef");
}

TEST(CStr, LongDoubleFormatRewrite)
{
    struct Case {
        const char* format;
        const char* expected;
    };
    // A conversion gets the L modifier just when it is a floating one (a, e, f, g in either case),
    // and an existing l is replaced and not doubled. "%%" has to be consumed as a pair: in
    // "%u%%%f" the third percent sign after u starts the real conversion, while in "%%f" the f is
    // plain text. A lone percent sign at the end is copied as it is.
    const Case cases[] = {
        {"", ""},
        {"%f", "%Lf"},
        {"%Lf", "%Lf"},
        {"%lf", "%Lf"},
        {"%5.2f%%", "%5.2Lf%%"},
        {"%%f", "%%f"},
        {"%d %s %e %G", "%d %s %Le %LG"},
        {"%-10.3g|%x|%E", "%-10.3Lg|%x|%LE"},
        {"%o %f", "%o %Lf"},
        {"%a %F", "%La %LF"},
        {"100%", "100%"},
        {"%u%%%f", "%u%%%Lf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str::longDoubleFormat(c.format), QByteArray(c.expected)) << c.format;
}

// The arguments have to be widened to match the rewritten format: a %Lf that met a plain double in
// a variadic call would be undefined behaviour. The rows mix float, double and long double with
// other argument kinds to show that the rest of the list stays aligned.
TEST(CStr, SPrintfLFormatsEveryFloatingArgumentAsLongDouble)
{
    EXPECT_EQ(SPrintfL("%5.2f%%", 3.14159), " 3.14%");
    EXPECT_EQ(SPrintfL("%f", 12.5L), "12.500000");
    // 1.25 is exact in binary and lies halfway between 1.2 and 1.3, so rounding to even gives
    // "1.2".
    EXPECT_EQ(SPrintfL("%.1f;%d;%.2f", 1.25f, 7, 2.0), "1.2;7;2.00");
    // An enum over short and a bool are neither int nor unsigned, yet they have to reach %d and %u
    // as integers.
    enum class Level : short { Second = 2 };
    EXPECT_EQ(SPrintfL("%d/%c/%x/%u", Level::Second, 'z', 255u, true), "2/z/ff/1");
    // %s takes narrow literals, QString and CStr alike, and Cyrillic has to survive in each of
    // these forms.
    EXPECT_EQ(SPrintfL("%s=%s", "а", QString(u8("б"))), u8("а=б"));
    EXPECT_EQ(SPrintfL("%d: %s", 3, CStr("ОТм")), u8("3: ОТм"));
    // The result is 302 characters long, which shows that long output is neither cut nor limited
    // by a small fixed buffer.
    const QString longText(300, u'x');
    EXPECT_EQ(SPrintfL("[%s]", longText), "[" + longText + "]");
}

TEST(CStr, ReplaceAll)
{
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    };
    // The search runs from left to right and goes on after the inserted text, not inside it. That
    // is why "aaa" with a to aa ends at six letters and does not grow for ever, and why "aaa" with
    // aa to b gives "ba": the first two letters are used up and the last one has no partner.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "x", "abc"},
        {"ab", "abc", "x", "ab"},
        {"abcabc", "bc", "", "aa"},
        {"Цена руб.", "руб.", "р.", "Цена р."},
        {"x", "x", "x", "x"},
        {"abab", "ab", "abab", "abababab"},
    };
    for (const Case& c : cases) {
        CStr s = c.text;
        s.ReplaceAll(u8(c.search), u8(c.replacement));
        EXPECT_EQ(s, u8(c.expected)) << c.text << " / " << c.search;
    }
}

TEST(CStr, IsNumber)
{
    struct Case {
        const char* text;
        char separator;
        bool expected;
    };
    // White space at the ends is ignored, but inside it makes the text no number, as in "1 000".
    // One leading sign and one separator are allowed, and the separator has to be the one passed
    // in: "12,5" passes with ',' and fails with '.'. A separator without digits counts as a number
    // while a sign alone does not. Exponents and digits outside ASCII are refused.
    const Case cases[] = {
        {"-12.5", '.', true},  {"+7", '.', true},    {".5", '.', true},   {"-.", '.', true},       {"12.", '.', true},
        {" 5 ", '.', true},    {"5.", '.', true},    {".", '.', true},    {"\t42\r\n", '.', true}, {"", '.', false},
        {"   ", '.', false},   {"-", '.', false},    {"1-2", '.', false}, {"1.2.3", '.', false},   {"1e5", '.', false},
        {"1 000", '.', false}, {"12,5", '.', false}, {"12,5", ',', true}, {"12.5", ',', false},    {"--1", '.', false},
        {"١", '.', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStr(c.text).IsNumber(QLatin1Char(c.separator)), c.expected) << '"' << c.text << '"';
}

TEST(CStr, PiecesAndTrimming)
{
    // Left and Right treat a length beyond the text differently: Left(5) of three characters gives
    // the whole text, Right(5) gives nothing. Callers cannot swap one for the other without
    // checking the length first.
    EXPECT_EQ(CStr("abc").Right(5), "");
    EXPECT_EQ(CStr("abc").Right(3), "abc");
    EXPECT_EQ(CStr("abc").Right(2), "bc");
    EXPECT_EQ(CStr("abc").Left(5), "abc");
    EXPECT_EQ(CStr("abc").Left(2), "ab");
    EXPECT_EQ(CStr("abc").Left(0), "");

    struct Case {
        const char* text;
        const char* trimmed;
        const char* trimmedRight;
        const char* noBlanks;
    };
    // Trim and TrimRight strip space, tab, carriage return and line feed from the ends.
    // RemoveBlanks takes out spaces alone, but inside the text too, so "  a b  " becomes "ab"
    // while "\ta\n" is unchanged. The vertical tab literals are split because a hex escape
    // swallows the hex digits after it, and 'a' is one.
    const Case cases[] = {
        {" \t\r\n ", "", "", "\t\r\n"},
        {"  a b  ", "a b", "  a b", "ab"},
        {"\ta\n", "a", "\ta", "\ta\n"},
        {"\x0b"
         "a",
         "\x0b"
         "a",
         "\x0b"
         "a",
         "\x0b"
         "a"}, // only the four white characters count
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        CStr trimmed = c.text;
        trimmed.Trim();
        EXPECT_EQ(trimmed, c.trimmed) << '"' << c.text << '"';
        // TrimCopy has to agree with the member that trims in place.
        EXPECT_EQ(Str::TrimCopy(CStr(c.text)), c.trimmed);
        CStr right = c.text;
        right.TrimRight();
        EXPECT_EQ(right, c.trimmedRight);
        CStr blanks = c.text;
        blanks.RemoveBlanks();
        EXPECT_EQ(blanks, c.noBlanks);
    }

    CStr s = "a-b-c";
    s.ReplaceChar(u'-', u'+');
    EXPECT_EQ(s, "a+b+c");
}

TEST(CStr, OrdersByWindowsBytes)
{
    // 1251 bytes: "Ё" 0xA8, "ё" 0xB8, "А" 0xC0, "Я" 0xDF, "а" 0xE0, "я" 0xFF.
    const char* const ascending[] = {"", "1", "12", "2", "A", "Z", "a", "z", "Ё", "ё", "А", "Я", "а", "я"};
    // Comparing neighbours is enough, since a strict order is transitive. The sensitive pair is
    // "ё" and "А": by Unicode value ё (U+0451) would come after А (U+0410), but their 1251 bytes
    // 0xB8 and 0xC0 put it first.
    for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
        const CStr a = ascending[i];
        const CStr b = ascending[i + 1];
        EXPECT_TRUE(a < b) << ascending[i] << " < " << ascending[i + 1];
        EXPECT_FALSE(b < a);
        EXPECT_TRUE(b > a);
        EXPECT_TRUE(a <= b && b >= a);
        // Ties the operator to its definition: comparing two texts must give the same answer as
        // comparing their 1251 bytes.
        EXPECT_EQ(CodePage::toAnsi(a) < CodePage::toAnsi(b), true);
    }
    EXPECT_FALSE(CStr("abc") < CStr("abc"));
    EXPECT_TRUE(CStr("abc") <= CStr("abc"));
    // The order is by character and not by numeric value or length: the second characters '0' and
    // '9' decide.
    EXPECT_TRUE(CStr("200") < CStr("2991"));
    // A character 1251 cannot hold sorts after every byte, and the order stays strict.
    EXPECT_TRUE(CStr("я") < CStr("ω"));
    // Neither letter exists in 1251, but they must not compare as equivalent, or a std::map would
    // merge them into one key.
    EXPECT_TRUE(CStr("ω") < CStr("ϖ"));

    // The map uses operator< alone, so the walk below shows the byte order 0x5A, 0xA8, 0xFF and
    // not the order of insertion.
    std::map<CStr, int> keys;
    keys[CStr("я")] = 1;
    keys[CStr("Z")] = 2;
    keys[CStr("Ё")] = 3;
    QStringList order;
    for (const auto& [k, v] : keys)
        order << k;
    EXPECT_EQ(order, QStringList({"Z", u8("Ё"), u8("я")}));
}

TEST(CStr, CaseChangeKeepsLengthAndCodePage)
{
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    // A character changes only if its counterpart is a single character that 1251 can hold, so the
    // length stays the same and the text can still be written as 1251 bytes.
    const Case cases[] = {
        {"Смета ёж 12a", "СМЕТА ЁЖ 12A", "смета ёж 12a"},
        {"ß", "ß", "ß"},    // no one-character upper case: unchanged, length kept
        {"µ", "µ", "µ"},    // its upper case is not in 1251: unchanged
        {"Ђђ", "ЂЂ", "ђђ"}, // Serbian letters 1251 holds change case
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CStr up = c.text;
        up.MakeUpper();
        EXPECT_EQ(up, u8(c.upper)) << c.text;
        CStr down = c.text;
        down.MakeLower();
        EXPECT_EQ(down, u8(c.lower)) << c.text;
        EXPECT_EQ(Str::UpperCase(CStr(c.text)), u8(c.upper));
    }
}

TEST(CStr, SameCaseComparesAsTheCaseMappedCopies)
{
    struct Case {
        const char* a;
        const char* b;
        bool sameUpper;        // UpperCase(a) == UpperCase(b)
        bool sameTrimmedLower; // a and b trimmed and lowered are equal
    };
    // The two result columns differ because trimming belongs to just one of the comparisons: "
    // с900-0001\t" matches its capital form once the ends are stripped, and not before.
    const Case cases[] = {
        {"Х90-0001", "х90-0001", true, true},
        {"  с900-0001\t", "С900-0001", false, true}, // blanks count until trimmed
        {"С900-0001", "С900-0002", false, false},
        {"X90-0001", "Х90-0001", false, false}, // Latin X against the Cyrillic letter
        {"Ёж", "ёЖ", true, true},
        {"Ђ", "ђ", true, true},
        {"µ", "Μ", false, false}, // the Greek capital maps, the micro sign stays
        {"ß", "SS", false, false},
        {"a\u00a0", "A", false, false}, // a no-break space is not trimmed
        {"\r\n ", "", false, true},
        {"", "", true, true},
        {"ab", "abc", false, false},
    };
    for (const Case& c : cases) {
        const CStr a(c.a);
        const CStr b(c.b);
        CStr lowerA = Str::TrimCopy(a);
        lowerA.MakeLower();
        CStr lowerB = Str::TrimCopy(b);
        lowerB.MakeLower();
        // The table is first checked against the long way, with mapped copies compared by ==. The
        // direct comparisons below are then held to the same columns, so they have to follow the
        // same mapping rules.
        EXPECT_EQ(Str::UpperCase(a) == Str::UpperCase(b), c.sameUpper) << c.a << " / " << c.b;
        EXPECT_EQ(lowerA == lowerB, c.sameTrimmedLower) << c.a << " / " << c.b;
        // Both argument orders are tried, because the result must not depend on which text comes
        // first.
        for (const bool swap : {false, true}) {
            const CStr& x = swap ? b : a;
            const CStr& y = swap ? a : b;
            // The last argument picks the mapping: true is held to the upper case column and false
            // to the lower case one.
            EXPECT_EQ(Str::SameCase(x, y, true), c.sameUpper) << c.a << " / " << c.b;
            EXPECT_EQ(Str::SameTrimmedCase(x, y, false), c.sameTrimmedLower) << c.a << " / " << c.b;
        }
    }
}

TEST(CStr, OemToCharRepairsOemBytesReadAsWindowsText)
{
    // "Смета" in 866 read as if it were 1251.
    const QByteArray oem = CodePage::toOem(u8("Смета №5"));
    // fromAnsi turns each 866 byte into the character that has this value in 1251, which gives
    // unreadable text but loses nothing. OemToChar goes back to those bytes and reads them as 866.
    CStr s = CStr::fromAnsi(oem);
    s.OemToChar();
    EXPECT_EQ(s, u8("Смета №5"));
    // One character per byte, before and after: eight here.
    EXPECT_EQ(s.size(), oem.size());

    // Every byte survives: the conversion is a bijection over the 256 bytes.
    QByteArray all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    CStr every = CStr::fromAnsi(all);
    every.OemToChar();
    // The repaired text, written as 1251, has to match the conversion done directly on the bytes.
    EXPECT_EQ(every.toAnsi(), CodePage::oemToAnsi(all));
}

TEST(CStr, ConstructionAssignmentAndConcatenation)
{
    // A NUL character adds no character, in construction here and in += below.
    EXPECT_EQ(CStr('\0'), "");
    EXPECT_EQ(CStr('x'), "x");
    EXPECT_EQ(CStr('\xC0'), u8("А")); // a char is a 1251 byte
    // The unsigned form is read as a 1251 byte as well, not as a number to print, unlike
    // CStr(42u), which gives "42".
    EXPECT_EQ(CStr(static_cast<unsigned char>(0xFF)), u8("я"));
    EXPECT_EQ(CStr(u'ж'), u8("ж"));

    CStr s = "ab";
    s += 'c';
    s += "де";
    s += CStr("ж");
    s += '\0';
    EXPECT_EQ(s, u8("abcдеж"));
    // Assigning a text to itself must leave it whole.
    s = s;
    EXPECT_EQ(s, u8("abcдеж"));
    s = 'q';
    EXPECT_EQ(s, "q");
    s.Clear();
    EXPECT_TRUE(s.isEmpty());

    const CStr a = "к";
    // The operand on either side may be another string type; the order of the pieces has to be
    // kept, also when CStr stands on the right.
    EXPECT_EQ(a + CStr("л"), u8("кл"));
    EXPECT_EQ(a + "м", u8("км"));
    EXPECT_EQ(a + 'n', u8("кn"));
    EXPECT_EQ(a + u'о', u8("ко"));
    EXPECT_EQ(QString(u8("п")) + a, u8("пк"));
    EXPECT_EQ("р" + a, u8("рк"));

    // The same letter has a different byte in each code page: 0x80 in 866 and 0xC0 in 1251.
    EXPECT_EQ(CStr::fromOem("\x80"), u8("А"));
    EXPECT_EQ(CStr(u8("А")).toOem(), QByteArray("\x80"));
    EXPECT_EQ(CStr(u8("А")).toAnsi(), QByteArray("\xC0"));
}

} // namespace
