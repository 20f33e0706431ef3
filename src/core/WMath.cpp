#include "core/WMath.h"

#include <charconv>
#include <cmath>
#include <string>

WMath::WMath() : Description(QStringLiteral("Математический класс")) {}

long double WMath::Round(long double value, int digits)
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

long double roundHalfAway(long double value, int places, bool precut)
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
