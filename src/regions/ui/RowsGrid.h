#pragma once
// The grid of the region dialogs' typed rows: titles centred, one column
// taking the width left, the last (the source's code) hidden, one cell at a
// time, typing starts an edit, the dialog's popup on a right click.

#include <QString>
#include <QStringList>

class QMenu;
class QTableWidget;
class QWidget;

namespace rows_grid {

QTableWidget* Make(QWidget* parent, const QString& accessibleName, const QStringList& titles, int stretch,
                   QMenu* popup);
// A cell's item; typing does not change it unless `editable`.
void SetCell(QTableWidget& grid, int row, int column, const QString& text, bool editable);
// A cell's text trimmed, empty without an item.
QString Text(const QTableWidget& grid, int row, int column);

} // namespace rows_grid
