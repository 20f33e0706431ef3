#pragma once
// The open file of a table, shared by every handle (Table) of this process on
// that file: header, reads, safe writes, in-memory tags, locks.
//
// May call: FileIo, DbfFormat, Tag. Handles register their read caches so a
// write through one handle is seen at once by the others.
//
// Invariants:
//  1. header().recordCount equals the count stored in the file's header; every
//     record it counts lies complete in the file. Bytes past them are ignored.
//  2. A write changes the file first and memory (tags, caches, counts) only
//     after the file accepted it; a failed write leaves file and memory as before.
//  3. Record bytes reach the file before the header count that makes them
//     visible, so a crash leaves the table as before or after a whole record.
//  4. Every built tag lists exactly the live records with their current keys.
//  5. There is at most one Store per file (canonical path) in the process.
//  6. Before the first write the .mdx is deleted and byte 28 cleared, so no
//     index on disk ever disagrees with the table.
//  7. While the change journal covers the file (ChangeJournal.h), a write
//     notes in the journal what it is about to change before it changes it.
//  8. Inside a span (Journal.h) record writes, the record count and the date
//     are held back in memory and reach the file only through applyHeld();
//     every read of the file sees them (readRecords, readFixed). Records
//     past the count are written marked deleted first, so every reader
//     skips them until the count and their flags follow.
//  9. While a span holds back writes of a table other programs may share,
//     the span keeps the locks of the records it wrote and, once it
//     appended, the header lock: no other program edits those records or
//     appends before the span ends. A span that wrote many records of the
//     table locks all its records in one range instead (the system's lock
//     list would grow by a lock a record).
// 10. While a notice span collects (ChangeNotice.h), a write (held back in a
//     span or not) reports the records it changed, appended or deleted.

#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Journal.h"
#include "platform/dbf/Notices.h"
#include "platform/dbf/Tag.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace dbf {

class Table;

// A tag definition: name and key expression.
struct IndexDef {
    QString name;
    QString expression;
    bool operator==(const IndexDef&) const = default;
};

// Tag definitions for a table opened with no index file beside it.
using TagProvider = std::function<QList<IndexDef>(const QString& filePath)>;
void setDefaultTagProvider(TagProvider provider);

namespace detail {

// Lock bytes live far past any table's data, where no read or write goes.
constexpr qint64 kLockBase = qint64(1) << 40;
constexpr qint64 kFileLock = kLockBase;
constexpr qint64 kHeaderLock = kLockBase + 1;
constexpr qint64 kRecordLockBase = kLockBase + 2;
// The lock bytes of every record.
constexpr qint64 kRecordLockBytes = qint64(1) << 32;

// The hidden temporary file a rewrite of the table is written to (FileOps).
QString tempPathBeside(const QString& canonical);
// Removes the temporary files left beside the table by a stopped rewrite.
// Requires: the caller holds the table's exclusive lock.
int removeOwnStrayFiles(const QString& canonical);

// Refuses (Corrupt, naming the file) a table whose first, last or one of a few
// records between has a flag byte other than blank or '*': a header length
// that points off the records, or records that are not this table's.
void checkFlagSample(File& file, const Header& header, const QString& path);
// Refuses (Corrupt) the records in bytes (count of them, from record first)
// when one has such a flag byte.
void checkFlags(const char* bytes, quint32 first, quint32 count, int recordLength, const QString& path);

// Records read ahead for one handle. Store patches it on every write.
struct ReadCache {
    quint32 first = 1;
    quint32 count = 0;
    std::vector<char> data;
    void clear() { count = 0; }
};

// Tag definitions known for files of this process: from the .mdx when the
// table has one, from AddIndex calls, and from the installed provider. They
// stand for the production index while no .mdx is written.
class Catalogue {
public:
    static Catalogue& instance();
    // Definitions for the file (canonical path); consults .mdx and provider once.
    QList<IndexDef> defsFor(const QString& canonical);
    bool hasDefs(const QString& canonical);
    qint64 timeNs(const QString& canonical);
    void add(const QString& canonical, const IndexDef& def);
    void remove(const QString& canonical, const QString& name);
    void drop(const QString& canonical);
    void setProvider(TagProvider provider);

private:
    struct Entry {
        QList<IndexDef> defs;
        qint64 timeNs = 0;
    };
    QRecursiveMutex m_mutex;
    QHash<QString, Entry> m_entries;
    TagProvider m_provider;
};

// Reads the tag table of an .mdx file; throws DbfError(Corrupt) on a damaged one.
QList<IndexDef> readMdxTags(const QString& mdxPath);

class Store : public std::enable_shared_from_this<Store> {
public:
    // Opens or finds the store of the file. Throws DbfError (NotFound, Corrupt, Locked, Io).
    static std::shared_ptr<Store> open(const QString& path, bool exclusive);
    // The open store of a file, or nullptr.
    static std::shared_ptr<Store> find(const QString& canonicalPath);
    // The open stores of files in the folder (canonical) or below it.
    static std::vector<std::shared_ptr<Store>> openBelow(const QString& canonicalFolder);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const QString& path() const { return m_path; }
    const Header& header() const { return m_header; }
    quint32 recordCount() const { return m_header.recordCount; }
    int recordLength() const { return m_header.recordLength; }
    // Moves whenever records, the count or tags change (or are found changed
    // on disk); unique across the process's stores, so never seen again.
    quint64 generation() const { return m_generation; }
    bool exclusive() const { return m_exclusiveHandles > 0; }

    void attach(Table* table, bool exclusive); // throws Locked when exclusive cannot be had
    void detach(Table* table, bool exclusive);
    void attachCache(ReadCache* cache);
    void detachCache(ReadCache* cache);

    // The bytes of a record through a cache (filled on a miss). Requires: 1 <= recno <= recordCount().
    // Throws Corrupt for a record whose flag byte is neither blank nor '*'; the
    // other records of the cache are not checked (the caller stepping through
    // it checks each flag it reads).
    const char* record(ReadCache& cache, quint32 recno);
    // Reads count records from first into out. Throws Io, and Corrupt for a
    // record whose flag byte is neither blank nor '*'.
    void readRecords(quint32 first, quint32 count, char* out);
    // The same, flags unchecked: for reverts, which put back bytes as they were.
    void readRecordsAsStored(quint32 first, quint32 count, char* out);
    // The held writes over records read from the file.
    void overlayHeld(quint32 first, quint32 count, char* out);

    // Writes; each throws DbfError and leaves file and memory as before on failure.
    // old: the record's current bytes when the caller has them (saves a read).
    void writeRecord(quint32 recno, const char* bytes, const char* old = nullptr);
    quint32 appendRecord(const char* bytes);
    void appendRecords(const char* bytes, quint32 count);
    void deleteRecord(quint32 recno);
    // Requires: exclusive().
    void empty();

    qint64 liveCount();

    // Tags.
    QList<IndexDef> indexDefs() const;
    // The tag of that name (letter case ignored), built on first use; nullptr when unknown.
    Tag* tag(const QString& name);
    void addTag(const IndexDef& def);    // validates the expression
    void removeTag(const QString& name); // handles using it fall back to record order

    // Record locks against other programs; calls of one process never block each other.
    // False when no lock was needed (the file is held exclusively): then nothing is to be released.
    bool lockRecord(quint32 recno); // throws Locked
    // Releases a lock lockRecord took.
    void unlockRecord(quint32 recno);

    // Re-reads the header; when another program changed the file, drops caches
    // and rebuilds the built tags. True when something changed.
    bool reload();

    // Problems of file and tags (empty: sound).
    QStringList check();

    // Flushes written data to the disk.
    void sync();

    // For the change journal (Journal.h).
    bool prepared() const { return m_prepared; }
    QByteArray readFixedHeader(); // throws Io
    qint64 fileSize();
    QByteArray readTail(); // the bytes past the counted records; throws Io
    // The bytes from record countBefore + 1 to the end of the file.
    QByteArray readFrom(quint32 countBefore);
    // Reverting journal entries; each writes through the journaled paths.
    // The records past countBefore cut off (ours: the records appended; when
    // another program appended after them, ours are marked deleted instead).
    void cutRecords(quint32 countBefore, qint64 sizeBefore, const QByteArray& tail,
                    const std::vector<std::pair<quint32, quint32>>& ours);
    // Appends what readFrom gave (records, then the tail); requires the count to be countBefore.
    void regrow(quint32 countBefore, const QByteArray& bytes);
    // Records written back where their bytes differ, read in large runs
    // (sorted by record number first); records past the count are skipped.
    void putImages(std::vector<std::pair<quint32, const char*>>& images);
    void putDate(const QByteArray& fixedHeader, bool prepared);

    // The writes a span holds back (invariant 8).
    bool holdsWrites() const { return !m_held.records.empty() || m_held.mask != 0; }
    // Writes them to the file: the count and date first, then the records.
    // Requires: the span's journal is on the disk. Throws Io.
    void applyHeld();
    void dropHeld();
    // The file's data to the disk when the span changed it. Throws Io.
    void syncData();
    // The span ended: its locks go.
    void endSpan();

private:
    Store(QString canonical, std::unique_ptr<File> file, bool writable);
    void load();
    void beginWrite();
    void syncTailFromDisk(); // another program appended
    void buildTag(Tag& tag);
    void updateTags(quint32 recno, const char* bytes, bool wasLive, bool isLive);
    void patchCaches(quint32 recno, const char* bytes);
    void invalidateCaches();
    void bump();
    bool putCount(quint32 count);
    void writeCount(quint32 count);
    // A whole record held back in a span, else written. False when the write failed.
    bool putRecord(quint32 recno, const char* bytes, bool lockIt = true);
    // Header bytes held back in a span, else written.
    bool putHeaderBytes(int offset, const char* bytes, int n);
    // The first 32 bytes as the process sees them (held bytes over the file's).
    void readFixed(char* out);
    bool fileWrite(qint64 offset, const void* data, qint64 n);
    void holdRecordLock(quint32 recno);
    [[noreturn]] void ioError(const QString& what) const;
    // Throws Io (the file and why it opened read-only) unless writable.
    void refuseReadOnly() const;
    // The change of this file in the notice being collected; null when none is.
    FileChange* noticed()
    {
        Notices& n = Notices::instance();
        return n.collecting() ? &n.file(m_path, m_noticeSlot, m_noticeEpoch) : nullptr;
    }
    // Debug builds: asserts invariant 4 as far as memory knows it (the file is
    // checked by check(), which reads it).
    void checkInvariants() const;

    struct TagEntry {
        IndexDef def;
        std::unique_ptr<Tag> tag; // null until first used
    };

    QString m_path;
    std::unique_ptr<File> m_file;
    bool m_writable = false;
    int m_readOnlyError = 0; // why the file opened read-only (errno)
    Header m_header;
    bool m_prepared = false;
    qint64 m_live = -1; // unknown until counted
    quint64 m_generation = 0;
    qint64 m_knownMtime = -1;
    bool m_wroteSinceReload = false;
    int m_handles = 0;
    int m_exclusiveHandles = 0;
    std::vector<TagEntry> m_tags;
    std::vector<Table*> m_tables;
    std::vector<ReadCache*> m_caches;
    QHash<quint32, int> m_recordLocks;
    std::vector<char> m_scratch;
    int m_noticeSlot = -1;
    quint64 m_noticeEpoch = 0;

    struct Held {
        std::unordered_map<quint32, size_t> records; // record number -> place in data
        std::vector<char> data;
        char header[kHeaderSize] = {};
        quint32 mask = 0; // bit i: header byte i is held
    };
    Held m_held;
    bool m_spanWrote = false;     // the file changed in the current span
    bool m_holdingHeader = false; // the span keeps the header lock
    QSet<quint32> m_spanLocks;
    // The span locks every record at once: record locks and releases of this
    // process are counted, not passed to the system, until the span ends.
    bool m_spanLocksAll = false;
};

} // namespace detail
} // namespace dbf
