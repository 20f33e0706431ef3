#pragma once
// The painting of StringGridResurs1 over the texts the grid holds: the code
// cell in the colour of its kind (with the kind's icon when ShowIcon is on),
// the prices of closed resources on grey and right-aligned, the unit of a
// material whose own unit differs on yellow, a selected row of a grid without
// the focus on silver.

#include <QStyledItemDelegate>

class TForm1;

class ResursGridDelegate : public QStyledItemDelegate {
public:
    ResursGridDelegate(TForm1& form, QObject* parent) : QStyledItemDelegate(parent), m_form(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell cut for want of room shows its whole text as its tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    TForm1& m_form;
};
