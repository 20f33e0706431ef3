// "Внесение расчетных значений затрат труда машинистов в З1000-0001" on demo
// base G: the machinists' labour of a rate against what the engine derives
// from its machines (a table of cases over resource parts made for them), and
// the two items: the question, the rows of the positions view or of the whole
// base, the protocol shown or the check panel told, the window left as it
// was, cancel, undo and every write failed in turn.

#include "ImportFixture.h"

#include "priceimport/TForm1InputZTForZ1000_0001.h"

#include "basefiles/TForm1CenaWriter.h"
#include "calculation/InstallCalculation.h"
#include "core/OpenBase.h"
#include "edits/TForm1RabochieRazryad.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/ui/Feedback.h"
#include "priceimport/MachinistLabour.h"
#include "priceimport/ResursPartRows.h"
#include "support/ScriptedProtocols.h"

#include <QBuffer>

using namespace priceimport_test;

namespace {

using ZT = TForm1InputZTForZ1000_0001;
using Part = QList<std::pair<QString, QString>>; // code, consumption
using testing_support::FileBytes;

// The first letter is the Cyrillic one and not the digit 3, which looks much the same; a code
// typed with the digit would not be found.
const QString kZ = QStringLiteral("З1000-0001");

// Builds resource parts to order, runs either the worker on given keys or a menu item with its
// question, and reads the result back as codes and texts of consumption.
class InputZTForZ1000 : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // Puts the recording protocols in the place the program looks for them, so a test can tell
        // a protocol shown from a check panel told. TearDown takes them out again while the
        // program is still there.
        part<PortTable>().Provide<Protocols>(protocols);
        InstallCalculation(*world, calcDialogs);
        // The plan lists its machines as indexes into its positions, not as codes.
        for (int i : plan.machines)
            machines << plan.positions[size_t(i)].code;
        // The cases need two different machines: the first with one machinist, the second with a
        // number they can set.
        ASSERT_GE(machines.size(), 2);
        rate = codeOf('e');
        material = codeOf('c');
    }
    void TearDown() override
    {
        part<PortTable>().Withdraw<Protocols>(protocols);
        ImportFixture::TearDown();
    }

    // A table of its own beside the window's, so that moving about in it leaves the positions view
    // alone. The index is the one that the searches by the four key parts below depend on.
    WDbfFile::TablePtr positions()
    {
        WDbfFile::TablePtr t;
        OpenBase::Options options;
        options.index = QStringLiteral("TSTPR_IND");
        EXPECT_TRUE(OpenBase::OpenFile(t, part<MainWindowState>().Base.File(schema::TableId::OPoz).str(), options));
        return t;
    }
    // The resource part of a position, code and consumption a row.
    Part partOf(const QString& kod)
    {
        // Opened anew for each call, so the rows read are those now in the base. The consumption
        // stays a text: "2.50" and "2.5" are different results here, although they are the same
        // number.
        ResursPartRows rows(*form);
        EXPECT_TRUE(rows.Open());
        Part part;
        for (const PositionRecords::RV& rv : rows.Read(keyOf(kod), false))
            part.append({rv.Kod.trimmed(), rv.RashodText});
        return part;
    }
    // The position's resource part made of the given rows.
    void setPart(const QString& kod, const Part& part)
    {
        // The rows present are deleted first and the new ones added in the order of the list, so a
        // part read back can be compared with the list row by row. It goes through the program's
        // own writers, inside a command like any other edit.
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            WDbfFile::TablePtr t = positions();
            const PositionKey k = keyOf(kod);
            ASSERT_TRUE(t->FindKey({k.tip, k.sbor, k.tabl, k.poz}));
            ResursPartRows rows(*form);
            ASSERT_TRUE(rows.Open());
            for (const PositionRecords::RV& rv : rows.Read(k, false))
                TForm1RabochieRazryad(*form, view).DeleteResursFromNorma(*t, {rv.TIP, rv.SBOR, rv.TABL, rv.POZ}, false);
            for (const auto& [code, rash] : part) {
                TForm1ResursWriter::NewResurs r;
                r.key = keyOf(code);
                r.rash = rash;
                QByteArray id;
                TForm1ResursWriter(*form, view).WriteResursParty(*t, r, id);
            }
        }));
    }
    // TRUD_4 of a machine.
    void setTrud4(const QString& kod, long double count)
    {
        // The number of machinists by which the consumption of this machine is multiplied. It is
        // stored with the machine's prices, not with its position.
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            dbf::Table& t = regions_test::priceTable(*form, 'x');
            const PositionKey k = keyOf(kod);
            ASSERT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz}));
            t.Edit();
            t.FieldByName("TRUD_4").SetAsString(TForm1CenaWriter(*form).PackedNumber(t.FieldByName("TRUD_4"), count));
            PostOrCancel(t);
        }));
    }
    qint64 historyRecords()
    {
        // The table of replacements may be missing or closed, which counts as 0 records, so a
        // difference of two calls also holds when the first record creates it.
        dbf::Table* t = part<MainWindowState>().ZamenaTable.get();
        return t && t->Active() ? t->RecordCount() : 0;
    }
    // The worker over the keys of codes, in one guard: its protocol lines.
    QStringList work(const QStringList& kody)
    {
        std::vector<PositionKey> keys;
        for (const QString& kod : kody)
            keys.push_back(keyOf(kod));
        QBuffer protocol;
        protocol.open(QIODevice::WriteOnly);
        int lines = 0;
        EXPECT_TRUE(RunCommand(*form, QStringLiteral("work"), [&] {
            WDbfFile::TablePtr t = positions();
            ResursPartRows rows(*form);
            ASSERT_TRUE(rows.Open());
            ui::SilentFeedback feedback;
            EXPECT_EQ(ZT(*form, view).InputZTForZ1000_0001(keys, *t, rows, feedback, protocol, lines), 1);
        }));
        // Skipping empty parts drops the piece after the last line break, so the size can be held
        // against the count of lines that the worker reports.
        QStringList got = CodePage::fromAnsi(protocol.data()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(got.size(), lines);
        return got;
    }
    int item(bool tekSbornik, ui::MsgResult answer = ui::MsgResult::Yes)
    {
        // Gives what the item returns: the number of rates changed, 0 when all were in line, or -1
        // when it was refused or failed.
        ui.messages.expect(tekSbornik ? ZT::kTekSbornikQuestion : ZT::kAllNBQuestion, answer);
        ZT command(*form, view);
        return tekSbornik ? command.InputZTForZ1000_0001ForTekSbornikItem1Click(protocols)
                          : command.InputZTForZ1000_0001AllNBItem1Click(protocols);
    }
    QString protocolText() const
    {
        QFile f(part<MainWindowState>().ProtocolFile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return CodePage::fromAnsi(f.readAll());
    }
    // The positions view narrowed to the rows from one position to another.
    void showRange(const QString& first, const QString& last)
    {
        MainWindowState& state = part<MainWindowState>();
        const PositionKey a = keyOf(first), b = keyOf(last);
        dbf::Table& t = *state.O_POZ_Table;
        // The filter goes and the index is set before the range, whose bounds are values of that
        // index. Both bounds end in the same row letter, so a range from a rate to itself holds
        // one row.
        t.SetFiltered(false);
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        t.SetRange({a.tip, a.sbor, a.tabl, a.poz, state.RowLetterFirst},
                   {b.tip, b.sbor, b.tabl, b.poz, state.RowLetterFirst});
    }

    testing_support::NoCalculationDialogs calcDialogs;
    testing_support::RecordingProtocols protocols;
    QStringList machines;
    QString rate, material;
};

// The labour has to equal the sum over the machines of consumption times machinists, rounded to
// two places. Rows that differ are replaced, removed or added, and rows that are equal as numbers
// are left with the text they have.
TEST_F(InputZTForZ1000, TheLabourFollowsTheMachinesOfTheRate)
{
    // The second machine gets two machinists while the first keeps one: 1.5 of it asks for 3, and
    // 0.126 of the first with 1 of the second gives 2.126, stored as 2.13.
    setTrud4(machines[1], 2);
    const QString m = machines[0], twice = machines[1];
    const QString r = QStringLiteral("Расценка %1: ").arg(rate);
    const struct {
        const char* name;
        Part before;
        Part after;
        QStringList lines;
        // One replacement record for each row changed, removed or added, so two labour rows in one
        // rate make two.
        qint64 history;
    } cases[] = {
        {"1.234 rounds to the stored 1.23", {{m, "1.234"}, {kZ, "1.23"}}, {{m, "1.234"}, {kZ, "1.23"}}, {}, 0},
        {"a trailing zero is the same number", {{m, "2.5"}, {kZ, "2.50"}}, {{m, "2.5"}, {kZ, "2.50"}}, {}, 0},
        {"0.004 rounds to 0: removed", {{m, "0.004"}, {kZ, "5"}}, {{m, "0.004"}}, {r + "удален ресурс З1000-0001."}, 1},
        {"0.004 rounds to 0: not added", {{m, "0.004"}}, {{m, "0.004"}}, {}, 0},
        {"2.4 becomes 2.5",
         {{m, "2.5"}, {kZ, "2.40"}},
         {{m, "2.5"}, {kZ, "2.5"}},
         {r + "ресурс З1000-0001 расход 2.4 заменен на 2.5."},
         1},
        {"both rows of the labour change",
         {{kZ, "1"}, {m, "2"}, {kZ, "3"}},
         {{kZ, "2"}, {m, "2"}, {kZ, "2"}},
         {r + "ресурс З1000-0001 расход 1 заменен на 2.", r + "ресурс З1000-0001 расход 3 заменен на 2."},
         2},
        {"no machine: removed", {{material, "1"}, {kZ, "4"}}, {{material, "1"}}, {r + "удален ресурс З1000-0001."}, 1},
        {"missing: added",
         {{m, "2.5"}},
         {{m, "2.5"}, {kZ, "2.5"}},
         {r + "ресурс З1000-0001 добавлен с расходом 2.5."},
         1},
        {"the machinists of a machine count", {{twice, "1.5"}, {kZ, "3"}}, {{twice, "1.5"}, {kZ, "3"}}, {}, 0},
        {"machines summed and rounded",
         {{m, "0.126"}, {twice, "1"}},
         {{m, "0.126"}, {twice, "1"}, {kZ, "2.13"}},
         {r + "ресурс З1000-0001 добавлен с расходом 2.13."},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole part, so the cases do not build on each other.
        setPart(rate, c.before);
        // Counted after the part is set, since setting it goes through writers of the same
        // program.
        const qint64 history = historyRecords();
        QStringList want;
        for (int i = 0; i < c.lines.size(); ++i)
            want << QString::number(i + 1) + QStringLiteral(": ") + c.lines[i];
        EXPECT_EQ(work({rate}), want);
        // The order counts too: a replaced row stays in its place, and an added one comes last.
        EXPECT_EQ(partOf(rate), c.after);
        EXPECT_EQ(historyRecords() - history, c.history);
    }
}

// A rate met again (a rate of several rows in the positions view) is read
// after the writes of its first turn, also a batch of rates later.
TEST_F(InputZTForZ1000, ARateMetAgainIsBroughtInLineOnce)
{
    setPart(rate, {{machines[0], "2.5"}, {kZ, "2.4"}});
    QStringList kody;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'e')
            kody << p.code;
    ASSERT_GT(kody.size(), 2);
    // The rate comes first by itself and then the list of all unit rates three times over, so each
    // is met again both soon and much later.
    const QStringList got = work(QStringList{rate} + kody + kody + kody);
    QSet<QString> named;
    for (const QString& line : got)
        named.insert(line.section(QStringLiteral("Расценка "), 1).section(u':', 0, 0));
    // As many different rates as lines means that no rate was reported on a second turn. A stale
    // reading of the part would change it again and name it twice.
    EXPECT_EQ(named.size(), got.size()) << "each rate changed once";
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(got.front(),
              QStringLiteral("1: Расценка ") + rate + QStringLiteral(": ресурс З1000-0001 расход 2.4 заменен на 2.5."));
    EXPECT_EQ(partOf(rate), (Part{{machines[0], "2.5"}, {kZ, "2.5"}}));
    // A new pass over the same rates finds nothing left to do.
    EXPECT_TRUE(work(kody).isEmpty());
}

// The machine is given a labour row that no machine in its part accounts for. In a unit rate that
// row would be removed; here it has to stay, since the worker passes over positions of other
// kinds.
TEST_F(InputZTForZ1000, OnlyUnitRatesAreWorkedOn)
{
    setPart(machines[0], {{kZ, "9"}});
    const FileBytes before = baseFiles();
    EXPECT_TRUE(work({machines[0], material, codeOf('l')}).isEmpty());
    EXPECT_EQ(baseFiles(), before);
}

// The rate has a machine and no labour, which would normally add one. Without the position to take
// it from, the rate stays as it is and nothing is reported.
TEST_F(InputZTForZ1000, NothingIsAddedWhenTheBaseLacksTheLabour)
{
    setPart(rate, {{machines[0], "2"}});
    const PositionKey z = MachinistLabour::Of(*form).key;
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
        WDbfFile::TablePtr t = positions();
        t->SetRange({z.tip, z.sbor, z.tabl, z.poz}, {z.tip, z.sbor, z.tabl, z.poz});
        // Deleting brings up the next row of the range by itself; a step forward here would skip
        // rows.
        while (!t->Eof())
            t->Delete();
    }));
    ASSERT_FALSE(MachinistLabour::Of(*form).inBase);
    EXPECT_TRUE(work({rate}).isEmpty());
    EXPECT_EQ(partOf(rate), (Part{{machines[0], "2"}}));
}

// The item works through the view the user is looking at, so the row, the shown position, its
// resources, its values and the region are all noted before and compared after.
TEST_F(InputZTForZ1000, TheCollectionItemWalksThePositionsViewAndKeepsTheWindow)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    RegionState& regions = part<RegionState>();
    // Comes before the state is noted, so that the comparisons and the undo at the end measure the
    // item alone.
    setPart(rate, {{machines[0], "2.5"}, {kZ, "2.4"}});
    showRange(rate, rate);
    ASSERT_EQ(state.O_POZ_Table->RecordCount(), 1);
    const quint32 at = state.O_POZ_Table->RecNo();
    const QString shownKod = position.Normativ.Kod;
    const QByteArray shownKey =
        position.Normativ.TIP + position.Normativ.SBOR + position.Normativ.TABL + position.Normativ.POZ;
    const auto rows = position.ResursRows;
    const auto values = position.CurValues;
    const auto visible = view.visible;
    const RegionState::sRayon current = regions.CurRayon;
    const int changes = state.ChangeCount;
    const FileBytes before = baseFiles();

    EXPECT_EQ(item(true), 1);
    // The heading, an empty line, then the numbered changes, each ended by a line break.
    EXPECT_EQ(protocolText(), ZT::kHeading + QStringLiteral("\r\n\r\n1: Расценка ") + rate +
                                  QStringLiteral(": ресурс З1000-0001 расход 2.4 заменен на 2.5.\r\n"));
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    EXPECT_EQ(protocols.checks, 0);
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(state.O_POZ_Table->RecNo(), at);
    EXPECT_EQ(position.Normativ.Kod, shownKod);
    EXPECT_EQ(position.Normativ.TIP + position.Normativ.SBOR + position.Normativ.TABL + position.Normativ.POZ,
              shownKey);
    EXPECT_EQ(position.ResursRows.size(), rows.size());
    EXPECT_EQ(position.CurValues, values);
    EXPECT_EQ(view.visible, visible) << "the grid neither hidden nor shown";
    EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + ZT::kTekSbornikCaption);

    // Again: nothing to change, the one-line protocol in the check panel.
    EXPECT_EQ(item(true), 0);
    EXPECT_EQ(protocolText(), ZT::kHeading + QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(protocols.checks, 1);
    // Still the one protocol of the first run: the second told the check panel instead.
    EXPECT_EQ(protocols.shown.size(), 1);
    EXPECT_EQ(state.ChangeCount, changes + 1);

    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(InputZTForZ1000, TheWholeBaseItemTakesEveryPositionOnce)
{
    const int changed = item(false);
    EXPECT_GT(changed, 0);
    // Each rate is named once at most by its changes of one kind.
    QSet<QString> rates;
    QSet<QString> collections;
    // Empty lines are skipped and the first of the others is the heading, which names no rate.
    for (const QString& line : protocolText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1)) {
        const QString kod = line.section(QStringLiteral("Расценка "), 1).section(u':', 0, 0);
        ASSERT_FALSE(kod.isEmpty()) << line.toStdString();
        rates.insert(kod);
        // What stands before the first hyphen of a code is its collection.
        collections.insert(kod.section(u'-', 0, 0));
    }
    // The item returns rates and not lines, so the different codes in the protocol are what it has
    // to match.
    EXPECT_EQ(rates.size(), changed);
    EXPECT_GT(collections.size(), 1) << "rates of other collections than the open one";
    // The second run finds them all in line.
    EXPECT_EQ(item(false), 0);
    EXPECT_EQ(protocols.checks, 1);
}

// What a run writes on demo G, pinned: the protocol, the resource part of
// every unit rate and the replacement records added.
TEST_F(InputZTForZ1000, EachItemWritesWhatItWroteBefore)
{
    const struct {
        const char* golden;
        bool tekSbornik;
    } cases[] = {{"labour_collection.txt", true}, {"labour_base.txt", false}};
    // A labour replaced and one removed besides the labour added.
    setPart(rate, {{machines[0], "2.5"}, {kZ, "2.4"}});
    setPart(codeOf('e', 2), {{material, "1"}, {kZ, "3"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // The collection item works on the rows in view, so it gets a narrower stretch of rates;
        // the other item does not depend on the view.
        if (c.tekSbornik)
            showRange(rate, codeOf('e', 9));
        const FileBytes before = baseFiles();
        const qint64 records = historyRecords();
        ASSERT_GT(item(c.tekSbornik), 0);
        QString got = protocolText();
        got += QStringLiteral("replacement records: %1\r\n").arg(historyRecords() - records);
        // All unit rates are listed, also those outside the range shown, so a write beyond the
        // range would show up in the text.
        for (const basegen::Position& p : plan.positions) {
            if (p.priceKind != 'e')
                continue;
            got += p.code + u':';
            for (const auto& [code, rash] : partOf(p.code))
                got += u' ' + code + u' ' + rash;
            got += QStringLiteral("\r\n");
        }
        expectGolden(QLatin1String(c.golden), got);
        undo->UndoItem1Click();
        // Stops the test here if the base has not come back, as the second text would then be
        // compared from a wrong start.
        ASSERT_EQ(baseFiles(), before);
    }
}

// No and Cancel are the same to both items: -1, no write and no undo step.
TEST_F(InputZTForZ1000, NothingHappensWithoutAYes)
{
    const FileBytes before = baseFiles();
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel})
        for (bool tekSbornik : {true, false})
            EXPECT_EQ(item(tekSbornik, answer), -1);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
    EXPECT_EQ(ui.messages.pending(), 0);
}

// A cancel is not a failure: the rates done so far stay changed, the protocol is neither shown nor
// told to the check panel, and one undo takes them all back.
TEST_F(InputZTForZ1000, CancelKeepsTheRatesDoneAsOneStep)
{
    const FileBytes before = baseFiles();
    // Half way through the positions, late enough for some rates to have been changed, which the
    // count below confirms.
    ui.progress.cancelNextAt(qint64(plan.positions.size() / 2));
    const int changed = item(false);
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 0);
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(InputZTForZ1000, EveryFailedWriteLeavesTheBaseAsItWasWithOneBox)
{
    const QString other = codeOf('e', 1);
    // Two labour rows with different values, so a write can fail between the changes of a single
    // rate. Both would become 2.5.
    setPart(rate, {{machines[0], "2.5"}, {kZ, "2.4"}, {kZ, "7"}});
    setPart(other, {{machines[1], "1"}});
    ui.messages.onUnexpected = [](const QString&) {};
    const QByteArray at = keyOf(rate).Stored();
    testing_support::failEachWrite([this] { return baseFiles(); },
                                   [&] {
                                       // Each attempt starts on a newly opened base, standing on
                                       // the rate; if that cannot be done, the attempt counts as
                                       // not succeeded.
                                       if (!reopenOn(at))
                                           return false;
                                       // The range belongs to the table that was open before, so
                                       // it is set again after reopening.
                                       showRange(rate, other);
                                       const qsizetype shown = ui.messages.shown().size();
                                       const int changed = item(true);
                                       // The question comes up either way. A failure adds one box,
                                       // while a success adds none because its protocol goes to
                                       // the recording port.
                                       EXPECT_EQ(ui.messages.shown().size(), shown + (changed < 0 ? 2 : 1))
                                           << "one box after the question";
                                       return changed > 0;
                                   });
    // The second machine has its one machinist here, not the two set in the table of cases, so 1
    // of it asks for a labour of 1.
    EXPECT_EQ(partOf(other), (Part{{machines[1], "1"}, {kZ, "1"}}));
}

// Calls the worker on two rates directly. When the second one fails, the first, already brought in
// line, has to go back as well, since the run is one step.
TEST_F(InputZTForZ1000, AFailedWritePutsBackEveryRateOfTheRun)
{
    const QString other = codeOf('e', 1);
    setPart(rate, {{machines[0], "2.5"}, {kZ, "2.4"}});
    setPart(other, {{machines[1], "1"}});
    const Part rateBefore = partOf(rate), otherBefore = partOf(other);
    const FileBytes before = baseFiles();
    // Setting the parts may have left steps of its own, so the number is compared with this one
    // and not with 0.
    const int steps = int(undo->ListUndoSnapshots().size());
    ui.messages.onUnexpected = [](const QString&) {};
    // Each turn makes a later file operation fail, until one gets through before its fault is
    // reached.
    for (int n = 1; n < 10000; ++n) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        int result = 0, lines = 0;
        {
            // The block ends the failing file system, the command span and the open tables
            // together, so the checks after it read the base in the ordinary way.
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            const CommandSpan span(*form, ZT::kAllNBCaption);
            WDbfFile::TablePtr t = positions();
            ResursPartRows rows(*form);
            ASSERT_TRUE(rows.Open());
            QBuffer protocol;
            protocol.open(QIODevice::WriteOnly);
            ui::SilentFeedback feedback;
            result = ZT(*form, view)
                         .InputZTForZ1000_0001({keyOf(rate), keyOf(other)}, *t, rows, feedback, protocol, lines,
                                               ZT::kAllNBCaption);
        }
        // The fault was not reached, so this run succeeded and there is nothing further to fail.
        // An n above 2 shows that at least two failures were tried before it.
        if (!faulty.fired()) {
            EXPECT_EQ(result, 1);
            EXPECT_GT(n, 2);
            break;
        }
        ASSERT_EQ(result, -1);
        EXPECT_EQ(partOf(rate), rateBefore);
        EXPECT_EQ(partOf(other), otherBefore);
        // The lines of a run taken back must not count, or the protocol would report changes that
        // the base does not hold.
        EXPECT_EQ(lines, 0) << "nothing in the protocol as committed";
        EXPECT_EQ(int(undo->ListUndoSnapshots().size()), steps) << "no undo step";
        EXPECT_EQ(baseFiles(), before);
    }
    // The last turn's result is still in the base; these checks would not hold if the loop had run
    // out without a run that succeeded.
    EXPECT_EQ(partOf(rate), (Part{{machines[0], "2.5"}, {kZ, "2.5"}}));
    EXPECT_EQ(partOf(other), (Part{{machines[1], "1"}, {kZ, "1"}}));
}

} // namespace
