#pragma once
// The tests' independent readers are Python scripts over python3-dbfread
// (scripts/setup.sh installs both): a reader that cannot run fails the test
// by that name, with what the script said.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace testing_support {

// The output of /usr/bin/python3 ARGS (the script first); empty, and the test
// failed, when the script could not run to its end.
inline QByteArray pythonReaderOutput(const QStringList& args, int timeoutMs = 60000)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), args);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        ADD_FAILURE() << "the reader " << args.value(0).toStdString()
                      << " could not run (python3 and python3-dbfread, scripts/setup.sh installs them): "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

} // namespace testing_support
