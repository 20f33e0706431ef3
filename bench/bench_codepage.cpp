// Decoding stored 866 texts into QString.
#include "platform/base/CodePage.h"

#include <benchmark/benchmark.h>

// Times the decoding of 10 or 100 equal bytes into a string emptied before each pass, and reports
// the speed in bytes per second.
static void BM_DecodeOemField(benchmark::State& state)
{
    const QByteArray field(static_cast<int>(state.range(0)), '\x8F');
    QString out;
    for (auto _ : state) {
        out.clear();
        CodePage::appendOem(out, field.constData(), field.size());
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * field.size());
}
BENCHMARK(BM_DecodeOemField)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
