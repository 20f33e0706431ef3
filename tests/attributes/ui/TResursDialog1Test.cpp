// The resource chooser on the demo base G driven as a person drives it,
// through the modal runner: typed codes with the look-alike keys, Enter's
// completion and history, the name search and its box, the focus of the last
// search, "Скопировать код", accepting and cancelling.

#include "attributes/ui/TResursDialog1.h"

#include "core/FindKodHistory.h"
#include "core/WIniFile.h"
#include "core/WMessage.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/grid/TableModel.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Scripted.h"
#include "support/DemoBaseFixture.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

using namespace testing_support;

// Runs the chooser over the demo base with scripted dialogs. Tests adjust params after SetUp, call
// choose with the steps of a person, then look at the returned code and at what was written to the
// ini file.
class ResursDialog : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // A dialog that no test has queued is reported as a failure by its name.
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        ui::installDialogs(&runner);
        const MainWindowState::stInstall& install = part<MainWindowState>().Install;
        // The folder and kind come from the base just opened, so the chooser reads the table that
        // the plan's codes were written to.
        params.BaseFolder = install.PathNB;
        params.TipNB = install.TipNB;
        // The ini file lies under the test's root. History and settings start apart from those of
        // other tests, yet last from one choose call to the next within a test.
        params.IniFileName = root + QStringLiteral("/kalmora.ini");
    }
    void TearDown() override
    {
        // A queued dialog that never came up would mean its steps and checks did not run, so it
        // fails the test. The runner is then uninstalled before the base is torn down and before
        // this fixture, which owns it, goes away.
        EXPECT_EQ(runner.pending(), 0) << "expected dialogs were not shown";
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }

    // Runs the chooser through the port; `steps` act on it while it is shown.
    // The result of the port and the code it handed back.
    bool choose(const std::function<void(TResursDialog1&)>& steps)
    {
        runner.expect(QStringLiteral("TResursDialog1"), [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            QApplication::processEvents();
            steps(static_cast<TResursDialog1&>(d));
            QApplication::processEvents();
            return d.result();
        });
        // Cleared so that a code from an earlier call cannot pass for the result of this one.
        kod.clear();
        return ResursChooserDialogs(*form, nullptr).ResursDialog(params, kod);
    }
    static int row(const TResursDialog1& d) { return grid::CurrentRow(*d.DBGrid1); }
    static QString codeAt(const TResursDialog1& d, int r) { return grid::CellText(*d.DBGrid1, r, 0); }
    int setting(const QString& key) const
    {
        // The tests expect 0 or 1, so a read that leaves the starting -1 in place cannot look like
        // a stored value.
        int v = -1;
        WIniFile().ReadInteger(params.IniFileName, QStringLiteral("ResursDialog"), key, v);
        return v;
    }
    // A planned resource of the role; its code as the grid shows it.
    QString codeOf(basegen::Role role) const
    {
        // The first planned position with the role is taken, trimmed so it can be compared with
        // the grid's text. A plan without the role gives an empty string, which the prefix checks
        // in the tests then catch.
        for (const basegen::Position& p : plan.positions)
            if (p.role == role)
                return p.code.trimmed();
        return {};
    }

    ui::ScriptedDialogs runner;
    ResursDialogParams params;
    QString kod;
};

TEST_F(ResursDialog, TypedLatinLookAlikesFindTheCodeAndEnterOnTheGridAccepts)
{
    const QString material = codeOf(basegen::Role::Material);
    // Makes sure the code begins with the Cyrillic letter. Otherwise replacing it with the Latin c
    // below would not test the look-alike keys: for С101-0001 the typed text is c101-0001.
    ASSERT_TRUE(material.startsWith(u'С'));
    EXPECT_TRUE(choose([&](TResursDialog1& d) {
        EXPECT_TRUE(d.FindKodComboBox1->hasFocus()) << "the code box first when the code search was last";
        typeText(u'c' + material.mid(1)); // a Latin c
        EXPECT_EQ(d.FindKodComboBox1->currentText(), material);
        EXPECT_EQ(codeAt(d, row(d)), material) << "found while typed";
        EXPECT_TRUE(d.Memo1->toPlainText().size() > 0) << "the memo shows the current row's name";
        // Enter has two meanings here. In the code box it finishes the code and moves the focus to
        // the grid; pressed again there, it accepts the row.
        pressKey(Qt::Key_Return);
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        EXPECT_TRUE(d.isVisible()) << "Enter in the code box does not accept";
        pressKey(Qt::Key_Return);
    }));
    EXPECT_EQ(kod, material);
    // The history is kept in a section with the base kind in its name, while the focus setting is
    // in the plain ResursDialog section.
    EXPECT_EQ(FindKodHistory::LoadFindKodHistory(params.IniFileName, QStringLiteral("ResursDialog_G")),
              QStringList{material});
    // 0 stands for a code search as the last one; the name search test below gets 1.
    EXPECT_EQ(setting(QStringLiteral("NumberFocus")), 0);
}

TEST_F(ResursDialog, SixDigitsBecomeAMachineCodeStoredFirstInTheHistory)
{
    const QString machine = codeOf(basegen::Role::Machine);
    ASSERT_TRUE(machine.startsWith(u'Х')) << machine.toStdString();
    // "Х12-3456" typed as its six digits.
    const QString digits = machine.mid(1).remove(u'-');
    ASSERT_EQ(digits.size(), 6) << machine.toStdString();
    // An older entry is stored first, so that the check at the end can show the order: the new
    // code goes above it and does not replace it.
    FindKodHistory::SaveFindKodHistory(QStringLiteral("С101-0001"), {}, params.IniFileName,
                                       QStringLiteral("ResursDialog_G"));
    EXPECT_FALSE(choose([&](TResursDialog1& d) {
        EXPECT_EQ(d.FindKodComboBox1->count(), 1) << "the history of the base kind";
        EXPECT_EQ(d.FindKodComboBox1->currentIndex(), -1) << "none selected";
        typeText(digits);
        // The digits alone are completed at Enter: 123456 becomes Х12-3456, with the Cyrillic
        // letter in front and the dash after two digits.
        pressKey(Qt::Key_Return);
        EXPECT_EQ(d.FindKodComboBox1->currentText(), machine);
        EXPECT_EQ(codeAt(d, row(d)), machine);
        pressKey(Qt::Key_Escape);
    }));
    EXPECT_TRUE(kod.isEmpty()) << "Esc chooses nothing";
    // The code entered is in the history although the dialog was left with Esc, so the history
    // does not depend on a row being accepted.
    EXPECT_EQ(FindKodHistory::LoadFindKodHistory(params.IniFileName, QStringLiteral("ResursDialog_G")),
              (QStringList{machine, QStringLiteral("С101-0001")}));
}

TEST_F(ResursDialog, AnEntryChosenFromTheListActsAsEnter)
{
    const QString machine = codeOf(basegen::Role::Machine);
    const QString material = codeOf(basegen::Role::Material);
    const QString section = QStringLiteral("ResursDialog_G");
    FindKodHistory::SaveFindKodHistory(machine, {}, params.IniFileName, section);
    // Saving the second code with the first as the earlier list gives material, machine. The
    // machine is the lower entry, so choosing it has a visible effect on the order.
    FindKodHistory::SaveFindKodHistory(material, {machine}, params.IniFileName, section);
    EXPECT_FALSE(choose([&](TResursDialog1& d) {
        ASSERT_EQ(d.FindKodComboBox1->count(), 2);
        // Alt+Down opens the list. Nothing is selected at the start, so the first Down goes to
        // entry 0, the material, and the second to entry 1, the machine. Events are processed in
        // between so that the list is up before the keys arrive.
        pressKey(Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(codeAt(d, row(d)), machine);
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        clickOn(d.CancelButton1);
    }));
    EXPECT_EQ(FindKodHistory::LoadFindKodHistory(params.IniFileName, section), (QStringList{machine, material}))
        << "the chosen entry moved to the top";
}

TEST_F(ResursDialog, AnInitialCodeMissingFromTheTablePositionsOnTheNextPosition)
{
    const QString material = codeOf(basegen::Role::Material);
    // A code close to the material's but absent from the table, so an exact match is impossible.
    const QString free = freeCode(material);
    ASSERT_FALSE(free.isEmpty());
    params.Search = free;
    params.TipX = params.TipZ = false;
    QString shown;
    EXPECT_TRUE(choose([&](TResursDialog1& d) {
        const int r = row(d);
        ASSERT_GE(r, 0);
        shown = codeAt(d, r);
        EXPECT_NE(shown, free);
        // The row is compared with the dialog's own lookup for the same code. The check for a row
        // above 0 then rules out a chooser that simply stayed at the top.
        EXPECT_EQ(r, d.Picker().FindByKod(free)) << "the nearest following position";
        EXPECT_GT(r, 0) << "not merely the first row";
        clickOn(d.OkButton1);
    }));
    // What comes back is the code of the row shown, not the missing code that was searched for.
    EXPECT_EQ(kod, shown);
}

TEST_F(ResursDialog, TheNameSearchFindsTheNextAndSaysWhenItIsDone)
{
    choose([&](TResursDialog1& d) {
        // The word: the last of the first row's name.
        const QString word = d.Picker().NaimOfRow(0).split(u' ', Qt::SkipEmptyParts).last();
        // The rows holding the word are worked out here without the search, ignoring case, which
        // is why the word can be typed in capitals below.
        QList<int> holding;
        for (int r = 0; r < d.Picker().RowCount(); ++r)
            if (d.Picker().NaimOfRow(r).toLower().contains(word.toLower()))
                holding << r;
        ASSERT_FALSE(holding.isEmpty());
        pressKey(Qt::Key_F3);
        ASSERT_TRUE(d.FindNameEdit1->hasFocus());
        typeText(word.toUpper());
        // The search goes on from the current row, so it is set to 0 whatever the typing did to
        // it.
        grid::SetCurrentRow(*d.DBGrid1, 0);
        // Row 0 gave the word, so it is among the holders and is skipped as the starting point:
        // with holders 0, 4 and 9 the two Enters must land on 4 and 9. With row 0 as the sole
        // holder the loop is empty and the next Enter already reports the end.
        for (int expected : holding.mid(holding.first() == 0 ? 1 : 0)) {
            pressKey(Qt::Key_Return);
            EXPECT_EQ(row(d), expected);
        }
        const int last = row(d);
        // One Enter more than there are matches: the search does not wrap round to the top but
        // reports its end and keeps the row.
        ui.messages.expect(QStringLiteral("Поиск закончен."));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(row(d), last) << "the row stays";
        EXPECT_TRUE(d.isVisible());
        pressKey(Qt::Key_F2);
        EXPECT_TRUE(d.FindKodComboBox1->hasFocus());
        clickOn(d.CancelButton1);
    });
    // F2 had moved the focus to the code box before the dialog closed, yet 1 is stored: the last
    // search made counts, not the box that had the focus.
    EXPECT_EQ(setting(QStringLiteral("NumberFocus")), 1);
    QString name;
    WIniFile().ReadString(params.IniFileName, QStringLiteral("ResursDialog"), QStringLiteral("FindNameEdit"), name);
    EXPECT_FALSE(name.isEmpty());
    // The next opening starts in the name box with the name.
    choose([&](TResursDialog1& d) {
        EXPECT_TRUE(d.FindNameEdit1->hasFocus());
        EXPECT_EQ(d.FindNameEdit1->text(), name);
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(ResursDialog, TheLettersOfTheCallerAndADoubleClick)
{
    params.TipC = params.TipZ = false; // machines only
    EXPECT_TRUE(choose([&](TResursDialog1& d) {
        // The double click below goes to the second row, so one row would not be enough.
        ASSERT_GT(d.Picker().RowCount(), 1);
        for (int r = 0; r < d.Picker().RowCount(); ++r)
            ASSERT_TRUE(codeAt(d, r).startsWith(u'Х')) << codeAt(d, r).toStdString();
        const QModelIndex second = d.DBGrid1->model()->index(1, 0);
        // The double click accepts by itself; no button is pressed, and the row clicked need not
        // have been current before.
        doubleClickOn(d.DBGrid1->viewport(), d.DBGrid1->visualRect(second).center());
    }));
    EXPECT_TRUE(kod.startsWith(u'Х'));
}

TEST_F(ResursDialog, CopyKodPutsTheCodeAndALineBreakOnTheClipboard)
{
    QStringList clipboard;
    // Copied text is caught in a local list in place of the clipboard, and true is returned as if
    // the copy had worked. The hook refers to that local list, so it has to be removed before the
    // test returns.
    WMessage::SetWindowHooks({{}, [&clipboard](const QString& text) {
                                  clipboard << text;
                                  return true;
                              }});
    const QString material = codeOf(basegen::Role::Material);
    // The initial code puts the current row on the material, which is the row the right click then
    // lands on.
    params.Search = material;
    choose([&](TResursDialog1& d) {
        const QModelIndex current = d.DBGrid1->currentIndex();
        rightClickOn(d.DBGrid1->viewport(), d.DBGrid1->visualRect(current).center());
        QMenu* menu = shownPopup();
        ASSERT_EQ(menu, d.PopupMenu1);
        clickMenuItem(menu, menu->actions().front());
        clickOn(d.CancelButton1);
    });
    WMessage::SetWindowHooks({});
    EXPECT_EQ(clipboard, QStringList{material + u'\n'});
}

TEST_F(ResursDialog, AMissingTableIsNamedAndTheGridStaysEmpty)
{
    params.BaseFolder = root + QStringLiteral("/NB/NONE/");
    ui.messages.expect(QStringLiteral("Ошибка при открытии файла: "));
    EXPECT_FALSE(choose([&](TResursDialog1& d) {
        EXPECT_EQ(d.Picker().RowCount(), 0);
        // OK is pressed with no row to accept, so the chooser must still report that nothing was
        // chosen.
        clickOn(d.OkButton1);
    }));
    EXPECT_EQ(ui.messages.pending(), 0);
}

} // namespace
