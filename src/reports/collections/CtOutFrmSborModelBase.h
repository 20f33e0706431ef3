#pragma once
// CtOutFrmSborModelBase: the walk the RTF collection forms over the print
// model share. It keeps the contents levels met in the collection (with a
// font parameter "1_Level1" … for each), writes a line per contents node
// with its table-of-contents entry, page breaks and blank lines before an
// element, the table head when it is due, and hands each table to the form.
//
// The head: without "ShowHeaderFirstOnly" once, before the first table or
// contents line that needs it; with it, again before the first table after
// each run of contents lines. A form adds WriteTableHead and WriteTable and
// registers the keys it reads ("ShowHeaderFirstOnly",
// "ShowFirstElementBeforeTable", "ShowKolontitul"); a key the form lacks
// reads as off.

#include "reports/collections/CtOutFrmSborBase.h"
#include "reports/collections/PrintSborModel.h"
#include "reports/collections/TListRangeOglav.h"

#include <vector>

class CtOutFrmSborModelBase : public CtOutFrmSborBase {
public:
    // The model is not owned; its contents levels are read here.
    CtOutFrmSborModelBase(ui::Feedback& feedback, const Str::CStr& outFile, const PrintSbor::CBaseSbornik& model);

    // The progress window shown ("Выпуск: " and the title).
    void InitFormInfo() override;
    // The base's parameters, then the level fonts.
    void RegisterParams() override;
    // The table head is written from inside the content; here, with
    // "ShowKolontitul", only the running head of the model's header, its
    // first cell (the three numbers) left empty.
    void PrintTableHeader() override;
    void WriteContent() override;
    // Norm row kind 1 at row 1, resource row kind 100 at row 2, rule row kind
    // 3000 at row 3, every column of the form's list on the two data rows.
    void PrepareHeadPage(CtPage& page, bool bold) override;

    // The table head; sets HeadWritten and clears OglavSinceHead.
    virtual void WriteTableHead() = 0;
    virtual void WriteTable(const PrintSbor::CTable& table) = 0;

    bool NeedTableHead() const;
    void WriteOglav(const PrintSbor::COglav& node);
    void WriteBlankLines(int count);
    // The level's font from its parameter (size in half-points); the
    // outputs keep their values when the level has none.
    void GetLevelFont(nsPrintSbor::EType level, int& size, bool& bold, bool& italic, bool& upper) const;
    // The printed names of the table's norms in order: each the general name
    // before it, a blank and its own name (the model is left as it is); a
    // table element of another kind throws ModelError "Неверный тип элемента таблицы".
    static std::vector<Str::CStr> JoinGeneralPartNames(const PrintSbor::CTable& table);
    // A table title ("ТАБЛИЦА" in any case) has every ". " widened to ten blanks.
    static Str::CStr MakeTocText(const Str::CStr& name);
    // The cell's table-of-contents entry of the level: the cell's font and
    // MakeTocText of the text; none for a level outside the list.
    void SetTocEntry(CtCell& cell, const Str::CStr& text, nsPrintSbor::EType level) const;

    const nsPrintSbor::TListRangeOglav& Levels() const { return m_levels; }

    bool HeadWritten = false;
    bool OglavSinceHead = false;
    // False when the general names are joined into the norm names (SbrnShowObshChast).
    bool GeneralPartLines = true;

protected:
    const PrintSbor::CBaseSbornik& Model;

private:
    void FillContentsRanges();
    void RegisterLevelFonts();

    nsPrintSbor::TListRangeOglav m_levels;
};
