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

#include <functional>

#include <stdexcept>

namespace BasAdjust {
namespace {

using schema::TableId;

const QString kObp = QStringLiteral("Obp.dbf");
const QString kDbp = QStringLiteral("Dbp.dbf");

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
    if (source.isEmpty())
        return;
    dbf::Table from;
    openTable(from, source, false);
    dbf::Table to;
    openTable(to, path, true);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < to.FieldCount(); ++i)
        if (dbf::Field* f = from.FindField(to.Fields(i)->FieldName()))
            pairs.emplace_back(f->Index(), i);
    for (from.First(); !from.Eof(); from.Next()) {
        to.Append();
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
    return t.FieldByName("ID").AsString().trimmed().toInt();
}

QByteArray paddedId(int id)
{
    return QByteArray::number(id).leftJustified(10, ' ');
}

// A part of a stored bound: its bytes, a part left open filled with `open`.
QByteArray boundPart(const CcKodSplit& code, int part, int width, char open)
{
    const QByteArray bytes = code.GetPartText(part).toAnsi();
    return bytes.isEmpty() ? QByteArray(width, open) : bytes;
}

} // namespace

QByteArray OrderText(double order)
{
    return QByteArray::number(order, 'f', 1).rightJustified(6, ' ');
}

TDataDriverAdjust::TDataDriverAdjust(OpenBase& base, TAdjustGlobalParametrs& params) : m_base(base), m_params(params) {}

TDataDriverAdjust::~TDataDriverAdjust()
{
    try {
        Close();
    } catch (const dbf::DbfError&) {
    }
}

void TDataDriverAdjust::Bind()
{
    Close();
    m_session = std::make_unique<QTemporaryDir>();
    if (!m_session->isValid())
        throw std::runtime_error("Не удалось создать временную папку");
    fillLists();
    makeSession();
    openSession();
    lockBase();
}

void TDataDriverAdjust::lockBase()
{
    for (auto [id, lock] : {std::pair{TableId::Obp, &m_lockObp}, std::pair{TableId::Dbp, &m_lockDbp}}) {
        const QString path = m_base.File(id).str();
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        try {
            openTable(*lock, path, true);
        } catch (const dbf::DbfError& e) {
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
    m_lockObp.Close();
    m_lockDbp.Close();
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
    readRows(m_base.FileBaseFirst(kind == 'M' ? TableId::Ei2 : TableId::Ei1).str(), [&units](dbf::Table& t) {
        units.push_back({Str::CStr::fromAnsi(t.FieldByName("KEI").Bytes()), t.FieldByName("ED_IZ").AsText().trimmed()});
    });
    m_params.SetEI(units);
    std::vector<TOpred> opred;
    readRows(m_base.File(TableId::Opred).str(), [&opred](dbf::Table& t) {
        const QByteArray letter = t.FieldByName("OPR").AsString();
        if (!letter.isEmpty())
            opred.push_back({letter[0], t.FieldByName("NAIM").AsText().trimmed()});
    });
    m_params.SetOpred(opred);
    std::map<int, TNach> nach;
    const QString h00 = kind == '4'   ? QStringLiteral("h00_loc.dbf")
                        : kind == 'G' ? QStringLiteral("h00_gesn.dbf")
                                      : QStringLiteral("h00_mtsn.dbf");
    readRows(m_base.File(TableId::H00, h00).str(), [&nach](dbf::Table& t) {
        QString digits;
        for (const QChar c : t.FieldByName("H_").AsText())
            if (c.isDigit())
                digits += c;
        bool ok = false;
        const int number = digits.toInt(&ok);
        if (!ok)
            return;
        TNach n;
        n.mName = t.FieldByName("NAIM").AsText().trimmed();
        if (dbf::Field* value = t.FindField("ZNACH"))
            n.mValue = value->AsText().trimmed();
        nach.emplace(number, n);
    });
    m_params.SetNach(nach);
}

void TDataDriverAdjust::makeSession()
{
    const char kind = m_params.GetTypeNB();
    for (const QString& name : {kObp, kDbp})
        QFile::remove(m_session->filePath(name));
    copyRows(sourceOf(m_base, TableId::Obp), m_session->filePath(kObp), TableId::Obp, kind);
    copyRows(sourceOf(m_base, TableId::Dbp), m_session->filePath(kDbp), TableId::Dbp, kind);
}

void TDataDriverAdjust::openSession()
{
    openTable(m_dbp, m_session->filePath(kDbp), true);
    ensureIndex(m_dbp, QStringLiteral("ID_IND"), QStringLiteral("ID"));
    m_dbp.SetIndexName(QStringLiteral("ID_IND"));
    openTable(m_obp, m_session->filePath(kObp), true);
    ensureIndex(m_obp, QStringLiteral("ID_IND"), QStringLiteral("ID"));
    ensureIndex(m_obp, QStringLiteral("KOD_IND"), QStringLiteral("KOD"));
    ensureIndex(m_obp, QStringLiteral("NN_IND"), QStringLiteral("NN_POZ"));
    m_lastId = 0;
    m_lastOrder = 0;
    m_obp.SetIndexName(QString());
    for (m_obp.First(); !m_obp.Eof(); m_obp.Next()) {
        m_lastId = std::max(m_lastId, idOf(m_obp));
        m_lastOrder = std::max(m_lastOrder, m_obp.FieldByName("NN_POZ").AsString().trimmed().toDouble());
    }
    m_obp.SetIndexName(QStringLiteral("NN_IND"));
    m_obp.First();
}

void TDataDriverAdjust::closeSession()
{
    m_obp.Close();
    m_dbp.Close();
}

void TDataDriverAdjust::Close()
{
    unlockBase();
    closeSession();
    m_session.reset();
}

std::vector<quint32> TDataDriverAdjust::RowsInOrder()
{
    std::vector<quint32> rows;
    rows.reserve(size_t(m_obp.RecordCount()));
    const dbf::Bookmark at = m_obp.GetBookmark();
    for (m_obp.First(); !m_obp.Eof(); m_obp.Next())
        rows.push_back(m_obp.RecNo());
    m_obp.GotoBookmark(at);
    return rows;
}

bool TDataDriverAdjust::gotoId(int id)
{
    const QString index = m_obp.IndexName();
    m_obp.SetIndexName(QStringLiteral("ID_IND"));
    const bool found = id > 0 && m_obp.FindKey({paddedId(id)});
    m_obp.SetIndexName(index);
    return found;
}

void TDataDriverAdjust::readRow(TAdjustment& out)
{
    out.Clear();
    TDescriptAdjust& d = out.mDescript;
    d.mId = idOf(m_obp);
    d.mCode = m_obp.FieldByName("KOD").AsText();
    d.mName = m_obp.FieldByName("NAIM").AsText();
    d.mNote = m_obp.FieldByName("PRIM").AsText();
    if (d.mId <= 0)
        return;
    const QByteArray key = paddedId(d.mId);
    m_dbp.SetRange({key}, {key});
    for (m_dbp.First(); !m_dbp.Eof(); m_dbp.Next()) {
        TRangeBody r;
        for (int part = 0; part < 4; ++part) {
            const QByteArray lower = m_dbp.FieldByName(kLowerFields[part]).AsString();
            const QByteArray upper = m_dbp.FieldByName(kUpperFields[part]).AsString();
            if (!lower.isEmpty() && lower != QByteArray(lower.size(), '\x01'))
                r.mBegin.SetPart(part + 1, Str::CStr::fromAnsi(lower));
            if (!upper.isEmpty() && upper != QByteArray(upper.size(), '\xFF'))
                r.mEnd.SetPart(part + 1, Str::CStr::fromAnsi(upper));
        }
        d.mRange.mRanges.push_back(std::move(r));
    }
    m_dbp.CancelRange();
}

void TDataDriverAdjust::ReadAdjustment(int id, TAdjustment& out)
{
    const dbf::Bookmark at = m_obp.GetBookmark();
    if (!gotoId(id))
        throw std::runtime_error(QStringLiteral("Поправка %1 не найдена").arg(id).toStdString());
    readRow(out);
    m_obp.GotoBookmark(at);
}

void TDataDriverAdjust::ReadCurrent(TAdjustment& out)
{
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
    if (CheckCode(adjustment.mDescript.mCode, 0) != 0)
        return false;
    const int id = m_lastId + 1;
    m_obp.Append();
    m_obp.FieldByName("ID").SetAsString(QByteArray::number(id));
    m_obp.FieldByName("NN_POZ").SetAsString(OrderText(m_lastOrder + 1));
    writeRow(adjustment);
    m_obp.Post();
    m_lastId = id;
    m_lastOrder += 1;
    SaveRanges(id, adjustment.mDescript.mRange);
    return true;
}

void TDataDriverAdjust::UpdateAdjustment(const TAdjustment& adjustment)
{
    const int id = adjustment.mDescript.mId;
    if (!gotoId(id))
        throw std::runtime_error(QStringLiteral("Поправка %1 не найдена").arg(id).toStdString());
    m_obp.Edit();
    writeRow(adjustment);
    m_obp.Post();
    SaveRanges(id, adjustment.mDescript.mRange);
}

void TDataDriverAdjust::SaveRanges(int id, const TRange& ranges)
{
    const QByteArray key = paddedId(id);
    m_dbp.SetRange({key}, {key});
    m_dbp.First();
    while (!m_dbp.Eof())
        m_dbp.Delete();
    m_dbp.CancelRange();
    for (const TRangeBody& r : ranges.mRanges) {
        m_dbp.Append();
        m_dbp.FieldByName("ID").SetAsString(QByteArray::number(id));
        for (int part = 0; part < 4; ++part) {
            const int width = part == 0 ? 1 : 3;
            m_dbp.FieldByName(kLowerFields[part]).SetAsString(boundPart(r.mBegin, part + 1, width, '\x01'));
            m_dbp.FieldByName(kUpperFields[part]).SetAsString(boundPart(r.mEnd, part + 1, width, '\xFF'));
        }
        m_dbp.Post();
    }
}

char TDataDriverAdjust::CheckCode(const QString& code, int ownId)
{
    const QByteArray stored = CodePage::toOem(code);
    if (code.trimmed().isEmpty() || stored.size() > m_obp.FieldByName("KOD").Size())
        return 2;
    const dbf::Bookmark at = m_obp.GetBookmark();
    const QString index = m_obp.IndexName();
    m_obp.SetIndexName(QStringLiteral("KOD_IND"));
    char result = 0;
    if (m_obp.FindKey({stored})) {
        for (; !m_obp.Eof() && m_obp.FieldByName("KOD").AsString() == stored; m_obp.Next())
            if (idOf(m_obp) != ownId)
                result = 1;
    }
    m_obp.SetIndexName(index);
    m_obp.GotoBookmark(at);
    return result;
}

void TDataDriverAdjust::SetCode(quint32 recno, const QString& code)
{
    m_obp.GotoBookmark(dbf::Bookmark{recno});
    m_obp.Edit();
    m_obp.FieldByName("KOD").SetAsText(code);
    m_obp.Post();
}

void TDataDriverAdjust::SetName(quint32 recno, const QString& name)
{
    m_obp.GotoBookmark(dbf::Bookmark{recno});
    m_obp.Edit();
    m_obp.FieldByName("NAIM").SetAsText(name);
    m_obp.Post();
}

void TDataDriverAdjust::SetNote(quint32 recno, const QString& note)
{
    m_obp.GotoBookmark(dbf::Bookmark{recno});
    m_obp.Edit();
    m_obp.FieldByName("PRIM").SetAsText(note);
    m_obp.Post();
}

quint32 TDataDriverAdjust::FindNearestCode(const QString& text)
{
    if (m_obp.IsEmpty())
        return 0;
    const QString index = m_obp.IndexName();
    m_obp.SetIndexName(QStringLiteral("KOD_IND"));
    m_obp.FindNearest({CodePage::toOem(text)});
    const quint32 recno = m_obp.RecNo();
    m_obp.SetIndexName(index);
    m_obp.GotoBookmark(dbf::Bookmark{recno});
    return recno;
}

void TDataDriverAdjust::SortByCode()
{
    std::vector<quint32> byCode;
    m_obp.SetIndexName(QStringLiteral("KOD_IND"));
    for (m_obp.First(); !m_obp.Eof(); m_obp.Next())
        byCode.push_back(m_obp.RecNo());
    m_obp.SetIndexName(QStringLiteral("NN_IND"));
    int n = 0;
    for (quint32 recno : byCode) {
        m_obp.GotoBookmark(dbf::Bookmark{recno});
        m_obp.Edit();
        m_obp.FieldByName("NN_POZ").SetAsString(OrderText(++n));
        m_obp.Post();
    }
    m_lastOrder = n;
    m_obp.First();
}

bool TDataDriverAdjust::Save(TForm1& form)
{
    closeSession();
    unlockBase();
    QStringList beside;
    const bool ok = RunCommand(form, kCaption, [&] {
        for (const auto& [id, name] : {std::pair{TableId::Obp, kObp}, std::pair{TableId::Dbp, kDbp}}) {
            const QString target = m_base.File(id).str();
            QDir().mkpath(QFileInfo(target).absolutePath());
            const QString temp = dbf::temporaryPathBeside(target);
            beside << temp;
            dbf::writeNewTable(temp, readFile(m_session->filePath(name)));
            dbf::replaceTable(temp, target, false);
        }
    });
    for (const QString& temp : beside)
        QFile::remove(temp);
    openSession();
    lockBase();
    return ok;
}

void TDataDriverAdjust::Undo()
{
    closeSession();
    unlockBase();
    makeSession();
    openSession();
    lockBase();
}

} // namespace BasAdjust
