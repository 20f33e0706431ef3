/*
 * Helpers shared by the price list reports: they drop parameters, fill column headings, and turn a
 * collection tree and a region list into region codes and titles. FirstResourceRayonCodes yields
 * codes that RayonTitle can turn into titles one by one.
 */
#include "reports/pricelists/PriceListParams.h"

#include "reports/pricelists/CcSbornik.h"

namespace pricelists {

void RemoveDateParams(CtFrmParams& params)
{
    for (const char* key : {"DateCurrent", "DateDefine", "DateDefineMonth", "DateDefineYear",
                            "ShapkaKonzPriceLevelAuto", "ShapkaKonzPriceLevelBasic", "ShapkaKonzPriceLevelCurrent"})
        params.Remove(key);
}

void SetLeadColumns(Str::CStr& posKey, Str::CStr& posCaption, Str::CStr& codeKey, Str::CStr& codeCaption,
                    Str::CStr& nameKey, Str::CStr& nameCaption, const char* nameText)
{
    posKey = "01_PosNumberPor";
    posCaption = " 1.  Номер по порядку";
    codeKey = "02_KodOKP";
    codeCaption = " 2.  Код ОКП, код отраслевой";
    nameKey = "03_Naim";
    nameCaption = nameText;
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
    // Elements that are not resources fail the cast and are skipped; the first resource found
    // settles the answer.
    for (unsigned i = 0; i < elements.Count(); ++i) {
        if (const auto* res = dynamic_cast<const LocalSmetaCalculation::CcSbornikResource*>(elements.At(i))) {
            // Codes are appended, so what the caller already had in the list stays in front.
            for (const auto& [key, rayon] : res->GetRayons().items())
                codes << QString(rayon.GetKod());
            // True means a resource was found, not that codes grew: one without regions adds
            // nothing, and later resources are not tried.
            return true;
        }
    }
    return false;
}

Str::CStr RayonTitle(const RayonsFromFile* rayons, const Str::CStr& code)
{
    // A null list, an empty list and an empty name all end in the code itself.
    if (rayons && !rayons->IsEmpty()) {
        const Str::CStr name = rayons->GetKodRayon(code);
        if (!name.isEmpty())
            return name;
    }
    return code;
}

} // namespace pricelists
