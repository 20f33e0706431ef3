#pragma once
// The workbook layer: workbooks of sheets of cells held in memory, read from
// and written to spreadsheet files (WorkbookFile.h). Qt Core only.
//
// 1. Rows and columns are counted from 1, as spreadsheets count them; a cell
//    lies within kMaxRows x kMaxColumns.
// 2. A cell holds nothing, a text, a number or a boolean; setting an empty
//    value removes the cell, so a sheet only stores cells that hold something.
// 3. Within a row, cells are kept sorted by column.
// 4. Sheet names are unique within a workbook, compared without case.

#include "platform/base/Exceptions.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace workbook {

inline constexpr int kMaxRows = 1'048'576;
inline constexpr int kMaxColumns = 16'384;
inline constexpr int kMaxSheetName = 31;

// A failure of the workbook layer, naming the file it concerns.
class Error : public ELocException {
public:
    enum class Kind { FileNotFound, Unreadable, Encrypted, Unsupported, WriteFailed, InvalidArgument, TooLarge };
    // detail is a short reason appended to the text of the kind.
    Error(Kind kind, const QString& fileName, const QString& detail = QString());
    Kind kind() const { return m_kind; }
    QString fileName() const { return m_fileName; }

private:
    Kind m_kind;
    QString m_fileName;
};

// Numbers as texts: the general format, "." as decimal separator, at most 15
// significant digits, an exponent only for very large or very small values.
QString formatNumber(double value);
// A text that reads as a decimal number (sign, digits, ".", exponent; no
// blanks). Texts that would not survive as a number stay texts: integer
// parts with leading zeros ("007") and more than 15 significant digits.
std::optional<double> parseNumber(QStringView text);

class Value {
public:
    enum class Type : quint8 { Empty, Text, Number, Boolean };

    Value() = default;
    static Value fromText(const QString& text);
    static Value fromNumber(double number);
    static Value fromBoolean(bool value);
    // What a text typed into a cell becomes: nothing when empty, a number when
    // parseNumber accepts it, otherwise the text itself.
    static Value fromTyped(const QString& text);

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Type::Empty; }
    // Requires: the value is of that type.
    const QString& text() const { return m_text; }
    double number() const { return m_number; }
    bool boolean() const { return m_number != 0; }

    // The value as a text: numbers in the general format, booleans as TRUE or
    // FALSE, nothing as an empty text.
    QString toText() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    Type m_type = Type::Empty;
    double m_number = 0;
    QString m_text;
};

struct Font {
    QString name = QStringLiteral("Calibri");
    double size = 11;
    friend bool operator==(const Font&, const Font&) = default;
};

// A block of cells, corners included.
struct CellRange {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;
    bool contains(int row, int column) const
    {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool intersects(const CellRange& o) const
    {
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstColumn <= o.lastColumn &&
               o.firstColumn <= lastColumn;
    }
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// "A1"-style reference of a cell ("AB12"); column letters from a number.
QString cellName(int row, int column);
QString columnName(int column);
// Parses "AB12" (absolute marks "$" allowed); false when it is not a cell reference.
bool parseCellName(QStringView text, int& row, int& column);

class Sheet {
public:
    explicit Sheet(QString name) : m_name(std::move(name)) {}

    QString name() const { return m_name; }

    // The last row and column that hold a cell or a merged range; 0 on an
    // empty sheet.
    int lastRow() const;
    int lastColumn() const;

    // Requires: 1 <= row <= kMaxRows, 1 <= column <= kMaxColumns (else nothing
    // is stored and value() answers an empty value).
    const Value& value(int row, int column) const;
    QString text(int row, int column) const { return value(row, column).toText(); }
    void setValue(int row, int column, const Value& value);
    void setText(int row, int column, const QString& text) { setValue(row, column, Value::fromText(text)); }
    void setNumber(int row, int column, double number) { setValue(row, column, Value::fromNumber(number)); }

    // Calls f(row, column, value) for every stored cell, row by row, in column order.
    template <class F> void forEachCell(F&& f) const
    {
        for (size_t r = 0; r < m_rows.size(); ++r)
            for (const Cell& c : m_rows[r])
                f(int(r) + 1, c.column, c.value);
    }

    // Column widths in characters of the default font; unset columns have the
    // default width.
    std::optional<double> columnWidth(int column) const;
    void setColumnWidth(int column, double width);
    const std::map<int, double>& columnWidths() const { return m_widths; }

    // Merged blocks; a block of one cell, one outside the sheet or one that
    // overlaps a merged block already there is refused (false).
    bool addMerge(const CellRange& range);
    const QList<CellRange>& merges() const { return m_merges; }

private:
    friend class Workbook;
    struct Cell {
        int column;
        Value value;
    };
    using Row = std::vector<Cell>;

    QString m_name;
    std::vector<Row> m_rows;
    int m_lastColumn = 0;
    std::map<int, double> m_widths;
    QList<CellRange> m_merges;
};

class Workbook {
public:
    Workbook() = default;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    int sheetCount() const { return int(m_sheets.size()); }
    // Requires: 0 <= index < sheetCount().
    Sheet& sheet(int index) { return *m_sheets[size_t(index)]; }
    const Sheet& sheet(int index) const { return *m_sheets[size_t(index)]; }
    // The index of the sheet of that name (without case), or -1.
    int indexOf(const QString& name) const;

    // Adds a sheet at the end or before index; throws Error (InvalidArgument)
    // for a name that is empty, too long, holds one of : \ / ? * [ ] or is
    // taken. The active sheet stays the same sheet.
    Sheet& addSheet(const QString& name);
    Sheet& insertSheet(int index, const QString& name);
    void renameSheet(int index, const QString& name);
    // A name "<prefix>N" not taken yet, N from sheetCount() + 1 upwards.
    QString freeSheetName(const QString& prefix) const;
    static bool isValidSheetName(const QString& name);

    // The sheet shown first when the file is opened (0-based; 0 when there are none).
    int activeSheet() const { return m_active; }
    void setActiveSheet(int index);

    // The font of the style "Normal".
    const Font& defaultFont() const { return m_font; }
    void setDefaultFont(const Font& font) { m_font = font; }

private:
    void checkName(const QString& name, int except) const;

    std::vector<std::unique_ptr<Sheet>> m_sheets;
    int m_active = 0;
    Font m_font;
};

} // namespace workbook
