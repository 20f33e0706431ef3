// "Редактор единиц измерения" on a planted ei_2.dbf: a unit added through the
// name box and saved after the question, a duplicate refused with its box,
// Esc after Add adds nothing, Save and Undo without changes ask nothing, the
// find messages (no match from the start names the text; the end of the
// list starts over), the delete question, the rows staying on their record,
// the closing question (Cancel stays, No leaves the file), and a table that
// does not open; "Расширение..." saving the base's ei_2.dbf as one undo
// step.

#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "references/ui/UnitBooks.h"
#include "support/FailEachWrite.h"
#include "support/TestUi.h"
#include "support/UndoDemoFixture.h"
#include "tabletools/TEditParamTable.h"
#include "tabletools/ui/InstallTableToolsWindow.h"
#include "tabletools/ui/TEditParam1.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

using testing_support::readFile;
using testing_support::u8;

// Each test starts on a small table planted in a folder of its own, with every message box
// answered from a queue filled beforehand. A test drives the dialog through its handlers and
// widgets, then compares the grid, the current row and the status panel with what is expected. The
// file's bytes are compared with those taken after planting, which tells edits the dialog still
// holds from edits it has written. An answer must be queued before the call that brings up its
// box.
class EditParamDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file(QStringLiteral("ei_2.dbf"));
        dbf::createTable(path, {{QStringLiteral("KEI"), 'C', 2},
                                {QStringLiteral("ED_IZ"), 'C', 30},
                                {QStringLiteral("ED_IZ_W"), 'C', 30}});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // The records stand in key order, not in name order: sorted by name they become метр,
        // тонна, штука. That difference lets the Sort tests see a change.
        const char* keys[] = {"\x11\x11", "\x11\x12", "\x11\x13"};
        const char* names[] = {"тонна", "метр", "штука"};
        for (int i = 0; i < 3; ++i) {
            t.Append();
            t.FieldByName("KEI").SetAsString(keys[i]);
            // The field holds Windows code page bytes, so the literal is converted on the way in,
            // and windowsNames() converts back on the way out. ED_IZ stays blank.
            t.FieldByName("ED_IZ_W").SetAsString(CodePage::toAnsi(u8(names[i])));
            t.Post();
        }
        t.Close();
        // Read after Close, so the bytes to compare with are those of a finished file.
        before = readFile(path);
    }
    // Reads the file through a table of its own, so it shows what has been saved and not what the
    // dialog holds. The names come in record order; trimming drops the padding of the 30 character
    // field.
    QStringList windowsNames() const
    {
        QStringList out;
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            out << CodePage::fromAnsi(t.FieldByName("ED_IZ_W").AsString()).trimmed();
        t.Close();
        return out;
    }
    // Commits a name the way a user does, with Enter in the name box. The box must already be
    // open, after Add or a double click on a row. The ASSERT leaves this helper only; the calling
    // test runs on.
    void typeName(TEditParam1& d, const QString& name)
    {
        ASSERT_TRUE(d.EditNam->isVisible());
        d.EditNam->setText(name);
        QTest::keyClick(d.EditNam, Qt::Key_Return);
    }
    testing_support::ScopedScriptedUi ui;
    testing_support::TempDir dir;
    QString path;
    QByteArray before;
};

} // namespace

TEST_F(EditParamDialog, AUnitAddedAndSaved)
{
    TEditParam1 d;
    ASSERT_TRUE(d.OpenTable(path));
    d.show();
    EXPECT_EQ(d.windowTitle(), u8("Редактор единиц измерения"));
    EXPECT_EQ(d.DBGrid->rowCount(), 3);
    // No answer is queued for these two calls, so neither may ask while the table is unchanged.
    d.tbSaveClick(); // nothing to save: no question
    d.tbUndoClick();

    d.tbAddClick();
    EXPECT_EQ(d.EditNam->text(), u8("<введите значение...>"));
    QTest::keyClick(d.EditNam, Qt::Key_Escape);
    EXPECT_EQ(d.DBGrid->rowCount(), 3) << "Esc after Add adds nothing";

    // метр is already the second record, so the name is refused and the count stays at 3.
    d.tbAddClick();
    ui.messages.expect(u8("Единица измерения с таким наименованием уже существует"));
    typeName(d, u8("метр"));
    EXPECT_EQ(d.DBGrid->rowCount(), 3);

    d.tbAddClick();
    typeName(d, u8("км"));
    EXPECT_EQ(d.DBGrid->rowCount(), 4);
    // Rows count from 0: the new unit goes to the end of the list, the fourth row.
    EXPECT_EQ(d.CurrentRow(), 3);
    EXPECT_EQ(d.StatusPanel0->text(), u8("км"));
    // The list has four units while the file still has three: an addition stays out of the file
    // until Save.
    EXPECT_EQ(readFile(path), before);

    ui.messages.expect(u8("Сохранить изменения? Отмена будет невозможна."), ui::MsgResult::Yes);
    d.tbSaveClick();
    EXPECT_EQ(windowsNames(), (QStringList{u8("тонна"), u8("метр"), u8("штука"), u8("км")}));
    EXPECT_EQ(d.CurrentRow(), 3) << "the row stays on its record";
    // No question is queued here, since nothing is left unsaved after Save.
    d.close();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(EditParamDialog, FindDeleteAndTheClosingQuestion)
{
    TEditParam1 d;
    ASSERT_TRUE(d.OpenTable(path));
    d.show();
    ui.messages.expect(u8("Единица измерения 'кг' не найдена"));
    d.FindNext(u8("кг"), false, false);
    // The first match is row 0 itself, so a search from the start includes the first row, and each
    // repeat goes on after the last match. The capital Т finds the small т in all three names.
    for (int row : {0, 1, 2}) {
        d.FindNext(u8("Т"), false, false);
        EXPECT_EQ(d.CurrentRow(), row) << "тонна, метр, штука: any case";
    }
    // The fourth request runs past row 2 and shows the message; the fifth begins again from the
    // top and finds тонна.
    ui.messages.expect(u8("Просмотр таблицы закончен"));
    d.FindNext(u8("Т"), false, false);
    d.FindNext(u8("Т"), false, false);
    EXPECT_EQ(d.CurrentRow(), 0) << "the next request starts over";

    d.SetCurrentRow(1);
    ui.messages.expect(u8("Удалить текущую запись?"), ui::MsgResult::No);
    d.DeleteRecords();
    EXPECT_EQ(d.DBGrid->rowCount(), 3);
    // Deleting метр at row 1 moves штука up from row 2 to row 1, which is where the current row
    // must be.
    ui.messages.expect(u8("Удалить текущую запись?"), ui::MsgResult::Yes);
    d.DeleteRecords();
    EXPECT_EQ(d.DBGrid->rowCount(), 2);
    EXPECT_EQ(d.Table().Name(d.CurrentRow()), u8("штука")) << "the row of the deleted one";

    ui.messages.expect(u8("В таблице остались несохраненные изменения"), ui::MsgResult::Cancel);
    d.close();
    EXPECT_TRUE(d.isVisible()) << "Cancel keeps the dialog";
    // Both closings ask because the deletion is unsaved. No drops it, so the file must still match
    // its first bytes.
    ui.messages.expect(u8("В таблице остались несохраненные изменения"), ui::MsgResult::No);
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(readFile(path), before);
}

// Where the current row lands after each command, on тонна, метр, штука
// (keys 11 11 to 11 13): on the record the user was on (after Undo too,
// when the table as saved has it); after a delete on the record after the
// deleted ones, or the last; after Find on the match.
TEST_F(EditParamDialog, TheRowAfterEachCommand)
{
    const auto yes = [this](const char* question) { ui.messages.expect(u8(question), ui::MsgResult::Yes); };
    // Puts the row in place, then emits the grid's double click signal itself, which opens the
    // name box that typeName() needs.
    const auto rename = [this](TEditParam1& d, int row, const char* name) {
        d.SetCurrentRow(row);
        emit d.DBGrid->cellDoubleClicked(row, 0);
        typeName(d, u8(name));
    };
    // The expected place is given as a name and not as a row number, because deletes, undo and
    // sorting shift the numbers.
    const struct {
        const char* name;
        std::function<void(TEditParam1&)> run;
        const char* current;
    } cases[] = {
        {"Save",
         [&](TEditParam1& d) {
             rename(d, 0, "т");
             // Moves off the renamed record before saving, so the case shows that Save keeps the
             // user's row and does not jump to the edited one.
             d.SetCurrentRow(1);
             yes("Сохранить изменения?");
             d.tbSaveClick();
         },
         "метр"},
        {"Undo after a delete above",
         [&](TEditParam1& d) {
             // With тонна gone, row 1 is штука. Undo brings тонна back and row 1 becomes метр
             // again, so keeping the number would land on the wrong record; the row has to follow
             // штука to row 2.
             d.SetCurrentRow(0);
             yes("Удалить текущую запись?");
             d.DeleteRecords();
             d.SetCurrentRow(1);
             yes("Все не сохраненные изменения");
             d.tbUndoClick();
         },
         "штука"},
        {"Undo of a rename",
         [&](TEditParam1& d) {
             // The saved table has no шт, yet the row must stay on the third record, which is
             // called штука again.
             rename(d, 2, "шт");
             yes("Все не сохраненные изменения");
             d.tbUndoClick();
         },
         "штука"},
        {"Undo on an added record: the row, or the last",
         [&](TEditParam1& d) {
             // км is row 3, and Undo leaves rows 0 to 2. With neither the record nor its row left,
             // the last row becomes current.
             d.tbAddClick();
             typeName(d, u8("км"));
             yes("Все не сохраненные изменения");
             d.tbUndoClick();
         },
         "штука"},
        {"Find", [&](TEditParam1& d) { d.FindNext(u8("штука"), true, true); }, "штука"},
        {"Find again",
         [&](TEditParam1& d) {
             // The first request stops on тонна, the second goes on to метр.
             d.FindNext(u8("т"), false, false);
             d.FindNext(u8("т"), false, false);
         },
         "метр"},
        {"Delete",
         [&](TEditParam1& d) {
             d.SetCurrentRow(1);
             yes("Удалить текущую запись?");
             d.DeleteRecords();
         },
         "штука"},
        {"Delete the last",
         [&](TEditParam1& d) {
             // No record follows row 2, so the current row falls back to the new last one, метр.
             d.SetCurrentRow(2);
             yes("Удалить текущую запись?");
             d.DeleteRecords();
         },
         "метр"},
        {"Delete two selected",
         [&](TEditParam1& d) {
             d.SetCurrentRow(0);
             // Adds the second row to the selection without moving the current row, so two rows
             // are selected. The question then comes in its plural form.
             d.DBGrid->selectionModel()->select(d.DBGrid->model()->index(1, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
             yes("Удалить записи?");
             d.DeleteRecords();
         },
         "штука"},
        {"Sort",
         [&](TEditParam1& d) {
             // Sorting moves тонна from row 0 to row 1, and the current row goes with it.
             d.SetCurrentRow(0);
             d.SortTable();
         },
         "тонна"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TEditParam1 d;
            ASSERT_TRUE(d.OpenTable(path));
            d.show();
            c.run(d);
            EXPECT_EQ(d.Table().Name(d.CurrentRow()), u8(c.current));
            EXPECT_EQ(d.StatusPanel0->text(), u8(c.current));
            // Checked before the closing question is queued, so a question that a command failed
            // to ask shows up in its own case.
            EXPECT_EQ(ui.messages.pending(), 0);
            // The answer is queued only when the table says it is modified; queued without need,
            // it would be left over for the next case.
            if (d.Table().Modified())
                ui.messages.expect(u8("В таблице остались несохраненные изменения"), ui::MsgResult::No);
            d.close();
        }
        // The Save case changes the file, so the planted bytes are put back after the dialog is
        // gone and each case starts from the same three records.
        testing_support::writeFile(path, before);
    }
}

// A Sort that fails at any write shows one box, leaves the list, the copy
// and the file as they were, and the dialog goes on: a unit is added after.
TEST_F(EditParamDialog, AFailedSortIsOneBoxAndTheDialogGoesOn)
{
    TEditParam1 d;
    ASSERT_TRUE(d.OpenTable(path));
    d.show();
    const QString copy = d.Table().WorkCopy();
    const QStringList rows{u8("тонна"), u8("метр"), u8("штука")};
    // Takes the names from the grid's cells and not from the table behind it, so a list redrawn
    // halfway would be noticed.
    const auto shownRows = [&] {
        QStringList out;
        for (int r = 0; r < d.DBGrid->rowCount(); ++r)
            out << d.DBGrid->item(r, 0)->text();
        return out;
    };
    // Boxes come here as often as a write fails, a number not known beforehand, so they are let
    // through and counted below.
    ui.messages.onUnexpected = [](const QString&) {};
    // The first function gives the bytes that a failed attempt must leave alone, both the file and
    // the working copy. The second makes one attempt and answers whether it succeeded.
    testing_support::failEachWrite(
        [&] {
            return testing_support::FileBytes{{path, readFile(path)}, {copy, readFile(copy)}};
        },
        [&] {
            // SortTable() is judged by its boxes: no new one means that the sort went through.
            const qsizetype boxes = ui.messages.shown().size();
            d.SortTable();
            if (ui.messages.shown().size() == boxes)
                return true;
            EXPECT_EQ(ui.messages.shown().size(), boxes + 1) << "one box";
            EXPECT_EQ(ui.messages.shown().back().caption, u8("Редактор единиц измерения"));
            EXPECT_EQ(shownRows(), rows);
            return false;
        });
    ui.messages.onUnexpected = {};
    // The last attempt met no failure, so the list is now sorted, while the file itself keeps its
    // old order.
    EXPECT_EQ(shownRows(), (QStringList{u8("метр"), u8("тонна"), u8("штука")}));
    EXPECT_EQ(readFile(path), before);
    d.tbAddClick();
    typeName(d, u8("км"));
    EXPECT_EQ(d.DBGrid->rowCount(), 4);
    ui.messages.expect(u8("В таблице остались несохраненные изменения"), ui::MsgResult::No);
    d.close();
    EXPECT_EQ(readFile(path), before);
}

TEST_F(EditParamDialog, ATableThatDoesNotOpenShowsItsBoxAndNoTable)
{
    const QString broken = dir.file(QStringLiteral("ei_x.dbf"));
    testing_support::writeFile(broken, "not a table");
    TEditParam1 d;
    ui.messages.expect(u8("Ошибка при открытии таблицы"));
    EXPECT_FALSE(d.OpenTable(broken));
    EXPECT_EQ(ui.messages.shown().back().caption, u8("Редактор единиц измерения"));
    EXPECT_EQ(d.DBGrid->rowCount(), 0);
}

namespace {

// The menu item creates the dialog and runs it, so the test reaches it through a function given to
// the runner. The runner is a member handed over by pointer: it is installed after the base
// fixture is up and taken out before that goes down.
class ExtentionItem : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        ui::installDialogs(&runner);
    }
    void TearDown() override
    {
        // An expected dialog that never came up is a failure too.
        EXPECT_EQ(runner.pending(), 0);
        ui::installDialogs(nullptr);
        UndoDemoFixture::TearDown();
    }
    ui::ScriptedDialogs runner;
};

} // namespace

TEST_F(ExtentionItem, SaveIsOneUndoStepOfTheBase)
{
    const QString path = part<MainWindowState>().Base.BaseFolder().file(QStringLiteral("ei_2.dbf")).str();
    const QByteArray before = readFile(path);
    // This function runs later, inside ExtentionItem1Click(). That is why the answer to the save
    // question can be queued below it and still be in time.
    runner.expect(QStringLiteral("TEditParam1"), [&](QDialog& dialog) {
        auto& d = static_cast<TEditParam1&>(dialog);
        d.show();
        d.tbAddClick();
        d.EditNam->setText(u8("км2"));
        QTest::keyClick(d.EditNam, Qt::Key_Return);
        d.tbSaveClick();
        d.close();
        // The save has already happened inside the dialog, so the undo step must appear even with
        // a Rejected result.
        return int(QDialog::Rejected);
    });
    ui.messages.expect(u8("Сохранить изменения? Отмена будет невозможна."), ui::MsgResult::Yes);
    ExtentionItem1Click(*form, nullptr);
    EXPECT_NE(readFile(path), before);
    EXPECT_EQ(view.texts.value("UndoItem1"), u8("Отменить: Расширение..."));
    // One undo must bring back the exact bytes, not merely the same list of units.
    undo->UndoItem1Click();
    EXPECT_EQ(readFile(path), before);
}
