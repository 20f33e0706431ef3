#pragma once
// The stored key of a position of a generated base's plan, and the
// positions list stood on it.

#include "copypaste/KeyRows.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "tools/BasePlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace testing_support {

inline CopyPasteState::stTSTP_ID keyOfPlanned(const basegen::Position& p)
{
    return {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
}

// The norms of a collection of the plan with a resource part of more than
// one resource and a composition of their own.
inline std::vector<const basegen::Position*> normsWithParts(const basegen::Plan& plan, int collection)
{
    std::vector<const basegen::Position*> out;
    const basegen::Collection& c = plan.collections.at(collection);
    for (const basegen::Position& p : plan.positions)
        if (p.key.left(4) == c.tip + c.sbor && p.role == basegen::Role::Norm && p.resources > 1 && p.normComposition)
            out.push_back(&p);
    return out;
}

// The collection of the plan with the most such norms.
inline int collectionWithMostNorms(const basegen::Plan& plan)
{
    int best = 0;
    size_t most = 0;
    for (int i = 0; i < plan.collections.size(); ++i)
        if (const size_t n = normsWithParts(plan, i).size(); n > most) {
            most = n;
            best = i;
        }
    return best;
}

// Stands the positions list on the base row of the key; its record number.
inline quint32 gotoListedKey(TForm1& form, const CopyPasteState::stTSTP_ID& key)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    dbf::Table& t = *state.O_POZ_Table;
    for (t.First(); !t.Eof(); t.Next())
        if (keyrows::HoldsKey(t, key) && t.FieldByName("ROST").AsString() == state.RowLetterFirst)
            return t.RecNo();
    ADD_FAILURE() << "key not listed";
    return 0;
}

} // namespace testing_support
