#include "BasAdjust/WBazPop.h"

#include "core/base/StoredPath.h"

#include <QFileInfo>

WBazPop::WBazPop() : Description(QStringLiteral("Класс WBazPop")) {}

WBazPop::~WBazPop()
{
    Close();
}

bool WBazPop::Open(const QString& baseFolder)
{
    Close();
    const QString folder = StoredPath::withSlash(StoredPath::resolve(baseFolder));
    WDbfFile dbf;
    dbf.Description = Description;
    const QList<WDbfFile::IndexDefinition> defs = {
        {QStringLiteral("ID_IND"), QStringLiteral("ID"), QStringLiteral("ID")}};
    for (auto [name, table] : {std::pair{"Popravki/Dbp.dbf", &DbpTable}, {"Popravki/Obp.dbf", &ObpTable}}) {
        const QString path = StoredPath::resolve(folder + QLatin1String(name));
        if (!QFileInfo(path).isFile() || !dbf.OpenEx(*table, path, 1, true, defs, QStringLiteral("ID_IND"))) {
            Close();
            return false;
        }
    }
    return true;
}

void WBazPop::Close()
{
    WDbfFile().Close(DbpTable);
    WDbfFile().Close(ObpTable);
}
