#pragma once
// The file of a table of a base, found through the schema registry: the
// table's declared place under the base folder, every component that exists
// matched without regard to letter case.

#include "platform/base/NativePath.h"
#include "schema/Schema.h"

namespace testing_support {

// `folder`: a folder of this machine.
inline QString baseTable(const QString& folder, schema::TableId id)
{
    return NativePath::fromNative(folder).file(schema::table(id).place.path).str();
}

// `storedFolder`: the folder in stored form, as Install.PathNB holds it.
inline QString storedBaseTable(const QString& storedFolder, schema::TableId id)
{
    return NativePath::fromStored(storedFolder).file(schema::table(id).place.path).str();
}

} // namespace testing_support
