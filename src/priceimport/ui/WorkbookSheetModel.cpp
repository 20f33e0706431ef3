#include "priceimport/ui/WorkbookSheetModel.h"

#include "platform/workbook/Workbook.h"

WorkbookSheetModel::WorkbookSheetModel(QObject* parent) : QAbstractTableModel(parent) {}

void WorkbookSheetModel::setSheet(const workbook::Sheet* sheet)
{
    beginResetModel();
    m_sheet = sheet;
    m_rows = sheet ? sheet->lastRow() : 0;
    m_columns = sheet ? sheet->lastColumn() : 0;
    m_fetched = qMin(m_rows, kFetchRows);
    endResetModel();
}

int WorkbookSheetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_fetched;
}

int WorkbookSheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant WorkbookSheetModel::data(const QModelIndex& index, int role) const
{
    if (!m_sheet || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return m_sheet->text(index.row() + 1, index.column() + 1);
}

QVariant WorkbookSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? workbook::columnName(section + 1) : QString::number(section + 1);
}

bool WorkbookSheetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_fetched < m_rows;
}

void WorkbookSheetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int more = qMin(kFetchRows, m_rows - m_fetched);
    beginInsertRows(QModelIndex(), m_fetched, m_fetched + more - 1);
    m_fetched += more;
    endInsertRows();
}
