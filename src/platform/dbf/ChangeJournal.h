#pragma once
// The change journal: before the engine changes a file it notes what it held,
// so that the change can be put back.
//
//  - Record writes: before a record's first change its bytes (deletion flag
//    included), the images of one file gathered into runs that go to the
//    journal as one record each; before the first append the record count, the file size and
//    the bytes past the records; before the first write the header's first 32
//    bytes (and, when the table has one, its .mdx, which the write deletes).
//  - Whole files (pack, restructure, empty, replace, create, delete, and files
//    outside the engine through noteFileChange): a copy of the file, or a
//    mark that it did not exist.
//
// A ChangeScope is a command's guarded span. The outermost one writes what is
// noted into a hot journal in the base's folder (JournalHomeScope, else
// journalHome of the first file it notes), made durable
// before the first table byte it protects is overwritten: the records a
// command overwrites reach their table only once the journal is on the disk
// (when the span commits, or whenever the held-back writes grow large), and a
// file is replaced, created or deleted only after that too. At commit the
// tables are made durable and the journal is deleted: that is the commit
// point. A failed command is put back from the journal; a killed one is put
// back by recoverJournals, which the next opening of the base runs.
//
// An undo step is a change log recorded from startChangeLog to the next
// (every write under the log's roots is noted, inside a scope or not; the
// journal of a committed scope becomes part of it). revertChangeLog applies a
// whole log newest first through the engine (tags and handles follow), as one
// span of its own, while the writes it makes go to the log being recorded:
// that log is then the way back.
//
// May call: Store, FileOps, FileIo, JournalFile.

#include "platform/dbf/ChangeNotice.h"
#include "platform/dbf/DbfError.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace dbf {

class File;

namespace detail {
class Journal;
class JournalFile;
} // namespace detail
struct Recovery;

// A set of record numbers, a bit each.
struct RecordBits {
    std::vector<quint64> words;
    bool contains(quint32 recno) const
    {
        return recno / 64 < words.size() && (words[recno / 64] >> (recno % 64) & 1) != 0;
    }
    void insert(quint32 recno)
    {
        if (recno / 64 >= words.size())
            words.resize(std::max<size_t>(recno / 64 + 1, words.size() * 2));
        words[recno / 64] |= quint64(1) << (recno % 64);
    }
};

class ChangeLog {
public:
    // folder: where its records are written (made when needed; what the log
    // put there is removed with it). Empty: memory.
    explicit ChangeLog(QString folder = {});
    ~ChangeLog();
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

    const QString& folder() const { return m_folder; }
    // Entries, the runs of images still gathered not counted.
    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty() && m_runs.empty(); }
    // True when reverting it replaces or removes whole files: no handle may
    // hold them then.
    bool hasWholeFiles() const;
    // The files it would put back.
    QStringList files() const;
    // Bytes held in memory (entries and payloads kept there).
    qint64 memoryBytes() const;
    // Bytes its records take in its folder.
    qint64 diskBytes() const;

    // The journal's own (Journal.h).
    struct Entry {
        enum class Kind : quint8 { Header = 1, Image, Grow, Cut, File, Images };
        Kind kind = Kind::Image;
        bool prepared = false; // Header: the store had written before
        bool existed = false;  // File: a copy was kept
        quint32 recno = 0;     // Image: the record; Grow, Cut: the count before; Images: how many
        qint64 size = 0;       // Grow: the file size before; Images: the record length
        int file = -1;         // payload in m_files[file] at `at`; -1: in bytes
        qint64 at = -1;
        qint64 length = 0;
        QString path; // canonical
        // Header: 32 bytes; Image: the record; Grow: the tail; Cut: records; File: the file;
        // Images: for each record its number (4 bytes) and its bytes
        QByteArray bytes;
        std::vector<std::pair<quint32, quint32>> ours; // Grow: (first, count) appended
    };
    struct FileState {
        RecordBits imaged;
        bool header = false;
        int grow = -1;      // the Grow entry of the segment
        bool clean = false; // the last entry of this file is a whole-file entry
    };

private:
    friend class detail::Journal;
    friend Recovery recoverJournals(const QString& folder, bool writeNothing, const QStringList& alsoFolders);

    // Forgets the files' states; the segment's number is new to every log.
    void newSegment();
    FileState& state(const QString& path) { return m_state[path]; }
    // The file its records go to; made at the first record.
    detail::JournalFile& target();
    // Ends the runs of images gathered: an Images entry each. keepOnFailure:
    // when the journal cannot take one, its entry stays readable in memory
    // (a rollback needs it) instead of the error being thrown.
    void closeRuns(bool keepOnFailure = false);
    // A record's bytes before its change, into the run of its file.
    void addImage(const QString& path, quint32 recno, const char* bytes, int length);
    // The journal's bytes handed to the system / on the disk, the runs first.
    // Throw Io, also once a run could be kept in memory only.
    void writeOut();
    void sync();
    void add(Entry e, const QByteArray& payload);
    // A whole-file entry whose payload is the file at path (copied in chunks).
    void addCopy(Entry e, const QString& path);
    QByteArray payload(const Entry& e);
    // Writes the payload to out from offset 0. Throws Io.
    void writePayload(const Entry& e, File& out);
    // The folder a hot journal names its files from; empty for an undo step.
    QString hotFolder() const { return m_hotName.isEmpty() ? QString() : m_folder; }
    // Takes the entries and files of a committed span's journal, those of the
    // files in leaveOut (canonical) dropped.
    void adopt(ChangeLog& other, const QSet<QString>& leaveOut = {});

    struct QStringHash {
        size_t operator()(const QString& s) const noexcept { return qHash(s); }
    };
    // The images being gathered for one file.
    struct Run {
        QString path;
        int length = 0;
        quint32 count = 0;
        QByteArray data;
    };
    void closeRun(Run& run, bool keepOnFailure);

    QString m_folder;
    QString m_hotName; // the hot journal's file name; empty for an undo step
    QString m_caption;
    std::vector<Entry> m_entries;
    // Images of one file commute with those of another: a run a file (a
    // command writes its tables in turns), each ended before any other entry.
    std::vector<Run> m_runs;
    qint64 m_runBytes = 0;
    bool m_broken = false; // a run the journal could not take is kept in memory only
    // Node-based: a state's place stays while the segment lasts.
    std::unordered_map<QString, FileState, QStringHash> m_state;
    quint64 m_segment = 0;
    std::vector<std::unique_ptr<detail::JournalFile>> m_files;
    int m_target = -1; // the file new records go to
    qint64 m_memory = 0;
};

// Records every later write under roots (canonical or not) into log, until
// the next start or stop. A null log stops.
void startChangeLog(std::shared_ptr<ChangeLog> log, const QStringList& roots);
void stopChangeLog();
std::shared_ptr<ChangeLog> currentChangeLog();

// A command's own work file in a base folder (a list it makes for itself),
// with its production index: its writes are guarded as any other's, but no
// change log records them, so no undo step holds or reverts them. For the
// rest of the run.
void setWorkFile(const QString& tablePath);

// Before a file outside the engine is written, replaced or deleted (an ini
// file, a copied file): keeps it when the journal covers it.
void noteFileChange(const QString& path);

// Puts back every file of the log as it was before the log's first entry,
// newest change first, in a span of its own (all or nothing, also across a
// crash), noting the reverting writes in the log being recorded. Throws
// DbfError when it failed (the span put everything back). Whole-file entries
// need their files held by no handle (Locked). The caption names the span
// in its hot journal (what an opening that rolls it back reports).
void revertChangeLog(ChangeLog& log, const QString& caption = {});

// The folder whose hot journal covers a file: the installed provider's
// answer (the base folder that holds it), else the file's folder.
using JournalHomeProvider = std::function<QString(const QString& canonicalPath)>;
void setJournalHomeProvider(JournalHomeProvider provider);
QString journalHome(const QString& path);

// While it lives, an outermost span whose hot journal is not made yet keeps it
// in `folder` (the base folder of the command), whatever file the span writes
// first: a command that writes a copy elsewhere on its way (an export, working
// copies, a settings table) still leaves its journal where the next opening of
// the base finds it. The newest one made holds; an empty or missing folder
// pins nothing. Such a span holds the folder against the spans of other
// programs from its opening to its end (an exclusive lock on the folder): one
// opened meanwhile waits (setBaseWait), then is refused with BaseBusy from the
// ChangeScope's constructor; one that gets it re-reads every table of the
// folder this process holds open, so it writes over what the other wrote.
class JournalHomeScope {
public:
    explicit JournalHomeScope(const QString& folder);
    ~JournalHomeScope();
    JournalHomeScope(const JournalHomeScope&) = delete;
    JournalHomeScope& operator=(const JournalHomeScope&) = delete;

private:
    bool m_pinned = false;
};

// A command refused because another program's command holds its base
// folder (JournalHomeScope) for longer than the wait. Its message is the box
// the user is shown, whoever catches it: every caller's handler of failures
// passes it on as it is.
class BaseBusy : public DbfError {
public:
    explicit BaseBusy(QString caption)
        : DbfError(ErrorKind::Locked,
                   QStringLiteral("Нормативная база занята другой программой: операция \"%1\" не выполнена.\n"
                                  "Повторите её, когда другая программа закончит свою операцию.")
                       .arg(caption)),
          m_caption(std::move(caption))
    {
    }
    // The refused command.
    const QString& caption() const noexcept { return m_caption; }

private:
    QString m_caption;
};
// How long a command waits for another program's command to let its base go
// before it is refused (BaseBusy); 5 s unless set.
void setBaseWait(int milliseconds);

// What recoverJournals found and did in a folder.
struct Recovery {
    enum class Outcome {
        Nothing,    // no journal left by a dead program
        RolledBack, // every such journal was rolled back and deleted
        Busy,       // a journal's program still runs, or another program holds one of its tables
        ReadOnly,   // a journal is there but the base cannot be written
        Failed,     // a file could not be put back (why)
    };
    Outcome outcome = Outcome::Nothing;
    QStringList captions; // of the journals rolled back, or the one that stopped the work
    QString why;
};
// Rolls back the hot journals a dead program left in the folder: takes the
// exclusive lock of every table they name, puts every file back, makes them
// durable and deletes the journals. A journal names its files from the folder
// it lies in (a base moved or copied with its journal is put back where it is
// now); only files in that folder, those it marks as the base's outside it
// (its dictionaries: a journal home of theirs) and those in alsoFolders are
// touched, the rest a journal names stay as they are. One of an earlier
// version names full paths: one outside those folders fails the recovery,
// nothing touched. A journal that does not read whole up to
// its header protects nothing and is deleted. Journals of this process are
// left alone. With writeNothing no file is touched: a journal that protects
// anything is reported as ReadOnly, one that protects nothing stays.
Recovery recoverJournals(const QString& folder, bool writeNothing = false, const QStringList& alsoFolders = {});
// True when the folder holds a hot journal of another process.
bool hasHotJournal(const QString& folder);

// The undo steps' part in the command spans: an outermost span that takes a
// step calls `opening` before its first write (the undo may start the log that
// is to record it; it answers the name the span's journal gets, empty for the
// span's own caption) and `closed` after it committed (wrote: it changed a
// file) or rolled back; `wroteOutside` when the recorded log got its first
// record outside every span. When a step alone would need more than `limit`
// bytes of disk (0: no limit), `passesLimit` is called once: it throws to stop
// the command (the span rolls back), or returns and the span goes on without
// a step (closed says stepDropped).
struct StepHooks {
    std::function<QString(const QString& caption)> opening;
    std::function<void(bool committed, bool wrote, bool stepDropped)> closed;
    std::function<void()> wroteOutside;
    std::function<void(qint64 bytes)> passesLimit;
    qint64 limit = 0;
};
void setStepHooks(StepHooks hooks);
void setStepLimit(qint64 bytes);

// While it lives, the outermost spans that take a step make one undo step
// together, named by its caption (a command of several guarded spans). A
// group made inside another joins it.
class StepGroup {
public:
    explicit StepGroup(QString caption);
    ~StepGroup();
    StepGroup(const StepGroup&) = delete;
    StepGroup& operator=(const StepGroup&) = delete;
};

// While it lives, the group around it is set aside: each outermost span
// takes a step of its own (the commands of a dialog a menu item shows). Made
// and ended while no span is open.
class StepGroupPause {
public:
    StepGroupPause();
    ~StepGroupPause();
    StepGroupPause(const StepGroupPause&) = delete;
    StepGroupPause& operator=(const StepGroupPause&) = delete;

private:
    int m_depth = 0;
};

// A guarded span of writes: a failed command is rolled back to the state
// before the outermost span opened; a committed outermost scope publishes the
// notice of what it wrote (ChangeNotice.h). A scope made while one is open joins it;
// only the outermost commits or rolls back, and a joined scope that ends
// without commit() makes the outermost commit() roll back and throw
// (InvalidState). Inside a scope a table it wrote is rewritten whole (pack,
// restructure, replace, delete) only once no handle holds it (Locked), and no
// table is emptied (InvalidState).
class ChangeScope {
public:
    enum class Step { Take, None };
    // caption: what the hot journal, the undo step and the notice call the
    // command; joined scopes' captions are not used.
    // Throws BaseBusy (JournalHomeScope).
    explicit ChangeScope(QString caption = {}, Step step = Step::Take);
    // Without commit() or rollback(): rolls back (outermost) or marks the
    // scope failed (joined).
    ~ChangeScope();
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

    bool joined() const { return m_joined; }
    // Outermost: makes every write durable and ends the span (the hot journal
    // goes). Throws when a joined scope failed or a write fails (everything
    // was put back then).
    void commit();
    // Puts back every write since the span opened (outermost); returns the
    // files that could not be put back. A joined scope marks the span failed.
    QStringList rollback();
    const QStringList& failedTables() const { return m_failed; }

    static bool active();

private:
    NoticeScope m_notice;
    bool m_joined = false;
    bool m_done = false;
    QStringList m_failed;
};

} // namespace dbf
