#pragma once
// The places the program gives its windows (a dialog opened beside the button
// that asked for it, a list at the edge of the main window): every such place
// is kept wholly on the screen that holds the window's parent.

#include <QPoint>
#include <QRect>

class QWidget;

namespace ui {

// `wanted` moved the least so that it lies wholly within `screen`; a window
// wider or taller than the screen keeps its left or top edge on it.
QRect keptOnScreen(const QRect& wanted, const QRect& screen);

// Moves the top-level `window` so that its frame's top left corner is at
// `topLeft` (screen coordinates), kept on the available part of the screen
// of `parent` (the window's own screen without one). The window has its size
// (adjustSize or resize) before it is placed.
void placeWindow(QWidget& window, QPoint topLeft, const QWidget* parent);

} // namespace ui
