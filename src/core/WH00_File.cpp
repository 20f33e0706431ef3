#include "core/WH00_File.h"

#include "core/WIniFile.h"
#include "core/WString.h"
#include "platform/base/StoredPath.h"

#include <QFileInfo>

WH00_File::WH00_File() : Description(QStringLiteral("Класс для получения имени файла шаблона для ГН")) {}

QString WH00_File::GetFileName(const QString& dictionariesFolder, const QString& baseType,
                               const QString& baseFolder) const
{
    const QString dict = WString::AddBackslash(dictionariesFolder);
    const QString base = WString::AddBackslash(baseFolder);

    QString name;
    WIniFile().ReadString(base + QStringLiteral("nb.ini"), QStringLiteral("Version"), QStringLiteral("H00File"), name);
    name = name.trimmed();
    if (!name.isEmpty() && !name.endsWith(u".dbf", Qt::CaseInsensitive))
        name += QStringLiteral(".dbf");
    if (!name.isEmpty() && StoredPath::resolveInside(base, name)) {
        if (QFileInfo::exists(StoredPath::resolve(base + name)))
            return base + name;
        return dict + QStringLiteral("DOP\\") + name;
    }

    if (baseType == u"G")
        return dict + QStringLiteral("DOP\\h00_gesn.dbf");
    if (baseType == u"M")
        return dict + QStringLiteral("DOP\\h00_mtsn.dbf");
    return dict + QStringLiteral("DOP\\h00_loc.dbf");
}
