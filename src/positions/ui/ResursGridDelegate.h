#pragma once
// The painting of StringGridResurs1 over the texts the grid holds: the code
// cell in the colour of its kind (with the kind's icon when ShowIcon is on),
// the prices of closed resources on grey and right-aligned, the unit of a
// material whose own unit differs on yellow, a selected row of a grid without
// the focus on silver.

#include <QStyledItemDelegate>

class QPainter;
class QRect;
class TForm1;

class ResursGridDelegate : public QStyledItemDelegate {
public:
    ResursGridDelegate(TForm1& form, QObject* parent) : QStyledItemDelegate(parent), m_form(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell cut for want of room shows its whole text as its tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The letter of the icon of a code's kind (З С Х О А Н); empty for kinds without one.
    static QString IconLetter(const QString& code);
    // That icon: a framed white square with the letter, at the right of the cell.
    static void DrawIcon(QPainter& painter, const QRect& cell, const QString& letter);

private:
    TForm1& m_form;
};
