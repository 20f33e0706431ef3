/*
 * Builds and accesses the text table shared by the region dialogs. Make fixes its look and editing
 * behaviour, SetCell puts a fresh item into a cell and Text reads a cell back, so the dialogs can
 * treat the grid as rows of strings.
 */
#include "regions/ui/RowsGrid.h"

#include "platform/ui/Named.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

namespace rows_grid {

QTableWidget* Make(QWidget* parent, const QString& accessibleName, const QStringList& titles, int stretch, QMenu* popup)
{
    auto* grid = ui::named(new QTableWidget(0, int(titles.size()), parent), "StringGrid1");
    grid->setAccessibleName(accessibleName);
    grid->setHorizontalHeaderLabels(titles);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
    // Hidden cells still hold items, so a row can carry a code the user does not see. `titles`
    // must not be empty.
    grid->setColumnHidden(int(titles.size()) - 1, true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, popup,
                     [grid, popup](const QPoint& at) { popup->popup(grid->viewport()->mapToGlobal(at)); });
    return grid;
}

void SetCell(QTableWidget& grid, int row, int column, const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    // The grid takes ownership and deletes the cell's former item, so item pointers kept from
    // before are dangling.
    grid.setItem(row, column, item);
}

QString Text(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace rows_grid
