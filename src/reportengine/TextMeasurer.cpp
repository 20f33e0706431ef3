/*
 * Keeps one global measurer and the widths it has answered, so a text repeated in the same font
 * costs one hash lookup.
 */
#include "reportengine/TextMeasurer.h"

#include <QHash>

namespace {

TextMeasurer* g_measurer = nullptr;

QHash<QString, double>& cache()
{
    static QHash<QString, double> widths;
    return widths;
}

} // namespace

TextMeasurer* textMeasurer()
{
    return g_measurer;
}

void installTextMeasurer(TextMeasurer* measurer)
{
    g_measurer = measurer;
    cache().clear();
}

double MeasuredTwips(const CtFont& font, const QString& text)
{
    if (!g_measurer)
        return -1;
    // The zero characters keep the face, the size and the text from running into each other.
    const QString key = font.Name() + QChar(0) + QString::number(font.GetSize()) + QChar(font.GetBold() ? 'b' : '-') +
                        QChar(font.GetItalic() ? 'i' : '-') + QChar(0) + text;
    const auto found = cache().constFind(key);
    if (found != cache().constEnd())
        return *found;
    const double width = g_measurer->TextWidthTwips(font, text);
    // A failure stays out of the cache, so the next call measures again.
    if (width >= 0)
        cache().insert(key, width);
    return width;
}
