// The history tab: the rows of a norm's history, the norm it remembers, and
// the clearing commands acting on that norm.

#include "secondbase/ZamenaResursView.h"
#include "core/TDateTimeStr.h"
#include "core/TWriteGuard.h"
#include "ground/PortTable.h"
#include "openbase/WZamenaResurs.h"
#include "support/RecordingNavigator.h"
#include "support/TablesFixture.h"

#include "core/DeclaredTable.h"

#include <cstdlib>
#include <optional>

using namespace testing_support;

namespace {

// Checks the grid that shows a norm's resource history and the commands that work on it. SetUp
// writes four records for two norms through WZamenaResurs, under a fixed clock and time zone so
// that the stamps can be compared as text. A test fills the grid for one norm, then runs the
// popup, clearing or go-to commands and looks at the cells, captions and remaining records. The
// remembered norm is read from the view, so it does not depend on one ZamenaResursView object.
const QString kGrid = QString::fromLatin1(ZamenaResursView::kGrid);

class ZamenaResursViewTest : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        normA = split(key("Е01-01-001-01"));
        normB = split(key("Е01-01-001-02"));
        r1 = split(key(u8("С101-0001")));
        r2 = split(key(u8("С101-0002")));
        r3 = split(key(u8("С101-0003")));
        const QString positions = makeTable("o_poz.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3"},
                                            {keyFields(key("Е01-01-001-01")), keyFields(key("Е01-01-001-02"))});
        adopt(state.O_POZ_Table, positions, "", "");
        // Puts the position table on norm A, the first row. TabShown takes the current position
        // from here.
        state.O_POZ_Table->First();
        const QString path = dir.file(QStringLiteral("ZEN/%1/r_zamena.dbf").arg(++m_tables));
        QDir().mkpath(QFileInfo(path).path());
        core_test::makeDeclaredTable(path, schema::TableId::RZamena, {});
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().OpenEx(
            t, path, 0, true,
            {{"TSTP_IND", "TIP+SBOR+TABL+POZ", ""}, {"TSTPIP_IND", "TIP+SBOR+TABL+POZ+ID+PORYADOK", ""}}, "TSTP_IND"));
        state.ZamenaTable.Adopt(std::move(t));
        const char* tz = std::getenv("TZ");
        // The value is copied before TZ is changed, because the pointer from getenv may not
        // survive that. An unset variable stays apart from an empty one, so TearDown can restore
        // either.
        oldTz = tz ? std::optional<QByteArray>(tz) : std::nullopt;
        // In a POSIX zone string the sign is reversed: MSK-3 is three hours ahead of UTC and gives
        // the +03:00 in the stamps.
        qputenv("TZ", "MSK-3");
        // The zone has to be read again after TZ changes, here and in TearDown.
        TDateTimeStr::ReadZone();
        // This fixed time becomes the text 04-03-2025 10:20:30 in each record.
        TDateTimeStr::SetClock([] { return QDateTime(QDate(2025, 3, 4), QTime(10, 20, 30)); });
        ASSERT_TRUE(TWriteGuard::Run(QString(), [&] {
            WZamenaResurs w(state.Base, state.CommonDll.get());
            // Must come before the additions, whose rows are expected to carry this name and
            // address.
            w.SetUser(u8("Петров"), QStringLiteral("p@x.ru"));
            w.AddReplacement(normA, r1, "1", r2, "2");    // A 0001/0001
            w.AddZamenaResursEx(normA, r2, "2", r2, "3"); // A 0001/0002
            w.AddZamenaResurs(normA, r3, "5");            // A 0002/0001
            w.AddZamenaResurs(normB, r1, "1");            // B 0001/0001
        }));
        // The clock is set through a static function, so it is reset once the records are written
        // and does not reach into other tests.
        TDateTimeStr::SetClock({});
        // Makes the history tab the current page; PositionShown refills the grid only while it is
        // showing.
        view.pages[QString::fromLatin1(ZamenaResursView::kPages)] = ZamenaResursView::kTabPage;
    }

    void TearDown() override
    {
        // The variable is put back, or removed if it was not set, before the zone is read again;
        // otherwise later tests would keep the zone of this fixture.
        if (oldTz)
            qputenv("TZ", *oldTz);
        else
            qunsetenv("TZ");
        TDateTimeStr::ReadZone();
        TablesFixture::TearDown();
    }

    static PositionKey split(const QByteArray& k) { return {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}; }
    // The ten cells of a grid row as text. Row 0 holds the headings, so records start at row 1.
    QStringList row(int r) const
    {
        QStringList out;
        for (int c = 0; c < 10; ++c)
            out << view.cellText(kGrid, c, r);
        return out;
    }
    // Counts the records of a norm in the table itself, so a clearing is checked apart from what
    // the grid shows.
    int records(const PositionKey& norm)
    {
        std::vector<WZamenaResurs::stZamenaResurs> r;
        MainWindowState& state = part<MainWindowState>();
        return WZamenaResurs(state.Base, state.CommonDll.get()).GetZamenaPoz(norm, r);
    }

    PositionKey normA, normB, r1, r2, r3;
    std::optional<QByteArray> oldTz;
};

TEST_F(ZamenaResursViewTest, OneRowARecordChainsShadedInTurn)
{
    ZamenaResursView(*form, view).ShowZamenaResursForPoz(normA);
    // The headings and the three records of A.
    ASSERT_EQ(view.rowCount(kGrid), 4);
    const QString stamp = QStringLiteral("04-03-2025 10:20:30 +03:00");
    // The ninth cell is the shading mark and the tenth the chain's number: both records of chain
    // 0001 have "0", and the next chain, 0002, has "1".
    EXPECT_EQ(row(1), QStringList({u8("С101-0001"), "1", u8("Заменен"), u8("С101-0002"), "2", stamp, u8("Петров"),
                                   "p@x.ru", "0", "0001"}));
    EXPECT_EQ(row(2), QStringList({u8("С101-0002"), "2", u8("Изменен"), u8("С101-0002"), "3", stamp, u8("Петров"),
                                   "p@x.ru", "0", "0001"}));
    // A deletion has no new side, so the new code and consumption are empty.
    EXPECT_EQ(row(3),
              QStringList({u8("С101-0003"), "5", u8("Удален"), "", "", stamp, u8("Петров"), "p@x.ru", "1", "0002"}));

    // A norm without history: the headings and one empty row.
    ZamenaResursView(*form, view).ShowZamenaResursForPoz(split(key("Е01-01-001-09")));
    EXPECT_EQ(view.rowCount(kGrid), 2);
    EXPECT_EQ(row(1), QStringList(10, QString()));
}

TEST_F(ZamenaResursViewTest, ClearingThisResourceActsOnTheNormShownNeverTheOneBefore)
{
    ZamenaResursView v(*form, view);
    v.ShowZamenaResursForPoz(normA);
    // The card moves to B while the tab is showing: the grid follows.
    v.PositionShown(normB);
    // A command that kept the norm of the first call would now clear A's chain 0001 instead of
    // B's.
    EXPECT_EQ(ZamenaResursView::ShownNorm(view), normB);
    view.setCurrentRow(kGrid, 1); // B's chain 0001 (A has a chain 0001 too)
    // The answer has to be prepared before the command asks. A part of the message is enough to
    // match it.
    ui.messages.expect(QStringLiteral("историю замены текущего ресурса"), ui::MsgResult::Yes);
    EXPECT_TRUE(v.ClearResursForZamenaResursItem1Click());
    EXPECT_EQ(records(normB), 0);
    EXPECT_EQ(records(normA), 3) << "A keeps its chain 0001";
    // The clearing counts as one change of the base.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
    EXPECT_EQ(view.rowCount(kGrid), 2) << "refilled";
}

TEST_F(ZamenaResursViewTest, AHiddenTabMarksItselfStaleAndItsCommandsDoNothing)
{
    ZamenaResursView v(*form, view);
    v.ShowZamenaResursForPoz(normA);
    // Another page in front hides the history tab.
    view.pages[QString::fromLatin1(ZamenaResursView::kPages)] = 0;
    v.PositionShown(normB);
    // No norm is remembered rather than the old one, so a command cannot act on a position that
    // has been left.
    EXPECT_FALSE(ZamenaResursView::ShownNorm(view)) << "stale";
    EXPECT_FALSE(v.ClearRecordForZamenaResursItem1Click()) << "no box, nothing cleared";
    EXPECT_EQ(records(normA), 3);
    // Shown again: the current position (A, where the table stands).
    v.TabShown();
    // The norm comes from the position table, which SetUp left on A, and not from the B given to
    // PositionShown.
    EXPECT_EQ(ZamenaResursView::ShownNorm(view), normA);
}

TEST_F(ZamenaResursViewTest, ClearingTheNormAsksWithItsCodeAndNoKeepsEverything)
{
    ZamenaResursView v(*form, view);
    v.ShowZamenaResursForPoz(normA);
    // The whole question is given here, to check that it names the code of the norm on show.
    ui.messages.expect(u8("Очистить таблицу замены ресурсов для текущей позиции Е01-01-001-01?"), ui::MsgResult::No);
    EXPECT_FALSE(v.ClearRecordForZamenaResursItem1Click());
    EXPECT_EQ(records(normA), 3);
    ui.messages.expect(u8("Очистить таблицу замены ресурсов для текущей позиции"), ui::MsgResult::Yes);
    // True tells that something was cleared. Unlike the command for one resource, this takes both
    // chains of A.
    EXPECT_TRUE(v.ClearRecordForZamenaResursItem1Click());
    EXPECT_EQ(records(normA), 0);
    EXPECT_EQ(records(normB), 1);
}

TEST_F(ZamenaResursViewTest, ThePopupNamesTheEndsOfTheRowsChain)
{
    ZamenaResursView v(*form, view);
    v.ShowZamenaResursForPoz(normA);
    // Row 2 itself starts from С101-0002, but the captions name the chain by its first resource,
    // С101-0001, so the whole chain has to be looked at.
    v.ZamenaResursPopupMenu1Popup(2, 0); // chain 0001: С101-0001 -> С101-0002 -> С101-0002
    EXPECT_TRUE(view.enabled.value("ClearRecordForZamenaResursItem1"));
    EXPECT_TRUE(view.enabled.value("ClearResursForZamenaResursItem1"));
    EXPECT_EQ(view.text("ClearResursForZamenaResursItem1"),
              u8("Удалить из таблицы замены ресурсов историю замены ресурса С101-0001"));
    EXPECT_EQ(view.text("ChangeFirstResursItem1"),
              u8("Заменить первый ресурс С101-0001 в истории замены ресурса С101-0001"));
    EXPECT_EQ(view.text("ChangeLastResursItem1"),
              u8("Заменить последний ресурс С101-0002 в истории замены ресурса С101-0001"));
    EXPECT_TRUE(view.enabled.value("CopyKodResursItem1")) << "a code cell";
    EXPECT_EQ(view.text("SendEMailItem1"), u8("Написать письмо: p@x.ru"));

    // A deletion's chain ends on its old side; a consumption cell takes no code items.
    v.ZamenaResursPopupMenu1Popup(3, 1);
    // Chain 0002 has one record and no new code, so its first and last resource are the same.
    EXPECT_EQ(view.text("ChangeLastResursItem1"),
              u8("Заменить последний ресурс С101-0003 в истории замены ресурса С101-0003"));
    // The default of true makes the check fail if the popup never set this item.
    EXPECT_FALSE(view.enabled.value("CopyKodResursItem1", true));

    // An empty row: nothing to clear or change.
    v.ShowZamenaResursForPoz(split(key("Е01-01-001-09")));
    v.ZamenaResursPopupMenu1Popup(1, 0);
    for (const char* item :
         {"ClearRecordForZamenaResursItem1", "ClearResursForZamenaResursItem1", "ChangeFirstResursItem1",
          "ChangeLastResursItem1", "CopyKodResursItem1", "GotoInSootSbornikItem2", "SendEMailItem1"})
        EXPECT_FALSE(view.enabled.value(item, true)) << item;
    // The caption named С101-0003 after the popup before; it must go back to the general text, or
    // the menu would name a resource of another norm.
    EXPECT_EQ(view.text("ClearResursForZamenaResursItem1"), ZamenaResursView::kClearResursCaption);
    EXPECT_EQ(view.text("SendEMailItem1"), u8("Написать письмо"));
}

TEST_F(ZamenaResursViewTest, GoingToTheResourceOfACellLeavesABookmarkFirst)
{
    RecordingNavigator navigator;
    ZamenaResursView v(*form, view);
    v.ShowZamenaResursForPoz(normA);
    // Row 1, column 3 is the new code of the first record, С101-0002.
    v.GotoInSootSbornikItem2Click(1, 3, navigator);
    // The bookmark must be made before the jump, while the old place is still the current one.
    EXPECT_EQ(navigator.calls, QStringList({"MakeBookmark", u8("GotoKod С101-0002 1")}));
    navigator.calls.clear();
    v.GotoInSootSbornikItem2Click(3, 3, navigator); // a deletion: no new code
    // An empty cell leads nowhere, so no bookmark is left behind either.
    EXPECT_TRUE(navigator.calls.isEmpty());
}

TEST(ZamenaCellStyle, StatusColoursShadingAndSelection)
{
    // A status is known by its full word or, as for "И" and "З", by one capital letter. The small
    // "з" and unknown words fall back to black.
    const struct {
        const char* text;
        unsigned font;
    } statuses[] = {
        {"Изменен", 0x008000},        {"И", 0x008000},       {"Удален", 0xFF0000},
        {"Добавлен", 0x0000FF},       {"Заменен", 0x800080}, {"З", 0x800080},
        {"Требует замены", 0x800000}, {"Открыт", 0x00FF00},  {"Закрыт", 0x008080},
        {"что-то", 0x000000},         {"з", 0x000000},
    };
    for (const auto& c : statuses) {
        SCOPED_TRACE(c.text);
        // Column 2 holds the status, and only there does the text choose the font colour.
        EXPECT_EQ(ZamenaResursView::CellStyle(2, u8(c.text), false, false).font, c.font);
        EXPECT_EQ(ZamenaResursView::CellStyle(3, u8(c.text), false, false).font, 0x000000u) << "other columns black";
    }
    // The third argument is the shading of the chain: light grey when set, white when not.
    EXPECT_EQ(ZamenaResursView::CellStyle(0, "x", true, false).brush, 0xF0F0F0u);
    EXPECT_EQ(ZamenaResursView::CellStyle(0, "x", false, false).brush, 0xFFFFFFu);
    // Shading and selection are both on, and the selection wins over the shading as well as the
    // status colour.
    const ZamenaResursView::CellColors selected = ZamenaResursView::CellStyle(2, u8("Заменен"), true, true);
    EXPECT_EQ(selected.brush, 0x0000FFu);
    EXPECT_EQ(selected.font, 0xFFFFFFu) << "white on blue, not the status colour";
}

} // namespace
