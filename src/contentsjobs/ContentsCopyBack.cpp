#include "contentsjobs/ContentsCopyBack.h"

#include "contentsjobs/TDmBase.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/FileOps.h"

#include <QDir>
#include <QFileInfo>

namespace contents_copy_back {
namespace {

// The base's file of the table, whatever the letter case on the disk.
QString baseFile(const QString& folder, const QString& name)
{
    const QStringList found = QDir(folder).entryList({name}, QDir::Files);
    for (const QString& f : found)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + f;
    return folder + u'/' + name;
}

} // namespace

void CopyTablesBack(const QString& workFolder, const QString& zenFolder)
{
    const QString names[] = {QStringLiteral("n_tabl.dbf"), QStringLiteral("o_poz.dbf")};
    for (const QString& name : names) {
        const QString source = workFolder + u'/' + name;
        if (!QFileInfo::exists(source))
            throw EBaseLocExcept(QStringLiteral("Ошибка создания копии файла ") + source +
                                 QStringLiteral(" в директории ") + zenFolder);
    }
    for (const QString& name : names) {
        const QString source = workFolder + u'/' + name;
        TDmBase::ResetMdxFlag(source); // the working copy, before it becomes the base's
        dbf::replaceTable(source, baseFile(zenFolder, name), false);
    }
}

} // namespace contents_copy_back
