/*
 * Looks up how many digits a value code is rounded to and turns values into text by those counts.
 * The counts live in three sets, for level 1, level 2 and a common one; levelIndex maps a
 * requested level to index 0, 1 or 2, and fromCommonSet sends some codes to the common set
 * whatever the level. Lookups by digitsFor go through a table built on first need, so the methods
 * that replace the sets or hand them out for writing call dropCache.
 */
#include "pricing/CcRoundBase.h"

#include "core/CcExc.h"
#include "pricing/CcRoundBaseFast.h"

#include <atomic>

namespace LocalSmetaCalculation {

using round_detail::fromCommonSet;
using round_detail::kCommonLevel;

int CcRoundSetMissing::Default()
{
    // There is no fallback count to return: every call ends in this exception.
    throw CcExc_RoundSetOutOfRange();
}

CcRoundSet& CcRoundSets::GetSet(unsigned char level)
{
    return const_cast<CcRoundSet&>(std::as_const(*this).GetSet(level));
}

const CcRoundSet& CcRoundSets::GetSet(unsigned char level) const
{
    switch (level) {
    case 1:
        return m_level1;
    case 2:
        return m_level2;
    case kCommonLevel:
        return m_common;
    default:
        throw CcExc_RoundSetWrongPriceLevel();
    }
}

CcRoundSets CcRoundSets::ForPosition(int roundingVariant)
{
    CcRoundSets sets;
    CcRoundSet& common = sets.GetSet(100);
    common.SetValue(1001, 8);
    common.SetValue(1005, 8);
    common.SetValue(1008, 0);
    common.SetValue(1009, 0);
    for (const unsigned char level : {1, 2}) {
        CcRoundSet& set = sets.GetSet(level);
        for (const short code : {1002, 1012, 1004, 1003})
            set.SetValue(code, 8);
        // Variant 0 gives 8 digits, any other value 2.
        set.SetValue(1014, roundingVariant == 0 ? 8 : 2);
    }
    return sets;
}

bool CcRoundSets::HasRoundSets() const
{
    // One entry in each set is enough; which codes are present is not checked.
    return m_level1.Count() > 0 && m_level2.Count() > 0 && m_common.Count() > 0;
}

std::uint64_t CcRoundBase::nextGeneration()
{
    static std::atomic<std::uint64_t> generations{1};
    // Relaxed order is enough for each caller to get a different number, also across threads; it
    // orders no other memory.
    return generations.fetch_add(1, std::memory_order_relaxed);
}

CcRoundBase::CcRoundBase()
{
    Reset();
}

// The other object's cache is not copied; the new one fills its own from the copied sets.
CcRoundBase::CcRoundBase(const CcRoundBase& other)
    : m_sets(other.m_sets), m_level(other.m_level), m_forceRound(other.m_forceRound)
{
}

CcRoundBase& CcRoundBase::operator=(const CcRoundBase& other)
{
    m_sets = other.m_sets;
    m_level = other.m_level;
    m_forceRound = other.m_forceRound;
    dropCache();
    return *this;
}

void CcRoundBase::Clear()
{
    Reset();
    m_sets = CcRoundSets();
    dropCache();
}

void CcRoundBase::SetRoundSets(const CcRoundSets& sets)
{
    m_sets = sets;
    dropCache();
}

void CcRoundBase::Reset()
{
    // The sets stay, and the cache needs no drop, since it holds the digits of all three levels
    // side by side.
    m_level = 1;
    m_forceRound = false;
}

int CcRoundBase::levelIndex(unsigned char level) const
{
    // Level 0 stands for the object's current level, which then passes the same check as a given
    // one.
    if (level == 0)
        level = m_level;
    switch (level) {
    case 1:
        return 0;
    case 2:
        return 1;
    case kCommonLevel:
        return 2;
    default:
        throw CcExc_RoundSetWrongPriceLevel();
    }
}

CcRoundSet& CcRoundBase::GetSetForLevel(unsigned char level)
{
    // The caller may write through the returned reference, so digits cached earlier cannot be
    // relied on. The drop happens at this call only, so fetch the set again for a later change.
    dropCache();
    return m_sets.GetSet(level == 0 ? m_level : level);
}

const CcRoundSet& CcRoundBase::GetSetForLevel(unsigned char level) const
{
    return m_sets.GetSet(level == 0 ? m_level : level);
}

int CcRoundBase::GetRoundDigits(int code, unsigned char level) const
{
    // Runs before the set is chosen, so a wrong level throws even for a code read from the common
    // set.
    const int index = levelIndex(level);
    const bool common = fromCommonSet(code) || code == 1008 || code == 1009;
    // Turns the index back into a level: 0 becomes 1, 1 becomes 2, and 2 the common level.
    const CcRoundSet& set = common ? m_sets.GetSet(kCommonLevel) : m_sets.GetSet(index == 2 ? kCommonLevel : index + 1);
    const int* digits = set.find(code);
    if (!digits)
        throw CcExc_RoundSetOutOfRange();
    return *digits;
}

const CcRoundBase::Cache& CcRoundBase::cache() const
{
    if (m_cache.valid)
        return m_cache;
    const auto digitsOf = [](const CcRoundSet& set, int code) -> std::int8_t {
        const int* digits = set.find(code);
        if (!digits)
            return kMissing;
        // Counts that do not fit are looked up again when used.
        return *digits > -128 && *digits < 128 ? static_cast<std::int8_t>(*digits) : kMissing;
    };
    const CcRoundSet& common = m_sets.GetSet(kCommonLevel);
    const unsigned char levels[3] = {1, 2, kCommonLevel};
    for (int i = 0; i < 3; ++i) {
        const CcRoundSet& set = m_sets.GetSet(levels[i]);
        for (int c = 0; c < kCachedCodes; ++c) {
            const int code = kFirstCode + c;
            m_cache.levels[i].digits[c] = digitsOf(fromCommonSet(code) ? common : set, code);
        }
    }
    m_cache.switch1009 = digitsOf(common, 1009);
    // Set last, so an exception while filling leaves the table to be built again.
    m_cache.valid = true;
    return m_cache;
}

int CcRoundBase::digitsFor(int code, int index) const
{
    const int c = code - kFirstCode;
    if (c >= 0 && c < kCachedCodes) {
        const std::int8_t digits = cache().levels[index].digits[c];
        if (digits != kMissing)
            return digits;
    }
    // Reached for codes outside the table and for kMissing entries, so a code that is really
    // absent throws here and not while the table is built.
    const unsigned char level = index == 2 ? kCommonLevel : static_cast<unsigned char>(index + 1);
    const int* digits = m_sets.GetSet(fromCommonSet(code) ? kCommonLevel : level).find(code);
    if (!digits)
        throw CcExc_RoundSetOutOfRange();
    return *digits;
}

long double CcRoundBase::Round(long double value, short code, unsigned char level, bool force) const
{
    return RoundFast(value, code, level, force);
}

Str::CStr CcRoundBase::RoundToText(long double value, short code, unsigned char level, bool noGrouping,
                                   bool emptyZero) const
{
    // Looked up for every code, even those written with 20 digits below, so a wrong level or a
    // code without a count throws before any text is made.
    const int n = digitsFor(code, levelIndex(level));
    // Sets from ForPosition hold 0 for 1009, so there the value goes on without this forced
    // rounding. A common set lacking 1009 throws.
    if (GetRoundDigits(1009, kCommonLevel) == 1)
        value = Round(value, code, level, true);
    Str::CStr text;
    switch (code) {
    case 1001:
        text.SetFloat(value, 20, emptyZero ? Str::EmptyZero : 0u);
        break;
    case 1002:
    case 1012:
        text.SetFloat(value, 20, Str::EmptyZero);
        break;
    case 1003:
    case 1004:
    case 1014:
        // The only codes whose own digit count shapes the text: 1014 from ForPosition(1) is
        // written with n = 2.
        text.SetFloat(value, n, Str::EmptyZero | (noGrouping ? 0u : unsigned(Str::GroupDigits)));
        break;
    case 1005:
        text.SetFloat(value, 20, Str::EmptyZero | Str::EmptyOne);
        break;
    // A code that has a count but no case here gives the text as it was default-made.
    default:
        break;
    }
    return text;
}

} // namespace LocalSmetaCalculation
