#pragma once
// The records of the position display: the current position, its resource
// rows, the order of the resource grid and the rates-grid column table. The
// position state (PositionState.h) holds them; code that passes them around
// includes this header alone.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The numbers of a rate's record (stEdRaszenka), copied as one block of
// bytes: a long double copied member by member goes through the FPU, slowly.
struct PositionEdNumbers {
    long double NR_R = 0;
    long double NR_KF_R = 1; // below 0.0000001: -1 (absent)
    long double NR_PRC_R = 0;
    long double SP_R = 0;
    long double SP_KF_R = 1; // below 0.0000001: -1 (absent)
    long double SP_PRC_R = 0;
    bool VKL_NR_SP = false;
    long double K_MAS_N_B = 1;
    long double PR_R = 0;
    long double PR_PRC_R = 0;
    long double OBORUD_R = 0;
    long double C1NOOB_R = 0;
    long double C3PR_R = 0;
    long double C4PR_R = 0;
    long double TR4PR_R = 0;
    long double C5PR_R = 0;
    long double TN5PR_R = 0;
    long double C5VSM_R = 0;
    long double TN5VSM_R = 0;
    bool USENRB_R = false;
    long double NR_BAS_R = 0;
    bool USESPB_R = false;
    long double SP_BAS_R = 0;
    bool USENRT_R = false;
    long double NR_TEK_R = 0;
    bool USESPT_R = false;
    long double SP_TEK_R = 0;
    long double NR_CUR_R = 0;
    long double SP_CUR_R = 0;
    long double KNRCUR_R = 0;
    long double KSPCUR_R = 0;
    long double C3PRCR_R = 0;
    long double C4PRCR_R = 0;
    long double C5PRCR_R = 0;
    long double K3PRCR_R = 1;
    long double K4PRCR_R = 1;
    long double K5PRCR_R = 1;
    long double C4CUR_R = 0;
    long double C5PLST_R = 0;
    long double C5OSNV_R = 0;
    long double C3OSNV_R = 0;
    long double OBTEX_R = 0;
    long double OBING_R = 0;
    long double TEXEKPOK = 1;
};

struct PositionRecords {
    // The current position. Absent values are -1; flags hold "1" or "*".
    struct stNormativ {
        struct stEdRaszenka : PositionEdNumbers {
            // The defaults of the numbers copied too, not set one by one.
            stEdRaszenka() : PositionEdNumbers(kDefaultNumbers) {}
            static constexpr PositionEdNumbers kDefaultNumbers{};
            QString MAS;
            QString MAS_KEI = QStringLiteral("!");
            QString MAS_NAIM;
        };
        struct stZatratyTruda {
            long double K2_R = 1; // stays 1 when the price file has no such field
            QString RAZRYAD;
        };
        struct stMaterial {
            QString CLASS;
            QString KTR;
            QString REP_KOD_TR;
            long double STORE_R = 0;
            long double STORE_PRC = 0;
            long double TR_R = 0;
            long double TR_PRC_R = 0;
            QString MAS_N_KEI;
            QString MAS_KEI;
            long double VOLUME = 0;
            QString VOLUME_KEI; // "!" when the price file has no such field
            long double AREA = 0;
            QString AREA_KEI;
            long double LEN = 0;
            QString LEN_KEI;
        };
        struct stMashine {
            struct stEnergy {
                QString KOD;
                QString KEI;
                long double RASH = 0;
                long double X = 0; // cost, field <carrier>_X + region
            };
            long double AMORT_X = 0;
            long double RTO_X = 0;
            long double ZAMENA_X = 0;
            long double SMAZKA_X = 0;
            long double ZPB_X = 0;
            long double NR_X = 0;
            long double NR_PRC_X = 0;
            long double SP_X = 0;
            long double SP_PRC_X = 0;
            stEnergy BENZ, DT, ELECT, AIR, HYDRA;
        };

        QByteArray TIP, SBOR, TABL, POZ;
        QString Kod;   // display code
        QString EdIzm; // unit name of KEI
        QString C1Text, C2Text;
        QString MasNetto, MasBrutto;
        QString X, Y;
        bool MAS_N_Given = false; // the price file has MAS_N
        bool MAS_Given = false;   // the price file has MAS or MAS_B
        stEdRaszenka EdRaszenka;
        stZatratyTruda ZatratyTruda;
        stMaterial Material;
        stMashine Mashine;
    };

    // One row of the resource grid StringGridResurs1.
    struct RV {
        int32_t Row = 0;
        QString Kod;   // column 0
        QString EdIzm; // column 3
        QString R_KEI;
        QString Spare;
        QString Naim; // column 1
        QString ID_RES;
        QString Lookup1, Lookup2;
        QByteArray TIP, SBOR, TABL, POZ;
        long double Cena1 = 0; // column 4
        long double Cena2 = 0; // column 5
        long double Rashod = 0;
        long double TRUD_4 = 0;
        long double Delta = 0;
        long double K = 1;
        QString RashodText;                        // column 2; a stored "---" reads "П"
        QString KPrivText = QStringLiteral("1.0"); // column 6
        bool Flag = false;
        bool CyrillicKod = false;
    };

    struct stNormativExtra {
        bool HasU_KOD = false;
        QString U_KOD;
        bool HasENERG = false;
        QString ENERG;
    };

    // A position read apart from the current one (for a painted row or a
    // test), in the shape the reader leaves the current one.
    struct stNormativRead {
        stNormativ Normativ;
        stNormativExtra Extra;
        std::array<long double, 10> Values{};
        QString MassNetto, MassBrutto, Trud2Text;
    };

    struct stResursOrder {
        bool Enabled = false;
        bool ShowZatratyTruda = true;
        bool ShowMaterials = true;
        bool ShowMashine = true;
        bool bShowNachisl = true;
        bool ShowOKP = true;
        int32_t PosZatratyTruda = 0;
        int32_t PosMaterials = 2;
        int32_t PosMashine = 1;
        int32_t PosOKP = 3;
        bool ShowFirstNeuchtenResurs = false;
        bool ShowIcon = false;
        bool SmallFont = false;
    };

    // A row of the rates-grid column table: key, caption, width, group code, colour.
    enum ColumnField { eColKey, eColCaption, eColWidth, eColGroup, eColColor };
    using ColumnRow = std::array<QString, 5>;
    static constexpr int kColumnCount = 91;
};
