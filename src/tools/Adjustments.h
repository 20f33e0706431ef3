#pragma once
// The base adjustments of a generated base: Popravki\Obp.dbf (codes "П-1",
// "П-2", ..., names, notes, order numbers 1, 2, ...) and Popravki\Dbp.dbf
// (their ranges over norms of the plan: in turn a whole collection, a whole
// table and a single norm; the bound of a part left open is 0x01 bytes below
// and 0xFF above, as the editor's driver writes them), with the parts of their
// bodies: every fifth an overhead rate, every second a material replaced by
// another (Rbp.dbf, formula "*1.n", C1 the base's price), every third accrual
// 1 at 1.15 (Nbp.dbf), every fourth price cell 1 (Cbp.dbf).

#include <QString>

namespace basegen {

struct Plan;

// `ranges` ranges an adjustment, from the seed.
void writeAdjustments(const QString& baseFolder, const Plan& plan, int count, int ranges, quint64 seed,
                      bool withOptional);

} // namespace basegen
