#pragma once
// Key values of the contents and positions tables: identifiers as read lose
// their trailing blanks; a key given to a tag is as wide as its field, so it
// compares whole and not as a prefix. IndexSwitch sets a tag for one read.

#include "core/WString.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QString>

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

// Sets an index for the span of a walk and puts the previous one back.
class IndexSwitch {
public:
    IndexSwitch(dbf::Table& t, const QString& name) : m_table(t), m_previous(t.IndexName())
    {
        if (m_previous != name)
            t.SetIndexName(name);
    }
    ~IndexSwitch()
    {
        try {
            if (m_table.IndexName() != m_previous)
                m_table.SetIndexName(m_previous);
        } catch (const dbf::DbfError&) {
        }
    }
    IndexSwitch(const IndexSwitch&) = delete;
    IndexSwitch& operator=(const IndexSwitch&) = delete;

private:
    dbf::Table& m_table;
    QString m_previous;
};

} // namespace kniga
