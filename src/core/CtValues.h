#pragma once
// The system's keyed containers over the ordered map: CtValues, CTMassValues,
// CtMap and CMapArray.
//
// 1. Entries are unique keys in ascending order of the key's operator<;
//    every walk, copy and search goes in that order.
// 2. The iteration position of CtValues, CTMassValues and CtMap is the entry
//    the next Next() gives, or the end. Inserting entries never moves it (a
//    position at the end stays there); Clear and assignment put it at the
//    end, so does copy construction; removing the entry under it moves it to
//    the following entry. A walk is First() and then Next() until false.
// 3. Values are owned; pointer values are not.

#include <iterator>
#include <map>
#include <stdexcept>

namespace ct_detail {

// The ordered map and iteration position the keyed containers share.
template <typename K, typename V> class PositionedMap {
public:
    PositionedMap() = default;
    PositionedMap(const PositionedMap& other) : m_map(other.m_map) {}
    PositionedMap& operator=(const PositionedMap& other)
    {
        if (this != &other) {
            m_map = other.m_map;
            m_pos = m_map.end();
        }
        return *this;
    }

    bool Contains(const K& key) const { return m_map.find(key) != m_map.end(); }
    int Count() const { return static_cast<int>(m_map.size()); }
    void First() { m_pos = m_map.begin(); }
    const std::map<K, V>& items() const { return m_map; }

protected:
    ~PositionedMap() = default;

    void clearEntries()
    {
        m_map.clear();
        m_pos = m_map.end();
    }
    void removeEntry(const K& key)
    {
        const auto it = m_map.find(key);
        if (it == m_map.end())
            return;
        if (it == m_pos)
            ++m_pos;
        m_map.erase(it);
    }
    // The entry under the position, which then advances; null at the end.
    std::pair<const K, V>* takeNext()
    {
        if (m_pos == m_map.end())
            return nullptr;
        return &*m_pos++;
    }
    // Copies the entry under the position and advances; false (outputs untouched) at the end.
    bool copyNext(K& key, V& value)
    {
        const auto* entry = takeNext();
        if (!entry)
            return false;
        key = entry->first;
        value = entry->second;
        return true;
    }

    std::map<K, V> m_map;

private:
    typename std::map<K, V>::iterator m_pos = m_map.end();
};

} // namespace ct_detail

// Keyed values with a default for missing keys, given by the virtual Default().
template <typename K, typename V> class CtValues : public ct_detail::PositionedMap<K, V> {
    using Base = ct_detail::PositionedMap<K, V>;
    using Base::m_map;

public:
    virtual ~CtValues() = default;

    // The value a missing key gets; a subclass may raise instead.
    virtual V Default() const { return V(); }
    virtual void Clear() { this->clearEntries(); }

    // A missing key is inserted (value-initialised) before Default() is asked, so
    // when Default() raises the key stays with the value-initialised value.
    V& Get(const K& key)
    {
        auto [it, inserted] = m_map.try_emplace(key);
        if (inserted)
            it->second = Default();
        return it->second;
    }
    // The stored value, or Default() for a missing key; never inserts.
    V GetValue(const K& key) const
    {
        const auto it = m_map.find(key);
        return it != m_map.end() ? it->second : Default();
    }
    void SetValue(const K& key, const V& value) { m_map[key] = value; }

    // Copies the entry under the position and advances; false (outputs untouched) at the end.
    bool Next(K& key, V& value) { return this->copyNext(key, value); }

    // The smallest key whose value equals value.
    bool FindValue(const V& value, K* key = nullptr) const
    {
        for (const auto& [k, v] : m_map) {
            if (v == value) {
                if (key)
                    *key = k;
                return true;
            }
        }
        return false;
    }
};

// Keyed values whose missing keys are an error: Get() of a missing key calls
// OutOfRange(), which a subclass fills by raising its own error.
template <typename K, typename V> class CTMassValues : public ct_detail::PositionedMap<K, V> {
    using Base = ct_detail::PositionedMap<K, V>;

protected:
    using Base::m_map;

public:
    virtual ~CTMassValues() { CTMassValues::Clear(); }

    // Finds or inserts the key and assigns the value; returns the stored value.
    virtual V& Set(const K& key, const V& value)
    {
        V& stored = m_map[key];
        stored = value;
        return stored;
    }
    virtual void Clear() { this->clearEntries(); }
    virtual void OutOfRange() = 0;

    // When OutOfRange() returns, the key is inserted with a value-initialised value.
    V& Get(const K& key)
    {
        auto it = m_map.find(key);
        if (it == m_map.end()) {
            OutOfRange();
            it = m_map.try_emplace(key).first;
        }
        return it->second;
    }
    void Remove(const K& key) { this->removeEntry(key); }

    // Gives the key and a pointer to the stored value (changes through it stay), advances.
    bool Next(K& key, V*& value)
    {
        auto* entry = this->takeNext();
        if (!entry)
            return false;
        key = entry->first;
        value = &entry->second;
        return true;
    }
};

// A plain keyed map with an iteration position; no virtual operations.
template <typename K, typename V> class CtMap : public ct_detail::PositionedMap<K, V> {
    using Base = ct_detail::PositionedMap<K, V>;
    using Base::m_map;

public:
    // A missing key is inserted with a value-initialised value.
    V& operator[](const K& key) { return m_map[key]; }
    void Set(const K& key, const V& value) { m_map[key] = value; }
    void Remove(const K& key) { this->removeEntry(key); }
    void Clear() { this->clearEntries(); }

    bool GetNext(K& key, V& value) { return this->copyNext(key, value); }
    bool NextKey(K& key)
    {
        const auto* entry = this->takeNext();
        if (!entry)
            return false;
        key = entry->first;
        return true;
    }
};

// ValueAt() of an index not below Count().
class CMapArray_Exc_OutOfRangeByIndex : public std::out_of_range {
public:
    CMapArray_Exc_OutOfRangeByIndex() : std::out_of_range("CMapArray::ValueAt: index out of range") {}
};

// A keyed map that also gives its values by position in key order.
template <typename K, typename V> class CMapArray {
public:
    using iterator = typename std::map<K, V>::iterator;
    using const_iterator = typename std::map<K, V>::const_iterator;

    unsigned Count() const { return static_cast<unsigned>(m_map.size()); }
    // Walks index steps from the first entry (linear time).
    V& ValueAt(unsigned index)
    {
        if (index >= Count())
            throw CMapArray_Exc_OutOfRangeByIndex();
        return std::next(m_map.begin(), index)->second;
    }
    const V& ValueAt(unsigned index) const { return const_cast<CMapArray*>(this)->ValueAt(index); }

    // A missing key is inserted with a value-initialised value.
    V& operator[](const K& key) { return m_map[key]; }
    iterator find(const K& key) { return m_map.find(key); }
    const_iterator find(const K& key) const { return m_map.find(key); }
    iterator end() { return m_map.end(); }
    const_iterator end() const { return m_map.end(); }
    void Clear() { m_map.clear(); }

    // A word that travels with the entries; the map never reads it.
    unsigned extra = 0;

    const std::map<K, V>& items() const { return m_map; }

private:
    std::map<K, V> m_map;
};
