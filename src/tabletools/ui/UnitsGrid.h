#pragma once
// The grid of unit names and its name editor that both units editors show.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace unitsgrid {

// The one-column grid "НАЗВАНИЕ", read only, a row selected at a time or more;
// its events go to owner.
inline QTableWidget* Make(QWidget* owner, QAbstractItemView::SelectionMode selection)
{
    auto* grid = new QTableWidget(0, 1, owner);
    grid->setObjectName(QStringLiteral("DBGrid"));
    grid->setAccessibleName(QStringLiteral("Единицы измерения"));
    grid->setHorizontalHeaderLabels({QStringLiteral("НАЗВАНИЕ")});
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selection);
    grid->installEventFilter(owner);
    return grid;
}

// The editor laid over the current cell, hidden until a name is edited; a
// child of the dialog, so that a screen reader finds it.
inline QLineEdit* MakeNameEditor(QWidget* owner)
{
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QStringLiteral("EditNam"));
    edit->setAccessibleName(QStringLiteral("Название"));
    edit->setFrame(false);
    edit->hide();
    edit->installEventFilter(owner);
    return edit;
}

} // namespace unitsgrid
