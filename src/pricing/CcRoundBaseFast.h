#pragma once
// The body of CcRoundBase::Round, inline for the engine's own sources (built
// with its flags), so that a line's roundings call nothing on their usual path
// and the value stays in the FPU.

#include "pricing/CcRoundBase.h"
#include "pricing/RoundValueFast.h"

namespace LocalSmetaCalculation {

namespace round_detail {

inline constexpr unsigned char kCommonLevel = 100;

inline bool fromCommonSet(int code)
{
    return code == 1001 || code == 1005;
}

enum class Method { None, Significant, Decimals };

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

[[gnu::always_inline]] inline long double CcRoundBase::RoundFast(long double value, short code, unsigned char level,
                                                                 bool force) const
{
    // The usual path calls nothing, so the value stays in the FPU.
    const Cache& cached = m_cache.valid ? m_cache : cache();
    if (!force && !m_forceRound) {
        const int switchValue =
            cached.switch1009 != kMissing ? cached.switch1009 : GetRoundDigits(1009, round_detail::kCommonLevel);
        if (switchValue != 0)
            return value;
    }
    const unsigned char resolved = level == 0 ? m_level : level;
    const int index = resolved == 1                            ? 0
                      : resolved == 2                          ? 1
                      : resolved == round_detail::kCommonLevel ? 2
                                                               : levelIndex(resolved);
    const int c = code - kFirstCode;
    int n = c >= 0 && c < kCachedCodes ? cached.levels[index].digits[c] : kMissing;
    if (n == kMissing)
        n = digitsFor(code, index);
    switch (round_detail::methodOf(code)) {
    case round_detail::Method::Significant:
        return roundValueFast(value, n, true);
    case round_detail::Method::Decimals:
        return roundValueFast(value, n, false);
    case round_detail::Method::None:
        break;
    }
    return value;
}

} // namespace LocalSmetaCalculation
