// The collection chooser over the large generated base (100,000 positions,
// kind "G"): a new chooser shown with its tree filled (book read, categories
// expanded, the first node selected), and a second showing on the same base,
// which keeps the tree. The base is the shared large one of the benchmarks,
// made on the first run and reused. See docs/PERFORMANCE.md.

#include "collections/ui/TSelectSbornikDialog1.h"
#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/Feedback.h"
#include "tools/BaseGenerator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeView>

#include <memory>

namespace {

// The installation root of the large profile; made once.
QString largeRoot()
{
    return bench_support::installation("large", basegen::Size::large());
}

struct Setup {
    QString root = largeRoot();
    TForm1Ptr held = MakeTForm1(root + QStringLiteral("/bin"));
    TForm1& form = *held;
    MainWindowState& state = PartOf<MainWindowState>(form);

    Setup()
    {
        installSchemaTagProvider();
        TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        state.CommonDll = std::make_unique<TCommonDLL>();
        state.Install.PathNB = root + QStringLiteral("/NB/DEMO_G/");
        state.Install.TipNB = QStringLiteral("G");
    }

    // Shows the chooser as its opener does and waits until it is painted.
    static void show(TSelectSbornikDialog1& dialog)
    {
        dialog.show();
        dialog.FormActivate();
        QApplication::processEvents();
    }
};

void BM_OpenChooser(benchmark::State& state)
{
    Setup s;
    int rows = 0;
    for (auto _ : state) {
        TSelectSbornikDialog1 dialog(s.form);
        Setup::show(dialog);
        rows = dialog.KnigaTreeView1->model()->rowCount();
        state.PauseTiming();
        dialog.hide();
        state.ResumeTiming();
    }
    if (rows == 0)
        state.SkipWithError("the book is empty");
    state.counters["categories"] = rows;
}
BENCHMARK(BM_OpenChooser)->Unit(benchmark::kMillisecond);

void BM_ReopenChooser(benchmark::State& state)
{
    Setup s;
    TSelectSbornikDialog1 dialog(s.form);
    Setup::show(dialog);
    dialog.hide();
    for (auto _ : state) {
        Setup::show(dialog);
        state.PauseTiming();
        dialog.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReopenChooser)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    TCommonDLL::SetProgramDir(QString());
    return status;
}
