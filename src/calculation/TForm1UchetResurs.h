#pragma once
// The accounted marks of a rate's resources and the clearing of a rate's
// closed prices, as opening and closing rates and the paste of a rate from
// another base make them.
//
// A resource slot of ZEN\r_poz_c.dbf is accounted in the rate's closed price
// when its type letter is upper case ("учтенный"), priced apart when it is
// lower case ("не учтенный"). Letters з, с, х, н, п take part; "З1000-0001"
// and codes "С999-..."/"с999-..." keep their mark. A record is written once,
// with every slot it changes, and only when its KOD changes.
//
// May call: the position readers (display codes, the price reader under a
// region scope), the region list of the window. Writes only inside the
// caller's write guard.

#include "basefiles/ResursPartLayout.h"
#include "basefiles/SlotKey.h"
#include "calculation/RunResursRows.h"
#include "copypaste/ClosedRates.h"
#include "domain/PositionKey.h"
#include "ground/ChecksState.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <deque>
#include <functional>
#include <span>
#include <vector>

class TForm1;

class QIODevice;
class TCommonDLL;

namespace dbf {
class Table;
}

class TForm1UchetResurs {
public:
    // The estimate price C1 of a resource (key as stored, `stored` the same
    // as SlotKey::Of gives it) in each region of a list (the base-price
    // regions); -1 where the resource has no price or cannot be read. The
    // answer holds until the next call.
    using C1Source = std::function<const std::vector<long double>&(const PositionKey& resurs, const SlotKey& stored,
                                                                   std::span<const RegionState::sRayon> regions)>;

    struct Options {
        bool closing = false;
        bool UchetResurs = false;      // н resources take part
        bool PrinuditOtkrSbor = false; // closing: priced resources accounted whatever their mark
        bool InvertOtkrResurs = false; // opening: marks turned over instead of all made unaccounted
        bool tekMode = false;          // current-price mode: nothing is marked
    };

    // Whether the source's answer for a resource stays the same while this
    // object lives: its check is then made once.
    using C1Stable = std::function<bool(const SlotKey& stored)>;
    // The price source: by default the position reader, the resource's row
    // sought once for all regions.
    explicit TForm1UchetResurs(TForm1& form, C1Source c1 = {}, C1Stable stable = {});

    // The reader of C1 under CurRayonScope: the window's record stays as it was.
    static long double ReadC1(TForm1& form, const PositionKey& resurs, const RegionState::sRayon& region);
    // C1 in each region of `regions` (-1 where it cannot be read), the same
    // answers as ReadC1 region by region: the window's record and region stay.
    static std::vector<long double> ReadC1Rayons(TForm1& form, const PositionKey& resurs,
                                                 std::span<const RegionState::sRayon> regions);

    // The rows of the rate marked next as the run read them, in the order of
    // its records' slots, and whether each one's consumption counts
    // (Consumed; empty: not known): a slot that is its row's resource takes
    // them instead of looking its code and consumption up. The spans stay
    // valid until the next call.
    void ForRate(std::span<const RunResursRows::Slot> rows, std::span<const char> consumed);
    // Whether a packed consumption (its unpacked width) is above 1e-9; any thread.
    static bool Consumed(const TCommonDLL& dll, QByteArrayView packed, int width);

    // Sets the marks of the rate's resources. True when the rate took part
    // (a resource was handled, or current-price mode). Closing lines go to
    // `protocol` when given, numbered by `counter`.
    bool OpenCloseResursInNorma(const PositionKey& rate, const Options& options, QIODevice* protocol, int& counter);

    // Whether a resource of the rate counts as priced in every base-price
    // region (a region with a blank RAYON_BASE). A consumption of at most 1e-9
    // is not; the enlarged rates' six special codes always are. A resource
    // priced in some regions but not all gives a protocol line naming the
    // first unpriced region and a grid entry.
    bool CheckResursCenaC1Rayons(const PositionKey& rate, const PositionKey& resurs, const QString& rash,
                                 QIODevice* protocol, int& counter);
    // The same with the consumption's test done: whether it is above 1e-9.
    bool CheckResursCenaC1Rayons(const PositionKey& rate, const PositionKey& resurs, bool consumed, QIODevice* protocol,
                                 int& counter);

    // Empties the closed prices of the rate's row in a price table (packed
    // empty value): of the region `rayon`, or of every region when it is blank.
    // A field is cleared when its name is a component followed by "R" and the
    // region's code, or, for every region in a file other than z_poz_u.dbf, a
    // plain price; z_poz_u.dbf clears only a named region's fields, fewer in
    // base-price mode. False when the rate has no row. The row is posted once,
    // and only when a field changes.
    bool ClearZakrCenaInNorma(dbf::Table& price, const PositionKey& rate, const QString& rayon, bool tekMode);
    // The same for several regions at once, with one post.
    bool ClearZakrCenaInNorma(dbf::Table& price, const PositionKey& rate, std::span<const QString> rayons,
                              bool tekMode);

    // Whether a resource keeps its mark: "З1000-0001", "С999-...", "с999-...".
    static bool KeepsMark(const QString& kod);
    // The display code of a stored resource slot in Windows text, trimmed;
    // valid until the next call.
    const QString& ResursKod(QByteArrayView slot);

private:
    // A price file's key tag and its fields to clear per region and mode.
    struct PriceFile {
        const dbf::Table* table = nullptr;
        QString databaseName, tableName;
        int fieldCount = 0;
        QString keyTag;
        bool ukrup = false;
        struct Clearing {
            QString rayon;
            bool tekMode = false;
            std::vector<int> fields;
        };
        std::vector<Clearing> clearing;
    };
    PriceFile& priceFile(dbf::Table& price);
    const std::vector<int>& fieldsToClear(dbf::Table& price, PriceFile& file, const QString& rayon, bool tekMode);

    // The resource part's layout and its fields, found once while the table
    // keeps its header.
    struct ResursTableFields {
        const dbf::Table* table = nullptr;
        const void* header = nullptr;
        int fieldCount = 0;
        QString tipNB;
        ResursPartLayout layout;
        int kod = -1, rash = -1;
    };
    const ResursTableFields& resursTableFields(dbf::Table& parts);
    ResursTableFields m_resursTableFields;

    // The base-price regions, read once (a source may switch the current one).
    const std::vector<RegionState::sRayon>& baseRayons();

    TForm1& m_form;
    C1Source m_c1;
    C1Stable m_stable;
    std::vector<RegionState::sRayon> m_baseRayons;
    std::vector<long double> m_c1Read; // the answer without a source
    bool m_baseRayonsRead = false;
    // Whether a packed consumption is above 1e-9 (the packed bytes, its unpacked width).
    bool consumed(QByteArrayView packed, int width);

    // What the marks need of a slot, found once.
    struct SlotCode {
        QString kod; // as ResursKod gives it
        PositionKey resurs;
        SlotKey stored; // of resurs
        bool keepsMark = false, alwaysAccounted = false, ukrupSpecial = false;
        // A stable resource's check: the base-price regions unpriced (-1
        // before the first check) and the first of them.
        bool stable = false;
        int unpriced = -1;
        size_t firstUnpriced = 0;
    };
    // made: the slot's code as ResursKod makes it, when known.
    SlotCode& slotCode(QByteArrayView slot, const QString* made = nullptr);
    // The same for a slot whose key is the resource's, kept in its notes.
    SlotCode& slotCode(QByteArrayView slot, const RunResursRows::Resource& resource);
    // CheckResursCenaC1Rayons with the slot's code found (it stays valid);
    // keep: the check of a stable resource kept in its code.
    bool checkPriced(const PositionKey& rate, bool enlargedRate, SlotCode& code, bool keep, const PositionKey& resurs,
                     const SlotKey& stored, bool consumed, QIODevice* protocol, int& counter);

    SlotMap<SlotCode*> m_codes; // by stored slot, in m_codeStore
    std::deque<SlotCode> m_codeStore;
    uint64_t m_codesNumber = RunResursRows::NewNumber(); // renewed when the codes are dropped
    std::span<const RunResursRows::Slot> m_rateRows;
    std::span<const char> m_rateConsumed;
    SlotCode m_longCode;      // of a slot too long to keep
    SlotMap<char> m_consumed; // by packed consumption
    // Each map is dropped once it keeps this many.
    static constexpr size_t kLimit = 200000;
    std::vector<PriceFile> m_priceFiles;
};

// The paste's port: a rate from another base opened (base-price mode,
// н resources left) and its closed prices cleared.
class TForm1ClosedRates final : public ClosedRates {
public:
    explicit TForm1ClosedRates(TForm1& form) : m_form(form) {}
    bool OpenCloseNormaResurs(const PositionKey& rate) override;
    bool ClearCenaRayon(dbf::Table& price, const PositionKey& rate, const QString& rayon) override;

private:
    TForm1& m_form;
};

// Writes a protocol line in Windows text with CR LF.
void WriteProtocolLine(QIODevice& protocol, const QString& line);
