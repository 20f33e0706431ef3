/*
 * Carries out the writing of a user's table in one of two ways, chosen by where the file lies.
 * Both end in writeTable, which opens the table, hands it to the caller's function and closes it.
 * For a file outside the base the sequence is copy, write the copy, replace the original, all
 * inside one RunCommand.
 */
#include "tabletools/WriteDbfFile.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The file's bytes into a new file through the engine's file system.
void copyInto(const QString& source, const QString& work)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Не удалось прочитать файл: ") + source);
    const QByteArray bytes = in.readAll();
    QString error;
    auto out = dbf::fileSystem().open(work, dbf::OpenMode::CreateNew, &error);
    if (!out || !out->write(0, bytes.constData(), bytes.size()))
        throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Не удалось записать файл: ") + work + u'\n' + error);
}

void writeTable(const QString& path, bool exclusive, const std::function<void(dbf::Table&)>& writes)
{
    dbf::Table table;
    table.SetTableName(path);
    table.SetExclusive(exclusive);
    table.Open();
    writes(table);
    // Closed before returning, so that the copy is no longer held open when replaceTable moves it
    // into place.
    table.Close();
}

} // namespace

bool IsBaseFile(TForm1& form, const QString& path)
{
    const QString base = PartOf<MainWindowState>(form).Base.BaseFolder().str();
    if (base.isEmpty())
        return false;
    // The slash keeps a sibling folder out: with the base in C:/base, the path C:/base2/a.dbf
    // starts with "C:/base" but not with "C:/base/".
    const QString folder = cleanAbsolute(base) + u'/';
    return cleanAbsolute(path).startsWith(folder);
}

void RefuseMemoField(const dbf::Field& field)
{
    if (field.Def().isMemo())
        throw dbf::DbfError(
            dbf::ErrorKind::InvalidState,
            QStringLiteral("Поле %1 имеет тип Memo: его значение не изменяется").arg(field.FieldName()));
}

bool WriteDbfFile(TForm1& form, const QString& path, const QString& caption,
                  const std::function<void(dbf::Table& table)>& writes)
{
    if (IsBaseFile(form, path))
        return RunCommand(form, caption, [&] { writeTable(path, false, writes); });
    const QString work = dbf::temporaryPathBeside(path);
    const bool done = RunCommand(form, caption, Writes::UserFiles, [&] {
        copyInto(path, work);
        writeTable(work, true, writes);
        dbf::replaceTable(work, path, true);
    });
    // Reached when the command did not complete, at whatever step, so an unfinished copy does not
    // stay beside the user's file.
    if (!done)
        dbf::fileSystem().remove(work);
    return done;
}
