// The runner of outside programs: arguments passed as they stand, the working
// folder of the program (the caller's own stays), its exit code, a program
// that cannot start, and a cancel that ends it.
#include "platform/ui/RunAndWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RunAndWait, PassesArgumentsAsTheyStandInTheWorkingFolderGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    // A shell's own quoting would split or expand these; the runner passes
    // each as one argument.
    const ui::RunOutcome run =
        ui::RunAndWait(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"), QStringLiteral("pwd > out.txt; printf '%s|' \"$@\" >> out.txt; exit 3"),
                        QStringLiteral("sh"), QStringLiteral("a b"), QStringLiteral("$HOME;x")},
                       nullptr, dir.path());
    EXPECT_EQ(run.result, ui::RunResult::Finished);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("out.txt"))),
              QDir(dir.path()).canonicalPath().toUtf8() + "\na b|$HOME;x|");
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(RunAndWait, AProgramThatCannotStartIsSaid)
{
    const ui::RunOutcome run = ui::RunAndWait(QStringLiteral("/nonexistent/program"), {}, nullptr);
    EXPECT_EQ(run.result, ui::RunResult::NotStarted);
}

TEST(RunAndWait, ACancelEndsTheProgram)
{
    QElapsedTimer clock;
    clock.start();
    int asked = 0;
    const ui::RunOutcome run =
        ui::RunAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec sleep 30")},
                       [&asked] { return ++asked == 3; });
    EXPECT_EQ(run.result, ui::RunResult::Cancelled);
    EXPECT_EQ(asked, 3);
    EXPECT_LT(clock.elapsed(), 10000);
}

} // namespace
