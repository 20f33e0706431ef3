#pragma once
// Rounding sets and the rounding of the engine's amounts.
//
// 1. A rounding code names the kind of amount; its digit count comes from the
//    set of a price level (1, 2) or from the common set (level 100).
//    Round and RoundToText look codes 1001 and 1005 up in the common set and
//    every other code in the set of the level; GetRoundDigits also takes
//    1008 and 1009 from the common set.
// 2. Code 1009 of the common set is the rounding switch: 0, every step rounds;
//    anything else, Round leaves values as they are unless forced (by its
//    argument or the object's flag); 1 also makes RoundToText round first.
// 3. Round reads the digit counts from a per-level cache, made again after
//    SetRoundSets, Clear and every writable GetSet/GetSetForLevel (the caller
//    may change the set through the reference it gets). Not for concurrent
//    use on one object; separate objects are independent.
// 4. A missing code throws CcExc_RoundSetOutOfRange; a level other than 0
//    (the current level), 1, 2 or 100 throws CcExc_RoundSetWrongPriceLevel.

#include "core/CStr.h"
#include "core/CtFlatValues.h"

#include <array>
#include <cstdint>

namespace LocalSmetaCalculation {

struct CcRoundSetMissing {
    [[noreturn]] static int Default();
};

// Rounding code -> digit count; reading a missing code throws.
class CcRoundSet : public CtFlatValues<int, int, CcRoundSetMissing, 16> {};

class CcRoundSets {
public:
    virtual ~CcRoundSets() = default;

    // Level 1, 2 or 100 (the common set).
    CcRoundSet& GetSet(unsigned char level);
    const CcRoundSet& GetSet(unsigned char level) const;
    // All three sets hold at least one code.
    bool HasRoundSets() const;
    // The sets of a position's pricing: 8 places everywhere but the line
    // totals (1014), which take 2 places unless the rounding variant is 0.
    static CcRoundSets ForPosition(int roundingVariant);

private:
    CcRoundSet m_level1;
    CcRoundSet m_level2;
    CcRoundSet m_common;
};

// The last amount one place of the calculation rounded, and its result: an
// amount asked again with the same digits is answered without the steps (a
// line priced for another region rounds its consumption again).
// Packed: a line keeps several (34 bytes each, not 48).
struct [[gnu::packed]] CcRoundMemo {
    long double from = 0;
    long double to = 0;
    std::int8_t digits = -128; // none yet
    bool significant = false;
};

// A code's rounding at a level, looked up once for several amounts:
// whether it rounds, to how many digits and whether they are significant.
struct CcRoundRule {
    bool rounds = false;
    bool significant = false;
    int digits = 0;
};

class CcRoundBase {
public:
    CcRoundBase();
    CcRoundBase(const CcRoundBase& other);
    CcRoundBase& operator=(const CcRoundBase& other);
    virtual ~CcRoundBase() = default;

    // Reset, then empties the three sets.
    virtual void Clear();
    virtual void SetRoundSets(const CcRoundSets& sets);
    // Price level 1, forced rounding off.
    virtual void Reset();

    const CcRoundSets& GetRoundSets() const { return m_sets; }
    CcRoundSet& GetSetForLevel(unsigned char level);
    const CcRoundSet& GetSetForLevel(unsigned char level) const;
    int GetRoundDigits(int code, unsigned char level) const;
    bool HasRoundSets() const { return m_sets.HasRoundSets(); }

    unsigned char GetPriceLevel() const { return m_level; }
    void SetPriceLevel(unsigned char level) { m_level = level; }
    bool GetForceRound() const { return m_forceRound; }
    void SetForceRound(bool force) { m_forceRound = force; }

    long double Round(long double value, short code, unsigned char level, bool force = false) const;
    // Round inline, for the engine's own sources (defined in CcRoundBaseFast.h);
    // with a memo, the memo's result when it holds the same amount and digits.
    long double RoundFast(long double value, short code, unsigned char level, bool force) const;
    long double RoundFast(long double value, short code, unsigned char level, bool force, CcRoundMemo& memo) const;
    // The rule RoundFast would take; throws where it would.
    CcRoundRule RuleFast(short code, unsigned char level, bool force) const;
    static long double RoundBy(const CcRoundRule& rule, long double value);
    static long double RoundBy(const CcRoundRule& rule, long double value, CcRoundMemo& memo);
    // Changes whenever the digit counts Round reads may have changed (a
    // number no other rounding object has had).
    std::uint64_t Generation() const { return m_generation; }
    Str::CStr RoundToText(long double value, short code, unsigned char level, bool noGrouping = false,
                          bool emptyZero = false) const;

private:
    // Codes 1001..1016 by level 1, 2 and 100: the digit count Round uses, or
    // kMissing; and code 1009 of the common set.
    static constexpr int kFirstCode = 1001;
    static constexpr int kCachedCodes = 16;
    static constexpr std::int8_t kMissing = -128;
    struct LevelDigits {
        std::array<std::int8_t, kCachedCodes> digits;
    };
    struct Cache {
        bool valid = false;
        std::int8_t switch1009 = kMissing;
        std::array<LevelDigits, 3> levels;
    };

    // 0 level 1, 1 level 2, 2 the common set; throws for any other level.
    int levelIndex(unsigned char level) const;
    // Steps 1 and 2 of Round: false when the value stays as it is, else the
    // digit count and whether they are significant digits.
    bool roundingOf(short code, unsigned char level, bool force, int& digits, bool& significant) const;
    // Step 2 of Round: the digit count of the code for the level.
    int digitsFor(int code, int index) const;
    const Cache& cache() const;
    void dropCache()
    {
        m_cache.valid = false;
        m_generation = nextGeneration();
    }
    static std::uint64_t nextGeneration();

    CcRoundSets m_sets;
    unsigned char m_level = 1;
    bool m_forceRound = false;
    mutable Cache m_cache;
    std::uint64_t m_generation = nextGeneration();
};

// The rules of the codes 1001..1016 at one level of one rounding object,
// each looked up once while the object's sets, level and forcing stay as
// they were; other codes are looked up each time.
class CcRoundRules {
public:
    CcRoundRule Get(const CcRoundBase& from, unsigned char level, short code);
    // Get of several codes 1001..1016 of one object and level: Hold once,
    // then Held for each code.
    void Hold(const CcRoundBase& from, unsigned char level);
    CcRoundRule Held(const CcRoundBase& from, unsigned char level, short code);

private:
    static constexpr int kFirstCode = 1001;
    static constexpr int kCodes = 16;
    const CcRoundBase* m_from = nullptr;
    std::uint64_t m_generation = 0;
    unsigned char m_level = 0;
    unsigned char m_fromLevel = 0;
    bool m_force = false;
    std::uint16_t m_known = 0;
    std::array<CcRoundRule, kCodes> m_rules{};
};

} // namespace LocalSmetaCalculation
