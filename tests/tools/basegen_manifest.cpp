// Writes generated bases (kinds G, M and 4, an older layout and kind G in
// the 2022 code mode) and the templates under a folder, then prints one JSON
// line per table file: its record count, its fields with the code page the
// schema gives their texts, and every text as our engine decodes it.
// dbfread_check.py compares that with what python3-dbfread reads from the
// same files.

#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "tools/BaseGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Gives the code page as the bare number that goes into the JSON. The result is empty for a table
// the schema doesn't know, a field it doesn't have, or a field whose text is neither Oem nor Ansi;
// main takes an empty page to mean that the field's values stay out of the rows.
QString pageOf(const schema::Table* table, const QString& field)
{
    const schema::Field* f = table ? table->field(field.toLatin1()) : nullptr;
    if (!f)
        return {};
    return f->text == schema::Text::Oem    ? QStringLiteral("866")
           : f->text == schema::Text::Ansi ? QStringLiteral("1251")
                                           : QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: basegen_manifest FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    ui::SilentFeedback feedback;
    struct Base {
        char kind;
        bool withOptional;
        const char* folder;
        bool code2022 = false;
    };
    // All five bases share one root, seed and size, so each needs a folder of its own. The three
    // of kind G differ only in withOptional and code2022, which is false where the list leaves it
    // out.
    for (const Base& b : {Base{'G', true, "NB\\DEMO_G"}, Base{'M', true, "NB\\DEMO_M"}, Base{'4', true, "NB\\DEMO_4"},
                          Base{'G', false, "NB\\OLD_G"}, Base{'G', true, "NB\\G_2022", true}}) {
        basegen::Options o;
        o.seed = 21;
        o.kind = b.kind;
        o.size = {300, 800, 4};
        o.withOptional = b.withOptional;
        o.installRoot = root;
        o.baseFolder = QString::fromLatin1(b.folder);
        o.code2022 = b.code2022;
        basegen::generateBase(o, feedback);
    }
    // Written before the folder is scanned, so that any .dbf among the templates is listed too.
    basegen::writeTemplates(root + QStringLiteral("/bin"));

    QDirIterator it(root, {QStringLiteral("*.dbf")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    // The directory iterator promises no order; sorting keeps the lines in the same order from run
    // to run.
    files.sort();
    for (const QString& path : files) {
        const QString relative = QDir(root).relativeFilePath(path);
        // Null when the schema has no table for the path: the key is then written empty, no field
        // gets a page, and each record becomes an empty array.
        const schema::Table* table = schema::tableForPath(relative);
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        QJsonObject out;
        out[QStringLiteral("path")] = relative;
        out[QStringLiteral("table")] = table ? QString::fromLatin1(table->key) : QString();
        out[QStringLiteral("count")] = qint64(t.RecordCount());
        QJsonArray fields;
        // Indexes of the fields that have a page. Rows hold only these, in field order, so a
        // reader pairs a row's values with the entries of "fields" whose fifth element isn't
        // empty.
        QList<int> texts;
        for (int i = 0; i < t.FieldCount(); ++i) {
            const dbf::FieldDef& f = t.Fields(i)->Def();
            const QString page = pageOf(table, f.name);
            fields.append(QJsonArray{f.name, QString(QChar(f.type)), f.width, f.decimals, page});
            if (!page.isEmpty())
                texts << i;
        }
        out[QStringLiteral("fields")] = fields;
        QJsonArray rows;
        for (t.First(); !t.Eof(); t.Next()) {
            QJsonArray row;
            for (int i : texts) {
                // Each table field has one entry in "fields", so the same index serves both. Only
                // fields with a page are visited, so whatever isn't 1251 is 866 here.
                const bool ansi = fields[i].toArray()[4].toString() == QLatin1String("1251");
                row.append(t.Fields(i)->AsText(ansi ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem));
            }
            rows.append(row);
        }
        out[QStringLiteral("rows")] = rows;
        // Compact JSON has no line breaks of its own, so the newline written next is what ends a
        // table's line.
        std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
