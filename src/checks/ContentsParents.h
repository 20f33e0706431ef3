#pragma once
// The walk up the parent links of a contents node (ZEN\n_tabl.dbf on
// IDR_IND, first rows only). It ends at the top of the contents (a category
// key, or a short identifier without a record), at a broken link, at a node
// that is its own parent, or at a node it has seen before: a longer cycle.

#include <QByteArray>
#include <QString>

#include <vector>

namespace dbf {
class Table;
}

struct ParentChain {
    enum Result { Broken = 0, Top = 1, Self = -1, Cycle = -2 };
    Result result = Top;
    // Broken: the name of the last node found (empty when the first
    // identifier has no record); Self: the node that names itself; Cycle: the
    // name of the node where it came back.
    QString name;
    // Cycle: the identifiers of the nodes on it, smallest first (one cycle
    // reached from any of its nodes or from below gives the same list).
    std::vector<QByteArray> cycle;
};

// From `id` (blanks at its end ignored) up. `first` is the first-row letter
// (OEM). Moves the table's cursor and sets IDR_IND on it.
ParentChain WalkParents(dbf::Table& contents, const QByteArray& id, const QByteArray& first);
