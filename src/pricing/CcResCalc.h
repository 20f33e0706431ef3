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

#include <QHashFunctions>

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
        if (!m_indexValid || m_index.Count() != m_map.size())
            rebuildIndex();
        return m_index.Find(split);
    }
    void Remove(const CcKodSplit& split)
    {
        m_index.Erase(split);
        CTMassValues::Remove(split);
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

    // The map's entries by split code in open addressing: a slot holds the
    // hash, the node's key and its entry, so that a look-up reads the slots
    // of its run and a node's key only when the hashes agree.
    class SplitIndex {
    public:
        static std::size_t HashOf(const CcKodSplit& split)
        {
            return qHash(QByteArrayView(split.Text()), std::size_t(split.GetNumber()));
        }
        CcResource* Find(const CcKodSplit& split) const;
        // The key must not be there; it must outlive its slot (a node's key).
        void Insert(const CcKodSplit& key, CcResource* entry);
        void Erase(const CcKodSplit& split);
        void Clear();
        std::size_t Count() const { return m_count; }

    private:
        // A slot is a cache line: the code's number and text (when short)
        // are held in it, so that a look-up need not read the node's key.
        static constexpr int kInline = 30;
        struct Slot {
            std::size_t hash = 0;
            const CcKodSplit* split = nullptr; // null: free, or removed when `removed`
            CcResource* entry = nullptr;
            int number = 0;
            unsigned char length = 0; // of the text; past kInline: read through `split`
            bool removed = false;
            char text[kInline] = {};
        };
        static bool holds(const Slot& slot, std::size_t hash, const CcKodSplit& split);
        static constexpr std::size_t kNone = std::size_t(-1);
        // The slot holding the code; kNone when none does.
        std::size_t slotOf(const CcKodSplit& split) const;
        void grow();

        std::vector<Slot> m_slots; // a power of two
        std::size_t m_used = 0;    // slots ever taken since the last growth
        std::size_t m_count = 0;
    };
    SplitIndex m_index;
    bool m_indexValid = false;

    CcBaseType BaseType;
    CcDefPriceTypes DefPriceTypes;
    CcResourcePriceTypes ResourcePriceTypes;
    CcSmetaParamSet Params;
    CcKonzovka* Konzovka = nullptr;
    CtSmetaInfo SmetaInfo;
};

} // namespace LocalSmetaCalculation
