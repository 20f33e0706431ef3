#include "basefiles/RecordNumbers.h"

#include "core/NumberText.h"
#include "platform/commondll/Packing.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

// Powers of ten held exactly: 5^27 fits the 64-bit mantissa of long double.
constexpr int kExactPowers = 28;
static_assert(std::numeric_limits<long double>::digits >= 64, "an exact quotient needs a 64-bit mantissa");

const std::array<long double, kExactPowers>& powers()
{
    static const std::array<long double, kExactPowers> p = [] {
        std::array<long double, kExactPowers> out{};
        out[0] = 1;
        for (int i = 1; i < kExactPowers; ++i)
            out[size_t(i)] = out[size_t(i - 1)] * 10;
        return out;
    }();
    return p;
}

// A decimal of at most 19 significant digits and 27 decimals is one correctly
// rounded quotient of exact numbers, which is what strtold gives. A text
// strtold might read further (an exponent, a sign "+", other blanks) goes
// through it: `whole()`. `at(i)` gives the text's character i.
template <typename At, typename Whole> long double decimal(qsizetype n, At at, Whole whole)
{
    qsizetype i = 0;
    while (i < n && at(i) == ' ')
        ++i;
    const bool negative = i < n && at(i) == '-';
    if (negative)
        ++i;
    std::uint64_t mantissa = 0;
    int significant = 0, decimals = 0;
    bool digits = false, point = false;
    char c = 0;
    for (; i < n; ++i) {
        c = at(i);
        if (c >= '0' && c <= '9') {
            digits = true;
            if (mantissa != 0 || c != '0')
                ++significant;
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    const bool plainEnd = i == n || c == ' ' || c == '-' || c == '.' || c == '?';
    if (!plainEnd || significant > 19 || decimals >= kExactPowers)
        return whole();
    if (!digits)
        return 0;
    long double value = static_cast<long double>(mantissa);
    if (decimals)
        value /= powers()[size_t(decimals)];
    return negative ? -value : value;
}

// The two characters of each byte, as the support library unpacks it.
const std::array<std::array<char, 2>, 256>& pairs()
{
    static const std::array<std::array<char, 2>, 256> table = [] {
        std::array<std::array<char, 2>, 256> out{};
        for (unsigned b = 0; b < 256; ++b)
            commondll::unpackedPair(static_cast<unsigned char>(b), out[b][0], out[b][1]);
        return out;
    }();
    return table;
}

} // namespace

QByteArray RecordNumbers::PackedText(QByteArrayView stored, int width)
{
    if (width <= 0)
        return {};
    QByteArray text(2 * qsizetype(width), Qt::Uninitialized);
    PackedTextTo(stored, width, text.data());
    return text;
}

void RecordNumbers::PackedTextTo(QByteArrayView stored, int width, char* out)
{
    // A byte at a time: its pair at once; bytes the table dropped are blanks.
    const std::array<std::array<char, 2>, 256>& pair = pairs();
    const qsizetype given = std::min(stored.size(), qsizetype(width));
    for (qsizetype b = 0; b < given; ++b) {
        const std::array<char, 2>& p = pair[static_cast<unsigned char>(stored[b])];
        out[2 * b] = p[0];
        out[2 * b + 1] = p[1];
    }
    for (qsizetype b = given; b < qsizetype(width); ++b)
        out[2 * b] = out[2 * b + 1] = ' ';
}

long double RecordNumbers::Packed(QByteArrayView stored, int width)
{
    if (width <= 0)
        return 0;
    // Unpacked once, then read as its text.
    const qsizetype n = 2 * qsizetype(width);
    QVarLengthArray<char, 64> text(n);
    PackedTextTo(stored, width, text.data());
    const char* t = text.data();
    return decimal(
        n, [t](qsizetype i) { return t[i]; }, [&] { return NumberText::readFloatPrefix(QByteArrayView(t, n)); });
}

long double RecordNumbers::Plain(QByteArrayView text)
{
    return decimal(
        text.size(), [&](qsizetype i) { return text[i]; }, [&] { return NumberText::readFloatPrefix(text); });
}
