#pragma once
// A table of the open base opened on a tag for one command.

#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "schema/Schema.h"

#include <QString>

// Null (after the table layer's box) when it cannot be opened.
inline WDbfFile::TablePtr openBaseTable(const OpenBase& base, schema::TableId id, const QString& index)
{
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    o.index = index;
    if (!OpenBase::OpenFile(t, base.File(id).str(), o))
        return nullptr;
    return t;
}
