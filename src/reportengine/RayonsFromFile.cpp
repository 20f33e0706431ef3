/*
 * Reads a region table into a deque and answers code lookups by scanning it from the front. Load
 * empties the list before opening, so a failed open does not leave the codes of an earlier path.
 */
#include "reportengine/RayonsFromFile.h"

#include "core/WDbfFile.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

void RayonsFromFile::Load(const QString& path)
{
    m_list.clear();
    WDbfFile::TablePtr table;
    WDbfFile dbf;
    if (!dbf.Open(table, path, 0)) {
        ui::messageBox(QStringLiteral("не могу открыть файл ") + path, QStringLiteral("Ошибка"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
        return;
    }
    dbf::Field& rayon = table->FieldByName("RAYON");
    dbf::Field& kod = table->FieldByName("KOD_RAYON");
    for (table->First(); !table->Eof(); table->Next()) {
        const QString second = kod.AsText(dbf::TextCodec::Oem).trimmed();
        if (!second.isEmpty())
            m_list.push_back({Str::CStr(rayon.AsText(dbf::TextCodec::Oem)), Str::CStr(second)});
    }
    dbf.Close(table);
}

Str::CStr RayonsFromFile::GetKodRayon(const Str::CStr& rayon) const
{
    // Load keeps RAYON as read, padding included, so the stored side must be trimmed at each
    // comparison too.
    const QString wanted = rayon.trimmed();
    for (const SRayons& r : m_list)
        if (r.Rayon.trimmed() == wanted)
            return r.KodRayon;
    return {};
}
