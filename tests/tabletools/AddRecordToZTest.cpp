// The missing price rows against the edge cases of their job on demo bases G
// and M: only the main rows of o_poz count, a position keeps the row it has
// and a missing one is added once, the unit fields hold the code of the blank
// unit (Ei1.dbf, or Ei2.dbf in a base of kind "M"), and a run with nothing to
// add writes no protocol.

#include "core/OpenBase.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "regions/TAddRecordToZ.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class AddRecordToZ : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
        log = root + QStringLiteral("/protocol.txt");
    }
    // The key of the first main row of o_poz; with `rost`, that row's ROST
    // becomes it.
    QByteArray firstPosition(const QByteArray& rost = {}, const QByteArray& tip = {})
    {
        dbf::Table t;
        t.SetTableName(folder + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("ROST").AsString() == "\x80" && (tip.isEmpty() || t.FieldByName("TIP").AsString() == tip))
                break;
        QByteArray key;
        for (const char* f : {"TIP", "SBOR", "TABL", "POZ"})
            key += t.FieldByName(f).AsString().leftJustified(t.FieldByName(f).Def().width, ' ');
        if (!rost.isEmpty()) {
            t.Edit();
            t.FieldByName("ROST").SetAsString(rost);
            t.Post();
        }
        return key;
    }
    // Deletes the rows of the key from every price file; how many.
    int deletePriceRows(const QByteArray& key)
    {
        int deleted = 0;
        for (const QString& name : QDir(folder + QStringLiteral("/ZEN")).entryList({QStringLiteral("z_poz_?.dbf")})) {
            dbf::Table t;
            t.SetTableName(folder + QStringLiteral("/ZEN/") + name);
            t.Open();
            for (t.First(); !t.Eof();) {
                QByteArray k;
                for (const char* f : {"TIP", "SBOR", "TABL", "POZ"})
                    k += t.FieldByName(f).AsString().leftJustified(t.FieldByName(f).Def().width, ' ');
                if (k == key) {
                    t.Delete();
                    ++deleted;
                } else {
                    t.Next();
                }
            }
        }
        return deleted;
    }
    int runJob()
    {
        TAddRecordToZ job(*form);
        job.Open(folder, QStringLiteral("G"));
        job.SetLogFile(true, log);
        job.Run();
        job.SaveLog();
        return job.Added();
    }

    QString folder;
    QString log;
};

// A position whose price row is gone gets one back only while its first row
// is a main row ("А"); with "Я" there it is not considered.
TEST_F(AddRecordToZ, OnlyMainRowsOfThePositionsCount)
{
    struct Case {
        QByteArray rost; // empty: left "А"
        int added;
    } cases[] = {{{}, 1}, {"\x9F", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rost.toHex().toStdString());
        QFile::remove(log);
        MainWindowState& state = part<MainWindowState>();
        const auto parked = state.Base.CloseBaseTables();
        const QByteArray key = firstPosition(c.rost);
        ASSERT_GT(deletePriceRows(key), 0);
        EXPECT_EQ(runJob(), c.added);
        EXPECT_EQ(QFileInfo::exists(log), c.added > 0) << "a protocol only with lines";
        state.Base.ReopenBaseTables(parked);
    }
}

TEST_F(AddRecordToZ, AnEmptyPositionsTableAddsNothingAndWritesNoProtocol)
{
    MainWindowState& state = part<MainWindowState>();
    const auto parked = state.Base.CloseBaseTables();
    ASSERT_GT(deletePriceRows(firstPosition()), 0); // a position without its row, were it considered
    {
        dbf::Table t;
        t.SetTableName(folder + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof();)
            t.Delete();
    }
    EXPECT_EQ(runJob(), 0);
    EXPECT_FALSE(QFileInfo::exists(log));
    state.Base.ReopenBaseTables(parked);
}

// A position that has its row keeps it and one whose rows are gone gets one
// row in the price file of its kind; a second run adds nothing and writes no
// byte.
TEST_F(AddRecordToZ, OnlyTheMissingRowIsAddedAndOnlyOnce)
{
    MainWindowState& state = part<MainWindowState>();
    const auto parked = state.Base.CloseBaseTables();
    const QByteArray key = firstPosition();
    ASSERT_GT(deletePriceRows(key), 0);
    const auto before = testing_support::BaseSnapshot::Take(folder);
    EXPECT_EQ(runJob(), 1);
    const auto after = testing_support::BaseSnapshot::Take(folder);
    const auto changed = testing_support::CompareSnapshots(before, after);
    ASSERT_EQ(changed.size(), 1u) << testing_support::Describe(changed).toStdString();
    EXPECT_TRUE(changed[0].field.isEmpty()) << "a record added";
    EXPECT_TRUE(changed[0].before.isEmpty());
    EXPECT_TRUE(changed[0].table.startsWith(QStringLiteral("zen/z_poz_"))) << changed[0].table.toStdString();
    const auto& table = after.table(changed[0].table);
    EXPECT_EQ(table.recordsWith({"TIP", "SBOR", "TABL", "POZ"}, key).size(), 1u);

    QFile::remove(log);
    const auto files = testing_support::BaseSnapshot::Take(folder);
    EXPECT_EQ(runJob(), 0);
    EXPECT_TRUE(testing_support::CompareSnapshots(files, testing_support::BaseSnapshot::Take(folder)).empty());
    EXPECT_FALSE(QFileInfo::exists(log));
    state.Base.ReopenBaseTables(parked);
}

// The unit fields of an added row hold the code of the unit of blank name in
// Ei1.dbf: empty when it has none (as the demo base), else that code.

TEST_F(AddRecordToZ, TheUnitFieldsHoldTheCodeOfTheBlankUnit)
{
    for (const QByteArray& kei : {QByteArray(), QByteArray("77")}) {
        SCOPED_TRACE(kei.toStdString());
        MainWindowState& state = part<MainWindowState>();
        const auto parked = state.Base.CloseBaseTables();
        if (!kei.isEmpty()) {
            QDirIterator it(folder, {QStringLiteral("ei1.dbf")}, QDir::Files, QDirIterator::Subdirectories);
            ASSERT_TRUE(it.hasNext());
            dbf::Table units;
            units.SetTableName(it.next());
            units.Open();
            units.Append();
            units.FieldByName("KEI").SetAsString(kei);
            units.Post();
        }
        const QByteArray key = firstPosition({}, "\x85"); // "Е": z_poz_e.dbf, which has MAS_KEI
        ASSERT_GT(deletePriceRows(key), 0);
        const auto before = testing_support::BaseSnapshot::Take(folder);
        EXPECT_EQ(runJob(), 1);
        const auto after = testing_support::BaseSnapshot::Take(folder);
        const auto changed = testing_support::CompareSnapshots(before, after);
        ASSERT_EQ(changed.size(), 1u);
        const auto& table = after.table(changed[0].table);
        const auto rows = table.recordsWith({"TIP", "SBOR", "TABL", "POZ"}, key);
        ASSERT_EQ(rows.size(), 1u);
        int units = 0;
        for (qsizetype i = 0; i < table.fields.size(); ++i)
            if (table.fields[i].toUpper().contains("_KEI")) {
                ++units;
                EXPECT_EQ(rows[0]->at(i).trimmed(), kei) << table.fields[i].toStdString();
            }
        EXPECT_GT(units, 0);
        state.Base.ReopenBaseTables(parked);
    }
}

// A base of kind "M" takes its empty unit from Ei2.dbf, never from Ei1.dbf.
class AddRecordToZKindM : public testing_support::DemoBaseFixture {};

TEST_F(AddRecordToZKindM, TheEmptyUnitComesFromEi2)
{
    open('M');
    MainWindowState& state = part<MainWindowState>();
    const QString folder = StoredPath::withoutSlash(StoredPath::resolve(state.Install.PathNB));
    const auto parked = state.Base.CloseBaseTables();
    const auto unitsFile = [&folder](const QString& name) {
        QDirIterator it(folder, {name}, QDir::Files);
        return it.hasNext() ? it.next() : QString();
    };
    const auto addBlankUnit = [](const QString& path, const QByteArray& kei) {
        dbf::Table units;
        units.SetTableName(path);
        units.Open();
        units.Append();
        units.FieldByName("KEI").SetAsString(kei);
        units.Post();
    };
    const QString ei2 = unitsFile(QStringLiteral("ei2.dbf"));
    ASSERT_FALSE(ei2.isEmpty());
    TAddRecordToZ job(*form);
    job.Open(folder, state.Install.TipNB);
    ASSERT_TRUE(job.GetEmptyUnitKei().isEmpty()) << "the demo base has no blank unit";
    // The base's Ei1.dbf beside it given a blank unit: not read.
    const QString ei1 = unitsFile(QStringLiteral("ei1.dbf"));
    ASSERT_FALSE(ei1.isEmpty());
    ASSERT_NE(ei1, ei2);
    addBlankUnit(ei1, "55");
    EXPECT_TRUE(job.GetEmptyUnitKei().isEmpty());
    addBlankUnit(ei2, "77");
    EXPECT_EQ(job.GetEmptyUnitKei(), QStringLiteral("77"));
    state.Base.ReopenBaseTables(parked);
}

} // namespace
