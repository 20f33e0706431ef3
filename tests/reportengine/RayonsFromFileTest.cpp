// The second region codes of a base: demo base G's table, blank and doubled
// codes, codes with trailing blanks, a second load, a missing table.

#include "reportengine/RayonsFromFile.h"

#include "core/WDbfFile.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

using testing_support::u8;

namespace {

// A rayon.dbf of (RAYON, KOD_RAYON) records, KOD_RAYON written in 866.
void writeRayons(const QString& path, const QList<std::pair<const char*, const char*>>& records)
{
    // RAYON is 10 wide and KOD_RAYON 5, so the codes of two or three characters used here leave
    // room for the blanks around them that the tests rely on.
    dbf::createTable(path, {{QStringLiteral("RAYON"), 'C', 10, 0, 0}, {QStringLiteral("KOD_RAYON"), 'C', 5, 0, 0}});
    WDbfFile::TablePtr table;
    // A failed ASSERT returns from this helper only; the calling test still goes on to its Load.
    ASSERT_TRUE(WDbfFile().Open(table, path, 0));
    // Records go in as listed, which the checks on order and on doubled codes need.
    for (auto [rayon, kod] : records) {
        table->Append();
        table->FieldByName("RAYON").SetAsText(u8(rayon));
        table->FieldByName("KOD_RAYON").SetAsText(u8(kod));
        table->Post();
    }
    // Closed here, before the caller loads the same path.
    WDbfFile().Close(table);
}

} // namespace

TEST(RayonsFromFile, DemoBaseGGivesEveryRegionItsPrintCode)
{
    const QString path = testing_support::stageDir() + QStringLiteral("/NB/DEMO_G/rayon.dbf");
    // An unstaged base fails the test rather than skipping it.
    if (!QFile::exists(path))
        FAIL() << "no demo base G staged at " << path.toStdString();
    testing_support::ScopedScriptedUi ui;
    RayonsFromFile rayons;
    rayons.Load(path);
    // python3-dbfread over the table (cp866): RAYON 01 02 03 51 52 53,
    // KOD_RAYON "01   " "02   " "03   " "01-\x92 " "02-\x92 " "03-\x92 " (0x92 is "Т").
    const std::pair<const char*, const char*> expected[] = {{"01", "01"},   {"02", "02"},   {"03", "03"},
                                                            {"51", "01-Т"}, {"52", "02-Т"}, {"53", "03-Т"}};
    // ASSERT, since the loop indexes List() by the expected count and a shorter list would be read
    // past its end.
    ASSERT_EQ(rayons.List().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(rayons.List()[i].Rayon, u8(expected[i].first)) << i;
        EXPECT_EQ(rayons.GetKodRayon(u8(expected[i].first)), u8(expected[i].second)) << expected[i].first;
    }
    EXPECT_EQ(rayons.GetKodRayon("52 "), u8("02-Т")) << "trailing blanks of the asked code";
    // QString() compares equal to any empty string, so this holds for a null or an empty result.
    EXPECT_EQ(rayons.GetKodRayon("54"), QString());
}

TEST(RayonsFromFile, BlankAndDoubledCodesAndASecondLoad)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    const QString path = dir.file(QStringLiteral("rayon.dbf"));
    // Four records: a code with blanks on both sides, a blank one, a second "01", and a RAYON with
    // blanks on both sides.
    writeRayons(path, {{"01", " А1 "}, {"02", "     "}, {"01", "Б2"}, {" 03  ", "В3"}});
    RayonsFromFile rayons;
    rayons.Load(path);
    // 4 records less the blank one; the second "01" stays in the list although the lookup never
    // reaches it.
    ASSERT_EQ(rayons.List().size(), 3u) << "the blank second code is left out";
    EXPECT_EQ(rayons.GetKodRayon("01"), u8("А1")) << "trimmed, the first of two";
    EXPECT_EQ(rayons.GetKodRayon("02"), QString());
    EXPECT_EQ(rayons.GetKodRayon("03"), u8("В3")) << "a stored code with blanks is found";
    EXPECT_EQ(rayons.GetKodRayon("03   "), u8("В3"));
    EXPECT_FALSE(rayons.IsEmpty());
    EXPECT_EQ(rayons.Front().KodRayon, u8("А1"));
    // Popping goes by table order, so the other "01" comes to the front.
    rayons.PopFront();
    EXPECT_EQ(rayons.Front().KodRayon, u8("Б2"));

    const QString other = dir.file(QStringLiteral("other.dbf"));
    writeRayons(other, {{"05", "Д5"}});
    // Б2 and В3 are still listed here; a size of 1 afterwards shows that Load replaces the list
    // instead of adding to it.
    rayons.Load(other);
    ASSERT_EQ(rayons.List().size(), 1u);
    EXPECT_EQ(rayons.GetKodRayon("01"), QString());
    EXPECT_EQ(rayons.GetKodRayon("05"), u8("Д5"));
}

TEST(RayonsFromFile, AMissingTableIsNamed)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    // Nothing creates the NB folder in the temporary directory, so the table can't be opened.
    const QString path = dir.file(QStringLiteral("NB/rayon.dbf"));
    RayonsFromFile rayons;
    // Set before Load, which shows the message while it runs.
    ui.messages.expect(u8("не могу открыть файл ") + path);
    rayons.Load(path);
    // Exactly one message, which also guards the [0] below.
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, u8("Ошибка"));
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(rayons.IsEmpty());
}
