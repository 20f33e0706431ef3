#pragma once
// Small tables for the engine's tests, made through the engine itself.

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <QStringList>

#include <initializer_list>
#include <vector>

namespace dbf_test {

// "NAME:C:3", "N:N:8:2", "D:D:8", "L:L:1"
QList<dbf::FieldDef> fields(const QStringList& specs);

// Creates path with the fields and appends the rows (values in field order;
// a row starting with "*" in its first value is marked deleted, the star dropped).
void makeTable(const QString& path, const QStringList& specs, const std::vector<QList<QByteArray>>& rows);

// Values of a field over the visible records in the table's current order, from First.
QList<QByteArray> column(dbf::Table& t, const char* field);
// Record numbers visible in the current order, from First.
QList<quint32> recnos(dbf::Table& t);

// Writes a minimal production index holding the tags' names and expressions, and
// sets byte 28 of the table.
void writeMdx(const QString& tablePath, const QList<dbf::IndexDef>& tags);
void setHeaderByte(const QString& path, int offset, char value);

// An open table over the file.
std::unique_ptr<dbf::Table> open(const QString& path, bool exclusive = false);

}  // namespace dbf_test
