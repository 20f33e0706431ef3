#pragma once
// TForm1: the state of the main window — the open base, the current region,
// collection and position, the view state and the fixed texts of the program.
// It holds data only; the commands are slice classes over it (TForm1Startup,
// TForm1Controls, TForm1Shutdown, TForm1User and those of later subsystems),
// and the Qt window (ui/TForm1Window) owns the widgets and composes the slices.
//
// Texts are QString; stored key parts in the OEM code page (TIP, SBOR, TABL,
// POZ, growth letters) stay QByteArray and are compared as bytes.
//
// Members whose types belong to later subsystems are added by them:
//   StrGrid (WStringGrid), KnigaID (WKnigaID), NaklPribylMTSN (calculation
//   engine), Messager (WThreadMessager), Snow (WSnow), CopyNorma
//   (WNormBase::stCopyNorma), CopyItems (TSelectSbornikDialogID::stCopyItem),
//   NormRes (TNormRes), Pokazateli, T9 (WT9), VypuskOptions1/2 (WKnigaID::RV, MyRec).
// The calculation dictionaries (DefPriceTypes, ResourcePriceTypes, OpredsTabl)
// are plain records here until the calculation engine brings its own types.
// NodeObjects (the sub-items of "Добавить позицию в оглавление") are menu items
// and live in the window.

#include "bases/WZamenaResurs.h"
#include "BasAdjust/WBazPop.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "core/WNachisl.h"
#include "editor/WResursDeltaK.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TForm1 {
public:
    // The current collection or table.
    struct tSbornik {
        QByteArray TIP;  // empty: no collection chosen
        QByteArray SBOR; // padded to 3
        QByteArray TABL; // padded to 3
        QString Naim;
        QString KodSbornika; // display code
        QString KodPrefix;   // display code + "-"
        QString KodCopy;     // display code again; emptied when a new base is chosen
        QString ID;          // contents node, or DED of the current position
        QString ParentID;
        QString Vid; // node kind letter
        bool Flag = false;
        int32_t Number1 = -1;
        int32_t Number2 = 0;
    };

    // One region: a row of rayon.dbf.
    struct sRayon {
        int32_t Row = 0; // record number - 1
        QString RAYON;
        QString RAYON_X;
        QString POYAS;
        QString RAYON_BASE;
        QString Naim;
        QString KOD_RAYON;
        QString SRC_RAYON;
        QString PERIOD_W;
    };

    // The open base. Texts of the installation table are decoded from OEM
    // (folders included); folders keep their stored form (StoredPath resolves them).
    struct stInstall {
        QString InstalDbf; // full path of instal.dbf
        QString TipNB;     // base type code
        QString PathNB;    // base folder, with a trailing separator
        QString PathDop;   // dictionaries folder
        QString NameNB;
        QString BAZ_;
        QString SubTypeNB = QStringLiteral("0");
        int32_t RowBookmark = 0; // 0: none
        bool Reserved = false;
        bool KodRemontSbornik_GESN = false;
        bool KodPerevozki2022 = false;
        bool KodAlter = false;
    };

    // The current position. Absent values are -1; flags hold "1" or "*".
    struct stNormativ {
        struct stEdRaszenka {
            QString MAS;
            QString MAS_KEI = QStringLiteral("!");
            QString MAS_NAIM;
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
        bool MAS_N_Given = false;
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

    // One entry of the find results.
    struct vFind {
        std::array<QString, 6> Text;
    };

    struct stBookmark {
        std::array<QString, 6> Text;
    };

    // Bookmark of book variant 2: node code, caption, node identifier, fourth text.
    struct stZakladkaID {
        std::array<QString, 4> Text;
    };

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

    struct stSavedView {
        bool Saved = false;
        tSbornik Sbornik;
        QString Filter;
        bool FilterOn = false;
        int32_t Bookmark = 0;
    };

    struct stProtocolView {
        QString FileName;
        int64_t LastWrite = 0;
        int32_t Line = 0;
    };

    struct stFindResursParams {
        QString Text1, Text2;
        int32_t Number1 = 0, Number2 = 1, Number3 = 0;
    };

    struct stBookmarkState {
        stBookmark Mark;
        int32_t MouseX = 0, MouseY = 0; // last mouse-down in DBGrid1
    };

    struct stUndoState {
        bool Flag1 = false;
        bool Flag2 = false;
        QString Folder;
        QString Snapshot;
        bool Flag3 = false;
    };

    struct stFindList {
        std::vector<vFind> Items;
        bool Flag = false;
    };

    struct stBurParams {
        bool BUR_NR_SP_TRUD = false;
        long double BUR_ZP_Hour = 0;
        long double BUR_SP_Norma = 0;
    };

    struct stZonaState {
        int32_t Row = 0; // record number - 1
        QString ZONA;
        QString Naim;
    };

    struct stNormativExtra {
        bool HasU_KOD = false;
        QString U_KOD;
        QString ENERG;
    };

    // A row of the rates-grid column table: key, caption, width, group code, colour.
    enum ColumnField { eColKey, eColCaption, eColWidth, eColGroup, eColColor };
    using ColumnRow = std::array<QString, 5>;
    static constexpr int kColumnCount = 91;

    // Fixed texts of the program.
    static const QString kProgramTitle;
    static const QString kProgramVersion;

    // The state of a fresh main window for a program in programFolder
    // (with or without a trailing separator).
    explicit TForm1(const QString& programFolder);

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The settings file.
    const QString& GetIniFileName() const { return IniFileName; }

    // Builds the 91 rows of ColumnTable.
    void BuildColumnTable();

    // The program folder and root, each with a trailing '/', and the name of
    // the program file (the single-instance check is by that name).
    QString ProgramFolder;
    QString ProgramRoot;
    QString ProgramFileName = QStringLiteral("kalmora");

    // The positions table of the lists (ZEN\o_poz.dbf) and the second cursor on
    // it, index TSTPR_IND; null while no base is open.
    WDbfFile::TablePtr O_POZ_Table;
    WDbfFile::TablePtr O_POZ_Table2;
    // The price file of the current zone (ZON\<rayon>-<zona>.dbf, index
    // TS_INDEX); null without a zone.
    WDbfFile::TablePtr ZONA_Table;

    // The other tables of the open base; null (or closed) while none is open.
    WDbfFile::TablePtr N_POZ_Table;   // n_poz.dbf, KNR_IND
    WDbfFile::TablePtr ED_IZM_Table;  // units of the base kind, KEI_IND
    WDbfFile::TablePtr R_POZ_C_Table; // ZEN\r_poz_c.dbf, TSTP_IND
    WDbfFile::TablePtr SOSTAV_Table;  // ZEN\sostav.dbf, TSTR_IND
    WDbfFile::TablePtr Z_POZ_A_Table; // kind "4": ZEN\z_poz_a.dbf
    WDbfFile::TablePtr ABC_0_Table;   // kind "4": DOP\abc_0.dbf of the dictionaries
    WDbfFile::TablePtr ABC_N_Table;   // kind "4": DOP\abc_n.dbf
    WDbfFile::TablePtr OKP_Table;     // kind "M": okp0000.dbf
    WDbfFile::TablePtr MtsnTable;     // kind "M": Resursy0.dbf
    WDbfFile::TablePtr OborudTable1;  // Ukrup\Oborud.dbf
    // The eleven price files ZEN\z_poz_<letter>.dbf, letters c, e, g, l, m,
    // o, p, t, u, x, z (PriceLetter), then the extended resource book resursy.dbf.
    static constexpr int kPriceFileCount = 11;
    static QChar PriceLetter(int i) { return QLatin1Char("ceglmoptuxz"[i]); }
    std::array<WDbfFile::TablePtr, 12> PriceTables;
    // The table the collection chooser keeps open (ZEN\n_knig.dbf).
    WDbfFile::TablePtr SbornikTable;
    WZamenaResurs ZamenaResurs;
    WBazPop BazPop;
    WResursDeltaK ResursDeltaK;
    WNachisl Nachisl;

    // The calculation dictionaries of the open base.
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

    // Members in the system's order.
    tSbornik CurSbornik;
    sRayon CurRayon;
    std::array<long double, 10> CurValues{};
    stInstall Install;
    stNormativ Normativ;
    std::vector<RV> ResursRows;
    bool GridChanged = false;
    stCalcParams CalcParams;
    std::array<int32_t, 8> PanelSizes;
    stSavedView SavedView;
    stProtocolView ProtocolView;
    bool X40 = false;
    stFindResursParams FindResursParams;
    stBookmarkState Bookmark;
    stZakladkaID ZakladkaID;
    std::array<QString, 2> C1Clipboard;
    std::array<QString, 5> IndexTitles;
    QString MoneyUnitText = QStringLiteral("руб.");
    bool BurBase = false;
    std::vector<char> NodeChars;
    QByteArray RowLetterFirst;
    QByteArray RowLetterLast;
    std::array<ColumnRow, kColumnCount> ColumnTable;
    stUndoState UndoState;
    std::array<int32_t, 2> GridMouse{};
    std::unique_ptr<TCommonDLL> CommonDll; // bound by the construction
    std::vector<RV> ResursRows2;
    std::array<stFindList, 2> FindLists;
    stBurParams BurParams;
    QString IniFileName;
    QString ProgramTitle;
    QString ProgramVersion;
    QString SmrDir;
    std::array<QString, 11> ListColumnTitles;
    QString MassNetto, Trud2Text, MassBrutto;
    int32_t ChangeCount = 0;
    bool OkpChanged = false;
    bool PositionsAdded = false;
    QString AddResursActiveControl;
    bool FirstActivationDone = false;
    stZonaState ZonaState;
    std::vector<sRayon> RayonList;
    stNormativExtra NormativExtra;
    stResursOrder ResursOrder;
};

// The one main window of the run; set by the program's entry, null in tests
// that make their own TForm1.
extern TForm1* Form1;
