#pragma once
// Writes of a record that leave no edit or append pending when they fail, so
// that no later move of the cursor posts it outside the write guard that put
// the table back.

#include "platform/dbf/Table.h"

namespace dbf {

// Calls write; when it throws, an edit or append it left pending on the table
// is cancelled and the exception passes on.
template <class F> void cancelPendingOnFailure(Table& table, F&& write)
{
    try {
        write();
    } catch (...) {
        if (table.State() == DataSetState::Edit || table.State() == DataSetState::Insert)
            table.Cancel();
        throw;
    }
}

} // namespace dbf

// Posts the edit or append of a table; a failed post cancels it before the
// failure goes on.
inline void PostOrCancel(dbf::Table& table)
{
    dbf::cancelPendingOnFailure(table, [&table] { table.Post(); });
}
