// The rounding of consumption values over the large generated base of kind
// "G" (100,000 positions, 2,000,000 resource-part rows), on a private
// working copy of its base folder with every 10th row's first value made
// "1.50000", each run inside one change scope of the engine's journal as the
// command runs it: the format "uf" variant and the zero trimming. The
// physical re-sorting of every main table (their records first written back
// in reverse order) and its undo, the missing price rows with nothing to
// add, the duplicate check, and the transfer of resource identifiers from a
// copy of the base whose every identifier was changed, and its undo. The
// dBASE file viewer over its resource part (open, a page, a column search)
// and the units editor over 2,000 units (open and sort). Goals in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/Feedback.h"
#include "regions/TAddRecordToZ.h"
#include "tabletools/TCheckDoubleRes.h"
#include "tabletools/TCompareFields.h"
#include "tabletools/TCopyFieldsTwoFiles.h"
#include "tabletools/TDbfSort.h"
#include "tabletools/TEditParamTable.h"
#include "tabletools/TFillFields.h"
#include "tabletools/TNbResource.h"
#include "tabletools/TResIdImport.h"
#include "tabletools/TRoundResValue.h"
#include "tabletools/TSostavB8.h"
#include "tabletools/TViewDbfFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

QString largeRoot()
{
    return bench_support::installation("large", basegen::Size::large());
}

const TCommonDLL* library()
{
    static const std::unique_ptr<TCommonDLL> dll =
        bench_support::bindLibrary(largeRoot(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
    return dll.get();
}

QString copyBase(const QString& name)
{
    const QString from = largeRoot() + QStringLiteral("/NB/DEMO_G");
    const QString to = bench_support::scratchFolder(name);
    QDir(to).removeRecursively();
    bench_support::copyFolder(from, to);
    return to;
}

// Every 10th resource row's first value becomes "1.50000": a write for
// every such row of a machine or labour resource (rounding) or of any
// (zero trimming).
void plantLongValues(const QString& folder)
{
    dbf::Table t;
    t.SetTableName(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
    t.Open();
    const QByteArray value = library()->Upacks_u(QByteArray("1.50000").leftJustified(12, ' '));
    int n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        if (n++ % 10 != 0)
            continue;
        QByteArray rash = t.FieldByName("RASH_6").AsString().leftJustified(36, ' ');
        rash.replace(0, 6, value);
        t.Edit();
        t.FieldByName("RASH_6").SetAsString(rash);
        t.Post();
    }
}

template <class Run> void roundOnce(benchmark::State& state, const QString& caption, Run run)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = copyBase(QStringLiteral("round"));
        plantLongValues(folder);
        auto log = std::make_shared<dbf::ChangeLog>(bench_support::scratchFolder(QStringLiteral("undo")));
        dbf::startChangeLog(log, {folder});
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        ui::SilentFeedback feedback;
        {
            dbf::ChangeScope scope(caption);
            TRoundResValue job(*library(), feedback);
            job.Open(folder, QStringLiteral("G"));
            run(job);
            state.counters["changed"] = job.ChangedValues();
            scope.commit();
        }
        state.counters["run_s"] = double(timer.nsecsElapsed()) / 1e9;
        dbf::stopChangeLog();

        state.PauseTiming();
        log.reset();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}

// Goal: under 20 s over 2,000,000 resource rows and the history.
void BM_RoundForUF(benchmark::State& state)
{
    roundOnce(state, QStringLiteral("В соответствии с требованиями формата uf..."),
              [](TRoundResValue& job) { job.RunForUF(); });
}
BENCHMARK(BM_RoundForUF)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: under 20 s.
void BM_TrimZeros(benchmark::State& state)
{
    roundOnce(state, QStringLiteral("Исключение незначимых нулей в дробной части..."),
              [](TRoundResValue& job) { job.RunExcludingZero(); });
}
BENCHMARK(BM_TrimZeros)->Unit(benchmark::kSecond)->Iterations(1);

// The live records of a table written back in reverse order.
void reverseRecords(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return;
    QByteArray bytes = f.readAll();
    QString error;
    const std::optional<dbf::Header> h = dbf::parseHeader(bytes, bytes.size(), &error);
    if (!h)
        return;
    const qsizetype n = h->recordCount, size = h->recordLength, at = h->headerLength;
    for (qsizetype i = 0, j = n - 1; i < j; ++i, --j) {
        const QByteArray first = bytes.mid(at + i * size, size);
        bytes.replace(at + i * size, size, bytes.mid(at + j * size, size));
        bytes.replace(at + j * size, size, first);
    }
    f.seek(0);
    f.write(bytes);
}

// Goal: under 90 s over every main table; its undo under 30 s.
void BM_DbfSort(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = copyBase(QStringLiteral("sort"));
        for (const QString& name : QDir(folder + QStringLiteral("/ZEN")).entryList({"*.dbf"}, QDir::Files))
            reverseRecords(folder + QStringLiteral("/ZEN/") + name);
        reverseRecords(folder + QStringLiteral("/n_poz.dbf"));
        auto log = std::make_shared<dbf::ChangeLog>(bench_support::scratchFolder(QStringLiteral("undo")));
        dbf::startChangeLog(log, {folder});
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        ui::SilentFeedback feedback;
        {
            dbf::ChangeScope scope(QStringLiteral("Сортировка записей в таблицах НБ"));
            TDbfSort job(*library(), feedback);
            job.Open(folder, QStringLiteral("G"));
            job.Run();
            state.counters["tables"] = job.ReplacedTables();
            scope.commit();
        }
        state.counters["run_s"] = double(timer.nsecsElapsed()) / 1e9;
        dbf::stopChangeLog();
        timer.restart();
        dbf::revertChangeLog(*log);
        state.counters["undo_s"] = double(timer.nsecsElapsed()) / 1e9;

        state.PauseTiming();
        log.reset();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DbfSort)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: a cancel answered within 0.5 s. The feedback is cancelled from
// another thread the given milliseconds after the start; `answer_s` is the
// time from the cancel to the job's stop, `put_back_s` the change scope
// putting back what it wrote.
void BM_DbfSortCancel(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = copyBase(QStringLiteral("sort-cancel"));
        for (const QString& name : QDir(folder + QStringLiteral("/ZEN")).entryList({"*.dbf"}, QDir::Files))
            reverseRecords(folder + QStringLiteral("/ZEN/") + name);
        state.ResumeTiming();

        ui::SilentFeedback feedback;
        QElapsedTimer timer;
        std::atomic<qint64> cancelledAt{-1};
        timer.start();
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
            cancelledAt = timer.nsecsElapsed();
            feedback.cancel();
        });
        bool interrupted = false;
        qint64 caught = 0;
        {
            dbf::ChangeScope scope(QStringLiteral("Сортировка записей в таблицах НБ"));
            TDbfSort job(*library(), feedback);
            job.Open(folder, QStringLiteral("G"));
            try {
                job.Run();
                scope.commit();
            } catch (const EAbortLocExcept&) {
                interrupted = true;
                caught = timer.nsecsElapsed();
            }
        }
        const qint64 end = timer.nsecsElapsed();
        canceller.join();
        state.counters["interrupted"] = interrupted ? 1 : 0;
        state.counters["answer_s"] = interrupted ? double(caught - cancelledAt) / 1e9 : 0.0;
        state.counters["put_back_s"] = interrupted ? double(end - caught) / 1e9 : 0.0;

        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DbfSortCancel)->Unit(benchmark::kSecond)->Iterations(1)->Arg(1000)->Arg(3000)->Arg(6000)->Arg(9000);

// Goal: under 3 s with nothing to add (every position has its price row), on
// the installation's own base (the run writes nothing).
void BM_AddRecordToZNothingToAdd(benchmark::State& state)
{
    bench_support::OpenedBase base(largeRoot());
    if (!base.Listed() || base.Open() != 1) {
        state.SkipWithError("the large base does not open");
        return;
    }
    const QString folder = StoredPath::withoutSlash(StoredPath::resolve(base.state.Install.PathNB));
    const auto parked = base.state.Base.CloseBaseTables();
    for (auto _ : state) {
        TAddRecordToZ job(base.form);
        job.Open(folder, QStringLiteral("G"));
        job.Run();
        state.counters["added"] = job.Added();
    }
    base.state.Base.ReopenBaseTables(parked);
}
BENCHMARK(BM_AddRecordToZNothingToAdd)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: under 5 s over the 2,000,000 resource rows (the installation's own
// base, only read).
void BM_CheckDoubleRes(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    const QString parts = largeRoot() + QStringLiteral("/NB/DEMO_G/ZEN/r_poz_c.dbf");
    const QString protocol = bench_support::scratchFolder(QStringLiteral("double")) + QStringLiteral("/protocol.txt");
    for (auto _ : state) {
        ui::SilentFeedback feedback;
        TCheckDoubleRes job(*library(), feedback, QStringLiteral("G"), parts);
        job.SetLogFile(true, protocol);
        job.Run();
        state.counters["lines"] = job.LogLines().size();
    }
}
BENCHMARK(BM_CheckDoubleRes)->Unit(benchmark::kSecond)->Iterations(1);

// Every byte of every ID_RES slice one further (0xFF to 0x11).
void alterIdentifiers(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return;
    QByteArray bytes = f.readAll();
    QString error;
    const std::optional<dbf::Header> h = dbf::parseHeader(bytes, bytes.size(), &error);
    if (!h || h->indexOf("ID_RES") < 0)
        return;
    const dbf::FieldDef& id = h->fields[h->indexOf("ID_RES")];
    for (quint32 i = 0; i < h->recordCount; ++i)
        for (int b = 0; b < id.width; ++b) {
            char& c = bytes[h->headerLength + qsizetype(i) * h->recordLength + id.offset + b];
            c = (unsigned char)c >= 0xFF ? '\x11' : char((unsigned char)c + 1);
        }
    f.seek(0);
    f.write(bytes);
}

// Goal: under 60 s; its undo under 20 s.
void BM_ResIdImport(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = copyBase(QStringLiteral("ids-target"));
        const QString source = copyBase(QStringLiteral("ids-source"));
        alterIdentifiers(source + QStringLiteral("/ZEN/r_poz_c.dbf"));
        QFile::remove(source + QStringLiteral("/ZEN/r_poz_c.mdx"));
        auto log = std::make_shared<dbf::ChangeLog>(bench_support::scratchFolder(QStringLiteral("undo")));
        dbf::startChangeLog(log, {target});
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        ui::SilentFeedback feedback;
        {
            dbf::ChangeScope scope(QStringLiteral("Замена ID ресурсов значениями из другой НБ"));
            TNbResource to(*library(), feedback);
            to.Open(target, QStringLiteral("G"), false);
            TNbResourceSrc from(*library(), feedback);
            from.Open(source, QStringLiteral("G"), true);
            TResIdImport job(*library(), feedback);
            job.Run(from, to);
            state.counters["changed"] = job.Changed();
            scope.commit();
        }
        state.counters["run_s"] = double(timer.nsecsElapsed()) / 1e9;
        dbf::stopChangeLog();
        timer.restart();
        dbf::revertChangeLog(*log);
        state.counters["undo_s"] = double(timer.nsecsElapsed()) / 1e9;

        state.PauseTiming();
        log.reset();
        QDir(target).removeRecursively();
        QDir(source).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResIdImport)->Unit(benchmark::kSecond)->Iterations(1);

// The viewer's file: the resource part of the large base, read in place.
QString resourcePart()
{
    return largeRoot() + QStringLiteral("/NB/DEMO_G/ZEN/r_poz_c.dbf");
}

// Goal: the viewer opens the 2,000,000 rows under 0.5 s.
void BM_ViewerOpen(benchmark::State& state)
{
    for (auto _ : state) {
        grid::TableModel rows;
        rows.Open(resourcePart());
        state.counters["rows"] = rows.rowCount();
        benchmark::DoNotOptimize(rows.rowCount());
    }
}
BENCHMARK(BM_ViewerOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: a page of 40 rows, every column, in the middle of the file under 10 ms.
void BM_ViewerPage(benchmark::State& state)
{
    grid::TableModel rows;
    rows.Open(resourcePart());
    int first = rows.rowCount() / 2;
    for (auto _ : state) {
        first += 1000; // a page never read before
        for (int r = first; r < first + 40; ++r) {
            for (int c = 0; c < rows.columnCount(); ++c)
                benchmark::DoNotOptimize(rows.data(rows.index(r, c)));
        }
    }
}
BENCHMARK(BM_ViewerPage)->Unit(benchmark::kMillisecond)->Iterations(20);

// Goal: a column searched for a text no row holds under 2 s.
void BM_ViewerColumnSearch(benchmark::State& state)
{
    grid::TableModel rows;
    rows.Open(resourcePart());
    for (auto _ : state) {
        const int found = TViewDbfFile::FindInColumn(rows, QStringLiteral("KOD"), QStringLiteral("nowhere"), true, 0);
        if (found != -1)
            state.SkipWithError("the text was found");
    }
}
BENCHMARK(BM_ViewerColumnSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: the units editor opens and sorts a table of 2,000 units under 0.2 s.
void BM_UnitsOpenAndSort(benchmark::State& state)
{
    const QString folder = bench_support::scratchFolder(QStringLiteral("units"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/ei_2.dbf");
    dbf::createTable(
        path,
        {{QStringLiteral("KEI"), 'C', 2}, {QStringLiteral("ED_IZ"), 'C', 100}, {QStringLiteral("ED_IZ_W"), 'C', 100}});
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (int i = 0; i < 2000; ++i) {
            t.Append();
            QByteArray key(2, char(17 + i / 239));
            key[1] = char(17 + i % 239);
            t.FieldByName("KEI").SetAsString(key);
            // Names in reverse order, so the sort moves every record.
            t.FieldByName("ED_IZ_W").SetAsString(CodePage::toAnsi(QStringLiteral("ед%1").arg(9999 - i)));
            t.Post();
        }
        t.Close();
    }
    for (auto _ : state) {
        TEditParamTable units;
        units.OpenTable(path);
        units.Sort();
        state.counters["rows"] = units.Count();
        units.Close(false);
    }
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_UnitsOpenAndSort)->Unit(benchmark::kMillisecond)->Iterations(5);

// Goal: two o_poz.dbf of 100,000 positions compared in every common field
// under 10 s (the second a copy of the first with every 100th NAIM changed).
void BM_CompareAllFields(benchmark::State& state)
{
    const QString folder = bench_support::scratchFolder(QStringLiteral("compare"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString first = largeRoot() + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf");
    const QString second = folder + QStringLiteral("/o_poz.dbf");
    QFile::copy(first, second);
    {
        dbf::Table t;
        t.SetTableName(second);
        t.Open();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            if (n++ % 100 != 0)
                continue;
            t.Edit();
            t.FieldByName("NAIM").SetAsString("changed");
            t.Post();
        }
        t.Close();
    }
    TForm1Ptr form = MakeTForm1(folder + QStringLiteral("/bin"));
    for (auto _ : state) {
        ui::SilentFeedback feedback;
        const CompareFieldsResult r = TCompareFields(*form).Compare({first, second, true, {}, {}}, feedback);
        state.counters["differences"] = r.differences;
        state.counters["fields"] = r.comparedFields;
    }
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_CompareAllFields)->Unit(benchmark::kSecond)->Iterations(1);

// A copy of the large base's o_poz.dbf outside any base, for the writes.
QString positionsCopy(const QString& name)
{
    const QString folder = bench_support::scratchFolder(name);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/o_poz.dbf");
    QFile::copy(largeRoot() + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf"), path);
    return path;
}

// Goal: the triangles over a field of every o_poz.dbf record under 10 s
// (the whole file written into a copy and renamed over it).
void BM_FillOPoz(benchmark::State& state)
{
    const QString path = positionsCopy(QStringLiteral("fill"));
    TForm1Ptr form = MakeTForm1(QFileInfo(path).path() + QStringLiteral("/bin"));
    for (auto _ : state) {
        if (!TFillFields(*form).Fill({path, {QStringLiteral("NAIM")}, true, {}, true}))
            state.SkipWithError("the fill failed");
    }
    QDir(QFileInfo(path).path()).removeRecursively();
}
BENCHMARK(BM_FillOPoz)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: NAIM of every row copied into a copy of o_poz.dbf matched by the key
// and ROST under 10 s.
void BM_CopyOPoz(benchmark::State& state)
{
    const QString target = positionsCopy(QStringLiteral("copy"));
    TForm1Ptr form = MakeTForm1(QFileInfo(target).path() + QStringLiteral("/bin"));
    const QString source = largeRoot() + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf");
    for (auto _ : state) {
        if (!TCopyFieldsTwoFiles(*form).Copy({source, target, QStringLiteral("NAIM"), {QStringLiteral("NAIM")}, true}))
            state.SkipWithError("the copy failed");
    }
    QDir(QFileInfo(target).path()).removeRecursively();
}
BENCHMARK(BM_CopyOPoz)->Unit(benchmark::kSecond)->Iterations(1);

// Goal: a collection of 5,000 norms (two lines each, a table a hundred norms,
// three compositions a table, each a run of norms) grouped under 1 s.
void BM_SostavB8(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    const QString folder = bench_support::scratchFolder(QStringLiteral("sostav"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString s = folder + QStringLiteral("/s.dbf");
        dbf::createTable(s, {{QStringLiteral("TABL"), 'C', 3},
                             {QStringLiteral("ROST"), 'C', 1},
                             {QStringLiteral("NORM"), 'C', 20},
                             {QStringLiteral("NAIM_W"), 'C', 60}});
        {
            dbf::Table t;
            t.SetTableName(s);
            t.Open();
            const QByteArray first = CodePage::toOem(u"А"), second = CodePage::toOem(u"Б");
            for (int n = 0; n < 5000; ++n) {
                // Е01-<table>-001-<norm>: fifty tables of a hundred norms.
                const QByteArray code = CodePage::toOem(QStringLiteral("Е01-%1-001-%2")
                                                            .arg(n / 100 + 1, 2, 10, QLatin1Char('0'))
                                                            .arg(n % 100 + 1, 2, 10, QLatin1Char('0')));
                for (const QByteArray& rost : {first, second}) {
                    t.Append();
                    t.FieldByName("TABL").SetAsString(QByteArray::number(n / 100));
                    t.FieldByName("ROST").SetAsString(rost);
                    t.FieldByName("NORM").SetAsString(code);
                    // Norms 1-50, 51-80 and 81-100 of a table share a composition.
                    t.FieldByName("NAIM_W").SetAsString("composition " + QByteArray::number(n % 100 < 50   ? 0
                                                                                            : n % 100 < 80 ? 1
                                                                                                           : 2));
                    t.Post();
                }
            }
            t.Close();
        }
        state.ResumeTiming();
        ui::SilentFeedback feedback;
        TSostavB8 job(*library(), feedback);
        job.Open(folder, 'G');
        job.Run();
    }
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_SostavB8)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: the key fields of 100,000 rows (an o_poz.dbf's positions) filled
// from a column of typed codes under 10 s, the file outside any base
// rewritten whole.
void BM_FillKeyFields(benchmark::State& state)
{
    const QString folder = bench_support::scratchFolder(QStringLiteral("tstp"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/codes.dbf");
    dbf::createTable(path, {{QStringLiteral("TIP"), 'C', 1},
                            {QStringLiteral("SBOR"), 'C', 3},
                            {QStringLiteral("TABL"), 'C', 3},
                            {QStringLiteral("POZ"), 'C', 3},
                            {QStringLiteral("KOD"), 'C', 20}});
    std::vector<quint32> all;
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (int n = 0; n < 100000; ++n) {
            t.Append();
            t.FieldByName("KOD").SetAsString(CodePage::toOem(QStringLiteral("Е%1-%2-001-%3")
                                                                 .arg(n / 10000 + 1, 2, 10, QLatin1Char('0'))
                                                                 .arg(n / 100 % 99 + 1, 2, 10, QLatin1Char('0'))
                                                                 .arg(n % 100 + 1, 2, 10, QLatin1Char('0'))));
            t.Post();
            all.push_back(quint32(n + 1));
        }
        t.Close();
    }
    TForm1Ptr form = MakeTForm1(largeRoot() + QStringLiteral("/bin"));
    MainWindowState& main = PartOf<MainWindowState>(*form);
    main.CommonDll = bench_support::bindLibrary(largeRoot(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
    main.Install.TipNB = QStringLiteral("G");
    if (!main.CommonDll) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        if (!TViewDbfFile(*form).FillFieldTSTP(path, QStringLiteral("KOD"), all, true, QStringLiteral("bench")))
            state.SkipWithError("the fill failed");
    }
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_FillKeyFields)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
