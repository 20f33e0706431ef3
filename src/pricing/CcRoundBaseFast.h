/*
 * Turns a rounding code and a price level into a rule and applies that rule to an amount.
 * RoundFast asks RuleFast for the rule, which roundingOf fills from the object's digit cache, and
 * hands it to RoundBy. CcRoundRules stores such rules between calls: Hold drops them when the
 * object, its generation, a level or the forcing has changed, so it must run before Held.
 */
#pragma once
// The body of CcRoundBase::Round, inline for the engine's own sources (built
// with its flags), so that a line's roundings call nothing on their usual path
// and the value stays in the FPU.

#include "core/Rounding.h"
#include "pricing/CcRoundBase.h"

namespace LocalSmetaCalculation {

namespace round_detail {

inline constexpr unsigned char kCommonLevel = 100;

inline bool fromCommonSet(int code)
{
    return code == 1001 || code == 1005;
}

enum class Method { None, Significant, Decimals };

// A code outside both groups, such as 1009, has no method, so roundingOf leaves its value as it is
// even when rounding is forced.
inline Method methodOf(int code)
{
    switch (code) {
    case 1001:
    case 1002:
    case 1012:
        return Method::Significant;
    case 1003:
    case 1004:
    case 1005:
    case 1014:
        return Method::Decimals;
    default:
        return Method::None;
    }
}

} // namespace round_detail

[[gnu::always_inline]] inline bool CcRoundBase::roundingOf(short code, unsigned char level, bool force, int& digits,
                                                           bool& significant) const
{
    // The usual path calls nothing, so the value stays in the FPU.
    const Cache& cached = m_cache.valid ? m_cache : cache();
    // Forcing, by the argument or the object's flag, skips the switch altogether. Otherwise a
    // cached kMissing goes to GetRoundDigits, so that -128 is not itself read as a switch value.
    if (!force && !m_forceRound) {
        const int switchValue =
            cached.switch1009 != kMissing ? cached.switch1009 : GetRoundDigits(1009, round_detail::kCommonLevel);
        if (switchValue != 0)
            return false;
    }
    const unsigned char resolved = level == 0 ? m_level : level;
    const int index = resolved == 1                            ? 0
                      : resolved == 2                          ? 1
                      : resolved == round_detail::kCommonLevel ? 2
                                                               : levelIndex(resolved);
    // Code 1014 at level 2 gives c = 13 and index 1, so levels[1].digits[13] is read. A code
    // outside 1001..1016 must not index the array and goes to digitsFor instead.
    const int c = code - kFirstCode;
    int n = c >= 0 && c < kCachedCodes ? cached.levels[index].digits[c] : kMissing;
    if (n == kMissing)
        n = digitsFor(code, index);
    switch (round_detail::methodOf(code)) {
    case round_detail::Method::Significant:
        digits = n;
        significant = true;
        return true;
    case round_detail::Method::Decimals:
        digits = n;
        significant = false;
        return true;
    case round_detail::Method::None:
        break;
    }
    return false;
}

[[gnu::always_inline]] inline CcRoundRule CcRoundBase::RuleFast(short code, unsigned char level, bool force) const
{
    CcRoundRule rule;
    rule.rounds = roundingOf(code, level, force, rule.digits, rule.significant);
    return rule;
}

[[gnu::always_inline]] inline long double CcRoundBase::RoundBy(const CcRoundRule& rule, long double value)
{
    return rule.rounds ? rounding::RoundValue(value, rule.digits, rule.significant) : value;
}

[[gnu::always_inline]] inline long double CcRoundBase::RoundBy(const CcRoundRule& rule, long double value,
                                                               CcRoundMemo& memo)
{
    const int n = rule.digits;
    // Equal amounts differ in their bits only as +0 and -0, which round alike
    // to any digit count the steps take (outside it a value stays as it is).
    if (!rule.rounds || n < 0 || n > 17)
        return value;
    // A fresh memo has digits -128, which n, 0 to 17 at this point, cannot equal, so its initial
    // zeros are not taken for a result.
    if (memo.digits == n && memo.significant == rule.significant && memo.from == value)
        return memo.to;
    const long double rounded = rounding::RoundValue(value, n, rule.significant);
    memo.from = value;
    memo.to = rounded;
    memo.digits = static_cast<std::int8_t>(n);
    memo.significant = rule.significant;
    return rounded;
}

[[gnu::always_inline]] inline long double CcRoundBase::RoundFast(long double value, short code, unsigned char level,
                                                                 bool force) const
{
    return RoundBy(RuleFast(code, level, force), value);
}

[[gnu::always_inline]] inline long double CcRoundBase::RoundFast(long double value, short code, unsigned char level,
                                                                 bool force, CcRoundMemo& memo) const
{
    return RoundBy(RuleFast(code, level, force), value, memo);
}

[[gnu::always_inline]] inline void CcRoundRules::Hold(const CcRoundBase& from, unsigned char level)
{
    // The object's price level and forcing are compared apart from the generation because
    // SetPriceLevel and SetForceRound do not change it. The generation also tells a new object
    // from an earlier one at the same address.
    if (m_from != &from || m_generation != from.Generation() || m_level != level ||
        m_fromLevel != from.GetPriceLevel() || m_force != from.GetForceRound()) {
        m_from = &from;
        m_generation = from.Generation();
        m_level = level;
        m_fromLevel = from.GetPriceLevel();
        m_force = from.GetForceRound();
        m_known = 0;
    }
}

[[gnu::always_inline]] inline CcRoundRule CcRoundRules::Held(const CcRoundBase& from, unsigned char level, short code)
{
    const int c = code - kFirstCode;
    // Code 1005 gives c = 4 and bit 0x10. Get checks the range before it comes here; a direct
    // caller must pass a code in 1001..1016.
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << c);
    if (!(m_known & bit)) {
        // The bit is set after the lookup, so a lookup that throws is tried again next time. The
        // object's own forcing flag still counts, although false is passed.
        m_rules[c] = from.RuleFast(code, level, false);
        m_known |= bit;
    }
    return m_rules[c];
}

[[gnu::always_inline]] inline CcRoundRule CcRoundRules::Get(const CcRoundBase& from, unsigned char level, short code)
{
    const int c = code - kFirstCode;
    if (c < 0 || c >= kCodes)
        return from.RuleFast(code, level, false);
    Hold(from, level);
    return Held(from, level, code);
}

} // namespace LocalSmetaCalculation
