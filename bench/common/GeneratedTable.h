#pragma once
// Tables for the benchmarks, written straight to the file in the run's own
// scratch folder.

#include "common/Scratch.h"
#include "platform/dbf/DbfFormat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <cstring>
#include <tuple>

namespace bench_support {

// The folder `name` in the run's scratch folder, made when missing.
inline QString tempFolder(const QString& name)
{
    return scratchFolder(name);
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

// Copies v into the record at offset.
inline void put(char* rec, int offset, const QByteArray& v)
{
    std::memcpy(rec + offset, v.constData(), size_t(v.size()));
}

// A resource-part table of 60-byte rows: TIP SBOR TABL POZ (10: 1000 rows a
// position group, 100 groups a collection), KOD (10, random digits), NAIM (30,
// 866; with `numbered` the row number follows the name), SUM N(9,2).
inline QString resourcePartsTable(const QString& path, quint32 rows, bool numbered)
{
    return generateTable(path,
                         fieldsOf({{"TIP", 'C', 1, 0},
                                   {"SBOR", 'C', 3, 0},
                                   {"TABL", 'C', 3, 0},
                                   {"POZ", 'C', 3, 0},
                                   {"KOD", 'C', 10, 0},
                                   {"NAIM", 'C', 30, 0},
                                   {"SUM", 'N', 9, 2}}),
                         rows, [numbered](quint32 r, char* rec) {
                             QRandomGenerator rng(r);
                             put(rec, 1, "1");
                             put(rec, 2, QByteArray::number(r / 100000).rightJustified(3, '0'));
                             put(rec, 5, QByteArray::number((r / 1000) % 100).rightJustified(3, '0'));
                             put(rec, 8, QByteArray::number(r % 1000).rightJustified(3, '0'));
                             put(rec, 11, QByteArray::number(rng.bounded(1000000000u)).rightJustified(10, '0'));
                             QByteArray name = "\x8C\xA5\xE2\xA0\xAB\xAB\xAE\xAF\xE0\xAE\xAA\xA0\xE2";
                             if (numbered)
                                 name += ' ' + QByteArray::number(r);
                             put(rec, 21, name);
                             put(rec, 51, QByteArray::number(double(r % 10000) / 4, 'f', 2).rightJustified(9, ' '));
                         });
}

} // namespace bench_support
