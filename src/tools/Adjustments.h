#pragma once
// The base adjustments of a generated base: Popravki\Obp.dbf (codes "П-1",
// "П-2", ..., names, notes, order numbers 1, 2, ...) and Popravki\Dbp.dbf
// (their ranges over norms of the plan: in turn a whole collection, a whole
// table and a single norm; the bound of a part left open is 0x01 bytes below
// and 0xFF above, as the editor's driver writes them).

#include <QString>

namespace basegen {

struct Plan;

// `ranges` ranges an adjustment, from the seed.
void writeAdjustments(const QString& baseFolder, const Plan& plan, int count, int ranges, quint64 seed,
                      bool withOptional);

} // namespace basegen
