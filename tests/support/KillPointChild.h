#pragma once
// Runs work in a forked child process on the engine's kill point
// (dbf::KillPointFileSystem): the child is killed (SIGKILL) just before its
// N-th operation on the disk, or runs to the end with N = 0 and reports how
// many operations it made and of which kinds. Durability is on in the child.

#include "platform/dbf/FileIo.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

struct ChildRun {
    bool killed = false;
    bool ok = false;  // ran to the end without an exception
    QByteArray kinds; // one letter per operation (KillPointFileSystem::kinds)
    int operations() const { return int(kinds.size()); }
};

inline ChildRun runKilledAt(int at, const std::function<void()>& work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        std::abort();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        dbf::setDurable(true);
        dbf::KillPointFileSystem killer;
        killer.arm(at);
        bool ok = true;
        {
            dbf::ScopedFileSystem scope(&killer);
            try {
                work();
            } catch (...) {
                ok = false;
            }
        }
        const QByteArray& kinds = killer.kinds();
        const char status = ok ? 'y' : 'n';
        (void)!::write(fds[1], &status, 1);
        (void)!::write(fds[1], kinds.constData(), size_t(kinds.size()));
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, n);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildRun r;
    r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!r.killed && !out.isEmpty()) {
        r.ok = out.at(0) == 'y';
        r.kinds = out.mid(1);
    }
    return r;
}

// The operations to kill at: every one up to `all`; past that every sync,
// folder sync, rename, truncate, removal and creation, and a sample of the
// writes drawn with the seed.
inline QList<int> killPoints(const QByteArray& kinds, int all, int writeSample, quint32 seed)
{
    QList<int> points;
    if (kinds.size() <= all) {
        for (int n = 1; n <= kinds.size(); ++n)
            points << n;
        return points;
    }
    QList<int> writes;
    for (int n = 1; n <= kinds.size(); ++n) {
        if (kinds.at(n - 1) == 'w')
            writes << n;
        else
            points << n;
    }
    QRandomGenerator random(seed);
    for (int i = 0; i < writeSample && !writes.isEmpty(); ++i)
        points << writes.takeAt(int(random.bounded(quint32(writes.size()))));
    std::sort(points.begin(), points.end());
    return points;
}

} // namespace testing_support
