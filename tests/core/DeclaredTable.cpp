/*
 * Writes DBF fixtures from schema field lists: each field becomes a spec string, each row a list
 * of values in field order, and dbf_test::makeTable creates the file from both.
 */
#include "DeclaredTable.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/DbfFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace core_test {

void makeDeclaredTable(const QString& path, schema::TableId id, const QList<Row>& rows, bool withOptional,
                       const QString& baseKind)
{
    makeTableOfFields(path, schema::table(id).fieldsFor(baseKind, withOptional), rows);
}

void makeTableOfFields(const QString& path, const QList<schema::Field>& fields, const QList<Row>& rows)
{
    QStringList specs;
    // A field KOD of type C, width 10 and 0 decimals gives the spec "KOD:C:10:0".
    for (const schema::Field& f : fields)
        specs << QStringLiteral("%1:%2:%3:%4")
                     .arg(QString::fromLatin1(f.name), QString(QChar(f.type)))
                     .arg(f.width)
                     .arg(f.decimals);
    std::vector<QList<QByteArray>> values;
    for (const Row& row : rows) {
        QList<QByteArray> v;
        // A field the row does not name gets empty bytes, so a test lists just the fields it cares
        // about.
        for (const schema::Field& f : fields)
            v << row.value(f.name);
        // The loop above asks only for the layout's fields, so a mistyped name would vanish
        // unnoticed; here it fails the test, though the table is still written.
        for (const QByteArray& name : row.keys()) {
            if (!std::any_of(fields.begin(), fields.end(), [&](const schema::Field& f) { return f.name == name; }))
                ADD_FAILURE() << "no field " << name.constData() << " in " << path.toStdString();
        }
        values.push_back(v);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    dbf_test::makeTable(path, specs, values);
}

QByteArray oem(const QString& text)
{
    return CodePage::toOem(text);
}

QByteArray ansi(const QString& text)
{
    return CodePage::toAnsi(text);
}

} // namespace core_test
