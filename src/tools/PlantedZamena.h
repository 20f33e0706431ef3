#pragma once
// The replacement history planted with the faults (--plant-faults, kind
// "G", without --zamena-history): one norm of three resources or more gets
// an operation for each case the history check finds, written into the empty
// ZEN\r_zamena.dbf. With M0..M5 materials its part does not hold and R the
// first of its resources in code order:
//   ID 1: "З" M0 1 -> M1 1                   (M1 is not in the part)
//   ID 2: "З" gone 1 -> M2 1                 (gone: the material removed from the base)
//   ID 3: "И" M3 1 -> M3 1                   (the chain leads M3 back to itself)
//   ID 4: "У" R 1                            (a deleted record: not examined)
//   ID 5: "И" M4 1 -> M4 2, "И" M4 2 -> M4 3 (two records, the second examined)
//   ID 6: "И" M5 --- -> M5 ---               ("---" reads 0)
// Without the option nothing here runs.

#include "schema/Schema.h"

#include <QList>
#include <QString>

namespace basegen {

struct Plan;

// The norm's index in Plan::positions; -1 when the plan has none.
int plantedZamenaNorm(const Plan& plan);
// Writes the history; the records written.
qint64 plantZamenaFaults(const QString& baseFolder, const QList<schema::Field>& layout, const Plan& plan);

} // namespace basegen
