#pragma once
// CtBaseFormMain: the root of the report forms. It fixes a form's life (keys,
// registered defaults, saved values, the parameter dialog, page format,
// output, progress, cancel, clean-up), owns the live and the default
// parameter sets and the page parameters every form shares.
//
// 1. Preparation order: SetParamKeys, RegisterParams, RemoveUnusedParams,
//    defaults := live set, then (asked forms) LoadParams and EditParams,
//    then ApplyPageFormatSuffix, which appends the orientation code to the
//    six margin keys once only.
// 2. Progress goes to the ui::Feedback the form was given; showing it clears
//    an earlier cancel, so a cancelled form can run again. A cancel ends
//    the run with false and no box; RunOutput never lets it out.
// 3. RunOutput: a parameter error shows ShowParamError, a failed write the
//    engine's box; both return false, and a failed or cancelled run
//    removes its document.
// Qt Core only; one thread.

#include "core/CcExc.h"
#include "core/CtValues.h"
#include "reportengine/COutFile.h"
#include "reportengine/CtFrmParameters.h"
#include "reportengine/CtPage.h"

#include <cstdint>
#include <functional>

namespace ui {
class Feedback;
}

// Centimetres to twips, truncated towards zero; twips to centimetres with
// two decimals, half away from zero.
std::int32_t TwipsFromCm(long double cm);
long double CmFromTwips(std::int32_t twips);
// The number of steps between two redraws of a bar of m steps: m/2 up to 10,
// m/5 up to 20, m/8 up to 50, m/10 up to 100, m/20 above; at least 1.
int ProgressIntervalFor(int m);

// The page formats the per-format parameters are registered for.
inline constexpr const char* kPageFormats[] = {"A4PT", "A4LS", "A3PT", "A3LS"};

class CtBaseFormMain {
public:
    explicit CtBaseFormMain(ui::Feedback& feedback);
    CtBaseFormMain(const CtBaseFormMain&) = delete;
    CtBaseFormMain& operator=(const CtBaseFormMain&) = delete;
    virtual ~CtBaseFormMain();

    // The installed parameter dialog (formParamsEditor()) over the live and
    // default sets, the two files and the title.
    virtual bool EditParams();
    virtual bool Run() = 0;
    virtual void ResetState();
    virtual void InitFormInfo() {}
    virtual void SetParamKeys();
    virtual void RegisterParams();
    virtual void RemoveUnusedParams() {}
    virtual void ApplyPageFormatSuffix();
    virtual void LoadParams();
    virtual void ApplyPageParams(CtPage& page, long double scale);
    // Month 1-12 and year of the form's clock.
    virtual void GetCurrentMonthYear(int& month, int& year);
    // Gives the column of the key the width the others leave of the text
    // width (its own width left out), at least MinColumnWidth.
    virtual void FitColumnWidth(const Str::CStr& key, CtValues<int, Str::CStr>& columnKeys, CtPage& page);
    virtual void ShowParamError();
    virtual void ShowPrepareProgress();
    // False on a cancel at the final step; a cancel at another step throws
    // CcExc_OutFormAbortedByCancel.
    virtual bool StepProgress(bool final);

    void SetParamFiles(const Str::CStr& fileForNew, const Str::CStr& fileCurrent);
    void SetParamsSection(const Str::CStr& section) { Params.SetSection(section); }
    // Steps 1-7 of the preparation; false when the dialog was refused.
    bool PrepareFrameParams();

    void ShowProgress(const Str::CStr& caption = {});
    void SetProgressMax(int n);
    void SetProgressPos(int position);
    void SetProgressBarStep(int n) { m_barStep = n; }
    void StepProgressBar();
    void HideProgress();
    void HidePrepareProgress();

    // Calls step: false when it ends in a cancel (no box) or a parameter
    // error (after ShowParamError); any other exception passes out.
    bool RunStep(const std::function<void()>& step);
    // Opens the writer on path, calls body, closes, with the failures of the
    // run told as the class comment says; true when the document is whole.
    bool RunOutput(COutFile& out, const Str::CStr& path, CtPage& page, const std::function<void()>& body);

    int HeaderFontSize = 16;
    CtValues<int, Str::CStr> ColumnKeys;
    CtValues<int, Str::CStr> PrintedColumns;
    bool bAskParams = false;
    CtFrmParameters Params;
    CtFrmParameters DefaultParams;
    Str::CStr Section;
    Str::CStr Title;
    Str::CStr FileForNew;
    Str::CStr FileCurrent;
    Str::CStr PageSizeCode;
    Str::CStr OrientCode;
    Str::CStr PageSize, OrientPortrait, OrientLandScape, HeaderLineWidth, TablSetkaHide, TablSetkaShowAll,
        TablSetkaShowPart, TablSetkaShowPartVert, TablSetkaShowPartHoriz, TablSetkaShowPartHorizForNorma,
        ShowOnPagesHeaderNum, ShowOnPagesHeader, ShowColsNums, MarginHeaderyWidth, MarginFooteryWidth, MarginTopWidth,
        MarginLeftWidth, MarginRightWidth, MarginBottomWidth, ShowOnPagesNum, FontName, FontSizeBasic, FontSizeHeader;
    std::int32_t MinColumnWidth = 0;
    int ProgressMax = 0;
    bool bShowProgress = false;
    int ProgressInterval = 1;
    int ProgressPos = 0;

    // The clock of GetCurrentMonthYear (100-ns units); tests set their own.
    ReportClock Clock = ReportClockNow;

protected:
    ui::Feedback& Feedback() { return m_feedback; }
    // Throws CcExc_OutFormAbortedByCancel when the user cancelled.
    void checkCancel();

private:
    ui::Feedback& m_feedback;
    int m_barStep = 1;
    int m_barPos = 0;
    bool m_suffixApplied = false;
};
