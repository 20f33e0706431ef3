// The unit coefficients of a large generated base of kind "M" (100,000
// positions, about 2,000,000 resource-part rows; made on the first run into
// $TMPDIR/kalmora-bench-openbase/large-M and reused): the menu command's
// recomputation of every slot as the program runs it (one undo snapshot, one
// write guard), first on the generated coefficients (most records change),
// then once more (nothing changes). Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "regions/TForm1KPriv.h"
#include "undo/RunCommand.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-regions-M", 'M'), Undo::On)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        m_ready = state.R_POZ_C_Table.Active() && state.R_POZ_C_Table->FindField("R_KPRIV");
    }
    bool Ready() const { return m_ready; }

    // The command's writes as the menu command runs them.
    TForm1KPriv::FillResult Run()
    {
        TForm1KPriv::FillResult result;
        RunCommand(base.form, TForm1KPriv::kCaption,
                   [&] { result = TForm1KPriv(base.form).FillKPrivForResursParty(1); });
        return result;
    }

private:
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

void BM_KPrivModeOne(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1KPriv::FillResult r;
    for (auto _ : state)
        r = s->Run();
    state.counters["posted"] = r.posted;
    state.counters["too_long"] = r.tooLong;
    if (!r.ok)
        state.SkipWithError("the recomputation failed");
}

} // namespace

// The first run rewrites the generated coefficients; the second finds them all in place.
BENCHMARK(BM_KPrivModeOne)->Name("BM_KPrivModeOne/changed")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_KPrivModeOne)->Name("BM_KPrivModeOne/unchanged")->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
