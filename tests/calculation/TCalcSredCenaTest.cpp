/*
 * Drives the choice of an external base and its region with scripted answers in place of dialogs,
 * and checks how that choice is kept in a settings file. The fixture gives the window an open base
 * and region and holds an earlier choice in two records outside it. A test queues its answers
 * first, since they run only when a chooser is asked, and each answer writes into the window's own
 * records. The tests then check that the window is back as it was and that the outside records
 * hold either the new pair or the earlier one.
 */
#include "calculation/TCalcSredCena.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/ScriptedDialogs.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFile>

#include <stdexcept>

namespace {

using testing_support::ScriptedDialogs;

class CalcSredCena : public ::testing::Test {
protected:
    // The window (OPEN, region 51) and the earlier choice (EARLIER, region 02) share no value, so
    // a mix-up of the two pairs shows up in a comparison.
    CalcSredCena() : owned(MakeTForm1(QStringLiteral("/nonexistent/bin"))), form(*owned)
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        state.Install.PathNB = "K:\\NB\\OPEN\\";
        state.Install.NameNB = "Открытая";
        state.Install.TipNB = "G";
        regions.CurRayon.RAYON = "51";
        regions.CurRayon.Naim = "Текущий";
        // A row other than zero lets expectWindowAsBefore notice a region record that was reset
        // and only got its code back.
        regions.CurRayon.Row = 3;
        earlier.PathNB = "K:\\NB\\EARLIER\\";
        earlierRayon.RAYON = "02";
    }

    // The base chooser puts a base of that folder into the window's record.
    void baseAnswer(int result, const QString& folder = {})
    {
        dialogs.normBaseAnswers.append([this, result, folder] {
            MainWindowState& state = PartOf<MainWindowState>(form);
            if (result == 1) {
                // The whole record is replaced, so TipNB is lost along with the path. Putting back
                // the path alone would therefore not satisfy expectWindowAsBefore.
                state.Install = {};
                state.Install.PathNB = folder;
                state.Install.NameNB = QStringLiteral("База ") + folder;
            }
            return result;
        });
    }
    // The region chooser; chosen: the region's code becomes current.
    void rayonAnswer(int result, const QString& code = {}, bool fail = false)
    {
        // The action runs whatever the result is, so even a cancelled region chooser leaves
        // another region in the window for the caller to take back.
        dialogs.rayonAnswers.append(ScriptedDialogs::ChooserAnswer{result, [this, code, fail] {
                                                                       MainWindowState& state =
                                                                           PartOf<MainWindowState>(form);
                                                                       RegionState& regions = PartOf<RegionState>(form);
                                                                       // The folder has to be noted while the chooser runs,
                                                                       // because the window holds its old base again once
                                                                       // the choice is over.
                                                                       seenBases.append(state.Install.PathNB);
                                                                       regions.CurRayon = {};
                                                                       regions.CurRayon.RAYON = code;
                                                                       // The throw comes after the region was overwritten,
                                                                       // so the exception leaves a changed window behind
                                                                       // it.
                                                                       if (fail)
                                                                           throw std::runtime_error("chooser failed");
                                                                   }});
    }
    void expectWindowAsBefore()
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        EXPECT_EQ(state.Install.PathNB, "K:\\NB\\OPEN\\");
        EXPECT_EQ(state.Install.NameNB, "Открытая");
        EXPECT_EQ(state.Install.TipNB, "G");
        EXPECT_EQ(regions.CurRayon.RAYON, "51");
        EXPECT_EQ(regions.CurRayon.Naim, "Текущий");
        EXPECT_EQ(regions.CurRayon.Row, 3);
    }
    // One object stands for both choosers, so its single choosers list shows the order in which
    // they were asked.
    bool choose() { return TCalcSredCena::ChooseExternalNB(form, dialogs, dialogs, earlier, earlierRayon); }

    // Members are built in this order and destroyed in reverse. The scripted UI stands before the
    // form is made and outlives it, and owned must precede form, which is bound to the object it
    // holds.
    testing_support::ScopedScriptedUi ui;
    ScriptedDialogs dialogs;
    TForm1Ptr owned;
    TForm1& form;
    MainWindowState::stInstall earlier;
    RegionState::sRayon earlierRayon;
    QStringList seenBases;
};

TEST_F(CalcSredCena, EveryWayThroughTheChoosersPutsTheWindowBack)
{
    struct Case {
        const char* name;
        std::function<void()> script;
        bool chosen;
        QString folder, rayon;
        QStringList choosers;
    };
    const QString nb = QStringLiteral("TSelectNormBase1"), r = QStringLiteral("TSelectRayonDialog1");
    // A result of 1 accepts, 0 goes back and -1 cancels. Back from the base chooser ends the
    // choice just as a cancel does, while back from the region chooser asks for the base again.
    const Case cases[] = {
        {"base chooser cancelled", [&] { baseAnswer(-1); }, false, "K:\\NB\\EARLIER\\", "02", {nb}},
        {"base chooser back", [&] { baseAnswer(0); }, false, "K:\\NB\\EARLIER\\", "02", {nb}},
        {"region chooser cancelled",
         [&] {
             baseAnswer(1, "K:\\NB\\X\\");
             // Base X is accepted and 07 is already in the window when the cancel comes, yet the
             // earlier pair must stay whole: EARLIER with 02, not X with 02.
             rayonAnswer(-1, "07");
         },
         false,
         "K:\\NB\\EARLIER\\",
         "02",
         {nb, r}},
        {"back, then the base chooser cancelled",
         [&] {
             baseAnswer(1, "K:\\NB\\X\\");
             rayonAnswer(0);
             baseAnswer(-1);
         },
         false,
         "K:\\NB\\EARLIER\\",
         "02",
         {nb, r, nb}},
        {"back, another base, a region",
         [&] {
             // X is dropped by going back, so the result pairs Y with 09 and the choosers are
             // asked four times.
             baseAnswer(1, "K:\\NB\\X\\");
             rayonAnswer(0);
             baseAnswer(1, "K:\\NB\\Y\\");
             rayonAnswer(1, "09");
         },
         true,
         "K:\\NB\\Y\\",
         "09",
         {nb, r, nb, r}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one fixture, so the earlier choice and the log of choosers start afresh
        // for each of them.
        earlier = {};
        earlier.PathNB = "K:\\NB\\EARLIER\\";
        earlierRayon = {};
        earlierRayon.RAYON = "02";
        dialogs.choosers.clear();
        k.script();
        EXPECT_EQ(choose(), k.chosen);
        EXPECT_EQ(earlier.PathNB, k.folder);
        EXPECT_EQ(earlierRayon.RAYON, k.rayon);
        EXPECT_EQ(dialogs.choosers, k.choosers);
        // An answer left in a queue means that a chooser was not asked, and the next case would
        // take it as its own.
        EXPECT_TRUE(dialogs.normBaseAnswers.isEmpty() && dialogs.rayonAnswers.isEmpty());
        expectWindowAsBefore();
    }
    EXPECT_EQ(seenBases.last(), "K:\\NB\\Y\\") << "the region chooser works on the chosen base";
}

TEST_F(CalcSredCena, AFailingChooserLeavesTheWindowAndTheEarlierChoice)
{
    // Both window records are already changed when the region chooser throws. The exception must
    // still reach the caller, with the window restored and nothing copied to the earlier choice.
    baseAnswer(1, "K:\\NB\\X\\");
    rayonAnswer(1, "07", true);
    EXPECT_THROW(choose(), std::runtime_error);
    EXPECT_EQ(earlier.PathNB, "K:\\NB\\EARLIER\\");
    EXPECT_EQ(earlierRayon.RAYON, "02");
    expectWindowAsBefore();
}

TEST_F(CalcSredCena, TheRegionOfTheOpenBaseIsChosenWithoutChangingTheCurrentOne)
{
    RegionState::sRayon base;
    base.RAYON = "01";
    rayonAnswer(-1, "05");
    EXPECT_FALSE(TCalcSredCena::ChooseRayonBase(form, dialogs, base));
    EXPECT_EQ(base.RAYON, "01");
    rayonAnswer(1, "05");
    EXPECT_TRUE(TCalcSredCena::ChooseRayonBase(form, dialogs, base));
    EXPECT_EQ(base.RAYON, "05");
    // Two entries show that the chooser saw the open base both times, in the cancelled call as
    // well as in the accepted one.
    EXPECT_EQ(seenBases, QStringList({"K:\\NB\\OPEN\\", "K:\\NB\\OPEN\\"}));
    expectWindowAsBefore();
}

TEST_F(CalcSredCena, TheAnswersLiveInTheSettingsFile)
{
    testing_support::TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    // Nothing is written to the file yet, so this shows the defaults: the index is used, the
    // external base is not, and both records are empty.
    const TCalcSredCena::Stored none = TCalcSredCena::Read(ini);
    EXPECT_TRUE(none.UseIndexForOglavl);
    EXPECT_FALSE(none.UseExternalNB);
    EXPECT_TRUE(none.Install2.PathNB.isEmpty() && none.Rayon2.RAYON.isEmpty());

    TCalcSredCena::Stored s;
    // Both flags are set against their defaults, so a Read that gave back only defaults would fail
    // below.
    s.UseIndexForOglavl = false;
    s.UseExternalNB = true;
    s.Install2 = {"K:\\SM_R\\instal.dbf", "M", "K:\\NB\\M\\", "K:\\NB\\", "Мтсн база", "M", "1", 5, true};
    s.Rayon2.RAYON = "02";
    s.Rayon2.RAYON_X = "2X";
    s.Rayon2.POYAS = "P2";
    s.Rayon2.Naim = "Второй";
    s.Rayon2.KOD_RAYON = "00002";
    s.Rayon2.PERIOD_W = "not kept";
    TCalcSredCena::Write(ini, s);
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are searched because a round trip through Write and Read would also succeed if
    // both used the same wrong code page.
    EXPECT_TRUE(file.readAll().contains("Install2_BaseName=" + CodePage::toOem(u"Мтсн база")))
        << "the base name is kept in the OEM code page";

    const TCalcSredCena::Stored back = TCalcSredCena::Read(ini);
    EXPECT_FALSE(back.UseIndexForOglavl);
    EXPECT_TRUE(back.UseExternalNB);
    // A braced list in a range-for needs one element type, so only fields of the same type can be
    // compared in this loop.
    for (auto m : {&MainWindowState::stInstall::InstalDbf, &MainWindowState::stInstall::TipNB,
                   &MainWindowState::stInstall::PathNB, &MainWindowState::stInstall::PathDop,
                   &MainWindowState::stInstall::NameNB, &MainWindowState::stInstall::BAZ_})
        EXPECT_EQ(back.Install2.*m, s.Install2.*m);
    for (auto m : {&RegionState::sRayon::RAYON, &RegionState::sRayon::RAYON_X, &RegionState::sRayon::POYAS,
                   &RegionState::sRayon::Naim, &RegionState::sRayon::KOD_RAYON})
        EXPECT_EQ(back.Rayon2.*m, s.Rayon2.*m);
    EXPECT_TRUE(back.Rayon2.PERIOD_W.isEmpty());
    EXPECT_EQ(back.Install2.RowBookmark, 0);
}

TEST_F(CalcSredCena, AnExternalBaseNeedsItsFolderAndRegion)
{
    MainWindowState::stInstall b;
    RegionState::sRayon r;
    EXPECT_FALSE(TCalcSredCena::ExternalChosen(b, r));
    // Blanks alone count as no folder, and further down as no region, so both texts need a visible
    // character.
    b.PathNB = "  ";
    r.RAYON = "01";
    EXPECT_FALSE(TCalcSredCena::ExternalChosen(b, r));
    b.PathNB = "K:\\NB\\";
    EXPECT_TRUE(TCalcSredCena::ExternalChosen(b, r));
    r.RAYON = " ";
    EXPECT_FALSE(TCalcSredCena::ExternalChosen(b, r));
}

} // namespace
