#pragma once
// The menus of the main window: the main menu and the context menus, every
// item with the system's name and caption. Items whose commands come with
// later subsystems stay disabled.

#include <QHash>
#include <QString>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;

struct TForm1Menus {
    // Builds the main menu into the window's menu bar and the context menus
    // (PopupMenu1, PopupMenu2, ZamenaResursPopupMenu1,
    // ProtocolPopupMenu1, ProtocolPopupMenu2).
    void build(QMainWindow& window);

    QHash<QString, QMenu*> menus;     // submenus and context menus by name
    QHash<QString, QAction*> actions; // items by name; a submenu's item is its menu action
    // The items whose commands write the open base, as their installs mark
    // them; the group is switched off while the base is read-only (each item
    // keeps its own state meanwhile).
    QActionGroup* writing = nullptr;
};
