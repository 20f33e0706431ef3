#pragma once
// Writes a new dBASE table of a declared layout through the engine: creates
// the file, opens it exclusively and appends records one at a time.
//
// Fields are addressed by their index in the layout; a name the layout lacks
// gives -1, and writes to -1 are ignored, so one writer serves layouts with and
// without the optional fields.

#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace basegen {

class TableWriter {
public:
    // Creates the table (the file must not exist) and opens it. Throws dbf::DbfError.
    TableWriter(const QString& path, const QList<schema::Field>& layout);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    int field(QByteArrayView name) const;
    bool has(QByteArrayView name) const { return field(name) >= 0; }
    // The declared width of a field; 0 for -1.
    int width(int field) const;

    // Starts a blank record; the setters fill it; post() appends it.
    void append();
    void set(int field, QByteArrayView bytes);
    // Text in the field's code page (866 or 1251).
    void setText(int field, QStringView text);
    void setNumber(int field, double value);
    void post();

    void set(QByteArrayView name, QByteArrayView bytes) { set(field(name), bytes); }
    void setText(QByteArrayView name, QStringView text) { setText(field(name), text); }

    qint64 count() const { return m_count; }
    void close();

private:
    dbf::Table m_table;
    QList<schema::Field> m_layout;
    std::vector<dbf::Field*> m_fields;
    qint64 m_count = 0;
};

// Writes an empty table of the layout.
void createEmptyTable(const QString& path, const QList<schema::Field>& layout);

// Gives a closed table the fixed date of last update of generated files, so
// that they do not depend on the day they were written.
void stampHeaderDate(const QString& path);

} // namespace basegen
