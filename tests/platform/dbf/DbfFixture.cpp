/*
 * Builds small .dbf tables from text specs and reads them back, either through the engine or
 * straight from the file's bytes. makeTable goes through the engine's own create, append, post and
 * delete, while writeMdx and setHeaderByte patch bytes on disk behind any open handle. column and
 * recnos walk the table they are given and leave its cursor at the end. The two live counts read
 * the file anew on each call, so they show what the file holds, not what a handle has pending.
 */
#include "DbfFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

namespace dbf_test {

// The first three parts are required, as they are indexed unchecked; without a fourth, decimals is
// 0.
dbf::FieldDef field(const QString& spec)
{
    const QStringList p = spec.split(u':');
    dbf::FieldDef f;
    f.name = p[0];
    f.type = p[1].at(0).toLatin1();
    f.width = p[2].toInt();
    f.decimals = p.size() > 3 ? p[3].toInt() : 0;
    return f;
}

QList<dbf::FieldDef> fields(const QStringList& specs)
{
    QList<dbf::FieldDef> out;
    for (const QString& s : specs)
        out.append(field(s));
    return out;
}

void makeTable(const QString& path, const QStringList& specs, const std::vector<QList<QByteArray>>& rows)
{
    dbf::createTable(path, fields(specs));
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    std::vector<quint32> deleted;
    for (const auto& row : rows) {
        t.Append();
        bool del = false;
        for (int i = 0; i < row.size(); ++i) {
            QByteArray v = row[i];
            // Just the first value is examined and one star dropped, so a literal star has to sit
            // in a later column.
            if (i == 0 && v.startsWith('*')) {
                del = true;
                v = v.mid(1);
            }
            t.Fields(i)->SetAsString(v);
        }
        t.Post();
        if (del)
            deleted.push_back(t.RecNo());
    }
    // Deleting waits until every row is appended, so moving the cursor by bookmark never
    // interrupts the appending.
    for (quint32 r : deleted) {
        dbf::Bookmark b{r};
        ASSERT_TRUE(t.GotoBookmark(b));
        t.Delete();
    }
    t.Close();
}

QList<QByteArray> column(dbf::Table& t, const char* field)
{
    QList<QByteArray> out;
    for (t.First(); !t.Eof(); t.Next())
        out << t.FieldByName(QLatin1String(field)).AsString();
    return out;
}

QList<quint32> recnos(dbf::Table& t)
{
    QList<quint32> out;
    for (t.First(); !t.Eof(); t.Next())
        out << t.RecNo();
    return out;
}

void writeMdx(const QString& tablePath, const QList<dbf::IndexDef>& tags)
{
    // Header page, tag table at 544, one 512-byte page per tag header from page 2.
    QByteArray mdx(1024 + 512 * tags.size(), '\0');
    mdx[0] = 2;
    mdx[26] = 32;
    mdx[28] = char(tags.size());
    // For the second tag (i = 1) the entry is at 576 and the expression at 3 * 512 + 24 = 1560.
    // Fifteen entries fit before page 2 starts at 1024.
    for (int i = 0; i < tags.size(); ++i) {
        const int page = 2 + i;
        char* e = mdx.data() + 544 + 32 * i;
        e[0] = char(page);
        const QByteArray name = tags[i].name.toLatin1();
        std::memcpy(e + 4, name.constData(), size_t(name.size()));
        const QByteArray expr = tags[i].expression.toLatin1();
        std::memcpy(mdx.data() + page * 512 + 24, expr.constData(), size_t(expr.size()));
    }
    ASSERT_TRUE(testing_support::writeFile(dbf::productionIndexPath(tablePath), mdx));
    setHeaderByte(tablePath, 28, 1);
}

// Returns void because ASSERT_TRUE needs it; a failed open ends this helper, not the calling test.
void setHeaderByte(const QString& path, int offset, char value)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(&value, 1);
}

std::unique_ptr<dbf::Table> open(const QString& path, bool exclusive)
{
    auto t = std::make_unique<dbf::Table>();
    t->SetTableName(path);
    t->SetExclusive(exclusive);
    t->Open();
    return t;
}

qint64 liveByCount(const QString& path)
{
    const dbf::Header h = dbf::readHeader(path);
    const QByteArray bytes = testing_support::readFile(path);
    qint64 live = 0;
    // The multiplication is done in 64 bits, and the file must hold as many records as the header
    // claims.
    for (quint32 r = 0; r < h.recordCount; ++r)
        live += bytes.at(h.headerLength + qint64(r) * h.recordLength) == dbf::kLiveFlag;
    return live;
}

qint64 liveUpToEndMark(const QString& path)
{
    const dbf::Header h = dbf::readHeader(path);
    const QByteArray bytes = testing_support::readFile(path);
    qint64 live = 0;
    // Stepping by whole records compares flag positions alone, so an end-mark byte inside a field
    // does not stop the count.
    for (qint64 at = h.headerLength; at < bytes.size() && bytes[at] != dbf::kEndOfFile; at += h.recordLength)
        live += bytes[at] == dbf::kLiveFlag;
    return live;
}

} // namespace dbf_test
