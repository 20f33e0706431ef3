/*
 * Measures one line of text with Qt's font metrics, after swapping the document faces it knows for
 * substitutes, and installs a single static instance as the global measurer.
 */
#include "reportengine/ui/QtTextMeasurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

QString QtTextMeasurer::MeasuredFace(const QString& face)
{
    static const std::pair<const char*, const char*> twins[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},
    };
    for (const auto& [name, twin] : twins)
        if (face.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(twin);
    return face;
}

double QtTextMeasurer::TextWidthTwips(const CtFont& font, const QString& text)
{
    // QFont needs a QGuiApplication; without one, or with a size of 0 or less, the answer is the
    // failure value.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || font.GetSize() <= 0)
        return -1;
    // A 12-point font arrives as size 24 and becomes 240 pixels, which is 12 x 20 twips.
    QFont qfont(MeasuredFace(font.Name()));
    // Half-points x 10 = twips of the em.
    qfont.setPixelSize(font.GetSize() * 10);
    qfont.setBold(font.GetBold());
    qfont.setItalic(font.GetItalic());
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(false);
    return QFontMetricsF(qfont).horizontalAdvance(text);
}

void installQtTextMeasurer()
{
    static QtTextMeasurer measurer;
    installTextMeasurer(&measurer);
}
