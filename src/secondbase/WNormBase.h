#pragma once
// WNormBase: a further normative base read beside the open one, one position
// at a time. A command makes one for its run:
//
//   WNormBase other(form);
//   other.SetInstall(install);             // or SetPath(folder, type, dictionaries)
//   other.SetRayon(rayon, rayonX, poyas, zona);
//   if (!other.Open())
//       return;                            // the box said why; nothing stays open
//   if (other.FindPoz(key)) ... other.GetCenaPoz(...), other.GetNormativ(), other.GetEdIzmPoz()
//   other.Close();                         // the destructor closes too
//
// 1. It is an OpenBase of its own over the other base's folders, read only:
//    nothing of that base is written, writable or not. A tag its index file
//    lacks is built in memory for the session; the units table is read from
//    DOP\ of the dictionaries when the base has none, never copied.
// 2. Opening takes the tables of Tables() in their order, with the schema's
//    tags; a required one that cannot be opened closes everything again.
// 3. Prices come from the one region reader over the worker's price files,
//    for the region set (RAYON, RAYON_X, POYAS), with the other base's type
//    code; RuleOf() says, kind by kind, which fields give the nine values.
//    The support library's modes of the other base (its nb.ini) hold only
//    while it reads: the open base's modes are never changed.
// 4. Every reader works on the current position (FindPoz) and reads it
//    afresh into a fresh record; CenaValues, Normativ and MTSN are copies of
//    the last answer. A value the position lacks is -1, never an earlier
//    position's.

#include "basefiles/PriceFieldCache.h"
#include "contents/NameCompare.h"
#include "contents/WKnigaIDNavigation.h"
#include "core/OpenBase.h"
#include "core/WNachisl.h"
#include "domain/PositionKey.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TForm1;

class WNormBase {
public:
    // C1..C5, Cena1, Cena2 (the price pair of a resource), Trud2, Trud4; -1
    // marks a component the position does not have.
    using CenaArray = std::array<long double, 9>;
    static constexpr size_t kC1 = 0, kC4 = 3, kC5 = 4, kCena1 = 5, kCena2 = 6, kTrud2 = 7, kTrud4 = 8;
    using stNormativ = PositionRecords::stNormativ;
    // U_KOD and ENERG of the position's price row, with whether the file has them.
    using stMTSN = PositionRecords::stNormativExtra;

    // The region of the other base whose fields are read.
    struct stRayon {
        QString Rayon;
        QString Rayon_X;
        QString Poyas;
    };

    // One determinant of DOP\opred.dbf, texts in 1251.
    struct stOpred {
        QString OPR, NAIM, O0, O1, O2, O3, O4, O5, O6, O7, O8;
    };

    // A table the worker opens: when, on which tag, and whether the base
    // does not open without it.
    enum class When : quint8 {
        Always,
        IfExists,     // only when its file exists
        Kind4,        // base type "4"
        Kind4Zone,    // base type "4" with a zone set: ZON\<rayon>-<zona>.dbf
        KindM,        // base type "M"
        KindMIfExists // base type "M", when its file exists
    };
    struct TableStep {
        OpenBase::Slot slot;
        const char* active; // null: record order
        bool required;
        When when;
    };
    // In opening order; the units table is the slot of unitsTable().
    static std::span<const TableStep> Tables();

    // Which price fields fill the nine values, for one price kind.
    struct Fill {
        PriceFieldCache::Comp comp;
        quint16 values;    // bit i: value i; the first is the one a field read alone fills
        const char* types; // base types that read it; null: every type
    };
    struct KindRule {
        char kind;
        std::array<Fill, 5> fills;
        int fillCount;
        // Cena1 and Cena2 when the kind gives them no field: -1 or 0; 1 leaves
        // what the reader gave.
        int cena1, cena2;
        // A missing field gives -1 for its values and the read goes on.
        bool eachAlone;
    };
    // The rule of a kind letter; null for none.
    static const KindRule* RuleOf(char kind);

    explicit WNormBase(TForm1& form);
    ~WNormBase();
    WNormBase(const WNormBase&) = delete;
    WNormBase& operator=(const WNormBase&) = delete;

    // Where the base lies: its folder, its type code and the folder that holds
    // the dictionaries (stored form; both folders get a trailing backslash).
    void SetPath(const QString& pathForBase, const QString& tipNormBase, const QString& pathForSM_D);
    // The same from a base's installation row.
    void SetInstall(const MainWindowState::stInstall& install);
    // The region and, for a base of type "4", the zone of its ABC prices.
    void SetRayon(const QString& rayon, const QString& rayonX, const QString& poyas, const QString& zona);

    // Closes what was open, then opens the base: its nb.ini settings, the
    // tables of Tables(), the determinants and the accruals. False after the
    // box that says why, with every table closed again.
    bool Open();
    // Closes every table and empties Opred; nothing when none is open.
    void Close();
    bool IsOpen() const;

    // The main row of the position (TIP as stored in OEM, the other parts as
    // stored, padded to three): true when the base has it, which then is the
    // current position; false leaves none current.
    bool FindPoz(const PositionKey& key);
    // The key of the current position; empty without one.
    PositionKey CurrentKey() const;

    // The walk over the base rows, on a cursor of its own that no look-up
    // moves: FirstPoz counts the base rows (0 without an open base),
    // GoFirstPoz makes the first current, NextPoz the next one (false at the
    // end, none current then). FindPoz and GetKeiPoz between two steps leave
    // the walk where it was; the next NextPoz goes on from it.
    quint32 FirstPoz();
    void GoFirstPoz();
    bool NextPoz();
    // Moves the walk to the base row of the key or, without one, the next
    // base row after it (none current past the last); NextPoz goes on from there.
    void FindNearestPoz(const PositionKey& key);
    // Attributes of the current position, empty without one or without an
    // optional field. The printable code in the base's type and code modes;
    // the determinant (Latin H and K as Cyrillic Н and К, "Б" when empty);
    // the ordinal number NP0 ("999999" and "-" none), "-" and NP1 when given,
    // the two parts also through np0 and np1; the edition RED unpacked and
    // trimmed (GetRedPozRaw: as stored); STATUS untrimmed; the leading
    // integer of PORYADOK ("0" without digits); DED as stored.
    QString GetKodPoz() const;
    QString GetOpredPoz() const;
    QString GetNomerPP(QString* np0 = nullptr, QString* np1 = nullptr) const;
    QString GetRedPoz() const;
    QByteArray GetRedPozRaw() const;
    QString GetStatusPoz() const;
    QString GetPoryadokPoz() const;
    QByteArray GetDedPoz() const;
    QString GetUserNamePoz() const;
    QString GetSrcNorma() const;
    QString GetAltNorma() const;

    // The name of the current position (GetPositionNaim); its stamp as date,
    // time and zone (ChangeStamp::Text; two blanks for an empty one); KOD_OKP
    // unpacked, trailing blanks cut; its work composition (GetSostav). Empty
    // without a current position or the field.
    QString GetNamePoz();
    QString GetDateTimePoz() const;
    QByteArray GetKodOkpPoz() const;
    QString GetSostavPoz();

    // The key NORM of sostav.dbf holds for a norm's own work composition: its
    // printable code (1251, trimmed) in the base's type and code modes; false
    // for an empty key.
    bool MakeNormKey(const PositionKey& key, QString& normKey) const;
    // The work composition of a norm (1251): its own lines, else those of its
    // table, which in a base of type "4" is the one ZEN\84_91.dbf links it
    // to (its own without a link). Empty when the table, or the link table of
    // a base of type "4", is not open. One range walk a pass.
    QString GetSostav(const PositionKey& key);
    // The norm's own lines; false (text untouched) without NORM, else false
    // with an empty text when it has none.
    static bool GetSostavNorm(dbf::Table& sostav, const QString& normKey, QString& text);

    // The name of a contents table (its rows "А", "Б", ... until one is
    // missing), trimmed; empty for none. FindTabl: the table has a main row.
    QString GetNameTabl(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl);
    bool FindTabl(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl);
    // The ancestors of a contents node from itself up, as the contents tree
    // gives them over this base's n_tabl.dbf; false for an empty identifier
    // or without the table.
    bool GetParentsOV(const QByteArray& id, std::vector<WKnigaIDNavigation::stOV>& list);

    // The name of the first determinant whose code is `opr` exactly; empty for none.
    QString GetNameOpred(const QString& opr) const;
    const QString& GetMoneyUnit() const { return MoneyUnit; }

    // KEI of any position (TIP upper-cased); empty when it is not there. The
    // current position and the walk stay.
    QByteArray GetKeiPoz(const PositionKey& key) const;
    // The base with its replacement history open (read-only, kept open until
    // Close), for a WZamenaResurs over it; null when the base has none.
    OpenBase* OpenHistory();

    // The current position read for the region: its nine values into
    // `values`, its overheads and profit amounts, and its texts MAS_N, MAS_B,
    // X and Y. False, with nothing changed, when no position is current.
    bool GetCenaPoz(CenaArray& values, long double& nr, long double& sp, QString& t1, QString& t2, QString& t3,
                    QString& t4);
    // The current position read for the region, every part; the defaults
    // without a current position.
    stNormativ GetNormativ();
    // The nine values of the current position in each region in turn, its
    // row sought once: each(i, values) for regions[i]. The region set stays.
    void GetCenaPozRayons(std::span<const stRayon> regions, const std::function<void(size_t, const CenaArray&)>& each);
    // U_KOD and ENERG of the current position.
    stMTSN GetMTSN();
    // The unit name of the current position; empty for none.
    QString GetEdIzmPoz();

    // True when the price file of the kind is open and has the region's TN5_R field.
    bool HasTN5Field(char kind) const;
    // The ABC price of a resource of a base of type "4" (its TIP and SBOR) in
    // the region and zone: Cena1 = price times zone index, Cena2 = -1. False
    // without a zone, price or index: both -1 ("none").
    bool GetCenaZona(const PositionKey& resource);

    // One resource of a position's resource part.
    struct stRV {
        int Nomer = 0;     // its place in the list read
        QString Kod;       // printable code (1251)
        QString EdIzm;     // unit text; empty when the code has none
        QByteArray KEI;    // unit code as found ("!", two blanks, empty)
        QString Naim;      // empty when names were not asked for
        QByteArray ID_RES; // the slot's identifier as stored; empty without ID_RES
        QByteArray TIP;    // type letter (OEM), case as stored
        QByteArray SBOR;   // the code's parts as stored; TABL and POZ
        QByteArray TABL;   // empty in a base of type "4"
        QByteArray POZ;
        long double Cena1 = 0; // prices in the region, 0 for none
        long double Cena2 = 0;
        long double Rash = 0;  // consumption per unit of the norm
        long double Trud4 = 0; // TRUD_4 of a machine
        QString sRash;         // consumption text, "П" for a stored "---"
        bool bMark = false;    // the caller's mark
    };

    // The resource part of the current position (the list emptied first;
    // without a current position it stays empty). bCena: the prices of each
    // resource in the region (an ABC group's zone price in a base of type
    // "4"); bNaim: names and units. An enlarged norm's special rows are
    // priced from its own fields whatever bCena says. Always true.
    bool GetResursyPoz(std::vector<stRV>& rows, bool bCena, bool bNaim);
    // The same for a position by key; leaves the resource-part table's range
    // on it. A closed resource-part table leaves the list untouched. openOnly:
    // only the rows whose printable code begins with а-я (the open resources),
    // each as the whole read gives it but for its Nomer; `take`, when given:
    // only the slots it accepts (their stored bytes), likewise.
    using SlotFilter = std::function<bool(QByteArrayView slot)>;
    void ReadResursParty(const PositionKey& key, std::vector<stRV>& rows, bool bCena, bool bNaim, bool openOnly = false,
                         const SlotFilter& take = {});
    // A resource row in brief, for walks that compare parts: the resource in
    // the reader's cache (BriefKodLower, BriefUnitKey), its texts numbered
    // (BriefTexts: equal numbers, equal texts) and its consumption and
    // ID_RES as stored, nothing allocated.
    struct BriefRow {
        uint32_t slot = 0;
        // The numbers of BriefKodLower, BriefUnitKey, BriefKod trimmed,
        // BriefNaim and BriefUnit.
        uint32_t kodLower = 0, unitKey = 0, kodTrimmed = 0, naim = 0, unit = 0;
        size_t kodHash = 0; // BriefKodHash, kept here for scans over many rows
        long double rash = 0;
        bool open = false; // the printable code begins with а-я (an open resource)
        uint8_t rashSize = 0, idSize = 0;
        std::array<char, 14> rashBytes{}; // the packed consumption
        std::array<char, 8> idBytes{};    // ID_RES as stored, when asked for
        QByteArrayView Id() const { return {idBytes.data(), qsizetype(idSize)}; }
        // The consumption text, as stRV::sRash.
        QString RashText() const;
    };
    // What numbers the brief rows' texts: readers sharing one number equal
    // texts alike, so rows of two bases compare by their numbers.
    class BriefTexts;
    // This reader numbers its texts as `other` does from now on (rows it
    // read before do not compare with `other`'s).
    void ShareBriefTexts(const WNormBase& other);
    bool SharesBriefTexts(const WNormBase& other) const;
    // The position's rows in brief, in the order ReadResursParty gives them.
    // False (nothing said) where a row's unit may not be the resource's own
    // (a norm with rows in the extended resource book, a base of type "M")
    // and where a slice is wider than a brief row holds.
    bool ReadResursBrief(const PositionKey& key, std::vector<BriefRow>& rows, bool withIds = false);
    // The printable code lower-cased, the unit text trimmed and lower-cased.
    const QString& BriefKodLower(const BriefRow& row) const;
    size_t BriefKodHash(const BriefRow& row) const; // of BriefKodLower
    const QString& BriefUnitKey(const BriefRow& row) const;
    // The row as ReadResursParty with names gives it: printable code, unit
    // text and the code's parts as stored (TABL and POZ empty in type "4").
    const QString& BriefKod(const BriefRow& row) const;
    const QString& BriefUnit(const BriefRow& row) const;
    const QString& BriefNaim(const BriefRow& row) const;
    PositionKey BriefParts(const BriefRow& row) const;
    // Limits the resource-part table to the position's records.
    void SetRangeResursParty(const PositionKey& key);
    // The consumption field of the resource-part table and its slots a record.
    QByteArray GetRashFieldName() const;
    int GetRashCount() const;
    // The printable code (1251) of a stored resource key in the base's type
    // and code modes.
    QString MakeKodResursa(QByteArrayView stored) const;
    // The unit text of a unit code; empty for "!" and codes not there.
    QString GetEdIzm(const QByteArray& kei);
    // The name of a position (TIP as stored): the common part of the name
    // dictionary, a blank and its own rows; an accrual's name for "н"; " "
    // for none. kei: KEI of its last name row. Through a cursor of its own.
    QString GetPositionNaim(const PositionKey& key, QByteArray& kei, bool& found, QString* common = nullptr,
                            QString* own = nullptr);
    // The name of an ABC code (three stored bytes), its continuation in abc_n.dbf.
    QString GetAbcNaim(QByteArrayView kodAbc, QByteArray& kei, bool& found);
    // A product-coded resource of a norm (type "M"): from Resursy0.dbf when
    // open (consumption not "-1000000"), else from the OKP book.
    QString GetOkpNaim(const QByteArray& normKey, const QByteArray& kodOkp, const QString& rashod,
                       const QByteArray& idRes, QByteArray& kei, bool& found);
    // A norm's resource (its upper-case key) in the extended resource book.
    bool ReadExtendedBookResurs(const QByteArray& normKey, const QByteArray& resursKey, const QByteArray& idRes,
                                QString& name, QByteArray& kei);
    // Empty, one or two blanks, two bytes 0x11.
    static bool IsEmptyIdRes(const QByteArray& id);

    // The rows shown of the kinds switched on (labour з, materials с,
    // machines х, accruals н; other kinds always), in the order of the
    // groups' places (other kinds first), codes of one first letter by their
    // cp1251 bytes, equal codes as read; with showFirstNeuchten the
    // unaccounted rows (lower-case с, х, з) come first. No row is lost.
    static std::vector<stRV> SortResursy(std::vector<stRV> rows, bool showZatratyTruda, bool showMaterials,
                                         bool showMashine, bool showNachisl, bool showFirstNeuchten,
                                         int posZatratyTruda, int posMaterials, int posMashine);

    // One position found by name: printable code, name, unit, price ("%.2f"
    // of C2 + C3 + C5, the parts above 0; empty for none).
    struct stFindName {
        QString Kod, Naim, EdIzm, Cena;
    };
    // The normalisation FindSameName compares names after by default.
    static NameCompareOptions FindNameOptions();
    // Appends every position (base rows, in key order) whose name is `name`
    // or, both normalised by `options`, the same; the size of the list.
    // Through a cursor of its own: the walk and the current position stay.
    int FindSameName(const QString& name, std::vector<stFindName>& hits,
                     const NameCompareOptions& options = FindNameOptions());
    // A position by its key for a search over the base, the current one
    // staying: its printable code and C2 + C3 + C5 (the parts above 0).
    QString KodOf(const PositionKey& key) const;
    long double SearchPrice(const PositionKey& key);
    // The file of one of the base's tables.
    QString FilePath(schema::TableId id) const;

    // The current position copied whole for a paste into the open base
    // (TForm1PasteNorma::PasteNormativ): its rows of the positions, names,
    // resource-part (packed fields at their full slot widths), price,
    // replacement-history (only when ZEN\r_zamena.dbf is there: it is never
    // made), extended-book and, for an enlarged norm, Ukrup\ tables, as field
    // names and stored values; its code, unit, work composition, the folder
    // and the resource part's layout. Kept in CopyNorma; empty without a
    // current position. Nothing of the base is written.
    using stCopyNorma = CopyPasteState::stCopyNorma;
    stCopyNorma GetCopyNorma();
    // Empties every group of CopyNorma and its unit.
    void ClearCopyNorma();
    stCopyNorma CopyNorma;

    CenaArray CenaValues{};
    stRayon CurRayon;
    QString ClassCaption = QStringLiteral("Класс WNormBase");
    QString PathForBase;
    QString TipNormBase;
    QString PathForSM_D;
    QString MoneyUnit = QStringLiteral("руб.");
    bool bBUR_MatProchie = false;
    QString Zona;
    stNormativ Normativ;
    stMTSN MTSN;
    WNachisl Nachisl;
    std::vector<stOpred> Opred;

    // The table of a slot while open (for the readers of other parts); null otherwise.
    dbf::Table* Table(schema::TableId id, int copy = 0) const;

private:
    struct Read {
        PositionRecords::stNormativRead record;
        CenaArray values{};
        int result = 0;
    };
    // A position read afresh; result 1 when its row was read.
    Read readNormativ(const PositionKey& key, bool full);
    // The special rows of an enlarged norm priced from its own fields.
    void setCenaResursPoz(const PositionKey& key, std::vector<stRV>& rows);
    // What one open of the base has named and printed, kept until it closes.
    struct ResursCache;
    ResursCache& resursCache();
    // The brief entry of the cached resource at `at` (its slot's bytes) made,
    // and the resource's texts first.
    void briefOf(ResursCache& cache, size_t at, QByteArrayView slot, bool base4, BriefTexts& texts);
    // The nine values by the kind's rule over the row the table stands on.
    void applyRule(const KindRule& rule, dbf::Table& table, PriceFieldCache::Fields& fields, Read& read);
    static bool seekRow(dbf::Table& table, const PositionKey& key);
    // The cursor the current position stands on; null without one.
    dbf::Table* currentRow() const;
    // A field of the current position decoded from OEM; empty without it.
    QString oemField(const char* name) const;
    bool openTables();
    bool openStep(const TableStep& step);
    void loadOpred();
    schema::TableId unitsTable() const;
    bool kindIs(char kind) const;

    TForm1& m_form;
    OpenBase m_base;
    PriceFieldCache m_fields;
    bool m_kodRemont = false;                      // KodRemontSbornik_GESN of the base
    bool m_base2022 = false;                       // KodPerevozki2022 of the base
    bool m_current = false;                        // a position is current, on m_at
    OpenBase::Slot m_at{schema::TableId::OPoz, 0}; // the walk's cursor or the searches'
    std::unique_ptr<ResursCache> m_resursCache;
    std::shared_ptr<BriefTexts> m_briefTexts;
};

// All nine values 0.
WNormBase::CenaArray& ClearCenaValues(WNormBase::CenaArray& values);
