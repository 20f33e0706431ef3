/*
 * Finds tables, removes their index files and starts programs; the three functions are independent
 * and share no state.
 */
#include "platform/commondll/FileTools.h"

#include "platform/base/StoredPath.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace commondll {

QString findFileDbf(const QString& folder, const QString& name)
{
    QString fileName = name.trimmed();
    if (!fileName.isEmpty() && QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".dbf");
    const auto path = StoredPath::resolveInside(folder, fileName);
    // A folder of that name is turned down as well.
    if (!path || !QFileInfo(*path).isFile())
        return {};
    return *path;
}

bool deleteAllIndex(const QString& table)
{
    const QFileInfo info(StoredPath::resolve(table));
    // Only the last suffix is replaced: "a.b.dbf" leads to "a.b.mdx".
    const QString index = StoredPath::resolve(info.path() + u'/' + info.completeBaseName() + QStringLiteral(".mdx"));
    if (QFileInfo::exists(index) && !QFile::remove(index))
        return false;
    QFile dbf(info.filePath());
    if (!dbf.open(QIODevice::ReadWrite))
        return !QFileInfo::exists(index);
    constexpr qint64 kIndexFlag = 28;
    char flag = 0;
    if (dbf.size() > kIndexFlag && dbf.seek(kIndexFlag) && dbf.getChar(&flag) && flag != 0) {
        // Reading the flag moved the file position to byte 29, so it must be set back before
        // writing.
        if (!dbf.seek(kIndexFlag) || !dbf.putChar(0))
            return false;
    }
    return true;
}

int runExe(const QString& program, const QStringList& arguments, bool wait)
{
    if (program.isEmpty())
        return -1;
    // Started detached because a QProcess object kills its running program when it is destroyed.
    if (!wait)
        return QProcess::startDetached(program, arguments) ? 0 : -1;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
        return -1;
    // A crashed program answers -1, as its exit code means nothing.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace commondll
