#pragma once
// Str::CStr, the system's own string, and the formatter SPrintfL.
//
// CStr is a QString (text inside the program is QString) with the system's
// operations: number texts, trimming, replacement, case change, OEM repair.
// What the system observes of its 8-bit texts is kept:
//   1. Texts order by their bytes in code page 1251 (Str::operator< and
//      friends); that is the key order of every container keyed by CStr.
//      Characters 1251 cannot hold sort after all of its bytes.
//   2. Case change maps character to character; the length never changes.
//   3. Number texts use "." whatever the user's locale.
// Text literals given as const char* are UTF-8, as for QString; single char
// values are bytes of code page 1251.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <locale.h>

#include <type_traits>

namespace Str {

class CStr : public QString {
public:
    CStr() = default;
    CStr(const QString& text) : QString(text) {}
    CStr(QString&& text) noexcept : QString(std::move(text)) {}
    CStr(const char* utf8) : QString(QString::fromUtf8(utf8)) {}
    CStr(const unsigned char* utf8) : CStr(reinterpret_cast<const char*>(utf8)) {}
    // One character; the character 0 gives an empty text.
    CStr(char byte) { *this = byte; }
    CStr(unsigned char byte) : CStr(static_cast<char>(byte)) {}
    CStr(char16_t ch) : CStr(QChar(ch)) {}
    CStr(QChar ch) { *this = ch; }
    // Decimal text of the value (SetUInt with width 20).
    explicit CStr(unsigned int value) { SetUInt(value, 20); }
    CStr(int) = delete; // say CStr(5u) for a number, CStr('5') for a character

    CStr(const CStr&) = default;
    CStr(CStr&&) noexcept = default;
    CStr& operator=(const CStr&) = default;
    CStr& operator=(CStr&&) noexcept = default;
    CStr& operator=(const char* utf8);
    CStr& operator=(char byte);
    CStr& operator=(char16_t ch) { return *this = QChar(ch); }
    CStr& operator=(QChar ch);

    CStr& operator+=(const QString& text);
    CStr& operator+=(const char* utf8);
    CStr& operator+=(char byte);
    CStr& operator+=(char16_t ch) { return *this += QChar(ch); }
    CStr& operator+=(QChar ch);

    // Stored bytes to text and back.
    static CStr fromAnsi(QByteArrayView bytes);
    static CStr fromOem(QByteArrayView bytes);
    QByteArray toAnsi() const;
    QByteArray toOem() const;

    void Clear() { clear(); }

    // The first n characters (the whole text when shorter).
    CStr Left(unsigned n) const;
    // The last n characters; EMPTY when the text is shorter than n.
    CStr Right(unsigned n) const;

    // White space here is blank, tab, line feed and carriage return.
    void Trim();
    void TrimRight();
    void RemoveBlanks(); // blanks only; tabs and line ends stay
    void ReplaceChar(QChar from, QChar to);
    // Left to right, without overlaps; an inserted replacement is never searched again.
    void ReplaceAll(QStringView search, QStringView replacement);
    // Digits with an optional leading sign and at most one separator; trimmed first.
    bool IsNumber(QChar separator) const;

    // width 20: no leading zeros; any other width pads with zeros (the sign counts).
    void SetInt(int value, unsigned width = 20);
    void SetUInt(unsigned value, unsigned width = 20);
    void SetHex(unsigned value); // lower case, no prefix
    // n: 0..14 decimals; 20 as many as fit (15 significant digits) with trailing
    // zeros cut; -m as many as fit, trailing zeros cut, but at least m. Flags below.
    void SetFloat(long double value, int n = 20, unsigned flags = 0);

    void MakeUpper();
    void MakeLower();
    // For a text read as 1251 whose bytes really are OEM 866: re-reads those bytes as OEM.
    void OemToChar();
};

// SetFloat flags.
enum : unsigned {
    EmptyZero = 0x100,  // the value 0 gives an empty text
    EmptyOne = 0x200,   // the value 1 gives an empty text
    KeepPoint = 0x400,  // keep a decimal point left at the end
    GroupDigits = 0x800 // blanks between groups of three integer digits
};

// Byte order of the 1251 texts: negative, 0 or positive.
int compare(QStringView a, QStringView b);

// Order of a CStr against a CStr or a QString: always the byte order.
template <typename A, typename B>
concept ByteOrdered = (std::is_same_v<A, CStr> ||
                       std::is_same_v<B, CStr>)&&std::is_base_of_v<QString, A>&& std::is_base_of_v<QString, B>;
template <typename A, typename B>
requires ByteOrdered<A, B>
bool operator<(const A& a, const B& b)
{
    return compare(a, b) < 0;
}
template <typename A, typename B>
requires ByteOrdered<A, B>
bool operator>(const A& a, const B& b)
{
    return compare(a, b) > 0;
}
template <typename A, typename B>
requires ByteOrdered<A, B>
bool operator<=(const A& a, const B& b)
{
    return compare(a, b) <= 0;
}
template <typename A, typename B>
requires ByteOrdered<A, B>
bool operator>=(const A& a, const B& b)
{
    return compare(a, b) >= 0;
}

CStr operator+(const CStr& a, const CStr& b);
CStr operator+(const CStr& a, const QString& b);
CStr operator+(const QString& a, const CStr& b);
CStr operator+(const CStr& a, const char* utf8);
CStr operator+(const char* utf8, const CStr& b);
CStr operator+(const CStr& a, char byte);
CStr operator+(const CStr& a, char16_t ch);
CStr operator+(const CStr& a, QChar ch);

CStr TrimCopy(const CStr& text);
CStr UpperCase(const CStr& text);
// Whether a and b are the same texts once both are case-mapped as by
// MakeUpper (upper) or MakeLower, and also trimmed as by Trim; nothing is copied.
bool SameCase(QStringView a, QStringView b, bool upper);
bool SameTrimmedCase(QStringView a, QStringView b, bool upper);
CStr IntToStr(int value, unsigned width = 20);
CStr UIntToStr(unsigned value, unsigned width = 20);
CStr FloatToStr(long double value, int n = 20, unsigned flags = 0);
CStr FloatToStr2(long double value, int n = 20, unsigned flags = 0);

// The "C" locale: number texts with "." whatever the user's locale.
locale_t cLocale();

// The format with "L" before every floating conversion (e f g E G, and a A F),
// so that each reads a long double; an "l" there becomes "L". "%%" is kept.
QByteArray longDoubleFormat(QByteArrayView format);

namespace detail {
QString formatL(const char* format, ...);

inline QByteArray hold(const QString& text)
{
    return text.toUtf8();
}
inline const char* hold(const char* utf8)
{
    return utf8;
}
inline const void* hold(const void* pointer)
{
    return pointer;
}
template <typename T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T>
auto hold(T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return static_cast<long double>(value);
    else if constexpr (std::is_enum_v<T>)
        return static_cast<std::underlying_type_t<T>>(value);
    else
        return value;
}
inline const char* pass(const QByteArray& bytes)
{
    return bytes.constData();
}
template <typename T> T pass(T value)
{
    return value;
}
} // namespace detail

// printf-style formatting in the "C" locale, every floating conversion reading
// a long double (floating arguments are passed as long double). Text arguments:
// QString/CStr, or const char* in UTF-8; a %s width counts UTF-8 bytes.
template <typename... Args> QString SPrintfL(const char* format, const Args&... args)
{
    return detail::formatL(longDoubleFormat(format).constData(), detail::pass(detail::hold(args))...);
}

} // namespace Str

using Str::SPrintfL;
