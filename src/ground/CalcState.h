#pragma once
// The calculation's part of the main window's state: the dictionaries and
// parameters the opening reads for the calculation engine.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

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

    // The calculation dictionaries of the open base; plain records until the
    // calculation engine brings its own types.
    std::array<QString, 6> DefPriceTypes; // price kind 1..5 -> its letter; [0] unused
    struct ResourcePriceType {
        QByteArray From; // TIP+SBOR+TABL
        QByteArray To;   // TIP_DO+SBOR_DO+TABL_DO
        QString TipCena;
    };
    std::vector<ResourcePriceType> ResourcePriceTypes;
    struct OpredRow {
        QString Kod;
        QString Naim;
        QStringList Components;
    };
    std::vector<OpredRow> OpredsTabl;

    stCalcParams CalcParams;
    stBurParams BurParams;
    bool X40 = false;
};
