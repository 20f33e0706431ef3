/*
 * Rebuilds the contents of a base of kind G in working copies and brings the result back as the
 * last step. Open copies three tables into a temporary folder and picks the field names. Run
 * cleans and repairs the copies, loads nodes and bindings into the model when the old contents are
 * kept, binds the positions and writes the model out. The later steps work on the written rows, no
 * longer on the model. The base's own n_tabl stays the source of old identifiers, table names and
 * units until CopyTablesBack, so that call must stay last.
 */
#include "contentsjobs/TUpgradeContents.h"

#include "collections/TSbornicTypeDiapason.h"
#include "contentsjobs/ContentsCleanup.h"
#include "contentsjobs/ContentsCopyBack.h"
#include "contentsjobs/ContentsNodeRows.h"
#include "contentsjobs/ContentsStructure.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/TWriteGuard.h"
#include "domain/ContentsRoots.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"
#include "platform/ui/Feedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <set>

namespace {

// ROST of the first row of a record. Rows with another ROST continue it: ReadTableName joins their
// name pieces until this value comes again, and the passes that collect bindings from o_poz take
// them from the first rows.
const QByteArray kUpgradeBaseRow("\x80", 1);
// The fields of a contents row the node writer sets; the others a node keeps
// from the row it was read from.
const QStringList kWrittenFields{"ID",   "DED",  "PORYADOK", "VID",       "TIP",        "SBOR",     "TABL",
                                 "ROST", "NAIM", "NAIM_W",   "TABL_PREF", "TABLPREF_W", "TABL_KOD", "TABL_KOD_W"};
// 22 is 0x16: kind 2, code 4 and name 16. No name option bit is set, so names that differ in case,
// dashes or quotes are not put down to one node by an option.
constexpr uint32_t kExactNames = 22;

QByteArray padRightTo(const QByteArray& v, int width)
{
    // The indexes are searched by joined fields of fixed width, so a short part must be filled up
    // or the parts after it shift: "1" becomes "1" and two blanks. A longer value is returned
    // uncut.
    return v.size() >= width ? v : v + QByteArray(width - v.size(), ' ');
}

QByteArray subRoot(const char* letter)
{
    // The letter is one byte in OEM text, so the result has four bytes, for example "*FFF" for
    // "*".
    return CodePage::toOem(QString::fromUtf8(letter)).left(1) + "FFF";
}

// The group of the positions of a resource collection type: its sub-root and
// the name of its one group node.
struct Group {
    int type;
    const char* letter;
    const char* name;
};
const Group kGroups[] = {
    {4, "С", "Материалы, изделия и конструкции не вошедшие в оглавление"},
    {3, "Х", "Машины не вошедшие в оглавление"},
    {9, "З", "Затраты труда не вошедшие в оглавление"},
    {13, "П", "Прейскуранты не вошедшие в оглавление"},
    {10, "Т", "Нормативы на перевозку грузов и транспортные затраты не вошедшие в оглавление"},
    {18, "О", "Оборудование не вошедшее в оглавление"},
    {20, "И", "Индивидуальные нормативы не вошедшие в оглавление"},
    {21, "*", "Прочие нормативы не вошедшие в оглавление"},
};

const Group* groupOf(int type)
{
    for (const Group& g : kGroups)
        if (g.type == type)
            return &g;
    // Null means the type has no group; GroupNode then returns an empty identifier and BindNorms
    // logs the position as unbound.
    return nullptr;
}

TNormContentsNode templateNode(char kind, const QString& name)
{
    return TNormContentsNode(kind, QByteArray(), CodePage::toAnsi(name), kExactNames);
}

} // namespace

TUpgradeContents::TUpgradeContents(const TCommonDLL& dll, ui::Feedback& feedback, CollectionType types,
                                   CopyBackRunner copyBack)
    : TDmBase(dll, feedback), m_types(std::move(types)), m_copyBack(std::move(copyBack))
{
    // These values hold until SetOptions, which replaces the whole set and not single options.
    m_options.ReplaceContents = true;
    m_options.CreateSrcNorm = false;
    m_options.CreateAltNorm = false;
}

TUpgradeContents::~TUpgradeContents()
{
    Close();
}

void TUpgradeContents::Close()
{
    // Resetting m_work deletes the temporary folder with the copies in it, as QTemporaryDir
    // removes its folder on destruction. A second call finds nothing left to do, so the destructor
    // may follow an explicit Close.
    m_model.reset();
    m_keptFields.clear();
    m_work.reset();
    m_workFolder.clear();
}

void TUpgradeContents::checkCancel()
{
    // Stage, Progress and Step of this class end with this check, so a loop that calls Step for a
    // row can be cancelled at that row. The exception passes through Run, which saves the log and
    // throws it on; the loops therefore need closers that also work while an exception is under
    // way.
    if (m_feedback.isCanceled())
        throw EAbortLocExcept(QString::fromUtf8(kCancelled));
}

void TUpgradeContents::Stage(const QString& caption)
{
    TDmBase::Stage(caption);
    checkCancel();
}

void TUpgradeContents::Progress(qint64 maximum, qint64 position)
{
    TDmBase::Progress(maximum, position);
    checkCancel();
}

void TUpgradeContents::Step()
{
    TDmBase::Step();
    checkCancel();
}

void TUpgradeContents::SetOptions(const Options& options)
{
    m_options = options;
}

QString TUpgradeContents::text(const QByteArray& stored, bool windows) const
{
    return windows ? CodePage::fromAnsi(stored) : CodePage::fromOem(stored);
}

void TUpgradeContents::Open(const QString& baseFolder, const QString& tempFolder, const QString& baseType)
{
    BaseKind = baseType.isEmpty() ? '\0' : char(baseType.at(0).unicode());
    const TNbContents::TypeOfRoot ofRoot = [this](const QByteArray& root, uint8_t& type) {
        // A root is a one-byte TIP followed by SBOR. SBOR is padded to 3 before the lookup: a
        // letter plus "1" asks for that letter and "1" with two blanks. Type 0 is reported as no
        // type.
        type = uint8_t(m_types ? m_types(root.left(1), padRightTo(root.mid(1), 3)) : 0);
        return type != 0;
    };
    m_model = std::make_unique<TNbContents>(ofRoot);
    m_codes = std::make_unique<ClGetKod>(m_dll, QString(QChar::fromLatin1(BaseKind)));
    if (BaseKind == 'G' || BaseKind == 'M') {
        m_zenFolder = Connect(baseFolder + QStringLiteral("/ZEN"));
        // QTemporaryDir creates its own last folder but not the folders above it, so the path is
        // made first. The XXXXXX is replaced by a unique part, which keeps two runs in the same
        // place apart.
        QDir().mkpath(tempFolder);
        m_work = std::make_unique<QTemporaryDir>(tempFolder + QStringLiteral("/UpgradeContents-XXXXXX"));
        if (!m_work->isValid())
            throw EBaseLocExcept(QStringLiteral("Ошибка при установке временной директории: ") + tempFolder);
        m_workFolder = m_work->path();
        for (const char* name : {"n_knig.dbf", "n_tabl.dbf", "o_poz.dbf"}) {
            dbf::Table source;
            OpenTable(source, m_zenFolder, QString::fromLatin1(name)); // the disk's letter case
            const QString from = source.FilePath();
            // The table was opened to learn its real path and is closed before the file is copied.
            // The copy gets the fixed lower-case name that the later steps open.
            source.Close();
            const QString to = m_workFolder + u'/' + QString::fromLatin1(name);
            if (!QFile::copy(from, to))
                throw EBaseLocExcept(QStringLiteral("Ошибка создания копии файла ") + from +
                                     QStringLiteral(" в директории ") + m_workFolder);
            // QFile::copy passes the permissions of the source on, so the copy of a read-only
            // table could not be written without this.
            QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            // Just the .dbf was copied and no index file with it, so the copy must not go on
            // announcing one.
            ResetMdxFlag(to);
        }
    }
    dbf::Table t;
    OpenTable(t, m_workFolder, QStringLiteral("n_tabl.dbf"));
    // The presence of NAIM_W decides both the field names and the code page used by text(). n_tabl
    // and n_knig are tested separately, since one may hold Windows text and the other OEM text.
    m_tablesWindows = t.FindField(QStringLiteral("NAIM_W")) != nullptr;
    t.Close();
    m_nameField = m_tablesWindows ? QStringLiteral("NAIM_W") : QStringLiteral("NAIM");
    m_prefixField = m_tablesWindows ? QStringLiteral("TABLPREF_W") : QStringLiteral("TABL_PREF");
    m_codeField = m_tablesWindows ? QStringLiteral("TABL_KOD_W") : QStringLiteral("TABL_KOD");
    OpenTable(t, m_workFolder, QStringLiteral("n_knig.dbf"));
    m_collectionsWindows = t.FindField(QStringLiteral("NAIM_W")) != nullptr;
    t.Close();
    m_collectionNameField = m_collectionsWindows ? QStringLiteral("NAIM_W") : QStringLiteral("NAIM");
}

void TUpgradeContents::Run()
{
    if (BaseKind != 'G')
        return;
    ClearLog();
    try {
        m_feedback.reset();
        if (m_options.ReplaceContents)
            contents_cleanup::DeleteBindings(*this, m_workFolder, true);
        else if (m_options.RemoveObsoleteContents)
            contents_cleanup::DeleteObsoleteResourceContents(*this, m_workFolder);
        uint8_t mask = contents_structure::CheckStructure(*this, m_workFolder);
        // CheckStructure returns one bit for each repair needed. This option takes out the bit
        // that would make UpdateStructure add collection nodes.
        if (m_options.SubTypeNotZero)
            mask &= uint8_t(~contents_structure::CollectionsWithoutNodes);
        // With the contents replaced, the repairs in the upper four bits are dropped: a mask of
        // 0x35 becomes 0x05.
        if (m_options.ReplaceContents)
            mask &= 0x0F;
        if (mask)
            UpdateStructure(mask);
        // When the contents are replaced the model stays empty here and BindNorms builds the nodes
        // from nothing. Otherwise nodes and bindings must both be loaded before the checks,
        // because an orphan binding can be told only against the nodes, and a node counts as empty
        // only after the orphans are gone.
        if (!m_options.ReplaceContents) {
            ReadContents();
            ReadBindings();
            Stage(QStringLiteral("Контроль данных"));
            m_model->RemoveOrphanBindings();
            contents_cleanup::DeleteBindings(*this, m_workFolder, false);
            Progress(0, 1);
            m_model->RemoveEmptyNodes();
            Step();
            m_model->RenumberContentsIds();
            Step();
        }
        // Binding may add nodes, so it comes before the sort numbers are normalized and the model
        // is written. The steps after WriteContents change rows of the written n_tabl directly;
        // writing the model again after them would undo their work.
        BindNorms();
        m_model->NormalizeNodeSort();
        WriteContents();
        FillCollectionPrefixes();
        BindTableUnits();
        SortTablesByCode();
        // Renaming needs the DED values that BindNorms wrote to o_poz and the collection rows that
        // WriteContents wrote to n_tabl, so it cannot move up.
        if (m_options.ReplaceSbornikID)
            RenameCollectionIds();
        CopyTablesBack();
    } catch (...) {
        // The log is saved on failure too, so the messages gathered up to that point are not lost;
        // the caller then gets the same exception.
        SaveLog();
        m_feedback.reset();
        throw;
    }
    SaveLog();
    m_feedback.reset();
}

// ---- the steps that come with the repairs of the structure ----

namespace {

QByteArray padTo(const QByteArray& v, const dbf::Field& f)
{
    // Search keys and range ends must have the full width of the field to match the index.
    return padRightTo(v, f.Size());
}

const char* const kUnitFields[] = {"KEI", "KEI_0", "KEI_1", "KEI_2"};
} // namespace

namespace {
void execSql(const QByteArray& text, const std::initializer_list<std::pair<const char*, QByteArray>>& params = {})
{
    sql::Query q;
    q.SetSQL(text);
    // The values travel as parameters because they hold raw OEM and control bytes, which would not
    // survive as text inside the statement.
    for (const auto& [name, value] : params)
        q.ParamByName(name).SetAsString(value);
    q.ExecSQL();
}
} // namespace

void TUpgradeContents::UpdateStructure(uint8_t mask)
{
    using namespace contents_structure;
    Stage(QStringLiteral("Обновление структуры"));
    // The seven Steps below run whether or not the bit of their repair is set, so the progress
    // reaches its end. Deleting the technical notes and clearing the machine and labour keys do
    // not depend on the mask at all.
    Progress(7, 0);
    const QByteArray contents = sql::quoteTable(m_workFolder + QStringLiteral("/n_tabl.dbf"));
    // The two fields are added before the other repairs, since ConvertTableNames and
    // FillCollectionPrefixes at the end are given their names.
    if (mask & NoPrefixField)
        execSql("ALTER TABLE " + contents + " ADD " + m_prefixField.toLatin1() + " CHAR(20);");
    Step();
    if (mask & NoCodeField)
        execSql("ALTER TABLE " + contents + " ADD " + m_codeField.toLatin1() + " CHAR(15);");
    Step();
    // The rows of the technical notes.
    execSql("DELETE FROM " + contents +
                " WHERE tip IS NOT NULL AND sbor IS NOT NULL AND tabl = :tabl AND rost = :rost;",
            {{"tabl", QByteArray("\x11\x11", 2)}, {"rost", CodePage::toOem(QStringLiteral("Т"))}});
    Step();
    // The collection keys of the rows of machine and labour collections without a table.
    execSql("UPDATE " + contents + " SET tip = NULL, sbor = NULL WHERE tabl IS NULL AND (tip = :x OR tip = :z);",
            {{"x", CodePage::toOem(QStringLiteral("Х"))}, {"z", CodePage::toOem(QStringLiteral("З"))}});
    Step();
    // The missing kind letter is filled in before AddCollectionNodes, which builds its index on
    // VID+ID and looks for existing nodes through it.
    if (mask & NoKindLetter)
        execSql("UPDATE " + contents +
                " SET VID = 'T' WHERE VID IS NULL AND TIP IS NOT NULL AND SBOR IS NOT NULL AND TABL IS NOT NULL;");
    Step();
    if (mask & CollectionsWithoutNodes)
        AddCollectionNodes();
    Step();
    if (mask & DiscardedRoots)
        contents_cleanup::DeleteDiscardedRootNodes(m_workFolder);
    Step();
    if (mask & OldIds) {
        // The identifiers are changed after the new collection nodes are in the table, so the pass
        // over n_tabl covers those rows as well.
        Stage(QStringLiteral("Обновление ключевых полей"));
        UpdateIdFormat();
    }
    if (BaseKind == 'G' && (mask & TableNamesUnsplit)) {
        contents_structure::ConvertTableNames(*this, m_dll, m_workFolder,
                                              {m_nameField, m_prefixField, m_codeField, m_tablesWindows}, m_types);
        // The prefixes are filled after the table names have been converted, because the
        // conversion works on the prefix field too.
        FillCollectionPrefixes();
    }
}

void TUpgradeContents::AddCollectionNodes()
{
    dbf::Table collections, contents;
    TableCloser closeCollections{collections, QString()};
    TableCloser closeContents{contents, QString()};
    OpenTable(collections, m_workFolder, QStringLiteral("n_knig.dbf"));
    OpenTable(contents, m_workFolder, QStringLiteral("n_tabl.dbf"));
    RebuildIndex(collections, QStringLiteral("TS_IND"), QStringLiteral("TIP+SBOR"));
    closeCollections.tag = QStringLiteral("TS_IND");
    RebuildIndex(contents, QStringLiteral("VIDID_INDD"), QStringLiteral("VID+ID"));
    closeContents.tag = QStringLiteral("VIDID_INDD");
    // The nodes to add, found before any is written (a row appended moves the walk).
    const std::vector<contents_structure::MissingCollectionNode> added = contents_structure::MissingCollectionNodes(
        *this, collections, contents, m_collectionNameField, m_collectionsWindows, m_types);
    if (added.empty())
        return;
    // Rows are appended without this index; the closer's tag is cleared along with it and set
    // again when the next index exists.
    DropIndex(contents, QStringLiteral("VIDID_INDD"));
    closeContents.tag.clear();
    ContentsNodeRows writer(contents, *this, *m_codes);
    std::set<QByteArray> roots;
    for (const contents_structure::MissingCollectionNode& a : added) {
        // 999999 is a temporary order number, the highest that six digits hold. The pass over the
        // root below replaces it.
        writer.WriteNode(a.node, a.id, 999999, a.root);
        roots.insert(a.root);
    }
    // Every child of a root that got a node numbered anew in the order of
    // kind and identifier; the rows of one node share its number.
    RebuildIndex(contents, QStringLiteral("DVI_INDD"), QStringLiteral("DED+VID+ID"));
    closeContents.tag = QStringLiteral("DVI_INDD");
    dbf::Field& ded = contents.FieldByName("DED");
    dbf::Field& order = contents.FieldByName("PORYADOK");
    dbf::Field& idField = contents.FieldByName("ID");
    for (const QByteArray& root : roots) {
        // Both ends of the range are the same padded root, so the walk covers the direct children
        // of this root and no others. PORYADOK is not part of the index key, so writing it does
        // not move a row within the range.
        contents.SetRange({padTo(root, ded)}, {padTo(root, ded)});
        int n = 0;
        QByteArray previous;
        bool first = true;
        for (; !contents.Eof(); contents.Next()) {
            const QByteArray id = idField.AsString();
            // Rows with the identifiers A, A, B get 000001, 000001, 000002. The flag is needed for
            // a first row with an empty identifier: it equals the initial value of previous and
            // would otherwise be numbered 0.
            if (first || id != previous)
                ++n;
            first = false;
            previous = id;
            const QByteArray value = QByteArray::number(n).rightJustified(6, '0');
            // Rows that already have the right number are not written.
            if (order.AsString() != value) {
                contents.Edit();
                order.SetAsString(value);
                contents.Post();
            }
        }
        contents.CancelRange();
    }
}

bool TUpgradeContents::IsOldFormatId(const QByteArray& id)
{
    // An identifier of four bytes or fewer is a root or a collection key and does not count as
    // old. A longer one is old when bytes 2 to 4 are not the root suffix and it does not begin
    // with a known sub-root prefix.
    return id.size() > 4 && id.mid(1, 3) != contents_roots::kRootSuffix &&
           contents_roots::SubRootPrefixOf(id).isEmpty();
}

void TUpgradeContents::UpdateIdFormat()
{
    // Works in two phases. First the base's untouched n_tabl is read to give new identifiers to
    // the old ones, collected in ids; then that map is applied to the working n_tabl and o_poz.
    // Both tables must go through the same map, or positions would lose their nodes.
    const QByteArray suffix(contents_roots::kRootSuffix);
    // Trailing blanks are cut so that the same identifier read from different tables is the same
    // map key.
    const auto trimmed = [](QByteArray v) {
        while (v.endsWith(' '))
            v.chop(1);
        return v;
    };
    // The base's own contents: its base rows with ID and DED in ID order, and
    // every parent a base row names (a child found for an identifier).
    std::vector<std::pair<QByteArray, QByteArray>> baseRows;
    std::set<QByteArray> baseParents;
    {
        dbf::Table t;
        TableCloser close{t, QString()};
        OpenTable(t, m_zenFolder, QStringLiteral("n_tabl.dbf"));
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName("ROST").AsString() != kUpgradeBaseRow)
                continue;
            const QByteArray id = trimmed(t.FieldByName("ID").AsString());
            const QByteArray ded = trimmed(t.FieldByName("DED").AsString());
            if (!ded.isEmpty())
                baseParents.insert(ded);
            if (!id.isEmpty() && !ded.isEmpty())
                baseRows.emplace_back(id, ded);
        }
        // Numbers are handed out in this order, so it fixes which node gets which number. Rows
        // with equal identifiers keep their order in the table.
        std::stable_sort(baseRows.begin(), baseRows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    dbf::Table contents, positions;
    TableCloser closeContents{contents, QString()};
    TableCloser closePositions{positions, QString()};
    OpenTable(contents, m_workFolder, QStringLiteral("n_tabl.dbf"));
    OpenTable(positions, m_workFolder, QStringLiteral("o_poz.dbf"));
    // The nodes the base rows of the positions are bound to.
    std::set<QByteArray> boundNodes;
    for (positions.First(); !positions.Eof(); positions.Next())
        if (positions.FieldByName("ROST").AsString() == kUpgradeBaseRow)
            boundNodes.insert(trimmed(positions.FieldByName("DED").AsString()));
    // The three parts match the three loops below, which call Step once for each base row,
    // contents row and position row.
    Progress(qint64(baseRows.size()) + contents.RecordCount() + positions.RecordCount(), 0);

    std::map<QByteArray, unsigned> counters; // by root code
    std::map<QByteArray, QByteArray> ids;    // old -> new
    const auto typeOf = [this](const QByteArray& tip, const QByteArray& sbor) {
        return m_types ? m_types(tip, padRightTo(sbor, 3)) : 0;
    };
    const auto next = [&counters](const QByteArray& root) {
        unsigned& n = counters[root];
        // Each root counts for itself and gives 1 to 9999. The third identifier under a root is
        // the root followed by 3; a request after 9999 stops the whole run.
        if (n >= 9999)
            throw EBaseLocExcept(QStringLiteral(" Переполнение счетчика номеров идентификаторов оглавлений"));
        return root + QByteArray::number(++n);
    };
    const std::set<int> resourceTypes{3, 4, 9, 10, 13, 18, 20, 21};
    for (const auto& [id, ded] : baseRows) {
        for (const QByteArray* value : {&id, &ded}) {
            if (IsOldFormatId(*value)) {
                // An identifier gets its number at first sight, as ID or as DED, and keeps it.
                // That is how the links between children and parents survive: a node first met as
                // a parent has the same new identifier when its own row comes.
                if (!ids.count(*value))
                    ids[*value] = next(GetRootNodeId(typeOf(value->left(1), value->mid(1, 3))));
            } else if (value == &ded && value->size() == 4 && value->mid(1) != suffix &&
                       !CheckTypeLetter(value->left(1))) {
                // A four-byte parent that is itself a resource collection key gets no number of
                // its own. It is mapped to the root of its type, so its children end up directly
                // under that root.
                const int type = typeOf(value->left(1), value->mid(1));
                if (resourceTypes.count(type))
                    ids[*value] = GetRootNodeId(type);
            }
        }
        Step();
    }
    const QString structureFault = QStringLiteral(" Ошибка в структуре оглавления");
    dbf::Field& idField = contents.FieldByName("ID");
    dbf::Field& dedField = contents.FieldByName("DED");
    for (contents.First(); !contents.Eof(); contents.Next()) {
        // Index 0 is the row's own identifier and index 1 its parent; the old pair is kept to see
        // whether the row must be written.
        QByteArray values[2] = {trimmed(idField.AsString()), trimmed(dedField.AsString())};
        const QByteArray old[2] = {values[0], values[1]};
        for (int i = 0; i < 2; ++i) {
            QByteArray& value = values[i];
            if (value.isEmpty())
                continue;
            if (const auto found = ids.find(value); found != ids.end()) {
                value = found->second;
            } else if (IsOldFormatId(value)) {
                // An old identifier that the base's rows did not yield cannot be translated. It
                // stops the run if it is a parent, or if a position or a base row refers to it.
                // Otherwise nothing hangs on the node: it is logged, and both ID and DED of the
                // row are emptied.
                if (i == 1 || boundNodes.count(value) || baseParents.count(value))
                    throw EBaseLocExcept(structureFault);
                Log(HexText(value),
                    QStringLiteral("ошибочный идентификатор узла оглавления (шестнадцатиричное значение"));
                values[0].clear();
                values[1].clear();
                break;
            } else if (value.size() > 4 && counters.count(value.left(4))) {
                // The value already has the new form, but its root has been handing out numbers,
                // so it could clash with one of them. After three numbers under a root, an
                // existing root plus 2 becomes root plus 4, and entering this in ids gives later
                // rows and the positions the same replacement.
                const QByteArray renumbered = next(value.left(4));
                ids[value] = renumbered;
                value = renumbered;
            }
        }
        // Only rows with a changed identifier or parent are written.
        if (values[0] != old[0] || values[1] != old[1]) {
            contents.Edit();
            idField.SetAsString(values[0]);
            dedField.SetAsString(values[1]);
            contents.Post();
        }
        Step();
    }
    dbf::Field& positionDed = positions.FieldByName("DED");
    for (positions.First(); !positions.Eof(); positions.Next()) {
        const QByteArray ded = trimmed(positionDed.AsString());
        if (!ded.isEmpty()) {
            // A position follows its node through the map. An old reference without a translation
            // is emptied and logged with the position's code, and BindNorms can find a node for it
            // later.
            if (const auto found = ids.find(ded); found != ids.end()) {
                positions.Edit();
                positionDed.SetAsString(found->second);
                positions.Post();
            } else if (IsOldFormatId(ded)) {
                positions.Edit();
                positionDed.SetAsString(QByteArray());
                positions.Post();
                QString code;
                m_codes->MakeKod({positions.FieldByName("TIP").AsString(),
                                  padRightTo(positions.FieldByName("SBOR").AsString(), 3),
                                  padRightTo(positions.FieldByName("TABL").AsString(), 3),
                                  padRightTo(positions.FieldByName("POZ").AsString(), 3)},
                                 BaseKind, code);
                Log(code, QStringLiteral("некорректная ссылка (шестнадцатиричное значение ") + HexText(ded) +
                              QStringLiteral(") на узел оглавления в обрабатываемой таблице наименований"));
            } else if (ded.size() > 4 && counters.count(ded.left(4))) {
                // A new-form reference under a renumbered root must be in the map. If it is not,
                // no contents row has that identifier, and its number may by now belong to another
                // node, so the run stops.
                throw EBaseLocExcept(QStringLiteral(" Недопустимая ссылка на узел оглавления в таблице наименований"));
            }
        }
        Step();
    }
}

void TUpgradeContents::FillCollectionPrefixes()
{
    contents_structure::FillCollectionPrefixes(*this, m_workFolder, m_prefixField);
}

void TUpgradeContents::BindTableUnits()
{
    Stage(QStringLiteral("Привязка измерителей таблиц к оглавлениям"));
    Progress(0, 0);
    dbf::Table work, base;
    TableCloser closeWork{work, QString()};
    TableCloser closeBase{base, QString()};
    OpenTable(work, m_workFolder, QStringLiteral("n_tabl.dbf"));
    // Units are taken from the base's own n_tabl, because nodes created in this run have no kept
    // field values to bring theirs along.
    OpenTable(base, m_zenFolder, QStringLiteral("n_tabl.dbf"));
    RebuildIndex(base, QStringLiteral("VTSTR_INDD"), QStringLiteral("VID+TIP+SBOR+TABL+ROST"));
    closeBase.tag = QStringLiteral("VTSTR_INDD");
    // The unit fields both tables have (a base without units binds none).
    QList<std::pair<dbf::Field*, dbf::Field*>> units;
    for (const char* name : kUnitFields) {
        // Pairs are made from the fields present on both sides, so tables with fewer unit fields
        // work without a special case.
        dbf::Field* to = work.FindField(QLatin1StringView(name));
        dbf::Field* from = base.FindField(QLatin1StringView(name));
        if (to && from)
            units.append(std::make_pair(to, from));
    }
    dbf::Field& vid = work.FieldByName("VID");
    dbf::Field& tip = work.FieldByName("TIP");
    dbf::Field& sbor = work.FieldByName("SBOR");
    dbf::Field& tabl = work.FieldByName("TABL");
    Progress(work.RecordCount(), 0);
    for (work.First(); !work.Eof(); work.Next()) {
        // The lookup asks for the base's first row of the same table, whatever ROST the working
        // row has, so the continuation rows of a table get the same units as its first row. A row
        // without a match keeps what it has.
        if (!units.isEmpty() && vid.AsString() == "T" && !tip.AsString().isEmpty() && !sbor.AsString().isEmpty() &&
            !tabl.AsString().isEmpty() &&
            base.FindKey({QByteArray("T"), padTo(tip.AsString(), tip), padTo(sbor.AsString(), sbor),
                          padTo(tabl.AsString(), tabl), kUpgradeBaseRow})) {
            work.Edit();
            for (const auto& [to, from] : units)
                to->SetAsString(from->AsString());
            work.Post();
        }
        Step();
    }
}

void TUpgradeContents::SortTablesByCode()
{
    Stage(QStringLiteral("Сортировка таблиц по их коду"));
    Progress(0, 0);
    dbf::Table t;
    TableCloser closer{t, QString()};
    OpenTable(t, m_workFolder, QStringLiteral("n_tabl.dbf"));
    // The index brings the tables of one parent together in code order and the rows of one table
    // one after the other, which the numbering below depends on. PORYADOK is outside the key, so
    // writing it leaves the walk alone.
    RebuildIndex(t, QStringLiteral("DTSTR_IND"), QStringLiteral("DED+TIP+SBOR+TABL+ROST"));
    closer.tag = QStringLiteral("DTSTR_IND");
    Progress(t.RecordCount(), 0);
    dbf::Field& ded = t.FieldByName("DED");
    dbf::Field& vid = t.FieldByName("VID");
    dbf::Field& rost = t.FieldByName("ROST");
    dbf::Field& order = t.FieldByName("PORYADOK");
    QByteArray parent;
    // The walk starts with an empty parent and skip set, so rows with an empty DED at the
    // beginning are passed over.
    bool skip = true;
    long n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (ded.AsString() != parent) {
            parent = ded.AsString();
            n = 0;
            // The first row under a parent decides for the whole group: if it is a table row with
            // a full key, the group is numbered, otherwise its order stays.
            skip = !(vid.AsString() == "T" && !t.FieldByName("TIP").IsNull() && !t.FieldByName("SBOR").IsNull() &&
                     !t.FieldByName("TABL").IsNull());
        }
        if (!skip) {
            // The count goes up at the first row of a table and stays for its continuation rows: a
            // table of two rows followed by a table of one gives 000001, 000001, 000002.
            if (rost.AsString() == kUpgradeBaseRow)
                ++n;
            if (std::atol(order.AsString().constData()) != n) {
                t.Edit();
                order.SetAsString(QByteArray::number(qlonglong(n)).rightJustified(6, '0'));
                t.Post();
            }
        }
        Step();
    }
}

QByteArray TUpgradeContents::FindCollectionCode(const QByteArray& id, const std::map<QByteArray, QByteArray>& codeOf,
                                                const Children& children, const CycleLog& cycle,
                                                std::set<QByteArray>& path)
{
    // Looks for a position's TIP+SBOR at the node itself, then among its direct children, then
    // deeper, child by child, and takes the first one found. An empty result means that nothing
    // below the node has a bound position.
    if (const auto it = codeOf.find(id); it != codeOf.end())
        return it->second;
    if (!path.insert(id).second) {
        // A chain of parents that comes back to a node being searched.
        cycle(id);
        return {};
    }
    // The list is complete before the search goes deeper. The function behind children sets a
    // range on one shared table, and a nested call would move that range away from a walk still
    // going on.
    const QList<QByteArray> below = children(id);
    QByteArray found;
    for (const QByteArray& child : below)
        if (const auto it = codeOf.find(child); it != codeOf.end()) {
            found = it->second;
            break;
        }
    for (qsizetype i = 0; found.isEmpty() && i < below.size(); ++i)
        found = FindCollectionCode(below.at(i), codeOf, children, cycle, path);
    // The node leaves the path when its search ends, so reaching it again through another branch
    // is not reported as a cycle.
    path.erase(id);
    return found;
}

void TUpgradeContents::RenameCollectionIds()
{
    Stage(QStringLiteral("Модификация ID сборников в соответствии с их TIP+SBOR"));
    Progress(3, 0);
    // codeOf: the node a position is bound to -> TIP+SBOR of the position;
    // of the distinct (DED, TIP, SBOR) in their order the last one holds.
    std::map<QByteArray, QByteArray> codeOf;
    {
        dbf::Table positions;
        TableCloser closer{positions, QString()};
        OpenTable(positions, m_workFolder, QStringLiteral("o_poz.dbf"));
        std::set<std::array<QByteArray, 3>> rows;
        for (positions.First(); !positions.Eof(); positions.Next())
            if (positions.FieldByName("ROST").AsString() == kUpgradeBaseRow)
                rows.insert({positions.FieldByName("DED").AsString(), positions.FieldByName("TIP").AsString(),
                             positions.FieldByName("SBOR").AsString()});
        for (const auto& [ded, tip, sbor] : rows) {
            // The letter is raised to upper case by way of Unicode, because QByteArray's own
            // toUpper changes ASCII letters and would leave Cyrillic OEM bytes alone.
            const QByteArray letter = CodePage::toOem(CodePage::fromOem(tip.left(1)).toUpper());
            if (!ded.isEmpty())
                codeOf[ded] = letter + tip.mid(1) + sbor;
        }
    }
    Step();
    std::map<QByteArray, QByteArray> newId;
    std::map<QByteArray, QString> codeOfNode; // the printable code of a collection node, for the protocol
    {
        dbf::Table t;
        TableCloser closer{t, QString()};
        OpenTable(t, m_workFolder, QStringLiteral("n_tabl.dbf"));
        std::set<QByteArray> collectionIds, taken;
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray id = t.FieldByName("ID").AsString();
            if (id.isEmpty())
                continue;
            // taken collects the identifiers of all nodes, not just of collections, since a new
            // collection identifier must not meet a table or group node either.
            taken.insert(id);
            // The insert succeeds at the first row met for a collection identifier, so the further
            // rows of the node do not set the code again.
            if (t.FieldByName("VID").AsString() == "S" && collectionIds.insert(id).second) {
                const QByteArray tip = t.FieldByName("TIP").AsString();
                if (!tip.isEmpty())
                    codeOfNode[id] =
                        StoredKeyToCode(tip, padRightTo(t.FieldByName("SBOR").AsString(), 3), QByteArray());
            }
        }
        RebuildIndex(t, QStringLiteral("DEDR_IND"), QStringLiteral("DED+ROST"));
        closer.tag = QStringLiteral("DEDR_IND");
        dbf::Field& dedField = t.FieldByName("DED");
        dbf::Field& idField = t.FieldByName("ID");
        // The first rows of a node's children, in the tag's order.
        const Children children = [&](const QByteArray& parent) {
            QList<QByteArray> ids;
            // The range holds the children's first rows, so a child whose name runs over several
            // rows is listed once.
            t.SetRange({padTo(parent, dedField), kUpgradeBaseRow}, {padTo(parent, dedField), kUpgradeBaseRow});
            for (; !t.Eof(); t.Next())
                ids.append(idField.AsString());
            t.CancelRange();
            return ids;
        };
        const CycleLog cycle = [this](const QByteArray& node) {
            Log(HexText(node), QStringLiteral("узел оглавления (hex) входит в цикл ссылок на родительский узел"));
        };
        for (const QByteArray& id : collectionIds) {
            std::set<QByteArray> path;
            // The path starts empty for each collection, as cycles are looked for within one
            // search.
            const QByteArray code = FindCollectionCode(id, codeOf, children, cycle, path);
            if (code.isEmpty()) {
                Log(HexText(id), QStringLiteral("ID узла сборника (hex) не заменен на TIP+SBOR"));
            } else if (code != id) {
                // An identifier another node holds (or takes in this run) is not given twice.
                if (taken.count(code)) {
                    // Collections are handled in byte order of their identifiers. If two lead to
                    // the same code, the first gets it; the second is logged and keeps its old
                    // identifier.
                    const auto named = codeOfNode.find(id);
                    Log(named != codeOfNode.end() ? named->second : HexText(id),
                        QStringLiteral("идентификатор ") +
                            StoredKeyToCode(code.left(1), padRightTo(code.mid(1), 3), QByteArray()) +
                            QStringLiteral(" уже занят"));
                    continue;
                }
                // The old identifier stays in taken although it is being given up. So a new
                // identifier never equals one that was in the table before, and the single pass
                // below cannot mix up a renamed node with one still to be renamed.
                taken.insert(code);
                newId[id] = code;
            }
        }
    }
    Step();
    if (!newId.empty()) {
        bool boundRenamed = false;
        {
            dbf::Table t;
            TableCloser closer{t, QString()};
            OpenTable(t, m_workFolder, QStringLiteral("n_tabl.dbf"));
            dbf::Field& id = t.FieldByName("ID");
            dbf::Field& ded = t.FieldByName("DED");
            for (t.First(); !t.Eof(); t.Next()) {
                // ID and DED go through the same map, which keeps the children attached to a
                // renamed collection.
                const auto byId = newId.find(id.AsString());
                const auto byDed = newId.find(ded.AsString());
                if (byId == newId.end() && byDed == newId.end())
                    continue;
                t.Edit();
                if (byId != newId.end()) {
                    // Positions usually hang on tables below the collection. o_poz has to be
                    // changed when a position is bound to a renamed node itself, and the second
                    // pass is skipped if there is none.
                    if (codeOf.count(byId->first))
                        boundRenamed = true;
                    id.SetAsString(byId->second);
                }
                if (byDed != newId.end())
                    ded.SetAsString(byDed->second);
                t.Post();
            }
        }
        if (boundRenamed) {
            dbf::Table positions;
            TableCloser closer{positions, QString()};
            OpenTable(positions, m_workFolder, QStringLiteral("o_poz.dbf"));
            dbf::Field& ded = positions.FieldByName("DED");
            for (positions.First(); !positions.Eof(); positions.Next())
                if (const auto it = newId.find(ded.AsString()); it != newId.end()) {
                    positions.Edit();
                    ded.SetAsString(it->second);
                    positions.Post();
                }
        }
    }
    Step();
}

// ---- reading ----

void TUpgradeContents::ReadContents()
{
    Stage(QStringLiteral("Чтение существующих оглавлений"));
    Progress(0, 0);
    dbf::Table t;
    OpenTable(t, m_workFolder, QStringLiteral("n_tabl.dbf"));
    struct Closer {
        dbf::Table& t;
        ~Closer()
        {
            // A cancel in Step unwinds through this destructor, and an exception leaving it would
            // end the program, so a failed drop is swallowed and the table is still closed.
            try {
                TDmBase::DropIndex(t, QStringLiteral("IR_IND"));
            } catch (...) {
            }
            t.Close();
        }
    } closer{t};
    // A node's name may take several rows. The index puts them next to each other in ROST order,
    // which the inner loop relies on.
    RebuildIndex(t, QStringLiteral("IR_IND"), QStringLiteral("ID+ROST"));
    dbf::Field& nameField = t.FieldByName(m_nameField);
    const int width = nameField.Size();
    dbf::Field* prefixField = t.FindField(m_prefixField);
    dbf::Field* codeField = t.FindField(m_codeField);
    Progress(t.RecordCount(), 0);
    t.First();
    while (!t.Eof()) {
        const QByteArray vid = t.FieldByName("VID").AsString();
        const QByteArray id = t.FieldByName("ID").AsString();
        const QByteArray ded = t.FieldByName("DED").AsString();
        // Rows of kind X and rows without an identifier or a parent do not become nodes.
        if (vid == "X" || id.isEmpty() || ded.isEmpty()) {
            t.Next();
            Step();
            continue;
        }
        const char kind = vid.isEmpty() ? ' ' : vid.at(0);
        const QByteArray tip = t.FieldByName("TIP").AsString();
        const QByteArray sbor = padRightTo(t.FieldByName("SBOR").AsString(), 3);
        const QByteArray tabl = t.FieldByName("TABL").AsString();
        QString code;
        // Without TIP the node has no code; with TIP but no TABL it gets the collection's code,
        // and with both the table's code.
        if (!tip.isEmpty())
            code = tabl.isEmpty() ? StoredKeyToCode(tip, sbor, QByteArray())
                                  : MakeTableCode(tip, sbor, padRightTo(tabl, 3));
        const uint32_t sort = t.FieldByName("PORYADOK").AsString().trimmed().toUInt();
        // The values of fields that the node writer does not set are kept from the node's first
        // row, by field number. WriteContents puts them back by the same number, so no field of
        // n_tabl may be added or moved in between; UpdateStructure has finished by now.
        QList<std::pair<int, QByteArray>>& kept = m_keptFields[id];
        for (int i = 0; i < t.FieldCount(); ++i)
            if (!kWrittenFields.contains(t.Fields(i)->FieldName()))
                kept.append({i, t.Fields(i)->AsString()});
        QString name;
        // A table's name is put together as prefix, code and name with single blanks between the
        // parts present. ReadTableName builds it the same way, so a node read here and one made
        // from the base's table have names of the same form.
        if (kind == 'T') {
            if (prefixField && !prefixField->IsNull())
                name = text(prefixField->AsString(), m_tablesWindows);
            if (codeField && !codeField->IsNull()) {
                if (!name.isEmpty())
                    name += u' ';
                name += text(codeField->AsString(), m_tablesWindows);
            }
            if (!name.isEmpty())
                name += u' ';
        }
        // This loop also moves the outer walk on to the next node, which is why the outer loop has
        // no Next after it.
        while (!t.Eof() && t.FieldByName("ID").AsString() == id) {
            const QByteArray piece = nameField.AsString();
            name += text(piece, m_tablesWindows);
            // A piece that fills the field may break off inside a word, so the next one is joined
            // directly. A shorter piece ended by itself and gets a blank: with a width of 10, a
            // piece of 10 bytes runs on and one of 7 does not.
            if (piece.size() < width)
                name += u' ';
            t.Next();
            Step();
        }
        while (name.endsWith(u' '))
            name.chop(1);
        m_model->AddNodeEx(kind, CodePage::toAnsi(code), CodePage::toAnsi(name), id, ded, sort, true, QByteArray());
    }
}

void TUpgradeContents::ReadBindings()
{
    Stage(QStringLiteral("Чтение существующих привязок к оглавлениям"));
    Progress(0, 0);
    dbf::Table t;
    OpenTable(t, m_workFolder, QStringLiteral("o_poz.dbf"));
    Progress(t.RecordCount(), 0);
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray ded = t.FieldByName("DED").AsString();
        if (t.FieldByName("ROST").AsString() != kUpgradeBaseRow || ded.isEmpty())
            continue;
        QString key;
        // The key is built from the same padded parts as in BindNorms. A difference in padding
        // would make GetNormNode miss the binding there.
        m_codes->MakeKod({t.FieldByName("TIP").AsString(), padRightTo(t.FieldByName("SBOR").AsString(), 3),
                          padRightTo(t.FieldByName("TABL").AsString(), 3),
                          padRightTo(t.FieldByName("POZ").AsString(), 3)},
                         BaseKind, key);
        m_model->BindNorm(CodePage::toAnsi(key), ded);
        Step();
    }
    t.Close();
}

// ---- binding ----

QString TUpgradeContents::GetCollectionPrefix(int type, int edition)
{
    // Editions from 10000 up have no prefix, and SourceCode's result then stands alone in
    // ALT_NORM.
    if (edition >= 10000)
        return {};
    // The edition picks a column: 4500 falls in column 4, which gives ФССЦ for type 4 and ФЕР plus
    // the series suffix for a type that has one. 5000 to 6999 share column 5, and 9000 to 9999
    // fall in the last. Types 3 and 11 have one name for all columns.
    const int column = edition <= 999    ? 0
                       : edition <= 1999 ? 1
                       : edition <= 2999 ? 2
                       : edition <= 3999 ? 3
                       : edition <= 4999 ? 4
                       : edition <= 6999 ? 5
                       : edition <= 8999 ? 6
                                         : 7;
    static const char* const leads[] = {"ГЭСН", "ОЭСН", "ТЭСН", "ИЭСН", "ФЕР", "ОЕР", "ТЕР", "ИЕР"};
    switch (type) {
    case 4: {
        static const char* const ssc[] = {"ССЦ", "ССЦ", "ССЦ", "ССЦ", "ФССЦ", "ОССЦ", "ТССЦ", "ССЦ"};
        return QString::fromUtf8(ssc[column]);
    }
    case 3:
        return QStringLiteral("СЦЭСМ");
    case 11:
        return QStringLiteral("ВрСНиРс");
    default:
        break;
    }
    const char* suffix = SbornicSeriesSuffix(type);
    // A type without a series suffix has no prefix at all, not a bare lead.
    if (!suffix)
        return {};
    return QString::fromUtf8(leads[column]) + QString::fromUtf8(suffix);
}

QString TUpgradeContents::SourceCode(const QString& normKey, int type)
{
    QString code = normKey.mid(1);
    // The type letter is already off. For types 8 and 15 a three-digit collection loses its
    // leading 1: 110-01-001 becomes 10-01-001.
    if ((type == 8 || type == 15) && code.indexOf(u'-') == 3 && code.startsWith(u'1'))
        code.remove(0, 1);
    else if (type == 3 && code.indexOf(u'-') == 2)
        code.remove(2, 1);
    else if (type == 9) {
        if (code == u"1000-0001")
            code = QStringLiteral("2");
        else if (code.size() == 10 && code.startsWith(u"000-100") && code.at(7).isDigit() && code.at(8) == u'-' &&
                 code.at(9).isDigit()) {
            // For type 9, 000-1003-5 is cut to 3-5 and then turned into 3.5. A labour code in
            // neither of the two accepted forms gives an empty source code.
            code = code.mid(7);
            code[1] = u'.';
        } else
            code.clear();
    }
    return code;
}

QString TUpgradeContents::ShortTableCode(const QString& tableCode, int type) const
{
    QString code = tableCode.mid(1);
    // The same cut as in SourceCode, so the name made up for a nameless table shows the collection
    // number in the form the source codes use.
    if ((type == 8 || type == 15) && code.indexOf(u'-') == 3 && code.startsWith(u'1'))
        code.remove(0, 1);
    return code;
}

bool TUpgradeContents::ReadTableName(dbf::Table& source, const QByteArray& tip, const QByteArray& sbor,
                                     const QByteArray& tabl, QString& name) const
{
    name.clear();
    // The table must be indexed on TIP+SBOR+TABL+ROST, with the key parts padded to their fields.
    // The search leaves the cursor on the table's first row, and the reading below moves it on.
    if (!source.FindKey({tip, sbor, tabl, kUpgradeBaseRow}))
        return false;
    dbf::Field& nameField = source.FieldByName(m_nameField);
    const int width = nameField.Size();
    if (dbf::Field* f = source.FindField(m_prefixField); f && !f->IsNull())
        name = text(f->AsString(), m_tablesWindows);
    if (dbf::Field* f = source.FindField(m_codeField); f && !f->IsNull()) {
        if (!name.isEmpty())
            name += u' ';
        name += text(f->AsString(), m_tablesWindows);
    }
    if (!name.isEmpty())
        name += u' ';
    // The first row is read before the test, because it carries the very ROST value that ends the
    // loop. The loop then takes continuation rows up to the first row of the next table or the
    // end.
    do {
        const QByteArray piece = nameField.AsString();
        name += text(piece, m_tablesWindows);
        if (piece.size() < width)
            name += u' ';
        source.Next();
    } while (!source.Eof() && source.FieldByName("ROST").AsString() != kUpgradeBaseRow);
    while (name.endsWith(u' '))
        name.chop(1);
    // True means that the table was found; the name may still be empty, which NormNode checks for
    // itself.
    return true;
}

bool TUpgradeContents::ReadCollectionName(dbf::Table& collections, const QByteArray& tip, const QByteArray& sbor,
                                          QString& name) const
{
    name.clear();
    // Needs the index on TIP+SBOR that BindNorms builds.
    if (!collections.FindKey({tip, sbor}))
        return false;
    name = text(collections.FieldByName(m_collectionNameField).AsString(), m_collectionsWindows);
    return true;
}

QByteArray TUpgradeContents::GroupNode(int type, const QByteArray& tip, const QByteArray& sbor, dbf::Table& collections)
{
    QByteArray last, parent;
    // With the contents replaced, machines get one section for each collection under the machine
    // root, named for example "Раздел 01. " and the collection's name. If the collection is not in
    // n_knig, the position falls through to the common group node.
    if (type == 3 && m_options.ReplaceContents) {
        QString collectionName;
        if (ReadCollectionName(collections, tip, sbor, collectionName)) {
            QString code = StoredKeyToCode(tip, sbor, QByteArray());
            if (!code.isEmpty() && !code.at(0).isDigit())
                code.remove(0, 1);
            TNormContentsNode section = templateNode('R', QString());
            section.SetName(CodePage::toAnsi(QStringLiteral("Раздел")), true);
            section.SetName(CodePage::toAnsi(code + u'.'), false);
            section.SetName(CodePage::toAnsi(collectionName), false);
            m_model->EnsurePath({section}, CodePage::toOem(QStringLiteral("Х")).left(1) + "\x11\x11\x11", last, parent);
            return last;
        }
    }
    const Group* g = groupOf(type);
    if (!g)
        return {};
    // The group node of a type is looked up or made once and then remembered. BindNorms clears the
    // memory at its start, because the identifiers belong to the current model.
    QByteArray& remembered = m_groupNodes[type];
    if (remembered.isEmpty())
        m_model->EnsurePath({templateNode('G', QString::fromUtf8(g->name))}, subRoot(g->letter), remembered, parent);
    return remembered;
}

QByteArray TUpgradeContents::NormNode(const QString& normKey, const QString& tableCode, int type, bool sameCollection,
                                      bool sameTable, const QByteArray& previousNode, const QByteArray& tip,
                                      const QByteArray& sbor, const QByteArray& tabl, dbf::Table& source,
                                      dbf::Table& collections)
{
    // The search starts after the type letter. A key without a dash has no table part, so no table
    // node can be named for it.
    if (normKey.indexOf(u'-', 1) < 1)
        return {};
    // Positions come sorted by table, so the next position of the same table takes the node just
    // found. If that one was empty, this one is empty too.
    if (sameCollection && sameTable)
        return previousNode;
    const QByteArray tableCodeAnsi = CodePage::toAnsi(tableCode);
    QString tableName;
    const bool named = ReadTableName(source, tip, sbor, tabl, tableName) && !tableName.isEmpty();
    if (!named)
        tableName = QStringLiteral("Таблица ") + ShortTableCode(tableCode, type);
    // From the second table of a collection on, kept contents are searched for the table's code or
    // a neighbour with the same code prefix, so that a new table joins the existing layout. The
    // first table of a collection goes straight to the path below.
    if (sameCollection && !m_options.ReplaceContents) {
        TNormContentsNode found;
        QByteArray foundId, foundParent;
        uint32_t sort = 0;
        if (!m_model->FindNodeByCode('T', tableCodeAnsi, found, foundId, foundParent, sort))
            return {};
        if (found.GetCode() == tableCodeAnsi)
            return foundId; // the table's own node: no second node of one table
        if (TDmBase::SameCodePrefix(tableCode, CodePage::fromAnsi(found.GetCode()))) {
            // The new identifier is made from the first four bytes of the neighbour's, which works
            // when they are a type root.
            if (foundId.mid(1, 3) != "\x11\x11\x11")
                throw EBaseLocExcept(QStringLiteral("Ошибка при определении узла привязки норматива ") + normKey);
            const QByteArray prefix = foundId.left(4);
            // The new table gets the root's next free number, so a next number of 8 gives the root
            // followed by 8. It is placed under the neighbour's parent, after the last child.
            const QByteArray id = prefix + QByteArray::number(m_model->NextIdNumber(prefix));
            if (!named)
                Log(tableCode, QStringLiteral("наименование таблицы не определено"));
            m_model->AddNodeEx('T', tableCodeAnsi, CodePage::toAnsi(tableName), id, foundParent,
                               m_model->GetChildSortCounter(foundParent) + 1, true, QByteArray());
            return id;
        }
    }
    // The common way: a collection node and under it a table node, below the root made of TIP and
    // SBOR. The type letter is taken off the code for display, and types 8 and 15 lose the leading
    // 1 here as well: 110 is shown as 10.
    QString code = StoredKeyToCode(tip, sbor, QByteArray());
    if (!code.isEmpty() && !code.at(0).isDigit())
        code.remove(0, 1);
    if ((type == 8 || type == 15) && code.size() == 3 && code.startsWith(u'1'))
        code.remove(0, 1);
    TNormContentsNode collection = templateNode('S', QString());
    collection.SetName(CodePage::toAnsi(QStringLiteral("Сборник")), true);
    QString collectionName;
    // If n_knig does not know the collection, its node is called just "Сборник", without number or
    // name.
    if (ReadCollectionName(collections, tip, sbor, collectionName)) {
        collection.SetName(CodePage::toAnsi(code + u'.'), false);
        collection.SetName(CodePage::toAnsi(collectionName), false);
    }
    TNormContentsNode table('T', tableCodeAnsi, CodePage::toAnsi(tableName), kExactNames);
    QByteArray last, parent;
    // EnsurePath is given both levels together, and the position is bound to the lower one, the
    // table.
    m_model->EnsurePath({collection, table}, tip + sbor, last, parent);
    if (!named)
        Log(tableCode, QStringLiteral("наименование таблицы не определено"));
    return last;
}

void TUpgradeContents::BindNorms()
{
    Stage(QStringLiteral("Привязка нормативов к оглавлениям"));
    Progress(0, 0);
    if (m_model->HasNumberedIds())
        throw EBaseLocExcept(QStringLiteral(" Недопустимый формат идентификаторов узлов"));
    dbf::Table positions, source, collections;
    OpenTable(positions, m_workFolder, QStringLiteral("o_poz.dbf"));
    // Table names come from the base's own n_tabl, because the working copy may already have lost
    // its old contents.
    OpenTable(source, m_zenFolder, QStringLiteral("n_tabl.dbf"));
    OpenTable(collections, m_workFolder, QStringLiteral("n_knig.dbf"));
    struct Closer {
        std::array<std::pair<dbf::Table*, const char*>, 3> tables;
        ~Closer()
        {
            for (const auto& [t, tag] : tables) {
                try {
                    TDmBase::DropIndex(*t, QString::fromLatin1(tag));
                } catch (...) {
                }
                t->Close();
            }
        }
    } closer{{{{&positions, "TSTPR_IND"}, {&source, "TSTR_INDD"}, {&collections, "TS_IND"}}}};
    // Rows of one position, positions of one table and tables of one collection follow each other
    // in this order. The comparisons with the previous row rest on it, and the fields written
    // below are not part of the key.
    RebuildIndex(positions, QStringLiteral("TSTPR_IND"), QStringLiteral("TIP+SBOR+TABL+POZ+ROST"));
    RebuildIndex(source, QStringLiteral("TSTR_INDD"), QStringLiteral("TIP+SBOR+TABL+ROST"));
    RebuildIndex(collections, QStringLiteral("TS_IND"), QStringLiteral("TIP+SBOR"));
    Progress(positions.RecordCount(), 0);
    m_groupNodes.clear();

    dbf::Field& ded = positions.FieldByName("DED");
    // The pointers stay null when the option is off, so these columns are asked for only when they
    // will be filled.
    dbf::Field* src = m_options.CreateSrcNorm ? &positions.FieldByName("SRC_NORM") : nullptr;
    dbf::Field* alt = m_options.CreateAltNorm ? &positions.FieldByName("ALT_NORM") : nullptr;
    dbf::Field* red = m_options.CreateAltNorm ? &positions.FieldByName("RED") : nullptr;
    bool first = true;
    QByteArray prevTip, prevSbor, prevTabl, prevPoz, node;
    QByteArray sourceCode, altCode;
    for (positions.First(); !positions.Eof(); positions.Next()) {
        const QByteArray tip = positions.FieldByName("TIP").AsString();
        const QByteArray sbor = padRightTo(positions.FieldByName("SBOR").AsString(), 3);
        const QByteArray tabl = padRightTo(positions.FieldByName("TABL").AsString(), 3);
        const QByteArray poz = padRightTo(positions.FieldByName("POZ").AsString(), 3);
        // The node and the codes are worked out at the first row of a position. Its further rows,
        // which differ in ROST, skip this block and get the same values.
        if (first || tip != prevTip || sbor != prevSbor || tabl != prevTabl || poz != prevPoz) {
            const bool sameCollection = !first && tip == prevTip && sbor == prevSbor;
            const bool sameTable = sameCollection && tabl == prevTabl;
            QString normKey;
            m_codes->MakeKod({tip, sbor, tabl, poz}, BaseKind, normKey);
            const int type = m_types ? m_types(tip, sbor) : 0;
            if (src || alt) {
                const QString code = SourceCode(normKey, type);
                sourceCode = CodePage::toOem(code);
                if (alt) {
                    const QString prefix = GetCollectionPrefix(type, contents_structure::EditionOf(m_dll, *red));
                    altCode = CodePage::toOem(prefix.isEmpty() ? code : prefix + u' ' + code);
                }
            }
            const QByteArray key = CodePage::toAnsi(normKey);
            // GetNormNode writes to node, so the previous position's node is saved first; NormNode
            // needs it for a position of the same table.
            const QByteArray previousNode = node;
            // A binding loaded by ReadBindings wins. A node is searched for or made when the model
            // has none for this key.
            if (!m_model->GetNormNode(key, node)) {
                // The type letter decides the route: rate collections go to a table node, resource
                // collections to the group of their type.
                node = TDmBase::CheckTypeLetter(tip)
                           ? NormNode(normKey, MakeTableCode(tip, sbor, tabl), type, sameCollection, sameTable,
                                      previousNode, tip, sbor, tabl, source, collections)
                           : GroupNode(type, tip, sbor, collections);
                if (node.isEmpty())
                    Log(normKey, QStringLiteral("оглавление норматива не установлено"));
                else
                    m_model->BindNorm(key, node);
            }
            prevTip = tip;
            prevSbor = sbor;
            prevTabl = tabl;
            prevPoz = poz;
            first = false;
        }
        positions.Edit();
        // DED is written even when no node was found; it is then empty, so no outdated reference
        // is left in the row.
        ded.SetAsString(node);
        // Source and alternative codes fill empty fields and do not replace a value already there.
        if (src && src->IsNull())
            src->SetAsString(sourceCode);
        if (alt && alt->IsNull())
            alt->SetAsString(altCode);
        positions.Post();
        Step();
    }
}

// ---- writing ----

void TUpgradeContents::WriteContents()
{
    dbf::Table t;
    OpenTable(t, m_workFolder, QStringLiteral("n_tabl.dbf"));
    try {
        ContentsNodeRows::WriteContents(*m_model, t, *this, *m_codes, [this](const QByteArray& id, dbf::Table& table) {
            // Nodes that came from the table get their other field values back by identifier.
            // Nodes made in this run have no entry, and the callback leaves them alone.
            const auto it = m_keptFields.find(id);
            if (it == m_keptFields.end())
                return;
            for (const auto& [field, value] : it->second)
                table.Fields(field)->SetAsString(value);
        });
    } catch (...) {
        // The table is closed on failure as well, and the exception goes on to Run.
        t.Close();
        throw;
    }
    t.Close();
}

void TUpgradeContents::CopyTablesBack()
{
    // n_knig is missing from the list because its working copy serves for lookups and is not
    // brought back.
    const QStringList files{m_zenFolder + QStringLiteral("/n_tabl.dbf"), m_zenFolder + QStringLiteral("/o_poz.dbf")};
    // The rows the rebuild deleted go before the guard: the base's n_tabl
    // arrives packed, and only the base's files are in the step.
    dbf::packTable(m_workFolder + QStringLiteral("/n_tabl.dbf"));
    // The copying is handed over as a function, so a runner given to the constructor can put its
    // own guard around it; without one, GuardedCopyBack does it.
    const auto writes = [this] { contents_copy_back::CopyTablesBack(m_workFolder, m_zenFolder); };
    (m_copyBack ? m_copyBack : GuardedCopyBack)(files, writes);
}

void TUpgradeContents::GuardedCopyBack(const QStringList& files, const std::function<void()>& writes)
{
    TWriteGuard guard(QString::fromUtf8(kCaption));
    // The files are reported before the first write, so the change is on record even if the
    // copying breaks off halfway.
    for (const QString& file : files)
        dbf::noteFileChange(file);
    writes();
    // Reached only when the copying succeeded. If writes throws, the guard is destroyed without a
    // commit.
    guard.Commit();
}
