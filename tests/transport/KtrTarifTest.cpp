#include "transport/KtrTarif.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

namespace {

using transport::ElementShare;

TEST(KtrTarif, SharesWeighTheElementsTariffsGroupByGroup)
{
    struct Case {
        const char* what;
        QList<ElementShare> elements;
        long double tarif;
        QString error;
    };
    const Case cases[] = {
        {"whole group, parts rounded", {{"1", "60", "100"}, {"1", "40", "150.555"}}, 120.22L, {}},
        {"no elements", {}, 0, {}},
        {"trailing blanks of a group aside",
         {{"1  ", "50", "10"}, {"1", "50", "20"}, {"2", "100", "1.005"}},
         16.01L,
         {}},
        {"a broken group still counts",
         {{"1", "50", "10"}, {"1", "50", "20"}, {"2", "90", "10"}},
         24,
         QStringLiteral("Сумма долей поставки группы \"2\" не равна 100%.")},
        {"the last broken group is named",
         {{"3", "10", "10"}, {"4", "10", "10"}},
         2,
         QStringLiteral("Сумма долей поставки группы \"4\" не равна 100%.")},
        {"empty texts count as 0",
         {{"", "", "5"}},
         0,
         QStringLiteral("Сумма долей поставки группы \"\" не равна 100%.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const transport::KtrTarif t = transport::CalcKtrTarif(c.elements);
        EXPECT_NEAR(double(t.value), double(c.tarif), 1e-9);
        EXPECT_EQ(t.error, c.error);
    }
}

TEST(KtrTarif, AStoredTariffIsValidWhenItAgreesWithWholeGroups)
{
    const transport::KtrTarif computed{120.22L, {}};
    EXPECT_TRUE(transport::IsKtrTarifValid("120.22", computed));
    EXPECT_TRUE(transport::IsKtrTarifValid(" 120.2200 ", computed));
    EXPECT_FALSE(transport::IsKtrTarifValid("120.2", computed));
    EXPECT_TRUE(transport::IsKtrTarifValid("", transport::KtrTarif{}));
    EXPECT_FALSE(transport::IsKtrTarifValid("24", transport::KtrTarif{24, QStringLiteral("x")}));
    EXPECT_EQ(transport::KtrTarifText(0), QString());
    EXPECT_EQ(transport::KtrTarifText(120.22L), QStringLiteral("120.22"));
    EXPECT_EQ(transport::KtrTarifText(0.123456789L), QStringLiteral("0.1234568"));
}

TEST(KtrTarif, ARegionsOwnCalculationComesBeforeTheOneForEveryRegion)
{
    testing_support::TempDir dir;
    QList<dbf::FieldDef> fields;
    for (const schema::Field& f : schema::table(schema::TableId::Ktr).fields)
        fields.append({QString::fromLatin1(f.name), 'C', f.width, 0, 0});
    dbf::createTable(dir.file(QStringLiteral("ktr.dbf")), fields);
    dbf::Table t;
    t.SetDatabaseName(dir.path());
    t.SetTableName(QStringLiteral("ktr.dbf"));
    t.Open();
    for (const auto& tag : schema::table(schema::TableId::Ktr).tags)
        t.AddIndex(QString::fromLatin1(tag.name), QString::fromLatin1(tag.expression));
    const char* const rows[][4] = {
        {"1", "5", "*", "И"}, {"2", "5", "12", "И"}, {"3", "5", "7", "А"}, {"4", "6", "*", "И"}};
    for (const auto& r : rows) {
        t.Append();
        t.FieldByName(u"ID").SetAsString(r[0]);
        t.FieldByName(u"KTR").SetAsString(r[1]);
        t.FieldByName(u"RAYON").SetAsString(r[2]);
        t.FieldByName(u"VID").SetAsString(CodePage::toOem(QString::fromUtf8(r[3])));
        t.Post();
    }
    t.SetIndexName(QStringLiteral("KTRVR_IND"));
    struct Case {
        const char* number;
        const char* rayon;
        const char* id; // nullptr: none
    };
    const Case cases[] = {{"5", "12", "2"}, {"5", "7", "1"}, {"5", "*", "1"}, {"6", "12", "4"}, {"7", "12", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE((QByteArray(c.number) + "/" + c.rayon).constData());
        const bool found = transport::FindKtrForRayon(t, c.number, c.rayon);
        EXPECT_EQ(found, c.id != nullptr);
        if (found) {
            EXPECT_EQ(t.FieldByName(u"ID").AsString(), c.id);
        }
    }
    t.Close();
}

} // namespace
