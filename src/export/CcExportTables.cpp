// The table steps of a collection: positions (O), names (N), abstract
// resources (P), resource parts (R), units (E), the references in O, P, M, R
// rewritten to the new name and unit keys, and prices (Z).
//
// 1. Every exchange table is made from its base table without TIP and SBOR
//    (WDbfFileO::CreateFromTemplate) and written under its temporary name
//    (ExchangeFiles); rows go straight into its file (ExchangeTableWriter).
// 2. A base table's rows are grouped by collection in one read of the file a
//    run (CollectionRows) and taken in the order of the step's tag; the
//    base's files are only read.
// 3. Selection: a valid code range by the row's code, else the chosen nodes
//    (positions by DED, later steps by the codes the positions step took),
//    else the whole collection; an edition filter compares the packed RED.

#include "export/CcExport.h"

#include "core/Commutils.h"
#include "core/TSortCode.h"
#include "core/WDbfFileO.h"
#include "export/ExchangeFiles.h"
#include "export/ExchangeTable.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Store.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

#include <cstring>

namespace ImpEx {

namespace {

// True for a non-empty field whose bytes are all 0xFE; an empty value is not the marker. With
// width 4, FE FE FE FE counts and FE FE 20 20 does not. Such a key stands for a position without a
// name and is kept out of the name lookup.
bool isNoName(QByteArrayView value)
{
    return !value.isEmpty() && std::all_of(value.begin(), value.end(), [](char c) { return c == char(0xFE); });
}

// The letter is Cyrillic, not the Latin look-alike, and is returned in OEM bytes because ROST is
// compared and searched as raw bytes. It marks the first row of a text or position spread over
// several rows.
QByteArray rostA()
{
    return CodePage::toOem(QStringLiteral("А"));
}

} // namespace

// The base table opened for reading with one tag of the run.
std::unique_ptr<dbf::Table> CcExport::OpenSource(const QString& path, const QString& expression)
{
    // Each call makes a handle of its own, owned by the caller. An empty expression sets no tag,
    // so the table stays in record order.
    auto t = std::make_unique<dbf::Table>();
    t->SetTableName(path);
    t->Open();
    if (!expression.isEmpty()) {
        // A tag of that expression the file's other handles hold already serves.
        QString name;
        for (const dbf::IndexDef& d : t->IndexDefs())
            if (d.expression.compare(expression, Qt::CaseInsensitive) == 0)
                name = d.name;
        if (name.isEmpty()) {
            // The name is derived from the upper-cased expression, in line with the
            // case-insensitive comparison above, so the same expression in another case gets the
            // same name. The remainder keeps it to eight characters at most: KX_ and up to five
            // digits.
            name = QStringLiteral("KX_") + QString::number(qHash(expression.toUpper()) % 100000);
            t->AddIndex(name, expression);
        }
        t->SetIndexName(name);
    }
    return t;
}

dbf::Table& CcExport::Source(const QString& path, const QString& expression)
{
    // Handles are kept in m_sources by path and expression, so callers asking for the same pair
    // share one handle and its current row. The reference stays owned by the map. If OpenSource
    // throws, the slot remains empty and the next call tries again.
    std::unique_ptr<dbf::Table>& slot = m_sources[path + u'|' + expression];
    if (!slot) {
        slot = OpenSource(path, expression);
    } else if (!slot->IndexName().isEmpty()) {
        // A reused handle with a tag may still stand where the last caller left it, so its range
        // is dropped and it goes back to the first row. A handle without a tag is not moved: its
        // caller must position it, as CopyRows does by bookmark.
        slot->CancelRange();
        slot->First();
    }
    return *slot;
}

QString CcExport::SourcePath(const QString& relative) const
{
    return StoredPath::resolve(m_baseFolder + relative);
}

// Creates the empty exchange table under its temporary name and hands that path back in target.
// False means the progress was cancelled or the table could not be created; in the first case
// target is untouched. The progress starts with 0 because the number of rows is not known yet;
// callers start it again once it is.
bool CcExport::StartExchangeFile(ExchangeFiles& files, char letter, const QString& source, const QString& caption,
                                 QString& target, const QStringList& leftOut)
{
    if (!StartProgress(caption, 0))
        return false;
    target = files.Temp(GetExchangeFileStem(letter) + QStringLiteral(".dbf"));
    return WDbfFileO().CreateFromTemplate(source, target, true, leftOut);
}

bool CcExport::StepKeys(qint64& handled, qint64& shown)
{
    // The counter goes up before the test, so progress is shown at key 101, then 202, then 303.
    // Both counters belong to the caller and must start at 0 for each loop.
    if (++handled - shown > 100) {
        shown = handled;
        if (!StepProgress(int(handled)))
            return false;
    }
    return true;
}

// Reports one message per key with the position that first used it, then one summary. Keys are
// packed bytes, hence the hex. A key without a known user prints an empty position, since PrintKey
// turns an empty key into an empty string. Nothing is returned: missing keys do not fail the step.
void CcExport::ReportMissing(const std::vector<QByteArray>& missing, const QString& message, const QString& field,
                             const std::map<QByteArray, QByteArray>& users, const QString& summary)
{
    for (const QByteArray& k : missing) {
        const auto user = users.find(k);
        MessageOrLog(message,
                     field + u' ' + QString::fromLatin1(k.toHex()) + QStringLiteral(", позиция ") +
                         PrintKey(user == users.end() ? QByteArray() : user->second),
                     MbOk, true);
    }
    if (!missing.empty())
        MessageOrLog(summary, QString(), MbOk, true);
}

// Returns false in all cases, so that a step can report and fail in one return statement.
bool CcExport::MissingFile(const QString& path)
{
    MessageOrLog(QStringLiteral("Не могу найти файл ") + path, QString(), MbOk, true);
    return false;
}

QString CcExport::PrintKey(const QByteArray& key) const
{
    // Splits the 10 bytes PositionKey builds: TIP at 0, SBOR at 1, TABL at 4, POZ at 7. A shorter
    // key, or one MakeKod refuses, is printed in hex so that the message still identifies the row.
    QString code;
    if (key.size() >= 10 &&
        m_kod->MakeKod({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}, m_baseKind, code))
        return code;
    return QString::fromLatin1(key.toHex());
}

bool CcExport::RowCode(dbf::Table& t, QString& code) const
{
    // False means that the row has no usable code: one of the four fields is absent, or MakeKod
    // refuses or throws. Selected then takes the row rather than dropping it.
    dbf::Field* f[4] = {t.FindField("TIP"), t.FindField("SBOR"), t.FindField("TABL"), t.FindField("POZ")};
    if (!f[0] || !f[1] || !f[2] || !f[3])
        return false;
    ClGetKod::Parts parts{f[0]->AsString(), f[1]->AsString().leftJustified(f[1]->Def().width, ' '),
                          f[2]->AsString().leftJustified(f[2]->Def().width, ' '),
                          f[3]->AsString().leftJustified(f[3]->Def().width, ' ')};
    try {
        return m_kod->MakeKod(parts, m_baseKind, code);
    } catch (const std::exception&) {
        return false;
    }
}

bool CcExport::Selected(dbf::Table& t, bool positions)
{
    // A valid range wins over the chosen nodes; with neither, the whole collection passes and no
    // code is recorded.
    const bool range = m_rangeValid;
    if (!range && m_chosenNodes.isEmpty())
        return true;
    QString code;
    if (!RowCode(t, code))
        return true;
    if (range) {
        // Both ends of the range belong to it. The test needs just the less-than operator of
        // TSortCode: not below the start, and the end not below the key.
        const TSortCode key(CodePage::toAnsi(code));
        return !(key < m_sortFrom) && !(m_sortTo < key);
    }
    // The later steps rely on the codes the positions step inserts below, so Export_O must have
    // run for this collection first.
    if (!positions)
        return m_unloadedCodes.count(code) > 0;
    dbf::Field* ded = t.FindField("DED");
    if (!ded)
        return true;
    if (!m_chosenNodes.contains(CodePage::fromOem(ded->AsString()).trimmed()))
        return false;
    // A side effect of the test: the code is remembered for the later steps. CopyRows checks the
    // edition filter before calling here, so positions of another edition do not get in.
    m_unloadedCodes.insert(code);
    return true;
}

// Common path of the O, P, R and Z steps: create the table, take the collection's record numbers
// in order, filter, copy fields by name, let the hook change the record, post it. A given select
// replaces Selected entirely. Exceptions inside the try end as a message and false.
bool CcExport::CopyRows(ExchangeFiles& files, char letter, const QString& source, const QString& expression,
                        const QString& caption, bool positions, const RowHook& hook,
                        const std::function<bool(dbf::Table&)>& select)
{
    QString target;
    if (!StartExchangeFile(files, letter, source, caption, target, {QStringLiteral("TIP"), QStringLiteral("SBOR")}))
        return false;
    try {
        // Record order: the collection's rows come from one read of the file a run.
        dbf::Table* t = &Source(source, QString());
        // The collection's key is cut or padded to the stored widths, one byte and three, since it
        // is matched with fixed-width fields: SBOR "7" becomes "7" and two blanks.
        const QByteArray tip = m_sbornik.TIP.left(1);
        const QByteArray sbor = m_sbornik.SBOR.leftJustified(3, ' ', true);
        CollectionRows& rows = m_collectionRows[source];
        // A header without fields marks a source that has not been loaded yet; later collections
        // of the run find it filled.
        if (rows.Header().fields.isEmpty())
            rows.Load(source);
        // The result is a list of record numbers sorted by the expression. That is why the table
        // above is opened without a tag: each number is used as a bookmark, and the order comes
        // from the list.
        const std::vector<quint32> order = rows.Ordered(tip, sbor, expression);
        ExchangeTableWriter out;
        out.OpenOrThrow(target);
        // Target field -> source field, excluded fields left empty.
        struct Copy {
            dbf::Field* from;
            const dbf::FieldDef* to;
        };
        // Fields are matched once per table, not once per row. The entries point into the writer's
        // header and the shared source handle, so both must stay in place while the loop runs.
        std::vector<Copy> copies;
        for (const dbf::FieldDef& f : out.Header().fields) {
            if (ExcludeFields() && ExcludedFields().IsExcluded(f.name.toUpper()))
                continue;
            if (dbf::Field* from = t->FindField(f.name))
                copies.push_back({from, &f});
        }
        const qint64 total = qint64(order.size());
        // A collection without rows still leaves a valid, empty exchange table.
        if (total == 0)
            return out.Close();
        if (!StartProgress(caption, int(std::min<qint64>(total, INT_MAX))))
            return false;
        // Editions are compared in the positions step alone; the later steps follow
        // m_takenPositions instead. The filter is packed once, and both sides are padded to the
        // field's width so that trailing blanks make no difference.
        dbf::Field* red = positions && !m_redFilter.isEmpty() ? t->FindField("RED") : nullptr;
        QByteArray packedRed;
        if (red)
            packedRed = PackFieldText(Dll(), m_redFilter, 2 * red->Def().width).leftJustified(red->Def().width, ' ');
        qint64 shown = 0;
        for (qint64 read = 0; read < total; ++read) {
            if (!t->GotoBookmark(dbf::Bookmark{order[size_t(read)]}))
                continue;
            // Progress counts rows read, not rows taken, so a long stretch of refused rows still
            // moves the display and can be cancelled.
            if (read - shown > 100) {
                shown = read;
                if (!StepProgress(int(std::min<qint64>(read, INT_MAX))))
                    return false;
            }
            if (red && red->Bytes().toByteArray().leftJustified(red->Def().width, ' ') != packedRed)
                continue;
            // The range holds the collection's rows only.
            if (!(select ? select(*t) : Selected(*t, positions)))
                continue;
            // With an edition filter the later steps keep to the positions it took.
            if (!m_redFilter.isEmpty()) {
                // Cutting four bytes drops TIP and SBOR, which are the same for the whole
                // collection. What remains is TABL and POZ: with TABL "002" and POZ "005" the key
                // is "002005". Export_O clears the set, so keys of two collections do not mix.
                const QByteArray key = PositionKey(*t).mid(4);
                if (positions)
                    m_takenPositions.insert(key);
                else if (!m_takenPositions.count(key))
                    continue;
            }
            char* record = out.NewRecord();
            for (const Copy& c : copies) {
                const QByteArrayView bytes = c.from->Bytes();
                SetField(record, *c.to, bytes);
            }
            // The hook runs after the copy and before the post, so it sees the output bytes and
            // what it writes over them reaches the file.
            if (hook)
                hook(*t, record, out.Header());
            out.Post();
        }
        // Closing belongs inside the try: a failure at the end of writing is reported like one in
        // the loop.
        out.CloseOrThrow();
        return true;
    } catch (const dbf::DbfError& e) {
        TableFailure(QString::fromUtf8(e.what()));
    } catch (const ELocException& e) {
        TableFailure(e.Message());
    } catch (const std::exception& e) {
        TableFailure(QString::fromUtf8(e.what()));
    }
    return false;
}

void CcExport::TableFailure(const QString& reason)
{
    // Only tells the user; the caller still has to return false itself.
    MessageOrLog(QStringLiteral("Ошибка при работе c таблицей. Причина: ") + reason, QString(), MbOk, false);
}

QByteArray CcExport::PositionKey(dbf::Table& t)
{
    // Builds TIP, SBOR, TABL and POZ as 1+3+3+3 bytes, padded or cut, the layout PrintKey and
    // CopyRows split by offset. The second letter is tested because TABL starts with T as well. A
    // TIP of "1" and an SBOR of "7" begin the key as "1", "7" and two blanks.
    QByteArray key;
    for (const char* name : {"TIP", "SBOR", "TABL", "POZ"})
        if (dbf::Field* f = t.FindField(name))
            key += f->AsString().leftJustified(name[0] == 'T' && name[1] == 'I' ? 1 : 3, ' ', true);
    return key;
}

void CcExport::UseKei(const QByteArray& kei, dbf::Table& t)
{
    // Only the first position using a unit is kept, as the example for a message about a missing
    // unit. A blank unit enters as an empty key, which Export_E maps to an empty key.
    if (m_usedKei.insert(kei).second)
        m_keiUser[kei] = PositionKey(t);
}

bool CcExport::Export_O(ExchangeFiles& files)
{
    // These collections describe one collection of the base and are filled here and by the steps
    // after it, so this step must run before them. m_usedNodes is left alone: the nodes of earlier
    // collections stay in it.
    m_usedKodNaim.clear();
    m_usedKei.clear();
    m_naimUser.clear();
    m_keiUser.clear();
    m_positionUnits.clear();
    m_unloadedCodes.clear();
    m_coRows.clear();
    m_takenPositions.clear();
    const QString source = SourcePath(QStringLiteral("ZEN/o_poz.dbf"));
    if (!QFileInfo(source).isFile())
        return MissingFile(source);
    {
        // The name fields of the positions serve the names step.
        try {
            std::unique_ptr<dbf::Table> t = OpenSource(source, QString());
            DetectSourceNameFields(*t);
            DetectTargetNameFields(*t);
        } catch (const std::exception& e) {
            TableFailure(QString::fromUtf8(e.what()));
            return false;
        }
    }
    const QByteArray rost = rostA();
    // Besides copying, the hook gathers what later steps need: name and unit keys, the unit of
    // each position, and rows for the contents tables.
    return CopyRows(
        files, 'O', source, QStringLiteral("TIP+SBOR+TABL+POZ+ROST"), QStringLiteral("Выгрузка нормативов и ресурсов"),
        true, [this, rost](dbf::Table& t, char* record, const dbf::Header& h) {
            const int naim = h.indexOf("KOD_NAIM");
            if (naim >= 0) {
                const dbf::FieldDef& f = h.fields[naim];
                // A position without a name gets the marker in the output field's full width, and
                // its key is not collected, so Export_N does not search for it. Other keys are
                // taken from the output record, untrimmed, because ModifyRefs later looks up the
                // bytes it reads from that same file.
                if (isNoName(t.FieldByName("KOD_NAIM").Bytes()))
                    SetField(record, f, QByteArray(f.width, char(0xFE)));
                else if (const QByteArray old = FieldBytes(record, f).toByteArray(); m_usedKodNaim.insert(old).second)
                    m_naimUser[old] = PositionKey(t);
            }
            const int kei = h.indexOf("KEI");
            if (kei >= 0) {
                // Trailing blanks go here and again in ModifyRefs; both sides must trim alike or
                // the lookup in m_newKei fails.
                const QByteArray key = TrimRightBlanks(FieldBytes(record, h.fields[kei]).toByteArray());
                UseKei(key, t);
                // Every run: the units texts of the tables are made of them.
                QString code;
                // A position with several rows ends up with the unit of its last row, as each row
                // overwrites the entry.
                if (RowCode(t, code))
                    m_positionUnits[TSortCode(CodePage::toAnsi(code))] = key;
            }
            if (!ExcludeFields()) {
                dbf::Field* ded = t.FindField("DED");
                dbf::Field* r = t.FindField("ROST");
                // Only the row with the first ROST letter counts, so a position spread over
                // several rows gives one contents row. Positions with a blank DED belong to no
                // node and give none.
                if (ded && r && r->AsString() == rost && !ded->Bytes().trimmed().isEmpty()) {
                    dbf::Field* poryadok = t.FindField("PORYADOK");
                    m_coRows.push_back(
                        {PositionKey(t), ded->AsString(), poryadok ? poryadok->AsString() : QByteArray()});
                    const QString node = CodePage::fromOem(ded->AsString()).trimmed();
                    if (!m_usedNodes.contains(node))
                        m_usedNodes.append(node);
                }
            }
        });
}

bool CcExport::Export_N(ExchangeFiles& files)
{
    // Turns the old name keys gathered by Export_O into new ones. Names with equal text share one
    // new key, and m_newKodNaim tells ModifyRefs_O which old key became which.
    m_newKodNaim.clear();
    const QString source = SourcePath(QStringLiteral("n_poz.dbf"));
    if (!QFileInfo(source).isFile())
        return MissingFile(source);
    const QString caption = QStringLiteral("Выгрузка наименований");
    QString target;
    if (!StartExchangeFile(files, 'N', source, caption, target))
        return false;
    std::vector<QByteArray> missing;
    try {
        dbf::Table* t = &Source(source, QStringLiteral("KOD_NAIM+ROST"));
        ExchangeTableWriter out;
        out.OpenOrThrow(target);
        // Without names the table is still closed properly and stays empty.
        if (m_usedKodNaim.empty())
            return out.Close();
        if (!StartProgress(caption, int(m_usedKodNaim.size())))
            return false;
        // The name field of the positions, else the dictionary's own.
        QString field = SourceInfo().naim;
        if (!t->FindField(field))
            field = t->FindField("NAIM") ? QStringLiteral("NAIM") : QStringLiteral("NAIM_W");
        dbf::Field& name = t->FieldByName(field);
        dbf::Field& kod = t->FieldByName("KOD_NAIM");
        dbf::Field& rost = t->FieldByName("ROST");
        const dbf::FieldDef& outKod = out.Header().fields[out.Field("KOD_NAIM")];
        const int outNameIndex = out.Field(field.toLatin1());
        const dbf::FieldDef& outRost = out.Header().fields[out.Field("ROST")];
        const QByteArray a = rostA();
        std::map<QByteArray, QByteArray> byText;
        qint64 counter = 0, handled = 0, shown = 0;
        for (const QByteArray& k : m_usedKodNaim) {
            if (!StepKeys(handled, shown))
                return false;
            const QByteArray key = k.leftJustified(kod.Def().width, ' ', true);
            // The search includes the first ROST letter, so a name lacking its opening row counts
            // as missing even if continuation rows exist.
            if (!t->FindKeyBytes({key, a})) {
                missing.push_back(k);
                continue;
            }
            // The rows of a name are walked twice: once to join its text, once to write them. The
            // bookmark brings the table back for the second walk.
            const dbf::Bookmark first = t->GetBookmark();
            QByteArray text;
            for (; !t->Eof() && kod.AsString().leftJustified(kod.Def().width, ' ') == key; t->Next())
                text += TrimRightBlanks(name.AsString());
            const auto known = byText.find(text);
            // A text already written gets no rows again. If keys K1 and K2 both read "Beton", K1
            // takes number 1 and writes the rows, and K2 is just mapped to number 1.
            if (known != byText.end()) {
                m_newKodNaim[k] = known->second;
                continue;
            }
            // Numbers start at 1 for each collection and grow with each new text, not with each
            // key, so merged or missing names leave no gaps.
            const QByteArray code = PackNumber(++counter, outKod.width);
            byText[text] = code;
            m_newKodNaim[k] = code;
            t->GotoBookmark(first);
            QList<QByteArray> written;
            for (; !t->Eof() && kod.AsString().leftJustified(kod.Def().width, ' ') == key; t->Next()) {
                const QByteArray r = rost.AsString();
                // A ROST value repeated within one key is written once, and the first row wins: А,
                // Б, Б gives two records.
                if (written.contains(r))
                    continue;
                written.append(r);
                char* record = out.NewRecord();
                SetField(record, outKod, code);
                if (outNameIndex >= 0)
                    SetField(record, out.Header().fields[outNameIndex], name.Bytes());
                SetField(record, outRost, r);
                out.Post();
            }
        }
        out.CloseOrThrow();
    } catch (const std::exception& e) {
        TableFailure(QString::fromUtf8(e.what()));
        return false;
    }
    // Missing names do not fail the step. They have no entry in m_newKodNaim, so ModifyRefs later
    // writes the no-name marker into their positions.
    ReportMissing(
        missing, QStringLiteral("Наименование не найдено в файле N_POZ.DBF"), QStringLiteral("KOD_NAIM"), m_naimUser,
        QStringLiteral("Некоторые наименования не были найдены в файле N_POZ.DBF. Обратитесь к разработчику."));
    return true;
}

bool CcExport::Export_P(ExchangeFiles& files)
{
    const QString source = SourcePath(QStringLiteral("resursy.dbf"));
    // The table is optional: a base without it passes this step, and ModifyRefs_P accepts the
    // absent exchange file too.
    if (!QFileInfo(source).isFile()) {
        // An older P file of the collection would be rewritten with this run's keys.
        files.RemoveAtCommit(GetExchangeFileStem('P') + QStringLiteral(".dbf"));
        return true;
    }
    return CopyRows(files, 'P', source, QStringLiteral("TIP+SBOR+TABL+POZ"),
                    QStringLiteral("Выгрузка абстрактных ресурсов"), false,
                    [this](dbf::Table& t, char* record, const dbf::Header& h) {
                        // Units used by resources alone must reach the units step as well, so this
                        // has to run before Export_E.
                        const int kei = h.indexOf("KEI");
                        if (kei >= 0)
                            UseKei(TrimRightBlanks(FieldBytes(record, h.fields[kei]).toByteArray()), t);
                    });
}

bool CcExport::Export_R(ExchangeFiles& files)
{
    const QString source = SourcePath(QStringLiteral("ZEN/r_poz_c.dbf"));
    if (!QFileInfo(source).isFile())
        return MissingFile(source);
    RashInfo rash;
    try {
        std::unique_ptr<dbf::Table> t = OpenSource(source, QString());
        rash = GetRashFieldInfo(*t);
    } catch (const std::exception& e) {
        TableFailure(QString::fromUtf8(e.what()));
        return false;
    }
    // The number of slices divides the width of R_KEI in the hook below, so a zero has to stop the
    // step before any row is read.
    if (rash.width == 0 || rash.sliceWidth == 0 || rash.slices == 0) {
        MessageOrLog(QStringLiteral("Ошибка определения размера \"Rash\""), QStringLiteral("CcExport::Export_R Rash"),
                     MbOk, true);
        return false;
    }
    return CopyRows(files, 'R', source, QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("Выгрузка ресурсной части"),
                    false,
                    [this, rash, last = QByteArray()](dbf::Table& t, char* record, const dbf::Header& h) mutable {
                        const int rkei = h.indexOf("R_KEI");
                        if (rkei < 0)
                            return;
                        const dbf::FieldDef& f = h.fields[rkei];
                        // R_KEI holds several unit keys side by side. A width of 18 with 6 slices
                        // gives keys of 3 bytes at offsets 0, 3, 6, 9, 12 and 15.
                        const int slice = f.width / rash.slices;
                        // Rows of one norm often repeat their units.
                        const QByteArrayView keys(record + f.offset, f.width);
                        // Compares with the previous row taken, not with all earlier ones; UseKei
                        // ignores repeats anyway, so this just saves work. The remembered bytes
                        // live in the hook and start empty for each collection.
                        if (slice <= 0 || keys == last)
                            return;
                        last = keys.toByteArray();
                        for (int s = 0; s + slice <= f.width; s += slice)
                            UseKei(TrimRightBlanks(QByteArray(record + f.offset + s, slice)), t);
                    });
}

bool CcExport::Export_E(ExchangeFiles& files)
{
    // Gives the units collected so far new keys, so it must follow the steps that call UseKei and
    // precede ModifyRefs, which reads m_newKei.
    m_newKei.clear();
    QString source = SourcePath(GetTableFileName());
    if (!QFileInfo(source).isFile()) {
        source = SourcePath(QStringLiteral("../../SM_D/DOP/") + GetTableFileName());
        if (!QFileInfo(source).isFile())
            return MissingFile(source);
    }
    const QString caption = QStringLiteral("Выгрузка единиц измерения");
    QString target;
    if (!StartExchangeFile(files, 'E', source, caption, target))
        return false;
    std::vector<QByteArray> missing;
    try {
        // The units the collection's tables name go with those of its
        // positions; one the units table lacks is no problem of a position.
        m_tableKei.clear();
        UseTableKei();
        dbf::Table* t = &Source(source, QStringLiteral("KEI"));
        {
            // This handle lives in its own block so that it is closed before the writer opens the
            // same file.
            std::unique_ptr<dbf::Table> empty = OpenSource(target, QString());
            CheckKeiField(*empty);
        }
        ExchangeTableWriter out;
        out.OpenOrThrow(target);
        // The unit fields of the units table itself, whatever the positions have.
        const bool ansi = t->FindField("ED_IZ_W") != nullptr;
        // The ANSI column is preferred when the table has one, and the same choice decides how the
        // unit's name is decoded below.
        dbf::Field* unit = t->FindField(ansi ? "ED_IZ_W" : "ED_IZ");
        // With no unit column, the used keys are mapped to an empty key. ModifyRefs then blanks
        // the references instead of reporting them as not unloaded.
        if (!unit || m_usedKei.empty()) {
            for (const QByteArray& k : m_usedKei)
                m_newKei[k] = QByteArray();
            return out.Close();
        }
        if (!StartProgress(caption, int(m_usedKei.size())))
            return false;
        dbf::Field* coot = t->FindField(ansi ? "ED_COOT_W" : "ED_COOT");
        dbf::Field* k04 = t->FindField("K04");
        dbf::Field& kei = t->FieldByName("KEI");
        const dbf::FieldDef& outKei = out.Header().fields[out.Field("KEI")];
        // A source field that does not exist gives -1, so the index tests before writing also keep
        // coot and k04 from being used when they are null.
        auto outField = [&out](dbf::Field* f) { return f ? out.Field(f->FieldName().toLatin1()) : -1; };
        const int outUnit = outField(unit), outCoot = outField(coot), outK04 = outField(k04);
        std::map<QByteArray, QByteArray> byName;
        qint64 handled = 0, shown = 0;
        for (const QByteArray& k : m_usedKei) {
            if (!StepKeys(handled, shown))
                return false;
            // An empty key is not searched and not reported. A unit that is not found is reported
            // unless the collection's tables named it; in all these cases the reference becomes
            // blank.
            if (k.isEmpty() || !t->FindKeyBytes({k.leftJustified(kei.Def().width, ' ', true)})) {
                if (!k.isEmpty() && !m_tableKei.count(k))
                    missing.push_back(k);
                m_newKei[k] = QByteArray();
                continue;
            }
            const QByteArray name = unit->AsString();
            // Stored under the old key and before the merge below, so a unit that shares another's
            // new key still has its own entry.
            m_unitNames[k] = (ansi ? CodePage::fromAnsi(name) : CodePage::fromOem(name)).trimmed();
            // Units merge when their names match byte for byte apart from trailing blanks; a
            // difference in letter case keeps them apart. The other columns come from the first
            // key with that name.
            const auto known = byName.find(TrimRightBlanks(name));
            if (known != byName.end()) {
                m_newKei[k] = known->second;
                continue;
            }
            const QByteArray code = NextKei();
            byName[TrimRightBlanks(name)] = code;
            m_newKei[k] = code;
            char* record = out.NewRecord();
            SetField(record, outKei, code);
            if (outUnit >= 0)
                SetField(record, out.Header().fields[outUnit], unit->Bytes());
            if (outCoot >= 0)
                SetField(record, out.Header().fields[outCoot], coot->Bytes());
            if (outK04 >= 0)
                SetField(record, out.Header().fields[outK04], k04->Bytes());
            out.Post();
        }
        out.CloseOrThrow();
    } catch (const std::exception& e) {
        TableFailure(QString::fromUtf8(e.what()));
        return false;
    }
    ReportMissing(missing, QStringLiteral("Единица измерения не найдена в файле ") + source, QStringLiteral("KEI"),
                  m_keiUser,
                  QStringLiteral("Некоторые единицы измерения не были найдены в файле ") + source +
                      QStringLiteral(". Обратитесь к разработчику."));
    return true;
}

// Replaces old keys by new ones in the temporary file, after Export_N and Export_E have filled the
// maps. It must run once per file: on a second pass the new keys would be looked up as if they
// were old. An absent file is a failure only when required is set.
bool CcExport::ModifyRefs(ExchangeFiles& files, char letter, const QString& caption, bool required)
{
    const QString name = GetExchangeFileStem(letter) + QStringLiteral(".dbf");
    if (!files.Has(name)) {
        if (required)
            return MissingFile(ExchangeFolder() + name);
        return true;
    }
    if (!StartProgress(caption, 0))
        return false;
    // A set, so that a key repeated in many records is reported once per file.
    std::set<QByteArray> unknown;
    QString error;
    int slices = 1;
    const bool ok = RewriteRecords(
        files.Temp(name),
        [&](char* record, const dbf::Header& h) {
            auto mapKei = [&](QByteArrayView old) -> QByteArray {
                const QByteArray key = TrimRightBlanks(old.toByteArray());
                const auto it = m_newKei.find(key);
                // An entry with an empty new key blanks the reference; a key with no entry at all
                // keeps its old bytes and is reported after the rewrite.
                if (it != m_newKei.end())
                    return it->second;
                unknown.insert(key);
                return old.toByteArray();
            };
            if (letter == 'R') {
                const int rkei = h.indexOf("R_KEI");
                if (rkei < 0)
                    return;
                // A RASH_1 field means one unit key per record; otherwise R_KEI is taken as six
                // keys of equal width.
                if (h.indexOf("RASH_1") >= 0)
                    slices = 1;
                else
                    slices = 6;
                const dbf::FieldDef& f = h.fields[rkei];
                const int slice = f.width / slices;
                QByteArray joined;
                // Each new key is padded or cut to the slice, so the keys after it keep their
                // offsets. With slices of 3, a new key "7" is written as "7" and two blanks.
                for (int s = 0; s + slice <= f.width && slice > 0; s += slice)
                    joined += mapKei(QByteArrayView(record + f.offset + s, slice)).leftJustified(slice, ' ', true);
                SetField(record, f, joined);
                return;
            }
            const int kei = h.indexOf("KEI");
            if (kei >= 0)
                SetField(record, h.fields[kei], mapKei(FieldBytes(record, h.fields[kei])));
            // Name keys are rewritten in the positions file alone; the other files handled here go
            // through the unit mapping only.
            const int naim = letter == 'O' ? h.indexOf("KOD_NAIM") : -1;
            if (naim >= 0) {
                const dbf::FieldDef& f = h.fields[naim];
                const QByteArray old = FieldBytes(record, f).toByteArray();
                if (isNoName(old))
                    return;
                // A name that got no new key, for example one missing from the dictionary, becomes
                // the no-name marker, so no old key is left pointing at another name's new number.
                const auto it = m_newKodNaim.find(old);
                SetField(record, f, it != m_newKodNaim.end() ? it->second : QByteArray(f.width, char(0xFE)));
            }
        },
        &error);
    if (!ok) {
        TableFailure(error);
        return false;
    }
    // Unmapped units are reported, but the step still succeeds.
    for (const QByteArray& k : unknown)
        MessageOrLog(QStringLiteral("Ключ единицы измерения не выгружен"),
                     GetExchangeFileStem(letter) + QStringLiteral(": KEI ") + QString::fromLatin1(k.toHex()), MbOk,
                     true);
    return true;
}

bool CcExport::ModifyRefs_O(ExchangeFiles& files)
{
    return ModifyRefs(files, 'O', QStringLiteral("Модификация ссылок (o_poz)"), true);
}

bool CcExport::ModifyRefs_P(ExchangeFiles& files)
{
    return ModifyRefs(files, 'P', QStringLiteral("Модификация ссылок (resursy)"), false);
}

bool CcExport::ModifyRefs_M(ExchangeFiles& files)
{
    return ModifyRefs(files, 'M', QStringLiteral("Модификация ссылок (resursy0)"), false);
}

bool CcExport::ModifyRefs_R(ExchangeFiles& files)
{
    return ModifyRefs(files, 'R', QStringLiteral("Модификация ссылок (r_poz_c)"), false);
}

bool CcExport::Export_Z(ExchangeFiles& files)
{
    // The first character of TIP chooses the price table. If KindLetter gave C, the file would be
    // ZEN/z_poz_c.dbf; a result of 0 ends the step like a missing file.
    const char kind = KindLetter(m_sbornik.TIP.isEmpty() ? 0 : m_sbornik.TIP.at(0));
    const QString source =
        SourcePath(QStringLiteral("ZEN/z_poz_") + QChar::fromLatin1(kind).toLower() + QStringLiteral(".dbf"));
    if (!kind || !QFileInfo(source).isFile())
        return MissingFile(source);
    // No hook is passed, so price rows are copied without adding to the sets of used units or
    // names. Being no positions step, it follows the codes and positions Export_O took.
    return CopyRows(files, 'Z', source, QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("Выгрузка цен"), false, {});
}

} // namespace ImpEx
