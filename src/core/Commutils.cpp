/*
 * Cleans up names and typed numbers held as bytes or as QString. Blank handling and number reading
 * are templates over both forms, which see a character only through its numeric code. Number text
 * goes through one scan whose verdict the two CheckNumberStr forms turn into the default text, the
 * zero text, the number or an exception. Name comparison turns its options into a drop table and a
 * translation table, rewrites both names through them and leaves the ordering to AnsiCompareStr.
 * Nothing is kept between calls.
 */
#include "core/Commutils.h"

#include "core/AnsiStrings.h"
#include "core/NumberText.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"

#include <array>

namespace {

// Going through unsigned char matters where char is signed: byte 0xA0 would otherwise widen to a
// huge value and miss the test for the non-breaking space.
unsigned code(char c)
{
    return static_cast<unsigned char>(c);
}
unsigned code(QChar c)
{
    return c.unicode();
}

template <typename S> S compressBlanks(const S& text, bool lineEnds)
{
    S out;
    out.reserve(text.size());
    // Remembers whether the previous character was a blank, so only the first of a run is written.
    // Leading and trailing runs shrink to one blank too; they are not trimmed away.
    bool blank = false;
    for (const auto c : text) {
        const bool isBlank = code(c) == ' ' || (lineEnds && (code(c) == '\r' || code(c) == '\n'));
        if (isBlank) {
            if (!blank)
                out.append(' ');
        } else {
            out.append(c);
        }
        blank = isBlank;
    }
    return out;
}

template <typename S> S trimRightBlanks(const S& text)
{
    qsizetype e = text.size();
    // Testing e before the index lets a text of blanks only end as an empty string.
    while (e > 0 && code(text[e - 1]) == ' ')
        --e;
    return text.left(e);
}

template <typename S> bool isTrimmable(const S& s, qsizetype i)
{
    return code(s[i]) <= ' ';
}

// The scan of CheckNumberStr over text or bytes; the result is ASCII.
template <typename S> std::optional<QByteArray> normalNumber(const S& source, bool& useDefault, bool& isZero)
{
    // The flags have a meaning only when a value is returned; the array is then empty if either
    // flag is set. No value at all means the text must be rejected.
    useDefault = false;
    isZero = false;
    qsizetype b = 0;
    qsizetype e = source.size();
    while (b < e && isTrimmable(source, b))
        ++b;
    while (e > b && isTrimmable(source, e - 1))
        --e;
    if (b == e) {
        useDefault = true;
        return QByteArray();
    }

    QByteArray out;
    // True while a zero would be a leading one. It is set again after E, so "1E05" is collected as
    // "1E5".
    bool skipZeros = true;
    bool signAllowed = true;
    int separators = 0;
    int mantissaDigits = 0;
    int mantissaZeros = 0;
    int others = 0;
    bool exponent = false;
    for (qsizetype i = b; i < e; ++i) {
        const unsigned c = code(source[i]);
        if (c == '0') {
            signAllowed = false;
            if (!skipZeros)
                out += '0';
            // Zeros are counted even when they are not written, which is how "000" is told from a
            // text without digits.
            if (!exponent) {
                ++mantissaDigits;
                ++mantissaZeros;
            }
        } else if (c >= '1' && c <= '9') {
            out += static_cast<char>(c);
            skipZeros = false;
            signAllowed = false;
            if (!exponent)
                ++mantissaDigits;
        } else if ((c == '-' || c == '+') && signAllowed) {
            // A sign counts only before the digits of the mantissa or of the exponent; anywhere
            // else, as in "5-3", it falls through to the other characters.
            if (c == '-')
                out += '-';
            signAllowed = false;
        } else if ((c == ',' || c == '.') && !exponent) {
            // A second separator is only counted here, because the verdict depends on the digits:
            // ".." ends as the default text, "1.2.3" as an error.
            out += '.';
            skipZeros = false;
            signAllowed = false;
            ++separators;
        } else if ((c == 'E' || c == 'e') && !exponent) {
            out += 'E';
            exponent = true;
            skipZeros = true;
            signAllowed = true;
        } else if (c == ' ' || c == 0xA0) {
            // Skipped without touching the flags, so a blank may stand between a sign and its
            // number as well as between digit groups.
            continue;
        } else {
            ++others;
            skipZeros = false;
            signAllowed = false;
        }
    }

    // Decided after the whole scan, since digits may follow the stray characters. An E alone also
    // counts as part of a number: "abc" gives the default, but "hello" is rejected.
    if (others > 0) {
        if (mantissaDigits > 0 || exponent)
            return std::nullopt;
        useDefault = true;
        return QByteArray();
    }
    if (exponent && mantissaDigits == 0)
        return std::nullopt;
    if (mantissaDigits == 0) {
        useDefault = true;
        return QByteArray();
    }
    if (separators >= 2)
        return std::nullopt;
    // Tested before the exponent is evaluated, so "0E99" is zero although its exponent is out of
    // range.
    if (mantissaDigits == mantissaZeros) {
        isZero = true;
        return QByteArray();
    }

    if (exponent) {
        const qsizetype ePos = out.indexOf('E');
        const long power = NumberText::readIntPrefix(QByteArrayView(out).sliced(ePos + 1));
        // The limit also bounds the padding below to 30 zeros on either side.
        if (power == 0 || power > 30 || power < -30)
            return std::nullopt;
        QByteArray mantissa = out.left(ePos);
        const bool negative = mantissa.startsWith('-');
        if (negative)
            mantissa.remove(0, 1);
        const qsizetype point = mantissa.indexOf('.');
        const QByteArray intPart = point < 0 ? mantissa : mantissa.left(point);
        QByteArray digits = intPart + (point < 0 ? QByteArray() : mantissa.mid(point + 1));
        // Place of the point within the joined digits after the shift. "1.5E2" has digits "15" and
        // place 3, giving "150"; "1.5E-2" has place -1, giving "0.015"; "1234E-2" has place 2,
        // giving "12.34".
        const qsizetype newPoint = intPart.size() + power;
        if (newPoint >= digits.size())
            digits += QByteArray(newPoint - digits.size(), '0');
        else if (newPoint <= 0)
            digits = "0." + QByteArray(-newPoint, '0') + digits;
        else
            digits.insert(newPoint, '.');
        out = (negative ? QByteArray("-") : QByteArray()) + digits;
    }

    // Tidy: "0" before a leading point, no trailing decimal zeros, no leading
    // zeros except one before the point, no final point.
    const bool negative = out.startsWith('-');
    QByteArray body = negative ? out.mid(1) : out;
    if (body.startsWith('.'))
        body.prepend('0');
    // Only with a point present: in a whole number such as "150" the final zero is significant.
    if (body.contains('.')) {
        while (body.endsWith('0'))
            body.chop(1);
    }
    // Needed after an exponent shift: "0.05E2" leaves the digits "05", which become "5". The zero
    // in "0.5" stays because a point follows it.
    while (body.size() > 1 && body[0] == '0' && body[1] != '.')
        body.remove(0, 1);
    // Must follow the zero trimming, which turns "5.0" into "5.".
    if (body.endsWith('.'))
        body.chop(1);
    return negative ? "-" + body : body;
}

// Being noreturn, it lets callers read the optional right after the check without an else branch.
[[noreturn]] void throwBadNumber(const QString& source)
{
    throw EBaseLocExcept(QStringLiteral(" Недопустимое число ") + source);
}

// Look-alike Latin letters and the Cyrillic ones they stand for (1251 bytes).
constexpr char kLatinCapitals[] = "ETOPAHKXCBM";
// Paired by index with the Latin string above, whose terminating null ends the filling loop. Both
// must grow together and in the same order.
constexpr unsigned char kCyrillicCapitals[] = {197, 210, 206, 208, 192, 205, 202, 213, 209, 194, 204};
constexpr char kLatinSmalls[] = "eopakxc";
constexpr unsigned char kCyrillicSmalls[] = {229, 238, 240, 224, 234, 245, 241};

} // namespace

QByteArray CompressBlanks(const QByteArray& text, bool lineEnds)
{
    return compressBlanks(text, lineEnds);
}
QString CompressBlanks(const QString& text, bool lineEnds)
{
    return compressBlanks(text, lineEnds);
}

QByteArray RemoveChar(const QByteArray& text, char ch)
{
    QByteArray s = text;
    s.removeIf([ch](char c) { return c == ch; });
    return s;
}

QString RemoveChar(const QString& text, QChar ch)
{
    QString s = text;
    s.removeIf([ch](QChar c) { return c == ch; });
    return s;
}

QByteArray RemoveChars(const QByteArray& text, QByteArrayView chars)
{
    QByteArray s = text;
    s.removeIf([chars](char c) { return chars.contains(c); });
    return s;
}

QString RemoveChars(const QString& text, const QString& chars)
{
    QString s = text;
    s.removeIf([&chars](QChar c) { return chars.contains(c); });
    return s;
}

void ReplaceCharInPlace(QByteArray& text, char replacement, char from)
{
    // The arguments swap places here: this function takes the replacement first, while Qt's
    // replace takes the old character first.
    text.replace(from, replacement);
}
void ReplaceCharInPlace(QString& text, QChar replacement, QChar from)
{
    text.replace(from, replacement);
}

QByteArray TrimRightBlanks(const QByteArray& text)
{
    return trimRightBlanks(text);
}
QString TrimRightBlanks(const QString& text)
{
    return trimRightBlanks(text);
}

QByteArray CheckNumberStr(const QByteArray& source, const QByteArray& zeroText, const QByteArray& defaultText)
{
    bool useDefault = false;
    bool isZero = false;
    const auto number = normalNumber(source, useDefault, isZero);
    // The failure test comes first because the flags are also false for a rejected text.
    if (!number)
        throwBadNumber(CodePage::fromAnsi(source));
    if (useDefault)
        return defaultText;
    if (isZero)
        return zeroText;
    return *number;
}

QString CheckNumberStr(const QString& source, const QString& zeroText, const QString& defaultText)
{
    bool useDefault = false;
    bool isZero = false;
    const auto number = normalNumber(source, useDefault, isZero);
    if (!number)
        throwBadNumber(source);
    if (useDefault)
        return defaultText;
    if (isZero)
        return zeroText;
    // The scan writes only ASCII, so Latin-1 decoding loses nothing.
    return QString::fromLatin1(*number);
}

// Two different names can give 0 here, for instance when they differ only in dropped characters,
// so a zero result is not proof of identical text.
int CompareNamesNatural(const QByteArray& a, const QByteArray& b, bool ignoreCase, bool dropControl,
                        bool dropPunctuation, bool mapLookAlikes, bool dropDashes, bool dropQuotes)
{
    if (!(ignoreCase || dropControl || dropPunctuation || mapLookAlikes || dropDashes || dropQuotes))
        return AnsiCompareStr(a, b);

    // Indexed by the byte as it stands in the name, before upper-casing or look-alike mapping.
    std::array<bool, 256> drop{};
    const auto add = [&drop](std::initializer_list<unsigned char> bytes) {
        for (unsigned char c : bytes)
            drop[c] = true;
    };
    if (dropPunctuation)
        add({',', '.', '\'', '(', ')', '<', '>', ':', ';', '/', '\\'});
    if (dropDashes)
        add({'-', 150, 151, 173});
    if (dropQuotes)
        add({'"', 171, 187, 147, 148});
    if (dropControl)
        add({'\r', '\n', '\v', '\t', '\a', '\b', '\f', 160});

    std::array<unsigned char, 256> map{};
    for (int i = 0; i < 256; ++i)
        map[i] = static_cast<unsigned char>(ignoreCase ? AnsiUpperByte(static_cast<unsigned char>(i)) : i);
    if (mapLookAlikes) {
        // Applied after upper-casing, as the names are prepared in that order.
        std::array<unsigned char, 256> look{};
        for (int i = 0; i < 256; ++i)
            look[i] = static_cast<unsigned char>(i);
        for (int i = 0; kLatinCapitals[i]; ++i)
            look[static_cast<unsigned char>(kLatinCapitals[i])] = kCyrillicCapitals[i];
        // With ignoreCase the small letters have already become capitals, so the capital pairs
        // suffice. The choice changes the result: "t" is mapped by way of "T" with ignoreCase, but
        // stays Latin without it, having no small pair.
        if (!ignoreCase) {
            for (int i = 0; kLatinSmalls[i]; ++i)
                look[static_cast<unsigned char>(kLatinSmalls[i])] = kCyrillicSmalls[i];
        }
        // Folds both steps into one table, so preparing a name costs one lookup per kept byte.
        for (auto& m : map)
            m = look[m];
    }

    const auto prepare = [&](QByteArrayView name) {
        QByteArray out;
        out.reserve(name.size());
        for (const char c : name) {
            const auto u = static_cast<unsigned char>(c);
            if (!drop[u])
                out.append(static_cast<char>(map[u]));
        }
        return out;
    };
    return AnsiCompareStr(prepare(a), prepare(b));
}

int CompareNamesNatural(const QString& a, const QString& b, bool ignoreCase, bool dropControl, bool dropPunctuation,
                        bool mapLookAlikes, bool dropDashes, bool dropQuotes)
{
    // The option tables hold 1251 codes, such as 150 for a dash, which are not the Unicode values
    // of those characters; hence the encoding first.
    return CompareNamesNatural(CodePage::toAnsi(a), CodePage::toAnsi(b), ignoreCase, dropControl, dropPunctuation,
                               mapLookAlikes, dropDashes, dropQuotes);
}
