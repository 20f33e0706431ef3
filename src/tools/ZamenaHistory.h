#pragma once
// A replacement history for a generated base (--zamena-history): chains of
// every status over the resources each norm really holds, written into the
// empty ZEN\r_zamena.dbf after the resource part. Without the option the
// table stays empty.

#include "schema/Schema.h"

#include <QList>
#include <QString>

namespace basegen {

// Per norm, in the order of the resource part, with R0, R1, R2 its first
// three resources:
//   chain 1: "З" R0 -> R1 (1 -> 1), then "И" R1 -> R1 (1 -> 2), further "И"
//            of R1 (2 -> 3, 3 -> 4, ...) while the total asks for more;
//   with three resources, chain 2: "У" R2 (1), chain 3: "Д" R2 (1);
//   with two or more, the last chain: one record R0 -> R0 of "Т", "О" or "Ы"
//   in turn from norm to norm.
// A norm of one resource gets chain 1 of "И" of R0 only. The numbers are
// those the history's own writer would give. `total` 0: five records a norm
// of three resources; otherwise about that many over the base (at least five
// a norm). Stamps, user and e-mail fixed. Answers the records written.
qint64 writeZamenaHistory(const QString& baseFolder, const QList<schema::Field>& layout, qint64 total);

} // namespace basegen
