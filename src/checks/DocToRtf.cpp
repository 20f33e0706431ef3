/*
 * Looks up an office program and drives it as a child process over a private copy of the document.
 * Convert first lays out a temporary folder, then polls the process until it ends, is cancelled or
 * runs out of time, and last reads the RTF back. The result starts as Failed, so each early return
 * without an outcome of its own reports a failure.
 */
#include "checks/DocToRtf.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace doctorf {

QString FindConverter(const QStringList& path)
{
    QStringList folders = path;
    if (folders.isEmpty())
        folders = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
    // The name loop is the outer one, so soffice in the last folder still wins over libreoffice in
    // the first.
    for (const QString& name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")})
        for (const QString& folder : folders) {
            const QFileInfo program(QDir(folder).filePath(name));
            if (program.isFile() && program.isExecutable())
                return program.absoluteFilePath();
        }
    return {};
}

Result Convert(const QString& converter, const QString& docFile, int timeLimitMs,
               const std::function<bool()>& cancelled)
{
    Result result;
    if (converter.isEmpty()) {
        result.outcome = Outcome::NoConverter;
        return result;
    }
    QTemporaryDir work;
    if (!work.isValid())
        return result;
    // A copy under a plain name: the document's own name never reaches the program.
    const QString input = work.filePath(QStringLiteral("document.doc"));
    if (!QFile::copy(docFile, input))
        return result;
    const QString profile = QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
    QProcess process;
    process.setProgram(converter);
    // A profile inside the temporary folder keeps this run apart from an office program the user
    // already has open, and it goes when the folder does.
    process.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"),
                          QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--convert-to"),
                          QStringLiteral("rtf"), QStringLiteral("--outdir"), work.path(), input});
    process.setWorkingDirectory(work.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted())
        return result;
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(20)) {
        // waitForFinished also returns false for a process that has already ended; without this
        // test such a run would go on to the time limit.
        if (process.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const bool stop = cancelled && cancelled();
        if (stop || clock.elapsed() > timeLimitMs) {
            process.kill();
            process.waitForFinished();
            // A cancel seen in the same pass as the time limit is reported as Cancelled.
            result.outcome = stop ? Outcome::Cancelled : Outcome::TimedOut;
            return result;
        }
    }
    QFile rtf(work.filePath(QStringLiteral("document.rtf")));
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !rtf.open(QIODevice::ReadOnly))
        return result;
    result.rtf = rtf.readAll();
    result.outcome = result.rtf.isEmpty() ? Outcome::Failed : Outcome::Converted;
    return result;
}

} // namespace doctorf
