#pragma once
// CcResCalc: the resources a group of priced norms needs, one entry per split
// code (its occurrence number tells several entries of one code apart), each
// a copy of the resource whose quantities are the sums over the norms.
//
// 1. Every entry's owner is the calculation that holds it: the entry reads its
//    price level (when it has none), default price types, code intervals, base
//    type, parameters and rounding here, and its change notice comes here.
// 2. Besides its entries the calculation keeps the settings its entries read:
//    base type (0 until filled from an estimate), default price types, code
//    intervals, rounding sets and price level (2 after Reset), parameters 2,
//    3, 4, 5, 6, 16, 18, 22 and 23, an information record and an ending link
//    (not owned; the calculation never reads it).
// 3. Clear, also through the map, empties the settings as well as the entries.

#include "core/CcKodSplit.h"
#include "core/CtValues.h"
#include "pricing/CcBaseType.h"
#include "pricing/CcCalcParam.h"
#include "pricing/CcPriceTypes.h"
#include "pricing/CcResource.h"
#include "pricing/CcRoundBase.h"
#include "pricing/CtSmetaInfo.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace LocalSmetaCalculation {

class CcKonzovka;

class CcResCalc : public CcRoundBase, public CTMassValues<CcKodSplit, CcResource> {
public:
    CcResCalc();
    CcResCalc(const CcResCalc& other);
    CcResCalc& operator=(const CcResCalc& other);
    ~CcResCalc() override = default;

    // Reset, then no price types, intervals, base type, information, rounding
    // sets or entries.
    void Clear() override;
    // Level 2, no ending, parameters 2, 3, 4, 16, 18, 22, 23 the flag 0 and
    // 5, 6 the number 1.
    void Reset() override;
    // The entry of the split code becomes a copy of the resource, bound to this
    // calculation, its code's first letter upper case.
    virtual CcResource& SetResource(const CcKodSplit& split, const CcResource& resource);
    CcResource& Set(const CcKodSplit& split, const CcResource& resource) override
    {
        return SetResource(split, resource);
    }
    // The entry of the split code; null when there is none. Answered from a
    // hash index of the entries, made again when the map changed behind it.
    CcResource* Find(const CcKodSplit& split)
    {
        ClosePotrebBatch();
        return findEntry(split);
    }
    void Remove(const CcKodSplit& split)
    {
        ClosePotrebBatch();
        m_index.Erase(split);
        CTMassValues::Remove(split);
    }

    // What the requirement sums into an entry: its quantities (values -1 and
    // -5), price 1 of its calculation prices of levels 1 and 2 (a labour
    // rate, written back only when `rates`), and its own level byte, which
    // its rounding reads.
    struct PotrebSums {
        long double quantity = 0;
        long double quantity2 = 0;
        long double rate1 = 0;
        long double rate2 = 0;
        unsigned char level = 0;
        bool rates = false;
    };
    // A batch of requirements: while it is open, CcNorma::CalcPotreb keeps the
    // sums of the entries in the index and writes them into the entries when
    // the batch closes, so that adding a line reads no entry. Find, Remove, a
    // walk by price, Clear and copying close it first (a copy takes the sums
    // written); SetResource drops the sums of the entry it replaces. Read the
    // entries through the map only after closing it, and change them only
    // through this class meanwhile.
    void OpenPotrebBatch() { m_potrebBatch = true; }
    void ClosePotrebBatch();
    bool InPotrebBatch() const { return m_potrebBatch; }
    // A batch for a scope, unless the caller holds one open already.
    class PotrebBatchScope {
    public:
        explicit PotrebBatchScope(CcResCalc& target) : m_target(target), m_own(!target.InPotrebBatch())
        {
            if (m_own)
                m_target.OpenPotrebBatch();
        }
        ~PotrebBatchScope()
        {
            if (m_own)
                m_target.ClosePotrebBatch();
        }
        PotrebBatchScope(const PotrebBatchScope&) = delete;
        PotrebBatchScope& operator=(const PotrebBatchScope&) = delete;

    private:
        CcResCalc& m_target;
        bool m_own;
    };
    // The entry of the split code (null when none) and its sums: in a batch
    // those the index holds (the entry's the first time), else the entry's.
    // The hash is PrefetchPotrebSums's of the code.
    CcResource* LoadPotrebSums(const CcKodSplit& split, std::size_t hash, PotrebSums& sums);
    // The sums back where the last LoadPotrebSums took them from: the index
    // in a batch, else the entry.
    void StorePotrebSums(CcResource& entry, const PotrebSums& sums);
    // Asks for the index's cache lines of the split code, ahead of a look-up;
    // gives the code's hash for it.
    std::size_t PrefetchPotrebSums(const CcKodSplit& split) const
    {
        const std::size_t hash = SplitIndex::HashOf(split);
        m_index.Prefetch(hash);
        return hash;
    }

    // A missing split code throws CcExc_ResCalcOutOfRange.
    virtual void OnMissingResource();
    void OutOfRange() override
    {
        OnMissingResource();
        m_indexValid = false; // the map inserts the code
    }
    // What an entry's change tells the calculation: nothing.
    void OnElementChanged() {}

    // The intervals give the split code a price type.
    bool HasPriceType(const CcKodSplit& split) const { return ResourcePriceTypes.GetPriceType(split) != 0; }

    void SetNBCalcOptions(char baseType, bool x40, bool x40InEffect);
    void SetBase4Options(bool p4, bool p3, long double p6, long double p5, bool p2);
    void SetResCalcFlags(bool p16, bool p18);
    // A sorted copy of the intervals.
    void SetResourcePriceTypes(const CcResourcePriceTypes& types);
    const CcResourcePriceTypes& GetResourcePriceTypes() const { return ResourcePriceTypes; }
    const CcDefPriceTypes& GetDefPriceTypes() const { return DefPriceTypes; }
    CcDefPriceTypes& GetDefPriceTypes() { return DefPriceTypes; }
    CcBaseType GetBaseType() const { return BaseType; }
    const CcSmetaParamSet& GetParams() const { return Params; }
    void SetKonzovka(CcKonzovka* konzovka) { Konzovka = konzovka; }
    CcKonzovka* GetKonzovka() const { return Konzovka; }
    const CtSmetaInfo& GetSmetaInfo() const { return SmetaInfo; }
    CtSmetaInfo& GetSmetaInfo() { return SmetaInfo; }

private:
    void bindEntries();
    void rebuildIndex();
    CcResource* findEntry(const CcKodSplit& split)
    {
        if (!m_indexValid || m_index.Count() != m_map.size())
            rebuildIndex();
        return m_index.Find(split);
    }
    static PotrebSums sumsOf(const CcResource& entry);
    static void writeSums(CcResource& entry, const PotrebSums& sums);

    // The map's entries by split code in open addressing: a slot holds the
    // hash, the node's key and its entry, so that a look-up reads the slots
    // of its run and a node's key only when the hashes agree.
    class SplitIndex {
    public:
        // The code's text eight bytes at a time and its number, mixed.
        static std::size_t HashOf(const CcKodSplit& split)
        {
            const QByteArray& text = split.Text();
            const char* bytes = text.constData();
            qsizetype left = text.size();
            std::uint64_t h =
                0x9E3779B97F4A7C15ull ^ (std::uint64_t(std::uint32_t(split.GetNumber())) << 32) ^ std::uint64_t(left);
            const auto mix = [&h](std::uint64_t word) {
                h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
                h ^= h >> 31;
            };
            for (; left >= 8; left -= 8, bytes += 8) {
                std::uint64_t word;
                std::memcpy(&word, bytes, 8);
                mix(word);
            }
            if (left > 0) {
                std::uint64_t word = 0;
                for (qsizetype i = 0; i < left; ++i)
                    word |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
                mix(word);
            }
            h *= 0x94D049BB133111EBull;
            return std::size_t(h ^ (h >> 29));
        }
        CcResource* Find(const CcKodSplit& split) const;
        // The key must not be there; it must outlive its slot (a node's key).
        void Insert(const CcKodSplit& key, CcResource* entry);
        void Erase(const CcKodSplit& split);
        void Clear();
        std::size_t Count() const { return m_count; }

        // The slot of the split code of the hash, kNone when none.
        std::size_t SlotOf(const CcKodSplit& split, std::size_t hash) const { return slotOf(split, hash); }
        CcResource* EntryAt(std::size_t slot) const { return m_slots[slot].entry; }
        // The sums a batch keeps in the slot; false when it keeps none.
        bool HeldSums(std::size_t slot, PotrebSums& sums) const;
        void HoldSums(std::size_t slot, const PotrebSums& sums);
        // Each slot with sums: f(its key, its entry, the sums).
        template <class F> void ForEachHeld(F&& f) const
        {
            if (!m_held)
                return;
            PotrebSums sums;
            for (std::size_t i = 0; i < m_slots.size(); ++i)
                if (HeldSums(i, sums))
                    f(*m_slots[i].split, *m_slots[i].entry, sums);
        }
        // Forgets the sums of every slot; of the split code's slot.
        void DropHeld();
        void Forget(const CcKodSplit& split);
        void Prefetch(std::size_t hash) const
        {
            if (m_slots.empty())
                return;
            const char* slot = reinterpret_cast<const char*>(&m_slots[hash & (m_slots.size() - 1)]);
            __builtin_prefetch(slot);
            __builtin_prefetch(slot + 64);
        }
        static constexpr std::size_t kNone = std::size_t(-1);

    private:
        // A slot is two cache lines. The first is what a look-up reads: the
        // code's number and text (when short) are held in it, so that a
        // look-up need not read the node's key. The second holds the
        // entry's sums in a batch.
        static constexpr int kInline = 31;
        struct alignas(64) Slot {
            std::size_t hash = 0;
            const CcKodSplit* split = nullptr; // null: free, or removed when `removed`
            CcResource* entry = nullptr;
            int number = 0;
            unsigned char length = 0; // of the text; past kInline: read through `split`
            bool removed = false;
            bool held = false; // sums of a batch below
            bool rates = false;
            unsigned char level = 0;
            char text[kInline] = {};
            long double sums[4] = {}; // quantity, second quantity, rates of levels 1 and 2
        };
        static bool holds(const Slot& slot, std::size_t hash, const CcKodSplit& split);
        // Insert, giving the slot taken.
        std::size_t insert(const CcKodSplit& key, CcResource* entry);
        // The slot holding the code; kNone when none does.
        std::size_t slotOf(const CcKodSplit& split) const { return slotOf(split, HashOf(split)); }
        std::size_t slotOf(const CcKodSplit& split, std::size_t hash) const;
        void grow();

        std::vector<Slot> m_slots; // a power of two
        std::size_t m_used = 0;    // slots ever taken since the last growth
        std::size_t m_count = 0;
        std::size_t m_held = 0; // slots with sums
    };
    SplitIndex m_index;
    bool m_indexValid = false;
    bool m_potrebBatch = false;
    std::size_t m_potrebSlot = SplitIndex::kNone; // of the last LoadPotrebSums in a batch

    CcBaseType BaseType;
    CcDefPriceTypes DefPriceTypes;
    CcResourcePriceTypes ResourcePriceTypes;
    CcSmetaParamSet Params;
    CcKonzovka* Konzovka = nullptr;
    CtSmetaInfo SmetaInfo;
};

} // namespace LocalSmetaCalculation
