#pragma once
// A program folder for tests of the start-up: the support library in DLL/,
// the installation table under the program root, and a program name of its
// own, so that tests running side by side never meet each other's
// single-instance lock.

#include "support/TestUi.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace testing_support {

// The support library of this build; a child run as another user, who may not
// reach the build tree, is given a copy it can read in $KALMORA_COMMON_DLL.
inline QString commonDllFile()
{
    const QString given = qEnvironmentVariable("KALMORA_COMMON_DLL");
    return given.isEmpty() ? QStringLiteral(KALMORA_COMMON_DLL) : given;
}

struct TestProgramFolder {
    // folder: the program folder; installTable: whether SM_R/instal.dbf exists under its parent.
    explicit TestProgramFolder(const QString& folder, bool installTable = true) : path(folder)
    {
        QDir().mkpath(folder + "/DLL");
        QDir().mkpath(folder + "/Kalmora");
        QFile::copy(commonDllFile(), folder + "/DLL/common.so");
        if (installTable)
            writeFile(folder + "/../SM_R/instal.dbf", "x");
    }

    QString path;
    QString programName = QStringLiteral("kalmora-test-") + QUuid::createUuid().toString(QUuid::Id128);
};

} // namespace testing_support

#include <QProcess>

namespace testing_support {

// Another process that runs "the program": it holds the single-instance lock
// of the name until the object ends.
class RunningCopy {
public:
    explicit RunningCopy(const QString& programName)
    {
        m_process.start(QStringLiteral(KALMORA_LOCK_HOLDER), {programName});
        m_process.waitForReadyRead(10000);
        took = m_process.readAll().trimmed() == "0";
    }
    ~RunningCopy()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    bool took = false; // the lock was free and is held now

private:
    QProcess m_process;
};

} // namespace testing_support
