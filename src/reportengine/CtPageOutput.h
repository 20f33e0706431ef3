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
//    separator line; a before-line is then not drawn.
// 3. Nothing held reaches the document unless a mode-0 output follows;
//    DropHeldPages discards both held pages.
// 4. A held page keeps only its visible rows, each with its flags (keep
//    with next, header row, height).
// 5. A row kind that was not registered is a programming error:
//    CtRowKindNotRegistered names it.
// Qt Core only; one thread.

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

private:
    bool flag(const char* key) const;
    int registered(int kind) const;
    void write(const CtPage& page);
    void hold(CtPage& into, const CtPage& page, CtEmptyRow before, CtEmptyRow after);
    void writeWithLines(const CtPage& page, CtEmptyRow before, CtEmptyRow after);
    const CtPage& lineOf(CtEmptyRow marker) const { return marker.bKeep ? LinePageKeep : LinePage; }

    const CtFrmParams& m_params;
};
