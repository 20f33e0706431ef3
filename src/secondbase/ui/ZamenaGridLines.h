#pragma once
// The black lines of the replacement history grid that set the status and
// the old and new pairs apart: left of columns 2 and 3, right of columns 1,
// 2 and 4; the main window's history page and the viewer's draw them alike.

#include <QPainter>
#include <QStyledItemDelegate>

class ZamenaLinesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const int c = index.column();
        painter->save();
        painter->setPen(Qt::black);
        if (c == 2 || c == 3)
            painter->drawLine(option.rect.left(), option.rect.top(), option.rect.left(), option.rect.bottom());
        if (c == 1 || c == 2 || c == 4)
            painter->drawLine(option.rect.right(), option.rect.top(), option.rect.right(), option.rect.bottom());
        painter->restore();
    }
};
