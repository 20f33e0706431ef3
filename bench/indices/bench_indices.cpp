// Index files of the large generated base (made on the first run into
// $TMPDIR/kalmora-bench-openbase/ and shared with the other benchmarks): a
// file of 100,000 "i" records of one region, written from the base's
// positions, issued in the short form and compared with a copy of itself
// that differs in every tenth record; the index calculation of one and of
// all current-price regions; the average prices of the materials from the
// indices of their contents groups in region 51, every tenth estimate price
// emptied first, against region 01 of a working copy and against the shared
// base as the external one. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchPorts.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "basefiles/TForm1Normativ.h"
#include "core/CcReportElement.h"
#include "core/TCommonDLL.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "indices/CcIndexReport.h"
#include "indices/IndexLevels.h"
#include "indices/TForm1CalcSredCena.h"
#include "indices/TForm1CalcTekIndex.h"
#include "indices/TForm1CompareIndexses.h"
#include "indices/TForm1IndexFile.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Scripted.h"
#include "regions/model/RayonFields.h"
#include "regions/model/TForm1Rayon.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

bench_support::NoProtocols noProtocols; // the protocol file is enough

// Used twice: write() must reach this many records in each file, and BM_Compare expects a tenth of
// it, 10,000, as its number of findings.
constexpr int kRecords = 100000;

// The fields are taken from the schema's Ind table, so the files created here and in calc() follow
// any change made to the schema.
QList<dbf::FieldDef> indexLayout()
{
    QList<dbf::FieldDef> fields;
    for (const schema::Field& f : schema::table(schema::TableId::Ind).fields)
        fields.append(dbf::FieldDef{QString::fromLatin1(f.name), f.type, f.width, 0});
    return fields;
}

// Holds the opened base and the two index files for as long as the benchmarks need them. Members
// are initialised in the order they are declared, so m_root has to stay ahead of m_base, which is
// built from it.
class Session {
public:
    Session() : m_root(bench_support::installation("large", basegen::Size::large())), m_base(m_root)
    {
        // The order matters, as each test guards the next: the base is opened only if it was
        // listed, and write() needs both the open positions table and a valid temporary folder. A
        // failure at any step leaves m_ready false.
        m_ready = m_base.Listed() && m_base.Open() == 1 && m_dir.isValid() && write();
    }
    bool Ready() const { return m_ready; }
    // The folder is deleted together with the session, so a path from here must not be used after
    // the session is reset.
    QString file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    TForm1& form() { return m_base.form; }

private:
    // ind.dbf from the positions' codes, and ref.dbf with every tenth IND_2
    // moved by 10 %.
    bool write()
    {
        TForm1& f = m_base.form;
        MainWindowState& state = PartOf<MainWindowState>(f);
        // Borrowed from the window state, which keeps the table; the walk below moves the cursor
        // of this shared table.
        dbf::Table* positions = state.O_POZ_Table.get();
        if (!positions)
            return false;
        const TForm1KodNormativa codes(f);
        // Both files come from the same walk over the positions, so record n has the same code in
        // each and only the wage index can differ.
        for (const char* name : {"ind.dbf", "ref.dbf"}) {
            dbf::createTable(file(name), indexLayout());
            dbf::Table out;
            out.SetTableName(file(name));
            out.Open();
            TForm1IndexFile writer(f);
            TForm1IndexFile::WriteIndexHeading(out, indices::FileKindName(0));
            int n = 0;
            // Wrapping the name in a QByteArray compares the text; comparing the bare pointers
            // would not.
            const bool reference = QByteArray(name) == "ref.dbf";
            // First() starts the walk again for the second file, which would otherwise begin where
            // the first one stopped.
            for (positions->First(); !positions->Eof() && n < kRecords; positions->Next()) {
                const PositionKey key(
                    positions->FieldByName("TIP").AsString(), positions->FieldByName("SBOR").AsString(),
                    positions->FieldByName("TABL").AsString(), positions->FieldByName("POZ").AsString(),
                    positions->FieldByName("ROST").AsString());
                // 2.20 raised by 10 % is 2.42. In ref.dbf records 0, 10, 20 and so on up to 99,990
                // get it, which makes 10,000 changed records.
                const QString wages = reference && n % 10 == 0 ? QStringLiteral("2.42") : QStringLiteral("2.20");
                // The running number is added to the code so that two positions with an equal code
                // still give different records. The wage value stands second in the list, and the
                // sixth index is left empty.
                writer.WriteIndexRecord(out, QStringLiteral("i"), codes.MakeKodNormativa(key) + QString::number(n),
                                        QStringLiteral("01"), QStringLiteral("Позиция"),
                                        {QStringLiteral("1.25"), wages, QStringLiteral("0.98"), QStringLiteral("1.10"),
                                         QStringLiteral("1.31"), QString()},
                                        true);
                ++n;
            }
            out.Close();
            // A base with too few positions makes the session unusable, since the count of
            // differences that BM_Compare checks would no longer hold.
            if (n < kRecords)
                return false;
        }
        return true;
    }

    QString m_root;
    bench_support::OpenedBase m_base;
    QTemporaryDir m_dir;
    bool m_ready = false;
};

// Shared by the short form, the comparison and the three calculation benchmarks, so the index
// files are not written again for each of them. main() resets it.
std::unique_ptr<Session> g_session;

// Goal: under 3 s.
void BM_ShortForm(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    const QString out = s->file("doc");
    for (auto _ : state) {
        CcIndexReport report;
        for (const QString& name : indices::LevelNames())
            report.AddTitle(name);
        // The path that comes back is the one tested and deleted, not `out`, which is only what
        // the report is given to work from.
        const QString document = report.WriteReport(s->file("ind.dbf"), out);
        if (document.isEmpty())
            state.SkipWithError("no document");
        QFile::remove(document);
    }
}
BENCHMARK(BM_ShortForm)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 2 s.
void BM_Compare(benchmark::State& state)
{
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    ui::ScriptedProgress progress;
    // The installed pointer refers to a local object, so it has to be taken out again before this
    // function returns.
    ui::installProgress(&progress);
    QDir().mkpath(PartOf<MainWindowState>(s->form()).ProgramFolder + QStringLiteral("Kalmora"));
    for (auto _ : state) {
        CcReportElement report;
        const auto result = TForm1CompareIndexses(s->form()).Compare(
            {s->file("ind.dbf"), s->file("ref.dbf"), QStringLiteral("1"), true}, report);
        // The verdict alone would also be reached with one difference; the count shows that each
        // of the 10,000 changed records was found and nothing else was reported.
        if (result != TForm1CompareIndexses::Result::Differs || report.ChildCount() != kRecords / 10)
            state.SkipWithError("unexpected findings");
    }
    ui::installProgress(nullptr);
}
BENCHMARK(BM_Compare)->Unit(benchmark::kMillisecond)->Iterations(3);

// The calculation of a variant into a new index file over `regions`
// current-price regions (0: all of them).
void calc(benchmark::State& state, int variant, size_t regions)
{
    // The library and the region list are prepared before the timed loop and stay in the window's
    // state, so a later calculation benchmark finds them ready.
    Session* s = bench_support::heldSession(g_session, state);
    if (!s)
        return;
    TForm1& f = s->form();
    MainWindowState& mainState = PartOf<MainWindowState>(f);
    RegionState& regionState = PartOf<RegionState>(f);
    if (!mainState.CommonDll) {
        // The build's support library, bound where it lies.
        TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        mainState.CommonDll = TCommonDLL::BindMainWindow();
    }
    if (!mainState.CommonDll) {
        state.SkipWithError("no support library");
        return;
    }
    if (regionState.RayonList.empty())
        TForm1Rayon(f).LoadRayonList();
    TForm1CalcTekIndex::Run run;
    // Regions with a blank RAYON_BASE are left out and do not count towards the limit. With
    // `regions` = 1 the first one that has a base is taken; with 0 the size test is bypassed and
    // all of those go in.
    for (const RegionState::sRayon& r : regionState.RayonList)
        if (!r.RAYON_BASE.trimmed().isEmpty() && (regions == 0 || run.regions.size() < regions))
            run.regions.push_back(r);
    run.params.VidIndex = variant;
    run.params.VidIndexMaterials = run.params.VidIndexMashine = run.params.VidIndexZatratyTruda = 1;
    state.counters["regions"] = double(run.regions.size());
    qint64 records = 0;
    for (auto _ : state) {
        const QString path = s->file("calc.dbf");
        // Each pass starts from a newly created, empty file, so the record count is that of one
        // pass and not a running sum. Creating the file is part of the measured time.
        QFile::remove(path);
        dbf::createTable(path, indexLayout());
        dbf::Table out;
        out.SetTableName(path);
        out.SetExclusive(true);
        out.Open();
        // The protocol goes to memory, which keeps the writing of a protocol file out of the
        // measurement.
        QBuffer protocol;
        protocol.open(QIODevice::WriteOnly);
        ui::SilentFeedback feedback;
        if (TForm1CalcTekIndex(f, run, out, protocol, feedback).RunPass() != 1)
            state.SkipWithError("the pass failed");
        // Read while the table is still open; the counter after the loop shows the value of the
        // last pass.
        records = out.RecordCount();
        out.Close();
    }
    state.counters["records"] = double(records);
}

// Goal: under 5 s.
void BM_CalcEachPositionOneRegion(benchmark::State& state)
{
    calc(state, 0, 1);
}
BENCHMARK(BM_CalcEachPositionOneRegion)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 10 s.
void BM_CalcByCollectionAllRegions(benchmark::State& state)
{
    calc(state, 1, 0);
}
BENCHMARK(BM_CalcByCollectionAllRegions)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 15 s.
void BM_CalcByContentsAllRegions(benchmark::State& state)
{
    calc(state, 3, 0);
}
BENCHMARK(BM_CalcByContentsAllRegions)->Unit(benchmark::kMillisecond)->Iterations(1);

// A working copy of the large base opened in region 51, the undo mode off.
class SredCenaSession : public bench_support::WorkingSession {
public:
    // Works on a copy because EmptyEveryTenth() and the calculation change prices, and the shared
    // base has to stay as it was generated.
    SredCenaSession()
        : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-sred-cena"), Undo::Off, Copy::Removed)
    {
        // The templates of this build (the shared base may be older than the work table's).
        basegen::writeTemplates(Root() + QStringLiteral("/bin"));
        TForm1& f = base.form;
        RegionState& regions = PartOf<RegionState>(f);
        if (Opened() && !regions.RayonList.empty())
            regions.CurRayon = bench_support::regionOf(f, QStringLiteral("51"));
        // Checks the region that is really current, trimmed because the code may carry padding. If
        // the base did not open, or region 51 was not selected, the session is not ready.
        m_ready = Opened() && regions.CurRayon.RAYON.trimmed() == u"51";
    }
    bool Ready() const { return m_ready; }

    // Empties the estimate price of region 51 of every tenth material; the number emptied.
    int EmptyEveryTenth()
    {
        TForm1& f = base.form;
        RegionState& regions = PartOf<RegionState>(f);
        dbf::Table* t = TForm1Normativ(f).PriceTable('c');
        if (!t)
            return 0;
        // Sets the order in which the rows are counted, and so which of them are every tenth.
        TagScope tag(*t, QStringLiteral("TSTP_IND"));
        // The field name is made from the current region, so CurRayon must already be region 51,
        // as the constructor arranges.
        const QString field = QString::fromLatin1(prices::RegionFieldName(regions.CurRayon, "C5_R"));
        int n = 0, emptied = 0;
        for (t->First(); !t->Eof(); t->Next()) {
            // Rows 0, 10, 20 and so on are emptied: a table of 25 rows gives 3.
            if (n++ % 10)
                continue;
            t->Edit();
            // The filler is as long as the field itself, so no digit of the old price is left
            // behind.
            t->FieldByName(field).SetAsString(QByteArray(t->FieldByName(field).Size(), '\x11'));
            t->Post();
            ++emptied;
        }
        return emptied;
    }

private:
    bool m_ready = false;
};

// The session holder is created on the first call, and the reference lets both heldSession() and
// main() work on the same pointer.
std::unique_ptr<SredCenaSession>& sredCena()
{
    static std::unique_ptr<SredCenaSession> s;
    return s;
}

void sredCenaRun(benchmark::State& state, bool external)
{
    SredCenaSession* s = bench_support::heldSession(sredCena(), state);
    if (!s)
        return;
    TForm1& f = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(f);
    RegionState& regions = PartOf<RegionState>(f);
    // The first command supplies the root key, the price number and the caption together, so the
    // three always belong to one kind of resource.
    const TForm1CalcSredCena::Command& materials = TForm1CalcSredCena::Commands()[0];
    TForm1CalcSredCena::Params p;
    p.rootKey = TForm1CalcSredCena::RootKey(materials);
    p.priceNumber = materials.priceNumber;
    p.useUpper = true;
    p.baseRayonIndex = TForm1Rayon(f).GetBaseRayonIndex(regions.CurRayon.RAYON);
    // The checked at() matters here: an index of -1 would become a huge size_t and throw instead
    // of reading outside the list.
    p.rayon = regions.RayonList.at(size_t(p.baseRayonIndex));
    if (external) {
        // The shared base, a second copy that is only read.
        p.external = true;
        // Only the copy in the parameters is pointed at the other base; the window's own Install
        // keeps its path.
        p.install = mainState.Install;
        p.install.PathNB = bench_support::installation("large", basegen::Size::large()) + QStringLiteral("/NB/DEMO_G/");
    }
    QDir().mkpath(mainState.ProgramFolder + QStringLiteral("Kalmora"));
    ui::ScriptedMessages boxes;
    ui::installMessages(&boxes);
    int replaced = 0, emptied = 0;
    for (auto _ : state) {
        // The prices are emptied again before every pass, because the previous one has filled
        // them, and this preparation is kept out of the timing.
        state.PauseTiming();
        emptied = s->EmptyEveryTenth();
        state.ResumeTiming();
        replaced =
            TForm1CalcSredCena(f, s->base.view).CalcSredCena(p, QString::fromUtf16(materials.caption), noProtocols);
    }
    ui::installMessages(nullptr);
    state.counters["emptied"] = double(emptied);
    state.counters["replaced"] = double(replaced);
    // Guards against a fast run that did little: with 10,000 prices emptied, fewer than 5,000
    // replaced counts as a failure.
    if (replaced < emptied / 2)
        state.SkipWithError("too few prices replaced");
}

// Goal: under 5 s.
void BM_SredCenaMaterialsOpenBase(benchmark::State& state)
{
    sredCenaRun(state, false);
}
BENCHMARK(BM_SredCenaMaterialsOpenBase)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 10 s.
void BM_SredCenaMaterialsExternalBase(benchmark::State& state)
{
    sredCenaRun(state, true);
}
BENCHMARK(BM_SredCenaMaterialsExternalBase)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // Both sessions are closed while the application object still exists. Left to static
    // destruction, they would go only after `app` had been destroyed at the end of main().
    g_session.reset();
    sredCena().reset();
    return code;
}
