#pragma once
// The positions a positions table (o_poz) holds, read in the table's order.

#include "domain/KeyParts.h"
#include "domain/PositionKey.h"
#include "platform/dbf/Table.h"

#include <vector>

// The keys of the rows of growth letter `row` (each position's first row),
// the collection, table and position brought to three bytes; with `tip`
// only those of that type letter.
inline std::vector<PositionKey> RowKeys(dbf::Table& positions, const QByteArray& row, const QByteArray& tip = {})
{
    std::vector<PositionKey> keys;
    const dbf::Field& t = positions.FieldByName("TIP");
    const dbf::Field& sbor = positions.FieldByName("SBOR");
    const dbf::Field& tabl = positions.FieldByName("TABL");
    const dbf::Field& poz = positions.FieldByName("POZ");
    const dbf::Field& rost = positions.FieldByName("ROST");
    for (positions.First(); !positions.Eof(); positions.Next())
        if ((tip.isEmpty() || t.AsString() == tip) && rost.AsString() == row)
            keys.emplace_back(t.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()),
                              KeyPart3(poz.AsString()));
    return keys;
}
