#pragma once
// The tag of a table of the base over its positions' key.

#include <QString>

namespace dbf {
class Table;
}

// A tag over TIP+SBOR+TABL+POZ (TSTP_IND first); empty when there is none.
QString PositionKeyTag(dbf::Table& t);
