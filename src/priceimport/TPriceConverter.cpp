/*
 * Turns the cell rows of price-list sheets into CsPrice lines for materials, equipment, machines
 * and labour grades. ConvertActiveSheet and ConvertAllSheets read cells through the reader, and
 * ConvertByKind picks the conversion for the sheet's kind. Each conversion refills UsedColumns
 * before it tests rows with IsDataRow, because in replace mode that test depends on them. Finished
 * lines go through AddPrice, which drops empty ones, numbers the rest, and either hands them to
 * the dictionary or checks their unit before storing them in Prices. TakeUnitLog later gathers the
 * unit mismatches from there.
 */
#include "priceimport/TPriceConverter.h"

#include "priceimport/PriceNumbers.h"
#include "priceimport/ResourceCodes.h"
#include "priceimport/TCodesDictionary.h"
#include "priceimport/TOleContainerReader.h"

#include "platform/ui/Feedback.h"

namespace {

const QString kMachineHour = QStringLiteral("маш.-ч");

QString cell(const CellRow& row, int col)
{
    // Column 0 means "not set" and reads as empty text, so callers may pass a setting without
    // checking it.
    if (col <= 0)
        return {};
    const auto it = row.find(col);
    return it == row.end() ? QString() : it->second;
}

// Not empty and not a whole number from 1 to 30.
bool isValue(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Text that is no whole number becomes 0 and so counts as a value. "7" does not, which keeps a
    // row that merely numbers the columns 1, 2, 3 from passing as data; "31" does.
    const int n = WholeNumber(text).value_or(0);
    return n < 1 || n > 30;
}

int digitValue(QChar c)
{
    return IsDigitChar(c) ? c.unicode() - u'0' : 0;
}

int numberValue(QStringView text)
{
    return WholeNumber(text).value_or(0);
}

// The grade a cell of the code column stands for; 0 for none.
int gradeOfCell(const QString& t)
{
    // Grades are held in tenths: "4" gives 40, "4.2" gives 42 with any character as the separator,
    // and "1-1042" gives 42 from its last two digits. A non-digit counts as 0, so a three-letter
    // word gives 0, no grade.
    if (t.size() == 1)
        return digitValue(t[0]) * 10;
    if (t.size() == 3)
        return digitValue(t[0]) * 10 + digitValue(t[2]);
    if (t.size() == 6 && t[1] == u'-')
        return digitValue(t[4]) * 10 + digitValue(t[5]);
    return 0;
}

// A further attribute: its column setting, its field, and whether it is a number.
struct Attribute {
    int TPriceConverterColumns::*column;
    QString CsPrice::*field;
    bool number;
};

// Each attribute whose column is set; the others stay as they are.
template <size_t N>
void readAttributes(const Attribute (&attributes)[N], const TPriceConverterColumns& columns, CsPrice& line,
                    const CellRow& row)
{
    for (const Attribute& a : attributes) {
        const int col = columns.*a.column;
        if (col > 0)
            line.*a.field = a.number ? NormalizeNumberText(cell(row, col)) : cell(row, col);
    }
}

// The reading request of a sheet's block.
CsExcelData readingRequest(const CsWorkSheet& ws)
{
    CsExcelData data;
    data.AutoRange = ws.AutoRange;
    data.LastCol = ws.LastCol;
    data.LastRow = ws.LastRow;
    data.FirstCol = ws.FirstCol;
    data.FirstRow = ws.FirstRow;
    return data;
}

// A price of a line from its cell, and why the cell gives none.
void setPrice(QString& price, QString& problem, const QString& text)
{
    price = FormatPriceText(text, 2);
    problem = PriceCellProblem(text);
}

// The columns of one kind in the current mode, 0 for one that is not used, so that ConvertSheet
// can treat all kinds alike. letter is both the Kind of the lines and the letter expected in their
// base codes.
struct KindColumns {
    int code = 0, name = 0, unit = 0, c1 = 0, c2 = 0, excel = 0;
    QString letter;
};

} // namespace

// In replace mode a value in any used column makes a data row. In the new-resource mode with a
// name or unit column set, only those columns and extra count, so a row with nothing but a price
// is passed over unless its column is in extra. With neither case, any cell of the row will do.
bool TPriceConverter::IsDataRow(const CellRow& row, int nameCol, int unitCol, const std::vector<int>& extra) const
{
    if (ReplaceMode && !UsedColumns.empty()) {
        for (int c : UsedColumns)
            if (isValue(cell(row, c)))
                return true;
        return false;
    }
    if (!ReplaceMode && (nameCol > 0 || unitCol > 0)) {
        if (isValue(cell(row, nameCol)) || isValue(cell(row, unitCol)))
            return true;
        for (int c : extra)
            if (isValue(cell(row, c)))
                return true;
        return false;
    }
    for (const auto& [col, text] : row)
        if (isValue(text))
            return true;
    return false;
}

void TPriceConverter::ReadAddMatColumns(CsPrice& line, const CellRow& row) const
{
    static constexpr Attribute kMaterials[] = {
        {&TPriceConverterColumns::AddMatQual, &CsPrice::Qual, false},
        {&TPriceConverterColumns::AddMatTransp, &CsPrice::Transp, false},
        {&TPriceConverterColumns::AddMatStorage, &CsPrice::Storage, true},
        {&TPriceConverterColumns::AddMatCargo, &CsPrice::Cargo, false},
        {&TPriceConverterColumns::AddMatNetMass, &CsPrice::NetMass, true},
        {&TPriceConverterColumns::AddMatGrossMass, &CsPrice::GrossMass, true},
        {&TPriceConverterColumns::AddMatOPK, &CsPrice::OPK, false},
        {&TPriceConverterColumns::AddMatTrScheme, &CsPrice::TrScheme, false},
    };
    readAttributes(kMaterials, Columns, line, row);
}

void TPriceConverter::ReadAddEquipColumns(CsPrice& line, const CellRow& row) const
{
    // Equipment has no columns for the other material attributes, so those fields stay empty in
    // its lines.
    static constexpr Attribute kEquipment[] = {
        {&TPriceConverterColumns::AddEquipQual, &CsPrice::Qual, false},
        {&TPriceConverterColumns::AddEquipNetMass, &CsPrice::NetMass, true},
        {&TPriceConverterColumns::AddEquipGrossMass, &CsPrice::GrossMass, true},
        {&TPriceConverterColumns::AddEquipOPK, &CsPrice::OPK, false},
    };
    readAttributes(kEquipment, Columns, line, row);
}

void TPriceConverter::ConvertSheet(int kind, int sheet, const CellRows& cells, ui::Feedback& progress)
{
    UsedColumns.clear();
    const TPriceConverterColumns& c = Columns;
    KindColumns k;
    if (kind == 1) {
        // Replace mode takes no name column: resources are found by their code alone, so without a
        // code column the sheet gives no lines.
        k = ReplaceMode
                ? KindColumns{c.MatCode, 0, c.MatUnit, c.MatC1, c.MatC2, 0, {}}
                : KindColumns{c.AddMatCode, c.AddMatName, c.AddMatUnit, c.AddMatC1, c.AddMatC2, c.UpdateExcelCode, {}};
        k.letter = QStringLiteral("С");
    } else if (kind == 2) {
        k = ReplaceMode ? KindColumns{c.EquipCode, 0, 0, c.EquipC1, c.EquipC2, 0, {}} : KindColumns{c.AddEquipCode,
                                                                                                    c.AddEquipName,
                                                                                                    c.AddEquipUnit,
                                                                                                    c.AddEquipC1,
                                                                                                    c.AddEquipC2,
                                                                                                    c.UpdateExcelCode,
                                                                                                    {}};
        k.letter = QStringLiteral("П");
    } else {
        k = {c.MashCode, c.MashName, c.MashUnit, c.MashC1, c.MashC2, ReplaceMode ? 0 : c.UpdateExcelCode, {}};
        k.letter = QStringLiteral("Х");
    }
    // When set, this unit wins over the unit column, even where the cell holds another unit.
    const QString defaultUnit = kind == 3 && MashUnitDef ? kMachineHour : QString();
    for (int col : {k.code, k.name, k.unit, k.c1, k.c2})
        if (col > 0)
            UsedColumns.insert(col);

    // A field whose column is not set is left alone, so its problem text stays empty as well.
    const auto fill = [&](CsPrice& line, const CellRow& row) {
        if (k.name > 0)
            line.Name = cell(row, k.name);
        if (!defaultUnit.isEmpty())
            line.Unit = defaultUnit;
        else if (k.unit > 0)
            line.Unit = cell(row, k.unit);
        if (k.c1 > 0)
            setPrice(line.C1, line.C1Problem, cell(row, k.c1));
        if (k.c2 > 0)
            setPrice(line.C2, line.C2Problem, cell(row, k.c2));
        if (!ReplaceMode && kind == 1)
            ReadAddMatColumns(line, row);
        else if (!ReplaceMode && kind == 2)
            ReadAddEquipColumns(line, row);
    };

    // The code column has two meanings. With no column for writing codes back it holds base codes,
    // which go to Code; otherwise it holds the supplier's own codes, which go to ExcelCode while
    // Code stays empty. In the second case a name column is required.
    const bool baseCodes = k.code > 0 && k.excel == 0;
    if (!baseCodes && k.name <= 0)
        return;
    for (const auto& [r, row] : cells) {
        progress.step();
        if (!IsDataRow(row, k.name, k.unit))
            continue;
        CsPrice line;
        line.Sheet = sheet;
        line.Row = r;
        line.Kind = k.letter;
        if (baseCodes) {
            line.Code = BaseCodeOfKind(cell(row, k.code), k.letter[0]);
            if (line.Code.isEmpty() && ReplaceMode) {
                // A priced row without a code is kept, refused, to be seen and told.
                fill(line, row);
                // The column must be checked along with the problem: a price without a column has
                // an empty problem too and would otherwise pass as a good price.
                const bool priced = (k.c1 > 0 && line.C1Problem.isEmpty()) || (k.c2 > 0 && line.C2Problem.isEmpty());
                if (!priced)
                    continue;
                const QString text = cell(row, k.code).trimmed();
                line.Code = text;
                line.Refused = text.isEmpty() ? QStringLiteral("нет шифра ресурса")
                                              : QStringLiteral("\"%1\" не является шифром ресурса").arg(text);
                AddPrice(std::move(line), 0);
                continue;
            }
            // Replace mode has already been dealt with above, so this drops new equipment and
            // machines without a base code and keeps new materials, which may have none yet.
            if (line.Code.isEmpty() && !(kind == 1 && !ReplaceMode))
                continue;
        } else if (k.code > 0) {
            line.ExcelCode = PriceListCode(cell(row, k.code));
        }
        fill(line, row);
        AddPrice(std::move(line), baseCodes ? 0 : k.excel);
    }
}

// Used when both machine prices share one column and a machine takes two rows. The first row, with
// a code or name, gives C1; the next, with neither, gives C2 and completes the line. For instance,
// a named row 5 with 1200 and a bare row 6 with 300 make one line with C1 from 1200, C2 from 300
// and Row 5.
void TPriceConverter::ConvertMachinePairs(int sheet, const CellRows& cells, ui::Feedback& progress)
{
    UsedColumns.clear();
    const TPriceConverterColumns& c = Columns;
    const int excel = ReplaceMode ? 0 : c.UpdateExcelCode;
    for (int col : {c.MashCode, c.MashName, c.MashUnit, c.MashC1, c.MashC2})
        if (col > 0)
            UsedColumns.insert(col);
    if (c.MashCode <= 0 && c.MashName <= 0)
        return;
    // The price row of a pair has neither code nor name: with a name column
    // in the new-resource mode it is told by its prices.
    std::vector<int> priceCells;
    if (!ReplaceMode && c.MashName > 0)
        for (int col : {c.MashC1, c.MashC2})
            if (col > 0)
                priceCells.push_back(col);

    CsPrice pending;
    for (const auto& [r, row] : cells) {
        progress.step();
        if (!IsDataRow(row, c.MashName, 0, priceCells))
            continue;
        const QString code = c.MashCode > 0 ? BaseCodeOfKind(cell(row, c.MashCode), u'Х') : QString();
        const QString name = c.MashName > 0 ? cell(row, c.MashName) : QString();
        const QString unit = MashUnitDef ? kMachineHour : c.MashUnit > 0 ? cell(row, c.MashUnit) : QString();
        if (!code.isEmpty() || !name.isEmpty()) {
            pending.Kind = QStringLiteral("Х");
            (excel > 0 ? pending.ExcelCode : pending.Code) = code;
            pending.Sheet = sheet;
            pending.Row = r;
            if (c.MashName > 0)
                pending.Name = name;
            if (!unit.isEmpty())
                pending.Unit = unit;
            if (c.MashC1 > 0)
                setPrice(pending.C1, pending.C1Problem, cell(row, c.MashC1));
            // Nothing is added yet: the line waits in pending for its price row, and the next row
            // with a code or name writes over it.
            continue;
        }
        if (!pending.Code.isEmpty() || !pending.Name.isEmpty()) {
            if (c.MashC2 > 0)
                setPrice(pending.C2, pending.C2Problem, cell(row, c.MashC2));
            AddPrice(pending, excel);
        }
        // Cleared after every price row, so a second bare row in succession finds no code or name
        // and adds nothing. Sheet and Row may stay, since the next first row sets them.
        for (QString* field : {&pending.Kind, &pending.ExcelCode, &pending.Code, &pending.Name, &pending.Unit,
                               &pending.C1, &pending.C2, &pending.C1Problem, &pending.C2Problem})
            field->clear();
    }
}

// The grade in tenths, read from the end of the code; 0 when the length or form does not fit. Of
// seven characters, "З0-1004" gives 4 * 10 = 40 and "З1-1042" gives 42. In nine characters the
// last two decide: "04" gives 40, "42" gives 42.
int SalaryGradeOfCode(const QString& code)
{
    if (code.size() == 7) {
        if (code.contains(u"З0-"))
            return digitValue(code[6]) * 10;
        if (code.contains(u"З1-"))
            return numberValue(QStringView(code).mid(5, 2));
        return 0;
    }
    if (code.size() == 9 && (code[1] == u'0' || code[1] == u'1' || code[1] == u'2'))
        return code[7] == u'0' ? digitValue(code[8]) * 10 : numberValue(QStringView(code).mid(7, 2));
    return 0;
}

void MatchSalaryGrades(const SalaryTable& grades, SalaryMatches& result, const QStringList& codes)
{
    for (const QString& code : codes) {
        const int grade = SalaryGradeOfCode(code);
        // Grade 0 means "none" and is never looked up, so a code without a grade cannot match a
        // row.
        const auto it = grade != 0 ? grades.find(grade) : grades.end();
        if (it != grades.end())
            result[code] = it->second;
    }
}

// An exact code wins over patterns. In a pattern the first '*' stands for exactly one character:
// "З1-104*" fits "З1-1042", because putting '2' in its place gives the code itself, but it does
// not fit a longer code. When several patterns fit, the last one in table order stays.
void MatchSalaryCodes(const SalaryCodeTable& codes, SalaryMatches& result, const QStringList& labourCodes)
{
    for (const QString& code : labourCodes) {
        if (code.size() < 7 || !code.contains(u'З'))
            continue;
        if (const auto exact = codes.find(code); exact != codes.end()) {
            result[code] = exact->second;
            continue;
        }
        for (const auto& [pattern, row] : codes) {
            const qsizetype star = pattern.indexOf(u'*');
            // Rejects a pattern with no star or a leading one, and keeps code[star] below within
            // the string.
            if (star < 1 || star >= code.size() || !code.contains(QStringView(pattern).left(star)))
                continue;
            QString candidate = pattern;
            candidate[star] = code[star];
            if (candidate == code)
                result[code] = row;
        }
    }
}

void TPriceConverter::ConvertSalaries(const CellRows& cells, ui::Feedback& progress)
{
    UsedColumns.clear();
    const int codeCol = Columns.SalCode;
    const int wageCol = Columns.SalC1;
    if (codeCol <= 0)
        return;
    UsedColumns.insert(codeCol);
    if (wageCol > 0)
        UsedColumns.insert(wageCol);
    SalaryTable grades;
    SalaryCodeTable codes;
    for (const auto& [r, row] : cells) {
        progress.step();
        // A grade such as "4" is a small whole number and is no value by itself; such a row passes
        // thanks to another cell, usually its wage.
        if (!IsDataRow(row, 0, 0))
            continue;
        const QString t = cell(row, codeCol);
        if (t.isEmpty())
            continue;
        // A code or pattern is told from a grade by its first two characters. For both tables, a
        // later row with the same key replaces the earlier one.
        if (t.size() > 1 && t[0] == u'З' && IsDigitChar(t[1])) {
            codes[t] = row;
            continue;
        }
        if (const int grade = gradeOfCell(t))
            grades[grade] = row;
    }
    SalaryMatches result;
    MatchSalaryGrades(grades, result, SalaryCodes);
    // Must run after the grades: it overwrites their entries, so a row given for a particular code
    // beats the general row of its grade.
    MatchSalaryCodes(codes, result, SalaryCodes);
    for (const auto& [code, row] : result) {
        if (code.isEmpty())
            continue;
        CsPrice line;
        line.Kind = QStringLiteral("З");
        line.Code = code;
        if (wageCol > 0)
            setPrice(line.C1, line.C1Problem, cell(row, wageCol));
        AddPrice(std::move(line), 0);
    }
}

void TPriceConverter::AddPrice(CsPrice line, int excelCodeCol)
{
    // A zero price counts as no price. The comparison with "0.00" works because setPrice has
    // formatted the text to 2 decimals.
    for (QString* price : {&line.C1, &line.C2})
        if (*price == u"0.00" || *price == u"-0.00")
            price->clear();
    // Kind and ExcelCode are not looked at, so a row with nothing but a price-list code makes no
    // line.
    bool empty = true;
    for (const QString* f : {&line.Code, &line.Name, &line.Unit, &line.C1, &line.C2, &line.Qual, &line.Transp,
                             &line.Storage, &line.Cargo, &line.NetMass, &line.GrossMass, &line.OPK, &line.TrScheme})
        empty = empty && f->isEmpty();
    if (empty)
        return;
    // Given before grouping, so a line the dictionary does not pass on still uses up a number and
    // the Ids in Prices may have gaps.
    line.Id = ++m_lastId;
    line.Reason = line.Refused;
    // A refusal outweighs the price problems, which are listed only for a line that was not
    // refused, as "C1: ...; C2: ...".
    if (line.Reason.isEmpty()) {
        QStringList problems;
        for (auto [name, problem] : {std::pair{"C1", &line.C1Problem}, {"C2", &line.C2Problem}})
            if (!problem->isEmpty())
                problems << QLatin1String(name) + QStringLiteral(": ") + *problem;
        line.Reason = problems.join(QStringLiteral("; "));
    }
    if (!ReplaceMode && UseCodesDict && Dictionary) {
        // False means the line is not to be stored separately. Lines that take this way return
        // before the unit check below.
        if (Dictionary->GroupLine(line, excelCodeCol))
            Prices.push_back(std::move(line));
        return;
    }
    if (line.Kind == u"С" && Columns.MatUnit != 0 && line.Refused.isEmpty()) {
        const QString base = EdIzmByKod ? EdIzmByKod(line.Code) : QString();
        // The units must match character for character. Without the EdIzmByKod callback the base
        // unit is taken as empty, so any unit in the line is a mismatch. In the message an empty
        // unit is shown as "-".
        if (base != line.Unit)
            line.UnitError = line.Code + u'\t' + QStringLiteral("исходная: ") +
                             (line.Unit.isEmpty() ? QStringLiteral("-") : line.Unit) + QStringLiteral("; базовая: ") +
                             (base.isEmpty() ? QStringLiteral("-") : base);
    }
    Prices.push_back(std::move(line));
}

void TPriceConverter::ConvertByKind(int kind, int sheet, const CellRows& cells, ui::Feedback& progress)
{
    if (kind == 1 || kind == 2)
        ConvertSheet(kind, sheet, cells, progress);
    else if (kind == 3 && Columns.MashC1 == Columns.MashC2)
        ConvertMachinePairs(sheet, cells, progress);
    else if (kind == 3)
        ConvertSheet(kind, sheet, cells, progress);
    else if (kind == 4)
        ConvertSalaries(cells, progress);
}

int TPriceConverter::ConvertActiveSheet(TOleContainerReader& reader, ui::Feedback& progress)
{
    const int index = reader.GetActiveSheetIndex();
    const auto it = WorkSheets.find(index);
    if (it == WorkSheets.end() || it->second.Kind == 0)
        return 0;
    if (!ReplaceMode && UseCodesDict && Dictionary)
        Dictionary->ReloadIfCleared();
    const CsWorkSheet ws = it->second;
    CsExcelData data = readingRequest(ws);
    progress.setValue(0);
    const int rows = reader.ReadActiveSheet(data, progress);
    // The range is known only after reading; the conversions step once per row, skipped rows
    // included, so the bar reaches its end.
    progress.setRange(rows);
    progress.setValue(0);
    const size_t before = Prices.size();
    ConvertByKind(ws.Kind, index, data.Cells, progress);
    progress.setValue(0);
    // Counts the lines that reached Prices, which may be fewer than the rows read.
    return int(Prices.size() - before);
}

int TPriceConverter::ConvertAllSheets(TOleContainerReader& reader, ui::Feedback& progress)
{
    std::map<int, CsExcelData> requests;
    for (const auto& [index, ws] : WorkSheets) {
        if (ws.Kind > 0)
            requests[index] = readingRequest(ws);
    }
    progress.setValue(0);
    // All sheets are read before the first is converted, so an exception while reading leaves
    // Prices unchanged.
    const int rows = reader.ReadSheets(requests, progress);
    progress.setRange(rows);
    progress.setText(QStringLiteral("Обработка данных"));
    progress.setValue(0);
    const size_t before = Prices.size();
    for (const auto& [index, data] : requests) {
        const auto ws = WorkSheets.find(index);
        if (ws != WorkSheets.end())
            ConvertByKind(ws->second.Kind, index, data.Cells, progress);
    }
    progress.setValue(0);
    return int(Prices.size() - before);
}

// Reports mismatches once. The first call that finds some returns the heading and their lines and
// raises m_marker; further calls return nothing while any mismatch remains in Prices. A call that
// finds none lowers the marker, and the next mismatch is reported again, with all those then
// present.
QStringList TPriceConverter::TakeUnitLog()
{
    QStringList marked;
    for (const CsPrice& p : Prices)
        if (!p.UnitError.isEmpty())
            marked.append(p.UnitError);
    if (marked.isEmpty()) {
        m_marker = false;
        return {};
    }
    if (m_marker)
        return {};
    m_marker = true;
    marked.prepend(QStringLiteral("Несоответствие единиц измерения"));
    return marked;
}
