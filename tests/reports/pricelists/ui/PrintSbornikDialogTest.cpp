// "Выпуск сборников ресурсов" through the modal runner: the defaults of an
// empty settings file, the two price boxes kept exclusive, the kind of releases
// and status read back, a base of another type, the range edits' keys, the
// contents choice and its refusal, and the section written against
// golden/print_sbornik.ini, written by hand.

#include "reports/pricelists/ui/TPrintSbornikDialog1.h"

#include "support/TestUiWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::u8;

namespace {

// Members initialise in declaration order and are destroyed in reverse. The scripted widgets are
// therefore in place before the dialog is built and outlive it, and the folder holding the
// settings file goes last.
struct Options {
    testing_support::TempDir dir;
    testing_support::ScopedScriptedWidgets ui;
    QString ini = dir.file("kalmora.ini");
    TPrintSbornikDialog1 dialog;
    int contentsRuns = 0;
    TPrintSbornikDialog1::ContentsResult contentsAnswer;
    QString versionFolder, fileAnswer;

    // The settings text is on disk before SetParams and FormActivate run, because the dialog takes
    // its state from that file. Without arguments the file is empty and the base type is "G".
    explicit Options(const QByteArray& settings = {}, const char* baseType = "G")
    {
        EXPECT_TRUE(testing_support::writeFile(ini, settings));
        // The version chooser appends to the selection it is handed instead of replacing it, and
        // notes the folder it was opened on. The other two return whatever the test last put in
        // contentsAnswer or fileAnswer, so a test can change the answer between clicks.
        dialog.SetChoosers(
            [this](QWidget*, const QString& folder, QString& selection) {
                versionFolder = folder;
                selection += QStringLiteral(" 0012");
                return true;
            },
            [this](QWidget*) {
                ++contentsRuns;
                return contentsAnswer;
            },
            [this](QWidget*) { return fileAnswer; });
        dialog.SetParams(u8("С-1 \"Материалы\""), ini, QStringLiteral("/base"), QString::fromLatin1(baseType));
        dialog.FormActivate();
    }
    // Reads the file afresh on each call, so a test sees what OK stored and not what the widgets
    // show.
    PrintSbornikSettings written() const
    {
        PrintSbornikSettings s;
        s.Read(ini);
        return s;
    }
};

} // namespace

TEST(PrintSbornikDialog, AnEmptySettingsFileGivesTheDefaults)
{
    Options o;
    EXPECT_EQ(o.dialog.windowTitle(), u8("Выпуск сборника: С-1 \"Материалы\""));
    EXPECT_TRUE(o.dialog.TekSbornikRadioButton1->isChecked());
    EXPECT_FALSE(o.dialog.DiapasonCheckBox1->isChecked());
    EXPECT_TRUE(o.dialog.OtEdit1->text().isEmpty() && o.dialog.DoEdit1->text().isEmpty());
    EXPECT_FALSE(o.dialog.OtEdit1->isEnabled()) << "the bounds only with the range box";
    // These twelve boxes start off. The boxes that start ticked are checked separately below, so a
    // changed default fails under the text of its own box.
    for (QCheckBox* b :
         {o.dialog.CheckExtCheckBox1, o.dialog.CheckNppCheckBox1, o.dialog.CheckVersionCheckBox1,
          o.dialog.FileFilterCheckBox1, o.dialog.CheckZayavkaCheckBox1, o.dialog.CheckResursPredstavitelCheckBox1,
          o.dialog.CheckC1CheckBox1, o.dialog.CheckNoC1CheckBox1, o.dialog.NoPrintCxxx_9xxxCheckBox1,
          o.dialog.PrintVerticalCheckBox1, o.dialog.ExcelCheckBox1, o.dialog.MarkerCheckBox1})
        EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
    EXPECT_TRUE(o.dialog.KodGESNCheckBox1->isChecked());
    EXPECT_TRUE(o.dialog.PrintOglavlCheckBox1->isChecked());
    EXPECT_TRUE(o.dialog.KodMarkerRadioButton1->isChecked()) << "ColorMarker 0 selects the codes";
    // The status list already shows an entry while it is disabled; being disabled and having no
    // selection are separate states.
    EXPECT_EQ(o.dialog.StatusComboBox1->currentText(), u8("Заявочные"));
    EXPECT_FALSE(o.dialog.StatusComboBox1->isEnabled());
    EXPECT_TRUE(o.dialog.C_CheckBox1->isChecked() && o.dialog.X_CheckBox1->isChecked() &&
                o.dialog.Z_CheckBox1->isChecked());
    EXPECT_FALSE(o.dialog.C_CheckBox1->isEnabled()) << "the letters only for the resource collections";
    EXPECT_FALSE(o.dialog.OglavlSpeedButton1->isEnabled());
}

TEST(PrintSbornikDialog, ThePriceBoxesAreExclusive)
{
    // Both keys are 1 in the file, which the dialog cannot show. Only CheckNoC1 stays ticked after
    // loading.
    Options both("[PrintSbornik]\r\nCheckC1=1\r\nCheckNoC1=1\r\n");
    EXPECT_FALSE(both.dialog.CheckC1CheckBox1->isChecked());
    EXPECT_TRUE(both.dialog.CheckNoC1CheckBox1->isChecked()) << "the later key wins";
    // Clicking the empty box ticks it and clears the other one.
    both.dialog.CheckC1CheckBox1->click();
    EXPECT_TRUE(both.dialog.CheckC1CheckBox1->isChecked());
    EXPECT_FALSE(both.dialog.CheckNoC1CheckBox1->isChecked());
    both.dialog.CheckNoC1CheckBox1->click();
    EXPECT_FALSE(both.dialog.CheckC1CheckBox1->isChecked());
    // A second click on the ticked box clears it and does not tick the other, which a pair of
    // radio buttons would not allow.
    both.dialog.CheckNoC1CheckBox1->click();
    EXPECT_FALSE(both.dialog.CheckC1CheckBox1->isChecked() || both.dialog.CheckNoC1CheckBox1->isChecked())
        << "both may be off";
}

TEST(PrintSbornikDialog, StoredKindsAndStatusAndABaseOfAnotherType)
{
    // Both numbers are out of range and are handled differently: kind 7 falls to the resource
    // collections and is stored as 3, while status 5 leaves the list without a selection and is
    // stored as -1. OK is not refused here because the letters С, Х and З are ticked by default.
    Options seven("[PrintSbornik]\r\nVidPrint=7\r\nStatusIndex=5\r\nMarker=1\r\nStatusMarker=1\r\n");
    EXPECT_TRUE(seven.dialog.ResursSbornikRadioButton1->isChecked());
    EXPECT_TRUE(seven.dialog.C_CheckBox1->isEnabled());
    EXPECT_EQ(seven.dialog.StatusComboBox1->currentIndex(), -1);
    EXPECT_TRUE(seven.dialog.StatusComboBox1->isEnabled());
    seven.dialog.OkButton1->click();
    EXPECT_EQ(seven.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(seven.written().VidPrint, 3);
    EXPECT_EQ(seven.written().StatusIndex, -1);

    // With base type "M" the contents range cannot be picked, yet a stored VidPrint=1 still checks
    // it and its chooser button stays usable. Disabling must not move the choice to another range.
    Options other("[PrintSbornik]\r\nVidPrint=1\r\n", "M");
    EXPECT_FALSE(other.dialog.OglavlRadioButton1->isEnabled());
    EXPECT_TRUE(other.dialog.OglavlRadioButton1->isChecked()) << "it keeps its state";
    EXPECT_TRUE(other.dialog.OglavlSpeedButton1->isEnabled());
    Options g("[PrintSbornik]\r\nVidPrint=2\r\n", "G");
    EXPECT_TRUE(g.dialog.OglavlRadioButton1->isEnabled());
    EXPECT_TRUE(g.dialog.AllSbornikRadioButton1->isChecked());
}

TEST(PrintSbornikDialog, TheRangeEditsTakeEitherLayout)
{
    Options o("[PrintSbornik]\r\nCheckDiapason=1\r\n");
    // A disabled edit ignores key events, so the typing below would prove nothing unless the
    // stored range box had enabled the bounds.
    ASSERT_TRUE(o.dialog.OtEdit1->isEnabled());
    // The letter is replaced by the one on the same key of the Russian layout and made a capital,
    // while digits and the hyphen pass unchanged.
    QTest::keyClicks(o.dialog.OtEdit1, QStringLiteral("c101-0001"));
    EXPECT_EQ(o.dialog.OtEdit1->text(), u8("С101-0001")) << "c on the Latin layout is the Cyrillic С";
    // Three keys, three results: x becomes a capital Ч, the comma a small б, and > a full stop.
    QTest::keyClicks(o.dialog.DoEdit1, QStringLiteral("x,>"));
    EXPECT_EQ(o.dialog.DoEdit1->text(), u8("Чб."));
}

TEST(PrintSbornikDialog, TheContentsChoiceAndItsRefusal)
{
    Options o("[PrintSbornik]\r\nVidPrint=1\r\n");
    // The message is announced before the click, since the box opens and is answered while click()
    // is still running.
    o.ui.messages.expect(u8("Не выбрано оглавление!"));
    o.dialog.OkButton1->click();
    EXPECT_NE(o.dialog.result(), QDialog::Accepted);
    // The comparison is byte for byte, so even rewriting the same values with more keys would
    // fail. The check for a choice has to come before the write.
    EXPECT_EQ(testing_support::readFile(o.ini), QByteArray("[PrintSbornik]\r\nVidPrint=1\r\n"))
        << "nothing written before the check";

    // An accepted answer carries the ID, the nodes and a caption. The panel shows the caption
    // after one leading space, while the tooltip has it as given.
    o.contentsAnswer.Accepted = true;
    o.contentsAnswer.ID = "42";
    o.contentsAnswer.Nodes = {{1, "42", "1", 2}};
    o.contentsAnswer.Caption = u8("Раздел 1");
    o.dialog.OglavlSpeedButton1->click();
    EXPECT_EQ(o.dialog.OglavlenieNamePanel1->text(), u8(" Раздел 1"));
    EXPECT_EQ(o.dialog.OglavlenieNamePanel1->toolTip(), u8("Раздел 1"));
    EXPECT_TRUE(o.dialog.Oglavlenie().Chosen);

    // A default answer has Accepted unset and so stands for a cancel. The earlier choice is
    // dropped, not kept, and the next OK is refused as if nothing had ever been chosen.
    o.contentsAnswer = {};
    o.dialog.OglavlSpeedButton1->click();
    EXPECT_TRUE(o.dialog.OglavlenieNamePanel1->text().isEmpty()) << "a cancelled chooser empties the panel";
    EXPECT_FALSE(o.dialog.Oglavlenie().Chosen) << "and clears the choice";
    EXPECT_TRUE(o.dialog.Oglavlenie().Nodes.empty());
    o.ui.messages.expect(u8("Не выбрано оглавление!"));
    o.dialog.OkButton1->click();
    EXPECT_NE(o.dialog.result(), QDialog::Accepted);
    // Two clicks on the chooser button, two runs: a refused OK does not open the chooser by
    // itself.
    EXPECT_EQ(o.contentsRuns, 2);
}

TEST(PrintSbornikDialog, TheSectionWrittenEqualsTheGoldenFile)
{
    // The file starts with a comment and a foreign section, so the comparison at the end also
    // covers what the write leaves alone.
    Options o("; the section written over an empty one, other sections kept\r\n[Other]\r\nx=1\r\n");
    PrintOglavlChoice choice;
    choice.Chosen = true;
    choice.ID = "7";
    choice.Caption = u8(" Оглавление");
    // Handing over a choice directly satisfies the check made for the contents range, without
    // running the chooser.
    o.dialog.SetOglavlenie(choice);
    o.dialog.OglavlRadioButton1->setChecked(true);
    o.dialog.CheckC1CheckBox1->setChecked(true);
    // Ticked by default, so clearing it makes the stored value differ from what an untouched
    // dialog would write. The same goes for X_CheckBox1 and PrintOglavlCheckBox1 below.
    o.dialog.KodGESNCheckBox1->setChecked(false);
    o.dialog.DiapasonCheckBox1->setChecked(true);
    o.dialog.OtEdit1->setText(u8("С101-0001"));
    o.dialog.DoEdit1->setText(u8("С101-0099"));
    o.dialog.VersionEdit1->setText(QStringLiteral("0011"));
    // click() does nothing on a disabled button, so the box is ticked around the click and cleared
    // again afterwards. The file then has to hold the version text together with an unticked box.
    // The file filter below is handled the same way.
    o.dialog.CheckVersionCheckBox1->setChecked(true);
    o.dialog.VersionButton1->click();
    o.dialog.CheckVersionCheckBox1->setChecked(false);
    EXPECT_EQ(o.versionFolder, QStringLiteral("/base"));
    o.dialog.ColorMarkerRadioButton1->setChecked(true);
    o.dialog.KodMarkerEdit1->setText(QStringLiteral("*"));
    o.dialog.StatusComboBox1->setCurrentIndex(2);
    // The blanks around the path are deliberate: the golden file fixes what is stored for an
    // answer that has them.
    o.fileAnswer = u8("  /tmp/коды.txt  ");
    o.dialog.FileFilterCheckBox1->setChecked(true);
    o.dialog.FileFlterSpeedButton1->click();
    o.dialog.FileFilterCheckBox1->setChecked(false);
    o.dialog.X_CheckBox1->setChecked(false);
    o.dialog.PrintOglavlCheckBox1->setChecked(false);
    o.dialog.OkButton1->click();
    ASSERT_EQ(o.dialog.result(), QDialog::Accepted);
    // Whole files are compared as bytes, so key order, line ends and encoding count as well as the
    // values.
    EXPECT_EQ(testing_support::readFile(o.ini),
              testing_support::readFile(
                  QStringLiteral(KALMORA_SOURCE_DIR "/tests/reports/pricelists/golden/print_sbornik.ini")));
    EXPECT_EQ(o.dialog.Oglavlenie().ID, QByteArray("7")) << "the contents choice for the caller";
}

// A click on the chosen range keeps it, whatever the marking choice below; each
// range is read back as its kind of release and leaves the marking as it was.
TEST(PrintSbornikDialog, AClickOnTheChosenRangeKeepsItAndTheMarkingChoice)
{
    Options o;
    TPrintSbornikDialog1& d = o.dialog;
    // The marking box is ticked first so that the marking buttons can take the clicks below.
    d.MarkerCheckBox1->setChecked(true);
    d.KodMarkerRadioButton1->click();
    // Each range button with the VidPrint number it must be read back as.
    const std::pair<QRadioButton*, int> ranges[] = {{d.TekSbornikRadioButton1, 0},
                                                    {d.OglavlRadioButton1, 1},
                                                    {d.AllSbornikRadioButton1, 2},
                                                    {d.ResursSbornikRadioButton1, 3}};
    for (auto [radio, kind] : ranges) {
        SCOPED_TRACE(radio->text().toStdString());
        // The second click lands on a button already checked and must not clear it. Qt makes radio
        // buttons of one parent exclusive by default, so if ranges and marking shared a group,
        // this click would also uncheck the marking choice tested below.
        radio->click();
        radio->click();
        EXPECT_TRUE(radio->isChecked());
        // Settings() reflects the widgets at once, without OK and without touching the file.
        EXPECT_EQ(d.Settings().VidPrint, kind);
        EXPECT_FALSE(d.Settings().ColorMarker) << "the marking is another choice";
        EXPECT_TRUE(d.KodMarkerRadioButton1->isChecked());
    }
    d.KodMarkerRadioButton1->click();
    EXPECT_TRUE(d.KodMarkerRadioButton1->isChecked());
    // The reverse direction: changing the marking leaves the range at 3, the last one clicked in
    // the loop.
    d.ColorMarkerRadioButton1->click();
    EXPECT_TRUE(d.Settings().ColorMarker);
    EXPECT_EQ(d.Settings().VidPrint, 3);
}

TEST(PrintSbornikDialog, TheCollectionsByKindWithNoKindTickedAreRefused)
{
    // All three letters are stored as 0, which overrides their ticked defaults and leaves the
    // resource collections with nothing to print.
    Options o("[PrintSbornik]\r\nVidPrint=3\r\nResurs_C=0\r\nResurs_X=0\r\nResurs_Z=0\r\n");
    o.ui.messages.expect(u8("Не выбран ни один вид ресурсов: отметьте С, Х или З!"));
    o.dialog.OkButton1->click();
    EXPECT_NE(o.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(testing_support::readFile(o.ini),
              QByteArray("[PrintSbornik]\r\nVidPrint=3\r\nResurs_C=0\r\nResurs_X=0\r\nResurs_Z=0\r\n"));
    // One letter is enough, and the same dialog can be accepted after a refusal once the choice is
    // corrected.
    o.dialog.X_CheckBox1->setChecked(true);
    o.dialog.OkButton1->click();
    EXPECT_EQ(o.dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(o.written().Resurs_X);
}
