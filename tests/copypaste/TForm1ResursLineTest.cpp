// Editing the current line of the resource grid and adding a resource from
// the list, on a norm of the generated demo base M: the consumption written
// and recorded in the history only when it changed, the coefficient and unit
// slots written byte for byte, a cancel that changes nothing, the added
// resource's row made current, and each write failed in turn.

#include "copypaste/TForm1ResursLine.h"
#include "domain/TExtendedBookBinding.h"

#include "basefiles/ResursPartLayout.h"
#include "core/DeclaredTable.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "domain/KeyParts.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/BaseChoosers.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "positions/TForm1ResursGrid.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/TypedNumberCases.h"

#include "core/OpenBase.h"
#include "navigation/InstallView.h"
#include "support/NoticeRecorder.h"
#include "support/ScriptedEditorServices.h"

#include <QFile>

#include <optional>

using namespace testing_support;

namespace {

// Cells of this grid are addressed by column, then row: column 0 holds the code, 2 the
// consumption, 3 the unit and 6 the coefficient. Resource rows count from 1, so grid row 2 is
// ResursRows[1].
const QString kLineGrid = QStringLiteral("StringGridResurs1");

// Opens base M and stops on a norm whose second resource has a code, with that resource as the
// current grid row. A test scripts the line editor through `answer` and reads from `shown` what
// the command prepared; the file bytes, the history count, the change count and the undo captions
// then tell what the command did.
class ResursLineOnDemoM : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        PositionState& positionState = PartOf<PositionState>(*form);
        open('M');
        world->keep(std::make_unique<NoticeRecorder>(state.Base, undo));
        // The views show the resource part again after each command.
        InstallView(*world, part<PortTable>().Get<SbornikChooser>());
        // The position editor's line editor and resource chooser answer as the test says.
        editor.lineEditor = [this](EditResursValues& v) {
            // Recorded before `answer` changes the values, so `shown` keeps what the command
            // prepared and not what the test typed.
            shown.push_back(v);
            if (!answer)
                return false;
            answer(v);
            return true;
        };
        world->provide<PositionEditorServices>(editor);
        world->provide<ResursChooser>(editor);
        // A norm with at least three resources, current in the positions list.
        dbf::Table& o = *state.O_POZ_Table;
        TForm1ResursWriter writer(*form, view);
        // The loop ends with the table standing on the chosen norm and `norm` holding its key; the
        // tests rely on the two agreeing. showGrid() has to run for each candidate because it
        // fills ResursRows, which the check reads.
        for (o.First(); !o.Eof(); o.Next()) {
            norm = writer.NormKey(o);
            showGrid();
            if (positionState.ResursRows.size() >= 3 && !positionState.ResursRows[1].Kod.trimmed().isEmpty())
                break;
        }
        // At Eof no norm would have fitted, and the tests would have no row 2 to edit.
        ASSERT_FALSE(o.Eof());
        view.setCurrentRow(kLineGrid, 2);
    }

    void showGrid() { TForm1ResursGrid(*form, view).ShowResursParty(norm); }

    // The slice of a field for the slot of grid row `row` (from 1), as stored.
    QByteArray slotSlice(int row, const QByteArray& field, int width)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        TForm1ResursWriter writer(*form, view);
        // Narrows the part table to the norm and walks its records, so a call does not keep the
        // table's range or current record as they were.
        writer.SetRangeResursParty(norm);
        dbf::Table& parts = *state.R_POZ_C_Table;
        const ResursPartLayout l = ResursPartLayout::Of(parts, state.Install.TipNB);
        QByteArray slice;
        // A record holds several slots side by side in one field. The field is first padded to N
        // slots, so that the last one has its full width too: with a width of 6 it is made 6 * N
        // bytes long. IsGridRow counts from 0, hence row - 1. The slice stays empty if no slot
        // matches.
        writer.WalkSlots([&](int k, const PositionKey& slot, int running) {
            if (writer.IsGridRow(row - 1, slot, running))
                slice = ResursPartLayout::Slice(
                    parts.FieldByName(field).AsString().leftJustified(l.N * width, ' ', true), k, width);
        });
        return slice;
    }
    // Width in bytes of one packed consumption. It is asked of the layout, which depends on the
    // table and on the type of the base.
    int rashWidth()
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        return ResursPartLayout::Of(*state.R_POZ_C_Table, state.Install.TipNB).w;
    }
    QByteArray rashField()
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        return GetRashFieldName(*state.R_POZ_C_Table);
    }

    // History records of the norm.
    int historyCount()
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        dbf::Table& history = *state.ZamenaTable;
        TagScope tag(history, QStringLiteral("TSTP_IND"));
        // The same key at both ends keeps just this norm's records. The tag has to be set first,
        // since the range is given in the parts of its key, and the count has to be read before
        // CancelRange() lifts the limit.
        history.SetRange({norm.tip, norm.sbor, norm.tabl, norm.poz}, {norm.tip, norm.sbor, norm.tabl, norm.poz});
        const int n = history.RecordCount();
        history.CancelRange();
        return n;
    }

    // Changes the consumption only; the coefficient and the unit go back as the command prepared
    // them. `answer` stays set afterwards, so a later command accepts the same text unless the
    // test replaces it.
    bool edit(const QString& rash)
    {
        answer = [rash](EditResursValues& v) { v.Rash = rash; };
        view.setCurrentRow(kLineGrid, 2);
        return TForm1ResursLine(*form, view, editor).EditResursLine();
    }

    FileBytes files()
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        FileBytes bytes;
        // The resource parts and the history are compared together, so a slot written without its
        // history record, or the reverse, shows up as a difference.
        for (schema::TableId id : {schema::TableId::RPozC, schema::TableId::RZamena}) {
            QFile f(state.Base.File(id).str());
            f.open(QIODevice::ReadOnly);
            bytes[f.fileName()] = f.readAll();
        }
        return bytes;
    }

    PositionKey norm;
    QStringList undo;
    std::vector<EditResursValues> shown;
    // While this is empty, the line editor answers as if the user had cancelled.
    std::function<void(EditResursValues&)> answer;
    ScriptedEditorServices editor;
};

// The line editor is the one the command is handed, not the one the world holds.
TEST_F(ResursLineOnDemoM, TheLineEditorIsTheOneTheCommandIsHanded)
{
    // Its lineEditor is left unset. This object records its runs in lineEditorShown and the
    // fixture's editor records in `shown`, so the two lists tell which one the command ran.
    ScriptedEditorServices handed;
    view.setCurrentRow(kLineGrid, 2);
    EXPECT_FALSE(TForm1ResursLine(*form, view, handed).EditResursLine()); // cancelled
    ASSERT_EQ(handed.lineEditorShown.size(), 1u);
    EXPECT_EQ(handed.lineEditorShown[0].Kod, view.cellText(kLineGrid, 0, 2));
    EXPECT_TRUE(shown.empty()) << "the world's editor is not run";
}

TEST_F(ResursLineOnDemoM, TheEditorIsPreparedFromTheRowAndARowWithoutACodeIsLeftAlone)
{
    // Only the grid's cell is blanked, not the table. A cancel returns false as well, so it is the
    // empty `shown` that proves the editor was not opened for this row.
    view.setCellText(kLineGrid, 0, 3, QStringLiteral("  "));
    view.setCurrentRow(kLineGrid, 3);
    EXPECT_FALSE(TForm1ResursLine(*form, view, editor).EditResursLine());
    EXPECT_TRUE(shown.empty());

    view.setCurrentRow(kLineGrid, 2);
    EXPECT_FALSE(TForm1ResursLine(*form, view, editor).EditResursLine()); // cancelled
    ASSERT_EQ(shown.size(), 1u);
    const EditResursValues& v = shown[0];
    EXPECT_EQ(v.Caption, u8("Редактирование ресурса"));
    EXPECT_EQ(v.OkCaption, u8("Принять"));
    EXPECT_EQ(v.Kod, view.cellText(kLineGrid, 0, 2));
    EXPECT_FALSE(v.KodEnabled);
    EXPECT_EQ(v.Rash, view.cellText(kLineGrid, 2, 2));
    EXPECT_EQ(v.Mode, 0);
    EXPECT_EQ(v.KPriv, view.cellText(kLineGrid, 6, 2));
    EXPECT_EQ(v.EdIzm, view.cellText(kLineGrid, 3, 2));
    EXPECT_TRUE(v.KPrivEnabled) << "a base of type M";
    EXPECT_TRUE(v.EdIzmEnabled);
}

TEST_F(ResursLineOnDemoM, ACancelledEditChangesNoFileAndTakesNoSnapshot)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const FileBytes before = files();
    // Checked besides the bytes, because a snapshot or a counted change could happen without any
    // difference in the files.
    const qint32 changes = state.ChangeCount;
    EXPECT_FALSE(TForm1ResursLine(*form, view, editor).EditResursLine());
    EXPECT_EQ(files(), before);
    EXPECT_EQ(state.ChangeCount, changes);
    EXPECT_TRUE(undo.isEmpty());
}

TEST_F(ResursLineOnDemoM, OnlyAChangedConsumptionIsRecordedInTheHistory)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    struct Step {
        const char* typed;
        const char* stored; // the slot unpacked
        bool recorded;
    };
    // The steps run in order, each against the consumption the one before it stored. "2" to "2.0"
    // is the same number: the slot is rewritten as "2.0", but the history gets nothing. "П" is
    // stored as "---", and a step from or to the dashes is recorded, even from dashes to dashes.
    const Step steps[] = {
        {"2", "2", true}, {"2.0", "2.0", false}, {"П", "---", true},
        {"0", "0", true}, {"П", "---", true},    {"П", "---", true},
    };
    // A first consumption other than 2, so that the first step is a change.
    ASSERT_TRUE(edit(QStringLiteral("7.5")));
    TForm1ResursWriter writer(*form, view);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        // Taken afresh for each step, since the earlier edits have already added to the counts.
        const int records = historyCount();
        const qint32 changes = state.ChangeCount;
        ASSERT_TRUE(edit(u8(s.typed)));
        EXPECT_EQ(writer.UnpackRash(slotSlice(2, rashField(), rashWidth())), QString::fromLatin1(s.stored));
        EXPECT_EQ(historyCount(), records + (s.recorded ? 1 : 0));
        EXPECT_EQ(state.ChangeCount, changes + 1);
        EXPECT_EQ(view.currentRow(kLineGrid), 2);
    }
    // The first edit to 7.5 and the six steps make seven: the step that leaves no history record
    // still takes its snapshot.
    EXPECT_EQ(undo.size(), 7);
    EXPECT_EQ(undo.front(), u8("Редактировать ресурс"));
    // The history's last record: the same resource, "И", old "---", new "П".
    dbf::Table& history = *state.ZamenaTable;
    TagScope tag(history, QStringLiteral("TSTP_IND"));
    history.SetRange({norm.tip, norm.sbor, norm.tabl, norm.poz}, {norm.tip, norm.sbor, norm.tabl, norm.poz});
    history.Last();
    // The field holds bytes in the OEM code page, so the expected letter is converted before the
    // comparison.
    EXPECT_EQ(history.FieldByName("STATUS").AsString(), CodePage::toOem(u8("И")));
    history.CancelRange();
}

TEST_F(ResursLineOnDemoM, TheCoefficientAndUnitAreWrittenIntoTheirSlotsOnly)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    // A unit other than the row's.
    QString unit;
    // Codes are tried until one has a name in the unit table and differs from the row's unit; with
    // the same unit a write could not be told from no write.
    for (const char* code : {"\x11", "\x12", "\x13", "\x14"}) {
        unit = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), QByteArray(code));
        if (!unit.isEmpty() && unit != view.cellText(kLineGrid, 3, 2))
            break;
    }
    ASSERT_FALSE(unit.isEmpty());
    // The editor deals in unit names and the field in unit codes, so the name is turned back into
    // the code expected in the slot.
    const QByteArray kei = WEdIzm::GetEdIzmKod(state.ED_IZM_Table.get(), unit);
    // The slots of row 1 are read before the edit of row 2, to show afterwards that the write did
    // not spill into another resource's slots.
    const QByteArray otherKpriv = slotSlice(1, "R_KPRIV", ResursPartLayout::kKprivWidth);
    const QByteArray otherKei = slotSlice(1, "R_KEI", ResursPartLayout::kKeiWidth);
    const QString rash = view.cellText(kLineGrid, 2, 2);
    // `Rash` is left as prepared, so the last check can show that the consumption survives an edit
    // of the other two values.
    answer = [&](EditResursValues& v) {
        v.KPriv = QStringLiteral("0.85");
        v.EdIzm = unit;
    };
    ASSERT_TRUE(TForm1ResursLine(*form, view, editor).EditResursLine());
    // The packed length is given in characters, two for each byte of the slot, hence twice the
    // slot width.
    EXPECT_EQ(slotSlice(2, "R_KPRIV", ResursPartLayout::kKprivWidth),
              PackFieldText(*state.CommonDll, QStringLiteral("0.85"), 2 * ResursPartLayout::kKprivWidth));
    EXPECT_EQ(slotSlice(2, "R_KEI", ResursPartLayout::kKeiWidth),
              state.CommonDll->SetDlina(kei, ResursPartLayout::kKeiWidth));
    EXPECT_EQ(slotSlice(1, "R_KPRIV", ResursPartLayout::kKprivWidth), otherKpriv);
    EXPECT_EQ(slotSlice(1, "R_KEI", ResursPartLayout::kKeiWidth), otherKei);
    EXPECT_EQ(view.cellText(kLineGrid, 3, 2), unit) << "the grid shows the new unit";
    EXPECT_EQ(view.cellText(kLineGrid, 2, 2), rash);
}

TEST_F(ResursLineOnDemoM, AFailedWriteOfAnEditLeavesTheFilesAsTheyWere)
{
    // A failed run reports its one error box.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite([this] { return files(); },
                  [this] {
                      MainWindowState& state = PartOf<MainWindowState>(*form);
                      // The recorder keeps the boxes of earlier attempts, so the number is taken
                      // at the start and compared as a difference: one more after a failure, none
                      // after a success.
                      const qsizetype boxes = ui.messages.shown().size();
                      answer = [](EditResursValues& v) {
                          v.Rash = QStringLiteral("3.25");
                          v.KPriv = QStringLiteral("0.5");
                      };
                      // The tables reopen through the faulty file system, so the writes go through it.
                      state.Base.ReopenBaseTables(state.Base.CloseBaseTables());
                      // Fills the grid again from the reopened tables, so that the edit starts
                      // from what the files hold and not from an earlier attempt.
                      showGrid();
                      view.setCurrentRow(kLineGrid, 2);
                      const bool done = TForm1ResursLine(*form, view, editor).EditResursLine();
                      // The tables are closed while the faulty file system is still in place and
                      // reopened under the real one, so that an injected failure cannot hit the
                      // reopening. `parked` carries what was closed over to the reopening.
                      const auto parked = state.Base.CloseBaseTables();
                      dbf::ScopedFileSystem real(nullptr);
                      state.Base.ReopenBaseTables(parked);
                      EXPECT_EQ(ui.messages.shown().size(), boxes + (done ? 0 : 1));
                      return done;
                  });
}

TEST_F(ResursLineOnDemoM, AResourceFromTheListBecomesTheCurrentRow)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    PositionState& position = PartOf<PositionState>(*form);
    // The chooser offers a resource of another norm's part.
    const PositionRecords::RV taken = position.ResursRows[0];
    const QString kod = taken.Kod.trimmed();
    // Stays empty unless the chooser runs, so the check on it below also proves that the chooser
    // was opened.
    std::optional<ResursDialogParams> params;
    editor.chooser = [&](const ResursDialogParams& p, QString& chosen) {
        params = p;
        // The trailing space is there on purpose: the line editor has to get the code without it.
        chosen = kod + u' ';
        return true;
    };
    // Besides the consumption, an added line needs the key of the resource it comes from; the
    // parts are taken from the copied row.
    answer = [&](EditResursValues& v) {
        v.Rash = QStringLiteral("4.5");
        v.Tip = taken.TIP;
        v.Sbor = KeyPart3(taken.SBOR);
        v.Tabl = KeyPart3(taken.TABL);
        v.Poz = KeyPart3(taken.POZ);
        v.Kei = "  ";
    };
    const size_t rows = position.ResursRows.size();
    const qint32 changes = state.ChangeCount;
    // The chooser runs first and the line editor second, and only after both accept is the
    // resource added, under one snapshot.
    ASSERT_TRUE(TForm1ResursLine(*form, view, editor).AddResursFromKniga1Click(editor));
    ASSERT_TRUE(params);
    EXPECT_TRUE(params->TipC && params->TipX && params->TipZ);
    EXPECT_FALSE(params->TipT);
    EXPECT_EQ(params->Search, QString());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Caption, u8("Добавление ресурса"));
    EXPECT_EQ(shown[0].OkCaption, u8("Добавить"));
    EXPECT_EQ(shown[0].Kod, kod);
    EXPECT_EQ(shown[0].Mode, 0);
    EXPECT_EQ(shown[0].KPriv, QStringLiteral("1.0"));
    EXPECT_EQ(undo, QStringList{u8("Выбрать ресурс из списка")});
    EXPECT_EQ(state.ChangeCount, changes + 1);
    ASSERT_EQ(position.ResursRows.size(), rows + 1);
    // The row is asked of the view and then checked by its code, so the test does not depend on
    // where in the list the new resource lands.
    const int row = view.currentRow(kLineGrid);
    ASSERT_GE(row, 1);
    EXPECT_EQ(view.cellText(kLineGrid, 0, row).trimmed(), kod);

    // Cancel in the chooser: nothing.
    editor.chooser = [](const ResursDialogParams&, QString&) { return false; };
    const FileBytes before = files();
    EXPECT_FALSE(TForm1ResursLine(*form, view, editor).AddResursFromKniga1Click(editor));
    EXPECT_EQ(files(), before);
    // Still one: after a cancel in the chooser the line editor is not opened.
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ResursLineOnDemoM, AMaterialGroupAlsoGetsItsBindingInTheExtendedBook)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    PositionState& position = PartOf<PositionState>(*form);
    const QString path = state.Base.File(schema::TableId::Resursy).str();
    core_test::makeDeclaredTable(path, schema::TableId::Resursy, {}, true, QStringLiteral("M"));
    WDbfFile::TablePtr book;
    OpenBase::Options o;
    o.index = QStringLiteral("TSTPID_IND");
    ASSERT_TRUE(OpenBase::OpenFile(book, path, o));
    // The reference is taken before the ownership moves into the form's slot. The table object
    // itself stays in place, so the checks below can go on reading it.
    dbf::Table& extended = *book;
    // The extended book takes the slot right after the price files, whose indexes run from 0 to
    // kPriceFileCount - 1.
    state.PriceTables[MainWindowState::kPriceFileCount].Adopt(std::move(book));

    // A contents node bound to the group: the new row takes its name.
    QByteArray nodeName;
    {
        WDbfFile::TablePtr contents;
        ASSERT_TRUE(WDbfFile().Open(contents, state.Base.BaseFile(u"ZEN\\n_tabl.dbf").str(), 0));
        ASSERT_NE(contents->FindField("KOD_RES"), nullptr);
        // Only one node is bound: the loop ends as soon as nodeName is filled, and a matching node
        // with a blank name does not stop it.
        for (contents->First(); !contents->Eof() && nodeName.isEmpty(); contents->Next())
            if (contents->FieldByName("ROST").AsString() == CodePage::toOem(u"А")) {
                contents->Edit();
                contents->FieldByName("KOD_RES").SetAsText(u8("С101-0000"));
                contents->Post();
                nodeName = contents->FieldByName("NAIM").AsString().trimmed();
            }
        // Closed before the commands run, so that the binding is in the file and the test no
        // longer holds the table.
        WDbfFile().Close(contents);
    }
    ASSERT_FALSE(nodeName.isEmpty());

    // A copy, because adding a resource rebuilds ResursRows and a reference into it would not
    // survive.
    const PositionRecords::RV taken = position.ResursRows[0];
    QString typed;
    // Captures `typed` by reference, so the chooser returns the code that the loop set last.
    editor.chooser = [&typed](const ResursDialogParams&, QString& chosen) {
        chosen = typed;
        return true;
    };
    answer = [&](EditResursValues& v) {
        v.Rash = QStringLiteral("1");
        v.Tip = taken.TIP;
        v.Sbor = KeyPart3(taken.SBOR);
        v.Tabl = KeyPart3(taken.TABL);
        v.Poz = KeyPart3(taken.POZ);
        v.Kei = "  ";
    };
    // `rows` is the total after the step, not the number added. The group code ending in "-0000"
    // brings one binding row; "С101-0001" is an ordinary code and adds none, so the total stays 1.
    const struct {
        const char* kod;
        int rows;
    } cases[] = {{"С101-0000", 1}, {"С101-0001", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kod);
        typed = u8(c.kod);
        ASSERT_TRUE(TForm1ResursLine(*form, view, editor).AddResursFromKniga1Click(editor));
        EXPECT_EQ(extended.RecordCount(), c.rows);
    }
    extended.First();
    // С101-0000: the letter dropped, cut at the last "-".
    EXPECT_EQ(extended.FieldByName("SRC_RES").AsString().trimmed(), QByteArray("101"));
    EXPECT_EQ(extended.FieldByName("ALT_RES").AsString().trimmed(), CodePage::toOem(u8("ФССЦ 101")));
    EXPECT_EQ(extended.FieldByName("TIP").AsString(), norm.tip);
    // Only the first 20 bytes of the node's name are compared. The OEM code page has one byte per
    // character, so the cut cannot split a letter.
    EXPECT_TRUE(TExtendedBookBinding::GetNaim(extended).startsWith(CodePage::fromOem(nodeName.left(20))))
        << TExtendedBookBinding::GetNaim(extended).toStdString();
    // Both sides are decoded to text first, since the upper case of a Cyrillic letter cannot be
    // taken on the raw OEM bytes.
    EXPECT_EQ(CodePage::fromOem(extended.FieldByName("TIP_RES").AsString()), CodePage::fromOem(taken.TIP).toUpper());
}

TEST(ResursLineChange, NumbersTheDashesAndTheLetterP)
{
    struct Case {
        const char* old;
        const char* typed;
        bool changed;
    };
    // Numbers are compared by value, so "2" and "2.0" are equal, while a difference as small as
    // 1e-11 still counts. Dashes or the letter "П", in either case, count as a change even against
    // themselves. Text that is no number reads as 0 ("abc" equals "0"), and a tail after a number
    // is ignored ("1.50x" equals "1.5").
    const Case cases[] = {
        {"2", "2.0", false},  {"2", " 2 ", false}, {"2", "2.5", true},      {"---", "0", true},
        {"---", "---", true}, {"0", "П", true},    {"0", "п", true},        {"0", "0.000", false},
        {"1e-11", "0", true}, {"abc", "0", false}, {"1.5", "1.50x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TForm1ResursLine::IsRashChanged(u8(c.old), u8(c.typed)), c.changed) << c.old << " -> " << c.typed;
}

} // namespace

TEST_F(ResursLineOnDemoM, ATypedConsumptionIsCheckedBeforeAnythingIsWritten)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    PositionState& position = PartOf<PositionState>(*form);
    // A consumption slice of six bytes holds twelve characters and no minus;
    // the empty text is "0.0" and "П" is "---".
    const TypedNumberOutcomes outcomes = {nullptr, "12.5",  nullptr, nullptr, "1.123456789",
                                          "0.0",   nullptr, "7",     "---",   nullptr};
    // Copied, since the cases below rebuild ResursRows again and again while the answers go on
    // using this row's key and code.
    const PositionRecords::RV taken = position.ResursRows[0];
    editor.chooser = [&](const ResursDialogParams&, QString& chosen) {
        chosen = taken.Kod.trimmed();
        return true;
    };
    TForm1ResursWriter writer(*form, view);
    // Both commands take the consumption from the same editor field, so both have to accept and
    // refuse the same texts.
    for (bool adding : {false, true}) {
        for (int c = 0; c < TypedNumberCaseCount; ++c) {
            const QString typed = typedNumber(TypedNumberCase(c));
            SCOPED_TRACE(typed.toStdString() + (adding ? " added" : " edited"));
            answer = [&](EditResursValues& v) {
                v.Rash = typed;
                v.Tip = taken.TIP;
                v.Sbor = KeyPart3(taken.SBOR);
                v.Tabl = KeyPart3(taken.TABL);
                v.Poz = KeyPart3(taken.POZ);
                v.Kei = "  ";
            };
            // Earlier cases have changed the slots and moved the current row, so each case reads
            // the grid again and starts from row 2.
            showGrid();
            view.setCurrentRow(kLineGrid, 2);
            const FileBytes before = files();
            const qint32 changes = state.ChangeCount;
            // Accepted cases leave their captions here, and the check for no undo step needs an
            // empty list.
            undo.clear();
            TForm1ResursLine line(*form, view, editor);
            // The outcomes are indexed by TypedNumberCase, so their order has to follow that
            // enumeration. A null entry means that the text has to be refused.
            if (!outcomes[size_t(c)]) {
                // Announced before the command, because the box comes up while the command runs.
                ui.messages.expect(u8("Расход"));
                EXPECT_FALSE(adding ? line.AddResursFromKniga1Click(editor) : line.EditResursLine());
                EXPECT_EQ(files(), before) << "no slot and no history record";
                EXPECT_EQ(state.ChangeCount, changes);
                EXPECT_TRUE(undo.isEmpty()) << "no undo step";
                continue;
            }
            // The consumptions of the lines of the taken code: an added line
            // joins them (the code is there already), an edit changes line 2.
            auto ofTaken = [&] {
                QStringList rash;
                for (size_t i = 0; i < position.ResursRows.size(); ++i)
                    if (position.ResursRows[i].Kod.trimmed() == taken.Kod.trimmed())
                        rash << writer.UnpackRash(slotSlice(int(i) + 1, rashField(), rashWidth()));
                return rash;
            };
            // Taken before the command. The function reads ResursRows anew at each call, so the
            // second call sees the rows as the command left them.
            const QStringList had = ofTaken();
            ASSERT_TRUE(adding ? line.AddResursFromKniga1Click(editor) : line.EditResursLine());
            const QString expected = QString::fromLatin1(outcomes[size_t(c)]);
            if (adding) {
                // Removes one occurrence for each line that was there before, so equal
                // consumptions do not cancel out: {"7"} before and {"7", "7"} after leave one "7",
                // the added line.
                QStringList added = ofTaken();
                for (const QString& r : had)
                    added.removeOne(r);
                EXPECT_EQ(added, QStringList{expected});
                continue;
            }
            // An edit leaves its own row current, so the slot is found through the current row of
            // the grid.
            EXPECT_EQ(writer.UnpackRash(slotSlice(view.currentRow(kLineGrid), rashField(), rashWidth())), expected);
        }
    }
}
