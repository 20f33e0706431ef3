/*
 * Reads and edits the sections and corrections of one catalogue folder, spread over five tables.
 * Open binds all five or none and comes before any write. Sections (VID "O") and corrections (VID
 * "P") are rows of the same listpop table, linked upward by ID_PARENT; long names, ranges and
 * coefficients hang on the same ID in tables of their own. The methods share the table cursors, so
 * IDs are gathered into a list before another method that moves the same cursor is called. A name,
 * a set of ranges or a set of coefficients is replaced whole: its rows are deleted by ID, then
 * appended anew.
 */
#include "corrections/WPopravkiMDS.h"

#include "core/WInstall.h"
#include "core/WString.h"
#include "corrections/CorrectionsDocument.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr auto kAnsi = dbf::TextCodec::Ansi;

// Keys for FindKey and SetRange have to be in the same 1251 bytes in which the fields are written
// through kAnsi.
QByteArray bytes(const QString& text)
{
    return CodePage::toAnsi(text);
}

// Ranges lifted whatever ends the reading.
struct RangeScope {
    dbf::Table& t;
    // A range left by an earlier read is dropped, so the caller starts from the whole table. The
    // former tag is not put back at the end: whoever reads next picks its own.
    RangeScope(dbf::Table& table, const QString& tag) : t(table)
    {
        if (t.IndexName().compare(tag, Qt::CaseInsensitive) != 0)
            t.SetIndexName(tag);
        t.CancelRange();
    }
    ~RangeScope() { t.CancelRange(); }
};

// Spellings of one folder give one key: "D:/Cat//Base" and "d:/cat/BASE/" both become
// "d:/cat/base".
QString folderKey(const QString& path)
{
    return QDir::cleanPath(path).toCaseFolded();
}

} // namespace

const QString WPopravkiMDS::kTopID = QStringLiteral("000000");
const QStringList WPopravkiMDS::kTables = {QStringLiteral("listpop.dbf"), QStringLiteral("diapason.dbf"),
                                           QStringLiteral("koeff.dbf"), QStringLiteral("namepop.dbf"),
                                           QStringLiteral("tippop.dbf")};

WPopravkiMDS::WPopravkiMDS() : Description(QStringLiteral("Класс для работы с поправками МДС")) {}

WPopravkiMDS::~WPopravkiMDS()
{
    Close();
}

// The relative part is appended directly, so InstallRoot has to end with a separator.
QString WPopravkiMDS::GetRootDir(const QString& programDir)
{
    return StoredPath::resolve(WInstall::InstallRoot(programDir) + QStringLiteral("NormDoc/МДС/Поправки/"));
}

// Each refusal also closes the folder that was open, so after false no call can reach the tables
// of the earlier folder.
bool WPopravkiMDS::Open(const QString& root, const QString& subdir)
{
    const std::optional<QString> folder = StoredPath::resolveInside(root, subdir);
    // The separator test limits subdir to a direct child of root: "A/B" is refused even when it
    // resolves inside it.
    if (!folder || subdir.contains(u'/') || subdir.contains(u'\\')) {
        CloseTables();
        return false;
    }
    // m_list stands for all five tables, since a failed opening closes them all. Only m_subdir is
    // renewed here, as the new spelling may differ in letter case.
    if (m_list && folderKey(m_folder) == folderKey(*folder)) {
        m_subdir = subdir;
        return true;
    }
    const QString listPath = StoredPath::resolve(*folder + QStringLiteral("/listpop.dbf"));
    if (!QFileInfo::exists(listPath)) {
        CloseTables();
        return false;
    }
    using Def = WDbfFile::IndexDefinition;
    // table and path refer to the class members, so the loop below fills the members although the
    // list itself is const.
    struct One {
        WDbfFile::TablePtr& table;
        QString& path;
        const char* name;
        QList<Def> tags;
        QString current;
    };
    // ID_PARENT+PORYADOK sorts the items of one parent by order number, and ID+ROST sorts the
    // slices of one name. Both are text keys and give numeric order only because the numbers are
    // left-padded: unpadded, "10" would come before "2".
    const QList<One> all = {
        {m_list,
         m_listPath,
         "listpop.dbf",
         {{QStringLiteral("ID_IND"), QStringLiteral("ID"), QString()},
          {QStringLiteral("IDPAR_IND"), QStringLiteral("ID_PARENT"), QString()},
          {QStringLiteral("IDPRPD_IND"), QStringLiteral("ID_PARENT+PORYADOK"), QString()}},
         QStringLiteral("ID_IND")},
        {m_diapason,
         m_diapasonPath,
         "diapason.dbf",
         {{QStringLiteral("ID_IND"), QStringLiteral("ID"), QString()}},
         QStringLiteral("ID_IND")},
        {m_koeff,
         m_koeffPath,
         "koeff.dbf",
         {{QStringLiteral("ID_IND"), QStringLiteral("ID"), QString()}},
         QStringLiteral("ID_IND")},
        {m_name,
         m_namePath,
         "namepop.dbf",
         {{QStringLiteral("ID_IND"), QStringLiteral("ID"), QString()},
          {QStringLiteral("IDROST_IND"), QStringLiteral("ID+ROST"), QString()}},
         QStringLiteral("IDROST_IND")},
        {m_tip,
         m_tipPath,
         "tippop.dbf",
         {{QStringLiteral("TIP_IND"), QStringLiteral("TIP"), QString()}},
         QStringLiteral("TIP_IND")},
    };
    m_subdir = subdir;
    m_folder = *folder;
    for (const One& one : all) {
        one.path = StoredPath::resolve(m_folder + u'/' + QLatin1String(one.name));
        // The path already names the new folder, so the former folder's table is closed here
        // without being packed.
        if (one.table)
            WDbfFile().Close(one.table);
        if (!WDbfFile().OpenEx(one.table, one.path, 1, true, one.tags, one.current)) {
            CloseTables();
            return false;
        }
    }
    return true;
}

void WPopravkiMDS::Close()
{
    CloseTables();
}

void WPopravkiMDS::CloseUnpacked()
{
    // CloseTables packs only where a path is set, so clearing the paths first is what suppresses
    // the packing.
    for (QString* path : {&m_listPath, &m_diapasonPath, &m_koeffPath, &m_namePath, &m_tipPath})
        path->clear();
    CloseTables();
}

void WPopravkiMDS::CloseTables()
{
    // All tables are released before the first Pack, which takes the file by its path and not
    // through an open table.
    for (WDbfFile::TablePtr* t : {&m_list, &m_diapason, &m_koeff, &m_name, &m_tip})
        if (*t)
            WDbfFile().Close(*t);
    for (QString* path : {&m_listPath, &m_diapasonPath, &m_koeffPath, &m_namePath, &m_tipPath}) {
        if (!m_readOnly && !path->isEmpty() && QFileInfo::exists(*path))
            WDbfFile().Pack(*path, 1);
        path->clear();
    }
    m_folder.clear();
}

int WPopravkiMDS::width(dbf::Table& t, const char* field) const
{
    return t.FieldByName(field).Size();
}

// Drops any range before the seek, as a range would hide the rows outside it. On success the
// cursor stays on the row, which setField and GetPopravka rely on. False also when no folder is
// open.
bool WPopravkiMDS::GotoID(const QString& id)
{
    if (!m_list)
        return false;
    if (m_list->IndexName().compare(QStringLiteral("ID_IND"), Qt::CaseInsensitive) != 0)
        m_list->SetIndexName(QStringLiteral("ID_IND"));
    m_list->CancelRange();
    return m_list->FindKey({bytes(id)});
}

// Under the ID tag the last row holds the highest ID, because padded numbers sort as text in
// numeric order. With a six-wide field "000041" leads to "000042", and an empty table to "000001".
// Needs an open folder.
QString WPopravkiMDS::NewID()
{
    RangeScope r(*m_list, QStringLiteral("ID_IND"));
    qint64 last = 0;
    if (!m_list->IsEmpty()) {
        m_list->Last();
        last = m_list->FieldByName("ID").AsString().trimmed().toLongLong();
    }
    return WString::PadLeft(QString::number(last + 1), width(*m_list, "ID"), QStringLiteral("0"));
}

QString WPopravkiMDS::NextPoryadok(const QString& parent)
{
    const int w = width(*m_list, "PORYADOK");
    RangeScope r(*m_list, QStringLiteral("IDPRPD_IND"));
    // Blanks to nines in PORYADOK covers the digit texts under this parent. With a four-wide field
    // a last "0007" gives "0008", and a parent without items gives "0001".
    m_list->SetRange({bytes(parent), QByteArray(w, ' ')}, {bytes(parent), QByteArray(w, '9')});
    qint64 last = 0;
    if (!m_list->IsEmpty()) {
        m_list->Last();
        last = m_list->FieldByName("PORYADOK").AsString().trimmed().toLongLong();
    }
    return WString::PadLeft(QString::number(last + 1), w, QStringLiteral("0"));
}

bool WPopravkiMDS::AddPopravka(const stPopravkaMDS& p, QString& newId)
{
    if (!m_list)
        return false;
    // Both numbers are taken before Append, because finding them moves the cursor of the same
    // table.
    newId = NewID();
    const QString poryadok = NextPoryadok(p.ID_PARENT);
    m_list->Append();
    m_list->FieldByName("ID").SetAsText(newId, kAnsi);
    m_list->FieldByName("ID_PARENT").SetAsText(p.ID_PARENT, kAnsi);
    m_list->FieldByName("VID").SetAsText(p.VID, kAnsi);
    m_list->FieldByName("CODE").SetAsText(p.CODE, kAnsi);
    m_list->FieldByName("TIP").SetAsText(p.TIP, kAnsi);
    m_list->FieldByName("SHORTNAME").SetAsText(p.SHORTNAME, kAnsi);
    m_list->FieldByName("PORYADOK").SetAsText(poryadok, kAnsi);
    PostOrCancel(*m_list);
    const bool name = SetFullName(newId, p.FullName);
    const bool ranges = SetDiapasons(newId, p.Diapasons);
    const bool koeffs = SetKoeffs(newId, p.Koeffs);
    // The results are joined only after the three calls, so all parts are attempted even if one
    // answers false.
    return name && ranges && koeffs;
}

void WPopravkiMDS::setField(const QString& id, const char* field, const QString& text)
{
    // GotoID both tests for the row and puts the cursor on it, so Edit works on the right record.
    if (GotoID(id)) {
        m_list->Edit();
    } else {
        m_list->Append();
        m_list->FieldByName("ID").SetAsText(id, kAnsi);
    }
    m_list->FieldByName(field).SetAsText(text, kAnsi);
    PostOrCancel(*m_list);
}

void WPopravkiMDS::SetCode(const QString& id, const QString& text)
{
    setField(id, "CODE", text);
}

void WPopravkiMDS::SetShortName(const QString& id, const QString& text)
{
    setField(id, "SHORTNAME", text);
}

void WPopravkiMDS::SetPoryadok(const QString& id, const QString& text)
{
    setField(id, "PORYADOK", text);
}

void WPopravkiMDS::SetTip(const QString& id, QChar letter)
{
    setField(id, "TIP", QString(letter));
}

// The table must have an ID_IND tag; of the five, tippop has none.
bool WPopravkiMDS::DeleteRowsByID(dbf::Table& table, const QString& id)
{
    RangeScope r(table, QStringLiteral("ID_IND"));
    table.SetRange({bytes(id)}, {bytes(id)});
    table.First();
    // The loop counts on Delete leaving the cursor on the next row of the range; a Next here would
    // skip rows.
    while (!table.Eof())
        table.Delete();
    return true;
}

// The old slices go first, or a shorter text would keep the tail of the longer one. With a
// 100-wide NAME, 250 characters become rows of 100, 100 and 50 with ROST 1, 2 and 3, left-padded;
// an empty text leaves no rows. The field width serves as a character count because 1251 takes one
// byte per character.
bool WPopravkiMDS::SetFullName(const QString& id, const QString& text)
{
    DeleteRowsByID(*m_name, id);
    const int w = width(*m_name, "NAME");
    const int rostWidth = width(*m_name, "ROST");
    for (qsizetype at = 0, n = 1; at < text.size(); at += w, ++n) {
        const QString slice = text.mid(at, w);
        // Ends the loop if NAME reports a zero width, when the position would never advance.
        if (slice.isEmpty())
            break;
        m_name->Append();
        m_name->FieldByName("ID").SetAsText(id, kAnsi);
        m_name->FieldByName("ROST").SetAsText(WString::PadLeft(QString::number(n), rostWidth, QStringLiteral("0")),
                                              kAnsi);
        m_name->FieldByName("NAME").SetAsText(slice, kAnsi);
        PostOrCancel(*m_name);
    }
    return true;
}

QString WPopravkiMDS::GetFullName(const QString& id)
{
    if (!m_name)
        return {};
    const int w = width(*m_name, "NAME");
    const int rostWidth = width(*m_name, "ROST");
    RangeScope r(*m_name, QStringLiteral("IDROST_IND"));
    // The lower bound is slice 1, padded as SetFullName stores it, so the slices come back in the
    // order they were cut.
    m_name->SetRange({bytes(id), WString::PadLeft(QByteArray("1"), rostWidth, QByteArray("0"))},
                     {bytes(id), QByteArray(rostWidth, '9')});
    QString out;
    for (m_name->First(); !m_name->Eof(); m_name->Next()) {
        const QString slice = m_name->FieldByName("NAME").AsText(kAnsi);
        out += slice;
        // A blank that ended a slice is not stored: it is put back.
        if (slice.size() < w)
            out += u' ';
    }
    // The last slice, when shorter than the field, gained a blank above that is removed here,
    // along with blanks the name itself ended with. With a width of 4, "abc de" is stored as "abc"
    // and "de", read as "abc de " and returned as "abc de".
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QList<WPopravkiMDS::stDiapason> WPopravkiMDS::GetDiapasons(const QString& id)
{
    QList<stDiapason> out;
    if (!m_diapason)
        return out;
    RangeScope r(*m_diapason, QStringLiteral("ID_IND"));
    m_diapason->SetRange({bytes(id)}, {bytes(id)});
    for (m_diapason->First(); !m_diapason->Eof(); m_diapason->Next())
        out << stDiapason{m_diapason->FieldByName("KOD_OT").AsText(kAnsi),
                          m_diapason->FieldByName("KOD_DO").AsText(kAnsi)};
    return out;
}

// Both texts are trimmed here, while GetDiapasons hands its bounds over as read. An item without
// rows and a closed folder both give an empty list.
QList<WPopravkiMDS::stKoeff> WPopravkiMDS::GetKoeffs(const QString& id)
{
    QList<stKoeff> out;
    if (!m_koeff)
        return out;
    RangeScope r(*m_koeff, QStringLiteral("ID_IND"));
    m_koeff->SetRange({bytes(id)}, {bytes(id)});
    for (m_koeff->First(); !m_koeff->Eof(); m_koeff->Next())
        out << stKoeff{m_koeff->FieldByName("H").AsText(kAnsi).trimmed(),
                       m_koeff->FieldByName("VALUE").AsText(kAnsi).trimmed()};
    return out;
}

// Replaces the whole set, so an empty list just removes the old ranges. The deletion has to come
// first: old and new rows carry the same ID and could not be told apart afterwards.
bool WPopravkiMDS::SetDiapasons(const QString& id, const QList<stDiapason>& list)
{
    DeleteRowsByID(*m_diapason, id);
    for (const stDiapason& d : list) {
        m_diapason->Append();
        m_diapason->FieldByName("ID").SetAsText(id, kAnsi);
        m_diapason->FieldByName("KOD_OT").SetAsText(d.KodOt, kAnsi);
        m_diapason->FieldByName("KOD_DO").SetAsText(d.KodDo, kAnsi);
        PostOrCancel(*m_diapason);
    }
    return true;
}

bool WPopravkiMDS::SetKoeffs(const QString& id, const QList<stKoeff>& list)
{
    DeleteRowsByID(*m_koeff, id);
    for (const stKoeff& k : list) {
        m_koeff->Append();
        m_koeff->FieldByName("ID").SetAsText(id, kAnsi);
        m_koeff->FieldByName("H").SetAsText(k.H, kAnsi);
        m_koeff->FieldByName("VALUE").SetAsText(k.Value, kAnsi);
        PostOrCancel(*m_koeff);
    }
    return true;
}

// The numbers run on through the list without restarting at each section: two items of one section
// and one of another get 1, 2 and 3, and each section still sorts in list order.
void WPopravkiMDS::RenumberPoryadok(const QList<stPopravkaMDS>& list)
{
    if (!m_list)
        return;
    const int w = width(*m_list, "PORYADOK");
    int i = 0;
    for (const stPopravkaMDS& p : list)
        SetPoryadok(p.ID, WString::PadLeft(QString::number(++i), w, QStringLiteral("0")));
}

int WPopravkiMDS::DragMove(QList<stPopravkaMDS>& list, int source, int target)
{
    if (source < 0 || target < 0 || source >= list.size() || target >= list.size())
        return -1;
    const stPopravkaMDS moved = list.takeAt(source);
    // Taking the row out moves the later ones up by one, so a move down lands at target - 1: row 1
    // dropped on 4 goes to 3, and dropped on 2 stays at 1. A move up, 4 onto 1, needs no
    // correction.
    const int at = source < target ? std::max(target - 1, 0) : target;
    list.insert(at, moved);
    return at;
}

// Needs an open folder. Rows that name this item as their ID_PARENT stay, so the contents of a
// section are the caller's to delete, as DeleteRazdel does.
void WPopravkiMDS::DeleteByID(const QString& id)
{
    DeleteRowsByID(*m_list, id);
    DeleteRowsByID(*m_diapason, id);
    DeleteRowsByID(*m_koeff, id);
    DeleteRowsByID(*m_name, id);
}

// The range is lifted before the list is returned, so a caller may recurse or delete rows while
// going through the result.
QStringList WPopravkiMDS::childrenOf(const QString& parent, const QString& vid)
{
    QStringList out;
    RangeScope r(*m_list, QStringLiteral("IDPAR_IND"));
    m_list->SetRange({bytes(parent)}, {bytes(parent)});
    for (m_list->First(); !m_list->Eof(); m_list->Next())
        if (m_list->FieldByName("VID").AsText(kAnsi).trimmed() == vid)
            out << m_list->FieldByName("ID").AsText(kAnsi);
    return out;
}

// The ID is marked as seen before its children are visited, so a section that is its own ancestor
// ends the recursion. A parent comes before its children in ids.
void WPopravkiMDS::collectRazdelIDs(const QString& id, QStringList& ids, QStringList& seen)
{
    if (seen.contains(id))
        return;
    seen << id;
    ids << id;
    for (const QString& child : childrenOf(id, QStringLiteral("O")))
        collectRazdelIDs(child, ids, seen);
}

int WPopravkiMDS::GetRazdelIDs(const QString& id, QStringList& ids)
{
    if (!m_list)
        return int(ids.size());
    // IDs the caller already holds count as visited, so a second call with the same id adds
    // nothing.
    QStringList seen = ids;
    collectRazdelIDs(id, ids, seen);
    return int(ids.size());
}

bool WPopravkiMDS::GetPopravka(const QString& id, bool full, stPopravkaMDS& out)
{
    // On false the caller's record is left untouched, as it is reset only after the row was found.
    if (!GotoID(id))
        return false;
    out = {};
    out.ID = id;
    out.ID_PARENT = m_list->FieldByName("ID_PARENT").AsText(kAnsi);
    out.VID = m_list->FieldByName("VID").AsText(kAnsi);
    out.CODE = m_list->FieldByName("CODE").AsText(kAnsi);
    out.TIP = m_list->FieldByName("TIP").AsText(kAnsi);
    out.SHORTNAME = m_list->FieldByName("SHORTNAME").AsText(kAnsi);
    out.SubDir = m_subdir;
    // The parts lie in other tables, so reading them does not move the cursor of m_list.
    if (full) {
        out.FullName = GetFullName(id);
        out.Diapasons = GetDiapasons(id);
        out.Koeffs = GetKoeffs(id);
    }
    return true;
}

QList<WPopravkiMDS::stPopravkaMDS> WPopravkiMDS::GetPopravki(bool full, const QString& id)
{
    QList<stPopravkaMDS> out;
    if (!m_list)
        return out;
    QStringList razdels;
    GetRazdelIDs(id, razdels);
    const int w = width(*m_list, "PORYADOK");
    for (const QString& razdel : razdels) {
        QStringList ids;
        {
            // This scope ends before the items are read: GotoID below changes the tag and cancels
            // the range, which would break a walk still under way.
            RangeScope r(*m_list, QStringLiteral("IDPRPD_IND"));
            m_list->SetRange({bytes(razdel), QByteArray(w, ' ')}, {bytes(razdel), QByteArray(w, '9')});
            for (m_list->First(); !m_list->Eof(); m_list->Next())
                ids << m_list->FieldByName("ID").AsText(kAnsi);
        }
        for (const QString& item : ids) {
            stPopravkaMDS p;
            // Subsections fall into the same range as corrections, so VID is tested before the
            // parts are read.
            if (GotoID(item) && m_list->FieldByName("VID").AsText(kAnsi).trimmed() == u"P" &&
                GetPopravka(item, full, p))
                out << p;
        }
    }
    return out;
}

QList<WPopravkiMDS::stOglavl> WPopravkiMDS::GetRazdels(const QString& root, const QString& parent,
                                                       const QString& subdir)
{
    QList<stOglavl> out;
    const std::optional<QString> folder = StoredPath::resolveInside(root, subdir);
    if (!m_list || !folder || folderKey(m_folder) != folderKey(*folder))
        if (!Open(root, subdir))
            return out;
    {
        RangeScope r(*m_list, QStringLiteral("IDPAR_IND"));
        m_list->SetRange({bytes(parent)}, {bytes(parent)});
        for (m_list->First(); !m_list->Eof(); m_list->Next()) {
            if (m_list->FieldByName("VID").AsText(kAnsi).trimmed() != u"O")
                continue;
            stOglavl o;
            o.ID = m_list->FieldByName("ID").AsText(kAnsi);
            o.ID_PARENT = parent;
            o.VID = m_list->FieldByName("VID").AsText(kAnsi);
            o.SHORTNAME = m_list->FieldByName("SHORTNAME").AsText(kAnsi);
            o.SubDir = subdir;
            out << o;
        }
    }
    // This waits until the range above is lifted, as childrenOf sets its own on the same table.
    for (stOglavl& o : out)
        o.HasSubRazdels = !childrenOf(o.ID, QStringLiteral("O")).isEmpty();
    return out;
}

QStringList WPopravkiMDS::GetParentIDs(const QString& id)
{
    QStringList out;
    QString at = id;
    // "000012" inside section "000005" of the top level gives "000012", "000005", "000000": the
    // last is added before its lack of a row ends the climb. The test for a repeated ID stops a
    // loop of parents.
    while (!out.contains(at)) {
        out << at;
        if (!GotoID(at))
            break;
        at = m_list->FieldByName("ID_PARENT").AsText(kAnsi);
    }
    return out;
}

bool WPopravkiMDS::DeleteRazdel(const QString& id, CorrectionsDocument* document)
{
    if (!m_list || !(id > QStringLiteral("0")))
        return false;
    QStringList razdels;
    // The sections are gathered before the first deletion, so the walk down the tree does not run
    // over rows being removed.
    GetRazdelIDs(id, razdels);
    for (const QString& razdel : razdels) {
        for (const QString& item : childrenOf(razdel, QStringLiteral("P"))) {
            if (document)
                document->DeleteAnchor(m_subdir, item);
            DeleteByID(item);
        }
        if (document)
            document->DeleteAnchor(m_subdir, razdel);
        DeleteByID(razdel);
    }
    // Saved once, after the last anchor is gone, instead of once per item.
    if (document)
        document->SaveDocument(m_subdir);
    return true;
}
