#pragma once
// One reading request of a worksheet with its result, and one queued cell
// value. Rows and columns are sheet numbers, counted from 1.

#include <QString>

#include <map>

// Sheet column number to the cell's trimmed text.
using CellRow = std::map<int, QString>;
// Sheet row number to its cells.
using CellRows = std::map<int, CellRow>;

struct CsExcelData {
    // The block is found by the reader when AutoRange is set, or when a last
    // bound lies before its first; otherwise the four bounds give it.
    bool AutoRange = true;
    int LastCol = 0;
    int LastRow = 0;
    int FirstCol = 0;
    int FirstRow = 0;
    // Every cell of the block read, empty ones included.
    CellRows Cells;

    bool Automatic() const { return AutoRange || LastCol < FirstCol || LastRow < FirstRow; }
};

struct ExcelValue {
    int Sheet = 0; // from 1
    int Row = 0;
    int Col = 0;
    QString Value;
};
