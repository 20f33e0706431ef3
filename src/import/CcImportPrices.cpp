// The steps of the tables keyed by position whose rows are filled by one
// field copy rule: abstract resources (P), OKP codes (M) and prices (Z), with
// the pairing of their region price fields.

#include "import/CcImport.h"

#include "import/ImportDialogPort.h"
#include "import/ImportFields.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QDir>
#include <QFileInfo>

namespace ImpEx {

using importfields::copyValue;
using importfields::ImportColumn;
using importfields::openTable;
using importfields::trimRight;

namespace {

// In the order the region price fields are tested.
const char* const kPricePrefixes[] = {
    "C2_R",     "C3_R",     "C4_R",     "C5_R",     "C2_P",     "C3_P",     "C4_P",     "C5_P",     "C2_X",
    "C3_X",     "C4_X",     "C5_X",     "AMORT_X",  "RTO_X",    "ZAMENA_X", "BENZ_X",   "DT_X",     "ELECT_X",
    "AIR_X",    "HYDRA_X",  "SMAZKA_X", "NR_X",     "NR_PRC_X", "ZPB_X",    "SP_X",     "SP_PRC_X", "TN5",
    "TN5_R",    "C1NOOB_R", "OBORUD_R", "PR_R",     "PR_PRC_R", "NR_R",     "NR_PRC_R", "NR_KF_R",  "SP_R",
    "SP_PRC_R", "SP_KF_R",  "TN5PR_R",  "C5PR_R",   "C3PR_R",   "C4PR_R",   "TR4PR_R",  "TN5VSM_R", "C5VSM_R",
    "USENRB_R", "NR_BAS_R", "USESPB_R", "SP_BAS_R", "USENRT_R", "NR_TEK_R", "USESPT_R", "SP_TEK_R", "NR_CUR_R",
    "SP_CUR_R", "KNRCUR_R", "KSPCUR_R", "C3PRCR_R", "C5PRCR_R", "C4PRCR_R", "K3PRCR_R", "K4PRCR_R", "K5PRCR_R"};

// The name must be the prefix plus exactly two more characters, whatever they are: C2_R01 matches
// C2_R (4 + 2 = 6), while C2_R and C2_R001 do not. The compare is case-sensitive, so the caller
// passes an upper-case name.
bool matchesPrefix(const QString& upperName, const char* prefix)
{
    const QLatin1String p(prefix);
    return upperName.size() == p.size() + 2 && upperName.startsWith(p);
}

} // namespace

bool CcImport::IsRegionPriceField(const QString& upperName)
{
    for (const char* p : kPricePrefixes)
        if (matchesPrefix(upperName, p))
            return true;
    return false;
}

// Fills m_fieldMap, base field name to exchange field name, for the price fields that
// LoadKeyedRows then looks up. When each price field of the base has a namesake in the exchange
// table the map is built without asking; one missing name is enough to hand the pairing to the
// dialog. False means the user cancelled and the load must stop.
bool CcImport::MatchPriceFields(dbf::Table& exchange, dbf::Table& base)
{
    const QChar letter = m_code.isEmpty() ? QChar() : m_code.at(0);
    if (!m_askFieldMapEachTime) {
        // The map made for this code letter is still valid, so the user's earlier answer is
        // reused. With a different letter, or while asking each time is on, the map is rebuilt
        // from nothing.
        if (letter == m_fieldMapLetter)
            return true;
        m_fieldMapLetter = QChar();
    }
    m_fieldMapLetter = letter;
    m_fieldMap.clear();
    bool mismatch = false;
    for (int i = 0; i < base.FieldCount() && !mismatch; ++i) {
        const QString name = base.Fields(i)->FieldName();
        const QString upper = name.toUpper();
        for (const char* p : kPricePrefixes) {
            if (!matchesPrefix(upper, p))
                continue;
            dbf::Field* from = exchange.FindField(name);
            if (!from) {
                // One gap settles the matter: this also ends the outer loop, and the partial map
                // is thrown away below.
                mismatch = true;
                break;
            }
            m_fieldMap[name] = from->FieldName();
        }
    }
    if (!mismatch)
        return true;
    m_fieldMap.clear();
    // With no dialog to ask, the load goes on with an empty map. LoadKeyedRows then pairs fields
    // by equal names and reports those left without a source.
    if (!m_port)
        return true;
    bool askAgain = true;
    const ImportDialogPort::Mapping outcome = m_port->runMapFieldsDialog(exchange, base, m_fieldMap, askAgain);
    // Nothing to map counts as success, and the return comes before askAgain is stored, so the
    // asking mode stays as it was.
    if (outcome == ImportDialogPort::Mapping::NothingToMap) {
        m_fieldMap.clear();
        return true;
    }
    m_askFieldMapEachTime = askAgain;
    if (outcome == ImportDialogPort::Mapping::Cancelled) {
        m_fieldMap.clear();
        return false;
    }
    return true;
}

// Loads one exchange table into one base table, row for row. A rule is chosen once for each base
// field, and the record loop then applies those rules without looking names up again. missingFails
// decides whether an absent file is an error or a step with nothing to do; convertKei sends KEI
// through the unit codes; a nonzero resources letter also rewrites the row's resource reference
// through the correspondence.
bool CcImport::LoadKeyedRows(char letter, const QString& basePath, const QString& caption, bool missingFails,
                             bool convertKei, char resources)
{
    const QString exchangePath = ExchangePath(letter);
    if (!QFileInfo::exists(exchangePath))
        return missingFails ? MissingFile(exchangePath) : true;
    if (!QFileInfo::exists(basePath))
        return missingFails ? MissingFile(basePath) : true;
    if (!BackupFile(basePath) || !StartProgress(caption, 0))
        return false;

    dbf::Table exchange, base;
    openTable(exchange, exchangePath);
    openTable(base, basePath);
    // The pairing is settled before ClearWithProgress is called, so a cancelled dialog ends the
    // step ahead of it.
    if (!MatchPriceFields(exchange, base))
        return false;
    std::set<QByteArray> existing;
    qint64 old = 0;
    if (!ClearWithProgress(caption, exchange, base, existing, old))
        return false;

    const auto [exTabl, exPoz] = TablPozFields(exchange, exchangePath);
    // Each base field with its source and its rule.
    enum class Rule { Tip, Sbor, Tabl, Poz, Filler, Unit, Copy, Skip };
    using Column = ImportColumn<Rule>;
    std::set<QString> unfilled;
    std::vector<Column> columns;
    for (int i = 0; i < base.FieldCount(); ++i) {
        dbf::Field* to = base.Fields(i);
        const QString name = to->FieldName().toUpper();
        // These two come from the target key even if the exchange table has fields of the same
        // name, because the rows must belong to the collection being loaded into.
        if (name == QLatin1String("TIP") || name == QLatin1String("SBOR")) {
            columns.push_back({to, nullptr, name == QLatin1String("TIP") ? Rule::Tip : Rule::Sbor});
            continue;
        }
        // TABL and POZ are taken from the key in this mode alone; otherwise they fall through and
        // are copied by name like other fields.
        if (MToG() && (name == QLatin1String("TABL") || name == QLatin1String("POZ"))) {
            columns.push_back({to, nullptr, name == QLatin1String("TABL") ? Rule::Tabl : Rule::Poz});
            continue;
        }
        dbf::Field* from = nullptr;
        // A map entry outranks an equal name. An entry that is empty, or names a field the
        // exchange table lacks, gives the filler instead of a copy, and the field is not reported
        // as unfilled.
        if (const auto m = m_fieldMap.constFind(to->FieldName()); m != m_fieldMap.cend()) {
            from = m->isEmpty() ? nullptr : exchange.FindField(*m);
            if (!from) {
                columns.push_back({to, nullptr, Rule::Filler});
                continue;
            }
        } else {
            from = exchange.FindField(to->FieldName());
        }
        // Neither the map nor the name gives a source: the field is left untouched in each new row
        // and is named once in the report, not once per row.
        if (!from) {
            unfilled.insert(to->FieldName());
            columns.push_back({to, nullptr, Rule::Skip});
            continue;
        }
        columns.push_back({to, from, convertKei && name == QLatin1String("KEI") ? Rule::Unit : Rule::Copy});
    }

    std::set<QString> unmatched, unmatchedResources;
    if (resources)
        LoadCorrespondence();
    // Progress goes on from the count ClearWithProgress left in old, so the rows loaded here are
    // added to it. Skipped rows count too, since the increment is in the loop header.
    qint64 counter = old, shown = old;
    for (exchange.First(); !exchange.Eof(); exchange.Next(), ++counter) {
        if (!StepNow(counter, shown))
            return false;
        const ClGetKod::Parts key = TargetKey(exTabl->Bytes(), exPoz->Bytes());
        // The set is not extended while loading, so two exchange rows with the same new key are
        // both appended; a row is skipped when its key was already in the set before the loop.
        if (m_appendMode && existing.count(key.joined()))
            continue;
        base.Append();
        for (const Column& c : columns) {
            switch (c.rule) {
            case Rule::Tip:
                c.to->SetAsString(key.tip);
                break;
            case Rule::Sbor:
                c.to->SetAsString(key.sbor);
                break;
            case Rule::Tabl:
                c.to->SetAsString(key.tabl);
                break;
            case Rule::Poz:
                c.to->SetAsString(key.poz);
                break;
            case Rule::Filler:
                // A number field has no data size to fill: it stays empty.
                if (!c.to->Def().isNumeric())
                    c.to->SetAsString(QByteArray(c.to->Def().width, '\x11'));
                break;
            case Rule::Unit:
                if (!SetUnitCode(*c.to, *c.from))
                    unmatched.insert(c.to->FieldName() + QStringLiteral(" (") + PrintKey(key) + u')');
                break;
            case Rule::Copy:
                copyValue(*c.to, *c.from);
                break;
            case Rule::Skip:
                break;
            }
        }
        // Must follow the column loop and precede Post: it overwrites reference fields just
        // copied, and where it finds no replacement the copied values stand.
        if (resources)
            ReplaceResourceReference(resources, exchange, base, unmatchedResources);
        base.Post();
    }
    base.Close();
    exchange.Close();
    ReportUnfilledFields(unfilled, basePath, caption);
    // Unit keys the maps do not hold are written empty and named with their position.
    ReportUnfilledFields(unmatched, basePath, caption);
    ReportUnmatchedResources(unmatchedResources, caption);
    return true;
}

// Replaces the reference to a resource in the row being appended. For X and Q the reference is
// four key fields; for Y it is a printed code in KOD_R with a consumption in RASH. Other letters,
// or no correspondence file, leave the row as copied. A code with no correspondent is added to
// unmatched for the report.
void CcImport::ReplaceResourceReference(char letter, dbf::Table& exchange, dbf::Table& base,
                                        std::set<QString>& unmatched)
{
    if (m_correspondenceFile.isEmpty())
        return;
    if (letter == 'X' || letter == 'Q') {
        const char* names[4] = {"TIP_R", "SBOR_R", "TABL_R", "POZ_R"};
        ClGetKod::Parts old;
        QByteArray* parts[4] = {&old.tip, &old.sbor, &old.tabl, &old.poz};
        // Padding or cutting to 1, 3, 3 and 3 bytes gives the 10-byte key that
        // FindPositionCorrespondence requires; trimmed values joined as they are could come out
        // shorter and never match.
        for (int i = 0; i < 4; ++i)
            *parts[i] = trimRight(exchange.FieldByName(names[i]).Bytes()).leftJustified(i == 0 ? 1 : 3, ' ', true);
        QByteArray code;
        double factor = 1.0;
        if (!FindPositionCorrespondence(old.joined(), code, factor)) {
            QString shown;
            try {
                // The code is rebuilt just for the report, so a failure to print it drops the
                // entry and does not stop the load.
                if (m_kod->MakeKod(old, m_sbornikKind, shown) && !shown.isEmpty())
                    unmatched.insert(shown);
            } catch (const std::exception&) {
            }
            return;
        }
        // The new code is cut at the same fixed offsets: C001002003 gives C, 001, 002 and 003. The
        // factor is not used here, as these rows have their reference replaced and no consumption
        // converted.
        const QByteArray to[4] = {code.left(1), code.mid(1, 3), code.mid(4, 3), code.mid(7, 3)};
        for (int i = 0; i < 4; ++i)
            if (dbf::Field* f = base.FindField(names[i]))
                f->SetAsString(to[i]);
        return;
    }
    if (letter != 'Y')
        return;
    dbf::Field& kod = exchange.FieldByName("KOD_R");
    const QString ansi = CodePage::fromOem(trimRight(kod.Bytes())).trimmed();
    ClGetKod::Parts key;
    try {
        // A code that is blank or cannot be split is no position code to look up, so the row keeps
        // it and nothing is reported.
        if (ansi.isEmpty() || !m_kod->SplitKod(ansi, m_sbornikKind, false, key))
            return;
    } catch (const std::exception&) {
        return;
    }
    QByteArray code;
    double factor = 1.0;
    // The type part is not padded, so a key with an empty type comes to 9 bytes and is refused by
    // the length check of the lookup.
    if (!FindPositionCorrespondence(key.tip + key.sbor.leftJustified(3, ' ', true) +
                                        key.tabl.leftJustified(3, ' ', true) + key.poz.leftJustified(3, ' ', true),
                                    code, factor)) {
        unmatched.insert(ansi);
        return;
    }
    QString shown;
    try {
        // The old code was split by the rules of m_sbornikKind, but the new one is printed by
        // those of m_baseKind. If that fails, the return leaves KOD_R and RASH both as copied, so
        // a converted consumption never stands beside an old code.
        if (!m_kod->MakeKod({code.left(1), code.mid(1, 3), code.mid(4, 3), code.mid(7, 3)}, m_baseKind, shown))
            return;
    } catch (const std::exception&) {
        return;
    }
    if (dbf::Field* f = base.FindField("KOD_R"))
        f->SetAsString(CodePage::toOem(shown).left(f->Def().width));
    if (dbf::Field* f = base.FindField("RASH")) {
        // The consumption is read from the exchange row again, not from the copy in the base
        // field, then multiplied through ConvertRash and cut to the width of the base field.
        dbf::Field* from = exchange.FindField("RASH");
        const QString text = from ? CodePage::fromOem(trimRight(from->Bytes())) : QString();
        f->SetAsString(CodePage::toOem(ConvertRash(text, factor, 0)).left(f->Def().width));
    }
}

// Creates a missing base table with the structure of the exchange table, preceded by TIP and SBOR,
// which LoadKeyedRows fills from the key. The other fields then find their sources by equal names.
bool CcImport::CreateUkrTable(const QString& exchangePath, const QString& basePath)
{
    const QString folder = QFileInfo(basePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        MessageOrLog(QStringLiteral("Ошибка при создании папки: ") + folder, QString(), MbOk, true);
        return false;
    }
    dbf::Table exchange;
    exchange.SetTableName(exchangePath);
    exchange.Open();
    QList<dbf::FieldDef> fields;
    // The first definition of a name wins, ignoring case: if the exchange table has its own TIP or
    // SBOR, the widths 1 and 3 given first are kept.
    auto add = [&](const QString& name, int width) {
        for (const dbf::FieldDef& f : fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return;
        dbf::FieldDef f;
        f.name = name.toUpper();
        f.type = 'C';
        f.width = width;
        fields.push_back(f);
    };
    add(QStringLiteral("TIP"), 1);
    add(QStringLiteral("SBOR"), 3);
    for (const dbf::FieldDef& f : exchange.FieldDefs()) {
        // New fields are made as character fields, so a table with a field of another type is
        // refused before anything is created in its place.
        if (f.type != 'C') {
            MessageOrLog(QStringLiteral("Ошибка при создании таблицы: ") + basePath, QString(), MbOk, true);
            return false;
        }
        add(f.name, f.width);
    }
    exchange.Close();
    dbf::createTable(basePath, fields);
    // Recorded after createTable has returned, so the list names tables this import really made.
    m_createdTables.push_back(basePath);
    return true;
}

// An absent exchange file means there is nothing of this letter to load, which is success. An
// absent base table is created first, so LoadKeyedRows finds both files.
bool CcImport::Import_Ukr(char letter, const QString& table)
{
    const QString exchangePath = ExchangePath(letter);
    if (!QFileInfo::exists(exchangePath))
        return true;
    const QString relative = QStringLiteral("UKRUP/") + table + QStringLiteral(".dbf");
    QString basePath = StoredPath::resolve(m_baseFolder + relative);
    if (!QFileInfo::exists(basePath)) {
        // In the base's own UKRUP/ folder whatever its letter case.
        const QString folder = StoredPath::resolve(m_baseFolder + QStringLiteral("UKRUP"));
        basePath = StoredPath::withSlash(QFileInfo::exists(folder) ? folder : m_baseFolder + QStringLiteral("UKRUP")) +
                   table + QStringLiteral(".dbf");
        if (!CreateUkrTable(exchangePath, basePath))
            return false;
    }
    // For these three letters the rows refer to resources; 0 switches the correspondence off for
    // the rest.
    const char resources = letter == 'X' || letter == 'Q' || letter == 'Y' ? letter : 0;
    return LoadKeyedRows(letter, basePath, QStringLiteral("Загрузка укрупненных данных (") + table + u')', false, false,
                         resources);
}

bool CcImport::Import_P()
{
    // In this mode the step is left out and counts as done.
    if (MToG())
        return true;
    return LoadKeyedRows('P', StoredPath::resolve(m_baseFolder + QStringLiteral("resursy.dbf")),
                         QStringLiteral("Загрузка абстрактных ресурсов"), false, true);
}

bool CcImport::Import_M()
{
    if (MToG())
        return true;
    return LoadKeyedRows('M', StoredPath::resolve(m_baseFolder + QStringLiteral("resursy0.dbf")),
                         QStringLiteral("Загрузка кодов ОКП"), false, true);
}

// The price table is chosen by the kind letter of the target collection: a kind C gives
// ZEN/z_poz_c.dbf. Unlike the steps above, a missing file is an error here, and unit codes are not
// converted.
bool CcImport::Import_Z()
{
    const StoredSbornik& target = Sbornik();
    const char kind = KindLetter(target.TIP.isEmpty() ? 0 : target.TIP.at(0));
    // The question mark stands in when there is no kind letter; such a name is used in the message
    // below and never loaded.
    const QString relative =
        QStringLiteral("ZEN/z_poz_") + QChar::fromLatin1(kind ? kind : '?').toLower() + QStringLiteral(".dbf");
    const QString basePath = StoredPath::resolve(m_baseFolder + relative);
    // The exchange file is checked first, so when both are absent it is the one named.
    if (!kind || !QFileInfo::exists(basePath)) {
        const QString exchangePath = ExchangePath('Z');
        if (!QFileInfo::exists(exchangePath))
            return MissingFile(exchangePath);
        return MissingFile(m_baseFolder + relative);
    }
    return LoadKeyedRows('Z', basePath, QStringLiteral("Загрузка цен"), true, false);
}

} // namespace ImpEx
