/*
 * Turns numbers into display texts by formatting first and then adjusting the zeros after the
 * decimal point.
 */
#include "basefiles/TForm1Texts.h"

#include "core/CStr.h"
#include "core/Rounding.h"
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
    // Stopping at point + 2 keeps one decimal: "3.000" has its point at 1, so end falls from 5 to
    // 3.
    while (end > point + 2 && text[end - 1] == u'0')
        --end;
    return text.left(end);
}

bool TForm1Texts::IsBlankText(const QByteArray& text)
{
    return text.isEmpty() || text == " " || text == "  " || text == QByteArray("\x11\x11", 2);
}

QString TForm1Texts::ResultText(long double value, int digits)
{
    // Tested before rounding, so 0.001 at two digits still gives a text.
    if (std::fabs(value) < 1e-8L)
        return {};
    return Str::FloatToStr(rounding::halfAwayTolerant(value, digits), 20);
}
