#pragma once
// The result grid of the price converter: one row a line, the columns the
// converter makes (title and field of each); a line with a unit mismatch is
// red in every cell, a refused line or one with a price not taken pink, its
// reason in the tooltip. Reading the lines costs nothing until rows are painted.

#include "priceimport/TPriceConverterState.h"

#include <QAbstractTableModel>

class PriceLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PriceLinesModel(const std::vector<CsPrice>& lines, QObject* parent = nullptr);

    // The lines or the columns changed: everything is read again.
    void refill(std::vector<TPriceConverterState::ResultColumn> columns);
    const std::vector<TPriceConverterState::ResultColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const std::vector<CsPrice>& m_lines;
    std::vector<TPriceConverterState::ResultColumn> m_columns;
};
