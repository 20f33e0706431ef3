/*
 * Sends the small pages of a form to the RTF writer, at once or by way of two held pages, and
 * shapes their table rows. OutputPage chooses between writeWithLines, which goes straight to the
 * writer, and hold, which copies rows into a held page. Both consult the same line-end flags to
 * leave out a separator where one already stands. The row builders take spans and widths from the
 * column-key list and borders from the form's flags, while row kinds are found through RowsPos.
 */
#include "reportengine/CtPageOutput.h"

#include "reportengine/COutFile.h"
#include "reportengine/CtBaseFormMain.h"
#include "reportengine/TextMeasurer.h"

#include <cmath>
#include <cstdint>
#include <string>

CtRowKindNotRegistered::CtRowKindNotRegistered(int kind)
    : std::logic_error("row kind " + std::to_string(kind) + " is not registered in the template"), m_kind(kind)
{
}

bool CtPageOutput::flag(const char* key) const
{
    const Str::CStr k = QString::fromLatin1(key);
    return m_params.Contains(k) && m_params.Get(k).AsBool();
}

// Has to run before a drawn separator is output, because lineOf hands out these two pages as they
// stand.
void CtPageOutput::PrepareLinePages(const CtPage& page)
{
    for (CtPage* line : {&LinePage, &LinePageKeep}) {
        line->RemoveRows(-1, 0);
        line->CopyFormat(page);
        CtCell& cell = line->Cell(0, 0);
        cell.SetWidth(std::int32_t(page.GetTextWidth()));
        SetGridBorders(cell.Borders(), -1);
    }
    LinePageKeep.Row(0).SetKeepWithNext(true);
}

void CtPageOutput::write(const CtPage& page)
{
    if (RtfFile)
        RtfFile->WritePage(page);
}

// With both separators drawn, pages A and B come out as line, A, line, B, line: the line after A
// sets m_writtenLine, and the one before B is left out.
void CtPageOutput::writeWithLines(const CtPage& page, CtEmptyRow before, CtEmptyRow after)
{
    if (before.bDraw && !m_writtenLine)
        write(lineOf(before));
    write(page);
    m_writtenLine = after.bDraw;
    if (after.bDraw)
        write(lineOf(after));
}

// The per-page flags count only while that page has rows. Emptying a held page is therefore enough
// to forget its line, and the flags need no reset.
bool CtPageOutput::lineBefore(const CtPage& into) const
{
    if (into.RowCount() > 0)
        return &into == &HeldPage ? m_heldEndsWithLine : m_sectionEndsWithLine;
    if (&into == &SectionPage && HeldPage.RowCount() > 0)
        return m_heldEndsWithLine;
    return m_writtenLine;
}

bool CtPageOutput::lastIsLine() const
{
    return SectionPage.RowCount() > 0 ? m_sectionEndsWithLine
           : HeldPage.RowCount() > 0  ? m_heldEndsWithLine
                                      : m_writtenLine;
}

namespace {

// The visible rows of a page with their flags: a held template page keeps
// its hidden rows out and a held line keeps with the next paragraph.
void appendShownRows(CtPage& into, const CtPage& page)
{
    // Rows close up as they are copied: visible rows 0, 2 and 5 land at 0, 1 and 2 of an empty
    // page, so template positions do not carry over.
    for (int r = 0; r < page.RowCount(); ++r)
        if (page.GetRow(r).GetVisible())
            into.Row(into.RowCount()) = page.GetRow(r);
}

} // namespace

void CtPageOutput::hold(CtPage& into, const CtPage& page, CtEmptyRow before, CtEmptyRow after)
{
    // Must be asked before any row is appended, since lineBefore judges by the rows and flag the
    // held page has now.
    if (before.bDraw && !lineBefore(into))
        appendShownRows(into, lineOf(before));
    appendShownRows(into, page);
    (&into == &HeldPage ? m_heldEndsWithLine : m_sectionEndsWithLine) = after.bDraw;
    if (after.bDraw)
        appendShownRows(into, lineOf(after));
}

void CtPageOutput::OutputPage(CtPage& page, int mode, CtEmptyRow before, CtEmptyRow after)
{
    // A form may reset the flag; with nothing held it is the written state.
    if (HeldPage.RowCount() == 0 && SectionPage.RowCount() == 0)
        m_writtenLine = bLineWritten;
    switch (mode) {
    case 0:
        // Held pages go out in document order, and each leaves its own line end in m_writtenLine.
        // writeWithLines below then decides on the before-line by the piece printed last.
        for (CtPage* held : {&HeldPage, &SectionPage})
            if (held->RowCount() > 0) {
                write(*held);
                m_writtenLine = held == &HeldPage ? m_heldEndsWithLine : m_sectionEndsWithLine;
                held->RemoveRows(-1, 0);
            }
        writeWithLines(page, before, after);
        break;
    case 1:
    case 3: {
        CtPage& into = mode == 1 ? HeldPage : SectionPage;
        into.RemoveRows(-1, 0);
        into.CopyFormat(page);
        hold(into, page, before, after);
        break;
    }
    case 2:
        if (HeldPage.RowCount() > 0)
            hold(HeldPage, page, before, after);
        else
            writeWithLines(page, before, after);
        break;
    case 4:
        if (HeldPage.RowCount() > 0 || SectionPage.RowCount() > 0) {
            if (SectionPage.RowCount() == 0)
                SectionPage.CopyFormat(page);
            hold(SectionPage, page, before, after);
        } else {
            writeWithLines(page, before, after);
        }
        break;
    default:
        break;
    }
    bLineWritten = lastIsLine();
}

// The flag falls back to the written document's state, because separators inside the dropped pages
// never reached it.
void CtPageOutput::DropHeldPages()
{
    HeldPage.RemoveRows(-1, 0);
    SectionPage.RemoveRows(-1, 0);
    bLineWritten = m_writtenLine;
}

int CtPageOutput::GetRowPos(int kind) const
{
    const auto it = RowsPos.find(kind);
    return it == RowsPos.end() ? -2 : it->second;
}

// -2 marks a missing entry, so it cannot serve as a row position; here it throws before being used
// as an index.
int CtPageOutput::registered(int kind) const
{
    const int row = GetRowPos(kind);
    if (row == -2)
        throw CtRowKindNotRegistered(kind);
    return row;
}

// Brings rows back after HideAllRows. An unregistered kind throws in mid-list, with the kinds
// before it already cleared.
void CtPageOutput::ClearRows(CtPage& page, std::initializer_list<int> kinds)
{
    for (int kind : kinds) {
        CtRow& row = page.Row(registered(kind));
        row.SetVisible(true);
        for (int c = 0; c < row.CellCount(); ++c)
            row.Cell(c).Text().clear();
    }
}

void CtPageOutput::HideAllRows(CtPage& page)
{
    for (int r = 0; r < page.RowCount(); ++r)
        page.Row(r).SetVisible(false);
}

bool CtPageOutput::IsRowVisible(const CtPage& page, int kind) const
{
    return page.GetRow(registered(kind)).GetVisible();
}

// The side is applied last so that it overrides what the flags drew. TablSetkaHide returns first
// and leaves the borders untouched, whatever the side.
void CtPageOutput::SetGridBorders(::CtBorders& borders, int side)
{
    if (flag("TablSetkaHide"))
        return;
    SetGridSideBorders(borders);
    if (flag("TablSetkaShowAll")) {
        borders.SetTop(true, 1);
        borders.SetBottom(true, 1);
    }
    if (side == 0)
        borders.SetBottom(false, 0);
    else if (side == 1)
        borders.SetTop(false, 0);
}

// TablSetkaShowAll wins over TablSetkaShowPart. In the partial grid, TablSetkaShowPartHoriz
// switches on top and bottom here as well.
void CtPageOutput::SetGridSideBorders(::CtBorders& borders)
{
    if (flag("TablSetkaHide"))
        return;
    if (flag("TablSetkaShowAll")) {
        borders.SetLeft(true, 1);
        borders.SetRight(true, 1);
    } else if (flag("TablSetkaShowPart")) {
        if (flag("TablSetkaShowPartVert")) {
            borders.SetLeft(true, 1);
            borders.SetRight(true, 1);
        }
        if (flag("TablSetkaShowPartHoriz")) {
            borders.SetTop(true, 1);
            borders.SetBottom(true, 1);
        }
    }
}

// HeaderLineWidth is a choice, not the width itself: 0 gives width 1 and 1 gives width 2. An
// absent key becomes -1, which like other values changes nothing.
void CtPageOutput::SetHeaderLineBorders(::CtBorders& borders)
{
    const Str::CStr key = QStringLiteral("HeaderLineWidth");
    const int width = m_params.Contains(key) ? m_params.Get(key).AsInt() : -1;
    if (width == 0)
        borders.SetAll(true, 1);
    else if (width == 1)
        borders.SetAll(true, 2);
}

std::vector<std::pair<int, Str::CStr>> CtPageOutput::columns() const
{
    std::vector<std::pair<int, Str::CStr>> list;
    if (ColumnKeys)
        for (const auto& [i, key] : ColumnKeys->items())
            list.emplace_back(i, key);
    return list;
}

int CtPageOutput::columnOf(const Str::CStr& key) const
{
    for (const auto& [i, k] : columns())
        if (k == key)
            return i;
    return -1;
}

void CtPageOutput::MakeRuleRow(CtRow& row)
{
    row.SetMinimalHeight(true);
    CtCell& cell = row.Cell(0);
    cell.SetWidth(std::int32_t(row.GetPage().GetTextWidth()));
    cell.Borders().SetBottom(true, 1);
}

void CtPageOutput::ApplyNormaFont(CtCell& cell, bool bold)
{
    if (bold || flag("NormaBold"))
        cell.Font().Bold() = true;
    if (flag("NormaShadow"))
        cell.Shading().SetColor(16);
}

void CtPageOutput::FillNameSpanRow(CtPage& page, int row, bool bold, const Str::CStr& key)
{
    std::int64_t sum = 0;
    for (const auto& [i, k] : columns()) {
        CtCell& cell = page.Cell(row, i);
        SetGridBorders(cell.Borders(), -1);
        ApplyNormaFont(cell, bold);
        if (k == key) {
            // The keyed cell takes what the cells before it leave: with a text width of 10000 and
            // cells of 500 and 1500 ahead, it gets 8000.
            cell.SetWidth(std::int32_t(std::int64_t(page.GetTextWidth()) - sum));
            cell.Font().SetItalic(true);
            cell.Spacing().SetLeft(cell.Spacing().GetLeft() * 7);
            return;
        }
        sum += cell.GetWidth();
    }
}

// The page needs its unmerged widths on entry, as they are changed in place. With keys A, B, C, D
// of widths 1, 2, 3, 4, merging B and C gives 1, 5, 4 under A, BC, D. Here a counts printed
// columns and i the original ones; with keys numbered from 0 without gaps, a does not pass i, so a
// width is read before it is overwritten.
void CtPageOutput::MergeColumns(CtPage& page, const Str::CStr& key1, const Str::CStr& key2)
{
    if (!PrintedColumns)
        return;
    PrintedColumns->Clear();
    const auto list = columns();
    int a = -1;
    bool merged = false;
    for (size_t n = 0; n < list.size(); ++n) {
        const auto& [i, key] = list[n];
        ++a;
        if (key == key1 && n + 1 < list.size() && list[n + 1].second == key2) {
            page.SetColumnWidth(a, page.GetColumnWidth(i) + page.GetColumnWidth(list[n + 1].first));
            PrintedColumns->SetValue(a, key1 + key2);
            ++n;
            merged = true;
        } else if (key == key2 && merged) {
            continue;
        } else {
            page.SetColumnWidth(a, page.GetColumnWidth(i));
            PrintedColumns->SetValue(a, key);
        }
    }
}

void CtPageOutput::FillValueRow(CtPage& page, int row, bool bold, const Str::CStr& key,
                                std::initializer_list<Str::CStr> further)
{
    const auto list = columns();
    int c = 0;
    for (size_t n = 0; n < list.size(); ++n, ++c) {
        CtCell& cell = page.Cell(row, c);
        SetGridBorders(cell.Borders(), -1);
        cell.SetWidth(page.GetColumnWidth(list[n].first));
        if (list[n].second != key)
            continue;
        if (bold)
            cell.Font().Bold() = true;
        cell.Alignment().SetHorizontal(2);
        // A further key that does not match the next column is passed over, and the one after it
        // is tried on the same column. Widths of 800 and 1200 join to 2000.
        for (const Str::CStr& next : further)
            if (n + 1 < list.size() && list[n + 1].second == next) {
                ++n;
                cell.SetWidth(cell.GetWidth() + page.GetColumnWidth(list[n].first));
            }
    }
}

void CtPageOutput::SplitRowAtColumn(CtPage& page, int row, const Str::CStr& key)
{
    const int at = columnOf(key);
    const std::int64_t before = page.SumColumnWidths(0, at < 0 ? int(columns().size()) : at);
    CtCell& first = page.Cell(row, 0);
    first.SetWidth(std::int32_t(before));
    // With the key absent, cell 0 has taken the width of all columns, no second cell is made and
    // the borders are not touched.
    if (at < 0)
        return;
    CtCell& second = page.Cell(row, 1);
    second.SetWidth(std::int32_t(std::int64_t(page.GetTextWidth()) - before));
    second.Alignment().SetHorizontal(0);
    SetGridBorders(page.Cell(row, 0).Borders(), -1);
    SetGridBorders(second.Borders(), -1);
}

void CtPageOutput::AddCoefficientRows(CtPage& page, int& counter, const Str::CStr& key)
{
    // A missing key gives 1, so one cell still stands before the text. With the key in column 2, n
    // is 3: cells 0 to 2 are bordered and cell 3 takes the rest.
    const int n = columnOf(key) + 1 > 0 ? columnOf(key) + 1 : 1;
    for (int kind : {501, 502}) {
        // The counter holds the last row in use: 4 on entry makes rows 5 and 6 and leaves 6.
        ++counter;
        SetRowPos(kind, counter);
        std::int64_t sum = 0;
        for (int i = 0; i < n; ++i) {
            CtCell& cell = page.Cell(counter, i);
            SetGridBorders(cell.Borders(), -1);
            sum += cell.GetWidth();
        }
        CtCell& text = page.Cell(counter, n);
        text.SetWidth(std::int32_t(std::int64_t(page.GetTextWidth()) - sum));
        if (kind == 501) {
            text.Font().Bold() = true;
            SetGridBorders(text.Borders(), -1);
        }
    }
}

void CtPageOutput::AddColumnNumbersRow(CtPage& page, int& lastRow, int& counter)
{
    // Neither lastRow nor counter moves when the row is switched off.
    if (!flag("ShowColsNums"))
        return;
    const bool numbersOnly = flag("ShowOnPagesNum");
    if (numbersOnly) {
        ++counter;
        page.Row(counter).SetTableRow(false);
        page.Cell(counter, 0).Font().SetSize(2);
    }
    ++counter;
    for (const auto& [i, key] : columns())
        page.Cell(counter, i).Text() = QString::number(i + 1);
    if (numbersOnly || flag("ShowOnPagesHeaderNum"))
        page.Row(counter).SetHeaderRow(true);
    lastRow = counter;
}

void CtPageOutput::SetVMergedCell(CtCell& cell, const Str::CStr& text, bool first)
{
    if (first) {
        cell.Text() = text;
        cell.SetVMerge(1);
    } else {
        cell.SetVMerge(2);
    }
    SetGridBorders(cell.Borders(), -1);
}

bool CtPageOutput::MeasureTextWidth(long double widthCm, const CtCell& cell, const Str::CStr& text, long double* needed)
{
    if (needed)
        *needed = 0;
    if (text.isEmpty())
        return false;
    const double measured = MeasuredTwips(cell.Font(), text);
    if (measured < 0)
        return false;
    const std::int64_t twips =
        std::llround(measured) + std::int64_t(cell.Spacing().GetLeft()) + std::int64_t(cell.Spacing().GetRight());
    // A centimetre counts as 567 twips. For 2 cm the limit is 1134: a measured 934 with indents of
    // 100 and 100 just fits, 935 does not.
    if (std::int64_t(widthCm * 567) >= twips)
        return false;
    if (needed)
        *needed = CmFromTwips(std::int32_t(twips));
    return true;
}
