/*
 * Looks for resources without a C1 price in the resource parts of rates, either in the current
 * region or across several chosen ones. CheckResCenaC1 asks for the options and the scope,
 * collects the rates, and passes them to one of two runs that share walk. A run first empties the
 * caches it uses, because their answers hold for one set of options and prices. Base types that
 * byLines accepts are read line by line through a cursor with answers kept per slot; the others go
 * through a full read into the shared position state.
 */
#include "pricechecks/ResCenaC1Check.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "checks/CheckProtocol.h"
#include "checks/KeptRecord.h"
#include "checks/ResursPartCursor.h"
#include "collections/Protocols.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"

#include <algorithm>
#include <memory>

namespace {

const QString kCheckResursSection = QStringLiteral("CheckResurs");

// The keys in the dialog's order with their members.
struct CheckResursKey {
    const char* name;
    // A pointer to the member lets the one table below drive both Read and Write.
    bool CheckResursOptions::*member;
};
// An option missing from this table would be neither read from the ini file nor saved to it.
constexpr CheckResursKey kCheckResursKeys[] = {{"CheckMaterials", &CheckResursOptions::Materials},
                                               {"CheckMaterialsCxxx_9xxx", &CheckResursOptions::MaterialsCxxx_9xxx},
                                               {"CheckMech", &CheckResursOptions::Mech},
                                               {"CheckZatTruda", &CheckResursOptions::ZatTruda},
                                               {"NoUseOtkrRes", &CheckResursOptions::NoUseOtkrRes},
                                               {"TekSbornik", &CheckResursOptions::TekSbornik},
                                               {"NoUsedKorzina", &CheckResursOptions::NoUsedKorzina},
                                               {"NoUsedZayavka", &CheckResursOptions::NoUsedZayavka}};

bool isTekSbornik(const CheckResursKey& key)
{
    return key.member == &CheckResursOptions::TekSbornik;
}

// The rates of the walk read from a handle on o_poz.dbf standing in a range.
void collectRates(dbf::Table& t, const QByteArray& firstRow, std::vector<ResCenaC1Check::Rate>& rates)
{
    dbf::Field& tip = t.FieldByName("TIP");
    dbf::Field& sbor = t.FieldByName("SBOR");
    dbf::Field& tabl = t.FieldByName("TABL");
    dbf::Field& poz = t.FieldByName("POZ");
    dbf::Field& rost = t.FieldByName("ROST");
    // The field may be absent; the status is then empty, and the options that leave out rates by
    // status exclude nothing.
    dbf::Field* status = t.FindField("STATUS");
    for (t.First(); !t.Eof(); t.Next())
        if (rost.Bytes() == QByteArrayView(firstRow))
            rates.push_back({PositionKey(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), poz.Bytes()),
                             status ? status->Bytes().toByteArray() : QByteArray()});
}

} // namespace

// Without variant1 the TekSbornik key is not read, and the member is cleared whatever its default,
// since the scope then comes from the chosen nodes.
CheckResursOptions CheckResursOptions::Read(const QString& iniFile, bool variant1)
{
    CheckResursOptions o;
    WIniFile ini;
    for (const CheckResursKey& key : kCheckResursKeys)
        if (variant1 || !isTekSbornik(key))
            ini.ReadBool(iniFile, kCheckResursSection, QString::fromLatin1(key.name), o.*key.member);
    if (!variant1)
        o.TekSbornik = false;
    return o;
}

// Leaving TekSbornik out here keeps the value saved by a variant 1 run from being overwritten by a
// run over nodes.
void CheckResursOptions::Write(const QString& iniFile, bool variant1) const
{
    WIniFile ini;
    for (const CheckResursKey& key : kCheckResursKeys)
        if (variant1 || !isTekSbornik(key))
            ini.WriteBool(iniFile, kCheckResursSection, QString::fromLatin1(key.name), this->*key.member);
}

// Decides whether a resource takes part in the check. Every test is an exclusion, so a code that
// none of them catches counts, and an empty code does not.
bool CheckResursOptions::Counts(const QString& code, const QString& baseType) const
{
    if (code.isEmpty())
        return false;
    const bool material = WResurs::IsMaterial(code) || WResurs::IsKodP(code);
    // The first three groups depend on their options; codes that IsKodN accepts are left out
    // whatever the options say.
    if ((!Materials && material) || (!ZatTruda && WResurs::IsTrud(code)) || (!Mech && WResurs::IsMashina(code)) ||
        WResurs::IsKodN(code))
        return false;
    // Left out under all options. The dash belongs to the prefix, so "С999-0001" is caught here
    // and "С9991-0001" is not.
    if (code == u"З1000-0001" || code.startsWith(u"С999-") || code.startsWith(u"с999-"))
        return false;
    // The base type matters to this test alone, and resources other than materials pass it by.
    if (material && MaterialsCxxx_9xxx && (WResurs::IsGesnMaterial9(code, baseType) || WResurs::IsMaterialGroup(code)))
        return false;
    if (NoUseOtkrRes && WResurs::StartsWithLowerRus(code))
        return false;
    // The comparison heeds case, so the capital and the small letter are listed separately.
    for (const char16_t* prefix : {u"С1.99-", u"с1.99-", u"Х2.99-", u"х2.99-"})
        if (code.startsWith(QStringView(prefix)))
            return false;
    return true;
}

// Rates come in the order of the TSTPR_IND index, so no sort follows as it does in NodeRates.
bool ResCenaC1Check::TableRates(bool tekSbornik, std::vector<Rate>& rates) const
{
    const SbornikState& sbornik = PartOf<SbornikState>(m_form);
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    WDbfFile files;
    WDbfFile::TablePtr t;
    if (!files.Open(t, state.Base.File(schema::TableId::OPoz).str(), 1))
        return false;
    try {
        t->SetIndexName(QStringLiteral("TSTPR_IND"));
        // The range holds the current collection's type and number, which covers all its tables
        // and positions. Without the option no range is set and the whole table is walked.
        if (tekSbornik) {
            const QList<QByteArray> collection{sbornik.CurSbornik.TIP, sbornik.CurSbornik.SBOR};
            t->SetRange(collection, collection);
        }
        collectRates(*t, state.RowLetterFirst, rates);
    } catch (const dbf::DbfError& e) {
        ui::messageBox(e.what(), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        return false;
    }
    return true;
}

bool ResCenaC1Check::NodeRates(const std::vector<QByteArray>& nodes, std::vector<Rate>& rates) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    WDbfFile files;
    WDbfFile::TablePtr t;
    if (!files.Open(t, state.Base.File(schema::TableId::OPoz).str(), 1))
        return false;
    for (const QByteArray& node : nodes) {
        // A node whose rows cannot be read gets its box; the next goes on.
        try {
            t->SetIndexName(QStringLiteral("DEDR_IND"));
            // The row letter is part of the range, so the later rows of long names are not even
            // visited.
            const QList<QByteArray> range{node, state.RowLetterFirst};
            t->SetRange(range, range);
            const size_t from = rates.size();
            collectRates(*t, state.RowLetterFirst, rates);
            // Sorts the rows of this node and no others, so the nodes keep the order in which they
            // were selected.
            std::sort(rates.begin() + qsizetype(from), rates.end(),
                      [](const Rate& a, const Rate& b) { return a.key.Stored() < b.key.Stored(); });
        } catch (const dbf::DbfError& e) {
            ui::messageBox(e.what(), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        }
    }
    return true;
}

// Gives the code of a rate that is to be examined, or an empty string for one to pass over; both
// checks take the empty answer as no finding. The type is tested first, so no code is built for a
// rate that fails it.
QString ResCenaC1Check::examined(const Rate& rate, const CheckResursOptions& options) const
{
    if (!WResurs::IsKodGroupE(CodePage::fromOem(rate.key.tip)))
        return {};
    const QString code = TForm1KodNormativa(m_form).MakeKodNormativa(rate.key);
    if (code.isEmpty())
        return {};
    const QString status = CodePage::fromOem(rate.status).trimmed();
    // A status excludes a rate when its own option is on: "К" goes with NoUsedKorzina and "З" with
    // NoUsedZayavka.
    if ((options.NoUsedKorzina && status == u"К") || (options.NoUsedZayavka && status == u"З"))
        return {};
    return code;
}

// Checks one rate in the current region and answers true when it has no finding or is not
// examined. The cursor's lines are tried first where byLines allows; otherwise, or for an enlarged
// rate with special rows, the full pricing read decides.
bool ResCenaC1Check::CheckResCenaC1Norma(const Rate& rate, const CheckResursOptions& options, CheckProtocol* protocol)
{
    ChecksState& checks = PartOf<ChecksState>(m_form);
    PositionState& position = PartOf<PositionState>(m_form);
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    const QString code = examined(rate, options);
    if (code.isEmpty())
        return true;
    bool clean = true;
    // A finding enters list 1 even without a protocol. That is the list walk clears before a run
    // and the grid shows after it.
    const auto report = [&](const QString& resurs) {
        clean = false;
        const QString line = QStringLiteral("У расценки %1 ресурс %2 не имеет цены С1.").arg(code, resurs);
        if (protocol)
            protocol->Line(line);
        ChecksState::vFind& entry = ChecksState::AddVFind(checks.FindLists[1]);
        entry.Text[0] = resurs;
        entry.Text[1] = code;
        entry.Text[2] = line;
    };
    if (byLines()) {
        // Made at the first rate that needs it and kept for the following ones; the run's start
        // drops it.
        if (!m_lines)
            m_lines = std::make_unique<ResursPartCursor>(f);
        const std::vector<ResursPartLine>& lines = m_lines->Lines(rate.key, false);
        // An enlarged rate prices its special rows from its own fields.
        const auto special = [](const ResursPartLine& line) {
            // Lowered first, so one spelling of each code matches both cases of its letter.
            const QString kod = line.codes->kod.toLower();
            return kod == u"с900-0001" || kod == u"с900-0002" || kod == u"х90-0001";
        };
        // A single special line sends the whole rate to the full read below. Nothing has been
        // reported by then, so no resource is listed twice.
        if (!WResurs::IsKodU(code) || std::none_of(lines.begin(), lines.end(), special)) {
            for (const ResursPartLine& line : lines)
                if (lineUnpriced(line, options))
                    report(line.codes->kod);
            return clean;
        }
    }
    // The read leaves its rows in position.ResursRows2, so the loop must follow it directly.
    // m_reads goes along from rate to rate and is cleared when a run begins.
    TForm1ResursParty(f).ReadResursPartyPricing(rate.key, nullptr, &m_reads);
    // Written as not greater than zero, so a zero and a negative price are both findings.
    for (const PositionRecords::RV& row : position.ResursRows2)
        if (options.Counts(row.Kod, state.Install.TipNB) && !(row.Cena1 > 0))
            report(row.Kod);
    return clean;
}

bool ResCenaC1Check::byLines() const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString& type = state.Install.TipNB;
    return !WNormBaseInfo::IsBase4(type) && !WNormBaseInfo::IsMtsn(type);
}

// Tells whether a line's resource counts and has no price. The answer is kept by slot: -1 not
// asked yet, 0 nothing to report, 1 unpriced. It depends on the options and the current region, so
// it must not outlive a run.
bool ResCenaC1Check::lineUnpriced(const ResursPartLine& line, const CheckResursOptions& options)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    int8_t* known = nullptr;
    if (line.slot != ResursPartCursor::kNotKept) {
        // Slots appear in any order: slot 5 met first grows the list to six entries, all -1 until
        // asked.
        if (line.slot >= m_slotUnpriced.size())
            m_slotUnpriced.resize(size_t(line.slot) + 1, -1);
        // The pointer stays valid down to the store below, because the list is not resized in
        // between.
        known = &m_slotUnpriced[line.slot];
        if (*known >= 0)
            return *known == 1;
    }
    const ResursPartCursor::Codes& c = *line.codes;
    bool unpriced = false;
    if (options.Counts(c.kod, state.Install.TipNB)) {
        // The price the resource part's read gives the row: the first price
        // of the current region, none (-1) when the resource has no row.
        m_price.Values[6] = -1;
        // The table and position parts are brought to their three-byte key form before the search.
        // If the read sets no price, the -1 put in beforehand remains and the resource is
        // unpriced.
        TForm1Normativ(m_form, m_price).ReadCena(PositionKey(c.tip, c.sbor, KeyPart3(c.tabl), KeyPart3(c.poz)));
        unpriced = !(m_price.Values[6] > 0);
    }
    // A resource that does not count is stored as 0 too, so later lines with the same slot skip
    // both the options and the price read.
    if (known)
        *known = unpriced ? 1 : 0;
    return unpriced;
}

// Checks one rate over the chosen regions, reporting for each resource the regions that lack its
// price. A rate that is not examined answers true.
bool ResCenaC1Check::CheckC1ForRayons(const Rate& rate, const CheckResursOptions& options,
                                      std::span<const RegionState::sRayon> regions, CheckProtocol& protocol)
{
    PositionState& position = PartOf<PositionState>(m_form);
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    const QString code = examined(rate, options);
    if (code.isEmpty())
        return true;
    QStringList codes;
    for (const RegionState::sRayon& r : regions)
        codes << r.RAYON.trimmed();
    // The kept answers are lists of region names for one choice of regions, so another choice, or
    // the same in another order, empties them. Within a run the list stays the same and the caches
    // fill up.
    if (codes != m_unpricedRegions) {
        m_unpriced.clear();
        m_slotRegions.clear();
        m_slotRegionsAt.clear();
        m_unpricedRegions = codes;
    }
    PositionRecords::stNormativRead read;
    TForm1Normativ reader(f, read);
    // Asks for one resource in all regions at once and returns the names of those where it is not
    // found or its price is not above zero.
    const auto regionsWithout = [&](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                    const QByteArray& poz) {
        QStringList unpriced;
        reader.ReadNormativRayons(PositionKey(tip, sbor, tabl, poz), TForm1Normativ::Depth::Prices, regions,
                                  [&](size_t i, int found) {
                                      if (!found || !(read.Values[6] > 0))
                                          unpriced << regions[i].RAYON.trimmed();
                                  });
        return unpriced;
    };
    bool clean = true;
    // Only a price some regions have and others lack is a finding: one
    // missing everywhere (or one region alone) compares nothing.
    const auto report = [&](const QString& kod, const QStringList& unpriced) {
        // With three regions chosen, one or two without a price give a line; none or three do not.
        // With a single region the list is either empty or full, so nothing is reported.
        if (unpriced.isEmpty() || unpriced.size() >= qsizetype(regions.size()))
            return;
        clean = false;
        QString line = QStringLiteral("Расценка %1: ресурс %2 не имеет цены С1 для района(ов):").arg(code, kod);
        for (const QString& r : unpriced)
            line += u' ' + r;
        protocol.Line(line + u'.');
    };
    // Keeps the answer by the resource's key, so a resource shared by many rates is read from the
    // price file once. The result refers into the cache and must be used before the next insert,
    // as report does.
    const auto byKey = [&](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                           const QByteArray& poz) -> const QStringList& {
        const QByteArray resurs = tip + sbor + tabl + poz;
        auto kept = m_unpriced.constFind(resurs);
        if (kept == m_unpriced.cend())
            kept = m_unpriced.insert(resurs, regionsWithout(tip, sbor, tabl, poz));
        return *kept;
    };
    if (byLines()) {
        // The lines with a display code are the rows that can count; each
        // slot's regions are asked once a run.
        if (!m_lines)
            m_lines = std::make_unique<ResursPartCursor>(f);
        // A slot that does not count is told so once a walk (its options
        // hold for the walk), so its codes are not read again.
        for (const ResursPartLine& line : m_lines->Lines(rate.key, false)) {
            const ResursPartCursor::Codes& c = *line.codes;
            if (line.slot == ResursPartCursor::kNotKept) {
                if (options.Counts(c.kod, state.Install.TipNB))
                    report(c.kod, byKey(c.tip, c.sbor, c.tabl, c.poz));
                continue;
            }
            // m_slotRegionsAt leads from a slot to its place in m_slotRegions, or holds one of the
            // two marks. If slot 7 is asked first and slot 3 next, they get places 0 and 1.
            if (line.slot >= m_slotRegionsAt.size())
                m_slotRegionsAt.resize(size_t(line.slot) + 1, kSlotNotAsked);
            int32_t& at = m_slotRegionsAt[line.slot];
            if (at == kSlotNotCounted)
                continue;
            if (at == kSlotNotAsked) {
                if (!options.Counts(c.kod, state.Install.TipNB)) {
                    at = kSlotNotCounted;
                    continue;
                }
                // Taken before the push, the size is the index of the entry about to be added.
                at = int32_t(m_slotRegions.size());
                m_slotRegions.push_back(regionsWithout(c.tip, c.sbor, c.tabl, c.poz));
            }
            report(c.kod, m_slotRegions[size_t(at)]);
        }
        return clean;
    }
    TForm1ResursParty(f).ReadResursParty(rate.key, true, false, false);
    // Copied out of the shared position state, so the price reads made during the loop cannot
    // change the rows under it.
    const std::vector<PositionRecords::RV> rows = position.ResursRows2;
    for (const PositionRecords::RV& row : rows)
        if (options.Counts(row.Kod, state.Install.TipNB))
            report(row.Kod, byKey(row.TIP, row.SBOR, row.TABL, row.POZ));
    return clean;
}

// The frame of both runs: opens the protocol, calls step for each rate in order and turns the
// result into an outcome. With grid on, findings list 1 is prepared as well, and a run with
// findings ends as Grid instead of Text.
template <typename Step>
ResCenaC1Check::Outcome ResCenaC1Check::walk(const QString& heading, const std::vector<Rate>& rates, bool grid,
                                             Step&& step)
{
    ChecksState& checks = PartOf<ChecksState>(m_form);
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    ui::BusyCursor busy;
    CheckProtocol protocol(state.ProtocolFile());
    // Opened before the findings list is cleared, so a protocol that cannot be made leaves the
    // previous findings in place.
    if (!protocol.OpenBare(heading)) {
        protocol.ShowCannotCreate(state.ProgramTitle);
        return Outcome::Failed;
    }
    if (grid) {
        checks.FindLists[1].Items.clear();
        checks.FindLists[1].Flag = false;
        checks.FindLists[1].Caption = heading;
    }
    const KeptRecord kept(f);
    const qint64 count = qint64(rates.size());
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString(), true);
    progress->setRange(count);
    progress->setValue(0);
    ui::PercentPoll poll(*progress, count);
    for (qint64 i = 0; i < count; ++i) {
        // A cancel still closes the protocol, and the findings written up to then stay in it.
        if (!poll.Continue(i)) {
            protocol.Close();
            return Outcome::Cancelled;
        }
        step(rates[size_t(i)], protocol);
    }
    protocol.Close();
    // The outcome rests on the protocol alone, because the answers of the steps are dropped. A
    // finding that is not written to the protocol would pass as success.
    if (protocol.Clean())
        return Outcome::Success;
    return grid ? Outcome::Grid : Outcome::Text;
}

ResCenaC1Check::Outcome ResCenaC1Check::CheckResCenaC1SingleRayonTable(const std::vector<Rate>& rates,
                                                                       const CheckResursOptions& options)
{
    // Prices may have been edited and options changed since the last run, so everything remembered
    // from it is dropped before the walk.
    m_reads.Clear();
    m_lines.reset();
    m_slotUnpriced.clear();
    return walk(kHeading, rates, true,
                [&](const Rate& rate, CheckProtocol& protocol) { CheckResCenaC1Norma(rate, options, &protocol); });
}

ResCenaC1Check::Outcome ResCenaC1Check::ProtocolC1ForRayons(const std::vector<Rate>& rates,
                                                            const CheckResursOptions& options,
                                                            std::span<const RegionState::sRayon> regions)
{
    // Cleared even when the same regions are chosen again, as the comparison of region lists in
    // CheckC1ForRayons would then keep old prices.
    m_unpriced.clear();
    m_slotRegions.clear();
    m_slotRegionsAt.clear();
    m_unpricedRegions.clear();
    m_lines.reset();
    return walk(kRayonsHeading, rates, false,
                [&](const Rate& rate, CheckProtocol& protocol) { CheckC1ForRayons(rate, options, regions, protocol); });
}

// The whole command: options, regions, nodes, rates, the run, then its result on screen. Backing
// out of a dialog or having no nodes ends it as NotStarted, before any rate is read.
ResCenaC1Check::Outcome ResCenaC1Check::CheckResCenaC1(bool severalRegions, ResCenaC1DialogPort& dialogs, bool useNodes,
                                                       const std::function<std::vector<QByteArray>()>& selectedNodes,
                                                       Protocols* protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const bool variant1 = !useNodes;
    CheckResursOptions options = CheckResursOptions::Read(state.IniFileName, variant1);
    if (!dialogs.runResCenaC1Options(options, variant1))
        return Outcome::NotStarted;
    // The dialog had the options in its hands, so the member is cleared again after it.
    if (!variant1)
        options.TekSbornik = false;
    // Saved as soon as the dialog is confirmed, so the new settings stay even if the choice of
    // regions is then cancelled.
    options.Write(state.IniFileName, variant1);

    std::vector<RegionState::sRayon> regions;
    if (severalRegions) {
        regions = dialogs.runSelectRayons();
        if (regions.empty())
            return Outcome::NotStarted;
    }
    // The selection is asked for after the dialogs, and just when the scope is made of nodes.
    const std::vector<QByteArray> nodes = useNodes ? selectedNodes() : std::vector<QByteArray>();
    // The contents refused the selection (and said why).
    if (useNodes && nodes.empty())
        return Outcome::NotStarted;
    std::vector<Rate> rates;
    if (!(useNodes ? NodeRates(nodes, rates) : TableRates(options.TekSbornik, rates)))
        return Outcome::Failed;
    const Outcome outcome =
        severalRegions ? ProtocolC1ForRayons(rates, options, regions) : CheckResCenaC1SingleRayonTable(rates, options);
    // Without a viewer the outcome is still returned, but nothing is shown. Cancelled and Failed
    // open no view here either way.
    if (protocols) {
        if (outcome == Outcome::Success)
            protocols->ShowProtocolFile();
        else if (outcome == Outcome::Grid)
            protocols->ViewProtocolInGrid(1);
        else if (outcome == Outcome::Text)
            protocols->ViewProtocolFile(state.ProtocolFile());
    }
    return outcome;
}
