#pragma once
// A .doc document turned into RTF by an office program run headless, so
// that RtfTables can read its tables; no document code runs here. The
// program runs without a shell (each argument passed as it stands) in a
// temporary folder of its own, on a copy of the document, with a time limit;
// `cancelled` is asked while it runs and ends it.
//
// May call: QProcess.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace doctorf {

// The converter on `path` (the folders of PATH when empty): soffice, then
// libreoffice; empty when neither is there.
QString FindConverter(const QStringList& path = {});

enum class Outcome { Converted, NoConverter, Failed, TimedOut, Cancelled };

struct Result {
    Outcome outcome = Outcome::Failed;
    QByteArray rtf; // the converted document when Converted
};

Result Convert(const QString& converter, const QString& docFile, int timeLimitMs,
               const std::function<bool()>& cancelled = {});

} // namespace doctorf
