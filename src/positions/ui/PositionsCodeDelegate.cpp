/*
 * Draws the code cell completely by itself, without calling the base delegate. paint reads the
 * cell's look from the decoration role, lets codecell::Shown settle the colours for the selection
 * and focus, then fills the cell, writes the code and sets the icons over it from the right. The
 * icons come from Glyph, which renders them through drawGlyph on its first call and afterwards
 * hands out the same pixmaps.
 */
#include "positions/ui/PositionsCodeDelegate.h"

#include "positions/PositionsCodeColumn.h"
#include "positions/ui/KodColor.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

QPixmap drawGlyph(const std::function<void(QPainter&)>& draw)
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return glyph;
}

} // namespace

QPixmap PositionsCodeDelegate::Glyph(int icon)
{
    // QPixmap needs the application object, so the glyphs are local statics, drawn at the first
    // call and not at program start.
    static const QPixmap zakr = drawGlyph([](QPainter& p) {
        // A padlock: a closed rate.
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: 180 * 16 from 0 gives the upper half, whose ends
        // at x 4.5 and 11.5 the two lines extend down to y 8, under the body drawn last.
        p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 8));
        p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 8));
        p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
        p.setBrush(QColor(0xE0, 0xB0, 0x20));
        p.drawRect(QRectF(2.5, 7.5, 11, 7));
    });
    auto representative = [](QColor fill) {
        return drawGlyph([fill](QPainter& p) {
            p.setPen(QPen(fill.darker(160), 1));
            p.setBrush(fill);
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setPen(Qt::white);
            QFont font = p.font();
            font.setPixelSize(10);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("R"));
        });
    };
    static const QPixmap priced = representative(QColor(0x20, 0x90, 0x30));
    static const QPixmap unpriced = representative(QColor(0x90, 0x90, 0x90));
    switch (icon) {
    case codecell::ZakrNorma:
        return zakr;
    case codecell::Predstavitel1:
        return priced;
    case codecell::Predstavitel2:
        return unpriced;
    default:
        return {};
    }
}

void PositionsCodeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const codecell::Look look = index.data(Qt::DecorationRole).value<codecell::Look>();
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = view && view->hasFocus();
    const codecell::Colours colours = codecell::Shown(look, selected, focused);

    // A colour that Shown leaves unset comes from the palette, matching the selection state.
    QColor background = colours.background ? WindowsColor(*colours.background)
                                           : option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    QColor text = colours.text ? WindowsColor(*colours.text)
                               : option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    painter->fillRect(option.rect, background);
    painter->setPen(text);
    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    const int top = option.rect.top() + option.rect.height() / 2 - metrics.height() / 2;
    painter->drawText(QRect(option.rect.left() + 2, top, option.rect.width() - 2, metrics.height()),
                      Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    // QRect::right() is the last pixel inside, hence the + 1. In a cell with left 0 and width 100
    // the first 16-pixel icon starts at 100 - 18 = 82 and the second at 64.
    int right = option.rect.right() + 1;
    for (int icon : look.icons) {
        const QPixmap glyph = Glyph(icon);
        right -= glyph.width() + 2;
        painter->drawPixmap(right, option.rect.top() + option.rect.height() / 2 - 8, glyph);
    }
    painter->restore();
}
