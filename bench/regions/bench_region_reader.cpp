// One position read in every region of the large generated base (80 regions)
// through the one region reader: a unit rate and a material, the prices alone
// and the full read, cycling over a thousand positions of each kind. Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "basefiles/TForm1Normativ.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The shared installation, read only: no working copy, no undo.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::installation("large", basegen::Size::large()), Undo::Off)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        // The price files of unit rates (e) and materials (c), in "ceglmoptuxz".
        for (auto [kind, slot] : {std::pair{0, 1}, std::pair{1, 0}})
            keys[kind] = keysOf(*state.PriceTables[size_t(slot)]);
        m_ready = !keys[0].empty() && !keys[1].empty() && regions.RayonList.size() > 1;
    }
    bool Ready() const { return m_ready; }

    std::vector<PositionKey> keys[2]; // rates, materials

private:
    // A thousand keys spread over the file.
    static std::vector<PositionKey> keysOf(const dbf::Table& prices)
    {
        std::vector<PositionKey> out;
        if (!prices.Active())
            return out;
        dbf::Table t;
        t.SetTableName(prices.FilePath());
        t.Open();
        const qint64 count = t.RecordCount();
        const qint64 step = std::max<qint64>(1, count / 1000);
        qint64 row = 0;
        for (t.First(); !t.Eof(); t.Next(), ++row)
            if (row % step == 0)
                out.push_back({t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString().leftJustified(3, ' '),
                               t.FieldByName("TABL").AsString().leftJustified(3, ' '),
                               t.FieldByName("POZ").AsString().leftJustified(3, ' ')});
        return out;
    }
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Goal: under 30 µs a position in all 80 regions. Arguments: 0 a unit rate, 1
// a material; 0 the prices alone, 1 the full read.
void BM_ReadInAllRegions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const std::vector<PositionKey>& keys = s->keys[state.range(0)];
    const auto depth = state.range(1) ? TForm1Normativ::Depth::Full : TForm1Normativ::Depth::Prices;
    TForm1& form = s->base.form;
    RegionState& regions = PartOf<RegionState>(form);
    PositionRecords::stNormativRead into;
    TForm1Normativ reader(form, into);
    size_t i = 0;
    int read = 0;
    for (auto _ : state)
        reader.ReadNormativRayons(keys[i++ % keys.size()], depth, regions.RayonList,
                                  [&](size_t, int result) { read += result; });
    state.counters["regions"] = double(regions.RayonList.size());
    state.counters["read"] = benchmark::Counter(read, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadInAllRegions)
    ->ArgNames({"material", "full"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
