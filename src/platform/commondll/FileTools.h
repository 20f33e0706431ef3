#pragma once
// The support library's file helpers, kept for the binding; the system's own
// code does this work through the dBASE engine and the process layer.

#include <QString>
#include <QStringList>

namespace commondll {

// The path of the table `name` (".dbf" added when it has no suffix) inside
// folder, matched without regard to letter case; empty when there is none or
// the name would leave the folder.
QString findFileDbf(const QString& folder, const QString& name);

// Deletes the production index (the ".mdx" beside the table) and clears the
// index flag (header byte 28) of the table. True when no index is left.
bool deleteAllIndex(const QString& table);

// Starts a program without a shell. With wait, waits for it and answers its
// exit code; without, answers 0 once it has started. -1 when it cannot start.
int runExe(const QString& program, const QStringList& arguments, bool wait);

} // namespace commondll
