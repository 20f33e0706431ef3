/*
 * Builds the viewer's path, checks that a file is there and starts it, turning either failure into
 * a warning box and a false result.
 */
#include "references/TNormDoc.h"

#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString NormDoc::ViewerPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QString::fromLatin1(kViewer));
}

bool NormDoc::NormDoc1Click(const QString& programFolder)
{
    const QString path = ViewerPath(programFolder);
    // Checked before the start so that a missing viewer gets its own message; isFile also turns
    // down a folder of that name.
    if (!QFileInfo(path).isFile()) {
        ui::messageBox(QStringLiteral("Файл: ") + path + QStringLiteral(" не найден!"), ui::applicationTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    }
    if (!QProcess::startDetached(path, {}, programFolder)) {
        ui::messageBox(QStringLiteral("Не удалось запустить программу: ") + path, ui::applicationTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    }
    return true;
}
