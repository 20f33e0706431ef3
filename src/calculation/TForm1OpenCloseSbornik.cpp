#include "calculation/TForm1OpenCloseSbornik.h"

#include "basefiles/TForm1Normativ.h"
#include "calculation/FileHold.h"
#include "calculation/PricingWorkers.h"
#include "calculation/TForm1Pricing.h"
#include "calculation/TForm1UchetResurs.h"
#include "calculation/TableBookmarkScope.h"
#include "collections/Protocols.h"
#include "collections/TForm1Sbornik.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/TypedNumber.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CalcState.h"
#include "ground/ChecksState.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"
#include "undo/RunCommand.h"

#include <QFile>
#include <QLocale>

#include <atomic>
#include <deque>
#include <exception>
#include <optional>

#include <memory>
#include <set>
#include <utility>

const QString TForm1OpenCloseSbornik::kCloseStep = QStringLiteral("Закрыть сборник");
const QString TForm1OpenCloseSbornik::kOpenStep = QStringLiteral("Открыть сборники");

// Named: the unity build joins this file with others that have helpers of
// the same names.
namespace open_close_sbornik {

const QString kMtsnUkrup = QStringLiteral("MTSN_Ukrup");
const QString kGesnUkrup = QStringLiteral("GESN_Ukrup");

PositionKey keyOf(dbf::Table& t)
{
    return {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(), t.FieldByName("TABL").AsString(),
            t.FieldByName("POZ").AsString()};
}

// The type letter of a stored key in Windows text, upper case.
QString letterOf(const PositionKey& key)
{
    return CodePage::fromOem(key.tip.left(1)).toUpper();
}

// Puts the current collection record back when the command ends.
class SbornikScope {
public:
    explicit SbornikScope(SbornikState& sbornik) : m_sbornik(sbornik), m_saved(sbornik.CurSbornik) {}
    ~SbornikScope() { m_sbornik.CurSbornik = m_saved; }
    SbornikScope(const SbornikScope&) = delete;
    SbornikScope& operator=(const SbornikScope&) = delete;

private:
    SbornikState& m_sbornik;
    SbornikState::tSbornik m_saved;
};

QString endText(int scope, bool closing)
{
    if (scope == 1)
        return closing ? QStringLiteral("Закрытие сборников завершено.")
                       : QStringLiteral("Открытие сборников завершено.");
    if (scope == 2)
        return closing ? QStringLiteral("Закрытие текущей расценки завершено.")
                       : QStringLiteral("Открытие текущей расценки завершено.");
    return closing ? QStringLiteral("Закрытие текущего сборника завершено.")
                   : QStringLiteral("Открытие текущего сборника завершено.");
}

// Whether a region of the table is priced in the mode: current-price
// regions in current-price mode, base-price regions otherwise.
bool skipRegion(const RegionState::sRayon& region, bool tekMode)
{
    return region.RAYON_BASE.trimmed().isEmpty() == tekMode;
}

// C1 of the resources for the marks: each resource's row read once a run
// for every base-price region, through the run's cache of the lines' prices
// or, for what it does not keep, the region reader; the marks check such a
// resource once a run. A resource that is a rate of the run (whose prices
// the run may write) is read each time, from the rate's own reads when they
// hold it.
class C1Cache {
public:
    // priced: the regions the rates are read in (their base regions after them).
    C1Cache(TForm1& form, LinePriceCache& lines, std::span<const RegionState::sRayon> priced)
        : m_form(form), m_lines(lines)
    {
        RegionState& regions = PartOf<RegionState>(form);
        for (const RegionState::sRayon& region : regions.RayonList)
            if (region.RAYON_BASE.trimmed().isEmpty()) {
                m_regions.push_back(region);
                m_lineAt.push_back(lines.IndexOf(region));
                const auto at = std::find_if(priced.begin(), priced.end(),
                                             [&](const RegionState::sRayon& r) { return r.RAYON == region.RAYON; });
                m_readAt.push_back(at == priced.end() ? -1 : int(at - priced.begin()));
            }
        m_allLines = std::find(m_lineAt.begin(), m_lineAt.end(), -1) == m_lineAt.end();
        m_allRead = std::find(m_readAt.begin(), m_readAt.end(), -1) == m_readAt.end();
    }

    // The rate about to be marked, as the run read it (none: read apart).
    // Its lines' prices are what a read now gives: a rate that prices a rate
    // of the run is read in its turn.
    void ForRate(const PricingRegions* rate)
    {
        m_rate = m_allRead ? rate : nullptr;
        m_rowKeys.clear();
        m_rowKeysMade = false;
        m_cursor = 0;
    }

    // Valid until the next call.
    const std::vector<long double>& operator()(const PositionKey& resurs, const SlotKey& key,
                                               std::span<const RegionState::sRayon> regions)
    {
        if (!sameRegions(regions))
            return m_read = TForm1UchetResurs::ReadC1Rayons(m_form, resurs, regions);
        if (m_lines.Fresh(key)) {
            if (const std::optional<size_t> row = rateRow(key)) {
                m_read.resize(regions.size());
                for (size_t i = 0; i < m_read.size(); ++i)
                    m_read[i] = m_rate->FoundC1(*row, size_t(m_readAt[i])).value_or(-1);
                return m_read;
            }
            return m_read = TForm1UchetResurs::ReadC1Rayons(m_form, resurs, regions);
        }
        const LinePriceCache::Reads* lines = m_allLines ? m_lines.Find(key, [&resurs] { return resurs; }) : nullptr;
        if (!lines)
            return m_read = TForm1UchetResurs::ReadC1Rayons(m_form, resurs, m_regions);
        m_read.resize(regions.size());
        for (size_t i = 0; i < m_read.size(); ++i) {
            const LinePriceCache::Read& r = (*lines)[size_t(m_lineAt[i])];
            m_read[i] = r.found ? r.values[0] : -1;
        }
        return m_read;
    }
    // Whether the answer for a resource stays the same for the run: the
    // run does not write it.
    bool Stable(const SlotKey& key) const { return !m_lines.Fresh(key); }

private:
    // The rate's row of a resource the run writes, when its reads hold it:
    // rows are asked in their order, so the search goes on from the last
    // row found.
    std::optional<size_t> rateRow(const SlotKey& key)
    {
        // Found when first asked: the marks seldom check a rate of the run.
        if (!m_rowKeysMade && m_rate) {
            m_rowKeysMade = true;
            for (size_t j = 0; j < m_rate->RowCount(); ++j)
                if (const SlotKey row = m_rate->RowKey(j); m_lines.Fresh(row))
                    m_rowKeys.emplace_back(row, j);
        }
        const size_t n = m_rowKeys.size();
        for (size_t k = 0; k < n; ++k) {
            const size_t at = (m_cursor + k) % n;
            if (m_rowKeys[at].first == key) {
                m_cursor = at + 1;
                if (const size_t j = m_rowKeys[at].second; m_rate->FoundC1(j, 0))
                    return j;
                break;
            }
        }
        return std::nullopt;
    }
    bool sameRegions(std::span<const RegionState::sRayon> regions)
    {
        if (regions.data() == m_same && regions.size() == m_regions.size())
            return true;
        if (regions.size() != m_regions.size())
            return false;
        for (size_t i = 0; i < regions.size(); ++i)
            if (regions[i].RAYON != m_regions[i].RAYON)
                return false;
        m_same = regions.data();
        return true;
    }

    TForm1& m_form;
    LinePriceCache& m_lines;
    std::vector<RegionState::sRayon> m_regions;
    std::vector<int> m_lineAt; // a region's place among the lines' regions
    std::vector<int> m_readAt; // a region's place among the rates' reads
    bool m_allLines = false;
    bool m_allRead = false;
    std::vector<long double> m_read; // the last answer
    const PricingRegions* m_rate = nullptr;
    std::vector<std::pair<SlotKey, size_t>> m_rowKeys; // the rate's rows of resources the run writes
    bool m_rowKeysMade = false;
    size_t m_cursor = 0;
    const RegionState::sRayon* m_same = nullptr; // the list last found the same
};

// The fast run's rates: read ahead on the window thread, priced on the
// workers, handed out in scope order. A rate that prices as a resource a
// rate of the run coming before it is read only once that rate is written,
// and a rate that comes twice, or one whose reads threw in a region, once
// every rate before it is written, as the serial order reads them.
class PricedAhead {
public:
    using Records = std::vector<TForm1ZakrNormaCena::stZakrNormaCena>;
    struct Read {
        TForm1ZakrNormaCena& zakr;
        const std::vector<PositionKey>& positions;
        const TForm1OpenCloseSbornik::Params& params;
        bool tekMode;
        std::span<const RegionState::sRayon> priced;
        const TForm1ZakrNormaCena::Closing& closing;
        LinePriceCache& lines;
    };
    PricedAhead(const Read& read, int threads)
        : m_read(read), m_workers(threads), m_window(m_workers.Threads() > 0 ? size_t(4 * m_workers.Threads()) : 1)
    {
        for (size_t i = 0; i < read.positions.size(); ++i) {
            const SlotKey key = read.lines.UpperTip(SlotKey::Of(read.positions[i]));
            if (size_t* at = m_places.Find(key))
                *at = kTwice;
            else
                m_places.Emplace(key, i);
        }
    }

    // What position l's reads gave; valid after For(l) until the next call.
    const PricingRegions& Inputs() const { return m_jobs.front().inputs.front(); }

    // The records of position l, every position before it written; what its
    // reads or its pricing threw passes through.
    Records& For(size_t l)
    {
        while (!m_jobs.empty() && m_jobs.front().position < l)
            retire();
        m_read.lines.WrittenBefore(l);
        readAhead(l);
        Job& job = m_jobs.front();
        // Meanwhile the window thread prices rates read ahead.
        m_workers.RunUntil([&job] { return job.left.load(std::memory_order_acquire) == 0; });
        // The first region that failed, as the serial order meets it.
        for (const std::exception_ptr& error : job.errors)
            if (error)
                std::rethrow_exception(error);
        return job.records;
    }

private:
    // A rate read, its regions priced in parts: each part by a copy of the
    // reads of its own, on the thread that takes it.
    struct Job {
        size_t position = 0;
        std::vector<PricingRegions> inputs; // the reads (read only while parts copy them)
        Records records;
        std::vector<std::exception_ptr> errors; // a part's
        std::atomic<int> left{0};               // parts not priced yet
    };

    // The front job goes; what it holds is freed on a worker.
    void retire()
    {
        Job& job = m_jobs.front();
        if (m_workers.Threads() > 0) {
            auto held = std::make_shared<std::pair<std::vector<PricingRegions>, Records>>(std::move(job.inputs),
                                                                                          std::move(job.records));
            // The task holds the one reference: a worker frees, when it
            // wakes for the next rate (or the window thread, when none comes).
            m_workers.Submit([held = std::move(held)]() mutable { held.reset(); }, false);
        }
        m_jobs.pop_front();
    }

    // The parts a rate's regions are priced in: as many as the threads
    // would otherwise wait, when few rates are left to read.
    size_t partsFor(size_t position, size_t regions) const
    {
        const size_t threads = size_t(m_workers.Threads());
        const size_t rates = m_read.positions.size() - position;
        if (threads == 0 || rates >= threads || regions < 2)
            return 1;
        return std::min(regions, (threads + rates - 1) / rates);
    }

    void submit(Job& job)
    {
        const size_t regions = job.inputs.front().Count();
        const size_t parts = partsFor(job.position, regions);
        // A rate priced in one part makes its records on the worker.
        if (parts > 1)
            job.records.assign(regions, {});
        job.errors.assign(parts, nullptr);
        job.left.store(int(parts), std::memory_order_relaxed);
        for (size_t k = 0; k < parts; ++k)
            m_workers.Submit([&job, k, parts, regions, &closing = m_read.closing] {
                try {
                    if (parts == 1)
                        job.records.assign(regions, {});
                    // Parts price copies of the reads, each made on its own thread.
                    std::optional<PricingRegions> own;
                    if (parts > 1)
                        own.emplace(std::as_const(job.inputs.front()));
                    TForm1ZakrNormaCena::PriceRayons(own ? *own : job.inputs.front(), closing, regions * k / parts,
                                                     regions * (k + 1) / parts, job.records);
                } catch (...) {
                    job.errors[k] = std::current_exception();
                }
                job.left.fetch_sub(1, std::memory_order_acq_rel);
            });
    }

    // The first position whose turn lets position `at` be read as `inputs`
    // read it: every position before it then is written.
    size_t readableFrom(size_t at, const PricingRegions& inputs)
    {
        if (!inputs.RowsKnown())
            return at;
        // Only a rate met twice can be among the jobs again.
        const PositionKey& key = m_read.positions[at];
        if (const size_t* self = m_places.Find(m_read.lines.UpperTip(SlotKey::Of(key))); !self || *self == kTwice)
            for (const Job& job : m_jobs)
                if (job.position != at && m_read.positions[job.position] == key)
                    return at;
        size_t from = 0;
        // The reads found the rates of the run among the rows already.
        if (const std::vector<uint32_t>* rates = inputs.RunRates()) {
            for (const uint32_t place : *rates) {
                if (place == LinePriceCache::kNoPlace)
                    return at;
                if (place < at)
                    from = std::max(from, size_t(place) + 1);
            }
            return from;
        }
        for (size_t j = 0; j < inputs.RowCount(); ++j) {
            const SlotKey resurs = inputs.RowKey(j);
            if (!m_read.lines.Fresh(resurs))
                continue;
            const size_t* place = m_places.Find(m_read.lines.UpperTip(resurs));
            if (!place || *place == kTwice)
                return at;
            // One coming later is written after this rate: any read of it now is the serial one.
            if (*place < at)
                from = std::max(from, *place + 1);
        }
        return from;
    }

    void readAhead(size_t l)
    {
        const TForm1OpenCloseSbornik::Params& p = m_read.params;
        while (m_next < m_read.positions.size() && m_jobs.size() < m_window && (m_next != m_waits || l >= m_readyAt)) {
            Job& job = m_jobs.emplace_back();
            job.position = m_next;
            try {
                job.inputs.push_back(m_read.zakr.ReadForRayonList(m_read.positions[m_next], p.UchetResurs,
                                                                  p.PrinuditOtkrSbor, m_read.tekMode, m_read.priced,
                                                                  &m_read.lines));
            } catch (...) {
                job.errors.push_back(std::current_exception());
                ++m_next;
                continue;
            }
            if (const size_t from = m_next > l ? readableFrom(m_next, job.inputs.front()) : 0; from > l) {
                // Read again once the positions before `from` are written.
                m_waits = m_next;
                m_readyAt = from;
                m_jobs.pop_back();
                return;
            }
            ++m_next;
            submit(job);
        }
    }

    const Read m_read;
    std::deque<Job> m_jobs;
    size_t m_next = 0;
    size_t m_waits = size_t(-1); // a position read again once l reaches m_readyAt
    size_t m_readyAt = 0;
    static constexpr size_t kTwice = size_t(-1);
    SlotMap<size_t> m_places; // a rate's place in the scope, kTwice for a rate met twice
    // Last: its threads end before the jobs they price go.
    PricingWorkers m_workers;
    size_t m_window;
};

} // namespace open_close_sbornik

namespace ocs = open_close_sbornik;

// The priced first, so that a rate's prices in them lie together.
std::vector<RegionState::sRayon>
TForm1OpenCloseSbornik::ReadRegions(TForm1& form, const std::vector<RegionState::sRayon>& priced, bool marks)
{
    RegionState& regions = PartOf<RegionState>(form);
    std::vector<RegionState::sRayon> out;
    const auto add = [&out](const RegionState::sRayon& r) {
        for (const RegionState::sRayon& o : out)
            if (o.RAYON == r.RAYON && o.RAYON_X == r.RAYON_X && o.POYAS == r.POYAS)
                return;
        out.push_back(r);
    };
    const TForm1Pricing pricing(form);
    for (const RegionState::sRayon& r : priced)
        add(r);
    for (const RegionState::sRayon& r : priced)
        if (RegionState::sRayon base; pricing.BaseRayonOf(r, base))
            add(base);
    if (marks)
        for (const RegionState::sRayon& r : regions.RayonList)
            if (r.RAYON_BASE.trimmed().isEmpty())
                add(r);
    return out;
}

std::vector<PositionKey> TForm1OpenCloseSbornik::ScopeKeys(int scope)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    std::vector<PositionKey> keys;
    const auto add = [&keys](const PositionKey& key) {
        if (keys.empty() || !(keys.back() == key))
            keys.push_back(key);
    };
    if (scope == 1) {
        WDbfFile::TablePtr all;
        OpenBase::Options o;
        o.index = QStringLiteral("TSTPR_IND");
        if (!state.O_POZ_Table2 || !OpenBase::OpenFile(all, state.O_POZ_Table2->FilePath(), o))
            return keys;
        static const QString kKinds = QStringLiteral("ЕЦУРЭКБТ");
        const int rost = all->FieldByName("ROST").Index();
        for (all->First(); !all->Eof(); all->Next()) {
            const PositionKey key = ocs::keyOf(*all);
            const QString letter = ocs::letterOf(key);
            if (letter.isEmpty() || !kKinds.contains(letter))
                continue;
            if (CodePage::fromOem(all->Fields(rost)->Bytes()).trimmed() != u"А")
                continue;
            add(key);
        }
        return keys;
    }
    dbf::Table* list = state.O_POZ_Table.get();
    if (!list || !list->Active() || list->Eof())
        return keys;
    if (scope == 2) {
        keys.push_back(ocs::keyOf(*list));
        return keys;
    }
    TableBookmarkScope keep(list);
    for (list->First(); !list->Eof(); list->Next())
        add(ocs::keyOf(*list));
    return keys;
}

bool TForm1OpenCloseSbornik::AskKoef(const QString& prompt, QString& value)
{
    QString field = prompt;
    if (field.endsWith(u':'))
        field.chop(1);
    return AskTypedNumber(QStringLiteral("Ввод значения"), prompt, value, TypedNumber{.field = field, .negative = true})
        .has_value();
}

bool TForm1OpenCloseSbornik::askKoef(const QString& section, const QString& key, const QString& prompt, QString& value)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    value = QStringLiteral("1.0");
    WIniFile().ReadString(state.IniFileName, section, key, value);
    return AskKoef(prompt, value);
}

bool TForm1OpenCloseSbornik::AskKoefs(Koefs& k)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(m_form);
    CalcState& calc = PartOf<CalcState>(m_form);
    k.fill(1.0L);
    const QString& ini = state.IniFileName;
    WIniFile w;
    QString value;
    if (copyPaste.BurFlag) {
        if (!askKoef(ocs::kMtsnUkrup, QStringLiteral("IndexC5PR"),
                     QStringLiteral("Коэффициент к материалам (С5 прочие):"), value))
            return false;
        w.WriteString(ini, ocs::kMtsnUkrup, QStringLiteral("IndexC5PR"), value);
        k[2] = WString::StrToFloat(value);
    }
    if (!askKoef(ocs::kMtsnUkrup, QStringLiteral("IndexLimitZTR"),
                 QStringLiteral("Коэффициент к лимитированным затратам:"), value))
        return false;
    w.WriteString(ini, ocs::kMtsnUkrup, QStringLiteral("IndexLimitZTR"), value);
    k[5] = WString::StrToFloat(value);
    if (calc.CalcParams.UseC4FromRayonBase || calc.CalcParams.NCS) {
        if (!askKoef(ocs::kGesnUkrup, QStringLiteral("IndexPNR"), QStringLiteral("Коэффициент к ПНР:"), value))
            return false;
        w.WriteString(ini, ocs::kGesnUkrup, QStringLiteral("IndexPNR"), value);
        k[6] = WString::StrToFloat(value);
        if (calc.CalcParams.NotCalcC4) {
            value = QStringLiteral("1.0");
            w.ReadString(ini, ocs::kGesnUkrup, QStringLiteral("IndexC4"), value);
        } else if (!askKoef(ocs::kGesnUkrup, QStringLiteral("IndexC4"), QStringLiteral("Коэффициент к ЗПМ:"), value)) {
            return false;
        }
        w.WriteString(ini, ocs::kGesnUkrup, QStringLiteral("IndexC4"), value);
        k[4] = WString::StrToFloat(value);
    }
    return true;
}

TForm1OpenCloseSbornik::Outcome TForm1OpenCloseSbornik::OpenCloseSbornik(bool closing, CalculationDialogPort& dialogs,
                                                                         Protocols& protocols)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    CalcState& calc = PartOf<CalcState>(f);
    RegionState& regions = PartOf<RegionState>(f);
    const ocs::SbornikScope keepSbornik(sbornik);
    const prices::CurRayonScope keepRayon(f, regions.CurRayon);
    const bool tekMode = TForm1Rayon(f).IsRayonBaseSet();

    CalculationDialogPort::OpenCloseSbornikParams ask;
    const SbornikState::tSbornik& s = sbornik.CurSbornik;
    ask.kodSbornik = TForm1Sbornik(f).MakeKodSbornikaByType(s.TIP, s.SBOR.leftJustified(3, ' '),
                                                            s.TABL.leftJustified(3, ' '), state.Install.TipNB);
    if (dbf::Table* list = state.O_POZ_Table.get(); list && list->Active() && !list->Eof())
        ask.kodPosition = TForm1KodNormativa(f).MakeKodNormativa(ocs::keyOf(*list));
    ask.iniFile = state.IniFileName;
    ask.close = closing;
    ask.rayonBase = tekMode;
    if (!dialogs.runParametersOpenCloseSbornikDialog(ask))
        return Outcome::NotRun;
    m_view.refresh();
    Params p;
    p.closing = closing;
    p.NumberSbornik = ask.NumberSbornik;
    p.UchetResurs = ask.UchetResurs;
    p.PrinuditOtkrSbor = ask.PrinuditOtkrSbor;
    p.InvertOtkrResurs = ask.InvertOtkrResurs;

    std::vector<RegionState::sRayon> chosen;
    if (tekMode) {
        // Only an accepted choice runs (a single region is taken by itself).
        if (!dialogs.runSelectRayonsDialog(state.Install.PathNB, chosen) || chosen.empty())
            return Outcome::NotRun;
        m_view.refresh();
    }

    Koefs koefs;
    koefs.fill(1.0L);
    if (closing && p.NumberSbornik != 1 && tekMode && !AskKoefs(koefs))
        return Outcome::NotRun;

    const std::vector<PositionKey> keys = ScopeKeys(p.NumberSbornik);
    const Outcome outcome = CalcZakrNormaForRayons(keys, p, chosen, koefs, protocols);
    if (p.NumberSbornik == 1 && outcome != Outcome::Failed && outcome != Outcome::NotRun)
        WIniFile().WriteInteger(state.Base.BaseFile(u"nb.ini").str(), QStringLiteral("Calculation"),
                                QStringLiteral("VariantOkruglZakrNorma"),
                                closing ? calc.CalcParams.VariantCalc_OkruglCenaResurs : 1);
    if (state.O_POZ_Table.Active())
        state.O_POZ_Table->RunAfterScroll();
    return outcome;
}

TForm1OpenCloseSbornik::Outcome
TForm1OpenCloseSbornik::CalcZakrNormaForRayons(const std::vector<PositionKey>& positions, const Params& p,
                                               const std::vector<RegionState::sRayon>& chosen, const Koefs& koefs,
                                               Protocols& protocols)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    RegionState& regionState = PartOf<RegionState>(f);
    ChecksState& checks = PartOf<ChecksState>(f);
    const prices::CurRayonScope keepRayon(f, regionState.CurRayon);
    const TableBookmarkScope keepList(state.O_POZ_Table.get());
    const bool tekMode = TForm1Rayon(f).IsRayonBaseSet();

    // The region table of the mode.
    std::vector<RegionState::sRayon> regions;
    if (tekMode) {
        regions = chosen;
    } else {
        for (RegionState::sRayon& region : TForm1Rayon(f).GetRayonList())
            if (!region.RAYON.trimmed().isEmpty())
                regions.push_back(std::move(region));
        if (regions.empty())
            return Outcome::NotRun; // rayon.dbf said why
    }

    const QString path = state.ProtocolFile();
    QFile::remove(path);
    QFile protocol(path);
    QIODevice* lines = protocol.open(QIODevice::WriteOnly) ? &protocol : nullptr;
    int counter = 0;
    checks.FindLists[1].Items.clear();
    checks.FindLists[1].Caption.clear();

    // The regions priced, in table order.
    std::vector<RegionState::sRayon> priced;
    for (const RegionState::sRayon& r : regions)
        if (!ocs::skipRegion(r, tekMode))
            priced.push_back(r);
    const std::span<const RegionState::sRayon> pricedRegions(priced);
    // The region codes an opening clears: of z_poz_u.dbf, of the other files.
    std::vector<QString> clearedCodes[2];
    for (const RegionState::sRayon& r : regions)
        if (!tekMode || !r.RAYON_BASE.trimmed().isEmpty()) {
            clearedCodes[1].push_back(r.RAYON);
            if (tekMode)
                clearedCodes[0].push_back(r.RAYON);
            else if (clearedCodes[0].empty())
                clearedCodes[0].push_back(QString()); // every region
        }
    TForm1ZakrNormaCena zakr(f, !p.referencePath);
    // Current-price mode marks nothing.
    LinePriceCache linePrices(f, ReadRegions(f, priced, !tekMode), LinePriceCache::RunOrder(positions));
    ocs::C1Cache c1(f, linePrices, priced);
    TForm1UchetResurs marks(
        f,
        p.referencePath ? TForm1UchetResurs::C1Source()
                        : [&c1](const PositionKey& resurs, const SlotKey& stored,
                                std::span<const RegionState::sRayon> in) -> const std::vector<long double>& {
            return c1(resurs, stored, in);
        },
        p.referencePath ? TForm1UchetResurs::C1Stable() : [&c1](const SlotKey& stored) { return c1.Stable(stored); });
    TForm1UchetResurs::Options o;
    o.closing = p.closing;
    o.UchetResurs = p.UchetResurs;
    o.PrinuditOtkrSbor = p.PrinuditOtkrSbor;
    o.InvertOtkrResurs = p.InvertOtkrResurs;
    o.tekMode = tekMode;
    TForm1Normativ prices(f);
    const TForm1ZakrNormaCena::Closing closing = zakr.ClosingFor(priced, koefs);

    // The files a run of many rates writes record by record, held alone when
    // no other program has them open; a few rates' records are locked one by
    // one for less than the holds cost.
    std::vector<std::unique_ptr<FileHold>> alone;
    constexpr size_t kHeldFrom = 16;
    if (positions.size() >= kHeldFrom) {
        if (state.R_POZ_C_Table.Active())
            alone.push_back(std::make_unique<FileHold>(state.R_POZ_C_Table->FilePath()));
        for (const char kind : {'e', 'z', 'u', 't'})
            if (const dbf::Table* price = prices.PriceTable(kind))
                alone.push_back(std::make_unique<FileHold>(price->FilePath()));
    }

    bool canceled = false;
    qint64 done = 0;
    const qint64 n = qint64(positions.size());
    const bool ok = RunCommand(f, p.closing ? kCloseStep : kOpenStep, [&] {
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
        progress->setRange(n);
        qint64 shown = -1;
        // The window's reads are put back when the run ends.
        const TForm1Pricing::KeepReads keepReads(f);
        std::optional<ocs::PricedAhead> ahead;
        if (p.closing && !p.referencePath)
            ahead.emplace(ocs::PricedAhead::Read{zakr, positions, p, tekMode, priced, closing, linePrices}, p.threads);
        std::vector<TForm1ZakrNormaCena::stZakrNormaCena> records;
        for (qint64 l = 0; l < n; ++l) {
            const PositionKey& key = positions[size_t(l)];
            if (const qint64 q = l * 100 / n; q > shown) {
                shown = q;
                if (progress->isCanceled()) {
                    canceled = true;
                    break;
                }
                progress->setValue(l);
                progress->setText(QStringLiteral("Обработка файлов (%1%2). Ждите...")
                                      .arg(CodePage::fromOem(key.tip),
                                           QString::fromLatin1(state.CommonDll->Upacks_r(key.sbor, 6)).trimmed()));
            }
            if (p.closing && p.referencePath) {
                records.assign(regions.size(), {});
                for (size_t i = 0; i < regions.size(); ++i) {
                    if (ocs::skipRegion(regions[i], tekMode))
                        continue;
                    const prices::CurRayonScope region(f, regions[i]);
                    zakr.CalcZakrNormaForRayon(key, p.UchetResurs, p.PrinuditOtkrSbor, tekMode, records[i], koefs);
                }
                if (marks.OpenCloseResursInNorma(key, o, lines, counter))
                    for (size_t i = 0; i < regions.size(); ++i)
                        if (!ocs::skipRegion(regions[i], tekMode))
                            zakr.WriteZakrNormaRayon(key, regions[i], tekMode, records[i]);
            } else if (p.closing) {
                const ocs::PricedAhead::Records& pricedRecords = ahead->For(size_t(l));
                c1.ForRate(&ahead->Inputs());
                marks.ForRate(ahead->Inputs().RunRows(), ahead->Inputs().RunRowsConsumed());
                const bool tookPart = marks.OpenCloseResursInNorma(key, o, lines, counter);
                c1.ForRate(nullptr);
                if (tookPart)
                    zakr.WriteZakrNormaRayons(key, pricedRegions, tekMode, pricedRecords);
            } else {
                marks.OpenCloseResursInNorma(key, o, lines, counter);
                const QString letter = ocs::letterOf(key);
                const char kind = letter == u"Ц" || letter == u"Б" ? 'z'
                                  : letter == u"У"                 ? 'u'
                                  : letter == u"Т"                 ? 't'
                                                                   : 'e';
                dbf::Table* price = prices.PriceTable(kind);
                if (price && p.referencePath) {
                    // Region by region, as the serial order clears.
                    for (const RegionState::sRayon& r : regions)
                        if (!tekMode || !r.RAYON_BASE.trimmed().isEmpty())
                            marks.ClearZakrCenaInNorma(*price, key, kind == 'u' || tekMode ? r.RAYON : QString(),
                                                       tekMode);
                } else if (price && !clearedCodes[kind == 'u'].empty()) {
                    // Every region's fields cleared with one post of the row.
                    marks.ClearZakrCenaInNorma(*price, key, clearedCodes[kind == 'u'], tekMode);
                }
            }
            ++done;
        }
    });
    protocol.close();
    if (!ok) {
        QFile::remove(path); // its lines were put back
        return Outcome::Failed;
    }
    if (done > 0)
        ++state.ChangeCount;
    if (canceled)
        ui::messageBox(QStringLiteral("Выполнение команды прервано."), ui::applicationTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Information);
    else if (counter < 1)
        ui::messageBox(ocs::endText(p.NumberSbornik, p.closing), ui::applicationTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Information);
    if (counter > 0)
        protocols.ViewProtocolFile(path);
    return canceled ? Outcome::Canceled : Outcome::Done;
}
