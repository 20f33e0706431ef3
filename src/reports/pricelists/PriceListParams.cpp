#include "reports/pricelists/PriceListParams.h"

#include "reports/pricelists/CcSbornik.h"

namespace pricelists {

namespace {

const char* const kUnusedParams[] = {"TablSetkaShowPartHorizForNorma",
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
                                     "PodpisShowProveril"};

const char* const kMergeParams[] = {"MergeWithNaim",          "MergeWithNaimShifr",      "MergeWithNaimEI",
                                    "MergeWithNaimEIBreakLF", "MergeWithNaimEIBreakStr", "MergeWithNaimEIBreakString"};

} // namespace

void RemoveEstimateParams(CtFrmParams& params, bool keepTelFax, bool keepShowIfEmpty)
{
    for (const char* key : kUnusedParams)
        if (!keepShowIfEmpty || qstrcmp(key, "RazdelShowIfEmpty") != 0)
            params.Remove(key);
    if (!keepTelFax)
        params.Remove("KolontitulShowTelFax");
    for (const char* key : kMergeParams)
        for (const char* f : kPageFormats)
            params.Remove(QString::fromLatin1(key) + QString::fromLatin1(f));
}

void RemoveDateParams(CtFrmParams& params)
{
    for (const char* key : {"DateCurrent", "DateDefine", "DateDefineMonth", "DateDefineYear",
                            "ShapkaKonzPriceLevelAuto", "ShapkaKonzPriceLevelBasic", "ShapkaKonzPriceLevelCurrent"})
        params.Remove(key);
}

Str::CStr LetterTitle(unsigned char letter)
{
    switch (letter) {
    case LocalSmetaCalculation::kLetterMaterials:
        return "Материалы";
    case LocalSmetaCalculation::kLetterMachines:
        return "Машины и механизмы";
    case LocalSmetaCalculation::kLetterLabour:
        return "Заработная плата";
    case LocalSmetaCalculation::kLetterOther:
        return "Прейскуранты";
    default:
        return "Неизвестный тип сборника";
    }
}

bool FirstResourceRayonCodes(const LocalSmetaCalculation::CcSbornik& sbornik, QStringList& codes)
{
    const LocalSmetaCalculation::CcSbornikElements& elements = sbornik.GetElements();
    for (unsigned i = 0; i < elements.Count(); ++i) {
        if (const auto* res = dynamic_cast<const LocalSmetaCalculation::CcSbornikResource*>(elements.At(i))) {
            for (const auto& [key, rayon] : res->GetRayons().items())
                codes << QString(rayon.GetKod());
            return true;
        }
    }
    return false;
}

Str::CStr RayonTitle(const RayonsFromFile* rayons, const Str::CStr& code)
{
    if (rayons && !rayons->IsEmpty()) {
        const Str::CStr name = rayons->GetKodRayon(code);
        if (!name.isEmpty())
            return name;
    }
    return code;
}

} // namespace pricelists
