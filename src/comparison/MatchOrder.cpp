/*
 * Searches back from the second-to-last character to the nearest dash, so a dash that ends the
 * code is never the one used.
 */
#include "comparison/MatchOrder.h"

std::optional<QString> VedZeroVariant(const QString& kod)
{
    if (kod.size() < 2)
        return std::nullopt;
    qsizetype p = kod.size() - 2;
    while (p >= 0 && kod[p] != u'-')
        --p;
    if (p < 0)
        return std::nullopt;
    if (kod[p + 1] == u'0')
        return QString(kod).remove(p + 1, 1);
    if (p == kod.size() - 2)
        return QString(kod).insert(p + 1, u'0');
    return std::nullopt;
}
