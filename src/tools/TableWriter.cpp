/*
 * Creates dBASE files from a schema layout and fills them through the table engine. The
 * constructor creates and opens the file; after that a record is append(), the setters, then
 * post(), and close() ends the work by putting a fixed date into the header.
 */
#include "tools/TableWriter.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"

#include <QDir>
#include <QFileInfo>

namespace basegen {
namespace {

// The date written into new headers, so that generated files do not depend on
// the day they were made.
const QDate kHeaderDate(2024, 1, 1);

QList<dbf::FieldDef> fieldDefs(const QList<schema::Field>& layout)
{
    QList<dbf::FieldDef> defs;
    for (const schema::Field& f : layout)
        defs.append(dbf::FieldDef{QString::fromLatin1(f.name), f.type, f.width, f.decimals, 0});
    return defs;
}

void create(const QString& path, const QList<schema::Field>& layout)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    dbf::CreateOptions options;
    options.date = kHeaderDate;
    dbf::createTable(path, fieldDefs(layout), options);
}

} // namespace

void createEmptyTable(const QString& path, const QList<schema::Field>& layout)
{
    create(path, layout);
}

void stampHeaderDate(const QString& path)
{
    dbf::setLastUpdate(path, kHeaderDate);
}

TableWriter::TableWriter(const QString& path, const QList<schema::Field>& layout) : m_layout(layout)
{
    create(path, layout);
    const QFileInfo info(path);
    m_table.SetDatabaseName(info.absolutePath());
    m_table.SetTableName(info.fileName());
    m_table.SetExclusive(true);
    m_table.Open();
    // Filled in layout order, so one index serves both m_layout and m_fields. The pointers belong
    // to m_table and are not freed here.
    for (const schema::Field& f : m_layout)
        m_fields.push_back(&m_table.FieldByName(QLatin1StringView(f.name)));
}

TableWriter::~TableWriter()
{
    // Closing on the way out of a failed generation must not throw again.
    try {
        close();
    } catch (const dbf::DbfError&) {
    }
}

void TableWriter::close()
{
    // Makes a second call harmless, as when the destructor follows an explicit close().
    if (!m_table.Active())
        return;
    // The path is taken while the table is still open, and the date is stamped once it is closed,
    // so closing cannot overwrite it.
    const QString path = m_table.FilePath();
    m_table.Close();
    stampHeaderDate(path);
}

int TableWriter::field(QByteArrayView name) const
{
    for (qsizetype i = 0; i < m_layout.size(); ++i)
        if (m_layout[i].name == name)
            return int(i);
    return -1;
}

int TableWriter::width(int field) const
{
    return field < 0 ? 0 : m_layout[field].width;
}

void TableWriter::append()
{
    m_table.Append();
}

void TableWriter::set(int field, QByteArrayView bytes)
{
    if (field >= 0)
        m_fields[size_t(field)]->SetAsString(bytes);
}

void TableWriter::setText(int field, QStringView text)
{
    if (field < 0)
        return;
    // A field not marked Ansi in the layout is written in the OEM code page.
    const auto codec = m_layout[field].text == schema::Text::Ansi ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem;
    m_fields[size_t(field)]->SetAsText(text, codec);
}

void TableWriter::setNumber(int field, double value)
{
    if (field >= 0)
        m_fields[size_t(field)]->SetAsFloat(value);
}

void TableWriter::post()
{
    m_table.Post();
    // Counted after Post(), so a record whose posting throws is not included.
    ++m_count;
}

} // namespace basegen
