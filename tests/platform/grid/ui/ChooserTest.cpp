/*
 * Checks how a dialog that lets the user pick a row runs from start to finish: opening the rows,
 * returning to a remembered record, searching, and ending through a button, a double click or
 * Escape. A run goes through Start, opening the model, GotoRemembered, one way out and then
 * Finish, which stores the choice and closes the table. The result lives in an int owned by the
 * dialog's side, where 1 means next, 0 back and -1 cancel. The last tests cover the same steps
 * without a grid, and a dialog class built around a chooser.
 */
#include "platform/grid/ui/Chooser.h"

#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/Table.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using testing_support::TempDir;

namespace {

// Records A B C D with B deleted: the rows are the records 1, 3 and 4.
class ChooserFixture : public ::testing::Test {
protected:
    ChooserFixture()
    {
        path = dir.file("t.dbf");
        dbf_test::makeTable(path, {"NAME:C:4"}, {{"A"}, {"*B"}, {"C"}, {"D"}});
        chooser.Model().SetColumns({grid::Column::Field("NAME")});
    }

    // A run: Start, the rows, the remembered record.
    void start()
    {
        // Start comes first, as it sets the result to 0, and the table has to be open before
        // GotoRemembered can look for a row in it.
        chooser.Start();
        chooser.Model().Open(path);
        chooser.GotoRemembered();
    }

    TempDir dir;
    QString path;
    QDialog dialog;
    // A run gives 1, 0 or -1, so a 7 still standing means that nothing wrote the result. It is
    // declared before the chooser, which is handed a reference to it.
    int result = 7;
    grid::Chooser chooser{dialog, result};
};

TEST_F(ChooserFixture, TheControlsAreTheDialogsUnderTheirNames)
{
    // Enter is meant to go on: Next is the default button, and with autoDefault off Back does not
    // take that role over when it gets the focus.
    EXPECT_TRUE(chooser.NextButton()->isDefault());
    EXPECT_FALSE(chooser.BackButton()->autoDefault());
    QDialog other;
    // The names are given in the order grid, next, back, cancel.
    grid::Chooser named(other, result, {"StringGrid1", "NextButton1", "PrevButton1", "CancelButton1"});
    EXPECT_EQ(named.Grid()->objectName(), "StringGrid1");
    EXPECT_EQ(named.BackButton()->objectName(), "PrevButton1");
    EXPECT_EQ(chooser.Grid()->objectName(), "DBGridEh1");
    EXPECT_EQ(chooser.Grid()->model(), &chooser.Model());
    for (QWidget* w : {static_cast<QWidget*>(chooser.Grid()), static_cast<QWidget*>(chooser.NextButton()),
                       static_cast<QWidget*>(chooser.BackButton()), static_cast<QWidget*>(chooser.CancelButton())})
        EXPECT_EQ(w->parentWidget(), &dialog) << w->objectName().toStdString();
    EXPECT_EQ(chooser.NextButton()->text(), "Далее");
    EXPECT_EQ(chooser.BackButton()->text(), "Назад");
    EXPECT_EQ(chooser.CancelButton()->text(), "Отменить");
    start();
    EXPECT_EQ(chooser.RowCount(), 3);
    EXPECT_EQ(chooser.CellText(1, 0), "C");
}

TEST_F(ChooserFixture, ButtonsKeysAndTheGridEndTheRunWithTheirResults)
{
    struct Case {
        const char* how;
        int result;
        int dialogResult;
    };
    const Case cases[] = {
        {"next", 1, QDialog::Accepted},   {"double click", 1, QDialog::Accepted}, {"back", 0, QDialog::Rejected},
        {"escape", 0, QDialog::Rejected}, {"cancel", -1, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        start();
        EXPECT_EQ(result, 0) << "a run starts at 0";
        chooser.SetCurrentRow(1);
        // Start has just written 0, which is also the result of back and Escape. Putting 7 here,
        // and -5 in the dialog, makes each way out prove that it sets both values itself.
        result = 7;
        dialog.setResult(-5);
        const QByteArray how(c.how);
        if (how == "next")
            chooser.NextButton()->click();
        else if (how == "double click")
            emit chooser.Grid()->doubleClicked(chooser.Model().index(1, 0));
        else if (how == "back")
            chooser.BackButton()->click();
        else if (how == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            chooser.CancelButton()->click();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.result(), c.dialogResult);
        // Row 1 is record 3, since the deleted B has no row. The ways out other than next leave no
        // chosen record, even though a row was current.
        EXPECT_EQ(chooser.ChosenRecNo(), c.result == 1 ? 3u : 0u);
        chooser.Finish();
    }
}

TEST_F(ChooserFixture, NextAcceptsWhatTheDialogAccepts)
{
    start();
    // Closing the model takes the rows away in the middle of the run, so Next finds no current row
    // and the result stays at 0.
    chooser.Model().Close();
    chooser.NextButton()->click();
    EXPECT_EQ(result, 0) << "no row: nothing to accept";

    start();
    chooser.SetCurrentRow(2);
    // The accept function has three answers: nullopt refuses and keeps the run going, a row number
    // accepts that row, and -1 accepts with no record chosen.
    chooser.SetAccept([](int) { return std::nullopt; });
    chooser.NextButton()->click();
    EXPECT_EQ(result, 0) << "refused: the run goes on";
    EXPECT_EQ(chooser.ChosenRecNo(), 0u);

    // The function may answer with another row than the current one: 2 becomes 1, the cursor moves
    // there, and the record chosen is 3, not 4.
    chooser.SetAccept([](int row) { return row - 1; });
    chooser.NextButton()->click();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chooser.CurrentRow(), 1) << "the row accepted";
    EXPECT_EQ(chooser.ChosenRecNo(), 3u);

    start();
    chooser.SetAccept([](int) { return -1; });
    chooser.NextButton()->click();
    EXPECT_EQ(result, 1) << "accepted with nothing chosen";
    EXPECT_EQ(chooser.ChosenRecNo(), 0u);
}

TEST_F(ChooserFixture, TheRememberedRecordFindsItsRowElseTheMemorysRule)
{
    struct Case {
        int stored;
        grid::RememberedRow memory;
        int row;
    };
    int slot = 0;
    // The record looked for is the stored value minus the bias: a stored 2 with bias -1 means
    // record 3, at row 1. The flag decides what happens when that record has no row: true takes
    // the stored value as a row number, held to the last row, and false goes to the first row.
    const grid::RememberedRow lessOne{&slot, -1, true};
    const grid::RememberedRow recNo{&slot, 0, false};
    const Case cases[] = {
        {0, lessOne, 0},  // record 1
        {2, lessOne, 1},  // record 3 is the second row
        {3, lessOne, 2},  // record 4
        {1, lessOne, 1},  // record 2 is deleted: the stored value as a row
        {9, lessOne, 2},  // past the end: the last row
        {-1, lessOne, 0}, // none: the first row
        {4, recNo, 2},    // the record number itself
        {3, recNo, 1},    // record 3
        {2, recNo, 0},    // deleted: the first row
        {0, recNo, 0},    // none
        {9, recNo, 0},    // past the end
        {0, {}, 0},       // nothing remembered
    };
    for (const Case& c : cases) {
        // The memory holds the address of slot, so the value is set before the run starts and read
        // during it.
        slot = c.stored;
        chooser.SetRemembered(c.memory);
        start();
        EXPECT_EQ(chooser.CurrentRow(), c.row) << c.stored << " bias " << c.memory.bias;
        chooser.Finish();
    }
}

TEST_F(ChooserFixture, FinishStoresTheChosenRecordOnlyWhenNextEndedTheRun)
{
    struct Case {
        const char* how;
        int bias;
        int stored;
    };
    // Storing goes the other way from finding: row 1 is record 3, so bias -1 stores 2 and bias 0
    // stores 3. The other cases leave the 7 put there beforehand.
    const Case cases[] = {
        {"next", -1, 2}, {"next", 0, 3}, {"back", -1, 7}, {"cancel", -1, 7}, {"next, then a new run", -1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int slot = 7;
        chooser.SetRemembered({&slot, c.bias, true});
        start();
        chooser.SetCurrentRow(1);
        const QByteArray how(c.how);
        if (how.startsWith("next"))
            chooser.Next();
        else if (how == "back")
            chooser.Back();
        else
            chooser.Cancel();
        // Start clears the result of the run before, so the Finish that follows sees no accepted
        // choice and stores nothing.
        if (how.endsWith("new run"))
            chooser.Start();
        chooser.Finish();
        EXPECT_EQ(slot, c.stored);
        EXPECT_EQ(chooser.RowCount(), 0) << "the table is let go";
        EXPECT_FALSE(chooser.Model().IsOpen());
    }
}

TEST_F(ChooserFixture, TheSearchBoxSearchesFromTheTopAndTheKeyFromTheNextRow)
{
    QLineEdit box(&dialog);
    std::vector<int> froms;
    chooser.SetSearch(
        &box,
        [&](const QString& text, int from) {
            // Records the start row of each search, to tell a search from the top from one that
            // goes on.
            froms.push_back(from);
            return chooser.Model().FindRow([&](dbf::Table& r) { return r.FieldByName("NAME").AsText() >= text; }, from);
        },
        Qt::Key_F7);
    start();
    chooser.SetCurrentRow(2);
    // Typing searches from row 0 although row 2 is current. B itself is deleted, so the first name
    // not below it is C at row 1.
    QTest::keyClicks(&box, "B");
    EXPECT_EQ(chooser.CurrentRow(), 1) << "C is the first name from B on";
    QTest::keyClick(&dialog, Qt::Key_F7);
    EXPECT_EQ(chooser.CurrentRow(), 2) << "again, from the next row";
    // The search starts at row 3, past the last row, and finds nothing; the cursor must not jump
    // back to the top.
    QTest::keyClick(&dialog, Qt::Key_F7);
    EXPECT_EQ(chooser.CurrentRow(), 2) << "nothing further: the cursor stays";
    EXPECT_EQ(froms, (std::vector<int>{0, 2, 3}));
    // Qt reports a change made by setText as textChanged but not as textEdited, so filling the box
    // from code leaves the cursor where it is.
    box.setText("Z");
    EXPECT_EQ(froms.size(), 3u) << "only edits search";
}

// A chooser over buttons the dialog made (as the choosers over a tree do):
// what ends the run with which result, and which ways out keep the step (the
// dialog's settings) on their way.
TEST(ChooserSteps, ButtonsAndEscapeEndTheRunAndOnlyNextAndBackKeepTheStep)
{
    struct Case {
        const char* how;
        bool accepts;
        int result;
        int dialogResult;
        int kept;
    };
    // A refused next keeps the 0 from Start and the -5 set on the dialog. Back and Escape end with
    // the same results, and the kept count is what tells them apart.
    const Case cases[] = {
        {"next", true, 1, QDialog::Accepted, 1},    {"next refused", false, 0, -5, 0},
        {"back", true, 0, QDialog::Rejected, 1},    {"escape", true, 0, QDialog::Rejected, 0},
        {"cancel", true, -1, QDialog::Rejected, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QDialog dialog;
        // The buttons are declared after their parent, so they are destroyed first and the dialog
        // does not try to delete objects on the stack.
        QPushButton next(&dialog), back(&dialog), cancel(&dialog);
        int result = 7;
        grid::ChooserSteps steps(dialog, result, &next, &back, &cancel);
        steps.Start();
        EXPECT_EQ(result, 0) << "a run starts at 0";
        int kept = 0;
        steps.SetAccept([&] { return c.accepts; });
        steps.SetLeaving([&] { ++kept; });
        dialog.setResult(-5);
        const QByteArray how(c.how);
        if (how.startsWith("next"))
            next.click();
        else if (how == "back")
            back.click();
        else if (how == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            cancel.click();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(steps.Result(), c.result);
        EXPECT_EQ(dialog.result(), c.dialogResult);
        EXPECT_EQ(kept, c.kept);
    }
}

// A dialog made of a chooser: its grid's rows are the dialog's, the grid
// follows the writes of the dialog's own handle, the first column keeps the
// width its frame leaves it.
class RowsDialog : public grid::ChooserDialog {
public:
    RowsDialog() : grid::ChooserDialog(nullptr)
    {
        // Both columns show the same field; the second is there to take up width beside the first.
        chooser().Model().SetColumns({grid::Column::Field("NAME"), grid::Column::Field("NAME", "again")});
        frame = new QWidget(this);
        KeepFirstColumnStretched(frame, true);
    }
    // An ASSERT macro returns from its function without a value, so this one has to be void.
    void list(dbf::Table& table) { ASSERT_TRUE(chooser().Model().OpenWatched(table)); }
    bool gotoRow(dbf::Table* table, int row) { return GotoRow(table, row); }
    QWidget* frame = nullptr;
};

TEST(ChooserDialog, TheGridsRowsAreTheDialogsAndFollowItsWrites)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, {"NAME:C:4"}, {{"A"}, {"*B"}, {"C"}, {"D"}});
    dbf::Table table;
    table.SetTableName(path);
    table.Open();
    RowsDialog dialog;
    EXPECT_EQ(dialog.RowCount(), 0);
    dialog.list(table);
    EXPECT_EQ(dialog.RowCount(), 3);
    dialog.SetCurrentRow(2);
    EXPECT_EQ(dialog.CurrentRow(), 2);
    EXPECT_EQ(dialog.CellText(1, 0), "C");
    EXPECT_EQ(dialog.Result, 0);

    // Places the table on record 3, and the Edit below depends on that position to change C.
    ASSERT_TRUE(dialog.gotoRow(&table, 1));
    EXPECT_EQ(table.RecNo(), 3u) << "the record of the second row";
    EXPECT_FALSE(dialog.gotoRow(nullptr, 1));
    table.Edit();
    table.FieldByName("NAME").SetAsString("CC");
    table.Post();
    table.Append();
    table.FieldByName("NAME").SetAsString("E");
    table.Post();
    EXPECT_EQ(dialog.CellText(1, 0), "CC") << "a write through the dialog's handle shows";
    EXPECT_EQ(dialog.RowCount(), 4);

    // The stretch follows the frame, not the dialog, which is made 640 wide below.
    dialog.frame->resize(900, 10);
    auto* grid = dialog.findChild<QTableView*>("DBGridEh1");
    ASSERT_NE(grid, nullptr);
    grid->setColumnWidth(1, 100);
    dialog.resize(640, 480);
    dialog.show();
    // The width is read after the dialog has been shown and its pending events have run, so that
    // resizing and layout have taken effect.
    QCoreApplication::processEvents();
    // This comes to 770, which the dialog's own width of 640 could not give.
    EXPECT_EQ(grid->columnWidth(0), 900 - 100 - 30) << "the frame's width beside the other column";
}

} // namespace
