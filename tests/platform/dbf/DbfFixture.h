#pragma once
// Small tables for the engine's tests, made through the engine itself.

#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace dbf_test {

// The POSIX file system with the files it opens passed through wrap().
class WrappingFileSystem : public dbf::ForwardingFileSystem {
public:
    std::unique_ptr<dbf::File> open(const QString& path, dbf::OpenMode mode, QString* error) override
    {
        auto inner = ForwardingFileSystem::open(path, mode, error);
        return inner ? wrap(path, std::move(inner)) : nullptr;
    }

protected:
    virtual std::unique_ptr<dbf::File> wrap(const QString& path, std::unique_ptr<dbf::File> inner) = 0;
};

// Sets KOD and NAIM of the record being edited or appended.
inline void set(dbf::Table& t, const char* kod, const char* naim)
{
    t.FieldByName("KOD").SetAsString(kod);
    t.FieldByName("NAIM").SetAsString(naim);
}

// "NAME:C:3", "N:N:8:2", "D:D:8", "L:L:1"
dbf::FieldDef field(const QString& spec);
QList<dbf::FieldDef> fields(const QStringList& specs);

// Creates path with the fields and appends the rows (values in field order;
// a row starting with "*" in its first value is marked deleted, the star dropped).
void makeTable(const QString& path, const QStringList& specs, const std::vector<QList<QByteArray>>& rows);

// Live records as the header's count gives them, and as a reader that ignores
// the count sees them: up to the end-of-file mark or the end of the file.
qint64 liveByCount(const QString& path);
qint64 liveUpToEndMark(const QString& path);

// Values of a field over the visible records in the table's current order, from First.
QList<QByteArray> column(dbf::Table& t, const char* field);
// Record numbers visible in the current order, from First.
QList<quint32> recnos(dbf::Table& t);

// Writes a minimal production index holding the tags' names and expressions, and
// sets byte 28 of the table.
void writeMdx(const QString& tablePath, const QList<dbf::IndexDef>& tags);
void setHeaderByte(const QString& path, int offset, char value);

// An open table over the file.
std::unique_ptr<dbf::Table> open(const QString& path, bool exclusive = false);

// Another program: a forked process that must be started before this process
// opens the tables it shares (a fork inherits open files).
// Runs setup, reports ready, waits for release, runs teardown and exits with 0
// when both returned true.
class Child {
public:
    Child(
        std::function<bool()> setup, std::function<bool()> teardown = [] { return true; })
    {
        int up[2];
        int down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0)
            std::abort();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(up[0]);
            ::close(down[1]);
            bool ok = false;
            try {
                ok = setup();
            } catch (...) {
            }
            const char c = ok ? 'y' : 'n';
            (void)!::write(up[1], &c, 1);
            char r;
            (void)!::read(down[0], &r, 1);
            try {
                ok = ok && teardown();
            } catch (...) {
                ok = false;
            }
            ::_exit(ok ? 0 : 1);
        }
        ::close(up[1]);
        ::close(down[0]);
        m_from = up[0];
        m_to = down[1];
        char c = 0;
        m_ready = ::read(m_from, &c, 1) == 1 && c == 'y';
    }
    ~Child() { finish(); }
    bool ready() const { return m_ready; }
    // Lets the child run its teardown.
    void release()
    {
        if (m_released || m_pid <= 0)
            return;
        const char c = 'g';
        (void)!::write(m_to, &c, 1);
        m_released = true;
    }
    // Releases the child and waits; true when it exited with 0.
    bool finish()
    {
        if (m_pid <= 0)
            return m_ok;
        release();
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        ::close(m_from);
        ::close(m_to);
        m_pid = -1;
        m_ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return m_ok;
    }

private:
    pid_t m_pid = -1;
    int m_from = -1;
    int m_to = -1;
    bool m_ready = false;
    bool m_released = false;
    bool m_ok = false;
};

} // namespace dbf_test
