#pragma once
// The rows of one position in a table of the base, read and written as field
// names and stored values (the copy buffer's groups).

#include "basefiles/PositionKeyTag.h"
#include "ground/CopyPasteState.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TableSlot;

namespace dbf {
class Field;
class Table;
} // namespace dbf

namespace keyrows {

using Key = CopyPasteState::stTSTP_ID;
using Rows = CopyPasteState::stCopyNorma::Rows;

// The slot's table when it is open, else null.
dbf::Table* OpenTable(const TableSlot& slot);
// Growth letter i ("А", "Б", ...) as stored.
QByteArray RowLetter(int i);
// RASH_6, RASH or RASH_1 (upper case).
bool IsRashName(const QByteArray& upper);
// A field's stored value at the field's width (a number as its digits).
QByteArray StoredValue(const dbf::Field& field);

using ::PositionKeyTag;
// The key parts at the widths of the table's fields.
QList<QByteArray> KeyValues(dbf::Table& t, const Key& key);
// Whether the current record holds the key (parts compared without trailing blanks).
bool HoldsKey(dbf::Table& t, const Key& key);
// The current record as one row: every field in table order, each value its
// stored bytes at the field's width.
void AddRow(dbf::Table& t, Rows& rows);
// Every row of the key (through its key tag, else in record order); the
// tag is put back and the range cancelled.
void AddKeyRows(dbf::Table& t, const Key& key, Rows& rows);
// Replaces the values of TIP, SBOR, TABL and POZ by the key's.
void SetKey(Rows& rows, const Key& key);
// The value of a field in a row; empty when the row has no such field
// (compared in upper case).
QByteArray Value(const Rows& rows, int row, const QByteArray& field);

} // namespace keyrows
