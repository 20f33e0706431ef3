/*
 * Keeps one output file open for a derived writer and remembers the first error that hits it. Open
 * ends any earlier document, creates the file and calls WriteBegin; the writer's pages then pass
 * through Write to WriteBytes, and Close calls WriteEnd. The free functions show the failure box
 * and create uniquely named files.
 */
#include "reportengine/COutFile.h"

#include "platform/ui/MessageService.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Only the descriptor is closed here. The derived part is already destroyed at this point, so
// WriteEnd can no longer be called, and a derived destructor has to call Close itself.
COutFile::~COutFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool COutFile::Open(const CtPage& page, const QString& path, bool titlePage, bool pageNumberOnTop)
{
    // Ends a document still open before its state is overwritten; the result of that close is
    // dropped.
    Close();
    m_pageNumberOnTop = pageNumberOnTop;
    m_failed = false;
    m_error.clear();
    // Stored before the open, so that the failure box can name the path even if the file was not
    // created.
    m_path = path;
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        fail(systemReason(errno));
        return false;
    }
    return WriteBegin(page, titlePage) && !m_failed;
}

bool COutFile::Write(QByteArrayView bytes)
{
    if (m_fd < 0 || m_failed)
        return false;
    QString reason;
    if (!WriteBytes(m_fd, bytes.data(), bytes.size(), reason)) {
        fail(reason);
        return false;
    }
    return true;
}

bool COutFile::Close()
{
    if (m_fd < 0)
        return !m_failed;
    // After a failure the end is not written, as it would follow a gap. The result of WriteEnd
    // needs no test, because a failed Write has already set m_failed.
    if (!m_failed)
        WriteEnd();
    // close stands first in the condition so that it runs after a failure as well.
    if (::close(m_fd) != 0 && !m_failed)
        fail(systemReason(errno));
    m_fd = -1;
    return !m_failed;
}

bool COutFile::WriteBytes(int fd, const char* data, std::int64_t size, QString& reason)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            reason = systemReason(errno);
            return false;
        }
        if (n == 0) {
            reason = systemReason(ENOSPC);
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

void COutFile::fail(const QString& reason)
{
    if (!m_failed) {
        m_failed = true;
        m_error = reason;
    }
}

void ShowOutFileFailure(const QString& path, const QString& reason)
{
    ui::messageBox(QStringLiteral("Не удалось записать файл формы:\n%1\n%2").arg(path, reason), ui::applicationTitle(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Error);
}

void ShowOutFileFailure(const COutFile& file)
{
    ShowOutFileFailure(file.FileName(), file.ErrorString());
}

QString MakeUniqueOutFileName(const QString& folder, const QString& name, const QString& extension,
                              const ReportClock& clock)
{
    Str::CStr dir = folder;
    dir.Trim();
    if (dir.endsWith(u'\\') || dir.endsWith(u'/'))
        dir.chop(1);
    dir.replace(u'\\', u'/');
    const std::filesystem::path base =
        dir.isEmpty() ? std::filesystem::path() : std::filesystem::path(dir.toStdU16String());
    // Only the low 32 bits are kept. With a stamp of 1a2b3c4f taken, the next try is 1a2b3c50;
    // after ffffffff the count goes on from 0.
    std::uint32_t stamp = std::uint32_t(clock());
    for (int attempt = 0; attempt < 1000; ++attempt, ++stamp) {
        Str::CStr hex;
        hex.SetHex(stamp);
        const QString file = name + u'_' + hex + extension;
        const std::filesystem::path candidate = base / std::filesystem::path(file.toStdU16String());
        const QString path = QString::fromStdU16String(candidate.u16string());
        // O_EXCL makes the test and the creation one step, so two runs at the same moment cannot
        // get the same name.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (::close(fd) != 0) {
                QFile::remove(path);
                return {};
            }
            return path;
        }
        // Only a taken name is worth another try; an error such as a missing folder would come
        // back for every stamp.
        if (errno != EEXIST)
            return {};
    }
    return {};
}
