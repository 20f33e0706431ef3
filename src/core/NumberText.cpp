/*
 * Turns numbers into text and back without regard to the locale the process has set. The prefix
 * readers take whatever leading part the C library accepts, while parseFloat and parseInt trim the
 * text and demand that everything left is used. Wide text first passes through toBytes, so all
 * readers work on ASCII bytes. The formatters tidy up what std::to_chars writes, and formatFixed
 * turns to formatGeneral when its buffer is too small.
 */
#include "core/NumberText.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace NumberText {
namespace {

locale_t cLocale()
{
    // Made at the first call and kept for the life of the process, so no reader has to free it.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

QByteArray toBytes(QStringView text)
{
    // Only ASCII matters to the readers; other characters stop them.
    QByteArray out(text.size(), '?');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            out[i] = static_cast<char>(c);
    }
    return out;
}

bool isBlankByte(char c)
{
    // Control characters count as blanks too. The cast keeps bytes from 0x80 up from comparing as
    // negative numbers where char is signed.
    return static_cast<unsigned char>(c) <= ' ';
}

QByteArray trimmedBytes(QByteArray s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlankByte(s[b]))
        ++b;
    while (e > b && isBlankByte(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

} // namespace

long double readFloatPrefix(QByteArrayView text)
{
    const QByteArray z = text.toByteArray(); // zero-terminated copy
    return strtold_l(z.constData(), nullptr, cLocale());
}

long double readFloatPrefix(QStringView text)
{
    return readFloatPrefix(QByteArrayView(toBytes(text)));
}

long readIntPrefix(QByteArrayView text)
{
    const QByteArray z = text.toByteArray();
    // strtoll stops at its own limits on overflow, so even an overlong number ends in the clamps
    // below: "99999999999" gives 2147483647.
    const long long v = std::strtoll(z.constData(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<long>(v);
}

long readIntPrefix(QStringView text)
{
    return readIntPrefix(QByteArrayView(toBytes(text)));
}

std::optional<long double> parseFloat(QStringView text)
{
    QByteArray s = trimmedBytes(toBytes(text));
    // A comma is a decimal separator, never a grouping mark: "1,5" is 1.5, and "1,234.5" becomes
    // "1.234.5", which fails because reading stops at the second point.
    s.replace(',', '.');
    if (s.isEmpty())
        return std::nullopt;
    const char* first = s.constData();
    const char* last = first + s.size();
    bool negative = false;
    // from_chars takes no leading "+", so the sign is read by hand. A second sign is refused here,
    // as from_chars would accept a "-" itself and let "--5" through.
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
        if (first == last || *first == '+' || *first == '-')
            return std::nullopt;
    }
    long double v = 0;
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    // from_chars also reads "inf" and "nan"; the finite check turns them away.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

std::optional<int> parseInt(QStringView text)
{
    const QByteArray s = trimmedBytes(toBytes(text));
    const char* first = s.constData();
    const char* last = first + s.size();
    if (first == last)
        return std::nullopt;
    int hexSkip = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        hexSkip = 2;
    else if (s.size() > 1 && s[0] == '$')
        hexSkip = 1;
    if (hexSkip > 0) {
        first += hexSkip;
        if (last - first > 8)
            return std::nullopt;
        unsigned int u = 0;
        const auto r = std::from_chars(first, last, u, 16);
        if (r.ec != std::errc() || r.ptr != last)
            return std::nullopt;
        // The bits are kept, not the value: "$FFFFFFFF" gives -1.
        return static_cast<int>(u);
    }
    bool negative = false;
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
    }
    // The wider type lets "-2147483648" be read as a positive number and negated before the range
    // check.
    long long v = 0;
    const auto r = std::from_chars(first, last, v, 10);
    if (first == last || r.ec != std::errc() || r.ptr != last)
        return std::nullopt;
    v = negative ? -v : v;
    if (v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return static_cast<int>(v);
}

QString formatGeneral(long double value, int precision)
{
    // This also catches negative zero, which to_chars would write as "-0".
    if (value == 0)
        return QStringLiteral("0");
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    QByteArray s(buf, r.ptr - buf);
    // "1.5e-07" -> "1.5E-7", "1e+20" -> "1E20"
    const qsizetype e = s.indexOf('e');
    if (e >= 0) {
        QByteArray exp = s.mid(e + 1);
        const bool neg = exp.startsWith('-');
        if (exp.startsWith('-') || exp.startsWith('+'))
            exp.remove(0, 1);
        while (exp.size() > 1 && exp.startsWith('0'))
            exp.remove(0, 1);
        s = s.left(e) + 'E' + (neg ? "-" : "") + exp;
    }
    return QString::fromLatin1(s);
}

QString formatFixed(long double value, int decimals)
{
    char buf[6000];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return formatGeneral(value, 19);
    QByteArray s(buf, r.ptr - buf);
    // Zeros are cut only behind a point, otherwise "100" would shrink to "1". "2.500" becomes
    // "2.5" and "3.000" becomes "3".
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    // A small negative value can round to nothing: -0.001 with 2 decimals is "-0.00", then "-0"
    // after the trimming.
    if (s == "-0")
        s = "0";
    return QString::fromLatin1(s);
}

} // namespace NumberText
