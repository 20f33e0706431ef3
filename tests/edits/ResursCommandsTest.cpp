// Adding and deleting resources of norms: the delete of the rows selected in a
// sorted resource grid and the add to the current norm on the demo base G
// (message boxes and the resource-line editor scripted), the collection and
// range targets, records left empty, the equipment rows of type "M" and the
// failure of each write of an add and of a delete.

#include "basefiles/TForm1ResursParty.h"
#include "domain/KeyParts.h"
#include "edits/EditingDialogPort.h"
#include "edits/EditingFixture.h"
#include "edits/TForm1ResursCommands.h"
#include "openbase/WZamenaResurs.h"
#include "platform/dbf/TagScope.h"
#include "positions/TForm1ResursGrid.h"
#include "support/FailEachWrite.h"
#include "support/TablesFixture.h"

#include "core/TWriteGuard.h"

#include "core/DeclaredTable.h"
#include "support/NoticeRecorder.h"

#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "support/TypedNumberCases.h"

#include <optional>

using namespace testing_support;

namespace {

// Answers the resource editor without a window. Each run stores the values the command offered,
// then either fills in the scripted answer or reports a cancel, so a test can check both what was
// shown and what was done with the reply.
class ScriptedResursEditor : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters&) override { return false; }
    bool runInputBox(const QString&, const QString&, QString&) override { return false; }
    bool runEditResursDialog(EditResursValues& values) override
    {
        // Recorded before the answer is looked at, so a cancelled run leaves an entry too.
        shown.push_back(values);
        if (!answer)
            return false;
        // Everything the command passed in is overwritten by the answer except Caption, which is
        // carried over from the offered values. OkCaption and Mode must therefore be checked in
        // shown, not in the values after the run.
        const EditResursValues given = values;
        values = *answer;
        values.Caption = given.Caption;
        return true;
    }
    // Empty stands for Cancel. The answer is copied out and not used up, so one setting serves
    // several runs until the test changes or resets it.
    std::optional<EditResursValues> answer;
    std::vector<EditResursValues> shown;
};

// The resources of a norm in reading order: display code and consumption.
QStringList partOf(TForm1& form, const QByteArray& norm)
{
    // A norm key is ten bytes: one for TIP, then three each for SBOR, TABL and POZ, hence the cuts
    // at 0, 1, 4 and 7. The read refills ResursRows2 of the shared PositionState, so tests copy a
    // row they want to keep before they call partOf again.
    TForm1ResursParty(form).ReadResursParty({norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)}, false,
                                            false, false);
    QStringList list;
    for (const PositionRecords::RV& rv : PartOf<PositionState>(form).ResursRows2)
        list << rv.Kod + u'=' + rv.RashodText;
    return list;
}

// Fixture on a generated base of type G. SetUp leaves O_POZ_Table standing on a norm with at least
// five resources and keeps that norm's key; the commands under test then work on this current
// record.
class ResursCommandsOnDemo : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        make('G');
        const int sbornik = collectionOfKind('e');
        // A negative index means the base has no such collection. The fatal assertion ends SetUp
        // here, before the index is used on the plan, and the test body is not run.
        ASSERT_GE(sbornik, 0);
        openCollection(sbornik);
        const basegen::Collection c = plan.collections[sbornik];
        dbf::Table& list = *state.O_POZ_Table;
        // The index has to be chosen before the range, because the range values are matched
        // against its leading fields. TSTPR_IND begins with TIP and SBOR, so two values limit the
        // list to one collection.
        list.SetIndexName(QStringLiteral("TSTPR_IND"));
        list.SetRange({c.tip, c.sbor}, {c.tip, c.sbor});
        // A norm can take several rows in the list; the filter keeps its first row, so the search
        // below meets a norm once.
        list.SetFilter("(ROST = '" + state.RowLetterFirst + "')");
        list.SetFiltered(true);
        // The first norm with at least five resources.
        for (list.First(); !list.Eof(); list.Next()) {
            // KeyPart3 brings the numeric parts to three bytes, so that they land at the fixed
            // offsets at which showGrid and partOf cut the key apart.
            norm = list.FieldByName("TIP").AsString().left(1) + KeyPart3(list.FieldByName("SBOR").AsString()) +
                   KeyPart3(list.FieldByName("TABL").AsString()) + KeyPart3(list.FieldByName("POZ").AsString());
            // A list row may have no entry in the plan, so the pointer is tested before its
            // resource count is read. The break leaves the cursor on the norm found.
            const basegen::Position* p = planned(norm);
            if (p && p->resources >= 5)
                break;
        }
        // Reaching the end means no norm had five resources, and the tests that select grid rows 2
        // to 4 would have nothing to work on.
        ASSERT_FALSE(list.Eof());
        // The recorder is handed to the world, which keeps it beyond SetUp. It fills undo with the
        // names of the undo steps the commands announce.
        world->keep(std::make_unique<NoticeRecorder>(state.Base, undo));
    }

    void showGrid()
    {
        TForm1ResursGrid(*form, view).ShowResursParty({norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)});
    }

    // Built anew for each call, so nothing passes from one click to the next except through the
    // form, the view and the tables.
    TForm1ResursCommands commands() { return TForm1ResursCommands(*form, view); }

    QByteArray norm;
    QStringList undo;
};

// The grid is sorted differently from the stored slots, so a delete that took grid positions for
// slot positions would remove the wrong resources. The expected list is worked out from Row, the
// place of a grid entry in reading order.
TEST_F(ResursCommandsOnDemo, DeletingThreeSelectedRowsOfASortedGridRemovesExactlyThose)
{
    PositionState& position = part<PositionState>();
    MainWindowState& state = part<MainWindowState>();
    // The sort order has to be set before showGrid, which builds the rows by it.
    position.ResursOrder.Enabled = true;
    position.ResursOrder.PosMashine = 0;
    position.ResursOrder.PosMaterials = 1;
    position.ResursOrder.PosZatratyTruda = 2;
    showGrid();
    // Copied, because the delete changes the rows in the shared state.
    const std::vector<PositionRecords::RV> grid = position.ResursRows;
    ASSERT_GE(grid.size(), 5u);
    QStringList expected = partOf(*form, norm);
    bool sorted = false;
    // One entry whose Row differs from its grid index is enough. Were both orders the same, the
    // test could not tell a right delete from one by grid index.
    for (size_t i = 0; i < grid.size(); ++i)
        sorted = sorted || grid[i].Row != int(i);
    ASSERT_TRUE(sorted) << "the grid shows another order than the slots";
    // Grid rows 2 to 4 (entries 1 to 3).
    QList<int> gone;
    for (int i = 1; i <= 3; ++i)
        gone << grid[size_t(i)].Row;
    // Removed from the highest index down, so that the smaller ones stay valid. With slots 1 and
    // 4, taking out 1 first would move slot 4 to index 3, and removeAt(4) would hit its neighbour.
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (int running : gone)
        expected.removeAt(running);

    view.setFocus(kGrid);
    // First and last grid row, both included. Row 0 is the heading, so entry i stands in row i +
    // 1.
    view.selections[kGrid] = {2, 4};
    view.setCurrentRow(kGrid, 2);
    // Several selected rows are asked about once, in the plural and without a code; a single row
    // is asked about by its code.
    ui.messages.expect(u8("Удалить ресурсы?"), ui::MsgResult::Yes);
    const qint32 changes = state.ChangeCount;
    commands().DeleteResurs1Click();

    EXPECT_EQ(partOf(*form, norm), expected);
    EXPECT_EQ(undo, QStringList{u8("Удалить ресурс из норматива")});
    // Three resources go in one command, so there is a single undo step and the change counter
    // rises by one, not by three.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(view.currentRow(kGrid), 2);
    dbf::Table& history = *state.ZamenaTable;
    TagScope tag(history, QStringLiteral("TSTP_IND"));
    // The same key as lower and upper bound narrows the history to this norm. TSTP_IND is built
    // from exactly these four parts, so the tag must be current before SetRange.
    const QList<QByteArray> key = {norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)};
    history.SetRange(key, key);
    // The history is kept per resource, unlike the undo step: three deletes give three records,
    // each with the status letter "У" in the OEM code page.
    EXPECT_EQ(history.RecordCount(), 3);
    for (history.First(); !history.Eof(); history.Next())
        EXPECT_EQ(history.FieldByName("STATUS").AsString(), CodePage::toOem(u8("У")));
    history.CancelRange();
}

// Two ways of not deleting: without focus the command ends before it asks, and after the answer No
// it ends before it writes. In both cases the resource part and the undo list stay untouched.
TEST_F(ResursCommandsOnDemo, DeletingAsksFirstAndNeedsTheGridsFocus)
{
    showGrid();
    const QStringList before = partOf(*form, norm);
    commands().DeleteResurs1Click(); // no focus: nothing, no box
    view.setFocus(kGrid);
    view.setCurrentRow(kGrid, 1);
    // The question must quote the code from column 0 of the current row, so the user sees which
    // resource is meant.
    ui.messages.expect(u8("Удалить ресурс ") + view.cellText(kGrid, 0, 1) + u8(" ?"), ui::MsgResult::No);
    commands().DeleteResurs1Click();
    EXPECT_EQ(partOf(*form, norm), before);
    EXPECT_TRUE(undo.isEmpty());
}

// The same scripted answer is sent three ways: refused at the duplicate question, accepted there,
// and cancelled in the editor. Only the accepted one may write, count a change and leave an undo
// step.
TEST_F(ResursCommandsOnDemo, AddingToTheCurrentNormAsksAboutADuplicate)
{
    MainWindowState& state = part<MainWindowState>();
    showGrid();
    // A copy, since partOf on the next line refills ResursRows2.
    const PositionRecords::RV first = part<PositionState>().ResursRows2.front();
    const QStringList before = partOf(*form, norm);
    ScriptedResursEditor editor;
    EditResursValues answer;
    answer.Kod = first.Kod;
    answer.Rash = QStringLiteral("2.5");
    answer.KPriv = QStringLiteral("1.0");
    answer.Target = 1;
    // The key parts come from a resource the norm already has, which is what brings up the
    // question about a duplicate.
    answer.Tip = first.TIP;
    answer.Sbor = KeyPart3(first.SBOR);
    answer.Tabl = KeyPart3(first.TABL);
    answer.Poz = KeyPart3(first.POZ);
    answer.Kei = "  ";
    editor.answer = answer;

    const qint32 changes = state.ChangeCount;
    // No: nothing added, nothing told.
    ui.messages.expect(u8("уже существует в ресурсной части расценки"), ui::MsgResult::No);
    commands().AddResurs1Click(editor);
    EXPECT_EQ(partOf(*form, norm), before);
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(editor.shown[0].OkCaption, u8("Добавить"));
    EXPECT_EQ(editor.shown[0].Mode, 1);
    EXPECT_EQ(state.ChangeCount, changes) << "nothing written, nothing counted";

    // Yes: a second slot with the same code.
    ui.messages.expect(u8("уже существует в ресурсной части расценки"), ui::MsgResult::Yes);
    commands().AddResurs1Click(editor);
    // The duplicate goes behind the existing resources with its own consumption; the slot that
    // already held the code keeps its old value.
    EXPECT_EQ(partOf(*form, norm), before + QStringList{first.Kod + u8("=2.5")});
    EXPECT_EQ(undo, (QStringList{u8("Добавить ресурс")}));
    EXPECT_EQ(state.ChangeCount, changes + 1);
    // Compared without regard to case, as the grid may show the code's letters in another case
    // than the row read before.
    EXPECT_EQ(view.cellText(kGrid, 0, view.currentRow(kGrid)).toLower(), first.Kod.toLower())
        << "the added resource's row is current";

    // Cancel in the editor: nothing.
    editor.answer.reset();
    commands().AddResurs1Click(editor);
    EXPECT_EQ(undo.size(), 1);
}

TEST_F(ResursCommandsOnDemo, ATypedConsumptionIsCheckedBeforeAnythingIsWritten)
{
    MainWindowState& state = part<MainWindowState>();
    // As the resource part holds it: no minus, twelve characters, the empty
    // text "0.0", "П" (shown as "П", stored as "---").
    const TypedNumberOutcomes outcomes = {nullptr, "12.5",  nullptr, nullptr, "1.123456789",
                                          "0.0",   nullptr, "7",     "П",     nullptr};
    showGrid();
    const PositionRecords::RV first = part<PositionState>().ResursRows2.front();
    ScriptedResursEditor editor;
    EditResursValues answer;
    answer.Kod = first.Kod;
    answer.KPriv = QStringLiteral("1.0");
    answer.Target = 1;
    answer.Tip = first.TIP;
    answer.Sbor = KeyPart3(first.SBOR);
    answer.Tabl = KeyPart3(first.TABL);
    answer.Poz = KeyPart3(first.POZ);
    answer.Kei = "  ";
    for (int c = 0; c < TypedNumberCaseCount; ++c) {
        const QString typed = typedNumber(TypedNumberCase(c));
        SCOPED_TRACE(typed.toStdString());
        answer.Rash = typed;
        editor.answer = answer;
        // Read again in each pass, because every accepted case leaves one more slot in the norm.
        const QStringList before = partOf(*form, norm);
        const qint32 changes = state.ChangeCount;
        undo.clear();
        if (!outcomes[size_t(c)]) {
            // Just the box about the consumption is scripted here, although the resource is a
            // duplicate: the number is checked before the question about the duplicate comes up.
            ui.messages.expect(u8("Расход"));
            commands().AddResurs1Click(editor);
            EXPECT_EQ(partOf(*form, norm), before);
            EXPECT_EQ(state.ChangeCount, changes);
            EXPECT_TRUE(undo.isEmpty()) << "no undo step";
            continue;
        }
        // The resource is there already: added again once asked.
        ui.messages.expect(u8("уже существует в ресурсной части расценки"), ui::MsgResult::Yes);
        commands().AddResurs1Click(editor);
        EXPECT_EQ(partOf(*form, norm), before + QStringList{first.Kod + u'=' + QString::fromUtf8(outcomes[size_t(c)])});
    }
}

// Small tables: norms in o_poz.dbf, their resource parts, the history, and
// for type "M" the equipment book.
class ResursCommands : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        // Needed before makeNorms, which writes this letter into ROST.
        state.RowLetterFirst = CodePage::toOem(u8("А"));
        recorder = std::make_unique<NoticeRecorder>(state.Base, undo);
    }
    void TearDown() override
    {
        // Released first, so that the recorder lets go of Base before the base fixture takes its
        // state down.
        recorder.reset();
        TablesFixture::TearDown();
    }

    QString declared(schema::TableId id, const QString& name, const QList<core_test::Row>& rows)
    {
        // The counter gives each table a folder of its own, so a test can make r_poz_c.dbf or
        // r_zamena.dbf again without touching an earlier file. The base type is read at this
        // moment: a test for type "M" has to set TipNB before it makes its tables.
        const QString path = dir.file(QStringLiteral("ZEN/%1/").arg(++m_tables) + name);
        QDir().mkpath(QFileInfo(path).path());
        core_test::makeDeclaredTable(path, id, rows, true, part<MainWindowState>().Install.TipNB);
        return path;
    }
    // The first tag in the list becomes the current one, so the order of the definitions matters
    // to callers. With an empty list the table opens without a tag.
    static WDbfFile::TablePtr openTagged(const QString& path, const QList<WDbfFile::IndexDefinition>& tags)
    {
        WDbfFile::TablePtr t;
        EXPECT_TRUE(WDbfFile().OpenEx(t, path, 0, true, tags, tags.isEmpty() ? QString() : tags.front().Name));
        return t;
    }
    // Norm rows (first rows) of the keys.
    void makeNorms(const QList<QByteArray>& keys)
    {
        QList<core_test::Row> rows;
        for (const QByteArray& k : keys)
            rows << core_test::Row{{"TIP", k.left(1)},
                                   {"SBOR", k.mid(1, 3)},
                                   {"TABL", k.mid(4, 3)},
                                   {"POZ", k.mid(7, 3)},
                                   {"ROST", part<MainWindowState>().RowLetterFirst}};
        normsPath = declared(schema::TableId::OPoz, "o_poz.dbf", rows);
    }
    // Resource-part records: norm key -> slots (code, packed consumption).
    void makeParts(const QList<std::pair<QByteArray, QList<std::pair<QByteArray, QByteArray>>>>& records)
    {
        QList<core_test::Row> rows;
        // Runs on through all records, so filled slots get different ids: 11 12, then 11 13 and so
        // on in hex. The start lies above 11 11, the pattern of an empty slot.
        int id = 0x12;
        for (const auto& [k, slotList] : records) {
            core_test::Row row{{"TIP", k.left(1)}, {"SBOR", k.mid(1, 3)}, {"TABL", k.mid(4, 3)}, {"POZ", k.mid(7, 3)}};
            // A record has six slots in parallel fields: ten bytes per slot in KOD, six in RASH_6,
            // two in ID_RES. Slots missing from the list get the empty patterns, so a norm with an
            // empty list still yields a record. Entries beyond the sixth are not written.
            for (int s = 0; s < 6; ++s) {
                const auto slot = s < slotList.size() ? slotList[s] : std::pair<QByteArray, QByteArray>{};
                row["KOD"] += slot.first.isEmpty() ? QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10)
                                                   : slot.first.leftJustified(10, ' ');
                row["RASH_6"] += slot.first.isEmpty() ? QByteArray(6, '\x11') : pack(slot.second, 6);
                row["ID_RES"] += slot.first.isEmpty() ? QByteArray(2, '\x11') : QByteArray(1, '\x11') + char(id++);
            }
            rows << row;
        }
        partsPath = declared(schema::TableId::RPozC, "r_poz_c.dbf", rows);
    }
    void makeBook(const QList<core_test::Row>& rows)
    {
        bookPath = declared(schema::TableId::Resursy0, "Resursy0.dbf", rows);
    }

    // Opens the tables into the window's slots (inside a faulty file system
    // when one is installed).
    void openTables()
    {
        MainWindowState& state = part<MainWindowState>();
        state.O_POZ_Table.Adopt(openTagged(normsPath, {{"TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST", ""}}));
        // Puts the list on the first norm, which the add and delete take as the current one.
        state.O_POZ_Table->First();
        state.R_POZ_C_Table.Adopt(openTagged(partsPath, {{"TSTP_IND", "TIP+SBOR+TABL+POZ", ""}}));
        // Created on first use and then kept, so reopening finds the same history. A test that
        // wants an empty one clears historyPath beforehand.
        if (historyPath.isEmpty())
            historyPath = declared(schema::TableId::RZamena, "r_zamena.dbf", {});
        state.ZamenaTable.Adopt(openTagged(
            historyPath, {{"TSTP_IND", "TIP+SBOR+TABL+POZ", ""}, {"TSTPIP_IND", "TIP+SBOR+TABL+POZ+ID+PORYADOK", ""}}));
        if (!bookPath.isEmpty()) {
            // A tag over ID_RES can be built only when the book has that field, so the second tag
            // depends on bookHasId.
            QList<WDbfFile::IndexDefinition> tags = {{"TSTPO_IND", "TIP+SBOR+TABL+POZ+KOD_OKP", ""}};
            if (bookHasId)
                tags.append({"TSTPOI_IND", "TIP+SBOR+TABL+POZ+KOD_OKP+ID_RES", ""});
            state.MtsnTable.Adopt(openTagged(bookPath, tags));
        }
    }
    void closeTables()
    {
        MainWindowState& state = part<MainWindowState>();
        for (const TableSlot* s : {&state.O_POZ_Table, &state.R_POZ_C_Table, &state.ZamenaTable, &state.MtsnTable})
            s->Close();
    }
    // The contents of the tables on disk, by path, for comparing the state before and after a
    // failed write. Paths of tables a test did not make are skipped.
    FileBytes files() const
    {
        FileBytes bytes;
        for (const QString& path : {normsPath, partsPath, historyPath, bookPath})
            if (!path.isEmpty()) {
                QFile f(path);
                f.open(QIODevice::ReadOnly);
                bytes[path] = f.readAll();
            }
        return bytes;
    }
    void showGrid(const QByteArray& k)
    {
        TForm1ResursGrid(*form, view).ShowResursParty({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)});
    }
    // The key is that of the resource, not of the norm; the norm is the current record of the
    // table given to the writer. The consumption is plain text here, while makeParts packs it.
    TForm1ResursWriter::NewResurs resurs(const QByteArray& k, const QString& rash) const
    {
        TForm1ResursWriter::NewResurs r;
        r.key = {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)};
        r.rash = rash;
        return r;
    }
    TForm1ResursCommands commands() { return TForm1ResursCommands(*form, view); }

    QString normsPath, partsPath, historyPath, bookPath;
    bool bookHasId = true;
    QStringList undo;
    std::unique_ptr<NoticeRecorder> recorder;
};

// Reading order at the start is A=1, B=2, A=3 over three records. Deleting entry 0 empties the
// second record, which goes together with the one that was empty from the outset. Deleting B next
// leaves its record in place, because A still fills the second slot.
TEST_F(ResursCommands, DeletingTheLastResourceOfARecordDeletesTheRecordAndEmptyRecordsGoToo)
{
    PositionState& position = part<PositionState>();
    MainWindowState& state = part<MainWindowState>();
    const QByteArray n = key("Е01-01-001-01"), a = key("С101-0001"), b = key("С101-0002");
    makeNorms({n});
    // An empty record, a record with A only, a record with B and A.
    makeParts({{n, {}}, {n, {{a, "1"}}}, {n, {{b, "2"}, {a, "3"}}}});
    openTables();
    showGrid(n);
    // DeleteResursFromParty takes an index into ResursRows. Copying the rows in reading order
    // makes index 0 the first resource, whatever the grid's sort order.
    position.ResursRows = position.ResursRows2;
    EXPECT_TRUE(commands().DeleteResursFromParty(0, *state.O_POZ_Table));
    dbf::Table& t = *state.R_POZ_C_Table;
    EXPECT_EQ(t.RecordCount(), 1) << "the empty record and the emptied one are gone";
    t.First();
    // Padded back to the full six slots of ten bytes, so that cutting by slot does not depend on
    // trailing spaces.
    const QByteArray kod = t.FieldByName("KOD").AsString().leftJustified(60, ' ');
    EXPECT_EQ(kod.left(20), b + a);
    // Deleting B leaves an empty slot with the empty patterns; the next add fills it.
    position.ResursRows = position.ResursRows2;
    EXPECT_TRUE(commands().DeleteResursFromParty(0, *state.O_POZ_Table));
    t.First();
    EXPECT_EQ(t.FieldByName("KOD").AsString().left(10), QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10));
    // The expected empty consumption is computed with the packing routines themselves: four 11
    // bytes brought to twelve, packed, and cut to the six bytes of a slot.
    const QByteArray empty =
        state.CommonDll->SetDlina(state.CommonDll->Upacks_u(state.CommonDll->SetDlina(QByteArray(4, '\x11'), 12)), 6);
    EXPECT_EQ(t.FieldByName("RASH_6").AsString().left(6), empty);
    EXPECT_EQ(t.FieldByName("ID_RES").AsString().left(2), QByteArray("\x11\x11"));
    QByteArray id;
    TForm1ResursWriter(*form, view).WriteResursParty(*state.O_POZ_Table, resurs(b, "4"), id);
    t.First();
    // The freed first slot is used again, so B stands before A as it did earlier and no record is
    // appended.
    EXPECT_EQ(t.FieldByName("KOD").AsString().left(10), b);
    EXPECT_EQ(partOf(*form, n), (QStringList{u8("С101-0002=4"), u8("С101-0001=3")}));
}

// The first norm has A, so its consumption changes from 1 to 7 in its slot. The second lacks A and
// gets it behind B. Both norms count as changed, but just one of them had a resource added.
TEST_F(ResursCommands, TheCollectionTargetRewritesWherePresentAndAddsElsewhere)
{
    MainWindowState& state = part<MainWindowState>();
    const QByteArray n1 = key("Е01-01-001-01"), n2 = key("Е01-01-001-02"), a = key("С101-0001"), b = key("С101-0002");
    makeNorms({n1, n2});
    makeParts({{n1, {{a, "1"}, {b, "2"}}}, {n2, {{b, "5"}}}});
    openTables();
    QStringList changed;
    EXPECT_TRUE(commands().AddResursToSbornik(*state.O_POZ_Table, resurs(a, "7"), u8("С101-0001"), changed));
    EXPECT_EQ(partOf(*form, n1), (QStringList{u8("С101-0001=7"), u8("С101-0002=2")}));
    EXPECT_EQ(partOf(*form, n2), (QStringList{u8("С101-0002=5"), u8("С101-0001=7")}));
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(state.ZamenaTable->RecordCount(), 1) << "only the addition has a history record";
}

TEST_F(ResursCommands, RangeKeysCompareAsStoredBytes)
{
    MainWindowState& state = part<MainWindowState>();
    // Collections 1, 2 and 10 (right-aligned packed: 16, 17, 65).
    const QByteArray n1 = key("Е1-1-1"), n2 = key("Е2-1-1"), n10 = key("Е10-1-1"), a = key("С101-0001");
    const struct {
        const char* from;
        const char* to;
        QList<QByteArray> added;
    } cases[] = {{"Е1-1-1", "Е2-1-1", {n1, n2}}, {"Е2-1-1", "Е1-1-1", {}}, {"Е10-1-1", "Е10-1-1", {n10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        makeNorms({n1, n2, n10});
        // No norm has a resource record here, so an add has to create one; a norm with any
        // resource afterwards was inside the range.
        makeParts({});
        historyPath.clear();
        openTables();
        QStringList changed;
        // By stored bytes the range from collection 1 to 2 covers 16 to 17 and leaves out 65.
        // Compared as text, "10" would fall between "1" and "2" and be taken too. The reversed
        // range is accepted but holds no norm.
        commands().AddResursToDiapason(*state.O_POZ_Table, u8(c.from), u8(c.to), resurs(a, "1"), u8("С101-0001"),
                                       changed);
        EXPECT_EQ(changed.size(), c.added.size());
        for (const QByteArray& k : {n1, n2, n10})
            EXPECT_EQ(!partOf(*form, k).isEmpty(), c.added.contains(k)) << k.toHex().constData();
    }
    // A bound that is no code is refused with a message before any norm is touched, so the list of
    // changed norms stays empty.
    ui.messages.expect(u8("Ошибка в задании диапазона кодов!"));
    QStringList changed;
    EXPECT_FALSE(commands().AddResursToDiapason(*state.O_POZ_Table, u8("?"), u8("Е2-1-1"), resurs(a, "1"),
                                                u8("С101-0001"), changed));
    EXPECT_TRUE(changed.isEmpty());
}

// In type "M" an equipment resource also has a row in the book, written and deleted along with its
// slot. The test runs with and without ID_RES in the book, as the right row must be found either
// way, even for two resources with the same code.
TEST_F(ResursCommands, EquipmentRowsFollowInABaseOfTypeM)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    state.Install.TipNB = QStringLiteral("M");
    const QByteArray n = key("Е01-01-001-01");
    const QByteArray o = CodePage::toOem(u8("О")) + QByteArray("\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d", 9);
    makeNorms({n});
    makeParts({{n, {}}});
    for (bool withId : {true, false}) {
        SCOPED_TRACE(withId);
        bookHasId = withId;
        if (withId) {
            makeBook({});
        } else {
            // The book without ID_RES.
            QList<schema::Field> fields = schema::table(schema::TableId::Resursy0).fieldsFor(u"M", false);
            bookPath = dir.file(QStringLiteral("ZEN/%1/Resursy0.dbf").arg(++m_tables));
            QDir().mkpath(QFileInfo(bookPath).path());
            core_test::makeTableOfFields(bookPath, fields, {});
        }
        historyPath.clear();
        makeParts({{n, {}}});
        openTables();
        dbf::Table& book = *state.MtsnTable;
        QByteArray id;
        TForm1ResursWriter(*form, view).WriteResursParty(*state.O_POZ_Table, resurs(o, "2"), id);
        // The same code a second time gives a second row in the book, not a rewrite of the first.
        TForm1ResursWriter(*form, view).WriteResursParty(*state.O_POZ_Table, resurs(o, "3"), id);
        ASSERT_EQ(book.RecordCount(), 2);
        book.First();
        // KOD_OKP takes seven bytes after the type letter, 15 to 1b in hex; the row's own key is
        // that of the norm, not of the resource.
        EXPECT_EQ(book.FieldByName("KOD_OKP").AsString(), o.mid(1, 7));
        EXPECT_EQ(book.FieldByName("RASH_").AsString().trimmed(), "2");
        EXPECT_EQ(book.FieldByName("TIP").AsString() + KeyPart3(book.FieldByName("SBOR").AsString()), n.left(4));
        // The consumption of the second follows a rewrite by row; the delete of the first takes its row.
        showGrid(n);
        position.ResursRows = position.ResursRows2;
        ASSERT_EQ(position.ResursRows.size(), 2u);
        // The resource key is left empty and index 1 picks the second resource, since the code
        // would fit both.
        TForm1ResursWriter(*form, view)
            .WriteRashResursa({n.left(1), n.mid(1, 3), n.mid(4, 3), n.mid(7, 3)}, {}, QStringLiteral("9"), true, 1);
        EXPECT_TRUE(commands().DeleteResursFromParty(0, *state.O_POZ_Table));
        ASSERT_EQ(book.RecordCount(), 1);
        book.First();
        // The remaining row shows 9, so the rewrite reached the second resource's row and the
        // delete took the first one's. A mix-up would leave 2 or 3 here.
        EXPECT_EQ(book.FieldByName("RASH_").AsString().trimmed(), "9");
        closeTables();
        bookPath.clear();
    }
}

// An add and a delete are repeated with a different write failing, and the files must then hold
// their former bytes. Both touch several tables, so a failure in a later one has to undo what was
// written to the earlier ones.
TEST_F(ResursCommands, EachFailedWriteOfAnAddOrADeleteLeavesTheTablesAsTheyWere)
{
    part<MainWindowState>().Install.TipNB = QStringLiteral("M");
    const QByteArray n = key("Е01-01-001-01"), a = key("С101-0001");
    const QByteArray o = CodePage::toOem(u8("О")) + QByteArray("\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d", 9);
    makeNorms({n});
    // All six slots are filled, so the add finds no free one and has to append a record.
    makeParts({{n, {{a, "1"}, {a, "2"}, {a, "3"}, {a, "4"}, {a, "5"}, {o, "6"}}}});
    makeBook({});
    // Made ahead of the runs, so that openTables does not create it inside one and its creation is
    // not among the writes made to fail.
    historyPath = declared(schema::TableId::RZamena, "r_zamena.dbf", {});
    // The number and text of the error boxes depend on which write fails, so unscripted boxes are
    // let through.
    ui.messages.onUnexpected = [](const QString&) {};
    // An add that appends a record, with its equipment row and history.
    SCOPED_TRACE("add");
    testing_support::failEachWrite([this] { return files(); },
                                   [&] {
                                       openTables();
                                       // The writer is called directly here, so the test supplies
                                       // the guard that turns a failed write into a false result.
                                       const bool ok = TWriteGuard::Run(u8("Добавить ресурс"), [&] {
                                           QByteArray id;
                                           TForm1ResursWriter(*form, view)
                                               .WriteResursParty(*part<MainWindowState>().O_POZ_Table, resurs(o, "7"),
                                                                 id);
                                       });
                                       // Closed before the result is returned, so that the files
                                       // are compared with no table open on them.
                                       closeTables();
                                       return ok;
                                   });
    // A delete of the equipment resource: slot, equipment row, history.
    SCOPED_TRACE("delete");
    testing_support::failEachWrite([this] { return files(); },
                                   [&] {
                                       PositionState& position = part<PositionState>();
                                       MainWindowState& state = part<MainWindowState>();
                                       openTables();
                                       showGrid(n);
                                       position.ResursRows = position.ResursRows2;
                                       view.setFocus(QStringLiteral("StringGridResurs1"));
                                       // Grid row 6 is the sixth resource in reading order, the
                                       // equipment one, as row 0 is the heading.
                                       view.selections[QStringLiteral("StringGridResurs1")] = {6, 6};
                                       view.setCurrentRow(QStringLiteral("StringGridResurs1"), 6);
                                       const qint32 before = state.ChangeCount;
                                       ui.messages.expect(u8("Удалить ресурс"), ui::MsgResult::Yes);
                                       commands().DeleteResurs1Click();
                                       // The click returns nothing, so success is read from the
                                       // change counter, which must rise by one only when the
                                       // delete went through.
                                       const bool ok = state.ChangeCount == before + 1;
                                       closeTables();
                                       return ok;
                                   });
}

} // namespace

namespace {

// Presence is asked with the four key parts. An ordinary resource must match in all of them, the
// case of the type letter included; an accrual is stored with blank table and position and is told
// apart by its collection.
TEST_F(ResursCommands, PresenceComparesTheCodeExactlyAndAnAccrualByItsCollection)
{
    const QByteArray n = key("Е01-01-001-01"), a = key("С101-0001");
    // Ten bytes: the type letter, three for the collection and six spaces. The cases below ask
    // with empty strings for table and position, so these must match the spaces, while 57 in place
    // of 56 must not.
    const QByteArray accrual = CodePage::toOem(u8("н")) + QByteArray("\x11\x11\x56      ", 9);
    // The same code with a small type letter; it differs from the stored one in the first byte
    // alone.
    const QByteArray closed = CodePage::toOem(u8("с")) + a.mid(1);
    makeNorms({n});
    makeParts({{n, {{a, "1"}, {accrual, "5"}}}});
    openTables();
    auto parts = [](const QByteArray& k) { return PositionKey{k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}; };
    const PositionKey norm = parts(n);
    const struct {
        const char* what;
        PositionKey resurs;
        bool present;
    } cases[] = {
        {"the same code", parts(a), true},
        {"the open form of a closed code", parts(closed), false},
        {"another position", parts(key("С101-0002")), false},
        {"an accrual of the collection, no table or position", {accrual.left(1), accrual.mid(1, 3), "", ""}, true},
        {"an accrual of another collection", {accrual.left(1), QByteArray("\x11\x11\x57"), "", ""}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commands().IsResursInParty(norm, c.resurs), c.present) << c.what;
}

} // namespace
