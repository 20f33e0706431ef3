// The global accruals read from a base's accruals table laid out by the tests
// in the dictionaries folder (DOP/h00_*.dbf), texts stored in 866.

#include "corrections/TGlobalNachisl.h"

#include "CatalogueLayout.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace corrections_test;
using testing_support::ScopedScriptedUi;

// One record as UTF-8 text. h is the whole H_ value, a letter followed by the number.
struct Row {
    const char* h;
    const char* naim;
    const char* shortNaim;
    const char* typeValue;
    const char* daNet;
};

// Lays out the table and fills it row by row. With currentFormat false the fields SHORT_NAIM and
// TYPE_VALUE do not exist, and the two matching members of a Row are not used.
void writeTable(const QString& path, bool currentFormat, const QList<Row>& rows)
{
    QList<dbf::FieldDef> fields = {C("H_", 4), C("NAIM", 40), C("DA_NET", 1)};
    if (currentFormat)
        fields << C("SHORT_NAIM", 20) << C("TYPE_VALUE", 2);
    // The DOP folder does not exist yet, as the fixture only names the dictionaries folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    dbf::createTable(path, fields);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const Row& r : rows) {
        t.Append();
        t.FieldByName("H_").SetAsText(QString::fromUtf8(r.h));
        t.FieldByName("NAIM").SetAsText(QString::fromUtf8(r.naim));
        t.FieldByName("DA_NET").SetAsText(QString::fromUtf8(r.daNet));
        if (currentFormat) {
            t.FieldByName("SHORT_NAIM").SetAsText(QString::fromUtf8(r.shortNaim));
            t.FieldByName("TYPE_VALUE").SetAsText(QString::fromUtf8(r.typeValue));
        }
        t.Post();
    }
    t.Close();
}

// Nothing is opened here: a test first lays out its table under dict and then calls Open and Read,
// in that order. The base folder exists but stays empty.
class GlobalNachisl : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dict = dir.path() + "/SPR";
        base = dir.path() + "/NB";
        QDir().mkpath(base);
    }
    // Declared first and so destroyed last: the reader goes before the folder with its table is
    // removed.
    QTemporaryDir dir;
    QString dict, base;
    TGlobalNachisl nachisl;
};

// Four rows give three records. The number is what follows the first letter of H_, whichever
// alphabet the letter is from, and a row without a number is skipped without ending the reading.
TEST_F(GlobalNachisl, TheRecordsComeInTableOrderWithTheirNumberNamesAndMark)
{
    writeTable(dict + "/DOP/h00_gesn.dbf", true,
               {
                   {"Н48", "  Материальные ресурсы ", "МР", "1", "*"},
                   {"H5", "Заработная плата", "ЗП", " 2", ""}, // a Latin letter: still 5
                   {"НX", "без номера", "", "1", "*"},         // passed over
                   {"Н3", "Эксплуатация машин", "", "1", "+"},
               });
    ASSERT_TRUE(nachisl.Open(dict, QStringLiteral("G"), base));
    ASSERT_TRUE(nachisl.Read());
    // The checks below index the list, so a wrong size must stop the test here.
    ASSERT_EQ(nachisl.List.size(), 3);
    const TGlobalNachisl::HV2& mr = nachisl.List[0];
    EXPECT_EQ(mr.H, 48);
    // The names lose the blanks on both sides.
    EXPECT_EQ(mr.Naim, "Материальные ресурсы");
    EXPECT_EQ(mr.ShortNaim, "МР");
    // The field is two wide, so "1" is stored with a blank after it. That padding is dropped,
    // while a leading blank, as in the next record, is kept.
    EXPECT_EQ(mr.TypeValue, "1");
    EXPECT_TRUE(mr.DaNet);
    EXPECT_EQ(nachisl.List[1].H, 5);
    EXPECT_EQ(nachisl.List[1].TypeValue, " 2") << "as stored, not trimmed";
    EXPECT_FALSE(nachisl.List[1].DaNet);
    EXPECT_EQ(nachisl.List[2].H, 3) << "the reading goes on past a bad H_";
    EXPECT_FALSE(nachisl.List[2].DaNet) << "only \"*\" marks";
    // Closing also empties the list and resets Count, so records needed later must be copied
    // before it.
    nachisl.Close();
    EXPECT_TRUE(nachisl.List.isEmpty());
    EXPECT_EQ(nachisl.Count, 0);
}

TEST_F(GlobalNachisl, AnOutdatedTableIsWarnedOfOnceAndReadWithTypeZero)
{
    writeTable(dict + "/DOP/h00_mtsn.dbf", false, {{"Н5", "ЗП", "", "", "*"}, {"Н4", "ЗПМ", "", "", ""}});
    ScopedScriptedUi ui;
    // The box has to be announced before the call that shows it. The count is taken after both
    // Open and Read, so a second warning from either would be noticed.
    ui.messages.expect(QStringLiteral("имеет устаревший формат. Обновите его."));
    ASSERT_TRUE(nachisl.Open(dict, QStringLiteral("M"), base));
    ASSERT_TRUE(nachisl.Read());
    EXPECT_EQ(ui.messages.shown().size(), 1);
    ASSERT_EQ(nachisl.List.size(), 2);
    for (const TGlobalNachisl::HV2& v : nachisl.List) {
        // A table without TYPE_VALUE still gives records: the type is set to "0" and the short
        // name stays empty.
        EXPECT_EQ(v.TypeValue, "0");
        EXPECT_EQ(v.ShortNaim, "");
    }
}

TEST_F(GlobalNachisl, EachBaseKindHasItsTableAndAnEmptyOneGivesNothing)
{
    writeTable(dict + "/DOP/h00_loc.dbf", true, {});
    ASSERT_TRUE(nachisl.Open(dict, QStringLiteral("4"), base));
    EXPECT_TRUE(nachisl.Path().endsWith(QStringLiteral("h00_loc.dbf"))) << nachisl.Path().toStdString();
    // A table without rows is not a failure.
    EXPECT_TRUE(nachisl.Read());
    EXPECT_TRUE(nachisl.List.isEmpty());

    ScopedScriptedUi ui;
    ui.messages.expect(QStringLiteral("не найден!"));
    TGlobalNachisl missing;
    // Only h00_loc.dbf was laid out, so type G, which reads h00_gesn.dbf, finds no table.
    EXPECT_FALSE(missing.Open(dict, QStringLiteral("G"), base));
    // Reading after a failed opening still returns true with an empty list, so only the result of
    // Open tells a missing table from an empty one.
    EXPECT_TRUE(missing.Read());
    EXPECT_TRUE(missing.List.isEmpty());
}

} // namespace
