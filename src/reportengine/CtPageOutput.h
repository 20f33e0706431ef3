#pragma once
// CtPageOutput: how an RTF form hands the small pages of its document to the
// writer. A page is written at once or held (a heading waits until something
// follows it), and separator lines between pieces are never doubled. Beside
// it: the row kinds of template pages and the grid borders taken from the
// form's parameters.
//
// 1. Modes of OutputPage: 0 writes (the first, then the second held page
//    first); 1 holds in the first held page, replacing it; 2 adds to the
//    first held page when it holds rows, else writes without the held pages;
//    3 holds in the second, replacing it; 4 adds to the second when either
//    holds rows, else writes without the held pages.
// 2. bLineWritten is true exactly when the last row written or held is a
//    separator line. A before-line is not drawn when a line ends what the
//    new rows follow: the held page they join, else the held page printed
//    before it, else the written document. A held page that is replaced or
//    dropped leaves no line state behind.
// 3. Nothing held reaches the document unless a mode-0 output follows;
//    DropHeldPages discards both held pages.
// 4. A held page keeps only its visible rows, each with its flags (keep
//    with next, header row, height).
// 5. Spans and merges walk the form's column-key list (index -> key of the
//    table column at that place); a key absent from it spans nothing.
// 6. A row kind that was not registered is a programming error:
//    CtRowKindNotRegistered names it.
// Qt Core only; one thread.

#include "core/CtValues.h"
#include "reportengine/CtFrmParameters.h"
#include "reportengine/CtPage.h"

#include <initializer_list>
#include <map>
#include <stdexcept>

class COutFile;

namespace nsBaseFormWord {

// A separator around a page: drawn or not, and with keep-with-next.
class CtEmptyRow {
public:
    CtEmptyRow() = default;
    explicit CtEmptyRow(bool draw) : bDraw(draw) {}
    CtEmptyRow(bool draw, bool keep) : bDraw(draw), bKeep(keep) {}
    bool bDraw = false;
    bool bKeep = false;
};

} // namespace nsBaseFormWord

class CtRowKindNotRegistered : public std::logic_error {
public:
    explicit CtRowKindNotRegistered(int kind);
    int Kind() const { return m_kind; }

private:
    int m_kind;
};

class CtPageOutput {
public:
    using CtEmptyRow = nsBaseFormWord::CtEmptyRow;

    // The parameters the grid borders read; not owned.
    explicit CtPageOutput(const CtFrmParams& params) : m_params(params) {}
    virtual ~CtPageOutput() = default;

    // The writer pages go to; not owned, may change between documents.
    COutFile* RtfFile = nullptr;
    CtPage HeldPage;
    CtPage SectionPage;
    CtPage LinePage;
    CtPage LinePageKeep;
    bool bLineWritten = false;
    std::map<int, int> RowsPos;
    // The form's column keys and printed columns; not owned.
    CtValues<int, Str::CStr>* ColumnKeys = nullptr;
    CtValues<int, Str::CStr>* PrintedColumns = nullptr;

    // The two line pages: the page's format, one cell of the text width with
    // the grid borders; the second keeps with the next paragraph.
    void PrepareLinePages(const CtPage& page);
    virtual void OutputPage(CtPage& page, int mode, CtEmptyRow before = {}, CtEmptyRow after = {});
    void DropHeldPages();

    void SetRowPos(int kind, int row) { RowsPos[kind] = row; }
    // -2 for a kind without an entry.
    int GetRowPos(int kind) const;
    // Each kind's row made visible, its cells' texts emptied.
    void ClearRows(CtPage& page, std::initializer_list<int> kinds);
    void HideAllRows(CtPage& page);
    bool IsRowVisible(const CtPage& page, int kind) const;

    // side 0: no bottom border, 1: no top border, -1: both as the grid says.
    virtual void SetGridBorders(::CtBorders& borders, int side);
    virtual void SetGridSideBorders(::CtBorders& borders);
    virtual void SetHeaderLineBorders(::CtBorders& borders);

    // Exact height of 10 twips; cell 0 of the text width with a thin bottom.
    virtual void MakeRuleRow(CtRow& row);
    virtual void ApplyNormaFont(CtCell& cell, bool bold);
    // The cells up to the keyed one; that one takes the rest of the width.
    virtual void FillNameSpanRow(CtPage& page, int row, bool bold, const Str::CStr& key);
    // The printed columns and widths anew, the key1 column merged with a
    // key2 column right after it.
    virtual void MergeColumns(CtPage& page, const Str::CStr& key1, const Str::CStr& key2);
    // A cell a column; the keyed cell, right-aligned, spans the columns
    // after it that the further keys name in that order.
    virtual void FillValueRow(CtPage& page, int row, bool bold, const Str::CStr& key,
                              std::initializer_list<Str::CStr> further);
    // Cell 0 up to the keyed column, cell 1 the rest.
    virtual void SplitRowAtColumn(CtPage& page, int row, const Str::CStr& key);
    // Rows 501 and 502 after counter, their text in the cell after the keyed column.
    virtual void AddCoefficientRows(CtPage& page, int& counter, const Str::CStr& key);
    // The row of column numbers (and the spacer before it when only the
    // numbers repeat); lastRow the last row made.
    virtual void AddColumnNumbersRow(CtPage& page, int& lastRow, int& counter);
    void SetVMergedCell(CtCell& cell, const Str::CStr& text, bool first);

    // Whether the text in the cell's font, with the cell's left and right
    // indents, is wider than widthCm; needed (when given) then holds its
    // width in cm, else 0. An empty text or a failed measure gives false.
    static bool MeasureTextWidth(long double widthCm, const CtCell& cell, const Str::CStr& text,
                                 long double* needed = nullptr);

protected:
    // The index of the key in the column-key list, -1 when absent.
    int columnOf(const Str::CStr& key) const;
    // Registered and true.
    bool flag(const char* key) const;

private:
    std::vector<std::pair<int, Str::CStr>> columns() const;
    int registered(int kind) const;
    void write(const CtPage& page);
    void hold(CtPage& into, const CtPage& page, CtEmptyRow before, CtEmptyRow after);
    void writeWithLines(const CtPage& page, CtEmptyRow before, CtEmptyRow after);
    // Whether a line ends what comes right before new rows of the held page.
    bool lineBefore(const CtPage& into) const;
    bool lastIsLine() const;
    const CtPage& lineOf(CtEmptyRow marker) const { return marker.bKeep ? LinePageKeep : LinePage; }

    const CtFrmParams& m_params;
    // Whether a line ends the written document, and each held page.
    bool m_writtenLine = false;
    bool m_heldEndsWithLine = false;
    bool m_sectionEndsWithLine = false;
};
