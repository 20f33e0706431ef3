#pragma once
// The tags a table gets when it is opened without an index file come from the
// schema registry: installSchemaTagProvider() hands them to the dBASE engine.
// The program calls it once at start-up; tools and tests that open bases
// through the engine call it too.

#include "platform/dbf/Table.h"

#include <QList>
#include <QString>

namespace schema {
struct Table;
}

void installSchemaTagProvider();

// The declared tags of a file for the fields its header has: those of
// `table`, or of the table the path names when it is null. Empty when the
// header cannot be read (the open reports the file itself) or nothing is
// declared.
QList<dbf::IndexDef> declaredTagsOfFile(const QString& path, const schema::Table* table = nullptr);
