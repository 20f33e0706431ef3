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

// The fields and live records of a dBASE file; false when it is not one.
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
    for (int pos = 32; pos + 32 <= headerLength && b[pos] != '\x0D'; pos += 32) {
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

QByteArray keyOf(const QList<QByteArray>& record, const QList<int>& fields)
{
    if (fields.isEmpty())
        return record.join('\x1F');
    QByteArray key;
    for (int i : fields)
        key += record[i] + '\x1F';
    return key;
}

// The key fields that tell the records apart best; none: the whole record.
QList<QByteArray> chooseKey(const TableSnapshot& t)
{
    QList<QByteArray> best;
    qsizetype bestDistinct = -1;
    for (const QList<QByteArray>& names : t.keyCandidates) {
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

// Records by key, the n-th record of a repeated key under "key#n".
std::map<QByteArray, const QList<QByteArray>*> byKey(const TableSnapshot& t, const QList<QByteArray>& keyFields)
{
    const QList<int> at = indexesOf(t, keyFields);
    std::map<QByteArray, const QList<QByteArray>*> out;
    std::map<QByteArray, int> seen;
    for (const auto& r : t.records) {
        const QByteArray key = keyOf(r, at);
        const int n = seen[key]++;
        out[n ? key + '#' + QByteArray::number(n) : key] = &r;
    }
    return out;
}

QString readable(const QByteArray& bytes)
{
    QString s;
    for (char c : bytes) {
        const quint8 b = quint8(c);
        if (c == '\x1F')
            s += u'|';
        else if (b >= 0x20 && b != 0x7F && (b < 0xB0 || b >= 0xE0))
            s += CodePage::fromOem(QByteArray(1, c));
        else
            s += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return s;
}

} // namespace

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

std::vector<RecordDifference> CompareSnapshots(const BaseSnapshot& before, const BaseSnapshot& after)
{
    std::vector<RecordDifference> out;
    static const TableSnapshot none;
    QStringList names;
    for (const auto& [name, t] : before.tables)
        names << name;
    for (const auto& [name, t] : after.tables)
        if (!before.tables.count(name))
            names << name;
    names.sort();
    for (const QString& name : names) {
        const auto b = before.tables.find(name), a = after.tables.find(name);
        const TableSnapshot& was = b != before.tables.end() ? b->second : none;
        const TableSnapshot& now = a != after.tables.end() ? a->second : none;
        if (was.fields != now.fields) {
            out.push_back({name, QString(), "<fields>", was.fields.join(','), now.fields.join(',')});
            continue;
        }
        const QList<QByteArray> keyFields = chooseKey(b != before.tables.end() ? was : now);
        const auto wasRecords = byKey(was, keyFields), nowRecords = byKey(now, keyFields);
        for (const auto& [key, record] : wasRecords) {
            const auto other = nowRecords.find(key);
            if (other == nowRecords.end()) {
                out.push_back({name, readable(key), QByteArray(), record->join(), QByteArray()});
                continue;
            }
            for (int i = 0; i < was.fields.size(); ++i)
                if ((*record)[i] != (*other->second)[i])
                    out.push_back({name, readable(key), was.fields[i], (*record)[i], (*other->second)[i]});
        }
        for (const auto& [key, record] : nowRecords)
            if (!wasRecords.count(key))
                out.push_back({name, readable(key), QByteArray(), QByteArray(), record->join()});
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

QString Describe(const std::vector<RecordDifference>& differences)
{
    QStringList lines;
    for (const RecordDifference& d : differences)
        lines << QStringLiteral("%1 [%2] %3: \"%4\" -> \"%5\"")
                     .arg(d.table, d.key,
                          d.field.isEmpty() ? QStringLiteral("<record>") : QString::fromLatin1(d.field),
                          readable(d.before), readable(d.after));
    return lines.join(u'\n');
}

} // namespace testing_support
