/*
 * Rewrites a table in a new field layout by building a complete copy beside it and renaming that
 * over the original. All checks of the fields come first and yield one FieldCopy per new field;
 * the record loop then applies this plan chunk by chunk. Until the rename the original is only
 * read, so an error or a cancel costs no more than the temporary file. Deleted records are carried
 * over, which keeps record numbers and the count unchanged. Index definitions that still parse
 * against the new layout are put back in the catalogue, while the production index file is
 * deleted.
 */
#include "platform/dbf/Restructure.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Store.h"
#include "platform/dbf/Tag.h"

#include <QFileInfo>

#include <cstring>
#include <vector>

namespace dbf {

namespace {

// What to do for one field of the new record. Offsets count from the start of the record, whose
// byte 0 is the flag.
struct FieldCopy {
    int from = -1; // old offset, -1 blank
    int fromWidth = 0;
    int to = 0;
    int toWidth = 0;
    bool number = false;
    int decimals = 0;
    char fill = ' ';
    QString name;
};

} // namespace

void restructureTable(const QString& path, const QList<RestructField>& fields, const ProgressFn& progress)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        throw DbfError(ErrorKind::NotFound, QStringLiteral("File %1 not found").arg(path));
    // A store written in the current span stays open until the span ends, so it has to be let go
    // first; otherwise the test below would find it. A store still found after that is in use
    // elsewhere in this process.
    detail::Journal::instance().releaseStore(canonical);
    if (detail::Store::find(canonical))
        throw DbfError(ErrorKind::Locked, QStringLiteral("File %1 is open").arg(canonical), canonical, 0);
    // Keeps the old file in the journal, so a rollback can bring it back after the rename.
    detail::Journal::instance().noteWholeFile(canonical);
    if (fields.isEmpty())
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Table %1: no fields").arg(canonical));
    if (fields.size() > kMaxFieldCount)
        throw DbfError(ErrorKind::InvalidState,
                       QStringLiteral("Table %1: more than %2 fields").arg(canonical).arg(kMaxFieldCount));

    QString err;
    auto src = fileSystem().open(canonical, OpenMode::ReadWrite, &err);
    if (!src)
        throw DbfError(ErrorKind::Locked, QStringLiteral("Cannot open %1: %2").arg(canonical, err), canonical, 0);
    if (!src->lock(detail::kFileLock, LockKind::Exclusive, false))
        throw DbfError(ErrorKind::Locked, QStringLiteral("File %1 is in use by another program").arg(canonical),
                       canonical, 0);
    detail::removeOwnStrayFiles(canonical);
    const Header old = readHeader(canonical);

    Header h;
    h.version = old.version;
    h.languageDriver = old.languageDriver;
    h.lastUpdate = QDate::currentDate();
    // The new header names no production index, in step with the deletion of that file at the end.
    h.productionIndex = 0;
    QList<FieldDef> defs;
    for (const RestructField& f : fields) {
        if (!isValidFieldName(f.def.name))
            throw DbfError(ErrorKind::InvalidState,
                           QStringLiteral("Table %1: bad field name \"%2\"").arg(canonical, f.def.name));
        // Names that differ only in case clash, so Name and NAME are refused together.
        for (const FieldDef& d : defs)
            if (d.name.compare(f.def.name, Qt::CaseInsensitive) == 0)
                throw DbfError(ErrorKind::InvalidState,
                               QStringLiteral("Table %1: field %2 given twice").arg(canonical, f.def.name));
        // A negative source passes and means a new field. Nothing stops two fields from naming the
        // same source; each gets its own copy.
        if (f.source >= old.fields.size())
            throw DbfError(ErrorKind::InvalidState,
                           QStringLiteral("Table %1: no source field %2").arg(canonical).arg(f.source));
        defs << f.def;
    }
    int recordLength = 0;
    QString why;
    // Has to run before the copy plan is made, which takes its target offsets from defs.
    if (!layoutFields(defs, &recordLength, &why))
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Table %1: %2").arg(canonical, why));
    h.fields = defs;

    std::vector<FieldCopy> copies;
    for (int i = 0; i < fields.size(); ++i) {
        FieldCopy c;
        c.to = defs[i].offset;
        c.toWidth = defs[i].width;
        c.name = defs[i].name;
        c.fill = fields[i].fill;
        if (fields[i].source >= 0) {
            const FieldDef& o = old.fields[fields[i].source];
            const FieldDef& n = defs[i];
            const bool same = o.type == n.type && o.width == n.width && o.decimals == n.decimals;
            // Allowed are an unchanged field, text to text of another width, and one numeric form
            // to another.
            if (!same && !(o.type == 'C' && n.type == 'C') && !(o.isNumeric() && n.isNumeric()))
                throw DbfError(ErrorKind::InvalidState,
                               QStringLiteral("Table %1: field %2 cannot change from type %3 to %4")
                                   .arg(canonical, n.name, QChar(o.type), QChar(n.type)));
            c.from = o.offset;
            c.fromWidth = o.width;
            // An unchanged number is copied byte for byte; only a changed type, width or decimals
            // sends it through parsing and formatting.
            c.number = !same && n.isNumeric();
            c.decimals = n.decimals;
        }
        copies.push_back(c);
    }

    QByteArray header = buildHeader(h);
    // The old count can be set up front because the loop writes one record for each one read.
    writeU32(header.data() + kOffsetRecordCount, old.recordCount);
    const QString temp = detail::tempPathBeside(canonical);
    auto out = fileSystem().open(temp, OpenMode::CreateNew, &err);
    if (!out)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot create %1: %2").arg(temp, err));
    // Returns the error for the caller to throw. The message is built before the call, so
    // out->errorString() is read while the file is still open.
    auto fail = [&](const QString& what) {
        out.reset();
        fileSystem().remove(temp);
        return DbfError(ErrorKind::Io, what);
    };
    if (!out->write(0, header.constData(), header.size()))
        throw fail(QStringLiteral("Cannot write %1: %2").arg(temp, out->errorString()));

    const int inLen = old.recordLength;
    const int outLen = recordLength;
    // About 512 KB per chunk, measured by the longer record, and at least one record. Lengths 100
    // and 200 give 524288 / 200 = 2621 records.
    const quint32 chunk = quint32(std::max(1, (512 * 1024) / std::max(inLen, outLen)));
    std::vector<char> in(size_t(chunk) * size_t(inLen));
    std::vector<char> result(size_t(chunk) * size_t(outLen));
    qint64 at = header.size();
    for (quint32 r = 1; r <= old.recordCount; r += chunk) {
        const quint32 n = std::min(chunk, old.recordCount - r + 1);
        // Record numbers start at 1. The widening to qint64 comes before the multiplication, so
        // offsets past 4 GB do not wrap.
        if (!src->readExact(old.headerLength + qint64(r - 1) * inLen, in.data(), qint64(n) * inLen))
            throw fail(QStringLiteral("Cannot read %1: %2").arg(canonical, src->errorString()));
        try {
            // The exception passes on as it is, keeping its own kind, so the cleanup is done here
            // and not through fail, which makes an Io error.
            detail::checkFlags(in.data(), r, n, inLen, canonical);
        } catch (const DbfError&) {
            out.reset();
            fileSystem().remove(temp);
            throw;
        }
        // Everything below relies on this: new fields, the tail of widened text and blank numbers
        // stay blank unless something is written over them.
        std::memset(result.data(), ' ', size_t(n) * size_t(outLen));
        for (quint32 i = 0; i < n; ++i) {
            const char* rec = in.data() + size_t(i) * size_t(inLen);
            char* dst = result.data() + size_t(i) * size_t(outLen);
            dst[0] = rec[0];
            for (const FieldCopy& c : copies) {
                if (c.from < 0) {
                    if (c.fill != ' ')
                        std::memset(dst + c.to, c.fill, size_t(c.toWidth));
                    continue;
                }
                if (!c.number) {
                    // Text going from 10 to 6 bytes loses its last 4; from 6 to 10 it gets 4
                    // trailing blanks.
                    std::memcpy(dst + c.to, rec + c.from, size_t(std::min(c.fromWidth, c.toWidth)));
                    continue;
                }
                // A blank number stays blank and does not turn into 0.
                if (isBlank(rec + c.from, c.fromWidth))
                    continue;
                const double v = parseNumber(trimmedView(rec + c.from, c.fromWidth));
                // A value that does not fit ends the whole restructure; it is not cut or blanked.
                if (!formatNumber(v, c.toWidth, c.decimals, dst + c.to)) {
                    out.reset();
                    fileSystem().remove(temp);
                    throw DbfError(ErrorKind::ValueTooLong,
                                   QStringLiteral("Table %1: record %2: the value of %3 does not fit")
                                       .arg(canonical)
                                       .arg(r + i)
                                       .arg(c.name));
                }
            }
        }
        if (!out->write(at, result.data(), qint64(n) * outLen))
            throw fail(QStringLiteral("Cannot write %1: %2").arg(temp, out->errorString()));
        at += qint64(n) * outLen;
        // Reports the last record written so far. It is asked after each chunk, the last included,
        // so a cancel is still possible there; an empty table makes no call.
        if (progress && !progress(r + n - 1, old.recordCount)) {
            out.reset();
            fileSystem().remove(temp);
            throw DbfError(ErrorKind::InvalidState, QStringLiteral("Restructure of %1 cancelled").arg(canonical));
        }
    }
    // The copy must be on the disk before the rename, or a crash could leave the table's name on
    // incomplete data.
    if (!out->write(at, &kEndOfFile, 1) || !out->sync())
        throw fail(QStringLiteral("Cannot write %1: %2").arg(temp, out->errorString()));
    out.reset();

    // Tags whose fields all remain survive the new layout.
    QList<IndexDef> kept;
    for (const IndexDef& d : knownIndexes(canonical)) {
        // The parse serves only as a test against the new header; a tag that fails it is left out
        // without stopping the restructure.
        try {
            KeyExpr::parse(d.expression, h);
            kept << d;
        } catch (const DbfError&) {
        }
    }

    // The step that replaces the table. The old file is still open through src here, and is let go
    // only once the new one is in place.
    if (!fileSystem().rename(temp, canonical, &err)) {
        fileSystem().remove(temp);
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot replace %1: %2").arg(canonical, err));
    }
    fileSystem().syncFolder(QFileInfo(canonical).absolutePath());
    src.reset();
    const QString mdx = productionIndexPath(canonical);
    // The old index file was built for the previous layout. The tags in kept return as catalogue
    // entries only.
    if (QFileInfo::exists(mdx))
        fileSystem().remove(mdx);
    // Clears the old entries first, so tags that did not survive are gone and the kept ones are
    // not entered twice.
    detail::Catalogue::instance().drop(canonical);
    for (const IndexDef& d : kept)
        detail::Catalogue::instance().add(canonical, d);
}

} // namespace dbf
