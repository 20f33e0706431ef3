// The extended resource book window on demo base G with a planted book,
// driven as a person drives it through the modal runner: the row of the
// resource line it opens on, the two-level titles and the red code, the
// searches typed, the in-place editors (each edit one undo step), the empty
// book, the clean-up from a middle row, the go-to item, the column sizing and
// the commands of the main window that open it.

#include "references/ui/TExtendedBookResursDialog1.h"

#include "core/WIniFile.h"
#include "domain/TExtendedBookBinding.h"
#include "edits/TForm1ResursTools.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/CopyPasteState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/grid/TableModel.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/DialogRunner.h"
#include "references/PlantedBook.h"
#include "support/RecordingNavigator.h"
#include "support/ScriptedProtocols.h"
#include "support/WindowInput.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

using namespace testing_support;

namespace {

using Dialog = TExtendedBookResursDialog1;

// Drives the modal book window over a planted book. A test plants rows, then calls run(), which
// queues its steps with the scripted runner and opens the window; bookRows() afterwards reads the
// stored result through a separate handle. The base fixture supplies the form, world, settings
// file and message boxes, so its SetUp comes first and its TearDown last.
class ExtendedBookDialog : public PlantedBookFixture {
protected:
    void SetUp() override
    {
        PlantedBookFixture::SetUp();
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        ui::installDialogs(&runner);
    }
    // The runner is a member whose address was handed to installDialogs, so the pointer is cleared
    // before the fixture goes away. The pending check fails a test whose window never opened,
    // since its steps would otherwise be skipped in silence.
    void TearDown() override
    {
        EXPECT_EQ(runner.pending(), 0) << "expected dialogs were not shown";
        ui::installDialogs(nullptr);
        PlantedBookFixture::TearDown();
    }
    // The window through its port; `steps` act on it while it is shown.
    // `active`: wait until it is the active window (a window that closes
    // itself never is).
    void run(const std::function<void(Dialog&)>& steps, const ExtendedResursBook::Row* row = nullptr,
             bool active = true)
    {
        // Queued before Show(), because the runner calls this handler while Show() is still
        // executing. It captures `steps` and `active` by reference, so it may run only before
        // run() returns.
        runner.expect(QStringLiteral("TExtendedBookResursDialog1"), [&](QDialog& d) {
            if (active) {
                EXPECT_TRUE(showActive(d));
            } else {
                d.show();
            }
            // Delivers the events that showing the window queued, so the steps meet a laid-out
            // grid; the second call after the steps does the same for what they queued before the
            // result is read.
            QApplication::processEvents();
            steps(static_cast<Dialog&>(d));
            QApplication::processEvents();
            // Nothing here closes a window left open: the steps end with Escape or with an action
            // that closes it.
            return d.result();
        });
        // A null `row` opens the book on its first row. The two recorders stand in for navigation
        // and protocols, so a go-to leaves only a list of calls.
        ExtendedBookDialogs(*form, nullptr, {goTo, protocols}).Show(folder(), state().Install.TipNB, ini, row);
    }
    static QString cell(const Dialog& d, int row, const QString& title)
    {
        // The column is looked up by its title, so a test reads the right cell whatever the column
        // order.
        return grid::CellText(*d.DBGridEh1, row, d.ColumnOf(title));
    }
    static int row(const Dialog& d) { return grid::CurrentRow(*d.DBGridEh1); }
    static QString currentNorm(const Dialog& d) { return cell(d, row(d), Dialog::kNormKlm); }
    // Clicks the cell of the current row in the titled column.
    static void clickCell(Dialog& d, int r, const QString& title)
    {
        // `r` is a model row and has to be in view: visualRect answers in viewport coordinates,
        // which is also why the click goes to the viewport and not to the view itself.
        const QRect at = d.DBGridEh1->visualRect(d.Model().index(r, d.ColumnOf(title)));
        clickOn(d.DBGridEh1->viewport(), at.center());
    }
    // The book's rows as a fresh handle reads them, norm | resource | name | KEI,
    // in norm order.
    QStringList bookRows()
    {
        // A handle of its own shows what reached the file, not what the window's model still
        // holds.
        WDbfFile::TablePtr book;
        EXPECT_TRUE(TExtendedBookBinding::OpenResursTable(book, folder(), 0));
        QStringList out;
        // EXPECT_TRUE does not stop the function, so a failed open gives an empty list here.
        // Callers index it with value(), which turns a missing row into an empty string and a
        // failed comparison instead of a crash.
        if (!book)
            return out;
        book->SetIndexName(QStringLiteral("TSTPRS_IND"));
        // Each entry has three parts split by '|': TIP joined with SBOR, the name, and KEI in hex
        // because it is compared as raw bytes. Section 1 is thus the name and section 2 the unit.
        for (book->First(); !book->Eof(); book->Next())
            out << CodePage::fromOem(book->FieldByName("TIP").AsString() + book->FieldByName("SBOR").AsString()) +
                       u'|' + TExtendedBookBinding::GetNaim(*book) + u'|' +
                       QString::fromLatin1(book->FieldByName("KEI").AsString().toHex());
        WDbfFile().Close(book);
        return out;
    }
    void useUndo()
    {
        // The undo folder and the checked menu item are in place before InstallUndo runs. `undo`
        // then points at an object the fixture does not own.
        CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
        copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
    }
    void stopUndo()
    {
        // Counterpart of useUndo(), called at the end of a test that used it: the change log is
        // stopped first, then the logs kept in the shared state are dropped.
        CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
        dbf::stopChangeLog();
        copyPaste.UndoState.Logs.clear();
        copyPaste.UndoState.WalkLog.reset();
    }

    ui::ScriptedDialogs runner;
    testing_support::RecordingNavigator goTo;
    testing_support::RecordingProtocols protocols;
    // Null until useUndo() is called.
    TForm1UndoSnapshots* undo = nullptr;
};

// Two norms of the first table hold abstract resources, two rows are not
// abstract (their code is not a group's "-0000").
const QList<std::pair<const char*, const char*>> kBook = {{"Е01-01-001-01", "С101-0103-0000"},
                                                          {"Е01-01-001-02", "С101-0101-0007"},
                                                          {"Е01-01-001-03", "С101-0102-0000"},
                                                          {"Е01-01-001-04", "С101-0104-0003"}};

} // namespace

TEST_F(ExtendedBookDialog, OpensOnTheResourceLineWithTitlesInTwoLevelsAndTheCodesNotAbstractInRed)
{
    plant(kBook);
    // Names the third planted row, so a window that ignored it and opened on row 0 would fail the
    // checks below.
    const ExtendedResursBook::Row go{parsed("Е01-01-001-03"), parsed("С101-0102-0000"), "\x58\x11"};
    run(
        [&](Dialog& d) {
            EXPECT_EQ(currentNorm(d), QStringLiteral("Е01-01-001-03"));
            // Planted names are numbered from 1 in book order: model row 2 holds "имя 3", row 1
            // "имя 2".
            EXPECT_EQ(d.NaimMemo1->toPlainText(), QStringLiteral("имя 3"));
            // Seven columns in their order, found by their titles.
            const QStringList titles = {Dialog::kNormSrc, Dialog::kNormKlm, Dialog::kResSrc, Dialog::kResAlt,
                                        Dialog::kResKlm,  Dialog::kNaim,    Dialog::kEdIzm};
            for (int i = 0; i < titles.size(); ++i)
                EXPECT_EQ(d.Model().headerData(i, Qt::Horizontal).toString(), titles[i]);
            // The header is exactly as tall as it asks to be, so neither level of the titles is
            // cut off.
            EXPECT_EQ(d.DBGridEh1->horizontalHeader()->height(), d.DBGridEh1->horizontalHeader()->sizeHint().height());
            const struct {
                int row;
                const char* code;
                bool red;
            } cases[] = {{0, "С101-0103-0000", false},
                         {1, "С101-0101-0007", true},
                         {2, "С101-0102-0000", false},
                         {3, "С101-0104-0003", true}};
            const int klm = d.ColumnOf(Dialog::kResKlm);
            for (const auto& c : cases) {
                EXPECT_EQ(cell(d, c.row, Dialog::kResKlm), QString::fromUtf8(c.code));
                // A cell with no background gives an invalid QVariant, which counts as not red.
                // С101-0103-0000 ends in a group's "-0000" and stays plain; С101-0101-0007 does
                // not and is red.
                const QVariant back = d.Model().data(d.Model().index(c.row, klm), Qt::BackgroundRole);
                EXPECT_EQ(back.isValid() && back.value<QColor>() == QColor(255, 0, 0), c.red) << c.code;
            }
            EXPECT_EQ(cell(d, 1, Dialog::kNaim), QStringLiteral("имя 2"));
            pressKey(Qt::Key_Escape);
        },
        &go);
}

TEST_F(ExtendedBookDialog, F3AndF5TakeTheSearchFieldsWhereLatinLettersBecomeCyrillicAndTheGridFollows)
{
    plant(kBook);
    run([&](Dialog& d) {
        EXPECT_EQ(currentNorm(d), QStringLiteral("Е01-01-001-01")) << "no search until a key is released";
        pressKey(Qt::Key_F5);
        EXPECT_TRUE(d.FindKodResEdit1->hasFocus());
        // Only the alphabet changes, not the case: the field shows a small Cyrillic с, while the
        // book holds a capital one. The row is found all the same, so the search ignores case.
        typeText(QStringLiteral("c101-0102-0000")); // a small Latin c
        EXPECT_EQ(d.FindKodResEdit1->text(), QStringLiteral("с101-0102-0000"));
        EXPECT_EQ(currentNorm(d), QStringLiteral("Е01-01-001-03"));
        EXPECT_EQ(d.NaimMemo1->toPlainText(), QStringLiteral("имя 3"));
        pressKey(Qt::Key_F3);
        EXPECT_TRUE(d.FindKodNormaEdit1->hasFocus());
        typeText(QStringLiteral("E01-01-001-02")); // a Latin E
        EXPECT_EQ(d.FindKodNormaEdit1->text(), QStringLiteral("Е01-01-001-02"));
        EXPECT_EQ(currentNorm(d), QStringLiteral("Е01-01-001-02"));
        // Had the resource search switched the order, С101-0101-0007 of this norm would come first
        // and the row would be 0.
        EXPECT_EQ(row(d), 1) << "the order by norm kept";
        pressKey(Qt::Key_Escape);
    });
    // The texts come back at the next opening, the grid unmoved by them.
    run([&](Dialog& d) {
        EXPECT_EQ(d.FindKodNormaEdit1->text(), QStringLiteral("Е01-01-001-02"));
        EXPECT_EQ(d.FindKodResEdit1->text(), QStringLiteral("с101-0102-0000"));
        // A search run on the restored texts would have left the grid on row 1 (the norm) or row 2
        // (the resource).
        EXPECT_EQ(row(d), 0);
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(ExtendedBookDialog, ANameEditedOverItsCellIsOneUndoStepAndEscapeWritesNothing)
{
    plant(kBook);
    useUndo();
    const QString path = folder() + QStringLiteral("resursy.dbf");
    const QByteArray before = readFile(path);
    run([&](Dialog& d) {
        clickCell(d, 1, Dialog::kNaim);
        pressKey(Qt::Key_Return);
        // A failed ASSERT inside the steps leaves only this lambda; run() and the checks after it
        // still execute.
        ASSERT_TRUE(d.CellEdit1->isVisible());
        EXPECT_EQ(d.CellEdit1->text(), QStringLiteral("имя 2"));
        typeText(QStringLiteral("не то"));
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(d.CellEdit1->isVisible());
        EXPECT_TRUE(d.isVisible()) << "Esc in the editor takes it back, the window stays";
        // Compares the whole file, so even a write that left the name alone but touched another
        // byte would show.
        EXPECT_EQ(readFile(path), before);

        // Escape gave the keys back to the grid with the same cell current, so Enter opens the
        // editor again. The new text replaces the old name instead of being added to it, as the
        // exact comparison below requires.
        pressKey(Qt::Key_Return);
        typeText(QStringLiteral("Щебень фракции 5-10"));
        pressKey(Qt::Key_Return);
        EXPECT_FALSE(d.CellEdit1->isVisible());
        EXPECT_TRUE(d.DBGridEh1->hasFocus());
        EXPECT_EQ(cell(d, 1, Dialog::kNaim), QStringLiteral("Щебень фракции 5-10"));
        EXPECT_EQ(d.NaimMemo1->toPlainText(), QStringLiteral("Щебень фракции 5-10"));
        // Enter on a column without an editor opens nothing.
        clickCell(d, 1, Dialog::kResKlm);
        pressKey(Qt::Key_Return);
        EXPECT_FALSE(d.CellEdit1->isVisible());
        EXPECT_FALSE(d.EdIzmComboBox1->isVisible());
        pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(bookRows().value(1).section(u'|', 1, 1), QStringLiteral("Щебень фракции 5-10"));
    // Boxes shown while undoing are let through, as they are not what this test checks.
    ui.messages.onUnexpected = [](const QString&) {};
    undo->UndoItem1Click();
    EXPECT_EQ(readFile(path), before) << "one step takes the edit back";
    stopUndo();
}

TEST_F(ExtendedBookDialog, TheSourceCodeEditorMovesUpAndDownAndTheUnitListWritesTheChosenUnit)
{
    plant(kBook);
    QString chosen;
    run([&](Dialog& d) {
        clickCell(d, 0, Dialog::kResSrc);
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(d.CellEdit1->isVisible());
        typeText(QStringLiteral("101.0103"));
        // Down both stores the text and moves on: row 0 keeps the new code while row 1 becomes
        // current.
        pressKey(Qt::Key_Down);
        EXPECT_FALSE(d.CellEdit1->isVisible());
        EXPECT_EQ(row(d), 1) << "Down leaves the editor for the next row";
        EXPECT_EQ(cell(d, 0, Dialog::kResSrc), QStringLiteral("101.0103"));

        clickCell(d, 2, Dialog::kEdIzm);
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(d.EdIzmComboBox1->isVisible());
        ASSERT_GT(d.EdIzmComboBox1->count(), 1);
        EXPECT_EQ(d.EdIzmComboBox1->currentIndex(), -1) << "the row has no unit yet";
        // Setting the index in code is not a choice by the user, so the list stays open. Starting
        // from 0, the Down key lands on item 1, which is why the list must hold more than one
        // unit.
        d.EdIzmComboBox1->setCurrentIndex(0);
        pressKey(Qt::Key_Down); // the second unit chosen
        EXPECT_FALSE(d.EdIzmComboBox1->isVisible());
        chosen = d.EdIzmComboBox1->itemText(1);
        EXPECT_EQ(cell(d, 2, Dialog::kEdIzm), chosen);
        pressKey(Qt::Key_Escape);
    });
    // The unit's code, found by its name in the units table by hand.
    dbf::Table* units = state().ED_IZM_Table.get();
    ASSERT_TRUE(units && units->Active());
    QByteArray kei;
    // Stops at the first match, since `kei` is then no longer empty.
    for (units->First(); !units->Eof() && kei.isEmpty(); units->Next()) {
        // The two name fields differ in code page: ED_IZ_W is read as ANSI and ED_IZ as OEM, so
        // each needs its own conversion before the comparison.
        const QString name = units->FindField("ED_IZ_W") ? CodePage::fromAnsi(units->FieldByName("ED_IZ_W").AsString())
                                                         : CodePage::fromOem(units->FieldByName("ED_IZ").AsString());
        if (name.trimmed().compare(chosen, Qt::CaseInsensitive) == 0)
            kei = units->FieldByName("KEI").AsString();
    }
    // Without this check an empty code would equal the empty unit of a row that was never written,
    // and the next comparison would pass for nothing.
    ASSERT_FALSE(kei.isEmpty()) << chosen.toStdString();
    EXPECT_EQ(bookRows().value(2).section(u'|', 2, 2), QString::fromLatin1(kei.toHex()));
    EXPECT_EQ(bookRows().value(0).section(u'|', 0, 0).size(), 4) << "the rows kept";
}

TEST_F(ExtendedBookDialog, TheOrderChosenInThePopupKeepsTheRowAndIsRememberedAndADoubleClickOpensTheEditor)
{
    plant(kBook);
    run([&](Dialog& d) {
        EXPECT_TRUE(d.SortNormaItem1->isChecked());
        clickCell(d, 2, Dialog::kResKlm); // С101-0102-0000 of Е01-01-001-03
        rightClickOn(d.DBGridEh1->viewport(), d.DBGridEh1->visualRect(d.Model().index(2, 0)).center());
        QMenu* popup = shownPopup();
        ASSERT_NE(popup, nullptr);
        // The submenu is reached through the action it contains. An action in no menu, or whose
        // first owner is not a menu, gives null and stops at the assertion.
        QMenu* sort = d.SortResItem1->associatedObjects().isEmpty()
                          ? nullptr
                          : qobject_cast<QMenu*>(d.SortResItem1->associatedObjects().first());
        ASSERT_NE(sort, nullptr);
        // The submenu has to be opened from the popup before its item can be clicked.
        clickOn(popup, popup->actionGeometry(sort->menuAction()).center());
        EXPECT_TRUE(clickMenuItem(sort, d.SortResItem1));
        QApplication::processEvents();
        EXPECT_TRUE(showActive(d));
        EXPECT_TRUE(d.SortResItem1->isChecked());
        // By resource code: 0101-0007, 0102-0000, 0103-0000, 0104-0003.
        const QStringList codes = {QStringLiteral("С101-0101-0007"), QStringLiteral("С101-0102-0000"),
                                   QStringLiteral("С101-0103-0000"), QStringLiteral("С101-0104-0003")};
        for (int r = 0; r < codes.size(); ++r)
            EXPECT_EQ(cell(d, r, Dialog::kResKlm), codes[r]);
        EXPECT_EQ(currentNorm(d), QStringLiteral("Е01-01-001-03")) << "the current row kept";
        // Sorted by resource, 0102-0000 comes second, so the same record moves from row 2 to row
        // 1.
        EXPECT_EQ(row(d), 1);
        // A double click on a cell with an editor opens it, on one without opens nothing.
        doubleClickOn(d.DBGridEh1->viewport(),
                      d.DBGridEh1->visualRect(d.Model().index(1, d.ColumnOf(Dialog::kNormKlm))).center());
        EXPECT_FALSE(d.CellEdit1->isVisible());
        doubleClickOn(d.DBGridEh1->viewport(),
                      d.DBGridEh1->visualRect(d.Model().index(1, d.ColumnOf(Dialog::kResAlt))).center());
        EXPECT_TRUE(d.CellEdit1->isVisible());
        // The first Escape closes the cell editor, the second the window.
        pressKey(Qt::Key_Escape);
        pressKey(Qt::Key_Escape);
    });
    // Starts at -1 so that a value left unread cannot pass for the expected 1.
    int sort = -1;
    WIniFile().ReadInteger(ini, QStringLiteral("ExtendedBookResursDialog"), QStringLiteral("SortIndex"), sort);
    EXPECT_EQ(sort, 1);
}

TEST_F(ExtendedBookDialog, AnEmptyBookSaysSoClosesItselfAndKeepsTheSettings)
{
    plant({});
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Values a fresh window would not have: 1 is the order by resource code, while the default is
    // by norm. Had the window saved its own state on closing, the file would differ.
    f.write("[ExtendedBookResursDialog]\r\nSortIndex=1\r\nFindKodRes=123\r\n");
    f.close();
    const QByteArray settings = readFile(ini);
    ui.messages.expect(QStringLiteral("Расширенный справочник ресурсов не заполнен."));
    run(
        [&](Dialog& d) {
            // The window closes through the event loop, not inside Show's first call, so events
            // are pumped up to 20 times and the loop ends as soon as it is hidden.
            for (int i = 0; i < 20 && d.isVisible(); ++i)
                QApplication::processEvents();
            EXPECT_FALSE(d.isVisible()) << "the window closed itself";
        },
        nullptr, false);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(readFile(ini), settings);
}

TEST_F(ExtendedBookDialog, TheCleanUpFromAMiddleRowDeletesEveryRowNotAbstractAndCountsThem)
{
    plant(kBook);
    const auto cleanUp = [&](Dialog& d) {
        // Row 2 lies between the two rows to be deleted, 1 and 3. A walk that began at the current
        // row instead of the top would miss row 1 and report one deletion.
        clickCell(d, 2, Dialog::kResKlm);
        rightClickOn(d.DBGridEh1->viewport(), d.DBGridEh1->visualRect(d.Model().index(2, 0)).center());
        QMenu* popup = shownPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(clickMenuItem(popup, d.DeleteNoAbstractResursItem1));
        QApplication::processEvents();
        EXPECT_TRUE(showActive(d)); // the offscreen platform gives the closed popup's activation to nobody
    };
    // Boxes are queued before the window opens because they appear in the middle of the click on
    // the menu item.
    ui.messages.expect(QStringLiteral("Удалить не абстрактные ресурсы?"), ui::MsgResult::No);
    run([&](Dialog& d) {
        cleanUp(d);
        EXPECT_EQ(d.Model().rowCount(), 4) << "No deletes nothing";
        pressKey(Qt::Key_Escape);
    });
    ui.messages.expect(QStringLiteral("Удалить не абстрактные ресурсы?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Удаление не абстрактных ресурсов закончено. Удалено ресурсов: 2"));
    run([&](Dialog& d) {
        cleanUp(d);
        EXPECT_EQ(d.Model().rowCount(), 2);
        // The two abstract rows close up in norm order: 001-01 with 0103-0000, then 001-03 with
        // 0102-0000.
        EXPECT_EQ(cell(d, 0, Dialog::kResKlm), QStringLiteral("С101-0103-0000"));
        EXPECT_EQ(cell(d, 1, Dialog::kResKlm), QStringLiteral("С101-0102-0000"));
        pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(bookRows().size(), 2);
}

TEST_F(ExtendedBookDialog, TheGoToItemNamesTheRowsNormAndClosesTheWindow)
{
    plant(kBook);
    run([&](Dialog& d) {
        clickCell(d, 1, Dialog::kNormKlm);
        // Refreshes the item for the current row directly, so its text can be checked before any
        // popup is shown.
        d.UpdateGotoItem();
        EXPECT_TRUE(d.GotoNormaItem1->isEnabled());
        EXPECT_EQ(d.GotoNormaItem1->text(),
                  QStringLiteral("Перейти на норматив Е01-01-001-02 в соответствующий сборник"));
        rightClickOn(d.DBGridEh1->viewport(), d.DBGridEh1->visualRect(d.Model().index(1, 0)).center());
        QMenu* popup = shownPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(clickMenuItem(popup, d.GotoNormaItem1));
        QApplication::processEvents();
        EXPECT_FALSE(d.isVisible());
    });
    // The recorder keeps calls in order: the bookmark is made before the move to the norm.
    EXPECT_EQ(goTo.calls,
              (QStringList{QStringLiteral("MakeBookmark"), QStringLiteral("GotoKodInKniga1 Е01-01-001-02")}));
}

TEST_F(ExtendedBookDialog, OnlyTheNameColumnFollowsTheWindowsWidthDownToTwentyPixels)
{
    plant(kBook);
    run([&](Dialog& d) {
        const int name = d.ColumnOf(Dialog::kNaim);
        auto others = [&] {
            int sum = 0;
            for (int i = 0; i < d.Model().columnCount(); ++i)
                if (i != name)
                    sum += d.DBGridEh1->columnWidth(i);
            return sum;
        };
        const int before = others();
        // The six fixed columns add up to 701 pixels.
        EXPECT_EQ(before, 111 + 107 + 110 + 147 + 116 + 110);
        d.resize(1400, 675);
        QApplication::processEvents();
        // The name column takes what is left after the others and 32 pixels more: a grid 1380 wide
        // would give it 1380 - 701 - 32 = 647.
        EXPECT_EQ(d.DBGridEh1->columnWidth(name), d.DBGridEh1->width() - before - 32);
        EXPECT_EQ(others(), before);
        d.resize(400, 675);
        QApplication::processEvents();
        // Even a grid of the full 400 pixels would leave 400 - 733 = -333, so the lower limit of
        // 20 applies.
        EXPECT_EQ(d.DBGridEh1->columnWidth(name), 20);
        pressKey(Qt::Key_Escape);
    });
}

TEST_F(ExtendedBookDialog, TheResourceGridsItemOpensTheBookOnTheCurrentLine)
{
    plant(kBook);
    // The book is provided to the world before EditingDialogs is built, and the assertion confirms
    // that the dialogs find it there.
    world->provide<ExtendedResursBook>(
        std::make_unique<ExtendedBookDialogs>(*form, nullptr, ReferencesPorts{goTo, protocols}));
    EditingDialogs dialogs(*form, nullptr, {});
    ASSERT_TRUE(dialogs.hasExtendedBook());
    // The current position Е01-01-001-03 with its resource line of a small letter.
    dbf::Table& norms = *state().O_POZ_Table;
    const PositionKey norm = parsed("Е01-01-001-03");
    // This also moves the positions table: the command below starts from the record FindKey leaves
    // current.
    ASSERT_TRUE(norms.FindKey({norm.tip, norm.sbor, norm.tabl, norm.poz, state().RowLetterFirst}));
    PositionState& position = part<PositionState>();
    const PositionKey res = parsed("С101-0102-0000");
    PositionRecords::RV rv;
    // Lower-casing goes through Unicode and back, since the stored bytes are in the OEM code page.
    rv.TIP = CodePage::toOem(CodePage::fromOem(res.tip).toLower());
    rv.SBOR = res.sbor;
    rv.TABL = res.tabl;
    rv.POZ = res.poz;
    rv.ID_RES = CodePage::fromOem("\x58\x11");
    position.ResursRows = {rv};
    // The single entry of ResursRows is row 1 of this grid, not row 0.
    view.currentRows[QStringLiteral("StringGridResurs1")] = 1;
    runner.expect(QStringLiteral("TExtendedBookResursDialog1"), [&](QDialog& d) {
        EXPECT_TRUE(showActive(d));
        EXPECT_EQ(currentNorm(static_cast<Dialog&>(d)), QStringLiteral("Е01-01-001-03"));
        return int(QDialog::Rejected);
    });
    TForm1ResursTools(*form, view).GotoExtendedBookItem1Click(dialogs);
    // From the menu: the first row.
    runner.expect(QStringLiteral("TExtendedBookResursDialog1"), [&](QDialog& d) {
        EXPECT_TRUE(showActive(d));
        EXPECT_EQ(currentNorm(static_cast<Dialog&>(d)), QStringLiteral("Е01-01-001-01"));
        return int(QDialog::Rejected);
    });
    // The position and the resource line are still those set above, so opening on the first row
    // shows that the menu command does not use them.
    TForm1ResursTools(*form, view).ExtendedBookResursItem1Click(dialogs);
}
