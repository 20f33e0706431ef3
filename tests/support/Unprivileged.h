#pragma once
// Root may write anything: a test of what a user who cannot write sees runs
// itself again in a child process as the user "nobody". The build tree may
// lie in a folder only its owner may enter, so the child runs a copy of the
// test program and takes a copy of the support library, in a temporary
// folder of its own that every user may enter.

#include "support/TestProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

inline constexpr char kUnprivileged[] = "KALMORA_TEST_UNPRIVILEGED";

// A copy of a file that every user may read (and run, when `runnable`).
inline bool copyForEveryone(const QString& from, const QString& to, bool runnable)
{
    using P = QFileDevice;
    const P::Permissions read = P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther;
    const P::Permissions run = P::ExeOwner | P::ExeGroup | P::ExeOther;
    return QDir().mkpath(QFileInfo(to).absolutePath()) && QFile::copy(from, to) &&
           QFile::setPermissions(to, runnable ? read | run : read);
}

// Whether a user of no group of the owner's may enter every folder down to
// `path` (a test run again as "nobody" reads what lies there).
inline bool reachableByOthers(const QString& path)
{
    for (QString folder = QFileInfo(path).absoluteFilePath(); !folder.isEmpty() && folder != QStringLiteral("/");
         folder = QFileInfo(folder).absolutePath()) {
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return false;
    }
    return true;
}

// Under root, runs the current test again as "nobody" and gives true (the
// child's outcome is the test's); otherwise false, and the test goes on.
inline bool ranAsUnprivilegedUser()
{
    if (::geteuid() != 0 || qEnvironmentVariableIsSet(kUnprivileged))
        return false;
    const ::testing::TestInfo* me = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kUnprivileged), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    // The child's own temporary folder, since $TMPDIR may be one only root can write.
    QTemporaryDir childTmp(QStringLiteral("/tmp/kalmora-unprivileged-XXXXXX"));
    EXPECT_TRUE(childTmp.isValid());
    EXPECT_EQ(::chmod(QFile::encodeName(childTmp.path()).constData(), 01777), 0);
    env.insert(QStringLiteral("TMPDIR"), childTmp.path());
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString program = childTmp.filePath(QStringLiteral("run/") + QFileInfo(self).fileName());
    const QString library = childTmp.filePath(QStringLiteral("run/DLL/common.so"));
    EXPECT_TRUE(copyForEveryone(self, program, true));
    EXPECT_TRUE(copyForEveryone(commonDllFile(), library, false));
    EXPECT_EQ(::chmod(QFile::encodeName(childTmp.filePath(QStringLiteral("run"))).constData(), 0755), 0);
    EXPECT_EQ(::chmod(QFile::encodeName(childTmp.filePath(QStringLiteral("run/DLL"))).constData(), 0755), 0);
    env.insert(QStringLiteral("KALMORA_COMMON_DLL"), library);
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(childTmp.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                 QStringLiteral("--"), program,
                 QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(me->test_suite_name()), QString::fromLatin1(me->name()))});
    EXPECT_TRUE(child.waitForFinished(300000)) << "setpriv (util-linux) runs the test as nobody";
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return true;
}

} // namespace testing_support
