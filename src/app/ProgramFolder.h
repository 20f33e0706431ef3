#pragma once
// The program folder: the folder of the executable, unless the command line
// gives "--home DIR" or the environment KALMORA_HOME names another. The
// program root is its parent.

#include <QString>
#include <QStringList>

namespace ProgramFolder {

// args: the command line without the program name; home: KALMORA_HOME.
QString choose(const QStringList& args, const QString& home, const QString& executableFolder);

} // namespace ProgramFolder
