// Writes the message sound and the pictures of the idle animation into a
// program folder: kalmora-mkmedia <program folder>.
#include "tools/MediaFiles.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: kalmora-mkmedia <program folder>\n";
        return 2;
    }
    QString error;
    if (!media::WriteMediaFiles(args[1], &error)) {
        QTextStream(stderr) << "kalmora-mkmedia: " << error << "\n";
        return 1;
    }
    return 0;
}
