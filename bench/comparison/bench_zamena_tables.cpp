// The print of replacement tables and its additions over the large base with
// a replacement history of about 200,000 records asked (at least five a
// norm), against its previous edition with a history of its own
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
    const QString shared = bench_support::generatedFolder(QStringLiteral("large-zamena"));
    return bench_support::stampedFolder(shared, [](const QString& root) {
        ui::SilentFeedback feedback;
        basegen::Options o;
        o.size = bench_support::scaled(basegen::Size::large());
        o.installRoot = root;
        o.zamenaHistory = kHistory;
        basegen::generateBase(o, feedback);
        basegen::writeTemplates(root + QStringLiteral("/bin"));
    });
}
QString edition()
{
    const QString later = large() + QStringLiteral("/NB/DEMO_G");
    const QString shared = bench_support::generatedFolder(QStringLiteral("large-zamena-edition"));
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

int rowsOf(const CcReportElement& e)
{
    int n = e.ChildCount() == 0 ? 1 : 0;
    for (int i = 0; i < e.ChildCount(); ++i)
        n += rowsOf(e.Child(i));
    return n;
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
    int rows = -1;
    for (auto _ : state) {
        const std::unique_ptr<CcReportElement> tree =
            TForm1PrintTableZamenaResurs(s->base.form, noLibrary)
                .BuildPrintTableZamenaResurs(choice, nullptr, state.range(0) ? &second : nullptr);
        rows = tree ? rowsOf(*tree) : -1;
    }
    if (rows < 0)
        state.SkipWithError("the tables were not made");
    state.counters["rows"] = rows;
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
    int norms = -1;
    for (auto _ : state) {
        const std::unique_ptr<CcReportElement> tree =
            TForm1VypuskDopTableZamenaResurs(s->base.form, noLibrary).BuildVypuskDopTableZamenaResurs(choice, previous);
        norms = -1;
        if (tree) {
            norms = 0;
            for (int i = 0; i < tree->ChildCount(); ++i)
                norms += tree->Child(i).ChildCount();
        }
    }
    if (norms < 0)
        state.SkipWithError("the additions were not made");
    state.counters["norms"] = norms;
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
