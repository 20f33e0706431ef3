#pragma once
// Stored cost components of rates taken from a file of priced rates (the
// golden files of tests/pricing/golden/): each line "<code> <region> second
// 0=<v> 1=<v> ..." gives C1..C5 of that rate in that region as its resource
// part prices them (the accounted lines). Other lines are skipped.

#include <QString>

#include <array>
#include <map>
#include <utility>

namespace basegen {

// C1..C5 by (printable code, region code).
using StoredPrices = std::map<std::pair<QString, QString>, std::array<double, 5>>;

// The rows of a file. Throws std::runtime_error when it cannot be read or a
// "second" line lacks a component 1 to 5.
StoredPrices readStoredPrices(const QString& path);

} // namespace basegen
