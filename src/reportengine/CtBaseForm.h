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
// Qt Core only; one thread.

#include "pricing/CcBaseType.h"
#include "reportengine/CtBaseFormMain.h"

namespace LocalSmetaCalculation {
class CcSmetaElement;
class CtSmetaInfo;
} // namespace LocalSmetaCalculation
using LocalSmetaCalculation::CcSmetaElement;

class CtBaseForm : public CtBaseFormMain {
public:
    using CtBaseFormMain::CtBaseFormMain;

    void ResetState() override;
    void SetParamKeys() override;
    // The frame's parameters, then the estimate forms' registered defaults.
    void RegisterParams() override;
    void ApplyPageFormatSuffix() override;

    // The preparation of a run; false when the dialog was refused.
    virtual bool PrepareParams();
    // Binds the estimate to print and sets the progress range; here, without
    // an estimate, only the progress.
    virtual void PrepareEstimate();
    virtual void AfterLoadParams() {}
    virtual void RemoveDateParams();
    virtual void ApplyDateParams();
    virtual void ApplyCodeAndLevelParams();
    virtual void SetProgressStep() {}
    // Whether a norm of this value is hidden; a hidden norm keeps its number
    // (the counters go up) when HideNormaIfZeroSaveNums says so.
    virtual bool HideIfZero(long double value, int* counter, int* secondCounter);
    // Section -1 is the estimate's own ending.
    virtual bool IsEndingGray(int section);
    virtual bool IsEndingWanted(int section, bool flag);

    // By the kind: labour, machines, anything else.
    static Str::CStr GetGESNKod(const Str::CStr& code);
    // "З", "С" or "Х" when the code begins with it, else "N".
    static Str::CStr GetResKind(const Str::CStr& code);
    static Str::CStr GetGESNKodTrud(const Str::CStr& code);
    static Str::CStr GetGESNKodMash(const Str::CStr& code);
    static Str::CStr GetGESNKodOther(const Str::CStr& code);
    // The shown code when codes are converted, else the plain one; no leading "*".
    Str::CStr GetNormaKod(const CcSmetaElement& norm) const;
    // The code (with a line feed) when code and name merge, the name, then the
    // unit after a line feed or the break text and a blank.
    virtual void MakeNameCellText(const CcSmetaElement& norm, CtCell& cell);
    // " СМЕТЕ" becomes " РАЗДЕЛУ <n>", " АКТУ" or " ПЛАНУ ПРОИЗВОДСТВА".
    virtual Str::CStr MakeTotalTitle(const Str::CStr& title, bool plan, bool act, int section);
    // Periods 13-16 give the quarter 1-4 and the infix, enclosed in prefix
    // and suffix; above 16 empty; below 13 the result stays.
    static void MakeQuarterText(Str::CStr& result, int period, const Str::CStr& prefix, const Str::CStr& infix,
                                const Str::CStr& suffix);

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
