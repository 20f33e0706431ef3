// The import of a collection into the large generated base of kind "G"
// (100,000 positions, 2,000,000 resource-part rows, 80 regions): the
// collection with the most named positions of a second large base (another
// seed), exported by our export, loaded into a copy of the first one's
// tables. Goals in docs/PERFORMANCE.md.

#include "common/BenchDigest.h"
#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"

#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "export/CcExport.h"
#include "import/CcImport.h"
#include "import/SbornikFolder.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <set>

namespace {

struct Setup {
    QString root; // the target's installation (a copy of what the load writes)
    QString base;
    QString exchange; // the source collection's exchange folder
    std::unique_ptr<TCommonDLL> dll;
    QString code;
    std::map<QString, QString> pristine; // the target's tables the load writes -> their copies
};

// Puts the target's tables back as they were.
void restore(const Setup& s)
{
    for (const auto& [path, copy] : s.pristine) {
        QFile::remove(path);
        QFile::copy(copy, path);
    }
}

// The printable code of the collection with the most named positions and the folder it was exported to.
QString exportLargest(const QString& root, const TCommonDLL& dll, const QString& out)
{
    const QString base = StoredPath::withSlash(StoredPath::resolve(root + QStringLiteral("/NB/DEMO_G")));
    std::map<QByteArray, qint64> positions;
    dbf::Table o;
    o.SetTableName(base + QStringLiteral("ZEN/o_poz.dbf"));
    o.Open();
    // Rows with a name (the no-name marker is 0xFE over the field).
    for (o.First(); !o.Eof(); o.Next())
        if (!o.FieldByName("KOD_NAIM").AsString().startsWith(char(0xFE)))
            ++positions[o.FieldByName("TIP").AsString() + o.FieldByName("SBOR").AsString().leftJustified(3, ' ')];
    QByteArray largest;
    for (const auto& [key, n] : positions)
        if (ImpEx::CcRegenerate::HasLatinLetter(key.at(0)) && (largest.isEmpty() || n > positions[largest]))
            largest = key;
    ImpEx::CcRegenerate::Folders f{base, 'G', root + QStringLiteral("/bin/"), root + QStringLiteral("/SM_R/"), &dll};
    ImpEx::CcExport run(f, {largest.left(1), largest.mid(1), QByteArray("   ")}, out, QString(), nullptr);
    return run.Export() ? run.GetSbornikShowCode() : QString();
}

Setup& setup()
{
    static Setup s = [] {
        Setup r;
        const QString target = bench_support::installation("large-export", basegen::Size::large());
        const QString source = bench_support::stampedFolder(
            bench_support::generatedFolder(QStringLiteral("large-seed2")), [](const QString& root) {
                basegen::Options o;
                o.seed = 2;
                o.size = bench_support::scaled(basegen::Size::large());
                o.installRoot = root;
                ui::SilentFeedback feedback;
                basegen::generateBase(o, feedback);
            });
        r.dll = bench_support::bindLibrary(source, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        r.exchange = bench_support::scratchFolder(QStringLiteral("exchange")) + u'/';
        StoredPath::setDefaultDriveRoot(source);
        r.code = exportLargest(source, *r.dll, r.exchange);
        // The target: the tables the load reads and writes, copied, and a copy of each to restore it.
        r.root = bench_support::scratchFolder(QStringLiteral("target"));
        r.base = StoredPath::withSlash(r.root + QStringLiteral("/NB/DEMO_G"));
        QDir().mkpath(r.base);
        const QString from = StoredPath::withSlash(StoredPath::resolve(target + QStringLiteral("/NB/DEMO_G")));
        QDir().mkpath(r.base + QStringLiteral("ZEN"));
        const QString kept = bench_support::scratchFolder(QStringLiteral("pristine")) + u'/';
        QStringList names = QDir(from).entryList(QDir::Files);
        for (const QString& name : QDir(from + QStringLiteral("ZEN")).entryList(QDir::Files))
            names << QStringLiteral("ZEN/") + name;
        const QString ukrup = StoredPath::resolve(from + QStringLiteral("UKRUP"));
        QDir().mkpath(r.base + QStringLiteral("UKRUP"));
        for (const QString& name : QDir(ukrup).entryList(QDir::Files))
            names << QStringLiteral("UKRUP/") + name;
        static const char* const written[] = {"n_poz.",      "ei1.",        "ei_1.",        "ei_2.",      "resursy.",
                                              "resursy0.",   "ZEN/o_poz.",  "ZEN/r_poz_c.", "ZEN/z_poz_", "ZEN/n_knig.",
                                              "ZEN/n_tabl.", "ZEN/sostav.", "UKRUP/",       "nb.ini"};
        for (const QString& name : names)
            for (const char* w : written)
                if (name.startsWith(QLatin1String(w), Qt::CaseInsensitive)) {
                    QFile::copy(name.startsWith(QLatin1String("UKRUP/")) ? ukrup + name.mid(5) : from + name,
                                r.base + name);
                    const QString copy = kept + QString(name).replace(u'/', u'_');
                    QFile::copy(r.base + name, copy);
                    r.pristine[r.base + name] = copy;
                }
        StoredPath::setDefaultDriveRoot(r.root);
        return r;
    }();
    return s;
}

// Goal: under 2 s for the names and units; the positions step runs too.
void BM_NamesAndUnits(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.dll || s.code.isEmpty()) {
        state.SkipWithError("no support library or no exported collection");
        return;
    }
    qint64 names = 0, units = 0, positions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore(s);
        state.ResumeTiming();
        ImpEx::CcImport run(
            {s.base, 'G', s.root + QStringLiteral("/bin/"), s.root + QStringLiteral("/SM_R/"), s.dll.get()});
        // Names, units and positions: an upper bound of the names and units.
        if (!run.Init(false) || !run.InitSbornik({s.code, QString(), QStringLiteral("G")}, s.exchange) ||
            !run.ImportSbornik(false)) {
            state.SkipWithError("the load failed");
            return;
        }
        names = qint64(run.NameCodes().size());
        units = qint64(run.UnitCodes().size());
        positions = qint64(run.LoadedPositions().size());
    }
    state.counters["names"] = double(names);
    state.counters["units"] = double(units);
    state.counters["positions"] = double(positions);
}
BENCHMARK(BM_NamesAndUnits)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 10 s for the positions, resource parts and prices, replace mode,
// in one write guard; with durability off at most 20 % faster (the journal's
// cost). Every step of the load runs (names, units, abstract resources and
// OKP codes too, which the large base has not).
void loadWhole(benchmark::State& state, bool durable)
{
    Setup& s = setup();
    if (!s.dll || s.code.isEmpty()) {
        state.SkipWithError("no support library or no exported collection");
        return;
    }
    const bool was = dbf::durable();
    qint64 positions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore(s);
        dbf::setDurable(durable);
        state.ResumeTiming();
        ImpEx::CcImport run(
            {s.base, 'G', s.root + QStringLiteral("/bin/"), s.root + QStringLiteral("/SM_R/"), s.dll.get()});
        const bool loaded = run.Init(false) && run.InitSbornik({s.code, QString(), QStringLiteral("G")}, s.exchange) &&
                            run.ImportSbornik(false);
        state.PauseTiming();
        dbf::setDurable(was);
        state.ResumeTiming();
        if (!loaded) {
            QFile report(run.GetReportFile());
            report.open(QIODevice::ReadOnly);
            std::fprintf(stderr, "%s\n", CodePage::fromAnsi(report.readAll()).toUtf8().constData());
            state.SkipWithError("the load failed");
            return;
        }
        positions = qint64(run.LoadedPositions().size());
    }
    state.counters["positions"] = double(positions);
}

void BM_PositionsResourcesAndPrices(benchmark::State& state)
{
    loadWhole(state, true);
}
BENCHMARK(BM_PositionsResourcesAndPrices)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PositionsResourcesAndPricesNotDurable(benchmark::State& state)
{
    loadWhole(state, false);
}
BENCHMARK(BM_PositionsResourcesAndPricesNotDurable)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 20 s for the contents trees of the collection (the base's
// contents read, the folder's merged, n_tabl rewritten and the bindings of
// the 100,000 positions written), the load between them not counted.
void BM_ContentsMerge(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.dll || s.code.isEmpty()) {
        state.SkipWithError("no support library or no exported collection");
        return;
    }
    double contents = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore(s);
        ImpEx::CcImport run(
            {s.base, 'G', s.root + QStringLiteral("/bin/"), s.root + QStringLiteral("/SM_R/"), s.dll.get()});
        bool ok = run.Init(false);
        run.SetExcludeFields(true);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        ok = ok && run.ReadBaseContents();
        qint64 spent = timer.elapsed();
        state.PauseTiming();
        ok = ok && run.InitSbornik({s.code, QString(), QStringLiteral("G")}, s.exchange) && run.ImportSbornik(false);
        state.ResumeTiming();
        timer.restart();
        ok = ok && run.MergeSbornikContents();
        spent += timer.elapsed();
        if (!ok) {
            QFile report(run.GetReportFile());
            report.open(QIODevice::ReadOnly);
            std::fprintf(stderr, "%s\n", CodePage::fromAnsi(report.readAll()).toUtf8().constData());
            state.SkipWithError("the load with its contents failed");
            return;
        }
        contents = double(spent) / 1000.0;
    }
    state.counters["contents_s"] = contents;
}
BENCHMARK(BM_ContentsMerge)->Unit(benchmark::kMillisecond)->Iterations(1);

// KALMORA_BENCH_COLLECTIONS=<n>: the first n collections only (for a profile); -1 for all.
qsizetype collectionLimit()
{
    bool set = false;
    const int n = qEnvironmentVariableIntValue("KALMORA_BENCH_COLLECTIONS", &set);
    return set ? n : -1;
}

// Every collection of the source base (or the first collectionLimit()),
// exported into one folder (made once, when asked for).
struct AllCollections {
    QString folder;
    QStringList codes;
};

const AllCollections& allCollections()
{
    static AllCollections a = [] {
        AllCollections r;
        Setup& s = setup();
        const QString source = bench_support::generatedFolder(QStringLiteral("large-seed2"));
        const QString base = StoredPath::withSlash(StoredPath::resolve(source + QStringLiteral("/NB/DEMO_G")));
        std::set<QByteArray> keys;
        {
            dbf::Table o;
            o.SetTableName(base + QStringLiteral("ZEN/o_poz.dbf"));
            o.Open();
            for (o.First(); !o.Eof(); o.Next())
                keys.insert(o.FieldByName("TIP").AsString() + o.FieldByName("SBOR").AsString().leftJustified(3, ' '));
        }
        r.folder = bench_support::scratchFolder(QStringLiteral("all")) + u'/';
        StoredPath::setDefaultDriveRoot(source);
        ImpEx::CcRegenerate::Folders f{base, 'G', source + QStringLiteral("/bin/"), source + QStringLiteral("/SM_R/"),
                                       s.dll.get()};
        for (const QByteArray& key : keys) {
            if (r.codes.size() == collectionLimit())
                break;
            if (!ImpEx::CcRegenerate::HasLatinLetter(key.at(0)))
                continue;
            ImpEx::CcExport run(f, {key.left(1), key.mid(1), QByteArray("   ")}, r.folder, QString(), nullptr);
            if (run.Export())
                r.codes << run.GetSbornikShowCode();
        }
        StoredPath::setDefaultDriveRoot(s.root);
        return r;
    }();
    return a;
}

// The SHA-256 of every file of the target's installation and of the run's
// report, its scratch folder named "<target>" (the report also kept as
// <file>.report), one line each ("<hex>  <path>") into the file
// KALMORA_BENCH_DIGEST names.
void writeDigests(benchmark::State& state, const Setup& s, const QString& report)
{
    const QString out = bench_support::digestFile();
    if (out.isEmpty())
        return;
    QStringList paths = bench_support::filesUnder(s.root, {}, QDir::Files | QDir::Hidden);
    if (!report.isEmpty() && !paths.contains(report))
        paths << report;
    QByteArray lines;
    for (const QString& path : paths) {
        std::optional<QByteArray> bytes = bench_support::readForDigest(state, path);
        if (!bytes)
            return;
        if (path == report) {
            bytes->replace(s.root.toUtf8(), "<target>");
            bench_support::writeDigest(state, out + QStringLiteral(".report"), *bytes, false);
        }
        lines += QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex() + "  " +
                 (path.startsWith(s.root) ? path.mid(s.root.size()) : path).toUtf8() + '\n';
    }
    bench_support::writeDigest(state, out, lines, false);
}

// Goal: every collection of a large base loaded one after another into the
// second large base (replace mode, one run as the load dialog keeps it)
// under 10 minutes, the peak memory of the process under 1 GB.
void BM_EveryCollection(benchmark::State& state)
{
    Setup& s = setup();
    const AllCollections& all = allCollections();
    if (!s.dll || all.codes.isEmpty()) {
        state.SkipWithError("no support library or no exported collection");
        return;
    }
    int loaded = 0;
    QString report;
    for (auto _ : state) {
        state.PauseTiming();
        restore(s);
        state.ResumeTiming();
        ImpEx::CcImport run(
            {s.base, 'G', s.root + QStringLiteral("/bin/"), s.root + QStringLiteral("/SM_R/"), s.dll.get()});
        if (!run.Init(false)) {
            state.SkipWithError("no run");
            return;
        }
        loaded = 0;
        for (const QString& code : all.codes)
            loaded += run.InitSbornik({code, QString(), QStringLiteral("G")}, all.folder) && run.ImportSbornik(false);
        report = run.GetReportFile();
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    writeDigests(state, s, report);
    state.counters["collections"] = double(all.codes.size());
    state.counters["loaded"] = double(loaded);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_EveryCollection)->Unit(benchmark::kMillisecond)->Iterations(1);

// The load dialog's scan of a folder of 500 collections (a positions table and
// its description each, all of the base's kind).
void BM_ScanFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    WIniFile ini;
    for (int i = 1; i <= 500; ++i) {
        const QString id = QStringLiteral("E%1").arg(i, 3, 10, QChar(u'0'));
        QFile(folder + u'O' + id + QStringLiteral(".dbf")).open(QIODevice::WriteOnly);
        const QString path = folder + QStringLiteral("sbor_") + id + QStringLiteral(".ini");
        const QString code = ImpEx::SbornikFolder::CodeFromStem(u'O' + id);
        ini.WriteString(path, code, QStringLiteral("Тип базы"), QStringLiteral("G"));
        ini.WriteString(path, code, QStringLiteral("Наименование"), QStringLiteral("Сборник ") + id);
    }
    ImpEx::CMIniSborniki found;
    for (auto _ : state)
        ImpEx::SbornikFolder::Scan(folder, 'G', false, found, [](int) { return true; });
    state.counters["listed"] = double(found.size());
}
BENCHMARK(BM_ScanFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
