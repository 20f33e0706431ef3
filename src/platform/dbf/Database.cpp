/*
 * Remembers one folder and lists the .dbf files in it. Connect stores the resolved path only after
 * the folder is found, so a failed call keeps the previous connection; GetTableNames reads the
 * directory again on each call.
 */
#include "platform/dbf/Database.h"

#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"

#include <QDir>
#include <QFileInfo>

namespace dbf {

void Database::Connect(const QString& folder)
{
    const QString resolved = StoredPath::resolve(folder);
    if (!QFileInfo(resolved).isDir())
        throw DbfError(ErrorKind::NotFound, QStringLiteral("Folder %1 not found").arg(folder));
    m_folder = resolved;
}

QStringList Database::GetTableNames() const
{
    if (m_folder.isEmpty())
        return {};
    QStringList names;
    const QStringList entries = QDir(m_folder).entryList(QDir::Files, QDir::Name);
    for (const QString& e : entries)
        if (e.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
            names << e;
    return names;
}

} // namespace dbf
