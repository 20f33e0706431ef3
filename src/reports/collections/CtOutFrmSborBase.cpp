/*
 * Runs the common printing sequence of the collection forms and writes the lines they share:
 * headings, captions, spacers, page breaks and name-only rows. Run settles the form data and
 * parameters first, then opens the output, inside which the derived form prints its table head and
 * its content. Each line writer fills a local page that starts from MainPage's format and outputs
 * it at once, so the order of calls is the order in the document. The writers share the display
 * flags read through Flag and the general name held in PendingGeneralName.
 */
#include "reports/collections/CtOutFrmSborBase.h"

#include "core/CcExc.h"
#include "reportengine/CtFrmParameters.h"

namespace texts = nsPrintSbor::SborFormTexts;

namespace {

// Each key is both the map key and the parameter name, and Flag finds it again by the same
// spelling. A key respelled only here would not fail: Flag would just read the old spelling as
// off.
const struct {
    const char* key;
    bool value;
} kFlags[] = {
    {"OrientPortrait", true},
    {"OrientLandScape", false},
    {"TablSetkaHide", false},
    {"TablSetkaShowAll", true},
    {"TablSetkaShowPart", false},
    {"TablSetkaShowPartVert", true},
    {"TablSetkaShowPartHoriz", true},
    {"SbrnShowEIFromLines", false},
    {"SbrnDelimeterEIComa", true},
    {"SbrnSelectEIBracket", false},
    {"SbrnShowObshChast", false},
    {"SbrnNoShowC999", false},
    {"SbrnShowBracketForResurs", false},
    {"SbrnShowItalicForResurs", false},
    {"SbrnShowDeficeInsteadtZero", false},
    {"TablUpperCase", false},
    {"ObshChastBold", false},
    {"ShifrDeatatchName", false},
    {"Add1WithSpace", false},
    {"Delete1WithSpace", true},
    {"NotChangedIzmeritel", false},
    {"NeuchtResFontAdj", false},
    {"ResShowDeficeInsteadtZero", false},
    {"ShowFirstElementBeforeTable", false},
};

} // namespace

CtOutFrmSborBase::CtOutFrmSborBase(ui::Feedback& feedback, const Str::CStr& outFile, const void* data)
    : CtBaseFormWord(feedback, outFile), Data(data)
{
}

void CtOutFrmSborBase::InitFormInfo()
{
    // The base runs first so that the values below replace its own. Section is copied from
    // SectionName at this point, so a SectionName set later would not reach RemoveUnusedParams.
    CtBaseFormWord::InitFormInfo();
    Title = "Сборник";
    Section = SectionName;
    bShowProgress = false;
    bAskParams = true;
}

void CtOutFrmSborBase::SetParamKeys()
{
    CtBaseFormWord::SetParamKeys();
    Delete1WithSpace = "Delete1WithSpace";
    Add1WithSpace = "Add1WithSpace";
    NotChangedIzmeritel = "NotChangedIzmeritel";
}

void CtOutFrmSborBase::RegisterParams()
{
    CtBaseFormWord::RegisterParams();
    CtFrmParams& p = Params.Params();
    for (const auto& f : kFlags)
        p.Set(f.key, CtFrmParam(f.key, f.value));
}

void CtOutFrmSborBase::RemoveUnusedParams()
{
    CtBaseFormWord::RemoveUnusedParams();
    CtFrmParams& p = Params.Params();
    RemoveEstimateParams(p, {.telFax = true, .gesnCodes = false});
    // Every parameter of the form, its own included, lives in its section.
    SetParamsSection(Section);
}

bool CtOutFrmSborBase::Flag(const char* key) const
{
    // Contains guards Get, so shared code may ask for a key that a particular form never registers
    // and simply gets false.
    return Params.Params().Contains(key) && Params.Params().Get(key).AsBool();
}

nsPrintSbor::SborFormTexts::TFlags CtOutFrmSborBase::Flags() const
{
    nsPrintSbor::SborFormTexts::TFlags f;
    f.SbrnShowBracketForResurs = Flag("SbrnShowBracketForResurs");
    f.SbrnShowDeficeInsteadtZero = Flag("SbrnShowDeficeInsteadtZero");
    f.TablUpperCase = Flag("TablUpperCase");
    f.SbrnDelimeterEIComa = Flag("SbrnDelimeterEIComa");
    f.SbrnSelectEIBracket = Flag("SbrnSelectEIBracket");
    f.Add1WithSpace = Flag("Add1WithSpace");
    f.Delete1WithSpace = Flag("Delete1WithSpace");
    f.TablSetkaHide = Flag("TablSetkaHide");
    f.TablSetkaShowAll = Flag("TablSetkaShowAll");
    f.TablSetkaShowPart = Flag("TablSetkaShowPart");
    f.TablSetkaShowPartVert = Flag("TablSetkaShowPartVert");
    f.TablSetkaShowPartHoriz = Flag("TablSetkaShowPartHoriz");
    return f;
}

bool CtOutFrmSborBase::Run()
{
    // InitFormInfo has to precede PrepareParams, because it sets the section and the request for
    // the parameter dialog. If PrepareParams gives false, the run ends before progress is shown or
    // RunOutput is entered.
    InitFormInfo();
    if (!PrepareParams())
        return false;
    ShowProgress();
    ApplyPageParams(MainPage, 1.0L);
    PrepareLinePages(MainPage);
    const bool written = RunOutput(RtfWriter, OutFileName, MainPage, [this] {
        ApplyPageParams(MainPage, 1.0L);
        PrintTableHeader();
        WriteContent();
    });
    HideProgress();
    return written;
}

namespace {

Str::CStr field(const CtOutFrmSborBase::TRecord& record, int key)
{
    // Uses find and not the index operator, so looking up a missing field adds no empty entry to
    // the record.
    const auto it = record.find(key);
    return it == record.end() ? Str::CStr() : it->second;
}

void thin(CtBorders& b, bool left, bool right, bool top, bool bottom)
{
    // All four sides are set on every call, so false switches a side off instead of leaving what
    // the copied format had.
    b.SetLeft(left, 1);
    b.SetRight(right, 1);
    b.SetTop(top, 1);
    b.SetBottom(bottom, 1);
}

} // namespace

void CtOutFrmSborBase::WriteTableCaptions(const TRecord& record)
{
    const Str::CStr measure = field(record, 1035);
    // An empty EIShowKey or one missing from Shows counts as not shown, so the measure line is
    // then written. The line and the unit column are alternatives: with the column on, the measure
    // line is dropped.
    const bool eiShown =
        !EIShowKey.isEmpty() && Params.Shows().Contains(EIShowKey) && Params.Shows().Get(EIShowKey).IsShown();
    if (!measure.isEmpty() && !eiShown)
        WriteIzmeritel(measure);
    const Str::CStr common = field(record, 1036);
    // An empty general name leaves the pending one in force, so one name can serve several
    // following norms until another name or a table title replaces it.
    if (Flag("SbrnShowObshChast")) {
        if (!common.isEmpty())
            PendingGeneralName = common;
    } else if (!common.isEmpty()) {
        WriteGeneralPartName(common);
    }
}

// The record is taken by value because the title text is rewritten in it before it goes on to
// WriteTableCaptions. The caller's record keeps the raw text.
void CtOutFrmSborBase::WriteTableHeader(char16_t letter, TRecord record)
{
    const texts::THeadingFont font = texts::HeadingFont(letter);
    CtPage page;
    page.CopyFormat(MainPage);
    page.DefaultShading().SetColor(0);
    CtCell& cell = page.Cell(0, 0);
    cell.SetWidth(std::int32_t(page.GetTextWidth()));
    cell.Font().SetSize(font.Size);
    const Str::CStr text = field(record, 1);
    if (text.contains(QStringLiteral("ТАБЛИЦА"))) {
        // The clearing must come before WriteTableCaptions at the end, which may store this
        // table's own general name. Clearing afterwards would lose it.
        PendingGeneralName.clear();
        cell.Alignment().SetHorizontal(0);
        record[1] = texts::FormatTableTitle(text, Flags());
        cell.Font().SetBold(true);
        // The bottom side stays open so that the title joins the line under it; WriteIzmeritel in
        // turn draws no top side.
        if (Flag("TablSetkaShowAll"))
            thin(cell.Borders(), true, true, true, false);
    } else {
        cell.Font().SetBold(font.Bold);
        cell.Font().SetItalic(font.Italic);
        cell.Alignment().SetHorizontal(1);
    }
    cell.Text() = record[1];
    page.Row(0).SetKeepWithNext(true);
    OutputPage(page, 0);
    WriteTableCaptions(record);
}

void CtOutFrmSborBase::WriteIzmeritel(const Str::CStr& text)
{
    CtPage page;
    page.CopyFormat(MainPage);
    page.DefaultShading().SetColor(0);
    const std::int32_t total = std::int32_t(page.GetTextWidth());
    CtCell& first = page.Cell(0, 0);
    first.SetWidth(MainPage.GetColumnWidth(0));
    // The three cells together form one frame: the left side is on the first cell, the right side
    // on the last, and the bottom runs under all of them.
    thin(first.Borders(), true, false, false, true);
    CtCell& caption = page.Cell(0, 1);
    caption.Text() = QStringLiteral("Измеритель:");
    caption.Alignment().SetVertical(1);
    thin(caption.Borders(), false, false, false, true);
    long double needed = 0;
    // The caption is as wide as its measured text, and 2.5 cm (about 1417 twips) is used when
    // measuring fails.
    const long double cm = MeasureTextWidth(2.5L, caption, caption.Text(), &needed) ? needed : 2.5L;
    caption.SetWidth(TwipsFromCm(cm));
    CtCell& value = page.Cell(0, 2);
    // The value cell takes what is left of the text width. With 10000 twips in total, 1400 for the
    // first cell and 1417 for the caption it gets 7183; the lower bound of 0 prevents a negative
    // width when the first two already fill the line.
    value.SetWidth(std::max<std::int32_t>(0, total - first.GetWidth() - caption.GetWidth()));
    value.Font().SetBold(true);
    value.Alignment().SetHorizontal(0);
    value.Alignment().SetVertical(1);
    thin(value.Borders(), false, true, false, true);
    value.Text() = texts::IzmeritelText(text, Flags());
    page.Row(0).SetKeepWithNext(true);
    OutputPage(page, 0);
    HideAllRows(page);
}

void CtOutFrmSborBase::WriteGeneralPartName(Str::CStr text)
{
    if (text.isEmpty())
        return;
    CtPage page;
    page.CopyFormat(MainPage);
    page.DefaultShading().SetColor(0);
    CtCell& first = page.Cell(0, 0);
    first.SetWidth(MainPage.GetColumnWidth(0));
    thin(first.Borders(), true, false, true, true);
    CtCell& name = page.Cell(0, 1);
    name.SetWidth(std::max<std::int32_t>(0, std::int32_t(page.GetTextWidth()) - first.GetWidth()));
    name.Font().SetBold(Flag("ObshChastBold"));
    name.Alignment().SetHorizontal(0);
    name.Alignment().SetVertical(1);
    thin(name.Borders(), false, true, true, true);
    // The text parameter is a copy, so these edits do not reach the record or the caller. A name
    // such as <A> prints as "A".
    text.replace(u'<', u'"');
    text.replace(u'>', u'"');
    texts::ParseAtNumber(text);
    name.Text() = text;
    page.Row(0).SetKeepWithNext(true);
    OutputPage(page, 0);
    HideAllRows(page);
}

void CtOutFrmSborBase::WriteNameOnlyRow(const Str::CStr& text, bool rule)
{
    constexpr int kResourceRow = 100;
    CtPage page;
    page.CopyFormat(MainPage);
    // PrepareHeadPage has to run before GetRowPos, since the derived form sets the row positions
    // there. Its resource row must be registered under kind 100 for this method to find it.
    PrepareHeadPage(page, false);
    ClearRows(page, {kResourceRow});
    CtRow& row = page.Row(GetRowPos(kResourceRow));
    const int column = columnOf(ColKeys[1]);
    // When the name column is not printed there is no cell for the text; the row is still output,
    // with its other cells as they are.
    if (column >= 0 && column < row.CellCount()) {
        CtCell& cell = row.Cell(column);
        cell.Font().SetSize(14);
        cell.Text() = Flag("SbrnShowBracketForResurs") ? "(" + text + ")" : text;
        cell.Alignment().SetHorizontal(2);
    }
    if (rule && Flag("TablSetkaShowAll"))
        for (int c = 0; c < row.CellCount(); ++c)
            row.Cell(c).Borders().SetBottom(true, 1);
    OutputPage(page, 0);
    HideAllRows(page);
}

void CtOutFrmSborBase::WriteSpacer(int size)
{
    CtPage page;
    page.CopyFormat(MainPage);
    // The row is a plain paragraph, not a table row. Word joins table rows that follow each other
    // directly, so this paragraph also keeps the tables before and after it apart.
    page.Row(0).SetTableRow(false);
    page.Cell(0, 0).Font().SetSize(size);
    OutputPage(page, 0);
    HideAllRows(page);
}

void CtOutFrmSborBase::WriteEmptyLines(int count, bool bold, bool italic)
{
    WriteSpacer(2);
    CtPage page;
    page.CopyFormat(MainPage);
    page.DefaultShading().SetColor(0);
    CtCell& cell = page.Cell(0, 0);
    cell.SetWidth(std::int32_t(page.GetTextWidth()));
    // The blank lines are newline characters in a single cell: a count of 3 gives three of them,
    // and 0 gives an empty cell.
    cell.Text() = QString(count, u'\n');
    cell.Font().SetBold(bold);
    cell.Font().SetItalic(italic);
    cell.Alignment().SetHorizontal(1);
    // The closing row is a small non-table paragraph that ends the table holding the blank lines.
    page.Row(1).SetTableRow(false);
    page.Cell(1, 0).Font().SetSize(2);
    OutputPage(page, 0);
}

void CtOutFrmSborBase::WritePageBreak()
{
    // The break row is itself a non-table paragraph at size 1, so that it takes almost no height,
    // with a spacer on either side.
    WriteSpacer(2);
    CtPage page;
    page.CopyFormat(MainPage);
    page.Row(0).SetPageBreak(true);
    page.Row(0).SetTableRow(false);
    CtCell& cell = page.Cell(0, 0);
    cell.SetWidth(std::int32_t(page.GetTextWidth()));
    cell.Font().SetSize(1);
    OutputPage(page, 0);
    WriteSpacer(2);
}

void CtOutFrmSborBase::LevelFontAt(int position, int& size, bool& bold, bool& italic, bool& upper) const
{
    for (const auto& [key, font] : Params.FontSizes().items()) {
        // The first parameter with this value wins. Its size is in points and is doubled to
        // half-points, so 12 points come out as 24. Without a match the outputs are untouched, so
        // callers must fill them with defaults beforehand.
        if (font.GetValue() != position)
            continue;
        const FontCut cut = font.GetFont();
        size = cut.GetSize() * 2;
        bold = cut.IsBold();
        italic = cut.IsItalic();
        upper = cut.IsUpper();
        return;
    }
}

void CtOutFrmSborBase::FormatHeadPage(CtPage& page)
{
    page.CopyFormat(MainPage);
    page.DefaultFont().SetSize(HeaderFontSize);
    SetHeaderLineBorders(page.DefaultBorders());
    page.DefaultAlignment().SetVertical(1);
    page.DefaultAlignment().SetHorizontal(1);
}
