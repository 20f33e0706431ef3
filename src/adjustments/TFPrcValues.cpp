#include "adjustments/TFPrcValues.h"

#include "adjustments/NumberTexts.h"

namespace BasAdjust {

QString TFPrcValues::RateText(double rate)
{
    if (rate == -1.0)
        return {};
    return QString::number(rate, 'g', 15).replace(u'.', u',');
}

std::optional<double> TFPrcValues::RateOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1.0;
    if (!IsNumberText(t))
        return std::nullopt;
    return TextToDouble(t, -1.0);
}

} // namespace BasAdjust
