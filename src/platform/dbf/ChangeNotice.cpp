/*
 * Gathers which records a span of writes touched and hands them to subscribers as one notice when
 * the outermost span ends. NoticeScope objects share the single Notices instance; its depth
 * counter tells the outermost span from those that join it. Each scope must leave exactly once,
 * through publish() or drop(), or the depth would no longer match the open scopes. Per file, a
 * RecordSet folds record numbers into ranges and falls back to plain bounds when there are too
 * many.
 */
#include "platform/dbf/ChangeNotice.h"

#include "platform/dbf/Notices.h"

namespace dbf {

// ---------------------------------------------------------------- RecordSet

void RecordSet::add(quint32 first, quint32 count)
{
    // With a count of 0, last would come out as first - 1.
    if (count == 0)
        return;
    const quint32 last = first + count - 1;
    if (m_ranges.empty()) {
        m_ranges.emplace_back(first, last);
        m_low = first;
        m_high = last;
        return;
    }
    m_low = std::min(m_low, first);
    m_high = std::max(m_high, last);
    if (m_many) {
        m_ranges.front() = {m_low, m_high};
        return;
    }
    auto& [a, b] = m_ranges.back();
    // Only the newest range is tried for merging, so ranges may overlap or repeat older ones. With
    // [5, 9] at the back, add(10, 3) has last = 12 and stretches it to [5, 12].
    if (first >= a && first <= b + 1 && last >= b) { // on from the end (or inside it)
        b = last;
        return;
    }
    if (last + 1 >= a && last <= b && first <= a) { // on before the start (a backward walk)
        a = first;
        return;
    }
    if (first >= a && last <= b)
        return;
    m_ranges.emplace_back(first, last);
    // The 65th range collapses the set to one range of its bounds; gaps between the old ranges
    // count as contained from then on.
    if (m_ranges.size() > kMaxRanges) {
        m_many = true;
        m_ranges.assign(1, {m_low, m_high});
    }
}

bool RecordSet::contains(quint32 recno) const
{
    // The ranges are in writing order, not sorted, so the bounds reject quickly and the rest is a
    // linear scan of at most kMaxRanges entries.
    if (m_ranges.empty() || recno < m_low || recno > m_high)
        return false;
    for (const auto& [a, b] : m_ranges)
        if (recno >= a && recno <= b)
            return true;
    return false;
}

// The pointer leads into files and is good only while that vector lives unchanged.
const FileChange* ChangeNotice::find(const QString& canonicalPath) const
{
    for (const FileChange& f : files)
        if (f.path == canonicalPath)
            return &f;
    return nullptr;
}

Subscription subscribeChanges(ChangeSubscriber subscriber)
{
    return detail::Notices::instance().subscribe(std::move(subscriber));
}

// ---------------------------------------------------------------- NoticeScope

NoticeScope::NoticeScope(QString caption) : m_joined(!detail::Notices::instance().enter(caption)) {}

NoticeScope::~NoticeScope()
{
    if (!m_done)
        drop();
}

void NoticeScope::publish()
{
    if (m_done)
        return;
    // Set before the call, so the destructor does not lower the depth a second time, even if
    // publishing throws.
    m_done = true;
    detail::Notices::instance().publish();
}

void NoticeScope::drop()
{
    if (m_done)
        return;
    m_done = true;
    detail::Notices::instance().drop();
}

// ---------------------------------------------------------------- Notices

namespace detail {

Notices Notices::s_instance;

int Notices::lookup(const QString& canonical)
{
    const auto it = m_slots.constFind(canonical);
    if (it != m_slots.constEnd())
        return it.value();
    // An index, unlike a pointer, stays right when m_files grows and moves its elements.
    const int slot = int(m_files.size());
    m_files.emplace_back();
    m_files.back().path = canonical;
    m_slots.insert(canonical, slot);
    return slot;
}

void Notices::replaced(const QString& canonical)
{
    if (!m_collecting)
        return;
    int slot = -1;
    quint64 epoch = 0;
    file(canonical, slot, epoch).replaced = true;
}

bool Notices::enter(const QString& caption)
{
    if (m_depth++ > 0) {
        if (m_caption.isEmpty())
            m_caption = caption;
        return false;
    }
    // The epoch moves whenever the slots are cleared, so a slot number kept with an older epoch
    // can be told to be stale.
    ++m_epoch;
    m_caption = caption;
    m_files.clear();
    m_slots.clear();
    m_collecting = !m_publisher.empty();
    return true;
}

void Notices::drop()
{
    if (m_depth == 0)
        return;
    // An inner drop only lowers the depth: what was collected stays and goes out if the outermost
    // span publishes.
    if (--m_depth > 0)
        return;
    m_collecting = false;
    ++m_epoch;
    m_files.clear();
    m_slots.clear();
}

void Notices::publish()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0)
        return;
    // Worked out before m_files is moved from and m_collecting is reset.
    const bool any = m_collecting && !m_files.empty();
    m_collecting = false;
    ++m_epoch;
    // The collected state moves into a local and is cleared before delivery, so a subscriber that
    // opens a span of its own starts from a clean one.
    ChangeNotice notice;
    notice.caption = std::move(m_caption);
    notice.files = std::move(m_files);
    m_files.clear();
    m_slots.clear();
    if (!any)
        return;
    m_publisher.publish(notice);
}

Subscription Notices::subscribe(ChangeSubscriber subscriber)
{
    return m_publisher.subscribe(std::move(subscriber));
}

} // namespace detail

} // namespace dbf
