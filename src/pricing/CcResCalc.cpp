/*
 * Keeps copies of resources in a map by split code, with a hash index over it through which sums
 * over many norms are added up. In a batch, LoadPotrebSums finds an entry's slot and
 * StorePotrebSums puts the new sums into that slot, so the entries lag behind until
 * ClosePotrebBatch writes them out. The index points into the map's nodes, so it must follow each
 * change of the map. A store uses the slot remembered by the load before it, so nothing may be
 * inserted between the two.
 */
#include "pricing/CcResCalc.h"

#include "core/CcExc.h"
#include "platform/base/HugePages.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace LocalSmetaCalculation {

CcResCalc::CcResCalc()
{
    CcResCalc::Reset();
}

CcResCalc::CcResCalc(const CcResCalc& other) : CcResCalc()
{
    *this = other;
}

CcResCalc& CcResCalc::operator=(const CcResCalc& other)
{
    if (this == &other)
        return *this;
    // Sums held here belong to entries about to be replaced, so they are dropped rather than
    // written.
    m_potrebBatch = false;
    m_index.DropHeld();
    CcRoundBase::operator=(other);
    CTMassValues::operator=(other);
    // The slots still point at the nodes the map held before the assignment; the next look-up by
    // findEntry or LoadPotrebSums rebuilds them.
    m_indexValid = false;
    // Copied entries still name the other calculation as their owner.
    bindEntries();
    // The sums the other holds in an open batch, in the copies of their entries.
    other.m_index.ForEachHeld([&](const CcKodSplit& key, const CcResource&, const PotrebSums& sums) {
        const auto node = m_map.find(key);
        if (node != m_map.end())
            writeSums(node->second, sums);
    });
    DefPriceTypes = other.DefPriceTypes;
    ResourcePriceTypes = other.ResourcePriceTypes;
    SetPriceLevel(other.GetPriceLevel());
    Konzovka = other.Konzovka;
    BaseType = other.BaseType;
    SmetaInfo = other.SmetaInfo;
    Params = other.Params;
    return *this;
}

void CcResCalc::bindEntries()
{
    for (auto& [split, entry] : m_map)
        entry.SetResCalc(this);
}

void CcResCalc::rebuildIndex()
{
    m_index.Clear();
    for (auto& [split, entry] : m_map)
        m_index.Insert(split, &entry);
    m_indexValid = true;
}

// A text of up to 31 bytes is compared inside the slot; a longer one is marked by length 32 and
// read through the node's key.
bool CcResCalc::SplitIndex::holds(const Slot& slot, std::size_t hash, const CcKodSplit& split)
{
    if (slot.hash != hash || slot.number != split.GetNumber())
        return false;
    const QByteArray& text = split.Text();
    if (slot.length > kInline)
        return slot.split->Text() == text;
    return text.size() == slot.length && std::memcmp(slot.text, text.constData(), slot.length) == 0;
}

std::size_t CcResCalc::SplitIndex::slotOf(const CcKodSplit& split, std::size_t hash) const
{
    if (m_slots.empty())
        return kNone;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (!slot.split) {
            // A removed slot doesn't end the run, since a code further on may have been placed
            // while it was taken. A free one does, and the load limit in insert ensures that there
            // is one.
            if (!slot.removed)
                return kNone;
        } else if (holds(slot, hash, split)) {
            return i;
        }
    }
}

CcResource* CcResCalc::SplitIndex::Find(const CcKodSplit& split) const
{
    const std::size_t i = slotOf(split);
    return i == kNone ? nullptr : m_slots[i].entry;
}

void CcResCalc::SplitIndex::Insert(const CcKodSplit& key, CcResource* entry)
{
    insert(key, entry);
}

std::size_t CcResCalc::SplitIndex::insert(const CcKodSplit& key, CcResource* entry)
{
    // At most three quarters of the slots taken, removed ones included.
    if ((m_used + 1) * 4 > m_slots.size() * 3)
        grow();
    const std::size_t hash = HashOf(key);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    // Takes the first slot without a key, removed or free, and doesn't check for an equal code, so
    // callers must look first.
    while (m_slots[i].split)
        i = (i + 1) & mask;
    Slot& slot = m_slots[i];
    if (!slot.removed)
        ++m_used;
    const QByteArray& text = key.Text();
    slot = Slot{};
    slot.hash = hash;
    slot.split = &key;
    slot.entry = entry;
    slot.number = key.GetNumber();
    if (text.size() <= kInline) {
        slot.length = static_cast<unsigned char>(text.size());
        std::memcpy(slot.text, text.constData(), std::size_t(text.size()));
    } else {
        slot.length = kInline + 1;
    }
    ++m_count;
    return i;
}

void CcResCalc::SplitIndex::Erase(const CcKodSplit& split)
{
    const std::size_t i = slotOf(split);
    if (i != kNone) {
        if (m_slots[i].held)
            --m_held;
        m_slots[i] = Slot{};
        // The mark keeps runs through this slot connected. m_used isn't lowered, because the slot
        // still lengthens probes until the next growth.
        m_slots[i].removed = true;
        --m_count;
    }
}

void CcResCalc::SplitIndex::Clear()
{
    m_slots.clear();
    m_used = 0;
    m_count = 0;
    m_held = 0;
}

bool CcResCalc::SplitIndex::HeldSums(std::size_t slot, PotrebSums& sums) const
{
    const Slot& held = m_slots[slot];
    if (!held.held)
        return false;
    sums.quantity = held.sums[0];
    sums.quantity2 = held.sums[1];
    sums.rate1 = held.sums[2];
    sums.rate2 = held.sums[3];
    sums.level = held.level;
    sums.rates = held.rates;
    return true;
}

void CcResCalc::SplitIndex::HoldSums(std::size_t slot, const PotrebSums& sums)
{
    Slot& held = m_slots[slot];
    if (!held.held) {
        held.held = true;
        ++m_held;
    }
    held.sums[0] = sums.quantity;
    held.sums[1] = sums.quantity2;
    held.sums[2] = sums.rate1;
    held.sums[3] = sums.rate2;
    held.level = sums.level;
    held.rates = sums.rates;
}

void CcResCalc::SplitIndex::Forget(const CcKodSplit& split)
{
    const std::size_t i = slotOf(split);
    if (i != kNone && m_slots[i].held) {
        m_slots[i].held = false;
        --m_held;
    }
}

void CcResCalc::SplitIndex::DropHeld()
{
    if (!m_held)
        return;
    for (Slot& slot : m_slots)
        slot.held = false;
    m_held = 0;
}

void CcResCalc::SplitIndex::grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    std::size_t size = 16;
    // Sized by live codes, not by slots taken: 12 live codes ask for 26 and get 32, while 3 live
    // ones among many removed get 16. At most half is filled, so the inserts below can't grow the
    // table again.
    while (size < (m_count + 1) * 2)
        size *= 2;
    ReserveOnHugePages(m_slots, size);
    m_slots.resize(size);
    m_used = 0;
    m_count = 0;
    const std::size_t held = m_held;
    for (const Slot& slot : old) {
        if (!slot.split)
            continue;
        // Codes change slots here, so held sums are carried over, and a slot number taken before
        // the growth no longer holds.
        Slot& moved = m_slots[insert(*slot.split, slot.entry)];
        moved.held = slot.held;
        moved.rates = slot.rates;
        moved.level = slot.level;
        std::copy(std::begin(slot.sums), std::end(slot.sums), std::begin(moved.sums));
    }
    m_held = held;
}

CcResCalc::PotrebSums CcResCalc::sumsOf(const CcResource& entry)
{
    // The flag for rates stays false, so rates read here aren't written back unless a caller sets
    // it.
    PotrebSums sums;
    sums.quantity = entry.GetValue(-1);
    sums.quantity2 = entry.GetValue(-5);
    sums.rate1 = entry.GetCalcPrices(1).GetValue(1);
    sums.rate2 = entry.GetCalcPrices(2).GetValue(1);
    sums.level = entry.GetOwnPriceLevel();
    return sums;
}

void CcResCalc::writeSums(CcResource& entry, const PotrebSums& sums)
{
    if (sums.rates) {
        entry.EditCalcPrices(1).SetValue(1, sums.rate1);
        entry.EditCalcPrices(2).SetValue(1, sums.rate2);
    }
    entry.SetValue(sums.quantity, -1);
    entry.SetValue(sums.quantity2, -5);
}

CcResource* CcResCalc::LoadPotrebSums(const CcKodSplit& split, std::size_t hash, PotrebSums& sums)
{
    if (!m_potrebBatch) {
        CcResource* entry = findEntry(split);
        if (entry)
            sums = sumsOf(*entry);
        return entry;
    }
    // A count that differs from the map's shows that the map changed without the index. Held sums
    // go into the entries before the rebuild empties the slots, then the batch opens again.
    if (!m_indexValid || m_index.Count() != m_map.size()) {
        ClosePotrebBatch();
        rebuildIndex();
        m_potrebBatch = true;
    }
    m_potrebSlot = m_index.SlotOf(split, hash);
    if (m_potrebSlot == SplitIndex::kNone)
        return nullptr;
    CcResource* entry = m_index.EntryAt(m_potrebSlot);
    if (!m_index.HeldSums(m_potrebSlot, sums))
        sums = sumsOf(*entry);
    return entry;
}

void CcResCalc::StorePotrebSums(CcResource& entry, const PotrebSums& sums)
{
    if (m_potrebBatch)
        m_index.HoldSums(m_potrebSlot, sums);
    else
        writeSums(entry, sums);
}

void CcResCalc::ClosePotrebBatch()
{
    if (!m_potrebBatch)
        return;
    m_potrebBatch = false;
    m_index.ForEachHeld([](const CcKodSplit&, CcResource& entry, const PotrebSums& sums) { writeSums(entry, sums); });
    m_index.DropHeld();
}

// Leaves the entries, base type, price types and information alone; Clear empties those as well.
void CcResCalc::Reset()
{
    SetPriceLevel(2);
    Konzovka = nullptr;
    for (const cSmeta::ESmetaParamsSP n :
         {cSmeta::spBase4ZtmFromMachines, cSmeta::spBase4WagesOnMachines, cSmeta::spBase4WagesPerMachine,
          cSmeta::spResCalcFlag16, cSmeta::spEquipmentApart, cSmeta::spX40, cSmeta::spX40InEffect})
        Params.SetFlag(n, 0);
    Params.SetNumber(cSmeta::spBase4MachineFactor, 1.0L);
    Params.SetNumber(cSmeta::spBase4MachinePercent, 1.0L);
}

void CcResCalc::Clear()
{
    CcResCalc::Reset();
    DefPriceTypes.Clear();
    ResourcePriceTypes.Clear();
    BaseType = 0;
    SmetaInfo.Clear();
    CcRoundBase::Clear();
    CTMassValues::Clear();
    // Sums of an open batch go with the slots, unwritten, as their entries are already gone.
    m_index.Clear();
    m_potrebBatch = false;
}

CcResource& CcResCalc::SetResource(const CcKodSplit& split, const CcResource& resource)
{
    // Otherwise closing the batch would write the old sums over the new resource.
    if (m_potrebBatch)
        m_index.Forget(split);
    // Named with its class because the virtual Set leads back to this method.
    CcResource& entry = CTMassValues::Set(split, resource);
    if (m_indexValid) {
        const auto node = m_map.find(split);
        // The slot keeps the key's address, so it gets the node's key and not the caller's split,
        // which may be a temporary.
        if (!m_index.Find(node->first))
            m_index.Insert(node->first, &node->second);
    }
    entry.SetResCalc(this);
    entry.UpperFirstLetter();
    return entry;
}

// An override that returns instead lets OutOfRange go on and mark the index stale.
void CcResCalc::OnMissingResource()
{
    throw CcExc_ResCalcOutOfRange();
}

void CcResCalc::SetNBCalcOptions(char baseType, bool x40, bool x40InEffect)
{
    BaseType = baseType;
    Params.SetFlag(cSmeta::spX40, x40 ? 1 : 0);
    Params.SetFlag(cSmeta::spX40InEffect, x40InEffect ? 1 : 0);
}

void CcResCalc::SetBase4Options(bool p4, bool p3, long double p6, long double p5, bool p2)
{
    Params.SetFlag(cSmeta::spBase4WagesPerMachine, p4 ? 1 : 0);
    Params.SetFlag(cSmeta::spBase4WagesOnMachines, p3 ? 1 : 0);
    Params.SetNumber(cSmeta::spBase4MachinePercent, p6);
    Params.SetNumber(cSmeta::spBase4MachineFactor, p5);
    Params.SetFlag(cSmeta::spBase4ZtmFromMachines, p2 ? 1 : 0);
}

void CcResCalc::SetResCalcFlags(bool p16, bool p18)
{
    Params.SetFlag(cSmeta::spResCalcFlag16, p16 ? 1 : 0);
    Params.SetFlag(cSmeta::spEquipmentApart, p18 ? 1 : 0);
}

void CcResCalc::SetResourcePriceTypes(const CcResourcePriceTypes& types)
{
    ResourcePriceTypes = types;
    if (!ResourcePriceTypes.IsSorted())
        ResourcePriceTypes.Sort();
}

} // namespace LocalSmetaCalculation
