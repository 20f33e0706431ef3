#include "core/WString.h"

#include "core/NumberText.h"
#include "core/Oemutils.h"
#include "core/Rounding.h"

namespace {

unsigned code(char c)
{
    return static_cast<unsigned char>(c);
}
unsigned code(QChar c)
{
    return c.unicode();
}

template <typename S> S trimBlanks(const S& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && code(s[b]) <= ' ')
        ++b;
    while (e > b && code(s[e - 1]) <= ' ')
        --e;
    return s.mid(b, e - b);
}

template <typename S> S trimCrLf(const S& text)
{
    S s = trimBlanks(text);
    s.removeIf([](auto c) { return code(c) == '\r' || code(c) == '\n'; });
    return s;
}

template <typename S> S cutTrailingZeros(const S& text)
{
    const qsizetype point = text.indexOf('.');
    if (point < 0)
        return text;
    S s = text;
    while (s.size() > point + 2 && code(s.back()) == '0')
        s.chop(1);
    return s;
}

template <typename S> S replaceChar(const S& text, const S& search, const S& replacement)
{
    if (search.isEmpty() || replacement.isEmpty() || replacement[0] == search[0])
        return text;
    // Every step turns one search[0] into another character, so the loop ends.
    S s = text;
    qsizetype from = 0;
    for (qsizetype p; (p = s.indexOf(search, from)) >= 0;) {
        s[p] = replacement[0];
        from = std::max<qsizetype>(0, p - search.size() + 1);
    }
    return s;
}

template <typename S> S removeText(const S& text, const S& search)
{
    if (search.isEmpty())
        return text;
    S s = text;
    qsizetype from = 0;
    for (qsizetype p; (p = s.indexOf(search, from)) >= 0;) {
        s.remove(p, 1);
        from = std::max<qsizetype>(0, p - search.size() + 1);
    }
    return s;
}

template <typename S, typename C> S removeCharNotInNumber(const S& text, C ch)
{
    const auto isDigit = [](auto c) { return code(c) >= '0' && code(c) <= '9'; };
    S s = text;
    qsizetype i = 1;
    while (i < s.size() - 1) {
        if (s[i] == ch && (!isDigit(s[i - 1]) || !isDigit(s[i + 1])))
            s.remove(i, 1);
        else
            ++i;
    }
    if (s.size() > 1 && s.back() == ch)
        s.chop(1);
    return s;
}

template <typename S> S padRight(const S& text, int length)
{
    S s = text;
    if (s.size() < length)
        s.append(S(length - s.size(), ' '));
    return s;
}

template <typename S> S padLeft(const S& text, int length, const S& fill)
{
    if (fill.isEmpty())
        return text;
    S s = text;
    while (s.size() < length)
        s.prepend(fill);
    return s;
}

template <typename S> S cutAtLineFeed(const S& text)
{
    const qsizetype p = text.indexOf('\n');
    return p < 0 ? text : text.left(p);
}

template <typename S> bool getWord(const S& text, int n, S& word, bool minus)
{
    if (n <= 0)
        return false;
    word = S(1, ' ');
    bool found = true;
    qsizetype pos = 0;
    for (int k = 0; k < n; ++k) {
        while (pos < text.size() && code(text[pos]) <= ' ')
            ++pos;
        if (pos >= text.size()) {
            found = false;
            break;
        }
        qsizetype end = pos;
        while (end < text.size()) {
            const unsigned c = code(text[end]);
            if (c == ' ' || c == '\t' || c == '\n' || c == 0)
                break;
            ++end;
            if (minus && c == '-')
                break;
        }
        word = text.mid(pos, end - pos);
        pos = end;
    }
    word = trimBlanks(word);
    return found;
}

template <typename S> bool getWordAsFloat(const S& text, int n, long double& value)
{
    S word;
    const bool found = getWord(text, n, word, false);
    value = found ? NumberText::readFloatPrefix(word) : 0.0L;
    return found;
}

template <typename S> S addBackslash(const S& folder)
{
    if (folder.isEmpty() || code(folder.back()) == '\\' || code(folder.back()) == '/')
        return folder;
    return folder + S(1, '\\');
}

} // namespace

WString::WString() : Description(QStringLiteral("Класс WString")) {}

QByteArray WString::CharToOem(QStringView text)
{
    return AnsiToOem(text);
}
QString WString::OemToChar(QByteArrayView oem)
{
    return OemToAnsi(oem);
}
QByteArray WString::CharToOemBytes(QByteArrayView ansi)
{
    return AnsiToOemBytes(ansi);
}
QByteArray WString::OemToCharBytes(QByteArrayView oem)
{
    return OemToAnsiBytes(oem);
}

QString WString::TrimCrLf(const QString& text)
{
    return trimCrLf(text);
}
QByteArray WString::TrimCrLf(const QByteArray& text)
{
    return trimCrLf(text);
}

long double WString::StrToFloat(const QString& text)
{
    return NumberText::readFloatPrefix(trimBlanks(ReplaceChar(text, QStringLiteral(","), QStringLiteral("."))));
}

long double WString::StrToFloat(const QByteArray& text)
{
    return NumberText::readFloatPrefix(trimBlanks(ReplaceChar(text, QByteArray(","), QByteArray("."))));
}

QString WString::FormatFloat7(long double value)
{
    return NumberText::formatFixed(rounding::halfAwayDecimal(value, 7), 7);
}

QString WString::FloatToStr(long double value)
{
    if (value == 0)
        return QString();
    return trimBlanks(FormatFloat7(value));
}

QString WString::CutTrailingZeros(const QString& text)
{
    return cutTrailingZeros(text);
}
QByteArray WString::CutTrailingZeros(const QByteArray& text)
{
    return cutTrailingZeros(text);
}

QString WString::ReplaceChar(const QString& text, const QString& search, const QString& replacement)
{
    return replaceChar(text, search, replacement);
}
QByteArray WString::ReplaceChar(const QByteArray& text, const QByteArray& search, const QByteArray& replacement)
{
    return replaceChar(text, search, replacement);
}

QString WString::RemoveText(const QString& text, const QString& search)
{
    return removeText(text, search);
}
QByteArray WString::RemoveText(const QByteArray& text, const QByteArray& search)
{
    return removeText(text, search);
}

QString WString::RemoveCharNotInNumber(const QString& text, QChar ch)
{
    return removeCharNotInNumber(text, ch);
}
QByteArray WString::RemoveCharNotInNumber(const QByteArray& text, char ch)
{
    return removeCharNotInNumber(text, ch);
}

QString WString::PadRight(const QString& text, int length)
{
    return padRight(text, length);
}
QByteArray WString::PadRight(const QByteArray& text, int length)
{
    return padRight(text, length);
}

QString WString::PadLeft(const QString& text, int length, const QString& fill)
{
    return padLeft(text, length, fill);
}
QByteArray WString::PadLeft(const QByteArray& text, int length, const QByteArray& fill)
{
    return padLeft(text, length, fill);
}

QString WString::CutAtLineFeed(const QString& text)
{
    return cutAtLineFeed(text);
}
QByteArray WString::CutAtLineFeed(const QByteArray& text)
{
    return cutAtLineFeed(text);
}

bool WString::GetWord(const QString& text, int n, QString& word)
{
    return getWord(text, n, word, false);
}
bool WString::GetWord(const QByteArray& text, int n, QByteArray& word)
{
    return getWord(text, n, word, false);
}
bool WString::GetWordEx(const QString& text, int n, QString& word, bool minus)
{
    return getWord(text, n, word, minus);
}
bool WString::GetWordEx(const QByteArray& text, int n, QByteArray& word, bool minus)
{
    return getWord(text, n, word, minus);
}
bool WString::GetWordAsFloat(const QString& text, int n, long double& value)
{
    return getWordAsFloat(text, n, value);
}
bool WString::GetWordAsFloat(const QByteArray& text, int n, long double& value)
{
    return getWordAsFloat(text, n, value);
}

QString WString::AddBackslash(const QString& folder)
{
    return addBackslash(folder);
}
QByteArray WString::AddBackslash(const QByteArray& folder)
{
    return addBackslash(folder);
}
