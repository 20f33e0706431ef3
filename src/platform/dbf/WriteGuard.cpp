/*
 * Takes back the writes of a command that does not finish, across the stores it touched. While a
 * span is open, one shared journal keeps an entry per store with its header, the old bytes of
 * changed records and its state before the first append. The outermost guard decides: its commit
 * forgets the entries, while its rollback, or its destruction without a commit, restores the
 * stores. A nested guard joins the span and just reports success or failure; one reported failure
 * turns the outer commit into a rollback that throws.
 */
#include "platform/dbf/WriteGuard.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/Journal.h"
#include "platform/dbf/Store.h"

namespace dbf {
namespace detail {

Journal& Journal::instance()
{
    static Journal journal;
    return journal;
}

JournalEntry& Journal::entryOf(Store& store)
{
    for (JournalEntry& e : m_entries)
        if (e.store.get() == &store)
            return e;
    JournalEntry e;
    e.store = Store::find(store.path());
    // The lookup by path must lead back to this very object, or the rollback would work on another
    // one; a mismatch is refused before an entry is added.
    if (e.store.get() != &store)
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("File %1 is not open").arg(store.path()));
    e.fixedHeader = store.readFixedHeader();
    e.prepared = store.prepared();
    m_entries.push_back(std::move(e));
    return m_entries.back();
}

void Journal::touch(Store& store)
{
    entryOf(store);
}

void Journal::noteRecord(Store& store, quint32 recno, const char* bytes)
{
    JournalEntry& e = entryOf(store);
    // A record this span appended goes with the count.
    if (e.imaged.contains(recno) || e.ours.contains(recno))
        return;
    // The first image wins: a record written twice in the span goes back to its bytes before the
    // first write.
    e.images.push_back({recno, QByteArray(bytes, store.recordLength())});
    e.imaged.insert(recno);
}

void Journal::beforeAppend(Store& store)
{
    JournalEntry& e = entryOf(store);
    if (e.appended)
        return;
    // Has to run before the file grows. Later appends keep these first values: with 100 records,
    // appends of 3 and then 2 still leave countBefore at 100.
    e.countBefore = store.recordCount();
    e.sizeBefore = store.fileSize();
    e.tail = store.readTail();
    e.appended = true;
}

void Journal::appended(Store& store, quint32 first, quint32 count)
{
    JournalEntry& e = entryOf(store);
    for (quint32 i = 0; i < count; ++i)
        e.ours.insert(first + i);
}

void Journal::refuseRewrite(const QString& canonical) const
{
    for (const JournalEntry& e : m_entries)
        if (e.store->path() == canonical)
            throw DbfError(ErrorKind::InvalidState,
                           QStringLiteral("File %1 was written in a guarded span that is still open: "
                                          "it cannot be rewritten whole before the span ends")
                               .arg(canonical));
}

void Journal::leave(bool done)
{
    if (m_depth > 0)
        --m_depth;
    if (!done)
        m_failed = true;
}

void Journal::clear()
{
    m_entries.clear();
    m_depth = 0;
    m_failed = false;
}

void Journal::commit()
{
    clear();
}

QStringList Journal::rollback()
{
    QStringList failed;
    m_rollingBack = true;
    // Newest entry first. A DbfError from one store is noted by its path and the remaining stores
    // are still tried.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        try {
            it->store->restore(*it);
        } catch (const DbfError&) {
            failed << it->store->path();
        }
    }
    m_rollingBack = false;
    clear();
    return failed;
}

}  // namespace detail

using detail::Journal;

WriteGuard::WriteGuard()
{
    Journal& j = Journal::instance();
    // Read before enter(), because a depth above zero is what tells a nested guard from the
    // outermost one.
    m_joined = j.depth() > 0;
    j.enter();
}

WriteGuard::~WriteGuard()
{
    if (!m_done)
        rollback();
}

void WriteGuard::commit()
{
    if (m_done)
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("The guarded span has ended already"));
    // Set before the outcome is known, so that the destructor does not roll back again after a
    // commit that threw.
    m_done = true;
    Journal& j = Journal::instance();
    if (m_joined) {
        j.leave(true);
        return;
    }
    if (j.failed()) {
        m_failed = j.rollback();
        throw DbfError(ErrorKind::InvalidState,
                       QStringLiteral("A part of the command failed: every write of the command was taken back"));
    }
    j.commit();
}

QStringList WriteGuard::rollback()
{
    if (m_done)
        return m_failed;
    m_done = true;
    Journal& j = Journal::instance();
    if (m_joined) {
        // Nothing is restored here: the failure mark makes the outermost guard take back the whole
        // span, even if it commits.
        j.leave(false);
        return {};
    }
    m_failed = j.rollback();
    return m_failed;
}

bool WriteGuard::active()
{
    return Journal::instance().depth() > 0;
}

}  // namespace dbf
