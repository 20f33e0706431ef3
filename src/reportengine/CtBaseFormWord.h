#pragma once
// CtBaseFormWord: the base of the report forms written as RTF documents. It
// joins the estimate form base with the page output, owns the writer, the
// main page whose format every page of the document copies and the default
// column widths of the estimate sections, and runs one estimate document:
// a local estimate, or an object estimate with its local estimates.
//
// 1. Run: InitFormInfo, PrepareParams (false: no document), progress, the
//    main page's format and the line pages, OnEstimateReady, then inside
//    RunOutput the page header, the title, the head notes, the table
//    header, the body, the ending and the signatures (object mode: a
//    heading, a body and maybe an ending per local estimate, then the
//    object's ending).
// 2. The held pages are dropped before every ending and every local
//    estimate's heading: a heading with nothing after it never prints, and
//    a local estimate that printed nothing gets no ending.
// 3. A cancel or a failed write ends the run with false and no document.
// 4. Of the sections of the estimate document only the running title is
//    written here; the others are hooks. The four pure operations are what
//    a form adds.
// Qt Core only; one thread.

#include "reportengine/CRTFFile.h"
#include "reportengine/CtBaseForm.h"
#include "reportengine/CtPageOutput.h"

#include <cstdint>
#include <vector>

namespace LocalSmetaCalculation {
class CcSmeta;
class CcKonzovka;
class CcResCalc;
} // namespace LocalSmetaCalculation

class CtBaseFormWord : public CtBaseForm, public CtPageOutput {
public:
    using CtSmetaInfo = LocalSmetaCalculation::CtSmetaInfo;

    // The estimate and the resource calculation are not owned; either may be
    // absent (the collection forms have neither).
    CtBaseFormWord(ui::Feedback& feedback, const Str::CStr& outFile, CcSmeta* smeta = nullptr,
                   CcResCalc* resCalc = nullptr);

    using CtBaseFormMain::ColumnKeys;
    using CtBaseFormMain::PrintedColumns;

    bool Run() override;
    void ResetState() override;
    // The estimate keys, then the default column widths.
    void SetParamKeys() override;
    // The estimate defaults, then KonzShowVozvrat, KonzShowNRSPofZPR and
    // AutoEnlargePriceColumnWidth.
    void RegisterParams() override;
    // A section's ending only while its heading is no longer held.
    bool IsEndingWanted(int section, bool flag) override;
    // The progress interval from the number of elements to print.
    void SetProgressStep() override;

    // The ending a section of the run prints: the estimate's own in use.
    virtual const CcKonzovka* SelectEnding(const CcSmeta& smeta);

    virtual void OnEstimateReady(const CcKonzovka*) {}
    // The running title of every page ("< " and the three numbers joined by
    // " * " and " >" when asked, the program's version, the form's title),
    // then the document's header and footer, once.
    virtual void PrintPageHeader(CtPage& page, const CtSmetaInfo& info, bool withNumber);
    // The title block: parties and contract, construction and object, the
    // document's title, number and name, the basis (the KS-2 head instead
    // when UseKS2Shapka is on).
    virtual void PrintTitle(const CtSmetaInfo& info, bool act, int documentKind);
    // The head of the act in the layout of the unified form KS-2: 24 rows,
    // the code boxes at the top right, the parties with their empty OKPO
    // boxes, construction and object with their numbers, the act's number.
    virtual void PrintKS2Head(const CtSmetaInfo& info);
    // The K notes, the header lines of the ending, the technical-economic
    // indicator and the price level the document was made in.
    virtual void PrintHeadNotes(const CtSmetaInfo& info, const CcKonzovka* ending, unsigned char priceLevel,
                                int calcMethod, bool act, bool act2, const CcSmeta& smeta);
    // "Составлена в ценах ..." (M: "... уровне цен ...") when the
    // price-level lines are on.
    virtual void PrintPriceLevel(CtPage& page, int& row, const CtSmetaInfo& info, bool act, bool act2);
    virtual void PrintPriceLevelM(CtPage& page, int& row, const CtSmetaInfo& info, bool act, bool act2);
    virtual void PrintTableHeader() = 0;
    virtual void OnTableHeaderDone() {}
    virtual void PrintBody(const CcSmeta& smeta) = 0;
    // "N = < ... >" and the name of a local estimate, held until its body prints.
    virtual void PrintLocalEstimateHeading(const CcSmeta& smeta);
    // Section -1 is the estimate's own ending; final closes the document part.
    virtual void PrintEnding(const CcKonzovka* ending, int section, bool final) = 0;
    // The enabled signature lines, an empty row between two.
    virtual void PrintSignatures(const CtSmetaInfo& info);
    // Fills the page with the form's template rows and registers their kinds.
    virtual void BuildRowTemplate(CtPage& page, int a, int b) = 0;

    // Body lines. A section's heading: the pending section ending first, the
    // counter up, "Раздел <n>.  <name>" in the cell after the keyed column,
    // held until an element prints unless RazdelShowIfEmpty.
    virtual void PrintSection(const CcSmeta& smeta, int& counter, const CcSmetaElement& element, const Str::CStr& key);
    // The pending section ending when the sections' ending parameter asks
    // for it; the pending flag cleared in any case.
    virtual void PrintSectionEnding(const CcSmeta& smeta, int section);
    // The name in italics after the keyed column, added to a held heading.
    virtual void PrintSubsection(const CcSmeta& smeta, const CcSmetaElement& element, const Str::CStr& key);
    // One separator when NormaSplitByRow is on and a norm or a note follows
    // (a section, or an index line with the flag, ends the search).
    virtual void PrintNormaSplitLine(CtPage& page, int index, const LocalSmetaCalculation::CcSmetaElements& list,
                                     bool flag);
    // "Объем: " and the element's consumption formula when it is one.
    virtual void PrintVolumeFormula(const CcSmetaElement& element, CtPage& page, const Str::CStr& key);
    // A formula ("=" first) that evaluates and is not a bare number, in the
    // keyed column of the kind's row, the page written and hidden.
    virtual void PrintFormulaInColumn(const Str::CStr& text, CtPage& page, int kind, const Str::CStr& key);
    // The same in the given cell; with write the row is cleared first and
    // the page written and hidden, without it the caller writes the page.
    virtual bool PrintFormulaInCell(const Str::CStr& text, CtPage& page, int kind, int column, bool write);
    // "Поправки: " and the norm's marked corrections (not component 7).
    virtual void PrintPopravki(CtPage& page, const CcSmetaElement& element, const Str::CStr& key);
    // "Начисления: " and the norm's own accruals (ShowNachislSeparateGlobal)
    // or all of them (ShowNachislAllToNorma), unless ShowNachislNone.
    virtual void PrintNachisl(CtPage& page, const CcSmetaElement& element, const Str::CStr& key);
    // "Вычт.ресурсы:" and the norm's excluded lines, each "CODE:[ amounts ]",
    // one per line (ExcludedResourcesSplitByLine) or joined by ";  ".
    virtual void PrintExcludedResources(CtPage& page, const CcSmetaElement& element, const Str::CStr& key);
    // "Глобальные начисления: " and the global accruals of the shown norms,
    // each number once (the first norm's), when they are printed apart.
    virtual void PrintGlobalAccruals(const CcSmeta& smeta, const Str::CStr& key);
    // The ending's lines of overheads and profit from workers' wages (base
    // "G", KonzShowNRSPofZPR) and of the return (KonzShowVozvrat), found by
    // their line types 12, 14 and 11, in row kind 1001; a pending page is
    // written first.
    virtual void PrintEndingExtraLines(CtPage& page, CtPage& pendingPage, const CcSmeta& smeta, int nameColumn,
                                       int valueColumn, bool& pending);

    // Cost rows under a norm from the values: return (16, its formula 17),
    // wages, machines, machinists, materials, auxiliary materials (52-56),
    // overheads and profit with their rates (11, 12), the total with them
    // (13), the coefficients (590). Column -1 is not filled; with accumulate
    // a visible row keeps what this call does not write.
    virtual void FillNormaCostRows(const CcSmetaElement& element, const LocalSmetaCalculation::CcValues& values,
                                   CtPage& page, int nameColumn, int rateColumn, int valueColumn, int coefColumn,
                                   unsigned char priceLevel, bool accumulate);
    // Rows 501 and 502 of an index line: its code and name, its K values.
    virtual void PrintIndexCoefficients(const CcSmetaElement& element, CtPage& page, const Str::CStr& key);

    // The resource list of ResCalc by kind: each kind's heading held until
    // its group prints something (every kind's heading with
    // RazdelShowIfEmpty), the kinds 1 to 5 in order, then "Оборудование"
    // when equipment is apart. Nothing without resources.
    virtual void PrintResourceList();
    // The resources of the price type (equipment: the equipment) from the
    // template page; counter runs over the whole list. Empty here.
    virtual void PrintResourceGroup(const CcResCalc& /*resCalc*/, unsigned char /*priceType*/, CtPage& /*page*/,
                                    int& /*counter*/, bool /*equipment*/)
    {
    }

    Str::CStr OutFileName;
    // The version "О программе" shows; the caller sets it.
    Str::CStr ProgramVersion;
    CRTFFile RtfWriter;
    CtPage MainPage;
    // Twips: page header left and right cell, title labels, ending value and
    // unit, customer labels, signature label and signing column.
    std::int32_t ColWidth[8] = {};

    // Object mode: Smeta is the object estimate, these its local estimates.
    bool bObjectMode = false;
    std::vector<const CcSmeta*> LocalSmetas;
    int CurrentLocal = -1;
    // 0: none; 1 to 5 the statements and acts printed from one estimate.
    int DocumentKind = 0;
    bool bAct = false;
    bool bAct2 = false;
    // A section ending is due before the next section.
    bool bRazdelKonzPending = false;
    // 1 to 3: the report titles of an estimate without a document kind.
    int ReportKind = 0;
    // The price-level line and the K notes are printed (on after a reset).
    bool bPriceLevelLines = true;
    bool bKNotes = true;

private:
    // The parameter of a local estimate, of one local estimate of an object,
    // or of several.
    const char* byMode(const char* ls, const char* single, const char* pp) const;
    // Clears the kind's row, or with accumulate makes it visible only when it is not yet.
    void clearCostRow(CtPage& page, int kind, bool accumulate);
    // The page written (mode 0, no separators) and its rows hidden.
    void writeAndHide(CtPage& page);
    // The text in the key's column of the kind's row, written and hidden.
    void writeNote(CtPage& page, int kind, const Str::CStr& key, const Str::CStr& text);
    // Row 0's cells up to the key's column without borders; the next cell,
    // without borders, spans the rest of the text width.
    CtCell& spanRest(CtPage& page, const Str::CStr& key);
    void printDocument();
    void printObject();
};
