#pragma once
// The .dbf file format: parsing and writing the header and field descriptors,
// and reading and writing single field values in a record.
//
// May call: nothing but Qt Core. Every length read from a file is checked
// against the bytes actually present before it is used.
//
// File layout (all numbers little-endian):
//
//   offset  size  meaning
//   0       1     version (0x03 dBASE III, 0x83/0x8B with memo, 0x04 dBASE IV, 0x30 FoxPro ...)
//   1       3     date of last update: year - 1900, month, day
//   4       4     number of records, deleted ones included
//   8       2     header length: 32 + 32 * fields + 1 (+ any extra bytes before the records)
//   10      2     record length: 1 (deletion flag) + sum of field widths
//   12      2     reserved
//   14      1     incomplete-transaction flag
//   15      1     encryption flag
//   16      12    reserved for multi-user use
//   28      1     production-index flag: non-zero when an .mdx belongs to the table
//   29      1     language driver
//   30      2     reserved
//   32      32*n  field descriptors:
//                   0   11  name, NUL padded
//                   11  1   type letter: C N F D L (M B G and others are kept as raw bytes)
//                   12  4   (data address, unused)
//                   16  1   width
//                   17  1   decimals
//                   18  14  reserved
//   32+32n  1     0x0D, end of the descriptors
//   header  rec*n records: flag byte (' ' live, '*' deleted) then the fields in order
//   end     1     0x1A end-of-file mark (optional when reading)

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>

namespace dbf {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kHeaderTerminator = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr char kLiveFlag = ' ';
constexpr char kDeletedFlag = '*';
constexpr int kMaxNameLength = 10;
constexpr int kMaxRecordLength = 65535;
constexpr int kOffsetRecordCount = 4;
constexpr int kOffsetProductionIndex = 28;
constexpr int kOffsetLanguageDriver = 29;

// Little-endian numbers of the header.
inline quint16 readU16(const char* p)
{
    return quint16(quint8(p[0]) | (quint8(p[1]) << 8));
}
inline quint32 readU32(const char* p)
{
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16) |
           (quint32(quint8(p[3])) << 24);
}
inline void writeU16(char* p, quint32 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}
inline void writeU32(char* p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

enum class DataType { String, Float, Date, Boolean, Other };

// One field as the descriptor gives it, plus its offset in the record.
struct FieldDef {
    QString name; // as stored (ASCII)
    char type = 'C';
    int width = 0;
    int decimals = 0;
    int offset = 0; // from the start of the record (the flag byte is offset 0)

    DataType dataType() const;
    bool isNumeric() const { return type == 'N' || type == 'F'; }
    // A memo field: the number of its block in the .dbt (never written here).
    bool isMemo() const { return type == 'M'; }
};

// The parsed header of a table.
struct Header {
    quint8 version = 0x03;
    QDate lastUpdate;
    quint32 recordCount = 0;
    int headerLength = 0;
    int recordLength = 0;
    quint8 productionIndex = 0;
    quint8 languageDriver = 0;
    QList<FieldDef> fields;

    // Index of the field of that name (ASCII letters compared without case), or -1.
    int indexOf(QByteArrayView name) const;
    qint64 dataEnd() const { return qint64(headerLength) + qint64(recordCount) * recordLength; }
};

// Parses the header bytes of a file of fileSize bytes. On failure returns nullopt
// and a reason in *error (the caller adds the file name).
std::optional<Header> parseHeader(QByteArrayView bytes, qint64 fileSize, QString* error);

// Header length announced by the first 32 bytes, or -1 when fewer are given.
int announcedHeaderLength(QByteArrayView first32);

// Writes a complete header (fixed part, descriptors, terminator) for the fields.
// Offsets and the record length are computed here; header.fields' offsets are ignored.
QByteArray buildHeader(const Header& header);

// The 32 fixed bytes only (used to rewrite record count and date).
QByteArray buildFixedHeader(const Header& header);

// Lays out offsets and the record length of a field list. False when a width is
// invalid or the record would exceed the format's 65535 bytes (reason in *error).
bool layoutFields(QList<FieldDef>& fields, int* recordLength, QString* error);

// A valid field name: 1 to 10 characters, an ASCII letter first, then letters, digits, '_'.
bool isValidFieldName(QStringView name);

// Values in a record: the stored bytes without trailing blanks (eight at a time).
inline QByteArrayView trimmedView(const char* data, int width)
{
    constexpr quint64 kBlanks = 0x2020202020202020ull;
    while (width >= 8) {
        quint64 word;
        std::memcpy(&word, data + width - 8, 8);
        if (word != kBlanks)
            break;
        width -= 8;
    }
    while (width > 0 && data[width - 1] == ' ')
        --width;
    return QByteArrayView(data, width);
}
bool isBlank(const char* data, int width);

// Numbers: blanks read as 0; "." as separator; the text is right-aligned on write.
double parseNumber(QByteArrayView text, bool* ok = nullptr);
// Formats value with the field's decimals into width bytes; false when it does not fit.
bool formatNumber(double value, int width, int decimals, char* out);

// Dates: "YYYYMMDD"; blank or invalid gives a null date.
QDate parseDate(QByteArrayView text);
void formatDate(const QDate& date, char* out); // 8 bytes, blanks for a null date

// Logicals: T t Y y true, F f N n false, anything else unknown (nullopt).
std::optional<bool> parseLogical(char c);

// Stores bytes into a field: truncated to the width, padded with blanks.
void storeBytes(QByteArrayView value, char* out, int width);

} // namespace dbf
