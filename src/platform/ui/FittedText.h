#pragma once
// The text of a grid cell too narrow for it: cut where a mark shows it, the
// whole text in the cell's tooltip. A number cut silently on the left reads
// as another number ("7043944.58" as "43944.58"); "…3944.58" cannot.

#include <QString>

class QAbstractItemView;
class QFontMetrics;
class QHelpEvent;
class QPainter;
class QRect;

namespace ui {

// The text as `width` pixels show it: whole when it fits, else cut with "…"
// on the side it runs out of (the left for right-aligned text, which keeps
// the decimals in view; the right otherwise).
QString FittedText(const QFontMetrics& metrics, const QString& text, int width, int alignment);
// Draws FittedText in the rectangle with the painter's font and pen.
void DrawFittedText(QPainter& painter, const QRect& rect, int alignment, const QString& text);
// A delegate's tooltip: the whole text when the rectangle shows it cut.
// True when the event was taken.
bool ShowWholeText(QHelpEvent* event, QAbstractItemView* view, const QRect& rect, const QString& text);

} // namespace ui
