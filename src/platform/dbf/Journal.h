#pragma once
// The journal of the open write span (WriteGuard.h): what each table written
// in the span held before. Store notes into it before every write and puts a
// table back from its entry; WriteGuard opens, commits and rolls back spans.
//
// May call: Store. Used from one thread, as the whole engine.
//
// Invariants:
//  1. An entry holds a table's state before the span: the first image of each
//     record written, its header date, and (once it appended) its record
//     count, file size and the bytes past its records.
//  2. Nothing is noted while no span is open or while a rollback runs.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dbf::detail {

class Store;

struct JournalEntry {
    std::shared_ptr<Store> store;  // kept open until the span ends
    QByteArray fixedHeader;        // the first 32 bytes before the span's first write
    bool prepared = false;         // the store had written before the span
    bool appended = false;
    quint32 countBefore = 0;
    qint64 sizeBefore = 0;
    QByteArray tail;               // bytes past the counted records (the end-of-file mark)
    QSet<quint32> ours;            // record numbers this span appended
    struct Image {
        quint32 recno;
        QByteArray bytes;
    };
    std::vector<Image> images;     // first images, oldest first
    QSet<quint32> imaged;
};

class Journal {
public:
    static Journal& instance();

    bool recording() const { return m_depth > 0 && !m_rollingBack; }
    // Requires: recording(). Before the store's first write in the span.
    void touch(Store& store);
    // Before a record's bytes change: keeps them the first time.
    void noteRecord(Store& store, quint32 recno, const char* bytes);
    // Before an append, after the store took in what others appended.
    void beforeAppend(Store& store);
    void appended(Store& store, quint32 first, quint32 count);
    // Throws InvalidState when the open span wrote to the file.
    void refuseRewrite(const QString& canonical) const;

    // Span control (WriteGuard).
    int depth() const { return m_depth; }
    void enter() { ++m_depth; }
    void leave(bool done);
    bool failed() const { return m_failed; }
    void commit();
    // Puts every table back; returns those that could not be.
    QStringList rollback();

private:
    JournalEntry& entryOf(Store& store);
    void clear();

    int m_depth = 0;
    bool m_failed = false;
    bool m_rollingBack = false;
    std::vector<JournalEntry> m_entries;  // in the order of first write
};

}  // namespace dbf::detail
