#pragma once
// Tables for the benchmarks, written straight to the file and kept in the temp
// folder between runs.

#include "platform/dbf/DbfFormat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <tuple>

namespace bench_support {

// The folder `name` in the temp folder, made when missing.
inline QString tempFolder(const QString& name)
{
    const QString d = QDir::tempPath() + u'/' + name;
    QDir().mkpath(d);
    return d;
}

// Fields from (name, type, width, decimals).
inline QList<dbf::FieldDef> fieldsOf(const QList<std::tuple<const char*, char, int, int>>& specs)
{
    QList<dbf::FieldDef> out;
    for (const auto& [name, type, width, decimals] : specs) {
        dbf::FieldDef f;
        f.name = QLatin1String(name);
        f.type = type;
        f.width = width;
        f.decimals = decimals;
        out << f;
    }
    return out;
}

// Writes the header and `rows` records, each made by fill(row, bytes) over a
// blank record, unless a file of that size is already at `path`. Returns
// `path`, or an empty string when the file cannot be written.
template <class Fill>
QString generateTable(const QString& path, const QList<dbf::FieldDef>& fields, quint32 rows, Fill fill)
{
    dbf::Header h;
    h.fields = fields;
    h.recordCount = rows;
    const QByteArray header = dbf::buildHeader(h);
    int recLen = 1;
    for (const auto& f : fields)
        recLen += f.width;
    if (QFileInfo(path).size() == header.size() + qint64(rows) * recLen + 1)
        return path;
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(header);
    QByteArray chunk;
    QByteArray rec(recLen, ' ');
    for (quint32 r = 0; r < rows; ++r) {
        rec.fill(' ');
        fill(r, rec.data());
        chunk += rec;
        if (chunk.size() > (4 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    chunk += char(0x1A);
    f.write(chunk);
    return path;
}

} // namespace bench_support
