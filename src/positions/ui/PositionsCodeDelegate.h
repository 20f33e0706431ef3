#pragma once
// Paints the code column of the positions grid from the look its model gives
// (codecell::Look in the decoration role): the background of the cell, the
// code 2 pixels from the left edge, centred in height, and the icons from the
// right edge leftwards, 2 pixels apart, each drawn over the cell with its own
// transparent pixels.

#include <QPixmap>
#include <QStyledItemDelegate>

class PositionsCodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The 16-pixel glyph of a codecell::Icon.
    static QPixmap Glyph(int icon);
};
