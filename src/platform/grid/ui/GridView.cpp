#include "platform/grid/ui/GridView.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace grid {

void SetUpView(QTableView& view, TableModel& model)
{
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setWordWrap(false);
    view.verticalHeader()->setVisible(false);
    // Rows are never measured, so a long table costs only the rows on screen.
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

int CurrentRow(const QTableView& view)
{
    const QModelIndex current = view.currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SetCurrentRow(QTableView& view, int row)
{
    QAbstractItemModel* model = view.model();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    view.setCurrentIndex(model->index(row, 0));
    view.selectRow(row);
}

QString CellText(const QTableView& view, int row, int column)
{
    const QAbstractItemModel* model = view.model();
    return model ? model->data(model->index(row, column), Qt::DisplayRole).toString() : QString();
}

void StretchFirstColumn(QTableView& view, int width, bool besideOthers)
{
    const QAbstractItemModel* model = view.model();
    if (!model || model->columnCount() == 0)
        return;
    int others = 0;
    if (besideOthers) {
        for (int c = 1; c < model->columnCount(); ++c)
            others += view.columnWidth(c);
    }
    view.setColumnWidth(0, std::max(220, width - others - 30));
}

} // namespace grid
