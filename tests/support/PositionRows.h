#pragma once
// The rows of a position in a table file, found by their key as stored.

#include "core/TCommonDLL.h"
#include "platform/dbf/Table.h"

#include <functional>
#include <initializer_list>
#include <utility>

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

// Sets number fields of every row of the stored key in a table file to texts
// packed as the library packs them; an empty text leaves its field. The
// number of rows set.
inline int setPackedFields(const TCommonDLL& dll, const QString& path, const QByteArray& key,
                           std::initializer_list<std::pair<const char*, const char*>> values)
{
    return forEachRowOfKey(path, key, [&](dbf::Table& t) {
        t.Edit();
        for (const auto& [name, text] : values) {
            dbf::Field& f = t.FieldByName(QLatin1String(name));
            if (*text)
                f.SetAsString(dll.Upacks_u(QByteArray(text).leftJustified(2 * f.Size(), ' ')));
        }
        t.Post();
    });
}

} // namespace testing_support
