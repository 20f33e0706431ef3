#pragma once
// The main window's own part of its state: the program, its settings file,
// the open base with its tables, and the view state of the window.

#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WNachisl.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class WSnow;
class WThreadMessager;

class MainWindowState {
public:
    // The open base. Texts of the installation table are decoded from OEM
    // (folders included); folders keep their stored form (OpenBase resolves them).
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

    struct stBookmark {
        std::array<QString, 6> Text;
    };
    struct stBookmarkState {
        stBookmark Mark;
        int32_t MouseX = 0, MouseY = 0; // last mouse-down in DBGrid1
    };
    // Bookmark of book variant 2: node code, caption, node identifier, fourth text.
    struct stZakladkaID {
        std::array<QString, 4> Text;
    };
    struct stProtocolView {
        QString FileName;
        int64_t LastWrite = 0;
        int32_t Line = 0;
    };

    // Fixed texts of the program.
    static const QString kProgramTitle;
    static const QString kProgramVersion;

    // The eleven price files ZEN\z_poz_<letter>.dbf, letters c, e, g, l, m,
    // o, p, t, u, x, z (PriceLetter), then the extended resource book resursy.dbf.
    static constexpr int kPriceFileCount = 11;
    static QChar PriceLetter(int i) { return QLatin1Char("ceglmoptuxz"[i]); }
    static schema::TableId PriceTableId(int i);

    explicit MainWindowState(const QString& programFolder);
    MainWindowState(const MainWindowState&) = delete;
    MainWindowState& operator=(const MainWindowState&) = delete;

    // The settings file.
    const QString& GetIniFileName() const { return IniFileName; }

    // The program folder and root, each with a trailing '/', and the name of
    // the program file (the single-instance check is by that name).
    QString ProgramFolder;
    // The protocol every check and search writes and the protocol window shows.
    QString ProtocolFile() const { return ProgramFolder + QStringLiteral("Kalmora/protocol.txt"); }
    // The protocol of the tariff grid's recalculation.
    QString ProtocolTarifFile() const { return ProgramFolder + QStringLiteral("Kalmora/protocol_tarif.txt"); }
    QString ProgramRoot;
    QString ProgramFileName = QStringLiteral("kalmora");
    QString IniFileName;
    QString ProgramTitle = kProgramTitle;
    QString ProgramVersion = kProgramVersion;
    QString SmrDir;
    std::unique_ptr<TCommonDLL> CommonDll; // bound by the construction
    bool FirstActivationDone = false;

    // The folders of the open base and every table held open on it. The
    // members below are its slots: null while the base or the file is not open.
    OpenBase Base;
    stInstall Install;
    TableSlot O_POZ_Table{Base, schema::TableId::OPoz, 0};  // ZEN\o_poz.dbf, the lists
    TableSlot O_POZ_Table2{Base, schema::TableId::OPoz, 1}; // a second cursor, TSTPR_IND
    TableSlot N_POZ_Table{Base, schema::TableId::NPoz};     // n_poz.dbf, KNR_IND
    TableSlot ED_IZM_Table{Base, schema::TableId::Ei1};     // units of the base kind (Ei1 or Ei2), KEI_IND
    TableSlot R_POZ_C_Table{Base, schema::TableId::RPozC};  // ZEN\r_poz_c.dbf, TSTP_IND
    TableSlot SOSTAV_Table{Base, schema::TableId::Sostav};  // ZEN\sostav.dbf, TSTR_IND
    TableSlot Z_POZ_A_Table{Base, schema::TableId::ZPozA};  // kind "4": ZEN\z_poz_a.dbf
    TableSlot ABC_0_Table{Base, schema::TableId::Abc0};     // kind "4": DOP\abc_0.dbf of the dictionaries
    TableSlot ABC_N_Table{Base, schema::TableId::AbcN};     // kind "4": DOP\abc_n.dbf
    TableSlot OKP_Table{Base, schema::TableId::Okp0000};    // kind "M": okp0000.dbf
    TableSlot MtsnTable{Base, schema::TableId::Resursy0};   // kind "M": Resursy0.dbf
    TableSlot OborudTable1{Base, schema::TableId::Oborud};  // Ukrup\Oborud.dbf
    std::array<TableSlot, 12> PriceTables;
    // The replacement history, the Delta and K of enlarged norms and the
    // adjustments of the base (their readers work on these slots).
    TableSlot ZamenaTable{Base, schema::TableId::RZamena};
    TableSlot DeltaKTable{Base, schema::TableId::ResDeltK};
    TableSlot DbpTable{Base, schema::TableId::Dbp};
    TableSlot ObpTable{Base, schema::TableId::Obp};
    WNachisl Nachisl;
    // The growth letters (ROST) of a position's main row and of its last
    // possible version, as stored (OEM).
    QByteArray RowLetterFirst;
    QByteArray RowLetterLast;

    int32_t ChangeCount = 0;
    bool OkpChanged = false;
    bool PositionsAdded = false;
    bool GridChanged = false;
    QString MoneyUnitText = QStringLiteral("руб.");
    bool BurBase = false;

    // The workstation chat while it runs (null otherwise) and the idle
    // animation; both made by the main window's own commands.
    std::shared_ptr<WThreadMessager> Messager;
    std::shared_ptr<WSnow> Snow;

    // The view.
    // The positions selected in DBGrid1 (record numbers of O_POZ_Table), in
    // the order of the list; empty when only the current row counts.
    std::vector<quint32> SelectedRecNos;
    std::array<int32_t, 8> PanelSizes;
    stProtocolView ProtocolView;
    stBookmarkState Bookmark;
    stZakladkaID ZakladkaID;
    // The titles DBGrid1's columns have now, in their order; empty until the
    // grid has its columns.
    QStringList ListColumnTitles;
    // Set while GotoKod has handed a position to the contents tree: a code
    // the tree hands back is shown in book variant 1.
    bool GotoKodInTree = false;
};
