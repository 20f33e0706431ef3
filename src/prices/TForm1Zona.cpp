#include "prices/TForm1Zona.h"

#include "core/base/StoredPath.h"
#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "prices/RayonRecord.h"

#include <QFileInfo>

bool TForm1Zona::HasZones() const
{
    return m_form.Install.TipNB.startsWith(u'4');
}

QString TForm1Zona::ZonaPriceFileName() const
{
    if (m_form.ZonaState.ZONA.trimmed().isEmpty())
        return {};
    return prices::ZonaPriceFilePath(m_form.Install.PathNB, m_form.CurRayon.RAYON, m_form.ZonaState.ZONA);
}

void TForm1Zona::CloseZonaTable()
{
    WDbfFile().Close(m_form.ZONA_Table);
}

void TForm1Zona::ClearZona()
{
    CloseZonaTable();
    m_form.ZonaState = {};
}

bool TForm1Zona::OpenZonaTable()
{
    CloseZonaTable();
    const QString path = ZonaPriceFileName();
    if (!HasZones() || path.isEmpty())
        return true;
    const QString file = StoredPath::resolve(path);
    if (!QFileInfo(file).isFile()) {
        showTaskModalBox(QStringLiteral("Файл не найден: %1!").arg(path), m_form.ProgramTitle);
        return false;
    }
    const QList<WDbfFile::IndexDefinition> tags = {
        {QStringLiteral("TS_INDEX"), QStringLiteral("TIP+SBOR"), QStringLiteral("TIP")}};
    if (!WDbfFile().OpenEx(m_form.ZONA_Table, path, 0, true, tags, QStringLiteral("TS_INDEX"))) {
        showTaskModalBox(QStringLiteral("Ошибка при открытии файла: %1!").arg(path), m_form.ProgramTitle);
        return false;
    }
    return true;
}
