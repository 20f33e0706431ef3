#pragma once
// WStringGrid: draws a title cell of a string grid — the text centred in the
// cell, optionally over a picture stretched to the cell, and split at the
// first "|" into two centred lines, the first ending at the middle of the
// cell and the second starting there, so a column title can take two lines.
//
// The caller sets the painter's font, pen (text colour) and brush first; each
// drawn text rectangle is filled with the brush unless a picture was drawn.

#include <QString>

class QPainter;
class QPixmap;
class QRect;

class WStringGrid {
public:
    WStringGrid();

    QString Description;

    // The brush is the same afterwards.
    void DrawCellText(QPainter& canvas, const QString& text, const QRect& rect, const QPixmap* picture = nullptr) const;
};
