#pragma once
// CtFlatValues: keyed values over one sorted array whose first N entries live
// inside the object, for the small sets that hot loops read and write millions
// of times (a std::map node per entry costs an allocation and a cache miss).
//
// 1. Entries are unique keys in ascending order of the key's operator<; walks,
//    copies and searches go in that order.
// 2. The interface is CtValues's: Get inserts a missing key with Default(),
//    GetValue reads without inserting, SetValue/Set store, Contains, Remove,
//    Count, Clear, First/Next over one iteration position, items() in key order.
//    A stored value equal to the default and a missing key stay different.
// 3. The position is the entry the next Next() gives, or the end; inserting
//    never moves it off its entry, removing the entry under it moves it to the
//    following one; Clear, copy and assignment put it at the end.
// 4. Up to N entries allocate nothing; Clear keeps the storage, so a set that
//    is emptied and filled again per pass allocates at most once.
// 5. Default(): Policy::Default(), a static function that may throw; a throwing
//    default leaves the set unchanged.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <utility>

template <typename K, typename V, typename Policy, int N = 8> class CtFlatValues {
public:
    using Entry = std::pair<K, V>;

    CtFlatValues() noexcept {}
    CtFlatValues(const CtFlatValues& other) { copyFrom(other); }
    CtFlatValues(CtFlatValues&& other) noexcept { moveFrom(std::move(other)); }
    CtFlatValues& operator=(const CtFlatValues& other)
    {
        if (this != &other) {
            destroyEntries();
            copyFrom(other);
        }
        return *this;
    }
    CtFlatValues& operator=(CtFlatValues&& other) noexcept
    {
        if (this != &other) {
            destroyEntries();
            releaseHeap();
            moveFrom(std::move(other));
        }
        return *this;
    }
    ~CtFlatValues()
    {
        destroyEntries();
        releaseHeap();
    }

    static V Default() { return Policy::Default(); }

    int Count() const { return m_size; }
    bool Contains(const K& key) const { return find(key) != nullptr; }

    // The stored value, or null.
    [[gnu::always_inline]] const V* find(const K& key) const
    {
        const int i = lowerBound(key);
        return i < m_size && !(key < m_data[i].first) ? &m_data[i].second : nullptr;
    }
    V* find(const K& key) { return const_cast<V*>(std::as_const(*this).find(key)); }

    // The stored value, or Default() for a missing key; never inserts.
    [[gnu::always_inline]] V GetValue(const K& key) const
    {
        const V* value = find(key);
        return value ? *value : Default();
    }
    // The stored value; a missing key is inserted with Default() first.
    V& Get(const K& key)
    {
        const int i = lowerBound(key);
        if (i < m_size && !(key < m_data[i].first))
            return m_data[i].second;
        const V value = Default();
        return insertAt(i, key) = value;
    }
    // Inline, and the value is stored by the caller into the slot made for
    // it: a long double passed on to a call goes through memory, and an
    // 80-bit load right after its store stalls.
    [[gnu::always_inline]] void SetValue(const K& key, const V& value)
    {
        // A key past the last with room left: how an emptied set is refilled.
        if (m_size < m_capacity && (m_size == 0 || m_data[m_size - 1].first < key)) {
            ::new (m_data + m_size) Entry(key, value);
            if (m_size <= m_pos)
                ++m_pos;
            ++m_size;
            return;
        }
        const int i = lowerBound(key);
        if (i < m_size && !(key < m_data[i].first))
            m_data[i].second = value;
        else
            insertAt(i, key) = value;
    }
    void Set(const K& key, const V& value) { SetValue(key, value); }

    void Remove(const K& key)
    {
        const int i = lowerBound(key);
        if (i >= m_size || key < m_data[i].first)
            return;
        std::move(m_data + i + 1, m_data + m_size, m_data + i);
        std::destroy_at(m_data + m_size - 1);
        --m_size;
        if (i < m_pos)
            --m_pos;
    }
    void Clear()
    {
        destroyEntries();
        m_pos = 0;
    }

    void First() { m_pos = 0; }
    // Copies the entry under the position and advances; false (outputs untouched) at the end.
    bool Next(K& key, V& value)
    {
        if (m_pos >= m_size)
            return false;
        key = m_data[m_pos].first;
        value = m_data[m_pos].second;
        ++m_pos;
        return true;
    }

    // The entries in key order; valid until the set changes.
    std::span<const Entry> items() const { return {m_data, static_cast<std::size_t>(m_size)}; }

    bool operator==(const CtFlatValues& other) const
    {
        return std::equal(m_data, m_data + m_size, other.m_data, other.m_data + other.m_size);
    }

private:
    Entry* inlineData() { return std::launder(reinterpret_cast<Entry*>(m_inline)); }
    bool onHeap() const { return m_data != reinterpret_cast<const Entry*>(m_inline); }

    [[gnu::always_inline]] int lowerBound(const K& key) const
    {
        int lo = 0;
        int hi = m_size;
        while (lo < hi) {
            const int mid = (lo + hi) >> 1;
            if (m_data[mid].first < key)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // A slot for key at i, its value made as V(); the caller stores the value.
    [[gnu::noinline]] V& insertAt(int i, const K& key)
    {
        if (m_size == m_capacity) {
            const int capacity = m_capacity * 2;
            Entry* grown =
                static_cast<Entry*>(::operator new(sizeof(Entry) * capacity, std::align_val_t(alignof(Entry))));
            std::uninitialized_move(m_data, m_data + i, grown);
            ::new (grown + i) Entry(key, V());
            std::uninitialized_move(m_data + i, m_data + m_size, grown + i + 1);
            std::destroy(m_data, m_data + m_size);
            releaseHeap();
            m_data = grown;
            m_capacity = capacity;
        } else if (i == m_size) {
            ::new (m_data + i) Entry(key, V());
        } else {
            ::new (m_data + m_size) Entry(std::move(m_data[m_size - 1]));
            std::move_backward(m_data + i, m_data + m_size - 1, m_data + m_size);
            m_data[i].first = key;
        }
        ++m_size;
        if (i <= m_pos)
            ++m_pos;
        return m_data[i].second;
    }

    void destroyEntries()
    {
        std::destroy(m_data, m_data + m_size);
        m_size = 0;
    }
    void releaseHeap()
    {
        if (onHeap())
            ::operator delete(m_data, std::align_val_t(alignof(Entry)));
        m_data = inlineData();
        m_capacity = N;
    }
    // Into an empty set with inline storage or an unused heap block.
    void copyFrom(const CtFlatValues& other)
    {
        if (other.m_size > m_capacity) {
            releaseHeap();
            m_data =
                static_cast<Entry*>(::operator new(sizeof(Entry) * other.m_size, std::align_val_t(alignof(Entry))));
            m_capacity = other.m_size;
        }
        std::uninitialized_copy(other.m_data, other.m_data + other.m_size, m_data);
        m_size = other.m_size;
        m_pos = m_size;
    }
    // Into an empty set with inline storage.
    void moveFrom(CtFlatValues&& other)
    {
        if (other.onHeap()) {
            m_data = other.m_data;
            m_capacity = other.m_capacity;
            m_size = other.m_size;
            other.m_data = other.inlineData();
            other.m_capacity = N;
            other.m_size = 0;
        } else {
            std::uninitialized_move(other.m_data, other.m_data + other.m_size, m_data);
            m_size = other.m_size;
            other.destroyEntries();
        }
        m_pos = m_size;
        other.m_pos = 0;
    }

    Entry* m_data = inlineData();
    int m_size = 0;
    int m_capacity = N;
    int m_pos = 0;
    alignas(Entry) unsigned char m_inline[sizeof(Entry) * N];
};
