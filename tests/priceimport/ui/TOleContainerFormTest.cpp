// The workbook window driven as a person drives it: the sheet tabs clicked,
// cells selected with the mouse in several areas with Ctrl, the reading of
// the selection, the refusal to close during a read, and files it cannot show.

#include "../PriceListFiles.h"

#include "priceimport/ui/TOleContainerForm.h"
#include "priceimport/ui/WorkbookSheetModel.h"

#include "platform/ui/Feedback.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTableView>

using namespace testing_support;

namespace {

// Two sheets: the first has one filled cell, the second 120 rows of 6 columns in which each cell
// holds its own address (row 2, column 3 holds "C2"), so an expected read can be written down from
// the cell positions alone.
std::unique_ptr<workbook::Workbook> book()
{
    auto b = std::make_unique<workbook::Workbook>();
    workbook::Sheet& first = b->addSheet(QStringLiteral("Материалы"));
    first.setText(1, 1, QStringLiteral("С101-0001"));
    workbook::Sheet& second = b->addSheet(QStringLiteral("Машины"));
    for (int r = 1; r <= 120; ++r)
        for (int c = 1; c <= 6; ++c)
            second.setText(r, c, QStringLiteral("%1%2").arg(workbook::columnName(c)).arg(r));
    return b;
}

class Viewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = priceimport_test::writePriceList(*book(), dir.path(), QStringLiteral("prices"), QStringLiteral("xlsx"));
        // Adds 1 for this form and 100 for a different sender, so closed == 1 proves both a single
        // call and the right sender.
        form = std::make_unique<TOleContainerForm>(
            nullptr, [this](TOleContainerForm* sender) { closed += sender == form.get() ? 1 : 100; });
    }
    // Takes sheet rows and columns, which start at 1, while model indexes start at 0. visualRect
    // answers in viewport coordinates, so the click has to go to the viewport and not to the view.
    void clickCell(int row, int col, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect r = form->SheetView->visualRect(form->SheetModel->index(row - 1, col - 1));
        clickOn(form->SheetView->viewport(), r.center(), modifiers);
    }

    // Members are destroyed in reverse order: the form goes before the folder that holds its file
    // and before the scripted widgets.
    ScopedScriptedWidgets ui;
    TempDir dir;
    QString path;
    std::unique_ptr<TOleContainerForm> form;
    int closed = 0;
};

TEST_F(Viewer, TheSelectedAreasOfTheCurrentTabAreRead)
{
    ASSERT_TRUE(form->OpenWorkbook(path));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("prices.xlsx"));
    ASSERT_TRUE(showActive(*form));
    EXPECT_EQ(form->SheetTabs->count(), 2);
    EXPECT_EQ(form->GetActiveSheetIndex(), 1);
    // tabRect counts tabs from 0 and GetActiveSheetIndex counts sheets from 1, so tab 1 is sheet
    // 2.
    clickOn(form->SheetTabs, form->SheetTabs->tabRect(1).center());
    EXPECT_EQ(form->GetActiveSheetIndex(), 2);
    EXPECT_EQ(form->SheetModel->rowCount(), WorkbookSheetModel::kFetchRows) << "rows are fetched on demand";

    clickCell(2, 1);
    // Shift stretches the first area from A2 to C4; Ctrl then starts a second one at E6, which
    // Ctrl+Shift stretches to F7. Row 5 lies in neither, so five rows are read: 2, 3, 4, 6 and 7.
    clickCell(4, 3, Qt::ShiftModifier);
    clickCell(6, 5, Qt::ControlModifier);
    clickCell(7, 6, Qt::ControlModifier | Qt::ShiftModifier);
    ui::SilentFeedback silent;
    CsExcelData data;
    EXPECT_EQ(form->ReadActiveSheet(data, silent), 5);
    std::map<int, QStringList> got;
    for (const auto& [r, row] : data.Cells)
        for (const auto& [c, text] : row)
            got[r].append(text);
    EXPECT_EQ(got, (std::map<int, QStringList>{{2, {"A2", "B2", "C2"}},
                                               {3, {"A3", "B3", "C3"}},
                                               {4, {"A4", "B4", "C4"}},
                                               {6, {"E6", "F6"}},
                                               {7, {"E7", "F7"}}}));

    // One cell selected: the whole sheet.
    clickCell(3, 3);
    EXPECT_EQ(form->ReadActiveSheet(data, silent), 120);
    EXPECT_EQ(data.Cells.at(120).at(6), QStringLiteral("F120"));

    // Back on the first tab the other sheet's selection is not used.
    clickOn(form->SheetTabs, form->SheetTabs->tabRect(0).center());
    EXPECT_EQ(form->ReadActiveSheet(data, silent), 1);
    EXPECT_EQ(data.Cells.at(1).at(1), QStringLiteral("С101-0001"));
}

// Tries to close the window while the rows are read.
class ClosingFeedback : public ui::Feedback {
public:
    explicit ClosingFeedback(QWidget& w) : m_window(w) {}
    void setValue(qint64 done) override
    {
        // The flag is set before close() is called, so a progress report arriving from inside
        // close() cannot start another attempt.
        if (done > 0 && !tried) {
            tried = true;
            closedMeanwhile = m_window.close();
        }
        Feedback::setValue(done);
    }
    bool tried = false;
    // Starts as true, so the test's EXPECT_FALSE can pass only after close() was really called and
    // refused.
    bool closedMeanwhile = true;

private:
    QWidget& m_window;
};

TEST_F(Viewer, TheWindowStaysOpenWhileASheetIsRead)
{
    ASSERT_TRUE(form->OpenWorkbook(path));
    ASSERT_TRUE(showActive(*form));
    clickOn(form->SheetTabs, form->SheetTabs->tabRect(1).center());
    ClosingFeedback closing(*form);
    CsExcelData data;
    // The full 120 rows: the refused close does not cut the read short.
    EXPECT_EQ(form->ReadActiveSheet(data, closing), 120);
    EXPECT_TRUE(closing.tried);
    EXPECT_FALSE(closing.closedMeanwhile);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(closed, 1) << "the owner hears of the closing once";
    // Sheets are numbered from 1, so 0 means that no sheet is active after the close.
    EXPECT_EQ(form->GetActiveSheetIndex(), 0);
}

TEST_F(Viewer, AFileThatIsNoWorkbookGivesItsReason)
{
    const QString text = dir.file(QStringLiteral("notes.xls"));
    writeFile(text, "not a workbook");
    QString failure;
    EXPECT_FALSE(form->OpenWorkbook(text, &failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("notes.xls"))) << failure.toStdString();
    EXPECT_EQ(form->SheetTabs->count(), 0);
    // The list starts with a stale name, so finding it empty proves that GetSheetNames clears what
    // it is handed.
    QStringList names{QStringLiteral("old")};
    form->GetSheetNames(names);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_FALSE(form->OpenWorkbook(dir.file(QStringLiteral("missing.xlsx")), &failure));
    EXPECT_TRUE(form->OpenWorkbook(path)) << "a good file after a bad one";
    EXPECT_EQ(form->SheetTabs->count(), 2);
}

} // namespace
