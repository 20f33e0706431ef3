/*
 * Picks the program folder by letting each later source overwrite the earlier one, then makes it
 * absolute with a closing slash.
 */
#include "app/ProgramFolder.h"

#include <QDir>

namespace ProgramFolder {

QString choose(const QStringList& args, const QString& home, const QString& executableFolder)
{
    QString folder = executableFolder;
    if (!home.trimmed().isEmpty())
        folder = home.trimmed();
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A final --home without a value is ignored; of several, the last wins.
        if (args[i] == u"--home" && i + 1 < args.size())
            folder = args[i + 1];
        else if (args[i].startsWith(u"--home="))
            folder = args[i].mid(7);
    }
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

} // namespace ProgramFolder
