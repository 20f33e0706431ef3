// The resource chooser's rows over the large generated base G: the model
// opened with its first 100 rows drawn (code, name, unit), a typed code
// found, and a name search through every listed position without a hit.
// Goals in docs/PERFORMANCE.md.

#include "attributes/ResursPicker.h"
#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "ground/StateParts.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/Scripted.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// Times the resource chooser when it opens, finds a code and searches names, over one generated
// base opened once and shared by the three benchmarks. session() makes that base on its first
// call, and each benchmark checks Ready() before asking Open() for a chooser of its own. The
// searches work on a chooser opened before their loop, whereas the first benchmark opens a new one
// on every pass.
struct PickerSession {
    PickerSession() : m_root(bench_support::installation("large", basegen::Size::large())), base(m_root)
    {
        ui::installMessages(&boxes);
        base.state.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        // Each step is tried only if the one before succeeded, so the base is not opened without
        // the library.
        m_ready = base.state.CommonDll && base.Listed() && base.Open() == 1;
    }
    // The base is closed while the message boxes are still installed.
    ~PickerSession()
    {
        base.Close();
        ui::installMessages(nullptr);
    }
    bool Ready() const { return m_ready; }
    // Gives the caller a new chooser, or null if it could not open its positions.
    std::unique_ptr<ResursPicker> Open()
    {
        auto picker = std::make_unique<ResursPicker>(base.form);
        if (!picker->Open(base.state.Install.PathNB, base.state.Install.TipNB, {}))
            return nullptr;
        return picker;
    }

    // Declared ahead of the base, which is constructed from this path; members are initialised in
    // the order of declaration.
    QString m_root;
    ui::ScriptedMessages boxes;
    bench_support::OpenedBase base;
    bool m_ready = false;
};

PickerSession& session()
{
    static PickerSession s;
    return s;
}

void BM_PickerFirstRows(benchmark::State& state)
{
    if (!session().Ready()) {
        state.SkipWithError("no generated base");
        return;
    }
    qint64 chars = 0;
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<ResursPicker> picker = session().Open();
        if (!picker) {
            state.SkipWithError("no positions");
            return;
        }
        rows = picker->RowCount();
        // Reads three columns of at most 100 rows, fewer if the list is shorter.
        for (int r = 0; r < 100 && r < rows; ++r)
            for (int c = 0; c < 3; ++c)
                chars += picker->Model().data(picker->Model().index(r, c)).toString().size();
    }
    benchmark::DoNotOptimize(chars);
    state.counters["rows"] = rows;
}

void BM_PickerFindKod(benchmark::State& state)
{
    std::unique_ptr<ResursPicker> picker = session().Ready() ? session().Open() : nullptr;
    // At least three rows are needed for the target below to lie past the start of the list.
    if (!picker || picker->RowCount() < 3) {
        state.SkipWithError("no generated base");
        return;
    }
    // Two thirds down the list: 90,000 rows give row 60,000, and 3 rows give row 2.
    const int target = picker->RowCount() * 2 / 3;
    const QString code = picker->KodOfRow(target);
    int found = -1;
    for (auto _ : state)
        found = picker->FindByKod(code);
    // Holds only if no other row found earlier has the same code, since the search must come back
    // to the row the code was taken from.
    if (found != target)
        state.SkipWithError("the code was not found on its row");
}

void BM_PickerFindNameWithoutHit(benchmark::State& state)
{
    std::unique_ptr<ResursPicker> picker = session().Ready() ? session().Open() : nullptr;
    if (!picker) {
        state.SkipWithError("no generated base");
        return;
    }
    int found = 0;
    for (auto _ : state)
        found = picker->FindByName(QStringLiteral("нет такого слова"), -1);
    // A hit would end the search early and make the time meaningless, so anything but -1 is an
    // error.
    if (found != -1)
        state.SkipWithError("a name held the text");
    state.counters["rows"] = picker->RowCount();
}

} // namespace

BENCHMARK(BM_PickerFirstRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PickerFindKod)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PickerFindNameWithoutHit)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
