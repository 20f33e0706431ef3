#include "indices/NBI_File.h"

#include "core/WDbfFile.h"

NBI_File::NBI_File(const QString& path) : CcReportElement(QStringLiteral("NBI_File")), m_path(path)
{
    SetAttribute(QStringLiteral("File"), path);
}

bool NBI_File::Read()
{
    if (m_read)
        return true;
    WDbfFile::TablePtr table;
    if (!WDbfFile().Open(table, m_path, 0))
        return false;
    m_read = true;
    const char* const fields[] = {"VID", "NORM", "RAYON", "NAIM", "IND_1", "IND_2", "IND_3", "IND_4", "IND_5", "IND_6"};
    for (table->First(); !table->Eof(); table->Next()) {
        CcReportElement& row = AddChild(QStringLiteral("Row"));
        for (const char* name : fields)
            if (dbf::Field* field = table->FindField(name))
                row.SetAttribute(QString::fromLatin1(name), field->AsText(dbf::TextCodec::Oem).trimmed());
    }
    return true;
}
