// The table of the older units editor on small planted tables: edits go to
// the file at once, in name order, with the backup beside it; the free key
// after the base key (never at or below it; "!" never a first byte); the
// purge of incomplete records; Cancel and No on closing put the backup back
// whole, and a backup that cannot be read keeps the table as it is.

#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"
#include "tabletools/TEditParamOldTable.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

using testing_support::readFile;
using testing_support::u8;

void plant(const QString& path, const QList<std::pair<QByteArray, QString>>& units, int keyWidth = 1, bool coot = false)
{
    QList<dbf::FieldDef> fields{{QStringLiteral("KEI"), 'C', keyWidth}, {QStringLiteral("ED_IZ"), 'C', 30}};
    if (coot)
        fields << dbf::FieldDef{QStringLiteral("ED_COOT"), 'C', 30};
    dbf::createTable(path, fields);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const auto& [key, name] : units) {
        t.Append();
        t.FieldByName("KEI").SetAsString(key);
        t.FieldByName("ED_IZ").SetAsString(CodePage::toOem(name));
        t.Post();
    }
    t.Close();
}

QStringList rows(const TEditParamOldTable& t)
{
    QStringList out;
    for (int r = 0; r < t.Count(); ++r)
        out << t.Name(r);
    return out;
}

// Every record of the file: key (hex) and name.
QStringList records(const QString& path)
{
    QStringList out;
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        out << QString::fromLatin1(t.FieldByName("KEI").AsString().toHex()) + u' ' +
                   CodePage::fromOem(t.FieldByName("ED_IZ").AsString()).trimmed();
    t.Close();
    return out;
}

class EditParamOldTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file(QStringLiteral("ei_1.dbf"));
        plant(path, {{"\x14", u8("тонна")}, {"\x12", u8("метр")}, {"\x15", u8("кг")}});
        before = readFile(path);
    }
    testing_support::ScopedScriptedUi ui;
    testing_support::TempDir dir;
    QString path;
    QByteArray before;
};

} // namespace

TEST_F(EditParamOldTable, EditsGoToTheFileAtOnceInNameOrder)
{
    TEditParamOldTable t;
    t.OpenTable(path);
    EXPECT_EQ(t.BackupPath(), dir.file(QStringLiteral("ei_1.~db")));
    EXPECT_EQ(readFile(t.BackupPath()), before);
    EXPECT_EQ(rows(t), (QStringList{u8("кг"), u8("метр"), u8("тонна")}));
    // The base key is кг's, 0x15: the next free one is 0x16, though 0x11 and
    // 0x13 are free below it.
    EXPECT_EQ(t.FindFreeKey(), QByteArray("\x16"));
    int at = -1;
    EXPECT_EQ(t.CommitName(-1, u8(" литр "), &at), TEditParamOldTable::Commit::Written);
    EXPECT_EQ(t.Name(at), u8("литр"));
    EXPECT_EQ(t.CommitName(-1, u8("метр")), TEditParamOldTable::Commit::Duplicate);
    EXPECT_EQ(t.CommitName(0, u8("кг")), TEditParamOldTable::Commit::Unchanged);
    EXPECT_EQ(t.CommitName(0, u8("г")), TEditParamOldTable::Commit::Written);
    EXPECT_TRUE(t.Modified());
    EXPECT_EQ(records(path), (QStringList{u8("14 тонна"), u8("12 метр"), u8("15 г"), u8("16 литр")}))
        << "written at once";
    EXPECT_EQ(readFile(t.BackupPath()), before);
}

TEST_F(EditParamOldTable, ThePurgeRemovesIncompleteRecordsAndAcceptKeepsTheRest)
{
    TEditParamOldTable t;
    t.OpenTable(path);
    t.CommitName(-1, TEditParamOldTable::kPlaceholder);
    t.CommitName(-1, u8("литр"));
    EXPECT_EQ(t.Count(), 5) << "the placeholder is written";
    t.Accept();
    EXPECT_EQ(records(path), (QStringList{u8("14 тонна"), u8("12 метр"), u8("15 кг"), u8("17 литр")}));
    EXPECT_FALSE(t.Modified());
    EXPECT_EQ(readFile(t.BackupPath()), readFile(path)) << "a fresh backup";
    t.Close(true);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("ei_1.~db"))));
}

// Incomplete records side by side are all purged: a deletion moves the
// cursor to the record after it, which is looked at too.
TEST_F(EditParamOldTable, ThePurgeRemovesIncompleteRecordsSideBySide)
{
    const QString file = dir.file(QStringLiteral("Ei9.dbf"));
    plant(file, {{"\x14", u8("тонна")},
                 {"\x16", QString()},
                 {"\x17", TEditParamOldTable::kPlaceholder},
                 {" ", u8("без ключа")},
                 {"\x15", u8("кг")},
                 {"\x18", QString()}});
    TEditParamOldTable t;
    t.OpenTable(file);
    t.Accept();
    EXPECT_EQ(records(file), (QStringList{u8("14 тонна"), u8("15 кг")}));
    t.Close(true);
}

// Opening and closing without an edit, with or without saving, writes
// nothing: the file keeps its bytes (its date of last update included).
TEST_F(EditParamOldTable, OpeningAndClosingLeavesTheFileByteForByte)
{
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save);
        dbf::setLastUpdate(path, QDate(2001, 2, 3));
        const QByteArray dated = readFile(path);
        TEditParamOldTable t;
        t.OpenTable(path);
        EXPECT_TRUE(t.Close(save));
        EXPECT_EQ(readFile(path), dated);
    }
}

TEST_F(EditParamOldTable, CancelAndNoOnClosingPutTheBackupBack)
{
    TEditParamOldTable t;
    t.OpenTable(path);
    t.DeleteRow(0);
    t.DeleteRow(0);
    t.Cancel();
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(rows(t), (QStringList{u8("кг"), u8("метр"), u8("тонна")}));
    t.CommitName(-1, u8("литр"));
    t.Close(false);
    EXPECT_EQ(readFile(path), before);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("ei_1.~db"))));
}

TEST_F(EditParamOldTable, ABackupThatCannotBeReadKeepsTheTable)
{
    TEditParamOldTable t;
    t.OpenTable(path);
    t.CommitName(-1, u8("литр"));
    const QByteArray edited = readFile(path);
    ASSERT_TRUE(QFile::remove(t.BackupPath()));
    ASSERT_TRUE(QDir().mkdir(t.BackupPath()));
    EXPECT_ANY_THROW(t.Cancel());
    EXPECT_EQ(readFile(path), edited) << "the table, not deleted first";
    QDir().rmdir(t.BackupPath());
}

TEST_F(EditParamOldTable, TheFreeKeyNeverAtOrBelowTheBaseKey)
{
    const struct {
        const char* name;
        int width;
        QList<std::pair<QByteArray, QString>> units;
        QByteArray key;
    } cases[] = {
        {"one byte after the base", 1, {{"\x30", u8("а")}, {"\x31", u8("б")}}, "\x32"},
        {"one byte, nothing above", 1, {{"\xFE", u8("а")}, {"\x11", u8("б")}}, ""},
        {"two bytes: the second advances", 2, {{"\x11\x11", u8("а")}, {"\x11\x12", u8("б")}}, "\x11\x13"},
        {"two bytes: the first advances, the second from 17", 2, {{"\x11\xFE", u8("а")}}, "\x12\x11"},
        {"two bytes: \"!\" is never a first byte", 2, {{"\x20\xFE", u8("а")}}, "\x22\x11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.file(QStringLiteral("Ei%1.dbf").arg(&c - cases));
        plant(file, c.units, c.width);
        TEditParamOldTable t;
        t.OpenTable(file);
        EXPECT_EQ(t.FindFreeKey(), c.key);
        t.Close(false);
    }
}

TEST_F(EditParamOldTable, TheCorrespondenceTextFollowsTheFileName)
{
    for (const auto& [name, written] :
         {std::pair{QStringLiteral("Ei1.dbf"), true}, {QStringLiteral("ei_9.dbf"), false}}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = dir.file(name);
        plant(file, {{"\x11", u8("м")}}, 1, true);
        TEditParamOldTable t;
        t.OpenTable(file);
        t.CommitName(0, u8("м2"));
        EXPECT_EQ(t.Correspondence(0), written ? u8("М2") : QString());
        t.Close(true);
        dbf::Table check;
        check.SetTableName(file);
        check.Open();
        check.First();
        EXPECT_EQ(CodePage::fromOem(check.FieldByName("ED_COOT").AsString()).trimmed(), written ? u8("М2") : QString());
        check.Close();
    }
}
