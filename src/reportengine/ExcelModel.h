#pragma once
// The workbook model a spreadsheet form fills before CExcelToXml writes it:
// a document (CExcel) holds one workbook; the workbook its worksheets and
// style list; a worksheet its page set-up and one table; the table its
// columns and rows; a row its cells. Everything is held and copied by value.
//
// 1. The four maps are CtValues: a missing key is created with its default.
//    Worksheets go in the byte order of their names (Windows-1251), columns,
//    rows and cells in the order of their numbers.
// 2. Keys only order: a cell lands in the column after its predecessor (and
//    the columns that one covers) unless its index is set; rows are written
//    one after another whatever the gaps between their numbers.
// 3. Every cell carries a complete style of its own; the writer registers
//    the distinct ones in the workbook's CStyles.
// Qt Core only; one thread.

#include "core/CStr.h"
#include "core/CtValues.h"
#include "reportengine/ExcelStyles.h"

#include <cstdint>

namespace nExcel {

class CWorkbook;
class CTable;

// Type codes: Number 0, DateTime 1, Boolean 2, String 3, Error 4.
class CData {
public:
    enum Type : unsigned char { Number = 0, DateTime = 1, Boolean = 2, String = 3, Error = 4 };
    void SetTypeNumber() { m_type = Number; }
    void SetTypeString() { m_type = String; }
    void SetType(unsigned char type) { m_type = type; }
    unsigned char GetType() const { return m_type; }
    bool IsNumber() const { return m_type == Number; }
    bool IsDateTime() const { return m_type == DateTime; }
    bool IsBoolean() const { return m_type == Boolean; }
    bool IsString() const { return m_type == String; }
    bool IsError() const { return m_type == Error; }
    void SetString(const Str::CStr& text)
    {
        m_value = text;
        m_type = String;
    }
    Str::CStr& Value() { return m_value; }
    const Str::CStr& GetValue() const { return m_value; }

private:
    unsigned char m_type = String;
    Str::CStr m_value;
};

// Carried with its cell; nothing writes it.
struct CNamedCell {
    int number = 0;
    Str::CStr text;
};

class CCell {
public:
    CData& Data() { return m_data; }
    const CData& Data() const { return m_data; }
    Str::CStr& Value() { return m_data.Value(); }
    CNamedCell& NamedCell() { return m_named; }
    Str::CStr& Formula() { return m_formula; }
    const Str::CStr& Formula() const { return m_formula; }
    // Explicit column, 1-based; 0 follows the previous cell.
    void SetIndex(std::int32_t i) { m_index = i; }
    std::int32_t GetIndex() const { return m_index; }
    void SetMergeAcross(std::int32_t n) { m_mergeAcross = n; }
    std::int32_t GetMergeAcross() const { return m_mergeAcross; }
    void SetMergeDown(std::int32_t n) { m_mergeDown = n; }
    std::int32_t GetMergeDown() const { return m_mergeDown; }
    CStyle& Style() { return m_style; }
    const CStyle& Style() const { return m_style; }
    CtFont& Font() { return m_style.Font(); }
    nsAlignment::CtAlignment& Alignment() { return m_style.Alignment(); }
    CtBorders& Borders() { return m_style.Borders(); }

private:
    CData m_data;
    CNamedCell m_named;
    Str::CStr m_formula;
    std::int32_t m_index = 0;
    std::int32_t m_mergeAcross = 0;
    std::int32_t m_mergeDown = 0;
    CStyle m_style;
};

// A row is the map of its cells by column number.
class CRow : public CtValues<std::uint32_t, CCell> {
public:
    bool GetAutoFitHeight() const { return m_autoFitHeight; }

private:
    bool m_autoFitHeight = true;
};

class CColumn {
public:
    void SetTable(CTable* table) { m_table = table; }
    void SetAutoFitWidth(bool on) { m_autoFit = on; }
    bool GetAutoFitWidth() const { return m_autoFit; }
    void SetHidden(bool on) { m_hidden = on; }
    bool GetHidden() const { return m_hidden; }
    Str::CStr& StyleID() { return m_styleId; }
    const Str::CStr& StyleID() const { return m_styleId; }
    // Points; 48 is written as no width.
    void SetWidth(std::uint32_t points) { m_width = points; }
    std::uint32_t GetWidth() const { return std::uint32_t(m_width); }

private:
    CTable* m_table = nullptr;
    bool m_autoFit = true;
    bool m_hidden = false;
    Str::CStr m_styleId;
    double m_width = 48;
};

using CColumns = CtValues<std::uint32_t, CColumn>;
using CRows = CtValues<std::uint32_t, CRow>;

class CTable {
public:
    CColumns& Columns() { return m_columns; }
    const CColumns& Columns() const { return m_columns; }
    CRows& Rows() { return m_rows; }
    const CRows& Rows() const { return m_rows; }

private:
    CColumns m_columns;
    CRows m_rows;
};

// A page header or footer: its margin in inches and its text with the
// spreadsheet's codes, already escaped for an attribute ("&amp;"); an empty
// text is not written.
class CColontitul {
public:
    void SetMargin(double inches) { m_margin = inches; }
    double GetMargin() const { return m_margin; }
    void SetData(const Str::CStr& data) { m_data = data; }
    Str::CStr& Data() { return m_data; }
    const Str::CStr& Data() const { return m_data; }

private:
    double m_margin = 0.5;
    Str::CStr m_data;
};

class CLayout {
public:
    void SetPortrait() { m_landscape = false; }
    void SetLandscape() { m_landscape = true; }
    bool IsPortrait() const { return !m_landscape; }
    bool IsLandscape() const { return m_landscape; }

private:
    bool m_landscape = false;
};

// Inches.
class CPageMargins {
public:
    void SetBottom(double v) { m_bottom = v; }
    void SetLeft(double v) { m_left = v; }
    void SetRight(double v) { m_right = v; }
    void SetTop(double v) { m_top = v; }
    double GetBottom() const { return m_bottom; }
    double GetLeft() const { return m_left; }
    double GetRight() const { return m_right; }
    double GetTop() const { return m_top; }

private:
    double m_bottom = 1.0, m_left = 0.75, m_right = 0.75, m_top = 1.0;
};

class CPageSetup {
public:
    CColontitul& Footer() { return m_footer; }
    const CColontitul& Footer() const { return m_footer; }
    CColontitul& Header() { return m_header; }
    const CColontitul& Header() const { return m_header; }
    CLayout& Layout() { return m_layout; }
    const CLayout& Layout() const { return m_layout; }
    CPageMargins& PageMargins() { return m_margins; }
    const CPageMargins& PageMargins() const { return m_margins; }

private:
    CColontitul m_footer;
    CColontitul m_header;
    CLayout m_layout;
    CPageMargins m_margins;
};

class CWorksheetOptions {
public:
    CPageSetup& PageSetup() { return m_pageSetup; }
    const CPageSetup& PageSetup() const { return m_pageSetup; }

private:
    CPageSetup m_pageSetup;
};

class CWorksheet {
public:
    void SetWorkbook(CWorkbook* workbook) { m_workbook = workbook; }
    void SetName(const Str::CStr& name) { m_name = name; }
    Str::CStr& Name() { return m_name; }
    const Str::CStr& Name() const { return m_name; }
    CWorksheetOptions& Options() { return m_options; }
    const CWorksheetOptions& Options() const { return m_options; }
    CTable& Table() { return m_table; }
    const CTable& Table() const { return m_table; }

private:
    CWorkbook* m_workbook = nullptr;
    CWorksheetOptions m_options;
    CTable m_table;
    Str::CStr m_name = "Лист 1";
};

using CWorksheets = CtValues<Str::CStr, CWorksheet>;

class CWorkbook {
public:
    CWorksheets& Worksheets() { return m_worksheets; }
    const CWorksheets& Worksheets() const { return m_worksheets; }
    CStyles& Styles() { return m_styles; }
    const CStyles& Styles() const { return m_styles; }

private:
    CWorksheets m_worksheets;
    CStyles m_styles;
};

class CExcel {
public:
    virtual ~CExcel() = default;
    CWorkbook& Workbook() { return m_workbook; }
    const CWorkbook& Workbook() const { return m_workbook; }

private:
    CWorkbook m_workbook;
};

} // namespace nExcel

// Centimetres to inches.
long double CmToInches(const double* centimetres);
