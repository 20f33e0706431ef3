/*
 * Shifts a window's frame onto the available area of a screen without resizing it, then moves the
 * window there. When no screen is found, the wanted position is used unchecked.
 */
#include "platform/ui/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace ui {

QRect keptOnScreen(const QRect& wanted, const QRect& screen)
{
    QRect placed = wanted;
    if (placed.right() > screen.right())
        placed.moveRight(screen.right());
    if (placed.bottom() > screen.bottom())
        placed.moveBottom(screen.bottom());
    // Left and top come last so that they win for a window larger than the screen: 1200 wide at x
    // 50 on a screen from 0 to 999 is first moved to x -200, then back to 0.
    if (placed.left() < screen.left())
        placed.moveLeft(screen.left());
    if (placed.top() < screen.top())
        placed.moveTop(screen.top());
    return placed;
}

void placeWindow(QWidget& window, QPoint topLeft, const QWidget* parent)
{
    QSize frame = window.frameGeometry().size();
    if (!window.isVisible()) // the frame is not known yet: a caption bar is counted
        frame.rheight() += QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QScreen* screen = parent ? parent->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect placed =
        screen ? keptOnScreen(QRect(topLeft, frame), screen->availableGeometry()) : QRect(topLeft, frame);
    window.move(placed.topLeft());
}

} // namespace ui
