// Deleting positions on a generated demo base: one or several positions of
// the list with every dependent row, the questions, the snapshot and the
// pack; a failing write at every step; all positions of typed editions.

#include "copypaste/TForm1DeletePositions.h"

#include "copypaste/KeyRows.h"

#include "contents/ContentsKeys.h"
#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "copypaste/PlannedPositions.h"
#include "core/DeclaredTable.h"
#include "core/WResurs.h"
#include "domain/TExtendedBookBinding.h"
#include "ground/CopyPasteState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1Editions.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/KnigaPortsOf.h"
#include "support/NoticeRecorder.h"
#include "support/RecordingNavigator.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>

using namespace testing_support;

namespace {

using Key = TForm1DeletePositions::Key;

// Stored key parts compare with their trailing blanks (AsString drops them).
bool sameKey(dbf::Table& t, const Key& key)
{
    // Both sides are padded to the field's width, so a three-byte part ending in a blank equals
    // the two bytes AsString returns. leftJustified does not cut here, so a value wider than the
    // field cannot match by its first bytes.
    auto part = [&t](const char* field, const QByteArray& value) {
        const int width = t.FieldByName(field).Def().width;
        return t.FieldByName(field).AsString().leftJustified(width, ' ') == value.leftJustified(width, ' ');
    };
    return part("TIP", key.TIP) && part("SBOR", key.SBOR) && part("TABL", key.TABL) && part("POZ", key.POZ);
}

class TForm1DeletePositionsTest : public DemoBaseFixture {
protected:
    // The order matters: the base is generated first, the collection is chosen from its plan and
    // opened, and the recorder comes last, so that the snapshots list starts with the test's own
    // commands.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        make('G');
        // The collection with the most norms that have a resource part.
        int best = 0, most = -1;
        // The strict comparison keeps the first collection on a tie, and the start value of -1
        // lets even a collection without such norms be taken.
        for (int i = 0; i < plan.collections.size(); ++i) {
            const int n = int(normsOf(i).size());
            if (n > most) {
                most = n;
                best = i;
            }
        }
        listed = best;
        openCollection(best);
        world->keep(std::make_unique<NoticeRecorder>(state.Base, snapshots));
    }
    TForm1DeletePositions deleting() { return TForm1DeletePositions(*form, view, *controls); }

    // Every table file of the base, by path.
    FileBytes files() const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        // The map is keyed by path, so comparing two of them shows changed bytes as well as files
        // that vanished or appeared.
        FileBytes out;
        QDirIterator it(state.Base.BaseFolder().str(), {QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out[path] = readFile(path);
        }
        return out;
    }
    // The live rows of a key in a table file (a tableless scan).
    int rowsOf(const QString& path, const Key& key) const
    {
        // The file is opened through a handle of its own, apart from the form's tables. A file
        // that cannot be opened gives -1, which a test can tell from 0 rows.
        WDbfFile::TablePtr t;
        if (!WDbfFile().Open(t, path, 0))
            return -1;
        int n = 0;
        // A table without a POZ field has no position keys and counts as 0 rows.
        if (t->FindField("POZ"))
            for (t->First(); !t->Eof(); t->Next())
                n += sameKey(*t, key);
        WDbfFile().Close(t);
        return n;
    }
    int sostavRows(const QString& kod) const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        WDbfFile::TablePtr t;
        if (!WDbfFile().Open(t, state.Base.File(schema::TableId::Sostav).str(), 0))
            return -1;
        // Compositions are tied to a norm by its code in NORM and not by the four key parts, so
        // they are counted apart from keyRows.
        int n = 0;
        for (t->First(); !t->Eof(); t->Next())
            n += t->FieldByName("NORM").AsText().trimmed() == kod;
        WDbfFile().Close(t);
        return n;
    }
    // The rows of the key in the positions, resource part and price files.
    int keyRows(const Key& key) const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        // A file that cannot be opened counts as 0 here, so that its -1 does not cancel a row
        // found in another file. The total alone thus cannot prove a deletion; tests first check
        // that it is above 0.
        int n = 0;
        QDirIterator it(state.Base.BaseFolder().str() + QStringLiteral("/ZEN"), {QStringLiteral("*.dbf")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QFileInfo(path).fileName().toLower();
            if (name == u"o_poz.dbf" || name == u"r_poz_c.dbf" || name.startsWith(u"z_poz_"))
                n += std::max(0, rowsOf(path, key));
        }
        return n;
    }
    static Key keyOf(const basegen::Position& p) { return keyOfPlanned(p); }
    quint32 gotoKey(const Key& key) { return gotoListedKey(*form, key); }
    // Norms of a collection with a resource part, those with a composition of their own first.
    std::vector<const basegen::Position*> normsOf(int collection) const
    {
        std::vector<const basegen::Position*> out;
        const basegen::Collection& c = plan.collections.at(collection);
        for (const basegen::Position& p : plan.positions)
            if (p.key.left(4) == c.tip + c.sbor && p.role == basegen::Role::Norm && p.resources > 0)
                out.push_back(&p);
        // The stable sort keeps the plan's order within both groups, so repeated calls give the
        // same norms at the same places; pick and listedNorms rely on that.
        std::stable_sort(out.begin(), out.end(), [](const basegen::Position* a, const basegen::Position* b) {
            return a->normComposition > b->normComposition;
        });
        return out;
    }
    std::vector<const basegen::Position*> listedNorms(int n) const
    {
        // The result may be shorter than asked for, which is why the tests assert its size before
        // indexing.
        std::vector<const basegen::Position*> out = normsOf(listed);
        if (int(out.size()) > n)
            out.resize(size_t(n));
        return out;
    }
    int liveRecords(const QString& path) const
    {
        // The raw bytes are read because a table scan does not show deleted records. The header
        // holds the record count in bytes 4 to 6, its own length in 8 and 9 and the record width
        // in 10 and 11, low byte first: count bytes 03 01 00 mean 3 + 256 = 259.
        const QByteArray bytes = readFile(path);
        const int count = int(quint8(bytes[4])) | int(quint8(bytes[5])) << 8 | int(quint8(bytes[6])) << 16;
        const int header = int(quint8(bytes[8])) | int(quint8(bytes[9])) << 8;
        const int width = int(quint8(bytes[10])) | int(quint8(bytes[11])) << 8;
        // A record's first byte is its deletion mark, '*' when deleted. One marked record makes
        // live smaller than count and the result -1; a packed file gives its record count.
        int live = 0;
        for (int i = 0; i < count; ++i)
            live += bytes[header + i * width] != '*';
        return count == live ? live : -1;
    }

    QStringList snapshots;
    // Index into plan.collections of the collection opened in SetUp.
    int listed = 0;
};

TEST_F(TForm1DeletePositionsTest, OneNormGoesWithItsResourcePartPriceRowAndComposition)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const auto norms = listedNorms(1);
    ASSERT_EQ(norms.size(), 1u);
    const Key key = keyOf(*norms[0]);
    // The rows must be there beforehand, or the zero counts after the deletion would prove
    // nothing. The same holds for the composition checked below.
    ASSERT_GT(keyRows(key), 0);
    ASSERT_TRUE(norms[0]->normComposition);
    ASSERT_GT(sostavRows(norms[0]->code), 0);
    gotoKey(key);
    // With no selection the command works on the current row alone, which gotoKey has just set.
    state.SelectedRecNos.clear();
    const int32_t count = state.ChangeCount;
    // Two questions must both be answered with Yes, and both name the position by its code.
    ui.messages.expect(QStringLiteral("Удалить позицию ") + norms[0]->code + u'?', ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить позицию ") + norms[0]->code, ui::MsgResult::Yes);
    ASSERT_TRUE(deleting().DeleteResursFromNB1Click(nullptr, *navigator));
    EXPECT_EQ(keyRows(key), 0);
    EXPECT_EQ(sostavRows(norms[0]->code), 0);
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Удалить позицию")});
    // The whole command counts as one change, although it touches several tables.
    EXPECT_EQ(state.ChangeCount, count + 1);
    // A single deletion does not pack.
    EXPECT_EQ(liveRecords(state.Base.File(schema::TableId::OPoz).str()), -1);
    // The normal cursor after the deletion.
    EXPECT_GT(ui.cursor.busyCount(), 0);
    // The busy cursor was shown at least once and each raise was matched by a release.
    EXPECT_EQ(ui.cursor.level(), 0);
}

// The extended resource book keeps no row of a deleted norm: of a book with
// two rows of the norm and one of another, the other's row stays (the rows
// worked out by hand); one undo gives the book back its bytes.
TEST_F(TForm1DeletePositionsTest, ANormGoesWithItsExtendedBookRowsAndUndoBringsThemBack)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const auto norms = listedNorms(2);
    ASSERT_EQ(norms.size(), 2u);
    // The second norm is the control: its row shows that the book is cleared by key and not as a
    // whole.
    const Key key = keyOf(*norms[0]), other = keyOf(*norms[1]);
    // The rows differ just in the norm's key, SBOR_RES and ID_RES, so a row of the other norm can
    // be kept or lost only through its key.
    auto row = [](const Key& k, const char* sbor, const char* id) {
        return core_test::Row{{"TIP", k.TIP},
                              {"SBOR", k.SBOR},
                              {"TABL", k.TABL},
                              {"POZ", k.POZ},
                              {"TIP_RES", CodePage::toOem(u"С")},
                              {"SBOR_RES", sbor},
                              {"TABL_RES", "\x11\x11\x20"},
                              {"POZ_RES", "\x55\x55\x20"},
                              {"ID_RES", id}};
    };
    const QString path = state.Base.File(schema::TableId::Resursy).str();
    // A book of three rows in place of the one the base comes with.
    state.PriceTables[MainWindowState::kPriceFileCount].Close();
    QFile::remove(path);
    core_test::makeDeclaredTable(path, schema::TableId::Resursy,
                                 {row(key, "\x11\x66\x56", "\x56\x11"), row(other, "\x11\x66\x57", "\x57\x11"),
                                  row(key, "\x11\x66\x58", "\x58\x11")});
    WDbfFile::TablePtr book;
    ASSERT_TRUE(TExtendedBookBinding::OpenResursTable(book, QFileInfo(path).absolutePath() + u'/', 0));
    // The new book goes into the form's slot, so the command finds it where it would find the
    // base's own.
    state.PriceTables[MainWindowState::kPriceFileCount].Adopt(std::move(book));

    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    // Undo needs its folder, the checked menu item and the installed handler before the deletion
    // runs; otherwise there would be no snapshot to go back to.
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    // Read once the book is in place, so this is the state the undo has to restore.
    const QByteArray before = readFile(path);
    gotoKey(key);
    state.SelectedRecNos.clear();
    ui.messages.expect(QStringLiteral("Удалить позицию ") + norms[0]->code + u'?', ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить позицию ") + norms[0]->code, ui::MsgResult::Yes);
    ASSERT_TRUE(deleting().DeleteResursFromNB1Click(nullptr, *navigator));
    // Of the three rows the norm's two go and the other norm's one stays.
    EXPECT_EQ(rowsOf(path, key), 0);
    EXPECT_EQ(rowsOf(path, other), 1);
    // Messages shown during the undo are let through; this test judges the files.
    ui.messages.onUnexpected = [](const QString&) {};
    undo.UndoItem1Click();
    // Equal bytes ask for more than equal rows: record order, deletion marks and header must come
    // back too.
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(rowsOf(path, key), 2);
    // Logging is stopped before the logs are dropped, so nothing is still recording when UndoState
    // lets them go.
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

TEST_F(TForm1DeletePositionsTest, ANormGoesWithItsWorkDurationAndTheOthersKeepTheirs)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const auto norms = listedNorms(2);
    ASSERT_EQ(norms.size(), 2u);
    const Key gone = keyOf(*norms[0]), kept = keyOf(*norms[1]);
    auto row = [](const Key& k, const QByteArray& crew) {
        return core_test::Row{{"TIP", k.TIP}, {"SBOR", k.SBOR}, {"TABL", k.TABL}, {"POZ", k.POZ}, {"KOD_ZVENA", crew}};
    };
    // The durations of two norms in place of the base's own.
    const QString jobTime = state.Base.File(schema::TableId::JobTime).str();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(jobTime).path()));
    // The base's own table is removed first, so that the two rows written next are its whole
    // content and the later count of one record holds.
    if (QFileInfo::exists(jobTime))
        dbf::deleteTableFiles(jobTime);
    // The crew codes serve as markers: whichever of Z1 and Z2 is left tells which norm's row
    // survived.
    core_test::makeDeclaredTable(jobTime, schema::TableId::JobTime, {row(gone, "Z1"), row(kept, "Z2")});
    // Taken after the table was replaced, so the comparison shows the command's changes and not
    // the test's own.
    const BaseSnapshot before = BaseSnapshot::Take(state.Base.BaseFolder().str());

    gotoKey(gone);
    state.SelectedRecNos.clear();
    ui.messages.expect(QStringLiteral("Удалить позицию ") + norms[0]->code + u'?', ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить позицию ") + norms[0]->code, ui::MsgResult::Yes);
    ASSERT_TRUE(deleting().DeleteResursFromNB1Click(nullptr, *navigator));

    const BaseSnapshot after = BaseSnapshot::Take(state.Base.BaseFolder().str());
    std::vector<RecordDifference> durations;
    // The deletion changes other tables as well, so the differences are narrowed to this one.
    for (const RecordDifference& d : CompareSnapshots(before, after))
        if (d.table.endsWith(u"job_time.dbf"))
            durations.push_back(d);
    ASSERT_EQ(durations.size(), 1u) << Describe(durations).toStdString();
    // A difference with an empty field name concerns the record as a whole, and an empty after
    // value means it no longer exists.
    EXPECT_EQ(durations[0].field, QByteArray()) << "the record is gone";
    EXPECT_TRUE(durations[0].after.isEmpty());
    const TableSnapshot& left = after.table(QStringLiteral("job_time.dbf"));
    ASSERT_EQ(left.records.size(), 1u);
    EXPECT_EQ(left.valuesOf(left.records[0], {"KOD_ZVENA"}).trimmed(), "Z2");
}

TEST_F(TForm1DeletePositionsTest, AnyAnswerButYesChangesNothing)
{
    const auto norms = listedNorms(1);
    ASSERT_EQ(norms.size(), 1u);
    // None in the second column means that the second question must not come: a No or Cancel to
    // the first one ends the command.
    const struct {
        ui::MsgResult first, second;
    } cases[] = {{ui::MsgResult::No, ui::MsgResult::None},
                 {ui::MsgResult::Cancel, ui::MsgResult::None},
                 {ui::MsgResult::Yes, ui::MsgResult::No},
                 {ui::MsgResult::Yes, ui::MsgResult::Cancel}};
    // One picture serves all four cases, since none of them may change a byte; a change made by an
    // early case would still show at the end.
    const FileBytes before = files();
    for (const auto& c : cases) {
        gotoKey(keyOf(*norms[0]));
        ui.messages.expect(QStringLiteral("Удалить позицию"), c.first);
        if (c.second != ui::MsgResult::None)
            ui.messages.expect(QStringLiteral("Вы уверены"), c.second);
        EXPECT_FALSE(deleting().DeleteResursFromNB1Click(nullptr, *navigator));
    }
    EXPECT_EQ(files(), before);
    // The snapshot is taken only after both consents, so a refused command leaves none behind.
    EXPECT_TRUE(snapshots.isEmpty());
}

// The selection and the current row together; the plural questions; every
// table without the keys; the positions file packed.
TEST_F(TForm1DeletePositionsTest, SelectedPositionsAndTheCurrentOneGoTogetherAndThePositionsArePacked)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const auto norms = listedNorms(3);
    ASSERT_EQ(norms.size(), 3u);
    // gotoKey returns the record number and also moves the list, so the cursor ends on the second
    // norm here. The next line moves it to the third, which is not selected; three positions are
    // deleted for two selected ones.
    state.SelectedRecNos = {gotoKey(keyOf(*norms[0])), gotoKey(keyOf(*norms[1]))};
    gotoKey(keyOf(*norms[2]));
    ui.messages.expect(QStringLiteral("Удалить позиции?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить выделенные позиции?"), ui::MsgResult::Yes);
    // The hourglass stays while the list is filled again after the deletion.
    int busyWhileListing = -1;
    RecordingNavigator views;
    // The cursor level is sampled at the moment the list is shown again. If that call never came,
    // the start value of -1 would fail the check below.
    views.onShowSbornikPositions = [this, &busyWhileListing](const QString&) { busyWhileListing = ui.cursor.level(); };
    ASSERT_TRUE(deleting().DeleteResursFromNB1Click(nullptr, views));
    EXPECT_GT(busyWhileListing, 0);
    EXPECT_EQ(ui.cursor.level(), 0);
    for (const auto* p : norms) {
        EXPECT_EQ(keyRows(keyOf(*p)), 0) << p->code.toStdString();
        EXPECT_EQ(sostavRows(p->code), 0) << p->code.toStdString();
    }
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Удалить позиции")});
    // A positive result means that no record is left with a deletion mark, so the file was packed,
    // unlike after a single deletion.
    EXPECT_GT(liveRecords(state.Base.File(schema::TableId::OPoz).str()), 0);
    // The pack rewrites the file, and the list must have an open table again afterwards.
    ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
}

// One selected row is the current one: the singular question names it.
TEST_F(TForm1DeletePositionsTest, TheCurrentRowSelectedAloneIsOnePosition)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const auto norms = listedNorms(1);
    ASSERT_EQ(norms.size(), 1u);
    // The current row is also the selected one and counts once, so the singular wording is
    // expected.
    state.SelectedRecNos = {gotoKey(keyOf(*norms[0]))};
    ui.messages.expect(QStringLiteral("Удалить позицию ") + norms[0]->code, ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить позицию ") + norms[0]->code, ui::MsgResult::Yes);
    ASSERT_TRUE(deleting().DeleteResursFromNB1Click(nullptr, *navigator));
    EXPECT_EQ(keyRows(keyOf(*norms[0])), 0);
}

TEST_F(TForm1DeletePositionsTest, AFailingWriteLeavesEveryTableAsItWas)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const auto norms = listedNorms(2);
    ASSERT_EQ(norms.size(), 2u);
    // Failure messages are not scripted in advance; they are let through here and counted below.
    ui.messages.onUnexpected = [](const QString&) {};
    const FileBytes before = files();
    // Write N fails, for every N: a failing write of the deletion or of the
    // pack that follows it (one command, all or nothing) leaves every table
    // as it was under one box.
    for (int n = 1; n < 10000; ++n) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        bool done = false, fired = false;
        qsizetype boxes = 0;
        {
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            // The base opened again inside the failing file system, so that
            // every handle of the command writes through it.
            TForm1CloseBase(*form, view, *controls).CloseNormBase();
            ASSERT_EQ(opening().OpenNormBase(0), 1);
            // The selection is set anew in each round, because the base has just been opened
            // again. The current row is the second selected one, so two positions are meant.
            state.SelectedRecNos = {gotoKey(keyOf(*norms[0])), gotoKey(keyOf(*norms[1]))};
            ui.messages.expect(QStringLiteral("Удалить позиции?"), ui::MsgResult::Yes);
            ui.messages.expect(QStringLiteral("Вы уверены"), ui::MsgResult::Yes);
            const qsizetype shown = ui.messages.shown().size();
            done = deleting().DeleteResursFromNB1Click(nullptr, *navigator);
            // Two of the boxes shown since then are the questions: with 4 shown before and 7
            // after, 7 - 4 - 2 leaves one error box.
            boxes = ui.messages.shown().size() - shown - 2;
            fired = faulty.fired();
        }
        // The first success means that n lies beyond the last write: a command with 12 writes
        // fails in rounds 1 to 12 and ends the loop in round 13.
        if (done) {
            for (const auto* p : norms)
                EXPECT_EQ(keyRows(keyOf(*p)), 0);
            EXPECT_GT(n, 1) << "the command wrote nothing";
            break;
        }
        // A command that failed although the fault never fired stopped for some other reason, and
        // the round would prove nothing.
        ASSERT_TRUE(fired);
        EXPECT_EQ(boxes, 1) << "one box for a failed write";
        // Read outside the failing file system's scope. Since all files must equal the first
        // picture, the next round starts from the same base.
        const FileBytes now = files();
        for (const auto& [path, bytes] : before)
            EXPECT_EQ(now.count(path) ? now.at(path) : QByteArray("missing"), bytes) << path.toStdString();
        // The loop above finds lost or changed files; the equal size rules out extra ones, such as
        // leftover temporary tables.
        ASSERT_EQ(now.size(), before.size());
    }
}

// Deleting by editions: marks the editions of chosen positions, runs the
// command and sees which went.
class DeleteByVersionTest : public TForm1DeletePositionsTest {
protected:
    // Writes RED of every row of the key.
    void setRed(const Key& key, const QString& version)
    {
        // The rows are written through a separate handle, with the edition packed by PackFieldText
        // to the width of RED, the form in which the search has to find it.
        MainWindowState& state = PartOf<MainWindowState>(*form);
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, state.Base.File(schema::TableId::OPoz).str(), 0));
        const QByteArray packed =
            TForm1Editions::PackFieldText(*state.CommonDll, version, t->FieldByName("RED").Def().width);
        for (t->First(); !t->Eof(); t->Next())
            if (sameKey(*t, key)) {
                t->Edit();
                t->FieldByName("RED").SetAsString(packed);
                t->Post();
            }
        WDbfFile().Close(t);
        // The form's list has its own handle on the same file and is refreshed to see the new
        // editions.
        state.O_POZ_Table->Refresh();
    }
    // The i-th norm of the listed collection and the i-th resource of the base.
    void pick(int i, const basegen::Position*& norm, const basegen::Position*& resource) const
    {
        // Asking for i + 1 norms makes the i-th one the last; if the collection has too few, the
        // result is null and the caller's assertion stops the test.
        const auto norms = listedNorms(i + 1);
        norm = int(norms.size()) > i ? norms[size_t(i)] : nullptr;
        resource = nullptr;
        // The counter moves on only for positions that pass the first two conditions, so norms and
        // codes of group E take no number. For i = 1 the first match compares 0 and the second
        // compares 1 and is taken.
        int seen = 0;
        for (const basegen::Position& p : plan.positions)
            if (p.role != basegen::Role::Norm && !WResurs::IsKodGroupE(p.code) && seen++ == i) {
                resource = &p;
                break;
            }
    }
    bool run(const QString& versions, bool rates, bool resources)
    {
        // The progress object is held here because the command takes it by reference and must have
        // it until it returns.
        const std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
        // The lambda stands in for the dialog: it fills in the editions and both check boxes, and
        // true means accepted.
        return deleting().DeleteResursFromNBForVersion1Click(
            [&](TForm1DeletePositions::VersionParams& p) {
                p.Versions = versions;
                p.DeleteEdRaszenka = rates;
                p.DeleteResurs = resources;
                return true;
            },
            *progress, *navigator);
    }
};

TEST_F(DeleteByVersionTest, TwoWordsInTwoStepsHonouringBothCheckBoxes)
{
    // Rates alone take the norm, resources alone take the resource, and both take the two of them.
    const struct {
        bool rates, resources;
        bool normGoes, resourceGoes;
    } cases[] = {{false, true, false, true}, {true, false, true, false}, {true, true, true, true}};
    // The plan does not change when positions are deleted, so each case moves on to the next pair
    // and never picks one that an earlier case removed.
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rates << c.resources);
        const basegen::Position* norm = nullptr;
        const basegen::Position* resource = nullptr;
        pick(i++, norm, resource);
        ASSERT_TRUE(norm && resource);
        // Norm and resource get different editions, so both words of the request have something to
        // find and a skipped word would show.
        setRed(keyOf(*norm), QStringLiteral("77"));
        setRed(keyOf(*resource), QStringLiteral("7'8"));
        const int normRows = keyRows(keyOf(*norm)), resourceRows = keyRows(keyOf(*resource));
        ASSERT_GT(normRows, 0);
        ASSERT_GT(resourceRows, 0);
        snapshots.clear();
        ui.messages.expect(QStringLiteral("Удалить расценки/ресурсы для версии(ий): 77 7'8?"), ui::MsgResult::Yes);
        EXPECT_TRUE(run(QStringLiteral("77 7'8"), c.rates, c.resources));
        // The comparison works both ways: rows that should stay but went fail the case just as
        // rows that stayed but should have gone.
        EXPECT_EQ(keyRows(keyOf(*norm)) == 0, c.normGoes);
        EXPECT_EQ(keyRows(keyOf(*resource)) == 0, c.resourceGoes);
        EXPECT_EQ(snapshots, QStringList{QStringLiteral("Удалить норматив из НБ по номеру версии")});
        // The text is split at the blank into 77 and 7'8, and the progress counts one step for
        // each word.
        const ui::ScriptedProgress::Run& r = ui.progress.runs().back();
        EXPECT_TRUE(r.texts.contains(QStringLiteral("Обработка файлов. Шаг 1 из 2. Ждите...")));
        EXPECT_TRUE(r.texts.contains(QStringLiteral("Обработка файлов. Шаг 2 из 2. Ждите...")));
    }
}

// Only the literal edition: "7" takes neither "77" nor "7'8".
TEST_F(DeleteByVersionTest, AnEditionIsMatchedByItsStoredBytesOnly)
{
    const basegen::Position* norm = nullptr;
    const basegen::Position* resource = nullptr;
    pick(0, norm, resource);
    ASSERT_TRUE(norm && resource);
    setRed(keyOf(*norm), QStringLiteral("77"));
    setRed(keyOf(*resource), QStringLiteral("7'8"));
    // "7" and "7'" are beginnings of stored editions and must find nothing, so neither a prefix
    // nor a substring search would pass.
    EXPECT_TRUE(deleting().PositionsOfVersion(QStringLiteral("7")).isEmpty());
    EXPECT_TRUE(deleting().PositionsOfVersion(QStringLiteral("7'")).isEmpty());
    const QList<Key> quoted = deleting().PositionsOfVersion(QStringLiteral("7'8"));
    ASSERT_EQ(quoted.size(), 1);
    // The key comes back as read, without trailing blanks, and is padded to the three bytes of POZ
    // before comparing.
    EXPECT_EQ(quoted[0].POZ.leftJustified(3, ' '), keyOf(*resource).POZ);
}

TEST_F(DeleteByVersionTest, NothingWithoutTextOrConsentAndACancelKeepsWholePositions)
{
    const FileBytes before = files();
    // No message is expected here: without an edition the command returns before asking anything.
    EXPECT_FALSE(run(QString(), true, true));
    ui.messages.expect(QStringLiteral("Удалить расценки/ресурсы"), ui::MsgResult::No);
    EXPECT_FALSE(run(QStringLiteral("2"), true, true));
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(snapshots.isEmpty());

    // Edition "2" of the demo base: cancelled when the bar reached 2.
    QList<Key> keys = deleting().PositionsOfVersion(QStringLiteral("2"));
    // With more than four positions, a cancel at 2 leaves room for both some deleted and some
    // kept.
    ASSERT_GT(keys.size(), 4);
    ui.progress.cancelNextAt(2);
    ui.messages.expect(QStringLiteral("Удалить расценки/ресурсы"), ui::MsgResult::Yes);
    // A cancelled run returns false although positions deleted before the cancel stay deleted, as
    // the two counts below show.
    EXPECT_FALSE(run(QStringLiteral("2"), true, true));
    const QList<Key> left = deleting().PositionsOfVersion(QStringLiteral("2"));
    EXPECT_LT(left.size(), keys.size());
    EXPECT_GT(left.size(), 0);
    // A key that no longer turns up under the edition must have no row in the resource part and
    // price files either; the cancel may fall between two positions but not inside one.
    for (const Key& k : keys) {
        const bool kept = std::any_of(left.begin(), left.end(), [&](const Key& l) {
            return l.POZ == k.POZ && l.TABL == k.TABL && l.SBOR == k.SBOR && l.TIP == k.TIP; // both as read
        });
        if (!kept) {
            EXPECT_EQ(keyRows(k), 0) << "a deleted position is whole";
        }
    }
}

// One undo takes back a whole run, pack included, byte for byte.
TEST_F(DeleteByVersionTest, OneUndoBringsBackTheWholeRun)
{
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const FileBytes before = files();
    const QList<Key> keys = deleting().PositionsOfVersion(QStringLiteral("2"));
    // At least two positions are needed, or undoing a single deletion would look like undoing the
    // run.
    ASSERT_GT(keys.size(), 1);
    ui.messages.expect(QStringLiteral("Удалить расценки/ресурсы"), ui::MsgResult::Yes);
    ASSERT_TRUE(run(QStringLiteral("2"), true, true));
    // Makes sure that the run did delete something before the undo is judged.
    EXPECT_TRUE(deleting().PositionsOfVersion(QStringLiteral("2")).isEmpty());
    ui.messages.onUnexpected = [](const QString&) {};
    undo.UndoItem1Click();
    // The comparison covers every table file of the base, so a step left out of the undo, such as
    // the pack, would show.
    EXPECT_EQ(files(), before);
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

} // namespace

namespace {

// The contents tree of book variant 2: a collection node goes with its
// subtree, the positions bound under it and its rows of n_knig.dbf.
class DeleteInTreeTest : public DemoBaseFixture {
protected:
    // The tree binding and the ports must be in place before the base is opened and the tab shown,
    // because showing the tab creates the active tree. The page is set first, so that the tab
    // shown is the current one.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        KnigaState& knigaState = PartOf<KnigaState>(*form);
        knigaState.BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        knigaPorts.Set(testing_support::KnigaPortsOf(*form));
        InstallKniga(*world, knigaPorts);
        world->keep(std::make_unique<NoticeRecorder>(state.Base, snapshots));
        view.checked[QStringLiteral("ShowVariantKnigaItem1")] = true;
        open('G');
        view.pages[QStringLiteral("KnigaPageControl1")] = 1;
        TForm1KnigaTabs(*form, view, *knigaPorts).KnigaIDTabSheet1Show();
        ASSERT_NE(TForm1KnigaTabs::ActiveTree(*form), nullptr);
    }
    // Stays empty until SetUp hands over the ports, which can be built only once the form exists.
    HandedLater<KnigaPorts> knigaPorts;
    void TearDown() override
    {
        KnigaState& kniga = PartOf<KnigaState>(*form);
        // The tree object goes first, while the form and the view port bound to it still exist;
        // the base class then takes down the rest.
        kniga.KnigaID.reset();
        DemoBaseFixture::TearDown();
    }
    // Rows of a table file whose field holds the value (trailing blanks aside).
    int rowsWith(const QString& path, const char* field, const QByteArray& value, const char* field2 = nullptr,
                 const QByteArray& value2 = {}) const
    {
        WDbfFile::TablePtr t;
        if (!WDbfFile().Open(t, path, 0))
            return -1;
        // Without a second field the first condition decides alone. Blanks are chopped on both
        // sides, so plan values and stored values compare alike.
        int n = 0;
        for (t->First(); !t->Eof(); t->Next())
            n += kniga::chopBlanks(t->FieldByName(field).AsString()) == kniga::chopBlanks(value) &&
                 (!field2 || kniga::chopBlanks(t->FieldByName(field2).AsString()) == kniga::chopBlanks(value2));
        WDbfFile().Close(t);
        return n;
    }
    QString zen(const char* file) const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        return state.Base.BaseFolder().str() + QStringLiteral("/ZEN/") + file;
    }

    kniga::HeadlessTreeView tree;
    QStringList snapshots;
};

TEST_F(DeleteInTreeTest, ACollectionNodeGoesWithItsSubtreePositionsAndCollectionRows)
{
    // A collection node with a table holding positions.
    const basegen::Node* collection = nullptr;
    const basegen::Position* bound = nullptr;
    for (const basegen::Position& p : plan.positions) {
        // A negative node means that the position is bound to no node; it is skipped because the
        // number is used as an index next.
        if (p.node < 0)
            continue;
        const basegen::Node& table = plan.nodes[size_t(p.node)];
        // The way up goes from the position to its table node and from there, through ded, to the
        // parent; a parent of kind 'S' is the collection looked for.
        for (const basegen::Node& n : plan.nodes)
            if (n.vid == 'S' && n.id == table.ded) {
                collection = &n;
                bound = &p;
            }
        if (collection)
            break;
    }
    ASSERT_TRUE(collection && bound);
    // Both counts must be above 0 now, or the zeros after the deletion would say nothing.
    ASSERT_GT(rowsWith(zen("n_knig.dbf"), "TIP", collection->tip, "SBOR", collection->sbor), 0);
    ASSERT_GT(rowsWith(zen("o_poz.dbf"), "SBOR", bound->key.mid(1, 3), "TABL", bound->key.mid(4, 3)), 0);
    WKnigaID& kniga = *TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_TRUE(kniga.GotoNodeID(collection->id));
    char siblingKind = ' ';
    // The neighbour is asked for before the deletion, while the node still has a place among its
    // siblings.
    const QByteArray sibling = kniga.GetNeighbourID(collection->id, siblingKind);
    ui.messages.expect(QStringLiteral("Удалить позицию"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить позицию"), ui::MsgResult::Yes);
    ASSERT_TRUE(TForm1DeletePositions(*form, view, *controls).DeleteResursFromNB1Click(nullptr, *navigator));
    // The questions are worded in the singular for the one selected node, while the snapshot's
    // caption is plural because a subtree goes.
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Удалить позиции")});
    EXPECT_EQ(rowsWith(zen("n_knig.dbf"), "TIP", collection->tip, "SBOR", collection->sbor), 0);
    // Both levels are checked, the collection's own node and the table node under it, so a
    // deletion that left orphans below would show.
    EXPECT_EQ(rowsWith(zen("n_tabl.dbf"), "ID", collection->id), 0);
    EXPECT_EQ(rowsWith(zen("n_tabl.dbf"), "ID", plan.nodes[size_t(bound->node)].id), 0);
    EXPECT_EQ(rowsWith(zen("o_poz.dbf"), "SBOR", bound->key.mid(1, 3), "TABL", bound->key.mid(4, 3)), 0);
    EXPECT_EQ(rowsWith(zen("r_poz_c.dbf"), "TABL", bound->key.mid(4, 3), "SBOR", bound->key.mid(1, 3)), 0);
    // The tree filled again, on the neighbouring collection, closed.
    if (!sibling.isEmpty()) {
        // When the collection has no neighbour there is nothing to select, and the check is
        // skipped.
        ASSERT_NE(kniga.Selected(), nullptr);
        EXPECT_EQ(kniga.Selected()->Rec.ID, sibling);
        EXPECT_EQ(kniga.Selected()->Rec.Vid, 'S');
    }
    EXPECT_GT(ui.cursor.busyCount(), 0);
    EXPECT_EQ(ui.cursor.level(), 0);
}

TEST_F(DeleteInTreeTest, APositionNodeGoesAndTheListStandsOnTheNodeSelectedAfter)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    // A table with at least two positions; its first one is deleted.
    const basegen::Position* first = nullptr;
    const basegen::Position* second = nullptr;
    // Looks for two neighbours in the plan with the same node; first moves along with every bound
    // position. For nodes 3, 4, 4 it stands on the third node, then on the first 4, and the next 4
    // becomes second.
    for (const basegen::Position& p : plan.positions) {
        if (p.node < 0)
            continue;
        if (first && first->node == p.node) {
            second = &p;
            break;
        }
        first = &p;
    }
    ASSERT_TRUE(first && second);
    WKnigaID& kniga = *TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_TRUE(kniga.GotoNodeID(plan.nodes[size_t(first->node)].id));
    // The table node is expanded before one of its positions is selected by code, since the
    // positions are its children.
    kniga.ExpandSelected(false);
    ASSERT_TRUE(kniga.SelectChildByKod(first->code));
    // Confirms that the selection is a position and not the table, which would delete a whole
    // subtree.
    ASSERT_TRUE(kniga.IsSelectedNorma());
    ui.messages.expect(QStringLiteral("Удалить позицию ") + first->code, ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить позицию ") + first->code, ui::MsgResult::Yes);
    ASSERT_TRUE(TForm1DeletePositions(*form, view, *controls).DeleteResursFromNB1Click(nullptr, *navigator));
    {
        // The file is scanned through a fresh handle, so the list's cursor, checked below, is not
        // moved.
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, zen("o_poz.dbf"), 0));
        int left = 0;
        for (t->First(); !t->Eof(); t->Next())
            left += keyrows::HoldsKey(
                *t, {first->key.left(1), first->key.mid(1, 3), first->key.mid(4, 3), first->key.mid(7, 3)});
        WDbfFile().Close(t);
        EXPECT_EQ(left, 0);
    }
    // The table had a second position, so after the deletion the selection can again be a
    // position.
    ASSERT_TRUE(kniga.IsSelectedNorma());
    PositionKey key;
    QString caption;
    kniga.GetSelected(key, caption);
    dbf::Table& list = *state.O_POZ_Table;
    // Tree and list must agree: the record the list stands on has the key of the selected node and
    // is the first row of that position, not one of its further rows.
    EXPECT_TRUE(keyrows::HoldsKey(list, {key.tip, key.sbor, key.tabl, key.poz}));
    EXPECT_EQ(list.FieldByName("ROST").AsString(), state.RowLetterFirst);
    EXPECT_GT(ui.cursor.busyCount(), 0);
    EXPECT_EQ(ui.cursor.level(), 0);
}

} // namespace
