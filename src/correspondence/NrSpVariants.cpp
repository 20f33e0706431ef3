/*
 * Finds or creates the comment table of a base, reads it into a list and picks a row from that
 * list. The path from CommentFile is meant for Read, and the rows from Read for IndexOf; a failure
 * on the way shows as an empty path, an empty list or -1.
 */
#include "correspondence/NrSpVariants.h"

#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString nrspTrimmed(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

QString nrsp::CommentFile(const QString& baseFolder, const QString& programFolder, const QString& caption)
{
    const QString path = NativePath::fromNative(baseFolder).file(u"nrspcmnt.dbf").str();
    if (QFileInfo::exists(path))
        return path;
    // programFolder is joined as it stands, so it must end with a separator.
    const QString templ = programFolder + QStringLiteral("Kalmora/Shablon/NRSP/nrspcmnt.dbf");
    if (!QFile::copy(templ, path)) {
        ui::messageBox(QStringLiteral("Ошибка при копировании файла шаблона:\n") + templ +
                           QStringLiteral("\nв файл:\n") + path,
                       caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return {};
    }
    // QFile::copy carries over the template's permissions, so a read-only template would leave the
    // base with a table that cannot be edited.
    QFile(path).setPermissions(QFile(path).permissions() | QFileDevice::WriteOwner);
    return path;
}

QList<nrsp::Variant> nrsp::Read(const QString& path)
{
    QList<Variant> rows;
    try {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            rows.append({nrspTrimmed(t.FieldByName("NRSP_").AsText()), nrspTrimmed(t.FieldByName("COMMENT").AsText())});
        t.Close();
    } catch (const dbf::DbfError&) {
        // A failure in mid-table drops the rows already read, so the caller gets the whole table
        // or nothing.
        return {};
    }
    return rows;
}

int nrsp::IndexOf(const QList<Variant>& rows, const QString& name)
{
    if (rows.isEmpty())
        return -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].name == name)
            return i;
    // An unknown name gives the first row, which the caller cannot tell from a match there.
    return 0;
}
