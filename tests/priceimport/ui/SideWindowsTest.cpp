// The cell range, the error log and the test grid as a person uses them:
// keys and clicks to the shown window, modal runs through the runner.

#include "priceimport/ui/TLogForm.h"
#include "priceimport/ui/TMarginsForm.h"
#include "priceimport/ui/TStringGridForm.h"

#include "platform/base/CodePage.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace testing_support;

namespace {

// Drives three secondary windows of the price import with real keys and clicks: the cell range
// form, the error log and the cell grid. Bounds and its two helpers turn a CsWorkSheet into a
// comparable value and back, so the range cases can be written as a table of before, steps and
// after. For modal windows and file dialogs a handler is queued in ScopedScriptedWidgets first,
// and the call or shortcut that opens the window then runs it. The log window itself is shown
// without a modal run, and only its save dialog and message are scripted.
struct Bounds {
    bool autoRange;
    int firstCol, firstRow, lastCol, lastRow;
    // Compares member by member, which is what lets EXPECT_EQ check a whole range at once.
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

Bounds bounds(const CsWorkSheet& r)
{
    // The values are matched by position: column before row, first before last. Reordering the
    // members of Bounds would silently swap numbers here and in the case tables, as four of them
    // are ints.
    return {r.AutoRange, r.FirstCol, r.FirstRow, r.LastCol, r.LastRow};
}

CsWorkSheet range(const Bounds& b)
{
    CsWorkSheet r;
    r.AutoRange = b.autoRange;
    r.FirstCol = b.firstCol;
    r.FirstRow = b.firstRow;
    r.LastCol = b.lastCol;
    r.LastRow = b.lastRow;
    return r;
}

// Replaces the number as a person would: select, type, leave the field. Tab matters because the
// form's reaction should be checked for the finished number; typing 12 passes through 1.
void replaceNumber(QSpinBox* spin, const QString& text)
{
    clickOn(spin);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeText(text);
    pressKey(Qt::Key_Tab);
}

TEST(MarginsForm, TheRangeIsEditedThroughTheControlsAndWrittenOnAccept)
{
    // The fields run from the range put in, through the steps, to the range and dialog result
    // expected afterwards. A rejected dialog must give back exactly the range it was given.
    const struct {
        const char* what;
        Bounds before;
        std::function<void(TMarginsForm&)> steps;
        Bounds after;
        int result;
    } cases[] = {
        {"automatic: the controls are off and the numbers stay",
         {true, 2, 5, 4, 7},
         [](TMarginsForm& f) {
             // The check box is the inverse of AutoRange: unchecked means automatic, and then the
             // four bounds cannot be edited.
             EXPECT_FALSE(f.MarginsCheckBox->isChecked());
             for (QWidget* w : std::initializer_list<QWidget*>{f.FirstColComboBox, f.LastColComboBox,
                                                               f.FirstRowSpinEdit, f.LastRowSpinEdit})
                 EXPECT_FALSE(w->isEnabled());
             clickOn(f.OKButton);
         },
         {true, 2, 5, 4, 7},
         QDialog::Accepted},
        {"manual: the last column and row follow the first",
         {true, 0, 0, 0, 0},
         [](TMarginsForm& f) {
             clickOn(f.MarginsCheckBox);
             // The range starts with zeros, and 0 stands for a bound not chosen, so turning the
             // manual mode on is not enough to accept.
             EXPECT_FALSE(f.OKButton->isEnabled()) << "no cell named yet";
             // The click left the focus on the check box, and Tab takes it to the first column.
             // Three presses of Down then go from no column to the third, C, and the last column,
             // still unset, follows.
             pressKey(Qt::Key_Tab);
             pressKey(Qt::Key_Down);
             pressKey(Qt::Key_Down);
             pressKey(Qt::Key_Down);
             EXPECT_EQ(f.LastColComboBox->currentText(), QStringLiteral("C"));
             replaceNumber(f.FirstRowSpinEdit, QStringLiteral("10"));
             EXPECT_EQ(f.LastRowSpinEdit->value(), 10);
             // A last row of 5 under a first row of 10 is pulled back to 10, so the form does not
             // let rows be inverted by typing. The later 12 is accepted as it stands.
             replaceNumber(f.LastRowSpinEdit, QStringLiteral("5"));
             EXPECT_EQ(f.LastRowSpinEdit->value(), 10) << "not below the first row";
             replaceNumber(f.LastRowSpinEdit, QStringLiteral("12"));
             EXPECT_TRUE(f.OKButton->isEnabled());
             clickOn(f.OKButton);
         },
         {false, 3, 10, 3, 12},
         QDialog::Accepted},
        {"an inverted stored block accepted as it is becomes automatic",
         {false, 4, 5, 2, 7},
         [](TMarginsForm& f) {
             EXPECT_TRUE(f.MarginsCheckBox->isChecked());
             // The stored block runs from column 4 to column 2. The form shows it unaltered, with
             // B for 2, and accepting sets AutoRange while keeping the inverted numbers.
             EXPECT_EQ(f.LastColComboBox->currentText(), QStringLiteral("B"));
             clickOn(f.OKButton);
         },
         {true, 4, 5, 2, 7},
         QDialog::Accepted},
        {"a bound of none keeps Принять off; Esc leaves the range",
         {false, 0, 3, 2, 4},
         [](TMarginsForm& f) {
             // The first column is 0 here while the other bounds are set, so one missing bound is
             // enough to block accepting.
             EXPECT_FALSE(f.OKButton->isEnabled());
             pressKey(Qt::Key_Escape);
         },
         {false, 0, 3, 2, 4},
         QDialog::Rejected},
        {"unchecking and accepting keeps the numbers",
         {false, 1, 2, 3, 4},
         [](TMarginsForm& f) {
             // Unchecking returns to automatic mode: AutoRange becomes true, yet 1, 2, 3, 4 are
             // kept in the range.
             clickOn(f.MarginsCheckBox);
             clickOn(f.OKButton);
         },
         {true, 1, 2, 3, 4},
         QDialog::Accepted},
        {"Отменить changes nothing",
         {true, 0, 0, 0, 0},
         [](TMarginsForm& f) {
             clickOn(f.MarginsCheckBox);
             clickOn(f.CancelButton);
         },
         {true, 0, 0, 0, 0},
         QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedScriptedWidgets ui;
        // Queued before Execute, which is modal and runs the handler from within. Capturing c by
        // reference works because Execute returns inside the same loop pass.
        ui.dialogs.expect("TMarginsForm", [&c](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            c.steps(static_cast<TMarginsForm&>(d));
            return d.result();
        });
        TMarginsForm form;
        CsWorkSheet r = range(c.before);
        EXPECT_EQ(form.Execute(r), c.result);
        EXPECT_EQ(bounds(r), c.after);
        EXPECT_EQ(ui.dialogs.pending(), 0);
    }
}

TEST(LogForm, TheLinesAreSavedAsALogFile)
{
    TempDir dir;
    const QStringList lines{QStringLiteral("Несоответствие единиц измерения"),
                            QStringLiteral("С101-0001\tисходная: т; базовая: м3")};
    // The expected file is in the ANSI code page, with CR LF between the lines and after the last
    // one as well.
    const QByteArray bytes = CodePage::toAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The chosen filter decides the name: under the log filter a missing extension is added and
    // another one replaced, so errors.txt becomes errors.log and not errors.txt.log. Under the
    // filter for all files the typed name is kept.
    const struct {
        const char* what;
        QString typed;
        QString filter;
        QString written;
    } cases[] = {
        {"no extension, Log файлы", dir.file("errors"), TLogForm::kLogFilter, dir.file("errors.log")},
        {"another extension, Log файлы", dir.file("errors.txt"), TLogForm::kLogFilter, dir.file("errors.log")},
        {"Все файлы: as typed", dir.file("errors"), TLogForm::kAllFilter, dir.file("errors")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two cases write the same errors.log, so without this the second could pass on
        // the file left by the first.
        QFile::remove(c.written);
        ScopedScriptedWidgets ui;
        TLogForm log;
        // Filling the log twice shows that SetLines replaces the earlier lines; "old" must not
        // reach the saved bytes.
        log.SetLines({QStringLiteral("old")});
        log.SetLines(lines);
        ASSERT_TRUE(showActive(log));
        ui.dialogs.expect("SaveLogDialog", [&c](QDialog& d) {
            auto& files = static_cast<QFileDialog&>(d);
            files.selectNameFilter(c.filter);
            files.selectFile(c.typed);
            return int(QDialog::Accepted);
        });
        pressKey(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ui.dialogs.pending(), 0);
        EXPECT_EQ(readFile(c.written), bytes);
        EXPECT_TRUE(log.isVisible());
    }

    ScopedScriptedWidgets ui;
    TLogForm log;
    log.SetLines(lines);
    ASSERT_TRUE(showActive(log));
    // The folder does not exist, so the file cannot be created. The failure must be reported in a
    // message naming the path, and the log must stay open so its lines are not lost.
    const QString blocked = dir.file("missing/folder/errors.log");
    ui.dialogs.expect("SaveLogDialog", [&blocked](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(blocked);
        return int(QDialog::Accepted);
    });
    ui.messages.expect(blocked);
    pressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(log.isVisible()) << "the window stays";
    EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Протокол ошибок"));
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(log.isVisible());
}

TEST(StringGridForm, TheCellsStandAtTheirRowAndColumnNumbers)
{
    CsExcelData data;
    // Cells are keyed by row number and then by column number. Rows 1, 3 and 4 are left out on
    // purpose to show that gaps keep their place.
    data.Cells[2] = {{1, QStringLiteral("A2")}, {2, QStringLiteral("B2")}};
    data.Cells[5] = {{2, QStringLiteral("B5")}, {3, QStringLiteral("C5")}};
    ScopedScriptedWidgets ui;
    TStringGridForm grid;
    grid.ShowCells(CsExcelData{});
    // With no cells the grid still has its heading row and one blank row below it.
    EXPECT_EQ(grid.StringGrid->rowCount(), 2);
    // Puts a leftover in a place the data does not fill, so the second ShowCells has to clear it.
    // The table widget takes ownership of the item.
    grid.StringGrid->setItem(1, 1, new QTableWidgetItem(QStringLiteral("stale")));
    ui.dialogs.expect("TStringGridForm", [&data](QDialog& d) {
        auto& g = static_cast<TStringGridForm&>(d);
        g.ShowCells(data);
        EXPECT_TRUE(showActive(d));
        // Row 0 and column 0 are headings, so the size is the highest number plus one: row 5 gives
        // 6 rows and column 3 gives 4 columns.
        EXPECT_EQ(g.StringGrid->rowCount(), 6);
        EXPECT_EQ(g.StringGrid->columnCount(), 4);
        EXPECT_EQ(g.Cell(0, 0), QStringLiteral("№№"));
        // Cell takes the column first and the row second, the reverse of setItem above. These
        // three read the column numbers along the top.
        EXPECT_EQ((QStringList{g.Cell(1, 0), g.Cell(2, 0), g.Cell(3, 0)}), (QStringList{"1", "2", "3"}));
        // A row number appears just where the row has data: row 1 is blank, while rows 2 and 5 are
        // labelled.
        EXPECT_EQ((QStringList{g.Cell(0, 1), g.Cell(0, 2), g.Cell(0, 5)}), (QStringList{"", "2", "5"}));
        EXPECT_EQ(g.Cell(3, 5), QStringLiteral("C5"));
        EXPECT_EQ(g.Cell(1, 2), QStringLiteral("A2"));
        EXPECT_EQ(g.Cell(1, 1), QString()) << "emptied before";
        pressKey(Qt::Key_Escape);
        return d.result();
    });
    EXPECT_EQ(grid.Execute(), int(QDialog::Rejected));
}

} // namespace
