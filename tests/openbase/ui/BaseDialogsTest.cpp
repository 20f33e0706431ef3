// The dialogs of choosing a base, its information and the backup settings.

#include "core/SchemaTags.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "openbase/ui/TNBBackupDialog1.h"
#include "openbase/ui/TNBInformationDialog1.h"
#include "openbase/ui/TSelectNormBase1.h"
#include "platform/base/StoredPath.h"
#include "support/GeneratedBaseOnce.h"
#include "support/TestUiWidgets.h"
#include "tools/BaseGenerator.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// Gives the dialogs two generated bases of different kinds. They are created in the order Бета,
// Альфа, so record order and name order differ and sorting has a visible effect.
class SelectNormBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        installSchemaTagProvider();
        // The bases are registered under folders with backslashes, such as NB\B_G; this maps them
        // to the temporary folder, so that one becomes NB/B_G below it.
        StoredPath::setDefaultDriveRoot(dir.path());
        for (const auto& [kind, folder, name] :
             {std::tuple{'G', "NB\\B_G", "Бета ГЭСН"}, std::tuple{'M', "NB\\A_M", "Альфа МТСН"}}) {
            basegen::Options o;
            o.kind = kind;
            o.size = {220, 500, 4};
            // Both bases share one installation root, so both are entered in the same
            // SM_R/instal.dbf that the dialog lists.
            o.installRoot = dir.path();
            o.baseFolder = QString::fromUtf8(folder);
            o.baseName = QString::fromUtf8(name);
            ui::SilentFeedback feedback;
            testing_support::generateBaseOnce(o, feedback);
        }
        state.Install.InstalDbf = dir.path() + "/SM_R/instal.dbf";
        QDir().mkpath(dir.path() + "/bin/Kalmora");
    }
    // The drive map is shared by the whole process and would send later tests to a folder that no
    // longer exists.
    void TearDown() override { StoredPath::clearDriveMap(); }

    // Joins the first two columns, name and kind, in the order shown, so one comparison covers
    // content and sorting.
    QStringList names(const TSelectNormBase1& d) const
    {
        QStringList out;
        for (int r = 0; r < d.RowCount(); ++r)
            out << d.CellText(r, 0) + " | " + d.CellText(r, 1);
        return out;
    }

    TempDir dir;
    ScopedScriptedWidgets ui;
    TForm1Ptr form = MakeTForm1(dir.path() + "/bin");
    MainWindowState& state = PartOf<MainWindowState>(*form);
};

TEST_F(SelectNormBase, ListsTheBasesWithTheirKindsAndRemembersTheSort)
{
    TSelectNormBase1 d(*form);
    d.FormActivate();
    EXPECT_EQ(names(d), (QStringList{"Бета ГЭСН | ГЭСН 2001", "Альфа МТСН | МТСН 1998"})) << "record order";
    EXPECT_EQ(d.NBPathPanel1->text(), " Путь к НБ: " + dir.path() + "/NB/B_G/") << "the folder on this machine";
    d.SortNameItem1->setChecked(true);
    d.SortNameItem1Click();
    EXPECT_EQ(names(d).first(), "Альфа МТСН | МТСН 1998");
    // Sorting moves Бета from row 0 to row 1, and the cursor goes with it instead of staying on
    // row 0.
    EXPECT_EQ(d.CurrentRow(), 1) << "the cursor stays on the same base";
    // The sort setting is looked up in the settings file only after the dialog is closed, and the
    // second dialog picks it up from there when it is activated.
    d.FormClose();

    bool sorted = false;
    WIniFile().ReadBool(state.IniFileName, "SelectNormBase", "Sort", sorted);
    EXPECT_TRUE(sorted);
    TSelectNormBase1 again(*form);
    again.FormActivate();
    EXPECT_TRUE(again.SortNameItem1->isChecked());
    EXPECT_EQ(names(again).first(), "Альфа МТСН | МТСН 1998");
}

TEST_F(SelectNormBase, ButtonsAndKeysLeaveTheirResults)
{
    // Next gives 1 and Cancel gives -1. Back and Escape both give 0, so Escape means one step
    // back, not the end of the whole choice.
    const struct {
        const char* how;
        int result;
    } cases[] = {{"next", 1}, {"back", 0}, {"cancel", -1}, {"escape", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The state outlives each dialog. Without this the name accepted in the "next" case would
        // still be there and break the check for the cases after it.
        state.Install.NameNB.clear();
        TSelectNormBase1 d(*form);
        d.FormActivate();
        const QByteArray how(c.how);
        if (how == "next")
            d.NextButton1->click();
        else if (how == "back")
            d.PrevButton1->click();
        else if (how == "cancel")
            d.CancelButton1->click();
        else
            QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(d.ChoiceResult, c.result);
        EXPECT_EQ(state.Install.NameNB.isEmpty(), c.result != 1) << "only Next fills the record";
        d.FormClose();
    }
}

TEST_F(SelectNormBase, SearchAndTheNextActivationFindTheBase)
{
    TSelectNormBase1 d(*form);
    d.FormActivate();
    // The search ignores letter case: "мтсн" finds the row with "МТСН".
    d.FindEdit1->setText("мтсн");
    d.FindNB(false);
    EXPECT_EQ(d.CurrentRow(), 1);
    d.FindEdit1->setText("нет такой");
    d.FindNB(false);
    EXPECT_EQ(d.CurrentRow(), 1) << "no match: the cursor stays";
    d.NextButton1->click();
    EXPECT_EQ(state.Install.NameNB, "Альфа МТСН");
    EXPECT_EQ(state.Install.TipNB, "M");
    d.FormClose();
    // The same dialog is activated again and places its cursor on the base that Next put into
    // state.Install.
    d.FormActivate();
    EXPECT_EQ(d.CurrentRow(), 1) << "the accepted base";
}

TEST_F(SelectNormBase, InformationOfTheCurrentRow)
{
    TSelectNormBase1 d(*form);
    d.FormActivate();
    // Copies of the texts, taken inside the handler while the information dialog exists, because
    // the checks run after it has closed.
    QString tip, path;
    // Has to be registered before the click, which opens the dialog; the handler's return value
    // serves as the dialog's result.
    ui.dialogs.expect("TNBInformationDialog1", [&](QDialog& dialog) {
        auto& info = static_cast<TNBInformationDialog1&>(dialog);
        tip = info.TipNBPanel1->text();
        path = info.PathToNBPanel1->text();
        return int(QDialog::Accepted);
    });
    d.NBInfoButton1Click();
    EXPECT_EQ(tip, " \"Бета ГЭСН\"") << "the kind name never shows";
    EXPECT_EQ(path, " " + dir.path() + "/NB/B_G/");
}

TEST(TNBInformationDialog1, ShowsTheBaseFromItsFolder)
{
    TempDir dir;
    ASSERT_TRUE(WIniFile().WriteString(dir.file("nb.ini"), "Version", "Date", "05.03.2024 14:07:09"));
    // One byte per letter and not UTF-8: the memo has to show the Cyrillic word expected below, so
    // the file is read through a code page.
    ASSERT_TRUE(testing_support::writeFile(dir.file("nb.txt"), QByteArray("\xce\xef\xe8\xf1\xe0\xed\xe8\xe5")));
    TNBInformationDialog1 d;
    // Everything up to the colon, the name of the kind, is dropped; the quoted name remains with
    // one blank in front.
    d.SetTipNB(" МТСН 1998: \"Ба\"");
    // Date and description come from nb.ini and nb.txt in this folder, so both files have to be in
    // place before the call.
    d.SetPathNB(dir.path());
    d.SetRayonZona("Москва", "Зона 2");
    EXPECT_EQ(d.TipNBPanel1->text(), " \"Ба\"");
    EXPECT_EQ(d.DatePanel1->text(), " 05.03.2024 14:07:09");
    EXPECT_EQ(d.OpisanieNBMemo1->toPlainText(), "Описание");
    EXPECT_EQ(d.RayonMemo1->toPlainText(), "Москва");
    EXPECT_EQ(d.ZonaPanel1->text(), " Зона 2");
}

TEST(TNBBackupDialog1, AcceptTakesTheControlsAndCancelNothing)
{
    TNBBackupDialog1 d;
    d.SetParams({false, "/old", 10});
    EXPECT_FALSE(d.PathEdit1->isEnabled()) << "the mode off disables path and limit";
    d.UseBackupModeCheckBox1->setChecked(true);
    EXPECT_TRUE(d.PathEdit1->isEnabled());
    d.PathEdit1->setText("  /new/copies ");
    d.MaxCopyNBUpDown1->setValue(3);
    // Cancel leaves the stored parameters alone but keeps the edited controls, so the OK below, on
    // the same dialog, still takes the new path, trimmed, and the limit of 3.
    d.CancelButton1->click();
    EXPECT_EQ(d.GetParams().Path, "/old");
    d.OkButton1->click();
    EXPECT_TRUE(d.GetParams().UseBackupMode);
    EXPECT_EQ(d.GetParams().Path, "/new/copies");
    EXPECT_EQ(d.GetParams().MaxCopyNB, 3);
}

TEST(OpenBaseDialogs, TheBackupRootShowsAsTheFolderHereAndStaysStoredWhenLeftAsItWas)
{
    TempDir dir;
    ScopedScriptedWidgets ui;
    StoredPath::setDriveRoot(u'K', dir.path());
    ASSERT_TRUE(QDir().mkpath(dir.file("Backup")));
    TForm1Ptr form = MakeTForm1(dir.file("bin"));
    OpenBaseDialogs dialogs(*form, nullptr);
    struct Case {
        QString typed; // empty: left as shown
        QString stored;
    };
    // A path left as shown keeps its stored form with the drive letter, so merely opening and
    // accepting the dialog does not replace it by a path of this machine. A typed path is stored
    // as entered.
    for (const Case& c : {Case{"", "K:\\BACKUP\\"}, Case{"/srv/copies", "/srv/copies"}}) {
        QString shown;
        ui.dialogs.expect("TNBBackupDialog1", [&](QDialog& d) {
            auto& dialog = static_cast<TNBBackupDialog1&>(d);
            shown = dialog.PathEdit1->text();
            if (!c.typed.isEmpty())
                dialog.PathEdit1->setText(c.typed);
            // The click closes the dialog and sets its result, which the handler then passes on.
            dialog.OkButton1->click();
            return d.result();
        });
        // The three values go in as the current settings and come back changed, so they are set
        // anew for each case.
        bool on = true;
        QString path = "K:\\BACKUP\\";
        int copies = 5;
        ASSERT_TRUE(dialogs.runBackupDialog(on, path, copies));
        EXPECT_EQ(shown, dir.file("Backup") + "/") << "a drive letter means nothing here";
        EXPECT_EQ(path, c.stored);
    }
    StoredPath::clearDriveMap();
}

} // namespace
