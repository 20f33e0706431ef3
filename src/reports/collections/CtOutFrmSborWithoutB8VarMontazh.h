#pragma once
// CtOutFrmSborWithoutB8VarMontazh: the form "SbornikWRazdWithoutB8" of a
// collection of equipment mounting (kind 1): the base form's run, tables and
// resource lines with another column set. The workers' labour and the
// equipment mass share the column "09_Mass" (show key "02_Mass_Show"), the
// machinists' labour "10_PrZtm" follows (show key "03_PrZtm_Show"), and the
// header has four rows. Its settings are those of the base form's section
// "CtOutFrmSborWithRazd_2": a key both forms have holds one value for both;
// the machinists' labour keys differ ("02_PrZtm_Show" there).
//
// A norm's labour-and-mass column: the labour of its first region in the
// first row ("-" for 0, ",00" cut), the mass from the second row on in a block
// of its own; a norm of one region row prints its mass under its labour in
// that row. The machinists' labour keeps its ",00" and is not merged.

#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"

class CtOutFrmSborWithoutB8VarMontazh : public CtOutFrmSborWithRazdWithoutB8 {
public:
    using CtOutFrmSborWithRazdWithoutB8::CtOutFrmSborWithRazdWithoutB8;

    void SetParamKeys() override;
    void RegisterParams() override;
    void WriteTableHead() override;
    void WriteNorma(const PrintSbor::CNorma& norm, const Str::CStr& name) override;
};
