#include "basefiles/TForm1Texts.h"

#include "core/CStr.h"
#include "core/WMath.h"
#include "core/WString.h"

#include <cmath>

QString TForm1Texts::FloatToStr2(long double value)
{
    QString text = WString::CutTrailingZeros(SPrintfL("%f", value));
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0 && text.size() - point - 1 < 2)
        text += u'0';
    return text;
}

QString TForm1Texts::TrimZeros(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text;
    qsizetype end = text.size();
    while (end > point + 2 && text[end - 1] == u'0')
        --end;
    return text.left(end);
}

bool TForm1Texts::IsBlankText(const QByteArray& text)
{
    return text.isEmpty() || text == " " || text == "  " || text == QByteArray("\x11\x11", 2);
}

long double TForm1Texts::RoundTo(long double value, int digits)
{
    // A fraction within 1e-10 of one half at that scale counts as one half,
    // so the noise of binary fractions (1.005 is 1.00499999...) goes away.
    if (digits >= 0 && std::isfinite(value)) {
        const long double scale = std::pow(10.0L, digits);
        const long double scaled = std::fabs(value) * scale;
        const long double whole = std::floor(scaled);
        if (std::fabs(scaled - whole - 0.5L) < 1e-10L)
            return std::copysign((whole + 1) / scale, value);
    }
    return roundHalfAway(value, digits);
}

QString TForm1Texts::ResultText(long double value, int digits)
{
    if (std::fabs(value) < 1e-8L)
        return {};
    return Str::FloatToStr(RoundTo(value, digits), 20);
}
