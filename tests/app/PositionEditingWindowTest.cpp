// The keys and double clicks that open a position, as the window wires them
// over the demo base G: Enter and Ctrl+Enter in the positions grid, a double
// click on a price panel, Ctrl+Shift+End/Home marking rows, and "Копировать
// код" of the protocol list.

#include "core/WMessage.h"
#include "editor/ui/TAddResursDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"
#include "support/PaintedTexts.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace testing_support;

namespace {

TEST_F(OpenBaseWindow, TheGridsKeysAndThePricePanelsOpenThePositionOnItsRow)
{
    openDemo();
    TForm1& form = window->form();
    MainWindowState& state = PartOf<MainWindowState>(form);
    ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
    QTableView& grid = *window->DBGrid1;
    const QAbstractItemModel& model = *grid.model();
    const int rows = model.rowCount();
    ASSERT_GT(rows, 3);
    grid.selectionModel()->setCurrentIndex(model.index(1, 1),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString kod = PartOf<PositionState>(form).Normativ.Kod;
    ASSERT_FALSE(kod.isEmpty());

    QStringList opened;
    auto expectEditor = [this, &opened] {
        ui.dialogs.expect("TAddResursDialog1", [&opened](QDialog& d) {
            opened << static_cast<TAddResursDialog1&>(d).Kod_Edit1->text();
            return int(QDialog::Rejected);
        });
    };
    expectEditor();
    QTest::keyClick(&grid, Qt::Key_Return);
    expectEditor();
    QTest::mouseDClick(window->C2_Panel, Qt::LeftButton);
    EXPECT_EQ(opened, (QStringList{kod, kod}));
    ui.dialogs.expect("TDopParametersDialog1", [](QDialog&) { return int(QDialog::Rejected); });
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(ui.dialogs.pending(), 0) << ui.dialogs.shown().join(u'|').toStdString();

    // Rows marked from the current one to the last, the grid on the last.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), rows - 1);
    EXPECT_EQ(grid.currentIndex().row(), rows - 1);
    EXPECT_EQ(state.SelectedRecNos.size(), size_t(rows - 1));
    // On the first row Ctrl+Shift+Home marks that row alone.
    grid.selectionModel()->setCurrentIndex(model.index(0, 1),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 0);

    // "Копировать код": the first cell trimmed, no prefix stripped.
    QStringList clipboard;
    WMessage::SetWindowHooks({{}, [&clipboard](const QString& text) {
                                  clipboard << text;
                                  return true;
                              }});
    window->ProtocolStringGrid1->setRowCount(1);
    window->ProtocolStringGrid1->setColumnCount(2);
    window->ProtocolStringGrid1->setItem(0, 0, new QTableWidgetItem(QStringLiteral(" С101-0001 ")));
    window->ProtocolStringGrid1->setCurrentCell(0, 0);
    ASSERT_TRUE(window->action("CopyKodItem1")->isEnabled());
    window->action("CopyKodItem1")->trigger();
    WMessage::SetWindowHooks({});
    EXPECT_EQ(clipboard, QStringList{QStringLiteral("С101-0001\n")});
    window->close();
}

// A name changed in the editor and accepted shows in the positions list at
// once, with nothing else done.
TEST_F(OpenBaseWindow, TheListShowsTheNameSavedInTheEditor)
{
    PositionState& position = PartOf<PositionState>(window->form());
    openDemoShown();
    QTableView& grid = *window->DBGrid1;
    const QAbstractItemModel& model = *grid.model();
    clickOn(grid.viewport(), grid.visualRect(model.index(1, 1)).center());
    ASSERT_EQ(grid.currentIndex().row(), 1);
    const QString kod = position.Normativ.Kod;
    const QString typed = QStringLiteral("Наименование после правки");
    ui.dialogs.expect("TAddResursDialog1", [&typed](QDialog& d) {
        auto& editor = static_cast<TAddResursDialog1&>(d);
        EXPECT_TRUE(showActive(d));
        clickOn(editor.Memo1->viewport());
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeText(typed);
        clickOn(editor.OkButton1);
        return d.result();
    });
    pressKey(Qt::Key_Return);
    QCoreApplication::processEvents();
    // What the screen shows, before anything else reads the list.
    const QRect cell = grid.visualRect(model.index(1, 1));
    const QRect row(0, cell.top(), grid.viewport()->width(), cell.height());
    EXPECT_TRUE(screenShowsLatest(*grid.viewport(), row)) << "the row is painted again";
    ASSERT_EQ(ui.dialogs.pending(), 0);
    ASSERT_EQ(position.Normativ.Kod, kod);
    ASSERT_TRUE(window->Memo1->toPlainText().contains(typed)) << "saved: the card shows it";

    QStringList shown;
    for (int c = 0; c < model.columnCount(); ++c)
        shown << model.index(1, c).data().toString();
    EXPECT_TRUE(shown.join(u'|').contains(typed)) << shown.join(u'|').toStdString();
    window->close();
}

} // namespace
