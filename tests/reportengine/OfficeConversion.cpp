#include "OfficeConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace office {

QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QStringList convert(const QStringList& files, const QString& to, const QString& outDir, QString& error,
                    const QString& infilter)
{
    const QString profile = outDir + QStringLiteral("/profile");
    QStringList args = {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--norestore")};
    if (!infilter.isEmpty())
        args << QStringLiteral("--infilter=") + infilter;
    args << QStringLiteral("--convert-to") << to << QStringLiteral("--outdir") << outDir;
    args << files;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program(), args);
    // A loaded machine (the whole suite at two tests a core) takes several
    // times as long as a quiet one: the bound only catches a hung converter.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        error = QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(p.readAll());
        return {};
    }
    const QString ext = to.section(u':', 0, 0);
    QStringList texts;
    for (const QString& f : files) {
        QFile out(outDir + u'/' + QFileInfo(f).completeBaseName() + u'.' + ext);
        if (!out.open(QIODevice::ReadOnly)) {
            error =
                QStringLiteral("no conversion of ") + f + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
            return {};
        }
        texts << QString::fromUtf8(out.readAll());
    }
    return texts;
}

} // namespace office
