// "Параметры выпуска сборников ресурсов": the defaults of a fresh settings
// file, the base type's contents switch, the price kind's controls, the
// enabling rules, a cancelled book dialog keeping the choice, a refused
// close writing nothing and OK writing the kinds' release as 2.

#include "reports/library/ui/TVypuskTekCenaResDialog1.h"

#include "core/WIniFile.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace testing_support;

namespace {

// Gives a test its own temporary folder, settings path, scripted message boxes and dialog. The
// order of the members matters: ini is built from dir, so dir must stand before it, and the
// dialog, declared last, is destroyed before the script and the folder it was given.
class TekCenaResDialog : public ::testing::Test {
protected:
    // Calls FormActivate by hand after SetParams, because the tests never show the window. It may
    // be called again on the same dialog, as the switch test does.
    void open(bool current, const QString& type = QStringLiteral("G"))
    {
        d.SetParams(dir.path(), type, ini, current);
        d.FormActivate();
    }
    // The value starts as "none", so a key that ReadString leaves alone can be told from a stored
    // "0" or "1".
    QString read(const char* key) const
    {
        QString value = QStringLiteral("none");
        WIniFile().ReadString(ini, QStringLiteral("VypuskTekCenaResDialog1"), QLatin1String(key), value);
        return value;
    }
    QTemporaryDir dir;
    QString ini = dir.filePath(QStringLiteral("kalmora.ini"));
    ScopedScriptedUi ui;
    TVypuskTekCenaResDialog1 d;
};

} // namespace

TEST_F(TekCenaResDialog, AFreshFileOpensOnTheContentsAndTheDefaults)
{
    open(true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры выпуска сборников ресурсов"));
    EXPECT_TRUE(d.OglavlRadioButton1->isChecked());
    EXPECT_TRUE(d.OglavlRadioButton1->isEnabled());
    EXPECT_TRUE(d.CheckNoStatusCheckBox1->isChecked());
    EXPECT_TRUE(d.FullNameCheckBox1->isChecked());
    EXPECT_TRUE(d.PrintOglavlCheckBox1->isChecked());
    EXPECT_TRUE(d.AllPositionRadioButton1->isChecked());
    EXPECT_TRUE(d.KodKLMRadioButton1->isChecked());
    EXPECT_TRUE(d.KodMarkerRadioButton1->isChecked());
    EXPECT_EQ(d.IndexKolZnakEdit1->value(), 2);
    EXPECT_FALSE(d.C_CheckBox1->isEnabled()); // the kinds only for the release by kinds
    // A status box waits for the choice of selected positions, and a fresh file opens on all
    // positions.
    EXPECT_FALSE(d.CheckZayavkaCheckBox1->isEnabled());
}

TEST_F(TekCenaResDialog, TheBaseTypeAndThePriceKindSwitchTheirControls)
{
    open(false, QStringLiteral("M"));
    EXPECT_FALSE(d.OglavlRadioButton1->isEnabled());
    EXPECT_FALSE(d.IndexKolZnakEdit1->isEnabled());
    EXPECT_FALSE(d.IndexLabel1->isEnabled());
    // isHidden rather than isVisible: the dialog itself is not shown, so isVisible would be false
    // for both boxes whatever the switch did.
    EXPECT_TRUE(d.CheckC1TekCheckBox1->isHidden());
    EXPECT_FALSE(d.CheckNoC1CheckBox1->isHidden());
    // The second opening changes both arguments on the same dialog, so the controls must also come
    // back, not just go away.
    open(true, QStringLiteral("G"));
    EXPECT_TRUE(d.OglavlRadioButton1->isEnabled());
    EXPECT_TRUE(d.IndexKolZnakEdit1->isEnabled());
    EXPECT_FALSE(d.CheckC1TekCheckBox1->isHidden());
    EXPECT_TRUE(d.CheckNoC1CheckBox1->isHidden());
}

TEST_F(TekCenaResDialog, TheEnablingRules)
{
    open(true);
    EXPECT_TRUE(d.OglavlSpeedButton1->isEnabled());
    d.ResursSbornikRadioButton1->setChecked(true);
    EXPECT_FALSE(d.OglavlSpeedButton1->isEnabled());
    EXPECT_TRUE(d.T_CheckBox1->isEnabled());
    d.SelectPositionRadioButton1->setChecked(true);
    EXPECT_TRUE(d.CheckKorzinaCheckBox1->isEnabled());
    // Ticked first, so that the unticked state below comes from clearing the full name and not
    // from a default.
    d.AddDvoetochieCheckBox1->setChecked(true);
    d.FullNameCheckBox1->setChecked(false);
    EXPECT_FALSE(d.AddDvoetochieCheckBox1->isEnabled());
    EXPECT_FALSE(d.AddDvoetochieCheckBox1->isChecked());
    d.PrintOglavlCheckBox1->setChecked(false);
    EXPECT_FALSE(d.NoPrintFirstPositionOglavlCheckBox1->isEnabled());
    d.MarkerCheckBox1->setChecked(true);
    EXPECT_TRUE(d.KodMarkerEdit1->isEnabled());
    d.VersionMarkerCheckBox1->setChecked(true);
    EXPECT_TRUE(d.VersionEdit2->isEnabled());
    // The version edit depends on the outer marker box as well: clearing that one box is enough to
    // disable it.
    d.MarkerCheckBox1->setChecked(false);
    EXPECT_FALSE(d.VersionEdit2->isEnabled());
    d.FileFilterCheckBox1->setChecked(true);
    EXPECT_TRUE(d.FileFlterSpeedButton1->isEnabled());
}

TEST_F(TekCenaResDialog, ACancelledBookDialogKeepsTheChoiceAndARefusedCloseWritesNothing)
{
    TVypuskTekCenaResDialog1::ContentsResult answer{-1, true, "X", {{1, "X", QByteArray(), 0}}, "Другое", 0};
    // The chooser holds answer by reference, so changing the outcome later from -1 (cancelled) to
    // 1 (accepted) needs no second SetChoosers. The answer already carries "X" while cancelled, so
    // a dialog that copied it regardless of the outcome would fail the check for "S1".
    d.SetChoosers({}, [&answer](QWidget*) { return answer; }, {});
    open(true);
    // No choice yet: the release by contents is refused, nothing written.
    ui.messages.expect(QStringLiteral("Не выбрано оглавление!"));
    d.OkButton1->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Nothing creates the file beforehand, so its absence also shows that opening the dialog does
    // not write it.
    EXPECT_FALSE(QFile::exists(ini));

    VypuskOglavlChoice kept;
    kept.chosen = true;
    kept.id = "S1";
    kept.nodes = {{1, "S1", QByteArray(), 0}};
    kept.caption = QStringLiteral(" Материалы");
    kept.hint = QStringLiteral("Материалы");
    d.SetOglavlenie(kept);
    d.OglavlSpeedButton1->click(); // cancelled
    EXPECT_EQ(d.GetOglavlenie().id, QByteArray("S1"));
    EXPECT_EQ(d.OglavlenieNamePanel1->text(), QStringLiteral(" Материалы"));

    // "Выборочно:" without a status is refused too.
    d.SelectPositionRadioButton1->setChecked(true);
    // This box is ticked by default and would count as a status, so it has to be cleared to reach
    // the refusal.
    d.CheckNoStatusCheckBox1->setChecked(false);
    ui.messages.expect(QStringLiteral("не выбран не один из режимов!"));
    d.OkButton1->click();
    EXPECT_FALSE(QFile::exists(ini));
    // One box for each of the two refusals; the cancelled book dialog added none.
    EXPECT_EQ(ui.messages.shown().size(), 2);

    // Accepted with a status: every key written, the release by kinds as 2.
    d.CheckZayavkaCheckBox1->setChecked(true);
    d.ResursSbornikRadioButton1->setChecked(true);
    // At least one kind must be ticked, or the release by kinds would be refused in its turn.
    d.C_CheckBox1->setChecked(true);
    // The blanks around the path are there to be trimmed: " /k.dbf " is read back as "/k.dbf".
    d.FileFilterPanel1->setText(QStringLiteral(" /k.dbf "));
    d.OkButton1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(read("VidPrint"), QStringLiteral("2"));
    EXPECT_EQ(read("SelectPosition"), QStringLiteral("1"));
    EXPECT_EQ(read("CheckZayavka"), QStringLiteral("1"));
    EXPECT_EQ(read("FileFilterName"), QStringLiteral("/k.dbf"));
    EXPECT_EQ(read("IndexKolZnak"), QStringLiteral("2"));

    // An accepted node replaces the choice.
    answer.outcome = 1;
    // The release by contents must be chosen again first: the release by kinds disables the book
    // button, and click() on a disabled button does nothing.
    d.OglavlRadioButton1->setChecked(true);
    d.OglavlSpeedButton1->click();
    EXPECT_EQ(d.GetOglavlenie().id, QByteArray("X"));
    // The panel's text is the chosen name "Другое" with a blank in front.
    EXPECT_EQ(d.OglavlenieNamePanel1->text(), QStringLiteral(" Другое"));
    d.ResetOglavlenie();
    EXPECT_FALSE(d.GetOglavlenie().chosen);
}

// A click on the chosen button of each choice keeps it and leaves the other
// choices as they were; each is read back from the parameters.
TEST_F(TekCenaResDialog, AClickOnTheChosenButtonKeepsEachChoice)
{
    open(true);
    d.MarkerCheckBox1->setChecked(true);
    d.ResursSbornikRadioButton1->click();
    // The first click selects the button, the second is the one under test: it must neither clear
    // the choice nor change its value.
    d.ResursSbornikRadioButton1->click();
    EXPECT_EQ(d.Params().vidPrint, 2);
    d.OglavlRadioButton1->click();
    d.OglavlRadioButton1->click();
    EXPECT_EQ(d.Params().vidPrint, 1);
    d.SelectPositionRadioButton1->click();
    d.SelectPositionRadioButton1->click();
    EXPECT_EQ(d.Params().selectPosition, 1);
    d.KodMarkerRadioButton1->click();
    d.KodMarkerRadioButton1->click();
    EXPECT_FALSE(d.Params().colorMarker);
    d.KodSourceRadioButton1->click();
    d.KodSourceRadioButton1->click();
    EXPECT_EQ(d.Params().kodGesn, 2);
    // The earlier choices are read once more after the clicks on the code's source, to show that
    // the groups do not disturb one another.
    EXPECT_EQ(d.Params().vidPrint, 1);
    EXPECT_EQ(d.Params().selectPosition, 1);
    EXPECT_FALSE(d.Params().colorMarker);
    d.AllPositionRadioButton1->click();
    EXPECT_EQ(d.Params().selectPosition, 0);
    EXPECT_EQ(d.Params().vidPrint, 1) << "a choice of the status box leaves the range";
}

// The release by kinds with no kind ticked is refused before anything runs:
// the dialog stays open and writes nothing; one kind ticked and it closes.
TEST_F(TekCenaResDialog, TheReleaseByKindsWithNoKindTickedIsRefused)
{
    open(false);
    d.ResursSbornikRadioButton1->setChecked(true);
    // All four are cleared explicitly, so the test does not depend on which kinds a fresh file
    // ticks.
    for (QCheckBox* b : {d.C_CheckBox1, d.X_CheckBox1, d.Z_CheckBox1, d.T_CheckBox1})
        b->setChecked(false);
    ui.messages.expect(QStringLiteral("Не выбран ни один вид ресурсов: отметьте С, Х, З или Т!"));
    d.OkButton1->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(ini));
    d.T_CheckBox1->setChecked(true);
    // The same dialog is used after the refusal, and no further message is expected, so one kind
    // is enough to pass.
    d.OkButton1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(read("Resurs_T"), QStringLiteral("1"));
    // An unticked kind is stored as "0", not left out; a missing key would read "none".
    EXPECT_EQ(read("Resurs_C"), QStringLiteral("0"));
}
