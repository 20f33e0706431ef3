#pragma once
// The one file interface of the engine. Every read, write, lock, rename and
// removal of a table file goes through fileSystem(), so tests can install a
// FaultyFileSystem that fails the N-th write, fills the disk or "crashes"
// (drops the N-th and every later write) and then check what is on disk.
//
// Locks are POSIX open-file-description locks (fcntl F_OFD_*): they belong to
// one open file, so two processes exclude each other while the handles of one
// process, which share one open file, never block each other.

#include <QByteArray>
#include <QString>

#include <memory>

namespace dbf {

enum class OpenMode { ReadOnly, ReadWrite, CreateNew, CreateOrTruncate };
enum class LockKind { Shared, Exclusive };

class File {
public:
    virtual ~File() = default;
    // Size of the file, or -1 on error.
    virtual qint64 size() = 0;
    // Reads up to n bytes at offset; returns the count read (short at the end of file) or -1.
    virtual qint64 read(qint64 offset, void* buffer, qint64 n) = 0;
    // Writes all n bytes at offset; false (and errorString()) when not all were written.
    virtual bool write(qint64 offset, const void* data, qint64 n) = 0;
    virtual bool truncate(qint64 size) = 0;
    virtual bool sync() = 0;
    // Lets the disk take the bytes now, without waiting; a later sync waits less.
    virtual void startWriteback(qint64 /*offset*/, qint64 /*n*/) {}
    // Byte-range lock of length bytes at offset; wait blocks until granted.
    virtual bool lock(qint64 offset, LockKind kind, bool wait, qint64 length = 1) = 0;
    virtual void unlock(qint64 offset, qint64 length = 1) = 0;
    // Last modification time in nanoseconds, or -1.
    virtual qint64 modifiedNs() = 0;
    virtual QString errorString() const = 0;
    // The system's error number of the last failure (errno), 0 when unknown.
    virtual int errorCode() const { return 0; }

    bool readExact(qint64 offset, void* buffer, qint64 n) { return read(offset, buffer, n) == n; }
};

// A file that passes every call on to another: a wrapper overrides only what
// it changes.
class ForwardingFile : public File {
public:
    explicit ForwardingFile(std::unique_ptr<File> inner) : m_inner(std::move(inner)) {}
    qint64 size() override { return m_inner->size(); }
    qint64 read(qint64 offset, void* buffer, qint64 n) override { return m_inner->read(offset, buffer, n); }
    bool write(qint64 offset, const void* data, qint64 n) override { return m_inner->write(offset, data, n); }
    bool truncate(qint64 size) override { return m_inner->truncate(size); }
    bool sync() override { return m_inner->sync(); }
    void startWriteback(qint64 offset, qint64 n) override { m_inner->startWriteback(offset, n); }
    bool lock(qint64 offset, LockKind kind, bool wait, qint64 length = 1) override
    {
        return m_inner->lock(offset, kind, wait, length);
    }
    void unlock(qint64 offset, qint64 length = 1) override { m_inner->unlock(offset, length); }
    qint64 modifiedNs() override { return m_inner->modifiedNs(); }
    QString errorString() const override { return m_inner->errorString(); }
    int errorCode() const override { return m_inner->errorCode(); }

protected:
    File& inner() { return *m_inner; }
    const File& inner() const { return *m_inner; }

private:
    std::unique_ptr<File> m_inner;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // nullptr and *error on failure; a folder, FIFO or device is refused without
    // blocking, since only regular files hold tables.
    virtual std::unique_ptr<File> open(const QString& path, OpenMode mode, QString* error) = 0;
    // Atomically replaces to with from.
    virtual bool rename(const QString& from, const QString& to, QString* error) = 0;
    virtual bool remove(const QString& path) = 0;
    // Makes a rename durable (fsync of the folder).
    virtual void syncFolder(const QString& folder) = 0;
};

// The installed file system; the POSIX one unless a test installed another.
FileSystem& fileSystem();
// Off: sync() and syncFolder() of the POSIX file system return at once
// (tests that do not look at a power loss run faster). On by default.
void setDurable(bool on);
bool durable();
// Installs fs (not owned); nullptr restores the POSIX file system.
void installFileSystem(FileSystem* fs);
FileSystem& posixFileSystem();

// The POSIX file system, each call passed on: a file system that changes
// only some of them (in tests) derives from it.
class ForwardingFileSystem : public FileSystem {
public:
    std::unique_ptr<File> open(const QString& path, OpenMode mode, QString* error) override
    {
        return posixFileSystem().open(path, mode, error);
    }
    bool rename(const QString& from, const QString& to, QString* error) override
    {
        return posixFileSystem().rename(from, to, error);
    }
    bool remove(const QString& path) override { return posixFileSystem().remove(path); }
    void syncFolder(const QString& folder) override { posixFileSystem().syncFolder(folder); }
};

// Wraps the POSIX file system and misbehaves at the N-th write (counted from 1
// over every file opened through it since the last arm()).
class FaultyFileSystem final : public FileSystem {
public:
    enum class Fault {
        None,
        Error,      // the N-th write fails, nothing written; later writes work
        DiskFull,   // the N-th and every later write that extends a file fails
        ShortWrite, // the N-th write stores only its first half and fails; later writes work
        Crash,      // the N-th and every later write, truncate, rename and remove are dropped
                    // silently: what is on disk is what a killed process leaves behind
        Broken,     // the N-th and every later write fails: a disk that went away
    };

    FaultyFileSystem();
    // A file opened through it may outlive it (a table a window keeps): its
    // later writes go to the disk as usual.
    ~FaultyFileSystem() override;
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    void arm(Fault fault, int atWrite);
    // Writes seen since arm().
    int writes() const;
    bool fired() const;
    bool crashed() const;

    std::unique_ptr<File> open(const QString& path, OpenMode mode, QString* error) override;
    bool rename(const QString& from, const QString& to, QString* error) override;
    bool remove(const QString& path) override;
    void syncFolder(const QString& folder) override;

    // Shared with the files opened through it.
    struct State;

private:
    std::shared_ptr<State> m_state;
};

// Wraps the POSIX file system and kills the process (SIGKILL) just before its
// N-th operation that changes the disk: a write, truncate, sync, folder sync,
// rename, removal or creation. What is on disk then is what a killed program
// leaves behind.
class KillPointFileSystem final : public FileSystem {
public:
    // 0: counts only.
    void arm(int atOperation) { m_at = atOperation; }
    int operations() const { return int(m_kinds.size()); }
    // One letter per operation so far: w write, t truncate, s sync, f folder
    // sync, r rename, u removal, c creation.
    const QByteArray& kinds() const { return m_kinds; }

    std::unique_ptr<File> open(const QString& path, OpenMode mode, QString* error) override;
    bool rename(const QString& from, const QString& to, QString* error) override;
    bool remove(const QString& path) override;
    void syncFolder(const QString& folder) override;

private:
    friend class KillPointFile;
    void step(char kind);
    int m_at = 0;
    QByteArray m_kinds;
};

// Installs a file system for the lifetime of the object.
class ScopedFileSystem {
public:
    explicit ScopedFileSystem(FileSystem* fs) { installFileSystem(fs); }
    ~ScopedFileSystem() { installFileSystem(nullptr); }
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;
};

} // namespace dbf
