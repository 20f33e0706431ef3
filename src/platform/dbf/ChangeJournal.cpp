#include "platform/dbf/ChangeJournal.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Journal.h"
#include "platform/dbf/Notices.h"
#include "platform/dbf/Store.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace dbf {

// ---------------------------------------------------------------- ChangeLog

ChangeLog::ChangeLog(QString folder) : m_folder(std::move(folder)) {}

ChangeLog::~ChangeLog()
{
    if (m_spill) {
        const QString name = m_spill->fileName();
        m_spill.reset();
        QFile::remove(name);
    }
    for (const Entry& e : m_entries)
        if (!e.copy.isEmpty())
            QFile::remove(e.copy);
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
    return out;
}

qint64 ChangeLog::memoryBytes() const
{
    return m_memory + qint64(m_entries.capacity() * sizeof(Entry));
}

void ChangeLog::add(Entry e, const QByteArray& payload)
{
    e.length = payload.size();
    if (!m_folder.isEmpty() && !payload.isEmpty()) {
        if (!m_spill) {
            QDir().mkpath(m_folder);
            m_spill = std::make_unique<QFile>(
                QDir(m_folder).filePath(QStringLiteral("journal-%1.bin").arg(quintptr(this), 0, 16)));
            if (!m_spill->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
                const QString why = m_spill->errorString();
                m_spill.reset();
                throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write the change journal in %1: %2").arg(m_folder, why));
            }
        }
        if (!m_spill->seek(m_spillSize) || m_spill->write(payload) != payload.size())
            throw DbfError(ErrorKind::Io,
                           QStringLiteral("Cannot write %1: %2").arg(m_spill->fileName(), m_spill->errorString()));
        e.at = m_spillSize;
        m_spillSize += payload.size();
    } else {
        e.bytes = payload;
        m_memory += payload.size();
    }
    m_memory += e.path.size() * 2;
    m_entries.push_back(std::move(e));
}

QByteArray ChangeLog::payload(const Entry& e)
{
    if (e.at < 0)
        return e.bytes;
    QByteArray bytes;
    if (m_spill && m_spill->flush() && m_spill->seek(e.at))
        bytes = m_spill->read(e.length);
    if (bytes.size() != e.length)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read the change journal in %1").arg(m_folder));
    return bytes;
}

QString ChangeLog::copyFile(const QString& path)
{
    QDir().mkpath(m_folder);
    const QString copy = QDir(m_folder).filePath(
        QStringLiteral("file-%1-%2.bak").arg(quintptr(this), 0, 16).arg(++m_copies));
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot keep a copy of %1 in %2").arg(path, m_folder));
    return copy;
}

void ChangeLog::truncate(int size)
{
    while (int(m_entries.size()) > size) {
        const Entry& e = m_entries.back();
        if (!e.copy.isEmpty())
            QFile::remove(e.copy);
        if (e.at < 0)
            m_memory -= e.bytes.size();
        m_entries.pop_back();
    }
    newSegment();
}

namespace detail {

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

ChangeLog* Journal::logFor(const QString& canonical)
{
    if (m_rollingBack)
        return nullptr;
    if (m_depth > 0)
        return m_scopeLog.get();
    if (m_current && underRoots(canonical))
        return m_current.get();
    return nullptr;
}

void Journal::touch(ChangeLog& log, Store& store)
{
    if (m_depth > 0)
        m_scopeWritten.insert(store.path());
    ChangeLog::FileState& st = log.state(store.path());
    st.clean = false;
    if (st.header)
        return;
    Entry e;
    e.kind = Entry::Kind::Header;
    e.path = store.path();
    e.prepared = store.prepared();
    log.add(std::move(e), store.readFixedHeader());
    log.state(store.path()).header = true;
}

void Journal::noteRecord(ChangeLog& log, Store& store, quint32 recno, const char* bytes)
{
    ChangeLog::FileState& st = log.state(store.path());
    if (st.imaged.contains(recno))
        return;
    // A record the segment appended goes with the count.
    if (st.grow >= 0)
        for (const auto& [first, n] : log.m_entries[size_t(st.grow)].ours)
            if (recno >= first && recno < first + n)
                return;
    st.imaged.insert(recno);
    Entry e;
    e.kind = Entry::Kind::Image;
    e.path = store.path();
    e.recno = recno;
    log.add(std::move(e), QByteArray(bytes, store.recordLength()));
}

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
}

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
}

void Journal::noteWholeFile(const QString& path)
{
    const QString c = canonicalOrPlanned(path);
    Notices::instance().replaced(c);
    ChangeLog* log = logFor(c);
    if (!log)
        return;
    const bool exists = QFileInfo(c).isFile();
    // A table's production index goes with it (pack and replace delete it).
    if (exists && c.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive)) {
        const QString mdx = productionIndexPath(c);
        if (QFileInfo(mdx).isFile())
            noteWholeFile(mdx);
    }
    // A scope's own log does not keep new files: nothing was there to put back.
    if (!exists && log == m_scopeLog.get() && !m_current)
        return;
    if (log->state(c).clean)
        return;
    Entry e;
    e.kind = Entry::Kind::File;
    e.path = c;
    e.existed = exists;
    QByteArray inMemory;
    if (exists) {
        if (log->folder().isEmpty()) {
            QFile f(c);
            if (!f.open(QIODevice::ReadOnly))
                throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read %1: %2").arg(c, f.errorString()));
            inMemory = f.readAll();
        } else {
            e.copy = log->copyFile(c);
        }
    }
    log->add(std::move(e), inMemory);
    ChangeLog::FileState fresh;
    fresh.clean = true;
    log->state(c) = fresh;
}

void Journal::refuseRewrite(const QString& canonical) const
{
    if (m_depth > 0 && m_scopeWritten.contains(canonical))
        throw DbfError(ErrorKind::InvalidState,
                       QStringLiteral("File %1 was written in a guarded span that is still open: "
                                      "it cannot be rewritten whole before the span ends")
                           .arg(canonical));
}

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

void Journal::enter()
{
    if (m_depth == 0) {
        m_failed = false;
        m_scopeWritten.clear();
        if (m_current) {
            m_scopeLog = m_current;
            m_mark = m_current->size();
            m_current->newSegment();
        } else {
            m_scopeLog = std::make_shared<ChangeLog>();
            m_mark = 0;
        }
    }
    ++m_depth;
}

void Journal::leave(bool done)
{
    if (m_depth > 0)
        --m_depth;
    if (!done)
        m_failed = true;
}

void Journal::commit()
{
    m_scopeLog.reset();
    m_scopeWritten.clear();
    m_depth = 0;
    m_failed = false;
}

QStringList Journal::rollback()
{
    QStringList failed;
    std::shared_ptr<ChangeLog> log = m_scopeLog;
    m_depth = 0;
    if (log) {
        // New files stay (a handle of the command may hold them); the step keeps their marks.
        std::vector<Entry> created;
        for (int i = m_mark; i < log->size(); ++i) {
            const Entry& e = log->m_entries[size_t(i)];
            if (e.kind == Entry::Kind::File && !e.existed)
                created.push_back(e);
        }
        failed = revert(*log, m_mark, false, true);
        log->truncate(m_mark);
        for (Entry& e : created)
            log->add(std::move(e), {});
    }
    m_scopeLog.reset();
    m_scopeWritten.clear();
    m_failed = false;
    return failed;
}

namespace {

void putFile(ChangeLog& log, const Entry& e, const QByteArray& inMemory)
{
    const QString& c = e.path;
    if (Store::find(c))
        throw DbfError(ErrorKind::Locked, QStringLiteral("File %1 is open").arg(c));
    Journal::instance().noteWholeFile(c);
    (void)log;
    if (!e.existed) {
        if (QFileInfo::exists(c) && !fileSystem().remove(c))
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot delete %1").arg(c));
        Catalogue::instance().drop(c);
        return;
    }
    QByteArray bytes = inMemory;
    if (!e.copy.isEmpty()) {
        QFile f(e.copy);
        if (!f.open(QIODevice::ReadOnly))
            throw DbfError(ErrorKind::Io, QStringLiteral("Cannot read %1: %2").arg(e.copy, f.errorString()));
        bytes = f.readAll();
    }
    QDir().mkpath(QFileInfo(c).absolutePath());
    const QString temp = tempPathBeside(c);
    QString err;
    auto out = fileSystem().open(temp, OpenMode::CreateNew, &err);
    if (!out)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot create %1: %2").arg(temp, err));
    if (!out->write(0, bytes.constData(), bytes.size()) || !out->sync()) {
        err = out->errorString();
        out.reset();
        fileSystem().remove(temp);
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot write %1: %2").arg(temp, err));
    }
    out.reset();
    if (!fileSystem().rename(temp, c, &err)) {
        fileSystem().remove(temp);
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot replace %1: %2").arg(c, err));
    }
    fileSystem().syncFolder(QFileInfo(c).absolutePath());
    Catalogue::instance().drop(c);
}

}  // namespace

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

    QStringList failed;
    std::map<QString, std::shared_ptr<Store>> open;
    auto storeOf = [&](const QString& p) {
        auto it = open.find(p);
        if (it != open.end())
            return it->second;
        std::shared_ptr<Store> s = Store::find(p);
        if (!s)
            s = Store::open(p, false);
        open[p] = s;
        return s;
    };
    for (int i = log.size() - 1; i >= from; --i) {
        const Entry e = log.m_entries[size_t(i)];
        try {
            switch (e.kind) {
            case Entry::Kind::Header:
                storeOf(e.path)->putDate(log.payload(e), e.prepared);
                break;
            case Entry::Kind::Image:
                storeOf(e.path)->putImage(e.recno, log.payload(e).constData());
                break;
            case Entry::Kind::Grow:
                storeOf(e.path)->cutRecords(e.recno, e.size, log.payload(e), e.ours);
                break;
            case Entry::Kind::Cut:
                storeOf(e.path)->regrow(e.recno, log.payload(e));
                break;
            case Entry::Kind::File:
                open.erase(e.path);
                putFile(log, e, log.payload(e));
                break;
            }
        } catch (const DbfError&) {
            if (!tryAll)
                throw;
            if (!failed.contains(e.path))
                failed << e.path;
        }
    }
    return failed;
}

}  // namespace detail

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

void noteFileChange(const QString& path)
{
    Journal::instance().noteWholeFile(path);
}

void revertChangeLog(ChangeLog& log)
{
    Journal::instance().revert(log, 0, true, false);
}

// ---------------------------------------------------------------- ChangeScope

ChangeScope::ChangeScope(QString caption) : m_notice(std::move(caption))
{
    Journal& j = Journal::instance();
    m_joined = j.depth() > 0;
    j.enter();
}

ChangeScope::~ChangeScope()
{
    if (!m_done)
        rollback();
}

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
    j.commit();
    m_notice.publish();
}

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

}  // namespace dbf
