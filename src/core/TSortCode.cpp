#include "core/TSortCode.h"

#include "core/AnsiStrings.h"

#include <algorithm>
#include <array>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Compares two runs of digits as whole numbers.
int compareWhole(QByteArrayView a, QByteArrayView b)
{
    while (a.size() > 1 && a[0] == '0')
        a = a.sliced(1);
    while (b.size() > 1 && b[0] == '0')
        b = b.sliced(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Compares two runs of digits as the decimal fractions 0.<a> and 0.<b>.
int compareFraction(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char x = i < a.size() ? a[i] : '0';
        const char y = i < b.size() ? b[i] : '0';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

qsizetype runEnd(const QByteArray& s, qsizetype from)
{
    while (from < s.size() && isDigit(s[from]))
        ++from;
    return from;
}

// The place of each byte among all bytes as AnsiCompareStr orders texts of
// one character (bytes are never equal to each other there), from 1: 0
// stands for a digit run.
const std::array<unsigned char, 256>& ranks()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<int, 256> bytes{};
        for (int b = 0; b < 256; ++b)
            bytes[size_t(b)] = b;
        std::sort(bytes.begin(), bytes.end(), [](int a, int b) {
            const char x = char(a), y = char(b);
            return AnsiCompareStr(QByteArrayView(&x, 1), QByteArrayView(&y, 1)) < 0;
        });
        std::array<unsigned char, 256> r{};
        // 256 bytes and the digit mark do not fit one byte: the digits, which
        // never meet this table, give up their places.
        int next = 1;
        for (const int b : bytes)
            if (!isDigit(char(b)))
                r[size_t(b)] = static_cast<unsigned char>(next++);
        return r;
    }();
    return table;
}

} // namespace

bool TSortCode::OrderBytes(QByteArrayView code, QByteArray& out)
{
    const std::array<unsigned char, 256>& rank = ranks();
    out.clear();
    out.reserve(code.size() + 8);
    qsizetype i = 0;
    while (i < code.size()) {
        if (!isDigit(code[i])) {
            out.append(char(rank[static_cast<unsigned char>(code[i])]));
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < code.size() && isDigit(code[end]))
            ++end;
        qsizetype from = i;
        while (end - from > 1 && code[from] == '0')
            ++from;
        const qsizetype n = end - from;
        if (n > 0xFFFF)
            return false;
        // A digit run first, then the longer number, then digit by digit.
        out.append('\0');
        out.append(char(n >> 8));
        out.append(char(n & 0xFF));
        out.append(code.data() + from, n);
        i = end;
    }
    return true;
}

TSortCode::TSortCode(const QByteArray& code) : m_code(code) {}

TSortCode::TSortCode(const QByteArray& code, const QByteArray& separators) : m_separators(separators), m_code(code) {}

bool TSortCode::Less(const TSortCode& other) const
{
    const QByteArray& l = m_code;
    const QByteArray& r = other.m_code;
    if (l.isEmpty() || r.isEmpty())
        return l.isEmpty() && !r.isEmpty();

    qsizetype i = 0;
    qsizetype j = 0;
    while (i < l.size()) {
        if (j >= r.size())
            return false;
        const bool ld = isDigit(l[i]);
        const bool rd = isDigit(r[j]);
        if (ld != rd)
            return ld;
        if (!ld) {
            if (l[i] != r[j])
                return AnsiCompareStr(QByteArrayView(l).sliced(i, 1), QByteArrayView(r).sliced(j, 1)) < 0;
            ++i;
            ++j;
            continue;
        }
        const qsizetype le = runEnd(l, i);
        const qsizetype re = runEnd(r, j);
        const QByteArrayView lrun(l.constData() + i, le - i);
        const QByteArrayView rrun(r.constData() + j, re - j);
        const bool fraction = i > 0 && j > 0 && !m_separators.isEmpty() && m_separators.contains(l[i - 1]) &&
                              !other.m_separators.isEmpty() && other.m_separators.contains(r[j - 1]);
        const int c = fraction ? compareFraction(lrun, rrun) : compareWhole(lrun, rrun);
        if (c != 0)
            return c < 0;
        i = le;
        j = re;
    }
    if (j >= r.size())
        return AnsiCompareStr(l, r) < 0;
    return true;
}
