#pragma once
// Writes of a record that leave no edit or append pending when they fail, so
// that no later move of the cursor posts it outside the write guard that put
// the table back.

#include "platform/dbf/Table.h"

// Posts the edit or append of a table; a failed post cancels it before the
// failure goes on.
inline void PostOrCancel(dbf::Table& table)
{
    try {
        table.Post();
    } catch (...) {
        if (table.State() == dbf::DataSetState::Edit || table.State() == dbf::DataSetState::Insert)
            table.Cancel();
        throw;
    }
}

namespace dbf {

// Calls write; when it throws, an edit or append it left pending on the table
// is cancelled and the exception passes on.
template <class F> void cancelPendingOnFailure(Table& table, F&& write)
{
    try {
        write();
    } catch (...) {
        if (table.State() != DataSetState::Browse)
            table.Cancel();
        throw;
    }
}

} // namespace dbf
