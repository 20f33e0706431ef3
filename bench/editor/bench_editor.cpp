// The code parser on general codes of the kinds G and M through the binding
// of DLL/common.so: split, pack and print back for every code typed.

#include "core/TCommonDLL.h"
#include "editor/ResursKodParser.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const TCommonDLL& binding()
{
    static const auto dll = [] {
        TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        return std::make_unique<TCommonDLL>();
    }();
    return *dll;
}

void BM_ParseGeneralCodes(benchmark::State& state)
{
    const char kind = char(state.range(0));
    const QStringList codes = kind == 'M'
                                  ? QStringList{QStringLiteral("С1.99-1-1"), QStringLiteral("Е1.23"),
                                                QStringLiteral("с1.99-100-п"), QStringLiteral("У5.12-3-4")}
                                  : QStringList{QStringLiteral("З1000-0001"), QStringLiteral("С12.3-45.67-0001"),
                                                QStringLiteral("Е01-01-001-01"), QStringLiteral("Х310-1007-3")};
    const QString type(QChar::fromLatin1(kind));
    const TCommonDLL& dll = binding();
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(editor::ParseResursKod(dll, codes[i++ % codes.size()], kind, type));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseGeneralCodes)->Arg('G')->Arg('M');

} // namespace

BENCHMARK_MAIN();
