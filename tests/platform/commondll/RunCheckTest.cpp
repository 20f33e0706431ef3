/*
 * Checks the single-instance lock from both sides: a helper process takes the lock of a named
 * program and keeps it, while this process probes the same name. The helper's printed answer is
 * the point of agreement, so a test reads it before it probes; from then on the lock has an owner.
 * Stopping the helper frees the lock, after which the roles can be swapped. The path test needs no
 * second process and compares only what runLockPath returns.
 */
#include "platform/commondll/RunCheck.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QUuid>

using namespace commondll;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// A fresh random part for each call keeps these locks apart from those of other tests and of other
// runs on the same machine.
QByteArray uniqueName()
{
    return "probe-" + QUuid::createUuid().toByteArray(QUuid::Id128);
}

// Another process that takes the lock of a program and holds it until stopped.
class Holder {
public:
    explicit Holder(const QByteArray& name)
    {
        m_process.start(QStringLiteral(KALMORA_LOCK_HOLDER), {QString::fromLatin1(name)});
        // Blocks until the helper has tried the lock and printed its line. If it does not start or
        // stays silent the answer remains empty, which equals neither "0" nor "1".
        if (m_process.waitForStarted() && m_process.waitForReadyRead())
            m_answer = m_process.readLine().trimmed();
    }
    ~Holder() { stop(); }
    void stop()
    {
        // Lets the destructor call stop() again after a test has already done so.
        if (m_process.state() == QProcess::NotRunning)
            return;
        // End of input ends the helper's read loop; the wait then makes sure the process has gone,
        // and its lock with it, before stop() returns.
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }
    QByteArray answer() const { return m_answer; }

private:
    QProcess m_process;
    QByteArray m_answer;
};

} // namespace

TEST(RunCheck, AnotherProcessHoldingTheLockIsARunningCopy)
{
    const QByteArray name = uniqueName();
    Holder first(name);
    ASSERT_EQ(first.answer(), "0");
    EXPECT_TRUE(checkRunExe(name));
    EXPECT_TRUE(checkRunExe(name.toUpper() + ".EXE"));
    first.stop();
    // The lock went with the process; now this one takes it.
    EXPECT_FALSE(checkRunExe(name));
    EXPECT_FALSE(checkRunExe(name)) << "a lock this process holds is not another copy";
    // This process has held the lock since the probe after first.stop(), so now the helper is the
    // one that finds it taken.
    Holder second(name);
    EXPECT_EQ(second.answer(), "1");
}

TEST(RunCheck, ListedProgramsAreCheckedOneNameALine)
{
    const QByteArray running = uniqueName(), idle = uniqueName();
    TempDir dir;
    const QString list = dir.file(QStringLiteral("list_exe.cfg"));
    ASSERT_TRUE(writeFile(list, "# family\r\n" + idle + "\r\n\r\n  ;" + running + "\r\n"));
    Holder holder(running);
    ASSERT_EQ(holder.answer(), "0");
    EXPECT_FALSE(checkListRunExe(list)) << "a commented name is not checked";
    // Indentation, upper case, the ending and trailing blanks must not hide the running name.
    ASSERT_TRUE(writeFile(list, idle + "\n  " + running.toUpper() + ".exe  \n"));
    EXPECT_TRUE(checkListRunExe(list));
    EXPECT_FALSE(checkListRunExe(dir.file(QStringLiteral("missing.cfg"))));
    // Probing left the idle program's lock free for whoever starts it.
    Holder idleHolder(idle);
    EXPECT_EQ(idleHolder.answer(), "0");
}

TEST(RunCheck, LockFilesStayInTheRuntimeFolder)
{
    const QString folder = QFileInfo(runLockPath("kalmora")).path();
    // Separators, parent steps, control bytes and non-ASCII bytes must still give a single file
    // name directly in the common folder.
    for (const QByteArray& name : {QByteArray("../../etc/passwd"), QByteArray("C:\\KLM\\..\\kalmora.exe"),
                                   QByteArray(".."), QByteArray("a b\x01\xff")}) {
        const QFileInfo lock(runLockPath(name));
        EXPECT_EQ(lock.path(), folder) << name.constData();
        EXPECT_TRUE(lock.fileName().startsWith(QStringLiteral("kalmora-run-"))) << name.constData();
        EXPECT_FALSE(lock.fileName().contains(QStringLiteral(".."))) << name.constData();
    }
    EXPECT_EQ(runLockPath("KALMORA.EXE"), runLockPath("kalmora"));
    EXPECT_EQ(runLockPath("C:\\KLM\\kalmora.exe"), runLockPath("kalmora"));
    EXPECT_NE(runLockPath("kalmora1"), runLockPath("kalmora"));
    EXPECT_FALSE(checkRunExe("")) << "no name, no copy";
}
