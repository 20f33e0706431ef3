#include "core/Rounding.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace rounding {

long double RoundValueLiteral(long double value, int n, bool significant, bool noPreCut)
{
    if (detail::outOfRange(value, n))
        return value;
    const bool negative = value < 0;
    const long double magnitude = std::fabs(value);
    const std::int64_t w = static_cast<std::int64_t>(magnitude);
    long double f = magnitude - static_cast<long double>(w);
    const int k = detail::digitCount(w);
    if (!noPreCut)
        f = RoundValueLiteral(f, k < 16 ? 16 - k : 0, false, true);
    if (significant)
        n = detail::significantToDecimals(n, w, k);
    const std::int64_t p = kPow10[n + 1];
    const std::int64_t t = detail::roundLastDigit(static_cast<std::int64_t>(f * static_cast<long double>(p)));
    return detail::compose(negative, w, t, p, n);
}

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
std::uint64_t cutDigits(long double fraction, int digits)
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

} // namespace

PrecutDigits halfAwayPrecutDigits(long double value, int decimals)
{
    PrecutDigits r;
    r.negative = value < 0;
    const long double magnitude = std::fabs(value);
    r.whole = std::floor(magnitude);
    const int pre = std::max(0, 15 - (integerDigits(r.whole) - 1));
    const std::uint64_t preDigits = cutDigits(magnitude - r.whole, pre);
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

long double halfAwayPrecut(long double value, int decimals)
{
    const PrecutDigits r = halfAwayPrecutDigits(value, decimals);
    const long double magnitude = r.whole + (long double)r.fraction / (long double)power10(decimals);
    return r.negative ? -magnitude : magnitude;
}

long double halfAwayDecimal(long double value, int places, bool precut)
{
    if (places < 0 || !std::isfinite(value))
        return value;
    long double whole = 0;
    const long double frac = std::fabs(std::modf(value, &whole));
    if (frac == 0)
        return value;

    // Decimal digits of the fraction: 0.<zeros><digits>.
    char buf[64];
    const int significant = precut ? 15 : 21;
    const auto r = std::to_chars(buf, buf + sizeof buf, frac, std::chars_format::scientific, significant - 1);
    const std::string sci(buf, r.ptr);
    const std::size_t e = sci.find('e');
    const int exponent = std::stoi(sci.substr(e + 1)); // below 0 for a fraction
    if (exponent >= 0)                                 // the fraction's digits round up to one
        return value < 0 ? whole - 1 : whole + 1;
    std::string digits = std::string(static_cast<std::size_t>(-exponent - 1), '0');
    digits += sci[0];
    digits += sci.substr(2, e - 2);

    if (static_cast<int>(digits.size()) > places) {
        const bool up = digits[static_cast<std::size_t>(places)] >= '5';
        digits.resize(static_cast<std::size_t>(places));
        if (up) {
            int i = places - 1;
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
                digits[static_cast<std::size_t>(i)] = '0';
            if (i < 0)
                whole += value < 0 ? -1 : 1; // the fraction rounded up to one
            else
                ++digits[static_cast<std::size_t>(i)];
        }
    }
    const std::string text = "0." + digits + "0";
    long double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return value < 0 ? whole - rounded : whole + rounded;
}

long double halfAwayTolerant(long double value, int digits)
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
    return halfAwayDecimal(value, digits);
}

namespace {

// halfAwayTolerant for digits 0..14 and a finite value, worked out without
// the text of the fraction halfAwayDecimal takes (its 15 significant digits,
// rounded at `digits` places); known false where the fraction lies too near a
// half of its 15th digit, or has more than 12 leading zeros, to tell without it.
long double tolerantWithoutText(long double value, int digits, bool& known)
{
    known = true;
    const long double scale = kTens[size_t(digits)];
    const long double scaled = std::fabs(value) * scale;
    const long double whole = std::floor(scaled);
    if (std::fabs(scaled - whole - 0.5L) < 1e-10L)
        return std::copysign((whole + 1) / scale, value);
    long double integer = 0;
    const long double fraction = std::fabs(std::modf(value, &integer));
    if (fraction == 0)
        return value;
    // The fraction's 15 significant digits as an integer: its value times
    // 10^(zeros + 15), below 1e15 with an error below 1e-4.
    unsigned long long kept = 0; // the places kept of it, rounded half up
    if (fraction < 0.9e-13L) {
        // Its digit at `digits` places is a leading zero.
        if (digits > 12) {
            known = false;
            return 0;
        }
    } else {
        int zeros = 0;
        long double significant = fraction * kTens[15];
        while (significant < 1e14L - 1e-3L && zeros < 12)
            significant = fraction * kTens[size_t(++zeros + 15)];
        if (std::fabs(significant - 1e14L) < 1e-3L || significant < 1e14L ||
            std::fabs(significant - std::floor(significant) - 0.5L) < 1e-4L) {
            known = false;
            return 0;
        }
        const auto digitsOf = static_cast<unsigned long long>(std::llround(significant));
        const int cut = zeros + 15 - digits; // the places below `digits`
        if (cut < 17) {
            unsigned long long unit = 1;
            for (int i = 0; i < cut; ++i)
                unit *= 10;
            kept = (digitsOf + unit / 2) / unit;
        }
    }
    const long double rounded = static_cast<long double>(kept) / scale;
    return value < 0 ? integer - rounded : integer + rounded;
}

} // namespace

long double halfAwayTolerantFast(long double value, int digits)
{
    bool known = false;
    const long double rounded = tolerantWithoutText(value, digits, known);
    return known ? rounded : halfAwayTolerant(value, digits);
}

long double halfTowardZero(long double value, int digits)
{
    if (digits < 0 || !std::isfinite(value))
        return value;
    const long double factor = std::pow(10.0L, digits);
    long double whole = 0;
    const long double rest = std::modf(value * factor, &whole);
    if (rest == 0)
        return value;
    if (std::fabs(rest) - 0.5L > 1e-10L)
        whole += value >= 0 ? 1 : -1;
    return whole / factor;
}

} // namespace rounding
