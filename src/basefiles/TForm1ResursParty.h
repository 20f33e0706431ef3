#pragma once
// The resource part of a norm: the records of ZEN\r_poz_c.dbf of the norm
// (its range on TSTP_IND, slots from left to right) read into ResursRows2,
// one row a resource with its display code, consumption and, on request, its
// prices in the current region (position reader or zone price), its name and
// unit. Reading prices replaces the current-position record once a resource.

#include "basefiles/ResursPartyCache.h"
#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class TForm1;

namespace dbf {
class Field;
class Table;
} // namespace dbf

// The TSTP_IND key (TIP+SBOR+TABL+POZ, 1+3+3+3 bytes) of a resource-part
// table's current record.
class ResursPartKey {
public:
    explicit ResursPartKey(dbf::Table& parts);
    // <0, 0, >0 as the current record's key sorts to `normKey` (10 bytes).
    int Compare(QByteArrayView normKey) const;

private:
    std::array<const dbf::Field*, 4> m_fields{};
};

class TForm1ResursParty {
public:
    explicit TForm1ResursParty(TForm1& form) : m_form(form) {}

    // Reads the norm's resource part into ResursRows2. codesOnly: codes and
    // keys alone; prices: the prices of the current region; names: names and
    // units. A closed resource-part table leaves the list as it was.
    void ReadResursParty(const PositionKey& key, bool codesOnly, bool prices, bool names);
    // The same read over the records of `parts` (a resource-part table) from
    // its current record on while they are the norm's: for a reader that moves
    // its own handle forward instead of seeking each norm's range.
    void ReadResursPartyHere(const PositionKey& key, dbf::Table& parts, bool codesOnly, bool prices, bool names);
    // The read the pricing needs: prices (no other field of the resources'
    // records) and units; a name is read only for an accrual, the rows
    // otherwise have none. oprs: for each row the determinant of its
    // resource as TForm1KodNormativa::GetOprPosition gives it, where the
    // unit's read found it (a row whose letter is in upper case) or, through
    // a cache, from the row's own main row (in lower case), else null.
    // cache: what earlier reads found, kept by the caller (the same rows).
    // Without prices the rows' prices are 0 (for a caller that reads them
    // apart), an enlarged norm's deltas are read all the same. Through a
    // cache each new resource's codes are kept with the engine's split of
    // its display code (ResursPartyCache::SplitOf); codes, when given, gets
    // for each row the kept codes it was made from (null for none), valid
    // until the cache's next read or Clear. names: every row also gets the
    // name ReadResursParty gives it (a printed document's read).
    void ReadResursPartyPricing(const PositionKey& key, std::vector<QString>* oprs = nullptr,
                                ResursPartyCache* cache = nullptr, bool prices = true,
                                std::vector<const ResursPartyCache::SlotCodes*>* codes = nullptr, bool names = false);
    // The consumption text of the norm's first row whose display code is one
    // of `kods` (trimmed), as ReadResursParty gives it; empty when none. Only
    // the slots whose letter can begin such a code are printed. The current
    // values are left as a read without prices leaves them.
    QString ReadRashodTextOf(const PositionKey& key, const QStringList& kods);
    // The unit a resource part's read gives the resource of a slot (from
    // the positions file), and its determinant into opr when given; through
    // the cache when given.
    QByteArray SlotKei(QByteArrayView slot, QString* opr, ResursPartyCache* cache);
    // A packed consumption of `width` bytes as the read unpacks it: its value
    // and its text ("П" for "---").
    static ResursPartyCache::Consumption UnpackedRashod(QByteArrayView packed, int width);
    // Its value alone.
    static long double UnpackedRashodValue(QByteArrayView packed, int width);
    // Restricts R_POZ_C_Table to the records of the norm.
    void SetRangeResursParty(const PositionKey& key);
    // Appends a row with its defaults and returns it.
    static PositionRecords::RV& AddResursPartyRow(std::vector<PositionRecords::RV>& rows);

    // The prices of the special rows of an enlarged norm from the norm's own
    // price fields (с900-0001 only when matProchie is off, с900-0002, х90-0001).
    void SetSpecResursCena(const PositionKey& key, std::vector<PositionRecords::RV>& rows, bool matProchie);
    // The prices of one such row (its code) from the norm's fields into the
    // three; false, leaving them, for a code that is none of them.
    static bool SpecResursCena(const QString& kod, const PositionRecords::stNormativ::stEdRaszenka& norm,
                               bool matProchie, long double& cena1, long double& cena2, long double& trud4);
    // The zone price of an ABC resource (base of type "4"): ZEN\z_poz_a.dbf's
    // C5_R of the region times INDEX_1 of the zone file into CurValues[6];
    // 1 when both were found.
    int ReadZonaCena(QByteArrayView tip, QByteArrayView sbor);
    // The name of a resource given by product code (type "M"): from
    // Resursy0.dbf when it is open, else from okp0000.dbf.
    QString GetOkpResursNaim(const QByteArray& normKey, const QByteArray& kodOkp, const QString& rashod,
                             const QByteArray& idRes, QByteArray& kei, bool& found);
    QString GetResursy0Naim(const QByteArray& normKey, const QByteArray& kodOkp, const QString& rashod,
                            const QByteArray& idRes, QByteArray& kei, bool& found);
    // The resource of a norm in the extended resource book resursy.dbf
    // (TSTPID_IND); alt and src are set only when the book has those fields.
    bool ReadExtendedBookResurs(const QByteArray& normKey, const QByteArray& resursKey, const QByteArray& idRes,
                                QString& name, QByteArray& kei, QString& alt, QString& src);
    // Delta and K of a resource of an enlarged norm (UKRUP\ResDeltK.dbf,
    // TSTP_R_IND); not found: false, empty delta and K "1.0". A K below
    // 1e-10 in magnitude reads "1.0".
    bool ReadDelta(const QByteArray& normKey, const QByteArray& resursKey, QString& delta, QString& k,
                   QString& deltaMat, QString& deltaZpm);

private:
    enum class Names { None, Units, All };
    // deltas: an enlarged norm's deltas read also without prices; rowNames:
    // with Names::Units, the names too.
    void read(const PositionKey& key, bool codesOnly, bool prices, Names names, std::vector<QString>* oprs = nullptr,
              ResursPartyCache* cache = nullptr, bool deltas = false,
              std::vector<const ResursPartyCache::SlotCodes*>* codes = nullptr, dbf::Table* here = nullptr,
              bool rowNames = false);
    // UnpackedRashod, nothing without the library.
    ResursPartyCache::Consumption unpackRashod(QByteArrayView packed, int width) const;
    // The positions file's fields a unit read takes, resolved once a read.
    struct UnitFields;
    UnitFields unitFields() const;
    // The unit of a resource of the positions file (its key as stored):
    // KEI of its name's last row; opr, when given, gets the determinant of
    // its main row.
    QByteArray positionKei(QByteArrayView resursKey, QString* opr, const UnitFields& fields);
    // The same for the resource of a slot, through the cache when given.
    QByteArray positionKei(QByteArrayView slot, QString* opr, ResursPartyCache* cache, const UnitFields& fields);
    // The unit of a resource by its key as the positions file holds it,
    // through the units the cache keeps for that file (`kept`).
    ResursPartyCache::Unit& keptUnit(const SlotKey& key, ResursPartyCache::Stamped<ResursPartyCache::Unit>::Map& kept,
                                     ResursPartyCache& cache, const UnitFields& fields);
    // The determinant of a slot's resource whose letter is in lower case, as
    // TForm1KodNormativa::GetOprPosition gives it, through the determinants
    // the cache keeps for the positions file (`kept`); null when it is not
    // read here.
    QString lowerOpr(QByteArrayView slot, ResursPartyCache::Stamped<QString>::Map* kept, ResursPartyCache& cache,
                     const UnitFields& fields);

    TForm1& m_form;
};
