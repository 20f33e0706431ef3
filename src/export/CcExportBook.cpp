// The steps of a collection's book and side tables: the collection and its
// tables (K, in TABL order, with sb_<code>.txt), work compositions (S), the
// units of the tables (A, B from Ei_1/Ei_2, only read) and their texts (T),
// product codes (M) and the enlarged-norm tables of Ukrup/ (U, V, W, X, Y, Q).

#include "export/CcExport.h"

#include "core/Commutils.h"
#include "core/WDbfFileO.h"
#include "export/ExchangeFiles.h"
#include "export/ExchangeTable.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ImpEx {

namespace {

// TIP, SBOR and TABL of a row, SBOR and TABL blank-filled to their widths.
QByteArray tableKey(dbf::Table& t)
{
    // Padding keeps the parts apart when keys are compared as bytes: without it SBOR "1" with TABL
    // "23" and SBOR "12" with TABL "3" would both end in "123". A field the table lacks adds
    // nothing to the key.
    QByteArray key;
    for (const char* name : {"TIP", "SBOR", "TABL"})
        if (dbf::Field* f = t.FindField(name))
            key += f->AsString().leftJustified(f->Def().width, ' ');
    return key;
}

} // namespace

bool CcExport::InTableRange(dbf::Table& t) const
{
    const QByteArray key = tableKey(t);
    // Only the table parts of the bounds are used, so the tables of the first and the last
    // position both count as inside, whatever the position number. The parts are joined without
    // padding and must already have the field widths that tableKey produces.
    const QByteArray from = m_tstFrom.tip + m_tstFrom.sbor + m_tstFrom.tabl;
    const QByteArray to = m_tstTo.tip + m_tstTo.sbor + m_tstTo.tabl;
    return !(key < from) && !(to < key);
}

// Answers from m_unloadedCodes, so the positions must have been selected before this is asked;
// with an empty set the answer is false.
bool CcExport::TableHasUnloaded(dbf::Table& t) const
{
    dbf::Field* tip = t.FindField("TIP");
    dbf::Field* sbor = t.FindField("SBOR");
    dbf::Field* tabl = t.FindField("TABL");
    if (!tip || !sbor || !tabl)
        return false;
    // SBOR and TABL are filled to their field widths before the printable code is made.
    const QString code = MakeShifr(m_baseKind, tip->AsString(), sbor->AsString().leftJustified(sbor->Def().width, ' '),
                                   tabl->AsString().leftJustified(tabl->Def().width, ' '));
    if (code.isEmpty())
        return false;
    // The set is sorted, so the codes that begin with this text stand together, and the first one
    // not below it is among them if there are such codes. One search replaces a pass over the
    // positions.
    const auto it = m_unloadedCodes.lower_bound(code);
    return it != m_unloadedCodes.end() && !it->isEmpty() && it->startsWith(code);
}

bool CcExport::TableRowTaken(dbf::Table& tabl)
{
    if (!IsCurrentSbornik(tabl))
        return false;
    // A valid range goes before the nodes. With neither, every row of the collection is taken.
    return m_rangeValid ? InTableRange(tabl) : m_chosenNodes.isEmpty() || TableHasUnloaded(tabl);
}

void CcExport::UseTableKei()
{
    const QString tablPath = SourcePath(QStringLiteral("ZEN/n_tabl.dbf"));
    // Leaves quietly when the file is absent; ExportKnigaTabl is the step that reports it.
    if (!QFileInfo(tablPath).isFile())
        return;
    std::unique_ptr<dbf::Table> tabl = OpenSource(tablPath, QString());
    dbf::Field* kei = tabl->FindField("KEI");
    if (!kei)
        return;
    for (tabl->First(); !tabl->Eof(); tabl->Next()) {
        const QByteArray k = TrimRightBlanks(kei->AsString());
        // Units already in m_usedKei are skipped, so that m_tableKei receives just those that no
        // earlier use has named. The row test comes first, which keeps units of other collections
        // out.
        if (!TableRowTaken(*tabl) || k.isEmpty() || m_usedKei.count(k))
            continue;
        m_tableKei.insert(k);
        UseKei(k, *tabl);
    }
}

bool CcExport::ExportKnigaTabl(ExchangeFiles& files)
{
    const QString knigPath = SourcePath(QStringLiteral("ZEN/n_knig.dbf"));
    const QString tablPath = SourcePath(QStringLiteral("ZEN/n_tabl.dbf"));
    // Both sources are checked before the exchange file is created.
    if (!QFileInfo(knigPath).isFile())
        return MissingFile(knigPath);
    if (!QFileInfo(tablPath).isFile())
        return MissingFile(tablPath);
    const QString caption = QStringLiteral("Выгрузка сборников и таблиц");
    QString target;
    // The K file takes its structure from n_tabl without TIP and SBOR. The book's row has to fit
    // the same structure, so of its fields only those with a name found there are carried over.
    if (!StartExchangeFile(files, 'K', tablPath, caption, target, {QStringLiteral("TIP"), QStringLiteral("SBOR")}))
        return false;
    try {
        std::unique_ptr<dbf::Table> knig = OpenSource(knigPath, QString());
        std::unique_ptr<dbf::Table> tabl = OpenSource(tablPath, QString());
        ExchangeTableWriter out;
        out.OpenOrThrow(target);
        const dbf::Header& h = out.Header();
        const int tablField = out.Field("TABL");
        // The book's row, then the tables' rows in the order of TABL (stable):
        // written whole, never a file deleted first.
        std::vector<QByteArray> rows;
        auto copyRow = [&](dbf::Table& from, bool table) {
            // The record starts as blanks: fields that are skipped or absent from the source stay
            // empty, and the blank first byte is the dBASE mark of a row that is not deleted.
            QByteArray record(h.recordLength, ' ');
            for (const dbf::FieldDef& f : h.fields) {
                // The exclusions apply to table rows only; the book's row keeps its fields.
                if (table && ExcludeFields() && ExcludedFields().IsExcluded(f.name.toUpper()))
                    continue;
                if (dbf::Field* src = from.FindField(f.name))
                    SetField(record.data(), f, src->Bytes());
            }
            // A table's unit in the numbering of the units the E table carries.
            if (const int kei = table ? h.indexOf("KEI") : -1; kei >= 0) {
                // m_newKei is keyed by the old unit key without trailing blanks, so the field's
                // bytes are trimmed before the search. The map has to be filled by the units step
                // before this one runs.
                const auto it = m_newKei.find(TrimRightBlanks(FieldBytes(record.data(), h.fields[kei]).toByteArray()));
                // A key the units table lacks names no unit: written empty.
                if (it != m_newKei.end())
                    SetField(record.data(), h.fields[kei], it->second);
            }
            rows.push_back(record);
        };
        // The total covers both files, since one counter runs through the two loops below.
        if (!StartProgress(caption, int(knig->RecordCount() + tabl->RecordCount())))
            return false;
        qint64 read = 0, shown = 0;
        auto step = [&]() {
            // Progress is shown, and a cancel noticed, at rows 101, 202, 303 and so on, which
            // spares a call for each row.
            if (++read - shown > 100) {
                shown = read;
                return StepProgress(int(read));
            }
            return true;
        };
        bool bookRow = false;
        // The first row of the collection ends the search, so continuation rows of its name are
        // not copied. bookRow then tells the sort whether rows[0] must keep its place.
        for (knig->First(); !knig->Eof(); knig->Next()) {
            if (!step())
                return false;
            if (IsCurrentSbornik(*knig)) {
                copyRow(*knig, false);
                bookRow = true;
                break;
            }
        }
        for (tabl->First(); !tabl->Eof(); tabl->Next()) {
            if (!step())
                return false;
            if (TableRowTaken(*tabl))
                copyRow(*tabl, true);
        }
        if (tablField >= 0) {
            // The comparison is on the raw bytes of TABL. Rows with equal codes keep the order of
            // the base because the sort is stable, so a table's continuation rows still follow
            // their first one.
            const dbf::FieldDef& f = h.fields[tablField];
            // The book's row stays first, where the load takes it from: packed
            // table codes of kind "M" sort below a blank one.
            std::stable_sort(rows.begin() + (bookRow ? 1 : 0), rows.end(),
                             [&f](const QByteArray& a, const QByteArray& b) {
                                 return a.mid(f.offset, f.width) < b.mid(f.offset, f.width);
                             });
        }
        // Rows reach the file only after both sources have been read and sorted, so a cancel
        // during reading leaves no partly filled table.
        for (const QByteArray& r : rows) {
            std::memcpy(out.NewRecord(), r.constData(), size_t(r.size()));
            out.Post();
        }
        out.CloseOrThrow();
        // The collection's name in 1251, no line end.
        QFile text(files.Temp(QStringLiteral("sb_") + GetSbornikCode(true) + QStringLiteral(".txt")));
        // Converted first, because the check below compares the number of bytes written with the
        // size of the 1251 text, not with the length of the QString.
        const QByteArray name = CodePage::toAnsi(m_sbornikName);
        if (!text.open(QIODevice::WriteOnly | QIODevice::Truncate) || text.write(name) != name.size())
            return false;
    } catch (const std::exception& e) {
        TableFailure(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool CcExport::Export_S(ExchangeFiles& files)
{
    const QString source = SourcePath(QStringLiteral("ZEN/sostav.dbf"));
    if (!QFileInfo(source).isFile())
        return MissingFile(source);
    // The selector at the end replaces the usual choice of positions, and the empty hook means
    // that rows need no completion.
    return CopyRows(files, 'S', source, QStringLiteral("TIP+SBOR+TABL+NORM+ROST"),
                    QStringLiteral("Выгрузка состава работ"), false, {}, [this](dbf::Table& t) {
                        // Kind "4": a part takes the compositions of its own tables.
                        if (!IsCurrentSbornik(t) || !InSbornikPart(t))
                            return false;
                        if (m_rangeValid) {
                            // A row that names a norm must itself lie between the bounds, besides
                            // its table being in range. A row with a blank NORM is judged by its
                            // table alone.
                            if (dbf::Field* norm = t.FindField("NORM")) {
                                const QString code = CodePage::fromOem(norm->AsString()).trimmed();
                                if (!code.isEmpty()) {
                                    const TSortCode key(CodePage::toAnsi(code));
                                    if (key < m_sortFrom || m_sortTo < key)
                                        return false;
                                }
                            }
                            return InTableRange(t);
                        }
                        // Nodes choose by whole tables here: one unloaded position is enough to
                        // bring all composition rows of its table.
                        return m_chosenNodes.isEmpty() || TableHasUnloaded(t);
                    });
}

bool CcExport::Export_M(ExchangeFiles& files)
{
    const QString source = SourcePath(QStringLiteral("resursy0.dbf"));
    // A base without this table is no failure. The M file of an earlier unloading is marked for
    // removal at commit, so that it does not stay beside the new tables.
    if (!QFileInfo(source).isFile()) {
        files.RemoveAtCommit(GetExchangeFileStem('M') + QStringLiteral(".dbf"));
        return true;
    }
    return CopyRows(files, 'M', source, QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("Выгрузка кодов ОКП"),
                    false, [this](dbf::Table& t, char* record, const dbf::Header& h) {
                        // Each copied row reports its unit through UseKei, with the row as its
                        // user. This is why the step precedes Export_E, which would otherwise miss
                        // units named only here.
                        const int kei = h.indexOf("KEI");
                        if (kei >= 0)
                            UseKei(TrimRightBlanks(FieldBytes(record, h.fields[kei]).toByteArray()), t);
                    });
}

// Shared body of the six steps below, which differ only in the file name and the letter. An absent
// source counts as success, and rows are copied without a hook.
bool CcExport::Export_Ukr(ExchangeFiles& files, const QString& name, char letter)
{
    const QString source = SourcePath(QStringLiteral("Ukrup/") + name + QStringLiteral(".dbf"));
    if (!QFileInfo(source).isFile()) {
        // An older file of the letter would stand beside this unloading's tables.
        files.RemoveAtCommit(GetExchangeFileStem(letter) + QStringLiteral(".dbf"));
        return true;
    }
    return CopyRows(files, letter, source, QStringLiteral("TIP+SBOR+TABL+POZ"),
                    QStringLiteral("Выгрузка таблицы ") + name, false, {});
}

bool CcExport::Export_Ukr_U(ExchangeFiles& f)
{
    return Export_Ukr(f, QStringLiteral("limit"), 'U');
}
bool CcExport::Export_Ukr_V(ExchangeFiles& f)
{
    return Export_Ukr(f, QStringLiteral("ncs_f02_cena_nb"), 'V');
}
bool CcExport::Export_Ukr_W(ExchangeFiles& f)
{
    return Export_Ukr(f, QStringLiteral("ncs_f02_nb"), 'W');
}
bool CcExport::Export_Ukr_X(ExchangeFiles& f)
{
    return Export_Ukr(f, QStringLiteral("oborud"), 'X');
}
bool CcExport::Export_Ukr_Y(ExchangeFiles& f)
{
    return Export_Ukr(f, QStringLiteral("prochie"), 'Y');
}
bool CcExport::Export_Ukr_Q(ExchangeFiles& f)
{
    return Export_Ukr(f, QStringLiteral("ResDeltK"), 'Q');
}

bool CcExport::Export_AB(ExchangeFiles& files)
{
    // Bases of kind "M" get no A and B files; the step succeeds without doing anything.
    if (m_baseKind == 'M')
        return true;
    const QString caption = QStringLiteral("Выгрузка единиц измерений для таблиц");
    if (!StartProgress(caption, 0))
        return false;
    const QString kName = GetExchangeFileStem('K') + QStringLiteral(".dbf");
    // The units each base row of the K table names, by unit table.
    std::vector<QByteArray> named[2];
    try {
        // Reads the temporary K file, not the base, so the units come from exactly the rows that
        // were unloaded. The step must therefore follow ExportKnigaTabl and precede the commit.
        std::unique_ptr<dbf::Table> k = OpenSource(files.Temp(kName), QString());
        const QByteArray rostA = CodePage::toOem(QStringLiteral("А"));
        dbf::Field* rost = k->FindField("ROST");
        dbf::Field* kei[2] = {k->FindField("KEI_1"), k->FindField("KEI_2")};
        for (k->First(); !k->Eof(); k->Next()) {
            // Continuation rows are skipped. If the K file has no ROST field, no row passes and
            // the unit files are created without rows.
            if (!rost || !rost->AsString().startsWith(rostA))
                continue;
            for (int i = 0; i < 2; ++i) {
                if (!kei[i])
                    continue;
                const QByteArray v = kei[i]->AsString();
                // Two fixed values and blank keys are left out, so they never become rows of the
                // unit files.
                if (v == "17" || v == "4369" || TrimRightBlanks(v).isEmpty())
                    continue;
                // Each key is kept once, in the order it is first met, and that is also the order
                // of the rows written below.
                if (std::find(named[i].begin(), named[i].end(), v) == named[i].end())
                    named[i].push_back(v);
            }
        }
    } catch (const std::exception& e) {
        TableFailure(QString::fromUtf8(e.what()));
        return false;
    }
    const char letters[2] = {'A', 'B'};
    const QString names[2] = {QStringLiteral("Ei_1.dbf"), QStringLiteral("Ei_2.dbf")};
    for (int i = 0; i < 2; ++i) {
        const QString source = SourcePath(names[i]);
        const QString stem = GetExchangeFileStem(letters[i]) + QStringLiteral(".dbf");
        if (!QFileInfo(source).isFile()) {
            // Reported; the base's other unit table still goes, and the run on.
            MessageOrLog(QStringLiteral("Не могу найти файл ") + source, QString(), MbOk, true);
            files.RemoveAtCommit(stem);
            continue;
        }
        const QString target = files.Temp(stem);
        if (!WDbfFileO().CreateFromTemplate(source, target, false)) {
            MessageOrLog(QStringLiteral("Ошибка создания таблицы: ") + source, QString(), MbOk, true);
            return false;
        }
        try {
            // The handle belongs to m_sources and stays open for later collections, which is why
            // it is neither owned nor closed here.
            dbf::Table* from = &Source(source, QStringLiteral("KEI"));
            ExchangeTableWriter out;
            out.OpenOrThrow(target);
            dbf::Field& kei = from->FieldByName("KEI");
            for (const QByteArray& v : named[i]) {
                // The key is filled, or cut, to the width of KEI to match the stored bytes. A key
                // the unit table lacks is passed over and the step continues.
                if (!from->FindKeyBytes({v.leftJustified(kei.Def().width, ' ', true)}))
                    continue;
                char* record = out.NewRecord();
                for (const dbf::FieldDef& f : out.Header().fields)
                    if (dbf::Field* src = from->FindField(f.name))
                        SetField(record, f, src->Bytes());
                out.Post();
            }
            out.CloseOrThrow();
        } catch (const std::exception& e) {
            MessageOrLog(QString::fromUtf8(e.what()), QString(), MbOk, true);
            return false;
        }
    }
    return true;
}

QString CcExport::MakeTableUnitText(const std::vector<UnitEntry>& entries) const
{
    auto name = [this](const QByteArray& kei, const QString& missing) {
        const auto it = m_unitNames.find(kei);
        return it == m_unitNames.end() ? missing : it->second;
    };
    if (entries.empty())
        return {};
    // With a single unit the norm numbers are omitted, since it applies to the whole table. An
    // unknown unit gives an empty text here, but a blank in the list below, where the norm numbers
    // still have to be shown.
    if (entries.size() == 1)
        return name(entries.front().kei, QString());
    QStringList parts;
    for (const UnitEntry& e : entries) {
        // True for exactly one norm number in all, which selects the singular "норма".
        const bool one = e.groups.size() == 1 && e.groups.front().size() == 1;
        QStringList groups;
        for (const QStringList& g : e.groups)
            groups << (g.size() <= 2 ? g.join(QStringLiteral(", ")) : g.front() + u'-' + g.back());
        parts << name(e.kei, QStringLiteral(" ")) + (one ? QStringLiteral(" (норма ") : QStringLiteral(" (нормы ")) +
                     groups.join(QStringLiteral(", ")) + u')';
    }
    return parts.join(QStringLiteral(", "));
}

bool CcExport::Export_T(ExchangeFiles& files)
{
    const QString caption = QStringLiteral("Формирование единиц измерения таблиц");
    if (!StartProgress(caption, 0))
        return false;
    const QString target = files.Temp(GetExchangeFileStem('T') + QStringLiteral(".dbf"));
    QFile::remove(target);
    try {
        // The order of the fields matters: writeRow fills them by the indexes 0, 1 and 2.
        dbf::createTable(target, {{QStringLiteral("TABL"), 'C', 3, 0},
                                  {QStringLiteral("NAIM_1_W"), 'C', 240, 0},
                                  {QStringLiteral("NAIM_2_W"), 'C', 240, 0}});
        ExchangeTableWriter out;
        out.OpenOrThrow(target);
        const dbf::Header& h = out.Header();
        // Without positions the T file is still delivered, with its structure and no rows.
        if (m_positionUnits.empty())
            return out.Close();
        if (!StartProgress(caption, int(m_positionUnits.size())))
            return false;
        QByteArray current;
        // Describes the table whose entries are being gathered, not the position just read.
        // writeRow takes its code from here, so a finished table must be written before this is
        // replaced.
        ClGetKod::Parts currentKey;
        std::vector<UnitEntry> entries;
        // A marker for "no previous unit", so that the first position of a table does not continue
        // a group of the table before it.
        const QByteArray undefined = "?undef_kei?";
        QByteArray previous = undefined;
        bool ok = true;
        auto writeRow = [&] {
            const QString text = MakeTableUnitText(entries);
            // The text is spread over two fields of 240: 300 characters give 240 and 60. Anything
            // past 480 is reported and cut off. Code page 1251 has one byte a character, so
            // character counts equal field widths.
            if (text.size() > 480)
                MessageOrLog(QStringLiteral("Текст единиц измерения таблицы длиннее 480 символов"),
                             MakeShifr(m_baseKind, currentKey.tip, currentKey.sbor, currentKey.tabl), MbOk, true);
            char* record = out.NewRecord();
            SetField(record, h.fields[0], currentKey.tabl);
            SetField(record, h.fields[1], CodePage::toAnsi(text.left(240)));
            SetField(record, h.fields[2], CodePage::toAnsi(text.mid(240, 240)));
            out.Post();
        };
        qint64 counter = 0, shown = 0;
        // The map is in the natural order of codes, which keeps a table's positions together, so
        // one pass with a write at each change of table is enough.
        for (const auto& [sortKey, kei] : m_positionUnits) {
            if (++counter - shown > 100) {
                shown = counter;
                if (!StepProgress(int(counter))) {
                    ok = false;
                    break;
                }
            }
            const QString code = CodePage::fromAnsi(sortKey.Code());
            const QString number = GetLastCodePart(code);
            ClGetKod::Parts parts;
            // A code that does not split cannot be assigned to a table and is left out of the
            // text.
            if (!m_kod->SplitKod(code, m_baseKind, false, parts))
                continue;
            const QByteArray key = parts.tip + parts.sbor + parts.tabl;
            if (key != current) {
                if (!entries.empty())
                    writeRow();
                entries.clear();
                current = key;
                currentKey = parts;
                previous = undefined;
            }
            const bool continues = kei == previous;
            if (!continues)
                previous = kei;
            // A unit has one entry a table, and a new group starts when another unit came between.
            // With norm 01 in м3, 02 in т and 03 to 05 in м3, м3 gets the groups {01} and {03, 04,
            // 05} and т gets {02}, which reads "м3 (нормы 01, 03-05), т (норма 02)".
            auto it = std::find_if(entries.begin(), entries.end(), [&kei](const UnitEntry& e) { return e.kei == kei; });
            if (it == entries.end())
                entries.push_back({kei, {QStringList{number}}});
            else if (continues)
                it->groups.back().append(number);
            else
                it->groups.push_back(QStringList{number});
        }
        // The loop writes a table only when the next one begins, so the last table is written
        // here.
        if (!entries.empty())
            writeRow();
        out.CloseOrThrow();
        // False after a cancel: the file has been closed properly, but the step fails and the
        // collection is discarded.
        return ok;
    } catch (const std::exception& e) {
        TableFailure(QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace ImpEx
