// The prices of local materials in a zone on small tables: an estimate price
// typed gives the coefficient over the region's base price, rounded half away
// from zero to two decimals; an empty or zero base price and a value that is
// not a number or is longer than six characters are refused with nothing
// written; a code added with its price, and deleted. Values worked by hand.

#include "references/TZoneAbcPrices.h"

#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/Table.h"
#include "references/Scripts.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class ZoneAbcPrices : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installSchemaTagProvider(); }
    void SetUp() override
    {
        dll = bindLibraryIn(dir.path());
        ASSERT_NE(dll, nullptr);
        const QByteArray a = CodePage::toOem(u"А");
        // Codes 1 (base 100), 2 (base 300), 3 (no base in region 01), 4 (base 0), 5 (base 200, not in the zone).
        dbf_test::makeTable(dir.path() + QStringLiteral("/z_poz_a.dbf"),
                            {"TIP:C:1", "SBOR:C:3", "C5_R01:C:3", "C5_R02:C:3"},
                            {{a, key("1"), packed("100"), packed("7")},
                             {a, key("2"), packed("300"), packed("7")},
                             {a, key("3"), QByteArray("\x11\x11\x11"), packed("7")},
                             {a, key("4"), packed("0"), packed("7")},
                             {a, key("5"), packed("200"), packed("7")}});
        dbf_test::makeTable(dir.path() + QStringLiteral("/01-1.dbf"),
                            {"TIP:C:1", "SBOR:C:3", "SBOR_DO:C:3", "INDEX_1:C:3"},
                            {{a, key("1"), QByteArray("\x11\x11\x11"), packed("1.0")},
                             {a, key("2"), QByteArray("\x11\x11\x11"), packed("1.0")},
                             {a, key("3"), QByteArray("\x11\x11\x11"), packed("1.0")},
                             {a, key("4"), QByteArray("\x11\x11\x11"), packed("1.0")}});
        const QList<WDbfFile::IndexDefinition> ts = {
            {QStringLiteral("TS_INDEX"), QStringLiteral("TIP+SBOR"), QString()}};
        ASSERT_TRUE(WDbfFile().OpenEx(prices, dir.path() + QStringLiteral("/z_poz_a.dbf"), 0, true, ts,
                                      QStringLiteral("TS_INDEX")));
        ASSERT_TRUE(
            WDbfFile().OpenEx(zone, dir.path() + QStringLiteral("/01-1.dbf"), 0, true, ts, QStringLiteral("TS_INDEX")));
    }
    void TearDown() override
    {
        WDbfFile().Close(zone);
        WDbfFile().Close(prices);
        TCommonDLL::SetProgramDir(QString());
    }
    QByteArray key(const char* digits) const { return dll->Upacks_u(QByteArray(digits).rightJustified(6, ' ')); }
    QByteArray packed(const char* text) const { return dll->Upacks_u(QByteArray(text).leftJustified(6, ' ')); }
    TZoneAbcPrices prices01() { return TZoneAbcPrices(*dll, *zone, *prices, QStringLiteral("01")); }
    // The stored coefficient of a code, unpacked.
    QString coefficient(const char* digits)
    {
        if (!zone->FindKey({CodePage::toOem(u"А"), key(digits)}))
            return QStringLiteral("<none>");
        return QString::fromLatin1(dll->Upacks_r(zone->FieldByName("INDEX_1").AsString(), 6)).trimmed();
    }
    QString base(const char* digits)
    {
        if (!prices->FindKey({CodePage::toOem(u"А"), key(digits)}))
            return QStringLiteral("<none>");
        return QString::fromLatin1(dll->Upacks_r(prices->FieldByName("C5_R01").AsString(), 6)).trimmed();
    }

    TempDir dir;
    std::unique_ptr<TCommonDLL> dll;
    WDbfFile::TablePtr zone, prices;
};

} // namespace

TEST_F(ZoneAbcPrices, ATypedPriceGivesTheCoefficientRoundedAndReadsBack)
{
    const struct {
        const char* code;
        const char* typed;
        const char* coefficient; // stored
        const char* shown;       // the estimate price read back
    } cases[] = {
        {"1", "250", "2.5", "250"},   // 250 / 100
        {"2", "250", "0.83", "249"},  // 250 / 300 = 0.8333: 0.83 x 300 = 249
        {"1", "83.5", "0.84", "84"},  // 0.835, half away from zero (cut would give 0.83)
        {"1", "83,4", "0.83", "83"},  // a comma as the point; 0.834
        {"2", "1000", "3.33", "999"}, // 1000 / 300 = 3.333
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(prices01().SetPrice(key(c.code), QString::fromLatin1(c.typed)).isEmpty()) << c.typed;
        EXPECT_EQ(coefficient(c.code), QString::fromLatin1(c.coefficient)) << c.typed;
        ASSERT_TRUE(zone->FindKey({CodePage::toOem(u"А"), key(c.code)}));
        EXPECT_EQ(prices01().EstimatePrice(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(prices01().VisibleCode(), QStringLiteral("А") + QString::fromLatin1(c.code));
    }
}

TEST_F(ZoneAbcPrices, ValuesThatCannotGiveACoefficientAreRefusedAndNothingIsWritten)
{
    const QByteArray before = readFile(dir.path() + QStringLiteral("/01-1.dbf"));
    const struct {
        const char* code;
        const char* typed;
        const char16_t* says; // the boxes, joined by "|"
    } cases[] = {
        {"3", "250", u"Значение не найдено"},                       // no base in the region
        {"4", "250", u"Значение не найдено"},                       // a base of 0
        {"7", "250", u"непредвиденная ошибка|Значение не найдено"}, // no base record at all
        {"1", "1234567", u"Значение \"1234567\" не помещается в поле Сметная цена"},
        {"1", "12a", u"Значение \"12a\" поля Сметная цена не является числом"},
        {"1", "-5", u"Значение \"-5\" поля Сметная цена не может быть отрицательным"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(prices01()
                        .SetPrice(key(c.code), QString::fromLatin1(c.typed))
                        .join(u'|')
                        .contains(QString::fromUtf16(c.says)))
            << c.code << " " << c.typed;
    EXPECT_EQ(prices01().SetCoefficient(key("7"), QStringLiteral("2")), QStringLiteral("непредвиденная ошибка"))
        << "no zone row";
    EXPECT_EQ(prices01().SetCoefficient(key("1"), QStringLiteral("1234567")),
              QStringLiteral("Значение \"1234567\" не помещается в поле Коэффициент"));
    EXPECT_EQ(prices01().SetCoefficient(key("1"), QStringLiteral("abc")),
              QStringLiteral("Значение \"abc\" поля Коэффициент не является числом"));
    EXPECT_EQ(readFile(dir.path() + QStringLiteral("/01-1.dbf")), before);
    EXPECT_TRUE(prices01().SetCoefficient(key("1"), QStringLiteral("2,25")).isEmpty());
    EXPECT_EQ(coefficient("1"), QStringLiteral("2.25"));
}

TEST_F(ZoneAbcPrices, AnEmptyPriceClearsTheCoefficient)
{
    // Code 1: coefficient 1.0 over a base of 100; blanks typed are empty too.
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(prices01().SetCoefficient(key("1"), QStringLiteral("1.0")).isEmpty());
        EXPECT_TRUE(prices01().SetPrice(key("1"), QString::fromLatin1(typed)).isEmpty());
        ASSERT_TRUE(zone->FindKey({CodePage::toOem(u"А"), key("1")}));
        EXPECT_EQ(zone->FieldByName("INDEX_1").AsString(), packed("")) << "six packed blanks";
        EXPECT_EQ(prices01().EstimatePrice(), QString()) << "the cell shows no price";
        EXPECT_EQ(base("1"), QStringLiteral("100")) << "the base price stays";
    }
}

TEST_F(ZoneAbcPrices, ACodeIsAddedWithItsPriceAndDeletedWithoutItsBasePrice)
{
    // Not in z_poz_a: the price becomes the base price, the coefficient 1.0.
    EXPECT_TRUE(prices01().Add(key("6"), QStringLiteral("150")).isEmpty());
    EXPECT_EQ(base("6"), QStringLiteral("150"));
    EXPECT_EQ(coefficient("6"), QStringLiteral("1.0"));
    ASSERT_TRUE(prices->FindKey({CodePage::toOem(u"А"), key("6")}));
    EXPECT_EQ(prices->FieldByName("C5_R02").AsString(), QByteArray("\x11\x11\x11")) << "other regions empty";
    // A base price of 200: 300 / 200.
    EXPECT_TRUE(prices01().Add(key("5"), QStringLiteral("300")).isEmpty());
    EXPECT_EQ(coefficient("5"), QStringLiteral("1.5"));
    EXPECT_EQ(base("5"), QStringLiteral("200"));
    // Already in the zone.
    EXPECT_EQ(prices01().Add(key("1"), QStringLiteral("300")), QStringLiteral("Такое значение уже есть"));
    EXPECT_EQ(coefficient("1"), QStringLiteral("1.0"));
    // Deleted: the zone row goes, the base price stays.
    EXPECT_TRUE(prices01().Delete(key("5")));
    EXPECT_EQ(coefficient("5"), QStringLiteral("<none>"));
    EXPECT_EQ(base("5"), QStringLiteral("200"));
    EXPECT_FALSE(prices01().Delete(key("5")));
}
