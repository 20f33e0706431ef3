/*
 * Edits a unit table in a private working copy that m_backup manages; the table file itself is
 * written by writeBack() alone, called from Save and Close. load() reads the whole copy into
 * memory: m_names by record number, m_rows and m_rowKeys by row, and the used keys into m_keys.
 * These lists stand for the copy between reloads, so a write must update them or be followed by
 * load(). Work on the copy as a file (pack, sort, save, undo) first closes it, then opens and
 * loads it again.
 */
#include "tabletools/TEditParamTable.h"

#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A failed pack is silent: the copy keeps its deleted records. A copy
// without any is left as it is.
void packQuietly(const QString& path)
{
    try {
        if (dbf::hasDeletedRecords(path))
            dbf::packTable(path);
    } catch (const dbf::DbfError&) {
    }
}

} // namespace

const QString TEditParamTable::kSentinel = QStringLiteral("~~~~~tMP~TExT~~~");
const QString TEditParamTable::kPlaceholder = QStringLiteral("<введите значение...>");

TEditParamTable::TEditParamTable() = default;

TEditParamTable::~TEditParamTable()
{
    if (m_table)
        m_table->Close();
}

void TEditParamTable::OpenTable(const QString& path)
{
    m_path = path;
    m_noCorrespondence = QFileInfo(path).fileName().contains(u'_');
    m_backup = std::make_unique<TBackUp>(path);
    m_backup->MakeCopy();
    // Packed before it is opened, so that record numbers run without gaps; m_names is indexed by
    // record number - 1.
    packQuietly(m_backup->GetFileName());
    openWorkCopy();
    load();
}

void TEditParamTable::openWorkCopy()
{
    auto t = std::make_unique<dbf::Table>();
    t->SetTableName(m_backup->GetFileName());
    t->SetExclusive(true);
    try {
        t->Open();
    } catch (const dbf::DbfError&) {
        throw ELocException(QStringLiteral("Ошибка при открытии таблицы"));
    }
    if (!t->FindField("KEI") || (!t->FindField("ED_IZ") && !t->FindField("ED_IZ_W")))
        throw ELocException(QStringLiteral("Ошибка при открытии таблицы"));
    m_windowsText = t->FindField("ED_IZ_W") != nullptr;
    m_nameField = m_windowsText ? QStringLiteral("ED_IZ_W") : QStringLiteral("ED_IZ");
    m_cootField = m_windowsText ? QStringLiteral("ED_COOT_W") : QStringLiteral("ED_COOT");
    m_table = std::move(t);
}

void TEditParamTable::closeWorkCopy()
{
    if (m_table)
        m_table->Close();
    m_table.reset();
}

QString TEditParamTable::readName(dbf::Table& t) const
{
    const QByteArray stored = t.FieldByName(m_nameField).AsString();
    return (m_windowsText ? CodePage::fromAnsi(stored) : CodePage::fromOem(stored)).trimmed();
}

// Only sets fields: the record must already be in Edit or Append, and the caller posts it.
void TEditParamTable::writeName(dbf::Table& t, const QString& name) const
{
    const auto stored = [this](const QString& text) {
        return m_windowsText ? CodePage::toAnsi(text) : CodePage::toOem(text);
    };
    if (!m_noCorrespondence && t.FindField(m_cootField))
        t.FieldByName(m_cootField).SetAsString(stored(name.toUpper()));
    t.FieldByName(m_nameField).SetAsString(stored(name));
}

void TEditParamTable::load()
{
    dbf::Table& t = *m_table;
    m_keyWidth = t.FieldByName("KEI").Def().width;
    m_nameWidth = t.FieldByName(m_nameField).Def().width;
    // Built anew at each load, so a key whose record is gone is no longer marked as used.
    m_keys = std::make_unique<TEdIzKei>(m_keyWidth == 2 ? 2 : 1);
    m_rows.clear();
    m_rowKeys.clear();
    m_names.clear();
    for (t.First(); !t.Eof(); t.Next()) {
        QByteArray key = t.FieldByName("KEI").AsString();
        // Keys are padded to the field width, "A" at width 2 to "A ", so RowOfKey finds only keys
        // padded the same way.
        if (key.size() < m_keyWidth)
            key += QByteArray(m_keyWidth - key.size(), ' ');
        m_keys->AddUsedKey(key);
        const QString name = readName(t);
        // Nameless records use up a key and a place in m_names but are no rows: with names "kg",
        // "", "m" m_rows is {1, 3}, and row 1 finds its name at m_names[2].
        m_names << name;
        if (!name.isEmpty()) {
            m_rows.push_back(t.RecNo());
            m_rowKeys.push_back(key);
        }
    }
}

QByteArray TEditParamTable::Key(int row) const
{
    return row >= 0 && row < Count() ? m_rowKeys[size_t(row)] : QByteArray();
}

int TEditParamTable::RowOfKey(const QByteArray& key) const
{
    const auto it = std::find(m_rowKeys.begin(), m_rowKeys.end(), key);
    return it == m_rowKeys.end() || key.isEmpty() ? -1 : int(it - m_rowKeys.begin());
}

QString TEditParamTable::Name(int row) const
{
    return row >= 0 && row < Count() ? m_names.value(int(m_rows[size_t(row)]) - 1) : QString();
}

TEditParamTable::Commit TEditParamTable::CommitName(int row, const QString& text, int* written)
{
    const QString name = text.trimmed();
    const bool adding = row < 0 || row >= Count();
    if (name.isEmpty() || name == kPlaceholder || (!adding && name == Name(row)))
        return Commit::Unchanged;
    QStringList others = m_names;
    if (!adding)
        others[int(m_rows[size_t(row)]) - 1] = kSentinel;
    // Nameless records cannot match here, since an empty name has returned above.
    if (others.contains(name))
        return Commit::Duplicate;
    dbf::Table& t = *m_table;
    if (adding) {
        QByteArray key;
        try {
            // Asked for before Append(), so running out of keys leaves no half-made record behind.
            key = m_keys->NextKey();
        } catch (const ELocException&) {
            return Commit::NoFreeKey;
        }
        t.Append();
        t.FieldByName("KEI").SetAsString(key);
        writeName(t, name);
        t.Post();
        // Append adds the record after the last one, so adding to the ends of the lists keeps the
        // number - 1 rule; the new row is the last, not sorted in.
        m_names << name;
        m_rows.push_back(t.RecNo());
        m_rowKeys.push_back(key);
        if (written)
            *written = Count() - 1;
    } else {
        t.GotoBookmark(dbf::Bookmark{m_rows[size_t(row)]});
        t.Edit();
        writeName(t, name);
        t.Post();
        m_names[int(m_rows[size_t(row)]) - 1] = name;
        if (written)
            *written = row;
    }
    m_modified = true;
    return Commit::Written;
}

void TEditParamTable::DeleteRows(std::vector<int> rows)
{
    // Sorted and without repeats, so that a row given twice is deleted once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return;
    dbf::Table& t = *m_table;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < 0 || *it >= Count())
            continue;
        t.GotoBookmark(dbf::Bookmark{m_rows[size_t(*it)]});
        t.Delete();
        m_modified = true;
    }
    // The copy packed and read again: record numbers run from 1 again.
    closeWorkCopy();
    packQuietly(m_backup->GetFileName());
    openWorkCopy();
    load();
}

// Needs the working copy closed, as both callers do, so that the file read here is complete.
bool TEditParamTable::writeBack()
{
    const QString work = m_backup->GetFileName();
    const auto writes = [&] {
        const QString temp = dbf::temporaryPathBeside(m_path);
        QFile in(work);
        if (!in.open(QIODevice::ReadOnly))
            throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Не удалось прочитать файл: ") + work);
        const QByteArray bytes = in.readAll();
        QString error;
        {
            auto out = dbf::fileSystem().open(temp, dbf::OpenMode::CreateNew, &error);
            if (!out || !out->write(0, bytes.constData(), bytes.size())) {
                // The handle is closed before the file is removed; Windows may refuse to delete a
                // file that is still open.
                out.reset();
                dbf::fileSystem().remove(temp);
                throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Не удалось записать файл: ") + temp);
            }
        }
        try {
            dbf::replaceTable(temp, m_path, true);
        } catch (...) {
            dbf::fileSystem().remove(temp);
            throw;
        }
    };
    // A failure comes back as false with a runner and as an exception without one; Save handles
    // both.
    if (m_run)
        return m_run(writes);
    writes();
    return true;
}

bool TEditParamTable::Save()
{
    closeWorkCopy();
    packQuietly(m_backup->GetFileName());
    bool done = false;
    // Without a runner the exception goes on to the caller, but the copy is opened again first so
    // that editing can continue.
    try {
        done = writeBack();
    } catch (...) {
        openWorkCopy();
        load();
        throw;
    }
    openWorkCopy();
    load();
    // After a failed write the changes are still only in the copy, so they stay marked as
    // modified.
    if (done)
        m_modified = false;
    return done;
}

void TEditParamTable::Undo()
{
    closeWorkCopy();
    try {
        m_backup->Restore();
    } catch (...) {
        openWorkCopy();
        load();
        throw;
    }
    openWorkCopy();
    load();
    m_modified = false;
}

// Rebuilds the copy as a new file: all records are read into memory, sorted, and appended to an
// empty table with the same fields, which then replaces the copy.
void TEditParamTable::Sort()
{
    closeWorkCopy();
    const QString work = m_backup->GetFileName();
    const QString sorted = dbf::temporaryPathBeside(work);
    try {
        packQuietly(work);
        {
            dbf::Table source;
            source.SetTableName(work);
            source.Open();
            dbf::createTable(sorted, source.FieldDefs());
            struct Record {
                QByteArray name;
                QList<QByteArray> fields;
            };
            std::vector<Record> records;
            for (source.First(); !source.Eof(); source.Next()) {
                Record r;
                r.name = source.FieldByName(m_nameField).AsString();
                // Fields are carried as bytes by index, which fits because the target was created
                // from the source's FieldDefs().
                for (int i = 0; i < source.FieldCount(); ++i)
                    r.fields << source.Fields(i)->AsString();
                records.push_back(std::move(r));
            }
            source.Close();
            std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
                return std::lexicographical_compare(
                    a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                    [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
            });
            dbf::Table target;
            target.SetTableName(sorted);
            target.SetExclusive(true);
            target.Open();
            for (const Record& r : records) {
                target.Append();
                for (int i = 0; i < r.fields.size(); ++i)
                    target.Fields(i)->SetAsString(r.fields[i]);
                target.Post();
            }
            // Both tables are closed before the copy is replaced.
            target.Close();
        }
        dbf::replaceTable(sorted, work, false);
    } catch (...) {
        QFile::remove(sorted);
        openWorkCopy();
        load();
        throw;
    }
    openWorkCopy();
    load();
    // The new record order is a change too: it reaches the file only through a save.
    m_modified = true;
}

bool TEditParamTable::Close(bool save)
{
    if (!m_backup)
        return true;
    closeWorkCopy();
    packQuietly(m_backup->GetFileName());
    // The copy holds the unsaved changes, so on failure it is kept and opened again for further
    // editing.
    if (save && !writeBack()) {
        openWorkCopy();
        load();
        return false;
    }
    m_backup->DeleteTemp();
    m_backup.reset();
    return true;
}

bool TEditParamTable::Matches(const QString& name, const QString& text, bool wholeWord, bool matchCase)
{
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (wholeWord)
        return name.compare(text, cs) == 0;
    // An empty text is part of every name and matches them all.
    return name.contains(text, cs);
}

// To go on from a hit at row 4 pass 5; a negative start counts as 0.
int TEditParamTable::Find(const QString& text, bool wholeWord, bool matchCase, int from) const
{
    for (int row = std::max(from, 0); row < Count(); ++row) {
        if (Matches(Name(row), text, wholeWord, matchCase))
            return row;
    }
    return -1;
}
