/*
 * Gives maintenance jobs their reporting, log, table opening and temporary tags, and adds two
 * functions that delete or copy files by extension. Reports go to the feedback object first and
 * then to an optional hook. Log lines gather in memory while a log file is set and reach the disk
 * only in SaveLog. Failures are thrown as EBaseLocExcept, except that the copy function returns
 * false.
 */
#include "contentsjobs/TDmBase.h"

#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

TDmBase::TDmBase(const TCommonDLL& dll, ui::Feedback& feedback) : m_dll(dll), m_feedback(feedback) {}

TDmBase::~TDmBase() = default;

void TDmBase::Log(const QString& prefix, const QString& text)
{
    // The hook gets the line even when no log file is set; only the collecting depends on the
    // name.
    if (OnLog)
        OnLog(*this, prefix, text);
    if (!m_logFileName.isEmpty())
        m_logLines << prefix + u' ' + text;
}

void TDmBase::Notify(quint32 first, quint32 second, quint32 third)
{
    if (OnNotify)
        OnNotify(*this, first, second, third);
}

void TDmBase::Stage(const QString& caption)
{
    m_feedback.setText(caption);
    if (OnStage)
        OnStage(*this, caption);
}

void TDmBase::Progress(qint64 maximum, qint64 position)
{
    m_feedback.setRange(maximum);
    m_feedback.setValue(position);
    if (OnProgress)
        OnProgress(*this, maximum, position);
}

void TDmBase::Step()
{
    m_feedback.step();
    if (OnStep)
        OnStep(*this);
}

void TDmBase::SetLogFile(bool on, const QString& path)
{
    // Lines already collected stay in the list; with an empty name SaveLog skips them.
    m_logFileName = on ? path : QString();
}

void TDmBase::SaveLog()
{
    if (m_logLines.isEmpty() || m_logFileName.isEmpty())
        return;
    QFile file(m_logFileName);
    // The file is rewritten whole and the list is not emptied, so a second save repeats the same
    // lines unless ClearLog came between.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EBaseLocExcept(QStringLiteral("Не удалось записать файл протокола: ") + m_logFileName);
    for (const QString& line : m_logLines)
        file.write(CodePage::toAnsi(line) + "\r\n");
    // QFile buffers its writes, so a full disk may show only here; the destructor would close the
    // file without reporting it.
    if (!file.flush())
        throw EBaseLocExcept(QStringLiteral("Не удалось записать файл протокола: ") + m_logFileName);
}

QString TDmBase::Connect(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw EBaseLocExcept(QStringLiteral("Не найдена директория баз данных:\n") + folder);
    return folder;
}

QString TDmBase::TableFileName(const QString& name)
{
    QString file = name.toLower();
    if (file.isEmpty())
        throw EBaseLocExcept(QStringLiteral("Не определено имя таблицы"));
    // Both "N_TABL" and "N_TABL.DBF" give "n_tabl.dbf".
    if (!file.endsWith(u".dbf"))
        file += u".dbf";
    return file;
}

void TDmBase::OpenTable(dbf::Table& table, const QString& folder, const QString& name)
{
    const QString file = TableFileName(name);
    // Closed before it is rebound; the path is read only after folder and name are both set.
    table.Close();
    table.SetDatabaseName(folder);
    table.SetTableName(file);
    const QString path = table.FilePath();
    {
        // The probe is opened and closed before the real open, so the checks and repair are
        // finished and the file released by then.
        WDbfFile::TablePtr probe;
        WDbfFile opener;
        if (!opener.Open(probe, path, 0))
            throw EBaseLocExcept(QStringLiteral("Не удалось открыть таблицу: ") + QDir::toNativeSeparators(path));
        opener.Close(probe);
    }
    try {
        table.Open();
    } catch (const dbf::DbfError&) {
        throw EBaseLocExcept(QStringLiteral("Не удалось открыть таблицу: ") + QDir::toNativeSeparators(path));
    }
}

void TDmBase::RebuildIndex(dbf::Table& table, const QString& tag, const QString& expression)
{
    // A tag of the same name left from an earlier step goes first, so the new expression takes its
    // place.
    DropIndex(table, tag);
    if (tag.isEmpty())
        return;
    table.AddIndex(tag, expression);
    table.SetIndexName(tag);
}

void TDmBase::DropIndex(dbf::Table& table, const QString& tag)
{
    // The tag is deselected before it is deleted, so the table does not stand on an index that
    // disappears.
    table.SetIndexName(QString());
    if (tag.isEmpty())
        return;
    for (const dbf::IndexDef& def : table.IndexDefs())
        if (def.name.compare(tag, Qt::CaseInsensitive) == 0) {
            table.DeleteIndex(def.name);
            // The deletion changes the list being walked, so the loop must end here.
            break;
        }
}

TableCloser::~TableCloser()
{
    if (!tag.isEmpty() && t.Active()) {
        // An exception leaving a destructor would end the program, and Close below must run even
        // if the tag cannot be dropped.
        try {
            TDmBase::DropIndex(t, tag);
        } catch (...) {
        }
    }
    t.Close();
}

void TDmBase::ResetMdxFlag(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw EBaseLocExcept(QStringLiteral("Таблица ") + path + QStringLiteral(" не найдена"));
    // Each step runs only if the one before succeeded. ReadWrite keeps the contents, and the
    // explicit length 1 is needed to write a zero byte.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(28) || file.write("\0", 1) != 1 || !file.flush())
        throw EBaseLocExcept(QStringLiteral("Ошибка сброса флага наличия mdx-файла для таблицы: ") + path);
}

namespace {

QString maskOf(const QString& extension)
{
    QString ext = extension;
    if (ext.isEmpty() || ext == u"*")
        return QStringLiteral("*");
    if (!ext.startsWith(u'.'))
        ext.prepend(u'.');
    // "dbf" and ".dbf" both become "*.dbf".
    return u'*' + ext;
}

QStringList filesOf(const QString& folder, const QString& extension)
{
    QDir dir(folder);
    return dir.entryList({maskOf(extension)}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

void DeleteFilesByMask(const QTemporaryDir& run, const QString& folder, const QString& extension)
{
    // Canonical paths resolve links and "..", and are empty for a path that does not exist. The
    // slash in the prefix test keeps a sibling out: "/tmp/run10" is not below "/tmp/run1".
    const QString own = QFileInfo(run.path()).canonicalFilePath();
    const QString target = QFileInfo(folder).canonicalFilePath();
    if (!run.isValid() || own.isEmpty() || target.isEmpty() || (target != own && !target.startsWith(own + u'/')))
        throw EBaseLocExcept(QStringLiteral(" Папка ") + QDir::toNativeSeparators(folder) +
                             QStringLiteral(" не является рабочей папкой операции"));
    for (const QString& name : filesOf(target, extension)) {
        QFile file(target + u'/' + name);
        // Some systems refuse to remove a read-only file, so the owner's write permission is added
        // first.
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
        if (!file.remove())
            throw EBaseLocExcept(QStringLiteral(" Ошибка при удалении файла ") + name);
    }
}

bool CopyFilesByMask(const QString& source, const QString& target, bool overwrite, const QString& extension)
{
    if (!QFileInfo(source).isDir() || !QFileInfo(target).isDir())
        return false;
    for (const QString& name : filesOf(source, extension)) {
        const QString to = target + u'/' + name;
        if (QFileInfo::exists(to)) {
            // QFile::copy does not replace an existing file, so it is removed first. Without
            // overwrite the first name already present ends the copy, and files copied before it
            // stay.
            if (!overwrite || !QFile::remove(to))
                return false;
        }
        if (!QFile::copy(source + u'/' + name, to))
            return false;
    }
    return true;
}
