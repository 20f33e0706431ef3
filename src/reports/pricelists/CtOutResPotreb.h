#pragma once
// CtOutResPotreb ("PotrebResurs", "Ведомость потр.рес."): the resource
// requirement list of a resource calculation, one table of code, name, unit
// and, unless "NoShowPricesCols", the estimate and release prices of price
// level 1 under the region of the estimate, grouped by resource kind (the
// engine's PrintResourceList: kinds 1 to 5, then "Оборудование" when
// equipment is held apart).
//
// Prices: those of level 1 the calculation holds for each entry (its
// calculation prices); the estimate price is component 1, the release price component 2,
// or 6 for the default price type of kind 4. Two decimals, digit groups, a
// comma; zero is empty, or "-" with "SbrnShowDeficeInsteadtZero". Codes in
// the published notation by the price type of their group with "UseGESNKodes".

#include "reportengine/CtBaseFormWord.h"

namespace pricelists {

// A price of a requirement list: two decimals, digit groups, a comma; empty for 0.
Str::CStr RequirementPriceText(long double value);
// The code of a resource of a group of the price type, as "UseGESNKodes" asks.
Str::CStr RequirementCode(const Str::CStr& code, unsigned char priceType, bool gesn);
// The release price component of a resource: 6 for the default type of kind 4, else 2.
int ReleaseComponent(const LocalSmetaCalculation::CcResource& resource);
// The prices of level 1 of an entry of the calculation: where the
// requirement pass of a norm puts them (its price sets proper stay empty).
const LocalSmetaCalculation::CcPrices& RequirementPrices(const LocalSmetaCalculation::CcResource& resource);
// Whether the resource belongs to the group of the price type (equipment:
// the equipment group), as the requirement lists select their rows.
bool InRequirementGroup(const LocalSmetaCalculation::CcResCalc& calc, const LocalSmetaCalculation::CcResource& resource,
                        unsigned char priceType, bool equipment);

} // namespace pricelists

class CtOutResPotreb : public CtBaseFormWord {
public:
    CtOutResPotreb(ui::Feedback& feedback, const Str::CStr& outFile, CcResCalc* resCalc, CcSmeta* smeta);

    // "-" for an empty text with "SbrnShowDeficeInsteadtZero" on.
    Str::CStr DashIfEmpty(const Str::CStr& text) const;

    bool Run() override;
    void ResetState() override;
    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void RemoveUnusedParams() override;
    void ApplyPageFormatSuffix() override;
    // WriteColumnHeader.
    void PrintTableHeader() override;
    // WriteSmetaBody: the engine's resource list.
    void PrintBody(const CcSmeta&) override { PrintResourceList(); }
    void PrintEnding(const LocalSmetaCalculation::CcKonzovka*, int, bool) override {}
    // SetupBodyPage.
    void BuildRowTemplate(CtPage& page, int, int) override { SetupBodyPage(page, false); }
    // WriteResourceRows.
    void PrintResourceGroup(const CcResCalc& resCalc, unsigned char priceType, CtPage& page, int& counter,
                            bool equipment) override;

    void SetupBodyPage(CtPage& page, bool bold);

    Str::CStr ColKeyKod, ColKeyNaim, ColKeyEI, ColKeyPrSmetnaya, ColKeyPrOtpusknaya;
    Str::CStr CapKod, CapNaim, CapEI, CapPrSmetnaya, CapPrOtpusknaya;

private:
    bool flag(const char* key) const;
};
