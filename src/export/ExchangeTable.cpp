/*
 * Appends records to a table file in blocks, and changes the records of a table in place. Both
 * ways take the record length and the place of the data from the header found in the file. A
 * writer is opened, then NewRecord and Post are called in turn for each row, and Close writes the
 * last block, the end byte and the header with the new count. Until Close the header in the file
 * keeps its old count.
 */
#include "export/ExchangeTable.h"

#include "platform/base/Exceptions.h"

#include <cstring>

namespace ImpEx {

namespace {

constexpr int kBufferRecords = 4096;

// The first 32 bytes tell how long the whole header is, so the file is read twice from its start.
// `error` is written without a check and must not be null.
std::optional<dbf::Header> readHeader(QFile& file, QString* error)
{
    const int length = dbf::announcedHeaderLength(file.read(32));
    if (length <= 0) {
        *error = QStringLiteral("no header");
        return std::nullopt;
    }
    file.seek(0);
    return dbf::parseHeader(file.read(length), file.size(), error);
}

} // namespace

void SetField(char* record, const dbf::FieldDef& field, QByteArrayView value)
{
    // For a field 3 wide, a value of 5 bytes is cut to 3 and gets no blanks; a value of 1 byte
    // gets 2.
    const qsizetype n = std::min<qsizetype>(value.size(), field.width);
    std::memcpy(record + field.offset, value.data(), size_t(n));
    std::memset(record + field.offset + n, ' ', size_t(field.width - n));
}

bool ExchangeTableWriter::Open(const QString& path)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadWrite)) {
        m_error = m_file.errorString();
        return false;
    }
    std::optional<dbf::Header> header = readHeader(m_file, &m_error);
    if (!header)
        return false;
    m_header = *header;
    m_count = m_header.recordCount;
    // Blocks are written one after another from here without a seek, so nothing else may move the
    // file position before Close.
    m_file.seek(m_header.dataEnd());
    m_buffer = QByteArray(qsizetype(m_header.recordLength) * kBufferRecords, ' ');
    m_used = 0;
    return true;
}

void ExchangeTableWriter::OpenOrThrow(const QString& path)
{
    if (!Open(path))
        throw ELocException(m_error);
}

void ExchangeTableWriter::CloseOrThrow()
{
    if (!Close())
        throw ELocException(m_error);
}

char* ExchangeTableWriter::NewRecord()
{
    // The pointer returned is good until the next NewRecord or Close, since the buffer is used
    // again. Without Post the next call blanks and returns the same slot, so a record not posted
    // is dropped.
    if (m_used == kBufferRecords)
        flush();
    char* record = m_buffer.data() + qsizetype(m_used) * m_header.recordLength;
    std::memset(record, ' ', size_t(m_header.recordLength));
    return record;
}

void ExchangeTableWriter::Post()
{
    ++m_used;
    ++m_count;
}

bool ExchangeTableWriter::flush()
{
    // With nothing posted this writes 0 bytes and succeeds, which lets Close finish an empty
    // table.
    const qint64 bytes = qint64(m_used) * m_header.recordLength;
    const bool ok = m_file.write(m_buffer.constData(), bytes) == bytes;
    m_used = 0;
    if (!ok)
        m_error = m_file.errorString();
    return ok;
}

bool ExchangeTableWriter::Close()
{
    if (!m_file.isOpen())
        return false;
    bool ok = flush() && m_file.write("\x1A", 1) == 1;
    // The new count must be in m_header before the fixed header is built from it.
    m_header.recordCount = quint32(m_count);
    const QByteArray fixed = dbf::buildFixedHeader(m_header);
    // The chain stops at the first failure, so the old header stays when the last block or the end
    // byte could not be written.
    ok = ok && m_file.resize(m_header.dataEnd() + 1) && m_file.seek(0) && m_file.write(fixed) == fixed.size();
    if (!ok && m_error.isEmpty())
        m_error = m_file.errorString();
    m_file.close();
    return ok;
}

bool RewriteRecords(const QString& path, const std::function<void(char*, const dbf::Header&)>& fn, QString* error)
{
    QString reason;
    QFile file(path);
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!file.open(QIODevice::ReadWrite))
        return fail(file.errorString());
    std::optional<dbf::Header> header = readHeader(file, &reason);
    if (!header)
        return fail(reason);
    const qint64 length = header->recordLength;
    QByteArray chunk;
    // 10000 records go in chunks of 4096, 4096 and 1808. A failure leaves the chunks before it
    // already rewritten.
    for (qint64 first = 0; first < header->recordCount; first += kBufferRecords) {
        const qint64 n = std::min<qint64>(kBufferRecords, header->recordCount - first);
        const qint64 at = header->headerLength + first * length;
        if (!file.seek(at))
            return fail(file.errorString());
        chunk = file.read(n * length);
        if (chunk.size() != n * length)
            return fail(QStringLiteral("short read"));
        for (qint64 i = 0; i < n; ++i)
            fn(chunk.data() + i * length, *header);
        // The read moved the position past the chunk, so it is set back before writing.
        if (!file.seek(at) || file.write(chunk) != chunk.size())
            return fail(file.errorString());
    }
    return true;
}

} // namespace ImpEx
