// The collection's row of the collections book (ZEN/n_knig.dbf, its name from
// sb_<id>.txt) and its tables' rows of ZEN/n_tabl.dbf (K).

#include "import/CcImport.h"

#include "import/ImportFields.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"

#include <QFile>
#include <QFileInfo>

namespace ImpEx {

using importfields::copyValue;
using importfields::trimRight;

// An empty name with true is a normal result: Import_K then takes the name from the exchange
// table's own name field. False ends that step before it touches a base table.
bool CcImport::ReadSbornikName(const QString& path, QString& name)
{
    // Cleared first, so the early return for an absent file cannot hand back what the caller's
    // string held before.
    name.clear();
    if (!QFileInfo::exists(path))
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        MessageOrLog(QStringLiteral("Не могу открыть файл ") + path, QString(), MbOk, true);
        return false;
    }
    // One line of any length, Windows text.
    QByteArray line = f.readLine();
    // readLine keeps the line end, and a Windows file leaves "\r\n", so both bytes go here; a last
    // line without a line end passes through unchanged.
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    QString text = CodePage::fromAnsi(line);
    // Every character up to code 32 is cut at both ends, tabs and control characters included. "
    // Roads \t" gives from = 2, to = 7 and the name "Roads"; a line of blanks gives from = to and
    // so an empty name.
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from).unicode() <= 32)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 32)
        --to;
    name = text.mid(from, to - from);
    return true;
}

// The first exchange row describes the collection and goes to n_knig; each later row is a table
// row for n_tabl. The name and the three tables are checked before anything is written. After
// that, a false return or an exception can leave rows half replaced, and the step relies on the
// load's guard to put them back.
bool CcImport::Import_K()
{
    const QString caption = QStringLiteral("Загрузка сборников и таблиц");
    const QString exchangePath = ExchangePath('K');
    QString name;
    // When no path inside the exchange folder comes out of this, the name stays empty and the load
    // goes on as if the text file were absent.
    const std::optional<QString> textPath = StoredPath::resolveInside(
        ExchangeFolder(), QStringLiteral("sb_") + GetSbornikFileId() + QStringLiteral(".txt"));
    if (textPath && !ReadSbornikName(*textPath, name))
        return false;
    if (!QFileInfo::exists(exchangePath))
        return MissingFile(exchangePath);
    const QString knigPath = StoredPath::resolve(m_baseFolder + QStringLiteral("ZEN/n_knig.dbf"));
    if (!QFileInfo::exists(knigPath))
        return MissingFile(knigPath);
    const QString tablPath = StoredPath::resolve(m_baseFolder + QStringLiteral("ZEN/n_tabl.dbf"));
    if (!QFileInfo::exists(tablPath))
        return MissingFile(tablPath);
    // Both base tables are registered before either is opened for change, so the first Delete or
    // Append already falls under the guard.
    if (!BackupFile(knigPath) || !BackupFile(tablPath) || !StartProgress(caption, 0))
        return false;

    dbf::Table exchange, knig, tabl;
    exchange.SetTableName(exchangePath);
    exchange.Open();
    knig.SetTableName(knigPath);
    knig.Open();
    tabl.SetTableName(tablPath);
    tabl.Open();
    DetectSourceNameFields(exchange);
    // The target name field is detected on tabl alone; the n_knig row below is filled by the same
    // TargetInfo.
    DetectTargetNameFields(tabl);
    const qint64 rows = exchange.RecordCount();
    const std::vector<dbf::Bookmark> knigRows = TargetRows(knig), tablRows = TargetRows(tabl);
    // Append mode deletes nothing, so old is 0 there. In replace mode 40 exchange rows over 1 book
    // row and 39 table rows make a total of 80, and the row loop starts counting at 40.
    const qint64 old = m_appendMode ? 0 : qint64(knigRows.size() + tablRows.size());
    if (!StartProgress(caption, int(rows + old)))
        return false;
    // The target's rows: deleted (replace), or their keys kept (append).
    bool knigHas = false;
    std::set<QByteArray> tables; // TABL (3) + ROST of the target's table rows
    // The excluded fields (the binding into the contents) of the rows a replace
    // deletes, by TABL (3) + ROST: a row loaded in their place keeps them.
    std::map<QByteArray, std::map<QString, QByteArray>> bindings;
    {
        knigHas = !knigRows.empty();
        if (!m_appendMode)
            for (const dbf::Bookmark& b : knigRows) {
                // The bookmarks were collected beforehand by TargetRows, so deleting does not
                // disturb a scan in progress.
                knig.GotoBookmark(b);
                knig.Delete();
            }
        dbf::Field& t = tabl.FieldByName("TABL");
        dbf::Field& r = tabl.FieldByName("ROST");
        for (const dbf::Bookmark& b : tablRows) {
            tabl.GotoBookmark(b);
            // TABL is padded to 3 bytes so that code and continuation mark cannot run together:
            // TABL "5" with ROST "2" gives "5  2", while TABL "52" with a blank ROST gives "52 ".
            // The lookups below must build their key in the same way.
            const QByteArray key = trimRight(t.Bytes()).leftJustified(3, ' ') + trimRight(r.Bytes());
            tables.insert(key);
            // The values are copied out while the old rows are still there, before the delete pass
            // below. emplace keeps the first value when two rows share a key.
            if (!m_appendMode && ExcludeFields())
                for (int i = 0; i < tabl.FieldCount(); ++i)
                    if (ExcludedFields().IsExcluded(tabl.Fields(i)->FieldName().toUpper()))
                        bindings[key].emplace(tabl.Fields(i)->FieldName().toUpper(),
                                              tabl.Fields(i)->Bytes().toByteArray());
        }
        if (!m_appendMode)
            for (const dbf::Bookmark& b : tablRows) {
                tabl.GotoBookmark(b);
                tabl.Delete();
            }
    }
    if (!StepProgress(int(old)))
        return false;

    const StoredSbornik target = Sbornik();
    std::set<QString> unfilledKnig, unfilledTabl, unmapped;
    exchange.First();
    // In append mode an existing book row stays as it is, but the table rows are still gone
    // through below.
    if (!exchange.Eof() && !(m_appendMode && knigHas)) {
        knig.Append();
        for (int i = 0; i < knig.FieldCount(); ++i) {
            dbf::Field* to = knig.Fields(i);
            const QString upper = to->FieldName().toUpper();
            // The try surrounds a single field, so one value that does not fit costs that field
            // and not the row. The table rows below have no such catch: an exception there leaves
            // the step.
            try {
                if (upper == QLatin1String("TIP")) {
                    to->SetAsString(target.TIP);
                } else if (upper == QLatin1String("SBOR")) {
                    to->SetAsString(target.SBOR);
                } else if (!name.isEmpty() && (upper == QLatin1String("NAIM") || upper == QLatin1String("NAIM_W"))) {
                    // The name of sb_<id>.txt in each name field of the pair, in its code page.
                    const QByteArray text =
                        upper == QLatin1String("NAIM_W") ? CodePage::toAnsi(name) : CodePage::toOem(name);
                    // The cut comes after the conversion because the width counts stored bytes;
                    // both code pages take one byte a character, so no letter is split.
                    to->SetAsString(text.left(to->Def().width));
                } else if (upper.compare(TargetInfo().naim, Qt::CaseInsensitive) == 0) {
                    if (dbf::Field* from = exchange.FindField(SourceInfo().naim)) {
                        to->SetAsString(ConvertText(trimRight(from->Bytes())).left(to->Def().width));
                    } else {
                        unfilledKnig.insert(to->FieldName());
                    }
                } else if (dbf::Field* from = exchange.FindField(to->FieldName())) {
                    copyValue(*to, *from);
                } else {
                    unfilledKnig.insert(to->FieldName());
                }
            } catch (const std::exception&) {
                // The field keeps what it had; it is named in the report.
                unfilledKnig.insert(to->FieldName());
            }
        }
        knig.Post();
    }

    // Each base field of a table row with its source.
    dbf::Field* exTabl = exchange.FindField("TABL");
    // Checked once ahead of the loop, which reads both fields on each row without testing the
    // pointers.
    dbf::Field* exRost = exchange.FindField("ROST");
    if (!exTabl || !exRost)
        throw ELocException(QStringLiteral("Не найдено поле TABL или ROST в таблице ") + exchangePath);
    qint64 counter = old, shown = old;
    QByteArray skipping; // the ROST of the last row of a table skipped
    // The loop begins with Next to pass over the collection's own row, handled above. The counter
    // sits in the loop header, so rows left by continue count in the progress too.
    for (exchange.Next(); !exchange.Eof(); exchange.Next(), ++counter) {
        if (!StepNow(counter, shown))
            return false;
        const QByteArray tablKey = trimRight(exTabl->Bytes()).leftJustified(3, ' ');
        const QByteArray rost = trimRight(exRost->Bytes());
        // gTabl is the table code as the base stores it and differs from tablKey just when an "M"
        // collection goes into a "G" base. Lookups among base rows and the printed codes must use
        // it in that case.
        QByteArray gTabl = tablKey;
        // A row without a table code (the collection's own) has none to convert.
        if (MToG() && !trimRight(tablKey).isEmpty()) {
            ClGetKod::Parts g;
            QString shownCode;
            if (!ConvertUkrTableKeyMToG({m_sourceKey.TIP, m_sourceKey.SBOR.leftJustified(3, ' ', true), tablKey, {}},
                                        shownCode, g))
                throw ELocException(QStringLiteral("Ошибка при замене кода таблицы"));
            gTabl = g.tabl;
        }
        if (m_appendMode) {
            // A table the base has is passed over with its continuation rows.
            const bool continues = !skipping.isEmpty() && !rost.isEmpty() && rost.at(0) == skipping.at(0) + 1;
            // After a skipped row with ROST "1", a row with "2" is skipped as its continuation
            // even if the base has no such key, then "3" after "2". A blank ROST is no
            // continuation and is decided by its key alone.
            if (continues || tables.count((MToG() ? trimRight(gTabl).leftJustified(3, ' ') : tablKey) + rost)) {
                // A blank ROST is kept as one space, because an empty skipping means that the last
                // row was not skipped.
                skipping = rost.isEmpty() ? QByteArray(" ") : rost;
                continue;
            }
            skipping.clear();
        }
        tabl.Append();
        for (int i = 0; i < tabl.FieldCount(); ++i) {
            dbf::Field* to = tabl.Fields(i);
            const QString upper = to->FieldName().toUpper();
            // TIP and SBOR come from the target key: the exchange row carries the source key,
            // which may differ.
            if (upper == QLatin1String("TIP")) {
                to->SetAsString(target.TIP);
                continue;
            }
            if (upper == QLatin1String("SBOR")) {
                to->SetAsString(target.SBOR);
                continue;
            }
            if (MToG() && upper == QLatin1String("TABL")) {
                to->SetAsString(gTabl);
                continue;
            }
            if (upper.compare(TargetInfo().naim, Qt::CaseInsensitive) == 0) {
                if (dbf::Field* from = exchange.FindField(SourceInfo().naim))
                    to->SetAsString(ConvertText(trimRight(from->Bytes())).left(to->Def().width));
                else
                    unfilledTabl.insert(to->FieldName());
                continue;
            }
            dbf::Field* from = exchange.FindField(to->FieldName());
            if (!from) {
                unfilledTabl.insert(to->FieldName());
                continue;
            }
            if (ExcludeFields() && ExcludedFields().IsExcluded(upper)) {
                // The old rows were keyed by the base's table code, hence the converted code here.
                // In append mode, or for a table the base did not have, nothing is found and the
                // field stays as Append left it.
                const auto stored = bindings.find((MToG() ? trimRight(gTabl).leftJustified(3, ' ') : tablKey) + rost);
                if (stored != bindings.end())
                    if (const auto v = stored->second.find(upper); v != stored->second.end())
                        to->SetAsString(v->second);
                continue;
            }
            if (upper == QLatin1String("KEI")) {
                // The table's unit, a key of the units table: through the units' map.
                const QByteArray v = from->AsString();
                // A unit without a counterpart leaves the field unset and is listed with the
                // table's printable code; a blank one is left without a note.
                if (const auto m = m_unitCodes.find(v); m != m_unitCodes.end())
                    to->SetAsString(m->second);
                else if (!trimRight(v).isEmpty())
                    unmapped.insert(to->FieldName() + QStringLiteral(" (") +
                                    MakeShifr(m_baseKind, target.TIP, target.SBOR, MToG() ? gTabl : tablKey) + u')');
                continue;
            }
            if (upper == QLatin1String("KEI_1") || upper == QLatin1String("KEI_2")) {
                // The units of an МТСН collection's tables are the base's own keys:
                // it has no table units to map them through.
                if (m_sbornikKind == 'M' && !MToG()) {
                    copyValue(*to, *from);
                    continue;
                }
                // Always through the table units' map: a foreign key is no key here.
                // 0x11 over the field is a key of its own when the table units have it.
                const QByteArray v = from->AsString();
                // A blank unit means the table has none, so it is neither looked up nor reported.
                if (trimRight(v).isEmpty())
                    continue;
                // The two fields have separate maps, filled from separate unit tables, so the same
                // exchange key may lead to different base keys.
                const auto& map = upper == QLatin1String("KEI_1") ? m_tableUnitCodes1 : m_tableUnitCodes2;
                if (const auto m = map.find(v); m != map.end())
                    to->SetAsString(m->second);
                else if (!importfields::allBytes(v, '\x11'))
                    unmapped.insert(to->FieldName() + QStringLiteral(" (") +
                                    MakeShifr(m_baseKind, target.TIP, target.SBOR, MToG() ? gTabl : tablKey) + u')');
                continue;
            }
            copyValue(*to, *from);
        }
        tabl.Post();
    }
    // Reached when all rows went through; the reports follow the closing of the tables.
    knig.Close();
    tabl.Close();
    exchange.Close();
    ReportUnfilledFields(unfilledKnig, knigPath, QStringLiteral("Загрузка сборников"));
    ReportUnfilledFields(unfilledTabl, tablPath, QStringLiteral("Загрузка таблиц"));
    // The sets hold each text once: a field missing from the exchange is named once however many
    // rows there are, a unit without a counterpart once for each field and table code.
    ReportUnfilledFields(unmapped, tablPath, QStringLiteral("Загрузка таблиц"));
    return true;
}

} // namespace ImpEx
