#pragma once
// A grid model over the live records of a dBASE table, for the region and
// zone choosers. It reads through a handle of its own on the table's file
// (handles of one process share the open file and see each other's writes),
// row by row as the view asks; it keeps the record numbers only.

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dbf {
class Table;
}

class DbfRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The text of a cell the dialog draws itself; nullopt shows the raw field.
    using CellText = std::function<std::optional<QString>(dbf::Table& row, int column)>;

    explicit DbfRowsModel(QObject* parent = nullptr);
    ~DbfRowsModel() override;

    // Lists the live records of the open table `source` in record order.
    void Load(dbf::Table& source);
    // No rows, no columns, no handle.
    void Clear();

    void SetCellText(CellText cellText) { m_cellText = std::move(cellText); }
    void SetTitle(int column, const QString& title);

    // The record number of a row (0 for none) and the row of a record (-1).
    quint32 RecNo(int row) const;
    int RowOf(quint32 recNo) const;
    // Repaints a row after its record was written.
    void RowChanged(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool gotoRow(int row) const;

    std::unique_ptr<dbf::Table> m_handle;
    std::vector<quint32> m_recNos;
    QStringList m_titles;
    CellText m_cellText;
};
