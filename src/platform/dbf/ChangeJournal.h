#pragma once
// The change journal: before the engine changes a file it notes what it held,
// into one change log, so that the change can be put back.
//
//  - Record writes: before a record's first change its bytes (deletion flag
//    included); before the first append the record count, the file size and
//    the bytes past the records; before the first write the header's first 32
//    bytes.
//  - Whole files (pack, restructure, empty, replace, create, delete, and files
//    outside the engine through noteFileChange): a copy of the file, or a
//    mark that it did not exist.
//
// A log is recorded from startChangeLog to the next (the undo steps of the
// main window: every write under the log's roots is noted, inside a scope or
// not). A ChangeScope marks the log and, when the command fails, puts back
// every write made since the mark; while no log is recorded a scope keeps its
// own log in memory for its span. revertChangeLog applies a whole log newest
// first through the engine (tags and handles follow) while the writes it makes
// go to the log being recorded: that log is then the way back.
//
// Record images spill to a file in the log's folder (memory holds only their
// places); a log without a folder keeps them in memory.
//
// May call: Store, FileOps, FileIo.

#include "platform/dbf/ChangeNotice.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dbf {

namespace detail {
class Journal;
}

class ChangeLog {
public:
    // folder: where images spill and whole files are copied (made when
    // needed; what the log put there is removed with it). Empty: memory.
    explicit ChangeLog(QString folder = {});
    ~ChangeLog();
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

    const QString& folder() const { return m_folder; }
    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    // True when reverting it replaces or removes whole files: no handle may
    // hold them then.
    bool hasWholeFiles() const;
    // The files it would put back.
    QStringList files() const;
    // Bytes held in memory (entries and unspilled payloads).
    qint64 memoryBytes() const;

    // The journal's own (Journal.h).
    struct Entry {
        enum class Kind : quint8 { Header, Image, Grow, Cut, File };
        Kind kind = Kind::Image;
        bool prepared = false;  // Header: the store had written before
        bool existed = false;   // File: a copy was kept
        quint32 recno = 0;      // Image: the record; Grow, Cut: the count before
        qint64 size = 0;        // Grow: the file size before
        qint64 at = -1;         // payload spilled at this offset; -1: in bytes
        qint64 length = 0;
        QString path;           // canonical
        QByteArray bytes;       // Header: 32 bytes; Image: the record; Grow: the tail; Cut: records
        QString copy;           // File: the copy
        std::vector<std::pair<quint32, quint32>> ours;  // Grow: (first, count) appended
    };
    struct FileState {
        QSet<quint32> imaged;
        bool header = false;
        int grow = -1;  // the Grow entry of the segment
        bool clean = false;  // the last entry of this file is a whole-file entry
    };

private:
    friend class detail::Journal;

    void newSegment() { m_state.clear(); }
    FileState& state(const QString& path) { return m_state[path]; }
    void add(Entry e, const QByteArray& payload);
    QByteArray payload(const Entry& e);
    QString copyFile(const QString& path);
    void truncate(int size);

    QString m_folder;
    std::vector<Entry> m_entries;
    QHash<QString, FileState> m_state;
    std::unique_ptr<QFile> m_spill;
    qint64 m_spillSize = 0;
    qint64 m_memory = 0;
    int m_copies = 0;
};

// Records every later write under roots (canonical or not) into log, until
// the next start or stop. A null log stops.
void startChangeLog(std::shared_ptr<ChangeLog> log, const QStringList& roots);
void stopChangeLog();
std::shared_ptr<ChangeLog> currentChangeLog();

// Before a file outside the engine is written, replaced or deleted (an ini
// file, a copied file): keeps it when the journal covers it.
void noteFileChange(const QString& path);

// Puts back every file of the log as it was before the log's first entry,
// newest change first, noting the reverting writes in the log being recorded.
// Throws DbfError at the first failure (the caller reverts the recorded log to
// come back). Whole-file entries need their files held by no handle (Locked).
void revertChangeLog(ChangeLog& log);

// A guarded span of writes: a failed command is rolled back to the mark the
// scope set when it opened; a committed outermost scope publishes the notice
// of what it wrote (ChangeNotice.h). A scope made while one is open joins it; only the
// outermost commits or rolls back, and a joined scope that ends without
// commit() makes the outermost commit() roll back and throw (InvalidState).
// Inside a scope a table it wrote is not rewritten whole, and no table is
// emptied (InvalidState): those could not be put back while handles hold them.
class ChangeScope {
public:
    // caption: what the notice of the outermost scope is named by (the
    // command's caption); joined scopes' captions are not used.
    explicit ChangeScope(QString caption = {});
    // Without commit() or rollback(): rolls back (outermost) or marks the
    // scope failed (joined).
    ~ChangeScope();
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

    bool joined() const { return m_joined; }
    void commit();
    // Puts back every write since the mark (outermost); returns the files
    // that could not be put back. A joined scope marks the span failed.
    QStringList rollback();
    const QStringList& failedTables() const { return m_failed; }

    static bool active();

private:
    NoticeScope m_notice;
    bool m_joined = false;
    bool m_done = false;
    QStringList m_failed;
};

}  // namespace dbf
