/*
 * Reads the small pieces of the release program's output that other code builds on: single lines,
 * their fields, file names and the collection's kind, name and number. Raw bytes are repaired and
 * then decoded, and fields are cut from the decoded text by shortening the caller's string.
 * ReadCollectionKind walks its file once, line by line, and relies on a header being followed
 * directly by its value.
 */
#include "reports/collections/ReleaseFiles.h"

#include "core/WIniFile.h"
#include "core/WString.h"
#include "platform/base/StoredPath.h"
#include "reports/collections/PrintSborModel.h"

#include <QDir>
#include <QFile>

namespace nsPrintSbor {

namespace {

QString inFolder(const QString& folder, const char* name)
{
    return QDir(StoredPath::resolve(folder)).filePath(QString::fromLatin1(name));
}

QByteArray withoutLineEnd(QByteArray line)
{
    while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r')))
        line.chop(1);
    return line;
}

} // namespace

void FixOemLine(QByteArray& line)
{
    line.replace('\xCD', '\x8D');
}

QString ConvertReleaseLine(QByteArray line)
{
    // The repair works on raw bytes, so it must come before the decoding.
    FixOemLine(line);
    return WString::OemToChar(line);
}

Str::CStr TWorkWithFile::CutField(Str::CStr& line)
{
    if (line.isEmpty())
        return {};
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0) {
        Str::CStr field = line;
        line.clear();
        return field;
    }
    // An empty result means the line is used up, so an empty field needs a different one: "R\t\t5"
    // yields "R", a tab, then "5". Loops that stop at an empty text thus get past the gap.
    if (tab == 0) {
        line.remove(0, 1);
        return QStringLiteral("\t");
    }
    Str::CStr field = line.left(tab);
    line.remove(0, tab + 1);
    return field;
}

char16_t TWorkWithFile::GetLineLetter(const Str::CStr& line)
{
    return line.isEmpty() ? char16_t(0xFF) : line.front().unicode();
}

Str::CStr RegionFileName(const Str::CStr& rayon)
{
    const QString code = rayon.trimmed();
    if (code.isEmpty())
        return {};
    for (QChar c : code)
        if (!c.isLetterOrNumber())
            return {};
    return QStringLiteral("T") + code + QStringLiteral(".txt");
}

int ReadCollectionKind(const QString& folder)
{
    QFile file(inFolder(folder, InfoFileName));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const auto next = [&](QString& text) {
        if (file.atEnd())
            return false;
        text = ConvertReleaseLine(withoutLineEnd(file.readLine()));
        return true;
    };
    QString line;
    while (next(line)) {
        if (!line.startsWith(QStringLiteral("9. ")))
            continue;
        QString value;
        if (!next(value))
            return 0;
        // The value line is already consumed here, and the search goes on for a later item 9.
        if (!value.startsWith(u'Ц'))
            continue;
        QString header, kind;
        if (!next(header) || !header.startsWith(QStringLiteral("10. ")) || !next(kind))
            throw PrintSbor::ModelError("Ошибка при чтении info.txt");
        // Text that is not a number converts to 0 and so gives 1; 105 gives 2, 110 gives 1.
        const int v = kind.trimmed().toInt();
        return v >= 100 && v < 110 ? 2 : 1;
    }
    return 0;
}

void TSbornikInfo::Load(const QString& iniPath)
{
    WIniFile ini;
    QString name, number;
    ini.ReadString(iniPath, QStringLiteral("Sbornik"), QStringLiteral("Name"), name);
    ini.ReadString(iniPath, QStringLiteral("Sbornik"), QStringLiteral("Number"), number);
    Name = name;
    Number = number;
}

} // namespace nsPrintSbor
