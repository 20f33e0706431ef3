#pragma once
// The texts a widget paints and where: the widget rendered into a device that
// records every text item instead of drawing it.

#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

class QWidget;

namespace testing_support {

struct PaintedText {
    QString text;
    QPointF at; // the start of its base line, in the widget's coordinates
};

QList<PaintedText> paintedTexts(QWidget& widget);

// The texts whose start lies inside `area`, in painting order.
QStringList textsIn(const QList<PaintedText>& texts, const QRect& area);

// Whether the screen shows `area` of the widget as the widget would paint it
// now: false while it shows what it painted before a change it missed.
bool screenShowsLatest(QWidget& widget, const QRect& area);

} // namespace testing_support
