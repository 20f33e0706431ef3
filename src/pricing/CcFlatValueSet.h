#pragma once
// CcFlatValueSet: the engine's numeric sets, long double values by int key,
// with the interface and rules of CtFlatValues (core/CtFlatValues.h): unique
// keys in ascending order, Get inserting Default(), GetValue never inserting,
// one iteration position for First/Next, up to N entries without allocation,
// Clear keeping the storage.
//
// The keys are kept apart from the values: a pair of int and long double
// takes 32 bytes, a key and its value 20, so the set is 192 bytes instead of
// 288, and a search compares four keys at a time without a branch per key.
// items() gives the entries as pairs by value.

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

namespace LocalSmetaCalculation {

template <typename Policy, int N = 8> class CcFlatValueSet {
    static_assert(N % 4 == 0, "the search reads four keys at a time");

public:
    using Entry = std::pair<int, long double>;

    CcFlatValueSet() noexcept { std::memset(m_inlineKeys, 0, sizeof m_inlineKeys); }
    CcFlatValueSet(const CcFlatValueSet& other) : m_size(other.m_size), m_pos(other.m_size)
    {
        if (m_size > N) {
            std::fill_n(m_inlineKeys, N, 0);
            const int capacity = (m_size + 3) & ~3;
            allocate(capacity, m_values, m_keys);
            m_capacity = capacity;
            copyEntries(other);
            return;
        }
        // Every inline key (those past the size are read by the search,
        // masked off); a heap block holds at least N.
        std::memcpy(m_inlineKeys, other.m_keys, sizeof m_inlineKeys);
        if (m_size > 0)
            std::memcpy(static_cast<void*>(m_inlineValues), other.m_values, sizeof(long double) * std::size_t(m_size));
    }
    CcFlatValueSet(CcFlatValueSet&& other) noexcept : CcFlatValueSet() { moveFrom(std::move(other)); }
    CcFlatValueSet& operator=(const CcFlatValueSet& other)
    {
        if (this != &other) {
            m_size = 0;
            copyFrom(other);
        }
        return *this;
    }
    CcFlatValueSet& operator=(CcFlatValueSet&& other) noexcept
    {
        if (this != &other) {
            m_size = 0;
            releaseHeap();
            moveFrom(std::move(other));
        }
        return *this;
    }
    ~CcFlatValueSet()
    {
        if (onHeap())
            ::operator delete(m_values, std::align_val_t(alignof(long double)));
    }

    static long double Default() { return Policy::Default(); }

    int Count() const { return m_size; }
    bool Contains(int key) const { return find(key) != nullptr; }

    // The stored value, or null.
    [[gnu::always_inline]] const long double* find(int key) const
    {
        const int i = lowerBound(key);
        return i < m_size && m_keys[i] == key ? &m_values[i] : nullptr;
    }
    long double* find(int key) { return const_cast<long double*>(std::as_const(*this).find(key)); }

    // The stored value, or Default() for a missing key; never inserts.
    [[gnu::always_inline]] long double GetValue(int key) const
    {
        const long double* value = find(key);
        return value ? *value : Default();
    }
    // The values of the keys first .. first + count - 1 into out[key - first];
    // out keeps its value for a missing key.
    [[gnu::always_inline]] void GetRange(int first, int count, long double* out) const
    {
        for (int i = lowerBound(first); i < m_size && m_keys[i] < first + count; ++i)
            out[m_keys[i] - first] = m_values[i];
    }
    // The stored value; a missing key is inserted with Default() first.
    long double& Get(int key)
    {
        const int i = lowerBound(key);
        if (i < m_size && m_keys[i] == key)
            return m_values[i];
        const long double value = Default();
        return insertAt(i, key) = value;
    }
    // Inline, the value stored by the caller into its slot (a long double
    // handed on to a call goes through memory).
    [[gnu::always_inline]] void SetValue(int key, const long double& value)
    {
        // A key past the last with room left: how an emptied set is refilled.
        if (m_size < m_capacity && (m_size == 0 || m_keys[m_size - 1] < key)) {
            m_keys[m_size] = key;
            m_values[m_size] = value;
            if (m_size <= m_pos)
                ++m_pos;
            ++m_size;
            return;
        }
        const int i = lowerBound(key);
        if (i < m_size && m_keys[i] == key) {
            m_values[i] = value;
        } else if (i + 1 == m_size && m_size < m_capacity) {
            // Before the last key (a release price moved to 6 ahead of 10).
            m_keys[m_size] = m_keys[i];
            std::memcpy(static_cast<void*>(m_values + m_size), m_values + i, sizeof(long double));
            m_keys[i] = key;
            m_values[i] = value;
            if (i <= m_pos)
                ++m_pos;
            ++m_size;
        } else {
            insertAt(i, key) = value;
        }
    }
    void Set(int key, const long double& value) { SetValue(key, value); }
    // A value other than 0 under from moves to to, from keeping 0: as
    // SetValue(to, value) and SetValue(from, 0). A later key is placed from
    // from's place on, with one search. False, the set untouched, when from
    // is missing or holds 0.
    [[gnu::always_inline]] bool MoveValue(int from, int to)
    {
        if (m_size == 0)
            return false;
        const int i = lowerBound(from);
        if (i >= m_size || m_keys[i] != from || m_values[i] == 0)
            return false;
        const long double value = m_values[i];
        if (to <= from) {
            SetValue(to, value);
            SetValue(from, 0);
            return true;
        }
        m_values[i] = 0;
        int j = i + 1;
        while (j < m_size && m_keys[j] < to)
            ++j;
        if (j < m_size && m_keys[j] == to) {
            m_values[j] = value;
        } else if (m_size < m_capacity) {
            for (int k = m_size; k > j; --k) {
                m_keys[k] = m_keys[k - 1];
                std::memcpy(static_cast<void*>(m_values + k), m_values + k - 1, sizeof(long double));
            }
            m_keys[j] = to;
            m_values[j] = value;
            ++m_size;
            if (j <= m_pos)
                ++m_pos;
        } else {
            insertAt(j, to) = value;
        }
        return true;
    }
    // The set becomes the entries given in ascending key order, as Clear and
    // a SetValue of each would leave it.
    [[gnu::always_inline]] void AssignAscending(const int* keys, const long double* values, int count)
    {
        if (count > m_capacity) {
            Clear();
            for (int i = 0; i < count; ++i)
                SetValue(keys[i], values[i]);
            return;
        }
        // The values as bytes: an x87 load and store of each is slow.
        for (int i = 0; i < count; ++i) {
            m_keys[i] = keys[i];
            std::memcpy(static_cast<void*>(m_values + i), values + i, sizeof(long double));
        }
        m_size = count;
        m_pos = count;
    }

    void Remove(int key)
    {
        const int i = lowerBound(key);
        if (i >= m_size || m_keys[i] != key)
            return;
        std::copy(m_keys + i + 1, m_keys + m_size, m_keys + i);
        std::copy(m_values + i + 1, m_values + m_size, m_values + i);
        --m_size;
        if (i < m_pos)
            --m_pos;
    }
    void Clear()
    {
        m_size = 0;
        m_pos = 0;
    }

    void First() { m_pos = 0; }
    // Copies the entry under the position and advances; false (outputs untouched) at the end.
    bool Next(int& key, long double& value)
    {
        if (m_pos >= m_size)
            return false;
        key = m_keys[m_pos];
        value = m_values[m_pos];
        ++m_pos;
        return true;
    }

    // The entries in key order, as pairs by value; valid until the set changes.
    class Items {
    public:
        class iterator {
        public:
            iterator(const CcFlatValueSet* set, int i) : m_set(set), m_i(i) {}
            Entry operator*() const { return {m_set->m_keys[m_i], m_set->m_values[m_i]}; }
            iterator& operator++()
            {
                ++m_i;
                return *this;
            }
            bool operator==(const iterator& other) const { return m_i == other.m_i; }
            bool operator!=(const iterator& other) const { return m_i != other.m_i; }

        private:
            const CcFlatValueSet* m_set;
            int m_i;
        };
        explicit Items(const CcFlatValueSet* set) : m_set(set) {}
        iterator begin() const { return {m_set, 0}; }
        iterator end() const { return {m_set, m_set->m_size}; }
        std::size_t size() const { return static_cast<std::size_t>(m_set->m_size); }

    private:
        const CcFlatValueSet* m_set;
    };
    Items items() const { return Items(this); }

    bool operator==(const CcFlatValueSet& other) const
    {
        return m_size == other.m_size && std::equal(m_keys, m_keys + m_size, other.m_keys) &&
               std::equal(m_values, m_values + m_size, other.m_values);
    }

private:
    bool onHeap() const { return m_keys != m_inlineKeys; }

    // The number of keys below key: the keys are ascending, so the lanes
    // below it are the low ones of each group of four. The storage holds a
    // multiple of four keys, those past the size masked off.
    [[gnu::always_inline]] int lowerBound(int key) const
    {
        const __m128i k = _mm_set1_epi32(key);
        int count = 0;
        for (int i = 0; i < m_size; i += 4) {
            const __m128i keys = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_keys + i));
            unsigned below = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(keys, k))));
            const int left = m_size - i;
            if (left < 4)
                below &= (1u << left) - 1;
            const int n = __builtin_ctz(~below);
            count += n;
            if (n < 4)
                break;
        }
        return count;
    }

    // One block: the values, then the keys (a multiple of four of each).
    void allocate(int capacity, long double*& values, int*& keys)
    {
        void* block =
            ::operator new(capacity*(sizeof(long double) + sizeof(int)), std::align_val_t(alignof(long double)));
        values = static_cast<long double*>(block);
        keys = reinterpret_cast<int*>(values + capacity);
        std::fill_n(keys, capacity, 0);
    }

    // A slot for key at i; the caller stores the value.
    [[gnu::noinline]] long double& insertAt(int i, int key)
    {
        if (m_size == m_capacity) {
            const int capacity = m_capacity * 2;
            long double* values = nullptr;
            int* keys = nullptr;
            allocate(capacity, values, keys);
            std::copy(m_keys, m_keys + i, keys);
            std::copy(m_values, m_values + i, values);
            std::copy(m_keys + i, m_keys + m_size, keys + i + 1);
            std::copy(m_values + i, m_values + m_size, values + i + 1);
            releaseHeap();
            m_keys = keys;
            m_values = values;
            m_capacity = capacity;
        } else {
            std::copy_backward(m_keys + i, m_keys + m_size, m_keys + m_size + 1);
            std::copy_backward(m_values + i, m_values + m_size, m_values + m_size + 1);
        }
        m_keys[i] = key;
        m_values[i] = 0;
        ++m_size;
        if (i <= m_pos)
            ++m_pos;
        return m_values[i];
    }

    void releaseHeap()
    {
        if (onHeap())
            ::operator delete(m_values, std::align_val_t(alignof(long double)));
        m_keys = m_inlineKeys;
        m_values = m_inlineValues;
        m_capacity = N;
    }
    // Into an empty set.
    void copyFrom(const CcFlatValueSet& other)
    {
        if (other.m_size > m_capacity) {
            releaseHeap();
            const int capacity = (other.m_size + 3) & ~3;
            allocate(capacity, m_values, m_keys);
            m_capacity = capacity;
        }
        copyEntries(other);
        m_size = other.m_size;
        m_pos = m_size;
    }
    // The values as bytes: an x87 load and store of each is slow.
    void copyEntries(const CcFlatValueSet& other)
    {
        std::memcpy(m_keys, other.m_keys, sizeof(int) * std::size_t(other.m_size));
        std::memcpy(static_cast<void*>(m_values), other.m_values, sizeof(long double) * std::size_t(other.m_size));
    }
    // Into an empty set with inline storage.
    void moveFrom(CcFlatValueSet&& other)
    {
        if (other.onHeap()) {
            m_keys = other.m_keys;
            m_values = other.m_values;
            m_capacity = other.m_capacity;
            m_size = other.m_size;
            other.m_keys = other.m_inlineKeys;
            other.m_values = other.m_inlineValues;
            other.m_capacity = N;
            other.m_size = 0;
        } else {
            std::copy(other.m_keys, other.m_keys + other.m_size, m_keys);
            std::copy(other.m_values, other.m_values + other.m_size, m_values);
            m_size = other.m_size;
            other.m_size = 0;
        }
        m_pos = m_size;
        other.m_pos = 0;
    }

    int* m_keys = m_inlineKeys;
    long double* m_values = m_inlineValues;
    int m_size = 0;
    int m_capacity = N;
    int m_pos = 0;
    int m_inlineKeys[N];
    long double m_inlineValues[N];
};

} // namespace LocalSmetaCalculation
