#pragma once
// The change journal (ChangeJournal.h): what each write of the engine is about
// to change, noted into the log being recorded before the write reaches the
// file. Store notes records, headers and appends; FileOps and the restructurer
// note whole files; ChangeScope marks and rolls back; the undo reverts whole
// logs.
//
// May call: Store, FileIo. Used from one thread, as the whole engine.
//
// Invariants:
//  1. A log is a sequence of entries; reverting entries newest first puts the
//     files back as they were before the first of them.
//  2. Within a segment (from a mark on) a record is imaged once, before its
//     first change, a file's header once, its appends once (the count before
//     them); a whole-file entry starts the file afresh.
//  3. Nothing is noted while a rollback runs, nor outside a scope for a file
//     under none of the recorded log's roots.

#include "platform/dbf/ChangeJournal.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dbf::detail {

class Store;

class Journal {
public:
    static Journal& instance();

    // The log the writes of this file go to now, or nullptr.
    ChangeLog* logFor(const QString& canonical);
    // Before the store's first write in the segment.
    void touch(ChangeLog& log, Store& store);
    // Before a record's bytes change: keeps them the first time in the segment.
    void noteRecord(ChangeLog& log, Store& store, quint32 recno, const char* bytes);
    // Before an append, after the store took in what others appended.
    void beforeAppend(ChangeLog& log, Store& store);
    void appended(ChangeLog& log, Store& store, quint32 first, quint32 count);
    // Before the records past countBefore are cut off (reverting an append).
    void beforeCut(ChangeLog& log, Store& store, quint32 countBefore);
    // Before a file changes whole (path as given; it may not exist yet).
    void noteWholeFile(const QString& path);
    // Throws InvalidState when the open scope wrote to the file.
    void refuseRewrite(const QString& canonical) const;

    // Recording.
    void startRecording(std::shared_ptr<ChangeLog> log, const QStringList& roots);
    std::shared_ptr<ChangeLog> recordingLog() const { return m_current; }
    void stopRecording();

    // Scopes (ChangeScope).
    int depth() const { return m_depth; }
    void enter();
    void leave(bool done);
    bool failed() const { return m_failed; }
    void commit();
    // Puts back every write of the scope; returns the files that could not be.
    QStringList rollback();

    // Reverts entries [from, end) of a log newest first. record: the reverting
    // writes are noted in the recorded log (the redo of an undo). tryAll:
    // every entry is tried and the failed files named; otherwise the first
    // failure throws.
    QStringList revert(ChangeLog& log, int from, bool record, bool tryAll);

private:
    bool underRoots(const QString& canonical) const;

    int m_depth = 0;
    bool m_failed = false;
    bool m_rollingBack = false;
    int m_mark = 0;
    std::shared_ptr<ChangeLog> m_current;   // recorded from one undo step to the next
    std::shared_ptr<ChangeLog> m_scopeLog;  // the scope's own log while nothing is recorded
    QStringList m_roots;
    QSet<QString> m_scopeWritten;
};

// The canonical form of a path that may not exist yet (its folder resolved).
QString canonicalOrPlanned(const QString& path);

}  // namespace dbf::detail
