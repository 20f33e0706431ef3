#include "contentsjobs/ContentsCopyBack.h"

#include "contentsjobs/TDmBase.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/FileOps.h"

#include <QDir>
#include <QFile>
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
        // The working folder may lie on another file system (a temporary
        // folder in memory), where no rename reaches: the copy is written
        // beside the base's table first and renamed from there.
        const QString target = baseFile(zenFolder, name);
        QFile work(source);
        if (!work.open(QIODevice::ReadOnly))
            throw EBaseLocExcept(QStringLiteral("Ошибка создания копии файла ") + source +
                                 QStringLiteral(" в директории ") + zenFolder);
        const QString beside = dbf::temporaryPathBeside(target);
        dbf::writeNewTable(beside, work.readAll());
        work.close();
        dbf::replaceTable(beside, target, false);
        QFile::remove(source);
    }
}

} // namespace contents_copy_back
