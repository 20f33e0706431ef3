// The position editor's lists and key conversion: the code edits' keyboard
// table, the determinant list of a determinants table and the unit look-ups.

#include "editor/TAddResursLists.h"

#include "core/DeclaredTable.h"
#include "core/WDbfFile.h"
#include "support/TestUi.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::u8;

// The function maps one character at a time: a Latin letter or sign goes to the Cyrillic letter of
// the same key, and whatever has no entry, such as "5", "-" or a letter already Cyrillic, passes
// through. The atStart flag also raises the case, so "к" becomes "К" there.
TEST(AddResursLists, KeysOfTheLatinLayoutBecomeTheCyrillicLettersOnTheSameKey)
{
    const struct {
        char16_t typed;
        bool atStart;
        const char* expected;
    } cases[] = {
        {u'a', true, "Ф"},  // the start is upper-cased first
        {u't', true, "Е"},  // a code of letter Е without switching the layout
        {u'a', false, "ф"}, // case kept elsewhere
        {u'Q', false, "Й"},  {u'm', false, "ь"}, {u'[', false, "х"}, {u']', false, "ъ"}, {u';', false, "ж"},
        {u'\'', false, "э"}, {u',', false, "б"}, {u'{', false, "Х"}, {u'}', false, "Ъ"}, {u':', false, "Ж"},
        {u'"', false, "Э"},  {u'.', false, "."}, // the full stop stays a full stop
        {u'>', false, "."},  {u'<', false, "<"}, {u'5', true, "5"},  {u'-', false, "-"}, {u'к', false, "к"},
        {u'к', true, "К"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(QChar(c.typed)).toStdString());
        EXPECT_EQ(QString(TAddResursLists::ConvertKeyToCyrillic(QChar(c.typed), c.atStart)), u8(c.expected));
    }
}

// Each test gets its own folder, which QTemporaryDir deletes together with the fixture; tables
// written by one test are not seen by another.
class AddResursListsTables : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(AddResursListsTables, TheDeterminantListNumbersItsRowsAndFindsTheLetterOfThePosition)
{
    // The stored numbers run from 1 while the list numbers its items from 0, so row "1" is shown
    // as "0: …".
    core_test::makeDeclaredTable(path("opred.dbf"), schema::TableId::Opred,
                                 {{{"OPR", "1"}, {"NAIM", core_test::oem(u8("Общестроительные"))}},
                                  {{"OPR", "2"}, {"NAIM", core_test::oem(u8("Земляные"))}},
                                  {{"OPR", "3"}, {"NAIM", core_test::oem(u8("Монтажные"))}}});
    const struct {
        const char* letter; // the position's OPR in Windows text; empty: creating
        // The index goes in as the current choice and comes out as the row of the letter. Letters
        // count from "Б": "Б" is 0 and "Г" is 2, while "Д" is past the three rows and "А" comes
        // before them, so both give -1. An empty letter leaves the index as it was.
        int before, after;
    } cases[] = {
        {"Б", 5, 0}, {"Г", 5, 2}, {"Д", 5, -1}, {" ", 1, -1}, {"А", 1, -1}, {"", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        QStringList items;
        int index = c.before;
        ASSERT_TRUE(TAddResursLists::ReadOpred(path("opred.dbf"), core_test::oem(u8(c.letter)), items, index));
        EXPECT_EQ(items, (QStringList{u8("0: Общестроительные"), u8("1: Земляные"), u8("2: Монтажные")}));
        EXPECT_EQ(index, c.after);
    }
    // A table that cannot be opened returns false and leaves both the list and the index
    // untouched, so the caller keeps what it had.
    QStringList items{QStringLiteral("kept")};
    int index = 3;
    EXPECT_FALSE(TAddResursLists::ReadOpred(path("missing.dbf"), core_test::oem(u8("Б")), items, index));
    EXPECT_EQ(items, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(index, 3);
}

TEST_F(AddResursListsTables, AUnitIsFoundByItsNameWhateverTheCaseAndAMissingNameGivesABlank)
{
    // The KEI codes are single control bytes, not digits, so they are compared as raw bytes below.
    core_test::makeDeclaredTable(
        path("ei.dbf"), schema::TableId::Ei1,
        {{{"KEI", "\x12"}, {"ED_IZ", core_test::oem(u8("м3"))}, {"ED_IZ_W", core_test::ansi(u8("м3"))}},
         {{"KEI", "\x13"}, {"ED_IZ", core_test::oem(u8("Т"))}, {"ED_IZ_W", core_test::ansi(u8("Т"))}},
         {{"KEI", "\x14"}, {"ED_IZ", core_test::oem(u8("шт"))}, {"ED_IZ_W", core_test::ansi(u8("шт"))}}});
    WDbfFile::TablePtr t;
    ASSERT_TRUE(WDbfFile().Open(t, path("ei.dbf"), 0));
    // The pairs hold the decoded name first and the KEI bytes second, in the order of the rows.
    const auto names = TAddResursLists::UnitNames(*t);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1].first, u8("Т"));
    EXPECT_EQ(names[1].second, QByteArray("\x13"));
    EXPECT_EQ(TAddResursLists::GetKeiByName(*t, u8("т")), QByteArray("\x13"));
    EXPECT_EQ(TAddResursLists::GetKeiByName(*t, u8("ШТ")), QByteArray("\x14"));
    // An unknown name gives one blank, not an empty array, so a test for emptiness would not
    // notice it.
    EXPECT_EQ(TAddResursLists::GetKeiByName(*t, u8("кг")), QByteArray(" "));
    // The search moves the cursor of the table it is given and, having found nothing, leaves it at
    // the end; a caller has to position the table again before reading a field.
    EXPECT_TRUE(t->Eof()) << "left after the last row";
    WDbfFile().Close(t);
}
