/*
 * Creates an empty table from the header of another one. The template's header is read and parsed
 * and the field list is cut down before an existing file at the target path is removed, so an
 * unreadable template leaves that file alone. Both paths are used as given, without StoredPath.
 */
#include "core/WDbfFileO.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/MessageService.h"

#include <QFile>
#include <QFileInfo>

WDbfFileO::WDbfFileO()
{
    Description = QStringLiteral("Класс WDbfFileO");
}

bool WDbfFileO::CreateFromTemplate(const QString& templatePath, const QString& path, bool messages,
                                   const QStringList& leftOut)
{
    // Always returns false, so each failing step can show its box and leave in one statement.
    auto fail = [&](const QString& text) {
        if (messages)
            ui::messageBox(text, Description, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        return false;
    };
    if (!QFileInfo(templatePath).isFile())
        return fail(QStringLiteral("Файл шаблона не существует: ") + templatePath);
    const QString copyFailed = QStringLiteral("Ошибка при копировании файла: ") + templatePath + QStringLiteral(" в ") +
                               path + QStringLiteral("!\nПричина: ");
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(copyFailed + file.errorString());
    // The first 32 bytes tell how long the whole header is, hence the rewind and second read. A
    // length of zero or less gives parseHeader an empty array, and its error text becomes the
    // reason shown.
    const int length = dbf::announcedHeaderLength(file.read(32));
    file.seek(0);
    const QByteArray bytes = length > 0 ? file.read(length) : QByteArray();
    QString error;
    std::optional<dbf::Header> header = dbf::parseHeader(bytes, file.size(), &error);
    if (!header)
        return fail(copyFailed + error);
    QList<dbf::FieldDef> fields;
    for (const dbf::FieldDef& f : header->fields)
        if (!leftOut.contains(f.name, Qt::CaseInsensitive))
            fields.append(f);
    dbf::CreateOptions options;
    options.version = header->version;
    options.languageDriver = header->languageDriver;
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return fail(copyFailed + QStringLiteral("файл не удаётся заменить"));
    try {
        dbf::createTable(path, fields, options);
    } catch (const dbf::DbfError& e) {
        return fail(copyFailed + WDbfFile::FailureText(e));
    }
    return true;
}
