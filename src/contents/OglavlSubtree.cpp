#include "contents/OglavlSubtree.h"

#include "contents/ContentsKeys.h"
#include "core/ContinuedName.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

#include <vector>

namespace {

void deleteRowsOf(dbf::Table& contents, const QByteArray& id)
{
    contents.SetIndexName(QStringLiteral("ID_IND"));
    const QByteArray key = kniga::fieldKey(contents, "ID", id);
    contents.SetRange({key}, {key});
    contents.First();
    while (!contents.Eof())
        contents.Delete(); // the next row of the range becomes current
    contents.CancelRange();
}

} // namespace

bool OglavlSubtree::DeleteOglavlSubtree(dbf::Table& positions, dbf::Table& contents, const QByteArray& id,
                                        const PositionDeleter& deletePosition)
{
    std::vector<QByteArray> children;
    contents.SetIndexName(QStringLiteral("DEDR_IND"));
    const QByteArray key = kniga::fieldKey(contents, "DED", id);
    contents.SetRange({key, growth::Letter(0)}, {key, growth::Letter(0)});
    for (contents.First(); !contents.Eof(); contents.Next())
        if (QByteArray child = kniga::chopBlanks(contents.FieldByName("ID").AsString()); !child.isEmpty())
            children.push_back(std::move(child));
    contents.CancelRange();
    // Each child's subtree first: its positions go after those of the nodes
    // below it, its rows with them.
    for (const QByteArray& child : children)
        if (child != kniga::chopBlanks(id)) // a node its own child would never end
            DeleteOglavlSubtree(positions, contents, child, deletePosition);
    DeleteOglavlNodePositions(positions, id, deletePosition);
    deleteRowsOf(contents, id);
    return true;
}

bool OglavlSubtree::DeleteOglavlNodePositions(dbf::Table& positions, const QByteArray& id,
                                              const PositionDeleter& deletePosition)
{
    std::vector<PositionKey> keys;
    {
        TagScope tag(positions, QStringLiteral("DEDR_IND"));
        const QByteArray key = kniga::fieldKey(positions, "DED", id);
        positions.SetRange({key, growth::Letter(0)}, {key, growth::Letter(0)});
        for (positions.First(); !positions.Eof(); positions.Next())
            keys.push_back({positions.FieldByName("TIP").AsString(), positions.FieldByName("SBOR").AsString(),
                            positions.FieldByName("TABL").AsString(), positions.FieldByName("POZ").AsString()});
        positions.CancelRange();
    }
    // Collected first: the deleter takes the rows the range stood on.
    for (const auto& k : keys)
        deletePosition(k);
    return true;
}
