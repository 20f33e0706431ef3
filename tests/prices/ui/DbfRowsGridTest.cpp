/*
 * Checks a grid that lists the records of a DBF table and translates between its rows and the
 * table's record numbers. The fixture writes a four-record file with one record deleted, so rows
 * and records drift apart and a mix-up of the two shows. Tests call load() to open the file and
 * fill the model; the grid shares the fixture's table pointer, and Close both empties the rows and
 * resets that pointer.
 */
#include "prices/ui/DbfRowsGrid.h"

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "prices/ui/DbfRowsModel.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QTableView>

using testing_support::TempDir;

namespace {

// Records A B C D with B deleted: the rows are the records 1, 3 and 4.
class DbfRowsGridFixture : public ::testing::Test {
protected:
    // The grid works on the fixture's own table pointer, so table has to be declared before grid
    // and outlive it.
    DbfRowsGridFixture() : grid(&owner, table)
    {
        path = dir.file("t.dbf");
        dbf::FieldDef f;
        f.name = QStringLiteral("NAME");
        f.width = 4;
        dbf::createTable(path, {f});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (const char* v : {"A", "B", "C", "D"}) {
            t.Append();
            t.Fields(0)->SetAsString(v);
            t.Post();
        }
        // Deleting record 2 does not renumber the others: C stays record 3 although it becomes row
        // 1.
        t.GotoBookmark(dbf::Bookmark{2});
        t.Delete();
        t.Close();
    }

    void load()
    {
        ASSERT_TRUE(WDbfFile().Open(table, path, 0));
        grid.Model()->Load(*table);
        ASSERT_EQ(grid.RowCount(), 3);
    }

    TempDir dir;
    QString path;
    QDialog owner;
    WDbfFile::TablePtr table;
    DbfRowsGrid grid;
};

TEST_F(DbfRowsGridFixture, TheViewFillsTheBoxAndShowsTheModel)
{
    EXPECT_EQ(grid.Box()->objectName(), "GroupBox1");
    EXPECT_EQ(grid.View()->objectName(), "DBGridEh1");
    EXPECT_EQ(grid.View()->parentWidget(), grid.Box());
    EXPECT_EQ(grid.View()->model(), grid.Model());
    load();
    EXPECT_EQ(grid.CellText(1, 0), "C");
}

TEST_F(DbfRowsGridFixture, ASavedRowFindsItsRecordElseStaysInsideTheList)
{
    load();
    // saved is the record number less one: 2 means record 3, which is row 1.
    struct Case {
        int saved;
        int row;
    };
    const Case cases[] = {
        {0, 0},  // record 1
        {2, 1},  // record 3 is the second row
        {3, 2},  // record 4
        {1, 1},  // record 2 is deleted: the saved row itself
        {9, 2},  // past the end: the last row
        {-1, 0}, // none: the first row
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.RowOfSaved(c.saved), c.row) << c.saved;
}

TEST_F(DbfRowsGridFixture, TheCursorMovesOnlyToRowsOfTheList)
{
    load();
    EXPECT_EQ(grid.CurrentRow(), -1);
    grid.SetCurrentRow(2);
    EXPECT_EQ(grid.CurrentRow(), 2);
    // Rows outside the list are ignored rather than clamped, so the cursor stays on 2.
    grid.SetCurrentRow(3);
    grid.SetCurrentRow(-1);
    EXPECT_EQ(grid.CurrentRow(), 2);
}

TEST_F(DbfRowsGridFixture, GotoRowPlacesTheTableOnTheRowsRecord)
{
    EXPECT_FALSE(grid.GotoRow(0)) << "no table";
    load();
    ASSERT_TRUE(grid.GotoRow(1));
    EXPECT_EQ(table->RecNo(), 3u);
    EXPECT_EQ(table->Fields(0)->AsString().trimmed(), "C");
    EXPECT_FALSE(grid.GotoRow(3));
    EXPECT_FALSE(grid.GotoRow(-1));
}

TEST_F(DbfRowsGridFixture, CloseStoresTheChosenRecordOnlyWhenChosen)
{
    struct Case {
        const char* how;
        int choose; // -1: nothing chosen
        bool forget;
        bool chosen;
        int saved;
    };
    // Row 1 is record 3, stored as 2. The 7 is a starting value that must survive whenever nothing
    // is to be stored.
    const Case cases[] = {
        {"chosen", 1, false, true, 2},
        {"not chosen", 1, false, false, 7},
        {"forgotten", 1, true, true, 7},
        {"no choice", -1, false, true, 7},
    };
    for (const Case& c : cases) {
        load();
        if (c.choose >= 0)
            grid.Choose(c.choose);
        if (c.forget)
            grid.Forget();
        int saved = 7;
        grid.Close(c.chosen, saved);
        EXPECT_EQ(saved, c.saved) << c.how;
        EXPECT_EQ(grid.RowCount(), 0) << c.how;
        EXPECT_FALSE(table) << c.how;
        // Drops a choice the case may have left behind, so it cannot reach the next one; "no
        // choice" depends on that.
        grid.Forget();
    }
}

TEST_F(DbfRowsGridFixture, TheFirstColumnFillsTheBoxBesideTheOthersOnRequest)
{
    dbf::FieldDef a;
    a.name = QStringLiteral("A");
    a.width = 4;
    dbf::FieldDef b = a;
    b.name = QStringLiteral("B");
    path = dir.file("two.dbf");
    dbf::createTable(path, {a, b});
    ASSERT_TRUE(WDbfFile().Open(table, path, 0));
    grid.Model()->Load(*table);
    grid.Box()->resize(600, 300);
    grid.View()->setColumnWidth(1, 100);
    grid.StretchFirstColumn(false);
    // Box width less 30: 600 gives 570. Counting the other column's 100 as well gives 470. At a
    // box width of 200 that sum would be 70, so the lower bound of 220 applies.
    EXPECT_EQ(grid.View()->columnWidth(0), 570);
    grid.StretchFirstColumn(true);
    EXPECT_EQ(grid.View()->columnWidth(0), 470);
    grid.Box()->resize(200, 300);
    grid.StretchFirstColumn(true);
    EXPECT_EQ(grid.View()->columnWidth(0), 220) << "never narrower";
}

} // namespace
