/*
 * Makes a command's table writes all-or-nothing and lets them be undone later. A ChangeScope opens
 * a span in the one Journal; before a file changes, its old bytes go into a ChangeLog, either the
 * span's own (m_hot) or the recorded step's (m_current). Commit puts the journal on disk, then the
 * data, then moves the entries into the step or drops them. Rollback, undo and crash recovery all
 * walk a log backwards in Journal::revert; recoverJournals builds its log from journals left in a
 * folder. The state is process-wide, so one span is open at a time and inner scopes join it.
 */
#include "platform/dbf/ChangeJournal.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Journal.h"
#include "platform/dbf/JournalFile.h"
#include "platform/dbf/Notices.h"
#include "platform/dbf/Store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <map>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace dbf {

using detail::JournalFile;
using detail::JournalRecord;

namespace {

constexpr qint64 kHoldLimit = 32 << 20;
constexpr qint64 kCopyChunk = 1 << 20;
// The bytes a run of images gathers before it goes to the journal.
constexpr qsizetype kRunBytes = 1 << 20;
// Files whose runs are gathered at once.
constexpr size_t kMaxRuns = 8;

// Numbers run over all logs of the process and start at 1. stateOf compares them, so a new log
// that lands at the address of a dead one, or a log that began a new segment, is not served the
// old cached state.
quint64 nextSegment()
{
    static quint64 segments = 0;
    return ++segments;
}

JournalHomeProvider& homeProvider()
{
    static JournalHomeProvider p;
    return p;
}

// The folders the next outermost span's journal is to lie in, newest last.
QStringList& pinnedHomes()
{
    static QStringList homes;
    return homes;
}

int g_baseWaitMs = 5000;

// The exclusive lock of a base folder (flock on the folder itself: no file is
// made, and it goes with the process); -1 when the folder cannot be opened.
// Throws BaseBusy once the wait is over.
int lockBaseFolder(const QString& folder, const QString& caption)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    QElapsedTimer waited;
    waited.start();
    // The lock is tried without blocking every 20 ms so that the wait can end: with g_baseWaitMs
    // at 0 a single refused try already throws. An interrupted call is tried again like a busy
    // one; another error gives -1, and the span then runs without a folder lock.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return -1;
        }
        if (waited.elapsed() >= g_baseWaitMs) {
            ::close(fd);
            throw BaseBusy(caption);
        }
        ::usleep(20000);
    }
    return fd;
}

// Every open table of the folder takes in what changed on the disk.
void reloadStoresBelow(const QString& folder)
{
    for (const std::shared_ptr<detail::Store>& s : detail::Store::openBelow(folder)) {
        try {
            s->reload();
        } catch (const DbfError&) {
            // The next read reports it.
        }
    }
}

// An engine temporary (a table written beside the one it is to replace) is no
// part of the base: no journal or undo step keeps its writes or makes it
// again, and what a stopped command left of it goes with the opening's
// clean-up.
bool isTemporary(const QString& canonical)
{
    const qsizetype slash = canonical.lastIndexOf(u'/');
    const QStringView name = QStringView(canonical).mid(slash + 1);
    if (!(name.startsWith(u'.') && name.endsWith(QLatin1String(".tmp"))) &&
        name.compare(QLatin1String(kRestructureTableName), Qt::CaseInsensitive) != 0)
        return false;
    return isEngineTempFile(name.toString());
}

// The character after the prefix must be a slash or the end, otherwise "/data/base2/a.dbf" would
// count as inside "/data/base". An empty folder contains nothing.
bool insideFolder(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && path.startsWith(folder) &&
           (path.size() == folder.size() || path.at(folder.size()) == u'/');
}

// Record flags (JournalFile.h).
constexpr quint8 kPrepared = 1, kExisted = 2, kOfTheBase = 4;

// A hot journal names a file by its path from the journal's folder, so that
// the base can be moved or copied with it; other logs by the full path. A
// file outside that folder whose journal home it still is (the base's
// dictionaries) is marked as the base's: a recovery puts it back too.
JournalRecord recordOf(const ChangeLog::Entry& e, const QString& hotFolder)
{
    JournalRecord r;
    r.kind = quint8(e.kind);
    r.flags = quint8((e.prepared ? kPrepared : 0) | (e.existed ? kExisted : 0));
    r.recno = e.recno;
    r.size = e.size;
    r.path = e.path;
    if (!hotFolder.isEmpty()) {
        r.path = QDir(hotFolder).relativeFilePath(e.path);
        if (r.path.startsWith(QLatin1String("../")) && journalHome(e.path) == hotFolder)
            r.flags |= kOfTheBase;
    }
    return r;
}

// A free name in the folder.
QString freeName(const QString& folder, const QString& pattern, int& counter)
{
    for (;;) {
        const QString path = QDir(folder).filePath(pattern.arg(++counter));
        if (!QFileInfo::exists(path))
            return path;
    }
}

} // namespace

// ---------------------------------------------------------------- ChangeLog

ChangeLog::ChangeLog(QString folder) : m_folder(std::move(folder)), m_segment(nextSegment()) {}

// Forgets what the log knows about each file but keeps its entries: the next change to a record is
// imaged again even if an older entry has it. Called when a log is handed over or begins
// recording, since the older images belong to an earlier stretch of changes.
void ChangeLog::newSegment()
{
    m_state.clear();
    m_segment = nextSegment();
}

// A log owns its journal files and deletes them with itself. Where a journal has to outlive the
// log, its pointer is reset first, as rollback and recoverJournals do after a failure.
ChangeLog::~ChangeLog()
{
    for (auto& f : m_files) {
        if (!f)
            continue;
        f->remove();
    }
}

bool ChangeLog::hasWholeFiles() const
{
    for (const Entry& e : m_entries)
        if (e.kind == Entry::Kind::File)
            return true;
    return false;
}

QStringList ChangeLog::files() const
{
    QStringList out;
    for (const Entry& e : m_entries)
        if (!out.contains(e.path))
            out << e.path;
    for (const Run& r : m_runs)
        if (!out.contains(r.path))
            out << r.path;
    return out;
}

qint64 ChangeLog::memoryBytes() const
{
    qint64 states = 0;
    for (const auto& [path, st] : m_state)
        states += qint64(st.imaged.words.capacity() * sizeof(quint64)) + path.size() * 2;
    qint64 runs = 0;
    for (const Run& r : m_runs)
        runs += r.data.capacity();
    return m_memory + qint64(m_entries.capacity() * sizeof(Entry)) + runs + states;
}

qint64 ChangeLog::diskBytes() const
{
    qint64 n = 0;
    for (const auto& f : m_files)
        if (f)
            n += f->size();
    return n;
}

// Creates the journal file when the first payload needs it, so a span that changes nothing leaves
// no file. If a hot name is taken, the next one is tried; the error goes up when no file stands at
// the path (the name is not the cause) or when the tenth try fails.
detail::JournalFile& ChangeLog::target()
{
    if (m_target < 0) {
        QDir().mkpath(m_folder);
        static int counter = 0;
        const bool hot = !m_hotName.isEmpty();
        std::unique_ptr<JournalFile> f;
        for (int attempt = 0; !f; ++attempt) {
            const QString path = hot ? QDir(m_folder).filePath(m_hotName)
                                     : freeName(m_folder, QStringLiteral("journal-%1.bin"), counter);
            try {
                f = JournalFile::create(path, m_caption, hot);
            } catch (const DbfError&) {
                if (attempt > 8 || !QFileInfo::exists(path))
                    throw;
                if (hot)
                    m_hotName = detail::nextHotJournalName();
            }
        }
        m_files.push_back(std::move(f));
        m_target = int(m_files.size()) - 1;
    }
    return *m_files[size_t(m_target)];
}

// Images gather per file in a run and reach the log as one entry. Each takes 4 bytes of record
// number, lowest byte first, and then the record: number 258 is stored as 02 01 00 00. With
// 100-byte records a run holds 10082 images (1048528 bytes); the next would pass kRunBytes and
// closes it.
void ChangeLog::addImage(const QString& path, quint32 recno, const char* bytes, int length)
{
    auto run = std::find_if(m_runs.begin(), m_runs.end(), [&](const Run& r) { return r.path == path; });
    // A run leaves the list before it is closed: a failure does not keep it twice.
    auto close = [this](std::vector<Run>::iterator it) {
        Run taken = std::move(*it);
        m_runs.erase(it);
        closeRun(taken, false);
    };
    if (run != m_runs.end() && (run->length != length || run->data.size() + 4 + length > kRunBytes)) {
        close(run);
        run = m_runs.end();
    }
    if (run == m_runs.end()) {
        if (m_runs.size() >= kMaxRuns)
            close(m_runs.begin());
        m_runs.push_back({path, length, 0, {}});
        run = m_runs.end() - 1;
        run->data.reserve(kRunBytes);
    }
    char number[4];
    for (int i = 0; i < 4; ++i)
        number[i] = char((recno >> (8 * i)) & 0xFF);
    run->data.append(number, 4);
    run->data.append(bytes, length);
    ++run->count;
    m_runBytes += 4 + length;
}

void ChangeLog::closeRuns(bool keepOnFailure)
{
    while (!m_runs.empty()) {
        Run run = std::move(m_runs.back());
        m_runs.pop_back();
        closeRun(run, keepOnFailure);
    }
}

// Turns a run into an Images entry, in which recno is the number of images and size the record
// length; revert relies on that to check and split the payload. If the journal cannot take it, the
// bytes stay in memory so that a rollback still has them, and m_broken makes each later writeOut
// throw, which stops the table writes that wait for it.
void ChangeLog::closeRun(Run& run, bool keepOnFailure)
{
    Entry e;
    e.kind = Entry::Kind::Images;
    e.path = run.path;
    e.recno = run.count;
    e.size = run.length;
    e.length = run.data.size();
    m_runBytes -= run.data.size();
    m_memory += e.path.size() * 2;
    if (m_folder.isEmpty()) {
        e.bytes = std::move(run.data);
        m_memory += e.bytes.size();
        m_entries.push_back(std::move(e));
        return;
    }
    try {
        JournalFile& f = target();
        e.at = f.append(recordOf(e, hotFolder()), run.data);
        e.file = m_target;
    } catch (const DbfError&) {
        // Kept for a rollback; the journal cannot be made durable any more.
        e.bytes = std::move(run.data);
        m_memory += e.bytes.size();
        m_entries.push_back(std::move(e));
        m_broken = true;
        if (!keepOnFailure)
            throw;
        return;
    }
    m_entries.push_back(std::move(e));
    if (!keepOnFailure)
        m_files[size_t(m_target)]->writeOutWhenFull();
}

void ChangeLog::writeOut()
{
    closeRuns();
    if (m_broken)
        throw DbfError(ErrorKind::Io, QStringLiteral("The change journal in %1 could not be written").arg(m_folder));
    if (m_target >= 0)
        target().writeOut();
}

void ChangeLog::sync()
{
    writeOut();
    if (m_target >= 0)
        target().sync();
}

void ChangeLog::add(Entry e, const QByteArray& payload)
{
    // Open runs go in first to keep the log in the order of the changes: revert walks it
    // backwards, and images taken before a cut or a growth must be put back after that has been
    // undone.
    closeRuns();
    e.length = payload.size();
    if (m_folder.isEmpty()) {
        e.bytes = payload;
        m_memory += payload.size();
        m_memory += e.path.size() * 2;
        m_entries.push_back(std::move(e));
        return;
    }
    JournalFile& f = target();
    e.at = f.append(recordOf(e, hotFolder()), payload);
    e.file = m_target;
    m_memory += e.path.size() * 2;
    m_entries.push_back(std::move(e));
    f.writeOutWhenFull();
}

void ChangeLog::addCopy(Entry e, const QString& path)
{
    closeRuns();
    QString err;
    auto src = fileSystem().open(path, OpenMode::ReadOnly, &err);
    if (!src)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read %1: %2").arg(path, err));
    const qint64 size = src->size();
    if (size < 0)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read %1: %2").arg(path, src->errorString()));
    if (m_folder.isEmpty()) {
        QByteArray bytes(size, '\0');
        if (!src->readExact(0, bytes.data(), size))
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read %1: %2").arg(path, src->errorString()));
        add(std::move(e), bytes);
        return;
    }
    JournalFile& f = target();
    e.at = f.appendCopy(recordOf(e, hotFolder()), *src, size);
    e.file = m_target;
    e.length = size;
    m_memory += e.path.size() * 2;
    m_entries.push_back(std::move(e));
}

QByteArray ChangeLog::payload(const Entry& e)
{
    if (e.file < 0)
        return e.bytes;
    QByteArray bytes(e.length, '\0');
    m_files[size_t(e.file)]->read(e.at, bytes.data(), e.length);
    return bytes;
}

void ChangeLog::writePayload(const Entry& e, File& out)
{
    if (e.file < 0) {
        if (!out.write(0, e.bytes.constData(), e.bytes.size()))
            throw DbfError(ErrorKind::Io, out.errorString());
        return;
    }
    std::vector<char> chunk;
    for (qint64 done = 0; done < e.length;) {
        const qint64 n = std::min(kCopyChunk, e.length - done);
        chunk.resize(size_t(n));
        m_files[size_t(e.file)]->read(e.at + done, chunk.data(), n);
        if (!out.write(done, chunk.data(), n))
            throw DbfError(ErrorKind::Io, out.errorString());
        done += n;
    }
}

// Moves the entries of a finished span to the end of this log. Journal files go to this log's
// folder where possible, and moved translates the entries' file indexes: if m_files holds two
// already, the other log's file 0 becomes 2. Entries of files in leaveOut are dropped. Both logs
// then begin a new segment, so that later changes are recorded afresh behind the adopted ones.
void ChangeLog::adopt(ChangeLog& other, const QSet<QString>& leaveOut)
{
    other.closeRuns();
    closeRuns();
    std::vector<int> moved(other.m_files.size(), -1);
    if (!m_folder.isEmpty()) {
        static int counter = 0;
        QDir().mkpath(m_folder);
        for (size_t i = 0; i < other.m_files.size(); ++i) {
            auto& f = other.m_files[i];
            if (!f)
                continue;
            if (f->moveTo(freeName(m_folder, QStringLiteral("journal-%1.bin"), counter))) {
                f->unlock();
                m_files.push_back(std::move(f));
                moved[i] = int(m_files.size()) - 1;
            }
        }
    }
    for (Entry& e : other.m_entries) {
        if (leaveOut.contains(e.path))
            continue;
        if (e.file >= 0 && moved[size_t(e.file)] >= 0) {
            e.file = moved[size_t(e.file)];
        } else if (e.file >= 0) {
            // Another file system: the payload is copied.
            Entry copy = e;
            const QByteArray bytes = other.payload(e);
            copy.file = -1;
            copy.at = -1;
            add(std::move(copy), bytes);
            continue;
        } else {
            m_memory += e.bytes.size();
        }
        m_memory += e.path.size() * 2;
        m_entries.push_back(std::move(e));
    }
    other.m_entries.clear();
    other.newSegment();
    newSegment();
}

namespace detail {

QString nextHotJournalName()
{
    static int counter = 0;
    return QStringLiteral("%1%2-%3").arg(QLatin1String(kHotJournalPrefix)).arg(::getpid()).arg(++counter);
}

// canonicalFilePath is empty for a file that does not exist yet. Resolving its folder and adding
// the name gives a planned file the same key it has once made, so that entries and stores for it
// match. If the folder is missing too, the plain absolute path has to do.
QString canonicalOrPlanned(const QString& path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    if (!c.isEmpty())
        return c;
    const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return dir.isEmpty() ? fi.absoluteFilePath() : dir + QLatin1Char('/') + fi.fileName();
}

using Entry = ChangeLog::Entry;

Journal& Journal::instance()
{
    static Journal journal;
    return journal;
}

bool Journal::underRoots(const QString& c) const
{
    for (const QString& r : m_roots)
        if (c.startsWith(r) && (c.size() == r.size() || c.at(r.size()) == QLatin1Char('/')))
            return true;
    return false;
}

ChangeLog& Journal::hotFor(const QString& canonical)
{
    ChangeLog& hot = *m_hot;
    if (hot.m_folder.isEmpty()) {
        const QStringList& pinned = pinnedHomes();
        hot.m_folder = pinned.isEmpty() ? journalHome(canonical) : pinned.back();
        hot.m_hotName = nextHotJournalName();
    }
    return hot;
}

// Picks the log that keeps a file's old bytes; null means none does. An open span takes work files
// too, since a rollback must restore them; adopt leaves them out later. Outside a span only the
// recorded step listens, and only for files under its roots. While rolling back nothing is kept,
// or the undoing would add to the log being undone.
ChangeLog* Journal::logFor(const QString& canonical)
{
    if (m_rollingBack || isTemporary(canonical))
        return nullptr;
    if (m_depth > 0 && m_hot)
        return &hotFor(canonical);
    if (m_current && underRoots(canonical) && !isWorkFile(canonical))
        return m_current.get();
    return nullptr;
}

bool Journal::ownsJournal(const QString& path) const
{
    if (!m_hot)
        return false;
    for (const auto& f : m_hot->m_files)
        if (f && QFileInfo(f->path()) == QFileInfo(path))
            return true;
    return false;
}

// Weighs the span's log against the size allowed for one undo step. It matters only to a span that
// would feed a recording log, and a limit of 0 or less turns it off. If the hook returns instead
// of throwing, the command goes on, but commit no longer adopts its journal and the step is lost.
void Journal::checkLimit(ChangeLog& log)
{
    if (&log != m_hot.get() || !m_current || m_stepDropped || m_hooks.limit <= 0 || !m_hooks.passesLimit)
        return;
    const qint64 bytes = log.diskBytes() + log.m_memory + log.m_runBytes;
    if (bytes <= m_hooks.limit)
        return;
    m_stepDropped = true; // asked once; a throw ends the span
    m_hooks.passesLimit(bytes);
}

ChangeLog::FileState& Journal::stateOf(ChangeLog& log, const Store& store)
{
    // A bulk command writes the same file many times in a row.
    if (m_stateLog != &log || m_stateSegment != log.m_segment || m_statePath != store.path()) {
        m_state = &log.state(store.path());
        m_stateLog = &log;
        m_stateSegment = log.m_segment;
        m_statePath = store.path();
    }
    return *m_state;
}

// Registers the store with the span, so that commit and rollback reach it, and saves the fixed
// header once per file and segment. clean goes false even when the header is saved already,
// because the log's last whole copy no longer covers this change.
void Journal::touch(ChangeLog& log, Store& store)
{
    if (m_depth > 0 && &log == m_hot.get() && !m_stores.contains(store.path()))
        m_stores.insert(store.path(), store.shared_from_this());
    ChangeLog::FileState& st = stateOf(log, store);
    st.clean = false;
    if (st.header)
        return;
    Entry e;
    e.kind = Entry::Kind::Header;
    e.path = store.path();
    e.prepared = store.prepared();
    const bool wasEmpty = log.isEmpty();
    log.add(std::move(e), store.readFixedHeader());
    log.state(store.path()).header = true;
    if (wasEmpty && &log == m_current.get() && m_depth == 0 && m_hooks.wroteOutside)
        m_hooks.wroteOutside();
    checkLimit(log);
}

// Keeps only the oldest image of a record per segment, because that is what a revert has to bring
// back. Records the segment appended need none, as undoing the Grow entry cuts them off: with ours
// holding (101, 3), records 101 to 103 are passed over.
void Journal::noteRecord(ChangeLog& log, Store& store, quint32 recno, const char* bytes)
{
    ChangeLog::FileState& st = stateOf(log, store);
    if (st.imaged.contains(recno))
        return;
    // A record the segment appended goes with the count.
    if (st.grow >= 0)
        for (const auto& [first, n] : log.m_entries[size_t(st.grow)].ours)
            if (recno >= first && recno < first + n)
                return;
    log.addImage(store.path(), recno, bytes, store.recordLength());
    st.imaged.insert(recno);
    checkLimit(log);
}

// Once per file and segment, the record count, file size and tail from before the first append are
// saved for cutRecords. The index is read after add(), because add() may close runs and put their
// entries ahead of this one.
void Journal::beforeAppend(ChangeLog& log, Store& store)
{
    if (log.state(store.path()).grow >= 0)
        return;
    Entry e;
    e.kind = Entry::Kind::Grow;
    e.path = store.path();
    e.recno = store.recordCount();
    e.size = store.fileSize();
    log.add(std::move(e), store.readTail());
    log.state(store.path()).grow = log.size() - 1;
    checkLimit(log);
}

// Extends the last range when the new records follow it directly: (101, 3) and an append of 2 at
// 104 give (101, 5), while one at 110 starts a range of its own. The gap belongs to records this
// log did not append, and noteRecord images those when they change.
void Journal::appended(ChangeLog& log, Store& store, quint32 first, quint32 count)
{
    const int at = log.state(store.path()).grow;
    if (at < 0)
        return;
    auto& ours = log.m_entries[size_t(at)].ours;
    if (!ours.empty() && ours.back().first + ours.back().second == first)
        ours.back().second += count;
    else
        ours.emplace_back(first, count);
}

void Journal::beforeCut(ChangeLog& log, Store& store, quint32 countBefore)
{
    log.state(store.path()).clean = false;
    Entry e;
    e.kind = Entry::Kind::Cut;
    e.path = store.path();
    e.recno = countBefore;
    log.add(std::move(e), store.readFrom(countBefore));
    checkLimit(log);
}

// Has to run while the file is still in its old state, before it is replaced, deleted or made. An
// existing file is copied whole; for a new one an entry with existed false marks that it was
// absent. Inside a span the closing sync puts the copy on disk before the caller goes on.
void Journal::noteWholeFile(const QString& path)
{
    const QString c = canonicalOrPlanned(path);
    Notices::instance().replaced(c);
    ChangeLog* log = logFor(c);
    if (!log)
        return;
    // What the span holds back for the file goes to it before it is copied.
    if (log == m_hot.get())
        releaseStore(c);
    const bool exists = QFileInfo(c).isFile();
    // A table's production index goes with it (pack and replace delete it).
    if (exists && c.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive)) {
        const QString mdx = productionIndexPath(c);
        if (QFileInfo(mdx).isFile())
            noteWholeFile(mdx);
    }
    const bool hot = log == m_hot.get();
    if (hot) {
        m_folders.insert(QFileInfo(c).absolutePath());
        if (!exists)
            m_created.insert(c);
    }
    // clean means that the file's newest entry in this segment is a whole-file one, so a second
    // replacement adds nothing: going back to that entry undoes both. After a copy the state
    // starts empty, as later changes are to new content and need their own header, images and Grow
    // entry.
    if (!log->state(c).clean) {
        Entry e;
        e.kind = Entry::Kind::File;
        e.path = c;
        e.existed = exists;
        const bool wasEmpty = log->isEmpty();
        if (exists)
            log->addCopy(std::move(e), c);
        else
            log->add(std::move(e), {});
        ChangeLog::FileState fresh;
        fresh.clean = true;
        log->state(c) = fresh;
        if (wasEmpty && log == m_current.get() && m_depth == 0 && m_hooks.wroteOutside)
            m_hooks.wroteOutside();
        checkLimit(*log);
    }
    if (hot)
        beforeIrreversible();
}

void Journal::held(Store& store, qint64 bytes)
{
    if (!m_stores.contains(store.path()))
        m_stores.insert(store.path(), store.shared_from_this());
    m_held += bytes;
    if (m_held > kHoldLimit)
        flushAll();
}

// The weaker of two barriers: the journal is written out but not synced, whereas
// beforeIrreversible syncs it too. Either must come before the write it guards, or a process that
// dies in between leaves a changed table without its old bytes.
void Journal::beforeDirectWrite()
{
    if (m_depth > 0 && m_hot)
        m_hot->writeOut();
}

void Journal::beforeIrreversible()
{
    if (m_depth > 0 && m_hot)
        m_hot->sync();
}

// One sync of the journal serves all stores, and it precedes the first applyHeld: a table must not
// reach its new state before the old bytes are durable. If no store holds writes, the sync is
// spared.
void Journal::flushAll()
{
    if (!m_hot)
        return;
    bool any = false;
    for (const auto& s : std::as_const(m_stores))
        any = any || s->holdsWrites();
    if (!any)
        return;
    beforeIrreversible();
    for (const auto& s : std::as_const(m_stores))
        s->applyHeld();
    m_held = 0;
}

// Lets one file go from the span ahead of its end, so that it can be copied or replaced. Held
// writes are applied, behind the journal sync, and not thrown away: the copy taken next has to
// contain them.
void Journal::releaseStore(const QString& canonical)
{
    auto it = m_stores.find(canonical);
    if (it == m_stores.end())
        return;
    std::shared_ptr<Store> s = it.value();
    if (s->holdsWrites()) {
        beforeIrreversible();
        s->applyHeld();
    }
    s->syncData();
    s->endSpan();
    m_stores.erase(it);
}

void Journal::endStores()
{
    for (const auto& s : std::as_const(m_stores)) {
        try {
            s->endSpan();
        } catch (const DbfError&) {
        }
    }
    m_stores.clear();
    m_held = 0;
}

// Roots are stored canonical, as underRoots compares them with canonical paths. The new segment
// makes the log image records again that it knew from an earlier recording, since they may have
// changed unrecorded in between.
void Journal::startRecording(std::shared_ptr<ChangeLog> log, const QStringList& roots)
{
    m_current = std::move(log);
    m_roots.clear();
    for (const QString& r : roots) {
        const QString c = canonicalOrPlanned(r);
        if (!c.isEmpty())
            m_roots << c;
    }
    if (m_current)
        m_current->newSegment();
}

void Journal::stopRecording()
{
    m_current.reset();
    m_roots.clear();
}

void Journal::addWorkFile(const QString& path)
{
    m_workFiles.insert(canonicalOrPlanned(path));
    m_workFiles.insert(canonicalOrPlanned(productionIndexPath(path)));
}

// Only the outermost scope sets a span up; inner ones just raise the depth and share its log. The
// folder lock comes first: if it throws BaseBusy, the depth is still 0 and nothing of a span has
// begun.
void Journal::enter(const QString& caption, bool step)
{
    if (m_depth == 0 && !pinnedHomes().isEmpty()) {
        const QString home = pinnedHomes().back();
        m_baseLock = lockBaseFolder(home, m_groupDepth > 0 && step ? m_groupCaption : caption);
        if (m_baseLock >= 0)
            m_lockedFolder = home;
        // What another program wrote before it let the folder go.
        reloadStoresBelow(home);
    }
    if (m_depth == 0) {
        m_failed = false;
        m_created.clear();
        m_folders.clear();
        m_stores.clear();
        m_held = 0;
        m_caption = caption;
        m_takesStep = step;
        m_stepDropped = false;
        // Spans of a group share one step, so the opening hook is asked once, by the first span
        // that takes a step, and its answer names the later ones too. An empty answer leaves the
        // caption as it is.
        if (step && m_groupDepth > 0) {
            // A span of a group: the group's step, opened by its first span.
            if (!m_groupOpened) {
                m_groupOpened = true;
                const QString name = m_hooks.opening ? m_hooks.opening(m_groupCaption) : QString();
                if (!name.isEmpty())
                    m_groupCaption = name;
            }
            m_caption = m_groupCaption;
        } else if (step && m_hooks.opening) {
            const QString name = m_hooks.opening(caption);
            if (!name.isEmpty())
                m_caption = name;
        }
        m_hot = std::make_unique<ChangeLog>();
        m_hot->m_caption = m_caption;
    }
    ++m_depth;
}

// Inner scopes end here without flushing or undoing anything. A failed one sets m_failed, which
// stays until the span ends and turns the outermost commit into a rollback.
void Journal::leave(bool done)
{
    if (m_depth > 0)
        --m_depth;
    if (!done)
        m_failed = true;
}

// Both flags are copied first because the fields are cleared before the hook runs, so that the
// hook finds no span open. Inside a group nothing is reported yet: the results are added up, and
// leaveGroup calls closed once.
void Journal::endSpan(bool committed, bool wrote)
{
    const bool step = m_takesStep;
    const bool dropped = m_stepDropped;
    m_hot.reset();
    if (m_baseLock >= 0) {
        // The tables as this span left them are what the next span of this
        // process starts from: a later change is another program's.
        reloadStoresBelow(m_lockedFolder);
        ::close(m_baseLock); // the lock goes with it
        m_baseLock = -1;
        m_lockedFolder.clear();
    }
    m_created.clear();
    m_folders.clear();
    m_depth = 0;
    m_failed = false;
    m_takesStep = false;
    m_stepDropped = false;
    if (step && m_groupDepth > 0) {
        m_groupWrote = m_groupWrote || (committed && wrote);
        m_groupDropped = m_groupDropped || dropped;
        return;
    }
    if (step && m_hooks.closed)
        m_hooks.closed(committed, wrote, dropped);
}

void Journal::enterGroup(const QString& caption)
{
    if (m_groupDepth++ > 0)
        return;
    m_groupCaption = caption;
    m_groupOpened = false;
    m_groupWrote = false;
    m_groupDropped = false;
}

void Journal::leaveGroup()
{
    if (m_groupDepth == 0 || --m_groupDepth > 0)
        return;
    if (m_groupOpened && m_hooks.closed)
        m_hooks.closed(true, m_groupWrote, m_groupDropped);
    m_groupOpened = false;
}

// The order is the guarantee: old bytes on disk, then held writes, then a sync of tables, new
// files and folders, and only then does the journal go. A crash before that point leaves the
// journal for recovery to roll back; after it the new state is complete. A DbfError before it
// rolls back here and is thrown on.
void Journal::commit(QStringList* failed)
{
    const bool wrote = m_hot && !m_hot->isEmpty();
    if (wrote) {
        try {
            flushAll();
            for (const auto& s : std::as_const(m_stores))
                s->syncData();
            for (const QString& c : std::as_const(m_created)) {
                if (m_stores.contains(c) || !QFileInfo(c).isFile())
                    continue;
                QString err;
                if (auto f = fileSystem().open(c, OpenMode::ReadOnly, &err); !f || !f->sync())
                    throw DbfError(ErrorKind::Io, QStringLiteral("Cannot flush %1").arg(c));
            }
            for (const QString& folder : std::as_const(m_folders))
                fileSystem().syncFolder(folder);
        } catch (const DbfError&) {
            const QStringList notBack = rollback();
            if (failed)
                *failed = notBack;
            throw;
        }
    }
    endStores();
    if (wrote) {
        const QString home = m_hot->folder();
        // The commit point: the journal leaves the base folder, into the undo
        // step that records the command, or for good.
        if (m_current && !m_stepDropped) {
            // The data has been synced already, so a failed hand-over costs only the undo step:
            // the command stays done and is reported with its step dropped.
            try {
                m_current->adopt(*m_hot, m_workFiles);
            } catch (const DbfError&) {
                m_stepDropped = true;
            }
        }
        // Destroying the log deletes the journal files it still owns, and the folder sync makes
        // that durable: a journal that came back after a power cut would undo a finished command.
        m_hot.reset();
        fileSystem().syncFolder(home);
    }
    endSpan(true, wrote);
}

// Takes the span back and lists the files that could not be restored; one failing file does not
// stop the others. Entries for new files are set aside first, since revert leaves such files
// standing and their marks still have to reach the step.
QStringList Journal::rollback()
{
    QStringList failed;
    std::vector<Entry> created;
    QString home;
    if (m_hot && !m_hot->isEmpty()) {
        home = m_hot->folder();
        for (const Entry& e : m_hot->m_entries)
            if (e.kind == Entry::Kind::File && !e.existed)
                created.push_back(e);
        failed = revert(*m_hot, 0, false, true);
        for (const auto& s : std::as_const(m_stores)) {
            try {
                s->dropHeld();
                s->syncData();
            } catch (const DbfError& e) {
                if (!failed.contains(s->path()))
                    failed << s->path();
            }
        }
    }
    endStores();
    if (m_hot && !failed.isEmpty()) {
        // What could not be put back stays in the journal: the next opening
        // of the base tries again.
        for (auto& f : m_hot->m_files)
            if (f) {
                // Closing the file here takes it out of the log's hands, so the destructor does
                // not delete it, and the released lock lets a recovery see that the span is over.
                f->unlock();
                f.reset();
            }
        m_hot->m_files.clear();
    }
    // New files stay (a handle of the command may hold them); the step keeps their marks.
    if (m_current)
        for (Entry& e : created) {
            if (isWorkFile(e.path))
                continue;
            e.file = -1;
            e.at = -1;
            m_current->add(std::move(e), {});
        }
    m_hot.reset();
    if (!home.isEmpty())
        fileSystem().syncFolder(home);
    endSpan(false, false);
    return failed;
}

namespace {

// Brings one whole file back or deletes it. A store still found after releaseStore is held by
// someone else, and the file counts as locked. noteWholeFile then saves the present state, so that
// an undo can itself be undone; in a rollback logFor returns null and nothing is saved.
void putFile(ChangeLog& log, const Entry& e, const std::function<void(const Entry&, File&)>& write)
{
    const QString& c = e.path;
    Journal::instance().releaseStore(c);
    if (Store::find(c))
        throw DbfError(ErrorKind::Locked, QStringLiteral("File %1 is open").arg(c), c, 0);
    Journal::instance().noteWholeFile(c);
    (void)log;
    if (!e.existed) {
        if (QFileInfo::exists(c) && !fileSystem().remove(c))
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot delete %1").arg(c));
        // And what a program killed while making it left beside it.
        removeOwnStrayFiles(c);
        Catalogue::instance().drop(c);
        return;
    }
    QDir().mkpath(QFileInfo(c).absolutePath());
    // The content goes to a temporary file and is synced before the rename, so that the real name
    // shows either the old file or the whole new one, even after a crash. A failed write or rename
    // removes the temporary.
    const QString temp = tempPathBeside(c);
    QString err;
    auto out = fileSystem().open(temp, OpenMode::CreateNew, &err);
    if (!out)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot create %1: %2").arg(temp, err));
    try {
        write(e, *out);
        if (!out->sync())
            throw DbfError(ErrorKind::Io, out->errorString());
    } catch (const DbfError& x) {
        out.reset();
        fileSystem().remove(temp);
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(temp, x.Message()));
    }
    out.reset();
    if (!fileSystem().rename(temp, c, &err)) {
        fileSystem().remove(temp);
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot replace %1: %2").arg(c, err));
    }
    fileSystem().syncFolder(QFileInfo(c).absolutePath());
    Catalogue::instance().drop(c);
}

} // namespace

// Undoes the entries from the newest down to index from, each by the opposite act on its file.
// With record the undoing is itself logged and can be reversed in turn; without it m_rollingBack
// silences logFor. With tryAll a failing file is listed and the walk goes on, otherwise the first
// error is thrown.
QStringList Journal::revert(ChangeLog& log, int from, bool record, bool tryAll)
{
    if (record && &log == m_current.get())
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("A change log cannot be reverted into itself"));
    struct Rolling {
        bool& flag;
        bool was;
        ~Rolling() { flag = was; }
    } rolling{m_rollingBack, m_rollingBack};
    m_rollingBack = !record;

    // A crash recovery puts a file back whole from its oldest whole-file
    // entry: what came after it in the journal is not replayed (a file the
    // dead program made may be cut short).
    std::map<QString, int> wholeFrom;
    if (m_recovering)
        for (int i = from; i < log.size(); ++i) {
            const Entry& e = log.m_entries[size_t(i)];
            if (e.kind == Entry::Kind::File && !wholeFrom.count(e.path))
                wholeFrom[e.path] = i;
        }

    log.closeRuns(true);
    QStringList failed;
    std::map<QString, std::shared_ptr<Store>> open;
    auto storeOf = [&](const QString& p) {
        auto it = open.find(p);
        if (it != open.end())
            return it->second;
        std::shared_ptr<Store> s = Store::find(p);
        if (!s)
            s = Store::open(p, m_recovering);
        open[p] = s;
        return s;
    };
    auto skipped = [&](int i) {
        if (!m_recovering)
            return false;
        const auto w = wholeFrom.find(log.m_entries[size_t(i)].path);
        return w != wholeFrom.end() && i > w->second;
    };
    auto isImage = [&](int i) {
        const Entry::Kind k = log.m_entries[size_t(i)].kind;
        return k == Entry::Kind::Image || k == Entry::Kind::Images;
    };
    for (int i = log.size() - 1; i >= from; --i) {
        if (isImage(i)) {
            // Images in a row change records only: taken oldest first, each
            // record once (its oldest image is what the newest-first order
            // leaves), in runs of the journal, applied in record order.
            int first = i;
            // With entries 5 to 7 all images, i = 7 gives first = 5; after the run i is set to 5
            // and the loop goes on at 4. If record 12 is in entries 5 and 7, the bytes from 5 are
            // applied and those in 7 passed over.
            while (first > from && isImage(first - 1))
                --first;
            std::map<QString, RecordBits> done;
            std::vector<std::pair<quint32, const char*>> images;
            for (int k = first; k <= i; ++k) {
                if (skipped(k))
                    continue;
                const Entry& e = log.m_entries[size_t(k)];
                try {
                    const QByteArray bytes = log.payload(e);
                    RecordBits& seen = done[e.path];
                    images.clear();
                    if (e.kind == Entry::Kind::Image) {
                        if (!seen.contains(e.recno))
                            images.emplace_back(e.recno, bytes.constData());
                        seen.insert(e.recno);
                    } else {
                        // The length must fit before the payload is split: 3 images of 100-byte
                        // records take 3 * 104 = 312 bytes. A mismatch is reported as damage
                        // before a record of this entry is put back.
                        const qint64 step = 4 + e.size;
                        if (e.size <= 0 || bytes.size() != qint64(e.recno) * step)
                            throw DbfError(
                                ErrorKind::Corrupt,
                                QStringLiteral("Damaged record images for %1 in the change journal").arg(e.path));
                        for (qint64 at = 0; at < bytes.size(); at += step) {
                            const char* p = bytes.constData() + at;
                            const quint32 recno = quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 |
                                                  quint32(quint8(p[2])) << 16 | quint32(quint8(p[3])) << 24;
                            if (!seen.contains(recno))
                                images.emplace_back(recno, p + 4);
                            seen.insert(recno);
                        }
                    }
                    storeOf(e.path)->putImages(images);
                } catch (const DbfError&) {
                    if (!tryAll)
                        throw;
                    if (!failed.contains(e.path))
                        failed << e.path;
                }
            }
            i = first;
            continue;
        }
        const Entry e = log.m_entries[size_t(i)];
        if (m_recovering) {
            const auto w = wholeFrom.find(e.path);
            if (w != wholeFrom.end() && i > w->second)
                continue;
        } else if (!record && e.kind == Entry::Kind::File && !e.existed) {
            continue; // a new file stays; its mark goes to the step
        }
        try {
            switch (e.kind) {
            case Entry::Kind::Header:
                storeOf(e.path)->putDate(log.payload(e), e.prepared);
                break;
            case Entry::Kind::Image:
            case Entry::Kind::Images:
                break; // above
            case Entry::Kind::Grow: {
                std::shared_ptr<Store> s = storeOf(e.path);
                // recordOf does not write the appended ranges to the journal, so recovery derives
                // them from the counts: with 100 records before and 103 now, ours becomes (101,
                // 3).
                auto ours = e.ours;
                // A dead program's appends: every record past the count
                // before (its span kept other programs from appending).
                if (m_recovering && s->recordCount() > e.recno)
                    ours = {{e.recno + 1, s->recordCount() - e.recno}};
                s->cutRecords(e.recno, e.size, log.payload(e), ours);
                break;
            }
            case Entry::Kind::Cut:
                storeOf(e.path)->regrow(e.recno, log.payload(e));
                break;
            case Entry::Kind::File:
                // Drops this walk's own hold on the store first; otherwise putFile could find it
                // open and refuse the file.
                open.erase(e.path);
                putFile(log, e, [&](const Entry& x, File& out) { log.writePayload(x, out); });
                break;
            }
        } catch (const DbfError&) {
            if (!tryAll)
                throw;
            if (!failed.contains(e.path))
                failed << e.path;
        }
    }
    // A recovered table has to be on disk before recoverJournals deletes the journal; after a
    // rollback's revert the caller syncs the span's stores itself.
    if (m_recovering)
        for (auto& [path, s] : open)
            s->syncData();
    return failed;
}

// Stops at the first error, because the journal must then be kept and tried again as a whole. The
// folders are synced last, since files put back or deleted change their directory entries.
void Journal::recover(ChangeLog& log)
{
    struct Recovering {
        bool& flag;
        ~Recovering() { flag = false; }
    } recovering{m_recovering};
    m_recovering = true;
    revert(log, 0, false, false);
    QSet<QString> folders;
    for (const Entry& e : log.m_entries)
        folders.insert(QFileInfo(e.path).absolutePath());
    for (const QString& f : std::as_const(folders))
        fileSystem().syncFolder(f);
}

} // namespace detail

using detail::Journal;

void startChangeLog(std::shared_ptr<ChangeLog> log, const QStringList& roots)
{
    if (log)
        Journal::instance().startRecording(std::move(log), roots);
    else
        Journal::instance().stopRecording();
}

void stopChangeLog()
{
    Journal::instance().stopRecording();
}

std::shared_ptr<ChangeLog> currentChangeLog()
{
    return Journal::instance().recordingLog();
}

void setWorkFile(const QString& tablePath)
{
    Journal::instance().addWorkFile(tablePath);
}

void noteFileChange(const QString& path)
{
    Journal::instance().noteWholeFile(path);
}

// Undo runs as a guarded span, so a failure halfway puts the tables back as they were. It opens no
// step through the hooks, yet its changes are logged and reach the recording log at commit, if
// there is one, which makes a redo possible.
void revertChangeLog(ChangeLog& log, const QString& caption)
{
    if (&log == currentChangeLog().get())
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("A change log cannot be reverted into itself"));
    ChangeScope scope(caption, ChangeScope::Step::None);
    try {
        Journal::instance().revert(log, 0, true, false);
    } catch (const DbfError&) {
        scope.rollback();
        throw;
    }
    scope.commit();
}

// An empty or missing folder pins nothing, and m_pinned remembers that, so the destructor does not
// take off another scope's entry. Pins come off the end of the list, so scopes have to end in
// reverse order.
JournalHomeScope::JournalHomeScope(const QString& folder)
{
    const QString c = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
    if (c.isEmpty())
        return;
    pinnedHomes().append(c);
    m_pinned = true;
}

JournalHomeScope::~JournalHomeScope()
{
    if (m_pinned)
        pinnedHomes().removeLast();
}

void setBaseWait(int milliseconds)
{
    g_baseWaitMs = milliseconds;
}

void setJournalHomeProvider(JournalHomeProvider provider)
{
    homeProvider() = std::move(provider);
}

// The provider gets the canonical path and may decline with an empty answer; the journal then lies
// in the file's own folder.
QString journalHome(const QString& path)
{
    const QString c = detail::canonicalOrPlanned(path);
    if (homeProvider()) {
        const QString home = homeProvider()(c);
        if (!home.isEmpty())
            return home;
    }
    return QFileInfo(c).absolutePath();
}

void setStepHooks(StepHooks hooks)
{
    Journal::instance().setHooks(std::move(hooks));
}

void setStepLimit(qint64 bytes)
{
    Journal::instance().setLimit(bytes);
}

namespace {

QStringList leftJournals(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    const QString pattern = QLatin1String(detail::kHotJournalPrefix) + u'*';
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        out << dir.filePath(name);
    return out;
}

} // namespace

bool hasHotJournal(const QString& folder)
{
    for (const QString& p : leftJournals(folder))
        if (!Journal::instance().ownsJournal(p))
            return true;
    return false;
}

// Undoes the journals that dead programs left, and stops at the first it cannot finish. A journal
// whose lock is taken belongs to a running program and gives Busy; ReadOnly says that there is
// something to undo but nothing may be written. On RolledBack, captions names each command taken
// back.
Recovery recoverJournals(const QString& folder, bool writeNothing, const QStringList& alsoFolders)
{
    Recovery result;
    const auto canonical = [](const QString& f) {
        const QString c = QFileInfo(f).canonicalFilePath();
        return c.isEmpty() ? QDir::cleanPath(QFileInfo(f).absoluteFilePath()) : c;
    };
    const QString home = canonical(folder);
    QStringList allowed{home};
    for (const QString& f : alsoFolders)
        if (!f.isEmpty())
            allowed << canonical(f);
    const auto mayTouch = [&](const QString& path) {
        return std::any_of(allowed.begin(), allowed.end(), [&](const QString& f) { return insideFolder(path, f); });
    };
    for (const QString& path : leftJournals(folder)) {
        if (Journal::instance().ownsJournal(path))
            continue;
        QString err;
        // A journal that cannot be opened for writing is still opened for reading, so that the
        // caller learns of it; a shared lock then suffices to tell whether its program holds the
        // exclusive one.
        bool readOnly = writeNothing;
        auto file = readOnly ? nullptr : fileSystem().open(path, OpenMode::ReadWrite, &err);
        if (!file) {
            readOnly = true;
            file = fileSystem().open(path, OpenMode::ReadOnly, &err);
        }
        if (!file) {
            result.outcome = Recovery::Outcome::Failed;
            result.why = QStringLiteral("Cannot open %1: %2").arg(path, err);
            return result;
        }
        // Its program holds the lock while the span is open.
        const bool alive = !file->lock(detail::kFileLock, readOnly ? LockKind::Shared : LockKind::Exclusive, false);
        JournalFile::Contents contents;
        auto journal = JournalFile::openLeft(path, std::move(file), &contents);
        if (alive) {
            result.outcome = Recovery::Outcome::Busy;
            result.captions = {contents.caption};
            return result;
        }
        // A journal names its files from its folder (one of an earlier version
        // by their full paths): it puts back files of the base it lies in and
        // of the folders the caller names, wherever the base was when it was
        // written. A file it names elsewhere is not the base's (a copy a
        // command wrote on its way) and stays as it is.
        std::vector<JournalRecord> records;
        QString foreign;
        for (JournalRecord r : contents.records) {
            const bool full = QDir::isAbsolutePath(r.path);
            // A relative path is resolved from this folder: "data/a.dbf" in "/srv/base" becomes
            // "/srv/base/data/a.dbf". cleanPath takes out ".." before mayTouch compares prefixes,
            // so that "../other/a.dbf" does not pass as a path below the base.
            r.path = QDir::cleanPath(full ? r.path : home + u'/' + r.path);
            if (mayTouch(r.path) || (!full && (r.flags & kOfTheBase) && QFileInfo(r.path).absoluteDir().exists()))
                records.push_back(std::move(r));
            else if (full && foreign.isEmpty())
                foreign = r.path;
        }
        if (!foreign.isEmpty()) {
            // Written before journals named their files from their folder: its
            // base was elsewhere, and this folder's files cannot be told.
            result.outcome = Recovery::Outcome::Failed;
            result.captions = {contents.caption};
            result.why = QStringLiteral("The journal %1 names a file outside the folder: %2").arg(path, foreign);
            return result;
        }
        const bool writable = !readOnly;
        if (records.empty()) {
            // Cut off before anything it protects was written.
            if (writable) {
                journal.reset();
                fileSystem().remove(path);
                fileSystem().syncFolder(folder);
            }
            continue;
        }
        if (!writable) {
            result.outcome = Recovery::Outcome::ReadOnly;
            result.captions = {contents.caption};
            return result;
        }
        // Every table it names, taken from every other program first.
        QSet<QString> tables;
        for (const JournalRecord& r : records)
            if (QFileInfo(r.path).isFile() && (r.kind != quint8(ChangeLog::Entry::Kind::File) ||
                                               r.path.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive)))
                tables.insert(r.path);
        for (const QString& t : std::as_const(tables)) {
            auto probe = fileSystem().open(t, OpenMode::ReadWrite, &err);
            // A table another program has locked is noticed here, before anything is undone, so
            // that this Busy leaves the tables as they were found.
            if (probe && !probe->lock(detail::kFileLock, LockKind::Exclusive, false)) {
                result.outcome = Recovery::Outcome::Busy;
                result.captions = {contents.caption};
                return result;
            }
        }
        ChangeLog log;
        for (const JournalRecord& r : records) {
            ChangeLog::Entry e;
            e.kind = ChangeLog::Entry::Kind(r.kind);
            e.prepared = r.flags & kPrepared;
            e.existed = r.flags & kExisted;
            e.recno = r.recno;
            e.size = r.size;
            e.path = r.path;
            e.file = 0;
            e.at = r.payloadAt;
            e.length = r.payloadLength;
            log.m_entries.push_back(std::move(e));
        }
        log.m_files.push_back(std::move(journal));
        try {
            Journal::instance().recover(log);
        } catch (const DbfError& e) {
            log.m_files.front().reset(); // the journal stays for the next attempt
            result.outcome = e.kind() == ErrorKind::Locked ? Recovery::Outcome::Busy : Recovery::Outcome::Failed;
            result.captions = {contents.caption};
            result.why = e.Message();
            return result;
        }
        // Only now, with tables and folders synced, may the journal go; a crash during the
        // recovery finds it again and starts over.
        log.m_files.front()->remove();
        log.m_files.front().reset();
        fileSystem().syncFolder(folder);
        result.outcome = Recovery::Outcome::RolledBack;
        result.captions << contents.caption;
    }
    return result;
}

StepGroup::StepGroup(QString caption)
{
    Journal::instance().enterGroup(caption);
}

StepGroup::~StepGroup()
{
    Journal::instance().leaveGroup();
}

StepGroupPause::StepGroupPause() : m_depth(Journal::instance().pauseGroup()) {}

StepGroupPause::~StepGroupPause()
{
    Journal::instance().resumeGroup(m_depth);
}

// ---------------------------------------------------------------- ChangeScope

ChangeScope::ChangeScope(QString caption, Step step) : m_notice(caption)
{
    Journal& j = Journal::instance();
    // Read before enter() raises the depth: a scope that finds a span open joins it, and its
    // commit or rollback then only reports to that span.
    m_joined = j.depth() > 0;
    j.enter(caption, step == Step::Take);
}

ChangeScope::~ChangeScope()
{
    if (!m_done)
        rollback();
}

// m_done is set first, so that after a throw from here the destructor does not roll back a second
// time. For the outermost scope the failure of an inner one outweighs this call: the whole span is
// taken back and InvalidState thrown, with m_failed naming the files that could not be restored.
void ChangeScope::commit()
{
    if (m_done)
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("The guarded span has ended already"));
    m_done = true;
    Journal& j = Journal::instance();
    if (m_joined) {
        j.leave(true);
        m_notice.publish();
        return;
    }
    if (j.failed()) {
        m_failed = j.rollback();
        m_notice.drop();
        throw DbfError(ErrorKind::InvalidState,
                       QStringLiteral("A part of the command failed: every write of the command was taken back"));
    }
    j.commit(&m_failed);
    m_notice.publish();
}

// A second call, or one after commit, changes nothing and returns the list kept. A joined scope
// cannot take back its own part alone; it marks the span as failed and returns an empty list,
// since the outermost scope undoes the writes.
QStringList ChangeScope::rollback()
{
    if (m_done)
        return m_failed;
    m_done = true;
    Journal& j = Journal::instance();
    if (m_joined) {
        j.leave(false);
        m_notice.drop();
        return {};
    }
    m_failed = j.rollback();
    m_notice.drop();
    return m_failed;
}

bool ChangeScope::active()
{
    return Journal::instance().depth() > 0;
}

} // namespace dbf
