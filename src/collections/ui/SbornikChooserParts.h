#pragma once
// What the two collection choosers over a tree share (TSelectSbornikDialog1,
// TSelectSbornikDialogID): the group list beside the tree (the panel
// GroupSborPanel1, the heading "Содержание" over ListBox1, one line a top
// node), the panel's width kept in section "SelectTable" of the settings, and
// the code box Edit1, where a letter typed in the Latin layout goes in as the
// Cyrillic letter on its key.

#include <QString>

class QAbstractItemModel;
class QEvent;
class QObject;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QWidget;

namespace sbornik_chooser {

// GroupSborPanel1 with the heading Panel5 and `list` (ListBox1) under it.
QWidget* MakeGroupPanel(QWidget* parent, QListWidget*& list);
// The captions of the tree's top nodes, the first one current.
void FillGroupList(QListWidget& list, const QAbstractItemModel& tree);
// The top node whose caption is the list's current line; invalid for none.
QModelIndex GroupNode(const QListWidget& list, const QAbstractItemModel& tree);

// The panel's width in the settings file (271 when not kept yet).
int ReadGroupWidth(const QString& iniFile);
// The panel and its splitter laid out for the width.
void ApplyGroupWidth(QWidget& panel, int width);
void WriteGroupWidth(const QString& iniFile, const QWidget& panel);

// A key press in the code box: a letter of the Latin layout without Ctrl or
// Alt is inserted as the Cyrillic capital on its key; true when it was.
bool TypeCyrillic(QLineEdit& box, const QKeyEvent& key);
// The key of a press that watched (the box itself) gets; null for any other
// event or object.
const QKeyEvent* KeyPressIn(const QObject* box, const QObject* watched, const QEvent* event);
bool IsEnter(int key);

} // namespace sbornik_chooser
