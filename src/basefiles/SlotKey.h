#pragma once
// A resource's key as a slot of a resource part or PositionKey::Stored holds
// it, in 16 bytes kept by value, and a map of such keys in one array: a
// look-up touches the key and its value's place, where a map of nodes chases
// pointers through memory (the runs over a whole base look up millions).

#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

struct SlotKey {
    std::array<char, 16> bytes{}; // the key's bytes, then zeros; the last byte its length

    // Two words, not a call of memcmp: a look-up compares a key or two.
    bool operator==(const SlotKey& o) const noexcept
    {
        uint64_t a[2], b[2];
        std::memcpy(a, bytes.data(), 16);
        std::memcpy(b, o.bytes.data(), 16);
        return ((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0;
    }
    size_t Hash() const noexcept
    {
        uint64_t a = 0, b = 0;
        std::memcpy(&a, bytes.data(), 8);
        std::memcpy(&b, bytes.data() + 8, 8);
        uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return size_t(h);
    }

    // False for bytes too long to keep (15 at most).
    static bool Of(QByteArrayView slot, SlotKey& key)
    {
        if (slot.size() >= qsizetype(key.bytes.size()))
            return false;
        key.bytes.fill(0);
        std::memcpy(key.bytes.data(), slot.data(), size_t(slot.size()));
        key.bytes.back() = char(slot.size());
        return true;
    }
    // The key of the bytes PositionKey::Stored gives, without making them;
    // upper: the type letter as upper[letter] (null: as stored).
    static SlotKey Of(const PositionKey& key, const std::array<unsigned char, 256>* upper = nullptr);
    // The same of a resource row's key parts (no growth letter).
    static SlotKey Of(const PositionRecords::RV& row)
    {
        SlotKey k;
        k.bytes[0] = row.TIP.isEmpty() ? ' ' : row.TIP[0];
        size_t at = 1;
        for (const QByteArrayView part : {QByteArrayView(row.SBOR), QByteArrayView(row.TABL), QByteArrayView(row.POZ)})
            for (qsizetype i = 0; i < 3; ++i)
                k.bytes[at++] = i < part.size() ? part[i] : ' ';
        k.bytes.back() = 10;
        return k;
    }
};

struct SlotKeyHash {
    size_t operator()(const SlotKey& k) const noexcept { return k.Hash(); }
};

// Keys to values, open addressing over one array. A value's address holds
// until the next Emplace or Clear.
template <class V> class SlotMap {
public:
    V* Find(const SlotKey& key)
    {
        if (m_values.empty())
            return nullptr;
        for (size_t i = key.Hash() & m_mask;; i = (i + 1) & m_mask) {
            const Slot& s = m_slots[i];
            if (s.value == 0)
                return nullptr;
            if (s.key == key)
                return &m_values[s.value - 1];
        }
    }
    // Asks for the line a Find of the key starts at, so that several keys'
    // look-ups wait for memory together.
    void Prefetch(const SlotKey& key) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[key.Hash() & m_mask]);
    }
    // Requires: the key is not there.
    V& Emplace(const SlotKey& key, V value)
    {
        if ((m_values.size() + 1) * 4 > m_slots.size() * 3)
            grow();
        m_values.push_back(std::move(value));
        place(key, uint32_t(m_values.size()));
        return m_values.back();
    }
    void Clear()
    {
        m_slots.clear();
        m_values.clear();
        m_mask = 0;
    }
    size_t Size() const { return m_values.size(); }
    // A value's place, which holds until the next Clear.
    size_t IndexOf(const V& value) const { return size_t(&value - m_values.data()); }
    const V& At(size_t index) const { return m_values[index]; }
    V& At(size_t index) { return m_values[index]; }

private:
    struct Slot {
        SlotKey key;
        uint32_t value = 0; // the value's place + 1; 0 for a free slot
    };
    void place(const SlotKey& key, uint32_t value)
    {
        size_t i = key.Hash() & m_mask;
        while (m_slots[i].value != 0)
            i = (i + 1) & m_mask;
        m_slots[i] = {key, value};
    }
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        m_mask = m_slots.size() - 1;
        for (const Slot& s : old)
            if (s.value != 0)
                place(s.key, s.value);
    }

    std::vector<Slot> m_slots;
    std::vector<V> m_values;
    size_t m_mask = 0;
};
