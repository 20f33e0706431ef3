/*
 * Groups the live records of a dbf table by their raw TIP and SBOR bytes, then sorts the records
 * of one collection on request. Load splits the table into ranges, scans them on threads into
 * separate lists of stretches and joins these in range order, so the record numbers of a
 * collection stay ascending. Ordered takes its numbers from that map, reads the key fields of
 * those records afresh and sorts by them; it needs a Load before it and a file unchanged since.
 */
#include "export/CollectionRows.h"

#include "platform/dbf/FileOps.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <exception>
#include <numeric>
#include <stdexcept>
#include <thread>

namespace ImpEx {

namespace {

constexpr qint64 BlockBytes = 256 << 10;

[[noreturn]] void fail(const QString& path, const QString& what)
{
    throw std::runtime_error((what + QStringLiteral(": ") + path).toStdString());
}

// The result points into h.fields, so it holds only while that header is neither replaced nor
// destroyed.
const dbf::FieldDef& field(const dbf::Header& h, const QString& path, QByteArrayView name)
{
    const int i = h.indexOf(name);
    if (i < 0)
        fail(path, QStringLiteral("No field ") + QString::fromLatin1(name));
    return h.fields[i];
}

// Reads `count` records from record `first` (0-based) into `out`.
void readRecords(QFile& file, const dbf::Header& h, const QString& path, qint64 first, qint64 count, char* out)
{
    // A short read counts as a failure, so a file that ends before the records asked for throws
    // instead of giving a partial result.
    const qint64 bytes = count * h.recordLength;
    if (!file.seek(qint64(h.headerLength) + first * h.recordLength) || file.read(out, bytes) != bytes)
        fail(path, QStringLiteral("Cannot read"));
}

} // namespace

namespace {

// A stretch of records of one collection, in file order.
struct Stretch {
    QByteArray key;
    std::vector<quint32> rows;
};

// The live records [first, end) (0-based) as stretches of one collection each.
std::vector<Stretch> scan(const QString& path, const dbf::Header& h, const dbf::FieldDef& tip,
                          const dbf::FieldDef& sbor, qint64 first, qint64 end)
{
    // Each call opens the file itself, because scans running side by side need their own read
    // positions.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail(path, QStringLiteral("Cannot open"));
    const qint64 length = h.recordLength;
    const qint64 perBlock = std::max<qint64>(1, BlockBytes / length);
    QByteArray buffer(perBlock * length, Qt::Uninitialized);
    const int keyWidth = tip.width + sbor.width;
    std::vector<Stretch> stretches;
    const auto sameCollection = [&](const char* record) {
        const char* key = stretches.back().key.constData();
        for (int k = 0; k < tip.width; ++k)
            if (record[tip.offset + k] != key[k])
                return false;
        for (int k = 0; k < sbor.width; ++k)
            if (record[sbor.offset + k] != key[tip.width + k])
                return false;
        return true;
    };
    for (qint64 at = first; at < end; at += perBlock) {
        const qint64 n = std::min(perBlock, end - at);
        readRecords(file, h, path, at, n, buffer.data());
        for (qint64 i = 0; i < n; ++i) {
            const char* record = buffer.constData() + i * length;
            // A deleted record is skipped without ending the stretch: live records 5 and 7 around
            // a deleted 6 stay together if their keys match.
            if (record[0] == '*')
                continue;
            if (stretches.empty() || !sameCollection(record)) {
                QByteArray key(keyWidth, Qt::Uninitialized);
                std::memcpy(key.data(), record + tip.offset, tip.width);
                std::memcpy(key.data() + tip.width, record + sbor.offset, sbor.width);
                stretches.push_back({key, {}});
            }
            stretches.back().rows.push_back(quint32(at + i + 1));
        }
    }
    return stretches;
}

} // namespace

void CollectionRows::Load(const QString& path, int parts)
{
    m_path = path;
    m_rows.clear();
    m_header = dbf::readHeader(path);
    const dbf::FieldDef& tip = field(m_header, path, "TIP");
    const dbf::FieldDef& sbor = field(m_header, path, "SBOR");
    const qint64 total = m_header.recordCount;
    // A large table is read in parts side by side; the parts keep the file's order.
    const qint64 bytes = total * m_header.recordLength;
    // One part for each full 16 MiB, at least 1 and at most 4 or the number of cores: 40 MiB gives
    // 2, 100 MiB gives 4 on four cores. The inner max covers hardware_concurrency returning 0 when
    // the number is unknown.
    if (parts <= 0)
        parts = int(std::clamp<qint64>(bytes / (qint64(16) << 20), 1,
                                       std::min<qint64>(4, std::max(1u, std::thread::hardware_concurrency()))));
    // Sized before the threads start, so each part writes only its own element and no lock is
    // needed.
    std::vector<std::vector<Stretch>> found(static_cast<size_t>(parts));
    std::vector<std::exception_ptr> errors(static_cast<size_t>(parts));
    std::vector<std::thread> threads;
    for (int p = 0; p < parts; ++p) {
        // Neighbouring parts share a bound, so no record is missed or read twice: 10 records in 3
        // parts give 0-3, 3-6 and 6-10, the end excluded.
        const qint64 first = total * p / parts, end = total * (p + 1) / parts;
        auto work = [&, p, first, end] {
            // An exception leaving a thread's function would end the program, so it is stored and
            // rethrown after the joins.
            try {
                found[size_t(p)] = scan(path, m_header, tip, sbor, first, end);
            } catch (...) {
                errors[size_t(p)] = std::current_exception();
            }
        };
        if (p + 1 == parts)
            work();
        else
            threads.emplace_back(work);
    }
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& e : errors)
        if (e)
            std::rethrow_exception(e);
    for (std::vector<Stretch>& part : found)
        for (Stretch& s : part) {
            std::vector<quint32>& rows = m_rows[s.key];
            if (rows.empty())
                rows = std::move(s.rows);
            else
                rows.insert(rows.end(), s.rows.begin(), s.rows.end());
        }
}

std::vector<quint32> CollectionRows::Ordered(QByteArrayView tip, QByteArrayView sbor, const QString& expression) const
{
    const dbf::FieldDef& tipField = field(m_header, m_path, "TIP");
    const dbf::FieldDef& sborField = field(m_header, m_path, "SBOR");
    // The stored keys are raw field bytes, so the arguments are padded with spaces, or cut, to the
    // field widths: "1" in a field of width 3 becomes "1" and two spaces.
    QByteArray key = tip.toByteArray().leftJustified(tipField.width, ' ', true) +
                     sbor.toByteArray().leftJustified(sborField.width, ' ', true);
    const auto found = m_rows.find(key);
    if (found == m_rows.end())
        return {};
    std::vector<quint32> rows = found->second;
    std::vector<const dbf::FieldDef*> parts;
    int keyLength = 0;
    for (const QString& name : expression.split(u'+')) {
        parts.push_back(&field(m_header, m_path, name.trimmed().toLatin1()));
        keyLength += parts.back()->width;
    }
    // The sort keys of the collection's records, read run by run.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail(m_path, QStringLiteral("Cannot open"));
    const qint64 length = m_header.recordLength;
    const qint64 perBlock = std::max<qint64>(1, BlockBytes / length);
    QByteArray buffer(perBlock * length, Qt::Uninitialized);
    std::vector<char> keys(rows.size() * size_t(keyLength));
    for (size_t i = 0; i < rows.size();) {
        size_t run = 1;
        // Rows 5, 6, 7 and 10 give a run of three, read at once, and a run of one.
        while (i + run < rows.size() && run < size_t(perBlock) && rows[i + run] == rows[i] + run)
            ++run;
        readRecords(file, m_header, m_path, rows[i] - 1, qint64(run), buffer.data());
        for (size_t r = 0; r < run; ++r) {
            char* to = keys.data() + (i + r) * size_t(keyLength);
            for (const dbf::FieldDef* f : parts) {
                std::memcpy(to, buffer.constData() + r * length + f->offset, f->width);
                to += f->width;
            }
        }
        i += run;
    }
    // memcmp compares bytes as unsigned, so letters above 127 sort after all ASCII characters.
    const auto before = [&keys, keyLength](size_t a, size_t b) {
        return std::memcmp(keys.data() + a * keyLength, keys.data() + b * keyLength, size_t(keyLength)) < 0;
    };
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Indexes are sorted, not the keys. The stable sort leaves equal keys in file order, and rows
    // already in order skip it.
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::stable_sort(order.begin(), order.end(), before);
    std::vector<quint32> ordered;
    ordered.reserve(rows.size());
    for (size_t i : order)
        ordered.push_back(rows[i]);
    return ordered;
}

} // namespace ImpEx
