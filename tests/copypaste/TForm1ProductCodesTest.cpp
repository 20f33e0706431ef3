// Product, OKPD2 and work-kind codes on a generated demo base through a
// scripted dialog port: the resource code of a directory row, the codes of the
// selected positions or the current one under one snapshot, a cancel, a
// failed write, the items of the reference-book menu.

#include "copypaste/TForm1ProductCodes.h"

#include "SnapshotRecordingFixture.h"
#include "core/OpenBase.h"
#include "edits/EditingDialogPort.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1Editions.h"
#include "support/FailEachWrite.h"

#include <QFile>

using namespace testing_support;

namespace {

// The user's side of the code dialogs: a run hands back `answer`, returns `ok` and keeps its
// arguments for the test to check afterwards. `chosen` is filled even when `ok` is false, so a
// command has to go by the result and not by the text.
class ScriptedCodes : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters&) override { return false; }
    bool runInputBox(const QString&, const QString&, QString&) override { return false; }
    bool hasOKPD2Book() const override { return true; }
    bool hasKodSRODialog() const override { return true; }
    // The folder is kept apart from `calls`, so the expected call text does not depend on where
    // the base lies. An empty code leaves two spaces in the entry: "okpd2  accept".
    bool runOKPD2Book(const QString& folder, const QString& code, bool accept, QString& chosen) override
    {
        calls << QStringLiteral("okpd2 %1 %2").arg(code, accept ? QStringLiteral("accept") : QStringLiteral("view"));
        baseFolder = folder;
        chosen = answer;
        return ok;
    }
    // `many` and `current` hold the last run only, so a test has to check them before it runs the
    // command again.
    bool runKodSRODialog(const QString&, bool m, const QByteArray& c, QString& chosen) override
    {
        many = m;
        current = c;
        chosen = answer;
        return ok;
    }
    void setClipboardText(const QString& text) override { clipboard << text; }

    QString answer;
    bool ok = true;
    bool many = false;
    QByteArray current;
    QString baseFolder;
    QStringList calls, clipboard;
};

// A new fixture object, and with it a new `port`, is built for each test, so recorded calls and
// clipboard texts do not carry over.
class TForm1ProductCodesTest : public SnapshotRecordingFixture {
protected:
    // Moves the positions table to `recno` and leaves it there, so a test that relies on the
    // current row has to set it again after this call. The text is unpacked and trimmed, so field
    // padding plays no part in a comparison.
    QString fieldAt(quint32 recno, const char* field)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        dbf::Table& t = *state.O_POZ_Table;
        t.GotoBookmark(dbf::Bookmark{recno});
        return TForm1Editions::UnpackFieldText(*state.CommonDll, t.FieldByName(field).AsString()).trimmed();
    }
    // A new command object is built per call, so whatever has to outlast one click must be in the
    // form or the view.
    TForm1ProductCodes codes() { return TForm1ProductCodes(*form, view); }

    ScriptedCodes port;
};

} // namespace

TEST(OkpResursKodTest, TheDirectoryCodeBecomesAClosedEquipmentCodeOf14Characters)
{
    // The first letter goes to lower case and zeros fill the code up to 14 characters: "О123456"
    // has 7, so 7 zeros follow, and the bare letter gets 13. The length counts characters, not
    // UTF-8 bytes, of which the Cyrillic letter takes two.
    const struct {
        const char* directory;
        const char* resource;
    } cases[] = {
        {"О123456", "о1234560000000"},
        {"О1234567890", "о1234567890000"},
        {"О", "о0000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1ProductCodes::OkpResursKod(QString::fromUtf8(c.directory)), QString::fromUtf8(c.resource))
            << c.directory;
}

TEST_F(TForm1ProductCodesTest, TheOkpd2CodeGoesToTheSelectedPositionsUnderOneSnapshot)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const std::vector<quint32> rows = baseRows(4);
    ASSERT_EQ(rows.size(), 4u);
    // Three rows are selected and the fourth is current, so a write that went to the current row
    // instead of the selection would fail the field checks at the end.
    state.SelectedRecNos.assign(rows.begin(), rows.begin() + 3);
    state.O_POZ_Table->GotoBookmark(dbf::Bookmark{rows[3]});
    port.answer = QStringLiteral("25.11.23");
    const int count = state.ChangeCount;
    ASSERT_TRUE(codes().KodOKPD2Item1Click(port));
    EXPECT_EQ(port.calls, QStringList{QStringLiteral("okpd2  accept")});
    EXPECT_EQ(port.baseFolder, state.Install.PathNB);
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Ввод кода ОКПД2")});
    // One command counts as one change, though it writes three records.
    EXPECT_EQ(state.ChangeCount, count + 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fieldAt(rows[size_t(i)], "U_OKPD2"), QStringLiteral("25.11.23")) << i;
    EXPECT_NE(fieldAt(rows[3], "U_OKPD2"), QStringLiteral("25.11.23")) << "the current row is not selected";
}

TEST_F(TForm1ProductCodesTest, OneSelectedRowTakesTheWorkKindCodeAsTheCurrentPositionButThroughTheSelection)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const std::vector<quint32> rows = baseRows(2);
    ASSERT_EQ(rows.size(), 2u);
    state.SelectedRecNos = {rows[0]};
    // The current row is not the selected one: the dialog is told of a single position, yet the
    // code has to go to rows[0] and not to rows[1].
    state.O_POZ_Table->GotoBookmark(dbf::Bookmark{rows[1]});
    port.answer = QStringLiteral("1234");
    ASSERT_TRUE(codes().KodVidRabotItem1Click(port));
    EXPECT_FALSE(port.many) << "one selected row: \"Применить к текущей позиции НБ\"";
    EXPECT_EQ(fieldAt(rows[0], "KOD_OKP"), QStringLiteral("1234")) << "written without zeros";
    EXPECT_NE(fieldAt(rows[1], "KOD_OKP"), QStringLiteral("1234"));
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Коды видов работ (СРО)")});

    // Two selected: many; the current code is handed as stored.
    state.SelectedRecNos = {rows[0], rows[1]};
    state.O_POZ_Table->GotoBookmark(dbf::Bookmark{rows[0]});
    // Has to be read before the command, which overwrites this field with "77".
    const QByteArray stored = state.O_POZ_Table->FieldByName("KOD_OKP").AsString();
    port.answer = QStringLiteral("77");
    ASSERT_TRUE(codes().KodVidRabotItem1Click(port));
    EXPECT_TRUE(port.many);
    EXPECT_EQ(port.current, stored);
    EXPECT_EQ(fieldAt(rows[0], "KOD_OKP"), QStringLiteral("77"));
    EXPECT_EQ(fieldAt(rows[1], "KOD_OKP"), QStringLiteral("77"));

    // No selection: the current row.
    state.SelectedRecNos.clear();
    state.O_POZ_Table->GotoBookmark(dbf::Bookmark{rows[1]});
    // A code other than "77" lets the last check show that a cleared selection leaves rows[0]
    // alone.
    port.answer = QStringLiteral("5");
    ASSERT_TRUE(codes().KodVidRabotItem1Click(port));
    EXPECT_EQ(fieldAt(rows[1], "KOD_OKP"), QStringLiteral("5"));
    EXPECT_EQ(fieldAt(rows[0], "KOD_OKP"), QStringLiteral("77"));
}

TEST_F(TForm1ProductCodesTest, ACancelledDialogChangesNothing)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const std::vector<quint32> rows = baseRows(1);
    const QString okpd2 = fieldAt(rows[0], "U_OKPD2"), kod = fieldAt(rows[0], "KOD_OKP");
    port.ok = false;
    // The cancel comes with a non-empty answer: "99" would turn up in the fields if a command
    // looked only at the text.
    port.answer = QStringLiteral("99");
    const int count = state.ChangeCount;
    EXPECT_FALSE(codes().KodOKPD2Item1Click(port));
    EXPECT_FALSE(codes().KodVidRabotItem1Click(port));
    EXPECT_EQ(fieldAt(rows[0], "U_OKPD2"), okpd2);
    EXPECT_EQ(fieldAt(rows[0], "KOD_OKP"), kod);
    EXPECT_TRUE(snapshots.isEmpty());
    EXPECT_EQ(state.ChangeCount, count);
}

TEST_F(TForm1ProductCodesTest, AFailedWriteLeavesThePositionsAsTheyWere)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    PositionState& position = PartOf<PositionState>(*form);
    const std::vector<quint32> rows = baseRows(3);
    state.SelectedRecNos.assign(rows.begin(), rows.end());
    // Taken while the table is still open, because the attempts below reopen the file by its path.
    const QString path = state.O_POZ_Table->FilePath();
    port.answer = QStringLiteral("10.20.30");
    ui.messages.onUnexpected = [](const QString&) {}; // the failure's box
    // The table is opened afresh under the failing file system.
    state.O_POZ_Table.Close();
    state.O_POZ_Table2.Close();
    position.Lookups.reset();
    // The first function reads the file whose bytes have to stay the same after a failure; the
    // second runs the command once and tells whether it succeeded.
    failEachWrite(
        [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return FileBytes{{path, f.readAll()}};
        },
        [&] {
            WDbfFile::TablePtr t;
            OpenBase::Options o;
            EXPECT_TRUE(OpenBase::OpenFile(t, path, o));
            state.O_POZ_Table.Adopt(std::move(t));
            // The result is kept in a local so that the table can be closed before the attempt
            // ends; the next attempt opens and adopts a table of its own.
            const bool ok = codes().KodOKPD2Item1Click(port);
            state.O_POZ_Table.Close();
            return ok;
        });
}

TEST_F(TForm1ProductCodesTest, TheReferenceBookItemsFollowTheBaseThePageAndTheDialogs)
{
    view.pages[QStringLiteral("KnigaPageControl1")] = 0;
    codes().SpravochnikiItem1Click(port);
    EXPECT_FALSE(view.enabled.value(QStringLiteral("OKP1"))) << "kind G";
    EXPECT_TRUE(view.enabled.value(QStringLiteral("KodOKPD2Item1")));
    EXPECT_TRUE(view.enabled.value(QStringLiteral("KodVidRabotItem1")));
    EXPECT_FALSE(view.enabled.value(QStringLiteral("ExtendedBookResursItem1"))) << "no book window yet";
    for (const char* item : {"KodABCItem1", "MestnyeMaterialsItem1"}) {
        // value() gives false for a missing key too, so contains() first proves that the command
        // set the item at all.
        ASSERT_TRUE(view.enabled.contains(QString::fromLatin1(item))) << item;
        EXPECT_FALSE(view.enabled.value(QString::fromLatin1(item))) << item << ": kind \"4\" only";
    }
    view.pages[QStringLiteral("KnigaPageControl1")] = 1;
    codes().SpravochnikiItem1Click(port);
    EXPECT_FALSE(view.enabled.value(QStringLiteral("KodVidRabotItem1"))) << "book variant 2";

    // Back to page 0, where the work-kind item was enabled above, so that the page cannot be what
    // disables it in the last check.
    view.pages[QStringLiteral("KnigaPageControl1")] = 0;
    struct NoDialogs : ScriptedCodes {
        bool hasOKPD2Book() const override { return false; }
        bool hasKodSRODialog() const override { return false; }
    } missing;
    codes().SpravochnikiItem1Click(missing);
    EXPECT_FALSE(view.enabled.value(QStringLiteral("KodOKPD2Item1")));
    EXPECT_FALSE(view.enabled.value(QStringLiteral("KodVidRabotItem1")));
}

TEST_F(TForm1ProductCodesTest, TheHistoryCodeGoesToTheClipboardUnlessTheCellIsEmpty)
{
    const QString grid = QStringLiteral("ZamenaResursStringGrid1");
    view.currentRows[grid] = 1;
    // Cells are keyed by column, then row: column 2 of the current row 1 holds a code, column 3
    // holds nothing. The second click must add no entry, not even an empty one, and the copied
    // code loses its outer spaces.
    view.cells[grid][{2, 1}] = QStringLiteral("  С101-0001 ");
    codes().CopyKodResursItem1Click(port, 2);
    codes().CopyKodResursItem1Click(port, 3);
    EXPECT_EQ(port.clipboard, QStringList{QStringLiteral("С101-0001")});
}
