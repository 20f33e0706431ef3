#pragma once
// The system's arrays, set and text interval: CTArray, CtArray, CtSet, CTInterval.
//
// 1. The arrays keep their elements in insertion order and carry a sorted
//    flag: true only while the elements are known to be in ascending order.
//    Sort() sets it; Insert and Clear clear it; a copy-constructed array
//    starts unsorted; assignment takes the source's flag with its elements.
// 2. CTArray::Find answers only while the flag is set (-1 otherwise).
// 3. At() of an index past the end asks the virtual OutOfRange() whether to
//    give the first element; the template answers no and raises Exc_OutOfRange.
// 4. Intervals order by their lower bound; a key is below an interval when
//    it is below the lower bound. Texts compare as Str::CStr (1251 bytes).

#include "core/CStr.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace detail {

// What CTArray and CtArray share.
template <typename T> class ArrayCore {
public:
    // An index past the end (At, Delete) or outside 0..Count() (Insert).
    class Exc_OutOfRange : public std::out_of_range {
    public:
        Exc_OutOfRange() : std::out_of_range("array index out of range") {}
    };

    ArrayCore() = default;
    ArrayCore(const ArrayCore& other) : m_items(other.m_items) {}
    ArrayCore& operator=(const ArrayCore& other)
    {
        if (this != &other) {
            m_items = other.m_items;
            m_sorted = other.m_sorted;
        }
        return *this;
    }
    virtual ~ArrayCore() { ArrayCore::Clear(); }

    virtual void Clear()
    {
        m_sorted = false;
        m_items.clear();
    }
    // Whether At() past the end gives the first element instead of raising.
    virtual bool OutOfRange() { return false; }

    // index -1 appends; 0..Count() inserts before that element.
    void Insert(const T& value, int index = -1)
    {
        m_sorted = false;
        if (index == -1) {
            m_items.push_back(value);
            return;
        }
        if (index < 0 || static_cast<size_t>(index) > m_items.size())
            throw Exc_OutOfRange();
        m_items.insert(m_items.begin() + index, value);
    }
    void Delete(unsigned index)
    {
        if (index >= m_items.size())
            throw Exc_OutOfRange();
        m_items.erase(m_items.begin() + index);
    }
    unsigned Count() const { return static_cast<unsigned>(m_items.size()); }

    T& At(unsigned index)
    {
        if (index < m_items.size())
            return m_items[index];
        if (OutOfRange() && !m_items.empty())
            return m_items.front();
        throw Exc_OutOfRange();
    }
    const T& At(unsigned index) const { return const_cast<ArrayCore*>(this)->At(index); }

    bool isSorted() const { return m_sorted; }
    const std::vector<T>& items() const { return m_items; }

protected:
    std::vector<T> m_items;
    bool m_sorted = false;
};

} // namespace detail

// The array with sort and search; ARG is the key type of Find (key < element).
template <typename T, typename ARG> class CTArray : public detail::ArrayCore<T> {
public:
    // Ascending by T's operator<; equal elements in any order.
    void Sort()
    {
        std::sort(this->m_items.begin(), this->m_items.end());
        this->m_sorted = true;
    }

    // The index of the last element not greater than the key; -1 when the
    // array is unsorted or empty, or the key is below the first element.
    int Find(const ARG& key) const
    {
        if (!this->m_sorted || this->m_items.empty())
            return -1;
        return search(key, 0, static_cast<int>(this->m_items.size()) - 1);
    }

private:
    // Halves the range, upper half first, down to five elements, then scans.
    int search(const ARG& key, int lo, int hi) const
    {
        const std::vector<T>& items = this->m_items;
        if (key < items[lo])
            return -1;
        if (hi - lo > 4) {
            const int mid = lo + (hi - lo) / 2;
            const int found = search(key, mid, hi);
            return found >= 0 ? found : search(key, lo, mid - 1);
        }
        for (int i = lo; i <= hi; ++i) {
            if (key < items[i])
                return i - 1;
        }
        return hi;
    }
};

// The array without sort and search.
template <typename T, typename ARG> class CtArray : public detail::ArrayCore<T> {
};

// An ordered set with an iteration position (the end until First()).
template <typename T> class CtSet {
public:
    CtSet() = default;
    CtSet(const CtSet& other) : m_items(other.m_items) {}
    CtSet& operator=(const CtSet& other)
    {
        if (this != &other) {
            m_items = other.m_items;
            m_pos = m_items.end();
        }
        return *this;
    }
    virtual ~CtSet() = default;

    virtual void Clear()
    {
        m_items.clear();
        m_pos = m_items.end();
    }

    // False when the element was already present (the set is unchanged).
    bool Insert(const T& value) { return m_items.insert(value).second; }
    bool Contains(const T& value) const { return m_items.find(value) != m_items.end(); }
    int Count() const { return static_cast<int>(m_items.size()); }

    void First() { m_pos = m_items.begin(); }
    bool Next(T& value)
    {
        if (m_pos == m_items.end())
            return false;
        value = *m_pos;
        ++m_pos;
        return true;
    }

    const std::set<T>& items() const { return m_items; }

private:
    std::set<T> m_items;
    typename std::set<T>::const_iterator m_pos = m_items.end();
};

// A text interval [mLower, mUpper] carrying a value; both ends belong to it.
// A subclass gives Default() and stores it as the initial value in its constructor.
template <typename T> class CTInterval {
public:
    CTInterval() = default;
    CTInterval(const CTInterval&) = default;
    CTInterval& operator=(const CTInterval&) = default;
    virtual ~CTInterval() = default;

    // Empties both bounds and zeroes every byte of the value.
    virtual void Clear()
    {
        mLower.clear();
        mUpper.clear();
        if constexpr (std::is_trivially_copyable_v<T>)
            std::memset(static_cast<void*>(&mValue), 0, sizeof mValue);
        else
            mValue = T();
    }
    // The value for a key outside the interval.
    virtual T Default() const = 0;

    bool Contains(const Str::CStr& key) const { return !(key < mLower) && !(mUpper < key); }
    T ValueFor(const Str::CStr& key) const { return Contains(key) ? mValue : Default(); }

    Str::CStr mLower;
    Str::CStr mUpper;
    T mValue{};
};

template <typename T> bool operator<(const CTInterval<T>& a, const CTInterval<T>& b)
{
    return a.mLower < b.mLower;
}

template <typename T> bool operator<(const Str::CStr& key, const CTInterval<T>& interval)
{
    return key < interval.mLower;
}
