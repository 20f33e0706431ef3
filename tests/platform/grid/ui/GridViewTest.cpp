/*
 * Checks the helpers that set up and drive a QTableView over a DBF table. The fixture opens a
 * three-row table in a grid::TableModel and attaches the view, and its tests read the settings,
 * move the cursor and resize the first column. The last test uses a model that was never opened
 * and a view with no model.
 */
#include "platform/grid/ui/GridView.h"

#include "platform/dbf/DbfFixture.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>

using testing_support::TempDir;

namespace {

class GridViewFixture : public ::testing::Test {
protected:
    GridViewFixture()
    {
        path = dir.file("t.dbf");
        dbf_test::makeTable(path, {"A:C:4", "B:C:4"}, {{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}});
        model.Open(path);
        grid::SetUpView(view, model);
    }

    // Destruction runs in reverse: the view goes before its model, and the model before the folder
    // holding its file.
    TempDir dir;
    QString path;
    grid::TableModel model;
    QTableView view;
};

TEST_F(GridViewFixture, AReadOnlyViewOfWholeRows)
{
    EXPECT_EQ(view.model(), &model);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(view.verticalHeader()->isVisibleTo(&view));
    EXPECT_EQ(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(grid::CellText(view, 1, 1), "b2");
}

TEST_F(GridViewFixture, TheCursorMovesOnlyToRowsOfTheList)
{
    EXPECT_EQ(grid::CurrentRow(view), -1);
    grid::SetCurrentRow(view, 2);
    EXPECT_EQ(grid::CurrentRow(view), 2);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(2, {}));
    // Rows run from 0 to 2, so 3 and -1 are both outside and the cursor stays on 2.
    grid::SetCurrentRow(view, 3);
    grid::SetCurrentRow(view, -1);
    EXPECT_EQ(grid::CurrentRow(view), 2);
}

TEST_F(GridViewFixture, TheFirstColumnFillsTheWidthBesideTheOthersOnRequest)
{
    view.setColumnWidth(1, 100);
    grid::StretchFirstColumn(view, 600, false);
    EXPECT_EQ(view.columnWidth(0), 570);
    grid::StretchFirstColumn(view, 600, true);
    EXPECT_EQ(view.columnWidth(0), 470);
    // With 600 the column got 470; by the same sum 200 would give 70, but the width stops at 220.
    grid::StretchFirstColumn(view, 200, true);
    EXPECT_EQ(view.columnWidth(0), 220) << "never narrower";
}

TEST(GridView, NothingHappensWithoutColumns)
{
    grid::TableModel model;
    QTableView view;
    grid::SetUpView(view, model);
    view.setColumnWidth(0, 50);
    grid::StretchFirstColumn(view, 600, false);
    EXPECT_EQ(grid::CellText(view, 0, 0), "");
    QTableView bare;
    grid::StretchFirstColumn(bare, 600, false);
    grid::SetCurrentRow(bare, 0);
    EXPECT_EQ(grid::CurrentRow(bare), -1);
}

} // namespace
