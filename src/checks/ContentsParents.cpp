/*
 * Follows the field DED from node to node, remembering each node passed. Each round either ends
 * the walk or adds a new node to the path, so the walk cannot run forever.
 */
#include "checks/ContentsParents.h"

#include "contents/ContentsKeys.h"
#include "contents/WKnigaIDCodes.h"
#include "platform/dbf/Table.h"

#include <algorithm>

ParentChain WalkParents(dbf::Table& contents, const QByteArray& id, const QByteArray& first)
{
    ParentChain chain;
    if (contents.IndexName() != QStringLiteral("IDR_IND"))
        contents.SetIndexName(QStringLiteral("IDR_IND"));
    std::vector<QByteArray> path; // the nodes found, in walk order
    QByteArray current = kniga::chopBlanks(id);
    for (;;) {
        if (!contents.FindKey({kniga::fieldKey(contents, "ID", current), first})) {
            // Tested first, because an empty identifier is also shorter than 5 and would otherwise
            // pass as the top.
            if (current.isEmpty())
                chain.result = ParentChain::Broken;
            else if (WKnigaIDCodes::IsCategoryKey(current) || current.size() < 5)
                chain.result = ParentChain::Top;
            else
                chain.result = ParentChain::Broken;
            return chain;
        }
        const QByteArray ded = kniga::chopBlanks(contents.FieldByName("DED").AsString());
        chain.name = WKnigaIDCodes::GetFullNaimByID(contents, current);
        // Must come before the node joins the path, or a self-parent would be reported as a cycle
        // of one.
        if (ded == current) {
            chain.result = ParentChain::Self;
            return chain;
        }
        path.push_back(current);
        const auto seen = std::find(path.begin(), path.end(), ded);
        if (seen != path.end()) {
            chain.result = ParentChain::Cycle;
            // For A, B, C and back to B the path is A, B, C, and only B, C are kept.
            chain.cycle.assign(seen, path.end());
            std::sort(chain.cycle.begin(), chain.cycle.end());
            return chain;
        }
        current = ded;
    }
}
