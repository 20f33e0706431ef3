#pragma once
// The table document: a page (CtPage) is an ordered list of rows (CtRow), a
// row an ordered list of cells (CtCell). A form fills it and hands it to a
// writer (CRTFFile), which emits exactly what it holds. Lengths are twips,
// texts Windows-1251 (Str::CStr).
//
// 1. Rows and cells are held by value and only ever appended: addressing
//    row n or cell c creates every one up to it. A cell belongs to exactly
//    one row and a row to exactly one page; both references stay true
//    through every copy and every growth of a list.
// 2. A new cell takes copies of the page defaults of that moment (spacing,
//    shading, alignment, text flow, borders, font) and the width the page
//    gives its column; later changes of the defaults reach only later cells.
// 3. A cell owns its picture and its contents entry; copying a cell copies
//    both (the picture into a new temporary file, the entry with its id).
// 4. Contents-entry ids: the first entry of a page takes the low 32 bits of
//    the page clock (100-ns units), each further entry the next value.
// 5. The bounds-tested readers (GetRow, GetCell, CtFonts::At) throw
//    tPage::tException_OutOfRange and change nothing; Row and Cell with a
//    negative number throw std::out_of_range.
// Qt Core only; one thread.

#include "core/CStr.h"
#include "reportengine/CtFont.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace tPage {

using CWidthArray = std::vector<std::int32_t>;

// A position outside a list; carries no text.
class tException_OutOfRange : public std::exception {
public:
    const char* what() const noexcept override { return "tPage::tException_OutOfRange"; }
};

} // namespace tPage

// Before, after, left indent, right indent.
class CtSpacing {
public:
    void SetBefore(std::uint32_t v) { m_before = v; }
    void SetAfter(std::uint32_t v) { m_after = v; }
    void SetLeft(std::uint32_t v) { m_left = v; }
    void SetRight(std::uint32_t v) { m_right = v; }
    std::uint32_t GetBefore() const { return m_before; }
    std::uint32_t GetAfter() const { return m_after; }
    std::uint32_t GetLeft() const { return m_left; }
    std::uint32_t GetRight() const { return m_right; }
    bool operator==(const CtSpacing&) const = default;

private:
    std::uint32_t m_before = 0, m_after = 0, m_left = 0, m_right = 0;
};

// Width code 2 is thick, any other thin.
struct CtBorder {
    bool on = false;
    unsigned char width = 0;
    bool operator==(const CtBorder&) const = default;
};

// Left (0), right (1), top (2), bottom (3).
class CtBorders {
public:
    void SetLeft(bool on, unsigned char width) { m_b[0] = {on, width}; }
    void SetRight(bool on, unsigned char width) { m_b[1] = {on, width}; }
    void SetTop(bool on, unsigned char width) { m_b[2] = {on, width}; }
    void SetBottom(bool on, unsigned char width) { m_b[3] = {on, width}; }
    void SetAll(bool on, unsigned char width)
    {
        for (CtBorder& b : m_b)
            b = {on, width};
    }
    // 0 left, 1 right, 2 top, any other value bottom.
    const CtBorder& Get(int index) const { return m_b[index >= 0 && index < 3 ? index : 3]; }
    bool operator==(const CtBorders&) const = default;

private:
    CtBorder m_b[4];
};

// Vertical 0 top, 1 centre, 2 bottom; horizontal 0 left, 1 centre, 2 right;
// any other value counts as the first.
class CtAlignment {
public:
    void SetVertical(unsigned char v) { m_vertical = v; }
    void SetHorizontal(unsigned char h) { m_horizontal = h; }
    unsigned char GetVertical() const { return m_vertical; }
    unsigned char GetHorizontal() const { return m_horizontal; }
    bool operator==(const CtAlignment&) const = default;

private:
    unsigned char m_vertical = 0, m_horizontal = 0;
};

// Colour 16 is the light-grey fill, every other value none.
class CtShading {
public:
    void SetColor(unsigned char c) { m_color = c; }
    unsigned char GetColor() const { return m_color; }
    bool operator==(const CtShading&) const = default;

private:
    unsigned char m_color = 0;
};

// 0 left to right; 1 bottom to top; 2 top to bottom, right to left.
class CtTextFlow {
public:
    void SetDirection(unsigned char d) { m_direction = d; }
    unsigned char GetDirection() const { return m_direction; }
    bool operator==(const CtTextFlow&) const = default;

private:
    unsigned char m_direction = 0;
};

class CtItemTableOfContents {
public:
    explicit CtItemTableOfContents(Str::CStr identifier) : m_identifier(std::move(identifier)) {}
    std::uint32_t& Level() { return m_level; }
    std::uint32_t GetLevel() const { return m_level; }
    // Lower-case hexadecimal, at most 8 digits; the bookmark is "_Toc" + it.
    const Str::CStr& Identifier() const { return m_identifier; }
    CtFont& Font() { return m_font; }
    const CtFont& Font() const { return m_font; }
    Str::CStr& Text() { return m_text; }
    const Str::CStr& Text() const { return m_text; }

private:
    std::uint32_t m_level = 0;
    Str::CStr m_identifier;
    CtFont m_font;
    Str::CStr m_text;
};

// A picture in a temporary file of its own, which the object deletes. A copy
// gets a new temporary file holding the same bytes (an empty path when none
// can be made). No writer reads it yet.
class CtImageObj {
public:
    CtImageObj() = default;
    CtImageObj(const CtImageObj& other);
    CtImageObj& operator=(const CtImageObj&) = delete;
    ~CtImageObj();

    // Copies the picture file into a new temporary file; false when it cannot.
    bool LoadFrom(const QString& picture);
    const QString& FileName() const { return m_file; }
    int Attribute(int i) const { return m_attributes[i]; }
    void SetAttribute(int i, int value) { m_attributes[i] = value; }

private:
    static QString copyToTemporary(const QString& source);

    int m_attributes[4] = {0, 0, 0, 0};
    QString m_file;
};

class CtFonts {
public:
    int Count() const { return int(m_fonts.size()); }
    // Throws tPage::tException_OutOfRange outside 0 .. Count() - 1.
    const CtFont& At(int i) const;
    CtFont& At(int i);
    void Append(const CtFont& font) { m_fonts.push_back(font); }
    // Whether a font of the table has this number.
    bool HasIndex(unsigned index) const;

private:
    std::vector<CtFont> m_fonts;
};

// Paper and margins in twips; each setter recomputes the text width.
class CtPageParams {
public:
    void SetSize(std::uint32_t width, std::uint32_t height);
    void SetLandscape(bool on) { m_landscape = on; }
    void SetMargins(std::uint32_t left, std::uint32_t right, std::uint32_t top, std::uint32_t bottom);
    void SetHeaderFooter(std::uint32_t header, std::uint32_t footer);

    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }
    bool GetLandscape() const { return m_landscape; }
    std::uint32_t GetLeft() const { return m_left; }
    std::uint32_t GetRight() const { return m_right; }
    std::uint32_t GetTop() const { return m_top; }
    std::uint32_t GetBottom() const { return m_bottom; }
    std::uint32_t GetHeader() const { return m_header; }
    std::uint32_t GetFooter() const { return m_footer; }
    // Width less both side margins.
    std::uint32_t GetTextWidth() const { return m_textWidth; }

private:
    void recompute() { m_textWidth = m_width - m_left - m_right; }

    std::uint32_t m_width = 0, m_height = 0;
    bool m_landscape = false;
    std::uint32_t m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    std::uint32_t m_header = 0, m_footer = 0;
    std::uint32_t m_textWidth = 0;
};

class CtRow;
class CtPage;

class CtCell {
public:
    // A new cell of column c of the row, from the page's defaults.
    CtCell(CtRow& row, int column);
    CtCell(const CtCell& other);
    CtCell(CtCell&& other) noexcept = default;
    // Assign: the row reference stays.
    CtCell& operator=(const CtCell& other)
    {
        Assign(other);
        return *this;
    }
    CtCell& operator=(CtCell&&) = delete;
    virtual ~CtCell();

    Str::CStr& Text() { return m_text; }
    const Str::CStr& Text() const { return m_text; }
    CtFont& Font() { return m_font; }
    const CtFont& Font() const { return m_font; }
    CtSpacing& Spacing() { return m_spacing; }
    const CtSpacing& Spacing() const { return m_spacing; }
    CtBorders& Borders() { return m_borders; }
    const CtBorders& Borders() const { return m_borders; }
    CtAlignment& Alignment() { return m_alignment; }
    const CtAlignment& Alignment() const { return m_alignment; }
    CtShading& Shading() { return m_shading; }
    const CtShading& Shading() const { return m_shading; }
    CtTextFlow& TextFlow() { return m_textFlow; }
    const CtTextFlow& TextFlow() const { return m_textFlow; }
    void SetWidth(std::int32_t width) { m_width = width; }
    std::int32_t GetWidth() const { return m_width; }
    // 0 none, 1 first cell of a vertically merged block, 2 continuation.
    void SetVMerge(std::uint32_t v) { m_vmerge = v; }
    std::uint32_t GetVMerge() const { return m_vmerge; }
    CtRow& GetRow() const { return *m_row; }

    // The contents entry, made on the first call with the page's next id.
    CtItemTableOfContents& TocItem();
    const CtItemTableOfContents* FindTocItem() const { return m_toc.get(); }
    const CtImageObj* Picture() const { return m_picture.get(); }
    void SetPicture(std::unique_ptr<CtImageObj> picture) { m_picture = std::move(picture); }

    void Assign(const CtCell& other);

private:
    friend class CtRow;

    CtRow* m_row;
    CtSpacing m_spacing;
    CtBorders m_borders;
    CtAlignment m_alignment;
    CtFont m_font;
    CtShading m_shading;
    CtTextFlow m_textFlow;
    std::unique_ptr<CtImageObj> m_picture;
    std::unique_ptr<CtItemTableOfContents> m_toc;
    Str::CStr m_text;
    std::int32_t m_width = 0;
    std::uint32_t m_vmerge = 0;
};

class CtRow {
public:
    explicit CtRow(CtPage& page) : m_page(&page) {}
    CtRow(const CtRow& other);
    CtRow(CtRow&& other) noexcept;
    // Keeps this row's page; the cells are rebuilt from the other row's.
    CtRow& operator=(const CtRow& other);
    CtRow& operator=(CtRow&& other) noexcept;
    virtual ~CtRow() = default;

    // Appends cells up to column c; throws std::out_of_range for c < 0.
    CtCell& Cell(int c);
    // Throws tPage::tException_OutOfRange outside 0 .. CellCount() - 1.
    const CtCell& GetCell(int c) const;
    int CellCount() const { return int(m_cells.size()); }
    CtPage& GetPage() const { return *m_page; }

    std::uint32_t GetHeight() const { return m_height; }
    void SetVisible(bool on) { m_visible = on; }
    bool GetVisible() const { return m_visible; }
    void SetTableRow(bool on) { m_tableRow = on; }
    bool GetTableRow() const { return m_tableRow; }
    void SetKeepWithNext(bool on) { m_keepWithNext = on; }
    bool GetKeepWithNext() const { return m_keepWithNext; }
    void SetHeaderRow(bool on) { m_headerRow = on; }
    bool GetHeaderRow() const { return m_headerRow; }
    void SetMinimalHeight(bool on) { m_minimalHeight = on; }
    bool GetMinimalHeight() const { return m_minimalHeight; }
    void SetPageBreak(bool on) { m_pageBreak = on; }
    bool GetPageBreak() const { return m_pageBreak; }

private:
    // The row's height and flags (all but its page and cells).
    void copyLookOf(const CtRow& other);
    void copyCellsOf(const CtRow& other);

    CtPage* m_page;
    std::uint32_t m_height = 0;
    bool m_visible = true;
    bool m_tableRow = true;
    bool m_keepWithNext = false;
    bool m_headerRow = false;
    bool m_minimalHeight = false;
    bool m_pageBreak = false;
    std::vector<CtCell> m_cells;
};

class CtPage {
public:
    // The clock of contents-entry ids: 100-ns units.
    using Clock = std::function<std::uint64_t()>;

    CtPage();
    CtPage(const CtPage&) = delete;
    CtPage& operator=(const CtPage&) = delete;
    virtual ~CtPage();

    // Appends rows up to row n; throws std::out_of_range for n < 0.
    CtRow& Row(int n);
    CtCell& Cell(int row, int column) { return Row(row).Cell(column); }
    // Throws tPage::tException_OutOfRange outside 0 .. RowCount() - 1.
    const CtRow& GetRow(int n) const;
    int RowCount() const { return int(m_rows.size()); }
    // first -1: every row. count <= 1: the row at first, if any. Else the
    // rows from first, count cut to what is there; nothing when first is out.
    void RemoveRows(int first, int count);
    // Copies of the other page's cells as new rows (with new rows' flags).
    void AppendRowsOf(const CtPage& other);
    // Defaults, font table, column widths and page parameters; no rows.
    void CopyFormat(const CtPage& other);

    void SetColumnWidth(int column, std::int32_t width);
    // The listed width, 1000 past the list (and for a negative column).
    std::int32_t GetColumnWidth(int column) const;
    // Sum of the absolute widths of count columns from first; 0 for count <= 0.
    std::int64_t SumColumnWidths(int first, int count) const;
    const tPage::CWidthArray& ColumnWidths() const { return m_widths; }
    std::uint32_t GetTextWidth() const { return m_params.GetTextWidth(); }

    CtPageParams& PageParams() { return m_params; }
    const CtPageParams& PageParams() const { return m_params; }
    CtSpacing& DefaultSpacing() { return m_spacing; }
    const CtSpacing& DefaultSpacing() const { return m_spacing; }
    CtShading& DefaultShading() { return m_shading; }
    const CtShading& DefaultShading() const { return m_shading; }
    CtBorders& DefaultBorders() { return m_borders; }
    const CtBorders& DefaultBorders() const { return m_borders; }
    CtAlignment& DefaultAlignment() { return m_alignment; }
    const CtAlignment& DefaultAlignment() const { return m_alignment; }
    CtTextFlow& DefaultTextFlow() { return m_textFlow; }
    const CtTextFlow& DefaultTextFlow() const { return m_textFlow; }
    CtFont& DefaultFont() { return m_font; }
    const CtFont& DefaultFont() const { return m_font; }
    // The default font with all six flags cleared.
    void SetDefaultFont(unsigned index, const Str::CStr& name, int size);
    CtFonts& Fonts() { return m_fonts; }
    const CtFonts& Fonts() const { return m_fonts; }
    // The first font of the table when it is numbered 0, else the default
    // font: the font of the document's character format.
    const CtFont& BaseFont() const;
    // The font of a new cell: the table's first font when any font of the
    // table is numbered 0, else the default font.
    const CtFont& NewCellFont() const;

    // Replaces the running-title row by a new one from the page defaults.
    CtRow& NewRunningTitleRow();
    const CtRow* RunningTitleRow() const { return m_runningTitle.get(); }
    CtRow* RunningTitleRow() { return m_runningTitle.get(); }

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    // The id of the next contents entry of this page.
    Str::CStr NextTocIdentifier();

private:
    std::vector<CtRow> m_rows;
    CtSpacing m_spacing;
    CtShading m_shading;
    CtBorders m_borders;
    CtAlignment m_alignment;
    CtTextFlow m_textFlow;
    std::unique_ptr<CtRow> m_runningTitle;
    CtPageParams m_params;
    CtFonts m_fonts;
    CtFont m_font;
    tPage::CWidthArray m_widths;
    Clock m_clock;
    bool m_tocStarted = false;
    std::uint32_t m_nextToc = 0;
};

// The system time in 100-ns units.
std::uint64_t ReportClockNow();
