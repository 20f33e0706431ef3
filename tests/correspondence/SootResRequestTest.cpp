// Listed source resources copied into demo base G as request positions from
// a copy of it as the source base, through the open base's own paste: the
// status "З" lands on exactly the positions inserted (by key, also one whose
// code was typed anew), the list rows go, one undo takes it all back, and the
// next list and item 8.1 see them as request positions.

#include "correspondence/SootResRequest.h"

#include "SootPairFixture.h"
#include "copypaste/TForm1PasteNorma.h"
#include "correspondence/SootResProtocol.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/ui/Feedback.h"
#include "positions/TZayavkaList.h"
#include "positions/status/TForm1StatusPoz.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"

#include <set>

using namespace correspondence_test;

namespace {

// SetUp leaves a finished list in the open base, and each test then passes keys from it to
// SootResRequest::Add with a paste callback of its own. Add's effects are read back from disk: the
// status through requests, the remaining rows through listed, and the undo steps through their
// count.
class SootResRequestTest : public SootPairFixture {
protected:
    void SetUp() override
    {
        SootPairFixture::SetUp();
        ui.messages.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        path = part<MainWindowState>().Base.BaseFile(soot::kBaseFile).str();
        folder = part<MainWindowState>().Base.BaseFolder().str();
        second.base = source;
        second.rayon = rayon;
        // With no pairs written, materials 0, 1 and 3 have no correspondence to keep them off the
        // list.
        write({});
        ui::Feedback progress;
        ASSERT_EQ(SootResProtocol(*form).Make(second, kinds(), progress).outcome, SootResProtocol::Outcome::Made);
        // The tests add materials 0 and 3 and use 1 as the row that must stay. If one were missing
        // here, a later check that it had left the list would pass for no reason.
        for (int i : {0, 1, 3})
            ASSERT_TRUE(listed().count(materials[i].key));
    }
    static SootResProtocol::Kinds kinds()
    {
        SootResProtocol::Kinds k;
        k.mashine = k.labour = k.cxxx9xxx = false;
        return k;
    }
    // Cuts a ten-byte stored key into its four parts: byte 0, bytes 1 to 3, 4 to 6 and 7 to 9.
    // These are the same cuts that FindKey needs for its four values.
    static PositionKey keyFrom(const QByteArray& k) { return {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}; }
    std::set<QByteArray> listed()
    {
        std::set<QByteArray> keys;
        dbf::Table t;
        t.SetTableName(SootResProtocol::TablePath(folder));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            keys.insert(storedKeyOf(t));
        t.Close();
        return keys;
    }
    // The keys of the base rows marked "З".
    std::set<QByteArray> requests()
    {
        // The status is decoded and trimmed before the comparison, so padding in the field does
        // not matter. Rows with another ROST are passed over, which leaves one key per marked base
        // row.
        std::set<QByteArray> keys;
        dbf::Table t;
        t.SetTableName(folder + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("ROST").AsString() == CodePage::toOem(u"А") &&
                CodePage::fromOem(t.FieldByName("STATUS").AsString()).trimmed() == u"З")
                keys.insert(storedKeyOf(t));
        t.Close();
        return keys;
    }
    // The paste without a question: the source's own code.
    SootResRequest::Paste pasteAsIs()
    {
        // The key argument is left as it came, and Add then reports the source's own key. The
        // lambda holds the fixture's pointer, so it must not outlive the test.
        return [this](const CopyPasteState::stCopyNorma& copy, PositionKey&) {
            return TForm1PasteNorma(*form, view, *controls, {*navigator, closedRates})
                .PasteNormativ(copy, false, false, {});
        };
    }

    QString folder;
    SecondBase second;
};

// Two keys go in with one call, which has to cost one undo step and not two. Material 1 stays in
// the list throughout, so a call that emptied the whole table would be caught.
TEST_F(SootResRequestTest, TwoResourcesBecomeRequestPositionsAndLeaveTheList)
{
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    const qsizetype steps = undo->ListUndoSnapshots().size();
    ASSERT_TRUE(requests().empty());
    const QList<PositionKey> keys = {keyFrom(materials[0].key), keyFrom(materials[3].key)};
    EXPECT_EQ(SootResRequest(*form).Add(second, keys, pasteAsIs()), keys);
    EXPECT_EQ(requests(), std::set<QByteArray>({materials[0].key, materials[3].key}));
    EXPECT_FALSE(listed().count(materials[0].key));
    EXPECT_FALSE(listed().count(materials[3].key));
    EXPECT_TRUE(listed().count(materials[1].key));
    EXPECT_EQ(undo->ListUndoSnapshots().size(), steps + 1);

    // Item 8.1 lists them in key order.
    std::vector<TZayavkaList::Row> rows;
    ASSERT_TRUE(TForm1StatusPoz(*form, view).ReadStatusPozList(QStringLiteral("З"), rows));
    QStringList codes;
    for (const TZayavkaList::Row& r : rows)
        codes << r.Kod.trimmed();
    // The expected codes are put in the byte order of the stored keys. If the key of material 3
    // sorts before that of material 0, the two codes change places.
    QStringList expected = {materials[0].code, materials[3].code};
    if (materials[3].key < materials[0].key)
        std::swap(expected[0], expected[1]);
    EXPECT_EQ(codes, expected);

    // The next list leaves them out.
    ui::Feedback progress;
    ASSERT_EQ(SootResProtocol(*form).Make(second, kinds(), progress).outcome, SootResProtocol::Outcome::Made);
    // No pair was written for material 0, so its new status alone keeps it out of this second
    // list.
    EXPECT_FALSE(listed().count(materials[0].key));
    EXPECT_TRUE(listed().count(materials[1].key));

    undo->UndoItem1Click();
    // The list table and its ini file may differ, because making a list and removing its rows are
    // not undone. Every other file in the folder has to be back to its first state.
    for (const QString& f : ChangedFields(CompareSnapshots(before, BaseSnapshot::Take(folder))))
        EXPECT_TRUE(f.startsWith(QStringLiteral("protocol_soot_res."))) << f.toStdString();
}

// The key under which the position is inserted differs from the key in the source. The status has
// to follow the first and the removal of the list row the second.
TEST_F(SootResRequestTest, AResourcePastedUnderATypedCodeGetsTheStatusThere)
{
    // The window's positions table stands on material 1; the resource goes in
    // as a code no base has.
    ClGetKod::Parts parts;
    const QString typed = QStringLiteral("С999-9999");
    ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(typed, 'G', false, parts));
    const PositionKey typedKey(parts.tip, parts.sbor, parts.tabl, parts.poz);
    // Plays the part of the code window: it fills in the code and its four key parts, and
    // returning true accepts them.
    const TForm1PasteNorma::AskCode ask = [&](const QString&, QString& kod, TForm1PasteNorma::Key& key) {
        kod = typed;
        key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
        return true;
    };
    // The callback tells Add through `inserted` where the position went. pasteAsIs leaves that
    // argument alone and the source key stands; here it has to be replaced, or the status would be
    // looked for under the wrong key.
    const SootResRequest::Paste paste = [&](const CopyPasteState::stCopyNorma& copy, PositionKey& inserted) {
        inserted = typedKey;
        return TForm1PasteNorma(*form, view, *controls, {*navigator, closedRates})
            .PasteNormativ(copy, true, false, ask);
    };
    const QList<PositionKey> added = SootResRequest(*form).Add(second, {keyFrom(materials[3].key)}, paste);
    ASSERT_EQ(added, QList<PositionKey>({typedKey}));
    // One key in the set means that material 3 of the open base, which has the source's key, was
    // not marked by mistake.
    EXPECT_EQ(requests(), std::set<QByteArray>({typedKey.Stored()}));
    EXPECT_FALSE(listed().count(materials[3].key));
}

TEST_F(SootResRequestTest, ARefusedPasteOrAKeyTheSourceLacksLeavesEverythingAsItWas)
{
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    const qsizetype steps = undo->ListUndoSnapshots().size();
    // Returns false and touches nothing, as when the user gives up the paste.
    const auto refuse = [](const CopyPasteState::stCopyNorma&, PositionKey&) { return false; };
    EXPECT_TRUE(SootResRequest(*form).Add(second, {keyFrom(materials[3].key)}, refuse).isEmpty());
    // Material 4 is not in the source base.
    EXPECT_TRUE(SootResRequest(*form).Add(second, {keyFrom(materials[4].key)}, pasteAsIs()).isEmpty());
    // The list table lies in this folder too, so an equal snapshot also shows that no row was
    // taken from it.
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder)).empty());
    EXPECT_EQ(undo->ListUndoSnapshots().size(), steps);
}

TEST_F(SootResRequestTest, AFailedWriteLeavesTheBaseAsItWas)
{
    ui.messages.onUnexpected = [](const QString&) {}; // the failure boxes
    const QStringList files = {folder + QStringLiteral("/ZEN/o_poz.dbf"), folder + QStringLiteral("/ZEN/z_poz_c.dbf")};
    // The first callable reads the state to compare, the second runs the command and says whether
    // it succeeded; an empty result from Add counts as failure. A file that cannot be opened is
    // recorded as empty bytes, so its loss would show as a difference.
    failEachWrite(
        [&] {
            FileBytes out;
            for (const QString& file : files) {
                QFile f(file);
                out[file] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }
            return out;
        },
        [&] { return !SootResRequest(*form).Add(second, {keyFrom(materials[3].key)}, pasteAsIs()).isEmpty(); });
}

// Material 0 loses its status and material 3 keeps it. The cancel is a step of its own on top of
// the one made by Add, so one undo brings back both requests and does not remove the positions.
TEST_F(SootResRequestTest, TheRequestListCancelsAStatusInOneUndoStep)
{
    const QList<PositionKey> keys = {keyFrom(materials[0].key), keyFrom(materials[3].key)};
    ASSERT_EQ(SootResRequest(*form).Add(second, keys, pasteAsIs()), keys);
    const qsizetype steps = undo->ListUndoSnapshots().size();
    std::vector<TZayavkaList::Row> rows;
    ASSERT_TRUE(TForm1StatusPoz(*form, view).ReadStatusPozList(QStringLiteral("З"), rows));
    ASSERT_EQ(rows.size(), 2u);
    TZayavkaList list;
    const MainWindowState& state = part<MainWindowState>();
    list.SetParams(state.Install.PathNB, state.Install.TipNB, state.GetIniFileName(), QStringLiteral("З"));
    list.SetRows(rows);
    // Rows are counted from 1 here. The order follows the keys, so material 0 is row 1 if it comes
    // first in the list and row 2 otherwise.
    const int row = rows[0].Kod.trimmed() == materials[0].code ? 1 : 2; // material 0's row
    ui.messages.expect(QStringLiteral("Отменить статус \"Заявочный\" у позиции: ") + materials[0].code,
                       ui::MsgResult::Yes);
    ASSERT_TRUE(list.CancelStatus(*form, row));
    EXPECT_EQ(requests(), std::set<QByteArray>({materials[3].key}));
    EXPECT_EQ(undo->ListUndoSnapshots().size(), steps + 1);
    // The list in memory is shortened by CancelStatus itself; the test does not read the rows
    // again.
    EXPECT_EQ(list.Rows().size(), 1u);
    undo->UndoItem1Click();
    EXPECT_EQ(requests(), std::set<QByteArray>({materials[0].key, materials[3].key}));
}

// Material 3 is in both bases and material 4 only in the open one, and both answers are true, so
// the source has no say. The typed code parses correctly but names no position, which separates a
// missing position from a malformed code.
TEST_F(SootResRequestTest, HoldsTellsAPositionOfTheOpenBase)
{
    EXPECT_TRUE(SootResRequest::Holds(*form, keyFrom(materials[3].key)));
    EXPECT_TRUE(SootResRequest::Holds(*form, keyFrom(materials[4].key))) << "the source lacks it, the open base not";
    ClGetKod::Parts parts;
    ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(QStringLiteral("С999-9999"), 'G', false, parts));
    EXPECT_FALSE(SootResRequest::Holds(*form, PositionKey(parts.tip, parts.sbor, parts.tabl, parts.poz)));
}

} // namespace
