#include "core/SchemaTags.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "schema/Schema.h"

QList<dbf::IndexDef> declaredTagsOfFile(const QString& path, const schema::Table* table)
{
    QList<dbf::IndexDef> defs;
    if (!table)
        table = schema::tableForPath(path);
    if (!table || table->tags.isEmpty())
        return defs;
    dbf::Header header;
    try {
        header = dbf::readHeader(path);
    } catch (const dbf::DbfError&) {
        return defs;
    }
    QList<QByteArray> names;
    for (const dbf::FieldDef& f : header.fields)
        names.append(f.name.toLatin1());
    for (const schema::IndexTag& tag : schema::tagsFor(*table, names))
        defs.append({QString::fromLatin1(tag.name), QString::fromLatin1(tag.expression)});
    return defs;
}

void installSchemaTagProvider()
{
    dbf::setDefaultTagProvider([](const QString& path) { return declaredTagsOfFile(path); });
}
