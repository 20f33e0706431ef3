// The export of collections over the large generated base of kind "G"
// (100,000 positions, 2,000,000 resource-part rows, 80 regions): the largest
// collection of norms (the most resource-part rows) unloaded whole into a
// fresh folder, its resource-part step alone, every collection of the base
// into one folder, and that collection again into the full folder; the unit
// rates of the whole base to the universal tagged format and that collection
// to the regional XML format. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"

#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "export/CcExport.h"
#include "export/ExchangeFiles.h"
#include "export/commands/NbExportRecordFiller.h"
#include "export/commands/TForm1NbExport.h"
#include "export/klmxml/TKelvaraNbExport.h"
#include "export/nbexport/NbExportRun.h"
#include "export/universal/UniversalExportRun.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "openbase/NormBaseList.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "regions/model/RayonRecord.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <map>

#include <sys/resource.h>

namespace {

struct Setup {
    QString root;
    QString base;
    std::unique_ptr<TCommonDLL> dll;
    ImpEx::StoredSbornik largest;
    qint64 positions = 0;
    qint64 resourceRows = 0;
    qint64 tableRows = 0;
};

Setup& setup()
{
    static Setup s = [] {
        Setup r;
        r.root = bench_support::installation("large-export", basegen::Size::large());
        StoredPath::setDefaultDriveRoot(r.root);
        r.dll = bench_support::bindLibrary(r.root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        r.base = StoredPath::withSlash(StoredPath::resolve(r.root + QStringLiteral("/NB/DEMO_G")));
        // The collection with the most resource-part rows (the largest of norms).
        std::map<QByteArray, qint64> parts, positions;
        dbf::Table rp;
        rp.SetTableName(r.base + QStringLiteral("ZEN/r_poz_c.dbf"));
        rp.Open();
        r.tableRows = rp.RecordCount();
        for (rp.First(); !rp.Eof(); rp.Next())
            ++parts[rp.FieldByName("TIP").AsString() + rp.FieldByName("SBOR").AsString().leftJustified(3, ' ')];
        for (const auto& [key, n] : parts)
            if (n > r.resourceRows && ImpEx::CcRegenerate::HasLatinLetter(key.at(0))) {
                r.resourceRows = n;
                r.largest = {key.left(1), key.mid(1), QByteArray("   ")};
            }
        dbf::Table o;
        o.SetTableName(r.base + QStringLiteral("ZEN/o_poz.dbf"));
        o.Open();
        for (o.First(); !o.Eof(); o.Next())
            r.positions += o.FieldByName("TIP").AsString() + o.FieldByName("SBOR").AsString().leftJustified(3, ' ') ==
                           r.largest.TIP + r.largest.SBOR;
        return r;
    }();
    return s;
}

ImpEx::CcRegenerate::Folders folders(const Setup& s)
{
    return {s.base, 'G', s.root + QStringLiteral("/bin/"), s.root + QStringLiteral("/SM_R/"), s.dll.get()};
}

// Goal: under 3 s (every step of the collection).
void BM_LargestCollection(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.dll) {
        state.SkipWithError("no support library");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir out;
        ImpEx::CcExport run(folders(s), s.largest, out.path(), QString(), nullptr);
        if (!run.Export())
            state.SkipWithError("the export failed");
    }
    state.counters["positions"] = double(s.positions);
    state.counters["resource_rows"] = double(s.resourceRows);
}
BENCHMARK(BM_LargestCollection)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: at least 500,000 rows a second. The step's time is that of a run
// with it less that of the same run without it (both with every other step
// answered), so the run's own files and the contents do not count.
void BM_ResourcePartStep(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.dll) {
        state.SkipWithError("no support library");
        return;
    }
    auto runOnly = [&s](const char* kept) {
        QTemporaryDir out;
        ImpEx::CcExport run(folders(s), s.largest, out.path(), QString(), nullptr);
        run.StepOverride = [kept](const ImpEx::CcExport::Step& step, ImpEx::ExchangeFiles&) -> std::optional<bool> {
            if (kept && QByteArray(step.name) == kept)
                return std::nullopt;
            return true;
        };
        const auto start = std::chrono::steady_clock::now();
        const bool ok = run.Export();
        return ok ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : -1.0;
    };
    double stepSeconds = 0;
    for (auto _ : state) {
        const double with = runOnly("Export_R");
        const double without = runOnly(nullptr);
        if (with < 0 || without < 0)
            state.SkipWithError("the export failed");
        state.SetIterationTime(std::max(with - without, 1e-6));
        stepSeconds += std::max(with - without, 1e-6);
    }
    state.counters["rows_per_s"] = double(s.resourceRows) * double(state.iterations()) / stepSeconds;
    // The rows the step reads to find the collection's (the whole table, once).
    state.counters["table_rows_per_s"] = double(s.tableRows) * double(state.iterations()) / stepSeconds;
}
BENCHMARK(BM_ResourcePartStep)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// Answers "the whole base" into the given folder.
struct WholeBase final : ImpEx::ExportDialogPort {
    explicit WholeBase(QString f) : folder(std::move(f)) {}
    ImpEx::ExportChoice ChooseWhat(const QString&, const NCommon::CcBaza&, const NCommon::CcCommon&,
                                   const QList<ImpEx::TIP_NAIM>&) override
    {
        ImpEx::ExportChoice c;
        c.outcome = ImpEx::ExportChoice::Base;
        return c;
    }
    bool SelectFolder(const QString&, QString& chosen) override
    {
        chosen = folder;
        return true;
    }
    QString folder;
};

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QTemporaryDir& fullFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// Goal: under 2 minutes, memory under 500 MB (every collection and the contents).
void BM_WholeBase(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.dll) {
        state.SkipWithError("no support library");
        return;
    }
    for (auto _ : state) {
        WholeBase dialogs(fullFolder().path());
        ImpEx::CcExport run(folders(s), s.largest, dialogs);
        if (!run.Export())
            state.SkipWithError("the export failed");
        state.counters["collections"] = run.Unloaded();
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_WholeBase)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 5 s: one collection again into the folder of the whole base.
void BM_ReunloadIntoFullFolder(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.dll || !QFileInfo::exists(fullFolder().filePath(QStringLiteral("co.dbf")))) {
        state.SkipWithError("no full folder (BM_WholeBase first)");
        return;
    }
    for (auto _ : state) {
        ImpEx::CcExport run(folders(s), s.largest, fullFolder().path(), QString(), nullptr);
        if (!run.Export())
            state.SkipWithError("the export failed");
    }
}
BENCHMARK(BM_ReunloadIntoFullFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: the unit rates of the whole base (every position of a rate letter)
// to the tagged format under 3 minutes.
void BM_UniversalUnitRatesWholeBase(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        QTemporaryDir out;
        universal::ExportParams params;
        params.range = 0;
        ui::SilentFeedback feedback;
        const QByteArray current = (s.largest.TIP + s.largest.SBOR).leftJustified(10, ' ');
        if (universal::RunUniversalExport(nbexport::NbKind::SingleNorm, params, s.base + QStringLiteral("ZEN"), 'G',
                                          current, out.path() + QStringLiteral("/rates.txt"),
                                          feedback) != nbexport::NbRunResult::Done)
            state.SkipWithError("the export did not finish");
        state.counters["positions"] = double(feedback.total());
    }
}
BENCHMARK(BM_UniversalUnitRatesWholeBase)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: the largest collection to the regional XML format under 10 s.
void BM_KelvaraXmlLargestCollection(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        QTemporaryDir out;
        nbexport::TNbExportRun run;
        run.tablesFolder = s.base + QStringLiteral("ZEN");
        run.range = nbexport::NbRange::Collection;
        run.currentKey = (s.largest.TIP + s.largest.SBOR).leftJustified(10, ' ');
        run.target = out.path() + QStringLiteral("/collection.xml");
        klmxml::TKelvaraNbExport exporter;
        ui::SilentFeedback feedback;
        if (nbexport::RunNbExport(run, exporter, feedback) != nbexport::NbRunResult::Done)
            state.SkipWithError("the export did not finish");
        state.counters["positions"] = double(feedback.total());
    }
}
BENCHMARK(BM_KelvaraXmlLargestCollection)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window's state the commands run over: the base of the large
// installation opened in its first region, on the largest collection.
struct Window {
    TForm1Ptr form;
    RecordingView view;
    bool ready = false;

    Window()
    {
        Setup& s = setup();
        installSchemaTagProvider();
        form = MakeTForm1(s.root + QStringLiteral("/bin"));
        MainWindowState& state = PartOf<MainWindowState>(*form);
        state.CommonDll = bench_support::bindLibrary(s.root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        state.Install.InstalDbf = s.root + QStringLiteral("/SM_R/instal.dbf");
        NormBaseList list;
        if (!state.CommonDll || !list.Open(state.Install.InstalDbf, false))
            return;
        for (int row = 0; row < list.Rows().size(); ++row)
            if (list.Rows()[row].Dir.contains(QStringLiteral("DEMO_G"), Qt::CaseInsensitive)) {
                list.SetInstallParams(row, state.Install);
                ready = true;
            }
        list.Close();
        dbf::Table rayon;
        rayon.SetTableName(StoredPath::resolve(prices::RayonFilePath(state.Install.PathNB)));
        rayon.Open();
        rayon.First();
        prices::ReadRayonRecord(rayon, PartOf<RegionState>(*form).CurRayon);
        rayon.Close();
        SbornikState::tSbornik& current = PartOf<SbornikState>(*form).CurSbornik;
        current.TIP = s.largest.TIP;
        current.SBOR = s.largest.SBOR;
        view.setActivePage(QStringLiteral("KnigaPageControl1"), 0);
    }
};

Window& window()
{
    static Window w;
    return w;
}

// Goal: under 3 minutes: the command's unit rates of the whole base with
// every record filled from the open base (resources, labour, prices).
void BM_UniversalUnitRatesWholeBaseFilled(benchmark::State& state)
{
    Window& w = window();
    if (!w.ready) {
        state.SkipWithError("no base");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir out;
        universal::ExportParams params;
        params.range = 0;
        const std::unique_ptr<nbexport::TBaseNbExport> exporter =
            universal::MakeUniversalExport(nbexport::NbKind::SingleNorm);
        if (TForm1NbExport(*w.form, w.view)
                .RunNbExport(*exporter, nbexport::NbKind::SingleNorm, out.path() + QStringLiteral("/rates.txt"), params,
                             true, QString()) != TForm1NbExport::Outcome::Done)
            state.SkipWithError("the export did not finish");
        state.counters["MB"] = double(QFileInfo(out.path() + QStringLiteral("/rates.txt")).size()) / 1e6;
    }
}
BENCHMARK(BM_UniversalUnitRatesWholeBaseFilled)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: under 10 s: the regional XML of the largest collection, every record
// filled from the open base. The format refuses unaccounted resources other
// than materials, which the generated norms hold; the filler's lines of them
// are dropped here, so that the run goes through the whole collection.
void BM_KelvaraXmlLargestCollectionFilled(benchmark::State& state)
{
    Window& w = window();
    if (!w.ready) {
        state.SkipWithError("no base");
        return;
    }
    Setup& s = setup();
    for (auto _ : state) {
        QTemporaryDir out;
        nbexport::NbExportRecordFiller filler(*w.form, PartOf<MainWindowState>(*w.form).Install,
                                              PartOf<RegionState>(*w.form).CurRayon);
        if (!filler.Open()) {
            state.SkipWithError("the base did not open");
            return;
        }
        nbexport::TNbExportRun run;
        run.tablesFolder = s.base + QStringLiteral("ZEN");
        run.range = nbexport::NbRange::Collection;
        run.currentKey = (s.largest.TIP + s.largest.SBOR).leftJustified(10, ' ');
        run.target = out.path() + QStringLiteral("/collection.xml");
        run.fillRecord = [&filler](const QByteArray& key, nbexport::TBaseNbExport& e) {
            filler.Fill(key, e);
            std::erase_if(e.Resources, [](const nbexport::TResOfNorm& r) {
                return !r.Kod.isEmpty() && r.Kod.at(0).isLower() && r.Kod.at(0) != u'с' && r.Kod != u"н11";
            });
        };
        klmxml::TKelvaraNbExport exporter;
        filler.AddZones(exporter);
        ui::SilentFeedback feedback;
        if (nbexport::RunNbExport(run, exporter, feedback) != nbexport::NbRunResult::Done)
            state.SkipWithError("the export did not finish");
        state.counters["positions"] = double(feedback.total());
    }
}
BENCHMARK(BM_KelvaraXmlLargestCollectionFilled)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
