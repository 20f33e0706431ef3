#pragma once
// The two routines of the contents' position list that the binding commands
// use without showing the list: binding one position's rows to a contents
// node and unbinding a position.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

namespace dbf {
class Table;
}

namespace TViewIDPositionOps {

// DED := id in every row of the position (ROST "А" ... "я") through a range
// on the cursor's active index, which must lead with TIP+SBOR+TABL+POZ+ROST.
// The range is cancelled after. Throws what the engine throws.
void SetPositionRange(dbf::Table& positions, const PositionKey& key, const QByteArray& id);

// DED emptied in every row of the position in ZEN\o_poz.dbf of the base
// folder (stored form), whatever its ROST; the values go into the statement
// through the escaping helper. The rows changed; -1 when the statement
// failed (the SQL error dialog has said why).
qint64 UnbindPosition(const QString& baseFolder, const PositionKey& key);

} // namespace TViewIDPositionOps
