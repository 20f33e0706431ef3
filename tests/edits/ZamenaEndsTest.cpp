// The ends of a replacement chain corrected from the history grid, and the
// usage-count option: its setting and the index it keeps.

#include "contents/BookViews.h"
#include "edits/TForm1ChangeZamena.h"
#include "edits/TForm1NormResSwitch.h"
#include "openbase/WZamenaResurs.h"
#include "positions/TNormRes.h"
#include "support/RecordingNavigator.h"
#include "support/TablesFixture.h"
#include "support/TypedResursEditor.h"

#include "ground/TForm1Settings.h"

#include "core/DeclaredTable.h"

#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "support/TypedNumberCases.h"

#include <optional>

using namespace testing_support;

namespace {

// The chain tests fill the replacement history of one norm, select a chain in the grid, let
// TypedResursEditor answer with a code and a consumption, and compare the stored record with the
// expected one. record() and sides() must produce the same layout, so a change to one needs the
// same change to the other.
class ZamenaEnds : public TablesFixture {
protected:
    // One step of a chain: id names the chain, poryadok is the step's running number, and the
    // resource old with rashOld gives way to added with rashNew. An empty key means that the side
    // has no resource.
    struct Rec {
        const char* id;
        const char* poryadok;
        QByteArray old;
        const char* rashOld;
        QByteArray added;
        const char* rashNew;
    };

    void SetUp() override
    {
        TablesFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        norm = key("Е01-01-001-01");
        a = key("С101-0001");
        b = key("С101-0002");
        c = key("С101-0003");
        const QString path = makeTable("o_poz.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3"}, {keyFields(norm)});
        adopt(state.O_POZ_Table, path, "", "");
        // While the grid has no hint, the handlers take the norm from the current row of this
        // table, so it has to stand on norm.
        state.O_POZ_Table->First();
    }

    void makeHistory(const QList<Rec>& records)
    {
        QList<core_test::Row> rows;
        for (const Rec& r : records) {
            core_test::Row row{
                {"TIP", norm.left(1)}, {"SBOR", norm.mid(1, 3)}, {"TABL", norm.mid(4, 3)}, {"POZ", norm.mid(7, 3)},
                {"ID", r.id},          {"PORYADOK", r.poryadok}};
            // Fills one side of the record. For an empty key the fields are not put into the row
            // at all, which leaves that side blank in the table.
            auto side = [&](const char* const names[5], const QByteArray& k, const char* rash) {
                if (k.isEmpty())
                    return;
                row[names[0]] = k.left(1);
                row[names[1]] = k.mid(1, 3);
                row[names[2]] = k.mid(4, 3);
                row[names[3]] = k.mid(7, 3);
                row[names[4]] = pack(rash, 6);
            };
            static const char* const kOld[5] = {"TIP_R_OLD", "SBOR_R_OLD", "TABL_R_OLD", "POZ_R_OLD", "RASH_OLD"};
            static const char* const kNew[5] = {"TIP_R_NEW", "SBOR_R_NEW", "TABL_R_NEW", "POZ_R_NEW", "RASH_NEW"};
            side(kOld, r.old, r.rashOld);
            side(kNew, r.added, r.rashNew);
            rows << row;
        }
        // The counter gives each history a folder of its own, so a later table does not fall on
        // the file of an earlier one.
        historyPath = dir.file(QStringLiteral("ZEN/%1/r_zamena.dbf").arg(++m_tables));
        QDir().mkpath(QFileInfo(historyPath).path());
        core_test::makeDeclaredTable(historyPath, schema::TableId::RZamena, rows);
        WDbfFile::TablePtr t;
        // TSTP_IND brings the records of a norm together; TSTPIP_IND adds ID and PORYADOK, which
        // puts the steps of each chain in order, with its two ends first and last. The table is
        // handed over with TSTP_IND active.
        ASSERT_TRUE(WDbfFile().OpenEx(
            t, historyPath, 0, true,
            {{"TSTP_IND", "TIP+SBOR+TABL+POZ", ""}, {"TSTPIP_IND", "TIP+SBOR+TABL+POZ+ID+PORYADOK", ""}}, "TSTP_IND"));
        part<MainWindowState>().ZamenaTable.Adopt(std::move(t));
    }

    // The record of a chain's running number: old key + new key + both consumptions.
    QByteArray record(const char* id, const char* poryadok)
    {
        // Walks the state's own table, so its current record changes. An empty result means that
        // there is no such step.
        dbf::Table& t = *part<MainWindowState>().ZamenaTable;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("ID").AsString() == id && t.FieldByName("PORYADOK").AsString() == poryadok) {
                QByteArray bytes;
                // AsString drops trailing blanks, so each value is filled up again to the width of
                // its field; the bars keep neighbouring fields apart.
                for (const char* f : {"TIP_R_OLD", "SBOR_R_OLD", "TABL_R_OLD", "POZ_R_OLD", "RASH_OLD", "TIP_R_NEW",
                                      "SBOR_R_NEW", "TABL_R_NEW", "POZ_R_NEW", "RASH_NEW"})
                    bytes += t.FieldByName(f).AsString().leftJustified(t.FieldByName(f).Size(), ' ') + '|';
                return bytes;
            }
        return {};
    }
    static QByteArray sides(const QByteArray& old, const char* rashOld, const QByteArray& added, const char* rashNew)
    {
        auto side = [](const QByteArray& k, const char* rash) {
            // The digits are the widths of the five fields, and each is replaced by that many
            // blanks, which is how record() returns an empty side.
            if (k.isEmpty())
                return QByteArray("1|3|3|3|6|").replace("1", " ").replace("3", "   ").replace("6", "      ");
            return k.left(1) + '|' + k.mid(1, 3) + '|' + k.mid(4, 3) + '|' + k.mid(7, 3) + '|' + pack(rash, 6) + '|';
        };
        return side(old, rashOld) + side(added, rashNew);
    }

    void selectChain(const QString& id)
    {
        // The row has ten cells, and the handlers look for the chain's ID in the last one, index
        // 9. An empty id stands for no chain selected.
        view.grids[QString::fromLatin1(TForm1ChangeZamena::kGrid)].currentRow = QStringList(10, QString());
        view.grids[QString::fromLatin1(TForm1ChangeZamena::kGrid)].currentRow[9] = id;
    }

    QByteArray norm, a, b, c;
    QString historyPath;
};

TEST_F(ZamenaEnds, TheFirstAndTheLastEndOfAChainOfThree)
{
    MainWindowState& state = part<MainWindowState>();
    // The chain runs from a 1 to b 1, from b 1 to b 2 and from b 2 to c 4. Its ends are the old
    // side of step 0001 and the new side of step 0003; the sides between them must not change.
    makeHistory({{"0001", "0001", a, "1", b, "1"}, {"0001", "0002", b, "1", b, "2"}, {"0001", "0003", b, "2", c, "4"}});
    selectChain(QStringLiteral("0001"));
    TypedResursEditor editor;
    editor.typed = {u8("С101-0003"), u8("5")};
    // The editor opens with what the end holds now, С101-0001 and 1. The typed values go to the
    // old side of step 0001, whose new side stays b 1.
    TForm1ChangeZamena(*form, view).ChangeFirstResursItem1Click(editor);
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(editor.shown[0].Caption, u8("Замена ресурса"));
    EXPECT_EQ(editor.shown[0].OkCaption, u8("Принять"));
    EXPECT_EQ(editor.shown[0].Kod, u8("С101-0001"));
    EXPECT_EQ(editor.shown[0].Rash, u8("1"));
    EXPECT_EQ(editor.shown[0].Mode, 0);
    EXPECT_EQ(record("0001", "0001"), sides(c, "5", b, "1"));
    EXPECT_EQ(record("0001", "0002"), sides(b, "1", b, "2"));
    EXPECT_EQ(state.ChangeCount, 1);

    // The letter П is accepted in place of a number and stored as the packed form of "---".
    editor.typed = {u8("С101-0001"), u8("П")};
    TForm1ChangeZamena(*form, view).ChangeLastResursItem1Click(editor);
    // The editor is the one used for the first end, so its second opening is found at index 1.
    EXPECT_EQ(editor.shown[1].Kod, u8("С101-0003"));
    EXPECT_EQ(editor.shown[1].Rash, u8("4"));
    EXPECT_EQ(record("0001", "0003"), sides(b, "2", a, "---"));
    EXPECT_EQ(state.ChangeCount, 2);
}

TEST_F(ZamenaEnds, ALastRecordThatDeletedItsResourceIsCorrectedOnItsOldSide)
{
    // Step 0002 has no new resource, so the chain ends with b on the old side. That side becomes c
    // 2, and the new side has to stay blank.
    makeHistory({{"0001", "0001", a, "1", b, "1"}, {"0001", "0002", b, "1", {}, ""}});
    selectChain(QStringLiteral("0001"));
    TypedResursEditor editor;
    editor.typed = {u8("С101-0003"), u8("2")};
    TForm1ChangeZamena(*form, view).ChangeLastResursItem1Click(editor);
    EXPECT_EQ(editor.shown[0].Kod, u8("С101-0002"));
    EXPECT_EQ(record("0001", "0002"), sides(c, "2", {}, ""));
}

TEST_F(ZamenaEnds, NothingIsWrittenForACancelABadCodeOrNoChain)
{
    makeHistory({{"0001", "0001", a, "1", b, "1"}});
    const QByteArray before = record("0001", "0001");
    TypedResursEditor editor;
    // Three ways out are tried in a row: no chain, an editor with nothing typed, which counts as
    // cancelled, and a code that cannot be read. None of them may write, so one comparison of the
    // record and the change count at the end covers them all.
    selectChain(QString()); // no chain: not even the editor
    TForm1ChangeZamena(*form, view).ChangeFirstResursItem1Click(editor);
    EXPECT_TRUE(editor.shown.empty());
    selectChain(QStringLiteral("0001"));
    TForm1ChangeZamena(*form, view).ChangeFirstResursItem1Click(editor); // cancelled
    editor.typed = {u8("С?"), u8("2")};
    ui.messages.expect(QString());
    TForm1ChangeZamena(*form, view).ChangeFirstResursItem1Click(editor);
    EXPECT_EQ(record("0001", "0001"), before);
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 0);
}

TEST_F(ZamenaEnds, ATypedConsumptionIsCheckedBeforeAnythingIsWritten)
{
    MainWindowState& state = part<MainWindowState>();
    // Indexed by TypedNumberCase: null expects a refusal, a text is the consumption to be stored.
    // The list has to follow the order of those cases, or a number would be checked against the
    // outcome of another.
    const TypedNumberOutcomes outcomes = {nullptr, "12.5",  nullptr, nullptr, "1.123456789",
                                          "0.0",   nullptr, "7",     "---",   nullptr};
    makeHistory({{"0001", "0001", a, "1", b, "1"}});
    selectChain(QStringLiteral("0001"));
    for (int n = 0; n < TypedNumberCaseCount; ++n) {
        const QString typed = typedNumber(TypedNumberCase(n));
        SCOPED_TRACE(typed.toStdString());
        // An accepted number stays in the record for the next turn, so the values to compare with
        // are read anew each time.
        const QByteArray before = record("0001", "0001");
        const int changes = state.ChangeCount;
        TypedResursEditor editor;
        editor.typed = {u8("С101-0003"), typed};
        if (!outcomes[size_t(n)]) {
            // The expected message is registered before the click that shows it. A refused
            // consumption holds back the whole correction, so the typed code, valid in itself, is
            // not written either.
            ui.messages.expect(u8("Расход"));
            TForm1ChangeZamena(*form, view).ChangeFirstResursItem1Click(editor);
            EXPECT_EQ(record("0001", "0001"), before);
            EXPECT_EQ(state.ChangeCount, changes);
            continue;
        }
        TForm1ChangeZamena(*form, view).ChangeFirstResursItem1Click(editor);
        EXPECT_EQ(record("0001", "0001"), sides(c, outcomes[size_t(n)], b, "1"));
    }
}

TEST_F(ZamenaEnds, ACodeWithoutTableAndPositionIsWrittenWithBlanks)
{
    makeHistory({{"0001", "0001", a, "1", b, "1"}});
    selectChain(QStringLiteral("0001"));
    TypedResursEditor editor;
    // An accrual code: the parser packs its number into the collection and
    // leaves table and position blank.
    editor.typed = {u8("Н101"), u8("3")};
    TForm1ChangeZamena(*form, view).ChangeFirstResursItem1Click(editor);
    dbf::Table& t = *part<MainWindowState>().ZamenaTable;
    t.First();
    EXPECT_EQ(t.FieldByName("TIP_R_OLD").AsString(), CodePage::toOem(u8("Н")));
    EXPECT_FALSE(t.FieldByName("SBOR_R_OLD").AsString().trimmed().isEmpty());
    // The old side held the table and position of a before, so these two fields must really be
    // overwritten with blanks, not just passed over.
    EXPECT_EQ(t.FieldByName("TABL_R_OLD").AsString(), "") << "blanks only";
    EXPECT_EQ(t.FieldByName("POZ_R_OLD").AsString(), "") << "blanks only";
}

TEST_F(ZamenaEnds, TheUsageOptionIsKeptAndFillsTheIndex)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    const QString item = QString::fromLatin1(TForm1NormResSwitch::kItem);
    // KOD holds ten-byte resource keys one after another, with room for six in its 60 bytes. The
    // first norm uses a and b, the second a alone, which makes the counts 2 and 1 below.
    const QString path =
        makeTable("r_poz_c.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "KOD:60", "RASH_6:36"},
                  {with(keyFields(norm), {{"KOD", a + b}}), with(keyFields(key("Е01-01-001-02")), {{"KOD", a}})});
    adopt(state.R_POZ_C_Table, path, "TSTP_IND", "TIP+SBOR+TABL+POZ");
    RecordingNavigator navigator;
    NoBookViews bookViews;
    // The item is checked before the handler is called, because the handler takes the new state
    // from the view, keeps it in the settings and builds or frees the index to match.
    view.setChecked(item, true);
    TForm1NormResSwitch(*form, view).ShowInfoResursForEdNormaItem1Click(navigator, bookViews);
    // Read back from the ini file by a new settings object, so this checks what was kept and not
    // the state of the view.
    EXPECT_TRUE(TForm1Settings(state.IniFileName).ReadSpisokNormativov().ShowInfoResursForEdNormaItem);
    ASSERT_NE(position.NormRes, nullptr);
    EXPECT_EQ(position.NormRes->GetNormCount({a.left(1), a.mid(1, 3), a.mid(4, 3), a.mid(7, 3)}), 2);
    EXPECT_EQ(position.NormRes->GetNormCount({b.left(1), b.mid(1, 3), b.mid(4, 3), b.mid(7, 3)}), 1);
    view.setChecked(item, false);
    TForm1NormResSwitch(*form, view).ShowInfoResursForEdNormaItem1Click(navigator, bookViews);
    EXPECT_FALSE(TForm1Settings(state.IniFileName).ReadSpisokNormativov().ShowInfoResursForEdNormaItem);
    EXPECT_EQ(position.NormRes, nullptr) << "off frees the index";
}

} // namespace

namespace {

// The grid remembers the norm it shows: the ends are those of that norm's
// chain, not of the position the table stands on.
TEST_F(ZamenaEnds, TheEndsAreThoseOfTheNormTheGridShows)
{
    makeHistory({{"0001", "0001", a, "1", b, "1"}});
    const QByteArray before = record("0001", "0001");
    selectChain(QStringLiteral("0001"));
    const QByteArray other = key("Е01-01-001-02");
    // The hint holds the shown norm's key as text. The position table still stands on norm, which
    // does have a chain 0001, so an editor opening here would mean that the hint was ignored.
    view.setHint(QString::fromLatin1(TForm1ChangeZamena::kGrid),
                 PositionKey(other.left(1), other.mid(1, 3), other.mid(4, 3), other.mid(7, 3)).ToString());
    TypedResursEditor editor;
    editor.typed = {u8("С101-0003"), u8("5")};
    TForm1ChangeZamena(*form, view).ChangeFirstResursItem1Click(editor);
    EXPECT_TRUE(editor.shown.empty()) << "the shown norm has no chain 0001";
    EXPECT_EQ(record("0001", "0001"), before);

    view.setHint(QString::fromLatin1(TForm1ChangeZamena::kGrid),
                 PositionKey(norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)).ToString());
    // With the hint back on norm the same chain is found. The typed values are still waiting, as
    // the editor was not opened by the first click.
    TForm1ChangeZamena(*form, view).ChangeFirstResursItem1Click(editor);
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_EQ(record("0001", "0001"), sides(c, "5", b, "1"));
}

} // namespace
