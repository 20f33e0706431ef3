// The limited other-expenses dialog driven as a person drives it: keys and
// clicks to the shown dialog, the boxes and the choice list scripted.

#include "attributes/ui/TLimitZatratDialog1.h"
#include "attributes/SideTablesFixture.h"
#include "attributes/TLimitZatrat.h"
#include "attributes/ui/NormAttributeDialogs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileIo.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/TListBoxDialog1.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <array>

namespace {

using namespace testing_support;
using Row = TLimitZatrat::stLimitZatrat;

// Fixture over the tables that SideTablesFixture lays out. The dialog is opened through
// NormAttributeDialogs, the boxes it raises are answered by widgets, and results are checked by
// reading the table again with rows(), not by asking the dialog what it believes it stored.
class LimitZatratDialog : public SideTablesFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: folder, root and the norms used below are not set up here.
        SideTablesFixture::SetUp();
        form = MakeTForm1(root + QStringLiteral("/bin/"));
        // Points into form, so it is usable only between this line and form.reset() in TearDown.
        state = &PartOf<MainWindowState>(*form);
        state->Base.SetFolders(folder, root + QStringLiteral("/NB"));
        state->Install.TipNB = QStringLiteral("G");
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the form goes while the folders it was pointed at still stand.
        form.reset();
        SideTablesFixture::TearDown();
    }

    // Shows the dialog on the first norm through the port; `steps` act on it
    // while it is shown.
    void run(bool readOnly, const std::function<void(TLimitZatratDialog1&)>& steps,
             const QList<PositionKey>& selected = {})
    {
        // Registered before the call that opens the dialog, because that call returns only once
        // the dialog is done; this function runs in place of the modal loop. Capturing by
        // reference holds since the dialog is opened and finished inside run().
        widgets.dialogs.expect(QStringLiteral("TLimitZatratDialog1"), [&](QDialog& d) {
            auto& dialog = static_cast<TLimitZatratDialog1&>(d);
            showActive(dialog); // a dialog that closes itself at once is not active
            QApplication::processEvents();
            steps(dialog);
            // The modal result handed to the caller is whatever the steps left in the dialog, so
            // steps are expected to close it, normally with Escape.
            return int(dialog.result());
        });
        NormAttributeDialogs(*form, nullptr).LimitZatratDialog(norms[0], selected, readOnly);
        // Without this check a dialog that never opened would pass unnoticed, since none of the
        // expectations inside `steps` would have run.
        EXPECT_EQ(widgets.dialogs.pending(), 0);
    }

    // Reads through a new TLimitZatrat over the same Base. The tests index the result like the
    // grid: rows(norms[0])[6] is the record shown in grid row 6, so the position needs at least
    // seven records.
    std::vector<Row> rows(const PositionKey& key)
    {
        std::vector<Row> r;
        TLimitZatrat(state->Base).LoadLimits(key, r);
        return r;
    }

    // The cell's rectangle centre in the grid's viewport.
    static QPoint cell(TLimitZatratDialog1& d, int row, int column)
    {
        // visualRect answers in viewport coordinates, which is why the clicks are sent to the
        // viewport and not to the grid itself.
        return d.DBGrid1->visualRect(d.Model().index(row, column)).center();
    }
    // Typing and F5 act on the current cell, so a test calls this before either of them.
    static void goTo(TLimitZatratDialog1& d, int row, int column)
    {
        clickOn(d.DBGrid1->viewport(), cell(d, row, column));
    }
    // A key to the dialog, made the active window again after a dialog over it.
    static void key(TLimitZatratDialog1& d, Qt::Key k)
    {
        if (QApplication::activeWindow() != &d)
            showActive(d);
        pressKey(k);
    }

    // The popup's item chosen with the mouse, its submenu opened on the way.
    static bool choose(TLimitZatratDialog1& d, int row, QAction* item)
    {
        // The click lands on the row the command is meant for, so a test needs no goTo beforehand.
        rightClickOn(d.DBGrid1->viewport(), cell(d, row, 1));
        QMenu* menu = shownPopup();
        // The item's parent tells where it sits: a QMenu other than the popup is a submenu to open
        // first, while anything else, including a parent that is no menu, means the item is
        // clicked in the popup directly. One level of nesting is handled.
        auto* sub = qobject_cast<QMenu*>(item->parent());
        if (sub && sub != menu) {
            // menuAction() is the submenu's own entry in the popup; clicking it opens the submenu
            // that the second click then goes to.
            if (!clickMenuItem(menu, sub->menuAction()))
                return false;
            menu = sub;
        }
        const bool ok = clickMenuItem(menu, item);
        // Lets work queued by the command finish before the caller looks at the table; the click's
        // outcome is kept in ok meanwhile.
        QApplication::processEvents();
        return ok;
    }

    // Declared before form and so destroyed after it, which keeps the scripted boxes in place for
    // as long as the form lives.
    ScopedScriptedWidgets widgets;
    TForm1Ptr form;
    MainWindowState* state = nullptr;
};

// Parity of the group picks green or blue, and the chosen row of a group gets the deeper shade of
// the two.
TEST_F(LimitZatratDialog, GroupsArePaintedByNumberAndChoice)
{
    run(false, [&](TLimitZatratDialog1& d) {
        grid::TableModel& m = d.Model();
        ASSERT_EQ(m.rowCount(), 7);
        const QColor none;
        // The colour is looked up at (row, column), the mark always in column 0 of the same row.
        struct Case {
            int row, column;
            QColor colour;
            const char* mark;
        };
        const Case cases[] = {
            {1, 1, QColor(192, 220, 192), "*"}, // odd group, chosen
            {2, 1, QColor(223, 238, 223), ""},  // odd group
            {5, 2, QColor(166, 202, 240), "*"}, // even group, chosen
            {4, 6, QColor(211, 228, 248), ""},  // even group
        };
        for (const Case& c : cases) {
            EXPECT_EQ(m.data(m.index(c.row, c.column), Qt::BackgroundRole).value<QColor>(), c.colour) << c.row;
            EXPECT_EQ(m.data(m.index(c.row, 0), Qt::DisplayRole).toString(), QLatin1String(c.mark)) << c.row;
        }
        // The value and note columns keep the grid's colours; a row of no group too.
        EXPECT_FALSE(m.data(m.index(1, 3), Qt::BackgroundRole).isValid());
        // Row 1 is a chosen row of a group, tinted in column 1, so an unset background here shows
        // that the tint is limited by column and not lost for the row.
        EXPECT_FALSE(m.data(m.index(1, 10), Qt::BackgroundRole).isValid());
        EXPECT_NE(m.data(m.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));
        (void)none;
        key(d, Qt::Key_Escape);
    });
}

TEST_F(LimitZatratDialog, F5SwitchesTheCurrentRowOfAGroupOn)
{
    run(false, [&](TLimitZatratDialog1& d) {
        // Rows 1 to 3 form the first group, with row 1 chosen at the start. F5 on row 3 has to
        // move the mark there, not add a second one.
        goTo(d, 3, 1);
        EXPECT_TRUE(d.VklVyklButton1->isEnabled());
        key(d, Qt::Key_F5);
        goTo(d, 0, 1);
        EXPECT_FALSE(d.VklVyklButton1->isEnabled()); // no group
        key(d, Qt::Key_Escape);
    });
    const std::vector<Row> r = rows(norms[0]);
    std::vector<std::vector<quint32>> dummy;
    dbf::Table* t = TLimitZatrat(state->Base).Table();
    QStringList marks;
    // Kept alive for the whole loop: First, Next and Eof below then walk the records of norms[0]
    // alone, in the order of the index.
    attributes::PositionRange range(*t, QStringLiteral("TSTP_IND"), attributes::KeyParts(norms[0]));
    for (t->First(); !t->Eof(); t->Next())
        marks << t->FieldByName("DA_NET").AsText();
    // Six bars separate seven marks. The stars stand at 3 and 5: the first group's star has moved
    // from row 1 to row 3, the second group's is still on row 5, and the visit to row 0, which has
    // no group, changed nothing.
    EXPECT_EQ(marks.join(u'|'), QStringLiteral("|||*||*|"));
}

TEST_F(LimitZatratDialog, TypedValuesAreNumbersWithEitherSeparator)
{
    run(false, [&](TLimitZatratDialog1& d) {
        // Column 7 is the current value and column 3, used further down, the base value. Typing
        // straight after the click starts the cell's edit.
        goTo(d, 6, 7);
        typeText(QStringLiteral("1,25"));
        key(d, Qt::Key_Return);
        QApplication::processEvents();
        goTo(d, 6, 3);
        // Expected before the text is typed, since the box comes up while Return is being handled.
        widgets.messages.expect(QStringLiteral("Значение \"abc\" поля Базисное значение не является числом"));
        typeText(QStringLiteral("abc"));
        key(d, Qt::Key_Return);
        QApplication::processEvents();
        // Two Escapes: one for the cell edit that the refused text may leave open, the next for
        // the dialog.
        key(d, Qt::Key_Escape);
        QApplication::processEvents();
        key(d, Qt::Key_Escape);
    });
    const Row r = rows(norms[0])[6];
    EXPECT_EQ(r.LIMVAL_TEK, QStringLiteral("1.25"));
    // A plain number typed as the current value is stored as its formula too, both with a point in
    // place of the comma.
    EXPECT_EQ(r.LIMFRM_TEK, QStringLiteral("1.25"));
    EXPECT_EQ(r.LIMITVALUE, QStringLiteral("200"));
    EXPECT_EQ(widgets.messages.pending(), 0);
}

// Every place of TLimitZatratDialog1 that takes a typed value (the base and
// the current value's cells, the input box of a new current value) driven
// with "abc", "1,5", "1e3", "-0" and "": stored as a number's text, or
// refused in the position editor's words ("... не является числом") with the
// stored value kept. An empty value is stored empty.
TEST_F(LimitZatratDialog, EveryTypedValueIsANumberOrRefusedKeepingTheStoredOne)
{
    // A null reading means refused. It has to differ from "", which is a good reading: the empty
    // text is accepted and stored empty.
    const char* const refused = nullptr;
    const std::array<const char*, 5> typed = {"abc", "1,5", "1e3", "-0", ""};
    // Paired with `typed` by index: "1,5" is stored as "1.5" and "-0" as "0", while "1e3" is
    // refused although it is a number in C++ notation.
    const std::array<const char*, 5> readings = {refused, "1.5", refused, "0", ""};
    const struct {
        const char* place;
        const char* field;
        // A pointer to member lets one loop check either field of the row read back.
        QString Row::*value;
        // The value row 6 starts with. It is what a refused text must leave behind and what is put
        // back after each text.
        const char* kept;
        int column; // 0: the input box
    } places[] = {
        {"column 3", "Базисное значение", &Row::LIMITVALUE, "200", 3},
        {"column 7", "Текущее значение", &Row::LIMVAL_TEK, "300", 7},
        {"input box", "Текущее значение", &Row::LIMVAL_TEK, "300", 0},
    };
    for (const auto& p : places) {
        for (size_t c = 0; c < typed.size(); ++c) {
            const QString text = QString::fromUtf8(typed[c]);
            SCOPED_TRACE(std::string(p.place) + " \"" + typed[c] + "\"");
            // The message is set up before the dialog runs, and only for a text to be refused; an
            // accepted one must raise no box.
            if (!readings[c])
                widgets.messages.expect(text.isEmpty() ? QStringLiteral("Не задано значение поля %1").arg(p.field)
                                                       : QStringLiteral("Значение \"%1\" поля %2 не является числом")
                                                             .arg(text, QString::fromUtf8(p.field)));
            run(false, [&](TLimitZatratDialog1& d) {
                if (p.column) {
                    // Called directly, without the cell editor, so the empty text is tried like
                    // the others. The answer tells whether the value was taken.
                    EXPECT_EQ(d.ColumnUpdateData(p.column, 6, text), readings[c] != refused);
                } else {
                    // Has to stand before choose(), because the menu command opens the box and
                    // waits for it.
                    widgets.dialogs.expect(QStringLiteral("TInputBoxDialog1"), [&](QDialog& box) {
                        EXPECT_TRUE(showActive(box));
                        // Select all and Delete empty the box first. With "" nothing is typed
                        // afterwards, so without the Delete the offered text would be accepted
                        // instead.
                        pressKey(Qt::Key_A, Qt::ControlModifier);
                        pressKey(Qt::Key_Delete);
                        typeText(text);
                        pressKey(Qt::Key_Return);
                        return int(box.result());
                    });
                    EXPECT_TRUE(choose(d, 6, d.InputNewTekValueItem[TLimitZatrat::ScopeRow]));
                }
                key(d, Qt::Key_Escape);
            });
            EXPECT_EQ(widgets.messages.pending(), 0);
            // "1,5" in column 3 must read back as "1.5", and "abc" there as the kept "200".
            EXPECT_EQ(rows(norms[0])[6].*p.value, QString::fromUtf8(readings[c] ? readings[c] : p.kept));
            // The stored value back for the next text.
            TLimitZatrat limits(state->Base);
            // The current value is put back through the table class for all positions, the base
            // value through column 3 of a second dialog, which must take it without a box.
            if (p.value == &Row::LIMVAL_TEK)
                limits.SetCurrentValue(QStringLiteral("0019"), QString::fromUtf8(p.kept), TLimitZatrat::ScopeAll, 0,
                                       norms[0], {});
            else
                run(false, [&](TLimitZatratDialog1& d) {
                    EXPECT_TRUE(d.ColumnUpdateData(3, 6, QString::fromUtf8(p.kept)));
                    key(d, Qt::Key_Escape);
                });
        }
    }
}

// Whichever write fails, the formula box shows what the table holds: a
// command that failed at its commit is not taken as stored.
TEST_F(LimitZatratDialog, AFailedWriteOfATypedValueLeavesTheFormulaAsStored)
{
    // Which boxes appear depends on the operation that failed, so none is treated as an error
    // here.
    widgets.messages.onUnexpected = [](const QString&) {};
    // Each pass makes a later file operation fail, until a pass finishes before its fault comes
    // due. The bound only keeps the loop finite.
    for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        QString shown;
        bool fired = false;
        {
            // Ends before the table is read back below, so the check itself runs on the ordinary
            // file system.
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            run(false, [&](TLimitZatratDialog1& d) {
                goTo(d, 6, 7);
                typeText(QStringLiteral("1,25"));
                key(d, Qt::Key_Return);
                QApplication::processEvents();
                // Taken while the dialog is still open, after the write has succeeded or failed.
                shown = d.FormulaTekEdit1->text();
                key(d, Qt::Key_Escape);
            });
            fired = faulty.fired();
        }
        const bool stored = rows(norms[0])[6].LIMFRM_TEK == QStringLiteral("1.25");
        // Compares two yes/no answers: box and table both hold 1.25 or neither does. This also
        // holds in passes after one that had already stored the value.
        EXPECT_EQ(shown == QStringLiteral("1.25"), stored);
        // No fault came up, so the whole command ran undisturbed and the value must be in the
        // table.
        if (!fired) {
            EXPECT_TRUE(stored);
            break;
        }
    }
}

// Read-only closes the values to typing, yet switching the chosen row of a group is still written
// to the table.
TEST_F(LimitZatratDialog, ReadOnlyRefusesTypingButSwitches)
{
    const std::vector<Row> before = rows(norms[0]);
    run(true, [&](TLimitZatratDialog1& d) {
        EXPECT_TRUE(d.OkButton1->isHidden());
        EXPECT_TRUE(d.ObosnovMemo1->isReadOnly());
        goTo(d, 6, 7);
        typeText(QStringLiteral("5"));
        key(d, Qt::Key_Return);
        goTo(d, 2, 1);
        key(d, Qt::Key_F5);
        key(d, Qt::Key_Escape);
    });
    const std::vector<Row> after = rows(norms[0]);
    EXPECT_EQ(after[6].LIMVAL_TEK, before[6].LIMVAL_TEK);
    dbf::Table* t = TLimitZatrat(state->Base).Table();
    attributes::PositionRange range(*t, QStringLiteral("TSTP_IND"), attributes::KeyParts(norms[0]));
    t->First();
    // Two records on from the first is index 2, the row F5 was pressed on; its star replaces
    // nothing typed but proves the switch was stored.
    t->MoveBy(2);
    EXPECT_EQ(t->FieldByName("DA_NET").AsText(), QStringLiteral("*"));
}

// 200 roubles and 300 roubles replaced by an index give 1.5; replaced back
// by roubles, 300.
TEST_F(LimitZatratDialog, ReplacingThereAndBackFromTheCatalogue)
{
    // Scripts one choice from the catalogue list and must be called before the command that opens
    // it. The name is captured by value because the function runs after pick() has returned.
    auto pick = [&](const char* name) {
        widgets.dialogs.expect(QStringLiteral("TListBoxDialog1"), [name](QDialog& d) {
            auto& list = static_cast<TListBoxDialog1&>(d);
            EXPECT_TRUE(showActive(list));
            // Matched exactly, as the two names used here differ only in the part in brackets.
            const auto found = list.ListBox1->findItems(QString::fromUtf8(name), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            doubleClickOn(list.ListBox1->viewport(), list.ListBox1->visualItemRect(found.value(0)).center());
            return int(list.result());
        });
    };
    run(false, [&](TLimitZatratDialog1& d) {
        pick("Затраты на проектно-изыскательские работы (по индексу)");
        EXPECT_TRUE(choose(d, 6, d.ChangeStringItem[TLimitZatrat::ScopeRow]));
        // Read while the dialog is still open: the replacement is written at once, 300 / 200 =
        // 1.5. The way back multiplies, 200 * 1.5 = 300.
        EXPECT_EQ(rows(norms[0])[6].LIMVAL_TEK, QStringLiteral("1.5"));
        EXPECT_EQ(rows(norms[0])[6].EDIZ_TEK_W, QStringLiteral("индекс"));
        pick("Затраты на проектно-изыскательские работы (по сметной стоимости)");
        EXPECT_TRUE(choose(d, 6, d.ChangeStringItem[TLimitZatrat::ScopeRow]));
        // No catalogue row for the expense and unit of the first row.
        widgets.messages.expect(QStringLiteral("Не найдены соответствующие прочие затраты!"));
        // No pick() precedes this one, because the message comes instead of the list.
        EXPECT_TRUE(choose(d, 0, d.ChangeStringItem[TLimitZatrat::ScopeRow]));
        key(d, Qt::Key_Escape);
    });
    const Row r = rows(norms[0])[6];
    EXPECT_EQ(r.LIMVAL_TEK, QStringLiteral("300"));
    EXPECT_EQ(r.LIMFRM_TEK, QStringLiteral("300"));
    EXPECT_EQ(r.NAIM_W, QStringLiteral("Затраты на проектно-изыскательские работы (по сметной стоимости)"));
    EXPECT_EQ(rows(norms[1])[6].LIMVAL_TEK, QStringLiteral("300")); // another position
}

// The commands over more than the current position ask first: No changes
// nothing, Yes reaches every row of the scope.
TEST_F(LimitZatratDialog, ScopesAskFirst)
{
    const struct {
        int scope;
        // Only a part of the question: the one for the current sbornik stops at the quotation mark
        // after which its name follows.
        const char* question;
    } cases[] = {
        {TLimitZatrat::ScopeSelected, "Для выделенных позиций НБ?"},
        {TLimitZatrat::ScopeSbornik, "Для текущего сборника НБ \""},
        {TLimitZatrat::ScopeAll, "Для всех позиций НБ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Yes}) {
            // Under Yes the scope's own number is typed, so a value left from another scope would
            // not pass. Under No it is 0, which would show at once against the stored 300.
            const QString value = answer == ui::MsgResult::Yes ? QString::number(c.scope) : QStringLiteral("0");
            run(false,
                [&](TLimitZatratDialog1& d) {
                    widgets.dialogs.expect(QStringLiteral("TInputBoxDialog1"), [&](QDialog& box) {
                        EXPECT_TRUE(showActive(box));
                        pressKey(Qt::Key_A, Qt::ControlModifier);
                        // Typing over the selection replaces it; no Delete is needed since the
                        // text is never empty here.
                        typeText(value);
                        pressKey(Qt::Key_Return);
                        return int(box.result());
                    });
                    widgets.messages.expect(QString::fromUtf8(c.question), answer);
                    EXPECT_TRUE(choose(d, 6, d.InputNewTekValueItem[c.scope]));
                    key(d, Qt::Key_Escape);
                },
                {norms[1]});
            const QString want = answer == ui::MsgResult::Yes ? value : QStringLiteral("300");
            // Checked on norms[1], not on the position the dialog was opened for, to prove the
            // command reached further. For the sbornik scope both positions must lie in the same
            // one.
            EXPECT_EQ(rows(norms[1])[6].LIMVAL_TEK, want);
            // Puts 300 back at all positions, so the next answer starts from the same value.
            TLimitZatrat(state->Base)
                .SetCurrentValue(QStringLiteral("0019"), QStringLiteral("300"), TLimitZatrat::ScopeAll, 0, norms[0],
                                 {});
        }
    }
}

TEST_F(LimitZatratDialog, WithoutTableAndTemplateItClosesWithCancel)
{
    // Forget comes before the files are removed and SetFolders after, so the dialog starts on
    // folders that already lack both the table and its template.
    state->Base.Forget();
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("UKRUP/Limit.dbf"))));
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/bin/Kalmora/Shablon/Ukrup/Limit.dbf")));
    state->Base.SetFolders(folder, root + QStringLiteral("/NB"));
    widgets.messages.expect(QStringLiteral("Не найден шаблон"));
    // The dialog closes by itself here, so the steps press no key and only look at what is left.
    run(false, [&](TLimitZatratDialog1& d) {
        QApplication::processEvents();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
}

} // namespace
