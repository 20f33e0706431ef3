#include "core/Commutils.h"
#include "core/AnsiStrings.h"
#include "core/DeclaredTable.h"
#include "core/TSortCode.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using core_test::ansi;

TEST(AnsiStringsTest, OrderOfPairs)
{
    // Each pair: the first text sorts before the second.
    const char* before[][2] = {
        {"а", "Б"},                                  // letters compare alphabetically whatever the case
        {"А", "б"},     {"а", "А"},                  // equal letters: the small one first
        {"Е", "ё"},                                  // "Ё" with "Е": only the second level tells them apart
        {"ё", "Ж"},     {"ёж", "ежа"},               // a prefix first, "ё" counts as "е"
        {"ежа", "ёжб"}, {"ёлка", "Ель"}, {"z", "а"}, // Latin before Cyrillic
        {"9", "a"},                                  // digits before letters
        {"1", "9"},     {"01", "1"},     {" ", "!"}, // blanks before punctuation
        {"-", " "},                                  // dashes before blanks
        {"!", "+"},                                  // punctuation before "+<=>"
        {"=", "0"},     {"я", "яя"},     {"abc", "abd"}, {"ABC", "abd"},
        {"г", "ґ"}, // the Ukrainian letter after its nearest Russian one
        {"ґ", "д"},     {"и", "і"},      {"і", "й"},     {"\t", "-"}, // control characters first
    };
    for (const auto& p : before) {
        EXPECT_LT(AnsiCompareStr(ansi(p[0]), ansi(p[1])), 0) << p[0] << " < " << p[1];
        EXPECT_GT(AnsiCompareStr(ansi(p[1]), ansi(p[0])), 0) << p[1] << " > " << p[0];
    }
    EXPECT_EQ(AnsiCompareStr(ansi("Смета"), ansi("Смета")), 0);
    EXPECT_EQ(AnsiCompareStr(QByteArray(), QByteArray()), 0);
    EXPECT_LT(AnsiCompareStr(QByteArray(), ansi("a")), 0);
}

TEST(AnsiStringsTest, OrderIsTotalOverSingleBytes)
{
    // Different bytes never compare equal, and the order is antisymmetric.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const char x = static_cast<char>(a);
            const char y = static_cast<char>(b);
            const int c = AnsiCompareStr(QByteArrayView(&x, 1), QByteArrayView(&y, 1));
            ASSERT_EQ(c == 0, a == b) << a << " " << b;
            ASSERT_EQ(c, -AnsiCompareStr(QByteArrayView(&y, 1), QByteArrayView(&x, 1)));
        }
    }
}

TEST(AnsiStringsTest, CaseMapping)
{
    const char* pairs[][2] = {
        {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"abcxyz", "ABCXYZ"},
        {"ґєіїўђѓјљњќћџѕ", "ҐЄІЇЎЂЃЈЉЊЌЋЏЅ"},
        {"12-№«»", "12-№«»"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(AnsiUpperCase(ansi(p[0])), ansi(p[1])) << p[0];
        EXPECT_EQ(AnsiLowerCase(ansi(p[1])), ansi(p[0])) << p[1];
    }
    // The micro sign has no capital in 1251 and stays.
    EXPECT_EQ(AnsiUpperByte(0xB5), 0xB5);
}

bool before(const TSortCode& a, const TSortCode& b)
{
    return a < b && !(b < a);
}

TEST(TSortCodeTest, NaturalOrder)
{
    const char* pairs[][2] = {
        {"2", "10"},
        {"a2", "a10"},
        {"1-2", "1-10"},
        {"9", "a"},
        {"01", "1"},
        {"1", "1a"},
        {"", "0"},
        {"1.9", "1.10"},
        {"01-01-001-01", "01-01-001-2"},
        {"1a", "1b"},
        {"12345678901", "12345678902"},
        {"99999999999", "100000000000"},
        {"0001", "2"},
        {"a", "B"},
    };
    for (const auto& p : pairs)
        EXPECT_TRUE(before(TSortCode(QByteArray(p[0])), TSortCode(QByteArray(p[1])))) << p[0] << " < " << p[1];

    // Equal codes and two empty codes are not before each other.
    for (const char* c : {"", "1-2", "а"}) {
        const TSortCode k{QByteArray(c)};
        EXPECT_FALSE(k < k) << c;
        EXPECT_TRUE(k <= k && k >= k && k == k) << c;
    }
    EXPECT_TRUE(TSortCode(QByteArray("5")) > TSortCode(QByteArray("04")));
}

// The order of OrderBytes (ties by AnsiCompareStr) is the order of Less for
// every pair of a set of codes: letters of both cases and alphabets, Ё,
// digit runs with leading zeros and of many digits, signs, blanks, prefixes.
TEST(TSortCodeTest, OrderBytesOrderAsKeys)
{
    const char* codes[] = {
        "",
        "0",
        "00",
        "01",
        "1",
        "1a",
        "1-2",
        "1-10",
        "01-10",
        "1-010",
        "1-1-1",
        "1 1",
        "1'1",
        "1+1",
        "1.1",
        "1,1",
        "9",
        "10",
        "a",
        "A",
        "b",
        "B",
        "ab",
        "aB",
        "Е1-1",
        "е1-1",
        "Ё1-1",
        "ё1-1",
        "Е01-01-001-01",
        "Е1-1-1-1",
        "Е60-02-003-04",
        "Ж1",
        "Я",
        "я",
        "Ї",
        "ї",
        "І",
        "Т02-01-001",
        "Т02-1",
        "Т2-",
        "ТЦ-1",
        "Ц41-1",
        "Ц41-01",
        "123456789012345678901234567890",
        "123456789012345678901234567891",
        "99999999999999999999",
        "100000000000000000000",
        "a1b2",
        "a01b2",
        "a1b02",
        "№1",
        "«1»",
        "1",
    };
    std::vector<QByteArray> ansi;
    for (const char* c : codes)
        ansi.push_back(CodePage::toAnsi(QString::fromUtf8(c)));
    for (const QByteArray& a : ansi)
        for (const QByteArray& b : ansi) {
            QByteArray ka, kb;
            ASSERT_TRUE(TSortCode::OrderBytes(a, ka));
            ASSERT_TRUE(TSortCode::OrderBytes(b, kb));
            int c = QByteArrayView(ka).compare(kb);
            if (c == 0)
                c = AnsiCompareStr(a, b);
            EXPECT_EQ(c < 0, TSortCode(a) < TSortCode(b))
                << CodePage::fromAnsi(a).toStdString() << " / " << CodePage::fromAnsi(b).toStdString();
        }
    // Runs of more digits than the length can say are refused.
    QByteArray out;
    EXPECT_FALSE(TSortCode::OrderBytes(QByteArray(70000, '7'), out));
    EXPECT_TRUE(TSortCode::OrderBytes(QByteArray(70000, '0') + "7", out));
}

TEST(TSortCodeTest, DecimalFractionsAfterSeparators)
{
    const QByteArray seps(",.");
    const char* pairs[][2] = {
        {"1.05", "1.5"}, {"1,10", "1,9"}, {"1.5", "1.55"}, {"2.9", "10.1"}, {"1-05", "1-5"},
    };
    for (const auto& p : pairs)
        EXPECT_TRUE(before(TSortCode(QByteArray(p[0]), seps), TSortCode(QByteArray(p[1]), seps)))
            << p[0] << " < " << p[1];
    // 0.5 and 0.50 are equal in value: the texts decide.
    EXPECT_TRUE(before(TSortCode(QByteArray("1.5"), seps), TSortCode(QByteArray("1.50"), seps)));
    // Both keys need separators for fractions.
    EXPECT_TRUE(before(TSortCode(QByteArray("1.5"), seps), TSortCode(QByteArray("1.10"), seps)) == false);
    EXPECT_TRUE(before(TSortCode(QByteArray("1.5")), TSortCode(QByteArray("1.10"))));
}

TEST(TSortCodeTest, SortsAsMapKey)
{
    std::map<TSortCode, int> m;
    for (const char* c : {"10", "1-10", "2", "1-2", "1", "a1", "01"})
        m[TSortCode(QByteArray(c))] = 0;
    QList<QByteArray> order;
    for (const auto& [k, v] : m)
        order.append(k.Code());
    EXPECT_EQ(order, (QList<QByteArray>{"01", "1", "1-2", "1-10", "2", "10", "a1"}));
}

TEST(CommutilsTest, BlanksAndCharacters)
{
    EXPECT_EQ(CompressBlanks(QByteArray("  a   b  "), false), QByteArray(" a b "));
    EXPECT_EQ(CompressBlanks(QByteArray("a\r\n b"), true), QByteArray("a b"));
    EXPECT_EQ(CompressBlanks(QByteArray("a\r\n b"), false), QByteArray("a\r\n b"));
    EXPECT_EQ(CompressBlanks(QStringLiteral("x  \n y"), true), QStringLiteral("x y"));
    EXPECT_EQ(TrimRightBlanks(QByteArray("a b  ")), QByteArray("a b"));
    EXPECT_EQ(TrimRightBlanks(QByteArray("   ")), QByteArray());
    EXPECT_EQ(TrimRightBlanks(QByteArray("a\t")), QByteArray("a\t"));
    EXPECT_EQ(RemoveChar(QByteArray("1-2-3"), '-'), QByteArray("123"));
    EXPECT_EQ(RemoveChars(QByteArray("(1, 2)"), "(), "), QByteArray("12"));
    QByteArray s("1,5,7");
    ReplaceCharInPlace(s, '.', ',');
    EXPECT_EQ(s, QByteArray("1.5.7"));
}

TEST(CommutilsTest, CheckNumberStrNormalises)
{
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"1,50", "1.5"},
        {"  +0012  ", "12"},
        {"-.5", "-0.5"},
        {"1 000,0", "1000"},
        {"1\xC2\xA0"
         "000,0",
         "1000"}, // non-breaking space
        {"1,5E2", "150"},
        {"5E-1", "0.5"},
        {"12.5e-3", "0.0125"},
        {"-12.5e-3", "-0.0125"},
        {"0.05E3", "50"},
        {"1E+05", "100000"},
        {"1.E2", "100"},
        {"1E30", "1000000000000000000000000000000"},
        {"-0,00", "ZERO"},
        {"000", "ZERO"},
        {"0E5", "ZERO"},
        {"abc", "DEF"},
        {"-", "DEF"},
        {"", "DEF"},
        {" \t ", "DEF"},
        {"007.500", "7.5"},
        {"10", "10"},
        {"100.", "100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckNumberStr(QString::fromUtf8(c.source), QStringLiteral("ZERO"), QStringLiteral("DEF")),
                  QString::fromLatin1(c.expected))
            << c.source;
        EXPECT_EQ(CheckNumberStr(CodePage::toAnsi(QString::fromUtf8(c.source)), QByteArray("ZERO"), QByteArray("DEF")),
                  QByteArray(c.expected))
            << c.source;
    }
    EXPECT_EQ(CheckNumberStr(QByteArray(), QByteArray("0.0"), QByteArray("0.0")), QByteArray("0.0"));
}

TEST(CommutilsTest, CheckNumberStrRefusesBadNumbers)
{
    for (const char* bad : {"12a", "1.2.3", "E5", "1E0", "1E31", "1E-31", "1E", "--1", "1-", "1e2.5", "x1", "nine"}) {
        try {
            CheckNumberStr(QString::fromLatin1(bad), QStringLiteral("0"), QStringLiteral("0"));
            ADD_FAILURE() << "no exception for " << bad;
        } catch (const EBaseLocExcept& e) {
            EXPECT_EQ(e.Message(), QStringLiteral(" Недопустимое число ") + QString::fromLatin1(bad));
        }
        EXPECT_THROW(CheckNumberStr(QByteArray(bad), QByteArray("0"), QByteArray("0")), EBaseLocExcept) << bad;
    }
}

TEST(CommutilsTest, CompareNamesNatural)
{
    struct Case {
        const char* a;
        const char* b;
        bool ignoreCase, dropControl, dropPunctuation, mapLookAlikes, dropDashes, dropQuotes;
        int sign; // expected sign of the result
    };
    const Case cases[] = {
        {"Бетон", "бетон", false, false, false, false, false, false, 1},
        {"Бетон", "бетон", true, false, false, false, false, false, 0},
        {"«Бетон»", "\"БЕТОН\"", true, false, false, false, false, true, 0},
        {"«Бетон»", "\"БЕТОН\"", true, false, false, false, false, false, 1},
        {"Сталь", "Cталь", false, false, false, true, false, false, 0}, // Latin C
        {"Сталь", "Cталь", false, false, false, false, false, false, 1},
        {"ор", "op", false, false, false, true, false, false, 0}, // Latin small o, p
        {"ор", "op", true, false, false, true, false, false, 0},
        {"Бетон, М-200.", "Бетон М200", false, false, true, false, true, false, 0},
        {"Бетон М–200", "Бетон М200", false, false, false, false, true, false, 0}, // en dash
        {"a\r\nb", "ab", false, true, false, false, false, false, 0},
        {"a\xC2\xA0"
         "b",
         "ab", false, true, false, false, false, false, 0},
        {"Арматура", "Бетон", true, true, true, true, true, true, -1},
    };
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(sign(CompareNamesNatural(a, b, c.ignoreCase, c.dropControl, c.dropPunctuation, c.mapLookAlikes,
                                           c.dropDashes, c.dropQuotes)),
                  c.sign)
            << c.a << " / " << c.b;
        EXPECT_EQ(sign(CompareNamesNatural(CodePage::toAnsi(a), CodePage::toAnsi(b), c.ignoreCase, c.dropControl,
                                           c.dropPunctuation, c.mapLookAlikes, c.dropDashes, c.dropQuotes)),
                  c.sign)
            << c.a << " / " << c.b;
    }
}

} // namespace
