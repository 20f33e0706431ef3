#pragma once
// CtOutFrmVypuskWithRayon ("Forma1_Vertical"): the price list of one
// collection for several regions, one row a region. The number, code, name,
// unit and mass of a resource are merged down over its region rows; each row
// holds the region and its prices (materials: release price key 2, estimate
// price key 1; machines: key 1 and key 2; labour: key 1).
//
// A region shows its second code from rayon.dbf, else the code the tree
// holds; the rows of a region "III" or one beginning "Ф" are bold. Prices
// keep the point ("1 234.50"). Of two headings of one kind in a row only the
// second is written; a heading that cannot be written shows "Ошибка вывода
// разделов" and the body goes on.

#include "reportengine/RayonsFromFile.h"
#include "reports/pricelists/CtBaseFrmVypusk.h"

class CtOutFrmVypuskWithRayon : public CtBaseFrmVypusk {
public:
    // rayons: the base's regions, borrowed; may be null.
    CtOutFrmVypuskWithRayon(ui::Feedback& feedback, const Str::CStr& outFile, const CcSbornik& sbornik,
                            const RayonsFromFile* rayons);

    // A price as the body prints it: two decimals, digit groups, the point
    // kept; empty for 0, or "-" when dash.
    static Str::CStr PriceText(long double value, bool dash);
    // The region rows printed bold: "III", or a text beginning "Ф".
    static bool IsBoldRayon(const Str::CStr& text);

    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    // WriteColumnHeader.
    void PrintTableHeader() override;
    // WriteCollectionBody.
    void PrintCollection(const CcSbornik& sbornik) override;
};
