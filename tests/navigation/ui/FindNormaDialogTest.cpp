// The resource search's dialog through the modal runner: the code history kept
// per base kind and read again at the next opening, a code refused by the
// parser keeping the dialog open, the buttons the typed text and the book
// allow, Ctrl+Enter typed in the code box, a line taken from the list of the
// last findings.

#include "core/ReportLibrary.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "navigation/ui/ProtocolDialogs.h"
#include "navigation/ui/TFindNormaDialog1.h"
#include "protocols/ui/TViewProtocolInStringGridDialog1.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// Each test queues scripts in ui and then calls dialogs.runFindNormaDialog, which runs them
// against the real dialog. The search record, the ini file and the numeric result are checked
// afterwards. The scripts have to be queued first, because the run returns only when the dialog is
// finished.
class FindNormaDialogTest : public testing::Test {
protected:
    FindNormaDialogTest() : held(MakeTForm1(dir.file("bin"))), form(*held)
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.IniFileName = dir.file("kalmora.ini");
        // The base kind is also the suffix of the ini section that history() reads by default, so
        // the two values have to agree.
        state.Install.TipNB = QStringLiteral("G");
        // The support library parses the codes typed.
        TCommonDLL::SetProgramDir(program.path);
        state.CommonDll = std::make_unique<TCommonDLL>();
    }
    // The folder is set on the class, not on an object, so without this reset it would carry over
    // into later tests. The body runs before the members are destroyed.
    ~FindNormaDialogTest() override { TCommonDLL::SetProgramDir(QString()); }
    // Reads one entry straight from the ini file, so the tests see what was saved and not what the
    // combo box holds. Numbering starts at 1, the latest code; an entry that was never written
    // compares equal to an empty string.
    QString history(int n, const QString& tip = QStringLiteral("G"))
    {
        QString v;
        WIniFile().ReadString(PartOf<MainWindowState>(form).IniFileName, QStringLiteral("FindNormaDialog_") + tip,
                              QStringLiteral("FindKod_%1").arg(n), v);
        return v;
    }
    // The cast is unchecked, so use it only in a script expected under the name TFindNormaDialog1.
    static TFindNormaDialog1& dialog(QDialog& d) { return static_cast<TFindNormaDialog1&>(d); }
    static QStringList items(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // Members are built in declaration order, whatever the constructor's list says: dir gives the
    // path to program and held, form refers to *held, and dialogs takes form and library. Moving
    // one above what it uses would read an object not yet built.
    TempDir dir;
    testing_support::TestProgramFolder program{dir.file("bin"), false};
    TForm1Ptr held;
    TForm1& form;
    ScopedScriptedWidgets ui;
    // The finder's lists print nothing.
    struct UnusedLibrary final : ReportLibrary {
        // Any print request marks the test as failed but lets it run on, and the caller is told
        // that nothing was printed.
        bool CreateReportFromDLL(const CcReportElement&, const QString&, const QString&, const QString&, const QString&,
                                 const QString&) override
        {
            ADD_FAILURE() << "printed";
            return false;
        }
    } library;
    ProtocolDialogs dialogs{form, nullptr, library};
};

} // namespace

TEST_F(FindNormaDialogTest, TheHistoryIsKeptAndReadAgainAtTheNextOpening)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    ProtocolDialogPort::FindNorma search;
    // The value a script returns becomes the result of the run, so the scripts pass on d.result()
    // as the clicked button left it: 1 for OkButton1, 2 for cancel, 6 for the whole base, 10 for
    // the findings list.
    ui.dialogs.expect("TFindNormaDialog1", [](QDialog& d) {
        TFindNormaDialog1& f = dialog(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Поиск ресурса в ресурсной части расценок"));
        EXPECT_EQ(f.FindKodComboBox1->count(), 0);
        EXPECT_FALSE(f.OkButton1->isEnabled());
        EXPECT_FALSE(f.AllBaseButton1->isEnabled());
        EXPECT_FALSE(f.ViewProtocolButton1->isEnabled()) << "no findings yet";
        // The blanks show that the text is trimmed. The typed text then takes two forms: the
        // history keeps "123456", while the search gets the completed code, with the letter in
        // front and a dash after the second digit.
        f.FindKodComboBox1->setEditText(QStringLiteral(" 123456 "));
        EXPECT_TRUE(f.OkButton1->isEnabled());
        f.AllBaseButton1->click();
        return d.result();
    });
    EXPECT_EQ(dialogs.runFindNormaDialog(search), 6);
    EXPECT_EQ(search.byKod, 1);
    EXPECT_EQ(search.kod, QStringLiteral("Х12-3456")) << "six digits completed as a machine code";
    EXPECT_EQ(history(1), QStringLiteral("123456"));

    // The next opening: the history in the list, the last values shown; a code
    // chosen from the list goes first again; cancel on the code page keeps it.
    WIniFile().WriteString(state.IniFileName, QStringLiteral("FindNormaDialog_G"), QStringLiteral("FindKod_2"),
                           QStringLiteral("С101-0001"));
    // An entry of another base kind, which must not turn up in the list for kind G.
    WIniFile().WriteString(state.IniFileName, QStringLiteral("FindNormaDialog_M"), QStringLiteral("FindKod_1"),
                           QStringLiteral("Х01-0101"));
    ui.dialogs.expect("TFindNormaDialog1", [](QDialog& d) {
        TFindNormaDialog1& f = dialog(d);
        EXPECT_EQ(items(f.FindKodComboBox1), (QStringList{"123456", "С101-0001"})) << "only this base kind's";
        // The same search record is passed again, so the edit line shows the completed code from
        // the first run, although the list holds only the text as typed.
        EXPECT_EQ(f.FindKodComboBox1->currentText(), QStringLiteral("Х12-3456"));
        EXPECT_EQ(f.PageControl1->currentWidget(), f.KodTabSheet1);
        // Index 1 is "С101-0001". Saving moves it to entry 1 and pushes "123456" down to entry 2
        // without leaving a second copy, so entry 3 stays empty. The box must still show the
        // chosen code after the save.
        f.FindKodComboBox1->setCurrentIndex(1);
        f.SaveKodHistory();
        EXPECT_EQ(f.FindKodComboBox1->currentText(), QStringLiteral("С101-0001"));
        f.CancelButton1->click();
        return d.result();
    });
    EXPECT_EQ(dialogs.runFindNormaDialog(search), 2);
    EXPECT_EQ(search.kod, QStringLiteral("Х12-3456")) << "a cancel hands nothing back";
    EXPECT_EQ(history(1), QStringLiteral("С101-0001"));
    EXPECT_EQ(history(2), QStringLiteral("123456"));
    EXPECT_EQ(history(3), QString());
}

TEST_F(FindNormaDialogTest, ABadCodeIsRefusedWithTheParsersMessageAndTheDialogStaysOpen)
{
    ProtocolDialogPort::FindNorma search;
    ui.dialogs.expect("TFindNormaDialog1", [](QDialog& d) {
        TFindNormaDialog1& f = dialog(d);
        // The trailing dash makes the parser refuse the code. The result is still 0 after the
        // click, and the same script goes on to correct the text and finish the same dialog.
        f.FindKodComboBox1->setEditText(QStringLiteral("С101-0001-"));
        f.OkButton1->click();
        EXPECT_EQ(d.result(), 0) << "stays open";
        f.FindKodComboBox1->setEditText(QStringLiteral("101-0001"));
        f.OkButton1->click(); // no letter: searched without it, not parsed as a material
        return d.result();
    });
    // The message is answered while the dialog script is still running, so it too must be queued
    // before the run. The pending count of 0 at the end shows that it really appeared.
    ui.messages.expect(QStringLiteral("Код ресурса С101-0001- задан неправильно!"));
    EXPECT_EQ(dialogs.runFindNormaDialog(search), 1);
    EXPECT_EQ(search.kod, QStringLiteral("101-0001"));
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(FindNormaDialogTest, TheNamePageAndTheBookDecideTheButtons)
{
    ProtocolDialogPort::FindNorma search;
    // With byKod at 0 the dialog opens on the name page, and fromCurrent at 1 selects
    // RadioButton2. Clearing sbornikAllowed keeps OkButton1 disabled even though a name is filled
    // in, whereas AllBaseButton1 depends on the text.
    search.byKod = 0;
    search.name = QStringLiteral("бетон");
    search.fromCurrent = 1;
    search.sbornikAllowed = false;
    ui.dialogs.expect("TFindNormaDialog1", [](QDialog& d) {
        TFindNormaDialog1& f = dialog(d);
        EXPECT_EQ(f.PageControl1->currentWidget(), f.NameTabSheet1);
        EXPECT_TRUE(f.RadioButton2->isChecked());
        EXPECT_FALSE(f.OkButton1->isEnabled()) << "book variant 2: no collection search";
        EXPECT_TRUE(f.AllBaseButton1->isEnabled());
        f.NameEdit1->clear();
        EXPECT_FALSE(f.AllBaseButton1->isEnabled());
        f.NameEdit1->setText(QStringLiteral("Q9 раствор"));
        f.OkButton1->click();
        EXPECT_EQ(d.result(), 0) << "a disabled button does nothing";
        f.AllBaseButton1->click(); // a name is not parsed
        return d.result();
    });
    EXPECT_EQ(dialogs.runFindNormaDialog(search), 6);
    EXPECT_EQ(search.byKod, 0);
    EXPECT_EQ(search.name, QStringLiteral("Q9 раствор"));
    EXPECT_EQ(search.fromCurrent, 1);
    EXPECT_EQ(history(1), QString()) << "the name page keeps no code history";
}

TEST_F(FindNormaDialogTest, ALineOfTheLastFindingsIsTaken)
{
    ChecksState::vFind found;
    // Text[0] holds the resource and Text[1] the norm; they come back as protocolResurs and
    // protocolNorma. One item in the list is enough to enable the view button.
    found.Text[0] = QStringLiteral("х12-3456");
    found.Text[1] = QStringLiteral("Е01-01-001-02");
    PartOf<ChecksState>(form).FindLists[0].Items.push_back(found);
    ProtocolDialogPort::FindNorma search;
    ui.dialogs.expect("TFindNormaDialog1", [](QDialog& d) {
        TFindNormaDialog1& f = dialog(d);
        EXPECT_TRUE(f.ViewProtocolButton1->isEnabled());
        // The click opens the list as a second modal dialog inside this one, so the next expected
        // script runs before click() returns. The two scripts must therefore be queued in this
        // order.
        f.ViewProtocolButton1->click();
        return d.result();
    });
    ui.dialogs.expect("TViewProtocolInStringGridDialog1", [](QDialog& d) {
        auto& list = static_cast<TViewProtocolInStringGridDialog1&>(d);
        // The handlers are called directly, so the script does not depend on the window system
        // sending an activation or a double click. The current cell is set before the double
        // click, which takes the line from it.
        list.FormActivate();
        list.StringGrid1->setCurrentCell(0, 2);
        list.StringGrid1DblClick();
        return d.result();
    });
    EXPECT_EQ(dialogs.runFindNormaDialog(search), 10);
    EXPECT_EQ(search.protocolNorma, QStringLiteral("Е01-01-001-02"));
    EXPECT_EQ(search.protocolResurs, QStringLiteral("х12-3456"));

    // The list closed without a line: the button still closes, with no codes.
    ProtocolDialogPort::FindNorma again;
    ui.dialogs.expect("TFindNormaDialog1", [](QDialog& d) {
        dialog(d).ViewProtocolButton1->click();
        return d.result();
    });
    ui.dialogs.expect("TViewProtocolInStringGridDialog1", [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(dialogs.runFindNormaDialog(again), 10);
    EXPECT_EQ(again.protocolNorma, QString());
}

TEST_F(FindNormaDialogTest, CtrlEnterInTheCodeBoxSearchesTheWholeBaseAsTheButtonDoes)
{
    // Key_Return is the main key and Key_Enter the one on the number pad. Qt reports them as
    // different keys, so both are tried.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        ProtocolDialogPort::FindNorma search;
        ui.dialogs.expect("TFindNormaDialog1", [key](QDialog& d) {
            TFindNormaDialog1& f = dialog(d);
            // Typed keys go to the focused widget of the active window, so the dialog is activated
            // and the box focused first, and processEvents lets the focus change take effect
            // before typing.
            EXPECT_TRUE(testing_support::showActive(d));
            f.FindKodComboBox1->setFocus();
            QApplication::processEvents();
            testing_support::typeText(QStringLiteral("С101-0001"));
            testing_support::pressKey(key, Qt::ControlModifier);
            QApplication::processEvents();
            return d.result();
        });
        EXPECT_EQ(dialogs.runFindNormaDialog(search), int(TFindNormaDialog1::AllBase)) << key;
        EXPECT_EQ(search.kod, QStringLiteral("С101-0001"));
    }
}
