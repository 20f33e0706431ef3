#pragma once
// The widget set-up the dictionaries' dialogs share.

#include "platform/ui/Choice.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace brands_ui {

// The "Сортировка" box: one choice of "По коду" (checked) and `byNameText`.
inline QGroupBox* SortBox(QWidget* parent, const QString& byNameText, QRadioButton*& byCode, QRadioButton*& byName)
{
    auto* box = new QGroupBox(QStringLiteral("Сортировка"), parent);
    byCode = new QRadioButton(QStringLiteral("По коду"), box);
    byName = new QRadioButton(byNameText, box);
    ui::Choice(parent, {byCode, byName});
    byCode->setChecked(true);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(byCode);
    layout->addWidget(byName);
    return box;
}

// A command of the grid on its key while the grid has the focus.
inline QAction* GridAction(QTableView* grid, const QString& text, const QKeySequence& key)
{
    auto* action = new QAction(text, grid);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    grid->addAction(action);
    return action;
}

// The buttons into the layout in this order; none of them takes Enter.
inline void AddButtons(QBoxLayout* layout, std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* b : buttons) {
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
}

// The labels of the grid's Ins and Ctrl+Del, buttons that do what the keys do.
inline void InsertDeleteLabels(QWidget* parent, QPushButton*& insert, QPushButton*& remove)
{
    insert = new QPushButton(QStringLiteral("Ins - Добавить"), parent);
    remove = new QPushButton(QStringLiteral("Ctrl+Del - Удалить"), parent);
}

// The grid's Ins and Ctrl+Del commands, also in its context menu.
inline std::pair<QAction*, QAction*> InsertDeleteActions(QTableView* grid)
{
    QAction* insert = GridAction(grid, QStringLiteral("Добавить"), QKeySequence(Qt::Key_Insert));
    QAction* remove = GridAction(grid, QStringLiteral("Удалить"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    return {insert, remove};
}

// The grid with a column at its right: `top`, then the buttons.
inline void GridWithSide(QWidget* dialog, QTableView* grid, QWidget* top, std::initializer_list<QPushButton*> buttons)
{
    auto* side = new QVBoxLayout;
    side->addWidget(top);
    AddButtons(side, buttons);
    side->addStretch();
    auto* layout = new QHBoxLayout(dialog);
    layout->addWidget(grid, 1);
    layout->addLayout(side);
}

} // namespace brands_ui
