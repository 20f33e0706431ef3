#pragma once
// The tables by which resources get their price type and index factors:
//
// 1. CcDefPriceTypes: price kind (1 workers' labour, 2 machinists' labour,
//    3 machines, 4 materials, 5 the fifth kind) -> price-type letter (code page
//    1251). Reading a missing kind throws CcExc_DefPriceTypes; nothing is
//    inserted.
// 2. CcResourcePriceTypes: code intervals giving a price type; CcResourceIndexes:
//    code intervals giving two index factors. Bounds are texts joined from
//    code parts, kept as code page 1251 bytes and compared as bytes (the order
//    of Str::CStr). A list is searched only while it is marked sorted (Sort);
//    any change clears the mark. A code outside every interval gets the
//    default: price type 0, index factors 1.0 and 1.0.
// 3. The three are shared values (CcShared): a copy costs a reference count,
//    threads may read copies of one table, and no read moves a cursor.

#include "core/CStr.h"
#include "core/CTArray.h"
#include "core/CcExc.h"
#include "core/CcKodSplit.h"
#include "core/CtFlatValues.h"
#include "pricing/CcShared.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace LocalSmetaCalculation {

// Byte order of code texts; a shorter text comes before a longer one that begins with it.
// Inline: a line's price type and index factors compare its code a few times.
inline int CompareCodeBytes(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    if (n > 0) {
        // Codes of different letters differ in the first byte.
        const unsigned char x = static_cast<unsigned char>(a.front());
        const unsigned char y = static_cast<unsigned char>(b.front());
        if (x != y)
            return x < y ? -1 : 1;
        if (n > 1) {
            if (const int order = std::memcmp(a.data() + 1, b.data() + 1, static_cast<size_t>(n - 1)))
                return order;
        }
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

class CcDefPriceTypes {
public:
    // The letter of the kind; a missing kind throws CcExc_DefPriceTypes.
    unsigned char Get(int kind) const
    {
        const Table* table = m_table.get();
        if (const unsigned char* type = table ? table->find(kind) : nullptr)
            return *type;
        Missing::Default();
    }
    bool Contains(int kind) const;
    void Set(int kind, unsigned char type);
    int Count() const;
    void Clear() { m_table.reset(); }

    bool operator==(const CcDefPriceTypes& other) const;
    bool SharesWith(const CcDefPriceTypes& other) const { return m_table.sharesWith(other.m_table); }

private:
    struct Missing {
        [[noreturn]] static unsigned char Default();
    };
    using Table = CtFlatValues<int, unsigned char, Missing>;
    CcShared<Table> m_table;
};

// The two bounds of a code interval; both belong to it.
class CcCodeBounds {
public:
    // The bound is a + b + c (type letter, collection, table as the set-up passes them).
    void SetLowerBound(const Str::CStr& a, const Str::CStr& b = {}, const Str::CStr& c = {});
    void SetUpperBound(const Str::CStr& a, const Str::CStr& b = {}, const Str::CStr& c = {});
    Str::CStr GetLowerBound() const { return Str::CStr::fromAnsi(m_lower); }
    Str::CStr GetUpperBound() const { return Str::CStr::fromAnsi(m_upper); }
    const QByteArray& LowerBytes() const { return m_lower; }

    bool Contains(QByteArrayView key) const { return CompareCodeBytes(key, m_lower) >= 0 && NotPastUpper(key); }
    // The upper bound's half of Contains, for a key a search found not before the lower bound.
    bool NotPastUpper(QByteArrayView key) const { return CompareCodeBytes(key, m_upper) <= 0; }
    // Lower bound of a before that of b.
    static bool Less(const CcCodeBounds& a, const CcCodeBounds& b)
    {
        return CompareCodeBytes(a.m_lower, b.m_lower) < 0;
    }

    bool operator==(const CcCodeBounds&) const = default;

protected:
    void ClearBounds()
    {
        m_lower.clear();
        m_upper.clear();
    }

private:
    QByteArray m_lower;
    QByteArray m_upper;
};

// The order the interval lists sort and search by.
template <typename Interval>
requires std::is_base_of_v<CcCodeBounds, Interval>
bool operator<(const Interval& a, const Interval& b)
{
    return CcCodeBounds::Less(a, b);
}
template <typename Interval>
requires std::is_base_of_v<CcCodeBounds, Interval>
bool operator<(QByteArrayView key, const Interval& interval)
{
    return CompareCodeBytes(key, interval.LowerBytes()) < 0;
}

class CcResourcePriceType : public CcCodeBounds {
public:
    virtual ~CcResourcePriceType() = default;
    // Empties both bounds; the price type becomes 0.
    virtual void Clear()
    {
        ClearBounds();
        m_type = 0;
    }
    // The value of an empty interval.
    virtual unsigned char Default() const { return 0; }

    void SetPriceType(unsigned char type) { m_type = type; }
    unsigned char GetPriceType() const { return m_type; }
    // The price type when lower bound <= key <= upper bound, else Default().
    unsigned char GetPriceTypeFor(QByteArrayView key) const { return Contains(key) ? m_type : Default(); }
    unsigned char GetPriceTypeFor(const Str::CStr& key) const { return GetPriceTypeFor(QByteArrayView(key.toAnsi())); }

    bool operator==(const CcResourcePriceType&) const = default;

private:
    unsigned char m_type = 0;
};

namespace cResourceIndex {
struct Idx {
    long double first = 1.0L;
    long double second = 1.0L;
    bool operator==(const Idx&) const = default;
};
} // namespace cResourceIndex

class CcResourceIndex : public CcCodeBounds {
public:
    virtual ~CcResourceIndex() = default;
    virtual void Clear()
    {
        ClearBounds();
        m_index = Default();
    }
    virtual cResourceIndex::Idx Default() const { return {}; }

    void SetIndex(const cResourceIndex::Idx& index) { m_index = index; }
    const cResourceIndex::Idx& GetIndex() const { return m_index; }
    cResourceIndex::Idx GetIndexFor(QByteArrayView key) const { return Contains(key) ? m_index : Default(); }

    bool operator==(const CcResourceIndex&) const = default;

private:
    cResourceIndex::Idx m_index;
};

// A shared list of code intervals; At() past the end throws Exc.
template <typename Interval, typename Exc> class CcCodeIntervals {
public:
    int Count() const { return m_list.get() ? static_cast<int>(m_list.get()->Count()) : 0; }
    const Interval& At(int index) const
    {
        if (index < 0 || index >= Count())
            throw Exc();
        return m_list.get()->At(static_cast<unsigned>(index));
    }
    // index -1 appends; clears the sorted mark.
    void Insert(const Interval& interval, int index = -1) { m_list.edit().Insert(interval, index); }
    // Ascending by lower bound; marks the list sorted.
    void Sort() { m_list.edit().Sort(); }
    bool IsSorted() const { return m_list.get() && m_list.get()->isSorted(); }
    void Clear() { m_list.reset(); }

    // The last interval whose lower bound is not after the key, or -1 (also
    // when the list is unsorted or empty).
    int FindInterval(QByteArrayView key) const
    {
        const auto* list = m_list.get();
        if (!list || !list->isSorted())
            return -1;
        const std::vector<Interval>& items = list->items();
        const auto after = std::upper_bound(items.begin(), items.end(), key, [](QByteArrayView k, const Interval& i) {
            return CompareCodeBytes(k, i.LowerBytes()) < 0;
        });
        return static_cast<int>(after - items.begin()) - 1;
    }
    int FindInterval(const Str::CStr& key) const { return FindInterval(QByteArrayView(key.toAnsi())); }

    bool operator==(const CcCodeIntervals& other) const
    {
        return Count() == other.Count() && IsSorted() == other.IsSorted() &&
               (Count() == 0 || m_list.get()->items() == other.m_list.get()->items());
    }
    bool SharesWith(const CcCodeIntervals& other) const { return m_list.sharesWith(other.m_list); }

protected:
    // The interval that may hold the key, or null; the key is not before its lower bound.
    const Interval* Candidate(QByteArrayView key) const
    {
        if (key.isEmpty())
            return nullptr;
        const int i = FindInterval(key);
        return i >= 0 ? &m_list.get()->At(static_cast<unsigned>(i)) : nullptr;
    }

private:
    CcShared<CTArray<Interval, QByteArrayView>> m_list;
};

class CcResourcePriceTypes : public CcCodeIntervals<CcResourcePriceType, CcExc_ResourcePriceTypesOutOfRange> {
public:
    // Both widths to 0, then the intervals.
    void Clear()
    {
        m_sborWidth = 0;
        m_tablWidth = 0;
        CcCodeIntervals::Clear();
    }
    // The widths of SBOR and TABL of the table the intervals were read from.
    void SetWidths(int sborWidth, int tablWidth)
    {
        m_sborWidth = sborWidth;
        m_tablWidth = tablWidth;
    }
    int GetSborWidth() const { return m_sborWidth; }
    int GetTablWidth() const { return m_tablWidth; }

    // The price type of parts 1 to 3 of the split code joined; 0 when none.
    unsigned char GetPriceType(const CcKodSplit& split) const
    {
        const QByteArrayView key = split.Text(3);
        const CcResourcePriceType* interval = Candidate(key);
        if (!interval)
            return 0;
        return interval->NotPastUpper(key) ? interval->GetPriceType() : interval->Default();
    }

    bool operator==(const CcResourcePriceTypes&) const = default;

private:
    int m_sborWidth = 0;
    int m_tablWidth = 0;
};

class CcResourceIndexes : public CcCodeIntervals<CcResourceIndex, CcExc_ResourceIndexesOutOfRange> {
public:
    // The factors of parts 1 and 2 of the split code joined; 1.0 and 1.0 when none.
    cResourceIndex::Idx GetIndex(const CcKodSplit& split) const
    {
        const QByteArrayView key = split.Text(2);
        const CcResourceIndex* interval = Candidate(key);
        if (!interval)
            return {};
        return interval->NotPastUpper(key) ? interval->GetIndex() : interval->Default();
    }
};

} // namespace LocalSmetaCalculation
