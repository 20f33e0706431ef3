#include "tabletools/RoundValue.h"

#include "core/Commutils.h"
#include "platform/base/Exceptions.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>

namespace tabletools {

namespace {

std::uint64_t power10(int n)
{
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The fraction as an integer of `digits` decimals, cut after one more digit
// that decides the last (5 and above rounds up).
std::uint64_t roundedDigits(long double fraction, int digits)
{
    const std::uint64_t cut = std::uint64_t(std::floor(fraction * (long double)power10(digits + 1)));
    return cut / 10 + (cut % 10 >= 5 ? 1 : 0);
}

int integerDigits(long double whole)
{
    int digits = 1;
    for (long double v = whole; v >= 10.0L; v /= 10.0L)
        ++digits;
    return digits;
}

struct Rounded {
    long double whole = 0;
    std::uint64_t fraction = 0; // `decimals` digits
    bool negative = false;
};

Rounded round(long double value, int decimals)
{
    Rounded r;
    r.negative = value < 0;
    const long double magnitude = std::fabs(value);
    r.whole = std::floor(magnitude);
    const int pre = std::max(0, 15 - (integerDigits(r.whole) - 1));
    const std::uint64_t preDigits = roundedDigits(magnitude - r.whole, pre);
    // The pre-rounded fraction cut after decimals + 1 digits.
    std::uint64_t cut =
        pre >= decimals + 1 ? preDigits / power10(pre - decimals - 1) : preDigits * power10(decimals + 1 - pre);
    r.fraction = cut / 10 + (cut % 10 >= 5 ? 1 : 0);
    if (r.fraction >= power10(decimals)) {
        r.fraction -= power10(decimals);
        r.whole += 1;
    }
    return r;
}

} // namespace

long double RoundValue(long double value, int decimals)
{
    const Rounded r = round(value, decimals);
    const long double magnitude = r.whole + (long double)r.fraction / (long double)power10(decimals);
    return r.negative ? -magnitude : magnitude;
}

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
    const Rounded r = round(value, decimals);
    QString digits = QString::number(r.fraction).rightJustified(decimals, u'0');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    QString result = QString::number(double(r.whole), 'f', 0);
    if (!digits.isEmpty())
        result += u'.' + digits;
    if (r.negative && (r.whole != 0 || !digits.isEmpty()))
        result.prepend(u'-');
    return result;
}

QString TrimZeros(const QString& text)
{
    return CheckNumberStr(text, QStringLiteral("0"), QString());
}

} // namespace tabletools
