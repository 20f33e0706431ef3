#pragma once
// LibreOffice headless for the tests labelled libreoffice: one call converts
// all the files of a test, in a profile of its own.

#include <QString>
#include <QStringList>

namespace office {

// The soffice program, empty when it is not installed.
QString program();
// Converts the files into outDir ("fodt", "txt", "fods", ...; infilter for
// workbooks); the converted texts by input, in order, empty on a failure
// (with the reason in error).
QStringList convert(const QStringList& files, const QString& to, const QString& outDir, QString& error,
                    const QString& infilter = {});

} // namespace office
