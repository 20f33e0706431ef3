// The norms grid beside the contents tree in the main window over the demo
// base G: a table node lists its positions under a heading row, a row chosen
// moves card and tree, the column settings run through the modal runner and
// are kept in kalmora.ini, a double click on the heading opens them.

#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"

#include "contents/WKnigaID.h"
#include "core/WIniFile.h"
#include "openbase/ui/TRaszenkiSettingsDialog1.h"
#include "platform/base/CodePage.h"
#include "positions/PositionsCodeColumn.h"
#include "positions/TForm1ZakrNorma.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace testing_support;

namespace {

class RaszenkiWindow : public OpenBaseWindow {
protected:
    // Walks from the first root down through a child of kind S, then R, then T, and leaves the T
    // node current, so that the grid lists its positions. Every test calls it first.
    void openTable()
    {
        openDemo();
        showContentsTree();
        QModelIndex node = tree().model()->index(0, 0);
        // Each parent is opened before its children are searched. The loop opens the root, S and
        // R; the T node it ends on is opened after it.
        for (char vid : {'S', 'R', 'T'}) {
            open(node);
            node = child(node, vid);
            ASSERT_TRUE(node.isValid()) << vid;
        }
        open(node);
        table = node;
    }
    QTreeView& tree() { return *window->KnigaIDTreeView1; }
    QTableView& grid() { return *window->RaszenkiStringGrid1; }
    WKnigaID& kniga() { return *PartOf<KnigaState>(window->form()).KnigaID; }
    // Returns the first child of the given kind, or an invalid index when there is none, which
    // openTable turns into a failure.
    QModelIndex child(const QModelIndex& parent, char vid)
    {
        const QAbstractItemModel& m = *tree().model();
        for (int r = 0; r < m.rowCount(parent); ++r)
            if (kniga().NodeOf(m.index(r, 0, parent))->Rec.Vid == vid)
                return m.index(r, 0, parent);
        return {};
    }
    // Making the node current is what drives the grid; the pending events are then handled, so
    // that the caller reads a settled window.
    void open(const QModelIndex& i)
    {
        tree().setCurrentIndex(i);
        tree().expand(i);
        QCoreApplication::processEvents();
    }
    // Finds a column by its full heading, hidden ones included, and gives -1 when no heading
    // matches. A heading of two lines must be given with its bar, as in Альтер.|код.
    int column(const QString& title) const
    {
        for (int c = 0; c < 91; ++c)
            if (window->RaszenkiStringGrid1->model()->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        return -1;
    }
    QString text(int row, int c) { return grid().model()->index(row, c).data().toString(); }
    // The settings dialog: the name column ticked or not, then "Принять".
    void expectSettings(bool showName)
    {
        // The handler runs later, inside the command that opens the dialog, so it takes its own
        // copy of showName.
        ui.dialogs.expect("TRaszenkiSettingsDialog1", [showName](QDialog& d) {
            auto& dialog = static_cast<TRaszenkiSettingsDialog1&>(d);
            // The order matters: the page and the lists are read after FormActivate, and result()
            // only after OkButton1Click has accepted the dialog.
            dialog.FormActivate();
            EXPECT_EQ(dialog.PageControl1->currentIndex(), 1) << "a unit rate is current: page Е";
            QListWidget& common = *dialog.CheckLists[0];
            // Guards the fixed index: if the list were reordered, the tick would otherwise go to
            // another column.
            EXPECT_EQ(common.item(3)->text(), "Наименование");
            common.item(3)->setCheckState(showName ? Qt::Checked : Qt::Unchecked);
            dialog.OkButton1Click();
            return dialog.result();
        });
    }
    // Reads from the file named in the window's own state, so it sees what the window has written
    // there.
    QString ini(const QString& key)
    {
        QString value;
        WIniFile().ReadString(PartOf<MainWindowState>(window->form()).IniFileName, QStringLiteral("RaszenkiSettings"),
                              key, value);
        return value;
    }
    QModelIndex table;
};

TEST_F(RaszenkiWindow, ATableNodeListsItsPositionsUnderAHeadingAndARowMovesCardAndTree)
{
    openTable();
    const int rows = grid().model()->rowCount();
    ASSERT_EQ(rows, tree().model()->rowCount(table) + 1) << "a heading above the table's run of one common name";
    // Column 85 tells the rows apart: it holds 1 on a heading and 0 on the norms that the
    // closed-rate test looks for.
    const int vid = 85;
    EXPECT_EQ(text(0, vid), "1");
    EXPECT_TRUE(text(0, 0).isEmpty());
    EXPECT_EQ(grid().model()->index(0, 3).data(Qt::FontRole).value<QFont>().bold(), true);
    EXPECT_FALSE(grid().isColumnHidden(column("С1"))) << "unit-rate columns";

    // Row 0 is the heading, so row 2 is the second position. Its code is read before the move, to
    // show afterwards that the list was not filled anew.
    const QString code = text(2, 0);
    grid().setFocus(); // as the user's click gives it
    grid().setCurrentIndex(grid().model()->index(2, 0));
    TForm1& form = window->form();
    PositionState& position = PartOf<PositionState>(form);
    EXPECT_EQ(position.Normativ.Kod, code);
    EXPECT_EQ(kniga().GetNodeKod(kniga().Selected()), code);
    EXPECT_EQ(text(2, 0), code) << "no refill";

    // The heading row of the list changes neither card nor tree.
    grid().setCurrentIndex(grid().model()->index(0, 0));
    // Still the code of row 2, though the current row is now the heading.
    EXPECT_EQ(position.Normativ.Kod, code);
    window->close();
}

TEST_F(RaszenkiWindow, EnterActsOnTheCurrentRowNotOnTheRowLastPressed)
{
    openTable();
    TForm1& form = window->form();
    PositionState& position = PartOf<PositionState>(form);
    grid().setFocus();
    const QRect first = grid().visualRect(grid().model()->index(1, 0));
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the grid
    // itself.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(position.Normativ.Kod, text(1, 0));
    // Moves the current row to 2 while the last mouse press stays on row 1. Enter handled by the
    // pressed row would open row 1, and the comparisons below would fail.
    QTest::keyClick(&grid(), Qt::Key_Down);
    // The card follows the selection; Enter then opens that row in the
    // record editor and makes the tree follow it.
    QString opened;
    // Registered before the key, because the dialog runs inside that key click. Rejecting it
    // leaves the record unchanged.
    ui.dialogs.expect("TAddResursDialog1", [&opened](QDialog& d) {
        opened = d.findChild<QLineEdit*>(QStringLiteral("Kod_Edit1"))->text();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ(opened, text(2, 0));
    EXPECT_EQ(position.Normativ.Kod, text(2, 0));
    EXPECT_EQ(kniga().GetNodeKod(kniga().Selected()), text(2, 0));
    EXPECT_EQ(grid().currentIndex().row(), 2);
    window->close();
}

TEST_F(RaszenkiWindow, TheClosedRateIconIsInTheFirstVisibleCodeColumn)
{
    openTable();
    TForm1& form = window->form();
    window->action("ShowZakrNormaItem1")->setChecked(true);
    // setChecked does not emit triggered, so the grid is refreshed by its own command before the
    // icons are read.
    window->action("RaszenkiRefreshItem1")->trigger();
    const QAbstractItemModel& m = *grid().model();
    const int iconsRole = Qt::UserRole + 2;
    // Stays -1 until a row fits, and the loop stops at the first one.
    int closed = -1;
    for (int r = 0; r < m.rowCount() && closed < 0; ++r) {
        const QByteArray tip = CodePage::toOem(m.index(r, 86).data().toString());
        // The kind is tested first, so headings never reach the resource check. Columns 86 to 89
        // hold the texts it examines, turned back into OEM bytes.
        if (m.index(r, 85).data().toString() == u"0" &&
            TForm1ZakrNorma(form).HasUpperCaseResurs({tip, CodePage::toOem(m.index(r, 87).data().toString()),
                                                      CodePage::toOem(m.index(r, 88).data().toString()),
                                                      CodePage::toOem(m.index(r, 89).data().toString())}))
            closed = r;
    }
    ASSERT_GE(closed, 0) << "the demo table has a norm with a closed resource";
    // The role carries a list of icons. The closed row has exactly one in column 0, and column 1
    // has no data at all for the role.
    EXPECT_EQ(m.index(closed, 0).data(iconsRole).value<QList<int>>(), QList<int>({codecell::ZakrNorma}));
    EXPECT_FALSE(m.index(closed, 1).data(iconsRole).isValid());
    EXPECT_FALSE(m.index(0, 0).data(iconsRole).isValid()) << "none on a heading row";

    // With the code column hidden the icon moves to the alternative code.
    ui.dialogs.expect("TRaszenkiSettingsDialog1", [](QDialog& d) {
        auto& dialog = static_cast<TRaszenkiSettingsDialog1&>(d);
        dialog.FormActivate();
        // Item 0 of the common list is the code column, the one that carried the icon so far.
        dialog.CheckLists[0]->item(0)->setCheckState(Qt::Unchecked);
        dialog.OkButton1Click();
        return dialog.result();
    });
    window->action("RaszenkiSettingsItem1")->trigger();
    EXPECT_EQ(m.index(closed, 1).data(iconsRole).value<QList<int>>(), QList<int>({codecell::ZakrNorma}));
    window->close();
}

TEST_F(RaszenkiWindow, TheSettingsHideAndShowTheNameColumnAndADoubleClickOnTheHeadingOpensThem)
{
    openTable();
    // Puts a unit rate under the cursor, which the page check in expectSettings relies on.
    grid().setCurrentIndex(grid().model()->index(1, 0));
    const int name = column("Наименование");
    ASSERT_GE(name, 0);
    expectSettings(false);
    window->action("RaszenkiSettingsItem1")->trigger();
    EXPECT_TRUE(grid().isColumnHidden(name));
    // A hidden column is stored as -1, a shown one as its width.
    EXPECT_EQ(ini("CommonColumn_Enabled_eRaszenkiName"), "-1");

    expectSettings(true);
    QHeaderView& header = *grid().horizontalHeader();
    // Five pixels into the heading of column 0: the double click opens the settings of the whole
    // grid, not just those of the column it hits.
    QTest::mouseDClick(header.viewport(), Qt::LeftButton, {}, QPoint(header.sectionViewportPosition(0) + 5, 10));
    EXPECT_FALSE(grid().isColumnHidden(name));
    // Its width as stored, or its heading's when that is wider.
    EXPECT_EQ(grid().columnWidth(name), std::max(64, header.fontMetrics().horizontalAdvance("Наименование") + 8));
    // The file keeps 64 even where the heading needs more: a heading of 70 pixels makes the column
    // 78 wide, yet 64 stays stored.
    EXPECT_EQ(ini("CommonColumn_Enabled_eRaszenkiName"), "64");

    // A column sized by the user keeps its width in the settings.
    header.resizeSection(name, 150);
    EXPECT_EQ(ini("CommonColumn_Enabled_eRaszenkiName"), "150");
    window->close();
}

// Every heading and every code of the grid fits its column.
TEST_F(RaszenkiWindow, HeadingsAndCodesFitTheirColumns)
{
    openTable();
    QTableView& view = grid();
    const QAbstractItemModel& model = *view.model();
    ASSERT_GT(model.rowCount(), 1);
    // Headings and cells may use different fonts, so each is measured with its own metrics.
    const QFontMetrics heading = view.horizontalHeader()->fontMetrics();
    const QFontMetrics cells = view.fontMetrics();
    const QStringList codeColumns = {"Шифр", "Альтер.|код", "Исход.|код"};
    int shown = 0;
    for (int c = 0; c < model.columnCount(); ++c) {
        // Qt reports width 0 for a hidden column, which no text would fit.
        if (view.isColumnHidden(c))
            continue;
        ++shown;
        const QString title = model.headerData(c, Qt::Horizontal).toString();
        const int width = view.columnWidth(c);
        // The bar breaks a heading into lines, so each part has to fit alone: a line of 60 pixels
        // needs a column of at least 64.
        for (const QString& line : title.split(u'|')) {
            EXPECT_LE(heading.horizontalAdvance(line) + 4, width) << title.toStdString();
        }
        if (codeColumns.contains(title))
            for (int r = 0; r < model.rowCount(); ++r) {
                const QString code = model.index(r, c).data().toString();
                EXPECT_LE(cells.horizontalAdvance(code) + 4, width) << title.toStdString() << " " << code.toStdString();
            }
    }
    // Keeps the test from passing merely because nearly all columns were hidden and skipped.
    EXPECT_GT(shown, 5);
    window->close();
}

} // namespace
