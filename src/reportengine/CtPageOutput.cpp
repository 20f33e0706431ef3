#include "reportengine/CtPageOutput.h"

#include "reportengine/COutFile.h"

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

void CtPageOutput::writeWithLines(const CtPage& page, CtEmptyRow before, CtEmptyRow after)
{
    if (before.bDraw && !bLineWritten)
        write(lineOf(before));
    write(page);
    bLineWritten = false;
    if (after.bDraw) {
        write(lineOf(after));
        bLineWritten = true;
    }
}

namespace {

// The visible rows of a page with their flags: a held template page keeps
// its hidden rows out and a held line keeps with the next paragraph.
void appendShownRows(CtPage& into, const CtPage& page)
{
    for (int r = 0; r < page.RowCount(); ++r)
        if (page.GetRow(r).GetVisible())
            into.Row(into.RowCount()) = page.GetRow(r);
}

} // namespace

void CtPageOutput::hold(CtPage& into, const CtPage& page, CtEmptyRow before, CtEmptyRow after)
{
    if (before.bDraw && !bLineWritten)
        appendShownRows(into, lineOf(before));
    appendShownRows(into, page);
    bLineWritten = false;
    if (after.bDraw) {
        appendShownRows(into, lineOf(after));
        bLineWritten = true;
    }
}

void CtPageOutput::OutputPage(CtPage& page, int mode, CtEmptyRow before, CtEmptyRow after)
{
    switch (mode) {
    case 0:
        for (CtPage* held : {&HeldPage, &SectionPage})
            if (held->RowCount() > 0) {
                write(*held);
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
}

void CtPageOutput::DropHeldPages()
{
    HeldPage.RemoveRows(-1, 0);
    SectionPage.RemoveRows(-1, 0);
}

int CtPageOutput::GetRowPos(int kind) const
{
    const auto it = RowsPos.find(kind);
    return it == RowsPos.end() ? -2 : it->second;
}

int CtPageOutput::registered(int kind) const
{
    const int row = GetRowPos(kind);
    if (row == -2)
        throw CtRowKindNotRegistered(kind);
    return row;
}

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

void CtPageOutput::SetHeaderLineBorders(::CtBorders& borders)
{
    const Str::CStr key = QStringLiteral("HeaderLineWidth");
    const int width = m_params.Contains(key) ? m_params.Get(key).AsInt() : -1;
    if (width == 0)
        borders.SetAll(true, 1);
    else if (width == 1)
        borders.SetAll(true, 2);
}
