#pragma once
// Posts the edit or append of a table; when the post fails the edit is
// cancelled before the failure goes on, so that no later move of the cursor
// posts it outside the write guard that put the table back.

#include "platform/dbf/Table.h"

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
