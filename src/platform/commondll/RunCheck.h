#pragma once
// Single-instance checks of the program family. A running program holds an
// exclusive lock on "kalmora-run-<name>.lock" in the user's runtime folder; the
// kernel drops the lock when the process ends, however it ends.
//
// Invariants:
//  1. A lock file name never leaves the runtime folder: the program name is
//     reduced to its file name and every unusual byte is written as %XX.
//  2. A lock this process holds is never reported as another running copy.

#include <QByteArrayView>
#include <QString>

namespace commondll {

// True when another process runs the program; otherwise this process takes the
// lock and keeps it until it ends. The program name is bytes as given
// ("kalmora", "KALMORA.EXE", "C:\\KLM\\kalmora.exe" are one program).
bool checkRunExe(QByteArrayView programName);

// True when another process runs one of the programs listed in the file, one
// name a line (blank lines and lines starting with "#" or ";" skipped).
// A missing file lists nothing.
bool checkListRunExe(const QString& listFile);

// The lock file of a program.
QString runLockPath(QByteArrayView programName);

} // namespace commondll
