/*
 * Checks how a transport tariff is worked out from weighted elements, compared with its stored
 * text, looked up by region and turned into the cost of a material. The first two tests work on
 * plain values; the last two build a small ktr.dbf in a temporary folder through MakeKtr and pass
 * the open table to the lookup or the cost check. Both of those depend on the same choice of row:
 * the region's own calculation first, then the one whose region is "*".
 */
#include "transport/KtrTarif.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <array>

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
    // Each element gives share * tariff / 100, rounded to 2 places before the sum: 60% of 100 is
    // 60, 40% of 150.555 is 60.222 and counts as 60.22, together 120.22. A group whose shares
    // don't make 100 sets the error but still adds its parts: 5 + 10 + 9 = 24. With several such
    // groups the error names the last.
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
    // The stored text is compared as a number, so blanks around it and trailing zeros don't
    // matter, while 120.2 differs from 120.22.
    const transport::KtrTarif computed{120.22L, {}};
    EXPECT_TRUE(transport::IsKtrTarifValid("120.22", computed));
    EXPECT_TRUE(transport::IsKtrTarifValid(" 120.2200 ", computed));
    EXPECT_FALSE(transport::IsKtrTarifValid("120.2", computed));
    // An empty text agrees with a tariff of 0, and KtrTarifText writes 0 as an empty text in turn.
    EXPECT_TRUE(transport::IsKtrTarifValid("", transport::KtrTarif{}));
    // The numbers agree here, but an error in the computed tariff is enough to make the stored one
    // invalid.
    EXPECT_FALSE(transport::IsKtrTarifValid("24", transport::KtrTarif{24, QStringLiteral("x")}));
    EXPECT_EQ(transport::KtrTarifText(0), QString());
    EXPECT_EQ(transport::KtrTarifText(120.22L), QStringLiteral("120.22"));
    // The text keeps at most 7 decimals, rounded: 0.123456789 becomes 0.1234568.
    EXPECT_EQ(transport::KtrTarifText(0.123456789L), QStringLiteral("0.1234568"));
}

// A ktr.dbf in `dir` of rows ID, KTR, RAYON, VID, TR_RASHOD, KTRVR_IND active.
void MakeKtr(dbf::Table& t, const testing_support::TempDir& dir, std::initializer_list<std::array<const char*, 5>> rows)
{
    QList<dbf::FieldDef> fields;
    // Only names and widths come from the schema; each field is made as character type, so a
    // tariff such as 10.005 is stored as the text given.
    for (const schema::Field& f : schema::table(schema::TableId::Ktr).fields)
        fields.append({QString::fromLatin1(f.name), 'C', f.width, 0, 0});
    dbf::createTable(dir.file(QStringLiteral("ktr.dbf")), fields);
    t.SetDatabaseName(dir.path());
    t.SetTableName(QStringLiteral("ktr.dbf"));
    t.Open();
    // The declared tags, unless the schema's tag provider gave them already.
    QStringList present;
    // Only the names found in the table are put in upper case, so the check below relies on the
    // schema declaring its tag names in upper case.
    for (const dbf::IndexDef& def : t.IndexDefs())
        present << def.name.toUpper();
    for (const auto& tag : schema::table(schema::TableId::Ktr).tags)
        if (!present.contains(QString::fromLatin1(tag.name)))
            t.AddIndex(QString::fromLatin1(tag.name), QString::fromLatin1(tag.expression));
    for (const auto& r : rows) {
        t.Append();
        t.FieldByName(u"ID").SetAsString(r[0]);
        t.FieldByName(u"KTR").SetAsString(r[1]);
        t.FieldByName(u"RAYON").SetAsString(r[2]);
        // The source literals are UTF-8 and the table holds OEM text, so the Cyrillic letter has
        // to be converted before it is stored.
        t.FieldByName(u"VID").SetAsString(CodePage::toOem(QString::fromUtf8(r[3])));
        t.FieldByName(u"TR_RASHOD").SetAsString(r[4]);
        t.Post();
    }
    t.SetIndexName(QStringLiteral("KTRVR_IND"));
}

TEST(KtrTarif, ARegionsOwnCalculationComesBeforeTheOneForEveryRegion)
{
    // Declared before the table, so the table is destroyed first if the test leaves early.
    testing_support::TempDir dir;
    dbf::Table t;
    MakeKtr(t, dir,
            {{"1", "5", "*", "И", ""}, {"2", "5", "12", "И", ""}, {"3", "5", "7", "А", ""}, {"4", "6", "*", "И", ""}});
    struct Case {
        const char* number;
        const char* rayon;
        const char* id; // nullptr: none
    };
    // Number 5 has its own row for region 12, so ID 2 wins over the general ID 1. For region 7 the
    // only row of its own has VID "А" instead of "И" and is passed over, which leaves ID 1. Number
    // 6 has just the general row, and number 7 has none.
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

TEST(KtrTarif, TransportCostsOfAMaterialFollowTheRegionsTariffAndTheMass)
{
    testing_support::TempDir dir;
    dbf::Table t;
    MakeKtr(t, dir, {{"1", "5", "*", "И", "10.005"}, {"2", "5", "12", "И", "20"}, {"3", "8", "12", "И", "0.001"}});
    struct Case {
        const char* what;
        const char* number;
        const char* rayon;
        int regionIndex;
        long double mass;
        const char* unit;
        bool ok;
        long double tr, p;
        const char* line; // "": none
    };
    // The cost is the tariff, rounded to 2 places, times the mass in tonnes. In the second case
    // region 7 falls back to the "*" row: 10.005 becomes 10.01, 500 kg is 0.5 t, and the product
    // 5.005 is expected as tr = 5.01 but p = 5.005, unrounded. A missing number is reported for
    // region index 0 and not for 1, while a calculation that isn't found is reported even at index
    // 3. The tariff 0.001 rounds to 0 and fails without a line.
    const Case cases[] = {
        {"own region, tonnes", "5", "12", 0, 2, "т", true, 40, 40, ""},
        {"every region's, kilograms, tariff to 2 places", "5", "7", 0, 500, "кг", true, 5.01L, 5.005L, ""},
        {"no number", " ", "12", 0, 2, "т", false, 0, 0, "1: С101-0001 Не задан номер транспортной калькуляции.\n"},
        {"no number, a later region: no line", "", "12", 1, 2, "т", false, 0, 0, nullptr},
        {"no mass", "5", "12", 0, 0, "т", false, 0, 0, "1: С101-0001 Масса брутто не задана.\n"},
        {"no such calculation, any region", "9", "12", 3, 2, "т", false, 0, 0,
         "1: С101-0001 Код транспортной калькуляции 9 не найден в справочнике калькуляций для района 12.\n"},
        {"a tariff that rounds to 0", "8", "12", 0, 2, "т", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transport::TransportParams in;
        in.regionIndex = c.regionIndex;
        in.rayon = c.rayon;
        in.displayCode = QStringLiteral("С101-0001");
        in.number = QString::fromUtf8(c.number);
        in.mass = c.mass;
        in.massUnit = QString::fromUtf8(c.unit);
        // With c2 at 100 and percent on, the expected p has the same figure as the cost before
        // rounding.
        in.c2 = 100;
        in.percent = true;
        // Starting from -1 shows that the failing cases set both results to 0 and don't leave them
        // as they were.
        long double tr = -1, p = -1;
        QStringList lines;
        int counter = 0;
        EXPECT_EQ(transport::CheckTransportParams(t, in, tr, p, &lines, counter), c.ok);
        EXPECT_NEAR(double(tr), double(c.tr), 1e-9);
        EXPECT_NEAR(double(p), double(c.p), 1e-9);
        // A null line and an empty one both mean that nothing is reported; the counter must then
        // stay at 0. A reported line takes the raised counter as its number, hence the "1:" in the
        // expected texts.
        if (c.line && *c.line) {
            EXPECT_EQ(lines, QStringList{QString::fromUtf8(c.line)});
            EXPECT_EQ(counter, 1);
        } else {
            EXPECT_TRUE(lines.isEmpty());
            EXPECT_EQ(counter, 0);
        }
    }
    t.Close();
}

} // namespace
