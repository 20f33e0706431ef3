/*
 * Works out the price of a machine hour from its parts and stores it in the price file, for one
 * machine or for all machines in the chosen regions. The menu command checks the fields, lists the
 * machine keys and runs CalcCenaMashineRayons inside one RunCommand; that calls calc for each key.
 * For each region calc lets m_reader fill m_read, passes the parts to Calc, which only computes,
 * and writes all regions of the machine in one edit of its row. m_written counts the rows posted
 * and decides whether the base counts as changed.
 */
#include "priceimport/TForm1CalcCenaMashine.h"

#include "basefiles/TForm1CenaWriter.h"
#include "collections/Protocols.h"
#include "collections/TForm1Sbornik.h"
#include "core/OpenBase.h"
#include "core/Rounding.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "editor/TAddResursCalc.h"
#include "editor/TAddResursFuel.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PercentSteps.h"
#include "priceimport/ImportDialogPort.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

const QString TForm1CalcCenaMashine::kCaption = QStringLiteral("4.2.1 Рассчитать цены машин");
const QString TForm1CalcCenaMashine::kQuestion = QStringLiteral("Рассчитать цены машин?");
const QString TForm1CalcCenaMashine::kDone = QStringLiteral("Расчет закончен.");
const QString TForm1CalcCenaMashine::kHeading = QStringLiteral("Протокол расчета цен машин.");
// The order must match energies() below: one index k links the field prefix, the energy record,
// Cena::Fuel and Cena::Unpriced. A swap would write the cost of one fuel into the field of
// another.
const std::array<const char*, 5> TForm1CalcCenaMashine::kFuels = {"BENZ", "DT", "ELECT", "AIR", "HYDRA"};

namespace {

using Mashine = PositionRecords::stNormativ::stMashine;
using Energy = Mashine::stEnergy;

std::array<const Energy*, 5> energies(const Mashine& m)
{
    return {&m.BENZ, &m.DT, &m.ELECT, &m.AIR, &m.HYDRA};
}

void warn(const QString& text)
{
    // The cursor is reset first so that the box does not appear under a busy cursor.
    ui::cursor().reset();
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

} // namespace

// The reader is bound to m_read, which is why calc finds the values of the region just read there.
TForm1CalcCenaMashine::TForm1CalcCenaMashine(TForm1& form) : m_form(form), m_reader(form, m_read) {}

// Adds up the price without touching any table; material prices and unit factors come in through
// the two callbacks. Parts that are recalculated are also returned in optional members, and calc
// stores just those, so an amount that was entered by hand stays as it is.
TForm1CalcCenaMashine::Cena TForm1CalcCenaMashine::Calc(long double wage, const Mashine& parts,
                                                        const MaterialPrice& price, const UnitFactor& factor)
{
    Cena c;
    long double nr = parts.NR_X, sp = parts.SP_X;
    // A percentage above the tiny threshold replaces the stored amount by a share of the wage;
    // otherwise the stored amount enters the total and c.NR stays unset. The threshold keeps a
    // rounding remainder from counting as a percentage. SP follows the same rule.
    if (parts.NR_PRC_X > 1e-8L)
        c.NR = nr = TAddResursCalc::GetValueByProcent(wage, parts.NR_PRC_X);
    if (parts.SP_PRC_X > 1e-8L)
        c.SP = sp = TAddResursCalc::GetValueByProcent(wage, parts.SP_PRC_X);
    std::array<long double, 5> fuel{};
    const std::array<const Energy*, 5> e = energies(parts);
    for (size_t k = 0; k < e.size(); ++k) {
        fuel[k] = e[k]->X;
        // Without a resource code there is nothing to price, so the stored cost of this fuel is
        // kept in the total and not rewritten.
        if (e[k]->KOD.isEmpty())
            continue;
        const std::optional<long double> p = price(e[k]->KOD);
        if (!p)
            c.Unpriced.push_back(k);
        // Price times consumption times unit factor, rounded to kopecks before it is summed: 40.5
        // * 3.21 * 1 is 130.005 and gives 130.01. The total thus agrees with the stored parts. A
        // missing price counts as 0, and that 0 also replaces the old cost.
        c.Fuel[k] = fuel[k] = rounding::halfAwayTolerant(p.value_or(0) * e[k]->RASH * factor(e[k]->KOD, e[k]->KEI), 2);
    }
    c.C3 = wage + parts.AMORT_X + parts.RTO_X + parts.ZAMENA_X + parts.SMAZKA_X + parts.ZPB_X;
    for (long double f : fuel)
        c.C3 += f;
    c.C3 += nr + sp;
    return c;
}

QString TForm1CalcCenaMashine::MissingField(const std::vector<RegionState::sRayon>& regions) const
{
    return MissingField(regions, {"C3_X", "C4_X", "NR_X", "SP_X"}, QStringLiteral("Цены машин не рассчитаны."));
}

QString TForm1CalcCenaMashine::MissingField(const std::vector<RegionState::sRayon>& regions,
                                            std::initializer_list<const char*> components, const QString& tail) const
{
    // An empty result means nothing to report, and that includes a price table that is not open;
    // calc makes its own test of the table.
    dbf::Table* t = TForm1Normativ(m_form).PriceTable('x');
    if (!t || !t->Active())
        return {};
    for (const RegionState::sRayon& r : regions) {
        for (const char* component : components) {
            // The search stops at the first missing field. When no field name can be formed for
            // the region, the message shows the bare component instead.
            const QByteArray name = prices::RegionFieldName(r, component);
            if (name.isEmpty() || !t->FindField(QLatin1String(name)))
                return QStringLiteral("В файле цен машин нет поля %1 района %2 (%3).\n%4")
                    .arg(name.isEmpty() ? QString::fromLatin1(component) : QString::fromLatin1(name), r.RAYON.trimmed(),
                         r.Naim.trimmed(), tail);
        }
    }
    return {};
}

std::optional<std::vector<PositionKey>> TForm1CalcCenaMashine::MashineKeys() const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    std::vector<PositionKey> keys;
    WDbfFile::TablePtr positions;
    OpenBase::Options options;
    options.index = QStringLiteral("TSTPR_IND");
    // Uses a table of its own, so the walk does not move the cursor of the positions table on
    // screen. An empty optional means that it could not be opened, which differs from an empty
    // list for a base without machines.
    if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), options))
        return std::nullopt;
    const QList<QByteArray> letter = {CodePage::toOem(u"Х")};
    positions->SetRange(letter, letter);
    const dbf::Field& tip = positions->FieldByName("TIP");
    const dbf::Field& sbor = positions->FieldByName("SBOR");
    const dbf::Field& tabl = positions->FieldByName("TABL");
    const dbf::Field& poz = positions->FieldByName("POZ");
    const dbf::Field& rost = positions->FieldByName("ROST");
    for (positions->First(); !positions->Eof(); positions->Next())
        if (rost.AsString() == state.RowLetterFirst)
            keys.emplace_back(tip.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()),
                              KeyPart3(poz.AsString()));
    return keys;
}

bool TForm1CalcCenaMashine::isTransport(const PositionKey& key)
{
    // The collection types are read on first use and kept in this object, so a run over many
    // machines loads them once.
    if (!m_types)
        m_types = TForm1Sbornik(m_form).SbornicTypes();
    uint8_t type = 0;
    m_types->GetType(TForm1Sbornik::DiapasonCode(key.tip, key.sbor), type);
    return type == kSbornicPerevozka;
}

// Handles one machine in three stages: reads and computes each region, plans all field texts, then
// edits the row once. Transport collections are skipped, and so is a machine without a price row.
// A null protocol means that missing fuel prices are not reported.
void TForm1CalcCenaMashine::calc(const PositionKey& key, const std::vector<RegionState::sRayon>& regions,
                                 QIODevice* protocol, int& lines)
{
    dbf::Table* table = TForm1Normativ(m_form).PriceTable('x');
    if (isTransport(key) || !table || !table->Active())
        return;
    const TAddResursFuel fuels(m_form);
    // The unit factor of a code does not change with the region.
    QHash<QString, long double> factors;
    const UnitFactor factor = [&](const QString& code, const QString& kei) {
        // The line break keeps code and unit apart in the cache key; without it code 12 with unit
        // 3 and code 1 with unit 23 would share an entry.
        const QString k = code + u'\n' + kei;
        auto at = factors.constFind(k);
        if (at == factors.cend())
            at = factors.insert(k, fuels.UnitFactor(code, CodePage::toOem(kei)));
        return *at;
    };
    const MaterialPrice price = [&](const QString& code) { return fuels.FindMaterialPrice(code); };
    std::vector<std::optional<Cena>> cenas(regions.size());
    std::array<QString, 5> codes;
    m_reader.ReadNormativRayons(key, TForm1Normativ::Depth::Full, regions, [&](size_t i, int result) {
        // A region that was not read leaves its entry in cenas empty, and the writing loop passes
        // over it, so its stored prices stay.
        if (result != 1)
            return;
        // The price lookup takes no region argument, so the region being read is made the current
        // one while Calc runs. The result is computed inside the callback because m_read is filled
        // anew for the next region.
        const prices::CurRayonScope scope(m_form, regions[i]);
        const std::array<const Energy*, 5> e = energies(m_read.Normativ.Mashine);
        for (size_t k = 0; k < e.size(); ++k)
            codes[k] = e[k]->KOD;
        cenas[i] = Calc(m_read.Values[7], m_read.Normativ.Mashine, price, factor);
    });
    // The row is sought after the reads and price lookups, so none of them can move the cursor
    // away between this search and the edit.
    if (!table->FindKey({UpperLetter(key.tip), key.sbor, key.tabl, key.poz}))
        return;

    // Every field planned before the row is touched.
    const TForm1CenaWriter writer(m_form);
    std::vector<std::pair<dbf::Field*, QByteArray>> items;
    // Turns a value into the bytes of its field. A fuel cost whose field the region lacks is left
    // out, as MissingField does not check those fields; the total, NR and SP are required.
    auto plan = [&](const RegionState::sRayon& r, QByteArrayView component, long double value, bool required) {
        const QByteArray name = prices::RegionFieldName(r, component);
        dbf::Field* f = name.isEmpty() ? nullptr : table->FindField(QLatin1String(name));
        if (!f && !required)
            return;
        dbf::Field& field = f ? *f : table->FieldByName(QLatin1String(name.isEmpty() ? component : name));
        items.emplace_back(&field, writer.PackedNumber(field, value));
    };
    QString kod;
    for (size_t i = 0; i < regions.size(); ++i) {
        if (!cenas[i])
            continue;
        const Cena& c = *cenas[i];
        const RegionState::sRayon& r = regions[i];
        plan(r, "C3_X", c.C3, true);
        if (c.NR)
            plan(r, "NR_X", *c.NR, true);
        if (c.SP)
            plan(r, "SP_X", *c.SP, true);
        for (size_t k = 0; k < kFuels.size(); ++k)
            if (c.Fuel[k])
                plan(r, QByteArray(kFuels[k]) + "_X", *c.Fuel[k], false);
        if (!protocol)
            continue;
        for (size_t k : c.Unpriced) {
            // The display code is built only when a first line needs it and is reused for the
            // other regions of this machine.
            if (kod.isEmpty())
                kod = TForm1KodNormativa(m_form).MakeKodNormativa(key);
            // The running number is put in first, then the texts in one call, so a percent sign
            // inside a text is not taken for a placeholder. lines belongs to the caller, so the
            // numbering goes on across machines.
            const QString line = QStringLiteral("%1: %2, район %3: нет цены ресурса %4 (%5_KOD), стоимость принята 0.")
                                     .arg(++lines)
                                     .arg(kod, r.RAYON.trimmed(), codes[k], QString::fromLatin1(kFuels[k]));
            protocol->write(CodePage::toAnsi(line) + "\r\n");
        }
    }
    // With nothing planned the row is not opened for editing, and m_written does not count it.
    if (items.empty())
        return;
    table->Edit();
    try {
        for (const auto& [field, bytes] : items)
            field->SetAsString(bytes);
        table->Post();
        ++m_written;
    } catch (...) {
        // Post may have closed the edit before throwing, so the state is checked before Cancel;
        // the exception then goes on and fails the command.
        if (table->State() != dbf::DataSetState::Browse && table->State() != dbf::DataSetState::Inactive)
            table->Cancel();
        throw;
    }
}

void TForm1CalcCenaMashine::CalcCenaMashine(const PositionKey& key)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    // Recalculates in the current region only and without a protocol, so a fuel without a price is
    // counted as 0 with no message.
    CalcCenaMashine(key, {regions.CurRayon});
}

void TForm1CalcCenaMashine::CalcCenaMashine(const PositionKey& key, const std::vector<RegionState::sRayon>& regions)
{
    int lines = 0;
    calc(key, regions, nullptr, lines);
}

bool TForm1CalcCenaMashine::CalcCenaMashineRayons(const std::vector<PositionKey>& keys,
                                                  const std::vector<RegionState::sRayon>& regions,
                                                  ui::Feedback& feedback, QIODevice* protocol, int& lines)
{
    // The count starts again with each run, since the menu command reads it afterwards to decide
    // about ChangeCount.
    m_written = 0;
    const qint64 m = qint64(keys.size());
    feedback.setRange(m);
    ui::PercentSteps steps(feedback, m);
    for (qint64 k = 0; k < m; ++k) {
        // A false answer stops the run between two machines, so no row is left half written; the
        // rows already posted remain.
        if (!steps.at(k))
            return false;
        calc(keys[size_t(k)], regions, protocol, lines);
    }
    feedback.setValue(m);
    return true;
}

int TForm1CalcCenaMashine::CalcCenaMashineItem1Click(ImportDialogPort& dialogs, Protocols& protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    if (!state.Base.HasFolders())
        return -1;
    std::vector<RegionState::sRayon> regions;
    const bool accepted = dialogs.runSelectRayonsDialog(state.Install.PathNB, regions);
    // No region ends the command. One region is enough even when the dialog was not accepted,
    // while two or more need acceptance.
    if (regions.empty() || (regions.size() > 1 && !accepted))
        return -1;
    if (ui::messageBox(kQuestion, ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                       true) != ui::MsgResult::Yes)
        return -1;
    // Checked before the protocol is created and before any row is written, so a missing required
    // field stops the command instead of breaking it off midway.
    if (const QString missing = MissingField(regions); !missing.isEmpty()) {
        warn(missing);
        return -1;
    }
    const std::optional<std::vector<PositionKey>> keys = MashineKeys();
    if (!keys)
        return -1;

    const QString path = state.ProtocolFile();
    QDir().mkpath(QFileInfo(path).path());
    QFile protocol(path);
    if (!protocol.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        warn(QStringLiteral("Ошибка при создании файла: ") + QDir::toNativeSeparators(path));
        return -1;
    }
    protocol.write(CodePage::toAnsi(kHeading) + "\r\n");

    int lines = 0;
    // The two flags tell different ends apart: done is false when the command failed, finished is
    // false when the run was stopped early. A stopped run still returns the rows it wrote, but
    // shows no closing box and no protocol.
    bool finished = false;
    bool done = false;
    {
        ui::BusyCursor busy;
        // The progress display is destroyed at the end of this block, before the closing box
        // appears.
        std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(kCaption);
        done = RunCommand(f, kCaption,
                          [&] { finished = CalcCenaMashineRayons(*keys, regions, *feedback, &protocol, lines); });
    }
    protocol.close();
    if (!done)
        return -1;
    // Comes before the test of finished, so that the rows of a stopped run also mark the base as
    // changed, by one step however many rows there were.
    if (m_written > 0)
        ++state.ChangeCount;
    if (!finished)
        return m_written;
    ui::messageBox(kDone, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    if (lines > 0)
        protocols.ViewProtocolFile(path);
    return m_written;
}
