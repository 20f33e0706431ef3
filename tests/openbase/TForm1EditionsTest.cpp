// The editions table of a base and the count of its positions by type letter.

#include "support/TablesFixture.h"

#include "ground/MainWindowState.h"
#include "openbase/NBStatistics.h"
#include "openbase/TForm1Editions.h"
#include "tools/BaseGenerator.h"

#include <QFile>

using namespace testing_support;

namespace {

// Needs no generated base: the tests put just the tables they read into a temporary folder and
// pass that folder as the base. The form's state supplies CommonDll, which packs and unpacks
// edition numbers.
class Editions : public TablesFixture {
protected:
    QString folder() const { return dir.path() + u'/'; }
    QString verRed() const { return dir.file("VerRed.dbf"); }

    // ZEN/o_poz.dbf of the base with rows (TIP letter, ROST letter, RED text).
    void positions(const QList<std::tuple<QString, QString, QByteArray>>& rows)
    {
        // Writes one row per tuple. ROST "А" marks the base row of a position and "Б" a
        // continuation, a difference the counting tests rest on.
        const QString path = dir.file("ZEN/o_poz.dbf");
        dbf::createTable(path, {{"TIP", 'C', 1, 0},
                                {"SBOR", 'C', 3, 0},
                                {"TABL", 'C', 3, 0},
                                {"POZ", 'C', 3, 0},
                                {"ROST", 'C', 1, 0},
                                {"RED", 'C', 2, 0}});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        int n = 0;
        for (const auto& [tip, rost, red] : rows) {
            t.Append();
            // The letter fields are one byte wide, so Cyrillic letters must be converted to the
            // OEM code page, where a letter takes one byte.
            t.FieldByName("TIP").SetAsString(CodePage::toOem(tip));
            // A running number gives each row its own SBOR, padded to the field width: row 1 is "
            // 1" and row 12 is " 12". It fits three characters up to 999 rows.
            t.FieldByName("SBOR").SetAsString(QByteArray::number(++n).rightJustified(3, ' '));
            t.FieldByName("ROST").SetAsString(CodePage::toOem(rost));
            t.FieldByName("RED").SetAsString(red.isEmpty() ? QByteArray() : packed(red));
            t.Post();
        }
    }
    QByteArray packed(const QString& n) const
    {
        // The 2 is the width of the RED field, so the result can be compared directly with what
        // the field holds.
        return TForm1Editions::PackFieldText(*part<MainWindowState>().CommonDll, n, 2);
    }
};

TEST_F(Editions, AMissingTableComesFromTheTemplateOnceAndWithoutTemplateAWarning)
{
    MainWindowState& state = part<MainWindowState>();
    WDbfFile::TablePtr t;
    // No template has been written yet, so the first opening must warn, report NoTemplate and
    // leave no table behind.
    ui.messages.expect(QStringLiteral("Файл с шаблоном для версионности расценок не найден:\n"));
    EXPECT_EQ(TForm1Editions::OpenVerRed(folder(), t, "Редакции"), TForm1Editions::Opened::NoTemplate);
    EXPECT_EQ(ui.messages.shown().at(0).caption, "Редакции");
    EXPECT_FALSE(QFile::exists(verRed()));

    // Has to come between the two openings: from here on a missing VerRed.dbf can be made from its
    // template.
    basegen::writeTemplates(program->path);
    ASSERT_EQ(TForm1Editions::OpenVerRed(folder(), t, "Редакции"), TForm1Editions::Opened::Yes);
    EXPECT_TRUE(QFile::exists(verRed()));
    EXPECT_EQ(t->IndexName(), "RED_IND");
    ASSERT_TRUE(TForm1Editions::AddEdition(*t, *state.CommonDll, "12", QDate(2025, 3, 5)));
    EXPECT_FALSE(TForm1Editions::AddEdition(*t, *state.CommonDll, "", QDate(2025, 3, 5)))
        << "a blank number adds nothing";
    WDbfFile().Close(t);

    ASSERT_EQ(TForm1Editions::OpenVerRed(folder(), t, "Редакции"), TForm1Editions::Opened::Yes);
    // One record means that the blank number was not added, and that the template did not replace
    // the existing table on the second opening.
    ASSERT_EQ(t->RecordCount(), 1) << "the second opening finds the table it made";
    t->First();
    // The field keeps year, month, day without separators, while DateText turns it round for
    // display.
    EXPECT_EQ(t->FieldByName("DATE").AsString(), "20250305");
    EXPECT_EQ(TForm1Editions::DateText(t->FieldByName("DATE").Bytes()), "05-03-2025");
    EXPECT_EQ(t->FieldByName("RED").AsString(), packed("12"));
    EXPECT_EQ(TForm1Editions::UnpackFieldText(*state.CommonDll, t->FieldByName("RED").AsString()), "12");
    WDbfFile().Close(t);
}

TEST_F(Editions, DatesShowDayMonthYear)
{
    // Eight blanks are an empty date and show as nothing. A text that is too short to be a date,
    // such as "2024", comes back as it is.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"20240105", "05-01-2024"}, {"19991231", "31-12-1999"}, {"        ", ""}, {"2024", "2024"}};
    for (const auto& c : cases)
        EXPECT_EQ(TForm1Editions::DateText(c.stored), QString::fromLatin1(c.shown)) << c.stored;
}

TEST_F(Editions, NotesAreOneLineCutToTheFieldInStoredBytes)
{
    const QString path = makeTable("VerRed.dbf", {"RED:2", "DATE:8", "PRIM:10"}, {{{"RED", packed("1")}}});
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    t.First();
    // PRIM holds 10 bytes. In the first case the outer blanks go and the line break with the blank
    // after it becomes a single blank. In the second the text is cut after "Изменения ", nine
    // letters and a blank at one byte each; counting UTF-8 bytes would cut it after five letters.
    const struct {
        QString typed;
        QByteArray stored;
    } cases[] = {
        {"  Выпуск\r\n 1  ", CodePage::toOem(u"Выпуск 1")},
        {"Изменения и дополнения", CodePage::toOem(u"Изменения ")},
        {"", QByteArray()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(TForm1Editions::SetMemo(t, "PRIM", c.typed));
        // Both sides are trimmed because a character field is filled up with blanks.
        EXPECT_EQ(t.FieldByName("PRIM").AsString().trimmed(), c.stored.trimmed()) << c.typed.toStdString();
    }
    EXPECT_FALSE(TForm1Editions::SetMemo(t, "SHORT_NAME", "Приказ")) << "no order field: nothing written";
    t.Close();
}

TEST_F(Editions, ARegionsEditionIsChosenFirstThenTheIndexDecides)
{
    const QString path = makeTable("VerRed.dbf", {"RED:2", "DATE:8", "PRIM:20", "RAYON:2"},
                                   {{{"RED", packed("1")}, {"RAYON", "01"}, {"PRIM", "a"}},
                                    {{"RED", packed("2")}, {"RAYON", "01"}, {"PRIM", "b"}},
                                    {{"RED", packed("2")}, {"RAYON", "02"}, {"PRIM", "c"}}});
    WDbfFile::TablePtr t;
    // The index covers RED alone, so rows b and c share a key and the region has to be told apart
    // by reading RAYON.
    ASSERT_TRUE(WDbfFile().OpenEx(t, path, 0, true, {{"RED_IND", "RED", ""}}, "RED_IND"));
    // Edition 2 with region 02 finds c, the second row of that key. With no region the first row
    // in the index is taken, b. Edition 1 has no row for region 03 and falls back to a. Edition 7
    // does not exist, so the call returns false.
    const struct {
        const char* red;
        const char* rayon;
        bool found;
        const char* prim;
    } cases[] = {{"2", "02", true, "c"},
                 {"2", "01", true, "b"},
                 {"2", "", true, "b"},
                 {"1", "03", true, "a"},
                 {"7", "01", false, nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(TForm1Editions::SelectEdition(*t, packed(c.red), c.rayon), c.found) << c.red << c.rayon;
        if (c.found) {
            EXPECT_EQ(t->FieldByName("PRIM").AsString().trimmed(), c.prim) << c.red << c.rayon;
        }
    }
    WDbfFile().Close(t);
}

TEST_F(Editions, NormsOfAnEditionAreItsBaseRows)
{
    MainWindowState& state = part<MainWindowState>();
    // For edition 1 the rows Е, С and Т with ROST "А" count, which makes 3. The row with "Б" is a
    // continuation, one row belongs to edition 2 and one has a blank RED.
    positions({{"Е", "А", "1"}, {"Е", "Б", "1"}, {"С", "А", "1"}, {"С", "А", "2"}, {"Т", "А", ""}, {"Т", "А", "1"}});
    EXPECT_EQ(TForm1Editions::CountNorms(folder(), packed("1"), state.RowLetterFirst), 3);
    EXPECT_EQ(TForm1Editions::CountNorms(folder(), packed("2"), state.RowLetterFirst), 1);
    EXPECT_EQ(TForm1Editions::CountNorms(folder(), packed("5"), state.RowLetterFirst), 0);
    QFile::remove(dir.file("ZEN/o_poz.dbf"));
    // A missing table may bring up a message of its own; it is let through here because the test
    // is about the result.
    ui.messages.onUnexpected = [](const QString&) {};
    // A table that cannot be read gives -1, so that it is not mistaken for an edition without
    // norms, which gives 0.
    EXPECT_EQ(TForm1Editions::CountNorms(folder(), packed("1"), state.RowLetterFirst), -1);
}

TEST_F(Editions, StatisticsCountBaseRowsByLetter)
{
    QList<std::tuple<QString, QString, QByteArray>> rows;
    // Adds 2n rows for a letter, of which n are base rows; in total 80 rows are written and 40 are
    // counted.
    const auto add = [&rows](const char16_t* letter, int n) {
        for (int i = 0; i < n; ++i) {
            rows.append({QString::fromUtf16(letter), "А", {}});
            rows.append({QString::fromUtf16(letter), "Б", {}}); // continuation rows are not counted
        }
    };
    add(u"Е", 10);
    add(u"Т", 5);
    add(u"С", 20);
    add(u"З", 3);
    add(u"Ы", 2);
    positions(rows);
    NBStatistics s;
    ASSERT_TRUE(NBStatistics::Count(folder(), s));
    // The groups add up to the total: Е and Т give 10 + 5 = 15, С and З give 20 + 3 = 23, and Ы,
    // which is in neither group, leaves 2.
    EXPECT_EQ(s.Total, 40);
    EXPECT_EQ(s.EdRaszenki(), 15);
    EXPECT_EQ(s.Resursy(), 23);
    EXPECT_EQ(s.Others(), 2);
    // The places in ByLetter do not follow the alphabet: З is at 9, after Т at 8 and before С at
    // 11. Code that uses the array depends on these fixed numbers.
    EXPECT_EQ(s.ByLetter[0], 10);  // Е
    EXPECT_EQ(s.ByLetter[8], 5);   // Т
    EXPECT_EQ(s.ByLetter[11], 20); // С
    EXPECT_EQ(s.ByLetter[9], 3);   // З
}

} // namespace
