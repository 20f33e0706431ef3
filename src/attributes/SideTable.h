#pragma once
// The side tables of a norm held open on the open base: each in its slot of
// the base, under its position tag, found or created as its callers need.
//
// 1. Readers create nothing: a table that is not there reads as no rows,
//    without a box, and no folder is made for it.
// 2. Dialogs and writers create a missing table from its template (the first
//    other place the schema declares: the program's Kalmora\Shablon or the
//    dictionaries' DOP\Ukrup), rows included, copied beside the table and put
//    in its place in one rename, the folder made first; a missing template or
//    a failed copy is one box with the template's path.
// 3. A position's rows are a range of the position tag: equal keys stand in
//    record order, so they come in the table's physical order.
//
// May call: OpenBase, WDbfFile, WSQL, the dBASE engine.

#include "core/OpenBase.h"
#include "domain/PositionKey.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace attributes {

// The stored key of a position as the side tables hold it: TIP, SBOR, TABL,
// POZ, the last three padded with blanks to three bytes.
QList<QByteArray> KeyParts(const PositionKey& key);

class SideTable {
public:
    SideTable(OpenBase& base, schema::TableId id) : m_base(base), m_id(id) {}

    // The table's file (empty without an open base). Makes no folder.
    NativePath Path() const { return m_base.File(m_id); }
    // The open table, opened now when its file is there; null otherwise
    // (silently).
    dbf::Table* Find() const;
    // The open table, created from its template when missing (boxes under
    // `caption` as 2. says); null when it cannot be made or opened.
    dbf::Table* Ensure(const QString& caption) const;
    // Adds the character fields the table lacks (name, width), in order; the
    // table is closed for it and opened again. False when one could not be
    // added (the SQL error dialog said why); the table is open again then too.
    bool AddFields(const QList<std::pair<QByteArray, int>>& fields) const;
    // The tag the rows are found by: the table's first declared tag.
    static QString PositionTag(schema::TableId id);

private:
    dbf::Table* open() const;

    OpenBase& m_base;
    schema::TableId m_id;
};

// A range of a position (or of its leading parts) on a table, put back as it
// was at the end: tag, range. Requires: the table is open.
class PositionRange {
public:
    PositionRange(dbf::Table& table, const QString& tag, const QList<QByteArray>& parts);
    ~PositionRange();
    PositionRange(const PositionRange&) = delete;
    PositionRange& operator=(const PositionRange&) = delete;

private:
    dbf::Table& m_table;
    QString m_saved;
};

// Creates a table file from a template (rows kept), the folder first; one box
// under `caption` when the template is missing or the copy fails.
bool CopyTemplate(const NativePath& templ, const NativePath& target, const QString& caption);

} // namespace attributes
