#pragma once
// The protocol file of a command, made afresh before its first finding.

#include <QStringList>

class QFile;
class QString;

// Removes the file, makes its folder and opens it for writing with the
// heading and CR LF, and an empty line after it when `blankLine`. False when
// it cannot be opened: the caller's box names it.
bool NewProtocolFile(QFile& file, const QString& heading, bool blankLine);

// The lines appended in Windows-1251, each ended by CR LF (a line's own
// trailing "\n" dropped), and flushed; false when a write fell short.
bool WriteProtocolLines(QFile& file, const QStringList& lines);
