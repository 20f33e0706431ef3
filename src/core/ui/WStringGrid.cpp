/*
 * Paints one grid cell: an optional picture, then one centred line of text or two. DrawCellText
 * works out the positions, and textRect fills, clips and draws each line. The painter's brush
 * carries the choice between them, as NoBrush after a picture keeps textRect from painting over
 * it.
 */
#include "core/ui/WStringGrid.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace {

// Fills the clip rectangle with the brush (unless it is clear) and draws the
// text with its top left corner at (x, y), clipped to the rectangle.
void textRect(QPainter& canvas, const QRect& clip, int x, int y, const QString& text)
{
    if (canvas.brush().style() != Qt::NoBrush)
        canvas.fillRect(clip, canvas.brush());
    // Saving and restoring keeps this clip from narrowing the next line's drawing or the caller's.
    canvas.save();
    canvas.setClipRect(clip, Qt::IntersectClip);
    // drawText expects the baseline, so the ascent is added to the top edge.
    canvas.drawText(x, y + canvas.fontMetrics().ascent(), text);
    canvas.restore();
}

} // namespace

WStringGrid::WStringGrid() : Description(QStringLiteral("Класс для работы с TStringGrid")) {}

void WStringGrid::DrawCellText(QPainter& canvas, const QString& text, const QRect& rect, const QPixmap* picture) const
{
    const QBrush brush = canvas.brush();
    if (picture) {
        canvas.drawPixmap(rect, *picture);
        canvas.setBrush(Qt::NoBrush);
    }
    const QFontMetrics metrics = canvas.fontMetrics();
    const int w = rect.width(), h = rect.height();
    const int bar = text.indexOf(u'|');
    if (bar >= 0) {
        const QString first = text.left(bar), second = text.mid(bar + 1);
        textRect(canvas, QRect(rect.left(), rect.top(), w, h / 2),
                 rect.left() + w / 2 - metrics.horizontalAdvance(first) / 2, rect.top() + h / 2 - metrics.height(),
                 first);
        textRect(canvas, QRect(rect.left(), rect.top() + h / 2, w, h - h / 2),
                 rect.left() + w / 2 - metrics.horizontalAdvance(second) / 2, rect.top() + h / 2, second);
    } else {
        textRect(canvas, rect, rect.left() + w / 2 - metrics.horizontalAdvance(text) / 2,
                 rect.top() + h / 2 - metrics.height() / 2, text);
    }
    canvas.setBrush(brush);
}
