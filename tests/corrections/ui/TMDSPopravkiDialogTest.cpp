// The corrections catalogue editor on the demo installation's catalogue, laid
// out in a private installation. Expected rows come from the demo catalogue's
// content as written (folder MDS81-35: section "Приложение 1..." with 1.1
// (Н5 = 1.2) and 1.2 (Н3 = 0.8, demontage); MDS81-36: its section with 2.1
// (Н5 = 1.15); MTSN of type "M"), read back through a fresh store.

#include "core/TWriteGuard.h"
#include "corrections/CatalogueLayout.h"
#include "corrections/DemoCatalogue.h"
#include "corrections/HtmlSource.h"
#include "corrections/WPopravkiMDS.h"
#include "corrections/ui/TMDSPopravkiDialog1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/TListBoxDialog1.h"
#include "support/FailEachWrite.h"
#include "support/TestUi.h"
#include "support/Unprivileged.h"
#include "tools/BaseGenerator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using P = WPopravkiMDS::stPopravkaMDS;
using testing_support::u8;

// Each test gets its own temporary installation with the demo catalogue. A test works the window
// through its public commands and then reads the folder back through a second store or as raw file
// bytes. The checks therefore concern what reached the disk, not what the window keeps in memory,
// and most tests close the window with reset() before they read.
class CorrectionsWindow : public ::testing::Test {
protected:
    // An ASSERT that fails here stops the body of the test from running, so the tests may take the
    // installation, the catalogue and `root` for granted.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + "/Kalmora";
        basegen::writeTemplates(program);
        ASSERT_TRUE(corrections::WriteDemoCatalogue(program));
        // Tests build paths by appending a folder name straight to this string, as in root +
        // "MDS81-35", so it has to end in a separator.
        root = WPopravkiMDS::GetRootDir(program);
        // Empty accruals tables of the three kinds in the dictionaries folder.
        using corrections_test::C;
        // The folder has to stand before the table files are created in it. The tables stay empty
        // here; CorrectionPages adds records to h00_gesn when a test needs names for accrual
        // numbers.
        QDir().mkpath(dir.path() + "/dict/DOP");
        for (const char* name : {"h00_gesn", "h00_mtsn", "h00_loc"})
            dbf::createTable(dir.path() + "/dict/DOP/" + name + ".dbf",
                             {C("H_", 4), C("NAIM", 40), C("DA_NET", 1), C("SHORT_NAIM", 20), C("TYPE_VALUE", 2)});
    }

    // Opens the window on the base type `tip` without showing it. FormActivate is called by hand
    // because nothing else would load the tree; tests that send real keys or mouse events call
    // show() themselves. The runner passed to the window captures the fixture, so the window must
    // be gone before the fixture is, which the local unique_ptr in each test ensures.
    std::unique_ptr<TMDSPopravkiDialog1> open(const QString& tip = QStringLiteral("G"))
    {
        auto w = std::make_unique<TMDSPopravkiDialog1>(program, [this](const QString& c, const auto& writes) {
            // The window's commands return nothing, so the result of the guarded run is kept here
            // for the test to look at. A command that starts no guarded run leaves the result of
            // the run before it.
            lastRun = TWriteGuard::Run(c, writes);
            return lastRun;
        });
        // The parameters come first: FormActivate fills the tree for the base type given here.
        w->SetParams(dir.path() + "/dict", tip, dir.path() + "/base");
        w->FormActivate();
        return w;
    }
    // Texts of one grid column, top to bottom. The loop goes by Shown() and not by the row count,
    // since a grid without corrections still has one blank row. A cell without an item gives a
    // null string, which compares equal to "".
    static QStringList column(const TMDSPopravkiDialog1& w, int col)
    {
        QStringList out;
        for (int r = 0; r < w.Shown().size(); ++r)
            out << (w.Grid()->item(r, col) ? w.Grid()->item(r, col)->text() : QString());
        return out;
    }
    // The stored corrections of a folder below its top, read by a fresh store.
    QList<P> stored(const QString& subdir)
    {
        WPopravkiMDS mds;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. If the folder does not open, the test is marked failed and goes on with
        // whatever list it gets.
        EXPECT_TRUE(mds.Open(root, subdir));
        return mds.GetPopravki(true, WPopravkiMDS::kTopID);
    }
    // Codes in stored order, which is what the tests on order and on pasting compare. They are
    // trimmed because character fields of a DBF table are padded with blanks.
    static QStringList codes(const QList<P>& list)
    {
        QStringList out;
        for (const P& p : list)
            out << p.CODE.trimmed();
        return out;
    }
    // Content of the files of one catalogue folder by path. Two equal maps mean that no file was
    // added, removed or changed by a byte.
    QMap<QString, QByteArray> folderBytes(const QString& subdir) const
    {
        return testing_support::filesUnder(root + subdir);
    }

    // Message boxes are answered from a queue: a test registers the text and the answer before it
    // calls the command, because the box comes up inside that call. pending() tells how many
    // registered boxes have not come up yet. Declared first, so it is destroyed after the other
    // members.
    testing_support::ScopedScriptedUi scripted;
    // Deletes its whole tree when the fixture is destroyed, so nothing carries over from one test
    // to the next.
    QTemporaryDir dir;
    QString program, root;
    // Result of the latest guarded run of the window; true until the first one.
    bool lastRun = true;
};

// Opens the same catalogue with three base types: G has two folders, M has one and "4" has none.
// Between them they cover the first selection, the loading of sections on expanding, and the empty
// window.
TEST_F(CorrectionsWindow, TheTreeShowsTheFoldersOfTheBaseTypeAndTheirSectionsOnExpanding)
{
    auto w = open();
    QTreeWidget* tree = w->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0),
              u8("МДС 81-35.2004 Методика определения стоимости строительной продукции"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0),
              u8("МДС 81-36.2004 Указания по применению федеральных единичных расценок"));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0) << "sections load on expanding";
    // Opening selects the first folder by itself, and the grid contents checked next follow from
    // that selection.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    // The folder's node lists the corrections of its section below it.
    EXPECT_EQ(column(*w, 1), (QStringList{"1.1", "1.2"}));
    // Grid columns, as used throughout these tests: 1 is the code, 2 the short name, 3 holds Н3, 5
    // holds Н5 and 6 holds Н48. A coefficient the correction lacks gives an empty cell: 1.1 with
    // Н5 = 1.2 is blank in column 3, and 1.2 with Н3 = 0.8 is blank in column 5.
    EXPECT_EQ(column(*w, 2), (QStringList{u8("п.1.1"), u8("п.1.2")}));
    EXPECT_EQ(column(*w, 3), (QStringList{"", "0.8"}));
    EXPECT_EQ(column(*w, 5), (QStringList{"1.2", ""}));
    // The icon of the code cell is where the grid shows the mark; the text of the cell stays the
    // bare code.
    EXPECT_TRUE(w->Grid()->item(0, 1)->icon().isNull()) << "1.1 has no demontage mark";
    EXPECT_FALSE(w->Grid()->item(1, 1)->icon().isNull()) << "1.2 carries the demontage mark";
    // The memo belongs to the current row, which is row 0 right after opening.
    EXPECT_EQ(w->FullNameMemo()->toPlainText(),
              u8("Производство работ в охранной зоне действующей воздушной линии электропередачи"));

    // Expanding has to come before child(0) is used: until then the node has no children and the
    // pointer would be null.
    tree->expandItem(tree->topLevelItem(1));
    ASSERT_EQ(tree->topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), u8("Раздел 2. Стесненные условия"));
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    EXPECT_EQ(column(*w, 1), (QStringList{"2.1"}));
    EXPECT_EQ(column(*w, 5), (QStringList{"1.15"}));

    // The first window is closed before another is opened on the same tables.
    w.reset();
    auto m = open(QStringLiteral("M"));
    ASSERT_EQ(m->Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(column(*m, 6), (QStringList{"1.1"})) << "Н48";
    m.reset();
    auto none = open(QStringLiteral("4"));
    EXPECT_EQ(none->Tree()->topLevelItemCount(), 0);
    // The row count and the number of corrections differ here: one row, no correction behind it.
    // Code that walks the grid rows must not take this blank row for a record.
    EXPECT_EQ(none->Grid()->rowCount(), 1) << "one empty row";
    EXPECT_TRUE(none->Shown().isEmpty());
}

// Types into one cell per case, closes the window and checks the record through a new store. There
// is no save step in between, so the write has to happen as part of the cell change.
TEST_F(CorrectionsWindow, EditingEachColumnWritesTheRecordAtOnce)
{
    // One edit of row 0. `h` decides how the stored value is looked up: null means a text field
    // chosen by the column, otherwise it is the number of the coefficient to search for.
    struct Case {
        int col;
        const char* typed;
        const char* h;     // the coefficient written, or null for a text column
        const char* value; // the stored value
    };
    // The coefficient cases differ in effect. "1,5" over Н5 = 1.2 is stored as 1.5, with a point.
    // "0" leaves the Н5 entry in the list but empties its value. "2" in column 3 and "1.25" in
    // column 6 add a second coefficient, since 1.1 has neither Н3 nor Н48.
    const Case cases[] = {
        {1, "1.1a", nullptr, "1.1a"}, {2, "п.1.1 изм.", nullptr, "п.1.1 изм."},
        {5, "1,5", "5", "1.5"},       {5, "0", "5", ""},
        {3, "2", "3", "2"},           {6, "1.25", "48", "1.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The catalogue is written anew for each case, so a case starts from Н5 = 1.2 and not from
        // what the case before it stored.
        ASSERT_TRUE(corrections::WriteDemoCatalogue(program));
        auto w = open();
        const QString id = w->Shown().at(0).ID;
        // Setting the item's text goes through the grid's change notification, so no cell editor
        // has to be opened.
        w->Grid()->item(0, c.col)->setText(u8(c.typed));
        // After "1,5" the cell still shows the comma although the table already holds 1.5.
        EXPECT_EQ(w->Grid()->item(0, c.col)->text(), u8(c.typed)) << "the cell keeps what was typed";
        w.reset();
        const QList<P> list = stored("MDS81-35");
        ASSERT_EQ(list.size(), 2);
        EXPECT_EQ(list[0].ID, id);
        if (c.col == 1) {
            EXPECT_EQ(list[0].CODE.trimmed(), u8(c.value));
        } else if (c.col == 2) {
            EXPECT_EQ(list[0].SHORTNAME.trimmed(), u8(c.value));
        } else {
            // 1.1 holds Н5 = 1.2; a new number is appended after it.
            QString found = QStringLiteral("missing");
            // The search starts from "missing" to tell an absent coefficient from one stored with
            // an empty value, which is what typing "0" has to leave.
            for (const auto& k : list[0].Koeffs)
                if (k.H.trimmed() == QLatin1String(c.h))
                    found = k.Value.trimmed();
            EXPECT_EQ(found, u8(c.value));
            // Н5 is replaced in place, so the list keeps its one entry; Н3 or Н48 is appended,
            // which makes two.
            EXPECT_EQ(list[0].Koeffs.size(), QString::fromLatin1(c.h) == "5" ? 1 : 2);
        }
        EXPECT_EQ(list[1].CODE.trimmed(), "1.2") << "the other record is untouched";
    }
}

// The same coefficient can be typed in two places, the main grid and the accruals page. Both must
// apply the same number rule, and a refusal must put both cells back to the stored value.
TEST_F(CorrectionsWindow, ACoefficientThatIsNotANumberIsRefusedAndTheStoredOneKept)
{
    // 1.1 holds Н5 = 1.2: its cell of "ЗП (Н5)" in the grid, its "Значение" among the accruals.
    struct Case {
        bool accruals;
        const char* typed;
        const char* stored; // nullptr: refused, 1.2 kept
    };
    const Case cases[] = {
        {false, "abc", nullptr}, {false, "1e3", nullptr}, {false, "1 2", nullptr}, {false, "1,5", "1.5"},
        {true, "abc", nullptr},  {true, "1e3", nullptr},  {true, "1,5", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.accruals ? "accruals " : "grid ") + c.typed);
        ASSERT_TRUE(corrections::WriteDemoCatalogue(program));
        auto w = open();
        // The message names the column typed into, so the expected text depends on the grid used.
        const QString field = c.accruals ? QStringLiteral("Значение") : QStringLiteral("ЗП (Н5)");
        if (!c.stored)
            scripted.messages.expect(QStringLiteral("Значение \"%1\" поля %2 не является числом").arg(c.typed, field));
        // Both cells stand for Н5 of 1.1: column 5 of row 0 in the main grid, and the value column
        // 2 of the first accrual.
        QTableWidget* grid = c.accruals ? w->NachislGrid() : w->Grid();
        grid->item(0, c.accruals ? 2 : 5)->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(scripted.messages.pending(), 0);
        const QString kept = QString::fromLatin1(c.stored ? c.stored : "1.2");
        // Both grids are checked whichever one was typed into, so a refusal that restored just the
        // edited cell would fail here.
        if (!c.stored) {
            EXPECT_EQ(w->Grid()->item(0, 5)->text(), kept) << "the stored value shown again";
            EXPECT_EQ(w->NachislGrid()->item(0, 2)->text(), kept);
        }
        w.reset();
        // The whole list is compared: no second entry may appear, and the number is stored as a
        // bare "5" without the letter shown on screen.
        EXPECT_EQ(stored("MDS81-35")[0].Koeffs, (QList<WPopravkiMDS::stKoeff>{{"5", kept}}));
    }
    // The accepted inputs register no message, so a box raised for "1,5" would turn up in this
    // list.
    EXPECT_TRUE(scripted.messages.unexpected().isEmpty()) << scripted.messages.unexpected().join(u'|').toStdString();
}

TEST_F(CorrectionsWindow, TheFullNameIsStoredAsOneLineForTheRowItWasTypedOn)
{
    auto w = open();
    // The line break is dropped without a blank in its place and the trailing blanks are cut, so
    // "строка" and "вторая" run together in the stored name.
    w->FullNameMemo()->setPlainText(u8("Первая строка\nвторая  "));
    w->Grid()->setCurrentCell(1, 1); // leaving the row writes the name of the row left
    // By now the memo already shows the name of the row entered. The typed text therefore has to
    // be written under the identifier of the row left, and the check of the second record's name
    // below would catch a mix-up.
    EXPECT_EQ(w->FullNameMemo()->toPlainText(), u8("Разборка и демонтаж конструкций"));
    w.reset();
    const QList<P> list = stored("MDS81-35");
    EXPECT_EQ(list[0].FullName, u8("Первая строкавторая"));
    EXPECT_EQ(list[1].FullName, u8("Разборка и демонтаж конструкций"));
}

// The mark is the TIP field of the record: 'D' sets it and a blank clears it. One command serves
// both, and the question asked depends on the letter passed.
TEST_F(CorrectionsWindow, TheDemontageMarkIsSetAndClearedOnTheSelectedRows)
{
    // The demo's 1.1 has no mark, 1.2 has one.
    auto w = open();
    // The range arguments are top, left, bottom, right, so this selects rows 0 and 1 in the code
    // column. One of the two already has the mark; the command sets both to D and does not toggle
    // them.
    w->Grid()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 1), true);
    scripted.messages.expect(u8("Установить признак демонтажа?"), ui::MsgResult::Yes);
    w->SetDemontag(QLatin1Char('D'));
    EXPECT_FALSE(w->Grid()->item(0, 1)->icon().isNull());
    w.reset();
    QList<P> list = stored("MDS81-35");
    EXPECT_EQ(list[0].TIP, "D");
    EXPECT_EQ(list[1].TIP, "D");

    w = open();
    // The old selection is cleared first so that the command applies to row 1 alone; the first
    // record has to keep its D.
    w->Grid()->clearSelection();
    w->Grid()->setCurrentCell(1, 1);
    scripted.messages.expect(u8("Отменить признак демонтажа?"), ui::MsgResult::Yes);
    w->SetDemontag(QLatin1Char(' '));
    EXPECT_TRUE(w->Grid()->item(1, 1)->icon().isNull());
    scripted.messages.expect(u8("Установить признак демонтажа?"), ui::MsgResult::No);
    // With the answer No the mark cleared just before must stay cleared, both in the grid and in
    // the table.
    w->SetDemontag(QLatin1Char('D'));
    w.reset();
    list = stored("MDS81-35");
    EXPECT_EQ(list[0].TIP, "D");
    // A cleared mark may be stored as a blank, hence the trim before it is compared with an empty
    // string.
    EXPECT_EQ(list[1].TIP.trimmed(), "");
    EXPECT_EQ(scripted.messages.pending(), 0);
}

// The copy buffer belongs to the window. It outlasts the move to another folder, and a paste does
// not use it up, so the same two corrections can be pasted again.
TEST_F(CorrectionsWindow, CopiedCorrectionsArePastedIntoAnotherSectionTwiceWithNewIdentifiers)
{
    auto w = open();
    w->Grid()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 1), true);
    w->CopyPopItem1Click();
    ASSERT_EQ(w->BufferSize(), 2);
    QTreeWidget* tree = w->Tree();
    tree->expandItem(tree->topLevelItem(1));
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    w->PastePopItem1Click();
    // Pasted corrections go after the existing ones, in the order in which they were copied.
    EXPECT_EQ(column(*w, 1), (QStringList{"2.1", "1.1", "1.2"}));
    EXPECT_EQ(w->Grid()->currentRow(), 2) << "the last row";
    w->PastePopItem1Click();
    w.reset();
    const QList<P> list = stored("MDS81-36");
    ASSERT_EQ(codes(list), (QStringList{"2.1", "1.1", "1.2", "1.1", "1.2"}));
    // Codes repeat after two pastes, so the identifiers have to tell the records apart: the
    // original 2.1 and four pasted copies make five different ones.
    QSet<QString> ids;
    for (const P& p : list)
        ids.insert(p.ID);
    EXPECT_EQ(ids.size(), 5);
    EXPECT_EQ(list[1].FullName, u8("Производство работ в охранной зоне действующей воздушной линии электропередачи"));
    EXPECT_EQ(list[2].TIP, "D");
    // A paste carries the whole record: the full name, the mark and the coefficients, not just the
    // columns seen in the grid.
    EXPECT_EQ(list[2].Koeffs, (QList<WPopravkiMDS::stKoeff>{{"3", "0.8"}}));
    // The copy is attached to the section pasted into; keeping the parent of its source would
    // place it in a section of the other folder.
    EXPECT_EQ(list[1].ID_PARENT, list[0].ID_PARENT);
    EXPECT_EQ(codes(stored("MDS81-35")), (QStringList{"1.1", "1.2"})) << "the source stays";
}

TEST_F(CorrectionsWindow, CreatingAndDeletingCorrections)
{
    auto w = open();
    QTreeWidget* tree = w->Tree();
    tree->expandItem(tree->topLevelItem(0));
    // The section itself is selected here, so the new correction lands after 1.1 and 1.2. Created
    // on the folder's node it would come before them, as the F5 test shows.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    w->MakePopItem1Click();
    EXPECT_EQ(column(*w, 1), (QStringList{"1.1", "1.2", ""}));
    EXPECT_EQ(w->Grid()->currentRow(), 2);

    // Delete the first two: the top row of the selection is current again.
    w->Grid()->clearSelection();
    w->Grid()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 1), true);
    // The wording follows the size of the selection: the plural for two rows here, the singular
    // further down where a single row is meant.
    scripted.messages.expect(u8("Удалить поправки?"), ui::MsgResult::Yes);
    w->DeletePopItem1Click();
    EXPECT_EQ(w->Shown().size(), 1);
    EXPECT_EQ(w->Grid()->currentRow(), 0);
    // Nothing is selected now, so the command falls back on the current row. The answer No has to
    // keep the last record, which is the blank one created above.
    w->Grid()->clearSelection();
    scripted.messages.expect(u8("Удалить поправку?"), ui::MsgResult::No);
    w->DeletePopItem1Click();
    w.reset();
    EXPECT_EQ(codes(stored("MDS81-35")), (QStringList{""}));
    EXPECT_EQ(scripted.messages.pending(), 0);
}

// DropOnRow moves the current row to stand directly before the target row. The order is checked in
// the grid and again in the table.
TEST_F(CorrectionsWindow, DroppingARowPutsItBeforeTheRowDroppedOn)
{
    struct Case {
        int source, target;
        QStringList after;
    };
    // With rows 1.1 and 1.2, dropping row 1 on row 0 gives 1.2, 1.1. Dropping row 0 on row 1
    // changes nothing, because it already stands before that row. Row 5 does not exist in a list
    // of two, and the drop is ignored.
    const Case cases[] = {
        {1, 0, {"1.2", "1.1"}}, // the last onto the first
        {0, 1, {"1.1", "1.2"}}, // onto the next row: stays
        {0, 5, {"1.1", "1.2"}}, // outside the list
    };
    for (const Case& c : cases) {
        // The trace packs both rows into one number: source 1 and target 0 print as 10, source 0
        // and target 5 as 5.
        SCOPED_TRACE(c.source * 10 + c.target);
        ASSERT_TRUE(corrections::WriteDemoCatalogue(program));
        auto w = open();
        w->Grid()->setCurrentCell(c.source, 1);
        w->DropOnRow(c.target);
        EXPECT_EQ(column(*w, 1), c.after);
        w.reset();
        EXPECT_EQ(codes(stored("MDS81-35")), c.after);
    }
}

TEST_F(CorrectionsWindow, CtrlAndTheRightButtonDragTheCurrentRowOntoAnother)
{
    auto w = open();
    // Shown first, so that the grid is laid out before the cell rectangles are asked for.
    w->show();
    // The events go to the viewport: that is the widget of a Qt item view that receives the mouse,
    // and visualRect gives its coordinates.
    QWidget* view = w->Grid()->viewport();
    w->Grid()->setCurrentCell(1, 1);
    const QPoint from = w->Grid()->visualRect(w->Grid()->model()->index(1, 1)).center();
    const QPoint to = w->Grid()->visualRect(w->Grid()->model()->index(0, 1)).center();
    QTest::mousePress(view, Qt::RightButton, Qt::ControlModifier, from);
    // No move event is sent in between. The row under the release point is the target, and the row
    // current at the press is the one moved.
    QTest::mouseRelease(view, Qt::RightButton, Qt::ControlModifier, to);
    EXPECT_EQ(column(*w, 1), (QStringList{"1.2", "1.1"}));
    EXPECT_EQ(w->Grid()->currentRow(), 0) << "the moved row is current";
    w.reset();
    EXPECT_EQ(codes(stored("MDS81-35")), (QStringList{"1.2", "1.1"}));
}

TEST_F(CorrectionsWindow, F5CreatesAndCtrlDelDeletesInTheGrid)
{
    auto w = open();
    w->show();
    QTest::keyClick(w->Grid(), Qt::Key_F5);
    // On the folder's node: its own corrections come before its section's.
    EXPECT_EQ(column(*w, 1), (QStringList{"", "1.1", "1.2"}));
    w->Grid()->clearSelection();
    // The new record is addressed by its row, since its code is still blank and could not be
    // searched for.
    w->Grid()->setCurrentCell(0, 1);
    scripted.messages.expect(u8("Удалить поправку?"), ui::MsgResult::Yes);
    QTest::keyClick(w->Grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(column(*w, 1), (QStringList{"1.1", "1.2"}));
}

// Each command of the grid with any one write failed: false, the folder byte
// for byte as before; the last run (nothing failed) writes.
TEST_F(CorrectionsWindow, ACommandWithAnyWriteFailedLeavesTheFolderByteForByte)
{
    // A command to be repeated on one open window until a run gets through with nothing failed.
    struct Case {
        const char* name;
        // Called once for each write made to fail, so a command has to set its own current row and
        // register its own question on every call. A question registered once outside would be
        // used up by the first attempt.
        std::function<void(TMDSPopravkiDialog1&)> command;
    };
    // SetEditText takes the column before the row: 3 addresses Н3 and 1 the code. It is the direct
    // way in, without a cell item or an editor.
    const Case cases[] = {
        {"delete",
         [this](TMDSPopravkiDialog1& w) {
             scripted.messages.expect(u8("Удалить поправку?"), ui::MsgResult::Yes);
             w.Grid()->setCurrentCell(0, 1);
             w.DeletePopItem1Click();
         }},
        {"coefficient", [](TMDSPopravkiDialog1& w) { w.SetEditText(3, 1, QStringLiteral("2,5")); }},
        {"code", [](TMDSPopravkiDialog1& w) { w.SetEditText(1, 1, QStringLiteral("9.9")); }},
        {"demontage",
         [this](TMDSPopravkiDialog1& w) {
             scripted.messages.expect(u8("Установить признак демонтажа?"), ui::MsgResult::Yes);
             w.Grid()->clearSelection();
             w.Grid()->setCurrentCell(0, 1);
             w.SetDemontag(QLatin1Char('D'));
         }},
        {"drop",
         [](TMDSPopravkiDialog1& w) {
             w.Grid()->setCurrentCell(1, 1);
             w.DropOnRow(0);
         }},
    };
    scripted.messages.onUnexpected = [](const QString&) {}; // the guard's box of each failed run
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(corrections::WriteDemoCatalogue(program));
        // The window stays open through all attempts of a case, so each command also runs on
        // whatever state the refused ones before it left behind.
        auto w = open();
        // Copies the folder's files into the map type that failEachWrite compares. It reads from
        // the disk on each call and keeps nothing between calls.
        const auto snapshot = [&] {
            testing_support::FileBytes files;
            for (const auto& [path, bytes] : folderBytes("MDS81-35").toStdMap())
                files[path] = bytes;
            return files;
        };
        testing_support::failEachWrite(snapshot, [&] {
            c.command(*w);
            // The command itself returns nothing; the result recorded by the runner given to the
            // window is what tells a refused run from one that went through.
            return lastRun;
        });
    }
}

// A paste appends: a failed post leaves the handle appending, and the reload
// after the refused command would post that record outside the guard.
TEST_F(CorrectionsWindow, APasteWithAnyWriteFailedLeavesTheFolderByteForByte)
{
    scripted.messages.onUnexpected = [](const QString&) {};
    auto w = open();
    // Copying happens once, ahead of the attempts, and the same buffer serves every paste that
    // follows.
    w->CopyPopItem1Click();
    const auto snapshot = [&] {
        testing_support::FileBytes files;
        for (const auto& [path, bytes] : folderBytes("MDS81-35").toStdMap())
            files[path] = bytes;
        return files;
    };
    testing_support::failEachWrite(snapshot, [&] {
        w->PastePopItem1Click();
        return lastRun;
    });
}

// The same without the window: an append whose guard failed at its first
// write (the change journal), then reads that move the same open tables.
TEST_F(CorrectionsWindow, AnAppendPutBackStaysOutOfTheTableWhenTheTablesAreReadAfter)
{
    scripted.messages.onUnexpected = [](const QString&) {};
    // A single store stays open over all attempts. A new store each time would start with fresh
    // table handles and could not show a record still pending in the old ones.
    WPopravkiMDS mds;
    ASSERT_TRUE(mds.Open(root, "MDS81-35"));
    P copy;
    // The record to append is read in full before any write is made to fail, so each attempt
    // appends the same content.
    ASSERT_TRUE(mds.GetPopravka(mds.GetPopravki(false, WPopravkiMDS::kTopID)[0].ID, true, copy));
    const auto snapshot = [&] {
        testing_support::FileBytes files;
        for (const auto& [path, bytes] : folderBytes("MDS81-35").toStdMap())
            files[path] = bytes;
        return files;
    };
    testing_support::failEachWrite(snapshot, [&] {
        const bool ok = TWriteGuard::Run(QStringLiteral("x"), [&] {
            QString id;
            mds.AddPopravka(copy, id);
        });
        // These reads move the record position in the tables just written to. A DBF handle still
        // in append state would post its pending record on such a move, and by then the guard has
        // ended and could not take it back.
        for (const P& p : mds.GetPopravki(false, WPopravkiMDS::kTopID)) {
            mds.GetKoeffs(p.ID);
            mds.GetFullName(p.ID);
        }
        // Returned after the reads, so that the folder is compared with whatever the reads
        // themselves may have caused.
        return ok;
    });
}

// ---- the pages "Диапазоны применения" and "Начисления" ----

// The accruals of the base (G: DOP/h00_gesn.dbf), in this table order: Н48
// (not offered in the list), Н3, Н5. So an accrual found by its place in the
// list, not its number, would name Н3 for "1" and nothing for "3" or "5".
class CorrectionPages : public CorrectionsWindow {
protected:
    // The base SetUp has to run first because it creates the empty table that is opened and filled
    // here.
    void SetUp() override
    {
        CorrectionsWindow::SetUp();
        dbf::Table t;
        t.SetTableName(dir.path() + "/dict/DOP/h00_gesn.dbf");
        t.Open();
        // Each row gives the number with its letter, the name, and the mark that puts the accrual
        // in the list offered to the user. Н48 has a blank mark: it is left out of the list, yet
        // its name is still found by number.
        const char* rows[][3] = {
            {"Н48", "Материальные ресурсы", " "}, {"Н3", "Эксплуатация машин", "*"}, {"Н5", "Заработная плата", "*"}};
        for (const auto& r : rows) {
            t.Append();
            t.FieldByName("H_").SetAsText(u8(r[0]));
            t.FieldByName("NAIM").SetAsText(u8(r[1]));
            t.FieldByName("DA_NET").SetAsText(u8(r[2]));
            t.FieldByName("TYPE_VALUE").SetAsText(QStringLiteral("1"));
            t.Post();
        }
        t.Close();
        // From here on modal dialogs are answered by `runner`. An unregistered one fails the test.
        ui::installDialogs(&runner);
        runner.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }
    // A dialog that was registered but never opened counts as a failure. The global hook is
    // cleared here because `runner` is a member and would otherwise be destroyed while still
    // installed.
    void TearDown() override
    {
        EXPECT_EQ(runner.pending(), 0);
        ui::installDialogs(nullptr);
    }
    // Texts of one row over all columns, with an empty string for a cell without an item.
    static QStringList row(const QTableWidget* grid, int r)
    {
        QStringList out;
        for (int c = 0; c < grid->columnCount(); ++c)
            out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return out;
    }
    // A cell without an item counts as not editable, so the expression never reads flags through a
    // null pointer.
    static bool editable(const QTableWidget* grid, int r, int c)
    {
        return grid->item(r, c) && (grid->item(r, c)->flags() & Qt::ItemIsEditable);
    }
    // The stored record of the demo's correction (0: 1.1, 1: 1.2) of MDS81-35.
    P record(int i) { return stored("MDS81-35").value(i); }
    // Maps each action's text to its enabled state and skips separators. Since tests compare the
    // whole map, an added, missing or renamed item fails them as well as a wrong state. The order
    // of the items is not checked.
    static QMap<QString, bool> enabled(QMenu& menu)
    {
        QMap<QString, bool> out;
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                out[a->text()] = a->isEnabled();
        return out;
    }

    ui::ScriptedDialogs runner;
};

TEST_F(CorrectionPages, TheAccrualsShowTheirNamesByNumberAndTheRangesASilverRowWhenThereAreNone)
{
    {
        // The block closes this store before the window opens the same folder.
        WPopravkiMDS mds;
        ASSERT_TRUE(mds.Open(root, "MDS81-35"));
        const QString id = mds.GetPopravki(false, WPopravkiMDS::kTopID)[0].ID;
        // SetKoeffs replaces the stored list. The three entries are the three cases of the name
        // lookup: a number in the dictionary, a number it lacks, and no number at all.
        ASSERT_TRUE(mds.SetKoeffs(id, {{"5", "1.2"}, {"7", "2"}, {"", "3"}}));
        ASSERT_TRUE(mds.SetDiapasons(id, {{u8("Е1-1"), u8("Е1-5")}}));
    }
    auto w = open();
    QTableWidget* k = w->NachislGrid();
    ASSERT_EQ(k->rowCount(), 3);
    EXPECT_EQ(row(k, 0), (QStringList{"H5", u8("Заработная плата"), "1.2"}));
    EXPECT_EQ(row(k, 1), (QStringList{"H7", u8("(нет в справочнике)"), "2"})) << "a number the list lacks";
    EXPECT_EQ(row(k, 2), (QStringList{"", "", "3"}));
    // The name is looked up from the number and is not part of the stored accrual, so there is
    // nothing an edit could be written to.
    EXPECT_FALSE(editable(k, 0, 1)) << "the name is never edited";
    EXPECT_TRUE(editable(k, 0, 2));
    EXPECT_EQ(row(w->DiapasonGrid(), 0), (QStringList{u8("Е1-1"), u8("Е1-5")}));

    // A change of the current correction refills both lower grids; the pointer k stays valid
    // because the widget is reused.
    w->Grid()->setCurrentCell(1, 1); // 1.2: Н3 = 0.8, no ranges
    ASSERT_EQ(k->rowCount(), 1);
    EXPECT_EQ(row(k, 0), (QStringList{"H3", u8("Эксплуатация машин"), "0.8"}));
    QTableWidget* d = w->DiapasonGrid();
    ASSERT_EQ(d->rowCount(), 1);
    // With no ranges the page keeps one blank row, and it must refuse editing because no stored
    // range stands behind it.
    EXPECT_EQ(row(d, 0), (QStringList{"", ""}));
    EXPECT_FALSE(editable(d, 0, 0)) << "no range to edit";
}

// The store keeps the bare number while the grid shows it with a letter. What is typed may have a
// letter of either alphabet and case, or blanks around it, and all these forms have to end as
// "48".
TEST_F(CorrectionPages, AnAccrualNumberTypedWithAnyPrefixLetterIsStoredBare)
{
    // 1.1 holds Н5 = 1.2; its number is retyped as 48.
    for (const char* typed : {"48", "Н48", "н48", "Р48", "р48", "H48", "h48", " 48 "}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(corrections::WriteDemoCatalogue(program));
        auto w = open();
        w->NachislGrid()->item(0, 0)->setText(u8(typed));
        EXPECT_EQ(row(w->NachislGrid(), 0), (QStringList{"H48", u8("Материальные ресурсы"), "1.2"}));
        // The renumbering also moves the value in the main grid: 1.2 leaves column 5 and appears
        // in column 6, without reopening.
        EXPECT_EQ(w->Grid()->item(0, 5)->text(), "") << "ЗП (Н5) no longer";
        EXPECT_EQ(w->Grid()->item(0, 6)->text(), "1.2") << "МР (Н48)";
        w.reset();
        EXPECT_EQ(record(0).Koeffs, (QList<WPopravkiMDS::stKoeff>{{"48", "1.2"}}));
    }
    // The catalogue is not rewritten here on purpose of the steps that follow: the last pass of
    // the loop left 1.1 with Н48 = 1.2, and the value edit starts from that.
    auto w = open();
    w->NachislGrid()->item(0, 2)->setText(QStringLiteral("0,25"));
    EXPECT_EQ(w->Grid()->item(0, 6)->text(), "0.25");
    w.reset();
    EXPECT_EQ(record(0).Koeffs, (QList<WPopravkiMDS::stKoeff>{{"48", "0.25"}}));
}

// RangeKey turns a character typed on the Latin layout into the Russian letter of the same key.
// Letters keep their case. The comma, semicolon and bracket keys give capitals: ',' becomes 'Б'.
// Digits, the hyphen and the point pass unchanged, as do letters that are already Russian.
TEST_F(CorrectionPages, TheRangeKeysGiveTheRussianLettersOfTheSameKeysInTheirCase)
{
    struct Case {
        char16_t typed, expected;
    };
    const Case cases[] = {{u'f', u'а'}, {u'F', u'А'}, {u'q', u'й'}, {u'T', u'Е'}, {u',', u'Б'}, {u';', u'Ж'},
                          {u'[', u'Х'}, {u'5', u'5'}, {u'.', u'.'}, {u'-', u'-'}, {u'е', u'е'}, {u'Е', u'Е'}};
    for (const Case& c : cases)
        EXPECT_EQ(TMDSPopravkiDialog1::RangeKey(QChar(c.typed)), QChar(c.expected)) << char(c.typed);
}

TEST_F(CorrectionPages, ARangeIsCreatedTypedWithTheLatinKeysAndStored)
{
    auto w = open();
    w->show();
    QTableWidget* d = w->DiapasonGrid();
    // The ranges page is brought to the front so that its cell editor opens on a visible grid.
    w->LowerPages()->setCurrentWidget(d);
    w->MakeDiapItem1Click();
    // The count is 1 and not 2: the created range takes the place of the blank row shown while
    // there were none.
    ASSERT_EQ(d->rowCount(), 1);
    EXPECT_TRUE(editable(d, 0, 0)) << "the new range is edited";

    d->setCurrentCell(0, 0);
    d->editItem(d->item(0, 0));
    // The view creates the line edit only once editing has begun, so it has to be searched for
    // after editItem.
    auto* editor = d->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Keys are sent one by one because the letters are replaced as they are typed: "t1-1" has to
    // read "е1-1" before the edit is committed. A plain setText would pass the key handling by.
    QTest::keyClicks(editor, "t1-1");
    EXPECT_EQ(editor->text(), u8("е1-1"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on the event loop
    EXPECT_EQ(d->item(0, 0)->text(), u8("е1-1"));
    d->item(0, 1)->setText(u8("Е1-5"));
    w.reset();
    EXPECT_EQ(record(0).Diapasons, (QList<WPopravkiMDS::stDiapason>{{u8("е1-1"), u8("Е1-5")}}));
}

TEST_F(CorrectionPages, ACopiedRangeIsPastedIntoTwoCorrectionsAndDeletedOnYes)
{
    {
        WPopravkiMDS mds;
        ASSERT_TRUE(mds.Open(root, "MDS81-35"));
        const QString id = mds.GetPopravki(false, WPopravkiMDS::kTopID)[0].ID;
        // Two different ranges, so that a copy of the second can be told from a copy of the first.
        ASSERT_TRUE(mds.SetDiapasons(id, {{"A1", "A2"}, {"B1", "B2"}}));
    }
    auto w = open();
    QTableWidget* d = w->DiapasonGrid();
    d->setCurrentCell(1, 0);
    w->CopyDiapItem1Click();
    // Pasting appends: A, B becomes A, B, B and the current row moves to the new one, row 2.
    w->PasteDiapItem1Click(); // into 1.1 itself
    EXPECT_EQ(d->currentRow(), 2);
    w->Grid()->setCurrentCell(1, 1); // 1.2
    // The buffer still holds the copied range after the first paste and after the change of
    // correction.
    w->PasteDiapItem1Click();
    EXPECT_EQ(row(d, 0), (QStringList{"B1", "B2"}));

    // Back on 1.1 with A, B, B. No at row 2 keeps the list; Yes at row 0 removes A, which leaves
    // B, B as checked below.
    w->Grid()->setCurrentCell(0, 1);
    d->setCurrentCell(2, 0);
    scripted.messages.expect(u8("Удалить диапазон?"), ui::MsgResult::No);
    w->DeleteDiapItem1Click();
    d->setCurrentCell(0, 0);
    scripted.messages.expect(u8("Удалить диапазон?"), ui::MsgResult::Yes);
    w->DeleteDiapItem1Click();
    EXPECT_EQ(d->currentRow(), 0) << "the same row";
    w.reset();
    using D = WPopravkiMDS::stDiapason;
    EXPECT_EQ(record(0).Diapasons, (QList<D>{{"B1", "B2"}, {"B1", "B2"}}));
    EXPECT_EQ(record(1).Diapasons, (QList<D>{{"B1", "B2"}}));
    EXPECT_EQ(scripted.messages.pending(), 0);
}

TEST_F(CorrectionPages, AccrualsAreCreatedPastedChosenFromTheListAndDeleted)
{
    auto w = open();
    QTableWidget* k = w->NachislGrid();
    // Only the marked accruals are offered; the second line is Н5.
    QStringList offered;
    // The expectation goes in before the command, because the dialog is modal and the handler runs
    // inside that call. The handler acts as the user: it reads the lines, picks one and returns
    // the dialog's result.
    runner.expect(QStringLiteral("TListBoxDialog1"), [&](QDialog& dialog) {
        auto& list = static_cast<TListBoxDialog1&>(dialog);
        EXPECT_EQ(list.windowTitle(), u8("Список начислений"));
        for (int i = 0; i < list.ListBox1->count(); ++i)
            offered << list.ListBox1->item(i)->text();
        list.ListBox1->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    w->Grid()->setCurrentCell(1, 1); // 1.2: Н3 = 0.8
    w->AddKoeffFromItem1Click();
    EXPECT_EQ(offered, (QStringList{u8("Н3: Эксплуатация машин"), u8("Н5: Заработная плата")}));
    // The chosen accrual is appended after Н3 and made current. It arrives without a value, which
    // is typed in a later step.
    EXPECT_EQ(k->currentRow(), 1);
    runner.expect(QStringLiteral("TListBoxDialog1"), [](QDialog&) { return int(QDialog::Rejected); });
    w->AddKoeffFromItem1Click();
    EXPECT_EQ(k->rowCount(), 2) << "cancelled: nothing added";

    k->item(1, 2)->setText(QStringLiteral("1,3"));
    EXPECT_EQ(w->Grid()->item(1, 5)->text(), "1.3");
    k->setCurrentCell(1, 0);
    // Copied after the value was typed, so the buffer holds Н5 = 1.3.
    w->CopyKoeffItem1Click();
    w->MakeKoeffItem1Click();
    EXPECT_EQ(row(k, 2), (QStringList{"", "", ""}));
    w->Grid()->setCurrentCell(0, 1); // 1.1: Н5 = 1.2
    w->PasteKoeffItem1Click();
    // 1.1 now has Н5 twice, 1.2 and then 1.3. Its single column shows the later one.
    EXPECT_EQ(w->Grid()->item(0, 5)->text(), "1.3") << "the later Н5 shows";

    // Deleting 1.1's two Н5 empties its column "ЗП (Н5)".
    k->setCurrentCell(1, 0);
    scripted.messages.expect(u8("Удалить начисление?"), ui::MsgResult::Yes);
    w->DeleteKoeffItem1Click();
    // With the pasted entry gone the column falls back to the Н5 = 1.2 that remains.
    EXPECT_EQ(w->Grid()->item(0, 5)->text(), "1.2");
    EXPECT_EQ(k->currentRow(), 0) << "the last row, fewer now";
    scripted.messages.expect(u8("Удалить начисление?"), ui::MsgResult::Yes);
    w->DeleteKoeffItem1Click();
    EXPECT_EQ(w->Grid()->item(0, 5)->text(), "");
    w.reset();
    using K = WPopravkiMDS::stKoeff;
    EXPECT_EQ(record(0).Koeffs, (QList<K>{}));
    EXPECT_EQ(record(1).Koeffs, (QList<K>{{"3", "0.8"}, {"5", "1.3"}, {"", ""}}));
}

TEST_F(CorrectionPages, TheMenusOfThePagesAreEnabledByTheCurrentEntry)
{
    auto w = open();
    w->Grid()->setCurrentCell(1, 1); // 1.2: no range, one accrual
    // The current cell is on the blank row, which does not count as a range, so copying and
    // deleting stay disabled.
    w->DiapasonGrid()->setCurrentCell(0, 0);
    auto ranges = w->DiapPopupMenu1();
    EXPECT_EQ(enabled(*ranges), (QMap<QString, bool>{{u8("Создать диапазон"), true},
                                                     {u8("Копировать диапазон"), false},
                                                     {u8("Вставить диапазон"), false},
                                                     {u8("Удалить диапазон..."), false}}));
    w->NachislGrid()->setCurrentCell(0, 0);
    // Copying an accrual fills the accruals' buffer alone: their paste item becomes enabled, while
    // the ranges' paste item, read above, was disabled because no range had been copied.
    w->CopyKoeffItem1Click();
    auto accruals = w->KoeffPopMenu1();
    EXPECT_EQ(enabled(*accruals), (QMap<QString, bool>{{u8("Создать начисление"), true},
                                                       {u8("Добавить начисление из списка..."), true},
                                                       {u8("Копировать начисление"), true},
                                                       {u8("Вставить начисление"), true},
                                                       {u8("Удалить начисление..."), true}}));
    w.reset();
    auto none = open(QStringLiteral("4")); // no folder, no correction
    // The menus come in unique pointers. They are released into plain pointers to share one loop,
    // so each has to be deleted by hand at the end. Without a correction even the create items are
    // disabled, since there is nothing to add to.
    for (auto* menu : {none->DiapPopupMenu1().release(), none->KoeffPopMenu1().release()}) {
        for (bool on : enabled(*menu))
            EXPECT_FALSE(on);
        delete menu;
    }
}

// Each command of the pages with any one write failed: false, the folder byte
// for byte as before, and the grid shows the tables again.
TEST_F(CorrectionPages, ACommandOfThePagesWithAnyWriteFailedLeavesTheFolderByteForByte)
{
    struct Case {
        const char* name;
        std::function<void(TMDSPopravkiDialog1&)> command;
    };
    // NachislSetEditText takes the column first, like SetEditText: 0 is the number and 2 the
    // value. The section commands set the tree node themselves, since an earlier attempt may have
    // reloaded the tree.
    const Case cases[] = {
        {"range", [](TMDSPopravkiDialog1& w) { w.MakeDiapItem1Click(); }},
        {"accrual number", [](TMDSPopravkiDialog1& w) { w.NachislSetEditText(0, 1, QStringLiteral("Н48")); }},
        {"accrual value", [](TMDSPopravkiDialog1& w) { w.NachislSetEditText(2, 1, QStringLiteral("2,5")); }},
        {"accrual delete",
         [this](TMDSPopravkiDialog1& w) {
             scripted.messages.expect(u8("Удалить начисление?"), ui::MsgResult::Yes);
             w.NachislGrid()->setCurrentCell(0, 0);
             w.DeleteKoeffItem1Click();
         }},
        {"section",
         [](TMDSPopravkiDialog1& w) {
             w.Tree()->setCurrentItem(w.Tree()->topLevelItem(0));
             w.MakeRazdelItem1Click();
         }},
        {"section delete",
         [this](TMDSPopravkiDialog1& w) {
             // Expanded on each attempt, because child(0) exists only once the folder's sections
             // have been loaded.
             w.Tree()->expandItem(w.Tree()->topLevelItem(0));
             w.Tree()->setCurrentItem(w.Tree()->topLevelItem(0)->child(0));
             scripted.messages.expect(u8("Удалить раздел со всем его содержимым без возможности восстановления?"),
                                      ui::MsgResult::Yes);
             scripted.messages.expect(
                 u8("Вы уверены что хотите удалить раздел со всем его содержимым без возможности восстановления?"),
                 ui::MsgResult::Yes);
             w.DeleteRazdelItem1Click();
         }},
    };
    scripted.messages.onUnexpected = [](const QString&) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(corrections::WriteDemoCatalogue(program));
        auto w = open();
        const auto snapshot = [&] {
            testing_support::FileBytes files;
            for (const auto& [path, bytes] : folderBytes("MDS81-35").toStdMap())
                files[path] = bytes;
            return files;
        };
        testing_support::failEachWrite(snapshot, [&] {
            c.command(*w);
            // After a refused run the grids have to show the stored 1.2 and not the value typed.
            // The check is skipped for the run that succeeds, where these cells may rightly have
            // changed or gone.
            if (!lastRun) {
                w->Tree()->setCurrentItem(w->Tree()->topLevelItem(0));
                EXPECT_EQ(w->NachislGrid()->item(0, 2)->text(), "1.2") << "the tables shown again";
                EXPECT_EQ(w->Grid()->item(0, 5)->text(), "1.2");
            }
            return lastRun;
        });
    }
}

// A range or accrual created or pasted, a section created, with any one write
// failed: one box, opening with the command's own text, the reason below it.
TEST_F(CorrectionPages, ACreateOrPasteThatFailsSaysSoInOneBoxWithTheReason)
{
    // `prepare` runs once before the attempts and fills the copy buffer where the command needs
    // one. `command` is repeated for each write made to fail. `box` is the text the error box must
    // open with.
    struct Case {
        const char* name;
        const char* box;
        std::function<void(TMDSPopravkiDialog1&)> prepare, command;
    };
    const auto none = [](TMDSPopravkiDialog1&) {};
    const Case cases[] = {
        {"range", "Ошибка при создании диапазона!", none, [](TMDSPopravkiDialog1& w) { w.MakeDiapItem1Click(); }},
        {"range paste", "Ошибка при вставке диапазона!",
         [](TMDSPopravkiDialog1& w) {
             w.DiapasonGrid()->setCurrentCell(0, 0);
             w.CopyDiapItem1Click();
         },
         [](TMDSPopravkiDialog1& w) { w.PasteDiapItem1Click(); }},
        {"accrual", "Ошибка при создании начисления!", none, [](TMDSPopravkiDialog1& w) { w.MakeKoeffItem1Click(); }},
        {"accrual paste", "Ошибка при вставке начисления!",
         [](TMDSPopravkiDialog1& w) {
             w.NachislGrid()->setCurrentCell(0, 0);
             w.CopyKoeffItem1Click();
         },
         [](TMDSPopravkiDialog1& w) { w.PasteKoeffItem1Click(); }},
        {"accrual from the list", "Ошибка при создании начисления!", none,
         [this](TMDSPopravkiDialog1& w) {
             // Registered inside the command, because each attempt opens the list again and needs
             // an answer of its own.
             runner.expect(QStringLiteral("TListBoxDialog1"), [](QDialog& dialog) {
                 static_cast<TListBoxDialog1&>(dialog).ListBox1->setCurrentRow(0);
                 return int(QDialog::Accepted);
             });
             w.AddKoeffFromItem1Click();
         }},
        {"section", "Ошибка при создании раздела!", none,
         [](TMDSPopravkiDialog1& w) {
             w.Tree()->setCurrentItem(w.Tree()->topLevelItem(0));
             w.MakeRazdelItem1Click();
         }},
    };
    scripted.messages.onUnexpected = [](const QString&) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(corrections::WriteDemoCatalogue(program));
        {
            WPopravkiMDS mds;
            ASSERT_TRUE(mds.Open(root, "MDS81-35"));
            // 1.1 has no range in the demo catalogue, so one is stored for the paste case to copy.
            ASSERT_TRUE(mds.SetDiapasons(mds.GetPopravki(false, WPopravkiMDS::kTopID)[0].ID, {{"A1", "A2"}}));
        }
        auto w = open();
        c.prepare(*w);
        const auto snapshot = [&] {
            testing_support::FileBytes files;
            for (const auto& [path, bytes] : folderBytes("MDS81-35").toStdMap())
                files[path] = bytes;
            return files;
        };
        const QString heading = u8(c.box) + QStringLiteral("\n\n");
        testing_support::failEachWrite(snapshot, [&] {
            // texts() grows over the whole test. The count taken before the command cuts out the
            // boxes of this attempt alone.
            const qsizetype before = scripted.messages.texts().size();
            c.command(*w);
            const QStringList boxes = scripted.messages.texts().mid(before);
            if (lastRun) {
                EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
            } else {
                EXPECT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
                EXPECT_TRUE(boxes.value(0).startsWith(heading)) << boxes.value(0).toStdString();
                // The box has to be longer than the heading after trimming, so a heading followed
                // by nothing but blank lines is not enough.
                EXPECT_GT(boxes.value(0).trimmed().size(), heading.size()) << "the reason";
            }
            return lastRun;
        });
    }
}

// ---- the tree's commands ----

TEST_F(CorrectionPages, TheTreeMenuFollowsTheSelectedNode)
{
    auto w = open();
    QTreeWidget* tree = w->Tree();
    // On a folder a new folder, a new section and the properties are available, and the delete
    // item speaks of the folder.
    EXPECT_EQ(enabled(*w->MDSPopravkiTreeViewPopupMenu1()),
              (QMap<QString, bool>{{u8("Создать папку..."), true},
                                   {u8("Создать раздел"), true},
                                   {u8("Удалить папку..."), true},
                                   {u8("Проверка"), true},
                                   {u8("Привязать к документу"), false},
                                   {u8("Удалить привязку к документу..."), false},
                                   {u8("Свойства..."), true}}));
    tree->expandItem(tree->topLevelItem(0));
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    // On a section the delete item changes its text and the folder items are disabled, while a
    // section can still be created beneath it.
    EXPECT_EQ(enabled(*w->MDSPopravkiTreeViewPopupMenu1()),
              (QMap<QString, bool>{{u8("Создать папку..."), false},
                                   {u8("Создать раздел"), true},
                                   {u8("Удалить раздел..."), true},
                                   {u8("Проверка"), true},
                                   {u8("Привязать к документу"), false},
                                   {u8("Удалить привязку к документу..."), false},
                                   {u8("Свойства..."), false}}));
    w.reset();
    auto none = open(QStringLiteral("4"));
    // With an empty tree the delete item has a neutral text and is disabled, but a folder can be
    // created and the check can be run.
    EXPECT_EQ(enabled(*none->MDSPopravkiTreeViewPopupMenu1()),
              (QMap<QString, bool>{{u8("Создать папку..."), true},
                                   {u8("Создать раздел"), false},
                                   {u8("Удалить"), false},
                                   {u8("Проверка"), true},
                                   {u8("Привязать к документу"), false},
                                   {u8("Удалить привязку к документу..."), false},
                                   {u8("Свойства..."), false}}));
}

TEST_F(CorrectionPages, ANewSectionGoesUnderTheSelectedNodeAndIsSelected)
{
    auto w = open();
    QTreeWidget* tree = w->Tree();
    QTreeWidgetItem* folder = tree->topLevelItem(0);
    // The folder has not been expanded yet, so the command also has to load the section already
    // there. That is why two children are expected and not one.
    w->MakeRazdelItem1Click(); // on the folder: beside "Приложение 1..."
    ASSERT_EQ(folder->childCount(), 2);
    EXPECT_TRUE(folder->isExpanded());
    EXPECT_EQ(tree->currentItem(), folder->child(1));
    // A section starts with an empty name and no corrections, so the grid beside it is empty too.
    EXPECT_EQ(folder->child(1)->text(0), "");
    EXPECT_TRUE(w->Shown().isEmpty());
    tree->setCurrentItem(folder->child(0));
    // Ctrl+R on the tree runs the same command. With a section selected, the new one becomes its
    // child instead of its sibling.
    QTest::keyClick(tree, Qt::Key_R, Qt::ControlModifier); // under the section
    ASSERT_EQ(folder->child(0)->childCount(), 1);
    EXPECT_EQ(tree->currentItem(), folder->child(0)->child(0));
    w.reset();

    WPopravkiMDS mds;
    ASSERT_TRUE(mds.Open(root, "MDS81-35"));
    // GetRazdels lists one level: the direct children of the identifier given. The nested section
    // is therefore not among the two found at the top and is read by a second call with its
    // parent's identifier.
    const QList<WPopravkiMDS::stOglavl> top = mds.GetRazdels(root, WPopravkiMDS::kTopID, "MDS81-35");
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[1].SHORTNAME.trimmed(), "");
    EXPECT_TRUE(top[0].HasSubRazdels);
    const QList<WPopravkiMDS::stOglavl> inner = mds.GetRazdels(root, top[0].ID, "MDS81-35");
    ASSERT_EQ(inner.size(), 1);
    EXPECT_EQ(inner[0].ID_PARENT, top[0].ID);
}

// Both questions are answered for each deletion. A No at the second one must leave things as they
// were, just as no deletion would.
TEST_F(CorrectionPages, ASectionOrAFolderIsDeletedOnlyAfterTwoYes)
{
    const QString first = u8("Удалить раздел со всем его содержимым без возможности восстановления?");
    const QString second =
        u8("Вы уверены что хотите удалить раздел со всем его содержимым без возможности восстановления?");
    auto w = open();
    QTreeWidget* tree = w->Tree();
    tree->expandItem(tree->topLevelItem(0));
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    scripted.messages.expect(first, ui::MsgResult::Yes);
    scripted.messages.expect(second, ui::MsgResult::No);
    w->DeleteRazdelItem1Click();
    EXPECT_EQ(w->Shown().size(), 2) << "No at the second question";
    scripted.messages.expect(first, ui::MsgResult::Yes);
    scripted.messages.expect(second, ui::MsgResult::Yes);
    w->DeleteRazdelItem1Click();
    // The node is gone and its parent becomes current, so the selection does not point at a
    // deleted item.
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_TRUE(w->Shown().isEmpty());
    w.reset();
    EXPECT_TRUE(stored("MDS81-35").isEmpty()) << "the section and its corrections";
    EXPECT_EQ(codes(stored("MDS81-36")), (QStringList{"2.1"}));

    w = open();
    // The tree pointer has to be taken again: the old one belonged to the window closed above.
    tree = w->Tree();

    const QString folderFirst = u8("Удалить папку со всем её содержимым без возможности восстановления?");
    const QString folderSecond =
        u8("Вы уверены что хотите удалить папку со всем её содержимым без возможности восстановления?");
    // After the first deletion the second folder moves up to index 0, so the same lines delete
    // both, leaving one folder and then none.
    for (int left : {1, 0}) {
        tree->setCurrentItem(tree->topLevelItem(0));
        scripted.messages.expect(folderFirst, ui::MsgResult::Yes);
        scripted.messages.expect(folderSecond, ui::MsgResult::Yes);
        w->DeleteRazdelItem1Click();
        EXPECT_EQ(tree->topLevelItemCount(), left);
    }
    EXPECT_FALSE(QFileInfo::exists(root + "MDS81-35"));
    EXPECT_FALSE(QFileInfo::exists(root + "MDS81-36"));
    // This window shows the folders of base type G, so emptying its tree must not touch the folder
    // of another type.
    EXPECT_TRUE(QFileInfo::exists(root + "MTSN")) << "of type M";
    EXPECT_TRUE(w->Shown().isEmpty());
    EXPECT_EQ(w->Grid()->rowCount(), 1);
    // Without a correction the grid keeps its blank row and must not let it be edited.
    EXPECT_EQ(w->Grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(scripted.messages.pending(), 0);
}

// The folder's row and files go in one guard; a failed write leaves the row,
// the folder and its tables byte for byte.
TEST_F(CorrectionPages, AFolderDeleteWithAnyWriteFailedLeavesTheCatalogueByteForByte)
{
    scripted.messages.onUnexpected = [](const QString&) {};
    auto w = open();
    const auto snapshot = [&] {
        testing_support::FileBytes files;
        // The snapshot covers the whole catalogue and not one folder, since the row that lists the
        // folder lies outside the folder it names.
        for (const auto& [path, bytes] : testing_support::filesUnder(root).toStdMap())
            files[path] = bytes;
        return files;
    };
    testing_support::failEachWrite(snapshot, [&] {
        // Each attempt selects the folder again and registers both questions again, as the attempt
        // before it has used them up.
        w->Tree()->setCurrentItem(w->Tree()->topLevelItem(0));
        scripted.messages.expect(u8("Удалить папку со всем её содержимым без возможности восстановления?"),
                                 ui::MsgResult::Yes);
        scripted.messages.expect(
            u8("Вы уверены что хотите удалить папку со всем её содержимым без возможности восстановления?"),
            ui::MsgResult::Yes);
        w->DeleteRazdelItem1Click();
        if (!lastRun) {
            EXPECT_EQ(w->Tree()->topLevelItemCount(), 2);
        }
        return lastRun;
    });
    // After the attempts end, the last run has gone through: one folder is left in the tree and
    // the deleted one is gone from the disk.
    EXPECT_EQ(w->Tree()->topLevelItemCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(root + "MDS81-35"));
}

TEST_F(CorrectionPages, TheCheckNamesTheOrder421FoldersWithoutACostMethod)
{
    auto w = open();
    // In the demo catalogue as written the check finds nothing to name, so it ends with the
    // message of success.
    scripted.messages.expect(u8("Проверка успешно закончена."), ui::MsgResult::Ok);
    w->CheckPopItem1Click();
    w.reset();
    {
        WMDSPopravkiTreeView model;
        QList<WMDSPopravkiTreeView::stContent> list;
        ASSERT_TRUE(model.Open(root, program, "G", list));
        // Three folders get the flag and one of them also gets a method. MDS81-36 and MTSN are
        // named, numbered from 1; MDS81-35 is left out because SetRIM gives it a method. MTSN
        // appears although the window is opened for type G.
        model.SetB421MDS("MDS81-36", true);
        model.SetB421MDS("MTSN", true); // another base type counts too
        model.SetB421MDS("MDS81-35", true);
        model.SetRIM("MDS81-35", true);
        // Closed before the window opens the same catalogue again.
        model.Close();
    }
    w = open();
    scripted.messages.expect(u8("Не заданы методы определения сметной стоимости для позиций:\n\n"
                                "1: МДС 81-36.2004 Указания по применению федеральных единичных расценок\n"
                                "2: МТСН 81-98 Поправки к сметным нормам\n"),
                             ui::MsgResult::Ok);
    w->CheckPopItem1Click();
    EXPECT_EQ(scripted.messages.pending(), 0);
}

// ---- the anchors of deleted items ----

// Folder MDS81-35 links a.htm, MDS81-36 b.htm; both hold an anchor of the id
// of MDS81-35's 1.1 (ids are a folder's own, so another folder may hold the
// same), and a.htm that of 1.2 too.
class CorrectionAnchors : public CorrectionsWindow {
protected:
    // Stores the two documents and links them to their folders before a window is opened. The
    // identifiers are read from the catalogue and not written into the test, so the anchors match
    // whatever the demo catalogue assigned.
    void SetUp() override
    {
        CorrectionsWindow::SetUp();
        const QList<P> list = stored("MDS81-35");
        ASSERT_EQ(list.size(), 2);
        id11 = list[0].ID.trimmed();
        id12 = list[1].ID.trimmed();
        // The documents lie beside the catalogue folder, one level up. cleanPath resolves the
        // "..", so that this path can be compared with LastDocument as text.
        docs = QDir::cleanPath(root + "/..");
        // The document has what an edit must leave alone: a doctype, CRLF line ends, windows-1251
        // bytes, a tag inside the passage and a link of its own. Tests compare the whole file, so
        // a rewrite that normalised any of this would fail.
        aDoc = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<html><head>"
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"><title>" +
               ansi("МДС") + "</title></head><body><p>" + anchor(id11, "one") + " " + anchor(id12, "two") +
               " <a href=\"other.htm#5\">5</a></p>\r\n<p>" + ansi("Стесненные <b>условия</b> работ -0,5") +
               "</p></body></html>\r\n";
        // Holds an anchor with the identifier of 1.1 although it belongs to the other folder, so
        // an edit that went by the identifier alone would change it.
        bDoc =
            "<html><body><a name=\"" + id11.toLatin1() + "\" href=\"#" + id11.toLatin1() + "\">other</a></body></html>";
        write(docs + "/a.htm", aDoc);
        write(docs + "/b.htm", bDoc);
        WMDSPopravkiTreeView model;
        QList<WMDSPopravkiTreeView::stContent> folders;
        ASSERT_TRUE(model.Open(root, program, "G", folders));
        model.SetFileName("MDS81-35", "a.htm");
        model.SetFileName("MDS81-36", "b.htm");
        model.Close();
    }
    // Literals in this source are UTF-8, while a.htm is in the ANSI code page. Text to be found in
    // its bytes has to be converted first.
    static QByteArray ansi(const char* text) { return CodePage::toAnsi(QString::fromUtf8(text)); }
    // The form in which a binding stands in a document: the identifier is both the name of the
    // anchor and the target of its own link, which is how a click on the passage leads back to the
    // item.
    static QByteArray anchor(const QString& id, const QByteArray& text)
    {
        return "<a name=\"" + id.toLatin1() + "\" href=\"#" + id.toLatin1() + "\">" + text + "</a>";
    }
    // aDoc with the bindings given unwrapped (their text left).
    QByteArray aDocWithout(const QStringList& ids) const
    {
        QByteArray out = aDoc;
        for (const QString& id : ids)
            out.replace(anchor(id, id == id11 ? "one" : "two"), id == id11 ? "one" : "two");
        return out;
    }
    // The view's selection from the first character of `from` to the end of the first `to` after it.
    static void select(TMDSPopravkiDialog1& w, const QString& from, const QString& to)
    {
        // The second search starts where the first match begins, not after it, so the same word
        // may be given for both ends. find() ignores case by default and works on the text shown,
        // without tags or entities.
        QTextDocument* doc = w.DocumentView()->document();
        const QTextCursor start = doc->find(from);
        const QTextCursor end = doc->find(to, start.selectionStart());
        // A fatal assertion here ends this helper and not the test that called it; the test goes
        // on, already marked failed, with its old selection.
        ASSERT_FALSE(start.isNull());
        ASSERT_FALSE(end.isNull());
        QTextCursor c(doc);
        c.setPosition(start.selectionStart());
        c.setPosition(end.selectionEnd(), QTextCursor::KeepAnchor);
        w.DocumentView()->setTextCursor(c);
    }
    // The document page is the last of the lower pages, and the document is there once that page
    // has been made current. The check is for a.htm, so this helper serves tests that stay in
    // MDS81-35.
    void showPage(TMDSPopravkiDialog1& w)
    {
        w.LowerPages()->setCurrentIndex(w.LowerPages()->count() - 1);
        ASSERT_EQ(w.LastDocument(), QDir::cleanPath(docs + "/a.htm"));
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives an empty array if the file cannot be opened, which no expected document equals, so a
    // missing file shows up as a difference.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString id11, id12, docs;
    QByteArray aDoc, bDoc;
};

TEST_F(CorrectionAnchors, DeletingAnItemEditsTheDocumentOfItsOwnFolderOnly)
{
    auto w = open();
    w->Grid()->setCurrentCell(0, 1); // 1.1
    scripted.messages.expect(u8("Удалить поправку?"), ui::MsgResult::Yes);
    w->DeletePopItem1Click();
    // Deleting the correction unwraps its anchor: the tags go, the word between them stays, and no
    // other byte changes.
    EXPECT_EQ(read(docs + "/a.htm"), aDocWithout({id11}));
    EXPECT_EQ(read(docs + "/b.htm"), bDoc) << "the other folder's binding of the same id stays";

    // The section: its last correction's anchor goes too.
    QTreeWidget* tree = w->Tree();
    tree->expandItem(tree->topLevelItem(0));
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    scripted.messages.expect(u8("Удалить раздел со всем его содержимым без возможности восстановления?"),
                             ui::MsgResult::Yes);
    scripted.messages.expect(
        u8("Вы уверены что хотите удалить раздел со всем его содержимым без возможности восстановления?"),
        ui::MsgResult::Yes);
    w->DeleteRazdelItem1Click();
    // 1.2 is deleted as part of its section, without a command of its own, and its binding still
    // has to go.
    EXPECT_EQ(read(docs + "/a.htm"), aDocWithout({id11, id12}));
    EXPECT_EQ(read(docs + "/b.htm"), bDoc);
}

TEST_F(CorrectionAnchors, ADeleteWhoseDocumentCannotBeWrittenIsRefusedWhole)
{
    // The document is made read-only before the deletion. The records and the document must change
    // together, so a document that cannot be written has to hold back the deletion of the record
    // too.
    QFile::setPermissions(docs + "/a.htm", QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const QMap<QString, QByteArray> before = folderBytes("MDS81-35");
    auto w = open();
    w->Grid()->setCurrentCell(0, 1);
    scripted.messages.expect(u8("Удалить поправку?"), ui::MsgResult::Yes);
    QString box;
    // The error box is not registered, since its full text is not fixed here. It is caught as an
    // unexpected one, and only the path of the document is looked for in it.
    scripted.messages.onUnexpected = [&](const QString& text) { box = text; };
    w->DeletePopItem1Click();
    EXPECT_FALSE(lastRun);
    EXPECT_TRUE(box.contains(QDir::toNativeSeparators(docs + "/a.htm"))) << box.toStdString();
    EXPECT_EQ(w->Shown().size(), 2);
    w.reset();
    // Compared after the window is closed, so a write delayed until closing would be seen as well.
    EXPECT_EQ(folderBytes("MDS81-35"), before);
    EXPECT_EQ(read(docs + "/a.htm"), aDoc);
}

TEST_F(CorrectionAnchors, APassageSelectedIsBoundToTheCurrentCorrectionAndUnbound)
{
    auto w = open();
    showPage(*w);
    EXPECT_TRUE(w->DocumentView()->toPlainText().contains(u8("Стесненные условия работ")));
    w->Grid()->setCurrentCell(1, 1); // 1.2, bound to "two"
    select(*w, u8("Стесненные"), u8("условия"));
    const QString again = u8("Текущая позиция оглавления уже привязана к документу! Перепривязать позицию?");
    // The current correction already has a binding, so replacing it needs a Yes. After No the file
    // must be unchanged.
    scripted.messages.expect(again, ui::MsgResult::No);
    w->LinkDocItem1Click();
    EXPECT_EQ(read(docs + "/a.htm"), aDoc);
    scripted.messages.expect(again, ui::MsgResult::Yes);
    w->LinkDocItem1Click();
    // Across the <b>: one anchor a run of text.
    QByteArray expected = aDocWithout({id12});
    // The passage crosses into a <b> element, and one anchor around both parts would overlap its
    // tags. It is therefore split into two anchors with the same identifier, and the earlier one
    // around "two" is unwrapped.
    expected.replace(ansi("Стесненные <b>условия</b>"),
                     anchor(id12, ansi("Стесненные ")) + "<b>" + anchor(id12, ansi("условия")) + "</b>");
    EXPECT_EQ(read(docs + "/a.htm"), expected);
    w.reset();

    // Reopened: the passage is bound; the grid's unbind takes it out again.
    w = open();
    showPage(*w);
    w->Grid()->setCurrentCell(1, 1);
    scripted.messages.expect(u8("Удалить привязку к документу?"), ui::MsgResult::Yes);
    // One unbind takes out both pieces of the split binding, and the text with its <b> is as it
    // was.
    w->DeleteLinkDocItem1Click();
    EXPECT_EQ(read(docs + "/a.htm"), aDocWithout({id12}));

    // Without a selection: the warning, nothing written.
    w->DocumentView()->setTextCursor(QTextCursor(w->DocumentView()->document()));
    scripted.messages.expect(u8("Выделите текст в документе!"), ui::MsgResult::Ok);
    w->LinkDocItem1Click();
    // Inside a link no anchor can stand.
    select(*w, "5", "5");
    scripted.messages.expect(u8("Выделенный текст нельзя привязать к документу!"), ui::MsgResult::Ok);
    w->LinkDocItem1Click();
    // Neither refused attempt wrote anything. Moreover, no question about replacing a binding was
    // asked, because the selection is turned down first.
    EXPECT_EQ(read(docs + "/a.htm"), aDocWithout({id12}));
    EXPECT_EQ(scripted.messages.pending(), 0);
}

// A document two folders link: an anchor of the same id may be the other
// folder's, so the question says so.
TEST_F(CorrectionAnchors, ABindingInADocumentTwoFoldersLinkAsksBeforeReplacing)
{
    {
        WMDSPopravkiTreeView model;
        QList<WMDSPopravkiTreeView::stContent> folders;
        ASSERT_TRUE(model.Open(root, program, "G", folders));
        // The name differs from a.htm in case alone, and both folders still have to count as
        // linking the same document.
        model.SetFileName("MDS81-36", "A.HTM");
        model.Close();
    }
    auto w = open();
    showPage(*w);
    w->Grid()->setCurrentCell(1, 1); // 1.2, bound to "two"
    select(*w, u8("Стесненные"), u8("Стесненные"));
    scripted.messages.expect(u8("В документе уже есть привязка с этим идентификатором. Заменить?"), ui::MsgResult::No);
    w->LinkDocItem1Click();
    EXPECT_EQ(read(docs + "/a.htm"), aDoc);
    EXPECT_EQ(scripted.messages.pending(), 0);
}

// A UTF-8 document: ² and ≤ stay, the selection maps onto their bytes.
TEST_F(CorrectionAnchors, APassageOfAUtf8DocumentIsBoundWithItsSignsKept)
{
    // The literal goes into the file as UTF-8 bytes. The passage has signs of two and three bytes
    // and an entity, so a position in the shown text is not the same as a position in the file.
    const QByteArray utf = "<html><head><meta charset=\"utf-8\"></head><body><p>Площадь 10 м² при t ≤ 5 &amp; "
                           "более</p></body></html>";
    write(docs + "/b.htm", utf);
    auto w = open();
    w->Tree()->setCurrentItem(w->Tree()->topLevelItem(1)); // MDS81-36: 2.1
    w->LowerPages()->setCurrentIndex(w->LowerPages()->count() - 1);
    ASSERT_EQ(w->LastDocument(), QDir::cleanPath(docs + "/b.htm"));
    // The view shows "&" where the file holds "&amp;". The end of the selection has to be mapped
    // behind the whole entity, or the anchor would be closed in the middle of it.
    select(*w, u8("м²"), u8("≤ 5 &"));
    w->LinkDocItem1Click();
    const QString id = w->Shown()[0].ID.trimmed();
    QByteArray expected = utf;
    // 2.1 has no earlier binding, so no question is expected and the anchor is simply added around
    // the passage.
    expected.replace("м² при t ≤ 5 &amp;", anchor(id, "м² при t ≤ 5 &amp;"));
    EXPECT_EQ(read(docs + "/b.htm"), expected);
    EXPECT_EQ(read(docs + "/a.htm"), aDoc);
}

TEST_F(CorrectionAnchors, AFolderIsBoundAsTheTopAndAReadOnlyDocumentIsRefused)
{
    auto w = open();
    showPage(*w);
    select(*w, u8("работ"), u8("работ"));
    // This command binds the tree node instead of the grid's current correction. For a folder the
    // anchor gets the identifier "000000", not that of a record.
    w->LinkDocItem2Click(); // the folder's node
    QByteArray expected = aDoc;
    expected.replace(ansi("работ"), anchor("000000", ansi("работ")));
    EXPECT_EQ(read(docs + "/a.htm"), expected);

    QFile::setPermissions(docs + "/a.htm", QFileDevice::ReadOwner | QFileDevice::ReadUser);
    w->Grid()->setCurrentCell(0, 1);
    // The document page is brought up and its path checked again before a new selection is made in
    // it.
    showPage(*w);
    select(*w, u8("Стесненные"), u8("Стесненные"));
    QString box;
    scripted.messages.onUnexpected = [&](const QString& text) { box = text; };
    // The question is still asked and answered Yes. The refusal comes afterwards, at the writing,
    // and must leave both the old binding and the file in place.
    scripted.messages.expect(u8("Текущая позиция оглавления уже привязана к документу! Перепривязать позицию?"),
                             ui::MsgResult::Yes);
    w->LinkDocItem1Click();
    EXPECT_TRUE(box.contains(QDir::toNativeSeparators(docs + "/a.htm"))) << box.toStdString();
    EXPECT_EQ(read(docs + "/a.htm"), expected) << "the file as it was";
    HtmlSource shown;
    shown.SetBytes(expected);
    EXPECT_TRUE(shown.AnchorExists(id11)) << "the old binding stays";
}

TEST_F(CorrectionAnchors, TheSearchHighlightsEveryMatchAndStepsAround)
{
    auto w = open();
    showPage(*w);
    // The capital matches the small letters in "Стесненные" and "работ", which makes two hits.
    w->FindTextEdit()->setText(u8("Т")); // "Стесненные", "работ": case aside
    w->FindTextEnter();
    EXPECT_EQ(w->HighlightCount(), 2);
    EXPECT_TRUE(w->FindButton(0)->isEnabled());
    // The highlights are extra selections laid over the view and not formatting of the document,
    // so they cannot reach the file.
    EXPECT_EQ(w->DocumentView()->extraSelections().size(), 2);
    // The current match has a colour of its own; right after the search the first match is the
    // current one.
    EXPECT_EQ(w->DocumentView()->extraSelections()[0].format.background().color(), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(w->DocumentView()->extraSelections()[1].format.background().color(), QColor(0xFF, 0xFF, 0x80));
    // Index of the current match after each step. With two matches, next goes from 0 to 1 and
    // wraps to 0, then previous wraps to 1 and returns to 0.
    const int expected[] = {1, 0, 1, 0};
    w->NextFindButton1Click();
    EXPECT_EQ(w->CurrentHighlight(), expected[0]);
    w->NextFindButton1Click(); // after the last the first
    EXPECT_EQ(w->CurrentHighlight(), expected[1]);
    w->PrevFindButton1Click(); // before the first the last
    EXPECT_EQ(w->CurrentHighlight(), expected[2]);
    w->PrevFindButton1Click();
    EXPECT_EQ(w->CurrentHighlight(), expected[3]);
    w->ClearFindButton1Click();
    EXPECT_EQ(w->HighlightCount(), 0);
    EXPECT_FALSE(w->FindButton(1)->isEnabled());
    w->FindTextEdit()->setText("nowhere");
    w->FindTextEnter();
    EXPECT_FALSE(w->FindButton(2)->isEnabled());
    EXPECT_EQ(read(docs + "/a.htm"), aDoc) << "highlights are never saved";
}

TEST_F(CorrectionAnchors, ALinkToABoundPassageSelectsItsItem)
{
    auto w = open();
    showPage(*w);
    w->FollowLink(QUrl("#" + id12));
    // The section was never expanded by the test. Following the link has to load the folder's
    // children to reach the section that holds 1.2, hence the null check first.
    QTreeWidgetItem* section = w->Tree()->topLevelItem(0)->child(0);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(w->Tree()->currentItem(), section);
    EXPECT_EQ(w->Grid()->currentRow(), 1) << "1.2";
    // The identifier does exist in this folder, but the link names another document, so the
    // selection must stay on 1.2.
    w->FollowLink(QUrl("other.htm#" + id11)); // another document: nothing
    EXPECT_EQ(w->Grid()->currentRow(), 1);
    w->FollowLink(QUrl("#999999")); // no item: the folder
    EXPECT_EQ(w->Tree()->currentItem(), w->Tree()->topLevelItem(0));
}

TEST_F(CorrectionAnchors, ACorrectionIsMadeFromTheSelectionAndTextIsTakenIntoTheCurrentOne)
{
    auto w = open();
    showPage(*w);
    select(*w, u8("работ"), u8("работ"));
    // The folder's node is selected, so the correction belongs to the folder itself and takes row
    // 0. The selected text becomes its full name, and the passage is bound to its new identifier
    // in the same step.
    w->MakePopravkaButton1Click();
    ASSERT_EQ(w->Shown().size(), 3);
    EXPECT_EQ(w->Grid()->currentRow(), 0) << "the folder's own correction comes first";
    const QString id = w->Shown()[0].ID.trimmed();
    QByteArray expected = aDoc;
    expected.replace(ansi("работ"), anchor(id, ansi("работ")));
    EXPECT_EQ(read(docs + "/a.htm"), expected);
    // A second one: the document shown again after the first is written too.
    select(*w, "-0,5", "-0,5");
    w->MakePopravkaButton1Click();
    ASSERT_EQ(w->Shown().size(), 4);
    // The second new correction comes after the first among the folder's own, so it is found at
    // index 1, before 1.1 and 1.2.
    const QString second = w->Shown()[1].ID.trimmed();
    expected.replace("-0,5", anchor(second, "-0,5"));
    EXPECT_EQ(read(docs + "/a.htm"), expected);
    scripted.messages.expect(u8("Удалить поправку?"), ui::MsgResult::Yes);
    w->DeletePopItem1Click(); // the second, current: its anchor goes
    expected.replace(anchor(second, "-0,5"), "-0,5");
    EXPECT_EQ(read(docs + "/a.htm"), expected);

    // One created correction is left in row 0, which puts 1.1 in row 1.
    w->Grid()->setCurrentCell(1, 1); // 1.1
    select(*w, "-0,5", "-0,5");
    // The argument runs one below the grid column: 4 fills column 5 (Н5) and 0 fills column 1 (the
    // code). The value passes the same conversion as typed text, so "-0,5" is stored as -0.5 in
    // place of 1.2.
    w->AddSelectInClick(4);
    EXPECT_EQ(w->Grid()->item(1, 5)->text(), "-0.5");
    select(*w, u8("Стесненные"), u8("Стесненные"));
    w->AddSelectInClick(0);
    w->DocumentView()->setTextCursor(QTextCursor(w->DocumentView()->document()));
    scripted.messages.expect(u8("Выделите начисление в документе!"), ui::MsgResult::Ok);
    // Without a selection a coefficient command asks for an accrual to be selected and changes
    // nothing.
    w->AddSelectInClick(2);
    w.reset();
    const QList<P> list = stored("MDS81-35");
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].FullName, u8("работ"));
    EXPECT_EQ(list[1].CODE.trimmed(), u8("Стесненные"));
    EXPECT_EQ(list[1].Koeffs, (QList<WPopravkiMDS::stKoeff>{{"5", "-0.5"}}));
}

// Root may write anything: without its capabilities a catalogue of read-only files and
// folders opens read-only, one box says so, and nothing of it changes.
TEST_F(CorrectionsWindow, ACatalogueTheUserCannotWriteOpensReadOnlyAndSaysSoOnce)
{
    if (testing_support::ranAsUnprivilegedUser())
        return;
    // File modes hold back only a process that cannot write past them, so this is made certain
    // before the test relies on them.
    ASSERT_FALSE(testing_support::writesPastModes());
    auto setModes = [this](mode_t files, mode_t folders) {
        // Files get their mode during the walk; folders are collected and changed after it, so
        // that the walk meets them with their old modes. The iterator gives what lies below `root`
        // but not `root` itself, which is therefore added at the end.
        QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList dirs;
        while (it.hasNext()) {
            const QString path = it.next();
            if (it.fileInfo().isDir())
                dirs << path;
            else
                ::chmod(QFile::encodeName(path).constData(), files);
        }
        dirs << root;
        for (const QString& d : dirs)
            ::chmod(QFile::encodeName(d).constData(), folders);
    };
    // Folders keep their execute bits: without them the catalogue could not even be read. The
    // missing write bit prevents files from being created or removed in them.
    setModes(0444, 0555);
    // Restores the modes on every way out of the test, including a failed ASSERT. Otherwise the
    // temporary directory could not delete its contents, since removing a file needs write
    // permission on its folder. It is a local, so it runs before the fixture's members are
    // destroyed.
    struct Restore {
        std::function<void()> back;
        ~Restore() { back(); }
    } restore{[&] { setModes(0644, 0755); }};
    const QMap<QString, QByteArray> before = testing_support::filesUnder(root);

    scripted.messages.expect(u8("открыт только для чтения"));
    auto w = open();
    EXPECT_TRUE(w->ReadOnly());
    EXPECT_EQ(column(*w, 1), (QStringList{"1.1", "1.2"})) << "the catalogue is shown";
    EXPECT_EQ(w->Grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(w->FullNameMemo()->isReadOnly());
    // Writers reached anyway write nothing and say nothing more.
    w->SetEditText(1, 1, QStringLiteral("9.9"));
    // The commands are called directly, past the disabled controls, so each has to respect the
    // read-only state by itself. accept() is included because closing the window could also try to
    // write.
    w->MakePopItem1Click();
    w->MakeRazdelItem1Click();
    w->accept();
    w.reset();
    // One box for the whole life of the window: the notice at opening. Refused commands must not
    // add their own.
    EXPECT_EQ(scripted.messages.shown().size(), 1) << scripted.messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(testing_support::filesUnder(root), before) << "no file of the catalogue changed";
}

} // namespace
