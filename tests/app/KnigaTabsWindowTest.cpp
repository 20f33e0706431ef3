// The book tabs in the main window over the demo base G, its dialogs driven
// through the modal runner: the contents tree of variant 2 walked from a
// category down to a position (card, name panel, path line, child count),
// the keys moving the selection, the place of variant 1 kept over a visit to
// variant 2, and "Перейти в книгу" there and back.

#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"

#include "contents/WKnigaID.h"

#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace testing_support;

namespace {

// Gives the tests the tree, its model and the book object behind them, with helpers that move
// through both variants as a user does. The accessors look the objects up on each call, so they
// can be used only once the base is open.
class KnigaTabsWindow : public OpenBaseWindow {
protected:
    void showVariant(QWidget* page)
    {
        // Changing the page can leave posted events behind; they run here, so callers see the
        // settled window.
        window->KnigaPageControl1->setCurrentWidget(page);
        QCoreApplication::processEvents();
    }
    QTreeView& tree() { return *window->KnigaIDTreeView1; }
    const QAbstractItemModel& model() { return *tree().model(); }
    WKnigaID& kniga() { return *PartOf<KnigaState>(window->form()).KnigaID; }
    // Finds the first direct child of the given kind: 'S' a collection, 'R' a section, 'T' a
    // table, 'N' a position. Without a match the index is invalid, and callers must check it
    // before going on, since as a parent it would mean the top level of the tree.
    QModelIndex child(const QModelIndex& parent, char vid)
    {
        for (int r = 0; r < model().rowCount(parent); ++r) {
            const QModelIndex i = model().index(r, 0, parent);
            if (kniga().NodeOf(i)->Rec.Vid == vid)
                return i;
        }
        return {};
    }
    // Selected and opened as the user would: a click, then the node's button.
    void open(const QModelIndex& i)
    {
        // Made current first and expanded second; child() is called on the node only after both
        // steps and the pending events are done.
        tree().setCurrentIndex(i);
        tree().expand(i);
        QCoreApplication::processEvents();
    }
    // A row of variant 1's grid chosen as a click does.
    void selectGridRow(int row)
    {
        QTableView& grid = *window->DBGrid1;
        // ClearAndSelect with Rows drops the old selection and takes the whole row, so exactly one
        // row is selected whatever was chosen before.
        grid.selectionModel()->setCurrentIndex(grid.model()->index(row, 1),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QString status(int panel) const { return window->StatusPanels[size_t(panel)]->text(); }
    QString nameMemo() const { return window->Memo1->toPlainText(); }
};

// Each step needs the node opened in the step before, so a missing level stops the test by an
// ASSERT instead of searching from an invalid index.
TEST_F(KnigaTabsWindow, FromACategoryDownToAPositionItsCardNamePanelAndPath)
{
    openDemo();
    window->PageControl1->setCurrentWidget(window->OglavlRichEdit1);
    showVariant(window->KnigaIDTabSheet1);
    ASSERT_GT(model().rowCount(), 1) << "the tree is filled on its first showing";
    EXPECT_EQ(tree().currentIndex(), model().index(0, 0));
    EXPECT_EQ(window->PanelForName1->text(),
              QStringLiteral("Оглавление: ") + model().index(0, 0).data().toString().trimmed());

    const QModelIndex category = model().index(0, 0);
    open(category);
    // The panel counts the direct children of the current node only: a category with 4 collections
    // reads "Позиций: 4", however many positions lie deeper.
    EXPECT_EQ(status(5), QStringLiteral("Позиций: %1").arg(model().rowCount(category)));
    const QModelIndex collection = child(category, 'S');
    ASSERT_TRUE(collection.isValid());
    open(collection);
    const QModelIndex section = child(collection, 'R');
    ASSERT_TRUE(section.isValid());
    open(section);
    // The path has one line for each level, so three opened nodes make three lines.
    EXPECT_EQ(window->OglavlRichEdit1->toPlainText().split(u'\n').size(), 3) << "category, collection, section";
    const QModelIndex table = child(section, 'T');
    ASSERT_TRUE(table.isValid());
    open(table);
    EXPECT_EQ(status(5), QStringLiteral("Позиций: %1").arg(model().rowCount(table)));
    const QString tableCaption = table.data().toString().trimmed();
    EXPECT_EQ(window->PanelForName1->text(), QStringLiteral("Оглавление: ") + tableCaption);

    // A position: its card, the name panel of its table, the path down to the table.
    const QModelIndex norm = child(table, 'N');
    ASSERT_TRUE(norm.isValid());
    // Made current without being expanded: the selection alone has to load the card.
    tree().setCurrentIndex(norm);
    TForm1& form = window->form();
    PositionState& position = PartOf<PositionState>(form);
    // position refers to live state, so it already shows the new card here. The code in the record
    // is trimmed before the comparison.
    EXPECT_EQ(position.Normativ.Kod, kniga().NodeOf(norm)->Rec.Kod.trimmed()) << "the card of the position";
    EXPECT_FALSE(nameMemo().isEmpty());
    EXPECT_GT(window->StringGridResurs1->rowCount(), 1) << "its resource part";
    // The panel keeps the caption of the table while the selection is on a position inside it.
    EXPECT_EQ(window->PanelForName1->text(), QStringLiteral("Оглавление: ") + tableCaption);
    const QStringList path = window->OglavlRichEdit1->toPlainText().split(u'\n');
    // Category, collection, section and table make four lines; the position adds none of its own,
    // and the last line, the table's, is marked with "> ".
    ASSERT_EQ(path.size(), 4);
    EXPECT_EQ(path.back(), QStringLiteral("> ") + kniga().NodeOf(table)->Caption);
    // The list of positions is keyed by the table that holds them, not by the position selected.
    EXPECT_EQ(PartOf<KnigaState>(form).RaszenkiListKey, kniga().NodeOf(table)->Rec.ID);

    // The keys move the selection as a click does.
    const QString first = position.Normativ.Kod;
    tree().setFocus();
    QTest::keyClick(&tree(), Qt::Key_Down);
    // Down must land on a sibling, which needs a second position in the table; in another branch
    // the code would differ for the wrong reason.
    ASSERT_EQ(tree().currentIndex().parent(), table);
    EXPECT_NE(position.Normativ.Kod, first);
    EXPECT_EQ(position.Normativ.Kod, kniga().NodeOf(tree().currentIndex())->Rec.Kod.trimmed());
    window->close();
}

// The visit to the tree changes the shared form state, so going back has to restore the
// collection, the filter, the row count, the card and the current row together.
TEST_F(KnigaTabsWindow, VariantOneComesBackToItsCollectionFilterAndRow)
{
    openDemo();
    TForm1& form = window->form();
    MainWindowState& state = PartOf<MainWindowState>(form);
    SbornikState& sbornik = PartOf<SbornikState>(form);
    PositionState& position = PartOf<PositionState>(form);
    QTableView& grid = *window->DBGrid1;
    selectGridRow(2);
    // Copies, not references: sbornik and position follow the form, and comparing them with
    // themselves later would prove nothing.
    const QString code = position.Normativ.Kod;
    const auto collection = std::pair{sbornik.CurSbornik.TIP, sbornik.CurSbornik.SBOR};
    const QByteArray filter = state.O_POZ_Table->Filter();
    const int rows = grid.model()->rowCount();

    showVariant(window->KnigaIDTabSheet1);
    // Somewhere else in the tree: a position of another collection.
    const QModelIndex category = model().index(0, 0);
    open(category);
    // The last child is taken to get away from the collection shown in the grid; with 5 children
    // it is row 4. An empty category would give row -1 and an invalid index.
    const QModelIndex last = model().index(model().rowCount(category) - 1, 0, category);
    open(last);
    showVariant(window->KnigaTabSheet1);

    EXPECT_EQ(std::pair(sbornik.CurSbornik.TIP, sbornik.CurSbornik.SBOR), collection);
    EXPECT_EQ(state.O_POZ_Table->Filter(), filter);
    EXPECT_EQ(grid.model()->rowCount(), rows);
    EXPECT_EQ(position.Normativ.Kod, code);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    window->close();
}

// One action serves both directions: from variant 1 it finds the grid's position in the tree, from
// variant 2 it leads back to the grid.
TEST_F(KnigaTabsWindow, GoingToTheBookTwiceComesBackToThePosition)
{
    openDemo();
    TForm1& form = window->form();
    PositionState& position = PartOf<PositionState>(form);
    QTableView& grid = *window->DBGrid1;
    selectGridRow(1);
    const QString code = position.Normativ.Kod;
    ASSERT_FALSE(code.isEmpty());

    window->action("GotoKnigaVariantItem1")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->KnigaPageControl1->currentWidget(), window->KnigaIDTabSheet1);
    // An ASSERT, because the code of the selected node is read next and means a position only if
    // one is selected.
    ASSERT_TRUE(kniga().IsSelectedNorma());
    EXPECT_EQ(kniga().GetNodeKod(kniga().Selected()), code);
    // The tree view and the book object must agree on the node, or the highlight would stand
    // beside the wrong position.
    EXPECT_EQ(tree().currentIndex(), kniga().SelectedIndex());

    window->action("GotoKnigaVariantItem1")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->KnigaPageControl1->currentWidget(), window->KnigaTabSheet1);
    EXPECT_EQ(position.Normativ.Kod, code);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    window->close();
}

// The same panel serves both variants, and the page on show decides which chooser a click opens.
TEST_F(KnigaTabsWindow, AClickOnTheNamePanelOfVariantOneOpensTheCollectionChooser)
{
    openDemo();
    // The chooser is rejected, so the click changes no collection and the second half starts from
    // the same state.
    ui.dialogs.expect("TSelectSbornikDialog1", [](QDialog& d) {
        d.reject();
        return d.result();
    });
    QTest::mouseClick(window->PanelForName1, Qt::LeftButton);
    // Opening the base has already shown this dialog once, so one click makes the count 2.
    EXPECT_EQ(ui.dialogs.shown().count("TSelectSbornikDialog1"), 2) << "the wizard's, then the click's";

    showVariant(window->KnigaIDTabSheet1);
    ui.dialogs.expect("TSelectSbornikDialogID", [](QDialog& d) {
        d.reject();
        return d.result();
    });
    QTest::mouseClick(window->PanelForName1, Qt::LeftButton);
    // Still 2 after the second click: the count would be 3 if variant 1's chooser had answered on
    // this page.
    EXPECT_EQ(ui.dialogs.shown().count("TSelectSbornikDialog1"), 2) << "not on variant 2";
    EXPECT_EQ(ui.dialogs.shown().count("TSelectSbornikDialogID"), 1) << "there the contents chooser";
    window->close();
}

// On the first start the tab of variant 2, clicked, shows the contents tree
// beside the norms grid, neither squeezed away.
TEST_F(KnigaTabsWindow, TheFirstShowingOfVariantTwoGivesTheTreeItsRoom)
{
    openDemoShown();
    QTabBar& tabs = *window->KnigaPageControl1->tabBar();
    // tabRect is in the tab bar's own coordinates, so the click is sent to the bar and not to the
    // page control.
    clickOn(&tabs, tabs.tabRect(window->KnigaPageControl1->indexOf(window->KnigaIDTabSheet1)).center());
    ASSERT_EQ(window->KnigaPageControl1->currentWidget(), window->KnigaIDTabSheet1);
    const int page = window->KnigaIDTabSheet1->width();
    // A fifth of the page is the least for each side: on a page 1000 pixels wide, 200 for the tree
    // and 200 for the grid.
    EXPECT_GE(tree().width(), page / 5) << "the tree";
    EXPECT_GE(window->RaszenkiStringGrid1->width(), page / 5) << "the grid";
    ASSERT_GT(model().rowCount(), 0);
    const QRect first = tree().visualRect(model().index(0, 0));
    // Width alone isn't enough: the middle of the first node must also lie inside the visible part
    // of the tree.
    EXPECT_TRUE(tree().viewport()->rect().contains(first.center())) << "the first node can be clicked";
    window->close();
}

} // namespace
