/*
 * Collects ranges, then turns them into a sorted list without overlaps that Covers searches.
 * Ranges added after Build are seen by CoversByScan alone until Build runs again.
 */
#include "checks/KeyRanges.h"

#include <algorithm>

void KeyRanges::Add(QByteArray low, QByteArray high)
{
    m_added.emplace_back(std::move(low), std::move(high));
}

void KeyRanges::Build()
{
    std::vector<std::pair<QByteArray, QByteArray>> sorted;
    sorted.reserve(m_added.size());
    for (const auto& range : m_added)
        if (!(range.second < range.first))
            sorted.push_back(range);
    std::sort(sorted.begin(), sorted.end());
    m_merged.clear();
    for (auto& range : sorted) {
        // The ranges a..c and b..f become a..f, while g..h after them stays separate, since f is
        // below g.
        if (!m_merged.empty() && !(m_merged.back().second < range.first)) {
            if (m_merged.back().second < range.second)
                m_merged.back().second = range.second;
        } else {
            m_merged.push_back(range);
        }
    }
}

bool KeyRanges::Covers(const QByteArray& key) const
{
    // The last merged range that starts at or before the key.
    auto after = std::upper_bound(m_merged.begin(), m_merged.end(), key,
                                  [](const QByteArray& k, const auto& range) { return k < range.first; });
    // The merged ranges are disjoint, so an earlier one ends before this one starts and cannot
    // hold the key either.
    return after != m_merged.begin() && !(std::prev(after)->second < key);
}

bool KeyRanges::CoversByScan(const QByteArray& key) const
{
    return std::any_of(m_added.begin(), m_added.end(),
                       [&key](const auto& range) { return !(key < range.first) && !(range.second < key); });
}
