#pragma once
// The tables of an RTF document, read without any office program: for each
// table its cells in document order, each with its column index (its place in
// its row, from 1, as the row's \cell marks count them: a horizontally merged
// cell (\clmrg) still takes its place) and its text. Text is decoded through
// the document's ANSI code page (\ansicpg, 1251 when absent): \'hh bytes,
// \uN characters (skipping the \ucN replacement characters), \~ as a
// non-breaking space, \_ as a dash; groups nest; the destinations of fonts,
// colours, styles, information, pictures and every {\* ...} group are
// skipped. Rows follow one another in one table until text or a paragraph
// outside a table comes between them. Cells of nested tables count in the
// cell of the outer table they stand in.

#include <QByteArray>
#include <QString>

#include <vector>

namespace RtfTables {

struct Cell {
    int column = 0;
    QString text;
};

struct Table {
    std::vector<Cell> cells;
    QString FirstCell() const { return cells.empty() ? QString() : cells.front().text; }
};

std::vector<Table> Read(const QByteArray& rtf);

} // namespace RtfTables
