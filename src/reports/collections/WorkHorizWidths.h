#pragma once
// The rules of "Настройки выходной формы" of the unit-rate workbook that need
// no widgets: the six rows of the width grid (two of them column groups: the
// name over "02_Naim" + "03_EI", the cost elements over "04_PrPZ" +
// "05_PrCostType", each with its first column "в т.ч."), their check and
// their mapping back to the six width parameters.

#include "core/CStr.h"

#include <QStringList>

#include <array>

class CtFrmParameters;

namespace PrintSbor::WorkHorizWidths {

// The six width keys in column order and the key of the regions a sheet.
struct Keys {
    std::array<Str::CStr, 6> Columns{"01_Kod", "02_Naim", "03_EI", "04_PrPZ", "05_PrCostType", "06_Zones"};
    Str::CStr Sheet = "WSheetRayonCount";
};

// Column 0 of the grid: the heading row, then the six rows.
QStringList Captions();

struct Values {
    int SheetCount = 25;
    // Rows 1 to 6 of the width column, "" when the set has no widths.
    QStringList Texts;
};

// The grid from the set: the regions a sheet, and the widths as decimal texts
// (up to 15 significant digits, no trailing zeros). A key the set lacks
// raises EBaseLocExcept "Не определен параметр " + key.
Values Load(const CtFrmParameters& params, const Keys& keys);
// False for a typed width holding a character other than a digit, "," or ".".
bool CellTextAllowed(const QString& text);
// The box for the six texts, or an empty text when they may be taken.
Str::CStr Check(const QStringList& texts);
// The checked texts into the set: the six widths and the regions a sheet
// (brought into 1..200).
void Apply(CtFrmParameters& params, const Keys& keys, const QStringList& texts, int sheetCount);

} // namespace PrintSbor::WorkHorizWidths
