/*
 * Runs the command that changes the current region, with scripted answers in place of the region
 * and zone choosers. The command shows the region chooser, then the zone chooser if the kind of
 * base has zones; going back from the zone returns to the region, and cancelling restores what was
 * current before. The answers change CurRayon and ZonaState in the shared RegionState, as the
 * dialogs would, and the tests then look at that state, the window caption, the order of the
 * choosers and the zone price file left open. Answers are used up in order, so each list must
 * match the path the test takes.
 */
#include "regions/TForm1SelectRayon.h"

#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/RegionFixture.h"
#include "regions/model/TForm1Rayon.h"
#include "support/RecordingNavigator.h"
#include "support/ScriptedDialogs.h"
#include "support/StandInPorts.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using namespace region_fixture;
using testing_support::ScopedScriptedUi;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

class SelectRayonFixture : public ::testing::Test {
protected:
    // The current region and zone are set by hand and RayonList stays empty, so a filled list
    // after a command shows that the command read it. The caption "before" likewise shows whether
    // it was set again.
    SelectRayonFixture() : owned(MakeTForm1(dir.file("bin"))), command(form, view, {bookViews, navigator, chooser})
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        state.Install.PathNB = dir.file("base") + u'/';
        state.Install.NameNB = QStringLiteral("Демо");
        state.Install.TipNB = "G";
        regions.CurRayon.RAYON = "01";
        regions.CurRayon.Naim = "Москва";
        regions.ZonaState = {0, "Z1", "Центр"};
        writeRayon(dir.file("base"), usualRegions());
        view.setCaption("before");
    }

    // A region answer that chooses `code` as the dialog would.
    ScriptedDialogs::ChooserAnswer region(const QString& code, const QString& name)
    {
        // The action runs later, when the chooser is shown, so the code and name are captured by
        // value. The whole record is reset first, so no field of the former region survives.
        return {1, [this, code, name] {
                    PartOf<RegionState>(form).CurRayon = {};
                    PartOf<RegionState>(form).CurRayon.RAYON = code;
                    PartOf<RegionState>(form).CurRayon.Naim = name;
                }};
    }
    ScriptedDialogs::ChooserAnswer zone(const QString& code)
    {
        return {1, [this, code] { PartOf<RegionState>(form).ZonaState = {0, code, "Зона " + code}; }};
    }

    // The order of declaration matters: the form needs the folder, and the command, declared last,
    // is built from the form, the view and the three ports above it.
    TempDir dir;
    ScopedScriptedUi ui;
    RecordingView view;
    testing_support::ScriptedDialogs dialogs;
    TForm1Ptr owned;
    TForm1& form = *owned;
    // The views the switch returns through; no base is open, so they are not called.
    testing_support::StandInBookViews bookViews;
    testing_support::RecordingNavigator navigator;
    testing_support::StandInSbornikChooser chooser;
    TForm1SelectRayon command;
};

TEST_F(SelectRayonFixture, CancelOrBackInTheRegionChooserChangesNothing)
{
    RegionState& regions = PartOf<RegionState>(form);
    // -1 is cancel and 0 is back. The chooser has already put "99" into CurRayon by then, so the
    // command has to restore the region it started with.
    for (int result : {-1, 0}) {
        dialogs.rayonAnswers = {{result, [this] { PartOf<RegionState>(form).CurRayon.RAYON = "99"; }}};
        command.SelectRayonItem1Click(dialogs);
        EXPECT_EQ(regions.CurRayon.RAYON, "01") << result;
        EXPECT_EQ(regions.ZonaState.Naim, "Центр") << result;
        EXPECT_EQ(view.caption(), "before") << result;
        EXPECT_TRUE(regions.RayonList.empty()) << result;
    }
    EXPECT_EQ(dialogs.choosersShown, (QStringList{"rayon", "rayon"}));
}

TEST_F(SelectRayonFixture, CancelAfterTheCurrentRegionWasDeletedMakesTheFirstRegionCurrent)
{
    RegionState& regions = PartOf<RegionState>(form);
    regions.CurRayon.RAYON = "09";
    regions.CurRayon.Naim = "Удаленный";
    // Region 09 is not among the three loaded, so restoring it would leave a current region that
    // no longer exists. The first of the list takes its place, the zone is emptied and the caption
    // is set again.
    ASSERT_EQ(TForm1Rayon(form).LoadRayonList(), 3);
    dialogs.rayonAnswers = {{-1, [] {}}};
    command.SelectRayonItem1Click(dialogs);
    EXPECT_EQ(regions.CurRayon.RAYON, "01");
    EXPECT_TRUE(regions.ZonaState.ZONA.isEmpty());
    EXPECT_EQ(view.caption(), PartOf<MainWindowState>(form).ProgramTitle + ": \"Демо\".  Район: Москва");
}

TEST_F(SelectRayonFixture, ABaseWithoutZonesNeverAsksForAZone)
{
    RegionState& regions = PartOf<RegionState>(form);
    // The base kind "G" set by the fixture has no zones, so no zone answer is scripted.
    dialogs.rayonAnswers = {region("51", "Москва (текущие)")};
    command.SelectRayonItem1Click(dialogs);
    EXPECT_EQ(dialogs.choosersShown, (QStringList{"rayon"}));
    EXPECT_EQ(regions.CurRayon.RAYON, "51");
    EXPECT_TRUE(regions.ZonaState.Naim.isEmpty()) << "the zone name is emptied";
    EXPECT_EQ(regions.ZonaState.ZONA, "Z1") << "its code stays";
    EXPECT_EQ(regions.RayonList.size(), 3u) << "the region list is read again";
    EXPECT_EQ(view.caption(), PartOf<MainWindowState>(form).ProgramTitle + ": \"Демо\".  Район: Москва (текущие)");
    EXPECT_FALSE(regions.ZONA_Table);
}

class ZonedFixture : public SelectRayonFixture {
protected:
    ZonedFixture()
    {
        // Kind "4" is the one with zones here. Files are named by region and zone code, and the
        // differing indexes 110, 120 and 130 tell which one is open.
        PartOf<MainWindowState>(form).Install.TipNB = "4";
        writeZonaPrices(dir.file("base"), "01-Z1.dbf", {{"A", "001", "110"}});
        writeZonaPrices(dir.file("base"), "02-Z1.dbf", {{"A", "001", "120"}});
        writeZonaPrices(dir.file("base"), "02-Z2.dbf", {{"A", "001", "130"}});
    }

    // Empty when no zone table is open; otherwise INDEX_1 of its first record, which identifies
    // the file.
    QByteArray openZoneIndex()
    {
        RegionState& regions = PartOf<RegionState>(form);
        if (!regions.ZONA_Table)
            return {};
        regions.ZONA_Table->First();
        return regions.ZONA_Table->FieldByName(u"INDEX_1").AsString();
    }
};

TEST_F(ZonedFixture, BackInTheZoneChooserReturnsToTheRegionChooser)
{
    RegionState& regions = PartOf<RegionState>(form);
    dialogs.rayonAnswers = {region("51", "Москва (текущие)"), region("02", "Московская")};
    // The path is region 51, back from the zone, region 02, zone Z2. The file opened is therefore
    // 02-Z2.dbf with index 130, and nothing of region 51 remains.
    dialogs.zonaAnswers = {{0, {}}, zone("Z2")};
    command.SelectRayonItem1Click(dialogs);
    EXPECT_EQ(dialogs.choosersShown, (QStringList{"rayon", "zona", "rayon", "zona"}));
    EXPECT_EQ(regions.CurRayon.RAYON, "02");
    EXPECT_EQ(regions.ZonaState.ZONA, "Z2");
    EXPECT_EQ(openZoneIndex(), "130") << "the chosen zone's price file of the new region is open";
    EXPECT_EQ(view.caption(), PartOf<MainWindowState>(form).ProgramTitle + ": \"Демо\".  Район: Московская");
}

TEST_F(ZonedFixture, SwitchingTheRegionReopensTheZoneFileOfTheNewRegion)
{
    dialogs.rayonAnswers = {region("02", "Московская")};
    dialogs.zonaAnswers = {zone("Z1")};
    command.SelectRayonItem1Click(dialogs);
    // The zone code is Z1 before and after, so 120 in place of 110 shows that the region's change
    // alone leads to another file.
    EXPECT_EQ(openZoneIndex(), "120");
}

TEST_F(ZonedFixture, CancelInTheZoneChooserKeepsWhatIsOpen)
{
    RegionState& regions = PartOf<RegionState>(form);
    dialogs.rayonAnswers = {region("02", "Московская")};
    dialogs.zonaAnswers = {zone("Z1")};
    command.SelectRayonItem1Click(dialogs);
    ASSERT_EQ(openZoneIndex(), "120");
    const QString caption = view.caption();

    dialogs.rayonAnswers = {region("51", "Москва (текущие)"), region("01", "Москва")};
    // Two regions are tried and the cancelled zone chooser has even changed ZonaState to Z9. All
    // of it must be undone back to 02 and Z1, the state when the command started, not to the last
    // region picked.
    dialogs.zonaAnswers = {{0, {}}, {-1, [this] { PartOf<RegionState>(form).ZonaState = {1, "Z9", "Другая"}; }}};
    command.SelectRayonItem1Click(dialogs);
    EXPECT_EQ(regions.CurRayon.RAYON, "02");
    EXPECT_EQ(regions.CurRayon.Naim, "Московская");
    EXPECT_EQ(regions.ZonaState.ZONA, "Z1");
    EXPECT_EQ(openZoneIndex(), "120");
    EXPECT_EQ(view.caption(), caption);
}

TEST_F(ZonedFixture, AMissingZoneFileIsReportedAndNoneStaysOpen)
{
    dialogs.rayonAnswers = {region("51", "Москва (текущие)")};
    // The fixture writes zone files for regions 01 and 02 only, so 51 with Z1 has none.
    dialogs.zonaAnswers = {zone("Z1")};
    ui.messages.expect("Файл не найден: ");
    command.SelectRayonItem1Click(dialogs);
    EXPECT_FALSE(PartOf<RegionState>(form).ZONA_Table);
}

} // namespace
