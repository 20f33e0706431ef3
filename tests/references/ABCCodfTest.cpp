// "Цены по местным материалам" on demo base 4 in its first region and zone,
// through the modal runner: every zone row shown with its estimate price
// (coefficient x the region's base price, worked out from the files), a price
// typed over its cell storing its coefficient, a letter refused, a row deleted
// only after its question, and a code added with its price.

#include "references/ui/TABCCodf.h"

#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "references/TZoneAbcPrices.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/WindowInput.h"
#include "undo/InstallUndo.h"
#include "undo/RunCommand.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

using namespace testing_support;

namespace {

// Sets up demo base 4 with scripted dialogs for each test. The helpers split the work: rows()
// reads the zone file through its own handle as the independent truth, run() drives the editor
// modally, and rowOf() finds a code in its grid. Tests call rows() before and after run(), so what
// they compare is what reached the disk, not what the editor shows.
class AbcZoneEditor : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = false;
        open('4');
        // Any dialog a test did not announce fails it, so a stray box cannot pass unnoticed.
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        ui::installDialogs(&runner);
        dll = state().CommonDll.get();
        const RegionState& region = part<RegionState>();
        rayon = region.CurRayon.RAYON.trimmed();
        // The zone file is named region-zone.dbf in ZON under the stored base path. Both parts are
        // trimmed because padding left in either would become part of the file name.
        zonePath =
            NativePath::fromStored(state().Install.PathNB)
                .file(QStringLiteral("ZON/") + rayon + u'-' + region.ZonaState.ZONA.trimmed() + QStringLiteral(".dbf"))
                .str();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // with a missing zone file.
        ASSERT_TRUE(QFileInfo(zonePath).isFile()) << zonePath.toStdString();
    }
    void TearDown() override
    {
        // The checks inside a dialog handler run only if that dialog opens. Without this count, a
        // dialog that never appeared would take its checks with it and the test would still pass.
        EXPECT_EQ(runner.pending(), 0) << "expected dialogs were not shown";
        // The runner is a member of the fixture and dies with it, so the installed pointer is
        // cleared here.
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }
    MainWindowState& state() { return part<MainWindowState>(); }
    QString unpack(const QByteArray& b) const { return QString::fromLatin1(dll->Upacks_r(b, 6)).trimmed(); }
    // The zone's rows by hand: code digits -> coefficient; and the base price.
    struct Row {
        QString digits, coefficient, base;
    };
    // Reads every zone record in file order. The price lookup uses the packed SBOR exactly as
    // stored, with the letter in the OEM code page, and takes the base price from the region's own
    // C5_R column. A code missing from the price table keeps an empty base, which the tests treat
    // as having no price. FindKey moves the record position of the shared price table.
    QList<Row> rows()
    {
        QList<Row> out;
        WDbfFile::TablePtr zone;
        EXPECT_TRUE(WDbfFile().Open(zone, zonePath, 0));
        dbf::Table& prices = *state().Z_POZ_A_Table;
        for (zone->First(); zone && !zone->Eof(); zone->Next()) {
            Row r{unpack(zone->FieldByName("SBOR").AsString()), unpack(zone->FieldByName("INDEX_1").AsString()), {}};
            if (prices.FindKey({CodePage::toOem(u"А"), zone->FieldByName("SBOR").AsString()}))
                r.base = unpack(prices.FieldByName(QStringLiteral("C5_R") + rayon).AsString());
            out << r;
        }
        // Closed before returning, so no handle of this helper is open while the editor works on
        // the same file.
        WDbfFile().Close(zone);
        return out;
    }
    // Queues the editor's handler, then lets inner queue those of dialogs opened from within it,
    // then enters the modal loop where steps runs. An ASSERT inside steps leaves only that lambda:
    // the dialog is still closed below and the test goes on after run().
    void run(const std::function<void(TABCCodf&)>& steps, const std::function<void()>& inner = {})
    {
        runner.expect(QStringLiteral("TABCCodf"), [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            QApplication::processEvents();
            steps(static_cast<TABCCodf&>(d));
            QApplication::processEvents();
            // Steps may leave the editor open. Rejecting it ends the modal loop, which would
            // otherwise keep execDialog from returning.
            if (d.isVisible())
                d.reject();
            return d.result();
        });
        if (inner)
            inner();
        TABCCodf editor(*form, nullptr);
        editor.OpenZoneFile();
        ui::execDialog(editor);
    }
    // Matches the whole code, letter included, against column 0 and gives -1 when it is absent.
    // Tests look a row up again after each change instead of keeping its number, since a deletion
    // shifts the rows below.
    static int rowOf(const TABCCodf& e, const QString& code)
    {
        for (int r = 0; r < e.SG->rowCount(); ++r)
            if (e.SG->item(r, 0)->text() == code)
                return r;
        return -1;
    }

    ui::ScriptedDialogs runner;
    // Borrowed from the main window state, which keeps ownership.
    const TCommonDLL* dll = nullptr;
    QString rayon, zonePath;
};

} // namespace

TEST_F(AbcZoneEditor, EveryZoneRowShowsItsEstimatePriceAndATypedPriceStoresItsCoefficient)
{
    const QList<Row> before = rows();
    ASSERT_FALSE(before.isEmpty());
    // Takes the first row whose base price is above zero, because the expected coefficient is a
    // division by it.
    int priced = -1;
    for (int i = 0; i < before.size() && priced < 0; ++i)
        if (WString::StrToFloat(before[i].base) > 0)
            priced = i;
    ASSERT_GE(priced, 0) << "a code with a base price in the region";
    const Row& r = before[priced];
    // With a base of 80, a typed 250 gives 3.125; times 100 plus 0.5 is 313, so the stored
    // coefficient must be 3.13.
    const long double base = WString::StrToFloat(r.base);
    // 250 over the base price, half away from zero at two decimals, by hand.
    const long double expected = std::floor(250.0L / base * 100.0L + 0.5L) / 100.0L;
    run([&](TABCCodf& e) {
        EXPECT_EQ(e.SG->rowCount(), before.size());
        const int row = rowOf(e, QStringLiteral("А") + r.digits);
        ASSERT_GE(row, 0);
        // The shown price goes the other way, coefficient times base, rounded to two decimals:
        // 1.25 x 80.50 = 100.625 is shown as 100.63.
        const long double shown = std::round(WString::StrToFloat(r.coefficient) * base * 100.0L) / 100.0L;
        EXPECT_EQ(WString::StrToFloat(e.SG->item(row, 1)->text()), shown);
        // visualItemRect gives viewport coordinates, so the double click has to be sent to the
        // viewport and not to the table itself.
        const QRect cell = e.SG->visualItemRect(e.SG->item(row, 1));
        doubleClickOn(e.SG->viewport(), cell.center());
        ASSERT_TRUE(e.Edit1->isVisible());
        // Selecting everything makes the typed text replace the old price instead of being
        // inserted into it.
        e.Edit1->selectAll();
        typeText(QStringLiteral("2x50")); // the letter refused
        EXPECT_EQ(e.Edit1->text(), QStringLiteral("250"));
        pressKey(Qt::Key_Return);
        EXPECT_FALSE(e.Edit1->isVisible());
    });
    // The same index is used in both lists, so this also relies on the edit leaving the records in
    // their order.
    const QList<Row> after = rows();
    EXPECT_EQ(WString::StrToFloat(after[priced].coefficient), expected)
        << after[priced].coefficient.toStdString() << " over " << r.base.toStdString();
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(AbcZoneEditor, ARowIsDeletedOnlyAfterItsQuestionAndACodeIsAddedWithItsPrice)
{
    const QList<Row> before = rows();
    ASSERT_FALSE(before.isEmpty());
    const QString first = QStringLiteral("А") + before[0].digits;
    // Two identical questions are queued and answered in turn: No for the first click on delete,
    // Yes for the second.
    ui.messages.expect(QStringLiteral("Удалить код ") + first + QStringLiteral(" из файла цен зоны?"),
                       ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Удалить код ") + first + QStringLiteral(" из файла цен зоны?"),
                       ui::MsgResult::Yes);
    run([&](TABCCodf& e) {
        // Deletion acts on the current row, so it is set before each click. After No the count
        // must be unchanged; after Yes the row must be gone from the grid, and the file is checked
        // once the editor has closed.
        e.SG->setCurrentCell(rowOf(e, first), 1);
        clickOn(e.DelBB);
        EXPECT_EQ(e.SG->rowCount(), before.size());
        e.SG->setCurrentCell(rowOf(e, first), 1);
        clickOn(e.DelBB);
        EXPECT_EQ(e.SG->rowCount(), before.size() - 1);
        EXPECT_EQ(rowOf(e, first), -1);
    });
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(rows().size(), before.size() - 1);

    // The deleted code added back with a price: its base price stays, so the
    // coefficient is the price over it (or 1.0 where the region has none).
    const long double base = WString::StrToFloat(before[0].base);
    // The click on AddBB opens a second modal dialog inside the editor's own. Its handler is
    // queued through inner, after the editor's and before the modal loop starts, so it is ready
    // when the click comes.
    run(
        [&](TABCCodf& e) {
            clickOn(e.AddBB);
            EXPECT_GE(rowOf(e, first), 0);
        },
        [&] {
            runner.expect(QStringLiteral("TAddABCf"), [&](QDialog& dialog) {
                auto& d = static_cast<TAddABCf&>(dialog);
                EXPECT_TRUE(showActive(d));
                EXPECT_EQ(d.ABCEdit->text(), QStringLiteral("А"));
                EXPECT_TRUE(d.ABCEdit->hasFocus());
                pressKey(Qt::Key_Backspace); // the letter stays
                // Only the digits are typed, as the field already holds the letter.
                typeText(before[0].digits);
                EXPECT_EQ(d.ABCEdit->text(), first);
                EXPECT_NE(d.NaimMemo->toPlainText(), QString()) << "looked up while typed";
                clickOn(d.CenaEdit);
                typeText(QStringLiteral("300"));
                clickOn(d.OkButton);
                return d.result();
            });
        });
    const QList<Row> after = rows();
    ASSERT_EQ(after.size(), before.size());
    // Searched by digits, because the added record need not come back at its old position.
    const auto added =
        std::find_if(after.begin(), after.end(), [&](const Row& r) { return r.digits == before[0].digits; });
    ASSERT_NE(added, after.end());
    // With a base of 70, 300 / 70 = 4.2857..., which becomes 4.29.
    const long double expected = base > 0 ? std::floor(300.0L / base * 100.0L + 0.5L) / 100.0L : 1.0L;
    EXPECT_EQ(WString::StrToFloat(added->coefficient), expected);
}

// A code the zone has is refused by its own warning, under the adding's
// caption; nothing is written.
TEST_F(AbcZoneEditor, ACodeTheZoneHasIsRefusedWithTheAddingsCaption)
{
    const QList<Row> before = rows();
    ASSERT_FALSE(before.isEmpty());
    // Whole bytes are compared rather than rows, so a rewritten header or a changed field that
    // rows() does not read would show too.
    const QByteArray zoneBytes = readFile(zonePath);
    ui.messages.expect(QStringLiteral("Такое значение уже есть"));
    run([&](TABCCodf& e) { clickOn(e.AddBB); },
        [&] {
            runner.expect(QStringLiteral("TAddABCf"), [&](QDialog& dialog) {
                auto& d = static_cast<TAddABCf&>(dialog);
                EXPECT_TRUE(showActive(d));
                typeText(before[0].digits);
                clickOn(d.CenaEdit);
                typeText(QStringLiteral("300"));
                clickOn(d.OkButton);
                return d.result();
            });
        });
    EXPECT_EQ(ui.messages.pending(), 0);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].text, QStringLiteral("Такое значение уже есть"));
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Добавление кода АВС"));
    EXPECT_TRUE(ui.messages.shown()[0].taskModal);
    EXPECT_EQ(readFile(zonePath), zoneBytes);
}

// A code added to the zone with its price writes the zone file and the price
// file all or nothing: each write failed in turn leaves both as they were.
TEST_F(AbcZoneEditor, AnAdditionFailedAtAnyWriteLeavesBothFilesAsTheyWere)
{
    const QString pricesPath = state().Base.File(schema::TableId::ZPozA).str();
    // Snapshot of both files, taken as one value so that a change in either counts.
    auto files = [&] {
        FileBytes out;
        for (const QString& path : {zonePath, pricesPath})
            out[path] = readFile(path);
        return out;
    };
    WDbfFile::TablePtr zone;
    const QList<WDbfFile::IndexDefinition> ts = {{QStringLiteral("TS_INDEX"), QStringLiteral("TIP+SBOR"), QString()}};
    // Gives the next attempt a fresh zone table from disk and refreshes the price table, so
    // records held in memory by a failed attempt do not carry over. It is also called once up
    // front, since the attempt dereferences zone.
    auto reopen = [&] {
        if (zone)
            WDbfFile().Close(zone);
        ASSERT_TRUE(WDbfFile().OpenEx(zone, zonePath, 0, true, ts, QStringLiteral("TS_INDEX")));
        state().Z_POZ_A_Table->Refresh();
    };
    reopen();
    ui.messages.onUnexpected = [](const QString&) {}; // the failure box of each failed run
    failEachWrite(
        files,
        [&] {
            // Built inside the attempt because reopen replaces the table behind zone.
            TZoneAbcPrices prices(*dll, *zone, *state().Z_POZ_A_Table, rayon);
            QString why;
            const bool done = RunCommand(*form, TABCCodf::kStep, [&] {
                why = prices.Add(prices.Key(QStringLiteral("А999998")), QStringLiteral("300"));
            });
            // An attempt succeeds only if the command completed and Add gave no reason for
            // refusal; either one alone is not enough.
            return done && why.isEmpty();
        },
        reopen);
    WDbfFile().Close(zone);
}

// The code field of "Добавить" keeps its letter: with the caret right after it,
// Left, Home, Backspace and every key with Shift are ignored (nothing selected,
// the caret stays); further right Shift selects as usual; a key pressed over an
// empty field puts the letter back first.
TEST_F(AbcZoneEditor, TheAddedCodeKeepsItsLetterWhateverKeyIsPressed)
{
    // One key press and the state it must leave. Caret positions count the letter, so 1 is right
    // after it. Where a caret move is to be ignored, typed adds a digit that shows where the caret
    // really was.
    struct Case {
        const char* name;
        QString text;
        int caret;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString typed; // typed after the key
        QString expectedText, expectedSelection;
        int expectedCaret;
    };
    // For Home with the caret at 1 in "А12", typing 3 must give "А312" with the caret at 2; had
    // Home moved the caret, the 3 would stand before the letter.
    const QList<Case> cases = {
        {"Shift+End after the letter",
         QStringLiteral("А12"),
         1,
         Qt::Key_End,
         Qt::ShiftModifier,
         {},
         QStringLiteral("А12"),
         {},
         1},
        {"Shift+Right after the letter",
         QStringLiteral("А12"),
         1,
         Qt::Key_Right,
         Qt::ShiftModifier,
         {},
         QStringLiteral("А12"),
         {},
         1},
        {"Shift+Home after the letter",
         QStringLiteral("А"),
         1,
         Qt::Key_Home,
         Qt::ShiftModifier,
         {},
         QStringLiteral("А"),
         {},
         1},
        {"Home after the letter",
         QStringLiteral("А12"),
         1,
         Qt::Key_Home,
         Qt::NoModifier,
         QStringLiteral("3"),
         QStringLiteral("А312"),
         {},
         2},
        {"Left after the letter",
         QStringLiteral("А12"),
         1,
         Qt::Key_Left,
         Qt::NoModifier,
         QStringLiteral("3"),
         QStringLiteral("А312"),
         {},
         2},
        {"Backspace after a digit",
         QStringLiteral("А12"),
         3,
         Qt::Key_Backspace,
         Qt::NoModifier,
         {},
         QStringLiteral("А1"),
         {},
         2},
        {"Shift+Left after a digit",
         QStringLiteral("А12"),
         3,
         Qt::Key_Left,
         Qt::ShiftModifier,
         {},
         QStringLiteral("А12"),
         QStringLiteral("2"),
         2},
        {"a digit over an empty field", QString(), 0, Qt::Key_5, Qt::NoModifier, {}, QStringLiteral("А5"), {}, 2},
    };
    // Shown directly and not through the runner, so there is no modal loop and the test closes the
    // dialog itself.
    TAddABCf d(*form);
    d.SetKod(QString());
    ASSERT_TRUE(showActive(d));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one dialog, so each resets the field. The caret is set after the text
        // because setText moves it to the end and drops any selection.
        d.ABCEdit->setFocus();
        d.ABCEdit->setText(c.text);
        d.ABCEdit->setCursorPosition(c.caret);
        pressKey(c.key, c.modifiers);
        if (!c.typed.isEmpty()) {
            typeText(c.typed);
        }
        EXPECT_EQ(d.ABCEdit->text(), c.expectedText);
        EXPECT_EQ(d.ABCEdit->selectedText(), c.expectedSelection);
        EXPECT_EQ(d.ABCEdit->cursorPosition(), c.expectedCaret);
    }
    d.reject();
}

// Each write of the editor is its own undo step: a typed price, then a deleted
// row; the first undo brings back the row, the second the price, byte for byte.
TEST_F(AbcZoneEditor, EachWriteIsOneUndoStep)
{
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const QList<Row> before = rows();
    // Two rows are needed: one to price and a different one to delete.
    ASSERT_GE(before.size(), 2);
    const QByteArray original = readFile(zonePath);
    QByteArray pricedBytes;
    int priced = -1;
    for (int i = 0; i < before.size() && priced < 0; ++i)
        if (WString::StrToFloat(before[i].base) > 0)
            priced = i;
    ASSERT_GE(priced, 0) << "a code with a base price in the region";
    const QString first = QStringLiteral("А") + before[priced].digits;
    // Picks a row other than the priced one: row 0 normally, or row 1 when the priced row is
    // itself row 0.
    const QString second = QStringLiteral("А") + before[priced == 0 ? 1 : 0].digits;
    ui.messages.expect(QStringLiteral("Удалить код ") + second + QStringLiteral(" из файла цен зоны?"),
                       ui::MsgResult::Yes);
    run([&](TABCCodf& e) {
        const QRect cell = e.SG->visualItemRect(e.SG->item(rowOf(e, first), 1));
        doubleClickOn(e.SG->viewport(), cell.center());
        ASSERT_TRUE(e.Edit1->isVisible());
        e.Edit1->selectAll();
        // Twice the base price: a coefficient of 2.
        typeText(QString::number(double(WString::StrToFloat(before[priced].base) * 2), 'f', 2));
        pressKey(Qt::Key_Return);
        // Taken between the two writes with the editor still open, so the price must be on disk as
        // soon as Return has been handled. This is the state the first undo has to restore.
        pricedBytes = readFile(zonePath);
        e.SG->setCurrentCell(rowOf(e, second), 1);
        clickOn(e.DelBB);
        EXPECT_EQ(rowOf(e, second), -1);
    });
    const QByteArray deleted = readFile(zonePath);
    // Both writes must really have changed the file; otherwise the comparisons after undo could
    // pass with nothing undone.
    ASSERT_NE(pricedBytes, original);
    ASSERT_NE(deleted, pricedBytes);
    undo.UndoItem1Click();
    EXPECT_EQ(readFile(zonePath), pricedBytes);
    undo.UndoItem1Click();
    EXPECT_EQ(readFile(zonePath), original);
    // Logging stops before the logs are dropped, so nothing is recorded into them while they are
    // being cleared.
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

// A typed price writes its coefficient all or nothing: each write failed in
// turn leaves the zone file as it was.
TEST_F(AbcZoneEditor, APriceFailedAtAnyWriteLeavesTheZoneFileAsItWas)
{
    const QList<Row> before = rows();
    int priced = -1;
    for (int i = 0; i < before.size() && priced < 0; ++i)
        if (WString::StrToFloat(before[i].base) > 0)
            priced = i;
    // Also covers an empty zone, where the loop never runs and priced stays -1.
    ASSERT_GE(priced, 0) << "a code with a base price in the region";
    const QString price = QString::number(double(WString::StrToFloat(before[priced].base) * 2), 'f', 2);
    WDbfFile::TablePtr zone;
    const QList<WDbfFile::IndexDefinition> ts = {{QStringLiteral("TS_INDEX"), QStringLiteral("TIP+SBOR"), QString()}};
    // Only the zone file is watched and reopened here, as a typed price is expected to change
    // nothing else.
    auto reopen = [&] {
        if (zone)
            WDbfFile().Close(zone);
        ASSERT_TRUE(WDbfFile().OpenEx(zone, zonePath, 0, true, ts, QStringLiteral("TS_INDEX")));
    };
    reopen();
    ui.messages.onUnexpected = [](const QString&) {}; // the failure box of each failed run
    failEachWrite(
        [&] {
            return FileBytes{{zonePath, readFile(zonePath)}};
        },
        [&] {
            TZoneAbcPrices prices(*dll, *zone, *state().Z_POZ_A_Table, rayon);
            QStringList why;
            // Runs SetPrice under the same step name the editor uses. It reports problems as a
            // list, which must be empty for the attempt to count as done.
            const bool done = RunCommand(*form, TABCCodf::kStep, [&] {
                why = prices.SetPrice(prices.Key(QStringLiteral("А") + before[priced].digits), price);
            });
            return done && why.isEmpty();
        },
        reopen);
    WDbfFile().Close(zone);
}
