#pragma once
// Deleting a contents node with its whole subtree and the positions bound to
// any node of it. The position deleter is the caller's (the deletion of
// positions lies above the contents book); everything runs inside the
// caller's write guard and throws what the engine throws.

#include "domain/PositionKey.h"

#include <QByteArray>

#include <functional>

namespace dbf {
class Table;
}

namespace OglavlSubtree {

// Deletes one whole position (every row of its key, and what belongs to it).
using PositionDeleter = std::function<void(const PositionKey& key)>;

// The subtrees of the children first (deepest nodes' positions first),
// then the node's positions and rows. The contents table is left on ID_IND.
bool DeleteOglavlSubtree(dbf::Table& positions, dbf::Table& contents, const QByteArray& id,
                         const PositionDeleter& deletePosition);
// The positions whose main row is bound to the node, in DEDR_IND order;
// positions keeps its active tag.
bool DeleteOglavlNodePositions(dbf::Table& positions, const QByteArray& id, const PositionDeleter& deletePosition);

} // namespace OglavlSubtree
