/*
 * Holds two paths, the current file and the other one, and moves whole contents between them
 * through Copy. CopyAndSwap writes current over other and exchanges the paths, while Restore
 * writes the opposite way and leaves them. MakeCopy has to come first, since it sets the other
 * path and the temporary one.
 */
#include "tabletools/TBackUp.h"

#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

QString ErrorAPI::GetErrorText() const
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString TBackUp::GetErrorText() const
{
    // The saved number goes first, because later library calls may have changed errno.
    return m_errno ? QString::fromLocal8Bit(std::strerror(m_errno)) : ErrorAPI::GetErrorText();
}

QString TBackUp::Folder()
{
    return QDir::tempPath() + QStringLiteral("/KlmSysTMP/BackUp-%1").arg(QCoreApplication::applicationPid());
}

void TBackUp::MakeCopy()
{
    const QString folder = Folder();
    errno = 0;
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        m_errno = errno ? errno : EACCES;
        throw TExc_BackUp(GetErrorText());
    }
    QTemporaryFile file(folder + u'/' + QLatin1String(kPrefix) + QStringLiteral("XXXXXX.tmp"));
    // The file must outlive this local object; its path goes into m_made for removal later.
    file.setAutoRemove(false);
    errno = 0;
    if (!file.open()) {
        m_errno = errno ? errno : EIO;
        throw TExc_BackUp(GetErrorText());
    }
    const QString made = file.fileName();
    file.close();
    m_made << made;
    m_other = made;
    m_temp = made;
    // m_current still names the source here, so the swap is what makes the new copy current.
    CopyAndSwap();
}

void TBackUp::Copy(const QString& from, const QString& to) const
{
    errno = 0;
    QFile in(from);
    QSaveFile out(to);
    const bool done = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) && [&] {
        const QByteArray bytes = in.readAll();
        // A failed readAll can look like an empty file, hence the check of in.error().
        return in.error() == QFileDevice::NoError && out.write(bytes) == bytes.size();
    }() && out.commit();
    if (!done) {
        m_errno = errno ? errno : EIO;
        throw TExc_BackUp(GetErrorText());
    }
    m_errno = 0;
}

void TBackUp::CopyAndSwap()
{
    Copy(m_current, m_other);
    Swap();
}

void TBackUp::Restore()
{
    Copy(m_other, m_current);
}

void TBackUp::DeleteTemp()
{
    errno = 0;
    if (QFile::remove(m_temp))
        return;
    m_errno = errno ? errno : ENOENT;
    ui::messageBox(GetErrorText(), ui::applicationTitle());
}

void TBackUp::DeleteAllTemp()
{
    for (const QString& path : m_made)
        QFile::remove(path);
    m_made.clear();
}
