// The undo and redo of a command of the shape of "Закрыть сборник..." over
// every unit rate, without the pricing, on a working copy of the large
// generated base (in the run's scratch folder) opened in a base-price
// region, the undo mode on: every rate's price row posted once with new bytes
// in the fields of the 40 base-price regions, and the marks of every
// resource-part record of the rates turned over, in the order the closing
// writes them (per rate its resource part, then its price row). Each
// iteration times apart the same writes without a guard (no journal, nothing
// recorded), the command in one guard with its undo step, its undo and its
// redo. Arg 0: the largest collection (as BM_CloseLargestCollection of
// bench/calculation closes it); Arg 1: every unit rate. Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Normativ.h"
#include "calculation/TForm1OpenCloseSbornik.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonFields.h"
#include "undo/RunCommand.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>

#include <sys/resource.h>
#include <time.h>

#include <memory>

namespace {

// The case of a letter of code page 866 turned over; other bytes as they are.
char otherCase(char c)
{
    const auto u = quint8(c);
    if (u >= 0x80 && u <= 0x8F)
        return char(u + 0x20);
    if (u >= 0xA0 && u <= 0xAF)
        return char(u - 0x20);
    if (u >= 0x90 && u <= 0x9F)
        return char(u + 0x50);
    if (u >= 0xE0 && u <= 0xEF)
        return char(u - 0x50);
    return c;
}

struct Rate {
    dbf::Table* prices = nullptr;
    dbf::Bookmark row;
    QByteArray collection;
    std::vector<quint32> parts; // its records of the resource part
};

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-undo-close"), Undo::On)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regionState = PartOf<RegionState>(form);
        for (size_t i = 0; i < regionState.RayonList.size(); ++i)
            if (regionState.RayonList[i].RAYON_BASE.trimmed().isEmpty()) {
                if (regions.empty()) {
                    regionState.CurRayon = regionState.RayonList[i];
                    regionState.CurRayon.Row = int(i);
                }
                regions.push_back(regionState.RayonList[i]);
            }
        const std::vector<PositionKey> keys = TForm1OpenCloseSbornik(form, base.view).ScopeKeys(1);
        QHash<QByteArray, size_t> at;
        TForm1Normativ normativ(form);
        for (const PositionKey& key : keys) {
            const QByteArray kind = normativ.PriceKind(key.tip);
            dbf::Table* t = kind.isEmpty() ? nullptr : normativ.PriceTable(kind.at(0));
            const PositionKey upper = key.WithUpperTip();
            if (!t || !t->FindKey({upper.tip, upper.sbor, upper.tabl, upper.poz}))
                continue;
            if (!priceFields.contains(t)) {
                // C1..C5 of every base-price region the file has.
                std::vector<int>& fields = priceFields[t];
                for (const RegionState::sRayon& region : regions)
                    for (const char* component : {"C1_R", "C2_R", "C3_R", "C4_R", "C5_R"})
                        if (const dbf::Field* f =
                                t->FindField(QLatin1StringView(prices::RegionFieldName(region, component))))
                            fields.push_back(f->Index());
            }
            at.insert(key.Stored(), all.size());
            all.push_back({t, t->GetBookmark(), key.tip + key.sbor, {}});
            collections[key.tip + key.sbor].push_back(all.size() - 1);
        }
        dbf::Table& parts = *state.R_POZ_C_Table;
        parts.CancelRange();
        parts.SetIndexName(QString());
        dbf::Field& tip = parts.FieldByName("TIP");
        dbf::Field& sbor = parts.FieldByName("SBOR");
        dbf::Field& tabl = parts.FieldByName("TABL");
        dbf::Field& poz = parts.FieldByName("POZ");
        for (parts.First(); !parts.Eof(); parts.Next()) {
            const auto it = at.constFind(PositionKey(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), poz.Bytes()).Stored());
            if (it != at.cend())
                all[it.value()].parts.push_back(parts.RecNo());
        }
        // The first of the largest in key order, as the rates are.
        for (const Rate& rate : all)
            if (const auto& c = collections[rate.collection]; c.size() > largest.size())
                largest = c;
        layout = ResursPartLayout::Of(parts, state.Install.TipNB);
        m_ready = !largest.empty() && regions.size() > 1;
    }
    ~Session()
    {
        bench_support::stopUndo(base.form);
        base.Close();
        QDir(Root()).removeRecursively();
    }
    bool Ready() const { return m_ready; }
    QStringList Roots() const
    {
        QStringList roots{base.state.Base.BaseFolder().str()};
        if (const QString dict = base.state.Base.DictFolder().str(); !dict.isEmpty())
            roots << dict;
        return roots;
    }

    // The writes of the rates: their marks turned over, then every
    // base-price region's prices of the row set to texts of `round`.
    void Write(const std::vector<size_t>& rates, int round)
    {
        dbf::Table& parts = *base.state.R_POZ_C_Table;
        dbf::Field& kod = parts.FieldByName("KOD");
        QByteArray text;
        for (const size_t r : rates) {
            const Rate& rate = all[r];
            for (const quint32 recno : rate.parts) {
                parts.GotoBookmark({recno});
                QByteArray k = kod.AsString();
                for (int s = 0; s < layout.N && qsizetype(s) * layout.W < k.size(); ++s)
                    k[qsizetype(s) * layout.W] = otherCase(k.at(qsizetype(s) * layout.W));
                parts.Edit();
                kod.SetAsString(k);
                parts.Post();
            }
            dbf::Table& t = *rate.prices;
            t.GotoBookmark(rate.row);
            t.Edit();
            int i = 0;
            for (const int field : priceFields[&t]) {
                text.setNum(qint64(r) * 7 + i++ + round);
                t.Fields(field)->SetAsString(text);
            }
            t.Post();
        }
    }

    // The tables the writes go to made durable.
    void Flush()
    {
        base.state.R_POZ_C_Table->FlushBuffers();
        for (auto it = priceFields.cbegin(); it != priceFields.cend(); ++it)
            it.key()->FlushBuffers();
    }

private:
    bool m_ready = false;

public:
    std::vector<RegionState::sRayon> regions;
    QHash<dbf::Table*, std::vector<int>> priceFields;
    std::vector<Rate> all;
    QHash<QByteArray, std::vector<size_t>> collections;
    std::vector<size_t> largest;
    ResursPartLayout layout;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// The wall and CPU time of a part of the run, summed over the iterations.
struct Phase {
    double wall = 0;
    double cpu = 0;
    // Runs it; its wall time.
    double time(const std::function<void()>& run)
    {
        timespec c0{}, c1{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        QElapsedTimer t;
        t.start();
        run();
        const double w = double(t.nsecsElapsed()) / 1e9;
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        wall += w;
        cpu += double(c1.tv_sec - c0.tv_sec) + double(c1.tv_nsec - c0.tv_nsec) / 1e9;
        return w;
    }
};

// The time of the undo; the counters: the writes alone and their flush, the
// command, its undo and redo (wall and CPU seconds), the command beyond the
// writes alone (per cent), the step's disk and memory, the peak resident
// memory of the process.
void BM_UndoCloseShaped(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    std::vector<size_t> rates;
    if (state.range(0) == 0) {
        rates = s->largest;
    } else {
        rates.resize(s->all.size());
        for (size_t i = 0; i < rates.size(); ++i)
            rates[i] = i;
    }
    TForm1& form = s->base.form;
    Phase alone, flushed, command, undone, redone;
    double diskMB = 0, memoryMB = 0;
    int round = 0;
    for (auto _ : state) {
        // Nothing recorded: the writes as the engine makes them outside every span.
        const auto step = dbf::currentChangeLog();
        dbf::stopChangeLog();
        alone.time([&] { s->Write(rates, ++round); });
        // Made durable apart, so that the command does not flush these writes too.
        flushed.time([&] { s->Flush(); });
        if (step)
            dbf::startChangeLog(step, s->Roots());
        command.time([&] {
            if (!RunCommand(form, QStringLiteral("Закрыть сборник"), [&] { s->Write(rates, ++round); }))
                state.SkipWithError("the command failed");
        });
        if (const auto log = dbf::currentChangeLog()) {
            diskMB = double(log->diskBytes()) / 1e6;
            memoryMB = double(log->memoryBytes()) / 1e6;
        }
        state.SetIterationTime(undone.time([&] { s->undo->UndoItem1Click(); }));
        redone.time([&] { s->undo->RedoItem1Click(); });
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    qint64 partRecords = 0;
    for (const size_t r : rates)
        partRecords += qint64(s->all[r].parts.size());
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["rates"] = double(rates.size());
    state.counters["part_records"] = double(partRecords);
    state.counters["regions"] = double(s->regions.size());
    for (const auto& [name, phase] :
         {std::pair{"alone", &alone}, std::pair{"alone_flush", &flushed}, std::pair{"command", &command},
          std::pair{"undo", &undone}, std::pair{"redo", &redone}}) {
        state.counters[std::string(name) + "_s"] = benchmark::Counter(phase->wall, avg);
        state.counters[std::string(name) + "_cpu_s"] = benchmark::Counter(phase->cpu, avg);
    }
    auto beyond = [](double guarded, double plain) { return plain > 0 ? (guarded - plain) / plain * 100 : 0; };
    state.counters["journal_pct"] = beyond(command.wall, alone.wall + flushed.wall);
    state.counters["journal_cpu_pct"] = beyond(command.cpu, alone.cpu + flushed.cpu);
    state.counters["journalMB"] = diskMB;
    state.counters["memoryMB"] = memoryMB;
    state.counters["peakRSS_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_UndoCloseShaped)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
