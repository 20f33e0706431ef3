#include "regions/ProtocolFile.h"

#include "platform/base/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool NewProtocolFile(QFile& file, const QString& heading, bool blankLine)
{
    QFile::remove(file.fileName());
    QDir().mkpath(QFileInfo(file.fileName()).path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(CodePage::toAnsi(heading) + "\r\n");
    if (blankLine)
        file.write("\r\n");
    return true;
}
