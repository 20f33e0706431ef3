/*
 * Prepares an estimate and its print parameters for a report form, and supplies the text,
 * numbering and visibility rules that such a form applies while it prints. PrepareParams drives
 * the setup: it registers default parameters, chooses the estimate to print, drops parameters that
 * do not apply, lets the user edit the rest and then turns the answers into member fields. The
 * later helpers read those fields and the shared parameter set, so they depend on that setup
 * having run. The remaining functions are plain conversions of codes, titles and values, or counts
 * over a resource calculation.
 */
#include "reportengine/CtBaseForm.h"

#include "pricing/CcKonzLine.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmetaElement.h"
#include "pricing/CtSmetaInfo.h"

#include <cstdlib>

namespace {

// Accepts ASCII digits only, whereas QChar::isDigit also accepts digits of other scripts. The
// callers use it to decide whether a code still carries a leading kind letter.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The part of o before its dash as the integer part, a point, the part after it.
Str::CStr split(const Str::CStr& o, qsizetype dash)
{
    // Leading zeros are stripped from the integer part alone, and the part after the dash keeps
    // its own: "001-05" with dash 3 becomes "1.05". An integer part of nothing but zeros ends as
    // "0", so "00-05" gives "0.05". Callers pass a dash position above 0.
    Str::CStr r = o.left(dash);
    if (o.startsWith(u'0')) {
        while (r.startsWith(u'0'))
            r.remove(0, 1);
        if (r.isEmpty())
            r = "0";
    }
    return r + u'.' + o.mid(dash + 1);
}

// The estimate parameters a form that prints no estimate drops.
const char* const kEstimateOnlyParams[] = {
    "TablSetkaShowPartHorizForNorma",
    "GraySmetaKonzLS",
    "GrayRazdelLS",
    "GrayRazdelKonzLS",
    "GraySmetaPP",
    "GraySmetaKonzPP",
    "GrayRazdelPP",
    "GrayRazdelKonzPP",
    "GraySmetaPPSingle",
    "GraySmetaKonzPPSingle",
    "GrayRazdelPPSingle",
    "GrayRazdelKonzPPSingle",
    "AddToSmetaNaimNA",
    "NaimStroykaHide",
    "NaimObjectHide",
    "OsnovanieHide",
    "NaimStroykaHideIfEmpty",
    "NaimObjectHideIfEmpty",
    "OsnovanieHideIfEmpty",
    "DogovorNumHide",
    "DogovorNumHideIfEmpty",
    "DogovorDateHide",
    "DogovorDateHideIfEmpty",
    "AddToShapkaKonzLines",
    "AddToShapkaEconomPokazat",
    "UseKS2Shapka",
    "ShowObiemFormula",
    "ShowNakl",
    "ShowPlan",
    "ShowTotalWithNRSP",
    "ShowPopravsToNorma",
    "UseCNotation",
    "ShowNachislSeparateGlobal",
    "ShowNachislNone",
    "ShowNachislAllToNorma",
    "ShowExcludedResourcesToNorma",
    "ExcludedResourcesSplitByLine",
    "ShowRazdelKonzItogoOnlyLS",
    "ShowRazdelKonzItogoOnlyPP",
    "ShowRazdelKonzItogoOnlyPPSingle",
    "ShowRazdelKonzLS",
    "ShowSmetaKonzPP",
    "ShowRazdelKonzPP",
    "ShowRazdelKonzPPSingle",
    "ShowPrcInfoRazdelKonzLS",
    "ShowPrcInfoSmetaKonzLS",
    "ShowPrcInfoRazdelKonzPPSingle",
    "ShowPrcInfoSmetaKonzPPSingle",
    "ShowPrcInfoRazdelKonzPP",
    "ShowPrcInfoSmetaKonzPP",
    "ShowPrcInfoNRSPRazdelKonzLS",
    "ShowPrcInfoNRSPSmetaKonzLS",
    "ShowPrcInfoNRSPRazdelKonzPPSingle",
    "ShowPrcInfoNRSPSmetaKonzPPSingle",
    "ShowPrcInfoNRSPRazdelKonzPP",
    "ShowPrcInfoNRSPSmetaKonzPP",
    "NormaBold",
    "NormaKodBold",
    "NormaShadow",
    "NormaSplitByRow",
    "HideNormaIfZero",
    "HideNormaIfZeroSaveNums",
    "ShapkaKonzLinesEIAuto",
    "ShapkaKonzLinesEI1",
    "ShapkaKonzLinesEI1000",
    "ShapkaKonzPriceLevelAuto",
    "ShapkaKonzPriceLevelBasic",
    "ShapkaKonzPriceLevelCurrent",
    "RazdelCenter",
    "RazdelShowIfEmpty",
    "ShowKodPrimechanie",
    "KonzShowVozvrat",
    "KonzShowNRSPofZPR",
    "AutoEnlargePriceColumnWidth",
    "KonzHideIfZeroValue",
    "PodpisShowSostavlena",
    "PodpisShowGlavInzhKomplProj",
    "PodpisShowGlavInzh",
    "PodpisShowSostavil",
    "PodpisShowProveril",
};

} // namespace

// The estimate and the resource calculation are held as the pointers given, and either may be
// null. PrepareEstimate then leaves Smeta null or uses the source estimate directly.
CtBaseForm::CtBaseForm(ui::Feedback& feedback, CcSmeta* smeta, CcResCalc* resCalc)
    : CtBaseFormMain(feedback), SourceSmeta(smeta), ResCalc(resCalc)
{
    CtBaseForm::ResetState();
}

// Forgets the estimate chosen by an earlier run. OwnSmeta and Konzovka keep their contents until
// PrepareEstimate clears them, and the suffix state of the merge keys is reset in SetParamKeys
// instead.
void CtBaseForm::ResetState()
{
    CtBaseFormMain::ResetState();
    Smeta = nullptr;
    bK1Only = false;
    SmetaCount = 0;
    CurrentSmeta = 0;
    BaseType = 0;
    bCurrentPrices = false;
    bCalcMethod2 = false;
    bUseGESNKodes = false;
    PriceLevel = 0;
    SmetaInfo = nullptr;
}

// Puts the merge keys back to their bare names and clears m_formatApplied together. Both are
// needed before another run: RegisterParams appends every page format to the bare names, and
// ApplyPageFormatSuffix appends the chosen one just once.
void CtBaseForm::SetParamKeys()
{
    CtBaseFormMain::SetParamKeys();
    MergeWithNaim = "MergeWithNaim";
    MergeWithNaimShifr = "MergeWithNaimShifr";
    MergeWithNaimEI = "MergeWithNaimEI";
    MergeWithNaimEIBreakLF = "MergeWithNaimEIBreakLF";
    MergeWithNaimEIBreakStr = "MergeWithNaimEIBreakStr";
    MergeWithNaimEIBreakString = "MergeWithNaimEIBreakString";
    m_formatApplied = false;
}

void CtBaseForm::RegisterParams()
{
    CtBaseFormMain::RegisterParams();
    CtFrmParams& p = Params.Params();
    // Each merge setting exists once per page format, stored under the bare key followed by the
    // format. That lets every paper size and orientation keep its own column merging, and the bare
    // keys themselves are not registered here.
    for (const char* format : kPageFormats) {
        const auto key = [&](const Str::CStr& k) { return k + format; };
        p.Set(key(MergeWithNaim), CtFrmParam(key(MergeWithNaim), false));
        p.Set(key(MergeWithNaimShifr), CtFrmParam(key(MergeWithNaimShifr), false));
        p.Set(key(MergeWithNaimEI), CtFrmParam(key(MergeWithNaimEI), false));
        p.Set(key(MergeWithNaimEIBreakLF), CtFrmParam(key(MergeWithNaimEIBreakLF), true));
        p.Set(key(MergeWithNaimEIBreakStr), CtFrmParam(key(MergeWithNaimEIBreakStr), false));
        p.Set(key(MergeWithNaimEIBreakString), CtFrmParam(key(MergeWithNaimEIBreakString), ","));
    }
    // These settings have one value for all page formats. Several form groups of alternatives,
    // such as DateCurrent and DateDefine or the three ShapkaKonzPriceLevel keys, and the defaults
    // switch on one member of each of these two groups.
    const struct {
        const char* key;
        bool value;
    } flags[] = {
        {"GraySmetaKonzLS", false},
        {"GrayRazdelLS", false},
        {"GrayRazdelKonzLS", false},
        {"GraySmetaPP", false},
        {"GraySmetaKonzPP", false},
        {"GrayRazdelPP", false},
        {"GrayRazdelKonzPP", false},
        {"GraySmetaPPSingle", false},
        {"GraySmetaKonzPPSingle", false},
        {"GrayRazdelPPSingle", false},
        {"GrayRazdelKonzPPSingle", false},
        {"AddToSmetaNaimNA", true},
        {"NaimStroykaHide", false},
        {"NaimObjectHide", false},
        {"OsnovanieHide", false},
        {"NaimStroykaHideIfEmpty", true},
        {"NaimObjectHideIfEmpty", true},
        {"DogovorNumHide", false},
        {"DogovorNumHideIfEmpty", true},
        {"DogovorDateHide", false},
        {"DogovorDateHideIfEmpty", true},
        {"OsnovanieHideIfEmpty", true},
        {"AddToShapkaKonzLines", true},
        {"AddToShapkaEconomPokazat", true},
        {"UseKS2Shapka", false},
        {"DateCurrent", true},
        {"DateDefine", false},
        {"ShowObiemFormula", true},
        {"UseGESNKodes", true},
        {"ShowNakl", true},
        {"ShowPlan", true},
        {"ShowTotalWithNRSP", true},
        {"ShowPopravsToNorma", true},
        {"UseCNotation", false},
        {"ShowNachislSeparateGlobal", true},
        {"ShowNachislNone", false},
        {"ShowNachislAllToNorma", false},
        {"ShowExcludedResourcesToNorma", true},
        {"ExcludedResourcesSplitByLine", false},
        {"ShowRazdelKonzLS", true},
        {"ShowSmetaKonzPP", true},
        {"ShowRazdelKonzPP", true},
        {"ShowRazdelKonzPPSingle", true},
        {"ShowRazdelKonzItogoOnlyLS", false},
        {"ShowRazdelKonzItogoOnlyPP", false},
        {"ShowRazdelKonzItogoOnlyPPSingle", false},
        {"ShowPrcInfoRazdelKonzLS", true},
        {"ShowPrcInfoSmetaKonzLS", true},
        {"ShowPrcInfoRazdelKonzPPSingle", true},
        {"ShowPrcInfoSmetaKonzPPSingle", true},
        {"ShowPrcInfoRazdelKonzPP", true},
        {"ShowPrcInfoSmetaKonzPP", true},
        {"ShowPrcInfoNRSPRazdelKonzLS", true},
        {"ShowPrcInfoNRSPSmetaKonzLS", true},
        {"ShowPrcInfoNRSPRazdelKonzPPSingle", true},
        {"ShowPrcInfoNRSPSmetaKonzPPSingle", true},
        {"ShowPrcInfoNRSPRazdelKonzPP", true},
        {"ShowPrcInfoNRSPSmetaKonzPP", true},
        {"NormaBold", false},
        {"NormaKodBold", false},
        {"NormaShadow", false},
        {"NormaSplitByRow", false},
        {"HideNormaIfZero", true},
        {"HideNormaIfZeroSaveNums", true},
        {"ShapkaKonzLinesEIAuto", false},
        {"ShapkaKonzLinesEI1", false},
        {"ShapkaKonzLinesEI1000", true},
        {"ShapkaKonzPriceLevelAuto", true},
        {"ShapkaKonzPriceLevelBasic", false},
        {"ShapkaKonzPriceLevelCurrent", false},
        {"RazdelCenter", false},
        {"RazdelShowIfEmpty", false},
        {"ShowKodPrimechanie", true},
        {"KonzHideIfZeroValue", true},
        {"KolontitulShowTelFax", true},
        {"PodpisShowSostavlena", false},
        {"PodpisShowGlavInzhKomplProj", false},
        {"PodpisShowGlavInzh", false},
        {"PodpisShowSostavil", true},
        {"PodpisShowProveril", true},
    };
    for (const auto& f : flags)
        p.Set(f.key, CtFrmParam(f.key, f.value));
    int month = 0, year = 0;
    // The defined date starts out as the current month and year, so switching on DateDefine
    // without touching the numbers still gives a usable period.
    GetCurrentMonthYear(month, year);
    p.Set("DateDefineMonth", CtFrmParam("DateDefineMonth", month));
    p.Set("DateDefineYear", CtFrmParam("DateDefineYear", year));
}

// The order matters. Keys must be bare before registration, the estimate must be known before date
// parameters are judged, and DefaultParams is taken before stored values are loaded, so it holds
// the defaults and still includes the date keys. Returns false when the user declines the dialog;
// by then the estimate is prepared, but no date, format suffix or price level has been applied.
bool CtBaseForm::PrepareParams()
{
    SetParamKeys();
    RegisterParams();
    PrepareEstimate();
    RemoveUnusedParams();
    DefaultParams = Params;
    if (bAskParams)
        LoadParams();
    AfterLoadParams();
    // Runs after loading, so stored settings cannot bring date keys back for an estimate that does
    // not use them, and before editing, so the dialog does not get them.
    RemoveDateParams();
    if (bAskParams && !EditParams())
        return false;
    ApplyDateParams();
    ApplyPageFormatSuffix();
    ApplyCodeAndLevelParams();
    return true;
}

// Decides which estimate is printed. With a resource calculation and a source whose price level
// count is not 2, a copy is recalculated in OwnSmeta; otherwise the source itself is used. Without
// a source, Smeta and SmetaInfo are left as they were and only the progress calls run.
void CtBaseForm::PrepareEstimate()
{
    namespace cs = LocalSmetaCalculation::cSmeta;
    ShowPrepareProgress();
    if (SourceSmeta) {
        if (ResCalc && SourceSmeta->GetPriceLevelCount() != 2) {
            // Cleared first because the source may have no ending: the copy below is then skipped,
            // and an ending from an earlier run must not remain.
            Konzovka.Clear();
            OwnSmeta.Clear();
            OwnSmeta = *SourceSmeta;
            if (const CcKonzovka* ending = SourceSmeta->GetKonzovka())
                Konzovka = *ending;
            // OwnSmeta is pointed at the form's own Konzovka, so recalculating works on that
            // ending and not on the one the source returned. Konzovka must therefore stay alive as
            // long as OwnSmeta uses it.
            OwnSmeta.SetKonzovka(&Konzovka, false);
            OwnSmeta.SetResCalc(ResCalc, SourceSmeta->GetParams().GetInt(cs::spResCalcLabourPrices));
            const auto& p = OwnSmeta.GetParams();
            // Only the first two options are fixed at 2; the others repeat what the estimate's own
            // parameters already say, so the recalculation keeps the user's index and correction
            // choices.
            OwnSmeta.SetCalcOptions(2, 2, p.GetInt(cs::spIndexSource), p.GetInt(cs::spMachineIndexMode),
                                    p.GetFlag(cs::spOneIndex) != 0, p.GetFlag(cs::spIndexValuesReplace) != 0,
                                    p.GetFlag(cs::spValuesFromSmeta) != 0, p.GetInt(cs::spCorrectionsVariant));
            // The calculation has to finish before the fields below are read, because they
            // describe the estimate in Smeta and not the source.
            OwnSmeta.Calc(false);
            Smeta = &OwnSmeta;
        } else {
            Smeta = SourceSmeta;
        }
        BaseType = Smeta->GetBaseType();
        PriceLevel = Smeta->GetPriceLevel();
        bCurrentPrices = PriceLevel == 2;
        // Asked of the chosen estimate, so after a recalculation the answer can differ from the
        // count tested on the source above.
        bCalcMethod2 = Smeta->GetPriceLevelCount() == 2;
        SmetaCount = 0;
        CurrentSmeta = -1;
        bK1Only = Smeta->GetParams().GetFlag(cs::spOneIndex) != 0;
        // Points into the chosen estimate. When that is the source itself, the price period
        // written by ApplyDateParams goes to the caller's estimate.
        SmetaInfo = &Smeta->GetSmetaInfo();
    }
    SetProgressStep();
    HidePrepareProgress();
}

// Date and price level choices are kept only for an estimate at current prices whose base type is
// not M. Otherwise all seven keys go, and their absence is what later tells ApplyDateParams and
// ApplyCodeAndLevelParams to do nothing about them.
void CtBaseForm::RemoveDateParams()
{
    if (bCurrentPrices && !BaseType.IsM())
        return;
    for (const char* key : {"DateCurrent", "DateDefine", "DateDefineMonth", "DateDefineYear",
                            "ShapkaKonzPriceLevelAuto", "ShapkaKonzPriceLevelBasic", "ShapkaKonzPriceLevelCurrent"})
        Params.Params().Remove(key);
}

void CtBaseForm::ApplyDateParams()
{
    CtFrmParams& p = Params.Params();
    if (!p.Contains("DateCurrent"))
        return;
    int month = 0, year = 0;
    bool chosen = false;
    // The current date counts only when the estimate has two price levels. With one level,
    // DateCurrent is passed over even when on, and DateDefine decides; with both at their defaults
    // nothing is chosen and the estimate keeps its period.
    if (bCalcMethod2 && p.Get("DateCurrent").AsBool()) {
        GetCurrentMonthYear(month, year);
        chosen = true;
    } else if (p.Contains("DateDefine") && p.Get("DateDefine").AsBool()) {
        month = p.Contains("DateDefineMonth") ? p.Get("DateDefineMonth").AsInt() : 0;
        year = p.Contains("DateDefineYear") ? p.Get("DateDefineYear").AsInt() : 0;
        chosen = true;
    }
    if (chosen && SmetaInfo) {
        SmetaInfo->SetPricePeriod(month);
        SmetaInfo->SetPriceYear(year);
    }
}

void CtBaseForm::ApplyCodeAndLevelParams()
{
    CtFrmParams& p = Params.Params();
    if (p.Contains("UseGESNKodes"))
        bUseGESNKodes = p.Get("UseGESNKodes").AsBool();
    // Printing at the basic level needs an estimate that has both levels. Only PriceLevel changes
    // to 1; bCurrentPrices stays true and goes on describing the estimate itself.
    if (bCurrentPrices && bCalcMethod2 && p.Contains("ShapkaKonzPriceLevelBasic") &&
        p.Get("ShapkaKonzPriceLevelBasic").AsBool())
        PriceLevel = 1;
}

// Tells whether a line with this value is left out, and keeps the numbering in step. For a zero
// value with HideNormaIfZero on, HideNormaIfZeroSaveNums makes the hidden line use up its number:
// a counter at 4 becomes 5, so the next printed line shows a gap. With it off the counters stay
// and numbering runs on. Either counter may be null. The test is for exact zero, so a tiny
// remainder is still printed.
bool CtBaseForm::HideIfZero(long double value, int* counter, int* secondCounter)
{
    CtFrmParams& p = Params.Params();
    if (value != 0 || !p.Get("HideNormaIfZero").AsBool())
        return false;
    if (!p.Get("HideNormaIfZeroSaveNums").AsBool())
        return true;
    if (counter)
        ++*counter;
    if (secondCounter)
        ++*secondCounter;
    return true;
}

// Here and in the ending methods below, section -1 stands for the whole estimate and any other
// value for a section.
bool CtBaseForm::IsEndingGray(int section)
{
    return Params.Params().Get(section == -1 ? "GraySmetaKonzLS" : "GrayRazdelKonzLS").AsBool();
}

// The ending of the whole estimate cannot be switched off here; only section endings depend on the
// parameter.
bool CtBaseForm::IsEndingWanted(int section, bool)
{
    return section == -1 || Params.Params().Get("ShowRazdelKonzLS").AsBool();
}

bool CtBaseForm::IsEndingLineWanted(const LocalSmetaCalculation::CcKonzLine& line, int section)
{
    if (section == -1)
        return true;
    const CtFrmParams& p = Params.Params();
    // The key is tested before it is read because a form may have dropped it; without it every
    // line is wanted. The restriction to lines of type 0x80 touches section endings only.
    if (p.Contains("ShowRazdelKonzItogoOnlyLS") && p.Get("ShowRazdelKonzItogoOnlyLS").AsBool())
        return line.GetLineType() == 0x80;
    return true;
}

void CtBaseForm::SetProgressStep()
{
    if (Smeta)
        ProgressMax = int(Smeta->GetElements().Count());
}

// Turns the bare merge keys into the keys registered for the chosen format, so MakeNameCellText
// must not run earlier. The base class is called every time, but the keys are extended once per
// SetParamKeys; a second suffix would name a parameter that was never registered.
void CtBaseForm::ApplyPageFormatSuffix()
{
    CtBaseFormMain::ApplyPageFormatSuffix();
    if (m_formatApplied)
        return;
    m_formatApplied = true;
    const Str::CStr format = PageSizeCode + OrientCode;
    for (Str::CStr* key : {&MergeWithNaim, &MergeWithNaimShifr, &MergeWithNaimEI, &MergeWithNaimEIBreakLF,
                           &MergeWithNaimEIBreakStr, &MergeWithNaimEIBreakString})
        *key += format;
}

// The three letters compared are Cyrillic, so the Latin look-alikes C and X fall through to "N",
// as does an empty code.
Str::CStr CtBaseForm::GetResKind(const Str::CStr& code)
{
    if (code.startsWith(u'З') || code.startsWith(u'С') || code.startsWith(u'Х'))
        return code.left(1);
    return "N";
}

// Only two kinds have their own conversion; "С" and "N" both go to GetGESNKodOther.
Str::CStr CtBaseForm::GetGESNKod(const Str::CStr& code)
{
    const Str::CStr kind = GetResKind(code);
    if (kind == QStringLiteral("З"))
        return GetGESNKodTrud(code);
    if (kind == QStringLiteral("Х"))
        return GetGESNKodMash(code);
    return GetGESNKodOther(code);
}

Str::CStr CtBaseForm::GetGESNKodOther(const Str::CStr& code)
{
    return code.mid(1);
}

// Removes every dash and then one leading non-digit, so "Х12-3456" becomes "123456". A code that
// already begins with a digit loses only its dashes.
Str::CStr CtBaseForm::GetGESNKodMash(const Str::CStr& code)
{
    Str::CStr out = code;
    out.remove(u'-');
    if (!out.isEmpty() && !isDigit(out[0]))
        out.remove(0, 1);
    return out;
}

// Shortens a labour code according to the number before its first dash. For 0, "З000-0023" gives
// "23" and "З000-0023-05" gives "23.05". For 1000, "З1000-0023-05" gives "23.05", while
// "З1000-0023" has no second dash and stays "1000-0023". Any other number returns the code without
// its first character.
Str::CStr CtBaseForm::GetGESNKodTrud(const Str::CStr& code)
{
    const qsizetype firstDash = code.indexOf(u'-');
    Str::CStr head = firstDash > 0 ? Str::CStr(code.left(firstDash)) : code;
    if (!head.isEmpty() && !isDigit(head[0]))
        head.remove(0, 1);
    // strtol yields 0 for text without leading digits, so such a head is handled like "000".
    const long m = std::strtol(head.toLatin1().constData(), nullptr, 10);
    const Str::CStr rest = code.mid(1);
    // Six characters cover the "000-" prefix and two digits, or "1000-" and one digit, which is
    // why leftover zeros can reach split. A shorter rest gives an empty text.
    const Str::CStr o = rest.size() > 6 ? Str::CStr(rest.mid(6)) : Str::CStr();
    const qsizetype n = o.indexOf(u'-');
    if (m == 0) {
        // The first code of each group has a fixed short form, "1" here and "2" for 1000, and must
        // be matched before the general rule, which would give "01" here.
        if (rest == QStringLiteral("000-0001"))
            return "1";
        return n <= 0 ? o : split(o, n);
    }
    if (m == 1000) {
        if (rest == QStringLiteral("1000-0001") || rest == QStringLiteral("1000-0001;"))
            return "2";
        return n <= 0 ? rest : split(o, n);
    }
    return rest;
}

Str::CStr CtBaseForm::GetNormaKod(const CcSmetaElement& norm) const
{
    Str::CStr code = bUseGESNKodes ? norm.GetShowKod() : norm.GetKod();
    // Only one leading asterisk is dropped; it is removed from either kind of code.
    if (code.startsWith(u'*'))
        code.remove(0, 1);
    return code;
}

Str::CStr CtBaseForm::GetNormaKodWithNote(const LocalSmetaCalculation::CcNorma& norm) const
{
    Str::CStr code = GetNormaKod(norm);
    const CtFrmParams& p = Params.Params();
    const Str::CStr note = norm.GetKodNote();
    if (p.Contains("ShowKodPrimechanie") && p.Get("ShowKodPrimechanie").AsBool() && !note.isEmpty()) {
        // The line break separates code and note, so a norm without a code starts directly with
        // the bracketed note.
        if (!code.isEmpty())
            code += u'\n';
        code += u'(' + note + u')';
    }
    return code;
}

// Builds the name cell as code, name and unit, replacing any earlier text. MergeWithNaim is the
// master switch: when it is off, the code and unit settings are ignored and the name stands alone.
void CtBaseForm::MakeNameCellText(const CcSmetaElement& norm, CtCell& cell)
{
    CtFrmParams& p = Params.Params();
    Str::CStr& text = cell.Text();
    text.clear();
    const bool merge = p.Get(MergeWithNaim).AsBool();
    if (merge && p.Get(MergeWithNaimShifr).AsBool()) {
        const auto* norma = dynamic_cast<const LocalSmetaCalculation::CcNorma*>(&norm);
        // Both conditions are needed before the note is added: the kind must be kNorma and the
        // object must really be a CcNorma. Everything else gets the plain code.
        text = (norm.GetKind() == CcSmetaElement::kNorma && norma ? GetNormaKodWithNote(*norma) : GetNormaKod(norm)) +
               u'\n';
    }
    text += norm.GetNaim();
    if (merge && p.Get(MergeWithNaimEI).AsBool()) {
        if (p.Get(MergeWithNaimEIBreakLF).AsBool()) {
            text += u'\n';
        } else {
            // The separator text is used whenever the line break is off; MergeWithNaimEIBreakStr
            // is not consulted. One space is added unless the separator ends in one, so "," gives
            // "name, unit" and an empty separator still keeps the words apart.
            const Str::CStr between = p.Get(MergeWithNaimEIBreakString).AsText();
            text += between;
            if (!between.endsWith(u' '))
                text += u' ';
        }
        text += norm.GetEdIzm();
    }
}

// Appends the accrual details of an ending line after a space. One of four switches applies,
// chosen by estimate or section and by whether the line type is 3. A switch that was removed
// counts as off, and empty details leave the text without a trailing space.
Str::CStr CtBaseForm::AddAccrualInfo(const Str::CStr& text, const LocalSmetaCalculation::CcKonzLine& line, int section,
                                     unsigned char priceLevel)
{
    const CtFrmParams& p = Params.Params();
    const auto flag = [&](const char* key) { return p.Contains(key) && p.Get(key).AsBool(); };
    const bool nrsp = line.GetLineType() == 3;
    const char* key = section == -1 ? (nrsp ? "ShowPrcInfoNRSPSmetaKonzLS" : "ShowPrcInfoSmetaKonzLS")
                                    : (nrsp ? "ShowPrcInfoNRSPRazdelKonzLS" : "ShowPrcInfoRazdelKonzLS");
    if (!flag(key))
        return text;
    const Str::CStr info =
        line.GetDiapsText(section, flag("HideNormaIfZero"), !flag("HideNormaIfZeroSaveNums"), priceLevel);
    return info.isEmpty() ? text : text + u' ' + info;
}

Str::CStr CtBaseForm::AccrualValueText(const Str::CStr& text, const LocalSmetaCalculation::CcKonzLine& line,
                                       const Str::CStr& separator)
{
    Str::CStr part;
    switch (line.GetLineType()) {
    case 'k':
    case 'd':
        part = " (k=";
        break;
    case '%':
    case 'p':
        part = " (%=";
        break;
    default:
        return text;
    }
    part += Str::FloatToStr(line.GetCoef(), 20) + u')';
    // The separator is replaced before the part is joined to the text, so points inside the line's
    // name survive. A coefficient of 1.15 with separator "," gives " (k=1,15)".
    if (!separator.isEmpty())
        part.ReplaceAll(u".", separator);
    return text + part;
}

bool CtBaseForm::IsEquipmentApart(const CcResCalc& resCalc)
{
    return resCalc.GetParams().GetFlag(LocalSmetaCalculation::cSmeta::spEquipmentApart) != 0;
}

// Counts the resources of one price type. When equipment is kept apart it is left out here, so
// adding CountEquipment does not count it twice; when it is not, equipment of this type is
// included.
int CtBaseForm::CountResourcesOfType(const CcResCalc& resCalc, unsigned char priceType)
{
    const bool apart = IsEquipmentApart(resCalc);
    int count = 0;
    for (const auto& [split, resource] : resCalc.items())
        count += resource.GetPriceType() == priceType && (!apart || !resource.IsEquipment());
    return count;
}

// Counts equipment of every price type and does not look at the setting that keeps it apart.
int CtBaseForm::CountEquipment(const CcResCalc& resCalc)
{
    int count = 0;
    for (const auto& [split, resource] : resCalc.items())
        count += resource.IsEquipment();
    return count;
}

// A section number outranks act, and act outranks plan. With section 3, "ИТОГО ПО СМЕТЕ" becomes
// "ИТОГО ПО РАЗДЕЛУ 3". The match is case-sensitive and includes the leading space; a title
// without the phrase comes back unchanged.
Str::CStr CtBaseForm::MakeTotalTitle(const Str::CStr& title, bool plan, bool act, int section)
{
    Str::CStr out = title;
    if (section != -1)
        out.ReplaceAll(u" СМЕТЕ", QStringLiteral(" РАЗДЕЛУ ") + QString::number(section));
    else if (act)
        out.ReplaceAll(u" СМЕТЕ", u" АКТУ");
    else if (plan)
        out.ReplaceAll(u" СМЕТЕ", u" ПЛАНУ ПРОИЗВОДСТВА");
    return out;
}

void CtBaseForm::MakeQuarterText(Str::CStr& result, int period, const Str::CStr& prefix, const Str::CStr& infix,
                                 const Str::CStr& suffix)
{
    // Periods below 13 leave the caller's result untouched. From 13 to 16 they stand for quarters
    // 1 to 4, so 14 prints as 2 between prefix and infix, and anything above 16 empties the result
    // without adding prefix or suffix.
    if (period < 13)
        return;
    result = period <= 16 ? Str::CStr(QString::number(period - 12) + infix) : Str::CStr();
    if (!result.isEmpty())
        result = prefix + result + suffix;
}

Str::CStr FormatPrintValue(double value, unsigned char kind)
{
    // An exact zero prints a dash for every kind, including kind 2, whose empty text is reached
    // only by a nonzero value that formats as "0" or "-0".
    if (value == 0)
        return "-";
    Str::CStr text = kind == 0 || kind == 2 ? Str::FloatToStr(value, 20) : Str::FloatToStr(value, 2);
    // Kind 2 prints nothing for a value that formats as zero.
    if (kind == 2 && (text == QStringLiteral("0") || text == QStringLiteral("-0")))
        text.clear();
    text.replace(u'.', u',');
    return text;
}

// Strips the estimate settings from a form that prints no estimate, except those the caller asks
// to keep. The date parameters are not touched here.
void RemoveEstimateParams(CtFrmParams& params, const KeptEstimateParams& kept)
{
    for (const char* key : kEstimateOnlyParams)
        if (!kept.showIfEmpty || qstrcmp(key, "RazdelShowIfEmpty") != 0)
            params.Remove(key);
    if (!kept.telFax)
        params.Remove("KolontitulShowTelFax");
    if (!kept.gesnCodes)
        params.Remove("UseGESNKodes");
    // The literal key names are used because the form's key members may already carry a page
    // format suffix. Removal covers every format, matching how RegisterParams added them.
    for (const char* key : {"MergeWithNaim", "MergeWithNaimShifr", "MergeWithNaimEI", "MergeWithNaimEIBreakLF",
                            "MergeWithNaimEIBreakStr", "MergeWithNaimEIBreakString"})
        for (const char* format : kPageFormats)
            params.Remove(QString::fromLatin1(key) + QString::fromLatin1(format));
}
