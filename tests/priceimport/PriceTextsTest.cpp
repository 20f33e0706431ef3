// Number texts of price cells and the code rules of the three kinds.

#include "priceimport/PriceNumbers.h"
#include "priceimport/ResourceCodes.h"

#include <gtest/gtest.h>

namespace {

// Comma and point both serve as decimal mark, grouping blanks are dropped, and halves round away
// from zero. A text that yields no number gives 0.00 rather than an error, so the result alone
// cannot tell a bad cell from a zero price.
TEST(PriceNumbers, PriceCellsBecomeTextsWithTwoDecimals)
{
    // The long numbers pin a limit of 15 significant digits: 1234567890123.456 keeps 13 digits
    // before the point and 2 after it, while 123456789012345678 is rounded to 123456789012346
    // followed by three zeros.
    const struct {
        const char16_t* cell;
        const char16_t* price;
    } cases[] = {
        {u"12,345", u"12.35"},
        {u"2.675", u"2.68"}, // the text is rounded, not the binary value
        {u"9.995", u"10.00"},
        {u"0.995", u"1.00"},
        {u"-9.995", u"-10.00"},
        {u"5", u"5.00"},
        {u"1.2.3", u"0.00"},
        {u"", u"0.00"},
        {u"1\u00A0234,50", u"1234.50"},
        {u"1 234,5", u"1234.50"},
        {u"12,5 руб", u"12.50"},
        {u"+3", u"3.00"},
        {u".5", u"0.50"},
        {u"-", u"0.00"},
        {u"abc", u"0.00"},
        {u"1e5", u"100000.00"},
        {u"1E+16", u"10000000000000000.00"}, // as a spreadsheet gives 10^16
        {u"1e20", u"100000000000000000000.00"},
        {u"1,5E+3", u"1500.00"},
        {u"2.5e-3", u"0.00"},
        {u"e5", u"0.00"},
        {u"1e", u"0.00"},
        {u"1e5e3", u"0.00"},
        {u"0.004", u"0.00"},
        {u"1234567890123.456", u"1234567890123.46"},
        {u"0.00001234", u"0.00"},
        {u"123456789012345678", u"123456789012346000.00"}, // fixed at every magnitude
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPriceText(QString::fromUtf16(c.cell), 2), QString::fromUtf16(c.price))
            << QString::fromUtf16(c.cell).toStdString();
    // A general number format would turn this value into 1.234e-05; fixed text must never show an
    // exponent.
    EXPECT_EQ(FloatToFixedText(0.00001234, 6), QStringLiteral("0.000012"));
    // 2.5 is exact in binary, so this pins the rounding rule itself: half to even would give 2. No
    // decimal point is left when no decimals are asked for.
    EXPECT_EQ(FloatToFixedText(2.5, 0), QStringLiteral("3"));
    EXPECT_EQ(FloatToFixedText(99.5, 0), QStringLiteral("100"));
}

// An empty answer means that the price is usable. Blank, unreadable, zero and too small are told
// apart, though FormatPriceText turns such cells into the same 0.00. The limit follows the
// rounding: 0.005 becomes 0.01 and passes, 0.004 becomes 0.00 and is reported. Negative prices
// pass.
TEST(PriceNumbers, APriceCellThatGivesNoPriceSaysWhy)
{
    const struct {
        const char16_t* cell;
        const char16_t* problem;
    } cases[] = {
        {u"12,5", u""},
        {u"-3", u""},
        {u"0.005", u""}, // rounds to a cent
        {u"1E+16", u""},
        {u"", u"цена не задана"},
        {u"  ", u"цена не задана"},
        {u"abc", u"\"abc\" не число"},
        {u"n/a", u"\"n/a\" не число"},
        {u"01.02.2024", u"\"01.02.2024\" не число"},
        {u"TRUE", u"\"TRUE\" не число"},
        {u"0", u"цена равна нулю"},
        {u"0,00", u"цена равна нулю"},
        {u"0.004", u"цена 0.004 меньше копейки"},
        {u"-0.001", u"цена -0.001 меньше копейки"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PriceCellProblem(QString::fromUtf16(c.cell)), QString::fromUtf16(c.problem))
            << QString::fromUtf16(c.cell).toStdString();
}

TEST(PriceNumbers, NumberTextsAndWholeNumbers)
{
    EXPECT_EQ(NormalizeNumberText(u"1,50"), QStringLiteral("1.5"));
    EXPECT_EQ(NormalizeNumberText(u"тонна"), QStringLiteral("0"));
    // A null and an empty QString compare equal, so this checks only that an empty cell does not
    // become "0" as a word does.
    EXPECT_EQ(NormalizeNumberText(u""), QString());
    // A digit on one side of the decimal mark is enough, but an exponent needs digits before it
    // and whole digits after it. Blanks are refused here, although FormatPriceText accepts them as
    // grouping.
    for (const char16_t* yes : {u"7", u"-1", u"+.5", u"1,5", u"12.", u"1E+16", u"-2.5e-3", u"1,5E3"})
        EXPECT_TRUE(IsNumberText(QString::fromUtf16(yes))) << QString::fromUtf16(yes).toStdString();
    for (const char16_t* no :
         {u"", u"-", u"1.2.3", u"1-2", u"a1", u"1 2", u"e5", u"1e", u"1e+", u"1E5E3", u".e5", u"1e2.5"})
        EXPECT_FALSE(IsNumberText(QString::fromUtf16(no))) << QString::fromUtf16(no).toStdString();
    // A sign is allowed, but no decimal part, blank or hex form. Ten digits are refused even where
    // the value would fit a 32-bit int, as 1234567890 does.
    EXPECT_EQ(WholeNumber(u"+25"), 25);
    EXPECT_EQ(WholeNumber(u"-3"), -3);
    for (const char16_t* no : {u"", u"+", u"2.0", u"1 ", u"0x1F", u"1234567890"})
        EXPECT_FALSE(WholeNumber(QString::fromUtf16(no))) << QString::fromUtf16(no).toStdString();
    EXPECT_TRUE(IsAllDigits(u"020129"));
    EXPECT_FALSE(IsAllDigits(u""));
    EXPECT_FALSE(IsAllDigits(u"02-0129"));
}

// The kind letter is added when the cell lacks it, and a cell that breaks the rules of its kind
// gives an empty code. The kind letters here are Cyrillic; a Latin lookalike typed into a row
// changes what it tests.
TEST(ResourceCodes, EachKindHasItsRules)
{
    // Built from its number because a soft hyphen is hard to see in source text; the second row
    // expects it to become a plain hyphen.
    const QString shy(QChar(0xAD));
    // Kind Х puts a hyphen after two digits in all-digit cells: 20129 first gains a zero and
    // becomes 02-0129, 1234567 becomes 12-34567, and 1234 is too short to change. With the letter
    // already there, Х020129 stays as it is.
    const struct {
        QChar kind;
        QString cell;
        const char16_t* code;
    } cases[] = {
        {u'С', QString::fromUtf16(u"с 101 - 0001"), u"С101-0001"},
        {u'С', QStringLiteral("С101") + shy + QStringLiteral("0001"), u"С101-0001"},
        {u'С', QString::fromUtf16(u"\tс101-0001 "), u"С101-0001"},
        {u'С', QString::fromUtf16(u"C101-0001"), u""}, // a Latin C
        {u'С', QString::fromUtf16(u"П101-0001"), u""},
        {u'С', QString::fromUtf16(u"101-0001а"), u"С101-0001А"},
        {u'С', QString::fromUtf16(u"СС101-0001"), u""},
        {u'С', QString::fromUtf16(u"101-00x1"), u""}, // the seventh character is looked at
        {u'С', QString::fromUtf16(u"101-000x"), u"С101-000X"},
        {u'С', QString::fromUtf16(u"101\u00A00001"), u""}, // a no-break space stays
        {u'С', QString::fromUtf16(u"01.1.01.01-0001"), u"С01.1-01.01-0001"},
        {u'С', QString::fromUtf16(u"ФССЦ-01.1.01.01-0001"), u""},
        {u'С', QString::fromUtf16(u"61.1.01.01-0001"), u""}, // equipment by its group
        {u'П', QString::fromUtf16(u"61.1.01.01-0001"), u"П61.1-01.01-0001"},
        {u'П', QString::fromUtf16(u"п 100-1"), u"П100-1"},
        {u'Х', QString::fromUtf16(u"020129"), u"Х02-0129"},
        {u'Х', QString::fromUtf16(u"20129"), u"Х02-0129"},
        {u'Х', QString::fromUtf16(u"1234567"), u"Х12-34567"},
        {u'Х', QString::fromUtf16(u"1234"), u"Х1234"},
        {u'Х', QString::fromUtf16(u"02-0129"), u"Х02-0129"},
        {u'Х', QString::fromUtf16(u"Х020129"), u"Х020129"},
        {u'Х', QString::fromUtf16(u"ФСЭМ 91.01.01-035"), u"Х91-01.01-035"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseCodeOfKind(c.cell, c.kind), QString::fromUtf16(c.code))
            << QString(c.kind).toStdString() << ' ' << c.cell.toStdString();
    for (QChar kind : {u'С', u'П', u'Х'})
        for (const QString& empty : {QString(), QStringLiteral("   ")})
            EXPECT_TRUE(BaseCodeOfKind(empty, kind).isEmpty());
    // Works in place: plain spaces go and letters become capitals, while the no-break space and
    // the tab stay.
    QString text = QStringLiteral(" а б\u00A0в\tг ");
    NormalizeCodeText(text);
    EXPECT_EQ(text, QStringLiteral("АБ\u00A0В\tГ"));
    // The letter put in front is the Cyrillic З, not the digit 3. A text that does not look like
    // such a code comes back untouched, blanks included.
    EXPECT_EQ(PriceListCode(QStringLiteral(" 1-100-20")), QStringLiteral("З1-100-20"));
    EXPECT_EQ(PriceListCode(QStringLiteral(" abc ")), QStringLiteral(" abc "));
}

} // namespace
