// Ctrl+Del, which the list's menu shows against "Удалить", deletes the
// position the list stands on, and the list stops showing it at once.

#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"
#include "support/PaintedTexts.h"

#include <QMenu>

using namespace testing_support;

namespace {

// Both the screen and the model are checked, since a model that has dropped the row can still
// leave the old picture in the viewport.
TEST_F(OpenBaseWindow, CtrlDelInThePositionsListDeletesThePositionAndTheListDropsIt)
{
    openDemoShown();
    QAction* item = window->action(QStringLiteral("DeleteResursFromNB1"));
    ASSERT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete)) << "the menu shows Ctrl+Del";
    QTableView& grid = *window->DBGrid1;
    const QAbstractItemModel& model = *grid.model();
    const int rows = model.rowCount();
    ASSERT_GT(rows, 3);
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // grid.
    clickOn(grid.viewport(), grid.visualRect(model.index(1, 1)).center());
    ASSERT_EQ(grid.currentIndex().row(), 1);
    // Both texts are copied before the deletion, because the same index means another position
    // afterwards: with A in row 1 and B in row 2, row 1 must then read B.
    const QString gone = model.index(1, 1).data().toString();
    const QString next = model.index(2, 1).data().toString();
    ASSERT_FALSE(gone.isEmpty());

    // The command asks twice, so both answers are queued before the key is pressed; pending() at 0
    // later shows that both questions came.
    ui.messages.expect(QStringLiteral("Удалить позицию"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить позицию"), ui::MsgResult::Yes);
    pressKey(Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.messages.pending(), 0) << "Ctrl+Del ran the command";

    // What the screen shows, before anything else reads the list.
    const QRect cell = grid.visualRect(model.index(1, 1));
    // The strip runs over the full viewport width, so a stale cell in another column fails too.
    const QRect row(0, cell.top(), grid.viewport()->width(), cell.height());
    EXPECT_TRUE(screenShowsLatest(*grid.viewport(), row)) << "the row is painted again";
    EXPECT_EQ(model.rowCount(), rows - 1);
    EXPECT_EQ(model.index(1, 1).data().toString(), next);
    for (int r = 0; r < model.rowCount(); ++r)
        EXPECT_NE(model.index(r, 1).data().toString(), gone) << r;
    window->close();
}

TEST_F(OpenBaseWindow, EveryShortcutAContextMenuShowsWorksWhereTheMenuIs)
{
    openDemo();
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        // findChildren goes down through submenus as well, so the direct parent tells which menus
        // belong to the window itself.
        if (menu->parent() != window.get())
            continue; // the context menus only: the menu bar's take their keys themselves
        for (QAction* a : menu->actions()) {
            if (a->shortcut().isEmpty())
                continue;
            bool reachable = false;
            // The menu is itself among an action's associated objects but is closed while the user
            // types, so it doesn't count: an action held by its menu alone fails, one also added
            // to a grid passes.
            for (QObject* o : a->associatedObjects())
                reachable = reachable || (qobject_cast<QWidget*>(o) && !qobject_cast<QMenu*>(o));
            EXPECT_TRUE(reachable) << menu->objectName().toStdString() << ' ' << a->objectName().toStdString();
        }
    }
    window->close();
}

} // namespace
