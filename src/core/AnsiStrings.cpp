/*
 * Compares and case-maps code page 1251 text through tables with one entry per byte value. The
 * tables are built once, on first use, by decoding each byte to Unicode and finding its group and
 * its place in the alphabet strings. Comparison walks the two texts up to three times, each time
 * on a finer weight, and stops at the first level that differs. Case mapping is a plain lookup,
 * one byte to one byte, so lengths never change.
 */
#include "core/AnsiStrings.h"

#include "platform/base/CodePage.h"

#include <QChar>
#include <QStringView>

#include <array>
#include <cstdint>

namespace {

// The letters in alphabetical order, small letters; "ё" shares the place of "е".
constexpr char16_t kLatin[] = u"abcdefghijklmnopqrstuvwxyz";
// The place of a letter in this string is its weight within the group, so reordering or inserting
// letters changes the sort order.
constexpr char16_t kCyrillic[] = u"\u0430\u0431\u0432\u0433\u0491\u0453\u0434\u0452\u0435\u0454\u0436\u0437\u0455\u0438"
                                 u"\u0456\u0457\u0439\u0458\u043A\u045C\u043B\u0459\u043C\u043D\u045A\u043E\u043F\u0440"
                                 u"\u0441\u0442\u045B\u0443\u045E\u0444\u0445\u0446\u0447\u045F\u0448\u0449\u044A\u044B"
                                 u"\u044C\u044D\u044E\u044F";
// Signs before the blanks, and signs after the other punctuation.
constexpr char16_t kLeading[] = u"'-\u00AD\u2013\u2014";
constexpr char16_t kBlanks[] = u" \u00A0";
constexpr char16_t kMath[] = u"+<=>\u00B1";

// The three levels of comparison; a lower level counts only when the whole texts tie on the levels
// above it.
struct Weights {
    std::uint16_t primary = 0;
    std::uint8_t secondary = 0; // 1: "ё" against "е"
    std::uint8_t tertiary = 0;  // 1: capital letter
};

struct Tables {
    std::array<Weights, 256> w{};
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};

    // Gives -1 when the character is absent. The view ends before the terminating zero, so byte 0
    // matches no set.
    static int indexIn(QStringView set, char16_t c) { return static_cast<int>(set.indexOf(QChar(c))); }

    Tables()
    {
        // The groups stand 0x100 apart and the offset added to a base is at most a byte value, so
        // groups cannot overlap and their order here is the sort order.
        enum Base : std::uint16_t {
            Control = 0,
            Leading = 0x100,
            Blank = 0x200,
            Sign = 0x300,
            Math = 0x400,
            Digit = 0x500,
            Latin = 0x600,
            Cyrillic = 0x700,
        };
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            const char16_t ch = CodePage::ansiChar(byte);
            const QChar q(ch);
            char16_t low = q.toLower().unicode();
            const char16_t up = q.toUpper().unicode();
            Weights& x = w[b];
            // Has to be taken before "ё" is folded below; afterwards a small "ё" would differ from
            // its own character and count as a capital.
            x.tertiary = (low != ch) ? 1 : 0;
            if (low == u'\u0451') { // ё
                low = u'\u0435';
                x.secondary = 1;
            }
            // The first matching group wins. Letters are looked up by their small form, so both
            // cases share a primary weight: "Е", "е", "Ё" and "ё" all get 0x708. Control
            // characters and remaining signs add the byte itself, which keeps them distinct.
            int i;
            if ((i = indexIn(kLatin, low)) >= 0)
                x.primary = Latin + i;
            else if ((i = indexIn(kCyrillic, low)) >= 0)
                x.primary = Cyrillic + i;
            else if (ch >= u'0' && ch <= u'9')
                x.primary = Digit + (ch - u'0');
            else if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0))
                x.primary = Control + b;
            else if ((i = indexIn(kLeading, ch)) >= 0)
                x.primary = Leading + i;
            else if ((i = indexIn(kBlanks, ch)) >= 0)
                x.primary = Blank + i;
            else if ((i = indexIn(kMath, ch)) >= 0)
                x.primary = Math + i;
            else
                x.primary = Sign + b;

            const int ub = CodePage::ansiByte(up);
            // Lowered anew from the character, since low may already hold "е" in place of "ё". A
            // negative byte means no counterpart in the code page, and the original byte is kept.
            const int lb = CodePage::ansiByte(q.toLower().unicode());
            upper[b] = ub >= 0 ? static_cast<unsigned char>(ub) : byte;
            lower[b] = lb >= 0 ? static_cast<unsigned char>(lb) : byte;
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

// The first differing weight decides, then the shorter text comes first. Bytes are cast to
// unsigned because a plain char may be negative from 0x80 up and would index outside the table.
template <typename Level> int compareLevel(QByteArrayView a, QByteArrayView b, Level level)
{
    const auto& w = tables().w;
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = level(w[static_cast<unsigned char>(a[i])]);
        const int y = level(w[static_cast<unsigned char>(b[i])]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

// "ёа" precedes "еб", since the second letter already decides on the primary level. "еж" precedes
// "ёж" on the secondary level and "Еж" on the tertiary one. Texts of different length never get
// past the first level.
int AnsiCompareStr(QByteArrayView a, QByteArrayView b)
{
    if (int c = compareLevel(a, b, [](const Weights& w) { return int(w.primary); }))
        return c;
    if (int c = compareLevel(a, b, [](const Weights& w) { return int(w.secondary); }))
        return c;
    return compareLevel(a, b, [](const Weights& w) { return int(w.tertiary); });
}

unsigned char AnsiUpperByte(unsigned char byte)
{
    return tables().upper[byte];
}

unsigned char AnsiLowerByte(unsigned char byte)
{
    return tables().lower[byte];
}

QByteArray AnsiUpperCase(QByteArrayView text)
{
    // The buffer starts uninitialized; the loop writes each of its bytes.
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(AnsiUpperByte(static_cast<unsigned char>(text[i])));
    return out;
}

QByteArray AnsiLowerCase(QByteArrayView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(AnsiLowerByte(static_cast<unsigned char>(text[i])));
    return out;
}
