#pragma once
// The stored key of a position of a generated base's plan, and the
// positions list stood on it.

#include "ground/TForm1.h"
#include "copypaste/KeyRows.h"
#include "platform/dbf/Table.h"
#include "tools/BasePlan.h"

#include <gtest/gtest.h>

namespace testing_support {

inline CopyPasteState::stTSTP_ID keyOfPlanned(const basegen::Position& p)
{
    return {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
}

// Stands the positions list on the base row of the key; its record number.
inline quint32 gotoListedKey(TForm1& form, const CopyPasteState::stTSTP_ID& key)
{
    dbf::Table& t = *form.O_POZ_Table;
    for (t.First(); !t.Eof(); t.Next())
        if (keyrows::HoldsKey(t, key) && t.FieldByName("ROST").AsString() == form.RowLetterFirst)
            return t.RecNo();
    ADD_FAILURE() << "key not listed";
    return 0;
}

} // namespace testing_support
