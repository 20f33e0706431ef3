#include "reports/collections/CtOutFrmSborBase.h"

#include "core/CcExc.h"
#include "reportengine/CtFrmParameters.h"

namespace {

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

const char* const kRemoved[] = {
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
    "UseGESNKodes",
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
    "NormaShadow",
    "NormaKodBold",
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

const char* const kMergeKeys[] = {"MergeWithNaim",          "MergeWithNaimShifr",      "MergeWithNaimEI",
                                  "MergeWithNaimEIBreakLF", "MergeWithNaimEIBreakStr", "MergeWithNaimEIBreakString"};

} // namespace

CtOutFrmSborBase::CtOutFrmSborBase(ui::Feedback& feedback, const Str::CStr& outFile, const void* data)
    : CtBaseFormWord(feedback, outFile), Data(data)
{
}

void CtOutFrmSborBase::InitFormInfo()
{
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
    for (const char* key : kRemoved)
        p.Remove(key);
    for (const char* format : {"A4PT", "A4LS", "A3PT", "A3LS"})
        for (const char* key : kMergeKeys)
            p.Remove(Str::CStr(key) + format);
    // Every parameter of the form, its own included, lives in its section.
    SetParamsSection(Section);
}

bool CtOutFrmSborBase::Flag(const char* key) const
{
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
