/*
 * Serves a vector of price lines to a table view without copying it: m_lines is a reference, so
 * the vector must outlive the model. The columns are the model's own copy, replaced by refill, and
 * each names the CsPrice member that data reads for its cells. The model cannot notice changes in
 * the vector, so its owner has to call refill after them.
 */
#include "priceimport/ui/PriceLinesModel.h"

#include <QBrush>

PriceLinesModel::PriceLinesModel(const std::vector<CsPrice>& lines, QObject* parent)
    : QAbstractTableModel(parent), m_lines(lines)
{
}

void PriceLinesModel::refill(std::vector<TPriceConverterState::ResultColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

int PriceLinesModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int PriceLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PriceLinesModel::data(const QModelIndex& index, int role) const
{
    // Rows are checked against the vector's present size, so an index made before it shrank yields
    // an empty value.
    if (!index.isValid() || size_t(index.row()) >= m_lines.size() || size_t(index.column()) >= m_columns.size())
        return {};
    const CsPrice& line = m_lines[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return line.*m_columns[size_t(index.column())].field;
    case Qt::BackgroundRole:
        // A unit mismatch is tested first and wins over pink; the tooltip depends on Reason alone.
        if (!line.UnitError.isEmpty())
            return QVariant(QBrush(Qt::red));
        // A refused line, or one a price of which is not taken.
        return line.Reason.isEmpty() ? QVariant() : QVariant(QBrush(QColor(255, 204, 204)));
    case Qt::ToolTipRole:
        return line.Reason.isEmpty() ? QVariant() : QVariant(line.Reason);
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant PriceLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1: section 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return size_t(section) < m_columns.size() ? QVariant(m_columns[size_t(section)].title) : QVariant();
}
