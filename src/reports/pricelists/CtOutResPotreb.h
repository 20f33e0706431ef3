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

#include "reports/pricelists/CtBaseResPotreb.h"

class CtOutResPotreb : public CtBaseResPotreb {
public:
    CtOutResPotreb(ui::Feedback& feedback, const Str::CStr& outFile, CcResCalc* resCalc, CcSmeta* smeta);

    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void RemoveUnusedParams() override;
    // WriteColumnHeader.
    void PrintTableHeader() override;
    // WriteSmetaBody: the engine's resource list.
    void PrintBody(const CcSmeta&) override { PrintResourceList(); }
};
