// The print of replacement tables and its additions over the large base with
// a replacement history of about 200,000 records asked (at least five a
// norm), chain 1 of each norm ending at the consumption the norm holds
// (basegen::Options::zamenaHeldEnds, so that nearly every norm lists a row),
// against its previous edition with a history of its own
// (basegen::writeEdition with its replacement history), the trees only.
// Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchPorts.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"
#include "comparison/TForm1PrintTableZamenaResurs.h"
#include "comparison/TForm1VypuskDopTableZamenaResurs.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "tools/BaseGenerator.h"
#include "tools/EditionFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

bench_support::NoReportLibrary noLibrary; // the trees only

constexpr qint64 kHistory = 200000;

QString large()
{
    const QString shared = QDir::tempPath() + QStringLiteral("/kalmora-bench-openbase/large-zamena-held");
    return bench_support::stampedFolder(shared, [](const QString& root) {
        ui::SilentFeedback feedback;
        basegen::Options o;
        o.size = basegen::Size::large();
        o.installRoot = root;
        o.zamenaHistory = kHistory;
        o.zamenaHeldEnds = true;
        basegen::generateBase(o, feedback);
        basegen::writeTemplates(root + QStringLiteral("/bin"));
    });
}
QString edition()
{
    const QString later = large() + QStringLiteral("/NB/DEMO_G");
    const QString shared = QDir::tempPath() + QStringLiteral("/kalmora-bench-openbase/large-zamena-held-edition");
    return bench_support::stampedFolder(shared,
                                        [&later](const QString& root) {
                                            basegen::writeEdition(root + QStringLiteral("/NB/DEMO_G"), later, 8, true);
                                        }) +
           QStringLiteral("/NB/DEMO_G");
}

class Session {
public:
    Session() : base(large())
    {
        base.state.CommonDll = bench_support::bindLibrary(large(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        m_ready = base.state.CommonDll && base.Listed() && base.Open() == 1;
    }
    bool Ready() const { return m_ready; }
    SecondBase Edition()
    {
        SecondBase s;
        s.base = PartOf<MainWindowState>(base.form).Install;
        s.base.PathNB = StoredPath::withSlash(edition());
        s.rayon = PartOf<RegionState>(base.form).CurRayon;
        return s;
    }
    bench_support::OpenedBase base;

private:
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// The norms and the rows a tree of collections, norms and rows holds.
struct Written {
    int norms = -1;
    int rows = -1;
};
Written writtenIn(const CcReportElement* root)
{
    Written w;
    if (!root)
        return w;
    w.norms = w.rows = 0;
    for (int i = 0; i < root->ChildCount(); ++i) {
        const CcReportElement& sbornik = root->Child(i);
        w.norms += sbornik.ChildCount();
        for (int j = 0; j < sbornik.ChildCount(); ++j)
            w.rows += sbornik.Child(j).ChildCount();
    }
    return w;
}
void count(benchmark::State& state, const Written& w)
{
    state.counters["norms"] = w.norms;
    state.counters["rows"] = w.rows;
}

// Every collection; Arg 1 with the previous edition as the second base for
// the ФЕР side. Goals under 15 s and 20 s.
void BM_PrintTableZamena(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    zamena::Choice choice;
    choice.range = zamena::All;
    const SecondBase second = s->Edition();
    Written w;
    for (auto _ : state) {
        const std::unique_ptr<CcReportElement> tree =
            TForm1PrintTableZamenaResurs(s->base.form, noLibrary)
                .BuildPrintTableZamenaResurs(choice, nullptr, state.range(0) ? &second : nullptr);
        w = writtenIn(tree.get());
    }
    if (w.rows < 0)
        state.SkipWithError("the tables were not made");
    count(state, w);
}
BENCHMARK(BM_PrintTableZamena)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The additions against the previous edition over every collection; goal
// under 25 s.
void BM_ZamenaAddon(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    zamena::Choice choice;
    choice.range = zamena::All;
    const SecondBase previous = s->Edition();
    Written w;
    for (auto _ : state) {
        const std::unique_ptr<CcReportElement> tree =
            TForm1VypuskDopTableZamenaResurs(s->base.form, noLibrary).BuildVypuskDopTableZamenaResurs(choice, previous);
        w = writtenIn(tree.get());
    }
    if (w.rows < 0)
        state.SkipWithError("the additions were not made");
    count(state, w);
}
BENCHMARK(BM_ZamenaAddon)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
