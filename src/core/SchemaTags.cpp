#include "core/SchemaTags.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "schema/Schema.h"

namespace {

QList<dbf::IndexDef> declaredTags(const QString& path)
{
    QList<dbf::IndexDef> defs;
    dbf::Header header;
    try {
        header = dbf::readHeader(path);
    } catch (const dbf::DbfError&) {
        return defs; // the open that asked reports the file itself
    }
    QList<QByteArray> names;
    for (const dbf::FieldDef& f : header.fields)
        names.append(f.name.toLatin1());
    for (const schema::IndexTag& tag : schema::tagsForFile(path, names))
        defs.append({QString::fromLatin1(tag.name), QString::fromLatin1(tag.expression)});
    return defs;
}

} // namespace

void installSchemaTagProvider()
{
    dbf::setDefaultTagProvider(declaredTags);
}
