#include "regions/model/TForm1Zona.h"

#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "regions/model/RayonRecord.h"

#include <QFileInfo>

bool TForm1Zona::HasZones() const
{
    return m_state.Install.TipNB.startsWith(u'4');
}

QString TForm1Zona::ZonaPriceFileName() const
{
    if (m_regions.ZonaState.ZONA.trimmed().isEmpty())
        return {};
    return prices::ZonaPriceFilePath(m_state.Install.PathNB, m_regions.CurRayon.RAYON, m_regions.ZonaState.ZONA);
}

void TForm1Zona::CloseZonaTable()
{
    m_regions.ZONA_Table.Close();
}

void TForm1Zona::ClearZona()
{
    CloseZonaTable();
    m_regions.ZonaState = {};
}

bool TForm1Zona::OpenZonaTable()
{
    CloseZonaTable();
    const QString path = ZonaPriceFileName();
    if (!HasZones() || path.isEmpty())
        return true;
    const QString file = StoredPath::resolve(path);
    if (!QFileInfo(file).isFile()) {
        showTaskModalBox(QStringLiteral("Файл не найден: %1!").arg(path), m_state.ProgramTitle);
        return false;
    }
    OpenBase::Options options;
    options.index = QStringLiteral("TS_INDEX");
    options.showError = 0;
    options.path = NativePath::fromNative(file);
    if (!m_regions.ZONA_Table.Open(options)) {
        showTaskModalBox(QStringLiteral("Ошибка при открытии файла: %1!").arg(path), m_state.ProgramTitle);
        return false;
    }
    return true;
}
