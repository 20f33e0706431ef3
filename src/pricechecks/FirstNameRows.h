#pragma once
// The first name rows (growth letter 0) of o_poz.dbf of the open base,
// walked under a progress line the user may cancel.

#include "domain/PositionKey.h"

#include <QString>

#include <functional>

class TForm1;
namespace dbf {
class Table;
}

namespace FirstNameRows {

// index: the tag to walk in, empty for record order. visit gets each row's
// key (parts of 3 bytes) with the table standing on the row. False when the
// table does not open, on a cancel (cancelled set) or on a failed read (the
// user told).
bool Walk(TForm1& form, const QString& index, const QString& caption, bool& cancelled,
          const std::function<void(const PositionKey& key, dbf::Table& positions)>& visit);

} // namespace FirstNameRows
