#include "core/TRestructDbfTable.h"

#include "core/WDbfFile.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TRestructDbfTable::TRestructDbfTable()
{
    batchMove.Source = &tbSrc;
    batchMove.Destination = &tbRestr;
}

TRestructDbfTable::~TRestructDbfTable()
{
    DataModuleDestroy();
}

void TRestructDbfTable::DataModuleDestroy()
{
    Reset();
}

void TRestructDbfTable::Connect(dbf::Database& database, const QString& folder)
{
    if (!QFileInfo(StoredPath::resolve(folder)).isDir())
        throw EBaseLocExcept(QStringLiteral("Не найдена директория баз данных:\n") + folder);
    try {
        database.Disconnect();
        database.Connect(folder);
    } catch (const dbf::DbfError&) {
        throw EBaseLocExcept(QStringLiteral("Ошибка подключения к базе данных :\n") + folder);
    }
}

void TRestructDbfTable::OpenSourceTable(dbf::Table& table)
{
    QString name = table.TableName().toLower();
    if (name.isEmpty())
        throw EBaseLocExcept(QStringLiteral("Не определено имя таблицы"));
    if (!name.endsWith(QStringLiteral(".dbf")))
        name += QStringLiteral(".dbf");
    const QString full = StoredPath::resolve(StoredPath::withSlash(dbSrc.Folder()) + name);
    WDbfFile::TablePtr check;
    WDbfFile w;
    if (!w.Open(check, full, 1))
        throw EBaseLocExcept(QStringLiteral("Не удалось открыть таблицу: ") + full);
    w.Close(check);
    table.SetTableName(name);
    table.Open();
}

void TRestructDbfTable::SetTable(const QString& path)
{
    Reset();
    QString file = StoredPath::toNative(path);
    const QString suffix = QFileInfo(file).suffix();
    if (suffix.isEmpty())
        file += QStringLiteral(".dbf");
    else if (suffix.compare(QStringLiteral("dbf"), Qt::CaseInsensitive) != 0)
        throw EBaseLocExcept(QStringLiteral("Для таблицы необходимо указать расширение .dbf"));
    const QFileInfo fi(StoredPath::resolve(file));
    m_folder = fi.absolutePath();
    Connect(dbSrc, m_folder);

    const QString temp = StoredPath::resolve(m_folder + u'/' + QLatin1String(kTempTableName));
    if (QFileInfo::exists(temp))
        QFile::remove(temp);
    m_create.SetFileName(m_folder + u'/' + QLatin1String(kTempTableName));

    tbSrc.SetDatabaseName(m_folder);
    tbSrc.SetTableName(fi.fileName());
    OpenSourceTable(tbSrc);
    try {
        for (const dbf::FieldDef& f : tbSrc.FieldDefs()) {
            if (f.type != 'C')
                throw EBaseLocExcept(QStringLiteral("Ошибка при чтении файла ") + path);
            m_create.AddField(f.name, 0, f.width);
        }
    } catch (...) {
        tbSrc.Close();
        throw;
    }
    tbSrc.Close();
}

void TRestructDbfTable::AddField(const QString& name, int type, int size)
{
    m_create.AddField(name, type, size);
}

void TRestructDbfTable::DeleteField(const QString& name)
{
    m_create.RemoveField(name);
}

void TRestructDbfTable::Restruct()
{
    m_create.Create();

    batchMove.Mappings.clear();
    tbRestr.SetDatabaseName(m_folder);
    tbRestr.SetTableName(QLatin1String(kTempTableName));
    tbSrc.Open();
    tbRestr.Open();
    for (int i = 0; i < tbRestr.FieldCount(); ++i) {
        const QString& name = tbRestr.Fields(i)->FieldName();
        if (tbSrc.FindField(name))
            batchMove.Mappings << name;
    }
    tbSrc.Close();
    tbRestr.Close();
    batchMove.Execute();

    // The complete new table replaces the old one in one rename; the old
    // table's index file goes with it.
    const QString source = tbSrc.FilePath();
    const QString temp = tbRestr.FilePath();
    if (QFileInfo::exists(temp)) {
        try {
            dbf::replaceTable(temp, source, false);
        } catch (const dbf::DbfError&) {
            throw EBaseLocExcept(QStringLiteral("Ошибка при переименовании таблицы ") + QLatin1String(kTempTableName));
        }
    }
    Reset();
}

void TRestructDbfTable::Reset()
{
    m_create.Clear();
    tbSrc.Close();
    tbRestr.Close();
    dbSrc.Disconnect();
}
