#include "support/BaseSnapshot.h"

#include "platform/base/CodePage.h"
#include "schema/Schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <algorithm>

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

// The header (record count at 4, header length at 8, record length at 10),
// the field descriptors of 32 bytes from 32 up to 0x0D, then the records,
// each led by its deletion flag. False when the file is not a table.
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
    QList<int> widths;
    for (int pos = 32; pos + 32 <= headerLength && pos < b.size() && b[pos] != '\x0D'; pos += 32) {
        t.fields.append(QByteArray(b.constData() + pos, int(qstrnlen(b.constData() + pos, 11))).toUpper());
        widths.append(quint8(b[pos + 16]));
    }
    for (quint32 r = 0; r < count; ++r) {
        const qint64 at = headerLength + qint64(r) * recordLength;
        if (at + recordLength > b.size())
            break;
        if (b[at] == '*')
            continue;
        QList<QByteArray> record;
        int offset = 1;
        for (int w : widths) {
            record.append(b.mid(at + offset, w));
            offset += w;
        }
        t.records.push_back(std::move(record));
    }
    for (const schema::IndexTag& tag : schema::tagsForFile(path, t.fields))
        t.keyCandidates.append(schema::expressionFields(tag.expression));
    return true;
}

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
// better; none: the whole record.
QList<QByteArray> chooseKey(const TableSnapshot& t)
{
    QList<QByteArray> best;
    qsizetype bestDistinct = -1;
    for (const QList<QByteArray>& names : t.keyCandidates) {
        if (!best.isEmpty() && (names.size() <= best.size() || names.mid(0, best.size()) != best))
            continue;
        const QList<int> at = indexesOf(t, names);
        if (at.isEmpty())
            continue;
        QSet<QByteArray> keys;
        for (const auto& r : t.records)
            keys.insert(keyOf(r, at));
        if (keys.size() > bestDistinct) {
            bestDistinct = keys.size();
            best = names;
        }
    }
    return best;
}

// Records by key and their order among the records of that key.
std::map<std::pair<QByteArray, int>, const QList<QByteArray>*> byKey(const TableSnapshot& t,
                                                                     const QList<QByteArray>& keyFields)
{
    const QList<int> at = indexesOf(t, keyFields);
    std::map<std::pair<QByteArray, int>, const QList<QByteArray>*> out;
    std::map<QByteArray, int> seen;
    for (const auto& r : t.records) {
        const QByteArray key = keyOf(r, at);
        out[{key, seen[key]++}] = &r;
    }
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

} // namespace

QByteArray TableSnapshot::valuesOf(const QList<QByteArray>& record, const QList<QByteArray>& names) const
{
    return keyOf(record, indexesOf(*this, names));
}

std::vector<const QList<QByteArray>*> TableSnapshot::recordsWith(const QList<QByteArray>& names,
                                                                 const QByteArray& values) const
{
    const QList<int> at = indexesOf(*this, names);
    const QList<int> key = indexesOf(*this, chooseKey(*this));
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
        const TableSnapshot& keyed = pair.first ? was : now;
        const QList<QByteArray> keyFields = chooseKey(keyed);
        const auto wasRecords = byKey(was, keyFields), nowRecords = byKey(now, keyFields);
        for (const auto& [key, record] : wasRecords) {
            const auto other = nowRecords.find(key);
            if (other == nowRecords.end()) {
                out.push_back({name, key.first, key.second, {}, record->join(), {}});
                continue;
            }
            for (int i = 0; i < keyed.fields.size(); ++i)
                if ((*record)[i] != (*other->second)[i])
                    out.push_back({name, key.first, key.second, keyed.fields[i], (*record)[i], (*other->second)[i]});
        }
        for (const auto& [key, record] : nowRecords)
            if (!wasRecords.count(key))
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
