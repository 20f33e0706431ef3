#pragma once
// The set-up of a QTableView over a grid::TableModel and the cursor calls the
// windows use.

#include "platform/grid/TableModel.h"

#include <QString>

class QTableView;

namespace grid {

// Read-only, one selected row, no row header, rows of one height, no word wrap.
void SetUpView(QTableView& view, TableModel& model);

// The row under the cursor, -1 for none.
int CurrentRow(const QTableView& view);
// Moves the cursor and the selection to `row`; a row outside the model is ignored.
void SetCurrentRow(QTableView& view, int row);
// The text a cell shows.
QString CellText(const QTableView& view, int row, int column);

// Widens the first column to `width` less 30 (the frame and the scroll bar),
// less the other columns when `besideOthers`; never narrower than 220.
// Nothing while the view has no columns.
void StretchFirstColumn(QTableView& view, int width, bool besideOthers);

} // namespace grid
