#pragma once
// Makes a tag of a table the active one for a while and puts the previous
// one back (a failure then is let go: the table stays usable).

#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <QString>

class TagScope {
public:
    TagScope(dbf::Table& table, const QString& tag) : m_table(table), m_saved(table.IndexName())
    {
        if (m_saved != tag)
            m_table.SetIndexName(tag);
    }
    ~TagScope()
    {
        try {
            if (m_table.IndexName() != m_saved)
                m_table.SetIndexName(m_saved);
        } catch (const dbf::DbfError&) {
        }
    }
    TagScope(const TagScope&) = delete;
    TagScope& operator=(const TagScope&) = delete;

private:
    dbf::Table& m_table;
    QString m_saved;
};
