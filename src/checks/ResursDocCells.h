#pragma once
// The cells of the resource tables of a printed collection (a document read
// by the resource check against printed collections): which cells hold a
// resource code, and the code in the base's display form. Pure text.
//
//   machines:  the cell without blanks and dashes, six characters -> "Х" DD "-" DDDD
//   materials: the cell without blanks, a dash made the 4th character, a code of
//              16 characters or more cut at its last dash -> "С" + the code
//
// A code cell that fits neither rule throws EBaseLocExcept with the
// message the run ends with.

#include <QString>

namespace ResursDocCells {

enum class Kind { Machines = 1, Materials = 2 };

// The characters up to the blank trimmed from both ends (not the
// non-breaking space).
QString TrimCellText(const QString& text);

// Every non-breaking space removed, then characters up to the blank trimmed
// from both ends (Word's end-of-cell marks among them).
QString CleanCellText(const QString& text);

// 1: a code cell (at least three digits, at most one letter, no "(" first,
// and for machines not exactly four digits between the first dash and the
// next dash, the next letter or the end); 0: fewer than three digits or a
// second letter; 2: "(" first, or the machines' four digits; 3: empty.
// Letters are the Latin ones and the Cyrillic А..я (not Ё, ё).
int ClassifyCellText(const QString& text, Kind kind);

// The display code of a code cell; throws EBaseLocExcept.
QString ParseMachineCode(const QString& cell);
QString ParseMaterialCode(const QString& cell);

} // namespace ResursDocCells
