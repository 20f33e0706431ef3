#pragma once
// TextMeasurer: the port through which report forms measure how wide a
// text prints, so a column can grow to fit it. The application installs
// the measurer of its display (reportengine/ui); tests install their own.
//
// 1. Widths are twips of the text on one line in the font's face, size
//    (half-points), bold and italic; a negative width is a failure.
// 2. MeasuredTwips caches each answer by face, size, style and text (the
//    price lists measure every price); installing a measurer empties it.
// Qt Core only; one thread.

#include "reportengine/CtFont.h"

#include <QString>

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double TextWidthTwips(const CtFont& font, const QString& text) = 0;
};

// The installed measurer, or null; not owned.
TextMeasurer* textMeasurer();
void installTextMeasurer(TextMeasurer* measurer);
// The installed measurer's answer, cached; -1 without a measurer.
double MeasuredTwips(const CtFont& font, const QString& text);
