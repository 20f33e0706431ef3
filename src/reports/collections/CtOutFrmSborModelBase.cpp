/*
 * Walks the elements of a print model in order and turns contents nodes into heading lines and
 * tables into calls of the derived form. The constructor collects the levels that occur, and their
 * positions then select both the heading font and the table-of-contents level. HeadWritten and
 * OglavSinceHead carry the state from element to element and decide when the column head is due.
 * The derived WriteTableHead has to set the first and clear the second, or the head would be
 * repeated.
 */
#include "reports/collections/CtOutFrmSborModelBase.h"

using namespace PrintSbor;
using nsPrintSbor::TListRangeOglav;

CtOutFrmSborModelBase::CtOutFrmSborModelBase(ui::Feedback& feedback, const Str::CStr& outFile,
                                             const CBaseSbornik& model)
    : CtOutFrmSborBase(feedback, outFile, nullptr), Model(model)
{
    // The levels are needed before the run, because RegisterLevelFonts builds the font parameters
    // from them. Model is held by reference and so must outlive the form.
    FillContentsRanges();
}

void CtOutFrmSborModelBase::FillContentsRanges()
{
    for (const CBaseElement* element : Model.GetElementsCopy()) {
        // The type number decides the cast: 0 is a contents node whose letter gives the level, 1
        // is a table. Other types add no level.
        if (element->GetType() == 0)
            m_levels.Add(TListRangeOglav::GetLevelByLetter(char(static_cast<const COglav*>(element)->GetTypeOglav())));
        else if (element->GetType() == 1)
            m_levels.Add(nsPrintSbor::eTable);
    }
}

void CtOutFrmSborModelBase::InitFormInfo()
{
    // The base switches the progress window off, so it can be switched on only after this call.
    CtOutFrmSborBase::InitFormInfo();
    bShowProgress = true;
}

void CtOutFrmSborModelBase::RegisterParams()
{
    CtOutFrmSborBase::RegisterParams();
    RegisterLevelFonts();
}

void CtOutFrmSborModelBase::RegisterLevelFonts()
{
    for (int i = 1; i <= m_levels.IsEmpty(); ++i) {
        const Str::CStr key = QString::number(i) + "_Level" + QString::number(i);
        // The size falls by one point per level: level 1 has key "1_Level1" and 12 points, level 2
        // has "2_Level2" and 11. LevelFontAt later returns these as 24 and 22 half-points.
        Params.FontSizes().Set(
            key, CtFrmParamFont_Size(key, QString::number(i) + ". Уровень", FontCut(false, false, false, 13 - i), i));
    }
}

void CtOutFrmSborModelBase::GetLevelFont(nsPrintSbor::EType level, int& size, bool& bold, bool& italic,
                                         bool& upper) const
{
    LevelFontAt(m_levels.IndexOf(level), size, bold, italic, upper);
}

void CtOutFrmSborModelBase::PrintTableHeader()
{
    // The column head is not printed here; WriteContent decides when it is due.
    if (!Flag("ShowKolontitul"))
        return;
    CtPage page;
    page.CopyFormat(MainPage);
    PrintPageHeader(page, Model.GetSmetaInfoCopy(), false);
}

void CtOutFrmSborModelBase::WriteContent()
{
    const VElementSbor elements = Model.GetElementsCopy();
    SetProgressMax(int(elements.size()));
    ShowProgress("Выпуск сборника");
    GeneralPartLines = !Flag("SbrnShowObshChast");
    int done = 0;
    for (const CBaseElement* element : elements) {
        const auto* item = static_cast<const CSbornikElement*>(element);
        // The page break comes before the blank lines, so the blank lines stand at the top of the
        // new page, above the element.
        if (item->GetFlag())
            WritePageBreak();
        WriteBlankLines(item->GetNumber());
        if (element->GetType() == 0) {
            // With ShowFirstElementBeforeTable the first contents line may stand above the head.
            // For two nodes and a table the order is node, head, node, table; without the flag it
            // is head, node, node, table. With ShowHeaderFirstOnly the head is written once more
            // before that table.
            if ((!Flag("ShowFirstElementBeforeTable") || OglavSinceHead) && !HeadWritten)
                WriteTableHead();
            WriteOglav(*static_cast<const COglav*>(element));
        } else if (element->GetType() == 1) {
            // The second condition covers a collection that starts with a table: no contents line
            // has been met, so NeedTableHead is false although no head exists yet.
            if (NeedTableHead() || (!HeadWritten && !OglavSinceHead))
                WriteTableHead();
            WriteTable(*static_cast<const CTable*>(element));
        }
        SetProgressPos(++done);
    }
}

bool CtOutFrmSborModelBase::NeedTableHead() const
{
    // Here HeadWritten does not matter: any contents line since the last head calls for a new one.
    // Otherwise an existing head is enough for the rest of the document.
    if (Flag("ShowHeaderFirstOnly"))
        return OglavSinceHead;
    return OglavSinceHead && !HeadWritten;
}

void CtOutFrmSborModelBase::WriteOglav(const COglav& node)
{
    const nsPrintSbor::EType level = TListRangeOglav::GetLevelByLetter(char(node.GetTypeOglav()));
    // Defaults for a level without a font parameter, since GetLevelFont then leaves its outputs
    // alone.
    int size = 13;
    bool bold = false, italic = false, upper = false;
    GetLevelFont(level, size, bold, italic, upper);
    const bool firstOnly = Flag("ShowHeaderFirstOnly");
    if (firstOnly)
        WriteSpacer(1);
    CtPage page;
    page.CopyFormat(MainPage);
    page.DefaultShading().SetColor(0);
    page.Row(0).SetKeepWithNext(true);
    CtCell& cell = page.Cell(0, 0);
    cell.SetWidth(std::int32_t(page.GetTextWidth()));
    cell.Font().SetBold(bold);
    cell.Font().SetItalic(italic);
    cell.Font().SetSize(size);
    cell.Alignment().SetHorizontal(1);
    cell.Text() = upper ? node.GetName().toUpper() : QString(node.GetName());
    // Must follow the font settings above, because the entry copies the cell's font. It receives
    // the name as stored, so capitals forced by the level's font do not reach the contents.
    SetTocEntry(cell, node.GetName(), level);
    // With ShowHeaderFirstOnly the line stands apart between two spacers and takes its borders
    // from the grid flags. Otherwise it continues the table and gets only side borders. A first
    // line printed before any head gets none from this code.
    if (firstOnly && HeadWritten) {
        nsPrintSbor::SborFormTexts::TBorders b;
        b = nsPrintSbor::SborFormTexts::ApplyBorders(b, Flags());
        cell.Borders().SetLeft(b.Left, 1);
        cell.Borders().SetRight(b.Right, 1);
        cell.Borders().SetTop(b.Top, 1);
        cell.Borders().SetBottom(b.Bottom, 1);
    } else if (HeadWritten || OglavSinceHead) {
        cell.Borders().SetLeft(true, 1);
        cell.Borders().SetRight(true, 1);
    }
    OutputPage(page, 0);
    if (firstOnly)
        WriteSpacer(1);
    // Set only after the borders are chosen, so that the first contents line does not see itself
    // as already preceded by one.
    OglavSinceHead = true;
}

void CtOutFrmSborModelBase::SetTocEntry(CtCell& cell, const Str::CStr& text, nsPrintSbor::EType level) const
{
    // A level outside the list (a letter of no level) gets no entry.
    const int position = m_levels.IndexOf(level);
    if (position <= 0)
        return;
    CtItemTableOfContents& toc = cell.TocItem();
    toc.Font() = cell.Font();
    toc.Text() = MakeTocText(text);
    toc.Level() = std::uint32_t(position);
}

Str::CStr CtOutFrmSborModelBase::MakeTocText(const Str::CStr& name)
{
    if (!name.toUpper().contains(QStringLiteral("ТАБЛИЦА")))
        return name;
    // The point disappears together with its blank: "ТАБЛИЦА 1. А" becomes "ТАБЛИЦА 1", ten blanks
    // and "А".
    QString text = name;
    text.replace(QStringLiteral(". "), QString(10, u' '));
    return text;
}

void CtOutFrmSborModelBase::WriteBlankLines(int count)
{
    if (count < 1)
        return;
    int size = 13;
    bool bold = false, italic = false, upper = false;
    // Blank lines take bold and italic from the fixed level 10, not from the element they precede.
    GetLevelFont(nsPrintSbor::EType(10), size, bold, italic, upper);
    WriteEmptyLines(count, bold, italic);
}

void CtOutFrmSborModelBase::PrepareHeadPage(CtPage& page, bool bold)
{
    constexpr int kNorm = 1, kResource = 100, kRule = 3000;
    SetRowPos(kNorm, 0);
    SetRowPos(kNorm, 1);
    SetRowPos(kResource, 2);
    SetRowPos(kRule, 3);
    const bool italicResource = Flag("SbrnShowItalicForResurs");
    for (int r = 0; r < 4; ++r) {
        // The rule row gets its own format and skips the cell loop. Rows 0 and 1 are formatted
        // alike, and row 2 is the resource row with its own grid and italics.
        if (r == 3) {
            MakeRuleRow(page.Row(r));
            continue;
        }
        for (const auto& [column, key] : ColumnKeys.items()) {
            CtCell& cell = page.Cell(r, column);
            if (r == 2)
                SetGridBorders(cell.Borders(), -1);
            if (bold)
                cell.Font().SetBold(true);
            if (r == 2) {
                const bool italicColumn = key == ColKeys[1] || key == ColKeys[0] || key == ColKeys[7];
                if (italicColumn && italicResource)
                    cell.Font().SetItalic(true);
                if (key != ColKeys[1])
                    cell.Alignment().SetHorizontal(1);
            } else {
                // Only the name column is left aligned; the others are centred.
                cell.Alignment().SetHorizontal(key == ColKeys[1] ? 0 : 1);
            }
        }
    }
    HideAllRows(page);
}

std::vector<Str::CStr> CtOutFrmSborModelBase::JoinGeneralPartNames(const CTable& table)
{
    std::vector<Str::CStr> names;
    Str::CStr running;
    for (const CBaseTableElement* element : table.GetElements()) {
        // A general name stays in force for all norms up to the next one. "Укладка" followed by
        // "труб" and "плит" gives "Укладка труб" and "Укладка плит". A norm before any general
        // name gets just a leading blank.
        if (element->GetType() == 2)
            running = element->GetName();
        else if (element->GetType() == 3)
            names.push_back(running + " " + element->GetName());
        else
            throw ModelError("Неверный тип элемента таблицы");
    }
    return names;
}
