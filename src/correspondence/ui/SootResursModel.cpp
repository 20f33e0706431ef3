/*
 * Presents a SootResursTable to Qt views as a read-only grid. The model keeps no rows, only a
 * reference, so the table must outlive it, and data fetches cells, marks and status from it on
 * demand. After the table changes, reload makes the views ask again.
 */
#include "correspondence/ui/SootResursModel.h"

#include "correspondence/SootResursTable.h"

#include <QColor>
#include <QFont>

namespace {

// headerData indexes this by section, so it needs an entry for each of the kColumns columns, in
// the table's order.
const char* const kTitles[] = {"Код старый", "Наименование", "Ед. изм.", "Код новый", "Наименование",
                               "Ед. изм.",   "Кприв.",       "Статус",   "Редактор",  "Дата"};

QColor statusColour(SootResursTable::StatusColour c)
{
    switch (c) {
    case SootResursTable::StatusColour::Red:
        return Qt::red;
    case SootResursTable::StatusColour::Green:
        return QColor(0, 128, 0);
    case SootResursTable::StatusColour::Blue:
        return Qt::blue;
    case SootResursTable::StatusColour::Black:
        break;
    }
    return Qt::black;
}

} // namespace

SootResursModel::SootResursModel(SootResursTable& table, QObject* parent) : QAbstractTableModel(parent), m_table(table)
{
}

int SootResursModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, which has no children; a closed table shows no rows.
    return parent.isValid() || !m_table.IsOpen() ? 0 : m_table.Count();
}

int SootResursModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : SootResursTable::kColumns;
}

QVariant SootResursModel::data(const QModelIndex& index, int role) const
{
    // A view may still ask for a row the table has since lost; it gets an empty value.
    if (!index.isValid() || index.row() >= m_table.Count())
        return {};
    const SootResursTable::Row& row = m_table.RowAt(index.row());
    const SootResursTable::Cell& cell = row.cells[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::BackgroundRole:
        return cell.pink ? QVariant(QColor(255, 192, 192)) : QVariant();
    case Qt::ForegroundRole:
        // Column 7 is the status, coloured by the row's state, so a cell's red mark has no effect
        // there.
        if (index.column() == 7)
            return statusColour(row.status);
        return cell.red ? QColor(Qt::red) : QColor(Qt::black);
    case Qt::FontRole:
        if (cell.bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == 6 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant SootResursModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= SootResursTable::kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(kTitles[section]);
    // Sections 0 to 2 describe the old resource, 3 to 5 the new one, the rest the pair.
    if (role == Qt::ForegroundRole)
        return section < 3 ? QColor(0, 128, 128) : section < 6 ? QColor(0x87, 0xCE, 0xEB) : QColor(Qt::gray);
    return {};
}

void SootResursModel::reload()
{
    // An empty reset is enough, as nothing is cached here; views drop their selection and current
    // cell.
    beginResetModel();
    endResetModel();
}
