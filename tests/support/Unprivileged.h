#pragma once
// Root may write anything: a test of what a user who cannot write sees runs
// itself again in a child process as root without its capabilities (an
// empty bounding set), to whom a file's mode bits apply as to its owner. The
// child reads the source and build trees wherever they lie, also below a
// folder only root may enter.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

namespace testing_support {

inline constexpr char kUnprivileged[] = "KALMORA_TEST_UNPRIVILEGED";

// Under root, runs the current test again without root's capabilities and
// gives true (the child's outcome is the test's); otherwise false, and the
// test goes on: a user who is not root, or the child.
inline bool ranAsUnprivilegedUser()
{
    if (::geteuid() != 0 || qEnvironmentVariableIsSet(kUnprivileged))
        return false;
    const ::testing::TestInfo* me = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kUnprivileged), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--bounding-set=-all"), QStringLiteral("--inh-caps=-all"), QStringLiteral("--"), self,
                 QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(me->test_suite_name()), QString::fromLatin1(me->name()))});
    EXPECT_TRUE(child.waitForFinished(300000)) << "setpriv (util-linux) runs the test without capabilities";
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return true;
}

// Whether this process may write past a file's mode bits (root with its
// capabilities): a test of read-only files asserts it may not.
inline bool writesPastModes()
{
    return ::geteuid() == 0 && !qEnvironmentVariableIsSet(kUnprivileged);
}

} // namespace testing_support
