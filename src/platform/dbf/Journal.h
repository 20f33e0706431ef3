#pragma once
// The change journal (ChangeJournal.h): what each write of the engine is about
// to change, noted before the write reaches the file. Store notes records,
// headers and appends; FileOps and the restructurer note whole files;
// ChangeScope opens and ends the spans; the undo reverts whole logs.
//
// May call: Store, FileIo, JournalFile. Used from one thread, as the whole engine.
//
// Invariants:
//  1. A log is a sequence of entries; reverting entries newest first puts the
//     files back as they were before the first of them.
//  2. Within a segment (from a span's start on) a record is imaged once,
//     before its first change, a file's header once, its appends once (the
//     count before them); a whole-file entry starts the file afresh.
//  3. Nothing is noted while a rollback runs, nor outside a span for a file
//     under none of the recorded log's roots.
//  4. Inside a span the stores hold back record and header writes (Store's
//     pending writes); they reach the files only after the hot journal is on
//     the disk (flushAll). A file is created, replaced, truncated or deleted
//     only after the journal is on the disk too (beforeIrreversible), and
//     every other direct write only after the journal's bytes are in the
//     system (beforeDirectWrite).
//  5. A store a span wrote stays open until the span ends.

#include "platform/dbf/ChangeJournal.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace dbf::detail {

class Store;

class Journal {
public:
    static Journal& instance();

    // The log the writes of this file go to now, or nullptr.
    ChangeLog* logFor(const QString& canonical);
    // True while writes are held back (inside a span, not rolling back).
    bool defers() const { return m_depth > 0 && !m_rollingBack; }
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
    // Inside a span the journal is on the disk when it returns.
    void noteWholeFile(const QString& path);

    // The writes held back by the stores of a span.
    void held(Store& store, qint64 bytes);
    void beforeDirectWrite();
    void beforeIrreversible();
    // The journal on the disk, then every store's held writes in its file.
    void flushAll();
    // The store's held writes in its file and on the disk; the span lets it go.
    void releaseStore(const QString& canonical);
    bool ownsJournal(const QString& path) const;

    // Recording.
    void startRecording(std::shared_ptr<ChangeLog> log, const QStringList& roots);
    std::shared_ptr<ChangeLog> recordingLog() const { return m_current; }
    void stopRecording();
    void addWorkFile(const QString& path);
    void setHooks(StepHooks hooks) { m_hooks = std::move(hooks); }
    void setLimit(qint64 bytes) { m_hooks.limit = bytes; }

    // Step groups (StepGroup).
    void enterGroup(const QString& caption);
    void leaveGroup();
    // Sets the group aside (its depth, 0 after) and puts it back.
    int pauseGroup() { return std::exchange(m_groupDepth, 0); }
    void resumeGroup(int depth) { m_groupDepth = depth; }

    // Scopes (ChangeScope).
    int depth() const { return m_depth; }
    void enter(const QString& caption, bool step);
    void leave(bool done);
    bool failed() const { return m_failed; }
    // Throws when a write fails: everything was put back then, and failed
    // names the files that could not be.
    void commit(QStringList* failed = nullptr);
    // Puts back every write of the scope; returns the files that could not be.
    QStringList rollback();

    // Reverts entries [from, end) of a log newest first. record: the reverting
    // writes are noted (the redo of an undo). tryAll: every entry is tried and
    // the failed files named; otherwise the first failure throws.
    QStringList revert(ChangeLog& log, int from, bool record, bool tryAll);
    // Rolls back a journal another program left (recoverJournals).
    void recover(ChangeLog& log);

private:
    bool underRoots(const QString& canonical) const;
    bool isWorkFile(const QString& canonical) const { return m_workFiles.contains(canonical); }
    // log.state(store.path()), the last one kept at hand.
    ChangeLog::FileState& stateOf(ChangeLog& log, const Store& store);
    // The span's journal, its home taken from the first file it notes.
    ChangeLog& hotFor(const QString& canonical);
    void checkLimit(ChangeLog& log);
    // Ends the span's stores: their locks go, they are let go.
    void endStores();
    void endSpan(bool committed, bool wrote);

    int m_depth = 0;
    bool m_failed = false;
    bool m_rollingBack = false;
    bool m_recovering = false;
    std::shared_ptr<ChangeLog> m_current; // recorded from one undo step to the next
    QStringList m_roots;
    QSet<QString> m_workFiles; // canonical; recorded by no log
    StepHooks m_hooks;

    // The outermost span.
    int m_baseLock = -1; // the folder held against other programs' spans
    QString m_lockedFolder;
    std::unique_ptr<ChangeLog> m_hot;
    QString m_caption;
    bool m_takesStep = false;
    bool m_stepDropped = false;
    // The step group.
    int m_groupDepth = 0;
    QString m_groupCaption;
    bool m_groupOpened = false;
    bool m_groupWrote = false;
    bool m_groupDropped = false;

    QHash<QString, std::shared_ptr<Store>> m_stores;
    QSet<QString> m_created; // files the span made: made durable at commit
    QSet<QString> m_folders; // folders whose entries the span changed
    qint64 m_held = 0;       // bytes the stores hold back
    bool m_recordedOutside = false;

    // The state stateOf found last: valid while its log's segment lasts.
    ChangeLog* m_stateLog = nullptr;
    quint64 m_stateSegment = 0;
    QString m_statePath;
    ChangeLog::FileState* m_state = nullptr;
};

// The canonical form of a path that may not exist yet (its folder resolved).
QString canonicalOrPlanned(const QString& path);
// A name for this process's next hot journal.
QString nextHotJournalName();

} // namespace dbf::detail
