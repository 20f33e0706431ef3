/*
 * Edits a unit table in place, with a backup copy beside it to go back to. OpenTable copies the
 * file, opens it and has read() build m_rows, the record numbers of the shown rows in byte order
 * of their names. A row index is a position in m_rows, so it goes stale when a commit or a delete
 * runs read() again. Row lookups move the one cursor of m_table, even in const methods. Accept,
 * Cancel and Close start with purge(), which closes the table before the file is packed or
 * replaced.
 */
#include "tabletools/TEditParamOldTable.h"

#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <set>

const QString TEditParamOldTable::kPlaceholder = QStringLiteral("<введите значение...>");

namespace {

// Compares as unsigned because char may be signed: code 0x80 would then count as -128 and sort
// before 'A' (65), while here it is 128 and sorts after it.
bool byteLess(const QByteArray& a, const QByteArray& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

QByteArray trimmedRight(QByteArray bytes)
{
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return bytes;
}

// The file's bytes into a new file renamed over the target.
void copyWhole(const QString& from, const QString& to)
{
    QFile in(from);
    QSaveFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        throw ELocException(QStringLiteral("Ошибка при копировании файла: ") + from);
    const QByteArray bytes = in.readAll();
    if (out.write(bytes) != bytes.size() || !out.commit())
        throw ELocException(QStringLiteral("Ошибка при копировании файла: ") + from);
}

} // namespace

TEditParamOldTable::TEditParamOldTable() = default;

TEditParamOldTable::~TEditParamOldTable()
{
    closeTable();
}

void TEditParamOldTable::OpenTable(const QString& path)
{
    m_path = path;
    m_noCorrespondence = QFileInfo(path).fileName().contains(u'_');
    const QFileInfo info(path);
    m_backupPath = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".~db");
    closeTable();
    copyWhole(path, m_backupPath);
    m_modified = false;
    open();
}

void TEditParamOldTable::open()
{
    auto t = std::make_unique<dbf::Table>();
    t->SetTableName(m_path);
    t->Open();
    // The table goes into m_table only after this check, so a throw here leaves the object closed.
    if (!t->FindField("KEI") || (!t->FindField("ED_IZ") && !t->FindField("ED_IZ_W")))
        throw ELocException(QStringLiteral("Не могу открыть таблицу"));
    m_windowsText = t->FindField("ED_IZ_W") != nullptr;
    m_nameField = m_windowsText ? QStringLiteral("ED_IZ_W") : QStringLiteral("ED_IZ");
    m_cootField = m_windowsText ? QStringLiteral("ED_COOT_W") : QStringLiteral("ED_COOT");
    m_keyWidth = t->FieldByName("KEI").Def().width;
    m_nameWidth = t->FieldByName(m_nameField).Def().width;
    m_table = std::move(t);
    read();
}

void TEditParamOldTable::closeTable()
{
    if (m_table)
        m_table->Close();
    m_table.reset();
    // With no rows Count() is 0, so the row accessors return before they touch the null m_table.
    m_rows.clear();
}

QString TEditParamOldTable::readName(dbf::Table& t) const
{
    const QByteArray bytes = t.FieldByName(m_nameField).AsString();
    return (m_windowsText ? CodePage::fromAnsi(bytes) : CodePage::fromOem(bytes)).trimmed();
}

QByteArray TEditParamOldTable::stored(const QString& text) const
{
    return m_windowsText ? CodePage::toAnsi(text) : CodePage::toOem(text);
}

void TEditParamOldTable::read()
{
    dbf::Table& t = *m_table;
    struct Entry {
        QByteArray name;
        quint32 recNo;
        QByteArray key;
        bool shown;
    };
    std::vector<Entry> all;
    const bool coot = !m_noCorrespondence && t.FindField(m_cootField);
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray name = trimmedRight(t.FieldByName(m_nameField).AsString());
        const bool hasCoot = coot && !trimmedRight(t.FieldByName(m_cootField).AsString()).isEmpty();
        // A nameless record is still shown when its correspondence text is filled.
        all.push_back({name, t.RecNo(), t.FieldByName("KEI").AsString(), !name.isEmpty() || hasCoot});
    }
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return byteLess(a.name, b.name); });
    m_baseKey.clear();
    // The base key comes from all records, hidden ones too; an empty name sorts first, so a
    // nameless record can supply it. A short key is padded after its first character: "A" at width
    // 2 becomes "A ".
    if (!all.empty()) {
        QByteArray key = all.front().key;
        if (key.size() < m_keyWidth)
            key.insert(1, QByteArray(m_keyWidth - key.size(), ' '));
        m_baseKey = key;
    }
    m_rows.clear();
    for (const Entry& e : all) {
        if (e.shown)
            m_rows.push_back(e.recNo);
    }
}

QString TEditParamOldTable::Name(int row) const
{
    if (row < 0 || row >= Count())
        return {};
    m_table->GotoBookmark(dbf::Bookmark{m_rows[size_t(row)]});
    return readName(*m_table);
}

QString TEditParamOldTable::Correspondence(int row) const
{
    if (row < 0 || row >= Count() || m_noCorrespondence || !m_table->FindField(m_cootField))
        return {};
    m_table->GotoBookmark(dbf::Bookmark{m_rows[size_t(row)]});
    const QByteArray bytes = m_table->FieldByName(m_cootField).AsString();
    return (m_windowsText ? CodePage::fromAnsi(bytes) : CodePage::fromOem(bytes)).trimmed();
}

QByteArray TEditParamOldTable::Key(int row) const
{
    if (row < 0 || row >= Count())
        return {};
    m_table->GotoBookmark(dbf::Bookmark{m_rows[size_t(row)]});
    return m_table->FieldByName("KEI").AsString();
}

QByteArray TEditParamOldTable::FindFreeKey() const
{
    std::set<QByteArray> used;
    dbf::Table& t = *m_table;
    for (t.First(); !t.Eof(); t.Next())
        used.insert(t.FieldByName("KEI").AsString().leftJustified(m_keyWidth, ' '));
    // A candidate of blanks only is refused, because purge() deletes records whose key is blank.
    const auto free = [&](const QByteArray& candidate) {
        return !candidate.trimmed().isEmpty() && !used.count(candidate);
    };
    // An empty table has an empty base key, which becomes spaces (code 32), so at width 1 the
    // search starts at 33.
    const QByteArray base = m_baseKey.leftJustified(m_keyWidth, ' ');
    if (m_keyWidth == 1) {
        for (int c = static_cast<unsigned char>(base.at(0)) + 1; c <= 254; ++c) {
            const QByteArray candidate(1, char(c));
            if (free(candidate))
                return candidate;
        }
        return {};
    }
    if (m_keyWidth != 2)
        return {};
    int first = static_cast<unsigned char>(base.at(0));
    // Base "A " is 65, 32, so the first candidate is 65, 33 ("A!"). After 65, 254 the first code
    // goes to 66 and the second starts again at 17.
    int second = static_cast<unsigned char>(base.at(1)) + 1;
    for (; first <= 254; ++first, second = 17) {
        if (first == 33)
            continue;
        for (; second <= 254; ++second) {
            QByteArray candidate(2, char(first));
            candidate[1] = char(second);
            if (byteLess(base, candidate) && free(candidate))
                return candidate;
        }
    }
    return {};
}

bool TEditParamOldTable::write(const std::function<void()>& writes)
{
    if (!m_run) {
        writes();
        return true;
    }
    if (m_run(writes))
        return true;
    // The handle may hold an edit or a cursor the put back file no longer has.
    closeTable();
    open();
    return false;
}

TEditParamOldTable::Commit TEditParamOldTable::CommitName(int row, const QString& text, int* written)
{
    const QString name = text.trimmed();
    const bool adding = row < 0 || row >= Count();
    // Tested before the scan below, which would find the row's own record and answer Duplicate.
    if (!adding && name == Name(row))
        return Commit::Unchanged;
    dbf::Table& t = *m_table;
    const QByteArray bytes = stored(name);
    // Compares stored bytes over all records, hidden ones too, so an empty text is a Duplicate
    // when a nameless record exists.
    for (t.First(); !t.Eof(); t.Next()) {
        if (trimmedRight(t.FieldByName(m_nameField).AsString()) == trimmedRight(bytes))
            return Commit::Duplicate;
    }
    QByteArray key;
    if (adding) {
        key = FindFreeKey();
        if (key.isEmpty())
            return Commit::NoFreeKey;
    }
    quint32 recNo = 0;
    const bool done = write([&] {
        if (adding) {
            t.Append();
            t.FieldByName("KEI").SetAsString(CodePage::toOem(CodePage::fromOem(key)));
        } else {
            t.GotoBookmark(dbf::Bookmark{m_rows[size_t(row)]});
            t.Edit();
        }
        t.FieldByName(m_nameField).SetAsString(bytes);
        if (!m_noCorrespondence && t.FindField(m_cootField))
            t.FieldByName(m_cootField).SetAsString(stored(name.toUpper()));
        t.Post();
        // Kept because read() sorts the rows again; the record number is what finds the record in
        // its new place.
        recNo = t.RecNo();
    });
    if (!done)
        return Commit::Failed;
    m_modified = true;
    read();
    if (written) {
        // -1 when the record does not pass the filter of read(), as with an empty name and no
        // correspondence text.
        const auto at = std::find(m_rows.begin(), m_rows.end(), recNo);
        *written = at == m_rows.end() ? -1 : int(at - m_rows.begin());
    }
    return Commit::Written;
}

bool TEditParamOldTable::DeleteRow(int row)
{
    if (row < 0 || row >= Count())
        return true;
    if (!write([&] {
            m_table->GotoBookmark(dbf::Bookmark{m_rows[size_t(row)]});
            m_table->Delete();
        }))
        return false;
    m_modified = true;
    read();
    return true;
}

// Linear scan that relies on the byte order of m_rows: with rows "kg" and "m", "l" gives row 1.
// When every name is smaller the last row is the answer, and an empty list gives -1.
int TEditParamOldTable::Nearest(const QString& text) const
{
    const QByteArray wanted = stored(text);
    for (int row = 0; row < Count(); ++row) {
        m_table->GotoBookmark(dbf::Bookmark{m_rows[size_t(row)]});
        if (!byteLess(trimmedRight(m_table->FieldByName(m_nameField).AsString()), wanted))
            return row;
    }
    return Count() - 1;
}

void TEditParamOldTable::purge()
{
    dbf::Table& t = *m_table;
    // Cut to the field width, so that a field too narrow for the whole phrase still matches: width
    // 8 looks for "<введите".
    const QByteArray placeholder = trimmedRight(stored(kPlaceholder.left(std::max(1, m_nameWidth))));
    // A deletion moves the cursor to the record that followed.
    t.First();
    while (!t.Eof()) {
        const QByteArray name = trimmedRight(t.FieldByName(m_nameField).AsString());
        if (name.isEmpty() || name == placeholder || t.FieldByName("KEI").AsString().trimmed().isEmpty())
            t.Delete();
        else
            t.Next();
    }
    closeTable();
}

void TEditParamOldTable::packIfDeleted()
{
    // A failed pack leaves the table as it was, unpacked, without a word.
    write([&] {
        try {
            if (dbf::hasDeletedRecords(m_path))
                dbf::packTable(m_path);
        } catch (const dbf::DbfError&) {
            // With a runner the failure is passed on as EAbort, so that the runner can report it
            // to write(); without one it ends here.
            if (m_run)
                throw EAbort();
        }
    });
}

void TEditParamOldTable::restoreBackup()
{
    const QString work = dbf::temporaryPathBeside(m_path);
    copyWhole(m_backupPath, work);
    try {
        dbf::replaceTable(work, m_path, true);
    } catch (...) {
        QFile::remove(work);
        throw;
    }
}

bool TEditParamOldTable::Accept()
{
    if (!write([&] { purge(); }))
        return false;
    packIfDeleted();
    // Makes a new backup of the accepted state, so a later Cancel goes back to this point, and
    // clears m_modified.
    OpenTable(m_path);
    return true;
}

bool TEditParamOldTable::Cancel()
{
    if (!write([&] {
            // Its deletions are overwritten by the backup; it is needed here because it closes the
            // table before the file is replaced.
            purge();
            restoreBackup();
        }))
        return false;
    OpenTable(m_path);
    return true;
}

bool TEditParamOldTable::Close(bool save)
{
    if (!m_table)
        return true;
    // An unmodified table takes this path even without save: there is nothing to undo, so purge
    // and pack are enough.
    if (save || !m_modified) {
        if (!write([&] { purge(); }))
            return false;
        packIfDeleted();
    } else if (!write([&] {
                   purge();
                   restoreBackup();
               })) {
        return false;
    }
    // A pack that failed under a runner has made write() open the table again.
    closeTable();
    // Reached only after success; on failure the backup must remain for the next try.
    QFile::remove(m_backupPath);
    m_modified = false;
    return true;
}
