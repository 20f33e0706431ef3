// The removal of unused records on copies of demo base G made with the
// planted faults, and rows planted here for the kinds the generator does not
// plant. Expected deletions: the rows planted (one each, named below) and
// what golden/unused_records.py counts with dbfread on the generated base:
//   0x1000 o_poz 1 (the position whose only row is "Я"), 0x0001 n_knig 3
//   ("Е98", "Е99" twice), 0x0002 n_tabl 2 (the node whose parent has no row,
//   the table "Е01-01-099"; the cycle of two stays), 0x8100 z_poz_c 2,
//   z_poz_l 1, z_poz_x 2, 0x0040 ei_1 3, ei_2 1 (units no contents row
//   names) and the unit protocol of golden/unused_units.txt.

#include "checks/DeleteUnusedRecords.h"
#include "checks/MaintenanceJobs.h"
#include "collections/Protocols.h"
#include "collections/TForm1Sbornik.h"
#include "contentsjobs/DelUnusedRecordModule.h"
#include "contentsjobs/InstallContentsJobs.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace unused_records_test {

using testing_support::BaseSnapshot;
using testing_support::FileBytes;
using testing_support::RecordDifference;

QByteArray oem(const char16_t* text)
{
    return CodePage::toOem(QString::fromUtf16(text));
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

FileBytes filesUnder(const QString& folder)
{
    FileBytes files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = bytesOf(path);
    }
    return files;
}

// Appends to the table a copy of its first record that `from` accepts, with
// the fields of `set` changed.
void appendCopy(const QString& path, const std::function<bool(dbf::Table&)>& from,
                const std::map<QByteArray, QByteArray>& set)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    QList<QByteArray> values;
    for (t.First(); !t.Eof() && values.isEmpty(); t.Next())
        if (from(t))
            for (int i = 0; i < t.FieldCount(); ++i)
                values << t.Fields(i)->AsString();
    ASSERT_FALSE(values.isEmpty()) << path.toStdString();
    t.Append();
    for (int i = 0; i < t.FieldCount(); ++i)
        t.Fields(i)->SetAsString(values[i]);
    for (const auto& [field, value] : set)
        t.FieldByName(QString::fromLatin1(field)).SetAsString(value);
    t.Post();
    t.Close();
}

const auto any = [](dbf::Table&) { return true; };

// The table node the copies in n_tabl are made of: the last table node whose
// KEI_1 is set (a node positions are bound to).
bool tableNode(dbf::Table& t)
{
    return t.FieldByName("VID").AsString() == "T" && !t.FieldByName("KEI_1").IsNull() &&
           t.FieldByName("ROST").AsString() == "\x80" && !t.FieldByName("ID").AsString().endsWith("999");
}

// The records of each table, whole, as a multiset.
using Records = std::map<QString, std::multiset<QList<QByteArray>>>;
Records recordsOf(const BaseSnapshot& snapshot)
{
    Records records;
    for (const auto& [path, table] : snapshot.tables)
        records[path].insert(table.records.begin(), table.records.end());
    return records;
}

// The records removed from before to after, table by table; fails on a
// record that was added or changed.
Records removedRecords(const BaseSnapshot& before, const BaseSnapshot& after)
{
    Records removed;
    const Records a = recordsOf(before), b = recordsOf(after);
    for (const auto& [path, records] : a) {
        const auto& left = b.count(path) ? b.at(path) : std::multiset<QList<QByteArray>>();
        std::multiset<QList<QByteArray>> gone, added;
        std::set_difference(records.begin(), records.end(), left.begin(), left.end(), std::inserter(gone, gone.end()));
        std::set_difference(left.begin(), left.end(), records.begin(), records.end(),
                            std::inserter(added, added.end()));
        EXPECT_TRUE(added.empty()) << path.toStdString() << ": records added or changed";
        if (!gone.empty())
            removed[path] = gone;
    }
    return removed;
}

// "table=count" of the removed records, by table.
QStringList countsOf(const Records& removed)
{
    QStringList out;
    for (const auto& [path, records] : removed)
        out << QStringLiteral("%1=%2").arg(path).arg(records.size());
    return out;
}

class UnusedRecords : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = true;
        make('G');
        base = root + QStringLiteral("/NB/DEMO_G");
        plant();
        protocol = root + QStringLiteral("/protocol.txt");
    }

    // One row for each kind the generator does not plant.
    void plant()
    {
        const QString nt = base + QStringLiteral("/ZEN/n_tabl.dbf");
        appendCopy(nt, tableNode, {{"ID", ""}});                                            // 0x0004
        appendCopy(nt, tableNode, {{"TABL", QByteArray("\x11\x11")}, {"ROST", oem(u"Т")}}); // 0x0008
        appendCopy(nt, tableNode, {{"TIP", oem(u"С")}});                                    // 0x0200
        appendCopy(base + QStringLiteral("/n_poz.dbf"), any,
                   {{"KOD_NAIM", "\xFD\xFD\xFD"}, {"NAIM", oem(u"Префикс без позиций")}}); // 0x0010
        const QString sostav = base + QStringLiteral("/ZEN/sostav.dbf");
        const auto withNorm = [](dbf::Table& t) { return !t.FieldByName("NORM").IsNull(); };
        appendCopy(sostav, withNorm, {{"TABL", "V^9"}, {"NORM", ""}});   // the table "Е01-01-099": no base row
        appendCopy(sostav, withNorm, {{"NORM", oem(u"Е01-01-002-99")}}); // a norm without a base row
        appendCopy(sostav, withNorm, {{"NORM", oem(u"абв")}});           // no code: kept
        const std::map<QByteArray, QByteArray> noPosition{{"POZ", "\xEE\xEE "}};
        appendCopy(base + QStringLiteral("/ZEN/r_poz_c.dbf"), any, noPosition); // 0x0080
        appendCopy(base + QStringLiteral("/UKRUP/Limit.dbf"), any, noPosition); // 0x4000
        {
            dbf::Table t; // 0x0400: the demo's r_zamena is empty
            t.SetTableName(base + QStringLiteral("/ZEN/r_zamena.dbf"));
            t.Open();
            t.Append();
            t.FieldByName("TIP").SetAsString(oem(u"Е"));
            t.FieldByName("SBOR").SetAsString("\x11\x11V");
            t.FieldByName("TABL").SetAsString("VU1");
            t.FieldByName("POZ").SetAsString("\xEE\xEE ");
            t.Post();
        }
    }

    // Runs the job on a fresh copy of the planted base; the changes.
    Records runOnCopy(std::uint32_t options)
    {
        QTemporaryDir copy;
        EXPECT_TRUE(CopyFilesByMask(base, copy.path(), false, QString()));
        for (const char* sub : {"ZEN", "UKRUP"}) {
            QDir(copy.path()).mkdir(QString::fromLatin1(sub));
            EXPECT_TRUE(CopyFilesByMask(base + u'/' + QLatin1String(sub), copy.path() + u'/' + QLatin1String(sub),
                                        false, QString()));
        }
        const BaseSnapshot before = BaseSnapshot::Take(copy.path());
        QFile::remove(protocol);
        lastDeleted = run(copy.path(), options);
        return removedRecords(before, BaseSnapshot::Take(copy.path()));
    }

    // The records the job says it deleted.
    int run(const QString& folder, std::uint32_t options)
    {
        DelUnusedRecordModule job(*part<MainWindowState>().CommonDll, feedback);
        job.Open(folder, QStringLiteral("G"));
        job.SetOptions(options);
        job.SetLogFile(true, protocol);
        job.Run();
        return job.DeletedRecords();
    }
    int lastDeleted = -1;

    QString base;
    QString protocol;
    ui::SilentFeedback feedback;
};

TEST_F(UnusedRecords, EachOptionDeletesTheRowsPlantedForIt)
{
    const struct Case {
        std::uint32_t bits;
        QStringList removed;
    } cases[] = {
        {0x0001, {"zen/n_knig.dbf=3"}},
        {0x0002, {"zen/n_tabl.dbf=2"}},
        {0x0004, {"zen/n_tabl.dbf=1"}},
        {0x0008, {"zen/n_tabl.dbf=1"}},
        {0x0010, {"n_poz.dbf=1"}},
        {0x0020, {"zen/sostav.dbf=2"}},
        {0x0040, {"ei_1.dbf=3", "ei_2.dbf=1"}},
        {0x0080, {"zen/r_poz_c.dbf=1"}},
        {0x8100, {"zen/z_poz_c.dbf=2", "zen/z_poz_l.dbf=1", "zen/z_poz_x.dbf=2"}},
        {0x0200, {"zen/n_tabl.dbf=1"}},
        {0x0400, {"zen/r_zamena.dbf=1"}},
        {0x0800, {}}, // no resursy0.dbf in a base of kind G
        {0x1000, {"zen/o_poz.dbf=1"}},
        {0x2000, {}}, // no resursy.dbf
        {0x4000, {"ukrup/limit.dbf=1"}},
    };
    Records union_;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("0x%1").arg(c.bits, 4, 16, QLatin1Char('0')).toStdString());
        const Records removed = runOnCopy(c.bits);
        EXPECT_EQ(countsOf(removed), c.removed);
        int records = 0;
        for (const auto& [path, numbers] : removed)
            records += int(numbers.size());
        EXPECT_EQ(lastDeleted, records) << "the count the closing box gives";
        for (const auto& [path, records] : removed)
            union_[path].insert(records.begin(), records.end());
    }
    // Every option at once removes what the options removed one by one.
    EXPECT_EQ(countsOf(runOnCopy(0xFFFF)), countsOf(union_));
    EXPECT_EQ(runOnCopy(0xFFFF), union_);
}

TEST_F(UnusedRecords, TheUnitProtocolNamesTheTablesWithAMissingUnit)
{
    runOnCopy(0x0040);
    EXPECT_EQ(bytesOf(protocol),
              bytesOf(testing_support::sourceDir() + QStringLiteral("/tests/contentsjobs/golden/unused_units.txt")));
    // A norm that does not split is kept and named; with the units, after them.
    runOnCopy(0x0060);
    EXPECT_EQ(bytesOf(protocol), CodePage::toAnsi(u"абв код норматива не распознан\r\n") +
                                     bytesOf(testing_support::sourceDir() +
                                             QStringLiteral("/tests/contentsjobs/golden/unused_units.txt")));
}

TEST_F(UnusedRecords, NoOptionsTouchNothingAndTheUnitOptionReadsNoPositions)
{
    QTemporaryDir copy;
    ASSERT_TRUE(CopyFilesByMask(base, copy.path(), false, QString()));
    QDir(copy.path()).mkdir(QStringLiteral("ZEN"));
    ASSERT_TRUE(CopyFilesByMask(base + QStringLiteral("/ZEN"), copy.path() + QStringLiteral("/ZEN"), false,
                                QStringLiteral("dbf")));
    const FileBytes files = filesUnder(copy.path());
    run(copy.path(), 0);
    EXPECT_EQ(filesUnder(copy.path()), files);
    EXPECT_FALSE(QFile::exists(protocol));

    // Without o_poz (and without UKRUP) the unit option alone still runs.
    ASSERT_TRUE(QFile::remove(copy.path() + QStringLiteral("/ZEN/o_poz.dbf")));
    run(copy.path(), 0x0040);
    EXPECT_EQ(bytesOf(protocol),
              bytesOf(testing_support::sourceDir() + QStringLiteral("/tests/contentsjobs/golden/unused_units.txt")));
    EXPECT_THROW(run(copy.path(), 0x0041), EBaseLocExcept) << "the other options need o_poz";
}

TEST_F(UnusedRecords, FoldersAndFieldsThatAreMissingAreNamed)
{
    DelUnusedRecordModule job(*part<MainWindowState>().CommonDll, feedback);
    try {
        job.Open(root + QStringLiteral("/NB/NONE"), QStringLiteral("G"));
        ADD_FAILURE();
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Не найдена директория баз данных:\n") + root + QStringLiteral("/NB/NONE"));
    }
}

// The window's command over the installed jobs: two lines ticked, the base
// open again, the protocol shown, one undo step; each failed write leaves the
// base as it was.
class UnusedRecordsCommand : public UnusedRecords {
protected:
    void SetUp() override
    {
        UnusedRecords::SetUp();
        openCollection(0);
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
        world->provide<Protocols>(protocols);
        InstallContentsJobs(*world);
    }
    void TearDown() override
    {
        dbf::stopChangeLog();
        part<CopyPasteState>().UndoState.Logs.clear();
        part<CopyPasteState>().UndoState.WalkLog.reset();
        UnusedRecords::TearDown();
    }
    // `done`: the closing box expected, when given.
    TForm1DeleteUnusedRecords::Outcome command(const QList<int>& lines, const QString& done = {})
    {
        choice.answer = lines;
        ui.messages.expect(TForm1DeleteUnusedRecords::kQuestion, ui::MsgResult::Yes);
        if (!done.isEmpty())
            ui.messages.expect(done);
        const basegen::Collection c = plan.collections.at(0);
        dialogs.sbornikAnswers.append([this, c] { return TForm1Sbornik(*form).SelectSbornik(c.tip, c.sbor); });
        return deleting().DeleteNoUsedRecordsItem1Click(choice);
    }
    // The command handed the jobs the contents jobs' install provides.
    TForm1DeleteUnusedRecords deleting()
    {
        return {*form, view, *controls, protocols, openingPorts(), &part<PortTable>().Get<MaintenanceJobs>()};
    }

    class Choice final : public DeleteUnusedRecordsDialogPort {
    public:
        bool runDeleteUnusedRecords(const QString&, const QStringList&, const QList<int>&, QList<int>& ticked) override
        {
            ticked = answer;
            return true;
        }
        QList<int> answer;
    } choice;
    testing_support::RecordingProtocols protocols;
    TForm1UndoSnapshots* undo = nullptr;
};

TEST_F(UnusedRecordsCommand, TwoLinesTickedDeleteTheirRowsAsOneUndoStep)
{
    ASSERT_TRUE(deleting().Available());
    MainWindowState& state = part<MainWindowState>();
    const FileBytes files = filesUnder(base);
    const BaseSnapshot before = BaseSnapshot::Take(base);
    const int changes = state.ChangeCount;

    // The closing box: 3 + 1 + 3 records, as counted below.
    EXPECT_EQ(command({0, 6}, QStringLiteral("Удаление неиспользуемых записей закончено. Удалено записей: 7.")),
              TForm1DeleteUnusedRecords::Outcome::Done); // 0x0001, 0x0040
    EXPECT_EQ(countsOf(removedRecords(before, BaseSnapshot::Take(base))),
              (QStringList{"ei_1.dbf=3", "ei_2.dbf=1", "zen/n_knig.dbf=3"}));
    EXPECT_EQ(bytesOf(state.ProtocolFile()),
              bytesOf(testing_support::sourceDir() + QStringLiteral("/tests/contentsjobs/golden/unused_units.txt")));
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    EXPECT_TRUE(state.O_POZ_Table.Active());
    EXPECT_EQ(state.ChangeCount, changes + 1);

    undo->UndoItem1Click();
    EXPECT_EQ(filesUnder(base), files);
}

// Line 13 (abstract resources of resursy.dbf, which demo base G has not):
// nothing to delete, and the closing box says so.
TEST_F(UnusedRecordsCommand, ARunThatFindsNothingSaysSo)
{
    EXPECT_EQ(
        command({13}, QStringLiteral("Удаление неиспользуемых записей закончено. Неиспользуемых записей не найдено.")),
        TForm1DeleteUnusedRecords::Outcome::Done);
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(UnusedRecordsCommand, AFailedWriteAnywhereLeavesTheBaseAsItWas)
{
    MainWindowState& state = part<MainWindowState>();
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return filesUnder(base); },
                                   [&] {
                                       const auto outcome = command({0, 4});
                                       EXPECT_TRUE(state.O_POZ_Table.Active());
                                       return outcome == TForm1DeleteUnusedRecords::Outcome::Done;
                                   });
}

} // namespace unused_records_test

namespace unused_records_test {

// The older layout of demo base G: o_poz.dbf without DED, so the contents
// cannot tell which nodes are bound; without the UKRUP folder the
// enlarged-norm step has nothing to do.
class UnusedRecordsOlderLayout : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.withOptional = false;
        make('G');
        base = root + QStringLiteral("/NB/DEMO_G");
    }
    void run(std::uint32_t options)
    {
        DelUnusedRecordModule job(*part<MainWindowState>().CommonDll, feedback);
        job.Open(base, QStringLiteral("G"));
        job.SetOptions(options);
        job.Run();
    }
    QString base;
    ui::SilentFeedback feedback;
};

TEST_F(UnusedRecordsOlderLayout, ContentsWithoutBindingsAndABaseWithoutUkrupAreLeftAlone)
{
    {
        dbf::Table t;
        t.SetTableName(base + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        ASSERT_EQ(t.FindField("DED"), nullptr) << "the older layout has no DED";
    }
    const FileBytes files = filesUnder(base);
    run(0x0002 | 0x0004);
    EXPECT_EQ(filesUnder(base), files) << "no contents row can be told unused";

    QDir(base + QStringLiteral("/UKRUP")).removeRecursively();
    const FileBytes withoutUkrup = filesUnder(base);
    run(0x4000);
    EXPECT_EQ(filesUnder(base), withoutUkrup);
}

} // namespace unused_records_test
