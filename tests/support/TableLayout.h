#pragma once
// A table's layout changed on disk before a base opens: the fields of its
// header, and the table rewritten without one of them.

#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>
#include <QList>
#include <QString>

namespace testing_support {

inline QList<dbf::FieldDef> fieldDefsOf(const QString& path)
{
    dbf::Table t;
    t.SetDatabaseName(QFileInfo(path).absolutePath());
    t.SetTableName(QFileInfo(path).fileName());
    t.Open();
    const QList<dbf::FieldDef> defs = t.FieldDefs();
    t.Close();
    return defs;
}

// Every record keeps its other fields' values.
inline void dropField(const QString& path, const QString& name)
{
    const QList<dbf::FieldDef> defs = fieldDefsOf(path);
    QList<dbf::RestructField> fields;
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i].name != name)
            fields << dbf::RestructField{defs[i], i};
    dbf::restructureTable(path, fields);
}

} // namespace testing_support
