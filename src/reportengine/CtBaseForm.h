#pragma once
// CtBaseForm: the base of the estimate forms over CtBaseFormMain, with the
// text operations that turn engine data into printed texts: resource codes
// in the published notation, the name cell with merged code and unit
// columns, totals' titles, quarter texts.
//
// 1. The six name-merge parameters are registered once per page format
//    (keys + "A4PT", "A4LS", "A3PT", "A3LS"); ApplyPageFormatSuffix appends
//    the chosen format to their key texts, once.
// 2. PrepareParams: keys, registration, PrepareEstimate, RemoveUnusedParams,
//    defaults, LoadParams and AfterLoadParams, RemoveDateParams, the dialog,
//    ApplyDateParams, ApplyPageFormatSuffix, ApplyCodeAndLevelParams.
// 3. The date and price-level parameters stay only for an estimate in
//    current prices of a base other than "M"; their readers test Contains.
// 4. Line breaks inside a cell are one line feed.
// 5. PrepareEstimate binds the estimate printed: with a resource calculation
//    and an estimate of one price level, a working copy of it and of its
//    ending, given the calculation and calculated at level 2 with two
//    levels; otherwise the given estimate itself. Calculation errors pass out.
// Qt Core only; one thread.

#include "pricing/CcBaseType.h"
#include "pricing/CcKonzovka.h"
#include "pricing/CcSmeta.h"
#include "reportengine/CtBaseFormMain.h"

namespace LocalSmetaCalculation {
class CcSmetaElement;
class CcKonzLine;
class CcNorma;
class CcResCalc;
class CtSmetaInfo;
} // namespace LocalSmetaCalculation
using LocalSmetaCalculation::CcSmetaElement;

class CtBaseForm : public CtBaseFormMain {
public:
    using CcSmeta = LocalSmetaCalculation::CcSmeta;
    using CcKonzovka = LocalSmetaCalculation::CcKonzovka;
    using CcResCalc = LocalSmetaCalculation::CcResCalc;

    using CtBaseFormMain::CtBaseFormMain;
    // The estimate and the resource calculation are not owned; either may be
    // absent. The estimate must outlive the runs.
    CtBaseForm(ui::Feedback& feedback, CcSmeta* smeta, CcResCalc* resCalc);

    void ResetState() override;
    void SetParamKeys() override;
    // The frame's parameters, then the estimate forms' registered defaults.
    void RegisterParams() override;
    void ApplyPageFormatSuffix() override;

    // The preparation of a run; false when the dialog was refused.
    virtual bool PrepareParams();
    // Binds the estimate to print (invariant 5), then sets the progress range.
    virtual void PrepareEstimate();
    virtual void AfterLoadParams() {}
    virtual void RemoveDateParams();
    virtual void ApplyDateParams();
    virtual void ApplyCodeAndLevelParams();
    // The progress range: the number of elements of the estimate printed.
    virtual void SetProgressStep();
    // Whether a norm of this value is hidden; a hidden norm keeps its number
    // (the counters go up) when HideNormaIfZeroSaveNums says so.
    virtual bool HideIfZero(long double value, int* counter, int* secondCounter);
    // Section -1 is the estimate's own ending.
    virtual bool IsEndingGray(int section);
    virtual bool IsEndingWanted(int section, bool flag);
    // Every line of the estimate's ending; of a section's only its total
    // lines (type 0x80) when ShowRazdelKonzItogoOnlyLS is on.
    virtual bool IsEndingLineWanted(const LocalSmetaCalculation::CcKonzLine& line, int section);
    unsigned char GetPrintPriceLevel() const { return PriceLevel; }

    // By the kind: labour, machines, anything else.
    static Str::CStr GetGESNKod(const Str::CStr& code);
    // "З", "С" or "Х" when the code begins with it, else "N".
    static Str::CStr GetResKind(const Str::CStr& code);
    static Str::CStr GetGESNKodTrud(const Str::CStr& code);
    static Str::CStr GetGESNKodMash(const Str::CStr& code);
    static Str::CStr GetGESNKodOther(const Str::CStr& code);
    // The shown code when codes are converted, else the plain one; no leading "*".
    Str::CStr GetNormaKod(const CcSmetaElement& norm) const;
    // The code, then "(" note ")" on a line of its own when ShowKodPrimechanie
    // is on and the norm has a note.
    Str::CStr GetNormaKodWithNote(const LocalSmetaCalculation::CcNorma& norm) const;
    // The code (with a line feed) when code and name merge, the name, then the
    // unit after a line feed or the break text and a blank.
    virtual void MakeNameCellText(const CcSmetaElement& norm, CtCell& cell);
    // " СМЕТЕ" becomes " РАЗДЕЛУ <n>", " АКТУ" or " ПЛАНУ ПРОИЗВОДСТВА".
    virtual Str::CStr MakeTotalTitle(const Str::CStr& title, bool plan, bool act, int section);
    // Periods 13-16 give the quarter 1-4 and the infix, enclosed in prefix
    // and suffix; above 16 empty; below 13 the result stays.
    static void MakeQuarterText(Str::CStr& result, int period, const Str::CStr& prefix, const Str::CStr& infix,
                                const Str::CStr& suffix);
    // The text, a blank and the line's rates with the numbers of their norms,
    // when the ending's (section -1) or the sections' flag asks for them (the
    // overheads-and-profit flag for a line of type 3).
    virtual Str::CStr AddAccrualInfo(const Str::CStr& text, const LocalSmetaCalculation::CcKonzLine& line, int section,
                                     unsigned char priceLevel);
    // The text and " (k=<value>)" for a coefficient line ("k", "d"),
    // " (%=<value>)" for a percentage ("%", "p"), "." replaced by the
    // separator when one is given; other lines unchanged.
    virtual Str::CStr AccrualValueText(const Str::CStr& text, const LocalSmetaCalculation::CcKonzLine& line,
                                       const Str::CStr& separator);
    // Equipment listed as a group of its own (parameter 18).
    static bool IsEquipmentApart(const CcResCalc& resCalc);
    // Resources of the price type, equipment left out when it is apart.
    static int CountResourcesOfType(const CcResCalc& resCalc, unsigned char priceType);
    static int CountEquipment(const CcResCalc& resCalc);

    // The estimate printed (the given one or OwnSmeta), bound by PrepareEstimate.
    CcSmeta* Smeta = nullptr;
    CcSmeta* SourceSmeta = nullptr;
    CcResCalc* ResCalc = nullptr;
    CcSmeta OwnSmeta;
    CcKonzovka Konzovka;
    // Estimate parameter 13: one index for all components.
    bool bK1Only = false;
    int SmetaCount = 0;
    int CurrentSmeta = 0;
    bool bUseGESNKodes = false;
    LocalSmetaCalculation::CcBaseType BaseType;
    bool bCurrentPrices = false;
    bool bCalcMethod2 = false;
    unsigned char PriceLevel = 0;
    // The information record of the estimate printed, or none.
    LocalSmetaCalculation::CtSmetaInfo* SmetaInfo = nullptr;
    Str::CStr MergeWithNaim, MergeWithNaimShifr, MergeWithNaimEI, MergeWithNaimEIBreakLF, MergeWithNaimEIBreakStr,
        MergeWithNaimEIBreakString;

private:
    bool m_formatApplied = false;
};

// A price value as a collection prints it: 0 gives "-"; kind 0 as many
// decimals as it holds, kind 2 the same but empty for a zero text, any other
// kind two decimals; "." becomes ",".
Str::CStr FormatPrintValue(double value, unsigned char kind);

// What RemoveEstimateParams leaves in place.
struct KeptEstimateParams {
    bool telFax = false;      // "KolontitulShowTelFax"
    bool showIfEmpty = false; // "RazdelShowIfEmpty"
    bool gesnCodes = true;    // "UseGESNKodes"
};
// Drops what a form that prints no estimate (a collection, a price list) has
// no use for: the estimate parameters the forms register, the date ones and
// those kept aside, and the name-merge ones of every page format.
void RemoveEstimateParams(CtFrmParams& params, const KeptEstimateParams& kept);
