/*
 * Computes which nodes can go by walking the parent links depth first. The adders collect data and
 * mark the answer stale; the first IsUnused after that runs FindUnused, which starts CheckSubtree
 * at each parent not decided yet. Children are settled before their parent, so a parent can go
 * once its child set has been emptied and it is not used itself.
 */
#include "contentsjobs/TNormContents.h"

#include <vector>

void TNormContents::Clear()
{
    m_used.clear();
    m_children.clear();
    m_stale = true;
}

void TNormContents::AddUsedNode(const QByteArray& id)
{
    if (id.isEmpty())
        return;
    m_stale = true;
    m_used.insert(id);
}

void TNormContents::AddChild(const QByteArray& child, const QByteArray& parent)
{
    if (child.isEmpty() || parent.isEmpty())
        return;
    m_stale = true;
    m_children[parent].insert(child);
}

bool TNormContents::IsUnused(const QByteArray& id)
{
    if (id.isEmpty())
        return false;
    if (m_stale)
        FindUnused();
    return m_unused.count(id) != 0;
}

void TNormContents::FindUnused()
{
    m_unused.clear();
    // The keys are copied first because CheckSubtree erases entries of m_children, possibly the
    // one a loop over the map would stand on.
    std::vector<QByteArray> parents;
    parents.reserve(m_children.size());
    for (const auto& [parent, children] : m_children)
        parents.push_back(parent);
    m_kept.clear();
    for (const QByteArray& parent : parents) {
        const auto entry = m_children.find(parent);
        if (entry == m_children.end() || m_unused.count(parent) || m_kept.count(parent))
            continue;
        m_path.clear();
        CheckSubtree(entry);
    }
    m_path.clear();
    m_kept.clear();
    m_stale = false;
}

bool TNormContents::CheckSubtree(Children::iterator entry)
{
    const QByteArray parent = entry->first;
    const bool used = m_used.count(parent) != 0;
    m_path.insert(parent);
    std::set<QByteArray>& children = entry->second;
    for (auto child = children.begin(); child != children.end();) {
        bool canGo = false;
        if (m_path.count(*child) || m_kept.count(*child)) {
            canGo = false; // met again on the path (counts as used), or already found to stay
        } else if (const auto own = m_children.find(*child); own != m_children.end()) {
            canGo = CheckSubtree(own);
        } else {
            // A child whose own entry was erased earlier ends here too; it was not used then, so
            // it gets the same answer again.
            canGo = m_used.count(*child) == 0;
        }
        if (canGo) {
            m_unused.insert(*child);
            child = children.erase(child);
        } else {
            ++child;
        }
    }
    m_path.erase(parent);
    if (children.empty() && !used) {
        m_unused.insert(parent);
        m_children.erase(entry);
        return true;
    }
    m_kept.insert(parent);
    return false;
}
