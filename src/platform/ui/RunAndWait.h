#pragma once
// The one runner of outside programs: a program with an argument list (no
// shell: an argument is passed as it stands, whatever it holds), started in a
// working folder of its own when one is given (the editor's current folder is
// never changed), and waited for. While waiting, events are processed and
// `cancelled` is asked; when it answers true the program is ended.
//
// May call: QProcess.

#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

enum class RunResult { Finished, NotStarted, Cancelled };

struct RunOutcome {
    RunResult result = RunResult::NotStarted;
    int exitCode = -1; // the program's exit code when it finished normally; -1 when it crashed
};

RunOutcome RunAndWait(const QString& program, const QStringList& arguments, const std::function<bool()>& cancelled,
                      const QString& workingFolder = QString());

} // namespace ui
