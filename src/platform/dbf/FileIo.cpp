/*
 * Gives the engine its file access through positioned system calls on one descriptor per file, and
 * lets a test swap in another file system. fileSystem() returns the installed pointer or, when
 * that is null, the POSIX singleton. Two wrappers misbehave on purpose: one fails or drops writes,
 * the other kills the process at a chosen step. Both call posixFileSystem() directly, so they do
 * not loop back into themselves once installed. Files of the first wrapper share its counters
 * through a shared pointer, while files of the second hold a plain pointer and must not outlive
 * it.
 */
#include "platform/dbf/FileIo.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbf {
namespace {

// KALMORA_DURABLE=0 in the environment starts with durability off (for a
// benchmark or a run by hand; the recovery tests turn it back on).
std::atomic<bool> g_durable{qEnvironmentVariable("KALMORA_DURABLE") != QLatin1String("0")};

QString errnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Owns the descriptor. Closing it also ends the open-file-description locks taken through it.
// Reads and writes carry their own offset, so no file position is shared between calls.
class PosixFile final : public File {
public:
    explicit PosixFile(int fd) : m_fd(fd) {}
    ~PosixFile() override { ::close(m_fd); }

    qint64 size() override
    {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) {
            fail(errno);
            return -1;
        }
        return st.st_size;
    }

    // pread may deliver less than asked, so the loop goes on until n bytes are there or a return
    // of 0 marks the end of the file. An error after some bytes gives -1, not the partial count.
    qint64 read(qint64 offset, void* buffer, qint64 n) override
    {
        qint64 done = 0;
        while (done < n) {
            const ssize_t r = ::pread(m_fd, static_cast<char*>(buffer) + done, size_t(n - done), offset + done);
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno);
                return -1;
            }
            if (r == 0)
                break;
            done += r;
        }
        return done;
    }

    // A partial write is continued: if 60 of 100 bytes were taken, the next call writes 40 at
    // offset + 60. When it returns false, the first part may already be in the file.
    bool write(qint64 offset, const void* data, qint64 n) override
    {
        qint64 done = 0;
        while (done < n) {
            const ssize_t r = ::pwrite(m_fd, static_cast<const char*>(data) + done, size_t(n - done), offset + done);
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno);
                return false;
            }
            done += r;
        }
        return true;
    }

    bool truncate(qint64 size) override
    {
        if (::ftruncate(m_fd, size) != 0) {
            fail(errno);
            return false;
        }
        return true;
    }

    // With durability off this reports success without reaching the disk. fdatasync flushes the
    // data and what is needed to read it back, such as a new size, but may leave out timestamps.
    bool sync() override
    {
        if (g_durable.load(std::memory_order_relaxed) && ::fdatasync(m_fd) != 0) {
            fail(errno);
            return false;
        }
        return true;
    }

    // Only a hint, so its result is ignored. It writes no metadata, and durability still needs
    // sync().
    void startWriteback(qint64 offset, qint64 n) override
    {
        if (g_durable.load(std::memory_order_relaxed))
            ::sync_file_range(m_fd, offset, n, SYNC_FILE_RANGE_WRITE);
    }

    bool lock(qint64 offset, LockKind kind, bool wait, qint64 length) override
    {
        // The zeroed structure matters: these locks require l_pid to be 0. A shared lock needs a
        // descriptor open for reading and an exclusive one a descriptor open for writing.
        struct flock fl {};
        fl.l_type = kind == LockKind::Shared ? F_RDLCK : F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = offset;
        fl.l_len = length;
        for (;;) {
            if (::fcntl(m_fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0)
                return true;
            // A waiting lock can be interrupted by a signal and is asked for again. Without wait,
            // a conflicting lock comes back as an error at once.
            if (errno == EINTR)
                continue;
            fail(errno);
            return false;
        }
    }

    void unlock(qint64 offset, qint64 length) override
    {
        struct flock fl {};
        fl.l_type = F_UNLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = offset;
        fl.l_len = length;
        ::fcntl(m_fd, F_OFD_SETLK, &fl);
    }

    qint64 modifiedNs() override
    {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            return -1;
        // 5 seconds and 7 nanoseconds give 5000000007.
        return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }

    QString errorString() const override { return m_error; }
    int errorCode() const override { return m_errno; }

private:
    // Keeps number and text of the latest failure. A later success does not clear them, so they
    // mean something only right after a call that failed.
    void fail(int err)
    {
        m_errno = err;
        m_error = errnoText(err);
    }

    int m_fd;
    QString m_error;
    int m_errno = 0;
};

class PosixFileSystem final : public FileSystem {
public:
    std::unique_ptr<File> open(const QString& path, OpenMode mode, QString* error) override
    {
        // A child process must not inherit the descriptor: it would share the open file and keep
        // its locks alive after this process closed it.
        int flags = O_CLOEXEC;
        switch (mode) {
        case OpenMode::ReadOnly:
            flags |= O_RDONLY;
            break;
        case OpenMode::ReadWrite:
            flags |= O_RDWR;
            break;
        case OpenMode::CreateNew:
            // O_EXCL makes the call fail when the name is already taken, so two writers cannot end
            // up in the same temporary file.
            flags |= O_RDWR | O_CREAT | O_EXCL;
            break;
        case OpenMode::CreateOrTruncate:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
        }
        const QByteArray native = QFile::encodeName(path);
        // O_NONBLOCK: opening a FIFO for reading would wait for a writer.
        const int fd = ::open(native.constData(), flags | O_NONBLOCK, 0644);
        if (fd < 0) {
            if (error)
                *error = errnoText(errno);
            return nullptr;
        }
        // The type is checked on the open descriptor, not on the path, so the file judged is the
        // file that gets used.
        struct stat st {};
        QString refused;
        if (::fstat(fd, &st) != 0)
            refused = errnoText(errno);
        else if (S_ISDIR(st.st_mode))
            refused = errnoText(EISDIR);
        else if (!S_ISREG(st.st_mode))
            refused = QStringLiteral("not a regular file");
        if (!refused.isEmpty()) {
            ::close(fd);
            if (error)
                *error = refused;
            return nullptr;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return std::make_unique<PosixFile>(fd);
    }

    // Works only within one file system, since rename does not copy. Temporaries are therefore
    // placed in the folder of their table.
    bool rename(const QString& from, const QString& to, QString* error) override
    {
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
            if (error)
                *error = errnoText(errno);
            return false;
        }
        return true;
    }

    bool remove(const QString& path) override { return ::unlink(QFile::encodeName(path).constData()) == 0; }

    // Best effort: a folder that cannot be opened or flushed is not reported to the caller.
    void syncFolder(const QString& folder) override
    {
        if (!g_durable.load(std::memory_order_relaxed))
            return;
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
};

std::atomic<FileSystem*> g_installed{nullptr};

} // namespace

FileSystem& posixFileSystem()
{
    static PosixFileSystem fs;
    return fs;
}

FileSystem& fileSystem()
{
    // Pairs with the release store in installFileSystem(): a thread that sees the new pointer also
    // sees the finished object behind it.
    FileSystem* fs = g_installed.load(std::memory_order_acquire);
    return fs ? *fs : posixFileSystem();
}

void installFileSystem(FileSystem* fs)
{
    g_installed.store(fs, std::memory_order_release);
}

// Relaxed order is enough because the flag guards no other data. It is read at every sync, so
// files already open follow the change too.
void setDurable(bool on)
{
    g_durable.store(on, std::memory_order_relaxed);
}

bool durable()
{
    return g_durable.load(std::memory_order_relaxed);
}

// ---- fault injection ----

namespace {

// What a crashed process "creates": takes every write, keeps nothing.
class NullFile final : public File {
public:
    // Looks like an empty file even after writes that reported success, so reading back gives a
    // short read.
    qint64 size() override { return 0; }
    qint64 read(qint64, void*, qint64) override { return 0; }
    bool write(qint64, const void*, qint64) override { return true; }
    bool truncate(qint64) override { return true; }
    bool sync() override { return true; }
    bool lock(qint64, LockKind, bool, qint64) override { return true; }
    void unlock(qint64, qint64) override {}
    qint64 modifiedNs() override { return -1; }
    QString errorString() const override { return {}; }
};

} // namespace

// One object serves the file system and every file opened through it. Resetting it therefore
// restarts the count for open files as well.
struct FaultyFileSystem::State {
    Fault fault = Fault::None;
    int at = 0;
    int writes = 0;
    bool fired = false;
    bool crashed = false;

    // What the next write may do: 0 all, 1 half then fail, -1 fail, 2 drop silently.
    int nextWrite(bool extends)
    {
        // Counted before the crash test, so writes() goes on rising while writes are being
        // dropped.
        ++writes;
        if (crashed)
            return 2;
        // With at = 3, writes 3, 4 and later all hit. Error and ShortWrite then narrow this to
        // write 3 alone.
        const bool hit = fault != Fault::None && writes >= at;
        if (!hit)
            return 0;
        switch (fault) {
        case Fault::Error:
        case Fault::ShortWrite:
            if (writes != at)
                return 0;
            fired = true;
            return fault == Fault::Error ? -1 : 1;
        case Fault::DiskFull:
            // An overwrite inside the file still succeeds on a full disk. If the N-th write
            // extends nothing, the first later one that does is refused, and fired stays false
            // until then.
            if (!extends)
                return 0;
            fired = true;
            return -1;
        case Fault::Crash:
            fired = true;
            crashed = true;
            return 2;
        case Fault::Broken:
            fired = true;
            return -1;
        case Fault::None:
            break;
        }
        return 0;
    }
};

namespace {

class FaultyFile final : public ForwardingFile {
public:
    FaultyFile(std::unique_ptr<File> inner, std::shared_ptr<FaultyFileSystem::State> fs)
        : ForwardingFile(std::move(inner)), m_fs(std::move(fs))
    {
    }

    bool write(qint64 offset, const void* data, qint64 n) override
    {
        // The size has to be taken before the write. In a file of 100 bytes, 10 bytes at offset 90
        // do not extend it, but at offset 91 they do.
        const qint64 end = inner().size();
        switch (m_fs->nextWrite(offset + n > end)) {
        case 0:
            return inner().write(offset, data, n);
        case 1:
            // Integer division: of 5 bytes, 2 are stored.
            inner().write(offset, data, n / 2);
            m_error = QStringLiteral("short write (injected)");
            m_errno = EIO;
            return false;
        case 2:
            return true;
        default:
            m_error = QStringLiteral("write failed (injected)");
            m_errno = m_fs->fault == FaultyFileSystem::Fault::DiskFull ? ENOSPC : EIO;
            return false;
        }
    }

    // Truncate and sync do not advance the write count. They are dropped only once a write has set
    // off the crash.
    bool truncate(qint64 size) override { return m_fs->crashed ? true : inner().truncate(size); }
    bool sync() override { return m_fs->crashed ? true : inner().sync(); }
    QString errorString() const override { return m_error.isEmpty() ? inner().errorString() : m_error; }
    int errorCode() const override { return m_error.isEmpty() ? inner().errorCode() : m_errno; }

private:
    std::shared_ptr<FaultyFileSystem::State> m_fs;
    QString m_error;
    int m_errno = 0;
};

} // namespace

FaultyFileSystem::FaultyFileSystem() : m_state(std::make_shared<State>()) {}

FaultyFileSystem::~FaultyFileSystem()
{
    *m_state = State{};
}

void FaultyFileSystem::arm(Fault fault, int atWrite)
{
    *m_state = State{};
    m_state->fault = fault;
    m_state->at = atWrite;
}

int FaultyFileSystem::writes() const
{
    return m_state->writes;
}

bool FaultyFileSystem::fired() const
{
    return m_state->fired;
}

bool FaultyFileSystem::crashed() const
{
    return m_state->crashed;
}

std::unique_ptr<File> FaultyFileSystem::open(const QString& path, OpenMode mode, QString* error)
{
    // The creating modes get a file that stores nothing. The other two still open the real file,
    // so reads show what the crash left while writes are dropped through the shared state.
    if (m_state->crashed && mode != OpenMode::ReadOnly && mode != OpenMode::ReadWrite) {
        // A crashed process creates nothing; pretend and write nowhere.
        return std::make_unique<FaultyFile>(std::make_unique<NullFile>(), m_state);
    }
    auto f = posixFileSystem().open(path, mode, error);
    if (!f)
        return nullptr;
    return std::make_unique<FaultyFile>(std::move(f), m_state);
}

bool FaultyFileSystem::rename(const QString& from, const QString& to, QString* error)
{
    if (m_state->crashed)
        return true;
    return posixFileSystem().rename(from, to, error);
}

bool FaultyFileSystem::remove(const QString& path)
{
    if (m_state->crashed)
        return true;
    return posixFileSystem().remove(path);
}

void FaultyFileSystem::syncFolder(const QString& folder)
{
    if (!m_state->crashed)
        posixFileSystem().syncFolder(folder);
}

// ---- kill point ----

class KillPointFile final : public ForwardingFile {
public:
    KillPointFile(std::unique_ptr<File> inner, KillPointFileSystem* fs) : ForwardingFile(std::move(inner)), m_fs(fs) {}

    bool write(qint64 offset, const void* data, qint64 n) override
    {
        // The step comes before the forwarded call, so the operation that kills the process never
        // reaches the disk.
        m_fs->step('w');
        return inner().write(offset, data, n);
    }
    bool truncate(qint64 size) override
    {
        m_fs->step('t');
        return inner().truncate(size);
    }
    bool sync() override
    {
        m_fs->step('s');
        return inner().sync();
    }

private:
    KillPointFileSystem* m_fs;
};

void KillPointFileSystem::step(char kind)
{
    // The operation is recorded first, so arm(1) kills at the very first one. arm() does not clear
    // the record: after 4 operations, arm(6) kills at the second one from there and arm(3) never
    // does.
    m_kinds.append(kind);
    if (m_at > 0 && int(m_kinds.size()) == m_at)
        ::kill(::getpid(), SIGKILL);
}

std::unique_ptr<File> KillPointFileSystem::open(const QString& path, OpenMode mode, QString* error)
{
    // Counted before the attempt, so a creation that fails counts as well. Opening an existing
    // file changes nothing on disk and is not counted.
    if (mode == OpenMode::CreateNew || mode == OpenMode::CreateOrTruncate)
        step('c');
    auto f = posixFileSystem().open(path, mode, error);
    if (!f)
        return nullptr;
    return std::make_unique<KillPointFile>(std::move(f), this);
}

bool KillPointFileSystem::rename(const QString& from, const QString& to, QString* error)
{
    step('r');
    return posixFileSystem().rename(from, to, error);
}

bool KillPointFileSystem::remove(const QString& path)
{
    step('u');
    return posixFileSystem().remove(path);
}

void KillPointFileSystem::syncFolder(const QString& folder)
{
    step('f');
    posixFileSystem().syncFolder(folder);
}

} // namespace dbf
