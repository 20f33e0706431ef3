#pragma once
// The grid of the correspondence editor over SootResursTable: the ten
// columns' texts, the pink background, the red and status fonts, bold
// priority codes. Reset when the table hears of a change of its file.

#include <QAbstractTableModel>

class SootResursTable;

class SootResursModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SootResursModel(SootResursTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void reload();

private:
    SootResursTable& m_table;
};
