#include "regions/TForm1SelectRayon.h"

#include "ground/RecordingView.h"
#include "ground/TForm1.h"
#include "regions/RegionFixture.h"
#include "regions/model/TForm1Rayon.h"
#include "support/ScriptedDialogs.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using namespace region_fixture;
using testing_support::ScopedScriptedUi;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

class SelectRayonFixture : public ::testing::Test {
protected:
    SelectRayonFixture() : form(dir.file("bin")), command(form, view)
    {
        form.Install.PathNB = dir.file("base") + u'/';
        form.Install.NameNB = QStringLiteral("Демо");
        form.Install.TipNB = "G";
        form.CurRayon.RAYON = "01";
        form.CurRayon.Naim = "Москва";
        form.ZonaState = {0, "Z1", "Центр"};
        writeRayon(dir.file("base"), usualRegions());
        view.setCaption("before");
    }

    // A region answer that chooses `code` as the dialog would.
    ScriptedDialogs::ChooserAnswer region(const QString& code, const QString& name)
    {
        return {1, [this, code, name] {
                    form.CurRayon = {};
                    form.CurRayon.RAYON = code;
                    form.CurRayon.Naim = name;
                }};
    }
    ScriptedDialogs::ChooserAnswer zone(const QString& code)
    {
        return {1, [this, code] { form.ZonaState = {0, code, "Зона " + code}; }};
    }

    TempDir dir;
    ScopedScriptedUi ui;
    RecordingView view;
    testing_support::ScriptedDialogs dialogs;
    TForm1 form;
    TForm1SelectRayon command;
};

TEST_F(SelectRayonFixture, CancelOrBackInTheRegionChooserChangesNothing)
{
    for (int result : {-1, 0}) {
        dialogs.rayonAnswers = {{result, [this] { form.CurRayon.RAYON = "99"; }}};
        command.SelectRayonItem1Click(dialogs);
        EXPECT_EQ(form.CurRayon.RAYON, "01") << result;
        EXPECT_EQ(form.ZonaState.Naim, "Центр") << result;
        EXPECT_EQ(view.caption(), "before") << result;
        EXPECT_TRUE(form.RayonList.empty()) << result;
    }
    EXPECT_EQ(dialogs.choosersShown, (QStringList{"rayon", "rayon"}));
}

TEST_F(SelectRayonFixture, CancelAfterTheCurrentRegionWasDeletedMakesTheFirstRegionCurrent)
{
    form.CurRayon.RAYON = "09";
    form.CurRayon.Naim = "Удаленный";
    ASSERT_EQ(TForm1Rayon(form).LoadRayonList(), 3);
    dialogs.rayonAnswers = {{-1, [] {}}};
    command.SelectRayonItem1Click(dialogs);
    EXPECT_EQ(form.CurRayon.RAYON, "01");
    EXPECT_TRUE(form.ZonaState.ZONA.isEmpty());
    EXPECT_EQ(view.caption(), form.ProgramTitle + ": \"Демо\".  Район: Москва");
}

TEST_F(SelectRayonFixture, ABaseWithoutZonesNeverAsksForAZone)
{
    dialogs.rayonAnswers = {region("51", "Москва (текущие)")};
    command.SelectRayonItem1Click(dialogs);
    EXPECT_EQ(dialogs.choosersShown, (QStringList{"rayon"}));
    EXPECT_EQ(form.CurRayon.RAYON, "51");
    EXPECT_TRUE(form.ZonaState.Naim.isEmpty()) << "the zone name is emptied";
    EXPECT_EQ(form.ZonaState.ZONA, "Z1") << "its code stays";
    EXPECT_EQ(form.RayonList.size(), 3u) << "the region list is read again";
    EXPECT_EQ(view.caption(), form.ProgramTitle + ": \"Демо\".  Район: Москва (текущие)");
    EXPECT_FALSE(form.ZONA_Table);
}

class ZonedFixture : public SelectRayonFixture {
protected:
    ZonedFixture()
    {
        form.Install.TipNB = "4";
        writeZonaPrices(dir.file("base"), "01-Z1.dbf", {{"A", "001", "110"}});
        writeZonaPrices(dir.file("base"), "02-Z1.dbf", {{"A", "001", "120"}});
        writeZonaPrices(dir.file("base"), "02-Z2.dbf", {{"A", "001", "130"}});
    }

    QByteArray openZoneIndex()
    {
        if (!form.ZONA_Table)
            return {};
        form.ZONA_Table->First();
        return form.ZONA_Table->FieldByName(u"INDEX_1").AsString();
    }
};

TEST_F(ZonedFixture, BackInTheZoneChooserReturnsToTheRegionChooser)
{
    dialogs.rayonAnswers = {region("51", "Москва (текущие)"), region("02", "Московская")};
    dialogs.zonaAnswers = {{0, {}}, zone("Z2")};
    command.SelectRayonItem1Click(dialogs);
    EXPECT_EQ(dialogs.choosersShown, (QStringList{"rayon", "zona", "rayon", "zona"}));
    EXPECT_EQ(form.CurRayon.RAYON, "02");
    EXPECT_EQ(form.ZonaState.ZONA, "Z2");
    EXPECT_EQ(openZoneIndex(), "130") << "the chosen zone's price file of the new region is open";
    EXPECT_EQ(view.caption(), form.ProgramTitle + ": \"Демо\".  Район: Московская");
}

TEST_F(ZonedFixture, SwitchingTheRegionReopensTheZoneFileOfTheNewRegion)
{
    dialogs.rayonAnswers = {region("02", "Московская")};
    dialogs.zonaAnswers = {zone("Z1")};
    command.SelectRayonItem1Click(dialogs);
    EXPECT_EQ(openZoneIndex(), "120");
}

TEST_F(ZonedFixture, CancelInTheZoneChooserKeepsWhatIsOpen)
{
    dialogs.rayonAnswers = {region("02", "Московская")};
    dialogs.zonaAnswers = {zone("Z1")};
    command.SelectRayonItem1Click(dialogs);
    ASSERT_EQ(openZoneIndex(), "120");
    const QString caption = view.caption();

    dialogs.rayonAnswers = {region("51", "Москва (текущие)"), region("01", "Москва")};
    dialogs.zonaAnswers = {{0, {}}, {-1, [this] { form.ZonaState = {1, "Z9", "Другая"}; }}};
    command.SelectRayonItem1Click(dialogs);
    EXPECT_EQ(form.CurRayon.RAYON, "02");
    EXPECT_EQ(form.CurRayon.Naim, "Московская");
    EXPECT_EQ(form.ZonaState.ZONA, "Z1");
    EXPECT_EQ(openZoneIndex(), "120");
    EXPECT_EQ(view.caption(), caption);
}

TEST_F(ZonedFixture, AMissingZoneFileIsReportedAndNoneStaysOpen)
{
    dialogs.rayonAnswers = {region("51", "Москва (текущие)")};
    dialogs.zonaAnswers = {zone("Z1")};
    ui.messages.expect("Файл не найден: ");
    command.SelectRayonItem1Click(dialogs);
    EXPECT_FALSE(form.ZONA_Table);
}

} // namespace
