// Copying a norm and pasting it on generated demo bases: into the same base
// and into another one, through the code dialog and the message boxes; the
// resource part repacked between one and six resources a row; a failing
// write at every step of a paste.

#include "copypaste/ClosedRates.h"
#include "copypaste/KeyRows.h"
#include "copypaste/TForm1CopyNorma.h"
#include "copypaste/TForm1DeletePositions.h"
#include "copypaste/TForm1PasteNorma.h"
#include "copypaste/ui/InputNormaCode.h"

#include "calculation/InstallCalculation.h"
#include "collections/ui/TInputNormaDialog1.h"
#include "contents/TForm1KnigaServices.h"
#include "copypaste/PlannedPositions.h"
#include "copypaste/TForm1PositionLookups.h"
#include "core/TWriteGuard.h"
#include "core/WEdIzm.h"
#include "core/WMessage.h"
#include "domain/TSostavText.h"
#include "domain/WNameDictionary.h"
#include "editor/TAddResursSave.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileIo.h"
#include "platform/ui/DialogRunner.h"
#include "positions/TForm1TableNames.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/NoticeRecorder.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;

namespace {

using Buffer = TForm1CopyNorma::Buffer;
using Rows = TForm1CopyNorma::Rows;
using Key = TForm1CopyNorma::Key;

// Adds to the demo base the scripted dialogs, a list of the snapshot captions and the closed rates
// a paste needs. Expected values are mostly read straight from the table files of the base, so a
// test compares what was written and not what the form holds in memory.
class CopyPasteNormaTest : public DemoBaseFixture {
protected:
    // The base fixture goes first because it makes the form and the world used below. A dialog
    // nobody announced becomes a test failure instead of waiting for an answer.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        dialogs.onUnexpected = [](const QString& d) { ADD_FAILURE() << d.toStdString(); };
        ui::installDialogs(&dialogs);
        // The world takes over the recorder, while the captions go into the fixture's own list,
        // where the tests read and clear them.
        world->keep(std::make_unique<NoticeRecorder>(state.Base, snapshots));
        InstallClosedRates(*world);
    }
    // Dialogs still pending are reported first. The runner is then taken out because it is a
    // member of this fixture and the installed pointer would outlive it.
    void TearDown() override
    {
        EXPECT_EQ(dialogs.pending(), 0) << "expected dialogs were not shown";
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }

    // Opens a demo base on the collection with the most norms that have a
    // resource part, a common name part and a composition of their own.
    void openBase(char kind)
    {
        // The base and its plan are generated first, as the search below goes through the plan.
        make(kind);
        int best = 0;
        size_t most = 0;
        for (int i = 0; i < plan.collections.size(); ++i)
            if (const size_t n = normsOf(i).size(); n > most) {
                most = n;
                best = i;
            }
        openCollection(best);
        listed = best;
    }
    // The pointers lead into plan.positions and hold only as long as that list is left as it is. A
    // test that generates another base has to copy the positions it still needs.
    std::vector<const basegen::Position*> normsOf(int collection) const
    {
        std::vector<const basegen::Position*> out;
        const basegen::Collection& c = plan.collections.at(collection);
        // The first four characters of a key are the kind letter and the three characters of the
        // collection, as in "E" and "001". More than one resource is asked for, so that the
        // resource part has something to compare.
        for (const basegen::Position& p : plan.positions)
            if (p.key.left(4) == c.tip + c.sbor && p.role == basegen::Role::Norm && p.resources > 1 && p.common >= 0 &&
                p.normComposition)
                out.push_back(&p);
        return out;
    }
    static Key keyOf(const basegen::Position& p) { return keyOfPlanned(p); }
    void gotoKey(const Key& key) { gotoListedKey(*form, key); }
    // Deletes a position, so that its code is free for a paste.
    void freeCode(const Key& key)
    {
        // The deletion runs inside the write guard, as the other writes of these tests do, and has
        // to succeed before the code can be pasted to.
        ASSERT_TRUE(TWriteGuard::Run(QString(), [&] { pasting().deleting().DeletePositionFromNB(key, true); }));
    }
    // Bundles what the paste and the deletion are built from. The references are to the fixture's
    // objects, so the bundle is made anew by pasting() for each use and not kept.
    struct Tools {
        TForm1& form;
        RecordingView& view;
        TForm1Controls& controls;
        TForm1DeletePositions deleting() { return TForm1DeletePositions(form, view, controls); }
        PastePorts ports;
        TForm1PasteNorma paste() { return TForm1PasteNorma(form, view, controls, ports); }
    };
    // The calculation's closed rates, as the program hands them.
    Tools pasting() { return {*form, view, *controls, {*navigator, part<PortTable>().Get<ClosedRates>()}}; }

    // The rows of the key in a table file of the base.
    Rows rowsOf(const QString& path, const Key& key) const
    {
        // The table is opened from its path apart from the tables of the form, and closed before
        // the return. A file that cannot be opened gives the same empty result as a key without
        // rows, so the tests also check sizes that must not be zero.
        Rows rows;
        WDbfFile::TablePtr t;
        if (!WDbfFile().Open(t, path, 0))
            return rows;
        for (t->First(); !t->Eof(); t->Next())
            if (keyrows::HoldsKey(*t, key))
                keyrows::AddRow(*t, rows);
        WDbfFile().Close(t);
        return rows;
    }
    QString file(schema::TableId id) const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        return state.Base.File(id).str();
    }
    // The price files are told apart by a letter, and the table at the index of that letter names
    // the file. An unknown letter gives an empty path, for which rowsOf finds no rows.
    QString priceFile(char kind) const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        for (int i = 0; i < MainWindowState::kPriceFileCount; ++i)
            if (MainWindowState::PriceLetter(i) == QLatin1Char(kind))
                return state.PriceTables[size_t(i)]->FilePath();
        return {};
    }
    int records(schema::TableId id) const
    {
        WDbfFile::TablePtr t;
        // A failed opening is returned as -1, so that it cannot be taken for an empty table with 0
        // records.
        if (!WDbfFile().Open(t, file(id), 0))
            return -1;
        const int n = int(t->RecordCount());
        WDbfFile().Close(t);
        return n;
    }
    // The content of each dbf file under the base folder, by path. Two such maps are equal only if
    // no table file was added, removed or changed by a byte; files of other kinds are not
    // compared.
    FileBytes files() const
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        FileBytes out;
        QDirIterator it(state.Base.BaseFolder().str(), {QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out[path] = readFile(path);
        }
        return out;
    }
    // The code dialog answered with a code (OK) or cancelled (empty code).
    void answerCode(const QString& code, const QString& expectedProposal = QString())
    {
        // The code and the proposal are captured by value, because the dialog opens after this
        // function has returned.
        dialogs.expect("TInputNormaDialog1", [code, expectedProposal](QDialog& d) {
            auto& dialog = static_cast<TInputNormaDialog1&>(d);
            EXPECT_EQ(dialog.windowTitle(), "Ввод новой расценки");
            if (!expectedProposal.isEmpty()) {
                EXPECT_EQ(dialog.Kod_Edit1->text().trimmed(), expectedProposal);
            }
            if (code.isEmpty()) {
                dialog.reject();
                return int(QDialog::Rejected);
            }
            // The answer goes through the OK button, so the dialog's own checks apply. A code it
            // refuses leaves the result at 0 and the paste then fails in the test.
            dialog.Kod_Edit1->setText(code);
            dialog.OkButton1->click();
            return dialog.result();
        });
    }
    // The whole way of the menu command: the code dialog, its checks, then the paste of the buffer
    // that the last copy left in the state.
    bool pasteThroughDialog() { return pasting().paste().PasteNorma1Click(InputNormaCode(*form, nullptr)); }
    // A value of a field in every row, trailing blanks cut.
    static QList<QByteArray> column(const Rows& rows, const QByteArray& field)
    {
        QList<QByteArray> out;
        for (int r = 0; r < rows.Values.size(); ++r)
            out.append(keyrows::Value(rows, r, field).trimmed());
        return out;
    }

    ui::ScriptedDialogs dialogs;
    QStringList snapshots;
    int listed = 0;
};

// A buffer of one resource a row: n rows of one position.
Buffer oneSlotBuffer(int n, bool withPoz = true)
{
    Buffer b;
    b.RashCount = 1;
    b.RashWidth = 6;
    for (int i = 0; i < n; ++i) {
        // The values have the full width of one slot: "C100000000" has ten characters, "000001"
        // six and "10" two. Each differs from row to row, so that a resource put into a wrong slot
        // is noticed.
        QList<QByteArray> names{"TIP", "SBOR", "TABL", "KOD", "RASH_1", "ID_RES"};
        QList<QByteArray> values{"E",
                                 "001",
                                 "002",
                                 QByteArray("C") + QByteArray::number(100000000 + i).right(9),
                                 QByteArray::number(i + 1).rightJustified(6, '0'),
                                 QByteArray::number(10 + i)};
        // POZ goes in at index 3 of both lists, which keeps names and values paired. It also puts
        // KOD at index 4, which the test of the split relies on.
        if (withPoz) {
            names.insert(3, "POZ");
            values.insert(3, "003");
        }
        b.RPozC.Fields.append(names);
        b.RPozC.Values.append(values);
        // Count is kept by hand next to the lists and has to match the number of rows.
        ++b.RPozC.Count;
    }
    return b;
}

TEST_F(CopyPasteNormaTest, OneResourceRowsArePackedIntoRowsOfSix)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    make('G');
    struct Case {
        int resources;
        QList<int> perRow;
    };
    // Three resources leave a row half used, six fill it exactly and must not start a second one,
    // and seven give a full row and a row with one resource.
    for (const Case& c : {Case{3, {3}}, Case{6, {6}}, Case{7, {6, 1}}}) {
        SCOPED_TRACE(c.resources);
        const Buffer source = oneSlotBuffer(c.resources);
        // The target is six resources a row with codes of ten characters.
        const Buffer packed = TForm1CopyNorma::FillCopyNorma(*state.CommonDll, source, 6, 10);
        EXPECT_EQ(packed.RashCount, 6);
        ASSERT_EQ(packed.RPozC.Values.size(), c.perRow.size());
        // Runs through the source resources across the packed rows. At the end it has to equal
        // their number, which shows that none was lost or taken twice.
        int next = 0;
        for (int r = 0; r < c.perRow.size(); ++r) {
            const QByteArray kod = keyrows::Value(packed.RPozC, r, "KOD");
            const QByteArray rash = keyrows::Value(packed.RPozC, r, "RASH_1");
            const QByteArray id = keyrows::Value(packed.RPozC, r, "ID_RES");
            // Six slots of 10, 6 and 2 characters give 60, 36 and 12. A row has these lengths even
            // if it holds one resource.
            ASSERT_EQ(kod.size(), 60);
            ASSERT_EQ(rash.size(), 36);
            ASSERT_EQ(id.size(), 12);
            for (int s = 0; s < 6; ++s) {
                if (s < c.perRow[r]) {
                    EXPECT_EQ(kod.mid(s * 10, 10), keyrows::Value(source.RPozC, next, "KOD"));
                    EXPECT_EQ(rash.mid(s * 6, 6), keyrows::Value(source.RPozC, next, "RASH_1"));
                    EXPECT_EQ(id.mid(s * 2, 2), keyrows::Value(source.RPozC, next, "ID_RES"));
                    ++next;
                } else {
                    // The slots behind the last resource hold fixed filler bytes in all three
                    // fields. With seven resources, slot 0 of the second row is used and slots 1
                    // to 5 are compared with the filler.
                    EXPECT_EQ(kod.mid(s * 10, 10), QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20"));
                    EXPECT_EQ(rash.mid(s * 6, 6), QByteArray(6, '\x11'));
                    EXPECT_EQ(id.mid(s * 2, 2), QByteArray("\x11\x11"));
                }
            }
            EXPECT_EQ(keyrows::Value(packed.RPozC, r, "POZ"), "003");
        }
        EXPECT_EQ(next, c.resources);
    }
    // Without a key field the rows stay one resource each.
    const Buffer noPoz = oneSlotBuffer(3, false);
    const Buffer same = TForm1CopyNorma::FillCopyNorma(*state.CommonDll, noPoz, 6, 10);
    EXPECT_EQ(same.RashCount, 1);
    EXPECT_EQ(same.RPozC.Values, noPoz.RPozC.Values);
}

TEST_F(CopyPasteNormaTest, SixSlotRowsSplitIntoOneRowPerUsedSlot)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    make('G');
    // Seven resources are packed first, so the split is tried on a full row and on a row with one
    // used slot.
    const Buffer packed = TForm1CopyNorma::FillCopyNorma(*state.CommonDll, oneSlotBuffer(7), 6, 10);
    // A free slot between two used ones is skipped too.
    Buffer gap = packed;
    // Value 4 of the first row is KOD, and the ten bytes from offset 10 are its second slot. The
    // consumption and the identifier of that slot stay filled, so it is the code alone that marks
    // a slot as free.
    gap.RPozC.Values[0][4].replace(10, 10, QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20"));
    const Buffer split = TForm1CopyNorma::SplitCopyNorma(gap, 10);
    EXPECT_EQ(split.RashCount, 1);
    ASSERT_EQ(split.RPozC.Values.size(), 6);
    const Buffer source = oneSlotBuffer(7);
    // The numbers of the source resources that must be left. Resource 1 sat in the emptied slot,
    // so seven resources give six rows, and the later ones move up without changing their order.
    QList<int> expected{0, 2, 3, 4, 5, 6};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(keyrows::Value(split.RPozC, r, "KOD"), keyrows::Value(source.RPozC, expected[r], "KOD"));
        EXPECT_EQ(keyrows::Value(split.RPozC, r, "RASH_1"), keyrows::Value(source.RPozC, expected[r], "RASH_1"));
        EXPECT_EQ(keyrows::Value(split.RPozC, r, "ID_RES"), keyrows::Value(source.RPozC, expected[r], "ID_RES"));
    }
}

TEST_F(CopyPasteNormaTest, TheCopyHoldsEveryRowOfTheNorm)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    openBase('G');
    const auto norms = normsOf(listed);
    ASSERT_FALSE(norms.empty());
    const Key key = keyOf(*norms[0]);
    // The copy command takes no key and works on the current position, so the position is set
    // first.
    gotoKey(key);
    TForm1CopyNorma(*form).CopyNorma1Click();
    // A reference to the buffer in the state, not a copy. After the second copy below the same
    // name shows the new content.
    const Buffer& b = copyPaste.CopyNormaBuffer;
    EXPECT_EQ(b.Kod.trimmed(), norms[0]->code);
    EXPECT_EQ(b.BaseDir, state.Install.PathNB);
    EXPECT_EQ(b.RashCount, 6);
    EXPECT_EQ(b.RashWidth, 6);
    // The rows are read from the table file a second time and compared value by value, so a row
    // missed by the copy or a field changed on the way would show.
    EXPECT_EQ(b.OPoz.Values, rowsOf(file(schema::TableId::OPoz), key).Values);
    EXPECT_EQ(b.OPoz.Count, b.OPoz.Values.size());
    EXPECT_EQ(b.RPozC.Values, rowsOf(file(schema::TableId::RPozC), key).Values);
    EXPECT_GT(b.RPozC.Count, 0);
    EXPECT_EQ(b.ZPoz.Count, 1);
    EXPECT_GT(b.NPoz.Count, 0);
    // The buffer carries the unit by its name. The code alone would not do for another base, where
    // the paste looks the code up again by this name.
    EXPECT_EQ(b.EdIzm, WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), norms[0]->kei));
    EXPECT_FALSE(b.SostavRabot.trimmed().isEmpty());
    EXPECT_TRUE(snapshots.isEmpty()) << "the copy writes nothing";

    // A second copy empties the groups first. The clipboard gets the code
    // without its kind letter, or the source code when the norm has one.
    QString clipboard;
    // The hook catches the clipboard text in a local variable held by reference, so the hooks have
    // to be removed before the test returns.
    WMessage::SetWindowHooks({{}, [&clipboard](const QString& text) {
                                  clipboard = text;
                                  return true;
                              }});
    gotoKey(keyOf(*norms[1]));
    TForm1CopyNorma(*form).CopyNorma1Click();
    EXPECT_EQ(b.Kod.trimmed(), norms[1]->code);
    // The rows equal those of the second norm alone, so nothing of the first one was left in the
    // group.
    EXPECT_EQ(b.RPozC.Values, rowsOf(file(schema::TableId::RPozC), keyOf(*norms[1])).Values);
    const Key second = keyOf(*norms[1]);
    const QString src = TForm1PositionLookups(*form).GetSrcNorm({second.TIP, second.SBOR, second.TABL, second.POZ});
    EXPECT_EQ(clipboard, src.trimmed().isEmpty() ? TForm1KnigaServices::ClipboardText(b.Kod, true) : src);
    // The field may be absent from the table, and this part is then skipped. Otherwise a source
    // code is written into the norm, and the copy must hand out that code in place of the norm's
    // own.
    if (state.O_POZ_Table->FindField("SRC_NORM")) {
        dbf::Table& t = *state.O_POZ_Table;
        gotoKey(keyOf(*norms[1]));
        t.Edit();
        // The text is turned into the OEM code page before it goes into the field, since the table
        // keeps its text in that encoding.
        t.FieldByName("SRC_NORM").SetAsString(CodePage::toOem(u"ФЕР01-01-001-01"));
        t.Post();
        TForm1CopyNorma(*form).CopyNorma1Click();
        EXPECT_EQ(clipboard.trimmed(), "ФЕР01-01-001-01");
    }
    WMessage::SetWindowHooks({});
}

TEST_F(CopyPasteNormaTest, APasteInTheSameBaseKeepsNodeAndNameCode)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    openBase('G');
    const auto norms = normsOf(listed);
    ASSERT_GE(norms.size(), 2u);
    const Key source = keyOf(*norms[0]), target = keyOf(*norms[1]);
    // The second norm is deleted to get a code that is well formed and free. Its plan entry stays
    // and still supplies the code, the price kind and the key.
    freeCode(target);
    // What the freed code shows as its composition: its table's, if any.
    const QString shared = TForm1TableNames::GetSostavRabotText(state.SOSTAV_Table.get(), target.TIP, target.SBOR,
                                                                target.TABL, CodePage::toOem(norms[1]->code));
    gotoKey(source);
    TForm1CopyNorma(*form).CopyNorma1Click();
    const Rows sourceRows = rowsOf(file(schema::TableId::OPoz), source);
    // The name rows are counted before the paste. The name is already in the dictionary of this
    // base, so the number must be the same afterwards.
    const int names = records(schema::TableId::NPoz);
    // The counter is read after the deletion, so the difference of one below belongs to the paste
    // alone.
    const int32_t count = state.ChangeCount;
    snapshots.clear(); // the freeing of the code above

    // An existing code is refused in the dialog, which stays open.
    dialogs.expect("TInputNormaDialog1", [&](QDialog& d) {
        auto& dialog = static_cast<TInputNormaDialog1&>(d);
        EXPECT_EQ(dialog.Kod_Edit1->text().trimmed(), norms[0]->code) << "the current position is proposed";
        // The message is announced before the click, because the box opens while the click is
        // still being handled.
        ui.messages.expect("уже существует в нормативной базе");
        dialog.OkButton1->click();
        EXPECT_EQ(dialog.result(), 0);
        // The same dialog then gets the freed code, which shows that a refusal leaves it usable.
        dialog.Kod_Edit1->setText(norms[1]->code);
        dialog.OkButton1->click();
        return dialog.result();
    });
    ASSERT_TRUE(pasteThroughDialog());
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Вставить расценку/ресурс")});
    EXPECT_EQ(state.ChangeCount, count + 1);
    EXPECT_TRUE(copyPaste.DictionaryChanged);

    const Rows pasted = rowsOf(file(schema::TableId::OPoz), target);
    ASSERT_EQ(pasted.Values.size(), sourceRows.Values.size());
    // Within one base the node and the name code still mean the same, so they are taken over
    // unchanged. The paste into another base has to clear the first and find the second anew.
    EXPECT_EQ(column(pasted, "DED"), column(sourceRows, "DED"));
    EXPECT_EQ(column(pasted, "KOD_NAIM"), column(sourceRows, "KOD_NAIM"));
    EXPECT_EQ(column(pasted, "NAIM_W"), column(sourceRows, "NAIM_W"));
    EXPECT_EQ(column(pasted, "NAIM"), column(sourceRows, "NAIM"));
    EXPECT_EQ(column(pasted, "KEI"), column(sourceRows, "KEI"));
    EXPECT_EQ(records(schema::TableId::NPoz), names) << "the name rows exist already";
    // The resource part and the price row with the new key.
    const Rows parts = rowsOf(file(schema::TableId::RPozC), target);
    const Rows sourceParts = rowsOf(file(schema::TableId::RPozC), source);
    ASSERT_EQ(parts.Values.size(), sourceParts.Values.size());
    EXPECT_EQ(column(parts, "KOD"), column(sourceParts, "KOD"));
    EXPECT_EQ(column(parts, "RASH_6"), column(sourceParts, "RASH_6"));
    // A norm has its price row in the file of its price kind, so the file is chosen by the letter
    // from the plan.
    EXPECT_EQ(rowsOf(priceFile(norms[1]->priceKind), target).Values.size(), 1);
    // The work composition under the new code, unless its table has one.
    QString text;
    // The number returned tells whether the code has a composition of its own: 1 is expected if
    // the paste wrote it, and 0 if the table already supplied a text for this code.
    const int own = TSostavText::LoadSostav(*state.SOSTAV_Table, norms[1]->code, text);
    if (shared.trimmed().isEmpty()) {
        EXPECT_EQ(own, 1);
        EXPECT_EQ(text.trimmed(), copyPaste.CopyNormaBuffer.SostavRabot.trimmed());
    } else {
        EXPECT_EQ(own, 0) << "a composition present for the code is kept";
    }
}

TEST_F(CopyPasteNormaTest, APastedNormCarriesItsHistoryAndOneUndoTakesBoth)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    openBase('G');
    const auto norms = normsOf(listed);
    ASSERT_GE(norms.size(), 2u);
    const Key source = keyOf(*norms[0]), target = keyOf(*norms[1]);
    freeCode(target);
    const PositionKey from{source.TIP, source.SBOR, source.TABL, source.POZ};
    // Two resource keys that differ in the last byte of POZ, so an old and a new resource mixed up
    // in the history would be noticed.
    const PositionKey a{CodePage::toOem(QStringLiteral("С")), "\x01\x01\x01", "\x02\x02\x02", "\x03\x03\x03"};
    const PositionKey b{CodePage::toOem(QStringLiteral("С")), "\x01\x01\x01", "\x02\x02\x02", "\x03\x03\x04"};
    // The history is made through the same class that the program uses and inside the write guard.
    // The three calls have to give three rows for the source norm, which the check below makes
    // sure of before the copy.
    ASSERT_TRUE(TWriteGuard::Run(QString(), [&] {
        WZamenaResurs history(state.Base, state.CommonDll.get());
        history.SetUser(QStringLiteral("Иванов"), QStringLiteral("i@x.ru"));
        history.AddReplacement(from, a, "1", b, "2");
        history.AddZamenaResurs(from, b, "2");
        history.AddNewResurs(from, a, "3");
    }));
    const Rows sourceHistory = rowsOf(file(schema::TableId::RZamena), source);
    ASSERT_EQ(sourceHistory.Values.size(), 3);
    gotoKey(source);
    TForm1CopyNorma(*form).CopyNorma1Click();
    EXPECT_EQ(copyPaste.CopyNormaBuffer.Zamena.Count, 3);

    // The undo is set up after the code was freed, the history written and the norm copied, so the
    // paste is the first change it can take back. The folder and the menu mark are set before it
    // is installed.
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    // Taken right before the paste. A single undo has to bring the table files back to exactly
    // this content.
    const FileBytes before = files();
    answerCode(norms[1]->code);
    ASSERT_TRUE(pasteThroughDialog());

    // The same records under the new key: chains, user and stamps of the source.
    const Rows pasted = rowsOf(file(schema::TableId::RZamena), target);
    ASSERT_EQ(pasted.Values.size(), 3);
    // The time stamp, the user name and the address are compared too: the pasted records keep
    // those of the source and do not get new ones for the paste.
    for (const QByteArray field : {"ID", "PORYADOK", "STATUS", "TIP_R_OLD", "POZ_R_OLD", "RASH_OLD", "POZ_R_NEW",
                                   "RASH_NEW", "DATETIME", "USERNAME", "EMAIL"})
        EXPECT_EQ(column(pasted, field), column(sourceHistory, field)) << field.constData();
    // Three rows with the POZ of the target: the key is what changes in the pasted records.
    EXPECT_EQ(column(pasted, "POZ"), QList<QByteArray>(3, target.POZ.trimmed()));
    EXPECT_EQ(rowsOf(file(schema::TableId::RZamena), source).Values.size(), 3) << "the source keeps its own";

    // Boxes shown from here on are let through, as this part looks at the files and not at the
    // messages.
    ui.messages.onUnexpected = [](const QString&) {};
    undo.UndoItem1Click();
    EXPECT_EQ(files(), before) << "the pasted history goes with the norm";
    EXPECT_TRUE(rowsOf(file(schema::TableId::RZamena), target).Values.isEmpty());
    // The journal is stopped before its logs are dropped, and both are done before the fixture is
    // taken down.
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

TEST_F(CopyPasteNormaTest, AFailingWriteAtEveryStepOfAPasteWithHistoryLeavesEveryTable)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    openBase('G');
    const auto norms = normsOf(listed);
    ASSERT_GE(norms.size(), 2u);
    const Key source = keyOf(*norms[0]), target = keyOf(*norms[1]);
    freeCode(target);
    const PositionKey from{source.TIP, source.SBOR, source.TABL, source.POZ};
    const PositionKey a{CodePage::toOem(QStringLiteral("С")), "\x01\x01\x01", "\x02\x02\x02", "\x03\x03\x03"};
    const PositionKey b{CodePage::toOem(QStringLiteral("С")), "\x01\x01\x01", "\x02\x02\x02", "\x03\x03\x04"};
    ASSERT_TRUE(TWriteGuard::Run(QString(), [&] {
        WZamenaResurs history(state.Base, state.CommonDll.get());
        history.SetUser(QStringLiteral("Иванов"), QStringLiteral("i@x.ru"));
        history.AddReplacement(from, a, "1", b, "2");
        history.AddNewResurs(from, a, "3");
    }));
    gotoKey(source);
    TForm1CopyNorma(*form).CopyNorma1Click();
    // A copy of the buffer, taken before the base is closed and opened again, so that each attempt
    // pastes the same content.
    const Buffer buffer = copyPaste.CopyNormaBuffer;
    ASSERT_EQ(buffer.Zamena.Count, 2);
    const Rows sourceHistory = rowsOf(file(schema::TableId::RZamena), source);
    const Rows sourceParts = rowsOf(file(schema::TableId::RPozC), source);

    ui.messages.onUnexpected = [](const QString&) {};
    // Stands in for the code dialog: it fills in the code and its key and returns true, as an
    // accepted dialog would.
    const auto typed = [&](const QString&, QString& kod, Key& key) {
        kod = norms[1]->code;
        key = target;
        return true;
    };
    // The first function gives the state to compare, the second is the action under test. It
    // returns false if the base did not open or the paste failed, and true once the paste went
    // through; the checks below rely on such a finished paste.
    failEachWrite([this] { return files(); },
                  [&] {
                      // The base opened again inside the failing file system.
                      TForm1CloseBase(*form, view, *controls).CloseNormBase();
                      if (opening().OpenNormBase(0) != 1)
                          return false;
                      return pasting().paste().PasteNormativ(buffer, true, false, typed);
                  });
    const Rows pasted = rowsOf(file(schema::TableId::RZamena), target);
    // Two calls made the history here, so two rows are expected under the new key, next to the two
    // that stay with the source.
    ASSERT_EQ(pasted.Values.size(), 2);
    for (const QByteArray field : {"ID", "PORYADOK", "STATUS", "POZ_R_OLD", "POZ_R_NEW", "RASH_NEW", "USERNAME"})
        EXPECT_EQ(column(pasted, field), column(sourceHistory, field)) << field.constData();
    EXPECT_EQ(rowsOf(file(schema::TableId::RPozC), target).Values.size(), sourceParts.Values.size());
    EXPECT_EQ(rowsOf(file(schema::TableId::RZamena), source).Values.size(), 2) << "the source keeps its own";
}

TEST_F(CopyPasteNormaTest, ACopyOfAKeyWithoutABaseRowKeepsNoUnitOfTheNormBefore)
{
    openBase('G');
    const auto norms = normsOf(listed);
    Buffer copied;
    ASSERT_TRUE(TForm1CopyNorma(*form).CopyNorma(keyOf(*norms[0]), copied));
    ASSERT_FALSE(copied.EdIzm.isEmpty());
    // The key of an existing norm with POZ replaced by as many other bytes, so the field width is
    // kept and only the match fails.
    Key missing = keyOf(*norms[0]);
    missing.POZ = QByteArray(missing.POZ.size(), '\x7F'); // no position has it
    // The same buffer is passed again, still filled from the copy above. The second call has to
    // empty it even though it finds no row.
    TForm1CopyNorma(*form).CopyNorma(missing, copied);
    EXPECT_TRUE(copied.OPoz.Values.isEmpty());
    EXPECT_TRUE(copied.EdIzm.isEmpty());
}

TEST_F(CopyPasteNormaTest, AnIdenticalNameIsReusedAnyOtherGetsANewCode)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    openBase('G');
    const auto norms = normsOf(listed);
    Buffer copied;
    ASSERT_TRUE(TForm1CopyNorma(*form).CopyNorma(keyOf(*norms[0]), copied));
    ASSERT_FALSE(copied.NPoz.Values.isEmpty());
    // The name code of the copied norm, which the search should return only for the identical
    // name.
    const QByteArray own = keyrows::Value(copied.OPoz, 0, "KOD_NAIM");
    // A row added after the last one: row А still matches, the whole name does not.
    Buffer longer = copied;
    longer.NPoz.Fields.append(copied.NPoz.Fields.back());
    longer.NPoz.Values.append(copied.NPoz.Values.back());
    // The added row is a double of the last one with the next row letter. A name of two rows,
    // numbered 0 and 1, gets a third with the letter of number 2, so it begins like the original
    // and goes on longer.
    for (qsizetype i = 0; i < longer.NPoz.Fields.back().size(); ++i)
        if (longer.NPoz.Fields.back()[i] == "ROST")
            longer.NPoz.Values.back()[i] = keyrows::RowLetter(int(copied.NPoz.Values.size()));
    struct Case {
        const char* what;
        Buffer buffer;
        int answer;
        bool sameCode;
    };
    // The answer 2 means that the name was found and its code is reused, 1 that a new code was
    // chosen, and 0 that the buffer has no name rows.
    for (const Case& c : {Case{"identical", copied, 2, true}, Case{"one row more", longer, 1, false},
                          Case{"no name rows", Buffer(), 0, false}}) {
        SCOPED_TRACE(c.what);
        QByteArray kodNaim;
        EXPECT_EQ(pasting().paste().FindKodNaimForPaste(*state.N_POZ_Table, c.buffer, kodNaim), c.answer);
        EXPECT_EQ(kodNaim == own, c.sameCode);
        if (c.answer == 0) {
            EXPECT_EQ(kodNaim, QByteArray("\xFE\xFE\xFE"));
        }
        if (c.answer == 1) {
            // The dictionary has no text under the new code yet, so the name rows to be written
            // cannot mix with another name.
            EXPECT_TRUE(WNameDictionary::GetName(*state.N_POZ_Table, kodNaim).isEmpty()) << "a free code";
        }
    }
}

TEST_F(CopyPasteNormaTest, ACancelledDialogChangesNothing)
{
    openBase('G');
    const auto norms = normsOf(listed);
    gotoKey(keyOf(*norms[0]));
    TForm1CopyNorma(*form).CopyNorma1Click();
    const FileBytes before = files();
    // An empty code makes the scripted dialog cancel.
    answerCode(QString());
    EXPECT_FALSE(pasteThroughDialog());
    EXPECT_TRUE(snapshots.isEmpty());
    EXPECT_EQ(files(), before);
    // An empty buffer pastes nothing without asking.
    EXPECT_FALSE(pasting().paste().PasteNormativ(Buffer(), false, false, {}));
}

TEST_F(CopyPasteNormaTest, APasteWithoutAskingReplacesThePositionOfTheSameCode)
{
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    openBase('G');
    const auto norms = normsOf(listed);
    const Key key = keyOf(*norms[0]);
    gotoKey(key);
    TForm1CopyNorma(*form).CopyNorma1Click();
    // The rows are read before the paste, because the paste then works on this very key.
    const Rows parts = rowsOf(file(schema::TableId::RPozC), key);
    const int rows = int(rowsOf(file(schema::TableId::OPoz), key).Values.size());
    // No code is asked for, so the empty callback is enough and the key comes from the buffer. The
    // counts below stay as they were: the old rows are replaced and not joined by a second set.
    ASSERT_TRUE(pasting().paste().PasteNormativ(copyPaste.CopyNormaBuffer, false, false, {}));
    EXPECT_EQ(rowsOf(file(schema::TableId::OPoz), key).Values.size(), rows);
    EXPECT_EQ(rowsOf(file(schema::TableId::RPozC), key).Values, parts.Values);
}

// Copies a norm of base G and opens the demo base M.
class PasteIntoOtherBaseTest : public CopyPasteNormaTest {
protected:
    // The order matters: the norm is copied and its rows are read while base G is open, then G is
    // closed, M is opened and a code in it is freed. The copied buffer lives in the state and
    // outlasts the change of base.
    void SetUp() override
    {
        CopyPasteNormaTest::SetUp();
        MainWindowState& state = PartOf<MainWindowState>(*form);
        openBase('G');
        const auto norms = normsOf(listed);
        ASSERT_FALSE(norms.empty());
        // Copied by value, since the pointers from normsOf lead into the plan of base G, which
        // gives way to that of base M.
        copied = *norms[0];
        gotoKey(keyOf(copied));
        TForm1CopyNorma(*form).CopyNorma1Click();
        // file() answers for the base that is open, so the source rows have to be read before G is
        // closed.
        sourceRows = rowsOf(file(schema::TableId::OPoz), keyOf(copied));
        sourceParts = rowsOf(file(schema::TableId::RPozC), keyOf(copied));
        // The text of the name is kept and not its code, because the code has a meaning only
        // within the dictionary of its own base.
        sourceName = WNameDictionary::GetName(*state.N_POZ_Table, keyrows::Value(sourceRows, 0, "KOD_NAIM"));
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        // The options go back to their defaults, so that settings made for the first base do not
        // shape the second one.
        options = basegen::Options();
        openBase('M');
        const auto targets = normsOf(listed);
        ASSERT_FALSE(targets.empty());
        target = *targets[0];
        freeCode(keyOf(target));
    }
    Key pasteKey() const { return keyOf(target); }
    std::function<bool(const QString&, QString&, Key&)> typed()
    {
        // The target is read when the callback runs, through the captured fixture, so the callback
        // must not be used after the test.
        return [this](const QString&, QString& kod, Key& key) {
            kod = target.code;
            key = pasteKey();
            return true;
        };
    }

    basegen::Position copied, target;
    Rows sourceRows, sourceParts;
    QString sourceName;
};

TEST_F(PasteIntoOtherBaseTest, NodeClearedNamesAndUnitsAdaptedResourcesOpened)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    answerCode(target.code);
    ASSERT_TRUE(pasteThroughDialog());
    const Rows pasted = rowsOf(file(schema::TableId::OPoz), pasteKey());
    ASSERT_EQ(pasted.Values.size(), sourceRows.Values.size());
    // The node of the source base means nothing here, so DED is empty in the pasted rows, unlike
    // after a paste within one base.
    for (const QByteArray& ded : column(pasted, "DED"))
        EXPECT_TRUE(ded.isEmpty());
    // The unit is looked up by its copied name in the unit table of this base. The code found may
    // differ from that of the source, and the pasted rows must carry the one valid here.
    const QByteArray kei = WEdIzm::GetEdIzmKod(state.ED_IZM_Table.get(), copyPaste.CopyNormaBuffer.EdIzm);
    for (const QByteArray& k : column(pasted, "KEI"))
        EXPECT_EQ(k, kei.trimmed());
    // The name is the copied one, under a code of this base's dictionary.
    const QByteArray kodNaim = keyrows::Value(pasted, 0, "KOD_NAIM");
    EXPECT_EQ(WNameDictionary::GetName(*state.N_POZ_Table, kodNaim), sourceName);
    // The resource codes in the same slots, the letters з, с, х, п opened.
    const Rows parts = rowsOf(file(schema::TableId::RPozC), pasteKey());
    ASSERT_EQ(parts.Values.size(), sourceParts.Values.size());
    for (int r = 0; r < parts.Values.size(); ++r) {
        const QByteArray kod = keyrows::Value(parts, r, "KOD"), was = keyrows::Value(sourceParts, r, "KOD");
        ASSERT_EQ(kod.size(), was.size());
        // Goes over the slots of ten characters: the first is the letter and the other nine are
        // the number, which must not change.
        for (int s = 0; s * 10 < kod.size(); ++s) {
            // The letters are decoded from the OEM code page before their case is compared, as the
            // lower case is formed on the decoded text.
            const QString letter = CodePage::fromOem(kod.mid(s * 10, 1));
            const QString before = CodePage::fromOem(was.mid(s * 10, 1));
            EXPECT_EQ(kod.mid(s * 10 + 1, 9), was.mid(s * 10 + 1, 9));
            // Only the four capital letters turn small: "С" becomes "с", while a letter that is
            // small already stays. The filler of a free slot begins with a blank, which is not in
            // the list and has to stay too.
            if (QStringLiteral("ЗСХП").contains(before))
                EXPECT_EQ(letter, before.toLower());
            else
                EXPECT_EQ(letter, before);
        }
    }
}

TEST_F(PasteIntoOtherBaseTest, AFailingWriteAtEveryStepLeavesEveryTable)
{
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    ui.messages.onUnexpected = [](const QString&) {};
    // A copy, because each attempt closes and opens the base before it pastes.
    const Buffer buffer = copyPaste.CopyNormaBuffer;
    int boxes = 0;
    failEachWrite([this] { return files(); },
                  [&] {
                      // The base opened again inside the failing file system.
                      TForm1CloseBase(*form, view, *controls).CloseNormBase();
                      if (opening().OpenNormBase(0) != 1)
                          return false;
                      // The messages shown so far are counted first, so that the difference is the
                      // number of boxes of this paste alone. With 3 before and 4 after, it is one
                      // box. An attempt that fails at the opening returns earlier and is not
                      // counted.
                      const qsizetype shown = ui.messages.shown().size();
                      const bool done = pasting().paste().PasteNormativ(buffer, true, false, typed());
                      boxes = int(ui.messages.shown().size() - shown);
                      if (!done) {
                          EXPECT_EQ(boxes, 1) << "one box for a failed write";
                      }
                      return done;
                  });
    // After the last attempt the norm has to be there in full, with as many base rows and resource
    // rows as were read from the source base.
    EXPECT_EQ(rowsOf(file(schema::TableId::OPoz), pasteKey()).Values.size(), sourceRows.Values.size());
    EXPECT_EQ(rowsOf(file(schema::TableId::RPozC), pasteKey()).Values.size(), sourceParts.Values.size());
}

} // namespace
