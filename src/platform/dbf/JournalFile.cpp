/*
 * Builds, hands out and reads back the journal's checksummed records. A new record is put together
 * in m_buffer and moves on in two steps: writeOut() gives the buffer to the system and advances
 * m_written, then sync() brings the file to the disk and advances m_synced. Offsets run on from
 * the file into the buffer, so a payload offset stays good for read() whether or not its bytes
 * were written out yet. openLeft() goes the other way, walking a file front to back and keeping
 * records until one fails a length or checksum test.
 */
#include "platform/dbf/JournalFile.h"

#include "platform/dbf/Checksum.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Store.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace dbf::detail {
namespace {

constexpr char kMagic[8] = {'K', 'L', 'M', 'J', 'R', 'N', 'L', '1'};
constexpr qint64 kRecordHead = 24;
constexpr qint64 kBufferLimit = 1 << 20;
constexpr qint64 kJournalCopyChunk = 1 << 20;
// Tested both when a record is built and when it is read, so a path that openLeft() would stop at
// is refused at writing. The value also fits the 16-bit length field.
constexpr int kMaxPath = 8192;

void put16(char* p, quint16 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

// Lowest byte first whatever the host's order: 258 becomes 02 01 00 00.
void put32(char* p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

void put64(char* p, quint64 v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

quint16 get16(const char* p)
{
    return quint16(quint8(p[0]) | (quint8(p[1]) << 8));
}

// Works down from the highest byte, so 02 01 00 00 gives 258 again. The quint8 cast keeps bytes
// from 0x80 up from being sign-extended over the higher bits.
quint32 get32(const char* p)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(p[i]);
    return v;
}

quint64 get64(const char* p)
{
    quint64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | quint8(p[i]);
    return v;
}

// The fixed part and the path of a record.
QByteArray recordHead(const JournalRecord& head, qint64 payloadLength)
{
    const QByteArray path = head.path.toUtf8();
    // The limit counts UTF-8 bytes, not characters. append() and appendCopy() build the head
    // before they touch the buffer, so a refused path leaves no partial record behind.
    if (path.size() > kMaxPath)
        throw DbfError(ErrorKind::Io, QStringLiteral("Path too long for the change journal: %1").arg(head.path));
    QByteArray out(int(kRecordHead), '\0');
    char* p = out.data();
    p[0] = char(head.kind);
    p[1] = char(head.flags);
    put16(p + 2, quint16(path.size()));
    put32(p + 4, head.recno);
    put64(p + 8, quint64(head.size));
    put64(p + 16, quint64(payloadLength));
    out.append(path);
    return out;
}

} // namespace

std::unique_ptr<JournalFile> JournalFile::create(const QString& path, const QString& caption, bool hot)
{
    QString err;
    auto f = fileSystem().open(path, OpenMode::CreateNew, &err);
    if (!f)
        throw DbfError(ErrorKind::Io, QStringLiteral("Cannot create the change journal %1: %2").arg(path, err));
    std::unique_ptr<JournalFile> j(new JournalFile(path, std::move(f)));
    if (hot) {
        j->m_file->lock(kFileLock, LockKind::Exclusive, false);
        j->m_locked = true;
    }
    const QByteArray text = caption.toUtf8();
    // 28 fixed bytes, then the caption and 4 bytes of checksum: with a 2-byte caption the first
    // record starts at 34.
    QByteArray header(28, '\0');
    std::memcpy(header.data(), kMagic, 8);
    put64(header.data() + 8, quint64(::getpid()));
    put64(header.data() + 16, quint64(QDateTime::currentMSecsSinceEpoch()));
    put32(header.data() + 24, quint32(text.size()));
    header.append(text);
    char crc[4];
    put32(crc, crc32c(0, header.constData(), header.size()));
    header.append(crc, 4);
    // The header goes out with the first writeOut(); until then the file is empty and m_written is
    // 0.
    j->m_buffer = header;
    return j;
}

std::unique_ptr<JournalFile> JournalFile::openLeft(const QString& path, std::unique_ptr<File> file, Contents* contents)
{
    *contents = {};
    const qint64 size = file->size();
    char fixed[28];
    // 32 bytes is the shortest whole header: 28 fixed, an empty caption and the checksum.
    if (size < 32 || !file->readExact(0, fixed, 28) || std::memcmp(fixed, kMagic, 8) != 0)
        return nullptr;
    const quint32 captionLength = get32(fixed + 24);
    // The length is not yet covered by a verified checksum, so it is bounded before it sizes an
    // allocation.
    if (captionLength > 65536 || 28 + qint64(captionLength) + 4 > size)
        return nullptr;
    QByteArray header(fixed, 28);
    QByteArray caption(int(captionLength), '\0');
    char crc[4];
    if (!file->readExact(28, caption.data(), caption.size()) || !file->readExact(28 + captionLength, crc, 4))
        return nullptr;
    header.append(caption);
    if (crc32c(0, header.constData(), header.size()) != get32(crc))
        return nullptr;
    contents->header = true;
    contents->caption = QString::fromUtf8(caption);
    contents->pid = qint64(get64(fixed + 8));

    qint64 at = 28 + captionLength + 4;
    std::vector<char> chunk;
    // A break keeps the records gathered so far. Nothing after a broken record can be found,
    // because the next start is known only from this record's lengths.
    while (at + kRecordHead + 4 <= size) {
        char head[kRecordHead];
        if (!file->readExact(at, head, kRecordHead))
            break;
        JournalRecord r;
        r.kind = quint8(head[0]);
        r.flags = quint8(head[1]);
        const int pathLength = get16(head + 2);
        r.recno = get32(head + 4);
        r.size = qint64(get64(head + 8));
        r.payloadLength = qint64(get64(head + 16));
        // The payload length is compared with what is left rather than added to an offset, so a
        // huge value cannot overflow. With size 100, a record at 32 and a 10-byte path, at most 30
        // payload bytes fit. A path that overruns the file makes the right side negative, which
        // fails the test too.
        if (r.kind < 1 || r.kind > 6 || pathLength > kMaxPath || r.payloadLength < 0 ||
            r.payloadLength > size - at - kRecordHead - pathLength - 4)
            break;
        QByteArray pathBytes(pathLength, '\0');
        if (!file->readExact(at + kRecordHead, pathBytes.data(), pathLength))
            break;
        // Summed in the order append() uses: head, path, payload. The payload goes through in
        // chunks, so a whole-file image need not fit in memory.
        quint32 sum = crc32c(0, head, kRecordHead);
        sum = crc32c(sum, pathBytes.constData(), pathLength);
        r.payloadAt = at + kRecordHead + pathLength;
        bool readable = true;
        for (qint64 done = 0; done < r.payloadLength;) {
            const qint64 n = std::min(kJournalCopyChunk, r.payloadLength - done);
            chunk.resize(size_t(n));
            if (!file->readExact(r.payloadAt + done, chunk.data(), n)) {
                readable = false;
                break;
            }
            sum = crc32c(sum, chunk.data(), n);
            done += n;
        }
        if (!readable || !file->readExact(r.payloadAt + r.payloadLength, crc, 4) || get32(crc) != sum)
            break;
        r.path = QString::fromUtf8(pathBytes);
        contents->records.push_back(r);
        at = r.payloadAt + r.payloadLength + 4;
    }
    std::unique_ptr<JournalFile> j(new JournalFile(path, std::move(file)));
    // The whole size counts as written, including a broken tail, so read() takes every payload
    // from the file and never from the empty buffer.
    j->m_written = j->m_synced = size;
    j->m_folderSynced = true;
    return j;
}

JournalFile::~JournalFile() = default;

void JournalFile::ioError(const QString& what) const
{
    throw DbfError(ErrorKind::Io,
                   QStringLiteral("Cannot %1 the change journal %2: %3").arg(what, m_path, m_file->errorString()));
}

void JournalFile::appendRaw(const char* data, qint64 n)
{
    m_buffer.append(data, n);
    if (m_buffer.size() >= kBufferLimit)
        writeOut();
}

// Only buffers, whatever the size; the caller hands a large run on through writeOutWhenFull().
// With size() at 100 and a 10-byte path, the payload starts at 100 + 24 + 10 = 134.
qint64 JournalFile::append(const JournalRecord& head, const QByteArray& payload)
{
    const QByteArray fixed = recordHead(head, payload.size());
    const qint64 at = size() + fixed.size();
    quint32 sum = crc32c(0, fixed.constData(), fixed.size());
    sum = crc32c(sum, payload.constData(), payload.size());
    char crc[4];
    put32(crc, sum);
    m_buffer.append(fixed);
    m_buffer.append(payload);
    m_buffer.append(crc, 4);
    return at;
}

void JournalFile::writeOutWhenFull()
{
    if (m_buffer.size() >= kBufferLimit)
        writeOut();
}

qint64 JournalFile::appendCopy(const JournalRecord& head, File& source, qint64 length)
{
    const QByteArray fixed = recordHead(head, length);
    m_buffer.append(fixed);
    // The buffer must be empty before the payload is written straight to the file; otherwise the
    // chunks would land where the buffered bytes belong. m_written is then the payload's start.
    writeOut();
    const qint64 at = m_written;
    quint32 sum = crc32c(0, fixed.constData(), fixed.size());
    std::vector<char> chunk;
    for (qint64 done = 0; done < length;) {
        const qint64 n = std::min(kJournalCopyChunk, length - done);
        chunk.resize(size_t(n));
        if (!source.readExact(done, chunk.data(), n))
            throw DbfError(ErrorKind::Io,
                           QStringLiteral("Cannot read a file for the change journal: %1").arg(source.errorString()));
        if (!m_file->write(m_written, chunk.data(), n))
            ioError(QStringLiteral("write"));
        sum = crc32c(sum, chunk.data(), n);
        m_written += n;
        done += n;
    }
    char crc[4];
    put32(crc, sum);
    // The checksum waits in the buffer, so the record reads whole from the file only after a later
    // writeOut().
    appendRaw(crc, 4);
    return at;
}

void JournalFile::read(qint64 offset, char* out, qint64 n)
{
    // What is still buffered is read from the buffer (a rollback after the
    // journal could not be written needs it).
    const qint64 inFile = std::clamp<qint64>(m_written - offset, 0, n);
    if (inFile > 0 && !m_file->readExact(offset, out, inFile))
        ioError(QStringLiteral("read"));
    // The part past m_written comes from the buffer. With m_written 100, offset 90 and n 30, 10
    // bytes are read from the file and 20 from buffer index 0 on.
    if (inFile < n)
        std::memcpy(out + inFile, m_buffer.constData() + (offset + inFile - m_written), size_t(n - inFile));
}

void JournalFile::writeOut()
{
    if (m_buffer.isEmpty())
        return;
    // m_written and the buffer change only after the write succeeds, so after a failure read()
    // still finds the bytes in the buffer.
    if (!m_file->write(m_written, m_buffer.constData(), m_buffer.size()))
        ioError(QStringLiteral("write"));
    m_file->startWriteback(m_written, m_buffer.size());
    m_written += m_buffer.size();
    m_buffer.clear();
}

void JournalFile::sync()
{
    writeOut();
    // Both must hold: a file that is on the disk can still be lost while its folder entry is not.
    if (m_synced == m_written && m_folderSynced)
        return;
    if (!m_file->sync())
        ioError(QStringLiteral("flush"));
    m_synced = m_written;
    if (!m_folderSynced) {
        fileSystem().syncFolder(QFileInfo(m_path).absolutePath());
        m_folderSynced = true;
    }
}

bool JournalFile::moveTo(const QString& newPath)
{
    // A failed write throws here; false is returned only for a failed rename, and then m_path
    // keeps the old name.
    writeOut();
    QString err;
    if (!fileSystem().rename(m_path, newPath, &err))
        return false;
    m_path = newPath;
    return true;
}

void JournalFile::remove()
{
    // The file is deleted while the lock is still held, so nobody can take the lock under this
    // name in between.
    fileSystem().remove(m_path);
    unlock();
}

void JournalFile::unlock()
{
    if (m_locked) {
        m_file->unlock(kFileLock);
        m_locked = false;
    }
}

} // namespace dbf::detail
