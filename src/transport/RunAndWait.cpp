/*
 * Starts a child process and polls it in slices of 20 ms, so that events and the cancel question
 * get their turn until it ends.
 */
#include "transport/RunAndWait.h"

#include <QCoreApplication>
#include <QProcess>

namespace transport {

RunResult RunAndWait(const QString& program, const QStringList& arguments, const std::function<bool()>& cancelled)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted())
        return RunResult::NotStarted;
    while (!process.waitForFinished(20)) {
        // waitForFinished also answers false when the process has already ended, so the state
        // tells that from a mere timeout.
        if (process.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (cancelled && cancelled()) {
            process.kill();
            // The killed process is waited for before its QProcess is destroyed.
            process.waitForFinished();
            return RunResult::Cancelled;
        }
    }
    return RunResult::Finished;
}

} // namespace transport
