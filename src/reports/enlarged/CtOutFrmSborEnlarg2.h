#pragma once
// CtOutFrmSborEnlarg2: the form "SbornikEnlarge2" ("НЦС"), a collection of
// unit rates printed as a list of normative construction prices in three
// columns: the rate's number, the object's name with its unit, one price.
// The walk, the headings and the level fonts are those of the collection
// form without the issue program; the general part is not a line of its own
// but stands before each norm's name. No resource lines are printed.
// Settings section "CtOutFrmSborEnlarg2".
//
// 1. The number loses its first character only when it is a letter.
// 2. The price column's header is dated by the base's price date when one
//    is given ("01.01.2011" otherwise).
// 3. With "SbrnShowObshChast" the general part is printed once, already
//    joined into the norm's name.

#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"

class CtOutFrmSborEnlarg2 : public CtOutFrmSborWithRazdWithoutB8 {
public:
    // priceDate: the date of the base's prices, empty for none.
    CtOutFrmSborEnlarg2(ui::Feedback& feedback, const Str::CStr& outFile, const PrintSbor::CBaseSbornik& model,
                        const Str::CStr& priceDate = {});

    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void WriteTableHead() override;
    void WriteTable(const PrintSbor::CTable& table) override;
    // Kept for the norms after it, never a line of its own.
    void WriteGeneralPart(const PrintSbor::CBaseTableElement& line) override { m_generalPart = line.GetName(); }
    // The general part, a blank and the name (joined names carry it already).
    Str::CStr NormName(const PrintSbor::CBaseTableElement& norm) const override
    {
        return m_generalPart + " " + norm.GetName();
    }
    void WriteNorma(const PrintSbor::CNorma& norm, const Str::CStr& name) override;

    // The header text of the price column.
    Str::CStr PriceHeader() const;

private:
    Str::CStr m_priceDate;
    Str::CStr m_generalPart;
};
