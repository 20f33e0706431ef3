#include "DbfFixture.h"

#include <gtest/gtest.h>

namespace dbf_test {

QList<dbf::FieldDef> fields(const QStringList& specs)
{
    QList<dbf::FieldDef> out;
    for (const QString& s : specs) {
        const QStringList p = s.split(u':');
        dbf::FieldDef f;
        f.name = p[0];
        f.type = p[1].at(0).toLatin1();
        f.width = p[2].toInt();
        f.decimals = p.size() > 3 ? p[3].toInt() : 0;
        out.append(f);
    }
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

std::unique_ptr<dbf::Table> open(const QString& path, bool exclusive)
{
    auto t = std::make_unique<dbf::Table>();
    t->SetTableName(path);
    t->SetExclusive(exclusive);
    t->Open();
    return t;
}

}  // namespace dbf_test
