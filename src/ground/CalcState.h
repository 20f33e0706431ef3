#pragma once
// The calculation's part of the main window's state: the dictionaries and
// parameters the opening reads for the calculation engine.

#include "pricing/CcOpredsTabl.h"
#include "pricing/CcPriceTypes.h"
#include "pricing/ClBaseNaklPribylForMTSN.h"

#include <cstdint>

class CalcState {
public:
    struct stCalcParams {
        int32_t VariantCalc_OkruglCenaResurs = 1;
        long double VariantCalc_OkruglValue = 0.005L;
        bool CalcUkrupWithHiPrecisionRound = false;
        bool bCalcOborud = false;
        bool UseC4FromRayonBase = false;
        bool NotCalcC2 = false;
        bool NotCalcC4 = false;
        bool NotCalcLimitRubRub = false;
        bool BaseTL = false;
        bool NCS = false;
        bool BUR_MatProchie = false;
    };

    struct stBurParams {
        bool BUR_NR_SP_TRUD = false;
        long double BUR_ZP_Hour = 0;
        long double BUR_SP_Norma = 0;
    };

    // The calculation dictionaries of the open base, handed to every estimate
    // the window builds (shared values: a copy costs a reference count).
    LocalSmetaCalculation::CcDefPriceTypes DefPriceTypes;
    LocalSmetaCalculation::CcResourcePriceTypes ResourcePriceTypes;
    LocalSmetaCalculation::CcOpredsTabl OpredsTabl;
    // The index coefficients of the resources of an MTSN base, by code ranges.
    ClBaseNaklPribylForMTSN NaklPribylMTSN;

    stCalcParams CalcParams;
    stBurParams BurParams;
    bool X40 = false;
};
