/*
 * Translates between the bytes of a table file and C++ values: the header with its field
 * descriptors, and the text forms of numbers, dates, logicals and strings. parseHeader checks the
 * lengths and each descriptor before it returns a Header; buildHeader goes the other way and
 * derives the lengths from the fields. Field offsets count from 1, because byte 0 of a record is
 * its deletion mark. Bad input is reported through return values and optional error texts, not by
 * exceptions.
 */
#include "platform/dbf/DbfFormat.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace dbf {
namespace {

bool asciiEqualNoCase(QByteArrayView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char c = a[i];
        char16_t d = b[i].unicode();
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
        if (d >= 'a' && d <= 'z')
            d = char16_t(d - 32);
        // Through quint8, since a plain char may be negative and would widen to a different code
        // unit.
        if (char16_t(quint8(c)) != d)
            return false;
    }
    return true;
}

// Shared by parseHeader and layoutFields, so a layout accepted for writing passes the same width
// rules when read back.
bool validWidth(char type, int width, int decimals, QString* error, const QString& name)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("field %1: %2").arg(name, why);
        return false;
    };
    if (width <= 0 || width > 255)
        return fail(QStringLiteral("bad width %1").arg(width));
    switch (type) {
    case 'D':
        if (width != 8)
            return fail(QStringLiteral("date width %1").arg(width));
        break;
    case 'L':
        if (width != 1)
            return fail(QStringLiteral("logical width %1").arg(width));
        break;
    case 'N':
    case 'F':
        // Decimals must leave room for the point: width 5 admits at most 4.
        if (width > 32 || decimals < 0 || (decimals > 0 && decimals >= width))
            return fail(QStringLiteral("numeric width %1.%2").arg(width).arg(decimals));
        break;
    default:
        break;
    }
    return true;
}

} // namespace

DataType FieldDef::dataType() const
{
    switch (type) {
    case 'C':
        return DataType::String;
    case 'N':
    case 'F':
        return DataType::Float;
    case 'D':
        return DataType::Date;
    case 'L':
        return DataType::Boolean;
    default:
        return DataType::Other;
    }
}

// ASCII case is ignored. parseHeader does not refuse duplicate names; the first match wins.
int Header::indexOf(QByteArrayView name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (asciiEqualNoCase(name, fields[i].name))
            return i;
    return -1;
}

// Tells a caller how many bytes to load before parseHeader, which needs the whole header in its
// buffer. The value is not checked here, except that a short input gives -1.
int announcedHeaderLength(QByteArrayView first32)
{
    if (first32.size() < kHeaderSize)
        return -1;
    return readU16(first32.data() + 8);
}

std::optional<Header> parseHeader(QByteArrayView bytes, qint64 fileSize, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<Header> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (bytes.size() < kHeaderSize || fileSize < kHeaderSize)
        return fail(QStringLiteral("file too short for a header"));
    const char* p = bytes.data();
    Header h;
    h.version = quint8(p[0]);
    const int year = 1900 + quint8(p[1]);
    h.lastUpdate = QDate(year, quint8(p[2]), quint8(p[3])); // invalid stays null-like
    h.recordCount = readU32(p + kOffsetRecordCount);
    h.headerLength = readU16(p + 8);
    h.recordLength = readU16(p + 10);
    h.productionIndex = quint8(p[kOffsetProductionIndex]);
    h.languageDriver = quint8(p[kOffsetLanguageDriver]);

    if (h.headerLength < kHeaderSize + kDescriptorSize + 1)
        return fail(QStringLiteral("header length %1 too small").arg(h.headerLength));
    // bytes may hold just the start of the file, so both sizes are checked; reads below
    // headerLength then stay inside the buffer.
    if (h.headerLength > fileSize || h.headerLength > bytes.size())
        return fail(QStringLiteral("header length %1 beyond the end of the file").arg(h.headerLength));
    if (h.recordLength < 2)
        return fail(QStringLiteral("record length %1 too small").arg(h.recordLength));

    int pos = kHeaderSize;
    // pos walks the descriptors while offset walks the record. Widths 8 and 10 get offsets 1 and
    // 9, and offset ends at 19, the least record length that holds them.
    int offset = 1;
    while (pos + kDescriptorSize <= h.headerLength && p[pos] != kHeaderTerminator) {
        const char* d = p + pos;
        int nameLen = 0;
        // A name that fills all 11 bytes has no closing zero.
        while (nameLen < 11 && d[nameLen] != 0)
            ++nameLen;
        if (nameLen == 0)
            return fail(QStringLiteral("field %1 has no name").arg(h.fields.size() + 1));
        FieldDef f;
        for (int i = 0; i < nameLen; ++i) {
            const quint8 c = quint8(d[i]);
            // Looser than isValidFieldName: any printable ASCII character but the space is
            // accepted in an existing file.
            if (c <= 0x20 || c >= 0x7F)
                return fail(QStringLiteral("field %1 has a bad name").arg(h.fields.size() + 1));
            f.name.append(QChar(c));
        }
        f.type = d[11];
        if (f.type < 'A' || f.type > 'Z')
            return fail(QStringLiteral("field %1: bad type byte %2").arg(f.name).arg(quint8(d[11])));
        f.width = quint8(d[16]);
        f.decimals = f.isNumeric() ? quint8(d[17]) : 0;
        QString why;
        if (!validWidth(f.type, f.width, f.decimals, &why, f.name))
            return fail(why);
        f.offset = offset;
        offset += f.width;
        h.fields.append(f);
        pos += kDescriptorSize;
    }
    // The loop also stops when no full descriptor fits, so the terminator itself has to be
    // confirmed. Bytes between it and headerLength are ignored.
    if (pos >= h.headerLength || p[pos] != kHeaderTerminator)
        return fail(QStringLiteral("field descriptors not terminated"));
    if (h.fields.isEmpty())
        return fail(QStringLiteral("no fields"));
    // A record longer than its fields is accepted; only a shorter one is refused.
    if (offset > h.recordLength)
        return fail(QStringLiteral("record length %1 shorter than the fields (%2)").arg(h.recordLength).arg(offset));
    if (h.dataEnd() > fileSize)
        return fail(QStringLiteral("record count %1 past the end of the file").arg(h.recordCount));
    return h;
}

// Assigns offsets in list order. On failure the fields before the bad one already have new
// offsets, while recordLength is left untouched.
bool layoutFields(QList<FieldDef>& fields, int* recordLength, QString* error)
{
    int offset = 1;
    for (FieldDef& f : fields) {
        if (!validWidth(f.type, f.width, f.decimals, error, f.name))
            return false;
        f.offset = offset;
        offset += f.width;
        if (offset > kMaxRecordLength) {
            if (error)
                *error = QStringLiteral("record length %1 exceeds %2").arg(offset).arg(kMaxRecordLength);
            return false;
        }
    }
    if (recordLength)
        *recordLength = offset;
    return true;
}

// Writes the lengths exactly as given in h; buildHeader is the one that computes them.
QByteArray buildFixedHeader(const Header& h)
{
    QByteArray out(kHeaderSize, '\0');
    char* p = out.data();
    p[0] = char(h.version);
    const QDate d = h.lastUpdate.isValid() ? h.lastUpdate : QDate::currentDate();
    // The year is one byte counted from 1900, as parseHeader reads it: 2024 is stored as 124.
    p[1] = char((d.year() - 1900) & 0xFF);
    p[2] = char(d.month());
    p[3] = char(d.day());
    writeU32(p + kOffsetRecordCount, h.recordCount);
    writeU16(p + 8, quint32(h.headerLength));
    writeU16(p + 10, quint32(h.recordLength));
    p[kOffsetProductionIndex] = char(h.productionIndex);
    p[kOffsetLanguageDriver] = char(h.languageDriver);
    return out;
}

QByteArray buildHeader(const Header& header)
{
    // Works on a copy, so the caller's own headerLength and recordLength are neither used nor
    // updated.
    Header h = header;
    h.headerLength = kHeaderSize + kDescriptorSize * int(h.fields.size()) + 1;
    int recLen = 1;
    for (const FieldDef& f : h.fields)
        recLen += f.width;
    h.recordLength = recLen;
    QByteArray out = buildFixedHeader(h);
    for (const FieldDef& f : h.fields) {
        char d[kDescriptorSize] = {};
        const QByteArray name = f.name.toLatin1().left(11);
        std::memcpy(d, name.constData(), size_t(name.size()));
        d[11] = f.type;
        d[16] = char(f.width);
        d[17] = char(f.decimals);
        out.append(d, kDescriptorSize);
    }
    out.append(kHeaderTerminator);
    return out;
}

bool isValidFieldName(QStringView name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength)
        return false;
    auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (!letter(name[0]))
        return false;
    for (QChar c : name.mid(1))
        if (!letter(c) && !(c >= u'0' && c <= u'9') && c != u'_')
            return false;
    return true;
}

bool isBlank(const char* data, int width)
{
    for (int i = 0; i < width; ++i)
        if (data[i] != ' ')
            return false;
    return true;
}

// A blank field is a valid 0.0, with ok true. Anything left over after the number, such as an
// inner space, makes the whole text fail.
double parseNumber(QByteArrayView text, bool* ok)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\0'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\0'))
        --e;
    if (ok)
        *ok = true;
    if (b == e)
        return 0.0;
    // std::from_chars does not accept a leading plus sign.
    if (text[b] == '+')
        ++b;
    double v = 0.0;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    auto r = std::from_chars(first, last, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != last) {
        if (ok)
            *ok = false;
        return 0.0;
    }
    return v;
}

// Rounds the decimal digits rather than the binary value: 1.005 with 2 decimals has the digits
// 1005, keeps three, sees the 5 and gives 1.01, although the stored double lies slightly below
// 1.005. Returns false when the result does not fit the width; out is written only after the last
// such check.
bool formatNumber(double value, int width, int decimals, char* out)
{
    // The shortest decimal form of the value, rounded half away from zero.
    char shortest[400];
    const auto r = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
    if (r.ec != std::errc())
        return false;
    const char* p = shortest;
    const bool negative = p < r.ptr && *p == '-';
    if (negative)
        ++p;
    decimals = std::max(decimals, 0);
    // The digits without the dot, then as many zeros as the decimals need.
    char digits[sizeof shortest + 260];
    int count = 0;
    int intLen = -1;
    for (; p < r.ptr; ++p) {
        if (*p == '.')
            intLen = count;
        else
            digits[count++] = *p;
    }
    if (intLen < 0)
        intLen = count;
    const int keep = intLen + decimals;
    // One more digit than keep is needed, for the carry slot put in front below.
    if (keep + 1 > int(sizeof digits) || intLen > width)
        return false;
    const bool roundUp = count > keep && digits[keep] >= '5';
    for (int i = count; i < keep; ++i)
        digits[i] = '0';
    int first = 1; // digits[0] is free for a carry
    std::memmove(digits + 1, digits, size_t(keep));
    digits[0] = '0';
    if (roundUp) {
        // The carry runs left through the nines. For 9.99 with 1 decimal the digits 099 become
        // 100, the spare front digit comes into use and the result is 10.0.
        int i = keep;
        for (; i >= 1 && digits[i] == '9'; --i)
            digits[i] = '0';
        ++digits[i];
        if (i == 0)
            first = 0;
    }
    const int intDigits = intLen + (1 - first);
    // Assembled right to left: fraction, dot, integer part, sign.
    char text[sizeof digits + 4];
    int len = 0;
    const char* integer = digits + first;
    if (intDigits == 0)
        text[len++] = '0';
    else
        for (int i = 0; i < intDigits; ++i)
            text[len++] = integer[i];
    if (decimals > 0) {
        text[len++] = '.';
        for (int i = 0; i < decimals; ++i)
            text[len++] = integer[intDigits + i];
    }
    // A value rounded to zero loses its sign: -0.004 with 2 decimals becomes 0.00.
    bool zero = true;
    for (int i = 0; i < len && zero; ++i)
        zero = text[i] == '0' || text[i] == '.';
    const int sign = negative && !zero ? 1 : 0;
    if (len + sign > width)
        return false;
    // Right-aligned, with the sign directly before the digits: -1.5 with width 8 and 2 decimals is
    // three spaces, then -1.50.
    std::memset(out, ' ', size_t(width - len - sign));
    if (sign)
        out[width - len - 1] = '-';
    std::memcpy(out + (width - len), text, size_t(len));
    return true;
}

// Needs eight digits in the order year, month, day; later characters are ignored. Blanks give a
// null date, and an impossible day such as 20240230 gives an invalid one.
QDate parseDate(QByteArrayView text)
{
    if (text.size() < 8)
        return {};
    int v[3] = {0, 0, 0};
    const int lens[3] = {4, 2, 2};
    int pos = 0;
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < lens[k]; ++i, ++pos) {
            const char c = text[pos];
            if (c < '0' || c > '9')
                return {};
            v[k] = v[k] * 10 + (c - '0');
        }
    }
    return QDate(v[0], v[1], v[2]);
}

void formatDate(const QDate& date, char* out)
{
    // Dates that do not fit four year digits are written as blanks, which parseDate reads back as
    // no date.
    if (!date.isValid() || date.year() < 0 || date.year() > 9999) {
        std::memset(out, ' ', 8);
        return;
    }
    const QByteArray s = date.toString(u"yyyyMMdd").toLatin1();
    std::memcpy(out, s.constData(), 8);
}

// A blank or any other character gives nullopt, which keeps an unset logical apart from false.
std::optional<bool> parseLogical(char c)
{
    switch (c) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return false;
    default:
        return std::nullopt;
    }
}

// Left-aligned and padded with spaces; a longer value is cut at width without notice to the
// caller.
void storeBytes(QByteArrayView value, char* out, int width)
{
    const int n = int(std::min<qsizetype>(value.size(), width));
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0)
        std::memcpy(out, value.data(), size_t(n));
    if (n < width)
        std::memset(out + n, ' ', size_t(width - n));
}

} // namespace dbf
