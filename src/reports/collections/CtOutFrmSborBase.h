#pragma once
// CtOutFrmSborBase: the base of the RTF forms that print a collection of unit
// rates (from the print model or from the release program's files). It fixes
// the run, registers the collection's 24 display flags, removes the engine's
// estimate-only parameters and the name-merge keys of the four page formats,
// and keeps the 33 texts in which a form holds its column keys and captions.
// A form adds its table head (PrintTableHeader) and its body (WriteContent).
//
// Run: InitFormInfo, PrepareParams (a refused dialog: false, no document),
// progress, the main page's format and the line pages, then inside RunOutput
// the table head and the content. A cancel, a failed write or a parameter
// error ends the run with false (the error after its box); no partial
// document is left.

#include "reportengine/CtBaseFormWord.h"
#include "reports/collections/SborFormTexts.h"

#include <map>
#include <vector>

class CtOutFrmSborBase : public CtBaseFormWord {
public:
    // data: the collection the form prints, not owned (null for the forms
    // over the print model, which keep their own).
    CtOutFrmSborBase(ui::Feedback& feedback, const Str::CStr& outFile, const void* data);

    bool Run() override;
    // Title "Сборник", the settings section from SectionName, no progress
    // window, the parameter dialog asked.
    void InitFormInfo() override;
    // The engine's keys, then Delete1WithSpace, Add1WithSpace, NotChangedIzmeritel.
    void SetParamKeys() override;
    // The engine's parameters, then the 24 flags with their defaults.
    void RegisterParams() override;
    // The estimate-only parameters and the name-merge keys of every page
    // format; then every parameter is put in the form's section.
    void RemoveUnusedParams() override;
    void PrepareEstimate() override {}
    void PrintBody(const CcSmeta&) override {}
    void PrintEnding(const CcKonzovka*, int, bool) override {}
    void BuildRowTemplate(CtPage& page, int, int) override { page.CopyFormat(MainPage); }

    // The form's content after its table head.
    virtual void WriteContent() = 0;
    // The page of the form's data-row templates (row positions by kind, set
    // with SetRowPos; the resource row is kind 100), every row hidden.
    virtual void PrepareHeadPage(CtPage& page, bool bold) = 0;

    // The lines every collection form writes, each on a fresh copy of the
    // main page output at once. A record maps field numbers to texts (1 the
    // text, 1035 the measure, 1036 the general name); a missing one is empty.
    using TRecord = std::map<int, Str::CStr>;
    // The measure line (unless "00_EI_Show" is on), then the general name:
    // held for the norms with SbrnShowObshChast, else a line of its own.
    virtual void WriteTableCaptions(const TRecord& record);
    // A heading line of level letter 'A'..'K', full width; a "ТАБЛИЦА" line
    // is a table title (left, bold, the pending general name cleared, top
    // and side borders with the full grid); then WriteTableCaptions.
    virtual void WriteTableHeader(char16_t letter, TRecord record);
    // "Измеритель:" and the measure (IzmeritelText) in three cells.
    virtual void WriteIzmeritel(const Str::CStr& text);
    // The general name in two cells ("<", ">" as quotes, "@@" numbers cut);
    // nothing for an empty text.
    virtual void WriteGeneralPartName(Str::CStr text);
    // An empty paragraph of the size in half-points.
    virtual void WriteSpacer(int size);
    // A resource row holding only a name: in the "02_Naim" column (ColKeys[1])
    // at 14 half-points, right aligned, in brackets with
    // SbrnShowBracketForResurs; with rule and the full grid a bottom border
    // under every cell.
    virtual void WriteNameOnlyRow(const Str::CStr& text, bool rule);

    // A spacer, then `count` empty lines in one full-width cell.
    void WriteEmptyLines(int count, bool bold, bool italic);
    // A spacer, a page break, a spacer.
    void WritePageBreak();
    // The font of the font parameter whose value is `position` (size in
    // half-points); the outputs keep their values when no parameter has it.
    void LevelFontAt(int position, int& size, bool& bold, bool& italic, bool& upper) const;
    // The main page's format with the head's font size, line borders and
    // centred cells.
    void FormatHeadPage(CtPage& page);
    // The column head over ColumnKeys, a row of the page per row given: each
    // cell (First, Span over ColumnKeys, Text, Merge, and Flow where the cell
    // type has it) as wide as its columns, the name column fitted when its
    // width is 0; rows repeated on every page with `repeat`, kept with the
    // next with `keep`. Then the column numbers; the main page takes the
    // head's column widths.
    template <class Cell>
    void WriteHeadRows(const std::vector<std::vector<Cell>>& rows, const Str::CStr& nameKey, bool repeat, bool keep);

    // The flags of the texts, read from the form's parameters (a flag the
    // form lacks reads as off).
    nsPrintSbor::SborFormTexts::TFlags Flags() const;
    // The flag's value, false when the form lacks it.
    bool Flag(const char* key) const;

    // Column keys and captions in column order ("01_KodOKP" … "11_Mass").
    static constexpr int ColumnCount = 11;
    Str::CStr ColKeys[ColumnCount];
    Str::CStr ColCaptions[ColumnCount];
    Str::CStr EIShowKey, EIShowCaption, MassShowKey, MassShowCaption, PrZtmShowKey, PrZtmShowCaption;
    Str::CStr Add1WithSpace, Delete1WithSpace, NotChangedIzmeritel;
    // The general name waiting for the next norm names, cleared by a table title.
    Str::CStr PendingGeneralName;
    // The settings section of the form, set by each form before InitFormInfo.
    Str::CStr SectionName;
    const void* Data;
};

template <class Cell>
void CtOutFrmSborBase::WriteHeadRows(const std::vector<std::vector<Cell>>& rows, const Str::CStr& nameKey, bool repeat,
                                     bool keep)
{
    CtPage page;
    FormatHeadPage(page);
    int row = 0;
    for (; row < int(rows.size()); ++row) {
        CtValues<int, Str::CStr> cells;
        for (int i = 0; i < int(rows[row].size()); ++i) {
            const Cell& head = rows[row][i];
            std::int32_t width = 0;
            Str::CStr keys;
            for (int c = head.First; c < head.First + head.Span; ++c) {
                const Str::CStr key = ColumnKeys.GetValue(c);
                width += TwipsFromCm(Params.Widths().Get(key).GetWidth());
                keys += key;
            }
            cells.SetValue(i, keys);
            page.SetColumnWidth(i, width);
        }
        if (Params.Widths().Get(nameKey).GetWidth() == 0)
            FitColumnWidth(nameKey, cells, page);
        CtRow& r = page.Row(row);
        if (keep)
            r.SetKeepWithNext(true);
        if (repeat)
            r.SetHeaderRow(true);
        for (int i = 0; i < int(rows[row].size()); ++i) {
            const Cell& head = rows[row][i];
            CtCell& cell = page.Cell(row, i);
            cell.SetWidth(page.GetColumnWidth(i));
            cell.Text() = head.Text;
            if (head.Merge)
                cell.SetVMerge(std::uint32_t(head.Merge));
            if constexpr (requires { head.Flow; })
                if (head.Flow)
                    cell.TextFlow().SetDirection((unsigned char)head.Flow);
        }
    }
    int last = row - 1, counter = row - 1;
    AddColumnNumbersRow(page, last, counter);
    OutputPage(page, 0);
    for (const auto& [i, key] : ColumnKeys.items())
        MainPage.SetColumnWidth(i, page.GetColumnWidth(i));
}
