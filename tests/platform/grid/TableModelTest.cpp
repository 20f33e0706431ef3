/*
 * Checks which records a grid model shows as rows, and in what order, against real DBF files
 * written to a temporary folder. A fixture creates the table, adds the tag KEY_IND through a
 * caller's handle and opens the model from that handle; a test then sets a view on the model and
 * reads it back by row, by record number and by cell. Later tests write through a watched handle,
 * an unwatched one or another process, and look at what the model notices and when. The
 * parameterised tests compare large views with the walk of a separate cursor given the same
 * settings.
 */
#include "platform/grid/TableModel.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>

using grid::Column;
using grid::TableModel;
using testing_support::TempDir;

namespace {

// NAME comes first because its leading asterisk marks a record deleted in the rows handed to
// makeTable. NOTE_W is there for the 1251 text that its ending calls for.
const QStringList kModelSpec = {"NAME:C:6", "KEY:C:4", "NOTE_W:C:8"};

// Rows shown as their names.
QStringList names(const TableModel& m)
{
    // Reads column 0, so NAME has to be the first column. It also visits each row, which gives the
    // model the chance to cache them before a test writes to the table.
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.data(m.index(r, 0)).toString();
    return out;
}

// Five records, keys out of record order, the third deleted:
// 1 A/k3, 2 B/k1, 3 C/k2 (deleted), 4 D/k1, 5 E/k0.
class SmallTable : public ::testing::Test {
protected:
    // The tag is added before the model opens, so that a later SetIndex on the model finds KEY_IND
    // in the table.
    SmallTable()
    {
        path = dir.file("t.dbf");
        // Keys B and D are equal on purpose, to show how ties are ordered. The byte C6 in record 4
        // is the letter Ж in code page 1251.
        dbf_test::makeTable(
            path, kModelSpec,
            {{"A", "k3", "x"}, {"B", "k1", "y"}, {"*C", "k2", "z"}, {"D", "k1", "\xC6"}, {"E", "k0", ""}});
        caller = dbf_test::open(path);
        caller->AddIndex("KEY_IND", "KEY");
        model.SetColumns({Column::Field("NAME")});
        model.Open(*caller);
    }

    // Members are destroyed in reverse order: the model goes first, then the caller's handle, and
    // the folder holding their file goes last.
    TempDir dir;
    QString path;
    std::unique_ptr<dbf::Table> caller;
    TableModel model;
};

TEST_F(SmallTable, RowsFollowIndexRangeFilterAndLists)
{
    struct Case {
        const char* how;
        std::function<void(TableModel&)> view;
        QStringList rows;
    };
    const Case cases[] = {
        {"record order", [](TableModel&) {}, {"A", "B", "D", "E"}},
        {"tag order, equal keys in record order", [](TableModel& m) { m.SetIndex("KEY_IND"); }, {"E", "B", "D", "A"}},
        {"range",
         [](TableModel& m) {
             m.SetIndex("KEY_IND");
             // Both bounds are inclusive. C also has a key in this range, k2, but it is deleted,
             // which leaves B and D. The index has to be chosen first, since a range without one
             // throws.
             m.SetRange({"k1"}, {"k2"});
         },
         {"B", "D"}},
        {"range cancelled",
         [](TableModel& m) {
             m.SetIndex("KEY_IND");
             m.SetRange({"k1"}, {"k2"});
             m.CancelRange();
         },
         {"E", "B", "D", "A"}},
        {"filter", [](TableModel& m) { m.SetFilter("KEY = 'k1' OR NAME = 'A'"); }, {"A", "B", "D"}},
        {"filter, case ignored", [](TableModel& m) { m.SetFilter("NAME = 'e'", true); }, {"E"}},
        {"filter in tag order",
         [](TableModel& m) {
             m.SetIndex("KEY_IND");
             m.SetFilter("NAME <> 'B'");
         },
         {"E", "D", "A"}},
        {"range and filter",
         [](TableModel& m) {
             m.SetIndex("KEY_IND");
             // The range alone would give E, B and D; the filter then takes B out, so the two
             // restrictions add up.
             m.SetRange({"k0"}, {"k1"});
             m.SetFilter("NAME <> 'B'");
         },
         {"E", "D"}},
        {"filter removed",
         [](TableModel& m) {
             m.SetFilter("NAME = 'A'");
             // An empty expression takes the filter off instead of being parsed as a condition.
             m.SetFilter("");
         },
         {"A", "B", "D", "E"}},
        {"list, any order, whatever the filter",
         [](TableModel& m) {
             m.SetFilter("NAME = 'A'");
             // The list replaces the view: E and D show although the filter set just before admits
             // A alone, and the order is that of the list, not of the record numbers.
             m.SetRecNos({5, 1, 4});
         },
         {"E", "A", "D"}},
        {"list, then an index",
         [](TableModel& m) {
             m.SetRecNos({5});
             // Choosing an index drops the list, so four rows come back instead of the one listed.
             m.SetIndex("KEY_IND");
         },
         {"E", "B", "D", "A"}},
        {"empty list", [](TableModel& m) { m.SetRecNos({}); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Reopening puts the model back to plain record order with no range, filter or list, so a
        // case does not inherit the view of the one before.
        model.Open(*caller);
        c.view(model);
        EXPECT_EQ(names(model), c.rows);
        // RecNo and RowOf have to undo each other on each row. The checks after the loop cover
        // what lies outside: 0 stands for no record and -1 for no row.
        for (int r = 0; r < model.rowCount(); ++r)
            EXPECT_EQ(model.RowOf(model.RecNo(r)), r);
        EXPECT_EQ(model.RecNo(model.rowCount()), 0u) << "past the last row";
        EXPECT_EQ(model.RecNo(-1), 0u);
        EXPECT_EQ(model.RowOf(3), -1) << "the deleted record";
        EXPECT_EQ(model.RowOf(0), -1);
        EXPECT_EQ(model.RowOf(99), -1);
    }
}

TEST_F(SmallTable, RecordsHiddenByTheViewHaveNoRow)
{
    model.SetIndex("KEY_IND");
    // The range leaves record 2 at row 0 and record 4 at row 1. Once the filter has removed record
    // 2, record 4 moves up to row 0.
    model.SetRange({"k1"}, {"k1"});
    EXPECT_EQ(model.RowOf(1), -1) << "outside the range";
    EXPECT_EQ(model.RowOf(4), 1);
    model.SetFilter("NAME = 'D'");
    EXPECT_EQ(model.RowOf(2), -1) << "filtered out";
    EXPECT_EQ(model.RowOf(4), 0);
}

TEST_F(SmallTable, CellsTitlesAndRoles)
{
    // Each callback is handed a handle standing on the row's record, so a computed cell can join
    // several fields of one record, as in B/k1.
    Column computed = Column::Computed(
        "Both", [](dbf::Table& r) { return r.FieldByName("NAME").AsText() + u'/' + r.FieldByName("KEY").AsText(); });
    computed.alignment = Qt::AlignRight;
    // The record number, not the row, picks the colour. Record 1 is row 0 here, so row 0 is red
    // and row 1 black.
    computed.foreground = [](dbf::Table& r) { return QVariant(r.RecNo() == 1 ? "red" : "black"); };
    computed.background = [](dbf::Table&) { return QVariant("white"); };
    computed.font = [](dbf::Table&) { return QVariant("bold"); };
    computed.icon = [](dbf::Table& r) {
        // A callback that moves the handle does not derail the rows.
        r.Last();
        return QVariant(7);
    };
    // Column 0 has a title of its own, column 1 falls back on its field name, and column 3 names a
    // field the table lacks, which must give an empty cell and not an exception.
    model.SetColumns({Column::Field("NAME", "Имя"), Column::Field("NOTE_W"), computed, Column::Field("NONE")});
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Имя");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "NOTE_W") << "the field name by default";
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_EQ(names(model), (QStringList{"A", "B", "D", "E"}));
    // Row 2 is record 4, because the deleted record 3 takes no row.
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "Ж") << "fields ending in _W are 1251";
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "B/k1");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::ForegroundRole).toString(), "red");
    EXPECT_EQ(model.data(model.index(1, 2), Qt::ForegroundRole).toString(), "black");
    EXPECT_EQ(model.data(model.index(1, 2), Qt::BackgroundRole).toString(), "white");
    EXPECT_EQ(model.data(model.index(1, 2), Qt::FontRole).toString(), "bold");
    EXPECT_EQ(model.data(model.index(1, 2), Qt::DecorationRole).toInt(), 7);
    EXPECT_EQ(model.data(model.index(1, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::ForegroundRole).isValid()) << "no callback, no value";
    EXPECT_FALSE(model.data(model.index(1, 3)).isValid()) << "an unknown field shows nothing";
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::EditRole).isValid());
}

TEST_F(SmallTable, WithoutColumnsEveryFieldShows)
{
    model.SetColumns({});
    // With the column list empty, the columns come from the table being opened, so a second Open
    // on a table with one field brings the count from three down to one.
    model.Open(*caller);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "KEY");
    EXPECT_EQ(model.data(model.index(3, 1)).toString(), "k0");

    const QString other = dir.file("o.dbf");
    dbf_test::makeTable(other, {"ONE:C:2"}, {{"x"}});
    model.Open(other);
    EXPECT_EQ(model.columnCount(), 1) << "the fields of the table now open";
}

TEST_F(SmallTable, TheCallersCursorNeverMoves)
{
    // The caller stands on the last record in key order, which is record 1 with key k3. The model
    // then sets its own index, reads rows and searches; none of that may show in the caller's
    // position or index.
    caller->SetIndexName("KEY_IND");
    caller->Last();
    const quint32 at = caller->RecNo();
    model.SetIndex("KEY_IND");
    names(model);
    model.RowOf(4);
    model.FindRow([](dbf::Table& r) { return r.FieldByName("NAME").AsText() == "D"; });
    EXPECT_EQ(caller->RecNo(), at);
    EXPECT_EQ(caller->IndexName(), "KEY_IND");
}

TEST_F(SmallTable, GotoRowPlacesAnotherHandleOnTheRowsRecord)
{
    model.SetIndex("KEY_IND");
    // Row 1 in key order is B, record 2. The row number belongs to the model's view, and the
    // caller, which has no index set, is placed by record number.
    ASSERT_TRUE(model.GotoRow(*caller, 1));
    EXPECT_EQ(caller->RecNo(), 2u);
    EXPECT_EQ(model.RowOf(caller->RecNo()), 1) << "and back";
    // The four rows are 0 to 3, so row 4 is the first one that does not exist.
    EXPECT_FALSE(model.GotoRow(*caller, 4));
    caller->SetFilter("NAME = 'A'");
    caller->SetFiltered(true);
    EXPECT_FALSE(model.GotoRow(*caller, 1)) << "the caller's view hides the record";
    // A handle that was never opened gets false, not an exception.
    dbf::Table closed;
    EXPECT_FALSE(model.GotoRow(closed, 1));
}

TEST_F(SmallTable, FindRowAndReadRecordWalkTheRows)
{
    // The rows are now E, B, D, A, with keys k0, k1, k1, k3, so the matches for k1 are rows 1 and
    // 2.
    model.SetIndex("KEY_IND");
    const auto isKey1 = [](dbf::Table& r) { return r.FieldByName("KEY").AsText() == "k1"; };
    EXPECT_EQ(model.FindRow(isKey1), 1);
    // The start row is itself searched: from 2 the answer is 2. A caller that wants the next match
    // has to pass the current row plus one.
    EXPECT_EQ(model.FindRow(isKey1, 2), 2);
    EXPECT_EQ(model.FindRow(isKey1, 3), -1);
    EXPECT_EQ(model.FindRow(isKey1, 99), -1);
    QString name;
    EXPECT_TRUE(model.ReadRecord(3, [&](dbf::Table& r) { name = r.FieldByName("NAME").AsText(); }));
    EXPECT_EQ(name, "A");
    EXPECT_FALSE(model.ReadRecord(4, [](dbf::Table&) {}));
    // Searching follows the list as well: row 0 is D and row 1 is B, so a search from row 1 finds
    // B.
    model.SetRecNos({4, 2});
    EXPECT_EQ(model.FindRow(isKey1, 1), 1);
}

TEST_F(SmallTable, AListShowsAGoneRecordBlank)
{
    // Record 3 is deleted and record 42 lies past the end of the file. Both keep their rows, so
    // the positions of the other entries do not shift; their cells are just empty.
    model.SetRecNos({3, 1, 42});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.RecNo(1), 1u);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "A");
    EXPECT_TRUE(model.data(model.index(0, 0)).toString().isEmpty()) << "deleted";
    EXPECT_TRUE(model.data(model.index(2, 0)).toString().isEmpty()) << "past the file";
    EXPECT_EQ(model.RowOf(42), 2) << "the list is kept as given";
}

TEST_F(SmallTable, AViewTheTableRefusesLeavesTheRowsAsTheyWere)
{
    // Each call fails for its own reason: a range with no index, an unknown tag, an unfinished
    // expression. The last check shows that a refused view leaves no half-applied state behind.
    EXPECT_THROW(model.SetRange({"k1"}, {"k2"}), dbf::DbfError) << "no index";
    EXPECT_THROW(model.SetIndex("NO_SUCH"), dbf::DbfError);
    EXPECT_THROW(model.SetFilter("NAME = "), dbf::DbfError);
    EXPECT_EQ(names(model), (QStringList{"A", "B", "D", "E"}));
}

TEST(TableModelFile, AMissingOrClosedTableHasNoRows)
{
    TempDir dir;
    TableModel model;
    // After the failed Open the model counts as closed. Setting a view on it throws, while lookups
    // answer with their usual values for nothing: 0 rows, -1 or false.
    EXPECT_THROW(model.Open(dir.file("missing.dbf")), dbf::DbfError);
    EXPECT_FALSE(model.IsOpen());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_THROW(model.SetIndex(""), dbf::DbfError);
    EXPECT_EQ(model.RowOf(1), -1);
    EXPECT_EQ(model.FindRow([](dbf::Table&) { return true; }), -1);
    EXPECT_FALSE(model.ReadRecord(0, [](dbf::Table&) {}));
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, kModelSpec, {{"A", "k1", ""}});
    // The handle passed to GotoRow is open and has a record, so the false comes from the model
    // having no rows.
    auto t = dbf_test::open(path);
    EXPECT_FALSE(model.GotoRow(*t, 0)) << "no rows";
}

TEST(TableModelFile, AnEmptyTableHasNoRowsInAnyView)
{
    TempDir dir;
    const QString path = dir.file("e.dbf");
    // The file holds one record, but it is deleted. An empty view must therefore follow from live
    // records and not from the size of the file.
    dbf_test::makeTable(path, kModelSpec, {{"*A", "k1", ""}});
    auto caller = dbf_test::open(path);
    caller->AddIndex("KEY_IND", "KEY");
    TableModel model;
    model.Open(*caller);
    // The model is not reopened between passes, so the filter of the third pass works on top of
    // the tag set in the second.
    for (const char* view : {"record", "tag", "filter"}) {
        SCOPED_TRACE(view);
        // Wrapping the name in a QByteArray compares the text; comparing two char pointers would
        // compare addresses.
        if (QByteArray(view) == "tag")
            model.SetIndex("KEY_IND");
        if (QByteArray(view) == "filter")
            model.SetFilter("NAME = 'A'");
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_EQ(model.RecNo(0), 0u);
        EXPECT_EQ(model.RowOf(1), -1);
        EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
        EXPECT_EQ(model.FindRow([](dbf::Table&) { return true; }), -1);
    }
}

// ---- writes and generations ----

TEST_F(SmallTable, WatchedPostsAndDeletesReachTheRowsAndKeepTheHeldRecord)
{
    // Qt's tester listens to the model's signals and checks their consistency at each change.
    // Fatal mode ends the run at the first breach, so row changes must be announced properly, not
    // just give the right names.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetIndex("KEY_IND");
    model.Watch(*caller);
    const QPersistentModelIndex held = model.index(3, 0); // A, last in key order
    ASSERT_EQ(names(model), (QStringList{"E", "B", "D", "A"}));
    const quint64 before = model.Generation();

    caller->GotoBookmark(dbf::Bookmark{2});
    // The bookmark holds a record number, so this edits B. Its key stays the same and so does its
    // row; what has to change is the text read earlier.
    caller->Edit();
    caller->FieldByName("NAME").SetAsString("BB");
    caller->Post();
    EXPECT_GT(model.Generation(), before);
    EXPECT_EQ(names(model), (QStringList{"E", "BB", "D", "A"})) << "no stale row";

    caller->Append();
    caller->FieldByName("NAME").SetAsString("F");
    // The new record 6 shares key k0 with E, and equal keys go in record order, so it lands at row
    // 1 and pushes A from row 3 to row 4.
    caller->FieldByName("KEY").SetAsString("k0");
    caller->Post();
    EXPECT_EQ(names(model), (QStringList{"E", "F", "BB", "D", "A"}));
    EXPECT_EQ(held.row(), 4) << "the held row follows its record";

    caller->GotoBookmark(dbf::Bookmark{5});
    // Removing E from row 0 moves each later row up by one, and the held index follows A back to
    // row 3.
    caller->Delete();
    EXPECT_EQ(names(model), (QStringList{"F", "BB", "D", "A"}));
    EXPECT_EQ(held.row(), 3);

    caller->GotoBookmark(dbf::Bookmark{1});
    // This deletes the held record itself. Three rows remain, 0 to 2, so the index that stood at 3
    // ends on the last row.
    caller->Delete();
    EXPECT_EQ(names(model), (QStringList{"F", "BB", "D"}));
    EXPECT_EQ(held.row(), 2) << "its record gone, the row stays inside the list";
}

TEST_F(SmallTable, AWriteThroughAnUnwatchedHandleDropsTheCachedRows)
{
    ASSERT_EQ(names(model), (QStringList{"A", "B", "D", "E"}));
    auto other = dbf_test::open(path);
    // A freshly opened handle stands on the first record, so this changes A, which the model shows
    // at row 0 and has already read.
    other->Edit();
    other->FieldByName("NAME").SetAsString("A2");
    other->Post();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "A2") << "read afresh";
    other->Append();
    other->FieldByName("NAME").SetAsString("G");
    other->Post();
    // The append has made a fifth live record, but a Qt view must not see the row count change
    // without a signal. Cell text is therefore refreshed on reading, while new rows wait for
    // Invalidate.
    EXPECT_EQ(model.rowCount(), 4) << "the count waits for the layout change";
    model.Invalidate();
    EXPECT_EQ(names(model), (QStringList{"A2", "B", "D", "E", "G"}));
}

TEST_F(SmallTable, TheHooksPassOnToTheHandlersBeforeThemAndOutliveTheModel)
{
    int posts = 0;
    int deletes = 0;
    // The test's handlers are set before Watch, which has to call them on and not replace them.
    // They go on counting after StopWatching and after the model is gone.
    caller->AfterPost = [&](dbf::Table&) { ++posts; };
    caller->AfterDelete = [&](dbf::Table&) { ++deletes; };
    {
        TableModel watching;
        watching.Open(*caller);
        watching.Watch(*caller);
        const quint64 g = watching.Generation();
        caller->Edit();
        caller->Post();
        EXPECT_EQ(posts, 1);
        EXPECT_GT(watching.Generation(), g);
        watching.StopWatching();
        const quint64 stopped = watching.Generation();
        // This post reaches the test's counter but must leave the generation alone, because the
        // model no longer watches.
        caller->Edit();
        caller->Post();
        EXPECT_EQ(watching.Generation(), stopped);
        // Watching again makes the model end its life while still attached, so the calls after
        // this block run hooks whose model no longer exists.
        watching.Watch(*caller);
    }
    caller->Edit();
    caller->Post();
    caller->Delete();
    caller->Refresh();
    // One post was made while watching, one after StopWatching and one after the model was
    // destroyed, which makes three.
    EXPECT_EQ(posts, 3);
    EXPECT_EQ(deletes, 1);
}

TEST(TableModelFile, AWatchedRefreshTakesInAnotherProgramsAppends)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    dbf_test::makeTable(path, kModelSpec, {{"A", "k1", ""}});
    // The other program starts first: it must not inherit this process's open files.
    dbf_test::Child writer([] { return true; },
                           [&] {
                               auto t = dbf_test::open(path);
                               t->Append();
                               t->FieldByName("NAME").SetAsString("B");
                               t->Post();
                               return true;
                           });
    ASSERT_TRUE(writer.ready());
    auto caller = dbf_test::open(path);
    TableModel model;
    model.SetColumns({Column::Field("NAME")});
    model.Open(*caller);
    model.Watch(*caller);
    // The model has seen a single row at this point. The second one has to arrive through Refresh
    // on the watched handle, with no call to Invalidate.
    ASSERT_EQ(names(model), (QStringList{"A"}));
    ASSERT_TRUE(writer.finish());
    caller->Refresh();
    EXPECT_EQ(names(model), (QStringList{"A", "B"}));
}

// ---- large tables: chunks, checkpoints, the cache ----

// 3000 records: NAME "R<n>", KEY descending from 2999 so tag order reverses
// record order; every tenth record deleted when asked.
class LargeTable : public ::testing::TestWithParam<bool> {
protected:
    LargeTable()
    {
        path = dir.file("l.dbf");
        std::vector<QList<QByteArray>> rows;
        for (int i = 0; i < kRows; ++i) {
            // The name carries the record number, so the text of a cell tells which record was
            // read. Names run from R1 to R3000.
            const QByteArray name = "R" + QByteArray::number(i + 1);
            // Records 5, 15, 25 and so on are deleted when the parameter is true, 300 of them,
            // which leaves 2700 live rows.
            rows.push_back({(GetParam() && i % 10 == 4 ? "*" : "") + name,
                            QByteArray::number(kRows - 1 - i).rightJustified(4, '0'), ""});
        }
        dbf_test::makeTable(path, kModelSpec, rows);
        caller = dbf_test::open(path);
        caller->AddIndex("KEY_IND", "KEY");
        model.SetColumns({Column::Field("NAME")});
        model.Open(*caller);
    }

    // The records a cursor walks through the same view.
    std::vector<quint32> walked(const std::function<void(dbf::Table&)>& view)
    {
        // A handle of its own keeps this walk from moving the caller's cursor, and it starts
        // without any view left over from an earlier case.
        auto t = dbf_test::open(path);
        view(*t);
        std::vector<quint32> out;
        for (t->First(); !t->Eof(); t->Next())
            out.push_back(t->RecNo());
        return out;
    }

    static constexpr int kRows = 3000;
    TempDir dir;
    QString path;
    std::unique_ptr<dbf::Table> caller;
    TableModel model;
};

TEST_P(LargeTable, EveryViewListsWhatTheCursorWalks)
{
    // The two functions must describe the same view, one on a table and one on the model, since
    // the first supplies the rows expected of the second.
    struct Case {
        const char* how;
        std::function<void(dbf::Table&)> onTable;
        std::function<void(TableModel&)> onModel;
    };
    const Case cases[] = {
        {"record order", [](dbf::Table&) {}, [](TableModel&) {}},
        {"tag order", [](dbf::Table& t) { t.SetIndexName("KEY_IND"); }, [](TableModel& m) { m.SetIndex("KEY_IND"); }},
        {"range",
         [](dbf::Table& t) {
             t.SetIndexName("KEY_IND");
             // Keys 0100 to 2500 belong to records 500 to 2900: 2401 rows, or 2161 when deleted
             // records are left out.
             t.SetRange({"0100"}, {"2500"});
         },
         [](TableModel& m) {
             m.SetIndex("KEY_IND");
             m.SetRange({"0100"}, {"2500"});
         }},
        {"filter",
         [](dbf::Table& t) {
             t.SetFilter("KEY <> '0007'");
             t.SetFiltered(true);
         },
         [](TableModel& m) { m.SetFilter("KEY <> '0007'"); }},
        {"filter in tag order under a range",
         [](dbf::Table& t) {
             t.SetIndexName("KEY_IND");
             // The range cuts off the first and the last record and the filter takes out R7, which
             // leaves 2997 rows, or 2697 with deleted records.
             t.SetRange({"0001"}, {"2998"});
             t.SetFilter("NAME <> 'R7'");
             t.SetFiltered(true);
         },
         [](TableModel& m) {
             m.SetIndex("KEY_IND");
             m.SetRange({"0001"}, {"2998"});
             m.SetFilter("NAME <> 'R7'");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        model.Open(*caller);
        c.onModel(model);
        const std::vector<quint32> expected = walked(c.onTable);
        ASSERT_EQ(model.rowCount(), int(expected.size()));
        // Rows in an order that jumps between chunks and checkpoints.
        for (int r : {0, 1, 63, 64, 65, 1023, 1024, 1025, 2047, 2048, int(expected.size()) - 1, 700, 5}) {
            if (r < int(expected.size())) {
                EXPECT_EQ(model.RecNo(r), expected[size_t(r)]) << r;
            }
        }
        // A second pass in plain order, after the jumps, shows that what the jumps left in the
        // cache does not disturb sequential reading.
        for (int r = 0; r < int(expected.size()); ++r)
            ASSERT_EQ(model.RecNo(r), expected[size_t(r)]) << r;
        for (size_t r = 0; r < expected.size(); r += 37)
            EXPECT_EQ(model.RowOf(expected[r]), int(r));
        // Steps of 37 can miss the last row, so it is checked on its own.
        EXPECT_EQ(model.RowOf(expected.back()), int(expected.size()) - 1);
        EXPECT_EQ(model.data(model.index(int(expected.size()) - 1, 0)).toString(),
                  "R" + QString::number(expected.back()));
        // By now each row has been read at least once, so a cache that let nothing go would hold
        // thousands of rows.
        EXPECT_LE(model.CachedRows(), TableModel::kChunkRows * TableModel::kCachedChunks) << "bounded";
    }
}

TEST_P(LargeTable, ADeletionFarBackShiftsTheRowsOfAWalkedView)
{
    model.SetFilter("KEY <> '0007'");
    model.Watch(*caller);
    // Reading far down first makes the model go through the filtered view to that depth, so
    // whatever positions it keeps are in place before the deletion and have to be dropped by it.
    model.RecNo(2500);
    caller->GotoBookmark(dbf::Bookmark{2});
    caller->Delete();
    // The expected rows are walked after the deletion. Record 2 stood at row 1, so row 0 stays as
    // it was and each row from 1 on now shows the record that used to be one row further down.
    const std::vector<quint32> expected = walked([](dbf::Table& t) {
        t.SetFilter("KEY <> '0007'");
        t.SetFiltered(true);
    });
    ASSERT_EQ(model.rowCount(), int(expected.size()));
    for (int r : {0, 1, 1500, 2500, int(expected.size()) - 1})
        EXPECT_EQ(model.RecNo(r), expected[size_t(r)]) << r;
}

// Each LargeTable test runs twice, once with all records live and once with every tenth deleted,
// and the suffix tells the two apart in the test names.
INSTANTIATE_TEST_SUITE_P(Deleted, LargeTable, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithDeletedRecords" : "WithoutDeletedRecords"; });

} // namespace
