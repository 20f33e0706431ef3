// The adjustments editor over 5,000 adjustments of three ranges each over
// the norms of the large generated base: the editor opening (the session
// made from the base and the rows listed), its Save, and the card's look-up
// of the adjustments of one position. See bench/adjustments/README.md.

#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "adjustments/TMainAdjust.h"
#include "adjustments/WBazPop.h"
#include "common/BenchMain.h"
#include "common/Scratch.h"
#include "core/SchemaTags.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Scripted.h"
#include "tools/Adjustments.h"
#include "tools/BaseGenerator.h"
#include "tools/BasePlan.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

constexpr int kAdjustments = 5000;

// A base folder holding only the adjustments tables, over the norms of the
// large base's plan, and the keys of those norms.
struct AdjustedBase {
    AdjustedBase()
    {
        installSchemaTagProvider();
        root = bench_support::scratchFolder(QStringLiteral("adjustments"));
        basegen::Options o;
        o.size = basegen::Size::large();
        const basegen::Plan plan = basegen::makePlan(o);
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                keys.push_back({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
        folder = root + QStringLiteral("/NB/BASE");
        basegen::writeAdjustments(folder, plan, kAdjustments, 3, o.seed, true);
        QDir().mkpath(root + QStringLiteral("/bin"));
        form = MakeTForm1(root + QStringLiteral("/bin"));
        MainWindowState& state = PartOf<MainWindowState>(*form);
        state.Base.SetFolders(folder, root + QStringLiteral("/NB"));
        state.Install.TipNB = QStringLiteral("G");
        params.SetPathToSMD(root + QStringLiteral("/NB/"));
        params.SetTypeNB('G');
    }

    QString root;
    QString folder;
    std::vector<PositionKey> keys;
    TForm1Ptr form;
    BasAdjust::TAdjustGlobalParametrs params;
};

AdjustedBase& adjusted()
{
    static AdjustedBase base;
    return base;
}

OpenBase& baseOf(AdjustedBase& a)
{
    return PartOf<MainWindowState>(*a.form).Base;
}

void BM_EditorOpens(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    for (auto _ : state) {
        BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
        driver.Bind();
        BasAdjust::TMainAdjust editor(*a.form, driver);
        // The rows of the first screen.
        for (int row = 0; row < 40; ++row)
            benchmark::DoNotOptimize(editor.Code(row).size() + editor.Name(row).size());
        if (editor.RowCount() != kAdjustments)
            state.SkipWithError("rows missing");
    }
}

void BM_Save(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    ui::ScriptedMessages messages;
    messages.onUnexpected = [](const QString&) {};
    ui::installMessages(&messages);
    BasAdjust::TDataDriverAdjust driver(baseOf(a), a.params);
    driver.Bind();
    BasAdjust::TMainAdjust editor(*a.form, driver);
    int n = 0;
    for (auto _ : state) {
        editor.PostName(n % kAdjustments, QStringLiteral("Имя %1").arg(n));
        ++n;
        if (!editor.Save())
            state.SkipWithError("not saved");
    }
    ui::installMessages(nullptr);
}

void BM_ReadListOfOnePosition(benchmark::State& state)
{
    AdjustedBase& a = adjusted();
    WBazPop reader(baseOf(a));
    if (!reader.Open()) {
        state.SkipWithError("no tables");
        return;
    }
    size_t i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        std::vector<WBazPop::stDiapason> list;
        found += reader.ReadList(a.keys[i++ % a.keys.size()], list);
    }
    state.counters["found"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
    reader.Close();
}

} // namespace

BENCHMARK(BM_EditorOpens)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadListOfOnePosition)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
