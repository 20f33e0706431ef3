// The folder's contents tables: co.dbf (each unloaded position's node and
// place) and cnt.dbf (those nodes with their ancestors), for every
// collection unloaded into the folder.
//
// 1. Both are read whole, changed in memory and written whole under a
//    temporary name, then renamed over the old ones (cnt.dbf first, co.dbf
//    last), after the run's collections are in the folder.
// 2. A collection unloaded again loses its own co.dbf rows (TIP+SBOR, for
//    kind "4" also its part letter) and the nodes no remaining row of another
//    collection reaches; then its positions and their chains come again.
// 3. Every field is a character field of the base field's width (a numeric
//    PORYADOK too); the tables have no index file.

#include "export/CcExport.h"

#include "export/ExchangeFiles.h"
#include "export/ExchangeTable.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <set>

namespace ImpEx {

namespace {

const char* const kCoFields[] = {"TIP", "SBOR", "TABL", "POZ", "DED", "PORYADOK"};
const char* const kCntFields[] = {"TIP",      "SBOR",       "TABL",   "VID",       "PORYADOK",
                                  "ROST",     "NAIM",       "NAIM_W", "TABL_PREF", "TABLPREF_W",
                                  "TABL_KOD", "TABL_KOD_W", "ID",     "DED",       "SRC_KOD"};

struct Records {
    dbf::Header header;
    std::vector<QByteArray> rows; // the records' bytes, flag first
    bool Read(const QString& path, QString& error)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return false;
        }
        const QByteArray bytes = file.readAll();
        const int length = dbf::announcedHeaderLength(bytes.left(32));
        std::optional<dbf::Header> h =
            length > 0 ? dbf::parseHeader(bytes.left(length), bytes.size(), &error) : std::nullopt;
        if (!h)
            return false;
        header = *h;
        for (quint32 i = 0; i < header.recordCount; ++i) {
            const QByteArray r =
                bytes.mid(qsizetype(header.headerLength) + qsizetype(i) * header.recordLength, header.recordLength);
            if (!r.startsWith('*'))
                rows.push_back(r);
        }
        return true;
    }
    QByteArray Field(const QByteArray& row, const char* name) const
    {
        const int i = header.indexOf(name);
        return i < 0 ? QByteArray() : row.mid(header.fields[i].offset, header.fields[i].width);
    }
};

// The layout of a contents table: the named fields of a base table in its order, each C of its width.
QList<dbf::FieldDef> layoutOf(const QString& source, const char* const* names, int count)
{
    dbf::Table t;
    t.SetTableName(source);
    t.Open();
    QList<dbf::FieldDef> fields;
    for (const dbf::FieldDef& f : t.FieldDefs())
        for (int i = 0; i < count; ++i)
            if (f.name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
                fields.append({f.name.toUpper(), 'C', f.width, 0});
    return fields;
}

bool writeRecords(const QString& path, const QList<dbf::FieldDef>& fields, const std::vector<QByteArray>& rows,
                  QString& error)
{
    QFile::remove(path);
    dbf::createTable(path, fields);
    ExchangeTableWriter out;
    if (!out.Open(path)) {
        error = out.Error();
        return false;
    }
    for (const QByteArray& r : rows) {
        char* record = out.NewRecord();
        std::memcpy(record, r.constData(), size_t(std::min<qsizetype>(r.size(), out.Header().recordLength)));
        out.Post();
    }
    if (!out.Close()) {
        error = out.Error();
        return false;
    }
    return true;
}

QByteArray trimmed(const QByteArray& b)
{
    return b.trimmed();
}

} // namespace

bool CcExport::ExportContents()
{
    if (ExcludeFields() || m_committed.empty())
        return true;
    const QString coPath = m_exchangeFolder + QStringLiteral("co.dbf");
    const QString cntPath = m_exchangeFolder + QStringLiteral("cnt.dbf");
    const QString oPoz = SourcePath(QStringLiteral("ZEN/o_poz.dbf"));
    const QString nTabl = SourcePath(QStringLiteral("ZEN/n_tabl.dbf"));
    if (!QFileInfo(nTabl).isFile())
        return MissingFile(nTabl);
    if (!StartProgress(QStringLiteral("Выгрузка оглавлений"), int(m_committed.size())))
        return false;
    QString error;
    try {
        // The tables as the folder holds them, or new ones of the base's widths.
        Records co, cnt;
        const QString coExisting = ExchangeFiles::Existing(m_exchangeFolder, QStringLiteral("co.dbf"));
        const QString cntExisting = ExchangeFiles::Existing(m_exchangeFolder, QStringLiteral("cnt.dbf"));
        if (!coExisting.isEmpty() ? !co.Read(coExisting, error) : false)
            throw ELocException(QStringLiteral("Не могу открыть таблицу ") + coExisting);
        if (!cntExisting.isEmpty() ? !cnt.Read(cntExisting, error) : false)
            throw ELocException(QStringLiteral("Не могу открыть таблицу ") + cntExisting);
        QList<dbf::FieldDef> coFields = coExisting.isEmpty() ? layoutOf(oPoz, kCoFields, 6) : co.header.fields;
        QList<dbf::FieldDef> cntFields = cntExisting.isEmpty() ? layoutOf(nTabl, kCntFields, 15) : cnt.header.fields;
        if (coExisting.isEmpty()) {
            int length = 0;
            dbf::layoutFields(coFields, &length, &error);
            co.header.fields = coFields;
            co.header.recordLength = length;
        }
        if (cntExisting.isEmpty()) {
            int length = 0;
            dbf::layoutFields(cntFields, &length, &error);
            cnt.header.fields = cntFields;
            cnt.header.recordLength = length;
        }
        // 1. The rows of the unloaded collections go.
        auto ofCommitted = [&](const QByteArray& row) {
            const QByteArray tip = co.Field(row, "TIP"), sbor = co.Field(row, "SBOR"), tabl = co.Field(row, "TABL");
            for (const Committed& c : m_committed) {
                if (tip.left(1) != c.sbornik.TIP.left(1) || sbor != c.sbornik.SBOR.leftJustified(sbor.size(), ' '))
                    continue;
                if (m_baseKind == '4' && tabl.left(1) != c.sbornik.TABL.leftJustified(1, ' ').left(1))
                    continue;
                return true;
            }
            return false;
        };
        std::vector<QByteArray> kept;
        for (const QByteArray& r : co.rows)
            if (!ofCommitted(r))
                kept.push_back(r);
        // 2. The nodes the remaining rows reach through the folder's chains stay.
        std::map<QByteArray, QByteArray> parentOf;
        for (const QByteArray& r : cnt.rows)
            parentOf.emplace(trimmed(cnt.Field(r, "ID")), trimmed(cnt.Field(r, "DED")));
        std::set<QByteArray> reached;
        for (const QByteArray& r : kept)
            for (QByteArray node = trimmed(co.Field(r, "DED")); !node.isEmpty() && reached.insert(node).second;) {
                const auto it = parentOf.find(node);
                node = it == parentOf.end() ? QByteArray() : it->second;
            }
        // 3. The new rows of the collections and their chains from the base.
        std::vector<QByteArray> coRows = kept;
        std::set<QByteArray> chainNodes;
        std::vector<QByteArray> newNodes;
        for (const Committed& c : m_committed)
            for (const CoRow& p : c.rows) {
                QByteArray record(co.header.recordLength, ' ');
                const QByteArray values[6] = {p.key.left(1),   p.key.mid(1, 3), p.key.mid(4, 3),
                                              p.key.mid(7, 3), p.ded,           p.poryadok};
                for (int i = 0; i < 6; ++i) {
                    const int f = co.header.indexOf(kCoFields[i]);
                    if (f >= 0)
                        SetField(record.data(), co.header.fields[f], values[i]);
                }
                coRows.push_back(record);
                if (chainNodes.insert(trimmed(p.ded)).second)
                    newNodes.push_back(trimmed(p.ded));
            }
        std::vector<QByteArray> cntRows;
        for (const QByteArray& r : cnt.rows) {
            const QByteArray id = trimmed(cnt.Field(r, "ID"));
            if (reached.count(id) && !chainNodes.count(id))
                cntRows.push_back(r);
        }
        dbf::Table* base = &Source(nTabl, QStringLiteral("ID+ROST"));
        dbf::Field& id = base->FieldByName("ID");
        dbf::Field& ded = base->FieldByName("DED");
        std::set<QByteArray> written;
        int handled = 0;
        for (const QByteArray& start : newNodes) {
            for (QByteArray node = start; !node.isEmpty() && !written.count(node);) {
                // The node's rows, its base row first.
                if (!base->FindKeyBytes({node.leftJustified(id.Def().width, ' ', true)}))
                    break;
                written.insert(node);
                const QByteArray parent = trimmed(ded.AsString());
                for (; !base->Eof() && trimmed(id.AsString()) == node; base->Next()) {
                    QByteArray record(cnt.header.recordLength, ' ');
                    for (const dbf::FieldDef& f : cnt.header.fields)
                        if (dbf::Field* src = base->FindField(f.name))
                            SetField(record.data(), f, src->Bytes());
                    cntRows.push_back(record);
                }
                node = parent;
            }
            if (++handled % 10 == 0 && !StepProgress(handled))
                return false;
        }
        // 4. Both written whole, then renamed over: cnt.dbf first, co.dbf last.
        const QString cntTemp = m_exchangeFolder + ExchangeFiles::kTempPrefix + QStringLiteral("cnt.dbf");
        const QString coTemp = m_exchangeFolder + ExchangeFiles::kTempPrefix + QStringLiteral("co.dbf");
        if (!writeRecords(cntTemp, cnt.header.fields, cntRows, error) ||
            !writeRecords(coTemp, co.header.fields, coRows, error))
            throw ELocException(error);
        // The old pair stays beside the new one until both are in place, so
        // that a run killed in between is rolled back by the next run here.
        const std::pair<QString, QString> renames[] = {{cntTemp, cntPath}, {coTemp, coPath}};
        for (const auto& [from, to] : renames) {
            const QString name = QFileInfo(to).fileName();
            const QString old = ExchangeFiles::Existing(m_exchangeFolder, name);
            if (!old.isEmpty() && !ExchangeFiles::KeepOld(m_exchangeFolder, old))
                throw ELocException(QStringLiteral("Не могу записать таблицу ") + to);
        }
        if (!ExchangeFiles::BeginPair(m_exchangeFolder))
            throw ELocException(QStringLiteral("Не могу записать таблицу ") + coPath);
        for (const auto& [from, to] : renames) {
            const QString name = QFileInfo(to).fileName();
            const QString old = ExchangeFiles::Existing(m_exchangeFolder, name);
            if (!old.isEmpty() && old != to)
                QFile::remove(old);
            if (ExchangeFiles::BeforeRename)
                ExchangeFiles::BeforeRename(name);
            if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
                ExchangeFiles::RollBackPair(m_exchangeFolder);
                throw ELocException(QStringLiteral("Не могу записать таблицу ") + to);
            }
        }
        ExchangeFiles::EndPair(m_exchangeFolder);
    } catch (const std::exception& e) {
        QFile::remove(m_exchangeFolder + ExchangeFiles::kTempPrefix + QStringLiteral("cnt.dbf"));
        QFile::remove(m_exchangeFolder + ExchangeFiles::kTempPrefix + QStringLiteral("co.dbf"));
        MessageOrLog(QString::fromUtf8(e.what()), QString(), MbOk, true);
        return false;
    }
    return true;
}

} // namespace ImpEx
