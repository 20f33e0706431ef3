#include "support/BaseSnapshot.h"

#include "platform/base/CodePage.h"
#include "schema/Schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>
#include <mutex>

namespace testing_support {

namespace {

quint32 u32(const QByteArray& b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

quint16 u16(const QByteArray& b, int at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// A table as parsed last, with where each stored record went.
struct ParsedTable {
    TableSnapshot table;
    int headerLength = 0;
    int recordLength = 0;
    std::vector<int> live; // by stored record: its index among the table's records, -1 when deleted
};

// The tables of the folder taken last, parsed: a test that snapshots one base
// again and again parses only the records that changed in between, and the
// snapshots share the records' bytes.
class SnapshotCache {
public:
    static void Begin(const QString& folder)
    {
        std::lock_guard lock(mutex());
        if (folder != state().folder)
            state() = {folder, {}};
    }
    static std::shared_ptr<const ParsedTable> Find(const QString& path)
    {
        std::lock_guard lock(mutex());
        const auto it = state().tables.find(path);
        return it == state().tables.end() ? nullptr : it->second;
    }
    static void Keep(const QString& path, std::shared_ptr<const ParsedTable> t)
    {
        std::lock_guard lock(mutex());
        state().tables[path] = std::move(t);
    }

private:
    struct State {
        QString folder;
        std::map<QString, std::shared_ptr<const ParsedTable>> tables;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
};

// The header (record count at 4, header length at 8, record length at 10),
// the field descriptors of 32 bytes from 32 up to 0x0D, then the records,
// each led by its deletion flag. False when the file is not a table.
bool readTable(const QString& path, TableSnapshot& t);

QList<int> indexesOf(const TableSnapshot& t, const QList<QByteArray>& names)
{
    QList<int> at;
    for (const QByteArray& n : names) {
        const int i = int(t.fields.indexOf(n.toUpper()));
        if (i < 0)
            return {};
        at.append(i);
    }
    return at;
}

// Fields are of fixed width, so their bytes joined tell keys apart.
QByteArray keyOf(const QList<QByteArray>& record, const QList<int>& fields)
{
    if (fields.isEmpty())
        return record.join();
    QByteArray key;
    for (int i : fields)
        key += record[i];
    return key;
}

// The first declared tag, or one that extends it and tells the records apart
// better; none: the whole record. A key that tells every record apart is
// not bettered, so the longer tags are not counted then.
QList<QByteArray> chooseKey(const TableSnapshot& t)
{
    QList<QByteArray> best;
    qsizetype bestDistinct = -1;
    for (const QList<QByteArray>& names : t.keyCandidates) {
        if (!best.isEmpty() && (names.size() <= best.size() || names.mid(0, best.size()) != best))
            continue;
        if (bestDistinct == qsizetype(t.records.size()))
            break;
        const QList<int> at = indexesOf(t, names);
        if (at.isEmpty())
            continue;
        const bool extended = std::any_of(t.keyCandidates.begin(), t.keyCandidates.end(), [&](const auto& other) {
            return other.size() > names.size() && other.mid(0, names.size()) == names;
        });
        if (best.isEmpty() && !extended)
            return names;
        QSet<QByteArray> keys;
        keys.reserve(qsizetype(t.records.size()));
        for (const auto& r : t.records)
            keys.insert(keyOf(r, at));
        if (keys.size() > bestDistinct) {
            bestDistinct = keys.size();
            best = names;
        }
    }
    return best;
}

bool readTable(const QString& path, TableSnapshot& t)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = file.readAll();
    if (b.size() < 33)
        return false;
    const quint32 count = u32(b, 4);
    const int headerLength = u16(b, 8), recordLength = u16(b, 10);
    // Everything but the header's first 32 bytes (date of last change,
    // counts): a later snapshot with the same bytes reuses this one's records.
    t.bytes = b.mid(32, std::max<qint64>(0, headerLength - 32 + qint64(count) * recordLength));
    const std::shared_ptr<const ParsedTable> last = SnapshotCache::Find(path);
    if (last && last->table.bytes == t.bytes) {
        t = last->table;
        return true;
    }
    // The same layout: a stored record of the same bytes as last time is
    // the record parsed then.
    const bool sameLayout =
        last && last->headerLength == headerLength && last->recordLength == recordLength && headerLength >= 32 &&
        last->table.bytes.size() >= headerLength - 32 && t.bytes.size() >= headerLength - 32 &&
        std::equal(t.bytes.constData(), t.bytes.constData() + (headerLength - 32), last->table.bytes.constData());
    auto parsed = std::make_shared<ParsedTable>();
    parsed->headerLength = headerLength;
    parsed->recordLength = recordLength;
    QList<int> widths;
    for (int pos = 32; pos + 32 <= headerLength && pos < b.size() && b[pos] != '\x0D'; pos += 32) {
        t.fields.append(QByteArray(b.constData() + pos, int(qstrnlen(b.constData() + pos, 11))).toUpper());
        widths.append(quint8(b[pos + 16]));
    }
    for (quint32 r = 0; r < count; ++r) {
        const qint64 at = headerLength + qint64(r) * recordLength;
        if (at + recordLength > b.size())
            break;
        if (sameLayout && r < last->live.size() &&
            std::equal(b.constData() + at, b.constData() + at + recordLength,
                       last->table.bytes.constData() + at - 32)) {
            const int was = last->live[r];
            parsed->live.push_back(was < 0 ? -1 : int(t.records.size()));
            if (was >= 0)
                t.records.push_back(last->table.records[size_t(was)]);
            continue;
        }
        if (b[at] == '*') {
            parsed->live.push_back(-1);
            continue;
        }
        QList<QByteArray> record;
        record.reserve(widths.size());
        int offset = 1;
        for (int w : widths) {
            record.append(b.mid(at + offset, w));
            offset += w;
        }
        parsed->live.push_back(int(t.records.size()));
        t.records.push_back(std::move(record));
    }
    if (sameLayout) {
        t.keyCandidates = last->table.keyCandidates;
    } else {
        for (const schema::IndexTag& tag : schema::tagsForFile(path, t.fields))
            t.keyCandidates.append(schema::expressionFields(tag.expression));
    }
    t.key = chooseKey(t);
    parsed->table = t;
    SnapshotCache::Keep(path, std::move(parsed));
    return true;
}

using Record = QList<QByteArray>;

// The records of a table by key, those of a key in record order (their
// order among the records of that key).
QHash<QByteArray, std::vector<const Record*>> byKey(const TableSnapshot& t, const QList<QByteArray>& keyFields)
{
    const QList<int> at = indexesOf(t, keyFields);
    QHash<QByteArray, std::vector<const Record*>> out;
    out.reserve(qsizetype(t.records.size()));
    for (const auto& r : t.records)
        out[keyOf(r, at)].push_back(&r);
    return out;
}

QString readable(const QByteArray& bytes)
{
    QString s;
    for (char c : bytes) {
        const quint8 b = quint8(c);
        if (b >= 0x20 && b != 0x7F && (b < 0xB0 || b >= 0xE0))
            s += CodePage::fromOem(QByteArray(1, c));
        else
            s += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return s;
}

using KeyAndRow = std::pair<QByteArray, int>;

void addFieldDifferences(const QString& table, const KeyAndRow& key, const QList<QByteArray>& fields,
                         const QList<QByteArray>& was, const QList<QByteArray>& now, std::vector<RecordDifference>& out)
{
    for (int i = 0; i < fields.size(); ++i)
        if (was[i] != now[i])
            out.push_back({table, key.first, key.second, fields[i], was[i], now[i]});
}

// The common case of a command's few changes: the same number of records,
// and each record that differs keeps its key in its place. The records then
// pair up by place, which is what pairing by key and order among equal keys
// gives; the differences come out in key order as that pairing gives them.
// False, having added nothing, when the case does not hold.
bool compareInPlace(const QString& table, const TableSnapshot& was, const TableSnapshot& now,
                    std::vector<RecordDifference>& out)
{
    constexpr size_t kMostChanged = 64;
    if (was.records.size() != now.records.size())
        return false;
    const QList<int> at = indexesOf(was, was.key);
    std::vector<size_t> changed;
    for (size_t i = 0; i < was.records.size(); ++i) {
        if (was.records[i] == now.records[i])
            continue;
        if (changed.size() == kMostChanged || keyOf(was.records[i], at) != keyOf(now.records[i], at))
            return false;
        changed.push_back(i);
    }
    auto sameKey = [&](const QList<QByteArray>& a, const QList<QByteArray>& b) {
        if (at.isEmpty())
            return a == b;
        for (int f : at)
            if (a[f] != b[f])
                return false;
        return true;
    };
    std::vector<std::pair<KeyAndRow, size_t>> keyed;
    for (size_t i : changed) {
        int row = 0;
        for (size_t j = 0; j < i; ++j)
            row += sameKey(was.records[j], was.records[i]) ? 1 : 0;
        keyed.push_back({{keyOf(was.records[i], at), row}, i});
    }
    std::sort(keyed.begin(), keyed.end());
    for (const auto& [key, i] : keyed)
        addFieldDifferences(table, key, was.fields, was.records[i], now.records[i], out);
    return true;
}

} // namespace

QByteArray TableSnapshot::valuesOf(const QList<QByteArray>& record, const QList<QByteArray>& names) const
{
    return keyOf(record, indexesOf(*this, names));
}

std::vector<const QList<QByteArray>*> TableSnapshot::recordsWith(const QList<QByteArray>& names,
                                                                 const QByteArray& values) const
{
    const QList<int> at = indexesOf(*this, names);
    const QList<int> key = indexesOf(*this, this->key);
    std::vector<const QList<QByteArray>*> out;
    for (const auto& r : records)
        if (!at.isEmpty() && keyOf(r, at) == values)
            out.push_back(&r);
    std::stable_sort(out.begin(), out.end(), [&](auto a, auto b) { return keyOf(*a, key) < keyOf(*b, key); });
    return out;
}

BaseSnapshot BaseSnapshot::Take(const QString& folder)
{
    BaseSnapshot s;
    const QDir base(folder);
    SnapshotCache::Begin(base.absolutePath());
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
            continue;
        TableSnapshot t;
        if (readTable(path, t))
            s.tables[base.relativeFilePath(path).toLower()] = std::move(t);
    }
    return s;
}

const TableSnapshot& BaseSnapshot::table(const QString& name) const
{
    for (const auto& [path, t] : tables)
        if (path.endsWith(name.toLower()))
            return t;
    static const TableSnapshot none;
    return none;
}

std::vector<RecordDifference> CompareSnapshots(const BaseSnapshot& before, const BaseSnapshot& after)
{
    std::vector<RecordDifference> out;
    std::map<QString, std::pair<const TableSnapshot*, const TableSnapshot*>> both;
    for (const auto& [name, t] : before.tables)
        both[name].first = &t;
    for (const auto& [name, t] : after.tables)
        both[name].second = &t;
    static const TableSnapshot none;
    for (const auto& [name, pair] : both) {
        const TableSnapshot& was = pair.first ? *pair.first : none;
        const TableSnapshot& now = pair.second ? *pair.second : none;
        if (pair.first && pair.second && was.fields != now.fields) {
            out.push_back({name, {}, 0, "<fields>", was.fields.join(','), now.fields.join(',')});
            continue;
        }
        if (!pair.first || !pair.second) {
            const TableSnapshot& only = pair.first ? was : now;
            if (only.records.empty())
                out.push_back({name, {}, 0, "<table>", pair.first ? "table" : "", pair.second ? "table" : ""});
        }
        if (pair.first && pair.second && was.bytes == now.bytes)
            continue;
        const TableSnapshot& keyed = pair.first ? was : now;
        if (pair.first && pair.second && compareInPlace(name, was, now, out))
            continue;
        // Records pair up by key and order among equal keys; equal pairs
        // (most often one record shared by both snapshots) differ in nothing.
        const auto wasRecords = byKey(was, keyed.key), nowRecords = byKey(now, keyed.key);
        std::vector<std::pair<KeyAndRow, std::pair<const Record*, const Record*>>> changed;
        std::vector<std::pair<KeyAndRow, const Record*>> added;
        for (auto it = wasRecords.cbegin(); it != wasRecords.cend(); ++it) {
            const auto other = nowRecords.constFind(it.key());
            const size_t paired = other == nowRecords.cend() ? 0 : other->size();
            for (size_t row = 0; row < it->size(); ++row) {
                const Record* record = (*it)[row];
                const Record* now = row < paired ? (*other)[row] : nullptr;
                if (!now || *record != *now)
                    changed.push_back({{it.key(), int(row)}, {record, now}});
            }
        }
        for (auto it = nowRecords.cbegin(); it != nowRecords.cend(); ++it) {
            const auto other = wasRecords.constFind(it.key());
            for (size_t row = other == wasRecords.cend() ? 0 : other->size(); row < it->size(); ++row)
                added.push_back({{it.key(), int(row)}, (*it)[row]});
        }
        std::sort(changed.begin(), changed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::sort(added.begin(), added.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [key, records] : changed) {
            if (!records.second)
                out.push_back({name, key.first, key.second, {}, records.first->join(), {}});
            else
                addFieldDifferences(name, key, keyed.fields, *records.first, *records.second, out);
        }
        for (const auto& [key, record] : added)
            out.push_back({name, key.first, key.second, {}, {}, record->join()});
    }
    return out;
}

QStringList ChangedFields(const std::vector<RecordDifference>& differences)
{
    QStringList list;
    for (const RecordDifference& d : differences) {
        const QString item =
            d.table + u' ' + (d.field.isEmpty() ? QStringLiteral("<record>") : QString::fromLatin1(d.field));
        if (!list.contains(item))
            list << item;
    }
    list.sort();
    return list;
}

std::vector<RecordDifference> WithoutFields(std::vector<RecordDifference> differences, const QList<QByteArray>& fields)
{
    differences.erase(std::remove_if(differences.begin(), differences.end(),
                                     [&](const RecordDifference& d) { return fields.contains(d.field); }),
                      differences.end());
    return differences;
}

QString Describe(const RecordDifference& d)
{
    return QStringLiteral("%1 [%2]#%3 %4: \"%5\" -> \"%6\"")
        .arg(d.table, readable(d.key))
        .arg(d.row)
        .arg(d.field.isEmpty() ? QStringLiteral("<record>") : QString::fromLatin1(d.field), readable(d.before),
             readable(d.after));
}

QString Describe(const std::vector<RecordDifference>& differences)
{
    QStringList lines;
    for (const RecordDifference& d : differences)
        lines << Describe(d);
    return lines.join(u'\n');
}

} // namespace testing_support
