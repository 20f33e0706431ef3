/*
 * Compares a text's pixel width with the room it has and cuts it only when it is wider. Drawing
 * measures with the painter's font and the tooltip with the view's, so the two agree on which
 * cells are cut as long as the cell is painted in the view's font.
 */
#include "platform/ui/FittedText.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace ui {

QString FittedText(const QFontMetrics& metrics, const QString& text, int width, int alignment)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // Only the AlignRight flag is tested, so centred text loses its right end.
    const Qt::TextElideMode mode = (alignment & Qt::AlignRight) ? Qt::ElideLeft : Qt::ElideRight;
    QString shown = metrics.elidedText(text, mode, width);
    // Too narrow for even the mark and one character: the mark alone.
    return shown.isEmpty() ? QStringLiteral("…") : shown;
}

void DrawFittedText(QPainter& painter, const QRect& rect, int alignment, const QString& text)
{
    painter.drawText(rect, alignment, FittedText(painter.fontMetrics(), text, rect.width(), alignment));
}

bool ShowWholeText(QHelpEvent* event, QAbstractItemView* view, const QRect& rect, const QString& text)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return false;
    // A text exactly as wide as the rectangle counts as fitting, as in FittedText.
    if (view->fontMetrics().horizontalAdvance(text) <= rect.width())
        return false;
    QToolTip::showText(event->globalPos(), text, view->viewport(), rect);
    return true;
}

} // namespace ui
