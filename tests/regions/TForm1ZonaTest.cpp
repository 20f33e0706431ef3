/*
 * Checks how the price file of a region's zone is opened, closed and reported. Region and zone are
 * joined into the file name, as in 77-2.dbf, and the open table is kept in RegionState, where the
 * tests look for it. OpenZonaTable() also returns true when there is nothing to open, so the tests
 * check the table as well as the result. A failure gives false, no table and a message.
 */
#include "regions/model/TForm1Zona.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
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
    // Members are built in the order of their declaration: the form needs the folder's path, and
    // the zone object needs the form. Row 002 is written before 001 so that reading in index order
    // differs from reading in file order.
    ZonaFixture() : owned(MakeTForm1(dir.file("bin"))), zona(form)
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.Install.PathNB = dir.file("base") + u'/';
        state.Install.TipNB = "4";
        PartOf<RegionState>(form).CurRayon.RAYON = "77";
        writeZonaPrices(dir.file("base"), "77-2.dbf", {{"A", "002", "130"}, {"A", "001", "110"}});
    }

    TempDir dir;
    ScopedScriptedUi ui;
    TForm1Ptr owned;
    TForm1& form = *owned;
    TForm1Zona zona;
};

TEST_F(ZonaFixture, OpensTheZoneFileOfTheCurrentRegionByItsIndex)
{
    RegionState& regions = PartOf<RegionState>(form);
    regions.ZonaState.ZONA = "2";
    EXPECT_TRUE(zona.ZonaPriceFileName().endsWith("ZON\\77-2.dbf"));
    ASSERT_TRUE(zona.OpenZonaTable());
    ASSERT_TRUE(regions.ZONA_Table);
    EXPECT_EQ(regions.ZONA_Table->IndexName(), "TS_INDEX");
    regions.ZONA_Table->First();
    EXPECT_EQ(regions.ZONA_Table->FieldByName(u"SBOR").AsString(), "001") << "ordered by TIP+SBOR";
    EXPECT_TRUE(regions.ZONA_Table->FindKey({"A", "002"}));
}

TEST_F(ZonaFixture, NothingIsOpenedWithoutAZoneOrInABaseWithoutZones)
{
    RegionState& regions = PartOf<RegionState>(form);
    // A table is put in by hand, so the empty pointer afterwards shows that it was dropped even
    // with no zone set.
    regions.ZONA_Table.Adopt(std::make_unique<dbf::Table>());
    EXPECT_TRUE(zona.OpenZonaTable());
    EXPECT_FALSE(regions.ZONA_Table) << "the previous zone file is closed";

    regions.ZonaState.ZONA = "2";
    PartOf<MainWindowState>(form).Install.TipNB = "G";
    EXPECT_TRUE(zona.OpenZonaTable());
    EXPECT_FALSE(regions.ZONA_Table);
}

TEST_F(ZonaFixture, AMissingZoneFileIsReported)
{
    RegionState& regions = PartOf<RegionState>(form);
    regions.ZonaState.ZONA = "9";
    ui.messages.expect("Файл не найден: ");
    EXPECT_FALSE(zona.OpenZonaTable());
    EXPECT_FALSE(regions.ZONA_Table);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(ui.messages.shown()[0].text.endsWith("ZON\\77-9.dbf!"));
    EXPECT_EQ(ui.messages.shown()[0].caption, PartOf<MainWindowState>(form).ProgramTitle);
}

TEST_F(ZonaFixture, AnUnreadableZoneFileIsReported)
{
    RegionState& regions = PartOf<RegionState>(form);
    regions.ZonaState.ZONA = "3";
    // The file exists under the expected name, so the failure comes from its contents and gives
    // another message than a missing file.
    ASSERT_TRUE(testing_support::writeFile(dir.file("base/ZON/77-3.dbf"), "not a table"));
    ui.messages.expect("Ошибка при открытии файла: ");
    EXPECT_FALSE(zona.OpenZonaTable());
    EXPECT_FALSE(regions.ZONA_Table);
}

TEST_F(ZonaFixture, ClearZonaForgetsTheZone)
{
    RegionState& regions = PartOf<RegionState>(form);
    regions.ZonaState = {3, "2", "Центр"};
    // The zone has to be open first, or the missing table after ClearZona() would prove nothing.
    ASSERT_TRUE(zona.OpenZonaTable());
    zona.ClearZona();
    EXPECT_FALSE(regions.ZONA_Table);
    EXPECT_TRUE(regions.ZonaState.ZONA.isEmpty());
    EXPECT_EQ(regions.ZonaState.Row, 0);
}

} // namespace
