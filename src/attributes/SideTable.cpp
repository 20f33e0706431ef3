/*
 * Gives access to tables that lie beside a base's positions and may not exist yet. SideTable::Find
 * returns a table that is open or whose file is present, while Ensure also creates the file from a
 * template, and AddFields widens an existing table. PositionRange narrows a table to the rows of
 * one key for as long as the object lives. CopyTemplate works through a temporary file next to the
 * target and reports its failures in a box.
 */
#include "attributes/SideTable.h"

#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "core/WSQL.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace attributes {

QList<QByteArray> KeyParts(const PositionKey& key)
{
    // The stored key is cut at offsets 0, 1, 4 and 7: X001002003 gives X, 001, 002 and 003, and
    // bytes after the tenth are left out.
    const QByteArray s = key.Stored();
    return {s.left(1), s.mid(1, 3), s.mid(4, 3), s.mid(7, 3)};
}

QString SideTable::PositionTag(schema::TableId id)
{
    // The first tag listed in the schema is taken as the position index, so the order of tags
    // there matters.
    return QString::fromLatin1(schema::table(id).tags.value(0).name);
}

dbf::Table* SideTable::open() const
{
    OpenBase::Options options;
    options.index = PositionTag(m_id);
    options.showError = 0;
    return m_base.Open({m_id, 0}, options);
}

dbf::Table* SideTable::Find() const
{
    if (dbf::Table* t = m_base.Table({m_id, 0}))
        return t;
    const NativePath path = Path();
    if (path.isEmpty() || !QFileInfo(path.str()).isFile())
        return nullptr;
    return open();
}

dbf::Table* SideTable::Ensure(const QString& caption) const
{
    if (dbf::Table* t = Find())
        return t;
    const NativePath path = Path();
    if (path.isEmpty())
        return nullptr;
    if (!QFileInfo(path.str()).isFile()) {
        NativePath templ;
        // The characteristics prefer a template of their own name.
        if (m_id == schema::TableId::NcsNb && !m_base.DictFolder().isEmpty()) {
            const NativePath own =
                m_base.DictFolder().file(QStringLiteral("DOP\\Ukrup\\") + QFileInfo(path.str()).fileName());
            if (QFileInfo(own.str()).isFile())
                templ = own;
        }
        // The first place that yields a path wins, and a dictionaries place is skipped when that
        // folder is not set. Whether the file exists is tested later, in CopyTemplate.
        for (const schema::Place& p : schema::table(m_id).alsoAt) {
            if (!templ.isEmpty())
                break;
            if (p.location == schema::Location::Program)
                templ = OpenBase::TemplateFile(m_id);
            else if (p.location == schema::Location::Dictionaries && !m_base.DictFolder().isEmpty())
                templ = m_base.DictFolder().file(p.path);
        }
        if (!CopyTemplate(templ, path, caption))
            return nullptr;
    }
    // The first attempt suppresses the error message; only if it fails is the open repeated with
    // the caption.
    if (dbf::Table* t = open())
        return t;
    OpenBase::Options options;
    options.index = PositionTag(m_id);
    options.description = caption;
    return m_base.Open({m_id, 0}, options); // shows why
}

bool SideTable::AddFields(const QList<std::pair<QByteArray, int>>& fields) const
{
    dbf::Table* t = Find();
    if (!t)
        return false;
    QList<std::pair<QByteArray, int>> missing;
    for (const auto& f : fields)
        if (!t->FindField(QLatin1String(f.first)))
            missing.append(f);
    if (missing.isEmpty())
        return true;
    // The path is taken before Close, because t must not be used afterwards.
    const QString file = t->FilePath();
    m_base.Close({m_id, 0});
    bool ok = true;
    {
        dbf::Table table;
        table.SetDatabaseName(QFileInfo(file).absolutePath());
        table.SetTableName(QFileInfo(file).fileName());
        for (const auto& [name, width] : missing)
            if (!(ok = WSQL().AddField(table, QString::fromLatin1(name), QString::number(width), 1)))
                break;
    }
    // The block above has already released its private table. open() stands first in the condition
    // so that the table is reopened even when adding a field failed.
    return open() != nullptr && ok;
}

PositionRange::PositionRange(dbf::Table& table, const QString& tag, const QList<QByteArray>& parts)
    : m_table(table), m_saved(table.IndexName())
{
    if (m_saved != tag)
        m_table.SetIndexName(tag);
    // The same parts serve as both ends, so only rows with exactly this key remain. The caller's
    // index name was saved before the switch, and the table must outlive this object.
    m_table.SetRange(parts, parts);
}

PositionRange::~PositionRange()
{
    // The range is cancelled before the saved index returns. Errors are swallowed because an
    // exception leaving a destructor would end the program.
    try {
        m_table.CancelRange();
        if (m_table.IndexName() != m_saved)
            m_table.SetIndexName(m_saved);
    } catch (const dbf::DbfError&) {
    }
}

bool CopyTemplate(const NativePath& templ, const NativePath& target, const QString& caption)
{
    if (templ.isEmpty() || !QFileInfo(templ.str()).isFile()) {
        showTaskModalBox(QStringLiteral("Не найден шаблон %1!").arg(templ.str()), caption);
        return false;
    }
    const QFileInfo to(target.str());
    bool copied = QDir().mkpath(to.absolutePath());
    // The random suffix, padded to eight hex digits, keeps copies apart: a.dbf may become
    // .a.dbf.0000beef.tmp in the target's folder.
    const QString temp = to.absolutePath() + QStringLiteral("/.%1.%2.tmp")
                                                 .arg(to.fileName())
                                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    copied = copied && QFile::copy(templ.str(), temp);
    if (copied) {
        try {
            // QFile::copy carries over the template's permissions, so a read-only template would
            // give a read-only table.
            WDbfFile().ClearReadOnly(temp);
            dbf::replaceTable(temp, target.str(), false);
        } catch (const dbf::DbfError&) {
            copied = false;
        }
    }
    if (!copied) {
        QFile::remove(temp);
        showTaskModalBox(QStringLiteral("Ошибка при копировании файла: %1!").arg(templ.str()), caption);
    }
    return copied;
}

} // namespace attributes
