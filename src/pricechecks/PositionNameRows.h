#pragma once
// The own name rows of a position in o_poz.dbf rewritten with a new text:
// every field of the first row ("А") remembered, every row of the key
// deleted, then the text cut into pieces of the name field's width appended
// as rows "А", "Б", ... each carrying the remembered fields (KOD_NAIM given
// anew when asked). An empty text keeps one first row with an empty name, so
// the position is never lost. The name field is NAIM_W (Windows text) when
// the table has it, else NAIM (OEM), as the readers take it; a table with
// both gets the piece in each.
//
// The caller runs it under its write guard: a failure between the delete and
// the last append is put back by the guard.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace dbf {
class Table;
}

namespace PositionNameRows {

enum class Result { Written, NotFound, TooLong };

// positions: o_poz.dbf (any tag; TSTPR_IND is used and put back). key: the
// position as stored (parts of 3 bytes), rost ignored. kodNaim: the new
// dictionary code, nullopt to keep the remembered one. Nothing is written
// unless the answer is Written; TooLong: more than 64 rows would be needed.
Result Rewrite(dbf::Table& positions, const PositionKey& key, const QString& text,
               const std::optional<QByteArray>& kodNaim = std::nullopt);

} // namespace PositionNameRows
