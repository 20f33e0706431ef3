// "Параметры расчета зарплаты механизаторов" as a person uses it: the
// statuses of the chosen table of ranks, the OK button following the filter
// and the file, the switch between the base's table and a free one, "...",
// a table without the layout refused, the two modes, and the values handed
// back through the port.

#include "priceimport/ui/TCalcZPMDialog1.h"

#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "priceimport/ui/ImportDialogs.h"
#include "schema/Schema.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"
#include "tools/TableWriter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace testing_support;

namespace {

// Tests the dialog that sets up the calculation of machine operators' pay, using small tables of
// ranks written to a temporary folder. ranks creates such a table from a list of statuses, and
// choose and tick operate the controls with the mouse and keyboard. Most tests set the dialog up
// with SetParams, show it, which makes it read the table, and then check the list, the OK button
// and what GetParams returns. The last test goes through ImportDialogs instead, to see that the
// parameter structure is filled into the dialog and back.
class CalcZPMDialog : public ::testing::Test {
protected:
    // A table of ranks whose rows carry the statuses (texts); without
    // `drop` when given.
    QString ranks(const QString& name, const QStringList& statuses, const QByteArray& drop = {})
    {
        const QString path = dir.file(name);
        QList<schema::Field> layout;
        // Leaving out a field by name gives a table that is valid in itself but lacks part of the
        // expected layout.
        for (const schema::Field& f : schema::table(schema::TableId::MehRzrd).fields)
            if (f.name != drop)
                layout << f;
        // A test may write the same name twice to change a table between two showings, so the
        // older file is removed first.
        QFile::remove(path);
        basegen::TableWriter t(path, layout);
        for (const QString& status : statuses) {
            t.append();
            t.set("TIP", CodePage::toOem(u"Х"));
            t.setText("DA_NET", status);
            t.post();
        }
        return path;
    }
    // The trailing slash is needed because the base's file name is expected to be this folder with
    // meh_rzrd.dbf joined straight on.
    QString base() const { return dir.path() + u'/'; }
    // Gives the texts as displayed, which differ from the values for a blank status; StatusKeys
    // has the values.
    QStringList items(const TCalcZPMDialog1& d) const
    {
        QStringList texts;
        for (int i = 0; i < d.CheckListBox1->count(); ++i)
            texts << d.CheckListBox1->item(i)->text();
        return texts;
    }
    // A radio button or check box clicked on its mark (its middle may lie
    // past its text).
    void choose(QWidget* button) { clickOn(button, QPoint(8, button->height() / 2)); }
    // A line of the list ticked as a person does: clicked, then Space.
    void tick(TCalcZPMDialog1& d, int row)
    {
        // Space toggles the mark, so a second call on the same row takes the tick back. The click
        // only makes the row current.
        QListWidget& list = *d.CheckListBox1;
        clickOn(list.viewport(), list.visualItemRect(list.item(row)).center());
        pressKey(Qt::Key_Space);
    }

    TempDir dir;
    ScopedScriptedWidgets ui;
};

TEST_F(CalcZPMDialog, TheStatusesAreListedInTheOrderTheyFirstCome)
{
    // Five rows carry three different statuses. The repeats are dropped and the order of first
    // appearance is kept, with the blank one first and not sorted elsewhere.
    ranks(QStringLiteral("meh_rzrd.dbf"),
          {QString(), QStringLiteral("Д"), QString(), QStringLiteral("Н"), QStringLiteral("Д")});
    TCalcZPMDialog1 d;
    // The arguments are the status filter, the price flag, the file choice, the free file, the
    // base folder, the mode and the replace flag.
    d.SetParams(1, false, 0, QString(), base(), 1, false);
    ASSERT_TRUE(showActive(d));
    // A blank status gets a readable text in the list while its key stays blank.
    EXPECT_EQ(items(d), (QStringList{QStringLiteral("<пусто>"), QStringLiteral("Д"), QStringLiteral("Н")}));
    EXPECT_EQ(d.StatusKeys(), (QStringList{QString(), QStringLiteral("Д"), QStringLiteral("Н")}));
    EXPECT_TRUE(d.CheckListBox1->isEnabled());
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "filtering by status with nothing ticked";
    tick(d, 0);
    EXPECT_TRUE(d.OkButton1->isEnabled());
    tick(d, 2);
    QStringList statuses;
    int filter = 0, file = 0;
    // The flags start opposite to what the dialog was given, and filter differs from the expected
    // 1, so stale locals are not mistaken for returned values.
    bool price = true, replace = true;
    QString freeFile, baseFile;
    d.GetParams(statuses, filter, price, file, freeFile, baseFile, replace);
    EXPECT_EQ(statuses, (QStringList{QString(), QStringLiteral("Н")})) << "the values, not the texts";
    EXPECT_EQ(filter, 1);
    EXPECT_EQ(baseFile, base() + QStringLiteral("meh_rzrd.dbf"));
    // Rows 0 and 2 were ticked above, so ticking them again clears them and OK goes off.
    tick(d, 0);
    tick(d, 2);
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "every tick taken back";
    // Without the filter by status the ticks no longer matter: OK comes on with none set, and the
    // list is disabled.
    choose(d.AllRadioButton1);
    EXPECT_TRUE(d.OkButton1->isEnabled());
    EXPECT_FALSE(d.CheckListBox1->isEnabled());
}

TEST_F(CalcZPMDialog, SwitchingTablesReloadsTheListAndAFreeChoiceNeedsAFile)
{
    ranks(QStringLiteral("meh_rzrd.dbf"), {QStringLiteral("А")});
    const QString free = ranks(QStringLiteral("free.dbf"), {QStringLiteral("Б"), QStringLiteral("В")});
    TCalcZPMDialog1 d;
    d.SetParams(1, true, 0, QString(), base(), 1, true);
    ASSERT_TRUE(showActive(d));
    EXPECT_EQ(items(d), QStringList{QStringLiteral("А")});
    EXPECT_FALSE(d.OpenSpeedButton1->isEnabled());
    tick(d, 0);
    ASSERT_TRUE(d.OkButton1->isEnabled());

    // The free choice has no file yet, so the list is emptied instead of keeping the statuses of
    // the base's table.
    choose(d.VyborRadioButton1);
    EXPECT_TRUE(items(d).isEmpty()) << "no file chosen yet";
    EXPECT_FALSE(d.OkButton1->isEnabled());
    EXPECT_TRUE(d.OpenSpeedButton1->isEnabled());
    choose(d.AllRadioButton1);
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "a free choice without a file, whatever the filter";

    // Queued before the click that opens the file dialog. It returns Accepted directly, so the
    // file dialog's own buttons play no part.
    ui.dialogs.expect(QStringLiteral("OpenDialog1"), [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.nameFilters(), QStringList{QStringLiteral("(*.dbf)")});
        files.selectFile(free);
        return int(QDialog::Accepted);
    });
    clickOn(d.OpenSpeedButton1);
    EXPECT_EQ(items(d), (QStringList{QStringLiteral("Б"), QStringLiteral("В")}));
    // The panel text has a leading space as a margin, while the tooltip holds the exact path.
    EXPECT_EQ(d.FileNamePanel1->text(), u' ' + free);
    EXPECT_EQ(d.FileNamePanel1->toolTip(), free);
    EXPECT_TRUE(d.OkButton1->isEnabled());

    choose(d.StatusRadioButton1);
    // This tick is set to be lost: switching to the base's table and back reloads the free one
    // with row 1 unchecked. The free file itself is remembered, since its rows return without
    // another file dialog.
    tick(d, 1);
    choose(d.TekNBRadioButton1);
    EXPECT_EQ(items(d), QStringList{QStringLiteral("А")});
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "the ticks went with the other table";
    choose(d.VyborRadioButton1);
    EXPECT_EQ(d.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
}

TEST_F(CalcZPMDialog, ShowingAgainReadsNothingAndAMissingBaseTableSaysNothing)
{
    const QString path = ranks(QStringLiteral("meh_rzrd.dbf"), {QStringLiteral("А")});
    TCalcZPMDialog1 d;
    d.SetParams(0, false, 0, QString(), base(), 1, false);
    ASSERT_TRUE(showActive(d));
    ASSERT_EQ(items(d), QStringList{QStringLiteral("А")});
    // The file now holds another status, so still seeing the old one proves that the second
    // showing did not read the table again.
    ranks(QStringLiteral("meh_rzrd.dbf"), {QStringLiteral("Б")});
    d.hide();
    ASSERT_TRUE(showActive(d));
    EXPECT_EQ(items(d), QStringList{QStringLiteral("А")});

    QFile::remove(path);
    // A new dialog is needed, because the first one keeps its loaded list and would not notice
    // that the file is gone.
    TCalcZPMDialog1 missing;
    missing.SetParams(0, false, 0, QString(), base(), 1, false);
    ASSERT_TRUE(showActive(missing));
    EXPECT_TRUE(items(missing).isEmpty());
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    // The filter is 0, which takes all statuses, so the blank list does not block OK. Contrast
    // this with a free choice without a file.
    EXPECT_TRUE(missing.OkButton1->isEnabled());
}

TEST_F(CalcZPMDialog, AFreeTableWithoutTheLayoutIsRefusedAndForgotten)
{
    const QString bad = ranks(QStringLiteral("bad.dbf"), {QStringLiteral("А")}, "DA_NET");
    TCalcZPMDialog1 d;
    d.SetParams(0, false, 1, bad, base(), 1, false);
    // The table is read while the dialog is being shown, so the message must be queued before
    // showActive.
    ui.messages.expect(QStringLiteral("Файл не соответствует стуктуре таблицы разряда машинистов!"));
    ASSERT_TRUE(showActive(d));
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(ui.messages.shown().front().caption, d.windowTitle());
    EXPECT_EQ(d.FileNamePanel1->text(), QString());
    EXPECT_EQ(d.FileNamePanel1->toolTip(), QString());
    // Dropping the refused file leaves a free choice without a file, and that keeps OK off even
    // with no status filter.
    EXPECT_FALSE(d.OkButton1->isEnabled());
    QStringList statuses;
    int filter = 0, file = 0;
    bool price = false, replace = false;
    // The variable starts as "x" so that an empty result can come only from GetParams having
    // written it.
    QString freeFile = QStringLiteral("x"), baseFile;
    d.GetParams(statuses, filter, price, file, freeFile, baseFile, replace);
    // The file is forgotten but the choice of a free table stays, so the user can pick another
    // one.
    EXPECT_EQ(file, 1);
    EXPECT_EQ(freeFile, QString());
}

TEST_F(CalcZPMDialog, TheModesNameTheButtonAndTheCheckHasNoParameters)
{
    TCalcZPMDialog1 d;
    d.SetParams(0, true, 0, QString(), base(), 0, true);
    ASSERT_TRUE(showActive(d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры расчета зарплаты механизаторов"));
    EXPECT_EQ(d.OkButton1->text(), QStringLiteral("Проверить"));
    // In mode 0 the dialog only checks, so the group of calculation parameters is hidden and the
    // button is named accordingly.
    EXPECT_FALSE(d.GroupBox2->isVisible());
    // Called on the dialog while it is visible: the button text and the group must follow the new
    // mode without showing it again.
    d.SetParams(0, true, 0, QString(), base(), 1, true);
    EXPECT_EQ(d.OkButton1->text(), QStringLiteral("Рассчитать"));
    EXPECT_TRUE(d.GroupBox2->isVisible());
    EXPECT_TRUE(d.CalcC3CheckBox1->isChecked());
    EXPECT_TRUE(d.ReplaceKolMashCheckBox1->isChecked());
}

TEST_F(CalcZPMDialog, ThePortHandsTheValuesInAndBack)
{
    const QString free = ranks(QStringLiteral("free.dbf"), {QStringLiteral("Д"), QStringLiteral("Н")});
    TForm1Ptr form = MakeTForm1(dir.path());
    ImportDialogs dialogs(*form, nullptr, nullptr);
    // The two flags keep their defaults; the handler below checks that the price box starts
    // unchecked and clicks both boxes, expecting true for each afterwards.
    ImportDialogPort::ZPMParams p;
    p.statusFilter = 1;
    p.fileChoice = 1;
    p.freeFileName = free;
    p.baseFolder = base();
    p.mode = 1;
    ui.dialogs.expect(QStringLiteral("TCalcZPMDialog1"), [&](QDialog& dialog) {
        EXPECT_TRUE(showActive(dialog));
        auto& d = static_cast<TCalcZPMDialog1&>(dialog);
        EXPECT_TRUE(d.VyborRadioButton1->isChecked());
        EXPECT_TRUE(d.StatusRadioButton1->isChecked());
        EXPECT_FALSE(d.CalcC3CheckBox1->isChecked());
        // Row 1 is the second status of the free table, so exactly that value must come back in
        // p.statuses.
        tick(d, 1);
        choose(d.CalcC3CheckBox1);
        choose(d.ReplaceKolMashCheckBox1);
        clickOn(d.OkButton1);
        return d.result();
    });
    // The same structure carries the values in and out. baseFileName was not set above and comes
    // back filled in, even though the free file was chosen.
    ASSERT_TRUE(dialogs.runCalcZPMDialog(p));
    EXPECT_EQ(p.statuses, QStringList{QStringLiteral("Н")});
    EXPECT_EQ(p.statusFilter, 1);
    EXPECT_TRUE(p.calcPrice);
    EXPECT_TRUE(p.replaceCount);
    EXPECT_EQ(p.fileChoice, 1);
    EXPECT_EQ(p.freeFileName, free);
    EXPECT_EQ(p.baseFileName, base() + QStringLiteral("meh_rzrd.dbf"));

    ui.dialogs.expect(QStringLiteral("TCalcZPMDialog1"), [&](QDialog& dialog) {
        EXPECT_TRUE(showActive(dialog));
        pressKey(Qt::Key_Escape);
        return dialog.result();
    });
    // A copy is passed so that the second run starts from the accepted values without touching p.
    // Here the return value alone tells that the dialog was cancelled.
    ImportDialogPort::ZPMParams cancelled = p;
    EXPECT_FALSE(dialogs.runCalcZPMDialog(cancelled));
    EXPECT_EQ(ui.dialogs.pending(), 0);
}

} // namespace
