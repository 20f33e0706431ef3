#include "adjustments/NumberTexts.h"

namespace BasAdjust {

bool IsDigitChar(QChar c)
{
    // ASCII digits only; QChar::isDigit would also take those of other scripts.
    return c >= u'0' && c <= u'9';
}

bool IsNumberText(const QString& text)
{
    QString t = text;
    CommaToPoint(t);
    if (t.isEmpty())
        return false;
    if (t.size() == 1)
        return IsDigitChar(t[0]);
    const QChar first = t[0];
    if (!IsDigitChar(first) && first != u'+' && first != u'-' && first != u'.')
        return false;
    int points = first == u'.' ? 1 : 0;
    for (qsizetype i = 1; i < t.size(); ++i) {
        if (t[i] == u'.')
            ++points;
        else if (!IsDigitChar(t[i]))
            return false;
    }
    return points <= 1;
}

void CommaToPoint(QString& text)
{
    text.replace(u',', u'.');
}

double TextToDouble(const QString& text, double fallback)
{
    if (!IsNumberText(text))
        return fallback;
    QString t = text;
    CommaToPoint(t);
    bool ok = false;
    const double value = t.trimmed().toDouble(&ok);
    // Still needed: "-." passes the check but has no value.
    return ok ? value : fallback;
}

} // namespace BasAdjust
