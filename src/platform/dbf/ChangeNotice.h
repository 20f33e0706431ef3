#pragma once
// Notices of committed changes. When the outermost guarded span of writes
// commits (ChangeScope), or a NoticeScope around other writes (an undo's
// reverts) is published, every subscriber gets one notice: the files written,
// for each the records changed, appended and deleted and whether the file was
// written whole, and the caption of the span. A span that is rolled back, or
// wrote nothing, publishes nothing.
//
// Notices are delivered on the thread that committed, after the commit, in
// subscription order; a subscriber that throws is logged and the others still
// run (Publisher.h). The engine's writes report here (Store, the journal's
// whole files); nothing is collected while nobody subscribes.
//
// May call: nothing of the engine.
//
// Invariants:
//  1. Spans nest; only the outermost publishes or drops what was collected.
//  2. A record set stays small whatever the span wrote: past kMaxRanges
//     ranges it keeps only its bounds and is marked many().

#include "platform/base/Publisher.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace dbf {

// Record numbers as ranges [first, last].
class RecordSet {
public:
    static constexpr size_t kMaxRanges = 64;

    // The record after the last range, or one the set holds: inline, as a
    // bulk command adds millions of them.
    void add(quint32 recno)
    {
        if (m_many) {
            if (recno >= m_low && recno <= m_high)
                return;
        } else if (!m_ranges.empty()) {
            auto& [a, b] = m_ranges.back();
            if (recno == b + 1) {
                b = recno;
                m_high = std::max(m_high, recno);
                return;
            }
            if (recno >= a && recno <= b)
                return;
        }
        add(recno, 1);
    }
    void add(quint32 first, quint32 count);

    bool isEmpty() const { return m_ranges.empty(); }
    // True when the set grew past kMaxRanges: only its bounds are known, and
    // contains() answers for every record between them.
    bool many() const { return m_many; }
    bool contains(quint32 recno) const;
    // Requires: !isEmpty().
    quint32 first() const { return m_low; }
    quint32 last() const { return m_high; }
    // In the order they were written; one range (the bounds) when many().
    const std::vector<std::pair<quint32, quint32>>& ranges() const { return m_ranges; }

private:
    std::vector<std::pair<quint32, quint32>> m_ranges;
    quint32 m_low = 0;
    quint32 m_high = 0;
    bool m_many = false;
};

struct FileChange {
    QString path;      // canonical
    RecordSet changed; // records written in place (a deleted record made live again too)
    RecordSet appended;
    RecordSet deleted;     // records marked deleted, or cut off the end (an append undone)
    bool replaced = false; // written whole: pack, restructure, replace, create, delete, a file of WIniFile or WDirFile
};

struct ChangeNotice {
    QString caption;
    std::vector<FileChange> files;

    // The change of a file (canonical path); null when it was not written.
    const FileChange* find(const QString& canonicalPath) const;
};

using ChangeSubscriber = std::function<void(const ChangeNotice&)>;

[[nodiscard]] Subscription subscribeChanges(ChangeSubscriber subscriber);

// A span whose writes are announced as one notice. ChangeScope opens one of
// its own; an undo opens one around its reverts. A span opened inside another
// joins it; a span opened without a caption takes the caption of the first
// span inside it that has one.
class NoticeScope {
public:
    explicit NoticeScope(QString caption = {});
    // Without publish(): what was collected is dropped (outermost).
    ~NoticeScope();
    NoticeScope(const NoticeScope&) = delete;
    NoticeScope& operator=(const NoticeScope&) = delete;

    bool joined() const { return m_joined; }
    // Outermost: delivers the notice (nothing when nothing was written).
    void publish();
    // Outermost: forgets what was collected.
    void drop();

private:
    bool m_joined = false;
    bool m_done = false;
};

} // namespace dbf
