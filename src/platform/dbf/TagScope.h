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

// Limits a table to the records of a key range for a while (SetRange over the
// active tag) and drops the range afterwards.
class KeyRangeScope {
public:
    KeyRangeScope(dbf::Table& table, const QList<QByteArray>& from, const QList<QByteArray>& to) : m_table(table)
    {
        m_table.SetRange(from, to);
    }
    ~KeyRangeScope()
    {
        try {
            m_table.CancelRange();
        } catch (const dbf::DbfError&) {
        }
    }
    KeyRangeScope(const KeyRangeScope&) = delete;
    KeyRangeScope& operator=(const KeyRangeScope&) = delete;

private:
    dbf::Table& m_table;
};
