#pragma once
// The working core of the price converter: the cells of the worksheets of a
// price list made price lines of four kinds (materials, equipment, machines,
// salaries) by the column settings of the window. Qt Core only.
//
// 1. Prices are texts with "." and two decimals, or empty (zero, empty and
//    unreadable prices, each with its reason in C1Problem or C2Problem);
//    lines with nothing but a kind and a price-list code are dropped.
// 2. Rows whose looked-at cells are all empty or all whole numbers from 1 to
//    30 (a row of column numbers under a heading) are skipped.
// 3. Codes go through the code pipeline of their kind (ResourceCodes.h); a
//    price-list code column keeps the cells as price-list codes instead.
// 4. In the new-resource mode with the dictionary in use, lines of known
//    price-list codes are dropped and new codes are remembered; otherwise
//    material lines are checked against the unit of the base.
// 5. Prices grows with every conversion; only the window's commands clear it.
//    Each line taken gets the next Id.
//
// May call: the reader, the dictionary, ui::Feedback.

#include "priceimport/CsExcelData.h"
#include "priceimport/CsPrice.h"

#include <QStringList>

#include <functional>
#include <map>
#include <set>
#include <vector>

class TCodesDictionary;
class TOleContainerReader;

namespace ui {
class Feedback;
}

// The sheet columns of each kind: 1 = A ... 26 = Z, 0 = none ("Нет").
struct TPriceConverterColumns {
    int MatCode = 0, MatUnit = 0, MatC1 = 0, MatC2 = 0;
    int AddMatCode = 0, AddMatName = 0, AddMatUnit = 0, AddMatC1 = 0, AddMatC2 = 0;
    int AddMatQual = 0, AddMatTransp = 0, AddMatStorage = 0, AddMatCargo = 0, AddMatNetMass = 0, AddMatGrossMass = 0,
        AddMatOPK = 0, AddMatTrScheme = 0;
    int EquipCode = 0, EquipC1 = 0, EquipC2 = 0;
    int AddEquipCode = 0, AddEquipName = 0, AddEquipUnit = 0, AddEquipC1 = 0, AddEquipC2 = 0;
    int AddEquipQual = 0, AddEquipNetMass = 0, AddEquipGrossMass = 0, AddEquipOPK = 0;
    int MashCode = 0, MashName = 0, MashUnit = 0, MashC1 = 0, MashC2 = 0;
    int SalCode = 0, SalC1 = 0;
    int UpdateExcelCode = 0; // the price-list code column (new-resource mode)
};

class TPriceConverter {
public:
    // The unit name of the base position of a display code; empty when unknown.
    using UnitLookup = std::function<QString(const QString& code)>;

    bool ReplaceMode = true;   // prices of resources the base has; else new resources
    bool MashUnitDef = false;  // "маш.-ч" as the unit of every machine line
    bool UseCodesDict = false; // "Использовать справочник шифров"
    TPriceConverterColumns Columns;
    std::map<int, CsWorkSheet> WorkSheets; // by sheet index from 1
    QStringList SalaryCodes;               // the labour codes of the base
    UnitLookup EdIzmByKod;
    TCodesDictionary* Dictionary = nullptr; // used when UseCodesDict in the new-resource mode

    std::vector<CsPrice> Prices;
    std::set<int> UsedColumns;

    // Price mode: every sheet with a kind, read in one step. The lines added.
    int ConvertAllSheets(TOleContainerReader& reader, ui::Feedback& progress);
    // New-resource mode: the active sheet, honouring the selection. The lines added.
    int ConvertActiveSheet(TOleContainerReader& reader, ui::Feedback& progress);
    // One sheet of cells by its kind (1 to 4).
    void ConvertByKind(int kind, int sheet, const CellRows& cells, ui::Feedback& progress);

    void ConvertSheet(int kind, int sheet, const CellRows& cells, ui::Feedback& progress);
    // Machines whose ЭМ stands in the machine's row and ЗПМ in the same
    // column of the next row that has neither code nor name.
    void ConvertMachinePairs(int sheet, const CellRows& cells, ui::Feedback& progress);
    void ConvertSalaries(const CellRows& cells, ui::Feedback& progress);
    // extra: further cells looked at in the new-resource mode.
    bool IsDataRow(const CellRow& row, int nameCol, int unitCol, const std::vector<int>& extra = {}) const;
    void ReadAddMatColumns(CsPrice& line, const CellRow& row) const;
    void ReadAddEquipColumns(CsPrice& line, const CellRow& row) const;
    void AddPrice(CsPrice line, int excelCodeCol);

    // The unit-mismatch log to show after a conversion: the heading and one
    // line per marked line, the first time marked lines are found; empty
    // while the marker stays set or when no line is marked (which clears it).
    QStringList TakeUnitLog();
    bool MismatchMarker() const { return m_marker; }
    void ClearMismatchMarker() { m_marker = false; }

private:
    bool m_marker = false;
    int m_lastId = 0;
};

// Salary grades: grade number (4 -> 40, "3,5" -> 35) to the row's cells;
// price-list codes (З and a digit; "*" a wildcard) to the row's cells.
using SalaryTable = std::map<int, CellRow>;
using SalaryCodeTable = std::map<QString, CellRow>;
using SalaryMatches = std::map<QString, CellRow>;
// The grade of a labour code (З0-2004: 40, З1-0035 and З1-100-35: 35); 0 for none.
int SalaryGradeOfCode(const QString& code);
void MatchSalaryGrades(const SalaryTable& grades, SalaryMatches& result, const QStringList& codes);
void MatchSalaryCodes(const SalaryCodeTable& codes, SalaryMatches& result, const QStringList& labourCodes);
