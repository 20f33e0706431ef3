/*
 * Implements the string's editing, case mapping, ordering and number texts on top of QString, with
 * CodePage converting to and from bytes. Ordering and case mapping go character by character
 * through the 1251 byte lookup. The number setters build a printf format, send it through SPrintfL
 * to detail::formatL, and replace the old text with the result. Free functions such as TrimCopy
 * and FloatToStr work on a CStr of their own and leave their arguments unchanged.
 */
#include "core/CStr.h"

#include "platform/base/CodePage.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace Str {
namespace {

bool isWhite(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r';
}

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

QChar ansiQChar(char byte)
{
    // char may be signed, so without the cast a byte such as 0xE0 would become a negative number.
    return QChar(CodePage::ansiChar(static_cast<unsigned char>(byte)));
}

// Sort weight of a character: its 1251 byte, or past every byte when it has none.
int weight(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80)
        return u;
    const int byte = CodePage::ansiByte(u);
    return byte >= 0 ? byte : 0x100 + u;
}

// Character-to-character case mapping that stays within code page 1251.
QChar mappedCase(QChar ch, bool upper)
{
    const QChar mapped = upper ? ch.toUpper() : ch.toLower();
    // The new case is taken when it has a 1251 byte or when ch has none. The micro sign U+00B5 is
    // byte 0xB5, but its upper case is the Greek U+039C, which 1251 lacks, so it stays as it is.
    if (mapped != ch && (CodePage::ansiByte(mapped.unicode()) >= 0 || CodePage::ansiByte(ch.unicode()) < 0))
        return mapped;
    return ch;
}

void mapCase(QString& text, bool upper)
{
    for (QChar& ch : text)
        ch = mappedCase(ch, upper);
}

QStringView trimmed(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isWhite(text[end - 1]))
        --end;
    qsizetype start = 0;
    while (start < end && isWhite(text[start]))
        ++start;
    return text.sliced(start, end - start);
}

// Keeps the user's locale away from number texts for the lifetime of the object.
class CLocaleScope {
public:
    // uselocale affects the calling thread only and returns the locale it replaces, which the
    // destructor puts back.
    CLocaleScope() : m_previous(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

} // namespace

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

// The first differing character decides by weight: "ё" (byte 0xB8) sorts before "а" (0xE0),
// although its Unicode value is higher. When one text is the start of the other, the shorter comes
// first.
int compare(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return weight(a[i]) - weight(b[i]);
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

CStr& CStr::operator=(const char* utf8)
{
    QString::operator=(QString::fromUtf8(utf8));
    return *this;
}

CStr& CStr::operator=(char byte)
{
    if (byte == 0)
        clear();
    else
        QString::operator=(ansiQChar(byte));
    return *this;
}

CStr& CStr::operator=(QChar ch)
{
    if (ch.isNull())
        clear();
    else
        QString::operator=(ch);
    return *this;
}

CStr& CStr::operator+=(const QString& text)
{
    append(text);
    return *this;
}

CStr& CStr::operator+=(const char* utf8)
{
    append(QString::fromUtf8(utf8));
    return *this;
}

CStr& CStr::operator+=(char byte)
{
    if (byte != 0)
        append(ansiQChar(byte));
    return *this;
}

CStr& CStr::operator+=(QChar ch)
{
    if (!ch.isNull())
        append(ch);
    return *this;
}

CStr CStr::fromAnsi(QByteArrayView bytes)
{
    return CodePage::fromAnsi(bytes);
}

CStr CStr::fromOem(QByteArrayView bytes)
{
    return CodePage::fromOem(bytes);
}

QByteArray CStr::toAnsi() const
{
    return CodePage::toAnsi(*this);
}

QByteArray CStr::toOem() const
{
    return CodePage::toOem(*this);
}

CStr CStr::Left(unsigned n) const
{
    return n >= static_cast<unsigned>(size()) ? *this : CStr(left(n));
}

// Asking for exactly size() characters gives the whole text; Right(4) of "abc" is empty, whereas
// Left(4) is "abc".
CStr CStr::Right(unsigned n) const
{
    return n > static_cast<unsigned>(size()) ? CStr() : CStr(right(n));
}

void CStr::Trim()
{
    // Cutting the end first empties an all-white text, so the scan from the front then stops at
    // once.
    TrimRight();
    qsizetype start = 0;
    while (start < size() && isWhite(at(start)))
        ++start;
    remove(0, start);
}

void CStr::TrimRight()
{
    qsizetype end = size();
    while (end > 0 && isWhite(at(end - 1)))
        --end;
    truncate(end);
}

void CStr::RemoveBlanks()
{
    remove(u' ');
}

void CStr::ReplaceChar(QChar from, QChar to)
{
    replace(from, to);
}

void CStr::ReplaceAll(QStringView search, QStringView replacement)
{
    // An empty search text would match without moving from forward, and the loop would not end.
    if (search.isEmpty() || size() < search.size())
        return;
    // The result is built apart, so search and replacement may be views into this very text.
    // Replacing "aa" by "b" in "aaa" gives "ba".
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = QStringView(*this).indexOf(search, from);
        if (hit < 0)
            break;
        out.append(QStringView(*this).mid(from, hit - from));
        out.append(replacement);
        from = hit + search.size();
    }
    if (from == 0)
        return;
    out.append(QStringView(*this).mid(from));
    QString::operator=(std::move(out));
}

bool CStr::IsNumber(QChar separator) const
{
    CStr text = TrimCopy(*this);
    if (text.isEmpty())
        return false;
    // A lone separator passes but a lone sign does not; the loop below starts at index 1 and would
    // not catch it.
    if (text.size() == 1)
        return isDigit(text[0]) || text[0] == separator;
    const QChar first = text[0];
    if (!isDigit(first) && first != u'-' && first != u'+' && first != separator)
        return false;
    int separators = first == separator ? 1 : 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == separator) {
            if (++separators > 1)
                return false;
        } else if (!isDigit(text[i])) {
            return false;
        }
    }
    return true;
}

// The inner call builds the format: width 5 gives "%05d", so -42 becomes "-0042".
void CStr::SetInt(int value, unsigned width)
{
    if (width == 20)
        *this = SPrintfL("%d", value);
    else
        *this = SPrintfL(SPrintfL("%%0%ud", width).toLatin1().constData(), value);
}

void CStr::SetUInt(unsigned value, unsigned width)
{
    if (width == 20)
        *this = SPrintfL("%u", value);
    else
        *this = SPrintfL(SPrintfL("%%0%uu", width).toLatin1().constData(), value);
}

void CStr::SetHex(unsigned value)
{
    *this = SPrintfL("%x", value);
}

void CStr::SetFloat(long double value, int n, unsigned flags)
{
    // The test is on the value before rounding: with EmptyZero and n = 2, 0 gives an empty text
    // but 0.001 gives "0.00".
    if ((value == 0 && (flags & EmptyZero)) || (value == 1 && (flags & EmptyOne))) {
        clear();
        return;
    }

    // Integer digits, counted exactly; inf and nan count as too many for decimals.
    const long double whole = std::fabs(std::trunc(value));
    // The count stops at 31, which ends the loop for infinity. NaN would fail the comparison at
    // once, so it starts at 31.
    int digits = std::isnan(whole) ? 31 : 1;
    for (long double limit = 10; digits < 31 && whole >= limit; limit *= 10)
        ++digits;
    // Decimals left of the 15 significant digits: 1234.5 has 4 integer digits, so room is 11. It
    // goes negative from 16 digits on, and k then becomes 0.
    const int room = 15 - digits;

    bool cutZeros = false;
    int atLeast = 0;
    int k = n;
    if (n == 20) {
        k = room;
        cutZeros = true;
    } else if (n < 0) {
        k = room;
        atLeast = -n;
    }
    k = std::min(k, 14);
    k = room < 0 ? 0 : std::min(k, room);

    QString text;
    if (k == 0 && (flags & KeepPoint))
        text = SPrintfL("%.0Lf.", value);
    else
        text = SPrintfL(SPrintfL("%%.%uLf", static_cast<unsigned>(k)).toLatin1().constData(), value);

    const qsizetype point = text.indexOf(u'.');
    // 1234.5 is printed with 11 decimals; n = 20 cuts that to "1234.5", while n = -2 stops at
    // "1234.50". The second loop pads with zeros when room allowed fewer decimals than atLeast.
    if ((cutZeros || atLeast >= 1) && point >= 0) {
        const qsizetype keep = cutZeros ? 0 : atLeast;
        qsizetype end = text.size();
        while (end - point - 1 > keep && text[end - 1] == u'0')
            --end;
        text.truncate(end);
        while (text.size() - point - 1 < keep)
            text.append(u'0');
    }
    // Cutting every decimal of 12.000 leaves "12.", so the point goes here unless KeepPoint is
    // set.
    if (!(flags & KeepPoint) && text.endsWith(u'.'))
        text.chop(1);

    if ((flags & GroupDigits) && text.size() >= 4) {
        qsizetype end = text.indexOf(u'.');
        if (end < 0)
            end = text.size();
        const qsizetype first = text.startsWith(u'-') ? 1 : 0; // no blank after a minus sign
        // Working from right to left keeps the remaining positions valid: 1234567.5 gets blanks at
        // 4 and then 1, giving "1 234 567.5".
        for (qsizetype at = end - 3; at > first; at -= 3)
            text.insert(at, u' ');
    }
    QString::operator=(std::move(text));
}

void CStr::MakeUpper()
{
    mapCase(*this, true);
}

void CStr::MakeLower()
{
    mapCase(*this, false);
}

void CStr::OemToChar()
{
    if (!isEmpty())
        QString::operator=(CodePage::fromAnsi(CodePage::oemToAnsi(CodePage::toAnsi(*this))));
}

CStr operator+(const CStr& a, const CStr& b)
{
    // The cast selects the QString overload; without it this operator would call itself without
    // end.
    return operator+(a, static_cast<const QString&>(b));
}

CStr operator+(const CStr& a, const QString& b)
{
    CStr out = a;
    out += b;
    return out;
}

CStr operator+(const QString& a, const CStr& b)
{
    return operator+(CStr(a), b);
}

CStr operator+(const char* utf8, const CStr& b)
{
    return operator+(CStr(utf8), b);
}

CStr operator+(const CStr& a, const char* utf8)
{
    CStr out = a;
    out += utf8;
    return out;
}

CStr operator+(const CStr& a, char byte)
{
    CStr out = a;
    out += byte;
    return out;
}

CStr operator+(const CStr& a, char16_t ch)
{
    return a + QChar(ch);
}

CStr operator+(const CStr& a, QChar ch)
{
    CStr out = a;
    out += ch;
    return out;
}

bool SameCase(QStringView a, QStringView b, bool upper)
{
    // Case mapping is one character to one, so texts of different length cannot match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && mappedCase(a[i], upper) != mappedCase(b[i], upper))
            return false;
    }
    return true;
}

bool SameTrimmedCase(QStringView a, QStringView b, bool upper)
{
    return SameCase(trimmed(a), trimmed(b), upper);
}

CStr TrimCopy(const CStr& text)
{
    CStr out = text;
    out.Trim();
    return out;
}

CStr UpperCase(const CStr& text)
{
    CStr out = text;
    out.MakeUpper();
    return out;
}

CStr IntToStr(int value, unsigned width)
{
    CStr out;
    out.SetInt(value, width);
    return out;
}

CStr UIntToStr(unsigned value, unsigned width)
{
    CStr out;
    out.SetUInt(value, width);
    return out;
}

CStr FloatToStr(long double value, int n, unsigned flags)
{
    CStr out;
    out.SetFloat(value, n, flags);
    return out;
}

CStr FloatToStr2(long double value, int n, unsigned flags)
{
    return FloatToStr(value, n, flags);
}

QByteArray longDoubleFormat(QByteArrayView format)
{
    QByteArray out = format.toByteArray();
    qsizetype pos = 0;
    for (;;) {
        const qsizetype percent = out.indexOf('%', pos);
        if (percent < 0 || percent + 1 >= out.size())
            break;
        qsizetype i = percent + 1;
        for (; i < out.size(); ++i) {
            const char c = out[i];
            // A conversion that reads no floating value ends the scan, so the "f" after the "%d"
            // in "%d feet" is left alone.
            if (QByteArrayView("%Xcdinpsuxo").contains(c))
                break;
            if (QByteArrayView("efgEGaAF").contains(c)) {
                // "%lf" becomes "%Lf" in place, and "%.2f" becomes "%.2Lf". After an insertion i
                // follows the shifted letter, so the next search starts behind it.
                if (out[i - 1] == 'l')
                    out[i - 1] = 'L';
                else if (out[i - 1] != 'L')
                    out.insert(i++, 'L');
                break;
            }
        }
        pos = i + 1;
    }
    return out;
}

namespace detail {

QString formatL(const char* format, ...)
{
    CLocaleScope cLocaleNumbers;
    char small[128];
    va_list args;
    va_start(args, format);
    // The result is the length the whole text needs, even when small cut it off. 127 bytes still
    // fit; 128 leave no place for the closing zero.
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0)
        return QString();
    if (static_cast<size_t>(length) < sizeof small)
        return QString::fromUtf8(small, length);
    QByteArray big(length + 1, Qt::Uninitialized);
    // The first pass used up args, so it must be started again before the second.
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    return QString::fromUtf8(big.constData(), length);
}

} // namespace detail

} // namespace Str
