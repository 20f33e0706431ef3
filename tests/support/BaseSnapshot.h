#pragma once
// The live records of every table of a base, read straight from the files
// (not through the engine) and grouped by the fields of the table's first
// declared tag, so that two snapshots compare by key and field whatever the
// order of the records in the file. Deleted records, the header's date of
// last update and the index files are not part of a snapshot. Records of one
// key keep their order in the file (the rows of a resource part).

#include "schema/Schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct FieldChange {
    QString table;  // path below the base folder
    QByteArray key; // the key fields' bytes joined
    int row = 0;    // among the records of the key, in file order
    QByteArray field; // "" when a whole record or table came or went
    QByteArray before, after;

    std::string text() const
    {
        auto show = [](const QByteArray& b) {
            bool printable = true;
            for (char c : b)
                printable = printable && (uchar(c) >= 0x20 && uchar(c) < 0x7F);
            return printable ? "\"" + b.toStdString() + "\"" : b.toHex(' ').toStdString();
        };
        return table.toStdString() + " key " + key.toHex(' ').toStdString() + " #" + std::to_string(row) + " " +
               (field.isEmpty() ? std::string("(record)") : field.toStdString()) + ": " + show(before) + " -> " +
               show(after);
    }
};

struct TableSnapshot {
    QList<QByteArray> fields;
    QList<QByteArray> keyFields;
    std::map<QByteArray, std::vector<std::vector<QByteArray>>> records; // key -> records -> field values
};

class BaseSnapshot {
public:
    static BaseSnapshot take(const QString& folder)
    {
        BaseSnapshot s;
        const QDir base(folder);
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
                s.tables[base.relativeFilePath(path)] = read(path);
        }
        return s;
    }

    // Every field that differs from this snapshot in `after`.
    std::vector<FieldChange> changesTo(const BaseSnapshot& after) const
    {
        std::vector<FieldChange> changes;
        std::map<QString, std::pair<const TableSnapshot*, const TableSnapshot*>> both;
        for (const auto& [name, t] : tables)
            both[name].first = &t;
        for (const auto& [name, t] : after.tables)
            both[name].second = &t;
        for (const auto& [name, pair] : both) {
            const auto [a, b] = pair;
            if (!a || !b) {
                changes.push_back({name, {}, 0, {}, a ? "table" : "", b ? "table" : ""});
                continue;
            }
            if (a->fields != b->fields) {
                changes.push_back({name, {}, 0, {}, a->fields.join(','), b->fields.join(',')});
                continue;
            }
            std::map<QByteArray, int> keys;
            for (const auto& [key, rows] : a->records)
                keys[key] |= 1;
            for (const auto& [key, rows] : b->records)
                keys[key] |= 2;
            static const std::vector<std::vector<QByteArray>> none;
            for (const auto& [key, where] : keys) {
                const auto& ra = where & 1 ? a->records.at(key) : none;
                const auto& rb = where & 2 ? b->records.at(key) : none;
                for (size_t i = 0; i < std::max(ra.size(), rb.size()); ++i) {
                    if (i >= ra.size() || i >= rb.size()) {
                        changes.push_back({name, key, int(i), {}, i < ra.size() ? joined(ra[i]) : QByteArray(),
                                           i < rb.size() ? joined(rb[i]) : QByteArray()});
                        continue;
                    }
                    for (qsizetype f = 0; f < a->fields.size(); ++f)
                        if (ra[i][size_t(f)] != rb[i][size_t(f)])
                            changes.push_back({name, key, int(i), a->fields[f], ra[i][size_t(f)], rb[i][size_t(f)]});
                }
            }
        }
        return changes;
    }

    std::map<QString, TableSnapshot> tables;

private:
    static QByteArray joined(const std::vector<QByteArray>& values)
    {
        QByteArray all;
        for (const QByteArray& v : values)
            all += v;
        return all;
    }

    // The header (record count at 4, header length at 8, record length at 10),
    // the field descriptors of 32 bytes from 32 up to 0x0D, then the records,
    // each led by its deletion flag.
    static TableSnapshot read(const QString& path)
    {
        TableSnapshot t;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return t;
        const QByteArray data = f.readAll();
        if (data.size() < 32)
            return t;
        auto u16 = [&](int at) { return int(uchar(data[at])) | int(uchar(data[at + 1])) << 8; };
        const qint64 count = qint64(uchar(data[4])) | qint64(uchar(data[5])) << 8 | qint64(uchar(data[6])) << 16 |
                             qint64(uchar(data[7])) << 24;
        const int headerLength = u16(8), recordLength = u16(10);
        std::vector<std::pair<int, int>> spans; // offset in the record, width
        int offset = 1;
        for (int at = 32; at + 32 <= headerLength && at < data.size() && data[at] != '\x0D'; at += 32) {
            t.fields << data.mid(at, 11).split('\0').front();
            const int width = uchar(data[at + 16]);
            spans.emplace_back(offset, width);
            offset += width;
        }
        const QList<schema::IndexTag> tags = schema::tagsForFile(path, t.fields);
        if (!tags.isEmpty())
            t.keyFields = schema::expressionFields(tags.front().expression);
        std::vector<int> keyIndexes;
        for (const QByteArray& k : t.keyFields)
            if (const qsizetype i = t.fields.indexOf(k); i >= 0)
                keyIndexes.push_back(int(i));
        for (qint64 r = 0; r < count; ++r) {
            const qint64 at = headerLength + r * recordLength;
            if (at + recordLength > data.size())
                break;
            if (data[at] == '*')
                continue;
            std::vector<QByteArray> values;
            for (const auto& [o, w] : spans)
                values.push_back(data.mid(at + o, w));
            QByteArray key;
            if (keyIndexes.empty())
                key = joined(values);
            for (int i : keyIndexes)
                key += values[size_t(i)];
            t.records[key].push_back(std::move(values));
        }
        return t;
    }
};

} // namespace testing_support
