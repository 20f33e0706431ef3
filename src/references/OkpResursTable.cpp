/*
 * Edits the base's RESURSY0.DBF through a private working copy, so the base changes only on Save
 * or a re-sort. Prepare locates the files, loads the units and lets Cancel make the first copy;
 * the add, store and delete methods then change that copy and set m_changed. Save cleans a second
 * copy and swaps it into the base inside one command, while Cancel throws the edits away and
 * copies afresh. Rows are addressed by record number, and reload rebuilds the norm list after
 * changes that can affect it. Apart from this, OkpResursClosing rewrites the base's table in index
 * order once it has been marked as edited.
 */
#include "references/OkpResursTable.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <set>
#include <system_error>

namespace {

const QString kTag = QStringLiteral("TSTPO_IND");
const QString kTagExpression = QStringLiteral("TIP+SBOR+TABL+POZ+KOD_OKP");

// Failure is thrown as a DbfError, so callers handle it together with the table errors.
QByteArray readAll(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Не удалось прочитать файл: ") + path);
    return in.readAll();
}

// Adds the tag unless an index of that name, in any letter case, is there already. The working
// copy is made from the DBF file alone, so its tag cannot be taken for granted.
void withTag(dbf::Table& t)
{
    bool has = false;
    for (const dbf::IndexDef& d : t.IndexDefs())
        has = has || d.name.compare(kTag, Qt::CaseInsensitive) == 0;
    if (!has)
        t.AddIndex(kTag, kTagExpression);
}

// Code and quantity map to the readable columns OKP_ and RASH_, not to their packed twins KOD_OKP
// and RASH, which StoreCell writes separately. A value outside the enum falls back to NAIM.
const char* field(OkpResursTable::Column c)
{
    switch (c) {
    case OkpResursTable::Column::Kod:
        return "OKP_";
    case OkpResursTable::Column::Naim:
        return "NAIM";
    case OkpResursTable::Column::EdIzm:
        return "ED_IZ";
    case OkpResursTable::Column::Rash:
        return "RASH_";
    }
    return "NAIM";
}

} // namespace

QString OkpResursTable::Norm::Text() const
{
    return CodePage::fromOem(norm);
}

OkpResursTable::OkpResursTable(const TCommonDLL& dll, QChar baseKind) : m_dll(dll), m_kind(baseKind) {}

OkpResursTable::~OkpResursTable()
{
    // The destructor body runs before the members go, so the table is closed while m_dir still
    // exists.
    closeWork();
}

bool OkpResursTable::Prepare(const QString& baseFolder, const QString& dopFolder)
{
    m_path = QDir(baseFolder).filePath(QStringLiteral("RESURSY0.DBF"));
    // The directory is scanned for the name as it is really spelled, which matters where file
    // names are case-sensitive. With no match the upper-case path stays, and the copy in Cancel
    // then fails.
    for (const QString& name : QDir(baseFolder).entryList(QDir::Files))
        if (name.compare(QStringLiteral("RESURSY0.DBF"), Qt::CaseInsensitive) == 0)
            m_path = QDir(baseFolder).filePath(name);
    m_units0 = QDir(dopFolder).filePath(QStringLiteral("EI2.DBF"));
    for (const QString& name : QDir(dopFolder).entryList(QDir::Files))
        if (name.compare(QStringLiteral("EI2.DBF"), Qt::CaseInsensitive) == 0)
            m_units0 = QDir(dopFolder).filePath(name);
    m_workPath = m_dir.filePath(QStringLiteral("resursy0.dbf"));

    m_units.clear();
    m_unitCodes.clear();
    try {
        dbf::Table units;
        units.SetTableName(m_units0);
        units.Open();
        for (units.First(); !units.Eof(); units.Next()) {
            const QByteArray name = units.FieldByName("ED_IZ").AsString();
            // A nameless unit is skipped in both lists: m_units and m_unitCodes must stay
            // parallel, as one index is used for both.
            if (name.trimmed().isEmpty())
                continue;
            m_units << CodePage::fromOem(name);
            m_unitCodes << units.FieldByName("KEI").AsString();
        }
    } catch (const dbf::DbfError&) {
        // no units: FindUnit gives 0 and KEI stays empty
    }
    // Makes the first working copy. m_work stays null when the table could not be copied or
    // opened, and that is what the result reports.
    Cancel();
    return m_work != nullptr;
}

bool OkpResursTable::openWork()
{
    closeWork();
    try {
        auto t = std::make_unique<dbf::Table>();
        t->SetTableName(m_workPath);
        t->SetExclusive(true);
        t->Open();
        withTag(*t);
        // Handed over only once the table is open and has its tag, so a failure above leaves
        // m_work null.
        m_work = std::move(t);
    } catch (const dbf::DbfError&) {
        return false;
    }
    reload();
    return true;
}

void OkpResursTable::closeWork()
{
    if (m_work) {
        m_work->Close();
        m_work.reset();
    }
}

// Lists each distinct norm once, in tag order, by walking the whole table. It moves the current
// row, so callers must fetch a record number before calling it or go to their row again after it.
void OkpResursTable::reload()
{
    m_norms.clear();
    if (!m_work)
        return;
    std::set<QByteArray> seen;
    dbf::Table& t = *m_work;
    t.SetIndexName(kTag);
    for (t.First(); !t.Eof(); t.Next()) {
        Norm n{t.FieldByName("NORM").AsString(), t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
               t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()};
        // The zero bytes keep the parts apart: without them "1" + "23" and "12" + "3" would give
        // the same key and one norm would be lost.
        QByteArray key = n.tip + '\0' + n.sbor + '\0' + n.tabl + '\0' + n.poz + '\0' + n.norm;
        if (seen.insert(key).second)
            m_norms << n;
    }
    // With the tag cleared, later walks such as the one in Rows follow record order.
    t.SetIndexName(QString());
}

// Record numbers hold while rows are only added or marked deleted. Packing renumbers them, so
// after CleanUp, Cancel or a successful Save they have to be taken anew from Rows.
bool OkpResursTable::go(quint32 recNo)
{
    return m_work && m_work->GotoBookmark(dbf::Bookmark{recNo});
}

// Gives 0 both for the first unit and for an unknown name, so the result does not tell whether
// there was a match. With no units loaded even 0 is no valid index, and callers check for an empty
// list first.
int OkpResursTable::FindUnit(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (int i = 0; i < m_units.size(); ++i)
        if (m_units[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

// The typed text is raised to upper case and turned into OEM bytes, the form the norms are held
// in. An empty text in prefix mode matches the first norm; no match gives -1.
int OkpResursTable::FindNorm(const QString& text, bool prefix) const
{
    const QByteArray wanted = CodePage::toOem(text.toUpper());
    for (int i = 0; i < m_norms.size(); ++i) {
        const QByteArray& n = m_norms[i].norm;
        if (prefix ? n.startsWith(wanted) : n == wanted.trimmed())
            return i;
    }
    return -1;
}

// Scans all records and leaves the table at its end, so each row must be reached through go before
// it is read.
QList<quint32> OkpResursTable::Rows(const QByteArray& norm)
{
    QList<quint32> rows;
    if (!m_work)
        return rows;
    dbf::Table& t = *m_work;
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("NORM").Bytes() == norm)
            rows << t.RecNo();
    return rows;
}

QString OkpResursTable::Text(quint32 recNo, Column column)
{
    return go(recNo) ? CodePage::fromOem(m_work->FieldByName(field(column)).Bytes()) : QString();
}

// For example "12345" becomes "12345000000000" before packing, and "123456789012" is first cut to
// "1234567890", giving "12345678900000".
QByteArray OkpResursTable::packedOkp(const QString& digits) const
{
    // Ten digits filled with "0" to fourteen, as product-code keys are stored.
    return m_dll.Upacks_u(digits.left(10).leftJustified(14, u'0').toLatin1());
}

// Looks the product name up by a full scan of OKP0000.DBF. The leading "#" marks a name that was
// looked up and is stripped by cleanRows; a code not found, or a table that cannot be read, gives
// the placeholder.
QString OkpResursTable::okpName(const QString& digits) const
{
    try {
        dbf::Table okp;
        okp.SetTableName(QFileInfo(m_path).dir().filePath(QStringLiteral("OKP0000.DBF")));
        for (const QString& name : QFileInfo(m_path).dir().entryList(QDir::Files))
            if (name.compare(QStringLiteral("OKP0000.DBF"), Qt::CaseInsensitive) == 0)
                okp.SetTableName(QFileInfo(m_path).dir().filePath(name));
        okp.Open();
        // Cut to the field's size, as a longer key could never equal the stored bytes.
        const QByteArray key = packedOkp(digits).left(okp.FieldByName("KOD_OKP").Size());
        for (okp.First(); !okp.Eof(); okp.Next())
            if (okp.FieldByName("KOD_OKP").Bytes() == key)
                return QStringLiteral("#") + CodePage::fromOem(okp.FieldByName("NAIM").Bytes()).trimmed();
    } catch (const dbf::DbfError&) {
    }
    return Placeholder();
}

// Needs m_work open and does not reload; AddList checks the first and does the second once for the
// whole list.
void OkpResursTable::appendItem(const QString& normCode, const Item& item)
{
    dbf::Table& t = *m_work;
    ClGetKod::Parts parts;
    ClGetKod(m_dll, QString(m_kind)).SplitKod(normCode, m_kind.toLatin1(), false, parts);
    const int width = t.FieldByName("OKP_").Size();
    const int unit = FindUnit(item.edIzm);
    t.Append();
    t.FieldByName("NORM").SetAsText(normCode);
    t.FieldByName("NAIM").SetAsText(okpName(item.kod));
    t.FieldByName("TIP").SetAsString(parts.tip);
    t.FieldByName("SBOR").SetAsString(parts.sbor);
    t.FieldByName("TABL").SetAsString(parts.tabl);
    t.FieldByName("POZ").SetAsString(parts.poz);
    t.FieldByName("KOD_OKP").SetAsString(packedOkp(item.kod));
    // Filled or cut to the exact column width, the same form AddList compares: at a width of 10,
    // "1234" is stored as "1234000000".
    t.FieldByName("OKP_").SetAsText(item.kod.leftJustified(width, u'0', true));
    t.FieldByName("ED_IZ").SetAsText(item.edIzm);
    // Without loaded units the index 0 from FindUnit points at nothing, so KEI is left unset.
    if (!m_unitCodes.isEmpty())
        t.FieldByName("KEI").SetAsString(m_unitCodes[unit]);
    t.FieldByName("RASH").SetAsString(PackFieldText(m_dll, item.rash, 2 * t.FieldByName("RASH").Size()));
    t.FieldByName("RASH_").SetAsText(item.rash);
    t.Post();
    m_changed = true;
}

// Returns how many items were added. With normFound set, codes the norm already has are skipped;
// otherwise the list is added whole, repeats included.
int OkpResursTable::AddList(const QString& normCode, const QList<Item>& list, bool normFound)
{
    if (!m_work || list.isEmpty())
        return 0;
    const QByteArray norm = CodePage::toOem(normCode);
    const int width = m_work->FieldByName("OKP_").Size();
    std::set<QByteArray> have;
    if (normFound)
        for (quint32 rec : Rows(norm))
            if (go(rec))
                have.insert(m_work->FieldByName("OKP_").AsString());
    int added = 0;
    for (const Item& item : list) {
        const QByteArray plain = CodePage::toOem(item.kod.leftJustified(width, u'0', true));
        // The insert also records the new code, so a repeat inside the list is skipped too. Codes
        // are compared after filling: at a width of 10, "123" and "1230" both become "1230000000"
        // and count as one.
        if (normFound && !have.insert(plain).second)
            continue;
        appendItem(normCode, item);
        ++added;
    }
    reload();
    return added;
}

// Adds a row with no product code yet and returns its record number, or 0 with no table open. The
// norm's stored bytes are copied as they are, so Rows finds the new row under the same norm.
quint32 OkpResursTable::AddRow(const Norm& norm)
{
    if (!m_work)
        return 0;
    dbf::Table& t = *m_work;
    ClGetKod::Parts parts;
    ClGetKod(m_dll, QString(m_kind)).SplitKod(norm.Text(), m_kind.toLatin1(), false, parts);
    t.Append();
    t.FieldByName("NORM").SetAsString(norm.norm);
    t.FieldByName("NAIM").SetAsText(Placeholder());
    t.FieldByName("TIP").SetAsString(parts.tip);
    t.FieldByName("SBOR").SetAsString(parts.sbor);
    t.FieldByName("TABL").SetAsString(parts.tabl);
    t.FieldByName("POZ").SetAsString(parts.poz);
    t.Post();
    // Taken before reload, which moves the current row.
    const quint32 rec = t.RecNo();
    m_changed = true;
    reload();
    return rec;
}

// Writes only the norm text and the placeholder name. TIP, SBOR, TABL and POZ are not derived
// here, unlike in AddRow and appendItem.
void OkpResursTable::AddNorm(const QString& typed)
{
    if (!m_work)
        return;
    dbf::Table& t = *m_work;
    t.Append();
    t.FieldByName("NAIM").SetAsText(Placeholder());
    t.FieldByName("NORM").SetAsText(typed.toUpper());
    t.Post();
    m_changed = true;
    reload();
}

void OkpResursTable::DeleteRow(quint32 recNo)
{
    if (!go(recNo))
        return;
    m_work->Delete();
    m_changed = true;
    // Deleting a norm's last row must also take the norm off the list.
    reload();
}

// Writes the readable column and, for a code or a quantity, its packed twin in the same edit, so
// the two cannot drift apart. No reload is needed, as none of these columns is part of a norm. A
// unit change that must also set KEI goes through StoreUnit.
void OkpResursTable::StoreCell(quint32 recNo, Column column, const QString& value)
{
    if (!go(recNo))
        return;
    dbf::Table& t = *m_work;
    QString text = value;
    t.Edit();
    if (column == Column::Kod) {
        // A code is always stored with ten characters: "12345" becomes "1234500000", and anything
        // past the tenth is cut.
        text = value.leftJustified(10, u'0', true);
        t.FieldByName("KOD_OKP").SetAsString(packedOkp(text));
    } else if (column == Column::Rash) {
        if (text.isEmpty() || text == u" ")
            text = QStringLiteral("---");
        t.FieldByName("RASH").SetAsString(PackFieldText(m_dll, text, 2 * t.FieldByName("RASH").Size()));
    }
    t.FieldByName(field(column)).SetAsText(text);
    t.Post();
    m_changed = true;
}

// An empty entry stands for "л". A name not in the list is replaced by the first unit, since
// FindUnit gives 0, and ED_IZ and KEI are taken from the same index; with no units loaded the
// typed text is stored alone.
void OkpResursTable::StoreUnit(quint32 recNo, const QString& typed)
{
    if (!go(recNo))
        return;
    const QString text = typed.isEmpty() ? QStringLiteral("л") : typed;
    const int unit = FindUnit(text);
    dbf::Table& t = *m_work;
    t.Edit();
    t.FieldByName("ED_IZ").SetAsText(m_units.isEmpty() ? text : m_units[unit]);
    if (!m_unitCodes.isEmpty())
        t.FieldByName("KEI").SetAsString(m_unitCodes[unit]);
    t.Post();
    m_changed = true;
}

void OkpResursTable::CleanUp()
{
    if (!m_work)
        return;
    cleanRows(*m_work);
    // The pack works on the file by its path, so the table is closed first and reopened after;
    // openWork also rebuilds the norm list.
    closeWork();
    dbf::packTable(m_workPath);
    openWork();
}

// Drops rows whose name is empty, starts with a blank or starts with "<...", and strips one
// leading "#" from the rest: "#ABC" becomes "ABC". The loop header has no step because a deletion
// already moves on; a Next there would skip a record unseen.
void OkpResursTable::cleanRows(dbf::Table& t)
{
    const QByteArray hash = CodePage::toOem(u"#");
    for (t.First(); !t.Eof();) {
        const QByteArray name = t.FieldByName("NAIM").Bytes().toByteArray();
        if (name.isEmpty() || name.startsWith(' ') || name.startsWith("<...")) {
            t.Delete(); // the next record becomes current
            continue;
        }
        if (name.startsWith(hash)) {
            t.Edit();
            t.FieldByName("NAIM").SetAsString(name.mid(hash.size()));
            t.Post();
        }
        t.Next();
    }
}

bool OkpResursTable::Save(TForm1& form)
{
    // The clean-up goes to a copy of the working copy: until the command is
    // done the working copy keeps its placeholders and marks.
    const QString cleaned = m_dir.filePath(QStringLiteral("cleaned.dbf"));
    QByteArray bytes;
    try {
        // Closed so that the file is complete on disk before it is copied.
        closeWork();
        // QFile::copy refuses to overwrite, so a leftover from an earlier attempt has to go first.
        QFile::remove(cleaned);
        if (!QFile::copy(m_workPath, cleaned))
            throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Cannot copy %1 to %2").arg(m_workPath, cleaned));
        {
            // The inner scope ends the table's life before the file is packed by path.
            dbf::Table t;
            t.SetTableName(cleaned);
            t.SetExclusive(true);
            t.Open();
            cleanRows(t);
        }
        dbf::packTable(cleaned);
        bytes = readAll(cleaned);
    } catch (const dbf::DbfError& e) {
        QFile::remove(cleaned);
        // The working copy was not touched, so it is reopened with its edits, and m_changed stays
        // set.
        openWork();
        ui::messageBox(e.Message(), Caption(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    }
    // The new content is written to a neighbouring file and then swapped in, so the base's table
    // is never half written in place.
    const QString beside = dbf::temporaryPathBeside(m_path);
    const bool done = RunCommand(form, Caption(), [&] {
        dbf::writeNewTable(beside, bytes);
        dbf::replaceTable(beside, m_path, true);
    });
    if (!done && QFileInfo::exists(beside))
        QFile::remove(beside);
    // Should the rename fail, the copy before the clean-up stays: the next Save cleans it.
    if (done) {
        std::error_code ignored;
        // The cleaned file takes the working copy's place, so editing goes on from what was just
        // saved. The error code overload reports a failure without throwing.
        std::filesystem::rename(QFile::encodeName(cleaned).toStdString(), QFile::encodeName(m_workPath).toStdString(),
                                ignored);
    }
    QFile::remove(cleaned);
    openWork();
    if (done)
        m_changed = false;
    return done;
}

// Discards the edits by copying the base's table again, then cleans the copy. That cleaning does
// not count as a change, which is why m_changed is reset after it.
bool OkpResursTable::Cancel()
{
    closeWork();
    QFile::remove(m_workPath);
    if (!QFile::copy(m_path, m_workPath))
        return false;
    // QFile::copy carries the permissions over, so a read-only base table would otherwise give a
    // working copy that cannot be written.
    QFile(m_workPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!openWork())
        return false;
    try {
        CleanUp();
    } catch (const dbf::DbfError&) {
        closeWork(); // a copy cleaned halfway is no commit point
        // With no table open this just empties the norm list.
        reload();
        return false;
    }
    m_changed = false;
    return true;
}

// Rewrites the table with its records physically in the order of the tag. Only TSTPO_IND is
// created when absent; another tag must already exist in the table.
bool OkpResursTable::Resort(TForm1& form, const QString& tablePath, const QString& tag)
{
    QByteArray sorted;
    {
        // The temporary folder vanishes at the end of this block, so the sorted file is read into
        // memory before that.
        QTemporaryDir dir;
        const QString work = dir.filePath(QStringLiteral("sorted.dbf"));
        dbf::Table source;
        source.SetTableName(tablePath);
        source.Open();
        withTag(source);
        source.SetIndexName(tag);
        dbf::createTable(work, source.FieldDefs());
        dbf::Table target;
        target.SetTableName(work);
        target.Open();
        for (source.First(); !source.Eof(); source.Next()) {
            target.Append();
            // Fields are copied as raw bytes, so no code page conversion can alter the text or the
            // packed codes.
            for (int i = 0; i < source.FieldCount(); ++i)
                target.Fields(i)->SetAsString(source.Fields(i)->Bytes());
            target.Post();
        }
        target.Close();
        source.Close();
        sorted = readAll(work);
    }
    const QString beside = dbf::temporaryPathBeside(tablePath);
    const bool done = RunCommand(form, QStringLiteral("Сортировка ресурсов для кодов ОКП"), [&] {
        dbf::writeNewTable(beside, sorted);
        dbf::replaceTable(beside, tablePath, true);
    });
    if (!done && QFileInfo::exists(beside))
        QFile::remove(beside);
    return done;
}

void OkpResursClosing::BaseClosing()
{
    if (!m_edited)
        return;
    // Cleared before the sort, so a failed one is not repeated at the next closing.
    m_edited = false;
    ResortResursOKP(m_form);
}

bool OkpResursClosing::ResortResursOKP(TForm1& form)
{
    ui::BusyCursor busy;
    MainWindowState& state = PartOf<MainWindowState>(form);
    // Closed before the table file is replaced below.
    state.MtsnTable.Close();
    const QString path = state.Base.File(schema::TableId::Resursy0).str();
    if (!QFileInfo(path).isFile())
        return false;
    try {
        // A table error ends in a warning and false rather than leaving this method, so
        // BaseClosing is not interrupted by it.
        return OkpResursTable::Resort(form, path, QStringLiteral("TSTPO_IND"));
    } catch (const dbf::DbfError& e) {
        ui::messageBox(e.Message(), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    }
}
