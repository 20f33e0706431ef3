// The support library on the paths the grids take for every visible row:
// display codes of stored keys and unpacked numbers, directly and through the
// binding of DLL/common.so.

#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/CodeGrammar.h"
#include "platform/commondll/Packing.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a stored key from a display code: recoded to OEM, split by razlNorm, then packed by
// upakNorm. Both results are dereferenced unchecked, so the code must be one that splits and packs
// for this kind.
QByteArray ansiKey(const QString& code, char kind)
{
    const auto d = commondll::razlNorm(CodePage::toOem(code), kind, {});
    QByteArray key = *commondll::upakNorm(d->text, kind);
    // Only the first byte is recoded to ANSI; the rest stay as packed.
    key[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(key[0])));
    return key;
}

const TCommonDLL& binding()
{
    static const auto dll = [] {
        // Set before the constructor runs, within a static made once, so no timed loop pays for
        // it.
        TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        return std::make_unique<TCommonDLL>();
    }();
    return *dll;
}

void BM_PrintKeyDirect(benchmark::State& state)
{
    const QByteArray key = ansiKey(QStringLiteral("С12.3-45.67-0001"), 'G');
    for (auto _ : state)
        benchmark::DoNotOptimize(commondll::sborNormUp(key, 'G', {}));
}
BENCHMARK(BM_PrintKeyDirect);

void BM_PrintKeyThroughBinding(benchmark::State& state)
{
    const TCommonDLL& dll = binding();
    // The same key as in BM_PrintKeyDirect, so the difference between the two times is the
    // binding's cost.
    const QByteArray key = ansiKey(QStringLiteral("С12.3-45.67-0001"), 'G');
    for (auto _ : state)
        benchmark::DoNotOptimize(dll.Sbor_NORM_up(key, 'G'));
}
BENCHMARK(BM_PrintKeyThroughBinding);

void BM_UnpackNumberThroughBinding(benchmark::State& state)
{
    const TCommonDLL& dll = binding();
    const QByteArray packed = commondll::upacksU("   1234.56");
    // 10 is the length of the text packed above, leading spaces included.
    for (auto _ : state)
        benchmark::DoNotOptimize(dll.Upacks_r(packed, 10));
}
BENCHMARK(BM_UnpackNumberThroughBinding);

void BM_SplitCodeDirect(benchmark::State& state)
{
    const QByteArray code = CodePage::toOem(u"Е01-01-001-01");
    // Times splitting and packing together; the OEM conversion stays outside the loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(commondll::upakNorm(commondll::razlNorm(code, 'G', {})->text, 'G'));
}
BENCHMARK(BM_SplitCodeDirect);

} // namespace

BENCHMARK_MAIN();
