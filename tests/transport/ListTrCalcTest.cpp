// The numbers the materials use beside those of the book, on small fixture
// tables, and the list saved as text.

#include "transport/ListTrCalc.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace list_tr_calc_test {

using testing_support::readFile;
using testing_support::TempDir;
using transport::stKTR;

// A table of the field KTR (and a key field) holding the numbers, in order.
QString table(const TempDir& dir, const QString& name, const QStringList& numbers, const char* field = "KTR")
{
    const QString path = dir.file(name);
    // The number field holds 10 characters, so a fixture number must fit in 10. Passing another
    // field name makes a table that has rows but no KTR.
    dbf::createTable(path, {{QStringLiteral("ID"), 'C', 5, 0, 0}, {QString::fromLatin1(field), 'C', 10, 0, 0}});
    dbf::Table t;
    t.SetDatabaseName(dir.path());
    t.SetTableName(name);
    t.Open();
    int id = 0;
    for (const QString& n : numbers) {
        t.Append();
        t.FieldByName(u"ID").SetAsText(QString::number(++id));
        t.FieldByName(QString::fromLatin1(field)).SetAsText(n);
        t.Post();
    }
    // Closed before the path goes out, because the code under test gets a path and opens the file
    // itself.
    t.Close();
    return path;
}

// A number found in both files fills both halves of one row, and a number found in one file leaves
// the other half empty. Repeats within a file add no row: base 12, 12, 12 and book 12, 12 give the
// single row 12 | 12.
TEST(ListTrCalc, EachNumberIsOneRowWithTheSidesThatHaveIt)
{
    testing_support::ScopedScriptedUi ui;
    TempDir dir;
    // In the ordering case the base gives the first four rows, 12, 7, a5 and " 3". The book then
    // fills its half of 12 and 7 and appends 9 once, A5 and 3. Letter case and a leading blank
    // therefore count as differences when numbers are matched.
    const struct {
        const char* what;
        QStringList base, book;
        QList<stKTR> rows;
    } cases[] = {
        {"a number of many materials and many rows", {"12", "12", "12"}, {"12", "12"}, {{"12", "12"}}},
        {"one side only", {"4"}, {"5"}, {{"4", ""}, {"", "5"}}},
        {"blank numbers add nothing", {"", "   ", "8"}, {" ", "8"}, {{"8", "8"}}},
        {"the base's order, then the book's",
         {"12", "7", "a5", " 3"},
         {"9", "7", "9", "12", "A5", "3"},
         {{"12", "12"}, {"7", "7"}, {"a5", ""}, {" 3", ""}, {"", "9"}, {"", "A5"}, {"", "3"}}},
        {"Cyrillic numbers", {"Т1"}, {"Т1", "т1"}, {{"Т1", "Т1"}, {"", "т1"}}},
        {"neither side", {}, {}, {}},
    };
    // Counts the cases so that each gets its own pair of files in the shared folder: base1.dbf and
    // book1.dbf, then base2.dbf and book2.dbf.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        const QString base = table(dir, QStringLiteral("base%1.dbf").arg(n), c.base);
        const QString book = table(dir, QStringLiteral("book%1.dbf").arg(n), c.book);
        const QList<stKTR> rows = transport::ListKtrNumbers(base, book);
        EXPECT_EQ(rows, c.rows);
        // Read again, the same list: nothing is kept between two builds.
        EXPECT_EQ(transport::ListKtrNumbers(base, book), c.rows);
    }
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST(ListTrCalc, ASideWithoutItsFileOrFieldStaysEmpty)
{
    testing_support::ScopedScriptedUi ui;
    TempDir dir;
    const QString base = table(dir, QStringLiteral("z_poz_c.dbf"), {"1", "2"});
    const QString noField = table(dir, QStringLiteral("ktr.dbf"), {"1"}, "NUMBER");
    QList<stKTR> list;
    EXPECT_EQ(transport::ReadKtrNumbers(base, transport::KtrPass::Base, list), 2);
    // A table that opens but lacks KTR yields 0 and leaves the rows read by the Base pass as they
    // were.
    EXPECT_EQ(transport::ReadKtrNumbers(noField, transport::KtrPass::Book, list), 0);
    EXPECT_EQ(list, (QList<stKTR>{{"1", ""}, {"2", ""}}));
    EXPECT_TRUE(ui.messages.shown().isEmpty()) << "a table without KTR says nothing";

    const QString missing = dir.file(QStringLiteral("TR_CALC/ktr.dbf"));
    // Unlike a missing field, a missing file is reported, with its name in the message. The base's
    // rows are still returned.
    ui.messages.expect(QFileInfo(missing).fileName());
    EXPECT_EQ(transport::ListKtrNumbers(base, missing), (QList<stKTR>{{"1", ""}, {"2", ""}}));
}

TEST(ListTrCalc, TheSavedTextIsTwoRightAlignedColumnsIn1251)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("list.txt"));
    ASSERT_TRUE(transport::SaveKtrList(path, {{"12", "12"}, {"", "Т9"}, {"7", ""}}));
    // Each line is two columns of 30 with 3 blanks between. For 12 that is 28 blanks and two
    // digits, and an empty half is 30 blanks. The Cyrillic letter takes one byte in this code
    // page, so Т9 is also padded with 28.
    EXPECT_EQ(readFile(path), QByteArray(28, ' ') + "12   " + QByteArray(28, ' ') + "12\r\n" + QByteArray(30, ' ') +
                                  "   " + QByteArray(28, ' ') + CodePage::toAnsi(u"Т9") + "\r\n" + QByteArray(29, ' ') +
                                  "7   " + QByteArray(30, ' ') + "\r\n");
    // An empty list is one empty row of the grid: a line of 63 blanks.
    ASSERT_TRUE(transport::SaveKtrList(path, {}));
    // 30 + 3 + 30 makes the 63. The exact comparison also shows that the second save replaced the
    // earlier three lines.
    EXPECT_EQ(readFile(path), QByteArray(63, ' ') + "\r\n");
    // A place that cannot take the file.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("folder.txt"))));
    // A folder already has this name, so the file cannot be opened for writing and the save
    // returns false.
    EXPECT_FALSE(transport::SaveKtrList(dir.file(QStringLiteral("folder.txt")), {{"1", "1"}}));
}

} // namespace list_tr_calc_test
