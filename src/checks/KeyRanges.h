#pragma once
// Ranges of position keys (bytes compared unsigned, both bounds inside) and
// whether any holds a key: the ranges sorted by their lower bound and merged
// where they overlap, so a look-up is one binary search over the range ends.

#include <QByteArray>

#include <utility>
#include <vector>

class KeyRanges {
public:
    // A range whose lower bound is above its upper one holds nothing.
    void Add(QByteArray low, QByteArray high);
    // Sorts and merges; Covers needs it after the last Add.
    void Build();
    bool Covers(const QByteArray& key) const;
    // The same by a scan of the ranges as added (the reference).
    bool CoversByScan(const QByteArray& key) const;
    size_t Count() const { return m_added.size(); }

private:
    std::vector<std::pair<QByteArray, QByteArray>> m_added;
    std::vector<std::pair<QByteArray, QByteArray>> m_merged;
};
