// "Выбор районов" over a rayon.dbf of 80 regions (the large base's count),
// offscreen: the table read and the list filled, a region ticked and locked.
#include "common/BenchMain.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "regions/RegionFixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// Writes the region table once, then times SetParams on a single dialog that is reused, so each
// iteration has to replace the list of the one before.
void BM_RegionChooserLists(benchmark::State& state)
{
    QTemporaryDir dir;
    QList<region_fixture::RayonRow> rows;
    for (int r = 1; r <= int(state.range(0)); ++r) {
        const QString code = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
        // Regions above 40 get "01" in the sixth field and the others a null string, so 80 rows
        // split evenly. Row 7 has code "07" and zone 2.
        rows.append({code, code, code, QStringLiteral("Территориальный район %1, зона %2").arg(r).arg(r % 3 + 1), code,
                     r > 40 ? QStringLiteral("01") : QString(), QString(), code});
    }
    region_fixture::writeRayon(dir.path(), rows);
    TSelectRayonsDialog1 dialog;
    for (auto _ : state) {
        dialog.SetParams(dir.path() + u'/', false, QStringLiteral("40"), false);
        benchmark::DoNotOptimize(dialog.CheckListBox1->count());
    }
    // A short list, or one that grew with each call, would make the timing meaningless.
    if (dialog.CheckListBox1->count() != state.range(0))
        state.SkipWithError("not every region listed");
}
BENCHMARK(BM_RegionChooserLists)->Arg(80)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed.
    bench_support::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
