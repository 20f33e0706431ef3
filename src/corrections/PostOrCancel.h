#pragma once
// Posts the edit or append of one of the catalogue's open tables; when the
// post fails the edit is cancelled before the failure goes on, so that no
// later move of the same handle posts the record outside the guard that put
// the table back.

#include "platform/dbf/Table.h"

namespace corrections {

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

} // namespace corrections
