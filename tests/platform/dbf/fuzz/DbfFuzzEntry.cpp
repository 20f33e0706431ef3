/*
 * Turns arbitrary bytes into work for the table code. The header parser sees them first, and input
 * it rejects goes no further. The rest is written to a file and opened as a table, read forwards
 * with each field decoded in several ways, then indexed on its first field and read backwards. A
 * DbfError is an accepted answer to bad input and is swallowed.
 */
#include "DbfFuzzEntry.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/Filter.h"
#include "platform/dbf/Table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The input is a table file; when its first byte is odd, the last 64 bytes are
// also tried as a filter text over the table's fields.
void readTable(const QByteArray& bytes)
{
    QString why;
    const auto header = dbf::parseHeader(bytes, bytes.size(), &why);
    if (!header)
        return;
    if (!bytes.isEmpty() && (quint8(bytes[0]) & 1)) {
        try {
            auto filter = dbf::Filter::parse(bytes.right(64), *header, bytes.size() % 2);
            // A blank record of the length the header gives is enough to run the filter's
            // evaluation.
            QByteArray record(header->recordLength, ' ');
            filter->matches(record.constData());
        } catch (const dbf::DbfError&) {
        }
    }
    // Made once per process and reused, each input overwriting the last, so calls must not overlap
    // within a process.
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kalmora-fuzz-XXXXXX"));
    static const QString path = dir.path() + QStringLiteral("/input.dbf");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(bytes);
    f.close();
    try {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        QString text;
        for (t.First(); !t.Eof(); t.Next()) {
            for (int i = 0; i < t.FieldCount(); ++i) {
                dbf::Field* field = t.Fields(i);
                field->ReadText(text);
                (void)field->AsFloat();
                (void)field->AsDate();
                (void)field->AsBoolean();
            }
        }
        const dbf::FieldDef& first = t.FieldDefs().front();
        t.AddIndex(QStringLiteral("F_IND"), first.name);
        t.SetIndexName(QStringLiteral("F_IND"));
        for (t.Last(); !t.Bof(); t.Prior())
            (void)t.Fields(0)->Bytes();
        (void)t.RecordCount();
        (void)t.CheckIntegrity();
    } catch (const dbf::DbfError&) {
    }
}

} // namespace

int fuzzDbfInput(const uint8_t* data, size_t size)
{
    readTable(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
