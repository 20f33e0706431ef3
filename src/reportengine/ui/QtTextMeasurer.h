#pragma once
// QtTextMeasurer: the report forms' text measurer on the display's fonts.
// A face the system lacks is measured with its metric twin ("Times New
// Roman" with Liberation Serif, "Arial" with Liberation Sans, "Courier New"
// with Liberation Mono) or, without one, with the nearest ("Verdana" with
// DejaVu Sans). The font is set in pixels of one twip, so the advance is
// the width in twips whatever the screen's resolution.

#include "reportengine/TextMeasurer.h"

class QtTextMeasurer final : public TextMeasurer {
public:
    double TextWidthTwips(const CtFont& font, const QString& text) override;
    // The face measured for a face of the documents.
    static QString MeasuredFace(const QString& face);
};

// Installs one measurer for the life of the program; needs a QGuiApplication.
void installQtTextMeasurer();
