#pragma once
// Runs a program with an argument list (no shell: an argument is passed as it
// stands, whatever it holds) and waits until it ends. While waiting, events
// are processed and `cancelled` is asked; when it answers true the program is
// ended.
//
// May call: QProcess.

#include <QString>
#include <QStringList>

#include <functional>

namespace transport {

enum class RunResult { Finished, NotStarted, Cancelled };

RunResult RunAndWait(const QString& program, const QStringList& arguments, const std::function<bool()>& cancelled);

} // namespace transport
