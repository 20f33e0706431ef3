#pragma once
// The largest collections of unit rates of a positions table, the largest
// first, until they hold the rates wanted, and their table nodes in key
// order, whole tables until those hold the rates wanted (the large base's
// largest collection is one of 5,165 materials; its collections of rates
// are smaller).

#include "core/WResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace bench_support {

struct RateTables {
    QSet<QByteArray> collections;  // TIP + SBOR as stored
    int rates = 0;                 // the base rows of the collections taken
    std::vector<QByteArray> nodes; // the table nodes (DED) in key order
    int nodeRates = 0;             // the base rows of the nodes taken
};

// Leaves the table on its tag TSTPR_IND.
inline RateTables largestRateTables(dbf::Table& positions, const QByteArray& baseRowLetter, int wanted)
{
    RateTables out;
    QHash<QByteArray, int> counts;
    for (positions.First(); !positions.Eof(); positions.Next())
        if (positions.FieldByName("ROST").Bytes() == QByteArrayView(baseRowLetter) &&
            WResurs::IsKodGroupE(CodePage::fromOem(positions.FieldByName("TIP").AsString())))
            ++counts[positions.FieldByName("TIP").AsString() + positions.FieldByName("SBOR").AsString()];
    std::vector<std::pair<int, QByteArray>> bySize;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        bySize.push_back({it.value(), it.key()});
    std::sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, key] : bySize) {
        if (out.rates >= wanted)
            break;
        out.collections.insert(key);
        out.rates += count;
    }
    positions.SetIndexName(QStringLiteral("TSTPR_IND"));
    QSet<QByteArray> seen;
    for (positions.First(); !positions.Eof(); positions.Next()) {
        if (positions.FieldByName("ROST").Bytes() != QByteArrayView(baseRowLetter) ||
            !out.collections.contains(positions.FieldByName("TIP").AsString() +
                                      positions.FieldByName("SBOR").AsString()))
            continue;
        const QByteArray ded = positions.FieldByName("DED").AsString();
        if (ded.trimmed().isEmpty())
            continue;
        if (!seen.contains(ded)) {
            if (out.nodeRates >= wanted)
                break;
            seen.insert(ded);
            out.nodes.push_back(ded);
        }
        ++out.nodeRates;
    }
    return out;
}

} // namespace bench_support
