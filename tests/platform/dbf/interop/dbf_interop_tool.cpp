// Our side of the interoperability test: dumps tables written by other dBASE
// tools and writes, packs and restructures tables for them to read.
//   dump PATH        count line, then one line per visible record: FIELD=hex ... (tab-separated)
//   make PATH        a table of every field type with Cyrillic texts and a deleted record
//   pack PATH        removes deleted records
//   restruct PATH    drops NOTE, adds KOD C(3), widens NAME to 20 characters
//   crash-append PATH N
//                    appends two records one by one and two in one batch, the
//                    process "killed" at its N-th write; prints "fired" or "done"
#include "core/TRestructDbfTable.h"
#include "platform/dbf/BatchMove.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QDate>
#include <QFile>

#include <cstdio>

namespace {

int dump(const QString& path)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    std::printf("count=%lld\n", static_cast<long long>(t.RecordCount()));
    for (t.First(); !t.Eof(); t.Next()) {
        QByteArray line = "recno=" + QByteArray::number(t.RecNo());
        for (int i = 0; i < t.FieldCount(); ++i)
            line += '\t' + t.Fields(i)->FieldName().toLatin1() + '=' + t.Fields(i)->AsString().toHex();
        std::printf("%s\n", line.constData());
    }
    return 0;
}

int make(const QString& path)
{
    QList<dbf::FieldDef> fields;
    auto add = [&](const char* name, char type, int width, int decimals) {
        dbf::FieldDef f;
        f.name = QLatin1String(name);
        f.type = type;
        f.width = width;
        f.decimals = decimals;
        fields << f;
    };
    add("NAME", 'C', 10, 0);
    add("QTY", 'N', 8, 2);
    add("D", 'D', 8, 0);
    add("FLAG", 'L', 1, 0);
    add("NOTE", 'C', 4, 0);
    dbf::CreateOptions options;
    options.languageDriver = 0x26;
    dbf::createTable(path, fields, options);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    struct Row {
        const char* name;
        double qty;
        QDate d;
        bool flag;
        const char* note;
    };
    const Row rows[] = {{"Жук", 1.5, QDate(2024, 1, 31), true, "a"},
                        {"Удалить", 2, QDate(1999, 12, 31), false, "b"},
                        {"Ёлка ёж", -12.25, QDate(), false, "c"},
                        {"plain", 0, QDate(2000, 2, 29), true, ""}};
    for (const Row& r : rows) {
        t.Append();
        t.FieldByName("NAME").SetAsText(QString::fromUtf8(r.name));
        t.FieldByName("QTY").SetAsFloat(r.qty);
        t.FieldByName("D").SetAsDate(r.d);
        t.FieldByName("FLAG").SetAsBoolean(r.flag);
        t.FieldByName("NOTE").SetAsString(r.note);
        t.Post();
    }
    t.First();
    t.Next();
    t.Delete();
    return 0;
}

void appendNamed(dbf::Table& t, const char* name)
{
    t.Append();
    t.FieldByName("NAME").SetAsText(QString::fromUtf8(name));
    t.FieldByName("QTY").SetAsFloat(7);
    t.Post();
}

int crashAppend(const QString& path, int atWrite)
{
    const QString source = path + QStringLiteral(".batch.dbf");
    QFile::remove(source);
    dbf::createTable(source, dbf::readHeader(path).fields);
    {
        dbf::Table s;
        s.SetTableName(source);
        s.Open();
        appendNamed(s, "Седьмой");
        appendNamed(s, "Восьмой");
    }
    dbf::FaultyFileSystem faulty;
    faulty.arm(dbf::FaultyFileSystem::Fault::Crash, atWrite);
    {
        dbf::ScopedFileSystem scope(&faulty);
        try {
            dbf::Table t;
            t.SetTableName(path);
            t.Open();
            appendNamed(t, "Пятый");
            appendNamed(t, "Шестой");
            dbf::Table s;
            s.SetTableName(source);
            dbf::BatchMove move;
            move.Source = &s;
            move.Destination = &t;
            move.Execute();
        } catch (const std::exception&) {
        }
    }
    QFile::remove(source);
    std::printf("%s\n", faulty.fired() ? "fired" : "done");
    return 0;
}

int restruct(const QString& path)
{
    TRestructDbfTable r;
    r.SetTable(path);
    r.DeleteField("NOTE");
    r.DeleteField("NAME");
    r.AddField("NAME", 0, 20);
    r.AddField("KOD", 0, 3);
    r.Restruct();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "crash-append") {
        try {
            return crashAppend(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    if (argc != 3)
        return 2;
    const QByteArray command = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    try {
        if (command == "dump")
            return dump(path);
        if (command == "make")
            return make(path);
        if (command == "pack")
            return dbf::packTable(path) == dbf::Outcome::Done ? 0 : 1;
        if (command == "restruct")
            return restruct(path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
