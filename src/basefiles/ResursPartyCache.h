#pragma once
// What the pricing's reads of resource parts found of each resource, kept by
// a caller across reads (TForm1ResursParty::ReadResursPartyPricing): the
// display code of a slot, the unit and determinant of a resource's main row,
// the names of units, and a resource's prices in a region. A grid or a run
// reads the same resources again and again.
//
// An answer is kept only while the table it was read from keeps its change
// stamp (dbf::Table::ChangeStamp), so it is what a read would give now; the
// display codes and price kinds hold for one base type and support library.
// Window thread only.

#include "basefiles/PriceFieldCache.h"
#include "basefiles/SlotKey.h"
#include "core/CcKodSplit.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace dbf {
class Table;
}

class ResursPartyCache {
public:
    void Clear();

    // The current values 0-7 and 9 a price read leaves.
    using Prices = std::array<long double, 9>;
    struct Unit {
        QByteArray kei;
        QString opr;     // null: the main row tells none
        QString keiText; // kei decoded
        // The unit's name and the stamp of the units table it was read
        // under (0: none read).
        QString name;
        uint64_t nameStamp = 0;
    };
    // What a slot's bytes give a row: the key's parts, the display code and
    // whether it begins with an upper-case Cyrillic letter; for the pricing,
    // the engine's split of the display code (KodSplitOf of ClGetKod::GetKod).
    struct SlotCodes {
        QByteArray tip, sbor, tabl, poz;
        QString kod;
        bool cyrillic = false;
        std::optional<CcKodSplit> split;
        SlotKey unitKey; // the resource's key as the positions file holds it
    };
    // A consumption as the slot packs it, unpacked: its value and text.
    struct Consumption {
        long double value = 0;
        QString text;
    };

    using Key = SlotKey;
    using KeyHash = SlotKeyHash;

    // Entries read from one table, kept while it keeps its stamp.
    template <class V> class Stamped {
    public:
        using Map = SlotMap<V>;
        // The entries, dropped first when `table` is another or its stamp
        // moved; null for no table.
        Map* For(dbf::Table* table);
        void Clear() { m_entries.Clear(), m_table = nullptr; }
        size_t Size() const { return m_entries.Size(); }

    private:
        const dbf::Table* m_table = nullptr;
        uint64_t m_stamp = 0;
        Map m_entries;
    };

    // Slots' codes for this base type and library (dropped for another).
    SlotMap<SlotCodes>& Kods(const QString& baseType, const void* library);
    // The split kept with the codes of a row's slot (found by the row's key
    // parts) while the row holds the display code it was read with; null
    // when none is kept for this base type and library.
    const CcKodSplit* SplitOf(const QString& baseType, const void* library, const PositionRecords::RV& row);
    // Consumptions by their packed bytes (valid with the codes), bounded
    // apart from the rest (Trim): they are not counted by Added.
    SlotMap<Consumption>& Consumptions() { return m_consumptions; }
    // Resource identifiers (ID_RES slices) decoded, by their bytes.
    SlotMap<QString>& IdTexts() { return m_idTexts; }
    // Unit codes (KEI) decoded, by their bytes.
    SlotMap<QString>& UnitTexts() { return m_unitTexts; }
    // Slots' key parts, by their bytes: resources share them.
    SlotMap<QByteArray>& KeyParts() { return m_keyParts; }
    // The texts of split codes' parts (KodPartText), by their bytes and width.
    SlotMap<QString>& PartTexts() { return m_partTexts; }
    // The price table's slot of a stored type letter; -1 for none. `find`
    // answers it the first time for each letter.
    template <class Find> int PriceSlot(unsigned char tip, Find&& find)
    {
        int16_t& slot = m_priceSlots[tip];
        if (slot == kUnknown)
            slot = int16_t(find());
        return slot;
    }
    // The prices of a region by the price table's slot; the reference
    // stays valid until Clear or Trim.
    struct RegionPrices {
        QString rayon, rayonX, poyas;
        std::array<Stamped<Prices>, MainWindowState::kPriceFileCount> kinds;
        // A price table's fields for the region, resolved while the table
        // keeps its stamp; `resolve` gives them afresh otherwise.
        template <class Resolve>
        const std::shared_ptr<PriceFieldCache::RegionSet>& FieldsOf(size_t slot, const dbf::Table* table,
                                                                    uint64_t stamp, Resolve&& resolve)
        {
            KeptFields& kept = fields[slot];
            if (!kept.set || kept.table != table || kept.stamp != stamp)
                kept = {table, stamp, resolve()};
            return kept.set;
        }

    private:
        struct KeptFields {
            const dbf::Table* table = nullptr;
            uint64_t stamp = 0;
            std::shared_ptr<PriceFieldCache::RegionSet> set;
        };
        std::array<KeptFields, MainWindowState::kPriceFileCount> fields;
    };
    RegionPrices& PricesIn(const RegionState::sRayon& region);
    Stamped<Unit>& Units() { return m_units; }
    Stamped<QString>& UnitNames() { return m_unitNames; }
    // Determinants of resources whose letter is in lower case, by their key
    // as stored (the positions file's).
    Stamped<QString>& LowerOprs() { return m_lowerOprs; }
    void Added() { ++m_count; }
    // The most rows a read made, for the next read to make room for.
    size_t RowsHint() const { return m_rowsHint; }
    void Read(size_t rows) { m_rowsHint = std::max(m_rowsHint, rows); }
    // Everything dropped once too many entries are kept (but the base type);
    // the consumptions alone once too many of them are. A base has as many
    // consumptions as distinct values in its rows, many more than resources:
    // counted with the rest, they dropped every resource's reads again and
    // again, more often the larger the base.
    void Trim();
    // The bounds: entries counted by Added (about 250 bytes each), and
    // consumptions (about 100 bytes each).
    static constexpr size_t kLimit = 400000;
    static constexpr size_t kConsumptionLimit = 400000;

private:
    static constexpr int16_t kUnknown = -2;

    QString m_baseType;
    const void* m_library = nullptr;
    SlotMap<SlotCodes> m_kods;
    SlotMap<Consumption> m_consumptions;
    SlotMap<QString> m_idTexts;
    SlotMap<QString> m_unitTexts;
    SlotMap<QByteArray> m_keyParts;
    SlotMap<QString> m_partTexts;
    std::array<int16_t, 256> m_priceSlots = blankSlots();
    std::vector<std::unique_ptr<RegionPrices>> m_regions;
    Stamped<Unit> m_units;
    Stamped<QString> m_unitNames;
    Stamped<QString> m_lowerOprs;
    size_t m_count = 0;
    size_t m_rowsHint = 0;

    static std::array<int16_t, 256> blankSlots()
    {
        std::array<int16_t, 256> table;
        table.fill(kUnknown);
        return table;
    }
};
