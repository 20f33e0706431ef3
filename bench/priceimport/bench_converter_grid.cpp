// The result grid of the price converter refilled with 50,000 lines, as a
// conversion ends: the columns made, the model read again, the lines added
// selected and the first screen painted (offscreen). Goal: under 0.2 s.

#include "common/BenchMain.h"
#include "priceimport/ConverterLines.h"

#include "priceimport/ui/TPriceConverterForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

constexpr int kLines = 50'000;

void BM_ResultGridRefill(benchmark::State& state)
{
    bench_support::ConverterLines port;
    TPriceConverterForm form(nullptr, port, {});
    form.SetReplaceMode(false);
    for (int i = 0; i < kLines; ++i) {
        CsPrice line;
        line.Kind = QStringLiteral("С");
        line.Code = QStringLiteral("С101-%1").arg(i % 10000, 4, 10, QChar(u'0'));
        line.Name = QStringLiteral("Материал строительный номер %1").arg(i);
        line.Unit = QStringLiteral("м3");
        line.C1 = QStringLiteral("%1.25").arg(i);
        line.C2 = QStringLiteral("%1.00").arg(i);
        line.Qual = QStringLiteral("3");
        form.State.Converter.AddPrice(std::move(line), 0);
    }
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.ShowPrices(kLines);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ResultGridRefill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
