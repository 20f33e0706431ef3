#pragma once
// Positional access to the records a handle shows, for grids over large
// tables: the record of the k-th row and the row of a record without walking
// the cursor, and a counter of the file's changes.
//
// May call: Table (as a friend), Store, Tag. Never moves the handle's cursor.
//
// Rows are the records visible through the handle (range, filter, deleted
// records excluded) in its order, numbered from 0. Positional access works
// when no filter is in force and either a tag is active or the file holds no
// deleted record; other views must be walked with the cursor.
//
// Invariants:
//  1. With Positional(t): RecNoAt(t, RowOf(t, r)) == r for every visible r,
//     and RowOf(t, RecNoAt(t, k)) == k for 0 <= k < t.RecordCount().
//  2. ChangeCount(t) changes with every write to the file through any handle
//     of this process, with index changes, and when a refresh finds the
//     writes of other programs.

#include <QtGlobal>

namespace dbf {

class Table;

class RowPositions {
public:
    // Requires: table.Active().
    static bool Positional(Table& table);
    // The record of row `row`; 0 when the row does not exist.
    // Requires: Positional(table).
    static quint32 RecNoAt(Table& table, qint64 row);
    // The row of record `recNo`; -1 when it does not show.
    // Requires: Positional(table).
    static qint64 RowOf(Table& table, quint32 recNo);
    // Where the record stands in the handle's order with range and filter
    // disregarded (record number, or entry of the active tag from 0); -1 for a
    // deleted or unknown record. Orders the rows of any view. Requires: table.Active().
    static qint64 OrderOf(Table& table, quint32 recNo);
    // Requires: table.Active().
    static quint64 ChangeCount(const Table& table);
};

} // namespace dbf
