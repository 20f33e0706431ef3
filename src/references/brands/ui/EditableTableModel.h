#pragma once
// A grid::TableModel whose chosen columns are edited in place: a typed text
// goes to `store` (row, column, text), which writes it through the window's
// command; the model reads again afterwards.

#include "platform/grid/TableModel.h"

#include <QSet>

#include <functional>

class EditableTableModel : public grid::TableModel {
public:
    using grid::TableModel::TableModel;
    QSet<int> editable;
    std::function<bool(int row, int column, const QString& text)> store;

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = grid::TableModel::flags(index);
        if (index.isValid() && editable.contains(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (role != Qt::EditRole || !store || !editable.contains(index.column()))
            return false;
        const bool done = store(index.row(), index.column(), value.toString());
        Invalidate();
        return done;
    }
};
