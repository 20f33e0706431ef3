// The determinant editor driven as a person drives it, through the modal
// runner and the scripted boxes, on a Dop folder of its own.

#include "attributes/ui/TOpredEdit1.h"
#include "core/WDbfFile.h"
#include "core/WOpred.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/FailEachWrite.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"
#include "tools/TableWriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// One record of Opred.dbf taken out of the table. The defaulted comparison covers all four fields,
// so comparing two lists from rows() notices a change of letter, name, values or protection mark.
struct Opr {
    QByteArray letter;
    QString naim;
    // Nine characters, one for each of O0 to O8, with a space for a field without a value.
    QByteArray parts;
    QByteArray ed;
    bool operator==(const Opr&) const = default;
};

// Each test gets a folder of its own. SetUp builds the dictionary of values, a test builds
// Opred.dbf with write(), run() opens the editor on it, and rows() reads the file afterwards.
class OpredEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A box no test announced counts as a failure. Tests that make writes fail replace this,
        // as error boxes are then part of the run.
        widgets.messages.onUnexpected = [](const QString& box) { ADD_FAILURE() << box.toStdString(); };
        // The folder must exist before the tables are created in it.
        QDir().mkpath(dop());
        form = MakeTForm1(dir.path() + QStringLiteral("/bin/"));
        state = &PartOf<MainWindowState>(*form);
        state->Base.SetFolders(dir.path(), dir.path());
        basegen::TableWriter w(dop() + QStringLiteral("/sos_opr.dbf"), {C("OO", 1), C("O_I", 1), C("NAIM", 20)});
        // Nine components with the values 0 and 1 give 18 records. Each is named
        // "component:value", so the text "2:1" seen in a grid tells exactly which record it came
        // from.
        for (int k = 0; k < 9; ++k)
            for (const char* letter : {"0", "1"}) {
                w.append();
                w.set("OO", QByteArray::number(k));
                w.set("O_I", letter);
                w.setText("NAIM", QStringLiteral("%1:%2").arg(k).arg(QLatin1String(letter)));
                w.post();
            }
    }
    void TearDown() override { form.reset(); }

    static schema::Field C(const char* name, int width)
    {
        return schema::Field{name, 'C', width, 0, schema::Text::Oem, false, {}};
    }
    QString dop() const { return dir.path() + QStringLiteral("/Dop"); }
    QString opred() const { return dop() + QStringLiteral("/Opred.dbf"); }
    // The copy the editor keeps while it is open, from which name changes are taken back. Closing
    // is expected to remove it.
    QString restore() const { return dop() + QStringLiteral("/OPRED.~db"); }

    // Determinants 0 ... count - 1 ("Б", "В", ...): the first `locked` of
    // them marked "*" (no ED field at all when withEd is false).
    void write(int count, int locked, bool withEd = true, int first = 0)
    {
        QList<schema::Field> fields = {C("OPR", 1), C("NAIM", 80)};
        for (int k = 0; k < 9; ++k)
            fields.append(C(QByteArray("O" + QByteArray::number(k)), 1));
        if (withEd)
            fields.append(C("ED", 1));
        basegen::TableWriter w(opred(), fields);
        for (int i = 0; i < count; ++i) {
            w.append();
            // With first = kLastNumber - 1 and two rows the table ends on the very last letter.
            w.set("OPR", WOpred::Letter(first + i));
            w.setText("NAIM", QStringLiteral("Определитель %1").arg(first + i));
            // Only O0 and O1 get a value, so a fresh determinant reads back as "01" and seven
            // spaces.
            w.set("O0", "0");
            w.set("O1", "1");
            // The mark is written only if the field was created above; the older layout has no ED
            // at all.
            if (withEd && i < locked)
                w.set("ED", "*");
            w.post();
        }
    }

    std::vector<Opr> rows() const
    {
        std::vector<Opr> out;
        WDbfFile::TablePtr t;
        // A table that cannot be opened gives an empty list, the same as a table without records,
        // so callers that index the result check its size or have written the rows themselves.
        if (!WDbfFile().Open(t, opred(), 0))
            return out;
        for (t->First(); !t->Eof(); t->Next()) {
            Opr r{t->FieldByName("OPR").AsString(), t->FieldByName("NAIM").AsText().trimmed(), {}, {}};
            // An empty field is padded to one space. Otherwise it would add nothing and the values
            // after it would move to the wrong position in the string.
            for (int k = 0; k < 9; ++k)
                r.parts += t->FieldByName(QStringLiteral("O%1").arg(k)).AsString().leftJustified(1, ' ');
            // FindField is used because the older layout lacks the field; ed then stays empty, as
            // for an unprotected determinant.
            if (dbf::Field* ed = t->FindField("ED"))
                r.ed = ed->AsString().trimmed();
            out.push_back(r);
        }
        return out;
    }
    // The letters in table order, which shows both which numbers were given and where a gap is
    // left.
    QByteArray letters() const
    {
        QByteArray out;
        for (const Opr& r : rows())
            out += r.letter;
        return out;
    }

    // The editor opened as the menu item opens it; `script` drives it, then
    // "Выход" closes it unless the script did.
    void run(const std::function<void(TOpredEdit1&)>& script)
    {
        // Registered first, since OpenOpredEdit1 returns only after the editor has closed; the
        // script runs in place of its modal loop.
        widgets.dialogs.expect(QStringLiteral("TOpredEdit1"), [&](QDialog& d) {
            auto& e = static_cast<TOpredEdit1&>(d);
            EXPECT_TRUE(showActive(e));
            QApplication::processEvents();
            script(e);
            // This click also serves the script: boxes a script announces as its last lines are
            // the questions that closing raises here. A script that closes the editor itself skips
            // it.
            if (e.isVisible())
                clickOn(e.ExitBB);
            return e.result();
        });
        OpenOpredEdit1(*form, nullptr);
        EXPECT_EQ(widgets.dialogs.pending(), 0);
        // An announced question that never came up is a failure too, so a test proves not just the
        // answers but that the editor asked.
        EXPECT_EQ(widgets.messages.pending(), 0);
    }

    static void selectRow(TOpredEdit1& e, int row)
    {
        // Clicks the name column. The item must exist, so the row has to be within the grid.
        clickOn(e.DBGrid1->viewport(), e.DBGrid1->visualItemRect(e.DBGrid1->item(row, 1)).center());
    }
    // Column 0 suits the value grid; for the determinants the tests pass 1, the column of the
    // name.
    static void doubleClickRow(QTableWidget* grid, int row, int column = 0)
    {
        doubleClickOn(grid->viewport(), grid->visualItemRect(grid->item(row, column)).center());
    }
    // "Добавить", the name typed, Enter.
    void add(TOpredEdit1& e, const QString& name)
    {
        clickOn(e.PlusBB);
        // A failed ASSERT here leaves add() only, and the script that called it goes on. The
        // typing below needs no click, as the name box must already have the focus.
        ASSERT_TRUE(e.NaimEdit->isVisible());
        typeText(name);
        pressKey(Qt::Key_Return);
    }

    // Declared first, hence destroyed last: the folder outlives the form and the scripted boxes.
    TempDir dir;
    ScopedScriptedWidgets widgets;
    TForm1Ptr form;
    MainWindowState* state = nullptr;
};

} // namespace

TEST_F(OpredEdit, AnOlderTableMarksEveryDeterminantProtected)
{
    // Without the ED field and with no marks: opening alone has to add the protection.
    write(3, 0, false);
    run([&](TOpredEdit1& e) {
        EXPECT_EQ(e.ProtectedCount(), 3);
        selectRow(e, 1);
        EXPECT_FALSE(e.MinusBB->isEnabled());
        // Return on a row normally starts the renaming; for a protected one neither it nor the
        // double click below may open the name box.
        pressKey(Qt::Key_Return);
        EXPECT_FALSE(e.NaimEdit->isVisible()) << "a protected name is not edited";
        doubleClickRow(e.DBGrid1, 2, 1);
        EXPECT_FALSE(e.NaimEdit->isVisible());
        // The first column shows the determinant's number counted from 0, not its letter.
        EXPECT_EQ(e.DBGrid1->item(2, 0)->text(), QStringLiteral("2"));
    });
    // Read after closing, so the marks seen here are in the file and not just in the editor.
    for (const Opr& r : rows())
        EXPECT_EQ(r.ed, QByteArray("*"));
}

TEST_F(OpredEdit, EachWriteOfMarkingAnOlderTableFailedInTurn)
{
    write(3, 0, false);
    widgets.messages.onUnexpected = [](const QString&) {};
    failEachWrite(
        [&] {
            return FileBytes{{opred(), readFile(opred())}};
        },
        [&] {
            // Stays -1 if the script never ran, which matches neither of the two expected counts.
            int locked = -1;
            run([&](TOpredEdit1& e) { locked = e.ProtectedCount(); });
            // The editor may report three protected determinants only if the file carries the
            // marks; after a failed write it must say 0. The size is tested first so that
            // rows()[0] is not read from an empty list.
            EXPECT_EQ(locked, rows().size() == 3 && rows()[0].ed == "*" ? 3 : 0);
            return locked == 3;
        });
    EXPECT_FALSE(QFile::exists(restore()));
}

TEST_F(OpredEdit, AddedDeterminantTakesTheNextLetterAndItsName)
{
    // Both existing rows are protected, so the enabled delete button further down belongs to the
    // new determinant alone.
    write(2, 2);
    run([&](TOpredEdit1& e) {
        add(e, QStringLiteral("Кровля"));
        EXPECT_FALSE(e.NaimEdit->isVisible());
        EXPECT_TRUE(e.Changed());
        EXPECT_TRUE(e.OKBB->isEnabled());
        EXPECT_EQ(e.DBGrid1->item(2, 0)->text(), QStringLiteral("2"));
        EXPECT_TRUE(e.MinusBB->isEnabled());
        widgets.messages.expect(QStringLiteral("будут сохранены"), ui::MsgResult::Yes);
        clickOn(e.OKBB);
        EXPECT_FALSE(e.Changed());
        EXPECT_FALSE(e.CancelBB->isEnabled());
    });
    ASSERT_EQ(rows().size(), 3u);
    // A new determinant has a letter and a name, nine blank values and no protection mark.
    EXPECT_EQ(rows()[2], (Opr{WOpred::Letter(2), QStringLiteral("Кровля"), QByteArray(9, ' '), {}}));
    EXPECT_FALSE(QFile::exists(restore())) << "closing drops the restore copy";
}

TEST_F(OpredEdit, NoLetterAfterTheLastOne)
{
    // Two rows holding the last two letters. Nearly all earlier letters are free, yet adding is
    // refused, because the next letter is counted from the last row and gaps are not filled.
    write(2, 0, true, WOpred::kLastNumber - 1);
    const std::vector<Opr> before = rows();
    run([&](TOpredEdit1& e) {
        widgets.messages.expect(QStringLiteral("Исчерпаны свободные ячейки"));
        clickOn(e.PlusBB);
        EXPECT_FALSE(e.NaimEdit->isVisible());
    });
    EXPECT_EQ(rows(), before);
}

TEST_F(OpredEdit, EscOnANewDeterminantFreesItsLetter)
{
    write(2, 2);
    run([&](TOpredEdit1& e) {
        clickOn(e.PlusBB);
        // The row is there as soon as the button is clicked, before any name has been given;
        // Escape therefore has to remove it again.
        EXPECT_EQ(e.DBGrid1->rowCount(), 3);
        pressKey(Qt::Key_Return);
        EXPECT_TRUE(e.NaimEdit->isVisible()) << "an empty name is not taken";
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(e.NaimEdit->isVisible());
        EXPECT_EQ(e.DBGrid1->rowCount(), 2);
        EXPECT_FALSE(e.Changed());
        // Must receive letter 2 once more, the one the abandoned row had held.
        add(e, QStringLiteral("Снова"));
        // Both questions are answered when run() clicks the exit button after the script.
        widgets.messages.expect(QStringLiteral("Сохранить изменения"), ui::MsgResult::Yes);
        widgets.messages.expect(QStringLiteral("будут сохранены"), ui::MsgResult::Yes);
    });
    EXPECT_EQ(letters(), WOpred::Letter(0) + WOpred::Letter(1) + WOpred::Letter(2));
}

TEST_F(OpredEdit, DeletingTheLastRowGivesItsLetterAgainAMiddleOneLeavesAGap)
{
    // Deleting row 3 leaves 0, 1, 2, so the new one gets 3 again. Deleting row 2 leaves 0, 1, 3;
    // the last is 3, the new one gets 4, and 2 stays unused.
    struct Case {
        int row;
        QByteArray after;
    } const cases[] = {
        {3, QByteArray() + WOpred::Letter(0) + WOpred::Letter(1) + WOpred::Letter(2) + WOpred::Letter(3)},
        {2, QByteArray() + WOpred::Letter(0) + WOpred::Letter(1) + WOpred::Letter(3) + WOpred::Letter(4)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        write(4, 1);
        run([&](TOpredEdit1& e) {
            selectRow(e, c.row);
            // Answered No first: the same click must leave all four rows before the confirmed one
            // removes a row.
            widgets.messages.expect(QStringLiteral("удалить запись"), ui::MsgResult::No);
            clickOn(e.MinusBB);
            EXPECT_EQ(e.DBGrid1->rowCount(), 4);
            widgets.messages.expect(QStringLiteral("удалить запись Определитель"), ui::MsgResult::Yes);
            clickOn(e.MinusBB);
            EXPECT_EQ(e.DBGrid1->rowCount(), 3);
            EXPECT_TRUE(e.Changed());
            add(e, QStringLiteral("Новый"));
            widgets.messages.expect(QStringLiteral("Сохранить изменения"), ui::MsgResult::Yes);
            widgets.messages.expect(QStringLiteral("будут сохранены"), ui::MsgResult::Yes);
        });
        EXPECT_EQ(letters(), c.after);
        // The next case writes its own table, so it starts again from four rows.
        QFile::remove(opred());
    }
}

TEST_F(OpredEdit, RenamingEscKeepsTheNameAndClosingWhileEditingStays)
{
    write(2, 1);
    run([&](TOpredEdit1& e) {
        doubleClickRow(e.DBGrid1, 1, 1);
        ASSERT_TRUE(e.NaimEdit->isVisible());
        EXPECT_EQ(e.NaimEdit->text(), QStringLiteral("Определитель 1"));
        EXPECT_FALSE(e.PlusBB->isEnabled());
        widgets.messages.expect(QStringLiteral("Вы находитесь в режиме редактирования"));
        // Asks to close directly, past the buttons. While a name is being edited this gives only a
        // message and the window stays.
        e.reject();
        EXPECT_TRUE(e.isVisible());
        typeText(QStringLiteral("X"));
        // Ends the edit and not the editor: the old name is kept and adding is allowed again.
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(e.NaimEdit->isVisible());
        EXPECT_FALSE(e.Changed());
        EXPECT_TRUE(e.PlusBB->isEnabled());
    });
    EXPECT_EQ(rows()[1].naim, QStringLiteral("Определитель 1"));
}

TEST_F(OpredEdit, SavingOnCloseDeclinedKeepsTheWindow)
{
    write(2, 1);
    run([&](TOpredEdit1& e) {
        selectRow(e, 1);
        pressKey(Qt::Key_Return);
        typeText(QStringLiteral("Иное"));
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(e.Changed());
        // Yes to saving but No to the confirmation is not a decision to close, so the editor stays
        // with the change still pending.
        widgets.messages.expect(QStringLiteral("Сохранить изменения"), ui::MsgResult::Yes);
        widgets.messages.expect(QStringLiteral("будут сохранены"), ui::MsgResult::No);
        clickOn(e.ExitBB);
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(e.Changed());
        // No to saving takes the names back.
        widgets.messages.expect(QStringLiteral("Сохранить изменения"), ui::MsgResult::No);
        // Giving up the changes is confirmed as well, and only then does the editor close.
        widgets.messages.expect(QStringLiteral("будут утеряны"), ui::MsgResult::Yes);
        clickOn(e.ExitBB);
        EXPECT_FALSE(e.isVisible());
    });
    // The name is the old one in the file too, so the rename was undone there and not merely
    // dropped from the grid.
    EXPECT_EQ(rows()[1].naim, QStringLiteral("Определитель 1"));
    EXPECT_FALSE(QFile::exists(restore()));
}

TEST_F(OpredEdit, AChosenValueIsWrittenAtOnceAfterTheQuestion)
{
    write(2, 2);
    run([&](TOpredEdit1& e) {
        selectRow(e, 1);
        EXPECT_EQ(e.StringGrid->item(0, 0)->text(), QStringLiteral("0:0"));
        // O2 is blank in both determinants, so there is no dictionary text to show.
        EXPECT_EQ(e.StringGrid->item(2, 0)->text(), QString()) << "a letter without a value";
        clickOn(e.StringGrid->viewport(), e.StringGrid->visualItemRect(e.StringGrid->item(0, 0)).center());
        // From component 0 two steps down lead to component 2, and the value grid must be refilled
        // with the two values of that component.
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Down);
        ASSERT_EQ(e.DBGrid2->rowCount(), 2);
        EXPECT_EQ(e.DBGrid2->item(1, 0)->text(), QStringLiteral("2:1")) << "the values follow the component";
        // Cancel comes before Ok, so the first double click must leave the question repeatable;
        // the write follows on the second.
        for (const ui::MsgResult answer : {ui::MsgResult::Cancel, ui::MsgResult::Ok}) {
            widgets.messages.expect(QStringLiteral("на значение 2:1\nдля определителя №1 Определитель 1"), answer);
            doubleClickRow(e.DBGrid2, 1);
        }
        EXPECT_EQ(e.StringGrid->item(2, 0)->text(), QStringLiteral("2:1"));
        // Values are stored at once and are not part of the pending changes, so closing asks
        // nothing and no question is announced.
        EXPECT_FALSE(e.Changed()) << "values are not name changes";
    });
    // The leading 0 and 1 come from write(); the third character is the value just chosen for
    // component 2. The other determinant below keeps its blank there.
    EXPECT_EQ(rows()[1].parts, QByteArray("011      "));
    EXPECT_EQ(rows()[0].parts, QByteArray("01       "));
}

TEST_F(OpredEdit, TakingBackPutsTheTableBackAsOpened)
{
    write(3, 1);
    // Raw bytes, a stricter check than rows(): the table taken back must match in its header and
    // record area too.
    const QByteArray before = readFile(opred());
    run([&](TOpredEdit1& e) {
        add(e, QStringLiteral("Кровля"));
        selectRow(e, 1);
        pressKey(Qt::Key_Return);
        typeText(QStringLiteral("Иное"));
        pressKey(Qt::Key_Return);
        widgets.messages.expect(QStringLiteral("будут утеряны"), ui::MsgResult::Yes);
        clickOn(e.CancelBB);
        EXPECT_FALSE(e.Changed());
        EXPECT_EQ(e.DBGrid1->rowCount(), 3);
        EXPECT_EQ(e.DBGrid1->item(1, 1)->text(), QStringLiteral("Определитель 1"));
        // Taking back uses the copy without using it up: while the editor is open a later change
        // can be undone as well.
        EXPECT_TRUE(QFile::exists(restore()));
    });
    EXPECT_EQ(readFile(opred()), before);
}

TEST_F(OpredEdit, MissingTableIsReported)
{
    widgets.messages.expect(QStringLiteral("Не могу открыть таблицу OPRED"));
    run([&](TOpredEdit1& e) {
        EXPECT_EQ(e.DBGrid1->rowCount(), 0);
        // With no table open the button must neither add a row nor create the file.
        clickOn(e.PlusBB);
    });
    EXPECT_FALSE(QFile::exists(opred()));
}

// Each write of a command failed in turn: the table stays byte for byte,
// and for the take back the restore copy stays too.
TEST_F(OpredEdit, EachWriteOfACommandFailedInTurn)
{
    struct Case {
        const char* name;
        // Runs once, before any write is made to fail, and may be empty; `act` is repeated until
        // it gets through.
        std::function<void(TOpredEdit1&)> prepare;
        std::function<void(TOpredEdit1&)> act;
    };
    // Serves twice: as the command of the "rename" case, and as the preparation of "take back",
    // which needs a change to undo.
    const auto rename = [&](TOpredEdit1& e) {
        selectRow(e, 1);
        pressKey(Qt::Key_Return);
        typeText(QStringLiteral("Иное"));
        pressKey(Qt::Key_Return);
    };
    const Case cases[] = {
        {"add", {}, [&](TOpredEdit1& e) { clickOn(e.PlusBB); }},
        {"rename", {}, rename},
        {"delete",
         {},
         [&](TOpredEdit1& e) {
             selectRow(e, 1);
             // Announced inside the command because it is called again after each failed write,
             // and each call raises the question anew.
             widgets.messages.expect(QStringLiteral("удалить"), ui::MsgResult::Yes);
             clickOn(e.MinusBB);
         }},
        {"value",
         {},
         [&](TOpredEdit1& e) {
             selectRow(e, 1);
             widgets.messages.expect(QStringLiteral("поменять"), ui::MsgResult::Ok);
             doubleClickRow(e.DBGrid2, 1);
         }},
        {"take back", rename,
         [&](TOpredEdit1& e) {
             widgets.messages.expect(QStringLiteral("будут утеряны"), ui::MsgResult::Yes);
             clickOn(e.CancelBB);
         }},
    };
    widgets.messages.onUnexpected = [](const QString&) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(opred());
        write(2, 1);
        run([&](TOpredEdit1& e) {
            if (c.prepare)
                c.prepare(e);
            failEachWrite(
                [&] {
                    // What must be unchanged after a failed attempt: the table and, beside it, the
                    // restore copy, without which nothing could be taken back any more.
                    return FileBytes{{opred(), readFile(opred())}, {restore(), readFile(restore())}};
                },
                [&] {
                    const std::vector<Opr> before = rows();
                    c.act(e);
                    // Holds for failed and successful attempts alike: a row the table did not
                    // accept may not stay in the grid.
                    EXPECT_EQ(e.DBGrid1->rowCount(), int(rows().size())) << "the grid shows the table";
                    // Success is judged by the file, not by the editor: a command counts as done
                    // once the records read back differ.
                    return rows() != before;
                });
            // Adding leaves the name box open, and the editor refuses to close during an edit, so
            // it is ended first.
            if (e.NaimEdit->isVisible())
                pressKey(Qt::Key_Escape);
            // Only pending name changes bring up the two questions on closing; after "value" or
            // "take back" there is nothing to ask.
            if (e.Changed()) {
                widgets.messages.expect(QStringLiteral("Сохранить изменения"), ui::MsgResult::Yes);
                widgets.messages.expect(QStringLiteral("будут сохранены"), ui::MsgResult::Yes);
            }
        });
    }
}
