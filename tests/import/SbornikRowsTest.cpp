// The rows of a collection one run finds from load to load, over a small
// table whose rows of each TIP+SBOR are numbered by hand, written between the
// lookups by the load and by another writer.

#include "import/SbornikRows.h"

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include <functional>

using ImpEx::SbornikRows;

namespace {

// Checks that the rows found for a collection stay right while the table changes between lookups.
// One SbornikRows object lives through a list of steps that append, delete, edit or pack through
// tables of their own and call Begin, Committed or Forget. After each step the table is opened
// afresh and the record numbers found are compared with lists worked out by hand. The steps build
// on each other, so inserting or reordering one changes the numbers expected after it. A second
// test covers tables that lack one of the two key fields.
std::vector<quint32> numbers(const std::vector<dbf::Bookmark>& rows)
{
    std::vector<quint32> n;
    for (const dbf::Bookmark& b : rows)
        n.push_back(b.recNo);
    return n;
}

// The new record's number is one more than the count of records in the file, deleted ones
// included, which is how the expected lists below are worked out. The table's life ends on return,
// before the next lookup opens the file.
void append(const QString& path, const char* tip, const char* sbor)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    t.Append();
    t.FieldByName("TIP").SetAsString(tip);
    t.FieldByName("SBOR").SetAsString(sbor);
    t.FieldByName("X").SetAsString("x");
    t.Post();
}

// Another writer's edit in place, past the file system's time step of the
// run's last look at the file.
void setKey(const QString& path, quint32 recno, const char* tip, const char* sbor)
{
    // An edit in place changes neither the file's size nor its record count, so neither can reveal
    // that a key is different.
    QThread::msleep(20);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    // A failed ASSERT leaves this helper before some other record is edited; the calling test
    // itself goes on.
    ASSERT_TRUE(t.GotoBookmark({recno}));
    t.Edit();
    t.FieldByName("TIP").SetAsString(tip);
    t.FieldByName("SBOR").SetAsString(sbor);
    t.Post();
}

// Deleting only marks the record: those after it keep their numbers until the table is packed.
void remove(const QString& path, quint32 recno)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    ASSERT_TRUE(t.GotoBookmark({recno}));
    t.Delete();
}

QString makeTable(const QTemporaryDir& dir, const QString& name, const QList<dbf::FieldDef>& fields)
{
    const QString path = dir.path() + u'/' + name;
    dbf::createTable(path, fields);
    return path;
}

} // namespace

TEST(SbornikRows, TheRowsOfACollectionFollowTheWritesOfTheLoadsAndOfOthers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = makeTable(dir, QStringLiteral("o_poz.dbf"),
                                   {{QStringLiteral("TIP"), 'C', 1, 0, 0},
                                    {QStringLiteral("SBOR"), 'C', 3, 0, 0},
                                    {QStringLiteral("X"), 'C', 2, 0, 0}});
    // Records 1..6: A 1, B 2, A "1  ", C 3, A 1, B 1.
    for (const auto& [tip, sbor] : {std::pair{"A", "1"}, {"B", "2"}, {"A", "1  "}, {"C", "3"}, {"A", "1"}, {"B", "1"}})
        append(path, tip, sbor);

    // Shared by all the steps, so whatever it remembers from one lookup is put to the test by the
    // next.
    SbornikRows rows;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<quint32> a1, b1; // the rows of A 1 and of B 1 after it
    } steps[] = {
        {"first lookup", [] {}, {1, 3, 5}, {6}},
        {"the load appends",
         [&] {
             // Opens a load that lasts through the next two steps, until Committed. The six
             // records become eight: 7 is A 1 and 8 is B 1.
             rows.Begin();
             append(path, "A", "1");
             append(path, "B", "1");
         },
         {1, 3, 5, 7},
         {6, 8}},
        {"the load deletes one and appends one",
         [&] {
             // Record 3 keeps its place although deleted, so the appended row is 9 and not 8.
             remove(path, 3);
             append(path, "A", "1");
         },
         {1, 5, 7, 9},
         {6, 8}},
        {"the load moves a row out", [&] { setKey(path, 5, "C", "3"); }, {1, 7, 9}, {6, 8}},
        {"committed; the next load looks first",
         [&] {
             // Nothing is written here, so the lists stay as they were; the new load gets a lookup
             // before its first write.
             rows.Committed();
             rows.Begin();
         },
         {1, 7, 9},
         {6, 8}},
        {"then appends", [&] { append(path, "A", "1"); }, {1, 7, 9, 10}, {6, 8}},
        {"committed; another writer moves a row in",
         [&] {
             // Committed comes first, so this edit falls outside any load. Record 2 turns from B 2
             // into A 1 and must appear between 1 and 7, in record order, not at the end.
             rows.Committed();
             setKey(path, 2, "A", "1");
         },
         {1, 2, 7, 9, 10},
         {6, 8}},
        {"another writer appends and deletes",
         [&] {
             // The append makes record 11, and the delete then takes record 1 out of the front of
             // the list.
             append(path, "A", "1");
             remove(path, 1);
         },
         {2, 7, 9, 10, 11},
         {6, 8}},
        {"forgotten after a failed load; the table packed",
         [&] {
             // Packing renumbers the live records by their position, so numbers found earlier no
             // longer name the same rows. Of A 1, 2 becomes 1, 7 becomes 5, and 9, 10 and 11
             // become 7, 8 and 9; of B 1, 6 becomes 4 and 8 becomes 6.
             rows.Begin();
             rows.Forget();
             dbf::packTable(path);
         },
         // Live before the pack: 2 A1, 4 C3, 5 C3, 6 B1, 7 A1, 8 B1, 9 A1, 10 A1, 11 A1.
         {1, 5, 7, 8, 9},
         {4, 6}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Opened after the step has run, so the lookup sees the file as the step left it, and gone
        // before the next step writes.
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        EXPECT_EQ(numbers(rows.Find(t, "A", "1")), s.a1);
        // Blanks on the right do not count.
        EXPECT_EQ(numbers(rows.Find(t, "B ", "1  ")), s.b1);
        // No step writes TIP "D", so a collection without rows must give an empty list whatever
        // has changed.
        EXPECT_TRUE(rows.Find(t, "D", "1").empty());
    }
}

TEST(SbornikRows, ATableWithoutTheCollectionFieldsHasNoRowsOfOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* missing : {"TIP", "SBOR"}) {
        SCOPED_TRACE(missing);
        QList<dbf::FieldDef> fields{{QStringLiteral("X"), 'C', 2, 0, 0}};
        // Adds the key field that is not missing, so each table has exactly one of the two.
        fields.push_back(
            {QLatin1String(missing) == QLatin1String("TIP") ? QStringLiteral("SBOR") : QStringLiteral("TIP"), 'C', 3, 0,
             0});
        const QString path = makeTable(dir, QStringLiteral("no_%1.dbf").arg(QLatin1String(missing)), fields);
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // The row's key field stays blank. A lookup with empty keys would match it if a missing
        // field counted as blank, so the empty result below has to come from the field's absence.
        t.Append();
        t.FieldByName("X").SetAsString("x");
        t.Post();
        SbornikRows rows;
        EXPECT_TRUE(rows.Find(t, "", "").empty());
        EXPECT_TRUE(rows.Find(t, "A", "1").empty());
    }
}
