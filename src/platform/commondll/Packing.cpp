/*
 * Packs digit texts into half the bytes and unpacks them, and offers fixed-width, quoting and
 * price-kind helpers that work on bytes without shared state. upacksU takes its values from nibble
 * and upacksR takes the inverse from unpackedPair, so the two tables must be changed together.
 */
#include "platform/commondll/Packing.h"

#include "platform/base/CodePage.h"

#include <QChar>

namespace commondll {
namespace {

// The values rise in the characters' byte order, so packed texts sort like plain ones, and 0 and 2
// are left out to keep certain bytes from appearing. Any other character becomes 15 and unpacks as
// "?".
unsigned nibble(char c)
{
    switch (c) {
    case ' ':
        return 1;
    case '-':
        return 3;
    case '.':
        return 4;
    default:
        return (c >= '0' && c <= '9') ? 5u + unsigned(c - '0') : 15u;
    }
}

// Not to be applied twice: each pass doubles the quotes again.
QByteArray replaceDoubled(QByteArrayView text, char quote)
{
    QByteArray out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        out.append(c);
        if (c == quote)
            out.append(c);
    }
    return out;
}

} // namespace

QByteArray upacksU(QByteArrayView text)
{
    QByteArray out((text.size() + 1) / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const unsigned high = nibble(text[2 * i]);
        // "123" packs to 0x67 0x81, the last low nibble being the filling blank.
        const unsigned low = 2 * i + 1 < text.size() ? nibble(text[2 * i + 1]) : 1u;
        out[i] = char(high << 4 | low);
    }
    return out;
}

QByteArray upacksR(QByteArrayView packed, int n)
{
    if (n <= 0)
        return {};
    QByteArray out(n, ' ');
    // Widening n before adding 1 avoids overflow at the largest int. Surplus packed bytes are
    // ignored.
    const qsizetype count = std::min<qsizetype>(packed.size(), (qsizetype(n) + 1) / 2);
    for (qsizetype i = 0; i < count; ++i) {
        char first, second;
        unpackedPair(static_cast<unsigned char>(packed[i]), first, second);
        out[2 * i] = first;
        // For an odd n the second character of the last byte is dropped.
        if (2 * i + 1 < n)
            out[2 * i + 1] = second;
    }
    return out;
}

QByteArray setDlina(QByteArrayView text, int n)
{
    if (n <= 0)
        return text.toByteArray();
    QByteArray out = text.first(std::min<qsizetype>(n, text.size())).toByteArray();
    if (out.size() < n)
        out.append(n - out.size(), ' ');
    return out;
}

QByteArray convertApostrof(QByteArrayView text)
{
    return replaceDoubled(text, '\'');
}

QByteArray convertDoubleApostrof(QByteArrayView text)
{
    return replaceDoubled(text, '"');
}

QByteArray tipFail(QByteArrayView letter)
{
    if (letter.isEmpty())
        return {};
    if (letter[0] == '*')
        return "e";
    // The letter is read as code page 1251 here, unlike in letterClass, which takes OEM bytes.
    const char16_t upper = QChar(CodePage::ansiChar(static_cast<unsigned char>(letter[0]))).toUpper().unicode();
    switch (upper) {
    case u'Е':
    case u'Р':
    case u'К':
    case u'Э':
    case u'И':
    case u'Ы':
        return "e";
    case u'Ц':
    case u'Б':
        return "z";
    case u'У':
        return "u";
    case u'Т':
        return "t";
    case u'З':
        return "l";
    case u'С':
        return "c";
    case u'М':
        return "m";
    case u'П':
        return "p";
    case u'О':
        return "o";
    case u'Ж':
        return "g";
    case u'Х':
        return "x";
    default:
        return {};
    }
}

QByteArray packingVariant()
{
    return "KLM-PACK-1";
}

} // namespace commondll
