/*
 * Presents an index file to the report engine as a sequence of child elements, one for each
 * record. ResetChildren() opens the table and stands on the first record, then NextChild() steps
 * through it and hands out the index or heading element. Both elements are shared by all records
 * and read their attributes from the table's current record, so a child's values hold only until
 * the next step.
 */
#include "indices/NBI_File.h"

#include "core/CStr.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

#include <cstring>

namespace {

std::string Ansi(const QString& text)
{
    return Str::CStr(text).toAnsi().toStdString();
}

// Lowers A to Z only; Cyrillic letters keep their case, so the titles compared through it must
// match in the case of those letters.
QString LatinLower(QString text)
{
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return text;
}

// Cuts every character up to code 32 at both ends, control characters included; a text of only
// such characters comes out empty.
QString Trimmed(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

bool IsIndexRecord(dbf::Table& table)
{
    dbf::Field* vid = table.FindField("VID");
    if (!vid)
        return false;
    const QString v = vid->AsText(dbf::TextCodec::Oem).trimmed().toLower();
    return v == u"i" || v == u"z";
}

} // namespace

std::string NBI_Element::GetAttribute(const char* name)
{
    if (std::strcmp(name, "ReportElementName") == 0)
        return m_name;
    // Past the last record, or for a field the table lacks, the attribute is empty text.
    if (!m_file.m_table || m_file.m_table->Eof())
        return {};
    dbf::Field* field = m_file.m_table->FindField(QString::fromLatin1(name));
    return field ? Ansi(field->AsText(dbf::TextCodec::Oem).trimmed()) : std::string();
}

NBI_File::NBI_File(const QString& path) : NBI_ReadOnly(QStringLiteral("NBI_File")), m_path(path) {}

NBI_File::~NBI_File()
{
    Close();
}

void NBI_File::Open()
{
    // Set before the file check, so a missing file is not tried again by ResetChildren().
    m_opened = true;
    if (!QFileInfo(m_path).isFile())
        return;
    m_razdel.reset();
    m_index.reset();
    WDbfFile().Open(m_table, m_path, 1);
    m_razdel = std::make_unique<NBI_Razdel>(*this);
    m_index = std::make_unique<NBI_Index>(*this);
}

void NBI_File::Close()
{
    if (m_table)
        WDbfFile().Close(m_table);
    m_razdel.reset();
    m_index.reset();
}

void NBI_File::ResetChildren(const char* tag)
{
    if (std::strcmp(tag, "*") != 0 || m_opened)
        return;
    Open();
    m_count = 0;
    if (m_table)
        m_table->First();
}

bool NBI_File::NextChild(const char* tag, iReportElement*& child)
{
    if (std::strcmp(tag, "*") != 0 || !m_table)
        return false;
    // The first call takes the record First() stood on; only later calls advance, otherwise the
    // first record would be skipped.
    if (m_count != 0)
        m_table->Next();
    if (m_table->Eof())
        return false;
    child = IsIndexRecord(*m_table) ? static_cast<iReportElement*>(m_index.get()) : m_razdel.get();
    ++m_count;
    return true;
}

// Opens a table of its own, so asking for the type does not move the record of a walk in progress.
// The first record's NAIM gives 1 to 4 by its place among the titles; a missing, unopened or empty
// file and an unknown title give 4.
int NBI_File::GetReportType() const
{
    if (!QFileInfo(m_path).isFile())
        return 4;
    WDbfFile::TablePtr table;
    if (!WDbfFile().Open(table, m_path, 0))
        return 4;
    table->First();
    dbf::Field* naim = table->Eof() ? nullptr : table->FindField("NAIM");
    const QString title = naim ? LatinLower(Trimmed(naim->AsText(dbf::TextCodec::Oem))) : QString();
    WDbfFile().Close(table);
    static const char* const titles[] = {"Средние индексы по оглавлению", "Средние индексы по сборнику",
                                         "Средние индексы по таблице", "Индексы по каждой единичной позиции"};
    for (int i = 0; i < 4; ++i)
        if (title == LatinLower(QString::fromUtf8(titles[i])))
            return i + 1;
    return 4;
}

std::string NBI_File::GetAttribute(const char* name)
{
    if (std::strcmp(name, "ReportElementName") == 0)
        return "NBI_File";
    // The attribute name is matched without regard to case, unlike ReportElementName above.
    if (LatinLower(QString::fromLatin1(name)) == u"reporttype")
        return std::to_string(GetReportType());
    return {};
}
