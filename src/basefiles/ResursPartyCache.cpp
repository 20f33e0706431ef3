/*
 * Keeps what earlier reads found and decides when it has to go. Entries tied to a table fall when
 * the table or its stamp changes, everything falls when the base type or library changes, and Trim
 * bounds the size between reads. Kods records the base type and library that SplitOf compares
 * with, so it has to run first.
 */
#include "basefiles/ResursPartyCache.h"

#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "platform/dbf/Table.h"

template <class V> typename ResursPartyCache::Stamped<V>::Map* ResursPartyCache::Stamped<V>::For(dbf::Table* table)
{
    if (!table || !table->Active())
        return nullptr;
    const uint64_t stamp = table->ChangeStamp();
    if (table != m_table || stamp != m_stamp) {
        m_entries.Clear();
        m_table = table;
        m_stamp = stamp;
    }
    return &m_entries;
}

// For is defined in this file, so each value type the cache uses is instantiated here; a new one
// needs its own line to link.
template class ResursPartyCache::Stamped<ResursPartyCache::Prices>;
template class ResursPartyCache::Stamped<ResursPartyCache::Unit>;
template class ResursPartyCache::Stamped<QString>;

void ResursPartyCache::Clear()
{
    m_kods.Clear();
    m_consumptions.Clear();
    m_idTexts.Clear();
    m_unitTexts.Clear();
    m_keyParts.Clear();
    m_partTexts.Clear();
    m_priceSlots = blankSlots();
    m_regions.clear();
    m_units.Clear();
    m_unitNames.Clear();
    m_lowerOprs.Clear();
    m_count = 0;
}

SlotMap<ResursPartyCache::SlotCodes>& ResursPartyCache::Kods(const QString& baseType, const void* library)
{
    if (baseType != m_baseType || library != m_library) {
        Clear();
        m_baseType = baseType;
        m_library = library;
    }
    return m_kods;
}

const CcKodSplit* ResursPartyCache::SplitOf(const QString& baseType, const void* library,
                                            const PositionRecords::RV& row)
{
    if (m_kods.Size() == 0 || library != m_library || baseType != m_baseType)
        return nullptr;
    const SlotCodes* c = m_kods.Find(SlotKey::Of(row));
    // The key parts alone are not enough: a row whose display code was changed since must not get
    // the split of the old code.
    return c && c->split && c->kod == row.Kod ? &*c->split : nullptr;
}

ResursPartyCache::RegionPrices& ResursPartyCache::PricesIn(const RegionState::sRayon& region)
{
    for (const std::unique_ptr<RegionPrices>& r : m_regions)
        if (r->rayon == region.RAYON && r->rayonX == region.RAYON_X && r->poyas == region.POYAS)
            return *r;
    // The vector holds pointers, so its growth moves none of the regions already handed out by
    // reference.
    RegionPrices& r = *m_regions.emplace_back(std::make_unique<RegionPrices>());
    r.rayon = region.RAYON;
    r.rayonX = region.RAYON_X;
    r.poyas = region.POYAS;
    return r;
}

void ResursPartyCache::Trim()
{
    // Checked before the common bound, since consumptions do not count towards m_count.
    if (m_consumptions.Size() > kConsumptionLimit)
        m_consumptions.Clear();
    if (m_count <= kLimit)
        return;
    const QString type = m_baseType;
    const void* library = m_library;
    Clear();
    m_baseType = type;
    m_library = library;
}
