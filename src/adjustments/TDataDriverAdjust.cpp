/*
 * Edits the adjustments on a private copy of the five tables in a temporary folder, called the
 * session here, while the base's own tables are held open exclusively. Bind fills the shared
 * lists, copies, opens and locks; the reading and saving methods then work on the session alone.
 * Save puts the session's files over the base's, Undo copies them from the base again, and Mark
 * with BackToMark keeps a snapshot in between. One row of m_obp is an adjustment, and the rows of
 * the other four tables belong to it by ID. Many methods share the cursor and active index of
 * m_obp, so those that switch the index put it back.
 */
#include "adjustments/TDataDriverAdjust.h"

#include "adjustments/TAdjustGlobalParametrs.h"
#include "core/OpenBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>

#include <functional>

#include <stdexcept>

namespace BasAdjust {
namespace {

using schema::TableId;

const QString kObp = QStringLiteral("Obp.dbf");
const QString kDbp = QStringLiteral("Dbp.dbf");
// kNames and kIds run in parallel, and the loops over kTables use one index for both. A change of
// order in one needs the same change in the other.
const QString kNames[] = {kObp, kDbp, QStringLiteral("Rbp.dbf"), QStringLiteral("Nbp.dbf"), QStringLiteral("Cbp.dbf")};
const TableId kIds[] = {TableId::Obp, TableId::Dbp, TableId::Rbp, TableId::Nbp, TableId::Cbp};

// The array index is the code part less one: part 1 of a lower bound is in TIP_OT, part 4 in
// POS_OT.
const char* const kLowerFields[4] = {"TIP_OT", "SBOR_OT", "TABL_OT", "POS_OT"};
const char* const kUpperFields[4] = {"TIP_DO", "SBOR_DO", "TABL_DO", "POS_DO"};

QList<dbf::FieldDef> fieldDefs(TableId id, char kind)
{
    QList<dbf::FieldDef> defs;
    for (const schema::Field& f : schema::table(id).fieldsFor(QString(QChar::fromLatin1(kind)), true))
        defs.append(dbf::FieldDef{QString::fromLatin1(f.name), f.type, f.width, f.decimals, 0});
    return defs;
}

// The base's table, else its template, else nothing.
QString sourceOf(OpenBase& base, TableId id)
{
    const QString inBase = base.File(id).str();
    if (!inBase.isEmpty() && QFileInfo(inBase).isFile())
        return inBase;
    const QString templ = OpenBase::TemplateFile(id).str();
    return !templ.isEmpty() && QFileInfo(templ).isFile() ? templ : QString();
}

void openTable(dbf::Table& t, const QString& path, bool exclusive)
{
    // The table takes folder and file name apart. With `exclusive` the open table keeps others
    // out, which is what lockBase builds on.
    const QFileInfo info(path);
    t.SetDatabaseName(info.absolutePath());
    t.SetTableName(info.fileName());
    t.SetExclusive(exclusive);
    t.Open();
}

// A new table of the declared layout at `path` with the live rows of
// `source` (its fields by name).
void copyRows(const QString& source, const QString& path, TableId id, char kind)
{
    dbf::createTable(path, fieldDefs(id, kind));
    // Without a source the new table stays empty, so the session has all five files in any case.
    if (source.isEmpty())
        return;
    dbf::Table from;
    openTable(from, source, false);
    dbf::Table to;
    openTable(to, path, true);
    std::vector<std::pair<int, int>> pairs;
    // Fields are paired by name: one that the source lacks stays blank in the copy, one that the
    // declared layout lacks is dropped.
    for (int i = 0; i < to.FieldCount(); ++i)
        if (dbf::Field* f = from.FindField(to.Fields(i)->FieldName()))
            pairs.emplace_back(f->Index(), i);
    for (from.First(); !from.Eof(); from.Next()) {
        to.Append();
        // Raw bytes are copied without decoding, so OEM and ANSI texts in the same row both arrive
        // unchanged.
        for (const auto& [a, b] : pairs)
            to.Fields(b)->SetAsString(from.Fields(a)->Bytes());
        to.Post();
    }
    to.Close();
    from.Close();
}

// The session's tables may already have their tags: the engine knows the
// declared tags of a file named as the base's.
void ensureIndex(dbf::Table& t, const QString& name, const QString& expression)
{
    for (const dbf::IndexDef& d : t.IndexDefs())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return;
    t.AddIndex(name, expression);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Не удалось прочитать файл %1").arg(path).toStdString());
    return f.readAll();
}

int idOf(dbf::Table& t)
{
    // A blank or non-numeric ID gives 0, the value that stands for "not stored".
    return t.FieldByName("ID").AsString().trimmed().toInt();
}

QByteArray paddedId(int id)
{
    // The form of an ID for searches on ID_IND: 42 becomes "42" followed by eight blanks.
    return QByteArray::number(id).leftJustified(10, ' ');
}

// A part of a stored bound: its bytes, a part left open filled with `open`.
QByteArray boundPart(const CcKodSplit& code, int part, int width, char open)
{
    // `part` counts from 1 here. For an open part of width 3, '\x01' gives three bytes 01, which
    // sort before printable text, and '\xFF' gives three bytes FF, which sort after it.
    const QByteArray bytes = code.GetPartText(part).toAnsi();
    return bytes.isEmpty() ? QByteArray(width, open) : bytes;
}

// A key part as read (the table layer drops trailing blanks) back at its width.
QByteArray partAt(dbf::Table& t, const char* field, int width)
{
    const QByteArray bytes = t.FieldByName(field).AsString();
    // An empty part stays empty, since padding it would turn "not given" into a part made of
    // blanks. "5" at width 3 becomes "5" and two blanks.
    return bytes.isEmpty() ? bytes : bytes.leftJustified(width, ' ');
}

// Widths of the parts 1 to 4; SaveRanges fills open parts to the same widths, and readRow
// recognises them by that.
const int kPartWidths[4] = {1, 3, 3, 3};

void readCode(dbf::Table& t, const char* const (&fields)[4], CcKodSplit& code)
{
    for (int part = 0; part < 4; ++part) {
        const QByteArray bytes = partAt(t, fields[part], kPartWidths[part]);
        // Parts without content are left unset in the code rather than set to an empty text.
        if (!bytes.isEmpty())
            code.SetPart(part + 1, Str::CStr::fromAnsi(bytes));
    }
}

void writeCode(dbf::Table& t, const char* const (&fields)[4], const CcKodSplit& code)
{
    // All four parts are written, so an unset one leaves its field empty and readCode finds it
    // unset again.
    for (int part = 0; part < 4; ++part)
        t.FieldByName(fields[part]).SetAsString(code.GetPartText(part + 1).toAnsi());
}

// A number of the record as stored: empty for `unset`.
QByteArray numberText(double value, double unset)
{
    // The exact comparison works because the "not set" value is assigned, never computed. A real 0
    // is stored as "0" and so stays distinct from an empty field.
    return value == unset ? QByteArray() : QByteArray::number(value, 'g', 15);
}

double numberOf(dbf::Table& t, const char* field, double unset)
{
    // The reverse of numberText: a missing field, a blank and a text that is no number all give
    // `unset`.
    const dbf::Field* f = t.FindField(field);
    if (!f)
        return unset;
    bool ok = false;
    const double v = f->AsString().trimmed().toDouble(&ok);
    return ok ? v : unset;
}

void setIfPresent(dbf::Table& t, const char* field, QByteArrayView bytes)
{
    // The layout depends on the base's kind, so a field that the open table lacks is passed over
    // without an error.
    if (dbf::Field* f = t.FindField(field))
        f->SetAsString(bytes);
}

void setTextIfPresent(dbf::Table& t, const char* field, const QString& text, dbf::TextCodec codec = dbf::TextCodec::Oem)
{
    // Texts are stored in OEM unless the caller says otherwise; readBody and writeGeneral must
    // name the same codec for a field.
    if (dbf::Field* f = t.FindField(field))
        f->SetAsText(text, codec);
}

QString textOf(dbf::Table& t, const char* field, dbf::TextCodec codec = dbf::TextCodec::Oem)
{
    const dbf::Field* f = t.FindField(field);
    return f ? f->AsText(codec) : QString();
}

const char* const kOldFields[4] = {"TIP_O", "SBOR_O", "TABL_O", "POZ_O"};
const char* const kNewFields[4] = {"TIP_N", "SBOR_N", "TABL_N", "POZ_N"};

} // namespace

QByteArray OrderText(double order)
{
    // The leading blanks make text order equal number order: "   2.0" sorts before "  12.0", which
    // "2.0" and "12.0" would not. This holds up to 9999.9, the largest value that fits six
    // characters.
    return QByteArray::number(order, 'f', 1).rightJustified(6, ' ');
}

TDataDriverAdjust::TDataDriverAdjust(OpenBase& base, TAdjustGlobalParametrs& params) : m_base(base), m_params(params) {}

TDataDriverAdjust::~TDataDriverAdjust()
{
    // An exception leaving a destructor would end the program, so errors of the table layer while
    // closing are dropped here.
    try {
        Close();
    } catch (const dbf::DbfError&) {
    }
}

void TDataDriverAdjust::Bind()
{
    // Lets go of the tables and the folder of an earlier binding before a new folder is made.
    Close();
    m_session = std::make_unique<QTemporaryDir>();
    if (!m_session->isValid())
        throw std::runtime_error("Не удалось создать временную папку");
    // The order matters. The lists come first because readBody takes determinant names from them,
    // and the locks come last because makeSession opens the base's tables itself, which an
    // exclusive lock already held would refuse.
    fillLists();
    makeSession();
    openSession();
    lockBase();
}

void TDataDriverAdjust::lockBase()
{
    // Each table of the base is opened exclusively and simply kept open; that open handle is the
    // lock, until unlockBase closes it.
    for (int i = 0; i < kTables; ++i) {
        dbf::Table* lock = &m_locks[i];
        const QString path = m_base.File(kIds[i]).str();
        // A table that the base does not have yet leaves nothing to lock; Save creates it.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        try {
            openTable(*lock, path, true);
        } catch (const dbf::DbfError& e) {
            // The tables locked so far are released, so a failure does not leave half of the base
            // blocked.
            unlockBase();
            if (e.kind() == dbf::ErrorKind::Locked)
                throw std::runtime_error(
                    QStringLiteral("Таблицы базовых поправок заняты другой программой:\n%1").arg(path).toStdString());
            throw;
        }
    }
}

void TDataDriverAdjust::unlockBase()
{
    for (dbf::Table& lock : m_locks)
        lock.Close();
}

void TDataDriverAdjust::fillLists()
{
    const char kind = m_params.GetTypeNB();
    // The rows of a table of the base (or its dictionaries) with `each`; none
    // when it is missing or cannot be read.
    const auto readRows = [](const QString& path, const std::function<void(dbf::Table&)>& each) {
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        try {
            dbf::Table t;
            openTable(t, path, false);
            for (t.First(); !t.Eof(); t.Next())
                each(t);
            t.Close();
        } catch (const dbf::DbfError&) {
        }
    };
    std::vector<TEI> units;
    // The units table differs by kind: Ei2 for 'M', Ei1 otherwise. The key is taken as raw bytes
    // because TEI compares by it, while the name is decoded and trimmed.
    readRows(m_base.FileBaseFirst(kind == 'M' ? TableId::Ei2 : TableId::Ei1).str(), [&units](dbf::Table& t) {
        units.push_back({Str::CStr::fromAnsi(t.FieldByName("KEI").Bytes()), t.FieldByName("ED_IZ").AsText().trimmed()});
    });
    m_params.SetEI(units);
    std::vector<TOpred> opred;
    readRows(m_base.File(TableId::Opred).str(), [&opred](dbf::Table& t) {
        const QByteArray letter = t.FieldByName("OPR").AsString();
        // A row without a letter is skipped, since letter 0 means "no determinant".
        if (!letter.isEmpty())
            opred.push_back({letter[0], t.FieldByName("NAIM").AsText().trimmed()});
    });
    m_params.SetOpred(opred);
    std::map<int, TNach> nach;
    const QString h00 = kind == '4'   ? QStringLiteral("h00_loc.dbf")
                        : kind == 'G' ? QStringLiteral("h00_gesn.dbf")
                                      : QStringLiteral("h00_mtsn.dbf");
    readRows(m_base.File(TableId::H00, h00).str(), [&nach](dbf::Table& t) {
        // The accrual's number is put together from the digits of H_ alone: "H07" gives 7.
        QString digits;
        for (const QChar c : t.FieldByName("H_").AsText())
            if (c.isDigit())
                digits += c;
        bool ok = false;
        const int number = digits.toInt(&ok);
        // No digits at all, or too many for an int: the row has no usable number and is left out.
        if (!ok)
            return;
        TNach n;
        n.mName = t.FieldByName("NAIM").AsText().trimmed();
        if (dbf::Field* value = t.FindField("ZNACH"))
            n.mValue = value->AsText().trimmed();
        // emplace keeps the entry already there, so of two rows with the same number the first one
        // counts.
        nach.emplace(number, n);
    });
    m_params.SetNach(nach);
}

void TDataDriverAdjust::makeSession()
{
    const char kind = m_params.GetTypeNB();
    for (int i = 0; i < kTables; ++i) {
        // Undo runs this over files that already exist, so the old copy goes first. The session's
        // tables must be closed by then and the base's locks released.
        QFile::remove(m_session->filePath(kNames[i]));
        copyRows(sourceOf(m_base, kIds[i]), m_session->filePath(kNames[i]), kIds[i], kind);
    }
}

void TDataDriverAdjust::openSession()
{
    // These four tables are reached by ID only. ID_IND stays active on them, and the SetRange
    // calls in readRow, readBody and deleteRows depend on that.
    for (dbf::Table* t : {&m_dbp, &m_rbp, &m_nbp, &m_cbp}) {
        openTable(*t, m_session->filePath(kNames[sessionIndex(t)]), true);
        ensureIndex(*t, QStringLiteral("ID_IND"), QStringLiteral("ID"));
        t->SetIndexName(QStringLiteral("ID_IND"));
    }
    openTable(m_obp, m_session->filePath(kObp), true);
    ensureIndex(m_obp, QStringLiteral("ID_IND"), QStringLiteral("ID"));
    ensureIndex(m_obp, QStringLiteral("KOD_IND"), QStringLiteral("KOD"));
    ensureIndex(m_obp, QStringLiteral("NN_IND"), QStringLiteral("NN_POZ"));
    m_lastId = 0;
    m_lastOrder = 0;
    // An empty index name means plain record order, which is enough for a search of the maxima
    // over all rows.
    m_obp.SetIndexName(QString());
    for (m_obp.First(); !m_obp.Eof(); m_obp.Next()) {
        // InsertAdjustment takes the next ID and the next order number from these maxima. With IDs
        // 3, 9 and 4 in the table the next adjustment gets 10.
        m_lastId = std::max(m_lastId, idOf(m_obp));
        m_lastOrder = std::max(m_lastOrder, m_obp.FieldByName("NN_POZ").AsString().trimmed().toDouble());
    }
    // NN_IND is the order the list is shown in; RowsInOrder and ExportFile walk whatever index is
    // active and so rely on this one.
    m_obp.SetIndexName(QStringLiteral("NN_IND"));
    m_obp.First();
}

void TDataDriverAdjust::closeSession()
{
    m_obp.Close();
    for (dbf::Table* t : {&m_dbp, &m_rbp, &m_nbp, &m_cbp})
        t->Close();
}

void TDataDriverAdjust::Close()
{
    unlockBase();
    closeSession();
    // Deletes the temporary folder and with it all changes not saved. The tables are closed first,
    // because Windows does not delete files that are open.
    m_session.reset();
}

std::vector<quint32> TDataDriverAdjust::RowsInOrder()
{
    std::vector<quint32> rows;
    rows.reserve(size_t(m_obp.RecordCount()));
    // The walk moves the shared cursor, so the place is kept and restored. What is returned are
    // record numbers, the form that SetCode, SetOrder and the like accept.
    const dbf::Bookmark at = m_obp.GetBookmark();
    for (m_obp.First(); !m_obp.Eof(); m_obp.Next())
        rows.push_back(m_obp.RecNo());
    m_obp.GotoBookmark(at);
    return rows;
}

bool TDataDriverAdjust::gotoId(int id)
{
    // Searches by ID under a temporary index. Once found, the row stays current after the shown
    // index is back, and callers edit or read it directly.
    const QString index = m_obp.IndexName();
    m_obp.SetIndexName(QStringLiteral("ID_IND"));
    // IDs start at 1, so 0 or a negative one is "not found" without a search.
    const bool found = id > 0 && m_obp.FindKey({paddedId(id)});
    m_obp.SetIndexName(index);
    return found;
}

void TDataDriverAdjust::readRow(TAdjustment& out)
{
    // Reads the current row of m_obp; whoever calls must have placed the cursor. Clearing first
    // keeps ranges or resources of an earlier adjustment out of the result.
    out.Clear();
    TDescriptAdjust& d = out.mDescript;
    d.mId = idOf(m_obp);
    d.mCode = m_obp.FieldByName("KOD").AsText();
    d.mName = m_obp.FieldByName("NAIM").AsText();
    d.mNote = m_obp.FieldByName("PRIM").AsText();
    // Without an ID no rows of the other tables can belong to it, so only code, name and note are
    // filled.
    if (d.mId <= 0)
        return;
    const QByteArray key = paddedId(d.mId);
    // The same key at both ends limits the table to the rows of this one adjustment.
    m_dbp.SetRange({key}, {key});
    for (m_dbp.First(); !m_dbp.Eof(); m_dbp.Next()) {
        TRangeBody r;
        for (int part = 0; part < 4; ++part) {
            const QByteArray lower = partAt(m_dbp, kLowerFields[part], kPartWidths[part]);
            const QByteArray upper = partAt(m_dbp, kUpperFields[part], kPartWidths[part]);
            // Undoes what SaveRanges stores for an open part: one made only of 01 bytes below, or
            // only of FF bytes above, is left unset instead of appearing as text.
            if (!lower.isEmpty() && lower != QByteArray(lower.size(), '\x01'))
                r.mBegin.SetPart(part + 1, Str::CStr::fromAnsi(lower));
            if (!upper.isEmpty() && upper != QByteArray(upper.size(), '\xFF'))
                r.mEnd.SetPart(part + 1, Str::CStr::fromAnsi(upper));
        }
        d.mRange.mRanges.push_back(std::move(r));
    }
    m_dbp.CancelRange();
    readBody(d.mId, out.mBody);
}

void TDataDriverAdjust::readBody(int id, TBody& body)
{
    // The general values come from the current row of m_obp, not from a search by `id`; the ID
    // serves the three other tables read below.
    TGeneral& g = body.mGeneral;
    g.mEI.mCode = Str::CStr::fromAnsi(m_obp.FindField("KEI") ? m_obp.FieldByName("KEI").AsString() : QByteArray());
    g.mEI.mName = textOf(m_obp, "ED_IZ");
    const QByteArray opr = m_obp.FindField("OPR") ? m_obp.FieldByName("OPR").AsString() : QByteArray();
    if (!opr.isEmpty()) {
        g.mOpred.mLetter = opr[0];
        // The row stores the letter only. If the shared list has no such letter, the name stays
        // empty while the letter is kept.
        for (const TOpred& o : m_params.GetOpred())
            if (o.mLetter == g.mOpred.mLetter)
                g.mOpred.mName = o.mName;
    }
    // The adjustment's name text is kept in ANSI, unlike the other texts of the row; reading it as
    // OEM would garble it.
    g.mAdjName = textOf(m_obp, "NAIM_W", dbf::TextCodec::Ansi);
    g.mAdjNote = textOf(m_obp, "COMMENT");
    // "1" alone means "replaces"; a blank or another text counts as 0, "added".
    g.mAdjNameMode = textOf(m_obp, "ACTION") == u"1" ? 1 : 0;
    g.mAdjNoteMode = textOf(m_obp, "ACT_R") == u"1" ? 1 : 0;
    g.mNR = numberOf(m_obp, "NR_ZP", -1.0);
    g.mSP = numberOf(m_obp, "SP_ZP", -1.0);
    g.mZimTrud = numberOf(m_obp, "ZIM_TR", -1.0);
    g.mZimMat = numberOf(m_obp, "ZIM_MT", -1.0);
    g.mNRType = int(numberOf(m_obp, "VID_RUN_NR", -1));
    g.mSPType = int(numberOf(m_obp, "VID_RUN_SP", -1));

    const QByteArray key = paddedId(id);
    m_cbp.SetRange({key}, {key});
    for (m_cbp.First(); !m_cbp.Eof(); m_cbp.Next()) {
        // One table holds both sets of cells: VID "P" marks a price adjustment, and anything else
        // is read as a price.
        auto& cells = textOf(m_cbp, "VID") == u"P" ? g.mPoprav : g.mPrice;
        // If a column occurs twice, the later row wins; a row without a column number goes to
        // column 0.
        cells[int(numberOf(m_cbp, "COUNT___", 0))] = textOf(m_cbp, "ZNACH");
    }
    m_cbp.CancelRange();

    m_rbp.SetRange({key}, {key});
    for (m_rbp.First(); !m_rbp.Eof(); m_rbp.Next()) {
        TResource r;
        readCode(m_rbp, kOldFields, r.mCodeOld);
        readCode(m_rbp, kNewFields, r.mCodeNew);
        r.mFormula = textOf(m_rbp, "RASH");
        const QByteArray sign = m_rbp.FieldByName("METKA").AsString();
        // A blank sign reads back as an empty text, so it is turned into ' ' again, the value for
        // "none given".
        r.mSign = sign.isEmpty() ? ' ' : sign[0];
        r.mEI = {Str::CStr::fromAnsi(m_rbp.FieldByName("KEI").AsString()), textOf(m_rbp, "ED_IZ")};
        r.mC1 = numberOf(m_rbp, "CENA_1", -1.0);
        r.mC2 = numberOf(m_rbp, "CENA_2", -1.0);
        r.mExtra1 = textOf(m_rbp, "TECH");
        r.mExtra2 = textOf(m_rbp, "USE");
        body.mResources.push_back(std::move(r));
    }
    m_rbp.CancelRange();

    m_nbp.SetRange({key}, {key});
    for (m_nbp.First(); !m_nbp.Eof(); m_nbp.Next()) {
        TNach n;
        n.mValue = textOf(m_nbp, "ZNACH");
        n.mExtra = textOf(m_nbp, "ZNAT");
        // Only stored accruals enter the map; a number absent from it means that the base value
        // applies.
        body.mNach[int(numberOf(m_nbp, "H_", 0))] = n;
    }
    m_nbp.CancelRange();
}

void TDataDriverAdjust::post(dbf::Table& t)
{
    try {
        t.Post();
    } catch (...) {
        t.Cancel(); // the table stays usable; the write is reported by the caller
        throw;
    }
}

void TDataDriverAdjust::deleteRows(dbf::Table& t, int id)
{
    const QByteArray key = paddedId(id);
    t.SetRange({key}, {key});
    t.First();
    // There is no Next here: the loop relies on Delete bringing the following row under the
    // cursor, and a Next would skip every second one.
    while (!t.Eof())
        t.Delete();
    t.CancelRange();
}

void TDataDriverAdjust::SaveGeneral(int id, const TGeneral& g)
{
    if (!gotoId(id))
        throw std::runtime_error(QStringLiteral("Поправка %1 не найдена").arg(id).toStdString());
    // The row is found by ID, so the adjustment must already be posted; InsertAdjustment therefore
    // posts it before it calls writeParts.
    m_obp.Edit();
    writeGeneral(g);
    post(m_obp);
    // Cells are not compared with the stored ones: the old rows go and the current ones are
    // appended, so a removed cell leaves no row behind.
    deleteRows(m_cbp, id);
    // "C" marks the prices and "P" the price adjustments, matching the test on VID in readBody.
    for (const auto& [cells, vid] : {std::pair{&g.mPrice, "C"}, std::pair{&g.mPoprav, "P"}})
        for (const auto& [column, value] : *cells) {
            m_cbp.Append();
            m_cbp.FieldByName("ID").SetAsString(QByteArray::number(id));
            m_cbp.FieldByName("VID").SetAsString(vid);
            m_cbp.FieldByName("COUNT___").SetAsString(QByteArray::number(column));
            m_cbp.FieldByName("ZNACH").SetAsText(value);
            post(m_cbp);
        }
}

void TDataDriverAdjust::writeGeneral(const TGeneral& g)
{
    setIfPresent(m_obp, "KEI", g.mEI.mCode.toAnsi());
    setTextIfPresent(m_obp, "ED_IZ", g.mEI.mName);
    // Letter 0 must become an empty text, not a byte of value zero; readBody takes an empty field
    // as "none".
    setIfPresent(m_obp, "OPR", g.mOpred.mLetter ? QByteArray(1, g.mOpred.mLetter) : QByteArray());
    setTextIfPresent(m_obp, "NAIM_W", g.mAdjName, dbf::TextCodec::Ansi);
    setTextIfPresent(m_obp, "COMMENT", g.mAdjNote);
    setIfPresent(m_obp, "ACTION", QByteArray::number(g.mAdjNameMode));
    setIfPresent(m_obp, "ACT_R", QByteArray::number(g.mAdjNoteMode));
    // Values "not set" are stored as empty fields, and numberOf gives -1 for them again. The row
    // has to be in edit state here; the caller posts it.
    setIfPresent(m_obp, "NR_ZP", numberText(g.mNR, -1.0));
    setIfPresent(m_obp, "SP_ZP", numberText(g.mSP, -1.0));
    setIfPresent(m_obp, "ZIM_TR", numberText(g.mZimTrud, -1.0));
    setIfPresent(m_obp, "ZIM_MT", numberText(g.mZimMat, -1.0));
    setIfPresent(m_obp, "VID_RUN_NR", numberText(g.mNRType, -1));
    setIfPresent(m_obp, "VID_RUN_SP", numberText(g.mSPType, -1));
}

void TDataDriverAdjust::SaveResources(int id, const std::vector<TResource>& resources)
{
    // The whole list is replaced, so the vector passed in must be complete; an empty one removes
    // all resources of the adjustment.
    deleteRows(m_rbp, id);
    for (const TResource& r : resources) {
        m_rbp.Append();
        m_rbp.FieldByName("ID").SetAsString(QByteArray::number(id));
        writeCode(m_rbp, kOldFields, r.mCodeOld);
        writeCode(m_rbp, kNewFields, r.mCodeNew);
        m_rbp.FieldByName("RASH").SetAsText(r.mFormula);
        m_rbp.FieldByName("METKA").SetAsString(QByteArray(1, r.mSign));
        m_rbp.FieldByName("KEI").SetAsString(r.mEI.mCode.toAnsi());
        m_rbp.FieldByName("ED_IZ").SetAsText(r.mEI.mName);
        // Only -1.0 becomes an empty field. The price -2.0, "as in the base", is stored as "-2"
        // and so survives the round trip.
        m_rbp.FieldByName("CENA_1").SetAsString(numberText(r.mC1, -1.0));
        m_rbp.FieldByName("CENA_2").SetAsString(numberText(r.mC2, -1.0));
        m_rbp.FieldByName("TECH").SetAsText(r.mExtra1);
        m_rbp.FieldByName("USE").SetAsText(r.mExtra2);
        post(m_rbp);
    }
}

void TDataDriverAdjust::SaveAccruals(int id, const std::map<int, TNach>& nach)
{
    // Replaces the full set: an accrual missing from the map loses its row and falls back to the
    // base value.
    deleteRows(m_nbp, id);
    for (const auto& [number, n] : nach) {
        m_nbp.Append();
        m_nbp.FieldByName("ID").SetAsString(QByteArray::number(id));
        m_nbp.FieldByName("H_").SetAsString(QByteArray::number(number));
        m_nbp.FieldByName("ZNACH").SetAsText(n.mValue);
        m_nbp.FieldByName("ZNAT").SetAsText(n.mExtra);
        post(m_nbp);
    }
}

void TDataDriverAdjust::ReadAdjustment(int id, TAdjustment& out)
{
    // gotoId leaves the cursor on the row it finds, so the place is restored after reading and the
    // caller's current row does not change.
    const dbf::Bookmark at = m_obp.GetBookmark();
    if (!gotoId(id))
        throw std::runtime_error(QStringLiteral("Поправка %1 не найдена").arg(id).toStdString());
    readRow(out);
    m_obp.GotoBookmark(at);
}

void TDataDriverAdjust::ReadCurrent(TAdjustment& out)
{
    // An empty table has no current row; the result is then a cleared adjustment with ID 0.
    if (m_obp.IsEmpty()) {
        out.Clear();
        return;
    }
    readRow(out);
}

void TDataDriverAdjust::writeRow(const TAdjustment& adjustment)
{
    const TDescriptAdjust& d = adjustment.mDescript;
    m_obp.FieldByName("KOD").SetAsText(d.mCode);
    m_obp.FieldByName("NAIM").SetAsText(d.mName);
    m_obp.FieldByName("PRIM").SetAsText(d.mNote);
}

bool TDataDriverAdjust::InsertAdjustment(const TAdjustment& adjustment)
{
    // False covers both refusals of CheckCode, a code in use and one that is empty or too long.
    // Nothing has been written at that point.
    if (CheckCode(adjustment.mDescript.mCode, 0) != 0)
        return false;
    // The ID inside `adjustment` is not used; a new one is given, which lets ImportFile pass
    // adjustments with foreign IDs.
    const int id = m_lastId + 1;
    m_obp.Append();
    m_obp.FieldByName("ID").SetAsString(QByteArray::number(id));
    m_obp.FieldByName("NN_POZ").SetAsString(OrderText(m_lastOrder + 1));
    writeRow(adjustment);
    post(m_obp);
    // The counters move only after the row is posted, so a failed post uses up neither an ID nor
    // an order number.
    m_lastId = id;
    m_lastOrder += 1;
    writeParts(id, adjustment);
    // SaveGeneral has already gone to this row, but the call makes sure that the new adjustment is
    // the current one for the caller.
    gotoId(id);
    return true;
}

void TDataDriverAdjust::UpdateAdjustment(const TAdjustment& adjustment)
{
    const int id = adjustment.mDescript.mId;
    if (!gotoId(id))
        throw std::runtime_error(QStringLiteral("Поправка %1 не найдена").arg(id).toStdString());
    // Code, name, note and all parts are rewritten; NN_POZ is not touched, so the adjustment keeps
    // its place in the list.
    m_obp.Edit();
    writeRow(adjustment);
    post(m_obp);
    writeParts(id, adjustment);
}

void TDataDriverAdjust::writeParts(int id, const TAdjustment& adjustment)
{
    SaveRanges(id, adjustment.mDescript.mRange);
    SaveGeneral(id, adjustment.mBody.mGeneral);
    SaveResources(id, adjustment.mBody.mResources);
    SaveAccruals(id, adjustment.mBody.mNach);
}

void TDataDriverAdjust::SaveRanges(int id, const TRange& ranges)
{
    deleteRows(m_dbp, id);
    for (const TRangeBody& r : ranges.mRanges) {
        m_dbp.Append();
        m_dbp.FieldByName("ID").SetAsString(QByteArray::number(id));
        for (int part = 0; part < 4; ++part) {
            const int width = part == 0 ? 1 : 3;
            // An open part is stored as the lowest or highest possible bytes, so a plain
            // comparison lets every value of that part through. An end bound with only parts 1 and
            // 2 given gets three FF bytes in TABL_DO and again in POS_DO.
            m_dbp.FieldByName(kLowerFields[part]).SetAsString(boundPart(r.mBegin, part + 1, width, '\x01'));
            m_dbp.FieldByName(kUpperFields[part]).SetAsString(boundPart(r.mEnd, part + 1, width, '\xFF'));
        }
        post(m_dbp);
    }
}

char TDataDriverAdjust::CheckCode(const QString& code, int ownId)
{
    // The length that counts is that of the OEM bytes as stored, so it is compared with the
    // field's size only after conversion.
    const QByteArray stored = CodePage::toOem(code);
    // Results are numbers, not digits: 0 the code can be used, 1 another adjustment has it, 2 it
    // is empty or too long.
    if (code.trimmed().isEmpty() || stored.size() > m_obp.FieldByName("KOD").Size())
        return 2;
    const dbf::Bookmark at = m_obp.GetBookmark();
    const QString index = m_obp.IndexName();
    m_obp.SetIndexName(QStringLiteral("KOD_IND"));
    char result = 0;
    if (m_obp.FindKey({stored})) {
        // The table may hold the same code more than once, so all equal rows are looked at. A row
        // with `ownId` is the adjustment being edited and does not count; a new adjustment passes
        // 0.
        for (; !m_obp.Eof() && m_obp.FieldByName("KOD").AsString() == stored; m_obp.Next())
            if (idOf(m_obp) != ownId)
                result = 1;
    }
    // The index goes back before the bookmark, so that the cursor stands on its old row in the
    // shown order.
    m_obp.SetIndexName(index);
    m_obp.GotoBookmark(at);
    return result;
}

void TDataDriverAdjust::SetCode(quint32 recno, const QString& code)
{
    // `recno` is a record number as RowsInOrder returns it. The row becomes current and stays so;
    // its place in the list depends on NN_POZ and does not change with the code.
    m_obp.GotoBookmark(dbf::Bookmark{recno});
    m_obp.Edit();
    m_obp.FieldByName("KOD").SetAsText(code);
    post(m_obp);
}

void TDataDriverAdjust::SetName(quint32 recno, const QString& name)
{
    m_obp.GotoBookmark(dbf::Bookmark{recno});
    m_obp.Edit();
    m_obp.FieldByName("NAIM").SetAsText(name);
    post(m_obp);
}

void TDataDriverAdjust::SetNote(quint32 recno, const QString& note)
{
    m_obp.GotoBookmark(dbf::Bookmark{recno});
    m_obp.Edit();
    m_obp.FieldByName("PRIM").SetAsText(note);
    post(m_obp);
}

quint32 TDataDriverAdjust::FindNearestCode(const QString& text)
{
    // 0 is returned for an empty table; record numbers start at 1.
    if (m_obp.IsEmpty())
        return 0;
    const QString index = m_obp.IndexName();
    m_obp.SetIndexName(QStringLiteral("KOD_IND"));
    m_obp.FindNearest({CodePage::toOem(text)});
    const quint32 recno = m_obp.RecNo();
    m_obp.SetIndexName(index);
    // Going back to the row after the index is switched places it in the shown order, so the
    // nearest code becomes the current row of the list.
    m_obp.GotoBookmark(dbf::Bookmark{recno});
    return recno;
}

void TDataDriverAdjust::SortByCode()
{
    // The record numbers are collected in code order before the first edit, so the posts below
    // cannot disturb the walk.
    std::vector<quint32> byCode;
    m_obp.SetIndexName(QStringLiteral("KOD_IND"));
    for (m_obp.First(); !m_obp.Eof(); m_obp.Next())
        byCode.push_back(m_obp.RecNo());
    m_obp.SetIndexName(QStringLiteral("NN_IND"));
    int n = 0;
    for (quint32 recno : byCode) {
        m_obp.GotoBookmark(dbf::Bookmark{recno});
        m_obp.Edit();
        // Rewrites the order as 1.0, 2.0, 3.0 and so on, which also removes gaps and fractions
        // left by SetOrder.
        m_obp.FieldByName("NN_POZ").SetAsString(OrderText(++n));
        post(m_obp);
    }
    // With three rows the next inserted adjustment gets 4.0. The old maximum would leave a gap
    // after the renumbering.
    m_lastOrder = n;
    m_obp.First();
}

bool TDataDriverAdjust::Save(TForm1& form)
{
    // The session's tables are open exclusively; closing them completes their files, so that
    // readFile can take them whole.
    closeSession();
    // The base's files are about to be replaced, which the handles held by lockBase would prevent.
    unlockBase();
    QStringList beside;
    const bool ok = RunCommand(form, kCaption, [&] {
        for (int i = 0; i < kTables; ++i) {
            const QString& name = kNames[i];
            const QString target = m_base.File(kIds[i]).str();
            QDir().mkpath(QFileInfo(target).absolutePath());
            // Each table is written in full under a temporary name in the target's folder and only
            // then put in place, so a failed write does not touch the target.
            const QString temp = dbf::temporaryPathBeside(target);
            beside << temp;
            dbf::writeNewTable(temp, readFile(m_session->filePath(name)));
            dbf::replaceTable(temp, target, false);
        }
    });
    // Files that were put in place no longer exist under these names, and remove just returns
    // false for them; this clears what a failed run left.
    for (const QString& temp : beside)
        QFile::remove(temp);
    // Done after a failure as well: the session's files still hold the edits, so the user can go
    // on and try again.
    openSession();
    lockBase();
    return ok;
}

void TDataDriverAdjust::Undo()
{
    // Throws away the edits by building the session anew from the base. The locks must be off
    // first, because copyRows opens the base's tables itself.
    closeSession();
    unlockBase();
    makeSession();
    openSession();
    lockBase();
}

double TDataDriverAdjust::Order(quint32 recno)
{
    m_obp.GotoBookmark(dbf::Bookmark{recno});
    bool ok = false;
    const double order = m_obp.FieldByName("NN_POZ").AsString().trimmed().toDouble(&ok);
    // A missing order number gives NaN, which compares unequal even to itself; callers have to
    // test it with isnan.
    return ok ? order : std::numeric_limits<double>::quiet_NaN();
}

void TDataDriverAdjust::SetOrder(quint32 recno, double order)
{
    m_obp.GotoBookmark(dbf::Bookmark{recno});
    m_obp.Edit();
    // One decimal is kept, so a row can be put between 2.0 and 3.0 with 2.5, while 2.25 would not
    // be stored exactly.
    m_obp.FieldByName("NN_POZ").SetAsString(OrderText(order));
    post(m_obp);
    // Keeps the maximum valid, so that a later insert still goes to the end of the list.
    m_lastOrder = std::max(m_lastOrder, order);
}

bool TDataDriverAdjust::DeleteAdjustment(int id)
{
    if (!gotoId(id))
        return false;
    m_obp.Delete();
    // The rows of the other tables are removed too; left behind, they would be attached to any
    // adjustment that gets this ID later.
    for (dbf::Table* t : {&m_dbp, &m_rbp, &m_nbp, &m_cbp})
        deleteRows(*t, id);
    m_obp.First();
    return true;
}

namespace {

void copyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files)) {
        // QFile::copy refuses to overwrite, so an existing file has to go first.
        QFile::remove(to + u'/' + name);
        if (!QFile::copy(source.filePath(name), to + u'/' + name))
            throw std::runtime_error(QStringLiteral("Не удалось скопировать файл %1").arg(name).toStdString());
    }
}

} // namespace

void TDataDriverAdjust::Mark()
{
    // Closing the tables completes their files before they are copied. The locks on the base are
    // not affected.
    closeSession();
    // A second Mark replaces the first; there is one snapshot at a time.
    m_mark = std::make_unique<QTemporaryDir>();
    try {
        if (!m_mark->isValid())
            throw std::runtime_error("Не удалось создать временную папку");
        copyFolder(m_session->path(), m_mark->path());
    } catch (...) {
        // A half-made snapshot is dropped, so BackToMark cannot return to it, and the session is
        // opened again before the error goes on.
        m_mark.reset();
        openSession();
        throw;
    }
    openSession();
}

void TDataDriverAdjust::BackToMark()
{
    if (!m_mark)
        return;
    closeSession();
    // All files go, not only those in the snapshot, so that one created after the mark does not
    // stay beside the older tables.
    for (const QString& name : QDir(m_session->path()).entryList(QDir::Files))
        QFile::remove(m_session->filePath(name));
    copyFolder(m_mark->path(), m_session->path());
    // The snapshot serves once; a second call without a new Mark returns at the top and changes
    // nothing.
    m_mark.reset();
    openSession();
}

namespace {

const QString kRoot = QStringLiteral("BasePopravki");
const QString kVersion = QStringLiteral("1");

QString number(double value)
{
    // 17 significant digits bring any double back exactly, at the price of texts like
    // 0.10000000000000001 for 0.1.
    return QString::number(value, 'g', 17);
}

void writeCodeElement(QXmlStreamWriter& xml, const QString& name, const CcKodSplit& code,
                      const TDataDriverAdjust::CodePrinter& printable, bool resource)
{
    xml.writeStartElement(name);
    // The printable code is for people reading the file; readCodeElement takes the hex parts only.
    if (printable)
        xml.writeAttribute(QStringLiteral("code"), printable(code, resource));
    // Parts are written as the hex of their ANSI bytes, so blanks and unprintable bytes pass
    // through XML unchanged: "12" becomes "3132".
    for (int part = 1; part <= 4; ++part)
        xml.writeAttribute(QStringLiteral("part%1").arg(part),
                           QString::fromLatin1(code.GetPartText(part).toAnsi().toHex()));
    xml.writeEndElement();
}

void readCodeElement(const QXmlStreamAttributes& attributes, CcKodSplit& code)
{
    for (int part = 1; part <= 4; ++part) {
        const QByteArray bytes =
            QByteArray::fromHex(attributes.value(QStringLiteral("part%1").arg(part)).toString().toLatin1());
        // A missing or empty attribute leaves the part unset, just as an open part was written.
        if (!bytes.isEmpty())
            code.SetPart(part, Str::CStr::fromAnsi(bytes));
    }
}

void writeAdjustment(QXmlStreamWriter& xml, const TAdjustment& a, const TDataDriverAdjust::CodePrinter& printable)
{
    const TDescriptAdjust& d = a.mDescript;
    const TGeneral& g = a.mBody.mGeneral;
    xml.writeStartElement(QStringLiteral("Adjustment"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(d.mId));
    xml.writeAttribute(QStringLiteral("code"), d.mCode);
    xml.writeAttribute(QStringLiteral("name"), d.mName);
    xml.writeAttribute(QStringLiteral("note"), d.mNote);
    for (const TRangeBody& r : d.mRange.mRanges) {
        xml.writeStartElement(QStringLiteral("Range"));
        writeCodeElement(xml, QStringLiteral("Begin"), r.mBegin, printable, false);
        writeCodeElement(xml, QStringLiteral("End"), r.mEnd, printable, false);
        xml.writeEndElement();
    }
    xml.writeStartElement(QStringLiteral("General"));
    xml.writeAttribute(QStringLiteral("unitCode"), QString::fromLatin1(g.mEI.mCode.toAnsi().toHex()));
    xml.writeAttribute(QStringLiteral("unit"), g.mEI.mName);
    // Latin-1 maps each byte to the character of the same number, so toLatin1 on reading returns
    // the stored byte, even if the file shows another letter than the screen.
    xml.writeAttribute(QStringLiteral("determinant"),
                       g.mOpred.mLetter ? QString(QChar::fromLatin1(g.mOpred.mLetter)) : QString());
    xml.writeAttribute(QStringLiteral("determinantName"), g.mOpred.mName);
    xml.writeAttribute(QStringLiteral("nameText"), g.mAdjName);
    xml.writeAttribute(QStringLiteral("nameMode"), QString::number(g.mAdjNameMode));
    xml.writeAttribute(QStringLiteral("noteText"), g.mAdjNote);
    xml.writeAttribute(QStringLiteral("noteMode"), QString::number(g.mAdjNoteMode));
    xml.writeAttribute(QStringLiteral("overhead"), number(g.mNR));
    xml.writeAttribute(QStringLiteral("overheadBase"), QString::number(g.mNRType));
    xml.writeAttribute(QStringLiteral("profit"), number(g.mSP));
    xml.writeAttribute(QStringLiteral("profitBase"), QString::number(g.mSPType));
    xml.writeAttribute(QStringLiteral("winterLabour"), number(g.mZimTrud));
    xml.writeAttribute(QStringLiteral("winterMaterials"), number(g.mZimMat));
    // Both maps use the same attributes and differ by the element name, which readAdjustmentFile
    // uses to choose the map.
    for (const auto& [cells, name] :
         {std::pair{&g.mPrice, QStringLiteral("Price")}, std::pair{&g.mPoprav, QStringLiteral("PriceAdjustment")}})
        for (const auto& [column, value] : *cells) {
            xml.writeStartElement(name);
            xml.writeAttribute(QStringLiteral("column"), QString::number(column));
            xml.writeAttribute(QStringLiteral("value"), value);
            xml.writeEndElement();
        }
    xml.writeEndElement();
    for (const TResource& r : a.mBody.mResources) {
        xml.writeStartElement(QStringLiteral("Resource"));
        xml.writeAttribute(QStringLiteral("sign"), QString(QChar::fromLatin1(r.mSign)));
        xml.writeAttribute(QStringLiteral("formula"), r.mFormula);
        xml.writeAttribute(QStringLiteral("unitCode"), QString::fromLatin1(r.mEI.mCode.toAnsi().toHex()));
        xml.writeAttribute(QStringLiteral("unit"), r.mEI.mName);
        xml.writeAttribute(QStringLiteral("c1"), number(r.mC1));
        xml.writeAttribute(QStringLiteral("c2"), number(r.mC2));
        xml.writeAttribute(QStringLiteral("extra1"), r.mExtra1);
        xml.writeAttribute(QStringLiteral("extra2"), r.mExtra2);
        writeCodeElement(xml, QStringLiteral("Old"), r.mCodeOld, printable, true);
        writeCodeElement(xml, QStringLiteral("New"), r.mCodeNew, printable, true);
        xml.writeEndElement();
    }
    for (const auto& [n, nach] : a.mBody.mNach) {
        xml.writeStartElement(QStringLiteral("Accrual"));
        xml.writeAttribute(QStringLiteral("number"), QString::number(n));
        xml.writeAttribute(QStringLiteral("value"), nach.mValue);
        xml.writeAttribute(QStringLiteral("extra"), nach.mExtra);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

double numberAttribute(const QXmlStreamAttributes& a, const QString& name, double unset)
{
    bool ok = false;
    const double v = a.value(name).toDouble(&ok);
    // An attribute that is absent or not a number counts as "not set", so a file without, say,
    // "profit" still loads.
    return ok ? v : unset;
}

// The adjustments of a file; false with the reason when it cannot be read.
bool readAdjustmentFile(const QString& path, std::vector<TAdjustment>& out, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("файл не открывается: %1").arg(file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != kRoot) {
        // Broken XML and a well-formed file of another kind get different messages; hasError tells
        // them apart.
        reason = xml.hasError() ? xml.errorString() : QStringLiteral("это не файл базовых поправок");
        return false;
    }
    const QString version = xml.attributes().value(QStringLiteral("version")).toString();
    if (version != kVersion) {
        reason = QStringLiteral("неизвестная версия файла: %1").arg(version);
        return false;
    }
    // The file is read as a flat run of start elements, and these pointers remember the latest
    // parent. A Price or Range therefore goes to the last Adjustment begun, so the order of the
    // elements matters.
    TAdjustment* a = nullptr;
    TResource* resource = nullptr;
    TRangeBody* range = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes at = xml.attributes();
        const auto name = xml.name();
        if (name == u"Adjustment") {
            a = &out.emplace_back();
            // An Old or New element must follow a Resource of this adjustment, not one of the
            // previous.
            resource = nullptr;
            a->mDescript.mId = at.value(QLatin1String("id")).toInt();
            a->mDescript.mCode = at.value(QLatin1String("code")).toString();
            a->mDescript.mName = at.value(QLatin1String("name")).toString();
            a->mDescript.mNote = at.value(QLatin1String("note")).toString();
        } else if (!a) {
            // One element ahead of the first Adjustment refuses the whole file. Inside an
            // adjustment, elements with other names are passed over.
            reason = QStringLiteral("элемент %1 вне поправки").arg(name.toString());
            return false;
        } else if (name == u"Range") {
            range = &a->mDescript.mRange.mRanges.emplace_back();
        } else if ((name == u"Begin" || name == u"End") && range) {
            readCodeElement(at, name == u"Begin" ? range->mBegin : range->mEnd);
        } else if (name == u"General") {
            TGeneral& g = a->mBody.mGeneral;
            g.mEI.mCode =
                Str::CStr::fromAnsi(QByteArray::fromHex(at.value(QLatin1String("unitCode")).toString().toLatin1()));
            g.mEI.mName = at.value(QLatin1String("unit")).toString();
            const QString letter = at.value(QLatin1String("determinant")).toString();
            g.mOpred.mLetter = letter.isEmpty() ? 0 : letter[0].toLatin1();
            g.mOpred.mName = at.value(QLatin1String("determinantName")).toString();
            g.mAdjName = at.value(QLatin1String("nameText")).toString();
            g.mAdjNameMode = static_cast<unsigned char>(at.value(QLatin1String("nameMode")).toInt());
            g.mAdjNote = at.value(QLatin1String("noteText")).toString();
            g.mAdjNoteMode = static_cast<unsigned char>(at.value(QLatin1String("noteMode")).toInt());
            g.mNR = numberAttribute(at, QStringLiteral("overhead"), -1.0);
            g.mNRType = int(numberAttribute(at, QStringLiteral("overheadBase"), -1));
            g.mSP = numberAttribute(at, QStringLiteral("profit"), -1.0);
            g.mSPType = int(numberAttribute(at, QStringLiteral("profitBase"), -1));
            g.mZimTrud = numberAttribute(at, QStringLiteral("winterLabour"), -1.0);
            g.mZimMat = numberAttribute(at, QStringLiteral("winterMaterials"), -1.0);
        } else if (name == u"Price" || name == u"PriceAdjustment") {
            auto& cells = name == u"Price" ? a->mBody.mGeneral.mPrice : a->mBody.mGeneral.mPoprav;
            // For a column given twice the later value stays; the same goes for the number of an
            // Accrual below.
            cells[at.value(QLatin1String("column")).toInt()] = at.value(QLatin1String("value")).toString();
        } else if (name == u"Resource") {
            resource = &a->mBody.mResources.emplace_back();
            const QString sign = at.value(QLatin1String("sign")).toString();
            resource->mSign = sign.isEmpty() ? ' ' : sign[0].toLatin1();
            resource->mFormula = at.value(QLatin1String("formula")).toString();
            resource->mEI.mCode =
                Str::CStr::fromAnsi(QByteArray::fromHex(at.value(QLatin1String("unitCode")).toString().toLatin1()));
            resource->mEI.mName = at.value(QLatin1String("unit")).toString();
            resource->mC1 = numberAttribute(at, QStringLiteral("c1"), -1.0);
            resource->mC2 = numberAttribute(at, QStringLiteral("c2"), -1.0);
            resource->mExtra1 = at.value(QLatin1String("extra1")).toString();
            resource->mExtra2 = at.value(QLatin1String("extra2")).toString();
        } else if ((name == u"Old" || name == u"New") && resource) {
            readCodeElement(at, name == u"Old" ? resource->mCodeOld : resource->mCodeNew);
        } else if (name == u"Accrual") {
            TNach& n = a->mBody.mNach[at.value(QLatin1String("number")).toInt()];
            n.mValue = at.value(QLatin1String("value")).toString();
            n.mExtra = at.value(QLatin1String("extra")).toString();
        }
    }
    // The loop also ends at an XML error, so a file cut off in the middle is refused here. `out`
    // may already hold adjustments then, and the caller must not use them.
    if (xml.hasError()) {
        reason = xml.errorString();
        return false;
    }
    return true;
}

} // namespace

void TDataDriverAdjust::ExportFile(const QString& path, const CodePrinter& printable)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed export
    // leaves an older file at this path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Не удалось записать файл %1").arg(path).toStdString());
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("version"), kVersion);
    xml.writeAttribute(QStringLiteral("kind"), QString(QChar::fromLatin1(m_params.GetTypeNB())));
    const dbf::Bookmark at = m_obp.GetBookmark();
    // ReadAdjustment switches the index and moves the cursor, so the IDs are gathered in list
    // order first.
    std::vector<int> ids;
    for (m_obp.First(); !m_obp.Eof(); m_obp.Next())
        ids.push_back(idOf(m_obp));
    for (int id : ids) {
        TAdjustment a;
        ReadAdjustment(id, a);
        writeAdjustment(xml, a, printable);
    }
    m_obp.GotoBookmark(at);
    xml.writeEndElement();
    xml.writeEndDocument();
    // After an XML error commit is not called, and the file object discards what was written.
    if (xml.hasError() || !file.commit())
        throw std::runtime_error(QStringLiteral("Не удалось записать файл %1").arg(path).toStdString());
}

bool TDataDriverAdjust::ImportFile(const QString& path, int mode, QString& reason)
{
    std::vector<TAdjustment> read;
    // The whole file is parsed before the first change, so an unreadable one leaves the session as
    // it is.
    if (!readAdjustmentFile(path, read, reason))
        return false;
    // Mode 2 empties the list first, mode 1 overwrites adjustments that have the same code, and
    // any other mode keeps those. All of it happens in the session and reaches the base with Save.
    if (mode == 2) {
        // DeleteAdjustment moves the cursor to the first row, so deleting during the walk would
        // break it.
        std::vector<int> ids;
        for (m_obp.First(); !m_obp.Eof(); m_obp.Next())
            ids.push_back(idOf(m_obp));
        for (int id : ids)
            DeleteAdjustment(id);
    }
    for (TAdjustment& a : read) {
        // Matching is by code, and the file's own IDs play no part. If a code from the file
        // belongs to ID 7 here, mode 1 rewrites adjustment 7 and mode 0 leaves it alone. In mode 2
        // a code repeated in the file is taken at its first occurrence.
        const int own = idOfCode(a.mDescript.mCode);
        if (own == 0) {
            InsertAdjustment(a);
        } else if (mode == 1) {
            a.mDescript.mId = own;
            UpdateAdjustment(a);
        }
    }
    m_obp.First();
    return true;
}

int TDataDriverAdjust::idOfCode(const QString& code)
{
    const QByteArray stored = CodePage::toOem(code);
    const dbf::Bookmark at = m_obp.GetBookmark();
    const QString index = m_obp.IndexName();
    m_obp.SetIndexName(QStringLiteral("KOD_IND"));
    int id = 0;
    // The stored bytes are compared once more after the search, so only a full match counts. An
    // unknown or empty code gives 0, which ImportFile takes as "insert".
    if (!stored.isEmpty() && m_obp.FindKey({stored}) && m_obp.FieldByName("KOD").AsString() == stored)
        id = idOf(m_obp);
    m_obp.SetIndexName(index);
    // An empty table has no row to go back to.
    if (!m_obp.IsEmpty())
        m_obp.GotoBookmark(at);
    return id;
}

} // namespace BasAdjust
