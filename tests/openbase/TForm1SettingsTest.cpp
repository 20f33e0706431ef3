/*
 * Checks that the program's settings survive being written and read, and that a start and a close
 * of the main form restore and clean up what they should. The first two tests use TForm1Settings
 * alone on an ini file in a temporary folder. The rest build a Run, which holds a form with its
 * recorded view and scripted dialogs, and drive it through FormCreate, FormActivate and FormClose
 * in that order, leaving out steps where the test calls for it. The ini file carries the view
 * state from one Run to the next.
 */
#include "ground/TForm1Settings.h"

#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "openbase/OpenBasePorts.h"
#include "openbase/TForm1Shutdown.h"
#include "openbase/TForm1Startup.h"
#include "support/ScriptedDialogs.h"
#include "support/StandInPorts.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

TEST(TForm1Settings, MissingFileGivesTheDefaults)
{
    TempDir dir;
    const TForm1Settings settings(dir.file("Kalmora/kalmora.ini"));
    EXPECT_FALSE(settings.ReadBackup().UseBackupMode);
    EXPECT_EQ(settings.ReadBackup().MaxCopyNB, 10);
    EXPECT_FALSE(settings.ReadChat().UseChat);
    EXPECT_EQ(settings.ReadChat().Port, 2000);
    EXPECT_EQ(settings.ReadView().TabSheet, 0);
    EXPECT_EQ(settings.ReadView().ResCalcParamText, "");
    EXPECT_FALSE(settings.ReadView().AutoChangeDateTimeInNBIni);
    EXPECT_EQ(settings.ReadUser().UserName, "");
    // Checked after all the reads, so it covers every group read above and not just the
    // construction.
    EXPECT_FALSE(QFileInfo::exists(settings.fileName())) << "reading creates nothing";
}

TEST(TForm1Settings, GroupsRoundTrip)
{
    TempDir dir;
    const TForm1Settings settings(dir.file("Kalmora/kalmora.ini"));
    // The folder is made before the first write; the reads of a missing file in the test above do
    // without it.
    ASSERT_TRUE(QDir().mkpath(dir.file("Kalmora")));
    settings.WriteBackup({true, 3});
    settings.WriteChat({true, 2100});
    // The blanks around " 0.05 " are dropped on the way to the file, as the raw text below shows
    // with "Text=0.05".
    settings.WriteClosingView({1, " 0.05 ", true});
    settings.WriteUser({"Иванов И.И.", "ivanov@example.org"});

    EXPECT_TRUE(settings.ReadBackup().UseBackupMode);
    EXPECT_EQ(settings.ReadBackup().MaxCopyNB, 3);
    EXPECT_TRUE(settings.ReadChat().UseChat);
    EXPECT_EQ(settings.ReadChat().Port, 2100);
    EXPECT_EQ(settings.ReadView().TabSheet, 1);
    EXPECT_EQ(settings.ReadView().ResCalcParamText, "0.05");
    EXPECT_FALSE(settings.ReadView().AutoChangeDateTimeInNBIni) << "closing writes only the view keys";
    EXPECT_EQ(settings.ReadUser().UserName, "Иванов И.И.");
    EXPECT_EQ(settings.ReadUser().Email, "ivanov@example.org");

    // Reading the raw file pins the section and key names. A round trip alone would pass even if a
    // name were changed for reading and writing alike, and existing ini files would then lose
    // their settings.
    const QByteArray text = testing_support::readFile(settings.fileName());
    for (const char* line : {"[NB]", "UseBackupMode=1", "MaxCopyNB=3", "[Chat]", "UseChat=1", "Port=2100",
                             "[KnigaPageControl1]", "TabSheet=1", "[ResCalcParamEdit]", "Text=0.05", "[UserParameter]"})
        EXPECT_TRUE(text.contains(line)) << line;
}

// A whole run: the close event writes the view state, the next start's first
// activation restores it.
class RunFixture : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so keep view and form before
    // controls, controls before navigator and startup, and the two choosers and navigator before
    // ports, which is built from them.
    struct Run {
        explicit Run(const QString& folder)
            : form(MakeTForm1(folder)), controls(*form, view), startup(*form, view, controls), shutdown(*form, view)
        {
        }
        RecordingView view;
        testing_support::ScriptedDialogs dialogs;
        testing_support::StandInRayonChooser rayons;
        TForm1Ptr form;
        TForm1Controls controls;
        testing_support::StandInNavigator navigator{controls, view};
        testing_support::StandInSbornikChooser sborniki;
        const OpenBasePorts ports{rayons, {navigator, sborniki}};
        TForm1Startup startup;
        TForm1Shutdown shutdown;
    };

    RunFixture()
    {
        EXPECT_TRUE(testing_support::writeFile(dir.file("SM_R/instal.dbf"), "x"));
        EXPECT_TRUE(QDir().mkpath(dir.file("bin/Kalmora")));
        // Qt takes the temporary folder from TMPDIR on Unix. Closing the form removes R.temp
        // there, so the variable points into the test's own folder for the life of the fixture,
        // and the old value is kept for the destructor.
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", dir.file("tmp").toUtf8());
        EXPECT_TRUE(QDir().mkpath(dir.file("tmp")));
    }
    ~RunFixture() override { qputenv("TMPDIR", m_oldTemp); }

    // The user dialog answers OK with the values it was given.
    static void acceptUser(testing_support::ScriptedDialogs& dialogs)
    {
        dialogs.userDialogAnswer = [](QString& name, QString& email) {
            // An address is filled in when none is given, and returning true stands for OK.
            if (email.isEmpty())
                email = "user@example.org";
            return true;
        };
    }

    TempDir dir;
    ScopedScriptedUi ui;
    QByteArray m_oldTemp;
};

TEST_F(RunFixture, ViewSettingsSurviveARestart)
{
    {
        // The inner block destroys the first run before the second is built, so the page and the
        // text can reach the second through the ini file and not through live objects.
        Run run(dir.file("bin"));
        acceptUser(run.dialogs);
        ASSERT_TRUE(run.startup.FormCreate());
        run.startup.FormActivate(run.dialogs, run.ports);
        EXPECT_EQ(run.view.activePage("KnigaPageControl1"), 0);
        run.view.setActivePage("KnigaPageControl1", 1);
        run.view.setText("ResCalcParamEdit1", "  0.5  ");
        run.shutdown.FormClose();
    }
    Run next(dir.file("bin"));
    acceptUser(next.dialogs);
    ASSERT_TRUE(next.startup.FormCreate());
    next.startup.FormActivate(next.dialogs, next.ports);
    EXPECT_EQ(next.view.activePage("KnigaPageControl1"), 1);
    EXPECT_EQ(next.view.text("ResCalcParamEdit1"), "0.5");
    EXPECT_EQ(next.view.splashClosed, 1);

    // Later activations change nothing.
    next.view.setActivePage("KnigaPageControl1", 0);
    next.startup.FormActivate(next.dialogs, next.ports);
    EXPECT_EQ(next.view.activePage("KnigaPageControl1"), 0);
    // One dialog and one closed splash after two activations: the work of the first activation is
    // not repeated.
    EXPECT_EQ(next.dialogs.userDialogShown.size(), 1);
    EXPECT_EQ(next.view.splashClosed, 1);
}

TEST_F(RunFixture, AnyPageButTheFirstIsStoredAsOne)
{
    Run run(dir.file("bin"));
    ASSERT_TRUE(run.startup.FormCreate());
    run.view.setActivePage("KnigaPageControl1", 3);
    run.shutdown.FormClose();
    // Page 3 was active, yet 1 is stored: the setting tells the first page from the others and
    // does not keep which one it was.
    EXPECT_EQ(TForm1Settings(PartOf<MainWindowState>(*run.form).IniFileName).ReadView().TabSheet, 1);
}

TEST_F(RunFixture, AutomaticDatingIsRestoredIntoItsMenuItem)
{
    // Written by hand, because closing a form does not store this key.
    ASSERT_TRUE(
        testing_support::writeFile(dir.file("bin/Kalmora/kalmora.ini"), "[NB]\r\nAutoChangeDateTimeInNBIni=1\r\n"));
    Run run(dir.file("bin"));
    ASSERT_TRUE(run.startup.FormCreate());
    run.startup.FormActivate(run.dialogs, run.ports);
    EXPECT_TRUE(run.view.isChecked("AutoChangeDateTimeInNBIniItem1"));
}

TEST_F(RunFixture, ClosingEmptiesTheWorkFoldersAndTheUndoFolder)
{
    Run run(dir.file("bin"));
    RegionState& regions = PartOf<RegionState>(*run.form);
    ChecksState& checks = PartOf<ChecksState>(*run.form);
    ASSERT_TRUE(run.startup.FormCreate());
    // The files are made after FormCreate, so their removal can be put down to FormClose. The one
    // in sub shows that folders are emptied with their subfolders.
    for (const char* f : {"SM_R/RAB/SBOR_PRN/oglavl.txt", "SM_R/RAB/SBOR_PRN/sub/info.ini",
                          "SM_R/RAB/NULL/UNDO_NB/1/o_poz.dbf", "tmp/R.temp/copy.dbf", "SM_R/RAB/DOC/report.rtf"})
        ASSERT_TRUE(testing_support::writeFile(dir.file(f), "x"));
    regions.RayonList.resize(3);
    checks.FindLists[1].Items.resize(2);
    checks.FindLists[1].Flag = true;

    run.shutdown.FormClose();
    EXPECT_FALSE(QFileInfo::exists(dir.file("SM_R/RAB/SBOR_PRN")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("SM_R/RAB/NULL/UNDO_NB")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("tmp/R.temp")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("SM_R/RAB/DOC/report.rtf"))) << "output documents stay";
    EXPECT_TRUE(regions.RayonList.empty());
    EXPECT_TRUE(checks.FindLists[1].Items.empty());
    EXPECT_FALSE(checks.FindLists[1].Flag);
}

TEST_F(RunFixture, ClosingAfterAFailedStartTouchesNoRelativeFolder)
{
    TempDir cwd;
    ASSERT_TRUE(testing_support::writeFile(cwd.file("RAB/SBOR_PRN/keep.txt"), "x"));
    const QString old = QDir::currentPath();
    // With no installation folder set, a path such as RAB/SBOR_PRN would be taken from the current
    // folder, so a file is laid out there to be found by a wrong deletion. The current folder
    // belongs to the whole process and is put back right after the close.
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    Run run(dir.file("bin")); // FormCreate never ran: no installation folder
    run.shutdown.FormClose();
    QDir::setCurrent(old);
    EXPECT_TRUE(QFileInfo::exists(cwd.file("RAB/SBOR_PRN/keep.txt")));
}

} // namespace
