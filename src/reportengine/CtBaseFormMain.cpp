/*
 * Builds the live parameter set of a report form, turns it into page settings and carries the
 * output run with its progress and cancel handling. PrepareFrameParams calls virtual steps in a
 * fixed order, so derived forms join in by overriding them. The margin keys start as bare names,
 * and ApplyPageParams can find the margins only after ApplyPageFormatSuffix has extended those
 * keys. A cancel is polled from the feedback object while a form steps its progress, and travels
 * as an exception up to RunStep.
 */
#include "reportengine/CtBaseFormMain.h"

#include "core/Rounding.h"
#include "core/WIniFile.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "reportengine/FormParamsEditing.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cmath>

std::int32_t TwipsFromCm(long double cm)
{
    // The cast drops the fraction: 2.54 cm gives 1440.18, stored as 1440. CmFromTwips rounds that
    // back to 2.54.
    return std::int32_t(cm * 567);
}

long double CmFromTwips(std::int32_t twips)
{
    return rounding::halfAwayBinary(twips / 567.0L, 2);
}

int ProgressIntervalFor(int m)
{
    // The interval does not grow evenly with m: 10 steps give 5, 11 give 2, 50 give 6, 51 give 5.
    // The lower bound of 1 covers m of 0 or 1, where the division yields 0, and keeps the result
    // usable as a divisor.
    const int interval = m <= 10 ? m / 2 : m <= 20 ? m / 5 : m <= 50 ? m / 8 : m <= 100 ? m / 10 : m / 20;
    return interval < 1 ? 1 : interval;
}

CtBaseFormMain::CtBaseFormMain(ui::Feedback& feedback) : m_feedback(feedback)
{
    CtBaseFormMain::ResetState();
}

CtBaseFormMain::~CtBaseFormMain() = default;

// Parameters, keys, file names and the bar step survive a reset; only the asking flag and the
// public progress fields return to their start values.
void CtBaseFormMain::ResetState()
{
    bAskParams = false;
    bShowProgress = false;
    ProgressMax = 0;
    ProgressPos = 0;
    ProgressInterval = 1;
}

void CtBaseFormMain::SetParamKeys()
{
    PageSize = "PageSize";
    OrientPortrait = "OrientPortrait";
    OrientLandScape = "OrientLandScape";
    HeaderLineWidth = "HeaderLineWidth";
    TablSetkaHide = "TablSetkaHide";
    TablSetkaShowAll = "TablSetkaShowAll";
    TablSetkaShowPart = "TablSetkaShowPart";
    TablSetkaShowPartVert = "TablSetkaShowPartVert";
    TablSetkaShowPartHoriz = "TablSetkaShowPartHoriz";
    TablSetkaShowPartHorizForNorma = "TablSetkaShowPartHorizForNorma";
    ShowOnPagesHeaderNum = "ShowOnPagesHeaderNum";
    ShowOnPagesHeader = "ShowOnPagesHeader";
    ShowColsNums = "ShowColsNums";
    MarginHeaderyWidth = "MarginHeaderyWidth";
    MarginFooteryWidth = "MarginFooteryWidth";
    MarginTopWidth = "MarginTopWidth";
    MarginLeftWidth = "MarginLeftWidth";
    MarginRightWidth = "MarginRightWidth";
    MarginBottomWidth = "MarginBottomWidth";
    ShowOnPagesNum = "ShowOnPagesNum";
    FontName = "FontName";
    FontSizeBasic = "FontSizeBasic";
    FontSizeHeader = "FontSizeHeader";
    MinColumnWidth = 1000;
    // Goes together with the bare margin names assigned above: a repeated preparation must append
    // the orientation again, or the margin lookups would miss their registered entries.
    m_suffixApplied = false;
}

void CtBaseFormMain::RegisterParams()
{
    CtFrmParams& p = Params.Params();
    const auto flag = [&](const Str::CStr& key, bool v) { p.Set(key, CtFrmParam(key, v)); };
    const auto integer = [&](const Str::CStr& key, int v) { p.Set(key, CtFrmParam(key, v)); };
    const auto length = [&](const Str::CStr& key, long double v) { p.Set(key, CtFrmParam(key, v)); };
    integer(PageSize, 0);
    flag(OrientPortrait, false);
    flag(OrientLandScape, true);
    flag(TablSetkaHide, true);
    flag(TablSetkaShowAll, false);
    flag(TablSetkaShowPart, false);
    flag(TablSetkaShowPartVert, false);
    flag(TablSetkaShowPartHoriz, false);
    flag(TablSetkaShowPartHorizForNorma, true);
    integer(HeaderLineWidth, 0);
    const struct {
        const Str::CStr& key;
        long double portrait, landscape;
    } margins[] = {{MarginHeaderyWidth, 1.0L, 2.0L}, {MarginFooteryWidth, 1.0L, 1.0L}, {MarginTopWidth, 1.0L, 2.0L},
                   {MarginLeftWidth, 2.0L, 1.0L},    {MarginRightWidth, 1.0L, 1.0L},   {MarginBottomWidth, 1.0L, 1.0L}};
    // Margins are registered only under names with an orientation, such as MarginLeftWidthPT at
    // 2.0 cm and MarginLeftWidthLS at 1.0 cm, so both sets can be edited before one is chosen.
    for (const auto& m : margins)
        length(m.key + "PT", m.portrait);
    for (const auto& m : margins)
        length(m.key + "LS", m.landscape);
    flag(ShowColsNums, true);
    flag(ShowOnPagesHeader, false);
    flag(ShowOnPagesHeaderNum, false);
    flag(ShowOnPagesNum, true);
    integer(FontSizeBasic, 8);
    integer(FontSizeHeader, 8);
    integer(FontName, 1);
}

void CtBaseFormMain::SetParamFiles(const Str::CStr& fileForNew, const Str::CStr& fileCurrent)
{
    FileForNew = fileForNew;
    FileCurrent = fileCurrent;
}

void CtBaseFormMain::LoadParams()
{
    // Without a current file the registered defaults stand, even if FileForNew is set.
    if (FileCurrent.isEmpty())
        return;
    // An existing file that lacks the section counts as absent, which lets the choice fall through
    // to FileForNew.
    const auto holds = [&](const Str::CStr& file) {
        return !file.isEmpty() && QFileInfo(StoredPath::resolve(file)).isFile() &&
               WIniFile().SectionExists(file, Section);
    };
    if (holds(FileCurrent))
        Params.Load(FileCurrent, false);
    else if (holds(FileForNew))
        Params.Load(FileForNew, false);
}

void CtBaseFormMain::ApplyPageFormatSuffix()
{
    if (m_suffixApplied)
        return;
    // A second pass would produce names such as MarginTopWidthPTPT, which nobody registered.
    m_suffixApplied = true;
    CtFrmParams& p = Params.Params();
    PageSizeCode = p.Get(PageSize).AsInt() != 0 ? "A3" : "A4";
    // OrientPortrait alone decides; OrientLandScape is not consulted here or in ApplyPageParams.
    OrientCode = p.Get(OrientPortrait).AsBool() ? "PT" : "LS";
    for (Str::CStr* key : {&MarginHeaderyWidth, &MarginFooteryWidth, &MarginTopWidth, &MarginLeftWidth,
                           &MarginRightWidth, &MarginBottomWidth})
        *key += OrientCode;
}

bool CtBaseFormMain::PrepareFrameParams()
{
    SetParamKeys();
    RegisterParams();
    RemoveUnusedParams();
    // Copied after the unused parameters are gone and before saved values arrive, so the dialog's
    // defaults match the live set in content but hold the registered values.
    DefaultParams = Params;
    if (bAskParams) {
        LoadParams();
        if (!EditParams())
            return false;
    }
    // Must follow the dialog, since the orientation picked there selects the margin set. A refusal
    // returns earlier and leaves the keys bare.
    ApplyPageFormatSuffix();
    return true;
}

void CtBaseFormMain::ApplyPageParams(CtPage& page, long double x)
{
    CtFrmParams& p = Params.Params();
    const bool a3 = p.Get(PageSize).AsInt() != 0;
    // Paper sides in twips; the long side of A4 is the short side of A3.
    const long double shortSide = a3 ? 16838 : 11906, longSide = a3 ? 23812 : 16838;
    const bool portrait = p.Get(OrientPortrait).AsBool();
    CtPageParams& pp = page.PageParams();
    if (portrait)
        pp.SetSize(std::uint32_t(std::int64_t(shortSide * x)), std::uint32_t(std::int64_t(longSide * x)));
    else
        pp.SetSize(std::uint32_t(std::int64_t(longSide * x)), std::uint32_t(std::int64_t(shortSide * x)));
    pp.SetLandscape(!portrait);
    const auto twips = [&](const Str::CStr& key) {
        // Truncates twice, first to whole twips and then after scaling: 1 cm at scale 1.5 is 567,
        // then 850.5, stored as 850.
        return std::uint32_t(std::int64_t(TwipsFromCm(p.Get(key).AsFloat()) * x));
    };
    pp.SetMargins(twips(MarginLeftWidth), twips(MarginRightWidth), twips(MarginTopWidth), twips(MarginBottomWidth));
    pp.SetHeaderFooter(twips(MarginHeaderyWidth), twips(MarginFooteryWidth));
    if (p.Get(FontName).AsInt() != 0)
        page.SetDefaultFont(1, "Times New Roman", p.Get(FontSizeBasic).AsInt() * 2);
    else
        page.SetDefaultFont(0, "Verdana", p.Get(FontSizeBasic).AsInt() * 2);
    HeaderFontSize = p.Get(FontSizeHeader).AsInt() * 2;
    CtSpacing& s = page.DefaultSpacing();
    s.SetBefore(std::uint32_t(std::int64_t(20 * x)));
    s.SetAfter(std::uint32_t(std::int64_t(20 * x)));
    s.SetLeft(std::uint32_t(std::int64_t(30 * x)));
    s.SetRight(std::uint32_t(std::int64_t(30 * x)));
}

void CtBaseFormMain::GetCurrentMonthYear(int& month, int& year)
{
    // Distance from 1601 to 1970 in 100-ns units; dividing the remainder by 10000 gives
    // milliseconds. The date is taken in local time, so the month can differ from UTC near
    // midnight.
    constexpr std::uint64_t kTo1970 = 116444736000000000ull;
    const QDate d = QDateTime::fromMSecsSinceEpoch(qint64((Clock() - kTo1970) / 10000)).date();
    month = d.month();
    year = d.year();
}

void CtBaseFormMain::FitColumnWidth(const Str::CStr& key, CtValues<int, Str::CStr>& columnKeys, CtPage& page)
{
    int position = -1, count = 0;
    for (const auto& [i, k] : columnKeys.items()) {
        if (k == key && position < 0)
            position = i;
        // The loop runs on after a match because the width sum needs the count of all columns; the
        // first match wins.
        ++count;
    }
    if (position < 0)
        return;
    // The sum includes the column itself, so its width is added back: text 9000, sum 10000, own
    // 3000 leave 2000. With an own width of 1500 the result is 500 and is raised to the minimum.
    std::int64_t w = std::int64_t(page.GetTextWidth()) - page.SumColumnWidths(0, count) +
                     std::llabs(std::int64_t(page.GetColumnWidth(position)));
    if (w < MinColumnWidth)
        w = MinColumnWidth;
    page.SetColumnWidth(position, std::int32_t(w));
}

bool CtBaseFormMain::EditParams()
{
    return formParamsEditor().EditParams(Params, DefaultParams, FileForNew, FileCurrent, Title);
}

void CtBaseFormMain::ShowParamError()
{
    ui::messageBox(QStringLiteral("Ошибка параметра выпуска формы!\nПожалуйста, обратитесь к разработчикам."),
                   QStringLiteral("Выпуск формы"), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

void CtBaseFormMain::ShowPrepareProgress()
{
    if (!bShowProgress)
        return;
    m_feedback.reset();
    m_feedback.setText(QStringLiteral("Подготовка к выпуску формы..."));
}

void CtBaseFormMain::ShowProgress(const Str::CStr& caption)
{
    if (!bShowProgress)
        return;
    m_feedback.reset();
    m_feedback.setText(caption.isEmpty() ? QStringLiteral("Выпуск: ") + Title : QString(caption));
    // StepProgress counts in ProgressPos and StepProgressBar in m_barPos, so both restart here.
    ProgressPos = 0;
    m_barPos = 0;
    m_feedback.setRange(ProgressMax);
    m_feedback.setValue(0);
}

void CtBaseFormMain::HidePrepareProgress() {}

void CtBaseFormMain::SetProgressMax(int n)
{
    ProgressMax = n;
    m_feedback.setRange(n);
}

void CtBaseFormMain::checkCancel()
{
    if (m_feedback.isCanceled())
        throw CcExc_OutFormAbortedByCancel();
}

void CtBaseFormMain::SetProgressPos(int position)
{
    checkCancel();
    // A position beyond the maximum is ignored, though the cancel check has already run.
    if (position <= ProgressMax) {
        m_barPos = position;
        m_feedback.setValue(position);
    }
}

void CtBaseFormMain::StepProgressBar()
{
    checkCancel();
    m_barPos += m_barStep;
    m_feedback.setValue(m_barPos);
}

bool CtBaseFormMain::StepProgress(bool final)
{
    if (m_feedback.isCanceled()) {
        if (!final)
            throw CcExc_OutFormAbortedByCancel();
        // The final step reports a cancel by its result because HideProgress calls it outside
        // RunStep, where an exception would escape RunOutput.
        return false;
    }
    if (final) {
        ProgressPos = ProgressMax;
        m_feedback.setValue(ProgressPos);
        return true;
    }
    ++ProgressPos;
    if (ProgressInterval == 0)
        ProgressInterval = 1;
    // With an interval of 5 the bar moves at 5, 10 and so on; the final step covers the remainder.
    if (ProgressPos % ProgressInterval == 0)
        m_feedback.setValue(ProgressPos);
    return true;
}

void CtBaseFormMain::HideProgress()
{
    if (!bShowProgress)
        return;
    StepProgress(true);
}

bool CtBaseFormMain::RunStep(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const CcExc_OutFormAbortedByCancel&) {
        return false; // no box for a cancel
    } catch (const CtFrmParam_Error&) {
        ShowParamError();
    } catch (const CtFrmParam_NotFound&) {
        ShowParamError();
    }
    return false;
}

bool CtBaseFormMain::RunOutput(COutFile& out, const Str::CStr& path, CtPage& page, const std::function<void()>& body)
{
    bool ok = false;
    // True when RunStep caught something, meaning the user was already informed or cancelled, so
    // no second box follows.
    const bool told = !RunStep([&] {
        if (out.Open(page, path, false, false)) {
            body();
            ok = !out.Failed();
        }
    });
    // Close stands first so that it runs even when the body failed; the reversed order would skip
    // it. A failure while closing also spoils the result.
    ok = out.Close() && ok;
    HideProgress();
    if (!ok) {
        if (!told && out.Failed())
            ShowOutFileFailure(out);
        // Comes after Close, since some platforms refuse to delete an open file.
        QFile::remove(path);
    }
    return ok;
}
