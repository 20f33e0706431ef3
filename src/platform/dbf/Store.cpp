/*
 * Shares one table file among the handles of this process, together with its header, tags, record
 * locks, read caches and held writes. A write passes beginWrite(), then putRecord() or
 * putHeaderBytes(), which write at once or keep the bytes in m_held while the journal defers.
 * Reads lay those bytes over the file's own; applyHeld() writes them out, and endSpan() drops what
 * is left and releases the span's locks. After a change the tags, live count, caches and
 * generation follow the new bytes. The catalogue remembers tag definitions by path, so they
 * outlast the production index that the first write removes.
 */
#include "platform/dbf/Store.h"

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <optional>

namespace dbf {
namespace detail {
namespace {

// The largest read a cache makes and the chunk size of full scans; kSmallRead is what a read that
// does not continue the cached records fetches.
constexpr qint64 kBigRead = 512 * 1024;
constexpr qint64 kSmallRead = 4096;
// Records between two images that are read with them rather than apart.
constexpr quint32 kImageGap = 16;
// Record locks a span takes one by one before it locks every record.
constexpr qsizetype kLockAllAfter = 256;
// Held records at most this many bytes apart are written together.
constexpr qint64 kFillGap = 2048;
// Bounds one write of held records, and with it the buffer in which applyHeld() assembles a run.
constexpr qint64 kRunBytes = 4 << 20;

// Where the run of sorted records that starts at sorted[from] ends: the next
// one joins while it lies fewer than `span` records past the run's first and
// joins(the one before it, it) holds.
template <class Sorted, class Joins> size_t runEnd(const Sorted& sorted, size_t from, quint32 span, const Joins& joins)
{
    // Records 5, 6 and 9 with a span of 4 give a run of 5 and 6, because 9 - 5 is not below 4. The
    // records must be in ascending order, as the subtraction is unsigned, and `from` must be a
    // valid index.
    size_t end = from + 1;
    while (end < sorted.size() && sorted[end].first - sorted[from].first < span &&
           joins(sorted[end - 1].first, sorted[end].first))
        ++end;
    return end;
}

// Guards the map, not the stores in it. The destructor of a store takes it too, so the last
// reference to a store must not be dropped while it is held.
QMutex g_registryMutex;
// The references are weak: a store lives as long as its users share it, and being registered does
// not keep its file open.
QHash<QString, std::weak_ptr<Store>>& registry()
{
    static QHash<QString, std::weak_ptr<Store>> r;
    return r;
}

// Wall-clock time with millisecond resolution, scaled to nanoseconds like the catalogue times
// taken from index files.
qint64 nowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

// Generations are drawn from one counter, so no two stores ever show the same.
std::atomic<quint64> g_generations{0};

// How long an append waits for another program's span to end.
constexpr int kHeaderWaitMs = 30000;

// Takes the header lock, waiting while another program holds it (a span of
// its own keeps it until it ends); Locked when that takes too long.
bool takeHeaderLock(File* file, const QString& path)
{
    // The deadline is looked at after a failed try, so the lock is tried at least once; at 20 ms a
    // turn, 30000 ms allow roughly 1500 tries. The function returns only with the lock held, and
    // its constant true lets a caller set a flag in the same statement.
    QDeadlineTimer deadline(kHeaderWaitMs);
    while (!file->lock(kHeaderLock, LockKind::Exclusive, false)) {
        if (deadline.hasExpired())
            throw DbfError(ErrorKind::Locked,
                           QStringLiteral("File %1: another program is still writing to it").arg(path));
        QThread::msleep(20);
    }
    return true;
}

// Unlocks the header lock when leaving a scope.
class HeaderLock {
public:
    // An inactive guard keeps a null file and its destructor does nothing, so the caller can
    // decide at run time whether the lock is its own to take. When the wait throws, the destructor
    // does not run, and there is no lock to release.
    HeaderLock(File* file, bool active, const QString& path) : m_file(active ? file : nullptr)
    {
        if (m_file)
            takeHeaderLock(m_file, path);
    }
    ~HeaderLock()
    {
        if (m_file)
            m_file->unlock(kHeaderLock);
    }

private:
    File* m_file;
};

} // namespace

// ---- catalogue ----

Catalogue& Catalogue::instance()
{
    static Catalogue c;
    return c;
}

// A known path is answered from memory. Otherwise the index file is read, provided it exists and
// the table's header flag is set; failing that the provider is asked. The mutex stays held
// throughout, so other threads wait for the file read and the provider call.
QList<IndexDef> Catalogue::defsFor(const QString& canonical)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_entries.find(canonical);
    // An entry whose list remove() has emptied still answers here, so removed tags do not come
    // back from the index file or the provider.
    if (it != m_entries.end())
        return it->defs;
    Entry e;
    const QString mdx = productionIndexPath(canonical);
    bool fromMdx = false;
    if (QFileInfo::exists(mdx) && readProductionIndexFlag(canonical) != 0) {
        e.defs = readMdxTags(mdx);
        e.timeNs = QFileInfo(mdx).lastModified().toMSecsSinceEpoch() * 1000000;
        fromMdx = true;
    }
    if (!fromMdx && m_provider) {
        e.defs = m_provider(canonical);
        e.timeNs = nowNs();
    }
    // An empty result is not remembered: the next call looks at the file and the provider again.
    if (!e.defs.isEmpty())
        m_entries.insert(canonical, e);
    return e.defs;
}

bool Catalogue::hasDefs(const QString& canonical)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_entries.find(canonical);
    if (it != m_entries.end())
        return !it->defs.isEmpty();
    // Without an entry just the provider is asked. The index file is not opened and nothing is
    // remembered, so the answer can differ from what defsFor() would find in that file.
    return m_provider && !m_provider(canonical).isEmpty();
}

qint64 Catalogue::timeNs(const QString& canonical)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_entries.find(canonical);
    return it != m_entries.end() ? it->timeNs : -1;
}

void Catalogue::add(const QString& canonical, const IndexDef& def)
{
    QMutexLocker lock(&m_mutex);
    Entry& e = m_entries[canonical];
    // Names are compared without regard to case, so a name has one definition. Replacing it leaves
    // the entry's time as it was; a new name renews the time.
    for (IndexDef& d : e.defs) {
        if (d.name.compare(def.name, Qt::CaseInsensitive) == 0) {
            d = def;
            return;
        }
    }
    e.defs.append(def);
    e.timeNs = nowNs();
}

void Catalogue::remove(const QString& canonical, const QString& name)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_entries.find(canonical);
    if (it == m_entries.end())
        return;
    // The entry stays even when its list becomes empty, which records that the table has no tags.
    // drop() forgets the entry altogether, so that defsFor() searches anew.
    it->defs.removeIf([&](const IndexDef& d) { return d.name.compare(name, Qt::CaseInsensitive) == 0; });
}

void Catalogue::drop(const QString& canonical)
{
    QMutexLocker lock(&m_mutex);
    m_entries.remove(canonical);
}

void Catalogue::setProvider(TagProvider provider)
{
    QMutexLocker lock(&m_mutex);
    // Entries already in the map stay as they are; the new provider is asked for paths without
    // one.
    m_provider = std::move(provider);
}

// Extracts tag names and key expressions, not keys: those are computed from the records in
// buildTag(). Positions are checked against the file size before they are read, and damaged
// content throws Corrupt, so a caller gets the whole list or none.
QList<IndexDef> readMdxTags(const QString& mdxPath)
{
    auto corrupt = [&](const QString& why) {
        return DbfError(ErrorKind::Corrupt, QStringLiteral("Index file %1 is damaged: %2").arg(mdxPath, why));
    };
    QString err;
    auto f = fileSystem().open(mdxPath, OpenMode::ReadOnly, &err);
    if (!f)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot open %1: %2").arg(mdxPath, err));
    const qint64 size = f->size();
    constexpr qint64 kTagTable = 544;
    char head[32];
    if (size < kTagTable || !f->readExact(0, head, 32))
        throw corrupt(QStringLiteral("too short"));
    const int entryLength = quint8(head[26]);
    // Low byte first: bytes 3 and 0 mean 3 tags, whose entries end at 544 + 3 * 32 = 640, so a
    // file shorter than 640 bytes is refused below.
    const int tags = quint8(head[28]) | (quint8(head[29]) << 8);
    if (entryLength != 32 || tags > 256 || kTagTable + qint64(tags) * 32 > size)
        throw corrupt(QStringLiteral("bad tag table"));
    QList<IndexDef> defs;
    for (int i = 0; i < tags; ++i) {
        char e[32];
        if (!f->readExact(kTagTable + qint64(i) * 32, e, 32))
            throw corrupt(QStringLiteral("tag %1 unreadable").arg(i + 1));
        IndexDef d;
        // The name takes at most 11 bytes, 4 to 14, and ends early at a zero byte. Blanks, control
        // bytes and bytes outside ASCII make the tag invalid rather than being skipped.
        for (int k = 4; k < 15 && e[k] != 0; ++k) {
            if (quint8(e[k]) <= 0x20 || quint8(e[k]) >= 0x7F)
                throw corrupt(QStringLiteral("tag %1 has a bad name").arg(i + 1));
            d.name.append(QChar(e[k]));
        }
        const qint64 page = readU32(e);
        // Page 4 puts the expression at 4 * 512 + 24 = 2072. The arithmetic is done in 64 bits, so
        // a large page number cannot wrap round to a small position and slip past the size check.
        const qint64 at = page * 512 + 24;
        if (d.name.isEmpty() || page == 0 || at >= size)
            throw corrupt(QStringLiteral("tag %1 points outside the file").arg(i + 1));
        char expr[221] = {};
        // The expression may start less than 220 bytes before the end of the file, so the read is
        // cut to what is there; qstrnlen() then looks no further than those n bytes for a
        // terminating zero.
        const qint64 n = std::min<qint64>(220, size - at);
        if (f->read(at, expr, n) != n)
            throw corrupt(QStringLiteral("tag %1 unreadable").arg(i + 1));
        QByteArray text(expr, int(qstrnlen(expr, size_t(n))));
        for (char c : text)
            if (quint8(c) < 0x20 || quint8(c) >= 0x7F)
                throw corrupt(QStringLiteral("tag %1 has a bad expression").arg(d.name));
        d.expression = QString::fromLatin1(text.trimmed());
        if (d.expression.isEmpty())
            throw corrupt(QStringLiteral("tag %1 has no expression").arg(d.name));
        defs.append(d);
    }
    return defs;
}

// ---- store ----

Store::Store(QString canonical, std::unique_ptr<File> file, bool writable)
    : m_path(std::move(canonical)), m_file(std::move(file)), m_writable(writable)
{
    bump();
}

void Store::bump()
{
    m_generation = ++g_generations;
}

Store::~Store()
{
    QMutexLocker lock(&g_registryMutex);
    auto it = registry().find(m_path);
    // Erased only when expired: between the end of the last reference and this point another
    // thread may have opened the same path and registered a new store under the key.
    if (it != registry().end() && it->expired())
        registry().erase(it);
}

std::shared_ptr<Store> Store::find(const QString& canonicalPath)
{
    QMutexLocker lock(&g_registryMutex);
    // An unknown path gives an empty weak reference, whose lock() is null, so a table never opened
    // and one closed since look alike to the caller.
    return registry().value(canonicalPath).lock();
}

std::vector<std::shared_ptr<Store>> Store::openBelow(const QString& canonicalFolder)
{
    QMutexLocker lock(&g_registryMutex);
    std::vector<std::shared_ptr<Store>> out;
    // The added slash keeps siblings out: below /data/a the table /data/ab.dbf does not match,
    // while /data/a/x/t.dbf in a subfolder does. The folder must come without a slash of its own
    // at the end.
    const QString prefix = canonicalFolder + u'/';
    for (auto it = registry().cbegin(); it != registry().cend(); ++it)
        if (it.key().startsWith(prefix))
            if (std::shared_ptr<Store> s = it.value().lock())
                out.push_back(std::move(s));
    return out;
}

std::shared_ptr<Store> Store::open(const QString& path, bool exclusive)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        throw DbfError(ErrorKind::NotFound, QStringLiteral("File %1 not found").arg(path));
    // A store already open is returned whatever `exclusive` says; the handle gets its exclusive
    // lock, or is refused, in attach().
    if (auto existing = find(canonical))
        return existing;

    QString err;
    bool writable = true;
    int readOnlyError = 0;
    auto file = fileSystem().open(canonical, OpenMode::ReadWrite, &err);
    if (!file) {
        // Kept before the second open can overwrite errno. refuseReadOnly() reports this number
        // later, when somebody tries to write.
        readOnlyError = errno;
        writable = false;
        file = fileSystem().open(canonical, OpenMode::ReadOnly, &err);
    }
    if (!file)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot open %1: %2").arg(canonical, err), canonical, errno);
    // Taken before load() reads the header, so a table that another program holds exclusively is
    // refused before its contents are interpreted. Shared locks of several programs can exist side
    // by side.
    if (!file->lock(kFileLock, exclusive ? LockKind::Exclusive : LockKind::Shared, false))
        throw DbfError(ErrorKind::Locked, QStringLiteral("File %1 is in use by another program").arg(canonical),
                       canonical, 0);

    std::shared_ptr<Store> store(new Store(canonical, std::move(file), writable));
    store->m_readOnlyError = readOnlyError ? readOnlyError : EACCES;
    // May throw. The store is registered only afterwards, so find() cannot hand out one whose
    // header was not accepted; its file is closed with it.
    store->load();
    QMutexLocker lock(&g_registryMutex);
    registry().insert(canonical, store);
    return store;
}

void Store::load()
{
    char fixed[kHeaderSize];
    const qint64 size = m_file->size();
    if (size < kHeaderSize || !m_file->readExact(0, fixed, kHeaderSize))
        throw DbfError(ErrorKind::Corrupt, QStringLiteral("File %1: too short for a dBASE header").arg(m_path));
    // The fixed part announces the length of the whole header, and the second read fetches that
    // much. The file may deliver less, so the array is cut to the bytes obtained and parseHeader()
    // sees the real length, not padding zeros.
    const int headerLength = announcedHeaderLength(QByteArrayView(fixed, kHeaderSize));
    QByteArray bytes(std::max(headerLength, kHeaderSize), '\0');
    const qint64 got = m_file->read(0, bytes.data(), bytes.size());
    if (got < 0)
        ioError(QStringLiteral("read"));
    bytes.truncate(got);
    QString why;
    auto header = parseHeader(bytes, size, &why);
    if (!header)
        throw DbfError(ErrorKind::Corrupt, QStringLiteral("File %1: %2").arg(m_path, why));
    // Reads at most eight single bytes, so a header that does not fit the records can be noticed
    // on opening without a pass over a large table.
    checkFlagSample(*m_file, *header, m_path);
    m_header = *header;
    // A set flag without its index file makes the open fail. beginWrite() therefore clears the
    // flag directly after it removes the index.
    if (m_header.productionIndex != 0 && !QFileInfo::exists(productionIndexPath(m_path)))
        throw DbfError(ErrorKind::NotFound,
                       QStringLiteral("Production index %1 of the table not found").arg(productionIndexPath(m_path)));
    // Just the definitions are taken over; the null tag marks an entry whose keys tag() builds on
    // first use.
    for (const IndexDef& d : Catalogue::instance().defsFor(m_path))
        m_tags.push_back(TagEntry{d, nullptr});
    m_knownMtime = m_file->modifiedNs();
}

void Store::ioError(const QString& what) const
{
    throw DbfError(ErrorKind::Io, QStringLiteral("Cannot %1 %2: %3").arg(what, m_path, m_file->errorString()), m_path,
                   m_file->errorCode());
}

void Store::refuseReadOnly() const
{
    if (!m_writable)
        throw DbfError(ErrorKind::Io, QStringLiteral("File %1 is read-only").arg(m_path), m_path, m_readOnlyError);
}

void Store::checkInvariants() const
{
#ifndef NDEBUG
    // A built tag holds exactly the live records, so its size must equal m_live. A negative m_live
    // means the records have not been counted, and then there is nothing to compare.
    for (const TagEntry& t : m_tags)
        Q_ASSERT(!t.tag || m_live < 0 || t.tag->size() == m_live);
#endif
}

void Store::attach(Table* table, bool exclusive)
{
    // The first exclusive handle upgrades the file lock, and it does so before a counter or list
    // changes, so a refused attach leaves the store as it was. Further exclusive handles of this
    // process share that lock.
    if (exclusive && m_exclusiveHandles == 0 && !m_file->lock(kFileLock, LockKind::Exclusive, false))
        throw DbfError(ErrorKind::Locked, QStringLiteral("File %1 is in use by another program").arg(m_path), m_path,
                       0);
    if (exclusive)
        ++m_exclusiveHandles;
    ++m_handles;
    m_tables.push_back(table);
}

void Store::detach(Table* table, bool exclusive)
{
    m_tables.erase(std::remove(m_tables.begin(), m_tables.end(), table), m_tables.end());
    --m_handles;
    // The last exclusive handle turns the lock back into a shared one instead of releasing it,
    // since the store goes on using the file.
    if (exclusive && --m_exclusiveHandles == 0)
        m_file->lock(kFileLock, LockKind::Shared, false);
}

// The list holds plain pointers to which patchCaches() and invalidateCaches() write, so a cache
// must be detached before it is destroyed.
void Store::attachCache(ReadCache* cache)
{
    m_caches.push_back(cache);
}

void Store::detachCache(ReadCache* cache)
{
    m_caches.erase(std::remove(m_caches.begin(), m_caches.end(), cache), m_caches.end());
}

void checkFlags(const char* bytes, quint32 first, quint32 count, int recordLength, const QString& path)
{
    for (quint32 i = 0; i < count; ++i) {
        const char flag = bytes[size_t(i) * size_t(recordLength)];
        // The flag is the first byte of a record. A wrong header or record length shifts the place
        // where it is looked for, so a foreign byte here can mean a misread layout as well as
        // damaged data.
        if (flag != kLiveFlag && flag != kDeletedFlag) [[unlikely]]
            throw DbfError(ErrorKind::Corrupt,
                           QStringLiteral("File %1: record %2 has deletion flag 0x%3: the header or the records "
                                          "are damaged")
                               .arg(path)
                               .arg(first + i)
                               .arg(quint8(flag), 2, 16, QLatin1Char('0')),
                           path, 0);
    }
}

void checkFlagSample(File& file, const Header& h, const QString& path)
{
    // First and last record and a few between: one byte each.
    constexpr quint32 kSample = 8;
    const quint32 n = h.recordCount;
    for (quint32 i = 0; i < std::min(n, kSample); ++i) {
        // For 100 records the samples are 1, 15, 29, 43, 57, 71, 85 and 100; for up to eight
        // records each one is looked at. The product is formed in 64 bits because seven times a
        // large count does not fit in 32.
        const quint32 recno = n <= kSample ? i + 1 : quint32(1 + quint64(n - 1) * i / (kSample - 1));
        char flag = 0;
        if (!file.readExact(h.headerLength + qint64(recno - 1) * h.recordLength, &flag, 1))
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()), path,
                           file.errorCode());
        checkFlags(&flag, recno, 1, 1, path);
    }
}

void Store::readRecords(quint32 first, quint32 count, char* out)
{
    const qint64 len = qint64(count) * recordLength();
    const qint64 offset = m_header.headerLength + qint64(first - 1) * recordLength();
    if (!m_file->readExact(offset, out, len))
        ioError(QStringLiteral("read"));
    // Checked before the held records are laid over, so a bad flag in the file is found even where
    // a held copy would hide it. The file must contain these records even when they are held:
    // appendRecords() writes their bytes before it holds them.
    checkFlags(out, first, count, recordLength(), m_path);
    overlayHeld(first, count, out);
}

void Store::readRecordsAsStored(quint32 first, quint32 count, char* out)
{
    const qint64 len = qint64(count) * recordLength();
    const qint64 offset = m_header.headerLength + qint64(first - 1) * recordLength();
    if (!m_file->readExact(offset, out, len))
        ioError(QStringLiteral("read"));
    // Held records still replace the file's bytes here; what is left out is the flag check, for
    // callers that check later or must go on despite a bad flag.
    overlayHeld(first, count, out);
}

void Store::overlayHeld(quint32 first, quint32 count, char* out)
{
    auto overlay = [&](quint32 recno, size_t at) {
        std::memcpy(out + size_t(recno - first) * size_t(recordLength()), m_held.data.data() + at,
                    size_t(recordLength()));
    };
    // The held records looked up, or run through when they are fewer.
    if (m_held.records.size() < count) {
        // One unsigned comparison tests both ends of the range: with first = 5, record 3 gives a
        // huge difference and fails just as a record past the end does.
        for (const auto& [recno, at] : m_held.records)
            if (recno - first < count)
                overlay(recno, at);
    } else if (!m_held.records.empty()) {
        for (quint32 i = 0; i < count; ++i)
            if (const auto it = m_held.records.find(first + i); it != m_held.records.end())
                overlay(it->first, it->second);
    }
}

// The pointer leads into the cache's own buffer: it holds until the next call that refills or
// clears this cache, and a write to the record changes the bytes behind it.
const char* Store::record(ReadCache& c, quint32 recno)
{
    // An empty cache has count 0, which no difference is below, so it falls through to a read
    // without a test of its own.
    if (recno - c.first < c.count) {
        const char* rec = c.data.data() + size_t(recno - c.first) * size_t(recordLength());
        checkFlags(rec, recno, 1, recordLength(), m_path);
        return rec;
    }
    const qint64 len = recordLength();
    const bool forward = c.count > 0 && recno == c.first + c.count;
    const bool backward = c.count > 0 && recno + 1 == c.first;
    // A walk on from the records read reads twice as many as they were, up
    // to a large read: a short walk after a seek (a range of a few records)
    // reads a few kilobytes, a scan soon reads large blocks.
    const qint64 bytes =
        (forward || backward) ? std::clamp(2 * qint64(c.count) * len, kSmallRead, kBigRead) : kSmallRead;
    // With 100-byte records a first read takes 4096 / 100 = 40 records, the next adjoining one
    // 8000 / 100 = 80, then 160, up to 524288 / 100 = 5242. A record longer than the byte limit is
    // still read, one at a time.
    quint32 n = quint32(std::max<qint64>(1, bytes / len));
    quint32 first = recno;
    // Walking backwards, the block ends at the wanted record: for record 100 and n = 40 it covers
    // 61 to 100, so the next steps back are already in memory. Near the start of the table it
    // begins at record 1 instead.
    if (backward)
        first = recno >= n ? recno - n + 1 : 1;
    n = std::min(n, recordCount() - first + 1);
    // The room only grows: a large read after a small one fills no bytes first.
    if (const size_t need = size_t(n) * size_t(len); c.data.size() < need)
        c.data.resize(need);
    // Emptied before the read: if that throws, the cache claims no records, instead of passing off
    // half-overwritten bytes as the old range.
    c.count = 0;
    // A record read through a cache has its flag checked when it is asked
    // for, here or by the scan that steps through the cache (Table::Next):
    // a scan pays one comparison a record, not a pass over each block.
    readRecordsAsStored(first, n, c.data.data());
    c.first = first;
    c.count = n;
    const char* rec = c.data.data() + size_t(recno - first) * size_t(len);
    checkFlags(rec, recno, 1, int(len), m_path);
    return rec;
}

bool Store::fileWrite(qint64 offset, const void* data, qint64 n)
{
    // Set before the attempt, so that syncData() also flushes after a write that failed part of
    // the way.
    m_spanWrote = true;
    return m_file->write(offset, data, n);
}

void Store::readFixed(char* out)
{
    if (!m_file->readExact(0, out, kHeaderSize))
        ioError(QStringLiteral("read"));
    // Bit i of the mask says that byte i is held back and replaces the file's byte; the result is
    // the header as this process sees it.
    for (int i = 0; i < kHeaderSize; ++i)
        if (m_held.mask & (1u << i))
            out[i] = m_held.header[i];
}

bool Store::putHeaderBytes(int offset, const char* bytes, int n)
{
    Journal& journal = Journal::instance();
    if (journal.defers()) {
        for (int i = 0; i < n; ++i) {
            m_held.header[offset + i] = bytes[i];
            m_held.mask |= 1u << (offset + i);
        }
        journal.held(*this, 0);
        return true;
    }
    // A direct write supersedes a held copy of the same bytes. Left in place, that copy would hide
    // the new bytes in readFixed() and overwrite them in applyHeld().
    for (int i = 0; i < n; ++i)
        m_held.mask &= ~(1u << (offset + i));
    return fileWrite(offset, bytes, n);
}

void Store::holdRecordLock(quint32 recno)
{
    if (exclusive() || m_spanLocksAll || m_spanLocks.contains(recno))
        return;
    lockRecord(recno);
    m_spanLocks.insert(recno);
    // Past a few hundred records every record is locked at once; tried again
    // at each doubling while another program holds one of them.
    const qsizetype n = m_spanLocks.size();
    // n & (n - 1) is zero only for powers of two: 256 & 255 is 0, but 300 & 299 is 296. So the
    // range lock is tried at 256, 512, 1024 and so on. The single locks stay in m_spanLocks,
    // because endSpan() has to lower their counts.
    if (n >= kLockAllAfter && (n & (n - 1)) == 0 &&
        m_file->lock(kRecordLockBase, LockKind::Exclusive, false, kRecordLockBytes))
        m_spanLocksAll = true;
}

bool Store::putRecord(quint32 recno, const char* bytes, bool lockIt)
{
    const int len = recordLength();
    Journal& journal = Journal::instance();
    if (journal.defers()) {
        // Records appended within the span come without a lock: the count that would show them to
        // other programs is itself still held back.
        if (lockIt)
            holdRecordLock(recno);
        // The first write of a record adds its bytes to the end of m_held.data and notes the
        // offset; later ones overwrite that place. The buffer thus grows by one length per
        // distinct record, which is also what the journal is told, and offsets stay right when it
        // is reallocated.
        const auto [it, fresh] = m_held.records.try_emplace(recno, m_held.data.size());
        if (fresh)
            m_held.data.insert(m_held.data.end(), bytes, bytes + len);
        else
            std::memcpy(m_held.data.data() + it->second, bytes, size_t(len));
        journal.held(*this, fresh ? len : 0);
        return true;
    }
    // A held copy left here would cover the new bytes in later reads and replace them in
    // applyHeld(). Its room in m_held.data stays unused until the buffer is cleared.
    m_held.records.erase(recno);
    return fileWrite(m_header.headerLength + qint64(recno - 1) * len, bytes, len);
}

void Store::applyHeld()
{
    if (!holdsWrites())
        return;
    // The count and the date before the records: records past the count
    // become live only after it counts them.
    for (int i = 0; i < kHeaderSize;) {
        if (!(m_held.mask & (1u << i))) {
            ++i;
            continue;
        }
        // Neighbouring held bytes go out together: with bits 1 to 7 set, i is 1, j stops at 8 and
        // a single write of 7 bytes follows.
        int j = i;
        while (j < kHeaderSize && (m_held.mask & (1u << j)))
            ++j;
        if (!fileWrite(i, m_held.header + i, j - i))
            ioError(QStringLiteral("write"));
        i = j;
    }
    // Reached only when each header write succeeded; after a failure the mask still names the
    // bytes, and none is forgotten.
    m_held.mask = 0;
    const int len = recordLength();
    std::vector<std::pair<quint32, size_t>> order(m_held.records.begin(), m_held.records.end());
    std::sort(order.begin(), order.end());
    // Records a few bytes apart go in one write, with the file's own bytes
    // read in between: far fewer writes, and hardly a page written that was
    // not written anyway. Only while no other program may write those.
    const bool fill = exclusive() || m_spanLocksAll;
    const qint64 size = fill ? m_file->size() : -1;
    // The number of whole records in the file: with a header of 97 bytes, records of 50 and a size
    // of 350 it is 253 / 50 = 5. A gap may not reach beyond it, as there would be no bytes to fill
    // it with.
    const quint32 onDisk = size > m_header.headerLength ? quint32((size - m_header.headerLength) / len) : 0;
    const quint32 gapRecords = fill ? quint32(kFillGap / len) : 0;
    const quint32 runRecords = quint32(std::max<qint64>(1, kRunBytes / len));
    std::vector<char> run;
    qint64 from = -1;
    qint64 to = 0;
    for (size_t i = 0; i < order.size();) {
        // With 100-byte records gapRecords is 2048 / 100 = 20: records 7 and 20 join over a gap of
        // 12, while 7 and 40 with a gap of 32 do not. Without `fill` the limit is 0 and only
        // consecutive records share a write.
        const size_t end = runEnd(order, i, runRecords, [&](quint32 before, quint32 next) {
            const quint32 gap = next - before - 1;
            return gap == 0 || (gap <= gapRecords && next - 1 <= onDisk);
        });
        const quint32 first = order[i].first;
        const quint32 last = order[end - 1].first;
        const size_t count = last - first + 1;
        const qint64 at = m_header.headerLength + qint64(first - 1) * len;
        run.resize(count * size_t(len));
        // The two counts differ just when the run has gaps. The file's bytes are then read first
        // and the held records copied over them. Reading stops at onDisk; the records of the run
        // beyond it are all held, so the copy fills that part completely.
        if (count != end - i && !m_file->readExact(at, run.data(), qint64(std::min(last, onDisk) - first + 1) * len))
            ioError(QStringLiteral("read"));
        for (; i < end; ++i)
            std::memcpy(run.data() + size_t(order[i].first - first) * size_t(len), m_held.data.data() + order[i].second,
                        size_t(len));
        if (!fileWrite(at, run.data(), qint64(run.size())))
            ioError(QStringLiteral("write"));
        if (from < 0)
            from = at;
        to = at + qint64(run.size());
    }
    // The disk may take them now; the sync at the end waits less.
    if (from >= 0)
        m_file->startWriteback(from, to - from);
    // Cleared only after the last write succeeded. If one throws, the held records remain, and
    // reads go on showing the intended contents.
    m_held.records.clear();
    m_held.data.clear();
}

// Forgets the held bytes without writing them, after which reads show the file's own again. Tags,
// caches and the counts in memory are not turned back here.
void Store::dropHeld()
{
    m_held.records.clear();
    m_held.data.clear();
    m_held.mask = 0;
}

void Store::syncData()
{
    if (!m_spanWrote)
        return;
    if (!m_file->sync())
        ioError(QStringLiteral("flush"));
    // Cleared only after a successful flush, so a failed one is tried again by the next call.
    m_spanWrote = false;
}

void Store::endSpan()
{
    dropHeld();
    // m_spanLocksAll must still be set at this point: unlockRecord() then lowers the counts but
    // leaves the file locks alone, and the records still counted afterwards are those that handles
    // are editing.
    for (quint32 recno : std::as_const(m_spanLocks))
        unlockRecord(recno);
    m_spanLocks.clear();
    if (m_spanLocksAll) {
        // Released around the records handles still edit, which stay locked.
        m_spanLocksAll = false;
        std::vector<quint32> kept;
        for (auto it = m_recordLocks.cbegin(); it != m_recordLocks.cend(); ++it)
            kept.push_back(it.key());
        std::sort(kept.begin(), kept.end());
        qint64 from = kRecordLockBase;
        for (const quint32 recno : kept) {
            // With records 5 and 6 still edited, base to base + 4 is released, nothing between the
            // two, and finally base + 7 to the end. A record locked by a handle during the span
            // has no file lock of its own, so the piece of the range left standing serves as its
            // lock.
            if (kRecordLockBase + recno > from)
                m_file->unlock(from, kRecordLockBase + recno - from);
            from = kRecordLockBase + recno + 1;
        }
        m_file->unlock(from, kRecordLockBase + kRecordLockBytes - from);
    }
    if (m_holdingHeader) {
        m_file->unlock(kHeaderLock);
        m_holdingHeader = false;
    }
    m_spanWrote = false;
}

void Store::beginWrite()
{
    refuseReadOnly();
    // The date and the index are dealt with once; later writes return here until putDate() resets
    // m_prepared.
    if (m_prepared)
        return;
    char stamp[3];
    const QDate today = QDate::currentDate();
    // The year is stored as one byte counted from 1900, so 2000 becomes 100.
    stamp[0] = char((today.year() - 1900) & 0xFF);
    stamp[1] = char(today.month());
    stamp[2] = char(today.day());
    const QString mdx = productionIndexPath(m_path);
    if (QFileInfo::exists(mdx)) {
        // The journal keeps the index so that a rollback or an undo brings
        // it back with its flag; once it is gone the flag goes at once.
        Journal::instance().noteWholeFile(mdx);
        fileSystem().remove(mdx);
        Journal::instance().beforeDirectWrite();
        // 0xE covers bits 1 to 3, the date bytes written directly below. A date held from earlier
        // would otherwise replace them when the span is applied.
        m_held.mask &= ~0xEu;
        if (!fileWrite(1, stamp, 3))
            ioError(QStringLiteral("write"));
        // Not held back, because load() refuses a table whose flag is set while its index file is
        // missing: a stop before the span ends would leave the table impossible to open.
        if (m_header.productionIndex != 0) {
            const char zero = 0;
            if (!fileWrite(kOffsetProductionIndex, &zero, 1))
                ioError(QStringLiteral("write"));
        }
    } else {
        // With no index file to remove, nothing has to reach the disk at once, and stamp and flag
        // can wait with the other held bytes.
        if (!putHeaderBytes(1, stamp, 3))
            ioError(QStringLiteral("write"));
        if (m_header.productionIndex != 0) {
            const char zero = 0;
            if (!putHeaderBytes(kOffsetProductionIndex, &zero, 1))
                ioError(QStringLiteral("write"));
        }
    }
    m_header.productionIndex = 0;
    m_prepared = true;
}

bool Store::putCount(quint32 count)
{
    char bytes[4];
    // Low byte first: a count of 300 becomes the bytes 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((count >> (8 * i)) & 0xFF);
    return putHeaderBytes(kOffsetRecordCount, bytes, 4);
}

void Store::writeCount(quint32 count)
{
    if (putCount(count))
        return;
    // Saved before the old count is put back, since that write may replace the file's error.
    // m_header.recordCount still holds the old value here: callers raise or lower it after this
    // function has returned.
    const QString error = m_file->errorString();
    const int code = m_file->errorCode();
    putCount(m_header.recordCount);
    throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(m_path, error), m_path, code);
}

// Takes in records that other programs appended. Callers hold the header lock, so the count cannot
// move between this look and their own append or cut.
void Store::syncTailFromDisk()
{
    char fixed[kHeaderSize];
    readFixed(fixed);
    const quint32 disk = readU32(fixed + kOffsetRecordCount);
    if (disk == recordCount())
        return;
    // A lower count, or a file too short for the announced one, is not a plain append; reload()
    // then rebuilds everything or reports the damage.
    if (disk < recordCount() || m_file->size() < m_header.headerLength + qint64(disk) * recordLength()) {
        reload();
        return;
    }
    const quint32 old = recordCount();
    m_header.recordCount = disk;
    std::vector<char> rec(size_t(disk - old) * size_t(recordLength()));
    readRecords(old + 1, disk - old, rec.data());
    for (quint32 r = old + 1; r <= disk; ++r) {
        const char* bytesOf = rec.data() + size_t(r - old - 1) * size_t(recordLength());
        for (TagEntry& t : m_tags) {
            if (!t.tag)
                continue;
            // The slot must exist before the key is computed into it, and the key must be there
            // before insert(), which is given nothing but the record number.
            t.tag->resize(disk);
            t.tag->key().compute(bytesOf, t.tag->keySlot(r));
            if (bytesOf[0] != kDeletedFlag)
                t.tag->insert(r);
        }
        if (m_live >= 0 && bytesOf[0] != kDeletedFlag)
            ++m_live;
    }
    bump();
}

void Store::updateTags(quint32 recno, const char* bytes, bool wasLive, bool isLive)
{
    std::vector<char> key;
    for (TagEntry& t : m_tags) {
        if (!t.tag)
            continue;
        Tag& tag = *t.tag;
        key.resize(size_t(tag.keyLength()));
        tag.key().compute(bytes, key.data());
        // A live record whose key did not change keeps its place in the tag, so editing fields
        // outside the expression costs one comparison per tag.
        if (wasLive && isLive && std::memcmp(key.data(), tag.keyOf(recno), key.size()) == 0)
            continue;
        // remove() gets only the record number, so the old key must still be in its slot when it
        // runs; the new key goes in afterwards. A deleted record has its key stored too but no
        // entry in the tag.
        if (wasLive)
            tag.remove(recno);
        std::memcpy(tag.keySlot(recno), key.data(), key.size());
        if (isLive)
            tag.insert(recno);
    }
}

void Store::patchCaches(quint32 recno, const char* bytes)
{
    // Caches are corrected in place rather than emptied, so a scan that writes as it goes need not
    // read its block again for each change.
    for (ReadCache* c : m_caches)
        if (recno - c->first < c->count)
            std::memcpy(c->data.data() + size_t(recno - c->first) * size_t(recordLength()), bytes,
                        size_t(recordLength()));
}

void Store::invalidateCaches()
{
    for (ReadCache* c : m_caches)
        c->clear();
}

// `old`, when given, must be the record's present contents: the before-image, the removal from the
// tags and the live count all depend on it. The journal hears of the change before the file is
// touched, and memory follows only once the write has succeeded.
void Store::writeRecord(quint32 recno, const char* bytes, const char* old)
{
    Journal& journal = Journal::instance();
    ChangeLog* log = journal.logFor(m_path);
    if (log)
        journal.touch(*log, *this);
    beginWrite();
    // The caller's bytes of the record serve as its before-image as they are:
    // nothing changes them before the caches are patched below.
    if (!old) {
        m_scratch.resize(size_t(recordLength()));
        readRecords(recno, 1, m_scratch.data());
        old = m_scratch.data();
    }
    if (log)
        journal.noteRecord(*log, *this, recno, old);
    const bool wasLive = old[0] != kDeletedFlag;
    if (!putRecord(recno, bytes)) {
        // The error is saved first because putting the old bytes back is another write. That write
        // is needed since the failed one may have changed part of the record.
        const QString error = m_file->errorString();
        const int code = m_file->errorCode();
        putRecord(recno, old);
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(m_path, error), m_path, code);
    }
    m_wroteSinceReload = true;
    const bool isLive = bytes[0] != kDeletedFlag;
    // Going from live to deleted is noted as a deletion; anything else, bringing back a deleted
    // record included, as a change.
    if (FileChange* n = noticed())
        (wasLive && !isLive ? n->deleted : n->changed).add(recno);
    updateTags(recno, bytes, wasLive, isLive);
    // The difference is 1 for a record brought back, -1 for one deleted and 0 when the flag stays
    // the same. An uncounted table stays uncounted.
    if (m_live >= 0)
        m_live += int(isLive) - int(wasLive);
    patchCaches(recno, bytes);
    bump();
    checkInvariants();
}

void Store::deleteRecord(quint32 recno)
{
    Journal& journal = Journal::instance();
    ChangeLog* log = journal.logFor(m_path);
    if (log)
        journal.touch(*log, *this);
    beginWrite();
    const int len = recordLength();
    std::vector<char> rec(static_cast<size_t>(len));
    readRecords(recno, 1, rec.data());
    // Deleting twice changes neither the record nor the generation, though beginWrite() may
    // already have stamped the header.
    if (rec[0] == kDeletedFlag)
        return;
    if (log)
        journal.noteRecord(*log, *this, recno, rec.data());
    rec[0] = kDeletedFlag;
    // Held records are kept at full length, so a deferred deletion stores the whole record. A
    // direct one writes a single byte, after dropping a held copy that would otherwise hide it.
    if (journal.defers()) {
        putRecord(recno, rec.data());
    } else {
        m_held.records.erase(recno);
        const char flag = kDeletedFlag;
        if (!fileWrite(m_header.headerLength + qint64(recno - 1) * len, &flag, 1))
            ioError(QStringLiteral("write"));
    }
    m_wroteSinceReload = true;
    if (FileChange* n = noticed())
        n->deleted.add(recno);
    updateTags(recno, rec.data(), true, false);
    if (m_live >= 0)
        --m_live;
    patchCaches(recno, rec.data());
    bump();
    checkInvariants();
}

quint32 Store::appendRecord(const char* bytes)
{
    appendRecords(bytes, 1);
    // The new record is the last one, so the count is its number, also when records of other
    // programs were taken in before it.
    return recordCount();
}

// Expects `count` records one after another, each with its deletion flag and without an
// end-of-file mark. In a shared table records of other programs may be taken in first, so the new
// numbers follow the count found then, not the one the caller last saw.
void Store::appendRecords(const char* bytes, quint32 count)
{
    if (count == 0)
        return;
    Journal& journal = Journal::instance();
    ChangeLog* log = journal.logFor(m_path);
    if (log)
        journal.touch(*log, *this);
    beginWrite();
    const bool hold = journal.defers();
    // Appends of other programs wait on the header lock; a span that holds
    // its count back keeps the lock until it ends.
    const bool lockHeader = !exclusive() && !m_holdingHeader;
    HeaderLock lock(m_file.get(), lockHeader && !hold, m_path);
    if (lockHeader && hold)
        m_holdingHeader = takeHeaderLock(m_file.get(), m_path);
    if (!exclusive())
        syncTailFromDisk();
    const int len = recordLength();
    // Count and offset are taken after the lock and the refresh: before them, another program's
    // append could still make both too small and its records would be overwritten.
    const quint32 old = recordCount();
    const qint64 offset = m_header.dataEnd();
    // Added in 64 bits, because in 32 bits 0xFFFFFFFF + 1 would wrap to 0 and pass.
    if (quint64(old) + count > 0xFFFFFFFFull)
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("File %1 cannot hold more records").arg(m_path));
    if (log)
        journal.beforeAppend(*log, *this);
    // Three writes, so that a stop after any of them shows every reader the same
    // live records: the records marked deleted (with the end-of-file mark), then
    // the count, then their own deletion flags. Readers that go by the count
    // and readers that go to the end-of-file mark both skip a deleted record.
    // Inside a span the count and the flags are held back.
    const size_t bytesLength = size_t(count) * size_t(len);
    std::vector<char>& buf = m_scratch;
    // One byte more than the records for the end-of-file mark: two records of 50 bytes make 101.
    // As the scratch buffer is overwritten here, the caller's bytes must not lie in it.
    buf.resize(bytesLength + 1);
    std::memcpy(buf.data(), bytes, bytesLength);
    buf.back() = kEndOfFile;
    bool anyLive = false;
    for (quint32 i = 0; i < count; ++i) {
        char& flag = buf[size_t(i) * size_t(len)];
        anyLive = anyLive || flag != kDeletedFlag;
        flag = kDeletedFlag;
    }
    // Leaves the old records followed by a single end-of-file mark, whatever stood there before.
    // The results are not looked at, because each caller is about to throw the original error.
    auto undo = [&] {
        m_file->truncate(offset + 1);
        m_file->write(offset, &kEndOfFile, 1);
    };
    // Even within a span the new bytes go to the file at once, so the journal is called before the
    // file changes.
    if (hold)
        journal.beforeDirectWrite();
    if (!fileWrite(offset, buf.data(), qint64(buf.size()))) {
        const QString error = m_file->errorString();
        const int code = m_file->errorCode();
        undo();
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(m_path, error), m_path, code);
    }
    try {
        writeCount(old + count);
    } catch (...) {
        // writeCount() has tried to put the old count back before throwing, so what remains to
        // undo is the end of the file.
        undo();
        throw;
    }
    if (anyLive) {
        bool written = true;
        if (hold) {
            // The file has these records marked deleted. Live ones are held with their real flags,
            // and those meant to be deleted are already right on the disk.
            for (quint32 i = 0; i < count; ++i) {
                const char* rec = bytes + size_t(i) * size_t(len);
                if (rec[0] != kDeletedFlag)
                    putRecord(old + 1 + i, rec, false);
            }
        } else if (count == 1) {
            // For a single record the flag is all that differs, so one byte is enough. Several are
            // written again as a whole, which takes one write instead of one per flag.
            written = fileWrite(offset, bytes, 1);
        } else {
            written = fileWrite(offset, bytes, qint64(bytesLength));
        }
        if (!written) {
            const QString error = m_file->errorString();
            const int code = m_file->errorCode();
            // The count goes back before the file is shortened, so that it does not announce
            // records that are no longer there.
            putCount(old);
            undo();
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(m_path, error), m_path, code);
        }
    }
    m_wroteSinceReload = true;
    // Memory takes the new count only after the writes have succeeded; on the error paths above it
    // still has the old one.
    m_header.recordCount = old + count;
    if (log)
        journal.appended(*log, *this, old + 1, count);
    if (FileChange* n = noticed())
        n->appended.add(old + 1, count);
    for (TagEntry& t : m_tags)
        if (t.tag)
            t.tag->resize(recordCount());
    for (quint32 i = 0; i < count; ++i) {
        const quint32 r = old + 1 + i;
        const char* rec = bytes + size_t(i) * size_t(len);
        const bool live = rec[0] != kDeletedFlag;
        for (TagEntry& t : m_tags) {
            if (!t.tag)
                continue;
            t.tag->key().compute(rec, t.tag->keySlot(r));
            if (live)
                t.tag->insert(r);
        }
        if (m_live >= 0 && live)
            ++m_live;
    }
    bump();
    checkInvariants();
}

void Store::empty()
{
    if (!exclusive())
        throw DbfError(ErrorKind::InvalidState,
                       QStringLiteral("File %1 must be open exclusively to empty it").arg(m_path));
    // Checked before anything changes, so a refusal leaves the table and its header as they were.
    if (Journal::instance().depth() > 0)
        throw DbfError(
            ErrorKind::InvalidState,
            QStringLiteral("File %1 cannot be emptied inside a guarded span: it could not be put back").arg(m_path));
    Journal::instance().noteWholeFile(m_path);
    beginWrite();
    // The count drops to zero before the file is cut: a stop in between leaves unused bytes behind
    // zero records, not a count that points past the end.
    writeCount(0);
    m_header.recordCount = 0;
    m_file->truncate(m_header.headerLength);
    fileWrite(m_header.headerLength, &kEndOfFile, 1);
    m_wroteSinceReload = true;
    // Built tags are emptied in place and not destroyed, so handles that point to one keep a
    // valid, empty tag.
    for (TagEntry& t : m_tags) {
        if (t.tag) {
            t.tag->resize(0);
            t.tag->build({});
        }
    }
    m_live = 0;
    invalidateCaches();
    bump();
}

qint64 Store::liveCount()
{
    // A count once made is kept up to date by the write functions. reload() sets it to -1, and the
    // next call scans the table again, which for a large file is a full read.
    if (m_live >= 0)
        return m_live;
    const int len = recordLength();
    const quint32 chunk = quint32(std::max<qint64>(1, kBigRead / len));
    std::vector<char> buf(size_t(chunk) * size_t(len));
    qint64 live = 0;
    for (quint32 r = 1; r <= recordCount(); r += chunk) {
        const quint32 n = std::min(chunk, recordCount() - r + 1);
        readRecords(r, n, buf.data());
        for (quint32 i = 0; i < n; ++i)
            live += buf[size_t(i) * size_t(len)] != kDeletedFlag;
    }
    m_live = live;
    return m_live;
}

void Store::buildTag(Tag& tag)
{
    const int len = recordLength();
    const quint32 count = recordCount();
    tag.resize(count);
    // These buffers are reused from build to build and may hold the last table's data, hence the
    // clear() before record numbers are collected.
    BuildBuffers& buffers = buildBuffers();
    std::vector<quint32>& live = buffers.live;
    live.clear();
    live.reserve(count);
    const quint32 chunk = quint32(std::max<qint64>(1, kBigRead / len));
    std::vector<char>& buf = buffers.read;
    // A table smaller than one chunk gets a buffer of its own size, and an empty one room for a
    // single record.
    buf.resize(size_t(std::min(chunk, std::max<quint32>(count, 1))) * size_t(len));
    for (quint32 r = 1; r <= count; r += chunk) {
        const quint32 n = std::min(chunk, count - r + 1);
        readRecords(r, n, buf.data());
        for (quint32 i = 0; i < n; ++i) {
            const char* rec = buf.data() + size_t(i) * size_t(len);
            // Deleted records get their key as well, although they are left out of the tag, so
            // each slot matches its record.
            tag.key().compute(rec, tag.keySlot(r + i));
            if (rec[0] != kDeletedFlag)
                live.push_back(r + i);
        }
    }
    // A by-product of the pass: building a tag also settles the live count, which spares
    // liveCount() its own scan.
    m_live = qint64(live.size());
    tag.build(live);
}

QList<IndexDef> Store::indexDefs() const
{
    QList<IndexDef> defs;
    for (const TagEntry& t : m_tags)
        defs.append(t.def);
    return defs;
}

// Null when no definition has this name. The pointer stays the same while the definition exists,
// since reload() rebuilds the object in place; removeTag() destroys it.
Tag* Store::tag(const QString& name)
{
    for (TagEntry& t : m_tags) {
        if (t.def.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Built on first use and put into the entry only when complete, so a read error leaves the
        // entry unbuilt and the next call tries again.
        if (!t.tag) {
            auto tag = std::make_unique<Tag>(t.def.name, t.def.expression, KeyExpr::parse(t.def.expression, m_header));
            buildTag(*tag);
            t.tag = std::move(tag);
        }
        return t.tag.get();
    }
    return nullptr;
}

void Store::addTag(const IndexDef& def)
{
    // The result is not kept; the call is here so that an expression the parser rejects by
    // throwing is not registered. tag() parses it again when it builds.
    KeyExpr::parse(def.expression, m_header);
    for (const TagEntry& t : m_tags)
        if (t.def.name.compare(def.name, Qt::CaseInsensitive) == 0)
            throw DbfError(ErrorKind::InvalidState,
                           QStringLiteral("Index %1 of %2 already exists").arg(def.name, m_path));
    m_tags.push_back(TagEntry{def, nullptr});
    Catalogue::instance().add(m_path, def);
    bump();
}

void Store::removeTag(const QString& name)
{
    for (auto it = m_tags.begin(); it != m_tags.end(); ++it) {
        if (it->def.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The handles are told while the tag still exists, because erasing the entry destroys it.
        // A tag that was never built has been handed to nobody.
        if (it->tag)
            for (Table* t : m_tables)
                t->tagRemoved(it->tag.get());
        Catalogue::instance().remove(m_path, it->def.name);
        m_tags.erase(it);
        bump();
        return;
    }
    throw DbfError(ErrorKind::NotFound, QStringLiteral("Index %1 of %2 not found").arg(name, m_path));
}

// True means that a lock was counted and needs a matching unlockRecord(). False means exclusive
// access makes one unnecessary, and there is nothing to release.
bool Store::lockRecord(quint32 recno)
{
    // A file that cannot be written is not locked by anybody: say so.
    refuseReadOnly();
    // While a handle holds the file exclusively no other program can reach the record.
    if (exclusive())
        return false;
    // Several locks on one record within this process share a single file lock, taken by the first
    // and released by the last. The lookup creates an entry with 0, which has to be removed on
    // failure, or endSpan() would treat the record as still being edited.
    int& n = m_recordLocks[recno];
    if (n == 0 && !m_spanLocksAll && !m_file->lock(kRecordLockBase + recno, LockKind::Exclusive, false)) {
        m_recordLocks.remove(recno);
        throw DbfError(ErrorKind::Locked,
                       QStringLiteral("Record %1 of %2 is locked by another user").arg(recno).arg(m_path), m_path, 0);
    }
    ++n;
    return true;
}

void Store::unlockRecord(quint32 recno)
{
    auto it = m_recordLocks.find(recno);
    if (it == m_recordLocks.end())
        return;
    if (--*it == 0) {
        // While the span holds the whole range, unlocking one record would punch a hole in it, so
        // only the count drops; endSpan() releases the rest.
        if (!m_spanLocksAll)
            m_file->unlock(kRecordLockBase + recno);
        m_recordLocks.erase(it);
    }
}

// Returns true when changes were taken in, in which case caches are empty, built tags rebuilt and
// the generation is new.
bool Store::reload()
{
    char fixed[kHeaderSize];
    // Held bytes are included, so a count this process has not written yet does not look like
    // another program's change.
    readFixed(fixed);
    const quint32 count = readU32(fixed + kOffsetRecordCount);
    const int headerLength = announcedHeaderLength(QByteArrayView(fixed, kHeaderSize));
    // A changed time with an unchanged count means another program edited in
    // place, unless this process wrote since: then the change is taken as ours.
    const qint64 mtime = m_file->modifiedNs();
    const bool ownWrites = m_wroteSinceReload;
    m_wroteSinceReload = false;
    // With an equal count, an unchanged time means nothing happened, and a changed time after
    // writes of our own is merely remembered. A different count, or a new time without own writes,
    // goes on to the full refresh.
    if (count == recordCount() && (mtime == m_knownMtime || ownWrites)) {
        m_knownMtime = mtime;
        return false;
    }
    // The file may be longer than the count requires, for the end-of-file mark or an append not
    // yet counted, but not shorter. A different header length would mean other field positions,
    // which the parsed header and the tags do not fit.
    if (headerLength != m_header.headerLength || m_file->size() < qint64(headerLength) + qint64(count) * recordLength())
        throw DbfError(ErrorKind::Corrupt, QStringLiteral("File %1 was changed beyond repair").arg(m_path));
    m_header.recordCount = count;
    m_header.productionIndex = quint8(fixed[kOffsetProductionIndex]);
    m_knownMtime = mtime;
    // Set to unknown first; building a tag below counts again, and without a built tag the next
    // liveCount() does.
    m_live = -1;
    invalidateCaches();
    for (TagEntry& t : m_tags)
        if (t.tag)
            buildTag(*t.tag);
    bump();
    return true;
}

QStringList Store::check()
{
    // checkTableFile() is given just the path, so the held writes must be in the file before it
    // can compare anything.
    if (holdsWrites())
        Journal::instance().flushAll();
    QStringList problems = checkTableFile(m_path);
    char fixed[kHeaderSize];
    if (m_file->readExact(0, fixed, kHeaderSize) && readU32(fixed + kOffsetRecordCount) != recordCount())
        problems << QStringLiteral("%1: header counts %2 records, the open table %3")
                        .arg(m_path)
                        .arg(readU32(fixed + kOffsetRecordCount))
                        .arg(recordCount());
    std::vector<quint32> live;
    std::vector<char> rec(static_cast<size_t>(recordLength()));
    std::vector<char> key;
    for (quint32 r = 1; r <= recordCount(); ++r) {
        // Read without the flag check, so that a damaged flag does not end the examination with an
        // exception before the remaining problems are collected.
        readRecordsAsStored(r, 1, rec.data());
        if (rec[0] != kDeletedFlag)
            live.push_back(r);
        for (TagEntry& t : m_tags) {
            if (!t.tag || rec[0] == kDeletedFlag)
                continue;
            key.resize(size_t(t.tag->keyLength()));
            t.tag->key().compute(rec.data(), key.data());
            if (std::memcmp(key.data(), t.tag->keyOf(r), key.size()) != 0)
                problems << QStringLiteral("tag %1: stale key of record %2").arg(t.def.name).arg(r);
        }
    }
    for (TagEntry& t : m_tags)
        if (t.tag)
            problems << t.tag->check(live);
    if (m_live >= 0 && m_live != qint64(live.size()))
        problems << QStringLiteral("%1: %2 live records counted, %3 found").arg(m_path).arg(m_live).arg(live.size());
    return problems;
}

QByteArray Store::readFixedHeader()
{
    QByteArray bytes(kHeaderSize, '\0');
    // Includes held bytes, so a header kept for a later putDate() has the values this process
    // sees.
    readFixed(bytes.data());
    return bytes;
}

qint64 Store::fileSize()
{
    const qint64 size = m_file->size();
    if (size < 0)
        ioError(QStringLiteral("read"));
    return size;
}

// The bytes behind the last counted record. The result is empty when the file ends at or before
// that point, so a missing end-of-file mark is no error.
QByteArray Store::readTail()
{
    const qint64 end = m_header.dataEnd();
    const qint64 size = fileSize();
    QByteArray tail(int(std::max<qint64>(0, size - end)), '\0');
    if (!tail.isEmpty() && !m_file->readExact(end, tail.data(), tail.size()))
        ioError(QStringLiteral("read"));
    return tail;
}

// Takes back appends. `ours` lists them as first record and length, while count, size and tail
// describe the file before them. If the record or count write fails, it tries to put the earlier
// bytes back and throws before the tags and counts in memory change.
void Store::cutRecords(quint32 countBefore, qint64 sizeBefore, const QByteArray& tail,
                       const std::vector<std::pair<quint32, quint32>>& ours)
{
    HeaderLock lock(m_file.get(), !exclusive() && !m_holdingHeader, m_path);
    if (!exclusive())
        syncTailFromDisk();
    const quint32 count = recordCount();
    quint32 ourCount = 0;
    for (const auto& [first, n] : ours)
        ourCount += n;
    // With countBefore 10 and three records of ours, a count of 13 can be cut; 14 shows a record
    // of somebody else, so ours are only marked deleted. The first test also keeps the unsigned
    // subtraction from wrapping.
    if (count < countBefore || count - countBefore != ourCount) {
        // Another program appended after ours: its records stay, ours go as deleted.
        for (const auto& [first, n] : ours)
            for (quint32 r = first; r < first + n; ++r)
                if (r <= count)
                    deleteRecord(r);
        return;
    }
    Journal& journal = Journal::instance();
    const int len = recordLength();
    if (count > countBefore) {
        if (ChangeLog* log = journal.logFor(m_path))
            journal.beforeCut(*log, *this, countBefore);
        // The records as this process sees them (held bytes included).
        const quint32 n = count - countBefore;
        std::vector<char> was(size_t(n) * size_t(len));
        readRecordsAsStored(countBefore + 1, n, was.data());
        // A cut cannot be held back: what the span holds goes to the file
        // first (its journal on the disk), or, in a rollback, is dropped.
        if (journal.defers()) {
            journal.beforeIrreversible();
            applyHeld();
        } else {
            // Held copies of the records about to go would otherwise be laid over whatever is
            // later appended under the same numbers.
            std::erase_if(m_held.records, [&](const auto& held) { return held.first > countBefore; });
            // Clears the four bits of the record count, which is about to be written directly;
            // other held header bytes stay.
            m_held.mask &= ~(0xFu << kOffsetRecordCount);
        }
        // The cut records marked deleted, then the count, then the end of the
        // file: every reader sees the same live records after each step. A
        // failed step puts the flags back (file and memory stay as before).
        std::vector<char> cut = was;
        bool anyLive = false;
        for (quint32 i = 0; i < n; ++i) {
            char& flag = cut[size_t(i) * size_t(len)];
            anyLive = anyLive || flag != kDeletedFlag;
            flag = kDeletedFlag;
        }
        const qint64 at = m_header.headerLength + qint64(countBefore) * len;
        // When all the records are deleted already, readers skip them anyway and this write is
        // left out.
        if (anyLive && !fileWrite(at, cut.data(), qint64(cut.size()))) {
            const QString error = m_file->errorString();
            const int code = m_file->errorCode();
            fileWrite(at, was.data(), qint64(was.size()));
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(m_path, error), m_path, code);
        }
        char countBytes[4];
        writeU32(countBytes, countBefore);
        m_held.mask &= ~(0xFu << kOffsetRecordCount);
        if (!fileWrite(kOffsetRecordCount, countBytes, 4)) {
            const QString error = m_file->errorString();
            const int code = m_file->errorCode();
            if (anyLive)
                fileWrite(at, was.data(), qint64(was.size()));
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(m_path, error), m_path, code);
        }
        for (quint32 r = countBefore + 1; r <= count; ++r) {
            // A deleted record has no tag entry and is not part of m_live, so there is nothing to
            // take back.
            if (was[size_t(r - countBefore - 1) * size_t(len)] == kDeletedFlag)
                continue;
            for (TagEntry& t : m_tags)
                if (t.tag)
                    t.tag->remove(r);
            if (m_live >= 0)
                --m_live;
        }
        m_header.recordCount = countBefore;
        m_wroteSinceReload = true;
        if (FileChange* n = noticed())
            n->deleted.add(countBefore + 1, count - countBefore);
        // Only after the entries are gone: removing one still needs the key slot that this call
        // drops.
        for (TagEntry& t : m_tags)
            if (t.tag)
                t.tag->resize(countBefore);
        // A cache may still contain the cut records, and patching cannot make it shorter.
        invalidateCaches();
        bump();
        // Handles are told last, when count, tags and caches already describe the shorter table.
        for (Table* t : m_tables)
            t->recordsCut();
    }
    // The end of the file as it was (a failed append may have cut it short).
    if (fileSize() == sizeBefore && readTail() == tail)
        return;
    if (journal.defers())
        journal.beforeIrreversible();
    // Set by hand, because truncating does not pass through fileWrite() and would otherwise be
    // missed by syncData().
    m_spanWrote = true;
    if (!m_file->truncate(sizeBefore))
        ioError(QStringLiteral("truncate"));
    // The appended records overwrote the original tail, so it has to be written back and not
    // merely uncovered.
    if (!tail.isEmpty() && !fileWrite(m_header.dataEnd(), tail.constData(), tail.size()))
        ioError(QStringLiteral("write"));
    checkInvariants();
}

// Everything after the first countBefore records, tail included, straight from the file without
// held bytes. regrow() takes the same form: three records of 50 bytes and an end-of-file mark make
// 151 bytes.
QByteArray Store::readFrom(quint32 countBefore)
{
    const qint64 from = m_header.headerLength + qint64(countBefore) * recordLength();
    const qint64 size = fileSize();
    QByteArray bytes(int(std::max<qint64>(0, size - from)), '\0');
    if (!bytes.isEmpty() && !m_file->readExact(from, bytes.data(), bytes.size()))
        ioError(QStringLiteral("read"));
    return bytes;
}

void Store::regrow(quint32 countBefore, const QByteArray& bytes)
{
    const int len = recordLength();
    // A cut that failed before its count was written left the records in
    // place (their flags put back, unless that failed too).
    if (recordCount() == countBefore + quint32(bytes.size() / len)) {
        // Rounded down to whole records: 151 bytes at 50 a record give n = 150, and the tail byte
        // stays out of the comparison.
        const qint64 n = qint64(bytes.size() / len) * len;
        std::vector<char> now(static_cast<size_t>(n));
        if (n > 0) {
            readRecordsAsStored(countBefore + 1, quint32(bytes.size() / len), now.data());
            // When the bytes are already the same, nothing is written and the generation stays.
            if (std::memcmp(now.data(), bytes.constData(), size_t(n)) != 0) {
                Journal::instance().beforeDirectWrite();
                if (!fileWrite(m_header.headerLength + qint64(countBefore) * len, bytes.constData(), n))
                    ioError(QStringLiteral("write"));
                bump();
            }
        }
        return;
    }
    if (recordCount() != countBefore)
        throw DbfError(ErrorKind::InvalidState,
                       QStringLiteral("File %1 changed since: its records cannot be put back").arg(m_path));
    const quint32 count = quint32(bytes.size() / len);
    appendRecords(bytes.constData(), count);
    const QByteArray tail = bytes.mid(qsizetype(count) * len);
    // appendRecords() ends the file with one end-of-file mark, so only a different tail needs
    // work. The file is first cut to the end of its records, so that nothing of that mark remains
    // behind a new tail.
    if (!tail.isEmpty() && tail != QByteArray(1, kEndOfFile)) {
        Journal::instance().beforeIrreversible();
        m_spanWrote = true;
        if (!m_file->truncate(m_header.dataEnd()) || !fileWrite(m_header.dataEnd(), tail.constData(), tail.size()))
            ioError(QStringLiteral("write"));
    }
}

// Puts back earlier contents through writeRecord(), so tags, caches, counts and the journal follow
// as with an ordinary edit. The caller's vector is left sorted by record number; the image bytes
// stay the caller's and must last through the call.
void Store::putImages(std::vector<std::pair<quint32, const char*>>& images)
{
    std::sort(images.begin(), images.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const qint64 len = recordLength();
    std::vector<char> now;
    for (size_t i = 0; i < images.size();) {
        const quint32 first = images[i].first;
        // The images are sorted, so once one lies past the end all later ones do too.
        if (first > recordCount())
            break;
        if (first < 1) {
            ++i;
            continue;
        }
        // Records close together are read in one run of at most 1 MB.
        const size_t end = runEnd(images, i, quint32(kBigRead * 2 / len), [this](quint32 before, quint32 next) {
            // Records 10 and 26 are read together, since 26 - 10 is 16; 10 and 27 are not. An
            // image past the end of the table never joins a run, as its bytes could not be read.
            return next <= recordCount() && next - before <= kImageGap;
        });
        const quint32 count = images[end - 1].first - first + 1;
        now.resize(size_t(count) * size_t(len));
        readRecordsAsStored(first, count, now.data());
        for (size_t k = i; k < end; ++k) {
            const char* old = now.data() + size_t(images[k].first - first) * size_t(len);
            // An image equal to the present record causes no write, no journal entry and no new
            // generation. Otherwise the bytes just read serve as the before-image, which saves
            // writeRecord() a read of its own.
            if (std::memcmp(old, images[k].second, size_t(len)) != 0)
                writeRecord(images[k].first, images[k].second, old);
        }
        i = end;
    }
}

void Store::putDate(const QByteArray& fixedHeader, bool prepared)
{
    char now[kHeaderSize];
    readFixed(now);
    // The index flag comes back only with its .mdx (a rollback restores the
    // index before it comes to the header).
    char flag = fixedHeader.at(kOffsetProductionIndex);
    if (flag != 0 && !QFileInfo::exists(productionIndexPath(m_path)))
        flag = 0;
    // Date and flag are compared apart and written only where they differ, so a header that is
    // already right stays untouched. The record count in the given header is ignored.
    const bool date = std::memcmp(now + 1, fixedHeader.constData() + 1, 3) != 0;
    if (date || now[kOffsetProductionIndex] != flag) {
        Journal& journal = Journal::instance();
        if (ChangeLog* log = journal.logFor(m_path))
            journal.touch(*log, *this);
        if (date && !putHeaderBytes(1, fixedHeader.constData() + 1, 3))
            ioError(QStringLiteral("write"));
        if (now[kOffsetProductionIndex] != flag && !putHeaderBytes(kOffsetProductionIndex, &flag, 1))
            ioError(QStringLiteral("write"));
    }
    m_header.productionIndex = quint8(flag);
    // False makes the next write stamp the date and deal with the index again; true leaves the
    // header as prepared.
    m_prepared = prepared;
}

void Store::sync()
{
    if (holdsWrites())
        Journal::instance().flushAll();
    // flushAll() comes first, so that the held writes are part of this flush. With m_prepared
    // false no write has been prepared, and the flush is skipped.
    if (m_writable && m_prepared && !m_file->sync())
        ioError(QStringLiteral("flush"));
}

} // namespace detail

// Stores fetch their definitions while loading, so the provider must be set before a table is
// opened to have an effect on it.
void setDefaultTagProvider(TagProvider provider)
{
    detail::Catalogue::instance().setProvider(std::move(provider));
}

} // namespace dbf
