// Numbers read straight from a record's bytes against the text route they
// stand in for: the support library's unpacking and readFloatPrefix.

#include "basefiles/RecordNumbers.h"
#include "basefiles/TForm1ResursParty.h"

#include "core/NumberText.h"
#include "platform/commondll/Packing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The same long double, the sign of a zero included.
::testing::AssertionResult same(long double got, long double expected)
{
    // A NaN is unequal even to itself, so a pair of them is accepted apart. Zero and negative zero
    // compare equal, so their sign bits are compared as well.
    if ((std::isnan(got) && std::isnan(expected)) || (got == expected && std::signbit(got) == std::signbit(expected)))
        return ::testing::AssertionSuccess();
    // Both values are narrowed to double for printing and may look alike there. The difference is
    // taken in long double first, so it still shows.
    return ::testing::AssertionFailure() << "got " << double(got) << ", expected " << double(expected) << " (diff "
                                         << double(got - expected) << ")";
}

// The text route: blank-padded to the width, unpacked at twice it, read.
long double packedByText(const QByteArray& stored, int width)
{
    QByteArray text = stored;
    // Only a short field is padded. A longer one is passed on whole, and the length of 2 * width
    // given to the unpacking cuts it.
    if (text.size() < width)
        text.append(QByteArray(width - text.size(), ' '));
    return NumberText::readFloatPrefix(commondll::upacksR(text, 2 * width));
}

TEST(RecordNumbers, PackedFieldsReadAsTheirUnpackedText)
{
    // The width counts stored bytes, each holding two characters: "123456789" at width 2 is read
    // as "1234". The value column states what the text route gives and is itself checked against
    // it below.
    const struct {
        const char* name;
        QByteArray stored;
        int width;
        long double value;
    } cases[] = {
        {"plain", commondll::upacksU("12.5"), 7, 12.5L},
        {"leading blanks", commondll::upacksU("    -3.25"), 7, -3.25L},
        {"tail trimmed by the table", commondll::upacksU("7"), 7, 7},
        {"negative zero", commondll::upacksU("-0.00"), 7, -0.0L},
        {"sign alone", commondll::upacksU("- 5"), 7, 0},
        {"point alone", commondll::upacksU("."), 7, 0},
        {"no point digits", commondll::upacksU("-.5"), 7, -0.5L},
        {"second point ends it", commondll::upacksU("1.2.3"), 7, 1.2L},
        {"blank ends it", commondll::upacksU("12 34"), 7, 12},
        {"empty", QByteArray(), 7, 0},
        {"raw blank byte", QByteArray("\x20\x66", 2), 7, 11},
        {"nibbles 0 and 2 read as ?", QByteArray("\x66\x02\x67", 3), 7, 11},
        {"nibble 15 reads as ?", QByteArray("\x6f\x67", 2), 7, 1},
        {"cut to the width", commondll::upacksU("123456789"), 2, 1234},
        {"no width", commondll::upacksU("5"), 0, 0},
        {"20 digits", commondll::upacksU("12345678901234567890"), 10, 12345678901234567890.0L},
        {"30 decimals", commondll::upacksU("0.100000000000000000000000000001"), 16, 0.1L},
        {"wider than a page", commondll::upacksU(QByteArray(600, '1')), 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long double byText = packedByText(c.stored, c.width);
        EXPECT_TRUE(same(RecordNumbers::Packed(c.stored, c.width), byText));
        EXPECT_TRUE(same(TForm1ResursParty::UnpackedRashod(c.stored, c.width).value, byText)) << "a consumption";
        // The 0 given for the 600 digits is not their value. That case is compared only with the
        // text route, in the two checks above.
        if (std::string_view(c.name) != "wider than a page") {
            EXPECT_TRUE(same(byText, c.value)) << "the case says what the text route gives";
        }
    }
}

// Random fields, mostly of the bytes numbers pack into (digits, blanks,
// signs, points), some of any byte, some cut by the table: the text route's value.
TEST(RecordNumbers, RandomPackedFieldsReadAsTheirUnpackedText)
{
    // A fixed seed gives a build the same fields on every run, so a failure can be repeated.
    std::mt19937_64 random(20261220);
    // The nibbles 0, 2 and 15 are left out, being those that read as "?" in the cases above. They
    // still come in through the bytes of any value.
    const unsigned char nibbles[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    int numbers = 0;
    for (int n = 0; n < 50000; ++n) {
        const int width = int(random() % 12);
        // The length runs from 0 to width + 1, so empty, short, full and overlong fields all
        // occur.
        QByteArray stored(int(random() % (width + 2)), Qt::Uninitialized);
        for (char& b : stored)
            b = random() % 8 == 0 ? char(random() % 256)
                                  : char(nibbles[random() % sizeof nibbles] << 4 | nibbles[random() % sizeof nibbles]);
        // The text route gets the field cut to its width, while Packed gets it whole and has to
        // disregard the extra byte by itself.
        const long double byText = packedByText(stored.left(width), width);
        ASSERT_TRUE(same(RecordNumbers::Packed(stored, width), byText)) << stored.toHex().constData() << " " << width;
        numbers += byText != 0;
    }
    // Guards against an empty comparison: had nearly all the fields read as 0, the loop would
    // prove little.
    EXPECT_GT(numbers, 10000);
}

TEST(RecordNumbers, PackedTextsAreTheLibrarysUnpacking)
{
    // leftJustified pads a short field but does not cut a long one; the length of 2 * width does
    // that.
    const auto byLibrary = [](const QByteArray& stored, int width) {
        return commondll::upacksR(stored.leftJustified(width, ' '), 2 * width);
    };
    const struct {
        QByteArray stored;
        int width;
        const char* text;
    } cases[] = {
        {commondll::upacksU("12.5"), 3, "12.5  "},
        {commondll::upacksU("-3"), 2, "-3  "},
        {QByteArray("\x20\x66\x02\x6f", 4), 5, "  11??1?  "},
        {commondll::upacksU("123456"), 2, "1234"},
        {QByteArray(), 2, "    "},
        {commondll::upacksU("5"), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RecordNumbers::PackedText(c.stored, c.width), byLibrary(c.stored, c.width));
        EXPECT_EQ(RecordNumbers::PackedText(c.stored, c.width), QByteArray(c.text));
    }
    std::mt19937_64 random(20261219);
    // Here the bytes take any value. Lengths of 0 to 7 against widths of 0 to 8 bring up padded,
    // exact and cut fields, and fields without width.
    for (int n = 0; n < 20000; ++n) {
        QByteArray stored(int(random() % 8), Qt::Uninitialized);
        for (char& b : stored)
            b = char(random() % 256);
        const int width = int(random() % 9);
        ASSERT_EQ(RecordNumbers::PackedText(stored, width), byLibrary(stored, width)) << stored.toHex().constData();
    }
}

TEST(RecordNumbers, AConsumptionsTextIsTheLibrarysUnpackingTrimmed)
{
    const auto byLibrary = [](const QByteArray& stored, int width) {
        if (width <= 0)
            return QString::fromLatin1(QByteArray());
        const QByteArray text = commondll::upacksR(stored.leftJustified(width, ' '), 2 * width).trimmed();
        // Only a text of exactly three dashes, once trimmed, becomes "П"; four dashes stay as they
        // are.
        return text == "---" ? QStringLiteral("П") : QString::fromLatin1(text);
    };
    const auto check = [&](const QByteArray& stored, int width) {
        const QString made = TForm1ResursParty::UnpackedRashod(stored, width).text;
        const QString expected = byLibrary(stored, width);
        // QString's == takes a null string and an empty one as equal, so isNull is compared
        // separately.
        return made == expected && made.isNull() == expected.isNull();
    };
    // A null text marks the case that is compared with the library's result only.
    const struct {
        QByteArray stored;
        int width;
        const char* text;
    } cases[] = {
        {commondll::upacksU("  12.5"), 5, "12.5"},        {commondll::upacksU("---"), 4, "П"},
        {commondll::upacksU(" ---- "), 3, "----"},        {QByteArray(), 3, ""},
        {QByteArray("\x20\x66\x02\x6f", 4), 5, "11??1?"}, {commondll::upacksU(QByteArray(600, '7')), 300, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_TRUE(check(c.stored, c.width));
        if (c.text) {
            EXPECT_EQ(TForm1ResursParty::UnpackedRashod(c.stored, c.width).text, QString::fromUtf8(c.text));
        }
    }
    std::mt19937_64 random(20261220);
    for (int n = 0; n < 20000; ++n) {
        QByteArray stored(int(random() % 8), Qt::Uninitialized);
        for (char& b : stored)
            b = char(random() % 256);
        ASSERT_TRUE(check(stored, int(random() % 9))) << stored.toHex().constData();
    }
}

TEST(RecordNumbers, PlainTextsReadAsReadFloatPrefixReadsThem)
{
    for (const char* text : {"12.5", "  -3", "1e5", "+4", "\t5", "0x10", "inf", "-nan", "1.5e-3x", "12,5", "", "-",
                             ".5", "00012.500", "99999999999999999999", "1\0002"})
        EXPECT_TRUE(same(RecordNumbers::Plain(QByteArrayView(text, qsizetype(std::strlen(text)))),
                         NumberText::readFloatPrefix(QByteArrayView(text, qsizetype(std::strlen(text))))))
            << text;
    // In the loop above strlen stops at the NUL, so only "1" is read there. Here the length is
    // given, and the reader meets the NUL and the 2 behind it.
    const QByteArray withNul("1\0002", 3);
    EXPECT_TRUE(same(RecordNumbers::Plain(withNul), NumberText::readFloatPrefix(withNul)));
}

// Every rounding of the decimal texts prices take, against strtold's.
TEST(RecordNumbers, RandomDecimalsRoundAsStrtold)
{
    std::mt19937_64 random(20261218);
    const char alphabet[] = "0123456789";
    for (int n = 0; n < 200000; ++n) {
        QByteArray text;
        text.append(QByteArray(int(random() % 3), ' '));
        if (random() % 3 == 0)
            text.append('-');
        // Up to 19 whole digits and 21 decimals make 40 digits, more than a long double can hold,
        // so rounding is put to the test. Both counts may be 0, which also yields texts such as
        // "", "-" and ".".
        const int whole = int(random() % 20), decimals = int(random() % 22);
        for (int i = 0; i < whole; ++i)
            text.append(alphabet[random() % 10]);
        if (decimals || random() % 2) {
            text.append('.');
            for (int i = 0; i < decimals; ++i)
                text.append(alphabet[random() % 10]);
        }
        const long double expected = NumberText::readFloatPrefix(text);
        ASSERT_TRUE(same(RecordNumbers::Plain(text), expected)) << text.constData();
        // Half the length rounded up, plus 0 to 2 spare bytes: 5 characters need 3 bytes, so the
        // width is 3 to 5. Nothing is cut, and blanks may follow the number.
        const int width = int(text.size() + 1) / 2 + int(random() % 3);
        const QByteArray stored = commondll::upacksU(text);
        // The same decimal goes through the packed reader too, so both readers are held to the
        // same rounding.
        ASSERT_TRUE(same(RecordNumbers::Packed(stored, width), packedByText(stored, width))) << text.constData();
    }
}

} // namespace
