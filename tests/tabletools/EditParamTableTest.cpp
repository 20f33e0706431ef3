// The table of "Редактор единиц измерения" on small planted unit tables: the
// working copy carries every edit and the file changes only on Save or on a
// closing with saving; names stay unique (case-sensitive, the sentinel of the
// record being renamed included); new records take the next free key; Sort
// orders the copy only, so Undo brings the table back; a failed Sort leaves
// the copy and the file as they were; the correspondence text follows the
// file name; the find request's four modes.

#include "platform/base/CodePage.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/FailEachWrite.h"
#include "support/TestUi.h"
#include "tabletools/TEditParamTable.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using testing_support::readFile;
using testing_support::u8;

// One record to plant, written in list order. The name is encoded to OEM on the way in, and an
// empty one makes a record that has a key but no row in the table under test.
struct Unit {
    QByteArray kei;
    QString name;
    double kol = 0;
};

// KEI C2, ED_IZ C20 (OEM), ED_COOT C20 when asked, KOL N5.
void plantUnits(const QString& path, const QList<Unit>& units, bool coot = false, int keyWidth = 2)
{
    QList<dbf::FieldDef> fields{{QStringLiteral("KEI"), 'C', keyWidth}, {QStringLiteral("ED_IZ"), 'C', 20}};
    // ED_COOT is created but left unfilled, so text found there later was written by the table
    // under test.
    if (coot)
        fields << dbf::FieldDef{QStringLiteral("ED_COOT"), 'C', 20};
    fields << dbf::FieldDef{QStringLiteral("KOL"), 'N', 5};
    dbf::createTable(path, fields);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const Unit& u : units) {
        t.Append();
        t.FieldByName("KEI").SetAsString(u.kei);
        t.FieldByName("ED_IZ").SetAsString(CodePage::toOem(u.name));
        t.FieldByName("KOL").SetAsFloat(u.kol);
        t.Post();
    }
    // Closed before returning, because callers read the file's bytes or open it themselves
    // straight afterwards.
    t.Close();
}

// One record as read back from the file. A missing ED_COOT column and a blank one both give an
// empty coot, so comparing two of these cannot tell them apart.
struct Stored {
    QByteArray kei;
    QString name;
    QString coot;
    double kol = 0;
    bool operator==(const Stored&) const = default;
};
// Lets a failed comparison print the record; the key goes out in hex because bytes such as 0x11
// are control characters.
std::ostream& operator<<(std::ostream& os, const Stored& s)
{
    return os << s.kei.toHex().constData() << ' ' << s.name.toStdString() << '/' << s.coot.toStdString() << ' '
              << s.kol;
}

// Reads the file through a dbf::Table of its own, in record order, so it also shows records
// without a name, which names() does not list.
QList<Stored> storedUnits(const QString& path)
{
    QList<Stored> out;
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    // ED_COOT is optional in the planted files, so it is looked for with FindField before it is
    // read. The key is taken as stored, while the texts are decoded and trimmed of the field's
    // padding.
    for (t.First(); !t.Eof(); t.Next())
        out << Stored{t.FieldByName("KEI").AsString(), CodePage::fromOem(t.FieldByName("ED_IZ").AsString()).trimmed(),
                      t.FindField("ED_COOT") ? CodePage::fromOem(t.FieldByName("ED_COOT").AsString()).trimmed()
                                             : QString(),
                      t.FieldByName("KOL").AsFloat()};
    t.Close();
    return out;
}

// The rows in the order the table shows them; row numbers passed to CommitName and DeleteRows in
// these tests count in this list.
QStringList names(const TEditParamTable& t)
{
    QStringList out;
    for (int r = 0; r < t.Count(); ++r)
        out << t.Name(r);
    return out;
}

class EditParamTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file(QStringLiteral("ei_2.dbf"));
        // The keys are out of order on purpose: the last record holds 11 13, and 11 14 belongs to
        // the nameless record. A new key taken as the last record's plus one, or from the visible
        // rows alone, would collide with 11 14.
        plantUnits(path, {{"\x11\x11", u8("тонна"), 1},
                          {"\x11\x12", u8("метр"), 2},
                          {"\x11\x14", QString(), 3},
                          {"\x11\x13", u8("Штука"), 4}});
        before = readFile(path);
    }
    testing_support::ScopedScriptedUi ui;
    testing_support::TempDir dir;
    QString path;
    // The file's bytes as planted; comparing against them catches a change anywhere in the file,
    // not just in the fields.
    QByteArray before;
};

} // namespace

TEST_F(EditParamTable, EditsGoToTheWorkingCopyUntilSave)
{
    TEditParamTable t;
    t.OpenTable(path);
    EXPECT_EQ(names(t), (QStringList{u8("тонна"), u8("метр"), u8("Штука")})) << "a record without a name is no row";
    EXPECT_TRUE(t.WorkCopy().startsWith(TBackUp::Folder()));
    EXPECT_TRUE(t.NoCorrespondence());
    EXPECT_FALSE(t.Modified());

    // The cases share one table and run in order, so those that must change nothing come first.
    // Once row 0 is renamed to "т", committing "тонна" there would no longer be Unchanged. Row -1
    // asks for a new record.
    const struct {
        const char* name;
        int row;
        const char* text;
        TEditParamTable::Commit result;
    } cases[] = {
        {"its own name", 0, "тонна", TEditParamTable::Commit::Unchanged},
        {"its own name with blanks", 0, "  тонна ", TEditParamTable::Commit::Unchanged},
        {"only blanks", 0, "   ", TEditParamTable::Commit::Unchanged},
        {"the placeholder", 0, "<введите значение...>", TEditParamTable::Commit::Unchanged},
        {"another record's name", 0, "метр", TEditParamTable::Commit::Duplicate},
        {"the sentinel", 0, "~~~~~tMP~TExT~~~", TEditParamTable::Commit::Duplicate},
        {"a new record with a name there is", -1, "Штука", TEditParamTable::Commit::Duplicate},
        {"another case is another name", 2, "штука", TEditParamTable::Commit::Written},
        {"a rename, trimmed", 0, " т ", TEditParamTable::Commit::Written},
        {"a new record", -1, "км", TEditParamTable::Commit::Written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.CommitName(c.row, u8(c.text)), c.result);
    }
    EXPECT_TRUE(t.Modified());
    // Renames keep their rows and the new record goes to the end, with the nameless record still
    // not counted.
    EXPECT_EQ(names(t), (QStringList{u8("т"), u8("метр"), u8("штука"), u8("км")}));
    EXPECT_EQ(readFile(path), before) << "the file untouched before Save";

    t.Save();
    EXPECT_FALSE(t.Modified());
    // The new record takes the first gap of the keys: 11 11 … 11 14 used, 11 15.
    EXPECT_EQ(storedUnits(path), (QList<Stored>{{"\x11\x11", u8("т"), {}, 1},
                                                {"\x11\x12", u8("метр"), {}, 2},
                                                {"\x11\x14", QString(), {}, 3},
                                                {"\x11\x13", u8("штука"), {}, 4},
                                                {"\x11\x15", u8("км"), {}, 0}}));
    // The path is kept before Close, since WorkCopy() is empty afterwards and the deleted copy
    // could not be checked.
    const QString copy = t.WorkCopy();
    t.Close(false);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(t.WorkCopy(), QString());
}

TEST_F(EditParamTable, UndoAndClosingWithoutSavingBringTheFileBack)
{
    TEditParamTable t;
    t.OpenTable(path);
    const QString copy = t.WorkCopy();
    t.CommitName(0, u8("кг"));
    // Both numbers refer to the list as it stands before the deletion. Removing row 1 first moves
    // "Штука" from row 2 to row 1, so taking the numbers one after another without allowing for
    // that shift would miss it.
    t.DeleteRows({1, 2});
    EXPECT_EQ(names(t), QStringList{u8("кг")});
    t.Undo();
    EXPECT_FALSE(t.Modified());
    EXPECT_EQ(names(t), (QStringList{u8("тонна"), u8("метр"), u8("Штука")}));
    EXPECT_EQ(readFile(copy), before) << "the file's bytes in the copy again";
    // A fresh edit after Undo, so that closing without saving has something to discard.
    t.CommitName(-1, u8("шт"));
    t.Close(false);
    EXPECT_EQ(readFile(path), before);
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(EditParamTable, SortOrdersTheCopyOnlySoUndoBringsTheTableBack)
{
    TEditParamTable t;
    t.OpenTable(path);
    // Undo has to drop this added record as well as the new order, so both kinds of change are in
    // the copy at once.
    t.CommitName(-1, u8("ар"));
    t.Sort();
    // Stored bytes in OEM: Ш (0x98) before а (0xA0), м (0xAC), т (0xE2); the
    // empty name first.
    EXPECT_EQ(names(t), (QStringList{u8("Штука"), u8("ар"), u8("метр"), u8("тонна")}));
    EXPECT_TRUE(t.Modified()) << "the copy differs from the file";
    EXPECT_EQ(readFile(path), before) << "Sort leaves the file alone";
    t.Undo();
    EXPECT_EQ(names(t), (QStringList{u8("тонна"), u8("метр"), u8("Штука")}));
    EXPECT_EQ(readFile(path), before);

    // Sorted again from the restored table and saved this time. KOL was planted as 1, 2, 3, 4 and
    // comes back as 3, 4, 2, 1, which shows that keys and amounts moved together with the names.
    t.Sort();
    t.Save();
    EXPECT_EQ(storedUnits(path), (QList<Stored>{{"\x11\x14", QString(), {}, 3},
                                                {"\x11\x13", u8("Штука"), {}, 4},
                                                {"\x11\x12", u8("метр"), {}, 2},
                                                {"\x11\x11", u8("тонна"), {}, 1}}))
        << "every field goes with its record";
}

TEST_F(EditParamTable, AFailedSortLeavesTheCopyAndTheFileAsTheyWere)
{
    TEditParamTable t;
    t.OpenTable(path);
    const QString copy = t.WorkCopy();
    // The first function gives the bytes that a failed attempt must leave alone, here both the
    // file and the working copy. The second makes the attempt and tells whether it went through.
    // The same table object is used for every attempt, so it must remain usable after a failure.
    testing_support::failEachWrite(
        [&] {
            return testing_support::FileBytes{{path, readFile(path)}, {copy, readFile(copy)}};
        },
        [&] {
            try {
                t.Sort();
                return true;
            } catch (const std::exception&) {
                // The rows held in memory must match the unsorted copy again, not a half-finished
                // order.
                EXPECT_EQ(names(t), (QStringList{u8("тонна"), u8("метр"), u8("Штука")})) << "read again";
                return false;
            }
        });
    // The sort that finally went through: Штука, метр, тонна by their OEM bytes. Without a Save
    // the file still has its planted bytes.
    EXPECT_EQ(names(t), (QStringList{u8("Штука"), u8("метр"), u8("тонна")}));
    EXPECT_EQ(readFile(path), before);
    // Hidden files are listed too, so a leftover with a hidden name would also be found.
    for (const QString& name : QDir(TBackUp::Folder()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(dbf::isEngineTempFile(name)) << "no sorted table left behind: " << name.toStdString();
}

TEST_F(EditParamTable, TheCorrespondenceTextFollowsTheFileName)
{
    // An underscore in the folder's name must not count: my_bases/Ei1.dbf gets the text, while
    // ei_1.dbf in a plain folder does not. Testing the whole path instead of the file name would
    // fail the second case.
    const QString withUnderscoreFolder = dir.path() + QStringLiteral("/my_bases");
    QDir().mkpath(withUnderscoreFolder);
    const struct {
        QString path;
        bool written;
    } cases[] = {
        {dir.file(QStringLiteral("Ei1.dbf")), true},
        {withUnderscoreFolder + QStringLiteral("/Ei1.dbf"), true},
        {dir.file(QStringLiteral("ei_1.dbf")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The column is there in all three cases, so an empty text for ei_1.dbf comes from its
        // name and not from a missing field.
        plantUnits(c.path, {{"\x11\x11", u8("м")}}, true);
        TEditParamTable t;
        t.OpenTable(c.path);
        EXPECT_EQ(t.NoCorrespondence(), !c.written);
        // One rename and one new record, as both have to fill the text, which is the name in
        // capitals: "м2" gives "М2".
        t.CommitName(0, u8("м2"));
        t.CommitName(-1, u8("куб.м"));
        t.Close(true);
        const QList<Stored> stored = storedUnits(c.path);
        // Stops here on a wrong count, because the next lines index both records.
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored[0].coot, c.written ? u8("М2") : QString());
        EXPECT_EQ(stored[1].coot, c.written ? u8("КУБ.М") : QString());
    }
}

TEST_F(EditParamTable, NoFreeKeyWritesNothing)
{
    const QString full = dir.file(QStringLiteral("ei_full.dbf"));
    QList<Unit> units;
    // Uses up the one-byte keys from 17 to 255 except the blank, 32: 239 values less one gives the
    // 238 rows expected below.
    for (int b = 17; b <= 255; ++b) {
        if (b != 32)
            units << Unit{QByteArray(1, char(b)), QStringLiteral("u%1").arg(b)};
    }
    plantUnits(full, units, false, 1);
    TEditParamTable t;
    t.OpenTable(full);
    EXPECT_EQ(t.Count(), 238);
    // The name is new, so the refusal comes from the keys and not from a duplicate; the count and
    // Modified() then show that no half-made record stays behind.
    EXPECT_EQ(t.CommitName(-1, u8("новая")), TEditParamTable::Commit::NoFreeKey);
    EXPECT_EQ(t.Count(), 238);
    EXPECT_FALSE(t.Modified());
}

// Matches is called without a table, so no fixture or file is needed.
TEST(EditParamTableFind, TheFourModesOfARequest)
{
    // Whole or part, crossed with case or no case. The last entry checks that the text is taken
    // literally: with the dot as a wildcard, "шт." would match the "Шту" of "Штука".
    const struct {
        const char* name;
        const char* text;
        bool whole;
        bool matchCase;
        bool matches;
    } cases[] = {
        {"Штука", "Штука", true, true, true},  {"Штука", "штука", true, true, false},
        {"Штука", "штука", true, false, true}, {"Штука", "Штук", true, false, false},
        {"Штука", "тук", false, true, true},   {"Штука", "ШТУК", false, true, false},
        {"Штука", "ШТУК", false, false, true}, {"Штука", "шт.", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.whole ? " whole" : "") + (c.matchCase ? " case" : ""));
        EXPECT_EQ(TEditParamTable::Matches(u8(c.name), u8(c.text), c.whole, c.matchCase), c.matches);
    }
}

TEST_F(EditParamTable, AFailedSaveKeepsTheTableAndTheEdits)
{
    TEditParamTable t;
    t.OpenTable(path);
    t.CommitName(-1, u8("км"));
    // Here the file alone must keep its bytes on a failure. The edit is made once, before the
    // attempts, so each retry depends on the copy still holding it.
    testing_support::failEachWrite(
        [&] {
            return testing_support::FileBytes{{path, readFile(path)}};
        },
        [&] {
            try {
                return t.Save();
            } catch (const std::exception&) {
                EXPECT_TRUE(t.Modified()) << "the edit is kept for another Save";
                EXPECT_EQ(t.Name(t.Count() - 1), u8("км"));
                return false;
            }
        });
    EXPECT_FALSE(t.Modified());
    // The record is stored once under 11 15, the key after the highest one in use, however many
    // attempts failed before.
    EXPECT_EQ(storedUnits(path).back(), (Stored{"\x11\x15", u8("км"), {}, 0}));
    t.Close(false);
}
