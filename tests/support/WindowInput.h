#pragma once
// Keys and mouse clicks as a person's arrive: through the window system to
// the window, which routes them (shortcuts first, then the focus widget, or
// the widget under the mouse, or the open popup). Nothing is sent to an
// inner widget directly.

#include <QPoint>
#include <QString>
#include <Qt>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

namespace testing_support {

// Shows a top-level window and makes it the active one, as a window manager
// does; false when it did not become active.
bool showActive(QWidget& window);

// A key pressed and released in the active window (its text derived from the
// key where it has one: letters, digits, Return).
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Each character typed as a key with that text.
void typeText(const QString& text);

// A left click (or a double click) on `target` at `at` in its coordinates,
// its middle by default, through its top-level window.
void clickOn(QWidget* target, QPoint at = QPoint(-1, -1), Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClickOn(QWidget* target, QPoint at = QPoint(-1, -1));
// A right click, which asks for the context menu.
void rightClickOn(QWidget* target, QPoint at = QPoint(-1, -1));

// An item of an open popup menu clicked; false when the menu is not shown or
// does not hold the item.
bool clickMenuItem(QMenu* menu, QAction* item);
// An item of the window's menu bar chosen with the mouse: its menu (and any
// submenu on the way) opened by clicks, then the item clicked. False when a
// menu on the way did not open.
bool chooseMenuItem(QMainWindow& window, QAction* item);

// The popup menu shown now, or null.
QMenu* shownPopup();

} // namespace testing_support
