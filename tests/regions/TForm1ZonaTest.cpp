#include "regions/model/TForm1Zona.h"

#include "ground/TForm1.h"
#include "platform/dbf/FileOps.h"
#include "regions/RegionFixture.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using namespace region_fixture;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

class ZonaFixture : public ::testing::Test {
protected:
    ZonaFixture() : form(dir.file("bin")), zona(form)
    {
        form.Install.PathNB = dir.file("base") + u'/';
        form.Install.TipNB = "4";
        form.CurRayon.RAYON = "77";
        writeZonaPrices(dir.file("base"), "77-2.dbf", {{"A", "002", "130"}, {"A", "001", "110"}});
    }

    TempDir dir;
    ScopedScriptedUi ui;
    TForm1 form;
    TForm1Zona zona;
};

TEST_F(ZonaFixture, OpensTheZoneFileOfTheCurrentRegionByItsIndex)
{
    form.ZonaState.ZONA = "2";
    EXPECT_TRUE(zona.ZonaPriceFileName().endsWith("ZON\\77-2.dbf"));
    ASSERT_TRUE(zona.OpenZonaTable());
    ASSERT_TRUE(form.ZONA_Table);
    EXPECT_EQ(form.ZONA_Table->IndexName(), "TS_INDEX");
    form.ZONA_Table->First();
    EXPECT_EQ(form.ZONA_Table->FieldByName(u"SBOR").AsString(), "001") << "ordered by TIP+SBOR";
    EXPECT_TRUE(form.ZONA_Table->FindKey({"A", "002"}));
}

TEST_F(ZonaFixture, NothingIsOpenedWithoutAZoneOrInABaseWithoutZones)
{
    form.ZONA_Table.Adopt(std::make_unique<dbf::Table>());
    EXPECT_TRUE(zona.OpenZonaTable());
    EXPECT_FALSE(form.ZONA_Table) << "the previous zone file is closed";

    form.ZonaState.ZONA = "2";
    form.Install.TipNB = "G";
    EXPECT_TRUE(zona.OpenZonaTable());
    EXPECT_FALSE(form.ZONA_Table);
}

TEST_F(ZonaFixture, AMissingZoneFileIsReported)
{
    form.ZonaState.ZONA = "9";
    ui.messages.expect("Файл не найден: ");
    EXPECT_FALSE(zona.OpenZonaTable());
    EXPECT_FALSE(form.ZONA_Table);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(ui.messages.shown()[0].text.endsWith("ZON\\77-9.dbf!"));
    EXPECT_EQ(ui.messages.shown()[0].caption, form.ProgramTitle);
}

TEST_F(ZonaFixture, AnUnreadableZoneFileIsReported)
{
    form.ZonaState.ZONA = "3";
    ASSERT_TRUE(testing_support::writeFile(dir.file("base/ZON/77-3.dbf"), "not a table"));
    ui.messages.expect("Ошибка при открытии файла: ");
    EXPECT_FALSE(zona.OpenZonaTable());
    EXPECT_FALSE(form.ZONA_Table);
}

TEST_F(ZonaFixture, ClearZonaForgetsTheZone)
{
    form.ZonaState = {3, "2", "Центр"};
    ASSERT_TRUE(zona.OpenZonaTable());
    zona.ClearZona();
    EXPECT_FALSE(form.ZONA_Table);
    EXPECT_TRUE(form.ZonaState.ZONA.isEmpty());
    EXPECT_EQ(form.ZonaState.Row, 0);
}

} // namespace
