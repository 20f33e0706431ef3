// The texts of a priced position, their bytes worked out without a text, and
// the special pseudo-resources.

#include "calculation/TForm1CalcTexts.h"

#include "basefiles/TForm1Texts.h"
#include "ground/PositionRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace calc_texts_test {

using LocalSmetaCalculation::CcPrices;
using T = TForm1CalcTexts;

CcPrices prices(std::initializer_list<std::pair<int, long double>> values)
{
    CcPrices p;
    for (const auto& [key, value] : values)
        p.SetValue(key, value);
    return p;
}

TEST(TForm1CalcTexts, ValuesByThresholdAndPrecision)
{
    const struct {
        long double value;
        bool hiPrecision;
        const char* text;
    } cases[] = {
        {0, false, ""},
        {1e-9L, true, ""},
        {1e-8L, true, "0.00000001"},
        {1e-8L, false, "0"},
        {1.23456L, false, "1.23"},
        {1.23456L, true, "1.23456"},
        {-2.345L, false, "-2.35"},
        {1200, false, "1200"},
    };
    for (const auto& c : cases) {
        const T::Texts t = T::MakeCalcResultTexts(prices({{3, c.value}}), "Е01-01-001-01", 0, false, false,
                                                  T::GetUkrupRoundDigits(c.hiPrecision));
        EXPECT_EQ(t[T::C3], QString::fromLatin1(c.text)) << double(c.value) << ' ' << c.hiPrecision;
    }
}

TEST(TForm1CalcTexts, MaterialsAndTotals)
{
    const struct {
        const char* what;
        CcPrices set;
        const char* kod;
        long double alt;
        bool useSetTotal, mtsn;
        const char *c1, *materials, *total;
    } cases[] = {
        {"parts that cancel", prices({{1, 10}, {8005, 5}, {8006, -5}}), "Е1", 0, false, false, "10", "", "10"},
        {"total less equipment", prices({{1, 110.5L}, {14, 10.25L}}), "Е1", 0, false, false, "110.5", "", "100.25"},
        {"no C1, no total", prices({{14, 10}}), "Е1", 0, false, false, "", "", ""},
        {"enlarged, key 1 rounded", prices({{1, 12.3456L}, {14, 2}}), "у1", 99, false, false, "12.35", "", "10.35"},
        {"enlarged without key 1, other total ignored", prices({{14, 2}}), "У1", 99, false, false, "", "", ""},
        {"enlarged in M: the other total unrounded", prices({{1, 5}, {14, 2}}), "у1", 12.3456L, false, true, "12.3456",
         "", "10.35"},
        {"enlarged in M with the set's total", prices({{1, 5}, {14, 2}}), "у1", 12.3456L, true, true, "5", "", "3"},
    };
    for (const auto& c : cases) {
        const T::Texts t = T::MakeCalcResultTexts(c.set, QString::fromUtf8(c.kod), c.alt, c.useSetTotal, c.mtsn, 2);
        EXPECT_EQ(t[T::C1], QString::fromUtf8(c.c1)) << c.what;
        EXPECT_EQ(t[T::Materials], QString::fromUtf8(c.materials)) << c.what;
        EXPECT_EQ(t[T::Total], QString::fromUtf8(c.total)) << c.what;
    }
    const T::Texts t =
        T::MakeCalcResultTexts(prices({{301, 7.5L}, {302, 3}, {8005, 1}, {8006, 0.25L}}), "Е1", 0, false, false, 2);
    EXPECT_EQ(t[T::Overheads], "7.5");
    EXPECT_EQ(t[T::Profit], "3");
    EXPECT_EQ(t[T::Materials], "1.25");
}

TEST(TForm1CalcTexts, SpecialResourcesWhateverTheCaseTheLaterRowWins)
{
    auto row = [](const char* kod, long double c1, long double c2, long double trud = 0) {
        PositionRecords::RV r;
        r.Kod = QString::fromUtf8(kod);
        r.Cena1 = c1;
        r.Cena2 = c2;
        r.TRUD_4 = trud;
        return r;
    };
    EXPECT_EQ(T::GetSpecialResursValues({}), (T::Special{}));
    const T::Special s = T::GetSpecialResursValues(
        {row("С900-0001", 1, 2), row("х90-0001", 3, 4, 0.5L), row("с900-0002", 5, 6), row("с900-0001", 7, 8),
         row("с900-0003", 9, 9), row(" С900-0002 ", 10, 11), row("с900-00021", 12, 12), row("c900-0001", 13, 13)});
    EXPECT_EQ(s, (T::Special{3, 4, 0.5L, 7, 8, 10, 11}));
}

TEST(TForm1CalcTexts, ASpecialCodeIsFoundBetweenAnyBlanksOfItsText)
{
    struct Case {
        const char16_t* kod;
        bool special;
    };
    const Case cases[] = {
        {u"х90-0001", true},
        {u"\tС900-0001\r\n", true},
        {u"\u00a0с900-0002\u3000", true},
        {u"\u2028х90-0001\u2029", true},
        {u"\u1680Х90-0001", true},
        {u"х90-0001\u200b", false},
        {u"\u0445\u0439900-0001", false},
        {u"с900 0001", false},
        {u"", false},
        {u"   ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(T::IsSpecialResurs(QString::fromUtf16(c.kod)), c.special) << QString::fromUtf16(c.kod).toStdString();
    // Whatever character stands before the code, it is found after exactly
    // the characters Qt takes as blanks.
    int wrong = 0;
    for (char32_t u = 1; u <= 0xFFFF; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QChar c{char16_t(u)};
        const QString kod = QString(c) + QString::fromUtf16(u"с900-0002") + QString(c);
        if (T::IsSpecialResurs(kod) != c.isSpace() && ++wrong <= 5)
            ADD_FAILURE() << "U+" << std::hex << unsigned(u);
        // And whatever character stands in any place of it, it is special
        // where it equals a special code in any case.
        for (const char16_t* special : {u"х90-0001", u"с900-0001", u"с900-0002"}) {
            const QString code = QString::fromUtf16(special);
            for (qsizetype at = 0; at < code.size(); ++at) {
                QString changed = code;
                changed[at] = c;
                const bool expected = changed.compare(QString::fromUtf16(u"х90-0001"), Qt::CaseInsensitive) == 0 ||
                                      changed.compare(QString::fromUtf16(u"с900-0001"), Qt::CaseInsensitive) == 0 ||
                                      changed.compare(QString::fromUtf16(u"с900-0002"), Qt::CaseInsensitive) == 0;
                if (T::IsSpecialResurs(changed) != expected && ++wrong <= 5)
                    ADD_FAILURE() << "U+" << std::hex << unsigned(u) << " at " << at;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The bytes of a result's text worked out without formatting it are the
// text's, wherever they are worked out; they are for the values a price has.
TEST(TForm1CalcTexts, ValueBytesAreTheTextsOfAResult)
{
    const auto check = [](long double value, int digits) {
        char bytes[32];
        const int n = TForm1CalcTexts::WriteValueBytes(value, digits, bytes);
        if (n >= 0) {
            EXPECT_EQ(QByteArray(bytes, n), TForm1Texts::ResultText(value, digits).toLatin1())
                << double(value) << " to " << digits;
        }
        return n >= 0;
    };
    const struct {
        long double value;
        int digits;
        bool workedOut;
    } cases[] = {
        {0, 2, true},
        {9.9e-9L, 2, true},               // below 1e-8: empty
        {-1e-8L, 2, true},                // "-0": a negative rounded to nothing keeps its sign
        {0.004L, 2, true},                // "0"
        {-0.004L, 2, true},               // "-0"
        {0.005L, 2, true},                // a half up
        {1.005L, 2, true},                // 1.00499999...: a half by the 1e-10 rule
        {-2.675L, 2, true},               // a half away from zero
        {0.125L, 2, true},                // "0.13"
        {12.5L, 2, true},                 // "12.5"
        {100, 2, true},                   // "100"
        {199.999L, 2, true},              // "200"
        {0.99999999999999999L, 2, true},  // 15 nines round up to one
        {-0.99999999999999999L, 2, true}, // to minus one
        {7.00000000000005L, 2, true},     // a fraction of 13 leading zeros
        {1234567.891L, 0, true},          // no decimals
        {0.1234567L, 6, true},            // high precision
        {1e-7L, 8, true},                 // "0.0000001"
        {123456789012.345L, 3, true},
        {99999999999999.9L, 1, true}, // 14 integer digits, one place printed
        {999999999999999.4L, 0, true},
        {1e15L, 0, false},             // 16 integer digits
        {12345678901234.5L, 2, false}, // fewer places printed than rounded to
        {1.5L, -1, false},
        {1.5L, 15, false},
        {std::numeric_limits<long double>::infinity(), 2, false},
        {std::numeric_limits<long double>::quiet_NaN(), 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check(c.value, c.digits), c.workedOut) << double(c.value) << " to " << c.digits;
    // Prices of every size, cents and their halves, at the roundings the closing takes.
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> exponent(-9, 12);
    for (int i = 0; i < 200000; ++i) {
        const int digits = int(random() % 9);
        long double value = std::pow(10.0L, exponent(random)) * (random() % 2 ? 1 : -1);
        if (i % 4 == 1) // a cent's half
            value = (std::floor(value * 100) + 0.5L) / 100;
        if (i % 4 == 2) // a whole number of places
            value = std::floor(value * 1000) / 1000;
        ASSERT_TRUE(check(value, digits) || std::fabs(value) >= std::pow(10.0L, 14 - digits))
            << double(value) << " to " << digits;
    }
}

} // namespace calc_texts_test
