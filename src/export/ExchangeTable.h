#pragma once
// The rows of an exchange table written and rewritten straight in its file.
//
// 1. ExchangeTableWriter appends records to an empty table made by
//    WDbfFileO::CreateFromTemplate; the header's record count and the end
//    byte 0x1A are written by Close, so a table closed is whole.
// 2. RewriteRecords changes records in place, in file order.
// 3. Offsets and widths are the header's; records are the raw bytes of the
//    format (flag byte first). Qt Core only.

#include "platform/dbf/DbfFormat.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace ImpEx {

class ExchangeTableWriter {
public:
    // False when the file is no table (the reason in Error()).
    bool Open(const QString& path);
    const dbf::Header& Header() const { return m_header; }
    // The field's index, -1 when the table has none (names without letter case).
    int Field(QByteArrayView name) const { return m_header.indexOf(name); }
    // A new record, blank, to fill at the fields' offsets.
    char* NewRecord();
    void Post();
    qint64 Count() const { return m_count; }
    // Writes what is buffered, the count and the end byte; false on an I/O error.
    bool Close();
    const QString& Error() const { return m_error; }
    // Open and Close that throw ELocException with the reason instead.
    void OpenOrThrow(const QString& path);
    void CloseOrThrow();

private:
    bool flush();

    QFile m_file;
    dbf::Header m_header;
    QByteArray m_buffer;
    int m_used = 0;
    qint64 m_count = 0;
    QString m_error;
};

// Calls fn for every record of the table in file order and writes it back.
bool RewriteRecords(const QString& path, const std::function<void(char* record, const dbf::Header& header)>& fn,
                    QString* error = nullptr);

// Sets a field of a record: the bytes cut or padded with blanks to its width.
void SetField(char* record, const dbf::FieldDef& field, QByteArrayView value);
inline QByteArrayView FieldBytes(const char* record, const dbf::FieldDef& field)
{
    return QByteArrayView(record + field.offset, field.width);
}

} // namespace ImpEx
