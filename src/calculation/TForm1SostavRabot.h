#pragma once
// Whether a unit rate has a work composition in ZEN\sostav.dbf, the question
// the base check of rates without one asks for every rate. Compositions
// belong to a table of a collection (rows ROST "А", "Б", ...); with the field
// NORM a row names the one position it belongs to by its display code, an
// empty NORM serves the whole table.
//
// It works on the main window's SOSTAV_Table: its tag, range and record are
// put back on every way out, an exception included.

#include "domain/PositionKey.h"

class TForm1;

namespace dbf {
class Table;
}

class TForm1SostavRabot {
public:
    explicit TForm1SostavRabot(TForm1& form) : m_form(form) {}

    // Without NORM: the table has a first composition row for the position's
    // table. With NORM: among those rows one serves the whole table, or one
    // names the position's trimmed display code (compared as stored, trimmed).
    // False when the table is not open.
    bool HasSostavRabot(const PositionKey& key) const;
    // Whether the position is not lost from its table's compositions: true
    // without NORM, when the table has no first composition row, or when a
    // row serves the whole table or names the position; true when the table
    // is not open.
    bool HasSostavRabotNorm(const PositionKey& key) const;

private:
    // With NORM: 0 no first rows, 1 one serves or names the position, 2 rows
    // but none does; -1 without NORM (then `exists` tells of a first row).
    int normRows(dbf::Table& t, const PositionKey& key, bool& exists) const;
    TForm1& m_form;
};
