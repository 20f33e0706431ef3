#pragma once
// Key values of the contents and positions tables: identifiers as read lose
// their trailing blanks; a key given to a tag is as wide as its field, so it
// compares whole and not as a prefix.

#include "core/WString.h"
#include "platform/dbf/Table.h"

#include <QByteArray>

namespace kniga {

inline QByteArray chopBlanks(QByteArray b)
{
    while (b.endsWith(' '))
        b.chop(1);
    return b;
}

inline QByteArray fieldKey(dbf::Table& table, const char* field, const QByteArray& value)
{
    return WString::PadRight(value, table.FieldByName(field).Def().width);
}

} // namespace kniga
