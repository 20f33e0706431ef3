/*
 * Starts protocol files and appends lines to them, in the ANSI code page with CR LF endings.
 */
#include "regions/ProtocolFile.h"

#include "platform/base/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

bool NewProtocolFile(QFile& file, const QString& heading, bool blankLine)
{
    QFile::remove(file.fileName());
    // Opening a file does not create its folders.
    QDir().mkpath(QFileInfo(file.fileName()).path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(CodePage::toAnsi(heading) + "\r\n");
    if (blankLine)
        file.write("\r\n");
    return true;
}

bool WriteProtocolLines(QFile& file, const QStringList& lines)
{
    QByteArray text;
    for (QString line : lines) {
        // A line already ending in a newline would otherwise get two.
        if (line.endsWith(u'\n'))
            line.chop(1);
        text += CodePage::toAnsi(line) + "\r\n";
    }
    return file.write(text) == text.size() && file.flush();
}
