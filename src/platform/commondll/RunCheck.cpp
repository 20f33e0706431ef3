/*
 * Tells whether another process runs a program by trying a non-blocking exclusive flock on a file
 * named after it. Both public checks end in heldElsewhere: checkRunExe keeps a free lock for this
 * process, checkListRunExe gives it straight back. Kept descriptors stay open in g_held, guarded
 * by g_mutex, because closing one would release its lock.
 */
#include "platform/commondll/RunCheck.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace commondll {
namespace {

std::mutex g_mutex;
std::map<QString, int> g_held; // lock file -> descriptor this process holds

QByteArray lockName(QByteArrayView programName)
{
    QByteArrayView name = programName.trimmed();
    // Without a separator lastIndexOf gives -1, so the slice starts at 0 and keeps the whole name;
    // "C:\\KLM\\KALMORA.EXE" ends up as "kalmora".
    const qsizetype slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    name = name.sliced(slash + 1);
    QByteArray lower = name.toByteArray().toLower();
    if (lower.endsWith(".exe"))
        lower.chop(4);
    QByteArray out;
    for (char c : lower) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (plain)
            out += c;
        else
            out += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

int openLockFile(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// Whether another process holds the lock; with keep, a free lock is taken and
// held until the process ends.
bool heldElsewhere(QByteArrayView programName, bool keep)
{
    if (lockName(programName).isEmpty())
        return false;
    const QString path = runLockPath(programName);
    std::lock_guard guard(g_mutex);
    // flock ties a lock to the open file description, so a second open in this process would be
    // refused by its own lock and look like another copy; the map has to be asked first.
    if (g_held.count(path))
        return false;
    const int fd = openLockFile(path);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (keep) {
            g_held[path] = fd;
        } else {
            ::flock(fd, LOCK_UN);
            ::close(fd);
        }
        return false;
    }
    // errno is read before close, which may overwrite it; a failure other than a held lock counts
    // as not running.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}

} // namespace

QString runLockPath(QByteArrayView programName)
{
    return runtimeFolder() + QStringLiteral("/kalmora-run-") + QString::fromLatin1(lockName(programName)) +
           QStringLiteral(".lock");
}

bool checkRunExe(QByteArrayView programName)
{
    return heldElsewhere(programName, true);
}

bool checkListRunExe(const QString& listFile)
{
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QByteArray name = line.trimmed();
        if (name.isEmpty() || name.startsWith('#') || name.startsWith(';'))
            continue;
        if (heldElsewhere(name, false))
            return true;
    }
    return false;
}

} // namespace commondll
