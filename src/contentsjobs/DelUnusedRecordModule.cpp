/*
 * Deletes rows of the base tables that the positions in o_poz no longer use. RunSteps opens the
 * tables the option bits call for and totals the progress; ReadBaseRows then turns the base rows
 * of o_poz into key sets, and the steps after it delete the rows whose key is not in the matching
 * set. The sets and open tables are members shared by the steps, so ReadBaseRows must come before
 * any step that tests against them, and UnitStep comes last because it judges units by the
 * contents rows still left. Open has to precede Run, which closes the tables and clears the sets
 * at its end, whether or not it succeeds.
 */
#include "contentsjobs/DelUnusedRecordModule.h"

#include "core/ClGetKod.h"
#include "platform/base/CodePage.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// Name i belongs to tbZ[i]. A list longer than kPriceFiles does not compile, but a shorter one
// leaves null pointers at its end, so count and list must change together.
const char* const kPriceNames[DelUnusedRecordModule::kPriceFiles] = {
    "z_poz_c.dbf", "z_poz_e.dbf", "z_poz_g.dbf", "z_poz_l.dbf", "z_poz_m.dbf", "z_poz_o.dbf",
    "z_poz_p.dbf", "z_poz_x.dbf", "z_poz_z.dbf", "z_poz_t.dbf", "z_poz_u.dbf"};
const char* const kUkrupNames[DelUnusedRecordModule::kUkrupTables] = {
    "limit.dbf", "ncs_f02_cena_nb.dbf", "ncs_f02_nb.dbf", "oborud.dbf", "prochie.dbf", "ResDeltK.dbf"};

constexpr char kBaseRow = '\x80';                // "А"
constexpr char kTechRow = '\x92';                // "Т"
const QByteArray kTechTable("\x11\x11", 2);      // the table code of technical parts
const QByteArray kResourceTypes("\x91\x95\x87"); // "С", "Х", "З"

// A part of a key padded on the right with blanks to three characters.
void appendPadded(QByteArray& key, QByteArrayView part)
{
    // A part longer than three characters is added whole, which would shift the parts after it.
    key.append(part);
    for (qsizetype i = part.size(); i < 3; ++i)
        key.append(' ');
}

// The view owns no bytes, so a value needed after the table moves has to be copied with
// toByteArray, as the callers that fill the sets do.
QByteArrayView bytes(dbf::Table& t, const char* field)
{
    return t.FieldByName(field).Bytes();
}

// TIP + SBOR (+ TABL (+ POZ)) of the current row, each part after TIP
// padded to three characters, into `key`.
void keyOf(dbf::Table& t, int parts, QByteArray& key)
{
    // TIP "E", SBOR "12" and TABL "3" give "E12 " for one part and "E12 3  " for two. The sets and
    // the look-ups both use this form, so a change here changes both sides at once; parts may not
    // exceed 3.
    key.clear();
    key.append(bytes(t, "TIP"));
    static const char* const names[] = {"SBOR", "TABL", "POZ"};
    for (int i = 0; i < parts; ++i)
        appendPadded(key, bytes(t, names[i]));
}

// Drops a temporary tag however the step ends.
class TemporaryTag {
public:
    // If building the tag throws, the destructor does not run, so there is no attempt to drop it.
    TemporaryTag(dbf::Table& table, const QString& tag, const QString& expression) : m_table(table), m_tag(tag)
    {
        TDmBase::RebuildIndex(table, tag, expression);
    }
    ~TemporaryTag()
    {
        // The step may have closed the table already. Errors are swallowed because an exception
        // leaving a destructor ends the program.
        try {
            if (m_table.Active())
                TDmBase::DropIndex(m_table, m_tag);
        } catch (...) {
        }
    }
    // A copy would drop the same tag a second time.
    TemporaryTag(const TemporaryTag&) = delete;
    TemporaryTag& operator=(const TemporaryTag&) = delete;

private:
    dbf::Table& m_table;
    QString m_tag;
};

// A subfolder matched without regard to letter case; folder/name when none.
QString subfolder(const QString& folder, const QString& name)
{
    // The case of the names matters on file systems that tell letter case apart. The path returned
    // when nothing matches may not exist, so a caller for whom the folder is optional has to test
    // it.
    for (const QFileInfo& sub : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (sub.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return sub.absoluteFilePath();
    return folder + u'/' + name;
}

} // namespace

DelUnusedRecordModule::DelUnusedRecordModule(const TCommonDLL& dll, ui::Feedback& feedback) : TDmBase(dll, feedback) {}

DelUnusedRecordModule::~DelUnusedRecordModule()
{
    Close();
}

// Reset comes before the new folders are set, because open() leaves an active table as it is and
// would go on with the previous base. An empty type, or a letter outside Latin-1, gives the kind
// 0.
void DelUnusedRecordModule::Open(const QString& baseFolder, const QString& baseType)
{
    BaseKind = baseType.isEmpty() ? char(0) : baseType.at(0).toLatin1();
    Reset();
    m_nb = Connect(baseFolder);
    m_zen = Connect(subfolder(baseFolder, QStringLiteral("ZEN")));
    const QString ukrup = subfolder(baseFolder, QStringLiteral("Ukrup"));
    // An empty path marks the folder as absent; openIfExists then returns false for its tables and
    // their step has nothing to do.
    m_ukrup = QFileInfo(ukrup).isDir() ? ukrup : QString();
}

// Closes the tables and empties what was collected, but keeps the folders and options, so Run can
// be called again without Open.
void DelUnusedRecordModule::Reset()
{
    for (QSet<QByteArray>* set :
         {&m_collections, &m_tables, &m_positions, &m_nameCodes, &m_ei1Used, &m_ei2Used, &m_ei1Kept, &m_ei2Kept})
        set->clear();
    m_contents.Clear();
    for (dbf::Table* t : {&tbO, &tbN, &tbEi1, &tbEi2, &tbRes, &tbMtsnRes0, &tbNk, &tbNt, &tbS, &tbR, &tbRzam})
        t->Close();
    for (dbf::Table& t : tbZ)
        t.Close();
    for (dbf::Table& t : tbUkrup)
        t.Close();
}

// Also forgets the folders, after which RunSteps throws until Open is called again.
void DelUnusedRecordModule::Close()
{
    Reset();
    m_nb.clear();
    m_zen.clear();
    m_ukrup.clear();
}

// Does nothing for a table already open, even if folder or name differ.
void DelUnusedRecordModule::open(dbf::Table& table, const QString& folder, const QString& name)
{
    if (!table.Active())
        OpenTable(table, folder, name);
}

bool DelUnusedRecordModule::openIfExists(dbf::Table& table, const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return false;
    // The probe is never opened: it only builds the path the table would have, so that a missing
    // file can be passed over without an error.
    dbf::Table probe;
    probe.SetDatabaseName(folder);
    probe.SetTableName(TableFileName(name));
    if (!QFileInfo::exists(probe.FilePath()))
        return false;
    open(table, folder, name);
    return true;
}

// The tables are closed and the log is saved on both ways out, so the remarks made before a
// failure are kept; the exception then goes on to the caller.
void DelUnusedRecordModule::Run()
{
    ClearLog();
    m_deleted = 0;
    try {
        RunSteps();
    } catch (...) {
        Reset();
        SaveLog();
        throw;
    }
    Reset();
    SaveLog();
}

void DelUnusedRecordModule::RunSteps()
{
    if (m_nb.isEmpty())
        throw EBaseLocExcept(QStringLiteral("Не найдена директория баз данных:\n"));
    // Runs ahead of the counting and reading below, so the sets and the progress total come from
    // the cleaned table. It is closed so that the steps after it open it afresh.
    if (has(0x1000)) {
        open(tbO, m_zen, QStringLiteral("o_poz.dbf"));
        DeletePositionsWithoutBaseRow(tbO);
        tbO.Close();
    }
    // Units alone need no positions, so this path skips o_poz and its key sets.
    if (m_options == 0x0040) {
        open(tbNt, m_zen, QStringLiteral("n_tabl.dbf"));
        open(tbEi1, m_nb, QStringLiteral("ei_1.dbf"));
        open(tbEi2, m_nb, QStringLiteral("ei_2.dbf"));
        Progress(tbNt.RecordCount() + tbEi1.RecordCount() + tbEi2.RecordCount(), 0);
        UnitStep();
        return;
    }
    if (m_options == 0)
        return;

    const std::uint32_t contentsBits = 0x0002 | 0x0004 | 0x0008 | 0x0040 | 0x0200;
    open(tbO, m_zen, QStringLiteral("o_poz.dbf"));
    open(tbNt, m_zen, QStringLiteral("n_tabl.dbf"));
    // Tested while both tables are open, as n_tabl may be closed again on the next lines. Without
    // these three fields the steps that follow node links are skipped.
    m_idContents = tbNt.FindField("ID") && tbNt.FindField("DED") && tbO.FindField("DED");
    if (!has(contentsBits))
        tbNt.Close();

    // Only base rows are counted, as ReadBaseRows makes a step for those alone.
    qint64 maximum = 0;
    for (tbO.First(); !tbO.Eof(); tbO.Next())
        if (bytes(tbO, "ROST") == QByteArrayView(&kBaseRow, 1))
            ++maximum;
    // Twice with 0x0002, once for ContentsRowPass and once for DeleteUnusedContentsNodes. The
    // price tables are likewise counted twice below when both of their steps are on.
    if (has(contentsBits))
        maximum += tbNt.RecordCount() * (has(0x0002) ? 2 : 1);
    const auto count = [&maximum](dbf::Table& t) { maximum += t.RecordCount(); };
    if (has(0x0001)) {
        open(tbNk, m_zen, QStringLiteral("n_knig.dbf"));
        count(tbNk);
    }
    if (has(0x0010)) {
        open(tbN, m_nb, QStringLiteral("n_poz.DBF"));
        count(tbN);
    }
    if (has(0x0080)) {
        open(tbR, m_zen, QStringLiteral("r_poz_c.dbf"));
        count(tbR);
    }
    if (has(0x2000) && openIfExists(tbRes, m_nb, QStringLiteral("resursy.dbf")))
        count(tbRes);
    if (has(0x0400) && openIfExists(tbRzam, m_zen, QStringLiteral("r_zamena.dbf")))
        count(tbRzam);
    if (has(0x0800) && openIfExists(tbMtsnRes0, m_nb, QStringLiteral("resursy0.dbf")))
        count(tbMtsnRes0);
    if (has(0x0100 | 0x8000))
        for (int i = 0; i < kPriceFiles; ++i)
            if (openIfExists(tbZ[size_t(i)], m_zen, QString::fromLatin1(kPriceNames[i])))
                maximum += tbZ[size_t(i)].RecordCount() * ((has(0x0100) && has(0x8000)) ? 2 : 1);
    if (has(0x0020)) {
        open(tbS, m_zen, QStringLiteral("sostav.dbf"));
        count(tbS);
    }
    if (has(0x0040)) {
        open(tbEi1, m_nb, QStringLiteral("ei_1.dbf"));
        open(tbEi2, m_nb, QStringLiteral("ei_2.dbf"));
        count(tbEi1);
        count(tbEi2);
    }
    if (has(0x4000))
        for (int i = 0; i < kUkrupTables; ++i)
            if (openIfExists(tbUkrup[size_t(i)], m_ukrup, QString::fromLatin1(kUkrupNames[i])))
                count(tbUkrup[size_t(i)]);
    Progress(maximum, 0);

    const bool normColumn = tbS.Active() && tbS.FindField("NORM");
    // Lists the options whose steps look into m_positions; a NORM column in sostav needs it too. A
    // new step that uses the set must be added here: with the set left empty, it would find no
    // position for any row and delete them all.
    ReadBaseRows(has(0x0080 | 0x0100 | 0x0400 | 0x0800 | 0x2000 | 0x4000) || normColumn);

    if (has(0x0001))
        DeleteUnusedCollections();
    if (has(0x0002 | 0x0004 | 0x0008 | 0x0200)) {
        ContentsRowPass();
        // Needs the links that ContentsRowPass has just gathered, so it cannot go first.
        if (m_idContents && has(0x0002))
            DeleteUnusedContentsNodes();
    }
    if (has(0x0010))
        DeleteUnusedNamePrefixes();
    if (has(0x0080))
        DeleteByPositionKey(tbR);
    if (has(0x2000) && tbRes.Active())
        DeleteByPositionKey(tbRes);
    if (has(0x0400) && tbRzam.Active())
        DeleteByPositionKey(tbRzam);
    if (has(0x0800) && tbMtsnRes0.Active())
        DeleteByPositionKey(tbMtsnRes0);
    if (has(0x0100))
        DeleteUnusedPrices();
    if (has(0x8000))
        DeleteDuplicatePrices();
    if (has(0x0020))
        DeleteUnusedWorkCompositions();
    if (has(0x4000))
        DeleteUnusedEnlargedRows();
    // Follows the contents steps, so a unit used only by contents rows deleted above counts as
    // unused.
    if (has(0x0040))
        UnitStep();
}

// Sorted by key and growth letter, a position's base row comes first, so its first row decides for
// the whole group. If a position has only the rows "Б" and "В", the first is not "А", deleting is
// set and both go; with "А" in front all three stay.
void DelUnusedRecordModule::DeletePositionsWithoutBaseRow(dbf::Table& table)
{
    TemporaryTag tag(table, QStringLiteral("TSTPR_IND"), QStringLiteral("TIP+SBOR+TABL+POZ+ROST"));
    QByteArray previous, key;
    bool started = false;
    bool deleting = false;
    for (table.First(); !table.Eof();) {
        keyOf(table, 3, key);
        bool drop = false;
        if (!started || key != previous) {
            deleting = bytes(table, "ROST") != QByteArrayView(&kBaseRow, 1);
            drop = deleting;
        } else {
            drop = deleting;
        }
        started = true;
        previous = key;
        // No Next after a deletion, here or in the loops below: they count on deleteCounted to
        // make the following row current, and a Next would skip a row.
        if (drop)
            deleteCounted(table);
        else
            table.Next();
    }
}

// One pass fills all the sets, the costlier ones only when a chosen step needs them. The further
// rows of a position are skipped because they repeat its key.
void DelUnusedRecordModule::ReadBaseRows(bool positionKeys)
{
    const bool names = has(0x0010);
    const bool nodes = m_idContents && has(0x0002);
    QByteArray key;
    for (tbO.First(); !tbO.Eof(); tbO.Next()) {
        if (bytes(tbO, "ROST") != QByteArrayView(&kBaseRow, 1))
            continue;
        keyOf(tbO, 1, key);
        m_collections.insert(key);
        keyOf(tbO, 2, key);
        m_tables.insert(key);
        if (positionKeys) {
            keyOf(tbO, 3, key);
            m_positions.insert(key);
        }
        if (names)
            m_nameCodes.insert(bytes(tbO, "KOD_NAIM").toByteArray());
        if (nodes)
            m_contents.AddUsedNode(bytes(tbO, "DED").toByteArray());
        Step();
    }
    // The later steps work from the sets alone.
    tbO.Close();
}

void DelUnusedRecordModule::DeleteUnusedCollections()
{
    QByteArray key;
    for (tbNk.First(); !tbNk.Eof();) {
        keyOf(tbNk, 1, key);
        if (!m_collections.contains(key))
            deleteCounted(tbNk);
        else
            tbNk.Next();
        Step();
    }
}

void DelUnusedRecordModule::ContentsRowPass()
{
    const bool links = m_idContents && has(0x0002);
    const bool nullIds = m_idContents && has(0x0004);
    for (tbNt.First(); !tbNt.Eof();) {
        // Links are recorded before the row is judged, so even a row deleted in this pass passes
        // its link on to m_contents.
        if (links)
            m_contents.AddChild(bytes(tbNt, "ID").toByteArray(), bytes(tbNt, "DED").toByteArray());
        bool drop = false;
        // The tests form a chain, so a row is deleted once even if several options apply. This one
        // takes only rows with the growth letter "Т" under the technical table code; other rows of
        // that table stay.
        if (has(0x0008) && !tbNt.FieldByName("TIP").IsNull() && !tbNt.FieldByName("SBOR").IsNull() &&
            tbNt.FieldByName("TABL").Bytes() == kTechTable && bytes(tbNt, "ROST") == QByteArrayView(&kTechRow, 1))
            drop = true;
        else if (nullIds && tbNt.FieldByName("ID").IsNull())
            drop = true;
        else if (has(0x0200) && !tbNt.FieldByName("SBOR").IsNull() && !tbNt.FieldByName("TABL").IsNull()) {
            // SBOR and TABL must both be filled, so nodes above the table level stay. TIP must be
            // exactly one byte, as contains() would be given a byte that an empty value does not
            // have.
            const QByteArrayView tip = bytes(tbNt, "TIP");
            drop = tip.size() == 1 && kResourceTypes.contains(tip.at(0));
        }
        if (drop)
            deleteCounted(tbNt);
        else
            tbNt.Next();
        Step();
    }
}

void DelUnusedRecordModule::DeleteUnusedContentsNodes()
{
    for (tbNt.First(); !tbNt.Eof();) {
        dbf::Field& id = tbNt.FieldByName("ID");
        // A row without an ID is not judged here; deleting those is the work of option 0x0004.
        if (!id.IsNull() && m_contents.IsUnused(id.AsString()))
            deleteCounted(tbNt);
        else
            tbNt.Next();
        Step();
    }
}

void DelUnusedRecordModule::DeleteUnusedNamePrefixes()
{
    for (tbN.First(); !tbN.Eof();) {
        if (!m_nameCodes.contains(bytes(tbN, "KOD_NAIM").toByteArray()))
            deleteCounted(tbN);
        else
            tbN.Next();
        Step();
    }
}

// Tests each row by its own key, so the result does not depend on the order of the walk.
// m_positions must have been filled by ReadBaseRows.
void DelUnusedRecordModule::deleteRowsWithoutPosition(dbf::Table& table)
{
    QByteArray key;
    for (table.First(); !table.Eof();) {
        keyOf(table, 3, key);
        if (!m_positions.contains(key))
            deleteCounted(table);
        else
            table.Next();
        Step();
    }
}

void DelUnusedRecordModule::DeleteByPositionKey(dbf::Table& table)
{
    TemporaryTag tag(table, QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"));
    deleteRowsWithoutPosition(table);
}

void DelUnusedRecordModule::DeleteUnusedPrices()
{
    for (dbf::Table& t : tbZ)
        if (t.Active())
            deleteRowsWithoutPosition(t);
}

// The tag brings equal keys together, so comparing with the last kept key is enough: keys A, A, B
// leave the first A and B. Only the key is compared; the other fields of a deleted row are not
// looked at.
void DelUnusedRecordModule::DeleteDuplicatePrices()
{
    QByteArray key, kept;
    for (dbf::Table& t : tbZ) {
        if (!t.Active())
            continue;
        TemporaryTag tag(t, QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"));
        kept.clear();
        bool first = true;
        for (t.First(); !t.Eof();) {
            keyOf(t, 3, key);
            if (!first && key == kept) {
                deleteCounted(t);
            } else {
                kept = key;
                first = false;
                t.Next();
            }
            Step();
        }
    }
}

void DelUnusedRecordModule::DeleteUnusedWorkCompositions()
{
    dbf::Field* norm = tbS.FindField("NORM");
    // True once one row has a filled NORM, which also proves that norm is not null before it is
    // used in the loop below.
    bool normTest = false;
    if (norm)
        for (tbS.First(); !tbS.Eof() && !normTest; tbS.Next())
            normTest = !norm->IsNull();
    const ClGetKod parser(m_dll, QString(QChar::fromLatin1(BaseKind)));
    QByteArray key;
    for (tbS.First(); !tbS.Eof();) {
        keyOf(tbS, 2, key);
        bool drop = !m_tables.contains(key);
        // A row whose table is gone is deleted without a look at its NORM; the code is checked
        // just for rows that passed the first test.
        if (!drop && normTest && !norm->IsNull()) {
            const QString code = CodePage::fromOem(norm->Bytes());
            ClGetKod::Parts parts;
            // A code that cannot be split is logged and its row kept, since drop is still false
            // here.
            if (!parser.SplitKod(code, BaseKind, false, parts) || parts.joined().isEmpty())
                Log(code, QStringLiteral("код норматива не распознан"));
            else
                drop = !m_positions.contains(parts.joined());
        }
        if (drop)
            deleteCounted(tbS);
        else
            tbS.Next();
        Step();
    }
}

void DelUnusedRecordModule::DeleteUnusedEnlargedRows()
{
    if (m_ukrup.isEmpty())
        return;
    for (dbf::Table& t : tbUkrup)
        if (t.Active())
            deleteRowsWithoutPosition(t);
}

// Works in three stages: it gathers the unit codes the contents use, deletes the unused units
// while noting those that remain, then logs the tables whose unit is not among them. Contents rows
// themselves are not changed.
void DelUnusedRecordModule::UnitStep()
{
    for (tbNt.First(); !tbNt.Eof(); tbNt.Next()) {
        m_ei1Used.insert(bytes(tbNt, "KEI_1").toByteArray());
        m_ei2Used.insert(bytes(tbNt, "KEI_2").toByteArray());
    }
    const auto units = [this](dbf::Table& ei, const QSet<QByteArray>& used, QSet<QByteArray>& kept) {
        dbf::Field& name = ei.FindField("ED_IZ_W") ? ei.FieldByName("ED_IZ_W") : ei.FieldByName("ED_IZ");
        dbf::Field& kei = ei.FieldByName("KEI");
        for (ei.First(); !ei.Eof();) {
            const QByteArray code = kei.AsString();
            // An unused unit with an empty name is kept, and its code enters the kept set like
            // that of a used one.
            if (!used.contains(code) && !name.IsNull()) {
                deleteCounted(ei);
            } else {
                kept.insert(code);
                ei.Next();
            }
            Step();
        }
    };
    units(tbEi1, m_ei1Used, m_ei1Kept);
    units(tbEi2, m_ei2Used, m_ei2Kept);

    // Copies of the key and unit fields, so the remarks can be sorted by table without an index on
    // n_tabl.
    struct Row {
        QByteArray tip, sbor, tabl, kei1, kei2;
    };
    std::vector<Row> rows;
    for (tbNt.First(); !tbNt.Eof(); tbNt.Next())
        if (bytes(tbNt, "VID") == "T" && bytes(tbNt, "ROST") == QByteArrayView(&kBaseRow, 1))
            rows.push_back({bytes(tbNt, "TIP").toByteArray(), bytes(tbNt, "SBOR").toByteArray(),
                            bytes(tbNt, "TABL").toByteArray(), bytes(tbNt, "KEI_1").toByteArray(),
                            bytes(tbNt, "KEI_2").toByteArray()});
    // Stable, so rows with the same key are logged in the order they have in the table.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.tip != b.tip)
            return a.tip < b.tip;
        if (a.sbor != b.sbor)
            return a.sbor < b.sbor;
        return a.tabl < b.tabl;
    });
    for (const Row& row : rows) {
        // Bit 1 is a unit missing from ei_1, bit 2 one missing from ei_2. A row whose KEI_1 is
        // kept and KEI_2 is not gives 0 | 2 = 2; with neither kept it gives 3, the text naming
        // both files. An empty code counts as missing unless a unit row with an empty KEI was
        // kept.
        const int bits = (m_ei1Kept.contains(row.kei1) ? 0 : 1) | (m_ei2Kept.contains(row.kei2) ? 0 : 2);
        if (bits == 0 || row.tip.isEmpty())
            continue;
        QByteArray sbor = row.sbor, tabl = row.tabl;
        // MakeTableCode gets SBOR and TABL at three characters each, the width they have in the
        // keys above.
        sbor = sbor.leftJustified(3, ' ');
        tabl = tabl.leftJustified(3, ' ');
        const QString text = bits == 1 ? QStringLiteral("измеритель таблицы не определен в ei_1.dbf")
                             : bits == 2 ? QStringLiteral("измеритель таблицы не определен в ei_2.dbf")
                                         : QStringLiteral("измеритель таблицы не определен в ei_1.dbf и ei_2.dbf");
        Log(MakeTableCode(row.tip, sbor, tabl), text);
    }
}
