// The list of request and basket positions: its rows, counter, find and
// popup state, the move to a listed position, and the cancel of a status on
// the demo base G (every row of the position blanked, each write failed in
// turn leaving the table as it was).

#include "support/DemoBaseFixture.h"

#include "core/DeclaredTable.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "positions/TZayavkaList.h"
#include "support/FailEachWrite.h"
#include "support/RecordingNavigator.h"

using namespace testing_support;

namespace {

TZayavkaList listOf(std::vector<TZayavkaList::Row> rows)
{
    TZayavkaList list;
    list.SetRows(std::move(rows));
    return list;
}

TEST(ZayavkaList, CaptionsFollowTheLetter)
{
    EXPECT_EQ(TZayavkaList::Caption("З"), "Список заявочных позиций");
    EXPECT_EQ(TZayavkaList::CancelCaption("З"), "Отменить статус \"Заявочный\"");
    EXPECT_EQ(TZayavkaList::Caption("К"), "Список корзиночных позиций");
    EXPECT_EQ(TZayavkaList::CancelCaption("К"), "Отменить статус \"Корзиночный\"");
    TZayavkaList list;
    EXPECT_EQ(list.Letter(), "З");
}

TEST(ZayavkaList, RowsCounterAndPopup)
{
    // The third code is two spaces: the row still counts in RowCount, yet the popup is refused on
    // it. Rows are numbered from 1 here, while Cell takes the column first and counts it from 0.
    // So Cell(2, 2) is the unit of "Песок", and Cell(0, 4), one row past the end, gives an empty
    // text.
    TZayavkaList list = listOf({{"С101-0001", "Цемент", "т"}, {"С101-0002", "Песок", "м3"}, {"  ", "", ""}});
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.CounterText(2), " 2:3");
    EXPECT_TRUE(list.PopupEnabled(1));
    EXPECT_FALSE(list.PopupEnabled(3)) << "a blank code";
    EXPECT_EQ(list.Cell(2, 2), "м3");
    EXPECT_EQ(list.Cell(0, 4), "");

    // Without rows the list still reports one, so the counter reads 1:1; the popup check is what
    // tells this blank row from a filled one.
    TZayavkaList empty;
    EXPECT_EQ(empty.RowCount(), 1) << "one row of empty cells";
    EXPECT_EQ(empty.CounterText(1), " 1:1");
    EXPECT_FALSE(empty.PopupEnabled(1));
}

TEST(ZayavkaList, FindCases)
{
    const TZayavkaList list = listOf({{"С1", "Цемент белый", "т"},
                                      {"С2", "", "т"},
                                      {"С3", "ЦЕМЕНТ", "т"},
                                      {"С4", "Цемент серый", "т"},
                                      {"С5", "", "кг"}});
    // current is the row the search starts after, 0 meaning before the first; found is the row
    // number from 1, or -1 for no match.
    struct Case {
        const char* name;
        QString text;
        int column, current;
        bool soft;
        int found;
    };
    // The current row itself is left out: row 1 holds "цемент" too, but a soft search from 1
    // answers 3, and one from 3 answers 4. "белый" stands in row 1 alone, so from 1 it gives -1. A
    // hard search passes over row 1, which merely contains the word. Empty text matches empty
    // cells in the soft mode as well: from row 2 the answer is 5, where a plain containing test
    // would stop at row 3.
    const Case cases[] = {
        {"soft: containing, any case", "цемент", 1, 1, true, 3},
        {"soft: from the current row on", "цемент", 1, 3, true, 4},
        {"hard: equal, ignoring case", "цемент", 1, 0, false, 3},
        {"hard: a part is no match", "цем", 1, 0, false, -1},
        {"soft: no wrap", "белый", 1, 1, true, -1},
        {"empty text: empty cells", "", 1, 0, false, 2},
        {"empty text: empty cells, soft", "", 1, 2, true, 5},
        {"another column", "КГ", 2, 0, false, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.Find(c.text, c.column, c.current, c.soft), c.found) << c.name;
}

TEST(ZayavkaList, SoftFindIsKeptInTheSettings)
{
    TempDir dir;
    TZayavkaList list;
    list.SetParams("K:\\NB\\", "G", dir.file("kalmora.ini"), "К");
    EXPECT_FALSE(list.ReadSoftFind());
    list.WriteSoftFind(true);
    EXPECT_TRUE(list.ReadSoftFind());
    // The section name is checked in the file itself, since a write and a read that both used
    // another name would still agree with each other.
    EXPECT_TRUE(readFile(dir.file("kalmora.ini")).contains("[ZayavkaDialog1]"));
    EXPECT_TRUE(list.FirstActivation());
    EXPECT_FALSE(list.FirstActivation()) << "once per run";
}

// setStatus writes the letter into the positions file, listed builds a list by hand, CancelStatus
// runs on it, and statuses or snapshot reads the result back from the file. A row in the list does
// not imply a status in the table, so a test that needs both has to set both.
class ZayavkaCancel : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // A position with continuation rows and one without.
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, positionsPath(), 0));
        // Rows per position; the map is sorted by key, so the same two positions are picked on
        // each run over the same base.
        QMap<QByteArray, int> rows;
        for (t->First(); !t->Eof(); t->Next())
            ++rows[key(*t)];
        // The first key of each kind wins, as the isEmpty tests stop later ones from replacing it:
        // counts A=1, B=3, C=1 give shortKey A and longKey B.
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            if (it.value() > 1 && longKey.isEmpty())
                longKey = it.key();
            else if (it.value() == 1 && shortKey.isEmpty())
                shortKey = it.key();
        }
        WDbfFile().Close(t);
        ASSERT_FALSE(longKey.isEmpty());
        ASSERT_FALSE(shortKey.isEmpty());
    }

    QString positionsPath() const { return part<MainWindowState>().Base.File(schema::TableId::OPoz).str(); }
    // Builds a fixed-width key: TIP as it is, then three fields padded to 3 bytes. With one letter
    // in TIP and SBOR 1, TABL 12, POZ 3 the rest reads "1  12 3  ", and codeOf cuts at offsets 1,
    // 4 and 7. Without the padding those cuts would fall in the wrong fields.
    static QByteArray key(dbf::Table& t)
    {
        QByteArray k = t.FieldByName("TIP").AsString();
        for (const char* f : {"SBOR", "TABL", "POZ"})
            k += t.FieldByName(f).AsString().leftJustified(3, ' ');
        return k;
    }
    // Sets STATUS on every row of the positions, through a handle of the test's own.
    void setStatus(const QList<QByteArray>& keys, const QString& letter)
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, positionsPath(), 0));
        for (t->First(); !t->Eof(); t->Next())
            if (keys.contains(key(*t))) {
                t->Edit();
                t->FieldByName("STATUS").SetAsString(core_test::oem(letter));
                t->Post();
            }
        WDbfFile().Close(t);
    }
    // STATUS of every row of a position, decoded.
    QStringList statuses(const QByteArray& k)
    {
        WDbfFile::TablePtr t;
        EXPECT_TRUE(WDbfFile().Open(t, positionsPath(), 0));
        QStringList found;
        for (t->First(); !t->Eof(); t->Next())
            if (key(*t) == k)
                found << t->FieldByName("STATUS").AsText();
        WDbfFile().Close(t);
        return found;
    }
    QString codeOf(const QByteArray& k)
    {
        return TForm1KodNormativa(*form).MakeKodNormativa({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)});
    }
    TZayavkaList listed(const QString& letter)
    {
        MainWindowState& state = part<MainWindowState>();
        TZayavkaList list;
        list.SetParams(state.Install.PathNB, state.Install.TipNB, state.IniFileName, letter);
        // Row 1 is the position of one row and row 2 the one with continuation rows; the row
        // numbers passed to CancelStatus and GotoPosition rely on this order.
        list.SetRows({{codeOf(shortKey), "a", ""}, {codeOf(longKey), "b", ""}});
        return list;
    }
    FileBytes snapshot() const { return {{positionsPath(), readFile(positionsPath())}}; }

    QByteArray longKey, shortKey;
};

TEST_F(ZayavkaCancel, CancelBlanksEveryRowOfThePositionAndTakesItOut)
{
    MainWindowState& state = part<MainWindowState>();
    setStatus({longKey, shortKey}, "З");
    TZayavkaList list = listed("З");

    ui.messages.expect("Отменить статус \"Заявочный\" у позиции: " + codeOf(longKey) + "?", ui::MsgResult::No);
    EXPECT_FALSE(list.CancelStatus(*form, 2));
    EXPECT_EQ(list.RowCount(), 2) << "only Yes goes on";

    ui.messages.expect("Отменить статус \"Заявочный\" у позиции: " + codeOf(longKey) + "?", ui::MsgResult::Yes);
    ASSERT_TRUE(list.CancelStatus(*form, 2));
    const QStringList blanked = statuses(longKey);
    // More than one row must come back, or the loop below would pass without having looked at a
    // continuation row.
    EXPECT_GT(blanked.size(), 1);
    for (const QString& s : blanked)
        EXPECT_EQ(s.trimmed(), "") << "every growth letter";
    EXPECT_EQ(statuses(shortKey), QStringList{"З"}) << "the other position keeps its status";
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Cell(0, 1), codeOf(shortKey));
    EXPECT_EQ(state.ChangeCount, 1);

    // The last one leaves one row of empty cells and the popup off.
    ui.messages.expect("у позиции: " + codeOf(shortKey), ui::MsgResult::Yes);
    ASSERT_TRUE(list.CancelStatus(*form, 1));
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Cell(0, 1), "");
    EXPECT_FALSE(list.PopupEnabled(1));
    EXPECT_EQ(state.ChangeCount, 2);
}

TEST_F(ZayavkaCancel, TheBasketListNamesItsStatus)
{
    setStatus({longKey}, "К");
    TZayavkaList list = listed("К");
    ui.messages.expect("Отменить статус \"Корзиночный\" у позиции: " + codeOf(longKey) + "?", ui::MsgResult::Yes);
    ASSERT_TRUE(list.CancelStatus(*form, 2));
    for (const QString& s : statuses(longKey))
        EXPECT_EQ(s.trimmed(), "");
}

TEST_F(ZayavkaCancel, ACodeThatDoesNotSplitChangesNothing)
{
    MainWindowState& state = part<MainWindowState>();
    TZayavkaList list;
    list.SetParams(state.Install.PathNB, state.Install.TipNB, state.IniFileName, "З");
    // The question is still asked and answered Yes, so the refusal comes from the code itself: the
    // row stays listed and the file stays the same to the byte.
    list.SetRows({{"???", "", ""}});
    const FileBytes before = snapshot();
    ui.messages.expect("у позиции: ???", ui::MsgResult::Yes);
    EXPECT_FALSE(list.CancelStatus(*form, 1));
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Cell(0, 1), "???");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ZayavkaCancel, AFailedWriteKeepsTheTableAndTheRow)
{
    MainWindowState& state = part<MainWindowState>();
    setStatus({longKey, shortKey}, "З");
    TZayavkaList list = listed("З");
    // The file is opened afresh under the failing file system.
    state.O_POZ_Table.Close();
    state.O_POZ_Table2.Close();
    part<PositionState>().Lookups.reset();
    // The writes reach the file when the command's span commits: a failure
    // there shows the span's one box.
    QString box;
    ui.messages.onUnexpected = [&box](const QString& text) { box = text; };
    failEachWrite([this] { return snapshot(); },
                  [&] {
                      // The command runs once for each failed write, so the text of an earlier
                      // failure must not reach the next check.
                      box.clear();
                      ui.messages.expect("у позиции: " + codeOf(longKey), ui::MsgResult::Yes);
                      const bool done = list.CancelStatus(*form, 2);
                      // The list row goes only with a successful write. After a failure both rows
                      // remain, so row 2 is still the same position on the next attempt.
                      EXPECT_EQ(list.RowCount(), done ? 1 : 2);
                      EXPECT_EQ(box.isEmpty(), done) << box.toStdString();
                      return done;
                  });
}

TEST_F(ZayavkaCancel, GoingToARowClearsTheCollectionLetterAndUsesTheBook)
{
    TZayavkaList list = listed("З");
    RecordingNavigator views;
    EXPECT_TRUE(list.GotoPosition(*form, 2, views));
    EXPECT_EQ(views.codes(QStringLiteral("GotoKodInKniga")), QStringList{codeOf(longKey)});
    EXPECT_TRUE(part<SbornikState>().CurSbornik.TIP.isEmpty());
    // Emptied so that the check after the next call sees that call alone. Row 3 is past the end of
    // the two rows, and no view may be asked to move.
    views.calls.clear();
    EXPECT_FALSE(list.GotoPosition(*form, 3, views));
    EXPECT_TRUE(views.calls.isEmpty());
}

} // namespace
