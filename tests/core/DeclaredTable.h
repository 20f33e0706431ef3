#pragma once
// Table fixtures in the layouts the schema registry declares.

#include "schema/Schema.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace core_test {

// Field name -> stored bytes.
using Row = QMap<QByteArray, QByteArray>;

// Creates the table at path with the declared layout of `id` for the base kind
// (with or without the optional fields) and appends the rows.
void makeDeclaredTable(const QString& path, schema::TableId id, const QList<Row>& rows, bool withOptional = true,
                       const QString& baseKind = QStringLiteral("G"));

// The same for a list of fields (a layout plus a region's price fields).
void makeTableOfFields(const QString& path, const QList<schema::Field>& fields, const QList<Row>& rows);

QByteArray oem(const QString& text);
QByteArray ansi(const QString& text);

} // namespace core_test
