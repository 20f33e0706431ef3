// The engine's positional calls the grid kit relies on.
#include "platform/dbf/RowPositions.h"

#include "platform/dbf/DbfFixture.h"

#include <gtest/gtest.h>

using dbf::RowPositions;
using testing_support::TempDir;

namespace {

// 2500 records (more than two tag blocks), KEY descending so the tag reverses
// record order; `deleted` marks every seventh record deleted.
std::unique_ptr<dbf::Table> table(const TempDir& dir, bool deleted)
{
    // Each call writes a new file, t1.dbf, t2.dbf and so on, so the cases of one test can share a
    // TempDir without reusing a table's file.
    static int made = 0;
    const QString path = dir.file(QStringLiteral("t%1.dbf").arg(++made));
    std::vector<QList<QByteArray>> rows;
    // The record number is i + 1, so record 1 holds key 2499 and record 2500 holds 0000. Zero
    // padding makes character order agree with numeric order, which the ranges below need. With
    // `deleted` set, records 4, 11, 18 and so on get the leading asterisk.
    for (int i = 0; i < 2500; ++i)
        rows.push_back({(deleted && i % 7 == 3 ? "*" : "") + QByteArray::number(i),
                        QByteArray::number(2499 - i).rightJustified(4, '0')});
    dbf_test::makeTable(path, {"NAME:C:5", "KEY:C:4"}, rows);
    auto t = dbf_test::open(path);
    t->AddIndex("KEY_IND", "KEY");
    return t;
}

TEST(RowPositions, RowsAndRecordsMapBothWaysAsTheCursorWalks)
{
    TempDir dir;
    struct Case {
        const char* how;
        bool deleted;
        std::function<void(dbf::Table&)> view;
    };
    const Case cases[] = {
        {"record order", false, [](dbf::Table&) {}},
        {"tag order", false, [](dbf::Table& t) { t.SetIndexName("KEY_IND"); }},
        {"tag order over deleted records", true, [](dbf::Table& t) { t.SetIndexName("KEY_IND"); }},
        {"range", true,
         [](dbf::Table& t) {
             t.SetIndexName("KEY_IND");
             // The bounds are keys, not rows: keys 2100 down to 0999 belong to records 400 to
             // 1501, with deleted ones among them.
             t.SetRange({"0999"}, {"2100"});
         }},
        {"range past every key", false,
         [](dbf::Table& t) {
             t.SetIndexName("KEY_IND");
             // No key reaches 9000, so the walk is empty and row 0 is already the row just past
             // the end.
             t.SetRange({"9000"}, {"9999"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto t = table(dir, c.deleted);
        c.view(*t);
        ASSERT_TRUE(RowPositions::Positional(*t));
        std::vector<quint32> walked;
        for (t->First(); !t->Eof(); t->Next())
            walked.push_back(t->RecNo());
        // The walk ended at Eof. Going back to First gives a known record number to compare with
        // once the lookups are done.
        t->First();
        const quint32 cursor = t->RecNo();
        ASSERT_EQ(qint64(walked.size()), t->RecordCount());
        for (size_t row = 0; row < walked.size(); ++row) {
            ASSERT_EQ(RowPositions::RecNoAt(*t, qint64(row)), walked[row]) << row;
            ASSERT_EQ(RowPositions::RowOf(*t, walked[row]), qint64(row)) << row;
        }
        EXPECT_EQ(RowPositions::RecNoAt(*t, qint64(walked.size())), 0u);
        EXPECT_EQ(RowPositions::RecNoAt(*t, -1), 0u);
        EXPECT_EQ(RowPositions::RowOf(*t, 0), -1);
        EXPECT_EQ(RowPositions::RowOf(*t, 2501), -1);
        EXPECT_EQ(t->RecNo(), cursor) << "the cursor never moves";
    }
}

TEST(RowPositions, RecordsOutsideTheViewHaveNoRow)
{
    TempDir dir;
    auto t = table(dir, true);
    EXPECT_FALSE(RowPositions::Positional(*t)) << "record order over deleted records is walked";
    t->SetIndexName("KEY_IND");
    // Keys 0000 to 0099 belong to records 2401 to 2500, so record 1 with key 2499 is live but out
    // of range. Record 2500 has i = 2499, a multiple of 7, so it is live and takes row 0.
    t->SetRange({"0000"}, {"0099"});
    EXPECT_EQ(RowPositions::RowOf(*t, 4), -1) << "deleted";
    EXPECT_EQ(RowPositions::RowOf(*t, 1), -1) << "outside the range";
    EXPECT_EQ(RowPositions::RowOf(*t, 2500), 0) << "key 0000";
    t->SetFilter("NAME <> '1'");
    t->SetFiltered(true);
    EXPECT_FALSE(RowPositions::Positional(*t)) << "a filter in force";
    t->SetFiltered(false);
    EXPECT_TRUE(RowPositions::Positional(*t));
}

TEST(RowPositions, OrderOfRanksEveryLiveRecordWhateverRangeAndFilter)
{
    TempDir dir;
    auto t = table(dir, true);
    // Without a tag the order is the record number itself: the deleted record 4 ahead of it is not
    // counted out.
    EXPECT_EQ(RowPositions::OrderOf(*t, 10), 10);
    EXPECT_EQ(RowPositions::OrderOf(*t, 4), -1) << "deleted";
    EXPECT_EQ(RowPositions::OrderOf(*t, 0), -1);
    EXPECT_EQ(RowPositions::OrderOf(*t, 2501), -1);
    t->SetIndexName("KEY_IND");
    // The range admits one key and the filter matches no name, yet the ranks below must come out
    // as if neither were set.
    t->SetRange({"1000"}, {"1000"});
    t->SetFilter("NAME = 'x'");
    t->SetFiltered(true);
    // Keys descend with the record number: the tag ranks from the last record.
    EXPECT_EQ(RowPositions::OrderOf(*t, 2500), 0);
    EXPECT_LT(RowPositions::OrderOf(*t, 2000), RowPositions::OrderOf(*t, 1000));
    EXPECT_EQ(RowPositions::OrderOf(*t, 4), -1);
}

TEST(RowPositions, ChangeCountMovesWithWritesOfAnyHandleOnly)
{
    TempDir dir;
    auto t = table(dir, false);
    auto other = dbf_test::open(t->FilePath());
    const quint64 start = RowPositions::ChangeCount(*t);
    t->SetIndexName("KEY_IND");
    for (t->First(); !t->Eof(); t->Next()) {
    }
    t->Refresh();
    EXPECT_EQ(RowPositions::ChangeCount(*t), start) << "reads and a refresh that finds nothing";
    // The write goes through the second handle while the count is read through the first. The
    // checks ask for a different value, not for a certain step.
    other->Edit();
    other->FieldByName("NAME").SetAsString("z");
    other->Post();
    const quint64 edited = RowPositions::ChangeCount(*t);
    EXPECT_NE(edited, start);
    other->Delete();
    EXPECT_NE(RowPositions::ChangeCount(*t), edited);
}

} // namespace
