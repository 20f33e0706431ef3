/*
 * Gives WDirFile a function that opens a local path through QDesktopServices and returns its
 * success flag.
 */
#include "core/ui/DesktopOpener.h"

#include "core/WDirFile.h"

#include <QDesktopServices>
#include <QUrl>

void installDesktopOpener()
{
    WDirFile::SetDocumentOpener(
        [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
}
