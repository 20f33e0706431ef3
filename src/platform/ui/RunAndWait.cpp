/*
 * Starts a program and waits for it in short slices, processing events and asking for cancellation
 * between them.
 */
#include "platform/ui/RunAndWait.h"

#include <QCoreApplication>
#include <QProcess>

namespace ui {

RunOutcome RunAndWait(const QString& program, const QStringList& arguments, const std::function<bool()>& cancelled,
                      const QString& workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted())
        return {RunResult::NotStarted, -1};
    // A false result means either a timeout or a process that is no longer running; the state
    // check tells them apart and keeps the loop from spinning on.
    while (!process.waitForFinished(20)) {
        if (process.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked after the events, so a click just delivered counts. An empty function means no
        // cancelling.
        if (cancelled && cancelled()) {
            process.kill();
            process.waitForFinished();
            return {RunResult::Cancelled, -1};
        }
    }
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {RunResult::Finished, code};
}

} // namespace ui
