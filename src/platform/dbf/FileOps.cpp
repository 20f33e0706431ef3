/*
 * Does the work that concerns a table as a whole file: creating, packing, replacing, deleting and
 * checking it, and clearing up index files and leftover temporaries. Packing and deleting resolve
 * the canonical path, refuse a table open in this process, tell the journal, and only then take
 * the exclusive lock and change anything. New content is written to a temporary in the same folder
 * and renamed into place, so a failure before the rename leaves the old table as it was. Index
 * definitions come from the open Store if there is one, otherwise from the Catalogue, both looked
 * up by canonical path.
 */
#include "platform/dbf/FileOps.h"

#include "platform/dbf/JournalFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <vector>

namespace dbf {
namespace {

// Reads the fixed part first to learn the header length, then the whole header in a second read.
// With checkFlags false the sample of deletion flags is skipped, for a caller that looks at every
// flag itself.
Header headerOf(File& f, const QString& path, bool checkFlags = true)
{
    const qint64 size = f.size();
    char fixed[kHeaderSize] = {};
    f.read(0, fixed, kHeaderSize);
    // A length below 32 is raised to 32, so the second read covers at least the fixed part. A
    // table of 3 fields has 32 + 96 + 1 = 129 bytes.
    const int len = std::max(announcedHeaderLength(QByteArrayView(fixed, kHeaderSize)), kHeaderSize);
    QByteArray bytes(len, '\0');
    const qint64 got = f.read(0, bytes.data(), len);
    // Cuts the buffer to the bytes really read, so zeros from its initial fill are not parsed as
    // header. A read error (-1) leaves it empty.
    bytes.truncate(std::max<qint64>(got, 0));
    QString why;
    auto h = parseHeader(bytes, size, &why);
    if (!h)
        throw DbfError(ErrorKind::Corrupt, QStringLiteral("File %1: %2").arg(path, why));
    if (checkFlags)
        detail::checkFlagSample(f, *h, path);
    return *h;
}

// The temporary file name's table: ".<table>.<8 hex digits>.tmp" -> "<table>"; else empty.
// A temporary of a temporary (an earlier version wrote one beside the file it
// was about to rename over its table) is the table's too.
QString tableOfTempFile(const QString& fileName)
{
    if (!fileName.startsWith(u'.') || !fileName.endsWith(QLatin1StringView(".tmp")))
        return {};
    // Drops the leading dot and ".tmp": ".a.dbf.0123abcd.tmp" has 19 characters, and the 14 in the
    // middle are "a.dbf.0123abcd".
    const QStringView middle = QStringView(fileName).mid(1, fileName.size() - 5);
    // The last dot is the one before the digits, as the table's own name may contain dots. A
    // position below 1 means there is no table name in front of it.
    const qsizetype dot = middle.lastIndexOf(u'.');
    if (dot < 1 || middle.size() - dot - 1 != 8)
        return {};
    // Lower case only, which is how tempPathBeside() writes the digits.
    for (QChar c : middle.mid(dot + 1))
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return {};
    const QString table = middle.left(dot).toString();
    // Unwraps nested names: "..a.dbf.0123abcd.tmp.89abcdef.tmp" gives ".a.dbf.0123abcd.tmp" first
    // and "a.dbf" in the end.
    const QString deeper = tableOfTempFile(table);
    return deeper.isEmpty() ? table : deeper;
}

} // namespace

// Takes no lock, so it also works while the caller holds the table exclusively through another
// handle. After a failed open, the existence test only chooses between Io and NotFound.
Header readHeader(const QString& path)
{
    QString err;
    auto f = fileSystem().open(path, OpenMode::ReadOnly, &err);
    if (!f)
        throw DbfError(QFileInfo::exists(path) ? ErrorKind::Io : ErrorKind::NotFound,
                       QStringLiteral("Cannot open %1: %2").arg(path, err));
    return headerOf(*f, path);
}

// A missing file has an empty canonical path and counts as not open.
bool isHeldOpen(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && detail::Store::find(canonical) != nullptr;
}

namespace detail {

// The temporary lies in the table's own folder, so the later rename stays within one file system.
QString tempPathBeside(const QString& canonical)
{
    const QFileInfo fi(canonical);
    // The temporary of a temporary is one more of its table's: the clean-up
    // of the table takes it.
    const QString ofTable = tableOfTempFile(fi.fileName());
    const QString name = ofTable.isEmpty() ? fi.fileName() : ofTable;
    // A name no leftover of a stopped rewrite holds.
    for (;;) {
        // The number is padded to 8 digits (7 becomes 00000007), because tableOfTempFile() accepts
        // no other length and the clean-up would miss the file.
        const QString path =
            fi.absolutePath() + QStringLiteral("/.%1.%2.tmp")
                                    .arg(name)
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // The name may still be taken between this test and the creation. Callers here open it
        // with CreateNew, which then fails instead of overwriting.
        if (!QFileInfo::exists(path))
            return path;
    }
}

// Removes every temporary of the table, including one that a pack is just writing. The caller must
// therefore hold the table, by its exclusive lock or an open Store, and must not yet have made a
// temporary of its own.
int removeOwnStrayFiles(const QString& canonical)
{
    const QFileInfo fi(canonical);
    int removed = 0;
    // Hidden is needed because the names start with a dot.
    const QStringList entries = fi.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (tableOfTempFile(e) == fi.fileName() && fileSystem().remove(fi.absoluteDir().filePath(e)))
            ++removed;
    return removed;
}

} // namespace detail

using detail::Catalogue;
using detail::Store;

namespace {

// Resolves symbolic links, so a later rename or removal acts on the real file and not on the link.
QString canonicalOf(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    if (c.isEmpty())
        throw DbfError(ErrorKind::NotFound, QStringLiteral("File %1 not found").arg(path));
    return c;
}

void refuseIfOpenHere(const QString& canonical)
{
    // A table the span wrote but no handle holds any more goes whole: the
    // span's writes reach it first, and its journal keeps the whole file.
    detail::Journal::instance().releaseStore(canonical);
    if (Store::find(canonical))
        throw DbfError(ErrorKind::Locked, QStringLiteral("File %1 is open").arg(canonical), canonical, 0);
}

// Opens the file for writing and takes it from every other program.
std::unique_ptr<File> openExclusive(const QString& canonical)
{
    QString err;
    auto f = fileSystem().open(canonical, OpenMode::ReadWrite, &err);
    if (!f) {
        // A file the user may not write is no lock of another program.
        const int why = errno;
        const bool denied = why == EACCES || why == EPERM || why == EROFS;
        throw DbfError(denied ? ErrorKind::Io : ErrorKind::Locked,
                       QStringLiteral("Cannot open %1: %2").arg(canonical, err), canonical, why);
    }
    // Does not wait: a table in use elsewhere is reported at once.
    if (!f->lock(detail::kFileLock, LockKind::Exclusive, false))
        throw DbfError(ErrorKind::Locked, QStringLiteral("File %1 is in use by another program").arg(canonical),
                       canonical, 0);
    // The lock lasts as long as this object, so the caller has to keep it until its last change to
    // the table is made.
    return f;
}

// A file beside the table (its .mdx, a foreign .ntx), matched without regard to letter case.
QString companionFile(const QString& tablePath, const QString& wanted)
{
    const QDir dir = QFileInfo(tablePath).absoluteDir();
    // The exact name wins. The folder is searched only without it: for "cust.mdx", a file
    // "CUST.MDX" is then found.
    if (!QFileInfo::exists(dir.filePath(wanted))) {
        const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
        for (const QString& e : entries)
            if (e.compare(wanted, Qt::CaseInsensitive) == 0)
                return dir.filePath(e);
    }
    // Returned even if there is no such file, so callers test for existence themselves.
    return dir.filePath(wanted);
}

// Overwrites the single flag byte in place. The caller must have the table open for writing and
// locked.
void writeZeroFlag(File& f, const QString& canonical)
{
    const char zero = 0;
    if (!f.write(kOffsetProductionIndex, &zero, 1))
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(canonical, f.errorString()), canonical,
                       f.errorCode());
}

} // namespace

// "cust.dbf" leads to "cust.mdx". Any other name gets an x added, so "cust.tmp" leads to
// "cust.tmpx".
QString productionIndexPath(const QString& tablePath)
{
    const QFileInfo fi(tablePath);
    const QString name = fi.fileName();
    if (fi.suffix().compare(QStringLiteral("dbf"), Qt::CaseInsensitive) == 0)
        return companionFile(tablePath, name.left(name.size() - 3) + QStringLiteral("mdx"));
    return companionFile(tablePath, name + QStringLiteral("x"));
}

// Reads the one byte without parsing the header, so a header that would not parse does not stop
// it.
quint8 readProductionIndexFlag(const QString& tablePath)
{
    QString err;
    auto f = fileSystem().open(tablePath, OpenMode::ReadOnly, &err);
    if (!f)
        throw DbfError(QFileInfo::exists(tablePath) ? ErrorKind::Io : ErrorKind::NotFound,
                       QStringLiteral("Cannot open %1: %2").arg(tablePath, err));
    char flag = 0;
    if (!f->readExact(kOffsetProductionIndex, &flag, 1))
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read %1").arg(tablePath));
    return quint8(flag);
}

bool productionIndexExists(const QString& tablePath)
{
    const QString canonical = QFileInfo(tablePath).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    // The flag is read only if the .mdx exists, so only then can an unreadable table throw here. A
    // file without the flag, or the flag without a file, does not count as an index.
    if (QFileInfo::exists(productionIndexPath(canonical)) && readProductionIndexFlag(canonical) != 0)
        return true;
    return Catalogue::instance().hasDefs(canonical);
}

qint64 productionIndexTimeNs(const QString& tablePath)
{
    const QString canonical = QFileInfo(tablePath).canonicalFilePath();
    const QFileInfo mdx(productionIndexPath(tablePath));
    // The .mdx goes before the catalogue. Its time is taken in whole milliseconds: 1500 ms becomes
    // 1500000000 ns.
    if (mdx.exists())
        return mdx.lastModified().toMSecsSinceEpoch() * 1000000;
    return canonical.isEmpty() ? -1 : Catalogue::instance().timeNs(canonical);
}

void deleteProductionIndex(const QString& tablePath)
{
    const QString canonical = canonicalOf(tablePath);
    // Read first, so a damaged header throws before anything is removed.
    const Header h = readHeader(canonical);
    refuseIfOpenHere(canonical);
    auto f = openExclusive(canonical);
    const QString mdx = productionIndexPath(canonical);
    if (QFileInfo::exists(mdx))
        fileSystem().remove(mdx);
    Catalogue::instance().drop(canonical);
    // Cleared last. A stop before this leaves the flag without its file, which
    // repairProductionIndex() finds as FlagOnly and clears.
    if (h.productionIndex != 0)
        writeZeroFlag(*f, canonical);
}

// File and flag together count as an index, which goes only if it is stale or, with dropDamaged,
// unreadable. One without the other is a leftover and is cleared away; with neither, nothing is
// touched. An unreadable table is reported in the result, but a table that is open or locked when
// its flag must be cleared still throws.
IndexRepair repairProductionIndex(const QString& tablePath, const RepairOptions& options)
{
    IndexRepair r;
    const QString canonical = QFileInfo(tablePath).canonicalFilePath();
    Header h;
    try {
        // A missing file has no canonical path. Passing the given one lets the error name what the
        // caller asked for.
        h = readHeader(canonical.isEmpty() ? tablePath : canonical);
    } catch (const DbfError& e) {
        r.found = IndexRepair::Found::UnreadableTable;
        r.why = e.Message();
        return r;
    }
    const QString mdx = productionIndexPath(canonical);
    const bool hasMdx = QFileInfo::exists(mdx);
    const bool flag = h.productionIndex != 0;
    if (!hasMdx && !flag)
        return r;
    if (hasMdx && flag) {
        r.found = IndexRepair::Found::Index;
        // Stale when a foreign index was written after it; the check ends at a
        // file that cannot be opened.
        QString err;
        auto index = fileSystem().open(mdx, OpenMode::ReadOnly, &err);
        if (!index) {
            r.checkEnded = true;
            return r;
        }
        const qint64 indexTime = index->modifiedNs();
        // Closed before the checks go on, since the file may be removed below.
        index.reset();
        bool stale = false;
        const QString stem = QFileInfo(canonical).completeBaseName();
        // For "cust.dbf" these are cust.ntx, cust1.ntx and cust2.ntx.
        for (const QString& suffix : {QStringLiteral(".ntx"), QStringLiteral("1.ntx"), QStringLiteral("2.ntx")}) {
            const QString foreign = companionFile(canonical, stem + suffix);
            if (!QFileInfo::exists(foreign))
                continue;
            auto other = fileSystem().open(foreign, OpenMode::ReadOnly, &err);
            if (!other) {
                r.checkEnded = true;
                return r;
            }
            // Equal times do not make the index stale; the other file has to be strictly newer.
            if (indexTime < other->modifiedNs()) {
                stale = true;
                break;
            }
        }
        if (!stale) {
            if (!options.dropDamaged)
                return r;
            // The tags are read only to see whether that throws; the result is not used. An
            // exception leads on to the removal below.
            try {
                detail::readMdxTags(mdx);
                return r;
            } catch (const DbfError&) {
                // damaged: the engine cannot use it
            }
        }
    } else {
        r.found = hasMdx ? IndexRepair::Found::FileOnly : IndexRepair::Found::FlagOnly;
    }

    // The flag is cleared only while no one else has the table, and before the
    // .mdx goes: a failure up to there changes nothing.
    if (flag) {
        refuseIfOpenHere(canonical);
        auto held = openExclusive(canonical);
        writeZeroFlag(*held, canonical);
        r.clearedFlag = true;
    }
    if (hasMdx) {
        r.removedIndex = fileSystem().remove(mdx);
        // Tags in the catalogue are dropped only if the table had both file and flag. A lone file
        // or a lone flag leaves them alone.
        if (flag)
            Catalogue::instance().drop(canonical);
    }
    return r;
}

// Expects a bare file name: with a folder in front, none of the three tests would match as meant.
bool isEngineTempFile(const QString& fileName)
{
    return !tableOfTempFile(fileName).isEmpty() ||
           fileName.compare(QLatin1String(kRestructureTableName), Qt::CaseInsensitive) == 0 ||
           fileName.startsWith(QLatin1String(detail::kHotJournalPrefix));
}

QString temporaryPathBeside(const QString& tablePath)
{
    // Uses the absolute path, not the canonical one, so the table need not exist yet.
    return detail::tempPathBeside(QFileInfo(tablePath).absoluteFilePath());
}

// 0 means either that there was nothing to remove or that the table is missing, cannot be opened
// or is locked by another program.
int removeStrayFiles(const QString& tablePath)
{
    const QString canonical = QFileInfo(tablePath).canonicalFilePath();
    if (canonical.isEmpty())
        return 0;
    // A handle of this process holds a lock no pack of another program gets past.
    if (Store::find(canonical))
        return detail::removeOwnStrayFiles(canonical);
    QString err;
    auto f = fileSystem().open(canonical, OpenMode::ReadWrite, &err);
    if (!f || !f->lock(detail::kFileLock, LockKind::Exclusive, false))
        return 0;
    // f still holds the lock here, so no pack of another program can be writing one of these
    // files.
    return detail::removeOwnStrayFiles(canonical);
}

int removeStrayFilesInFolder(const QString& folder)
{
    const QDir dir(folder);
    QStringList tables;
    // Table names are gathered first, each once, because one call of removeStrayFiles() takes all
    // temporaries of its table.
    for (const QString& e : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString table = tableOfTempFile(e);
        if (!table.isEmpty() && !tables.contains(table))
            tables << table;
    }
    int removed = 0;
    // Temporaries whose table no longer exists are left in place, as there is no table to lock for
    // them.
    for (const QString& t : tables)
        if (QFileInfo(dir.filePath(t)).isFile())
            removed += removeStrayFiles(dir.filePath(t));
    // The restructurer's table, unless a restructure still runs on it.
    for (const QString& e : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (e.compare(QLatin1String(kRestructureTableName), Qt::CaseInsensitive) != 0)
            continue;
        const QString path = dir.filePath(e);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // Skips a table that this process has open; the lock below does the same for other
        // programs.
        if (canonical.isEmpty() || Store::find(canonical))
            continue;
        QString err;
        auto f = fileSystem().open(canonical, OpenMode::ReadWrite, &err);
        if (!f || !f->lock(detail::kFileLock, LockKind::Exclusive, false))
            continue;
        const QString mdx = productionIndexPath(canonical);
        if (QFileInfo::exists(mdx))
            fileSystem().remove(mdx);
        if (fileSystem().remove(canonical)) {
            Catalogue::instance().drop(canonical);
            ++removed;
        }
    }
    return removed;
}

void setLastUpdate(const QString& path, const QDate& date)
{
    const QString canonical = canonicalOf(path);
    refuseIfOpenHere(canonical);
    // The journal is told before the first byte changes.
    detail::Journal::instance().noteWholeFile(canonical);
    auto f = openExclusive(canonical);
    // 15 March 2024 is stored as 124, 3, 15. The year has one byte, so it reaches 2155 and then
    // starts again at 0.
    const char stamp[3] = {char((date.year() - 1900) & 0xFF), char(date.month()), char(date.day())};
    if (!f->write(1, stamp, 3))
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(canonical, f->errorString()), canonical,
                       f->errorCode());
}

void createTable(const QString& path, QList<FieldDef> fields, const CreateOptions& options)
{
    QString why;
    // Comparing the Latin-1 and UTF-8 bytes lets only ASCII through: a letter such as é takes one
    // byte in the first and two in the second. This is looser than isValidFieldName(), as spaces
    // and a leading digit pass.
    for (const FieldDef& f : fields)
        if (f.name.isEmpty() || f.name.size() > kMaxNameLength || f.name.toLatin1() != f.name.toUtf8())
            throw DbfError(ErrorKind::InvalidState,
                           QStringLiteral("Table %1: bad field name \"%2\"").arg(path, f.name));
    int recordLength = 0;
    if (fields.isEmpty() || !layoutFields(fields, &recordLength, &why))
        throw DbfError(ErrorKind::InvalidState,
                       QStringLiteral("Table %1: %2").arg(path, fields.isEmpty() ? QStringLiteral("no fields") : why));
    // The header length is a 16-bit number, so 2046 fields are the most: they need 65505 bytes,
    // and one more would need 65537.
    if (kHeaderSize + qint64(kDescriptorSize) * fields.size() + 1 > 0xFFFF)
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Table %1: too many fields").arg(path));
    Header h;
    h.version = options.version;
    h.languageDriver = options.languageDriver;
    h.lastUpdate = options.date.isValid() ? options.date : QDate::currentDate();
    h.fields = fields;
    // The record count is still 0, so the file is just the header and the end mark: 130 bytes for
    // 3 fields.
    QByteArray bytes = buildHeader(h);
    bytes.append(kEndOfFile);
    writeNewTable(path, bytes);
}

void writeNewTable(const QString& path, const QByteArray& bytes, bool journaled)
{
    if (QFileInfo::exists(path))
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Table %1 already exists").arg(path));
    if (journaled)
        detail::Journal::instance().noteWholeFile(path);
    // Written whole beside, then renamed into place: no reader ever sees it
    // half made.
    const QString temp = detail::tempPathBeside(detail::canonicalOrPlanned(path));
    QString err;
    auto f = fileSystem().open(temp, OpenMode::CreateNew, &err);
    if (!f)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot create %1: %2").arg(path, err));
    if (!f->write(0, bytes.constData(), bytes.size())) {
        // The text has to be copied before reset() destroys the file that holds it.
        err = f->errorString();
        f.reset();
        fileSystem().remove(temp);
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(path, err));
    }
    f.reset();
    // Tested again right before the rename, because rename would silently replace a table made in
    // the meantime.
    if (QFileInfo::exists(path) || !fileSystem().rename(temp, path, &err)) {
        fileSystem().remove(temp);
        if (QFileInfo::exists(path))
            throw DbfError(ErrorKind::InvalidState, QStringLiteral("Table %1 already exists").arg(path));
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot create %1: %2").arg(path, err));
    }
    // A new table has no tags, whatever a former file of that name had.
    Catalogue::instance().drop(QFileInfo(path).canonicalFilePath());
}

bool hasDeletedRecords(const QString& path)
{
    const QString canonical = canonicalOf(path);
    // What a span wrote reaches the file first, as for a pack.
    refuseIfOpenHere(canonical);
    const Header h = readHeader(canonical);
    QString err;
    auto f = fileSystem().open(canonical, OpenMode::ReadOnly, &err);
    if (!f)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot open %1: %2").arg(canonical, err), canonical, 0);
    const int len = h.recordLength;
    // Blocks of whole records, up to 512 KiB: with records of 100 bytes, 5242 of them.
    const quint32 chunk = quint32(std::max(1, (512 * 1024) / len));
    std::vector<char> in(size_t(chunk) * size_t(len));
    // Record numbers start at 1. With 6000 records and blocks of 5242, the second round starts at
    // 5243 and reads the remaining 758.
    for (quint32 r = 1; r <= h.recordCount; r += chunk) {
        const quint32 n = std::min(chunk, h.recordCount - r + 1);
        if (!f->readExact(h.headerLength + qint64(r - 1) * len, in.data(), qint64(n) * len))
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read %1: %2").arg(canonical, f->errorString()),
                           canonical, f->errorCode());
        for (quint32 i = 0; i < n; ++i)
            if (in[size_t(i) * size_t(len)] == kDeletedFlag)
                return true;
    }
    return false;
}

// Copies every record not marked deleted into a temporary and renames it over the table. An error
// or a cancel before the rename removes the temporary and leaves the table unchanged. Records move
// up and get new numbers, so the .mdx cannot stay.
Outcome packTable(const QString& path, const ProgressFn& progress)
{
    const QString canonical = canonicalOf(path);
    refuseIfOpenHere(canonical);
    detail::Journal::instance().noteWholeFile(canonical);
    // Kept open to the end, so the lock covers the copying and the rename.
    auto src = openExclusive(canonical);
    detail::removeOwnStrayFiles(canonical);
    const Header h = readHeader(canonical);
    // The header is copied byte for byte, including extra bytes before the records. Only date,
    // index flag and record count change.
    QByteArray header(h.headerLength, '\0');
    if (!src->readExact(0, header.data(), header.size()))
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read %1: %2").arg(canonical, src->errorString()));
    const QDate today = QDate::currentDate();
    header[1] = char((today.year() - 1900) & 0xFF);
    header[2] = char(today.month());
    header[3] = char(today.day());
    header[kOffsetProductionIndex] = 0;
    // The count stays 0 until every record is written, so an unfinished temporary claims no
    // records.
    writeU32(header.data() + kOffsetRecordCount, 0);

    const QString temp = detail::tempPathBeside(canonical);
    QString err;
    auto out = fileSystem().open(temp, OpenMode::CreateNew, &err);
    if (!out)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot create %1: %2").arg(temp, err));
    // Takes the error text before closing the file, removes the temporary and returns the
    // exception for the caller to throw.
    auto fail = [&](const QString& what) {
        const QString e = out->errorString();
        out.reset();
        fileSystem().remove(temp);
        return DbfError(ErrorKind::Io, QStringLiteral("Cannot %1 %2: %3").arg(what, temp, e));
    };
    if (!out->write(0, header.constData(), header.size()))
        throw fail(QStringLiteral("write"));

    const int len = h.recordLength;
    const quint32 chunk = quint32(std::max(1, (512 * 1024) / len));
    std::vector<char> in(size_t(chunk) * size_t(len));
    std::vector<char> kept;
    kept.reserve(in.size());
    quint32 live = 0;
    // Where the next kept records go. It falls behind the read position as deleted ones are left
    // out.
    qint64 at = h.headerLength;
    for (quint32 r = 1; r <= h.recordCount; r += chunk) {
        const quint32 n = std::min(chunk, h.recordCount - r + 1);
        if (!src->readExact(h.headerLength + qint64(r - 1) * len, in.data(), qint64(n) * len)) {
            out.reset();
            fileSystem().remove(temp);
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read %1: %2").arg(canonical, src->errorString()));
        }
        // A record whose flag fails the check stops the pack, so damage is neither copied nor
        // dropped unseen. The temporary has to go before the exception is passed on.
        try {
            detail::checkFlags(in.data(), r, n, len, canonical);
        } catch (const DbfError&) {
            out.reset();
            fileSystem().remove(temp);
            throw;
        }
        kept.clear();
        for (quint32 i = 0; i < n; ++i) {
            const char* rec = in.data() + size_t(i) * size_t(len);
            if (rec[0] != kDeletedFlag) {
                kept.insert(kept.end(), rec, rec + len);
                ++live;
            }
        }
        if (!kept.empty() && !out->write(at, kept.data(), qint64(kept.size())))
            throw fail(QStringLiteral("write"));
        at += qint64(kept.size());
        // Reports the last record read: with 6000 records in blocks of 5242, first 5242 and then
        // 6000. Returning false cancels.
        if (progress && !progress(r + n - 1, h.recordCount)) {
            out.reset();
            fileSystem().remove(temp);
            return Outcome::Cancelled;
        }
    }
    // Lowest byte first, as in the header: 300 becomes 0x2C, 0x01, 0, 0.
    char count[4];
    for (int i = 0; i < 4; ++i)
        count[i] = char((live >> (8 * i)) & 0xFF);
    // The sync must come before the rename. Otherwise a power loss could leave the table's name on
    // content that never reached the disk.
    if (!out->write(at, &kEndOfFile, 1) || !out->write(kOffsetRecordCount, count, 4) || !out->sync())
        throw fail(QStringLiteral("write"));
    out.reset();
    if (!fileSystem().rename(temp, canonical, &err)) {
        fileSystem().remove(temp);
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot replace %1: %2").arg(canonical, err));
    }
    fileSystem().syncFolder(QFileInfo(canonical).absolutePath());
    // Removed only after the rename. The new header already has its flag at 0, so a stop in
    // between leaves a file that productionIndexExists() does not count. Tags in the catalogue are
    // kept.
    const QString mdx = productionIndexPath(canonical);
    if (QFileInfo::exists(mdx))
        fileSystem().remove(mdx);
    return Outcome::Done;
}

// Moves source over target by a rename, so source is gone afterwards. Unlike writeNewTable(), it
// accepts an existing target and locks it for the exchange.
void replaceTable(const QString& source, const QString& target, bool keepTags)
{
    const QString src = canonicalOf(source);
    std::unique_ptr<File> held;
    QString dest = target;
    if (QFileInfo::exists(target)) {
        // Resolved so that a target reached through a link is replaced itself and the link stays.
        dest = canonicalOf(target);
        refuseIfOpenHere(dest);
    }
    detail::Journal::instance().noteWholeFile(src);
    detail::Journal::instance().noteWholeFile(dest);
    if (QFileInfo::exists(target))
        held = openExclusive(dest);
    {
        QString err;
        // Source is flushed before the rename, so the target's name does not come to stand for
        // data still only in memory.
        auto f = fileSystem().open(src, OpenMode::ReadWrite, &err);
        if (!f || !f->sync())
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot flush %1: %2").arg(src, f ? f->errorString() : err));
    }
    QString err;
    if (!fileSystem().rename(src, dest, &err))
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot rename %1 to %2: %3").arg(src, dest, err));
    fileSystem().syncFolder(QFileInfo(dest).absolutePath());
    held.reset();
    // An .mdx beside the target belongs to the former table and does not fit the new records.
    const QString mdx = productionIndexPath(dest);
    if (QFileInfo::exists(mdx))
        fileSystem().remove(mdx);
    // The path is resolved again because a target that did not exist before the rename had no
    // canonical path then.
    if (!keepTags)
        Catalogue::instance().drop(QFileInfo(dest).canonicalFilePath());
}

void deleteTableFiles(const QString& path)
{
    const QString canonical = canonicalOf(path);
    refuseIfOpenHere(canonical);
    detail::Journal::instance().noteWholeFile(canonical);
    auto held = openExclusive(canonical);
    const QString mdx = productionIndexPath(canonical);
    if (QFileInfo::exists(mdx))
        fileSystem().remove(mdx);
    // The tags are dropped only after this succeeds, so a table that could not be deleted keeps
    // them. Its .mdx is gone by then.
    if (!fileSystem().remove(canonical))
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot delete %1").arg(canonical));
    Catalogue::instance().drop(canonical);
}

// Returns what it finds as text instead of throwing; an empty list means that no problem was
// found. It takes no lock.
QStringList checkTableFile(const QString& path)
{
    QStringList problems;
    QString err;
    auto f = fileSystem().open(path, OpenMode::ReadOnly, &err);
    if (!f)
        return {QStringLiteral("Cannot open %1: %2").arg(path, err)};
    Header h;
    try {
        h = headerOf(*f, path, false); // every flag is checked below
    } catch (const DbfError& e) {
        return {e.Message()};
    }
    const int len = h.recordLength;
    const quint32 chunk = quint32(std::max(1, (512 * 1024) / len));
    std::vector<char> buf(size_t(chunk) * size_t(len));
    for (quint32 r = 1; r <= h.recordCount; r += chunk) {
        const quint32 n = std::min(chunk, h.recordCount - r + 1);
        // Ends at the first unreadable block but keeps the problems collected so far.
        if (!f->readExact(h.headerLength + qint64(r - 1) * len, buf.data(), qint64(n) * len))
            return problems << QStringLiteral("%1: records from %2 unreadable").arg(path).arg(r);
        for (quint32 i = 0; i < n; ++i) {
            const char flag = buf[size_t(i) * size_t(len)];
            // r + i is the record number: in a block starting at 5243, i = 2 names record 5245.
            if (flag != kLiveFlag && flag != kDeletedFlag)
                problems << QStringLiteral("%1: record %2 has deletion flag 0x%3")
                                .arg(path)
                                .arg(r + i)
                                .arg(quint8(flag), 2, 16, QLatin1Char('0'));
        }
    }
    return problems;
}

QList<IndexDef> knownIndexes(const QString& path)
{
    const QString canonical = canonicalOf(path);
    // An open table answers from its Store; the catalogue is asked only when no Store has it.
    if (auto store = Store::find(canonical))
        return store->indexDefs();
    return Catalogue::instance().defsFor(canonical);
}

void registerIndex(const QString& path, const IndexDef& def)
{
    const QString canonical = canonicalOf(path);
    if (auto store = Store::find(canonical)) {
        store->addTag(def);
        return;
    }
    // Parsed against the table's current fields before anything is stored; the result itself is
    // not needed.
    KeyExpr::parse(def.expression, readHeader(canonical));
    // Names differing only in letter case count as the same index.
    for (const IndexDef& d : Catalogue::instance().defsFor(canonical))
        if (d.name.compare(def.name, Qt::CaseInsensitive) == 0)
            throw DbfError(ErrorKind::InvalidState,
                           QStringLiteral("Index %1 of %2 already exists").arg(def.name, canonical));
    Catalogue::instance().add(canonical, def);
}

void unregisterIndex(const QString& path, const QString& name)
{
    const QString canonical = canonicalOf(path);
    if (auto store = Store::find(canonical)) {
        store->removeTag(name);
        return;
    }
    const QList<IndexDef> defs = Catalogue::instance().defsFor(canonical);
    // Looked up first, so an unknown name ends in NotFound and the catalogue is not touched.
    const bool known = std::any_of(defs.begin(), defs.end(),
                                   [&](const IndexDef& d) { return d.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (!known)
        throw DbfError(ErrorKind::NotFound, QStringLiteral("Index %1 of %2 not found").arg(name, canonical));
    Catalogue::instance().remove(canonical, name);
}

} // namespace dbf
