/*
 * Loads one collection from its exchange dbf tables into a base, replacing source keys with the
 * base's own. InitSbornik has to succeed first, since it sets the kind, the exchange folder and
 * the source and target keys the steps read. ImportSbornik then runs the steps in a fixed order
 * under one write guard, and a failing step ends the load. The name and unit steps add what the
 * base lacks and fill m_nameCodes and m_unitCodes, which the position step uses to translate its
 * rows. A replace deletes the collection's old rows; append mode skips positions already present.
 */
#include "import/CcImport.h"

#include "contentsjobs/TNbContents.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "import/ImportFields.h"
#include "import/JournalInBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <tuple>
#include <utility>

namespace ImpEx {

using importfields::allBytes;
using importfields::ImportColumn;
using importfields::openTable;
using importfields::positionKey;
using importfields::setTextPair;
using importfields::textOf;
using importfields::trimRight;
using importfields::UnitFields;
using importfields::unitFieldsOf;

namespace {

using importfields::canonical;
using importfields::JournalInBase;

// The other field of a unit pair, for a name the table lacks.
QString pairedField(const QString& name)
{
    // The lookup works in both directions and ignores case: "ed_iz" gives "ED_IZ_W", and "ED_IZ_W"
    // gives "ED_IZ". A name outside these pairs gives an empty string, which CheckUnitTableFields
    // takes as having no twin.
    static const std::pair<const char*, const char*> pairs[] = {{"ED_IZ", "ED_IZ_W"}, {"ED_COOT", "ED_COOT_W"}};
    for (const auto& [a, b] : pairs) {
        if (name.compare(QLatin1String(a), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(b);
        if (name.compare(QLatin1String(b), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(a);
    }
    return {};
}

// Position of the field called name, ignoring case, or -1 when the list has none.
// CheckUnitTableFields stores this position as the source column of a restructure, so it has to be
// an index into the unchanged definition list.
int indexOf(const QList<dbf::FieldDef>& defs, const QString& name)
{
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

// The base class starts with an empty collection key; InitSbornik puts the real one in place
// through SetSbornik.
CcImport::CcImport(const Folders& folders) : CcRegenerate(folders, StoredSbornik{}) {}

CcImport::~CcImport() = default;

// The list order is the load order. N and E come before O because O translates KOD_NAIM and KEI
// through the maps those two fill; moved ahead of them, it would find no match for its keys. The
// letter also selects the exchange table in the steps shown here, names the failed table in the
// error message, and marks the point after E where ImportSbornik loads the table units.
const std::vector<CcImport::Step>& CcImport::Steps()
{
    static const std::vector<Step> steps = {
        {'N', &CcImport::Import_N},
        {'E', &CcImport::Import_E},
        {'O', &CcImport::Import_O},
        {'P', &CcImport::Import_P},
        {'M', &CcImport::Import_M},
        {'R', &CcImport::Import_R},
        {'Z', &CcImport::Import_Z},
        {'K', &CcImport::Import_K},
        {'S', &CcImport::Import_S},
        {'U', [](CcImport& r) { return r.Import_Ukr('U', QStringLiteral("limit")); }},
        {'V', [](CcImport& r) { return r.Import_Ukr('V', QStringLiteral("ncs_f02_cena_nb")); }},
        {'W', [](CcImport& r) { return r.Import_Ukr('W', QStringLiteral("ncs_f02_nb")); }},
        {'X', [](CcImport& r) { return r.Import_Ukr('X', QStringLiteral("oborud")); }},
        {'Y', [](CcImport& r) { return r.Import_Ukr('Y', QStringLiteral("prochie")); }},
        {'Q', [](CcImport& r) { return r.Import_Ukr('Q', QStringLiteral("ResDeltK")); }}};
    return steps;
}

// Splits a printed code into stored key parts. The first character becomes TIP, and the digits are
// right-justified with spaces and packed into SBOR. A closing letter goes into TABL ahead of the
// two filler bytes: "У12А" gives TIP "У", SBOR from "    12" and TABL "А" plus filler. An empty
// code gives an empty key.
StoredSbornik CcImport::ParseSbornikCode(const QString& code, char kind) const
{
    StoredSbornik key;
    if (code.isEmpty())
        return key;
    key.TIP = CodePage::toOem(code.left(1));
    const QByteArray filler("\x11\x11", 2);
    auto pack = [this](const QString& digits, int width) {
        return Dll().Upacks_u(digits.rightJustified(width, u' ').toLatin1());
    };
    if (code.back().isDigit()) {
        const QString number = code.mid(1);
        // Kind M packs the two sides of the dot separately, to widths 2 and 4: "У1.1" packs " 1"
        // and "   1". Without a dot the second part is four spaces, so SBOR still consists of two
        // packed pieces.
        if (kind == 'M') {
            const qsizetype dot = number.indexOf(u'.');
            const QString front = dot < 0 ? number : number.left(dot);
            const QString back = dot < 0 ? QString() : number.mid(dot + 1);
            key.SBOR = pack(front, 2) + pack(back, 4);
        } else {
            key.SBOR = pack(number, 6);
        }
        // With no closing letter, kind 4 puts a space where the letter would stand; other kinds
        // store the filler alone.
        key.TABL = kind == '4' ? QByteArray(" ") + filler : filler;
    } else {
        key.SBOR = pack(code.mid(1, code.size() - 2), 6);
        key.TABL = CodePage::toOem(code.right(1)) + filler;
    }
    return key;
}

// Sets two keys that may differ: m_sourceKey names the collection in the exchange files, while the
// key given to SetSbornik selects the rows of the base. They are equal when both kinds match. M
// into G needs a dotted code, and any other pair is logged and thrown as an ELocException.
void CcImport::SetSbornikKeys(const QString& code)
{
    m_sourceKey = ParseSbornikCode(code, m_sbornikKind);
    if (m_sbornikKind == m_baseKind) {
        SetSbornik(m_sourceKey);
    } else if (m_baseKind == 'G' && m_sbornikKind == 'M' && code.contains(u'.')) {
        // The collection of the converted norm codes ("У1.1" -> "У01"), so
        // that the rows loaded are the target's rows.
        StoredSbornik target = ParseSbornikCode(code.left(code.indexOf(u'.')), m_baseKind);
        // The key parsed from the part before the dot is a fallback. When the conversion succeeds,
        // its TIP and SBOR replace the parsed ones, and TABL stays as parsed.
        QByteArray tip, sbor;
        if (ConvertUkrSbornikKeyMToG(m_sourceKey.TIP, m_sourceKey.SBOR, tip, sbor)) {
            target.TIP = tip;
            target.SBOR = sbor;
        }
        SetSbornik(target);
    } else {
        const QString text = QStringLiteral("Загрузка расценок с перекодировкой ресурсов по таблице соответствия не "
                                            "поддерживается для выбранных сборников");
        MessageOrLog(text, QString(), MbOk, true);
        throw ELocException(text);
    }
}

// Prepares a load and must return true before ImportSbornik is called. A std::exception from any
// step here, including one from the key parsing, becomes a plain false, so a caller learns the
// reason only from what was already logged or shown.
bool CcImport::InitSbornik(const INI_SBORNIK& description, const QString& folder)
{
    try {
        m_sbornikKind = description.BaseKind.isEmpty() ? 0 : description.BaseKind.at(0).toLatin1();
        // M into G depends on the correspondence file for every converted key, so its absence
        // stops the load here, before a table has been touched. Other pairs of kinds do not need
        // the file.
        if (m_baseKind == 'G' && m_sbornikKind == 'M' &&
            (m_correspondenceFile.isEmpty() || !QFileInfo::exists(StoredPath::resolve(m_correspondenceFile)))) {
            const QString text = QStringLiteral("Не найден файл соответствия\n") + m_correspondenceFile;
            ui::messageBox(text, QStringLiteral("Загрузка сборника"), ui::MsgButtons::Ok);
            MessageOrLog(text, QString(), MbOk, true);
            return false;
        }
        SetExchangeDir(folder);
        m_code = description.Code;
        SetSbornikKeys(description.Code);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Title and file id are built from m_sourceKey and the source kind, not from Sbornik(). After an M
// to G conversion Sbornik() holds the target's key, which would name the wrong exchange files.
QString CcImport::GetSbornikTitle() const
{
    return MakeSbornikShowCode(m_sbornikKind, m_sourceKey.TIP, m_sourceKey.SBOR, m_sourceKey.TABL);
}

QString CcImport::GetSbornikFileId() const
{
    return MakeSbornikCode(m_sbornikKind, m_sourceKey.TIP, m_sourceKey.SBOR, m_sourceKey.TABL, true);
}

QString CcImport::GetExchangeTableName(char letter) const
{
    return QChar::fromLatin1(letter).toUpper() + GetSbornikFileId();
}

QString CcImport::ExchangePath(char letter) const
{
    // When resolveInside yields no path, the plain joined name is returned instead. The result is
    // therefore a path to test for existence, as BeginStep and Import_E do, and not proof that the
    // table is there.
    const std::optional<QString> p =
        StoredPath::resolveInside(ExchangeFolder(), GetExchangeTableName(letter) + QStringLiteral(".dbf"));
    return p ? *p : ExchangeFolder() + GetExchangeTableName(letter) + QStringLiteral(".dbf");
}

// A units table in the base's own folder wins over the one under SM_D/DOP. The second path is
// returned without a check, so callers have to test it. ImportSbornik also hands this path to the
// journal, which keeps the journal and Import_E on the same table.
QString CcImport::UnitsTablePath() const
{
    const QString own = StoredPath::resolve(m_baseFolder + GetTableFileName());
    if (QFileInfo::exists(own))
        return own;
    return QDir::cleanPath(StoredPath::resolve(m_baseFolder + QStringLiteral("../../SM_D/DOP/") + GetTableFileName()));
}

// Returns false in all cases, so that a step can log the missing path and fail in one return
// statement.
bool CcImport::MissingFile(const QString& path)
{
    MessageOrLog(QStringLiteral("Не могу найти файл ") + path, QString(), MbOk, true);
    return false;
}

// Common opening of a step: both files must exist before the base table is registered and the
// progress display starts. The count of 0 is a placeholder; a step calls StartProgress again once
// it knows its number of rows.
bool CcImport::BeginStep(const QString& caption, const QString& exchangePath, const QString& basePath)
{
    if (!QFileInfo::exists(exchangePath))
        return MissingFile(exchangePath);
    if (!QFileInfo::exists(basePath))
        return MissingFile(basePath);
    return BackupFile(basePath) && StartProgress(caption, 0);
}

// Makes no copy: it notes the canonical path in m_backedUpFiles and reports success. The set
// starts empty with each ImportSbornik call and is emptied again when the load fails. Undoing the
// writes is left to the write guard.
bool CcImport::BackupFile(const QString& path)
{
    m_backedUpFiles.insert(canonical(path));
    return true;
}

// The flag makes the heading appear once, before the first report block, however many tables have
// something to report. A load with nothing to report writes no heading, because callers return
// before this point on an empty set.
void CcImport::ReportHeading()
{
    if (!m_reportHeaderWritten)
        WriteReport(CodePage::toAnsi(GetSbornikShowCode()) + "\r\n");
    m_reportHeaderWritten = true;
}

// Writes the complete list to the report and keeps a one-line summary for TakeUnfilledNotes.
// Import_O also passes entries such as "KEI (code)" through it, so an item may be a field name
// with its position rather than a bare name.
void CcImport::ReportUnfilledFields(const std::set<QString>& fields, const QString& tablePath, const QString& caption)
{
    if (fields.empty())
        return;
    ReportHeading();
    QByteArray lines = CodePage::toAnsi(QStringLiteral("Не удалось заполнить некоторые поля")) + "\r\n\t" +
                       CodePage::toAnsi(caption) + "\r\n\t\t" + CodePage::toAnsi(tablePath) + "\r\n";
    for (const QString& f : fields)
        lines += "\t\t\t" + CodePage::toAnsi(f) + "\r\n";
    WriteReport(lines);
    // The summary names three entries at most. With five, the first three in set order are listed
    // and the note ends in "и ещё 2"; the report above still has all five.
    constexpr int kNamed = 3;
    QStringList named;
    for (const QString& f : fields) {
        if (named.size() == kNamed)
            break;
        named << f;
    }
    QString note = GetSbornikTitle() + QStringLiteral(", таблица ") + QFileInfo(tablePath).fileName() +
                   QStringLiteral(": ") + named.join(QStringLiteral(", "));
    if (fields.size() > size_t(kNamed))
        note += QStringLiteral(" и ещё %1").arg(fields.size() - size_t(kNamed));
    m_unfilledNotes << note;
}

// Hands the collected notes over and leaves the list empty, so a second call does not return the
// same notes again. Until it is called, notes from successive loads pile up.
QStringList CcImport::TakeUnfilledNotes()
{
    return std::exchange(m_unfilledNotes, {});
}

void CcImport::ReportUnmatchedResources(const std::set<QString>& codes, const QString& caption)
{
    if (codes.empty())
        return;
    ReportHeading();
    QByteArray lines = CodePage::toAnsi(QStringLiteral("Не установлено соответствие для некоторых ресурсов")) +
                       "\r\n\t" + CodePage::toAnsi(caption) + "\r\n";
    for (const QString& c : codes)
        lines += CodePage::toAnsi(c) + "\r\n";
    WriteReport(lines);
}

// Turns a step's exceptions into a logged message and false, which ImportSbornik then reports by
// the step's letter. EAbortLocExcept is rethrown so that a cancelled load keeps its own message;
// caught like the others, it would look like a damaged table. An ELocException with an empty
// message fails the step without logging anything.
bool CcImport::RunStep(const Step& step)
{
    try {
        return step.run(*this);
    } catch (const EAbortLocExcept&) {
        throw;
    } catch (const ELocException& e) {
        if (!e.Message().isEmpty())
            MessageOrLog(e.Message(), QString(), MbOk, true);
    } catch (const std::exception& e) {
        MessageOrLog(QString::fromUtf8(e.what()), QString(), MbOk, true);
    }
    return false;
}

// Runs the whole load and returns true only after the guard's commit. On failure the message is
// chosen by exception type, the row cache is dropped and tables created by the load are deleted.
// With appendMode false the collection's existing rows are replaced; with true they stay.
bool CcImport::ImportSbornik(bool appendMode)
{
    const QString title = GetSbornikTitle();
    const QString caption = QStringLiteral("Загрузка сборника ") + title;
    SetProgressCaption(caption);
    ClearCancel();
    m_appendMode = appendMode;
    m_backedUpFiles.clear();
    m_createdTables.clear();
    QString failure;
    {
        // The journal object outlives the guard, which is declared inside the try block. On an
        // exception the guard is destroyed first, then the handler sets the message, then the
        // journal goes, and only after that are the created tables removed.
        const JournalInBase home(m_baseFolder, UnitsTablePath());
        m_targetRows.Begin();
        try {
            TWriteGuard guard(caption);
            // Damage is looked for before the first step, so a bad exchange table stops the load
            // before the steps have deleted or added anything. The letter becomes the exception
            // text and ends up in the "Ошибка при импорте таблицы" message.
            if (const char damaged = DamagedExchangeTable())
                throw ELocException(QString(QChar::fromLatin1(damaged)));
            for (const Step& step : Steps()) {
                if (!RunStep(step))
                    throw ELocException(QString(QChar::fromLatin1(step.letter)));
                // Table units wait for step E because it is the step that fills m_unitCodes. A
                // false result here is only logged and the load goes on; an exception still ends
                // the load, since this call is outside RunStep.
                if (step.letter == 'E' && !ImportTableUnits())
                    MessageOrLog(QStringLiteral("Не были загружены единицы измерения для таблиц"), QString(), MbOk,
                                 true);
            }
            try {
                guard.Commit();
            } catch (const std::exception& e) {
                MessageOrLog(QString::fromUtf8(e.what()), QString(), MbOk, true);
                throw ELocException(QStringLiteral("Restore fail!"));
            }
            // An outer guard may still take the load back.
            if (guard.Joined())
                m_targetRows.Forget();
            else
                m_targetRows.Committed();
            HideProgress();
            return true;
        } catch (const EAbortLocExcept& e) {
            failure = e.Message() + QStringLiteral("\n\nЗагрузка отменена.");
        } catch (const ELocException& e) {
            failure = QStringLiteral("Ошибка при импорте таблицы ") + e.Message();
        } catch (const std::exception& e) {
            failure = QStringLiteral("Ошибка при импорте таблицы ") + QString::fromUtf8(e.what());
        }
    }
    m_backedUpFiles.clear();
    // The cached row positions describe a state of the tables that did not last, so they must not
    // serve a later load.
    m_targetRows.Forget();
    // A failed span keeps the tables it made; a failed load leaves none.
    for (const QString& path : m_createdTables)
        if (QFileInfo::exists(path))
            dbf::deleteTableFiles(path);
    m_createdTables.clear();
    HideProgress();
    MessageOrLog(failure, title, MbOk, false);
    return false;
}

// Maps each KOD_NAIM of the exchange to a key in the base. A name is a run of rows sharing one
// key, one row per growth letter. A base name with the same texts is reused; otherwise the name is
// appended under a new key. m_nameCodes is cleared first, because keys from an earlier collection
// would point at the wrong names.
bool CcImport::Import_N()
{
    m_nameCodes.clear();
    const QString caption = QStringLiteral("Загрузка наименований");
    const QString exchangePath = ExchangePath('N');
    const QString basePath = StoredPath::resolve(m_baseFolder + QStringLiteral("n_poz.dbf"));
    if (!BeginStep(caption, exchangePath, basePath))
        return false;

    dbf::Table exchange;
    exchange.SetTableName(exchangePath);
    exchange.Open();
    // The name fields have to be detected on each open table before SourceInfo, TargetInfo and
    // ConvertText are used further down.
    DetectSourceNameFields(exchange);
    dbf::Table base;
    base.SetTableName(basePath);
    base.Open();
    DetectTargetNameFields(base);

    struct Row {
        QByteArray key, rost, text, ansi;
    };
    auto byKeyOrder = [](const Row& a, const Row& b) { return std::tie(a.key, a.rost) < std::tie(b.key, b.rost); };
    // The base's names as they were when the step began, by key (KOD_NAIM+ROST
    // order), and the rows of each text and growth letter in record order.
    dbf::Field& baseKey = base.FieldByName("KOD_NAIM");
    dbf::Field& baseRost = base.FieldByName("ROST");
    dbf::Field& baseText = base.FieldByName(TargetInfo().naim);
    const int keyWidth = baseKey.Def().width;
    std::map<QByteArray, std::vector<Row>> byKey;
    // Maps text and growth letter to the places where they occur: the name's key and the row's
    // index within that name. The list keeps record order, so among several fitting names the one
    // met first in the base is reused.
    std::map<std::pair<QByteArray, QByteArray>, std::vector<std::pair<QByteArray, size_t>>> byText;
    qint64 highest = 0;
    {
        std::vector<Row> rows;
        for (base.First(); !base.Eof(); base.Next())
            rows.push_back({baseKey.AsString(), baseRost.AsString(), trimRight(baseText.Bytes()), {}});
        std::vector<size_t> order(rows.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return byKeyOrder(rows[a], rows[b]); });
        std::vector<size_t> at(rows.size());
        for (const size_t i : order) {
            std::vector<Row>& name = byKey[rows[i].key];
            at[i] = name.size();
            name.push_back(rows[i]);
            // A key filled with 0xFE marks a row without a name. Counting it would push highest to
            // the top of the range, and the next new key would be numbered from there.
            if (!allBytes(rows[i].key, char(0xFE)))
                highest = std::max(highest, UnpackNumber(rows[i].key, keyWidth));
        }
        for (size_t i = 0; i < rows.size(); ++i)
            byText[{rows[i].text, rows[i].rost}].push_back({rows[i].key, at[i]});
    }

    // The exchange's names in KOD_NAIM+ROST order.
    dbf::Field& exKey = exchange.FieldByName("KOD_NAIM");
    dbf::Field& exRost = exchange.FieldByName("ROST");
    dbf::Field& exText = exchange.FieldByName(SourceInfo().naim);
    dbf::Field* exAnsi = exchange.FindField("NAIM_W");
    // The 1251 twin of a base whose names are 866: the exchange's own where it
    // holds one, else the 866 text converted.
    dbf::Field* baseAnsi = TargetInfo().codePage == CodePageSide::Oem ? base.FindField("NAIM_W") : nullptr;
    const int exWidth = exKey.Def().width;
    std::vector<Row> rows;
    for (exchange.First(); !exchange.Eof(); exchange.Next()) {
        Row r{exKey.AsString(), exRost.AsString(), trimRight(ConvertText(trimRight(exText.Bytes()))), {}};
        // The 1251 text is prepared only when the base stores 866 names and also has NAIM_W; in
        // other cases r.ansi stays empty and is not written.
        if (baseAnsi) {
            r.ansi = exAnsi ? trimRight(exAnsi->Bytes()) : QByteArray();
            if (r.ansi.isEmpty())
                r.ansi = CodePage::oemToAnsi(r.text);
        }
        rows.push_back(std::move(r));
    }
    exchange.Close();
    std::stable_sort(rows.begin(), rows.end(), byKeyOrder);
    if (rows.empty())
        return true;
    if (!StartProgress(caption, int(rows.size())))
        return false;

    const QByteArray noName(keyWidth, char(0xFE));
    qint64 handled = 0, shown = 0;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i;
        while (end < rows.size() && rows[end].key == rows[i].key)
            ++end;
        if (++handled - shown > 100) {
            shown = handled;
            if (!StepProgress(int(i)))
                return false;
        }
        const QByteArray& oldKey = rows[i].key;
        // The marker has to fill the whole exchange field. It maps to a marker of the base's own
        // width, so the two tables may have KOD_NAIM fields of different widths.
        if (allBytes(oldKey, char(0xFE)) && oldKey.size() == exWidth) {
            m_nameCodes[oldKey] = noName;
            i = end;
            continue;
        }
        QByteArray found;
        const auto candidates = byText.find({rows[i].text, rows[i].rost});
        if (candidates != byText.end()) {
            for (const auto& [key, at] : candidates->second) {
                const std::vector<Row>& name = byKey[key];
                // The rest of the base name, from the matching row on, must be as long as the
                // exchange name. For a base name with rows А, Б, В and an exchange name of two
                // rows starting at Б, at is 1 and 3 - 1 = 2, so the lengths agree and the texts
                // are then compared row by row.
                if (name.size() - at != end - i)
                    continue;
                bool same = true;
                for (size_t k = 0; same && k < end - i; ++k)
                    same = name[at + k].text == rows[i + k].text;
                if (same) {
                    found = key;
                    break;
                }
            }
        }
        if (found.isEmpty()) {
            // New keys continue after the highest one in use: with 41 as the highest, the first
            // new name gets 42. Names added here are not entered in byText, so two exchange keys
            // with the same new text receive two separate keys.
            found = PackNumber(++highest, keyWidth);
            std::set<QByteArray> letters;
            for (size_t k = i; k < end; ++k) {
                // Within one new name a growth letter is written once; a repeated ROST is skipped
                // and the first row's text stays.
                if (!letters.insert(rows[k].rost).second)
                    continue;
                base.Append();
                baseKey.SetAsString(found);
                baseRost.SetAsString(rows[k].rost);
                baseText.SetAsString(rows[k].text.left(baseText.Def().width));
                if (baseAnsi)
                    baseAnsi->SetAsString(rows[k].ansi.left(baseAnsi->Def().width));
                base.Post();
            }
        }
        m_nameCodes[oldKey] = found;
        i = end;
    }
    base.Close();
    return true;
}

// Brings the units table up to the exchange's layout before Import_E copies into it. Fields are
// compared by name and width: an absent one is added, a narrower one widened, and none is narrowed
// or removed. It may rewrite the file, so it has to run before the table is opened for loading.
// Failure is logged per field and then thrown.
void CcImport::CheckUnitTableFields(const QString& exchangePath, const QString& unitsPath)
{
    // Each table lives in its own block, so neither object still exists when restructureTable
    // rewrites the units file.
    QList<dbf::FieldDef> exchangeDefs, unitDefs;
    {
        dbf::Table t;
        t.SetTableName(exchangePath);
        try {
            t.Open();
        } catch (const std::exception&) {
            throw ELocException(
                QStringLiteral("Ошибка таблицы с единицами измерения.\nПричина: невозможно открыть файл ") +
                exchangePath);
        }
        exchangeDefs = t.FieldDefs();
    }
    {
        dbf::Table t;
        t.SetTableName(unitsPath);
        try {
            t.Open();
        } catch (const std::exception&) {
            throw ELocException(QStringLiteral("Ошибка таблицы с единицами измерения.\nПричина: Ошибка модификации: "
                                               "невозможно открыть файл ") +
                                unitsPath);
        }
        unitDefs = t.FieldDefs();
    }
    auto log = [this](const QString& text) { MessageOrLog(text, QString(), MbOk, true); };
    QList<dbf::FieldDef> missing;
    std::map<QString, int> widen; // the base field's name -> the exchange width
    for (const dbf::FieldDef& e : exchangeDefs) {
        int i = indexOf(unitDefs, e.name);
        if (i < 0) {
            // A unit pair counts as one field here: ED_IZ in the exchange is satisfied by ED_IZ_W
            // in the base, and then it is the width of ED_IZ_W that is checked.
            const QString other = pairedField(e.name);
            if (!other.isEmpty())
                i = indexOf(unitDefs, other);
        }
        if (i < 0) {
            missing.push_back(e);
            log(QStringLiteral("Не найдено поле ") + e.name + QStringLiteral(" в таблице") + unitsPath);
        } else if (unitDefs[i].width < e.width) {
            // The map is keyed by the base's name for the field, which may be the twin's. A base
            // width of 10 against 15 in the exchange is recorded as 15.
            widen[unitDefs[i].name] = e.width;
            log(QStringLiteral("Поле ") + unitDefs[i].name + QStringLiteral(" в таблице") + unitsPath +
                QStringLiteral(" меньше требуемого размера"));
        }
    }
    if (missing.isEmpty() && widen.empty())
        return;
    QList<dbf::RestructField> layout;
    for (int i = 0; i < unitDefs.size(); ++i) {
        dbf::RestructField f;
        f.def = unitDefs[i];
        // Offsets belong to the old record layout and no longer hold once a field grows. The
        // source index links the column to its old data; the added fields below get no source
        // index.
        f.def.offset = 0;
        if (const auto w = widen.find(unitDefs[i].name); w != widen.end())
            f.def.width = w->second;
        f.source = i;
        layout.push_back(f);
    }
    for (const dbf::FieldDef& e : missing) {
        dbf::RestructField f;
        f.def = e;
        f.def.offset = 0;
        layout.push_back(f);
    }
    try {
        dbf::restructureTable(unitsPath, layout);
    } catch (const std::exception& e) {
        if (!missing.isEmpty())
            log(QStringLiteral("Попытка добавить недостающие поля в таблицу ") + unitsPath +
                QStringLiteral(" потерпела неудачу"));
        for (const auto& [name, width] : widen)
            log(QStringLiteral("Размер поля ") + name + QStringLiteral(" таблицы ") + unitsPath +
                QStringLiteral(" изменен не был"));
        throw ELocException(QStringLiteral("Ошибка таблицы с единицами измерения.\nПричина: ") +
                            QString::fromUtf8(e.what()));
    }
    if (!missing.isEmpty())
        log(QStringLiteral("Попытка добавить недостающие поля в таблицу ") + unitsPath +
            QStringLiteral(" была успешно завершена"));
    for (const auto& [name, width] : widen)
        log(QStringLiteral("Размер поля ") + name + QStringLiteral(" таблицы ") + unitsPath +
            QStringLiteral(" успешно увеличен до ") + QString::number(width));
}

// Maps each KEI of the exchange to a KEI in the base, matching units by their name text. If the
// exchange has "м3" under X and the base has it under Y, m_unitCodes[X] becomes Y and the base row
// is left as it is. An unknown name is appended under NextKei. An empty exchange table is a
// success with an empty map.
bool CcImport::Import_E()
{
    m_unitCodes.clear();
    const QString caption = QStringLiteral("Загрузка единиц измерений");
    const QString exchangePath = ExchangePath('E');
    if (!QFileInfo::exists(exchangePath))
        return MissingFile(exchangePath);
    const QString unitsPath = UnitsTablePath();
    if (!QFileInfo::exists(unitsPath))
        return MissingFile(m_baseFolder + QStringLiteral("..\\..\\SM_D\\DOP\\") + GetTableFileName());
    if (!BackupFile(unitsPath))
        return false;
    CheckUnitTableFields(exchangePath, unitsPath);
    if (!StartProgress(caption, 0))
        throw ELocException(QStringLiteral("Ошибка: ProgressSetParamsAndShow"));

    dbf::Table exchange, base;
    openTable(exchange, exchangePath);
    openTable(base, unitsPath);
    CheckKeiField(base);
    const UnitFields ex = unitFieldsOf(exchange), to = unitFieldsOf(base);
    if (!ex.name || !to.name)
        throw ELocException(QStringLiteral("Не найдено поле ED_IZ"));
    // The base's units as they were when the step began; the first of equal names.
    std::map<QString, QByteArray> byName;
    // emplace keeps the first KEI for a name, so later base units with an equal name are never
    // chosen.
    dbf::Field& baseKei = base.FieldByName("KEI");
    for (base.First(); !base.Eof(); base.Next())
        byName.emplace(textOf(to.name, to.nameAnsi), baseKei.AsString());
    if (exchange.IsEmpty())
        return true;
    const int count = int(exchange.RecordCount());
    if (!StartProgress(caption, count))
        throw ELocException(QStringLiteral("Ошибка: ProgressSetParamsAndShow"));
    dbf::Field& exKei = exchange.FieldByName("KEI");
    dbf::Field* exK04 = exchange.FindField("K04");
    dbf::Field* toK04 = base.FindField("K04");
    int handled = 0, shown = 0;
    for (exchange.First(); !exchange.Eof(); exchange.Next()) {
        if (++handled - shown > 100) {
            shown = handled;
            if (!StepProgress(handled))
                return false;
        }
        const QString name = textOf(ex.name, ex.nameAnsi);
        QByteArray key;
        if (const auto f = byName.find(name); f != byName.end()) {
            key = f->second;
        } else {
            key = NextKei();
            base.Append();
            baseKei.SetAsString(key);
            setTextPair(base, "ED_IZ", "ED_IZ_W", name);
            setTextPair(base, "ED_COOT", "ED_COOT_W", textOf(ex.note, ex.noteAnsi));
            if (exK04 && toK04) {
                // K04 is copied as a number only if both fields are numeric; otherwise it goes
                // over as text cut to the base field's width.
                if (exK04->Def().isNumeric() && toK04->Def().isNumeric())
                    toK04->SetAsFloat(exK04->AsFloat());
                else
                    toK04->SetAsString(exK04->AsString().left(toK04->Def().width));
            }
            base.Post();
        }
        m_unitCodes[exKei.AsString()] = key;
    }
    return true;
}

// Adds a character field as the last column unless a field of that name exists, whatever its type
// or width. The table is opened only to read its definitions, and callers must do this before
// opening it themselves, since the file is rewritten.
void CcImport::EnsureCharField(const QString& path, const QString& name, int width)
{
    QList<dbf::FieldDef> defs;
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        defs = t.FieldDefs();
    }
    if (indexOf(defs, name) >= 0)
        return;
    QList<dbf::RestructField> layout;
    for (int i = 0; i < defs.size(); ++i) {
        dbf::RestructField f;
        f.def = defs[i];
        f.def.offset = 0;
        f.source = i;
        layout.push_back(f);
    }
    dbf::RestructField added;
    added.def.name = name;
    added.def.type = 'C';
    added.def.width = width;
    layout.push_back(added);
    dbf::restructureTable(path, layout);
}

// Builds the base key for one exchange row, with each part padded to three characters: TABL "5"
// becomes "5  ". For M to G the row's parts are joined with the source collection's TIP and SBOR,
// and the conversion supplies all four parts of the result. gCode is written only in that case. A
// key without a counterpart throws and so ends the step.
ClGetKod::Parts CcImport::TargetKey(QByteArrayView tabl, QByteArrayView poz, QString* gCode) const
{
    const StoredSbornik& target = Sbornik();
    ClGetKod::Parts key{target.TIP, target.SBOR.leftJustified(3, ' ', true), trimRight(tabl).leftJustified(3, ' '),
                        trimRight(poz).leftJustified(3, ' ')};
    if (!MToG())
        return key;
    ClGetKod::Parts gKey;
    QString code;
    const ClGetKod::Parts source{m_sourceKey.TIP, m_sourceKey.SBOR.leftJustified(3, ' ', true), key.tabl, key.poz};
    if (!ConvertUkrNormKeyMToG(source, code, gKey))
        throw ELocException(QStringLiteral("Ошибка при замене кода норматива"));
    if (gCode)
        *gCode = code;
    return gKey;
}

// Text of a key for messages. If MakeKod refuses or throws, the hex of the joined key is returned,
// so a report line can still identify the position and a bad key does not stop the load.
QString CcImport::PrintKey(const ClGetKod::Parts& key) const
{
    QString printed;
    try {
        if (m_kod->MakeKod(key, m_baseKind, printed))
            return printed;
    } catch (const std::exception&) {
    }
    return QString::fromLatin1(key.joined().toHex());
}

std::vector<dbf::Bookmark> CcImport::TargetRows(dbf::Table& table)
{
    return m_targetRows.Find(table, Sbornik().TIP, Sbornik().SBOR);
}

// Carries out the load mode on the collection's rows. A replace deletes them and returns an empty
// set; append mode deletes nothing and returns their position keys, by which the load skips
// positions already present.
std::set<QByteArray> CcImport::ClearOrCollect(dbf::Table& table, const std::vector<dbf::Bookmark>& rows)
{
    std::set<QByteArray> keys;
    dbf::Field* f[4] = {table.FindField("TIP"), table.FindField("SBOR"), table.FindField("TABL"),
                        table.FindField("POZ")};
    for (const dbf::Bookmark& b : rows) {
        table.GotoBookmark(b);
        if (m_appendMode)
            keys.insert(positionKey(f));
        else
            table.Delete();
    }
    return keys;
}

// Deletions count as progress beside the rows to load. With 300 exchange rows and 200 old ones the
// scale is 500, and the bar stands at 200 after clearing; the caller counts on from old. Append
// mode deletes nothing, so old is 0.
bool CcImport::ClearWithProgress(const QString& caption, dbf::Table& exchange, dbf::Table& base,
                                 std::set<QByteArray>& existing, qint64& old)
{
    const std::vector<dbf::Bookmark> rows = TargetRows(base);
    old = m_appendMode ? 0 : qint64(rows.size());
    if (!StartProgress(caption, int(exchange.RecordCount() + old)))
        return false;
    existing = ClearOrCollect(base, rows);
    return StepProgress(int(old));
}

std::pair<dbf::Field*, dbf::Field*> CcImport::TablPozFields(dbf::Table& exchange, const QString& exchangePath)
{
    dbf::Field* tabl = exchange.FindField("TABL");
    dbf::Field* poz = exchange.FindField("POZ");
    if (!tabl || !poz)
        throw ELocException(QStringLiteral("Не найдено поле TABL или POZ в таблице ") + exchangePath);
    return {tabl, poz};
}

// Returns false only for a non-blank code that has no entry in m_unitCodes. A blank code means no
// unit and is no error. In both cases without a match the target field is left unset.
bool CcImport::SetUnitCode(dbf::Field& to, dbf::Field& from) const
{
    const QByteArray v = from.AsString();
    if (const auto m = m_unitCodes.find(v); m != m_unitCodes.end()) {
        to.SetAsString(m->second);
        return true;
    }
    return trimRight(v).isEmpty();
}

bool CcImport::StepNow(qint64 counter, qint64& shown)
{
    // Limits display updates to one in about a hundred rows: with shown at 200, row 300 passes
    // silently and row 301 updates the bar. The result is false only when StepProgress returns
    // false, and callers then leave the step.
    if (counter - shown <= 100)
        return true;
    shown = counter;
    return StepProgress(int(counter));
}

bool CcImport::Import_O()
{
    const QString caption = QStringLiteral("Загрузка нормативов и ресурсов");
    const QString exchangePath = ExchangePath('O');
    const QString basePath = StoredPath::resolve(m_baseFolder + QStringLiteral("ZEN/o_poz.dbf"));
    if (!BeginStep(caption, exchangePath, basePath))
        return false;
    const bool otherKind = m_sbornikKind != m_baseKind;
    // TIP_NB holds the source kind when it differs from the base's. The field must be added before
    // openTable below, because that may restructure the file.
    if (otherKind)
        EnsureCharField(basePath, QStringLiteral("TIP_NB"), 1);

    dbf::Table exchange, base;
    openTable(exchange, exchangePath);
    openTable(base, basePath);
    const qint64 rows = exchange.RecordCount();
    // The same sequence as ClearWithProgress, written out here because the bindings have to be
    // read between finding the old rows and deleting them.
    const std::vector<dbf::Bookmark> targetRows = TargetRows(base);
    const qint64 old = m_appendMode ? 0 : qint64(targetRows.size());
    if (!StartProgress(caption, int(rows + old)))
        return false;
    // The excluded fields (the binding into the contents) of the rows a replace
    // deletes, by key + ROST: a position loaded in their place keeps them.
    std::map<QByteArray, std::map<QString, QByteArray>> bindings;
    if (!m_appendMode && ExcludeFields()) {
        dbf::Field* f[5] = {base.FindField("TIP"), base.FindField("SBOR"), base.FindField("TABL"),
                            base.FindField("POZ"), base.FindField("ROST")};
        std::vector<dbf::Field*> excluded;
        for (int i = 0; i < base.FieldCount(); ++i)
            if (ExcludedFields().IsExcluded(base.Fields(i)->FieldName().toUpper()))
                excluded.push_back(base.Fields(i));
        if (f[0] && f[1] && f[2] && f[3] && f[4] && !excluded.empty())
            for (const dbf::Bookmark& b : targetRows) {
                base.GotoBookmark(b);
                // This key has to be built the same way as key.joined() plus ROST in the load
                // loop, or the saved values would not be found again. For old rows with the same
                // key, emplace keeps the first row's values.
                const QByteArray key = positionKey({f[0], f[1], f[2], f[3]}) + trimRight(f[4]->Bytes());
                for (dbf::Field* x : excluded)
                    bindings[key].emplace(x->FieldName().toUpper(), x->Bytes().toByteArray());
            }
    }
    const std::set<QByteArray> existing = ClearOrCollect(base, targetRows);
    if (!StepProgress(int(old)))
        return false;

    const QByteArray rostA = CodePage::toOem(QStringLiteral("А"));
    dbf::Field* exRost = exchange.FindField("ROST");
    std::set<QString> unfilled;
    const auto [exTabl, exPoz] = TablPozFields(exchange, exchangePath);
    // Each base field with its exchange field (null: none) and its rule.
    enum class Rule { Key, Skip, Kept, Name, NameKey, Unit, Source, Copy };
    using Column = ImportColumn<Rule>;
    std::vector<Column> columns;
    for (int i = 0; i < base.FieldCount(); ++i) {
        dbf::Field* to = base.Fields(i);
        const QString name = to->FieldName().toUpper();
        // Key fields are tested first, so neither the exclusion list nor a plain copy can override
        // them. TABL and POZ belong here only for M to G; otherwise the exchange's values are
        // still valid and they go through the later tests.
        if (name == QLatin1String("TIP") || name == QLatin1String("SBOR") ||
            (MToG() && (name == QLatin1String("TABL") || name == QLatin1String("POZ")))) {
            columns.push_back({to, nullptr, Rule::Key});
            continue;
        }
        if (name == QLatin1String("TIP_NB") && otherKind) {
            columns.push_back({to, nullptr, Rule::Key});
            continue;
        }
        if (ExcludeFields() && ExcludedFields().IsExcluded(name)) {
            columns.push_back({to, nullptr, Rule::Kept});
            continue;
        }
        // The name field may be called differently in the two tables, so the base's name field is
        // paired with the exchange's through SourceInfo instead of by equal names.
        const bool isName = name.compare(TargetInfo().naim, Qt::CaseInsensitive) == 0;
        dbf::Field* from = exchange.FindField(isName ? SourceInfo().naim : to->FieldName());
        if (!from) {
            unfilled.insert(to->FieldName());
            columns.push_back({to, nullptr, Rule::Skip});
            continue;
        }
        Rule rule = Rule::Copy;
        if (isName)
            rule = Rule::Name;
        else if (name == QLatin1String("KOD_NAIM"))
            rule = Rule::NameKey;
        else if (name == QLatin1String("KEI"))
            rule = Rule::Unit;
        else if (MToG() && (name == QLatin1String("SRC_NORM") || name == QLatin1String("ALT_NORM")))
            rule = Rule::Source;
        columns.push_back({to, from, rule});
    }
    std::set<QString> unmatched;
    qint64 counter = old, shown = old;
    for (exchange.First(); !exchange.Eof(); exchange.Next(), ++counter) {
        if (!StepNow(counter, shown))
            return false;
        QString gCode;
        const ClGetKod::Parts key = TargetKey(exTabl->Bytes(), exPoz->Bytes(), &gCode);
        // The set holds the positions present before the load and does not grow. A new position
        // with several growth letters therefore gets all its rows, while an old one gets none.
        if (m_appendMode && existing.count(key.joined()))
            continue;
        QString printed;
        // The printed code is made on first use and kept for the row, so rows whose keys all match
        // never pay for PrintKey.
        auto code = [&] {
            if (printed.isEmpty())
                printed = PrintKey(key);
            return printed;
        };
        const std::map<QString, QByteArray>* stored = nullptr;
        if (!bindings.empty() && exRost) {
            const auto it = bindings.find(key.joined() + trimRight(exRost->Bytes()));
            stored = it == bindings.end() ? nullptr : &it->second;
        }
        base.Append();
        for (const Column& c : columns) {
            const QString name = c.to->FieldName().toUpper();
            switch (c.rule) {
            case Rule::Skip:
                break;
            case Rule::Kept:
                if (stored)
                    if (const auto v = stored->find(name); v != stored->end())
                        c.to->SetAsString(v->second);
                break;
            case Rule::Key:
                if (name == QLatin1String("TIP"))
                    c.to->SetAsString(key.tip);
                else if (name == QLatin1String("SBOR"))
                    c.to->SetAsString(key.sbor);
                else if (name == QLatin1String("TABL"))
                    c.to->SetAsString(key.tabl);
                else if (name == QLatin1String("POZ"))
                    c.to->SetAsString(key.poz);
                else
                    c.to->SetAsString(QByteArray(1, m_sbornikKind));
                break;
            case Rule::Name:
                c.to->SetAsString(ConvertText(trimRight(c.from->Bytes())).left(c.to->Def().width));
                break;
            case Rule::NameKey: {
                const QByteArray v = c.from->AsString();
                // The no-name marker is rebuilt at the base field's width, as in Import_N. Other
                // keys go through m_nameCodes.
                if (allBytes(v, char(0xFE)) && v.size() == c.from->Def().width) {
                    c.to->SetAsString(QByteArray(c.to->Def().width, char(0xFE)));
                } else if (const auto m = m_nameCodes.find(v); m != m_nameCodes.end()) {
                    c.to->SetAsString(m->second);
                } else {
                    unmatched.insert(c.to->FieldName() + QStringLiteral(" (") + code() + u')');
                }
                break;
            }
            case Rule::Unit:
                if (!SetUnitCode(*c.to, *c.from))
                    unmatched.insert(c.to->FieldName() + QStringLiteral(" (") + code() + u')');
                break;
            case Rule::Source:
                // The exchange field only decides that the column is filled; its value is not
                // used. What is written is the converted norm code without its first character,
                // cut to the field width.
                c.to->SetAsString(CodePage::toOem(gCode.mid(1)).left(c.to->Def().width));
                break;
            case Rule::Copy:
                // Equal type, width and decimals allow the raw bytes to be copied. Otherwise two
                // numeric fields pass the value as a number, and the remaining cases pass text cut
                // to the target width, so a 10 character value keeps 6 in a field of 6.
                if (c.to->Def().type == c.from->Def().type && c.to->Def().width == c.from->Def().width &&
                    c.to->Def().decimals == c.from->Def().decimals)
                    c.to->SetAsString(c.from->Bytes());
                else if (c.to->Def().isNumeric() && c.from->Def().isNumeric())
                    c.to->SetAsFloat(c.from->AsFloat());
                else
                    c.to->SetAsString(c.from->AsString().left(c.to->Def().width));
                break;
            }
        }
        base.Post();
        // Positions are recorded from their rows with growth letter А. Rows skipped in append mode
        // never get here, so the set receives only positions this load has written.
        if (base.FieldByName("ROST").AsString() == rostA)
            m_loadedPositions.insert(key.joined());
    }
    base.Close();
    exchange.Close();
    ReportUnfilledFields(unfilled, basePath, caption);
    // Keys the maps do not hold are written empty and named with their position.
    ReportUnfilledFields(unmatched, basePath, caption);
    return true;
}

} // namespace ImpEx
