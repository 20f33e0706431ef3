/*
 * Both functions go from text to text; the rounding one parses in the classic locale, so "." is
 * the decimal point whatever the user's settings.
 */
#include "tabletools/RoundValue.h"

#include "core/Commutils.h"
#include "core/Rounding.h"
#include "platform/base/Exceptions.h"

#include <QByteArray>

#include <cmath>
#include <locale>
#include <sstream>

namespace tabletools {

QString RoundValueText(const QString& text, int decimals)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0 || text.size() - point - 1 <= decimals)
        return text;
    const QByteArray latin = text.trimmed().toLatin1();
    std::istringstream in(latin.toStdString());
    in.imbue(std::locale::classic());
    long double value = 0;
    in >> value;
    if (latin.isEmpty() || in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value))
        throw EBaseLocExcept(QStringLiteral(" Недопустимое число ") + text);
    const rounding::PrecutDigits r = rounding::halfAwayPrecutDigits(value, decimals);
    // The fraction arrives as a whole number, so its leading zeros are put back: at three decimals
    // 50 becomes "050", then "05".
    QString digits = QString::number(r.fraction).rightJustified(decimals, u'0');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    QString result = QString::number(double(r.whole), 'f', 0);
    if (!digits.isEmpty())
        result += u'.' + digits;
    // A result of zero gets no sign: -0.004 at two decimals gives "0".
    if (r.negative && (r.whole != 0 || !digits.isEmpty()))
        result.prepend(u'-');
    return result;
}

QString TrimZeros(const QString& text)
{
    return CheckNumberStr(text, QStringLiteral("0"), QString());
}

} // namespace tabletools
