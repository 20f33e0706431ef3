#pragma once
// The load of base adjustments from the cells of a worksheet ("Загрузить из
// Excel"): every adjustment a block of rows that begins at a row whose code
// cell holds a valid code; the rows below it, up to the next code, add
// ranges, resources, accruals and price cells. A block whose code is stored
// replaces that adjustment under its ID ("перезаписано"), any other is added
// ("добавлено"); a code heading a second block adds that block to the first.
// Cells that cannot be read are listed in the protocol.

#include "adjustments/Adjustment.h"

#include <QString>
#include <QStringList>

#include <map>

class TCommonDLL;

namespace ui {
class Feedback;
}

namespace BasAdjust {

class TDataDriverAdjust;

// The column kinds a worksheet column can be assigned to.
enum EColumnType {
    ctCode = 0,       // "Код"
    ctName = 1,       // "Наименование"
    ctNote = 2,       // "Примечание"
    ctAdjName = 3,    // "Поправка к наименованию": mode, then the text a row below
    ctAdjNote = 4,    // "Поправка к примечанию"
    ctRange = 5,      // "Диапазон" "A - B"
    ctResCode = 6,    // "Код ресурса"
    ctResNewCode = 7, // "Код рес. для замены"
    ctResUnit = 8,    // "Ед. изм. рес."
    ctResFormula = 9, // "Формула расхода"
    ctResC1 = 10,     // "С1"
    ctResC2 = 11,     // "С2"
    ctNach = 12,      // "Начисления" "Н<n> = v"
    ctUnit = 13,      // "Ед. изм."
    ctPrice = 14,     // "ЗЧР" "С<n> = v"
    ctPoprav = 15,    // "Поправки" "П<n> = v"
    ctOpred = 16,     // "Определитель"
    ctNR = 17,        // "НР": number, then its base a row below
    ctSP = 18,        // "СП"
    ctColumnKinds = 19
};

// Row key (in the worksheet's order) to the row: column number (A = 1) to the
// trimmed text of the cell.
using SheetCells = std::map<int, std::map<int, QString>>;
// Column kind to worksheet column; 0 or absent: not imported.
using ColumnMap = std::map<int, int>;

struct SheetImportResult {
    int added = 0;
    int overwritten = 0;
    QStringList protocol;
    bool cancelled = false;
};

class TSheetImport {
public:
    TSheetImport(TDataDriverAdjust& driver, const TCommonDLL& dll, char baseType);

    // Writes the blocks into the driver's pending changes. Cancelling the
    // feedback stops after the row being read; what was written stays.
    SheetImportResult Run(const SheetCells& cells, const ColumnMap& columns, ui::Feedback& progress);

    // The two code forms: a capital Cyrillic letter and two digits; a capital
    // Cyrillic letter, text, a point and at least two characters after it, the
    // first a digit. A code of 3 or more characters fitting neither sets wrong.
    static bool IsCodeWithDigits(const QString& code, bool& wrong);
    static bool IsCodeWithPoint(const QString& code, bool& wrong);
    // "<letter><digits> = <value>", the letter compared after upper-casing.
    static bool ParseNumberedCell(const QString& cell, QChar letter1, QChar letter2, int& number, QString& value);
    // The only character; the second of "_x"; 0 otherwise.
    static QChar GetModeChar(const QString& cell);
    // The index of the base of overhead and profit ("от ФОТ" 0, "от ПЗ" 1,
    // "от ОЗП" 2, "от ЗПМ" 3); -1 for another text.
    static int GetNRSPTypeIndex(const QString& text);
    static const QStringList& NRSPTypes();

private:
    void readRow(TAdjustment& a, int rowIndex, const std::map<int, QString>& row, const ColumnMap& columns,
                 SheetImportResult& result);
    void readResource(TAdjustment& a, const std::map<int, QString>& row, const ColumnMap& columns,
                      SheetImportResult& result);
    void write(TAdjustment& a, SheetImportResult& result);

    TDataDriverAdjust& m_driver;
    const TCommonDLL& m_dll;
    char m_baseType;
    std::map<QString, int> m_codes;   // stored before the run: code to ID
    std::map<QString, int> m_written; // written in this run: code to ID
    std::map<QString, TEI> m_units;
    std::map<QString, TOpred> m_opred;
    ui::Feedback* m_progress = nullptr;
};

} // namespace BasAdjust
