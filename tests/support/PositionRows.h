#pragma once
// The rows of a position in a table file, found by their key as stored.

#include "platform/dbf/Table.h"

#include <functional>

namespace testing_support {

// TIP SBOR TABL POZ of the current row, each part padded to its width.
inline QByteArray storedKeyOf(dbf::Table& t)
{
    return t.FieldByName(u"TIP").AsString().leftJustified(1, ' ') +
           t.FieldByName(u"SBOR").AsString().leftJustified(3, ' ') +
           t.FieldByName(u"TABL").AsString().leftJustified(3, ' ') +
           t.FieldByName(u"POZ").AsString().leftJustified(3, ' ');
}

// Calls `visit` on every row of the file whose stored key is `key`, in record
// order; the number of rows visited.
inline int forEachRowOfKey(const QString& path, const QByteArray& key, const std::function<void(dbf::Table&)>& visit)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    int found = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (storedKeyOf(t) != key)
            continue;
        visit(t);
        ++found;
    }
    t.Close();
    return found;
}

} // namespace testing_support
