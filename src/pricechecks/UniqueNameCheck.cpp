/*
 * Finds materials and machines whose names coincide once the chosen differences are disregarded,
 * and lists them in pairs in the protocol file. Check reads the options, lets the dialog change
 * them and stores them, then Records collects the names in a prepared form, Pairs matches them and
 * FindingLines lays out each pair. The original name travels beside the prepared one, so
 * comparison and display do not disturb each other.
 */
#include "pricechecks/UniqueNameCheck.h"

#include "basefiles/TForm1Lookups.h"
#include "collections/Protocols.h"
#include "contents/NameCompare.h"
#include "core/ContinuedName.h"
#include "core/WEdIzm.h"
#include "core/WIniFile.h"
#include "domain/KeyParts.h"
#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "pricechecks/FirstNameRows.h"
#include "regions/ProtocolFile.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QString kUniqueNameSection = QStringLiteral("SravnitNormaNameDialog");
// The order must match the member arrays in Read and Write, which are joined to these keys by
// index alone. A new option needs an entry in all three arrays and a higher bound in both loops.
const char* const kUniqueNameKeys[] = {"bRegister", "bProbel", "bComma", "bEngToRus", "bCompareEdIzm"};

} // namespace

UniqueNameOptions UniqueNameOptions::Read(const QString& iniFile)
{
    UniqueNameOptions o;
    WIniFile ini;
    bool* values[] = {&o.bRegister, &o.bProbel, &o.bComma, &o.bEngToRus, &o.bCompareEdIzm};
    for (int i = 0; i < 5; ++i)
        ini.ReadBool(iniFile, kUniqueNameSection, QString::fromLatin1(kUniqueNameKeys[i]), *values[i]);
    return o;
}

void UniqueNameOptions::Write(const QString& iniFile) const
{
    WIniFile ini;
    const bool values[] = {bRegister, bProbel, bComma, bEngToRus, bCompareEdIzm};
    for (int i = 0; i < 5; ++i)
        ini.WriteBool(iniFile, kUniqueNameSection, QString::fromLatin1(kUniqueNameKeys[i]), values[i]);
}

// Groups the records by prepared name and returns index pairs with the smaller index first,
// ordered by that index. Records 0, 2 and 5 with one name give (0,2), (0,5) and (2,5), so n equal
// names make n(n-1)/2 pairs. Empty prepared names match each other like any other text.
std::vector<std::pair<int, int>> UniqueNameCheck::Pairs(const std::vector<Record>& records, bool compareEdIzm)
{
    QHash<QString, std::vector<int>> groups;
    for (int i = 0; i < int(records.size()); ++i)
        groups[records[size_t(i)].prepared].push_back(i);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < int(records.size()); ++i) {
        const std::vector<int>& group = groups.value(records[size_t(i)].prepared);
        if (group.size() < 2)
            continue;
        // The unit is compared pair by pair, not for the group as a whole: if 0 and 5 share a unit
        // and 2 has another, only (0,5) remains.
        for (const int j : group)
            if (j > i && (!compareEdIzm || records[size_t(i)].edIzmKey == records[size_t(j)].edIzmKey))
                pairs.emplace_back(i, j);
    }
    return pairs;
}

// The first line carries the pair's number, the second leaves that column blank with six spaces so
// that the bars line up, and the empty third line separates the pairs. The name is filled in last,
// so a percent sign with a digit inside it is not taken for a placeholder.
QStringList UniqueNameCheck::FindingLines(int k, const Record& first, const Record& second)
{
    return {QStringLiteral("%1 | %2 | %3 | %4").arg(k, 5).arg(first.kod, 12).arg(first.edIzm, 20).arg(first.naim),
            QStringLiteral("      | %1 | %2 | %3").arg(second.kod, 12).arg(second.edIzm, 20).arg(second.naim),
            QString()};
}

// Fills records from the positions the walk delivers, in the order of the walk. The result and the
// cancelled flag are those of the walk, and after a false the list may be partly filled.
bool UniqueNameCheck::Records(const UniqueNameOptions& options, std::vector<Record>& records, bool& cancelled)
{
    records.clear();
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    NameCompareOptions prepare;
    prepare.bUpper = options.bRegister;
    prepare.bNoSpaces = options.bProbel;
    prepare.bNoPunct = options.bComma;
    prepare.bLatinToCyr = options.bEngToRus;
    // Cyrillic letters, converted to the OEM code page because key.tip is compared as bytes; the
    // Latin letters of the same shape would not match.
    const QByteArray materials = CodePage::toOem(u"С");
    const QByteArray machines = CodePage::toOem(u"Х");
    const TForm1KodNormativa kods(m_form);
    const TForm1Lookups lookups(m_form);
    dbf::Field* kei = nullptr;
    return FirstNameRows::Walk(m_form, QStringLiteral("TSTPR_IND"),
                               QStringLiteral("Проверка уникальности наименований. Ждите..."), cancelled,
                               [&](const PositionKey& key, dbf::Table& positions) {
                                   if (key.tip != materials && key.tip != machines)
                                       return;
                                   // The table is handed over only inside the callback, so the
                                   // field is looked up at the first record that passes the filter
                                   // and then reused. This holds as long as the walk passes the
                                   // same table throughout.
                                   if (!kei)
                                       kei = &positions.FieldByName("KEI");
                                   QByteArray lastKei;
                                   bool found = false;
                                   Record r;
                                   r.kod = kods.MakeKodNormativa(key);
                                   r.naim = lookups.GetPositionNaim(key, lastKei, found);
                                   // Only this copy is altered by the options; naim goes into the
                                   // protocol as it was read.
                                   r.prepared = PrepareNameForCompare(r.naim, prepare);
                                   r.edIzm = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei->AsString());
                                   // Trimmed and lower-cased so that units differing only in case
                                   // or outer blanks count as equal.
                                   r.edIzmKey = r.edIzm.trimmed().toLower();
                                   records.push_back(std::move(r));
                               });
}

// Runs the whole check, from the dialog to the display of the result. With protocols null nothing
// is displayed at the end, but the outcome is the same.
UniqueNameCheck::Outcome UniqueNameCheck::Check(UniqueNameOptionsPort& dialog, Protocols* protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    UniqueNameOptions options = UniqueNameOptions::Read(state.IniFileName);
    if (!dialog.runSravnitNormaName(options))
        return Outcome::NotStarted;
    // Stored only after the dialog was accepted and before the walk, so the choice is kept even if
    // the walk is cancelled.
    options.Write(state.IniFileName);

    QFile protocol(state.ProtocolFile());
    std::vector<Record> records;
    std::vector<std::pair<int, int>> pairs;
    {
        ui::BusyCursor busy;
        // The earlier protocol goes before the walk starts, so its findings cannot be mistaken for
        // those of a run that was cancelled.
        QFile::remove(protocol.fileName());
        QDir().mkpath(QFileInfo(protocol.fileName()).path());
        if (!protocol.open(QIODevice::WriteOnly)) {
            ui::messageBox(QStringLiteral("Не удается создать файл протокола \"%1\": %2")
                               .arg(protocol.fileName(), protocol.errorString()),
                           state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
            return Outcome::Failed;
        }
        bool cancelled = false;
        if (!Records(options, records, cancelled))
            return cancelled ? Outcome::Cancelled : Outcome::Failed;
        pairs = Pairs(records, options.bCompareEdIzm);
        QStringList lines;
        // Raised before use, so the pairs are numbered from 1 in the protocol.
        int k = 0;
        for (const auto& [i, j] : pairs)
            lines << FindingLines(++k, records[size_t(i)], records[size_t(j)]);
        if (!WriteProtocolLines(protocol, lines)) {
            ui::messageBox(QStringLiteral("Не удается записать файл протокола \"%1\": %2")
                               .arg(protocol.fileName(), protocol.errorString()),
                           state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
            return Outcome::Failed;
        }
        // Closing flushes the buffered lines, so the file is complete on disk before it is opened
        // for viewing by name. The end of the block also releases the busy cursor before the
        // result appears.
        protocol.close();
    }
    if (pairs.empty()) {
        if (protocols)
            protocols->ShowProtocolFile();
        return Outcome::Success;
    }
    if (protocols)
        protocols->ViewProtocolFile(protocol.fileName());
    return Outcome::Text;
}
