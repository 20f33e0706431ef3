#pragma once
// CtOutFrmSbornikMech: the form "FormaMech", a machine collection printed as
// one long table: a three-row header (the text of every narrow column from
// bottom to top), then in the model's order a line a contents node, a line a
// general-part name and two rows a region for each machine (the code and
// name merged over all its rows, the zone over its two). A pair column shows
// its upper value underlined over its lower one, or one "-" over both when
// both are 0. Settings section "CtOutFrmSbornikMech".
//
// A model error (a machine without a region's prices, a region index the
// collection lacks, an element of another kind) passes to the caller.

#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"
#include "reports/enlarged/machines/SbornikMech.h"

#include <vector>

class CtOutFrmSbornikMech : public CtOutFrmSborWithRazdWithoutB8 {
public:
    CtOutFrmSbornikMech(ui::Feedback& feedback, const Str::CStr& outFile, const PrintSbor::CSbornikMech& model);

    void InitFormInfo() override;
    void SetParamKeys() override;
    void RegisterParams() override;
    void RemoveUnusedParams() override;
    void WriteTableHead() override;
    void WriteContent() override;
    // Row kinds 2 (upper) and 3 (lower) of a machine's region block.
    void PrepareHeadPage(CtPage& page, bool bold) override;
    // A machine collection holds no tables.
    void WriteTable(const PrintSbor::CTable& table) override;

    void WriteMachine(const PrintSbor::CMachine& machine);
    struct TPriceCell {
        long double value;
        unsigned char format;
        CtCell* cell;
    };
    static void WritePricePair(const TPriceCell& upper, const TPriceCell& lower);

    // The columns in order (unsuffixed keys), the zones one only with several regions.
    std::vector<Str::CStr> Columns() const;
    // The three header rows over Columns().
    std::vector<std::vector<nsPrintSbor::WithoutB8Layout::THeadCell>> HeadRows() const;

private:
    const PrintSbor::CSbornikMech& m_mech;
};
