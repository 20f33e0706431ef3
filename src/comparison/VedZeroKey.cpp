/*
 * Forms the variant text first and splits it into key parts second; a failure at either step gives
 * nullopt, so half-filled parts never reach the caller.
 */
#include "comparison/VedZeroKey.h"

#include "comparison/MatchOrder.h"
#include "core/WNormBaseInfo.h"

std::optional<ClGetKod::Parts> ChangeVedZeroInKod(const ClGetKod& codes, const QString& kod, const QString& baseType)
{
    if (!WNormBaseInfo::IsGesn(baseType) || kod.isEmpty())
        return std::nullopt;
    const std::optional<QString> variant = VedZeroVariant(kod);
    if (!variant)
        return std::nullopt;
    ClGetKod::Parts parts;
    if (!codes.SplitKod(*variant, 'G', false, parts))
        return std::nullopt;
    return parts;
}
