// The small shared dialogs and the choice of price files, driven through the
// modal runner.

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/TInputBoxDialog1.h"
#include "positions/ui/TCheckCenaDialog1.h"
#include "positions/ui/TCheckListBoxDialog1.h"
#include "positions/ui/TRabochieToEdRazryadDialog1.h"
#include "positions/ui/TSelectEdIzmDialog1.h"
#include "positions/ui/TSelectVidSaveSostavRabotDialog1.h"
#include "positions/ui/TfProgressInfo.h"
#include "positions/ui/ViewDialogs.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// One dialog object goes through two modal runs, so the second also shows that SetParams replaces
// the title, prompt and value of the first. In both runs the scripted step is registered before
// Execute and acts in place of a person; the result it returns is what Execute hands back.
TEST(InputBox, TheValueIsTypedAndTheFormFollowsThePrompt)
{
    ScopedScriptedWidgets ui;
    TInputBoxDialog1 dialog;
    dialog.SetParams("Номер", "Начальный номер:", "7");
    ui.dialogs.expect("TInputBoxDialog1", [](QDialog& d) {
        auto& box = static_cast<TInputBoxDialog1&>(d);
        EXPECT_EQ(box.windowTitle(), "Номер");
        EXPECT_EQ(box.Label1->text(), "Начальный номер:    ");
        EXPECT_EQ(box.Edit1->text(), "7");
        // The edit starts exactly where the label ends. The four spaces added to the prompt's text
        // are therefore the visible gap between them, and a longer prompt pushes the edit to the
        // right.
        EXPECT_EQ(box.Edit1->x(), box.Label1->x() + box.Label1->width());
        EXPECT_EQ(box.width(), 370) << "a short prompt: the least width";
        box.Edit1->setText(" 12 ");
        // Return pressed in the edit must accept the dialog by itself, as the step never touches a
        // button.
        QTest::keyClick(box.Edit1, Qt::Key_Return);
        return box.result();
    });
    EXPECT_EQ(dialog.Execute(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetValue(), " 12 ") << "untrimmed";

    // Eighty wide letters push the edit beyond what the least width can hold, so the form has to
    // grow: its width becomes the right edge of the edit plus a margin of 20.
    dialog.SetParams("Номер", QString(80, u'Ш'), "");
    ui.dialogs.expect("TInputBoxDialog1", [](QDialog& d) {
        auto& box = static_cast<TInputBoxDialog1&>(d);
        EXPECT_EQ(box.width(), box.Edit1->x() + box.Edit1->width() + 20);
        EXPECT_GT(box.width(), 370);
        box.reject();
        return box.result();
    });
    EXPECT_EQ(dialog.Execute(), QDialog::Rejected);
}

// The three items cover the cases that matter: "a" enabled and clear, "b" disabled and clear (the
// third argument), "c" ticked from the start. Ticking them all may change "a" alone.
TEST(CheckListBox, SelectAllTicksOnlyEnabledItems)
{
    TCheckListBoxDialog1 dialog;
    dialog.AddItem("a", false);
    dialog.AddItem("b", false, false);
    dialog.AddItem("c", true);
    dialog.SelectAll1Click();
    EXPECT_TRUE(dialog.Checked(0));
    EXPECT_FALSE(dialog.Checked(1)) << "a disabled item keeps its tick";
    // Clearing must reach both "a", ticked a moment ago by the menu handler, and "c", ticked when
    // it was added.
    dialog.UnselectAll1Click();
    EXPECT_FALSE(dialog.Checked(0));
    EXPECT_FALSE(dialog.Checked(2));
}

// Writes a units table of six rows to a temporary folder, reopens it through an index and hands it
// to the form, so that a dialog given just the form finds its units. The members below are ready
// before the constructor's body runs, which is why the body can use dir and form.
class EdIzm : public ::testing::Test {
protected:
    EdIzm()
    {
        const QString path = dir.file("Ei1.dbf");
        dbf::createTable(path, {{"KEI", 'C', 2}, {"ED_IZ", 'C', 20}});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // The first entry alone spells out std::pair: the element type is deduced from it and the
        // braced entries convert to it. The rows go in by rising code, not by name, so the
        // alphabetical list the dialog shows cannot come from the order of the file.
        for (const auto& [kei, name] : {std::pair{"\x11\x14", u"т"},
                                        {"\x11\x15", u"шт"},
                                        {"\x11\x16", u"м2"},
                                        {"\x11\x17", u"Маш.-ч"},
                                        {"\x11\x18", u"м3"},
                                        {"\x11\x19", u"кг"}}) {
            t.Append();
            t.FieldByName("KEI").SetAsString(kei);
            t.FieldByName("ED_IZ").SetAsString(CodePage::toOem(name));
            t.Post();
        }
        // The writing table is closed before OpenEx opens the same path again.
        t.Close();
        WDbfFile::TablePtr units;
        // A constructor cannot use ASSERT_TRUE, so a failed open is recorded here and the body
        // still goes on.
        EXPECT_TRUE(WDbfFile().OpenEx(units, path, 0, true, {{"KEI_IND", "KEI", ""}}, "KEI_IND"));
        PartOf<MainWindowState>(form).ED_IZM_Table.Adopt(std::move(units));
    }
    QStringList items(const TSelectEdIzmDialog1& d) const
    {
        QStringList out;
        for (int i = 0; i < d.ListBox1->count(); ++i)
            out << d.ListBox1->item(i)->text();
        return out;
    }
    // Declared before madeForm, whose path is built from it. Members are destroyed in reverse
    // order, so the form goes before the folder that holds its table.
    TempDir dir;
    TForm1Ptr madeForm = MakeTForm1(dir.path() + "/bin");
    TForm1& form = *madeForm;
    ScopedScriptedWidgets ui;
};

TEST_F(EdIzm, TheUnitIsFoundByItsFirstLettersAndGivesItsCode)
{
    TSelectEdIzmDialog1 dialog(form);
    dialog.SetEdIzmName("шт");
    dialog.FormActivate();
    // A plain comparison of character codes would put "Маш.-ч" first, since the capital М comes
    // before the small letters.
    EXPECT_EQ(items(dialog), (QStringList{"кг", "м2", "м3", "Маш.-ч", "т", "шт"})) << "sorted, letter case aside";
    EXPECT_EQ(dialog.ListBox1->currentItem()->text(), "шт");
    EXPECT_EQ(dialog.FindEdit1->text(), "шт");

    // Typing is imitated in two steps: the text is set, then the key-up handler is called to
    // search by it. With a letter key the text decides the match; Up and Down move the selection
    // instead.
    dialog.FindEdit1->setText("м");
    dialog.FindEdit1KeyUp(Qt::Key_M);
    EXPECT_EQ(dialog.ListBox1->currentItem()->text(), "м2") << "the first beginning with м in either case";
    dialog.FindEdit1->setText("МАШ");
    dialog.FindEdit1KeyUp(Qt::Key_S);
    EXPECT_EQ(dialog.ListBox1->currentItem()->text(), "Маш.-ч");
    dialog.FindEdit1->setText("я");
    dialog.FindEdit1KeyUp(Qt::Key_Z);
    EXPECT_EQ(dialog.ListBox1->currentItem()->text(), "Маш.-ч") << "no match keeps the selection";
    dialog.FindEdit1->clear();
    dialog.FindEdit1KeyUp(Qt::Key_Backspace);
    EXPECT_EQ(dialog.ListBox1->currentRow(), 0) << "an empty text selects the first unit";
    dialog.FindEdit1KeyUp(Qt::Key_Up);
    EXPECT_EQ(dialog.ListBox1->currentRow(), 0) << "up on the first unit stays";
    // Moving by key also copies the unit's name into the edit: from row 0 down to row 1, which is
    // "м2".
    dialog.FindEdit1KeyUp(Qt::Key_Down);
    EXPECT_EQ(dialog.FindEdit1->text(), "м2");
    dialog.ListBox1->setCurrentRow(5);
    dialog.FindEdit1KeyUp(Qt::Key_Down);
    EXPECT_EQ(dialog.ListBox1->currentRow(), 5) << "down on the last unit stays";

    ui.dialogs.expect("TSelectEdIzmDialog1", [](QDialog& d) {
        auto& picker = static_cast<TSelectEdIzmDialog1&>(d);
        // Row 2 is "м3", third by name but fifth in the file. Its code \x11\x18 shows that the
        // code follows the unit and not the row number.
        picker.ListBox1->setCurrentRow(2);
        picker.OkButton1->click();
        return picker.result();
    });
    EXPECT_EQ(dialog.Execute(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetEdIzmKod(), "\x11\x18");
}

TEST_F(EdIzm, AcceptingWithoutASelectionGivesNoCode)
{
    TSelectEdIzmDialog1 dialog(form);
    dialog.SetEdIzmName("нет такой");
    dialog.FormActivate();
    // Drops whatever selection the activation made for the unknown name, so that OK really meets a
    // list without a current item.
    dialog.ListBox1->setCurrentRow(-1);
    dialog.OkButton1Click();
    EXPECT_EQ(dialog.GetEdIzmKod(), "");
}

TEST(ProgressInfo, StagesAndTheCancelFlag)
{
    TfProgressInfo progress;
    EXPECT_TRUE(progress.Stage("Чтение"));
    EXPECT_TRUE(progress.Stage("Запись"));
    // The " ..." marks the stage in progress. It moved from the first line to the second when the
    // second stage began.
    EXPECT_EQ(progress.memInfo->toPlainText(), "Чтение\nЗапись ...");
    // The bar takes the raw position, 10 of 15, and not a percentage, which would be about 67.
    EXPECT_TRUE(progress.Progress(10, 15));
    EXPECT_EQ(progress.prbStatus->value(), 10);
    // The calls return true while the work may go on. After this click Step returns false, and so
    // does Stage even after Reset, which clears the text but not the flag.
    progress.bbtCancel->click();
    EXPECT_FALSE(progress.Step());
    progress.Reset();
    EXPECT_EQ(progress.memInfo->toPlainText(), "");
    EXPECT_FALSE(progress.Stage("Ещё")) << "a reset keeps the cancel";
}

TEST(SaveSostavRabot, TheModeOfSaving)
{
    TSelectVidSaveSostavRabotDialog1 dialog;
    EXPECT_EQ(dialog.GetVid(), 1);
    dialog.SetVid(2);
    EXPECT_EQ(dialog.GetVid(), 2);
    // Back to 1 first, so that the 2 read after the click can come from nothing but the click.
    dialog.SetVid(1);
    QTest::mouseClick(dialog.Label1, Qt::LeftButton);
    EXPECT_EQ(dialog.GetVid(), 2) << "a click on the warning chooses the whole table";
}

TEST(EdRazryad, TheCodeIsStoredTrimmed)
{
    TempDir dir;
    ScopedScriptedWidgets ui;
    const QString ini = dir.file("kalmora.ini");
    TRabochieToEdRazryadDialog1 dialog;
    dialog.SetIniFile(ini);
    ui.dialogs.expect("TRabochieToEdRazryadDialog1", [](QDialog& d) {
        auto& box = static_cast<TRabochieToEdRazryadDialog1&>(d);
        // Nothing has written the settings file yet, so this is the code offered by default.
        EXPECT_EQ(box.KodEdit1->text(), "З1-1040");
        // Blanks count as an empty code and switch OK off. The next text has to switch it on
        // again, because click() does nothing on a disabled button.
        box.KodEdit1->setText("   ");
        EXPECT_FALSE(box.OkButton1->isEnabled());
        box.KodEdit1->setText(" З1-1050 ");
        box.OkButton1->click();
        return box.result();
    });
    EXPECT_EQ(dialog.Execute(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetKod(), "З1-1050");
    QString stored;
    // Read back from the file itself, past the dialog, to show that the trimmed text is what was
    // stored.
    WIniFile().ReadString(ini, "RabochieToEdRazryadDialog", "Kod", stored);
    EXPECT_EQ(stored, "З1-1050");
}

TEST(CheckCena, TheElevenPriceFilesWithTheirTicks)
{
    ScopedScriptedWidgets ui;
    ViewDialogs dialogs(nullptr);
    std::array<bool, ViewDialogPort::kPriceFilePlaces> checked{};
    // The array goes both ways: the tick at place 3 must show in the list, and after OK the array
    // must hold it together with the one set at place 7.
    checked[3] = true;
    ui.dialogs.expect("TCheckCenaDialog1", [](QDialog& d) {
        auto& box = static_cast<TCheckCenaDialog1&>(d);
        EXPECT_EQ(box.CheckListBox1->count(), 11);
        EXPECT_EQ(box.CheckListBox1->item(7)->text(), "Машины и механизмы. Файл: Z_POZ_X.dbf");
        EXPECT_EQ(box.CheckListBox1->item(3)->checkState(), Qt::Checked);
        box.CheckListBox1->item(7)->setCheckState(Qt::Checked);
        box.OkButton1->click();
        return box.result();
    });
    ASSERT_TRUE(dialogs.runCheckCenaDialog(checked));
    EXPECT_TRUE(checked[3]);
    EXPECT_TRUE(checked[7]);
    ui.dialogs.expect("TCheckCenaDialog1", [](QDialog& d) {
        static_cast<TCheckCenaDialog1&>(d).CancelButton1->click();
        return d.result();
    });
    EXPECT_FALSE(dialogs.runCheckCenaDialog(checked));
}

} // namespace
