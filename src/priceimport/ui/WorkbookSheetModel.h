#pragma once
// One sheet of a workbook as a read-only table: columns A to the last used
// one, rows fetched on demand in steps of kFetchRows up to the last used row.

#include <QAbstractTableModel>

namespace workbook {
class Sheet;
}

class WorkbookSheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFetchRows = 50;

    explicit WorkbookSheetModel(QObject* parent = nullptr);
    // The sheet must outlive the model or be replaced first; null shows nothing.
    void setSheet(const workbook::Sheet* sheet);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    const workbook::Sheet* m_sheet = nullptr;
    int m_rows = 0;
    int m_fetched = 0;
    int m_columns = 0;
};
