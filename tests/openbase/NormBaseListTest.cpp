/*
 * Checks how the bases recorded in the install table are listed, sorted, searched and copied into
 * the program's install record, and what the two information commands show for the open base. The
 * fixture generates bases in a temporary tree, and the tests open them either through NormBaseList
 * or through the wizard. Rows are positions in the current order, so a row number found before a
 * sort must not be used after it.
 */
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "support/BaseFixture.h"

#include "core/WIniFile.h"
#include "openbase/TForm1BaseInfo.h"
#include "platform/base/CodePage.h"

using testing_support::BaseFixture;

namespace {

// The two lookups differ only for an unknown kind: KindName gives an empty text, while
// InfoKindName falls back to the name for G. The Cyrillic "Г" counts as unknown too, although it
// looks like a kind letter.
TEST(NormBaseKinds, GridAndInformationNames)
{
    const struct {
        const char* dop;
        const char* grid;
        const char* info;
    } cases[] = {
        {"4", "ЕРЕР 1984", "ЕРЕР 1984"}, {"1", "СНИР 1991", "СНИР 1991"}, {"9", "СНИР 1991", "СНИР 1991"},
        {"M", "МТСН 1998", "МТСН 1998"}, {"G", "ГЭСН 2001", "ГЭСН 2001"}, {"Г", "", "ГЭСН 2001"},
        {"X", "", "ГЭСН 2001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormBaseList::KindName(QString::fromUtf8(c.dop)), QString::fromUtf8(c.grid)) << c.dop;
        EXPECT_EQ(NormBaseList::InfoKindName(QString::fromUtf8(c.dop)), QString::fromUtf8(c.info)) << c.dop;
    }
}

class NormBaseListTest : public BaseFixture {};

TEST_F(NormBaseListTest, ListsTheBasesAndFillsTheRecordFromTheChosenOne)
{
    MainWindowState& state = part<MainWindowState>();
    generate('G', true, "NB\\Б_ГЭСН", "Сметная база ГЭСН");
    generate('M', true, "NB\\А_МТСН", "Альфа МТСН");
    // Two flags are switched on in this base's own nb.ini. KodPerevozki2022 is left out and must
    // read as false.
    WIniFile().WriteString(root + "/NB/Б_ГЭСН/nb.ini", "Calculation", "KodRemontSbornik_GESN", "1");
    WIniFile().WriteString(root + "/NB/Б_ГЭСН/nb.ini", "Version", "KodAlter", "1");

    NormBaseList list;
    ASSERT_TRUE(list.Open(state.Install.InstalDbf, false));
    ASSERT_EQ(list.Rows().size(), 2);
    EXPECT_EQ(list.Rows()[0].Naim, "Сметная база ГЭСН") << "record order";
    list.SetSort(true);
    EXPECT_EQ(list.Rows()[0].Naim, "Альфа МТСН") << "name order";

    // The search ignores outer blanks and letter case and matches part of a name. After the name
    // sort "Альфа МТСН" is row 0, so the match is row 1.
    const int row = list.FindNB("  гэсн ", -1, false);
    ASSERT_EQ(row, 1);
    EXPECT_EQ(list.FindNB("гэсн", row, true), -1) << "no further match";
    EXPECT_EQ(list.FindNB("", -1, false), -1);

    // Cleared first, so that a true value afterwards can only have come from the chosen base.
    state.Install.KodAlter = false;
    list.SetInstallParams(row, state.Install);
    const MainWindowState::stInstall& in = state.Install;
    EXPECT_EQ(in.PathNB, "K:\\NB\\Б_ГЭСН\\") << "a Cyrillic folder is read from OEM";
    EXPECT_EQ(in.NameNB, "Сметная база ГЭСН");
    EXPECT_EQ(in.TipNB, "G");
    EXPECT_EQ(in.PathDop, "K:\\NB\\");
    EXPECT_TRUE(in.KodRemontSbornik_GESN);
    EXPECT_FALSE(in.KodPerevozki2022);
    EXPECT_TRUE(in.KodAlter);
    // RowBookmark keeps the record number, not the row, so it still finds the base after sorting:
    // this one was recorded first but now stands in row 1.
    EXPECT_EQ(list.RowOfRecNo(quint32(in.RowBookmark)), row);
    EXPECT_EQ(list.PathText(row), " Путь к НБ: " + root + "/NB/Б_ГЭСН/") << "the folder on this machine";
}

TEST_F(NormBaseListTest, ACyrillicBaseFolderOpens)
{
    generate('G', true, "NB\\База_1", "Кириллица");
    openThroughWizard("База_1\\");
    EXPECT_TRUE(baseOpen());
}

TEST_F(NormBaseListTest, BaseInformationShowsKindNameFolderRegionAndZone)
{
    RegionState& regions = part<RegionState>();
    MainWindowState& state = part<MainWindowState>();
    generate('G');
    openThroughWizard("DEMO_G\\");
    // Set after the base is opened, so that the last line of the information has a known zone
    // name.
    regions.ZonaState.Naim = "Зона 1";
    TForm1BaseInfo(*form, view).NBInfo1Click(dialogs);
    ASSERT_EQ(dialogs.infoShown.size(), 1);
    EXPECT_EQ(dialogs.infoShown[0], (QStringList{" ГЭСН 2001: \"" + state.Install.NameNB + '"', state.Install.PathNB,
                                                 regions.CurRayon.Naim, "Зона 1"}));
    TForm1BaseInfo(*form, view).RedaktInfo1Click(dialogs);
    ASSERT_EQ(dialogs.redaktShown.size(), 1);
    EXPECT_EQ(dialogs.redaktShown[0][0], state.Install.PathNB);
    EXPECT_EQ(dialogs.redaktShown[0][2], "0");
    EXPECT_EQ(dialogs.redaktShown[0][3], regions.CurRayon.RAYON);
    EXPECT_EQ(state.ChangeCount, 0) << "closed without a choice";
    // From here on the edition dialog answers with a choice. Before that it closed without one,
    // and the change count stayed at 0.
    dialogs.redaktAnswer = [](QByteArray& red) {
        red = "\x61\x11";
        return true;
    };
    TForm1BaseInfo(*form, view).RedaktInfo1Click(dialogs);
    EXPECT_EQ(state.ChangeCount, 1) << "a chosen edition counts as a change";
}

TEST_F(NormBaseListTest, EditionsWithoutAnOpenBaseHaveNoEditionCode)
{
    // No base is generated or opened here, yet the dialog is still shown once, with its edition
    // field empty.
    TForm1BaseInfo(*form, view).RedaktInfo1Click(dialogs);
    ASSERT_EQ(dialogs.redaktShown.size(), 1);
    EXPECT_EQ(dialogs.redaktShown[0][1], "");
}

} // namespace
