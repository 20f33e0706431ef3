// Cursor semantics: navigation, record numbers and counts, deletes, bookmarks, events.
#include "DbfFixture.h"
#include "platform/dbf/DbfError.h"

#include <gtest/gtest.h>

using namespace dbf;
using dbf_test::column;
using dbf_test::recnos;
using testing_support::TempDir;

namespace {

// Entries read name:type:width, with decimals as a fourth part: SUM is eight wide with two
// decimals, so a row given "1" comes back from the engine as "1.00". Rows passed to makeTable list
// their values in this column order.
const QStringList kNavigationSpec = {"KOD:C:3", "NAIM:C:8", "SUM:N:8:2"};

// Records 1..6; record 3 deleted.
QString sixRows(const TempDir& dir)
{
    const QString path = dir.file("t.dbf");
    // A star before the first value writes the row as a deleted record. It keeps its number, so
    // the file holds six physical records of which five are visible, and the tests count on this
    // gap at 3.
    dbf_test::makeTable(path, kNavigationSpec,
                        {{"a", "one", "1"},
                         {"b", "two", "2"},
                         {"*c", "three", "3"},
                         {"d", "four", "4"},
                         {"e", "five", "5"},
                         {"f", "six", "6"}});
    return path;
}

} // namespace

TEST(DbfNavigation, WalkInRecordOrderSkipsDeletedAndStaysOnTheEnds)
{
    TempDir dir;
    auto t = dbf_test::open(sixRows(dir));
    EXPECT_EQ(t->RecordCount(), 5);
    EXPECT_EQ(recnos(*t), (QList<quint32>{1, 2, 4, 5, 6}));

    // Last raises Eof while the cursor already stands on record 6. A move that merely arrives at
    // record 6 does not raise it, as the 0-by-4 case of the next test shows.
    t->Last();
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecNo(), 6u);
    t->Next();
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecNo(), 6u) << "Next at the end stays on the last record";
    EXPECT_EQ(t->FieldByName("KOD").AsString(), "f");

    // The start mirrors the end: First raises Bof on record 1, a Prior there changes nothing, and
    // the first Next that really moves clears it.
    t->First();
    EXPECT_TRUE(t->Bof());
    t->Prior();
    EXPECT_TRUE(t->Bof());
    EXPECT_EQ(t->RecNo(), 1u);
    t->Next();
    EXPECT_FALSE(t->Bof());
    EXPECT_EQ(t->RecNo(), 2u);
    t->Next();
    EXPECT_EQ(t->RecNo(), 4u) << "deleted record 3 is passed over";
    t->Prior();
    EXPECT_EQ(t->RecNo(), 2u);
}

TEST(DbfNavigation, MoveByCountsVisibleRecords)
{
    TempDir dir;
    auto t = dbf_test::open(sixRows(dir));
    struct Case {
        int from; // moves from First
        int by;
        int moved;
        quint32 recno;
        bool eof;
    };
    // The result of MoveBy is the signed number of steps made. From record 1, nine steps forward
    // reach 2, 4, 5 and 6, so it returns 4, and the failed fifth step raises Eof; asking for
    // exactly 4 lands on the same record with Eof still down. From record 4, nine back pass 2 and
    // 1 and return -2.
    const Case cases[] = {
        {0, 2, 2, 4, false}, {0, 4, 4, 6, false}, {0, 9, 4, 6, true}, {4, -2, -2, 4, false}, {2, -9, -2, 1, false}};
    for (const Case& c : cases) {
        t->First();
        t->MoveBy(c.from);
        EXPECT_EQ(t->MoveBy(c.by), c.moved) << c.from << " by " << c.by;
        EXPECT_EQ(t->RecNo(), c.recno) << c.from << " by " << c.by;
        EXPECT_EQ(t->Eof(), c.eof) << c.from << " by " << c.by;
    }
}

TEST(DbfNavigation, EmptyTableIsEofAndBof)
{
    TempDir dir;
    const QString path = dir.file("e.dbf");
    // The file has one physical record, but it is deleted. Emptiness is therefore judged by
    // visible records, not by the record count in the header.
    dbf_test::makeTable(path, kNavigationSpec, {{"*x", "gone", "0"}});
    auto t = dbf_test::open(path);
    EXPECT_TRUE(t->Eof());
    EXPECT_TRUE(t->Bof());
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_EQ(t->RecordCount(), 0);
    // Record number 0 means there is no current record. Reading a field then yields null and
    // moving does nothing, while Delete needs a record and throws.
    EXPECT_EQ(t->RecNo(), 0u);
    EXPECT_TRUE(t->FieldByName("KOD").IsNull());
    t->Next();
    EXPECT_TRUE(t->Eof());
    EXPECT_THROW(t->Delete(), DbfError);
}

TEST(DbfNavigation, DeleteMovesToTheFollowerOrToTheNewLastWithEof)
{
    struct Case {
        const char* name;
        quint32 deleteRecNo;
        quint32 thenOn; // 0: empty
        bool eof;
    };
    // After a delete the cursor goes to the next visible record: deleting 2 lands on 4 because 3
    // was deleted before. Deleting 6 leaves no follower, so the cursor falls back to 5 and Eof is
    // raised, which lets a loop on Eof end.
    const Case cases[] = {
        {"middle", 2, 4, false},
        {"first", 1, 2, false},
        {"last", 6, 5, true},
    };
    for (const Case& c : cases) {
        // A fresh table for each case keeps the record numbers and the expected count of 4
        // independent of the deletions before.
        TempDir dir;
        auto t = dbf_test::open(sixRows(dir));
        int afterDelete = 0;
        t->AfterDelete = [&](Table&) { ++afterDelete; };
        ASSERT_TRUE(t->GotoBookmark(Bookmark{c.deleteRecNo}));
        t->Delete();
        EXPECT_EQ(t->RecNo(), c.thenOn) << c.name;
        EXPECT_EQ(t->Eof(), c.eof) << c.name;
        EXPECT_EQ(t->RecordCount(), 4) << c.name;
        EXPECT_EQ(afterDelete, 1) << c.name;
        EXPECT_TRUE(t->CheckIntegrity().isEmpty()) << c.name;
    }
}

TEST(DbfNavigation, DeleteWhileWalkingVisitsEveryRecordOnce)
{
    // A walk that, until the end, either deletes the current record or moves next.
    TempDir dir;
    auto t = dbf_test::open(sixRows(dir));
    QList<QByteArray> seen;
    t->First();
    // Delete already puts the cursor on the follower, so a Next after it would skip a record.
    // Deleting "b" brings "d" up for the next round; deleting "f" drops back to "e" with Eof
    // raised, and the loop stops before "e" is seen twice.
    while (!t->Eof()) {
        const QByteArray kod = t->FieldByName("KOD").AsString();
        seen << kod;
        if (kod == "b" || kod == "f")
            t->Delete();
        else
            t->Next();
    }
    EXPECT_EQ(seen, (QList<QByteArray>{"a", "b", "d", "e", "f"}));
    EXPECT_EQ(column(*t, "KOD"), (QList<QByteArray>{"a", "d", "e"}));
}

TEST(DbfNavigation, CountDrivenLoopTakesTheCountOnce)
{
    TempDir dir;
    auto t = dbf_test::open(sixRows(dir));
    // The count is read once, before the edits, and the loop never asks for Eof. With n = 5 the
    // last Next runs on record 6 and has nowhere to go; it must be harmless and must not make a
    // sixth visit.
    const qint64 n = t->RecordCount();
    t->First();
    int visited = 0;
    for (qint64 i = 0; i < n; ++i, t->Next()) {
        t->Edit();
        t->FieldByName("SUM").SetAsFloat(t->FieldByName("SUM").AsFloat() * 10);
        t->Post();
        ++visited;
    }
    EXPECT_EQ(visited, 5);
    EXPECT_EQ(column(*t, "SUM"), (QList<QByteArray>{"10.00", "20.00", "40.00", "50.00", "60.00"}));
}

TEST(DbfNavigation, BookmarksSurviveIndexAndFailForHiddenRecords)
{
    TempDir dir;
    const QString path = sixRows(dir);
    auto t = dbf_test::open(path);
    // In name order the visible records run five, four, one, six, two, so record 2, first reached
    // as second in record order, is the last one under this index.
    t->AddIndex("NAIM_IND", "NAIM");
    t->First();
    t->Next();
    // A bookmark holds a record number and no position in an order, which is why it can be taken
    // in record order and still be used after the index is switched.
    const Bookmark b = t->GetBookmark();
    EXPECT_EQ(b.recNo, 2u);
    t->SetIndexName("NAIM_IND");
    t->Last();
    ASSERT_TRUE(t->GotoBookmark(b));
    EXPECT_EQ(t->FieldByName("KOD").AsString(), "b");
    t->Next();
    EXPECT_EQ(t->FieldByName("NAIM").AsString(), "two") << "b/two is the last name in order";
    EXPECT_TRUE(t->Eof());

    t->SetFilter("KOD <> 'b'");
    t->SetFiltered(true);
    // Read after the filter is switched on, because the filter hides the record the cursor stood
    // on. What is checked is that the refused GotoBookmark leaves the cursor where the filter had
    // put it.
    const quint32 before = t->RecNo();
    EXPECT_FALSE(t->GotoBookmark(b)) << "hidden by the filter";
    EXPECT_EQ(t->RecNo(), before);
    t->SetFiltered(false);
    EXPECT_FALSE(t->GotoBookmark(Bookmark{3})) << "deleted";
    // Two more bookmarks that lead nowhere: a number past the six physical records, and a default
    // one. Both give false and do not throw.
    EXPECT_FALSE(t->GotoBookmark(Bookmark{99}));
    EXPECT_FALSE(t->GotoBookmark(Bookmark{}));
}

TEST(DbfNavigation, EventsFireAndControlsNest)
{
    TempDir dir;
    // The table is built by hand so that the handlers are in place before Open; otherwise the
    // scroll that Open causes would be missed.
    auto t = std::make_unique<Table>();
    t->SetTableName(sixRows(dir));
    int scrolls = 0;
    int refreshes = 0;
    int posts = 0;
    // The handler itself asks ControlsDisabled. The count therefore shows how the disabling nests,
    // and says nothing about whether the event is raised meanwhile.
    t->AfterScroll = [&](Table& self) {
        if (!self.ControlsDisabled())
            ++scrolls;
    };
    t->BeforeRefresh = [&](Table&) { ++refreshes; };
    t->AfterPost = [&](Table&) { ++posts; };
    t->Open();
    EXPECT_EQ(scrolls, 1) << "open scrolls to the first record";
    t->Next();
    t->Last();
    EXPECT_EQ(scrolls, 3);
    // Two disables need two enables. First and the Next after a single enable go uncounted, so the
    // count stays at 3 until the Prior after the second enable makes it 4.
    t->DisableControls();
    t->DisableControls();
    t->First();
    t->EnableControls();
    t->Next();
    EXPECT_EQ(scrolls, 3) << "still disabled once";
    t->EnableControls();
    t->Prior();
    EXPECT_EQ(scrolls, 4);
    t->Refresh();
    EXPECT_EQ(refreshes, 1);
    t->Edit();
    t->FieldByName("NAIM").SetAsString("x");
    t->Post();
    EXPECT_EQ(posts, 1);
}

TEST(DbfFields, ValuesSizesAndLookups)
{
    TempDir dir;
    const QString path = dir.file("f.dbf");
    dbf_test::makeTable(path, {"KOD:C:5", "SUM:N:8:2", "DT:D:8", "OK:L:1"}, {{" ab  ", "-3.5", "20240131", "T"}});
    auto t = dbf_test::open(path);
    // Names are looked up without regard to letter case. The reference is kept and used through
    // later edits and posts, so the test also relies on the Field object staying in place while
    // the table is open.
    Field& kod = t->FieldByName("kod");
    EXPECT_EQ(kod.AsString(), " ab") << "trailing blanks dropped, leading kept";
    EXPECT_EQ(kod.Size(), 5);
    EXPECT_EQ(t->FieldByName("SUM").Size(), 0) << "numeric fields report size 0";
    EXPECT_EQ(t->FieldByName("SUM").Def().width, 8);
    EXPECT_EQ(t->FieldByName("SUM").AsString(), "-3.50");
    EXPECT_DOUBLE_EQ(t->FieldByName("SUM").AsFloat(), -3.5);
    EXPECT_EQ(t->FieldByName("DT").AsDate(), QDate(2024, 1, 31));
    EXPECT_TRUE(t->FieldByName("OK").AsBoolean());
    EXPECT_EQ(t->FindField(u"Sum"), &t->FieldByName("SUM"));
    // FindField answers an unknown name with null, also one in letters outside ASCII, whereas
    // FieldByName throws NotFound with the name in the message.
    EXPECT_EQ(t->FindField("NAIM_W"), nullptr);
    EXPECT_EQ(t->FindField(QString::fromUtf8("КОД")), nullptr);
    try {
        t->FieldByName("NAIM_W");
        FAIL();
    } catch (const DbfError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NotFound);
        EXPECT_TRUE(e.Message().contains("NAIM_W"));
    }

    EXPECT_THROW(kod.SetAsString("x"), DbfError) << "not in edit mode";
    t->Edit();
    kod.SetAsString("123456789");
    EXPECT_EQ(kod.AsString(), "12345") << "truncated to the width";
    kod.SetAsText(QString::fromUtf8("Жук"), TextCodec::Oem);
    EXPECT_EQ(kod.AsString(), QByteArray("\x86\xE3\xAA"));
    EXPECT_EQ(kod.AsText(TextCodec::Oem), QString::fromUtf8("Жук"));
    // Text that is too long is cut, but a number that does not fit is refused, since cutting
    // digits would change its value: 123456.00 needs nine characters and SUM has eight. A decimal
    // comma is refused as well, while blanks around a number are accepted.
    EXPECT_THROW(t->FieldByName("SUM").SetAsFloat(123456.0), DbfError);
    EXPECT_THROW(t->FieldByName("SUM").SetAsString("12,5"), DbfError);
    t->FieldByName("SUM").SetAsString(" 7 ");
    EXPECT_EQ(t->FieldByName("SUM").AsString(), "7.00");
    kod.SetAsFloat(2.5);
    EXPECT_EQ(kod.AsString(), "2.5");
    // The double nearest to 1.005 lies slightly below it, so plain formatting with two decimals
    // would give 1.00. Expecting "1.01" demands rounding by the decimal value as written.
    t->FieldByName("SUM").SetAsFloat(1.005);
    t->Post();
    EXPECT_EQ(t->FieldByName("SUM").AsString(), "1.01");
    kod.AsString();
    t->Edit();
    kod.SetAsString("");
    t->Post();
    EXPECT_TRUE(kod.IsNull());
}

TEST(DbfEditing, StatesAppendCancelAndEditOnEmpty)
{
    TempDir dir;
    const QString path = sixRows(dir);
    auto t = dbf_test::open(path);
    // The new record becomes number 7 because six physical records exist, the deleted one
    // included, while the visible count goes from 5 to 6.
    t->Append();
    t->FieldByName("KOD").SetAsString("g");
    t->Edit(); // no-op in insert state
    EXPECT_EQ(t->State(), DataSetState::Insert);
    t->Post();
    EXPECT_EQ(t->RecNo(), 7u) << "appended at the physical end";
    EXPECT_EQ(t->RecordCount(), 6);

    // Cancel drops the pending record without using up a number and returns the cursor to record
    // 7, where it stood before Append.
    t->Append();
    t->FieldByName("KOD").SetAsString("h");
    t->Cancel();
    EXPECT_EQ(t->RecordCount(), 6);
    EXPECT_EQ(t->RecNo(), 7u);

    t->Edit();
    t->FieldByName("KOD").SetAsString("G");
    // Record 7 is the last one, so Next cannot move, yet it must still write the pending edit and
    // return to the browse state.
    t->Next(); // moving posts
    EXPECT_EQ(t->State(), DataSetState::Browse);
    ASSERT_TRUE(t->GotoBookmark(Bookmark{7}));
    EXPECT_EQ(t->FieldByName("KOD").AsString(), "G");

    EXPECT_THROW(t->EmptyTable(), DbfError) << "emptying needs exclusive use";
    t->Close();
    auto ex = dbf_test::open(path, true);
    ex->EmptyTable();
    EXPECT_TRUE(ex->IsEmpty());
    ex->Edit(); // on an empty table: appends
    EXPECT_EQ(ex->State(), DataSetState::Insert);
    ex->FieldByName("KOD").SetAsString("z");
    ex->Post();
    // Numbering starts again at 1, so EmptyTable drops the physical records and does not merely
    // mark them deleted.
    EXPECT_EQ(ex->RecNo(), 1u);
    EXPECT_TRUE(ex->CheckIntegrity().isEmpty());
}

TEST(DbfEditing, PostOfARecordDeletedMeanwhileIsRefused)
{
    TempDir dir;
    const QString path = sixRows(dir);
    // Both handles stand on record 1 and belong to one process, so the editor's record lock does
    // not hold back the remover. Post itself has to notice the deletion.
    auto editor = dbf_test::open(path);
    auto remover = dbf_test::open(path);
    editor->Edit();
    editor->FieldByName("NAIM").SetAsString("late");
    remover->Delete();
    EXPECT_THROW(editor->Post(), DbfError);
    // A refused Post keeps the edit state, so the caller decides what happens to the buffer; here
    // Cancel discards it.
    EXPECT_EQ(editor->State(), DataSetState::Edit);
    editor->Cancel();
    EXPECT_EQ(editor->RecordCount(), 4) << "the record stays deleted";
    EXPECT_TRUE(editor->CheckIntegrity().isEmpty());
}

// Reads of a few records after a jump and of many while walking on, in both
// directions and in turn: every record reads its own bytes, also where a
// small read lands in room a large one left, where a walk's growing reads
// reach either end of the file, and where a walk turns back into the records
// read before.
TEST(DbfNavigation, JumpsAndWalksReadEachRecordsOwnBytes)
{
    TempDir dir;
    const QString path = dir.file("walk.dbf");
    std::vector<QList<QByteArray>> rows;
    for (int i = 1; i <= 3000; ++i)
        rows.push_back({QByteArray::number(i), QByteArray(190, char('a' + i % 26))});
    dbf_test::makeTable(path, {"N:C:8", "PAD:C:190"}, rows);
    auto t = dbf_test::open(path);
    // The lambda returns nothing because ASSERT_EQ needs a void function. Records count from 1 and
    // the vector from 0, hence recno - 1.
    const auto expectAt = [&](quint32 recno) {
        ASSERT_EQ(t->RecNo(), recno);
        EXPECT_EQ(t->FieldByName("N").AsString(), QByteArray::number(recno));
        EXPECT_EQ(t->FieldByName("PAD").AsString(), rows[recno - 1][1]);
    };
    // Jumps and walks stay within 1 to 3000, as the loop expects each step to move by exactly one
    // record. Some end right on an edge: 2700 plus 300 is the last record, and 300 minus 299 is
    // the first.
    const struct {
        quint32 jumpTo;
        int walk; // records walked on after the jump: + forward, - backward
    } moves[] = {{2500, 30}, {100, 40},   {2900, -50}, {2990, 10}, {5, 3},   {1500, -1400},
                 {7, 2000},  {300, -299}, {2700, 300}, {40, 25},   {60, -25}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.jumpTo);
        ASSERT_TRUE(t->GotoBookmark(dbf::Bookmark{m.jumpTo}));
        expectAt(m.jumpTo);
        quint32 at = m.jumpTo;
        for (int i = 0; i < std::abs(m.walk); ++i) {
            m.walk > 0 ? t->Next() : t->Prior();
            at = m.walk > 0 ? at + 1 : at - 1;
            expectAt(at);
        }
    }
}
