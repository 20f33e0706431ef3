/*
 * Builds small dbf tables in a temporary folder and checks that a name cut into slices, one slice
 * per row, is read back as a single text. A row letter gives each slice its place: index 0 marks
 * the main row and the following letters continue it. Rows are posted first, an index with the
 * letter in its key is then added and selected, and only after that is the name read by key. The
 * expected texts fix where a blank goes between slices, when reading stops and which field
 * supplies the text.
 */
#include "core/ContinuedName.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using testing_support::TempDir;

namespace {

TEST(GrowthLetters, SixtyFourLettersInTheOrderOfTheWindowsCodePage)
{
    EXPECT_EQ(growth::Letter(0), CodePage::toOem(u"А"));
    EXPECT_EQ(growth::Letter(31), CodePage::toOem(u"Я"));
    EXPECT_EQ(growth::Letter(32), CodePage::toOem(u"а"));
    EXPECT_EQ(growth::Letter(63), CodePage::toOem(u"я"));
    // Indexes outside 0..63 give an empty letter, on both sides of the range.
    EXPECT_TRUE(growth::Letter(64).isEmpty());
    EXPECT_TRUE(growth::Letter(-1).isEmpty());
    // The blank appended to each letter must not disturb the lookup, so the round trip is made
    // with a padded value.
    for (int i = 0; i < growth::kLetterCount; ++i)
        EXPECT_EQ(growth::IndexOf(growth::Letter(i) + ' '), i) << i;
    EXPECT_EQ(growth::IndexOf(CodePage::toOem(u"Ё")), -1) << "not a row letter";
    EXPECT_EQ(growth::IndexOf("A"), -1) << "a Latin look-alike";
    EXPECT_EQ(growth::IndexOf(""), -1);
}

// A name table with a six-byte name field: key K, row letter R.
class NameTable : public ::testing::Test {
protected:
    // Fills a new table with the rows in the order given and leaves the fixture's table open on
    // index KR, ready for reading. With windowsText the name goes to NAIM_W while NAIM gets the
    // fixed text "oem", so a result shows which field was read.
    void make(bool windowsText, const QList<std::tuple<QByteArray, int, QByteArray>>& rows)
    {
        path = dir.file(windowsText ? "w.dbf" : "o.dbf");
        QList<dbf::FieldDef> fields = {{"K", 'C', 2}, {"ROST", 'C', 1}, {"NAIM", 'C', 6}};
        if (windowsText)
            fields.append({"NAIM_W", 'C', 6});
        dbf::createTable(path, fields);
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (const auto& [key, letter, name] : rows) {
            t.Append();
            t.FieldByName("K").SetAsString(key);
            t.FieldByName("ROST").SetAsString(growth::Letter(letter));
            t.FieldByName(windowsText ? "NAIM_W" : "NAIM").SetAsString(name);
            // In the OEM case this only writes K again with the same value; the slice in NAIM
            // stays as set above.
            t.FieldByName(windowsText ? "NAIM" : "K").SetAsString(windowsText ? QByteArray("oem") : key);
            t.Post();
        }
        table.SetTableName(path);
        table.Open();
        table.AddIndex("KR", "K+ROST");
        table.SetIndexName("KR");
    }

    // Declared before table and therefore destroyed after it, so the folder object outlives the
    // table that works on a file inside it.
    TempDir dir;
    QString path;
    dbf::Table table;
};

TEST_F(NameTable, SlicesJoinWithABlankAfterAShortOneAndNoneAcrossAFullField)
{
    const QByteArray cyr = CodePage::toOem(u"дом");
    // Key 01 gives "full12" + "abcdef" + "tail": the first two fill all six bytes and join
    // directly. For key 02 "дом" takes three bytes of six, so a blank comes before "x".
    make(false, {{"01", 1, "abcdef"},
                 {"01", 0, "full12"},
                 {"01", 2, "tail"}, // B after A, out of record order
                 {"02", 0, cyr},
                 {"02", 1, "x  "},    // a short slice, then a blank slice end
                 {"03", 1, "orphan"}, // no main row
                 {"04", 0, "one"},
                 {"04", 2, "gap"}}); // "В" without "Б" is not read
    struct Case {
        QByteArray key;
        QString text;
        bool found;
    } cases[] = {{"01", "full12abcdeftail", true},
                 {"02", QStringLiteral("дом x"), true},
                 {"03", "", false},
                 {"04", "one", true},
                 {"05", "", false}};
    for (const Case& c : cases) {
        const ContinuedName n = ReadContinuedName(table, {c.key});
        EXPECT_EQ(n.Text, c.text) << c.key.constData();
        EXPECT_EQ(n.Found, c.found) << c.key.constData();
        EXPECT_FALSE(n.Ansi);
    }
}

TEST_F(NameTable, WindowsTextIsReadFromNaimWWhenTheTableHasIt)
{
    make(true, {{"01", 0, CodePage::toAnsi(u"Стена")}, {"01", 1, CodePage::toAnsi(u"кирп")}});
    const ContinuedName n = ReadContinuedName(table, {"01"});
    EXPECT_TRUE(n.Ansi);
    EXPECT_EQ(n.Text, QStringLiteral("Стена кирп"));
    // Both rows carry "oem" in NAIM, three bytes of six, hence the blank between the two slices.
    EXPECT_EQ(ReadContinuedName(table, {"01"}, "NAIM").Text, "oem oem") << "a field named by the caller";
}

TEST_F(NameTable, LettersPastTheCapitalsContinueTheName)
{
    QList<std::tuple<QByteArray, int, QByteArray>> rows;
    QString expected;
    // Each slice is one digit in a six-byte field, so a blank follows each of them, "0 1 2 ...";
    // the last one is trimmed from the expected text.
    for (int i = 0; i < growth::kLetterCount; ++i) {
        rows.append({"01", i, QByteArray::number(i % 10)});
        expected += QString::number(i % 10) + u' ';
    }
    make(false, rows);
    EXPECT_EQ(ReadContinuedName(table, {"01"}).Text, expected.trimmed());
}

TEST(ContinuedNameByFields, ServesATagWithTheLetterInsideTheKey)
{
    // Two tables of one collection, rows out of order; T is the table part.
    const struct {
        const char* t;
        int letter;
        const char* name;
    } rows[] = {{"2", 1, "two"}, {"1", 1, "bbbb"}, {"1", 0, "aaaa"}, {"2", 0, "one"}, {"1", 2, "c"}, {"3", 1, "x"}};
    TempDir dir;
    // With S+ROST+T the letter stands before T, so the key order is А1, А2, Б1, Б2, Б3, В1 after
    // the common "s". The slices of one name are then not neighbours, and reading on to the next
    // row would mix the names.
    for (const char* expression : {"S+T+ROST", "S+ROST+T"}) {
        SCOPED_TRACE(expression);
        const QString path = dir.file(QString::fromLatin1(expression).remove(u'+') + ".dbf");
        dbf::createTable(path, {{"S", 'C', 1}, {"T", 'C', 1}, {"ROST", 'C', 1}, {"NAIM", 'C', 4}});
        dbf::Table table;
        table.SetTableName(path);
        table.Open();
        for (const auto& r : rows) {
            table.Append();
            table.FieldByName("S").SetAsString("s");
            table.FieldByName("T").SetAsString(r.t);
            table.FieldByName("ROST").SetAsString(growth::Letter(r.letter));
            table.FieldByName("NAIM").SetAsString(r.name);
            table.Post();
        }
        table.AddIndex("K", expression);
        table.SetIndexName("K");
        const struct {
            const char* t;
            const char* text;
            // T = 1 has two full four-byte slices and then "c"; T = 3 has only a row with letter
            // 1, so without a main row nothing is found.
            bool found;
        } cases[] = {{"1", "aaaabbbbc", true}, {"2", "one two", true}, {"3", "", false}};
        for (const auto& c : cases) {
            const ContinuedName n = ReadContinuedNameByFields(table, {{"S", "s"}, {"T", c.t}});
            EXPECT_EQ(n.Text, QString::fromLatin1(c.text)) << c.t;
            EXPECT_EQ(n.Found, c.found) << c.t;
        }
    }
}

} // namespace
