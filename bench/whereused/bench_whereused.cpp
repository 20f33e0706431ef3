// The where-used tools over the large generated base of kind "G" (100,000
// positions, 2,000,000 resource-part rows): the deletion of the resources no
// rate uses on a private working copy of its base folder, inside one change
// scope of the engine's journal as the command runs it, then the rollback of
// that scope (the work of its undo); and the collection type of a display
// code; the index built with the collection types this subsystem provides,
// and the norms of its most used resource, cold (the norms' display codes
// made and ordered) and in the statistics window; "Закрыть перевозки" over a
// working copy whose transport price file is grown to 10,000 positions; the
// enlarged-rate import of one rate of 60 resource lines, and the reading of
// the two-sheet workbook fixture.
// Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"
#include "common/GeneratedInstallation.h"
#include "common/Scratch.h"

#include "basefiles/TForm1Normativ.h"
#include "core/TCommonDLL.h"
#include "edits/TForm1CloseTransport.h"
#include "ground/PositionState.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Scripted.h"
#include "positions/TNormRes.h"
#include "priceimport/TOleContainerReader.h"
#include "whereused/InstallWhereUsed.h"
#include "whereused/TBurImport.h"
#include "whereused/TDelUnrelatedRes.h"
#include "whereused/TNormForDornelReader.h"
#include "whereused/TNormResBase.h"
#include "whereused/ui/TResursStatisticDialog1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTableWidget>

#include <cstring>
#include <memory>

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

// Goal: the job under 20 s, the rollback of its writes under 20 s.
void BM_DelUnrelatedRes(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = bench_support::scratchFolder(QStringLiteral("unrelated"));
        QDir(folder).removeRecursively();
        bench_support::copyFolder(largeRoot() + QStringLiteral("/NB/DEMO_G"), folder);
        auto log = std::make_shared<dbf::ChangeLog>(bench_support::scratchFolder(QStringLiteral("undo")));
        dbf::startChangeLog(log, {folder});
        state.ResumeTiming();

        ui::SilentFeedback feedback;
        {
            dbf::ChangeScope scope(QStringLiteral("Удалить ресурсы неиспользуемые в ресурсной части..."));
            QElapsedTimer timer;
            timer.start();
            {
                TDelUnrelatedRes job(*library(), feedback);
                job.Open(folder, QStringLiteral("G"));
                job.Run();
                state.counters["deleted"] = job.DeletedRows();
            }
            state.counters["run_s"] = double(timer.nsecsElapsed()) / 1e9;
            timer.restart();
            scope.rollback();
            state.counters["rollback_s"] = double(timer.nsecsElapsed()) / 1e9;
        }
        dbf::stopChangeLog();

        state.PauseTiming();
        log.reset();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DelUnrelatedRes)->Unit(benchmark::kSecond)->Iterations(1);

// An enlarged rate of 60 resource lines: the labour lines, then machines,
// labours and materials of codes the large base's kind packs.
TBurImport::CsNorm sixtyLineRate()
{
    TBurImport::CsNorm r;
    r.tableCode = QStringLiteral("01-02-004");
    r.tableName = QStringLiteral("Разработка грунта");
    r.rateCode = QStringLiteral("У01-02-004-01");
    r.rateName = QStringLiteral("Разработка грунта I группы");
    r.unit = QStringLiteral("м3");
    r.composition = {QStringLiteral("01. Разработка."), QStringLiteral("02. Погрузка.")};
    r.resources.push_back({QStringLiteral("1"), QStringLiteral("Затраты труда рабочих"), {}, QStringLiteral("12,5")});
    r.resources.push_back({QStringLiteral("1.1"), QStringLiteral("Средний разряд работы"), {}, QStringLiteral("3,8")});
    for (int i = 1; r.resources.size() < 60; ++i)
        r.resources.push_back({QStringLiteral("101-%1").arg(i, 4, 10, QChar(u'0')),
                               QStringLiteral("Материал"),
                               {},
                               QStringLiteral("%1,5").arg(i)});
    return r;
}

// Goal: the rate saved (LoadNorm, SortNodesByCode, RenumberPoryadok) under
// 1 s; open_s the job's opening (its tags, the contents read).
void BM_BurImportOneRate(benchmark::State& state)
{
    if (!library()) {
        state.SkipWithError("the support library does not bind");
        return;
    }
    const QString folder = bench_support::scratchFolder(QStringLiteral("burimport"));
    QDir(folder).removeRecursively();
    bench_support::copyFolder(largeRoot() + QStringLiteral("/NB/DEMO_G"), folder);
    const QString settings = bench_support::scratchFolder(QStringLiteral("burimport-settings"));
    const TBurImport::CsNorm rate = sixtyLineRate();
    ui::SilentFeedback feedback;
    for (auto _ : state) {
        state.PauseTiming();
        TBurImport job(*library(), feedback);
        QElapsedTimer timer;
        timer.start();
        job.Open(folder, QStringLiteral("G"), settings);
        state.counters["open_s"] = double(timer.nsecsElapsed()) / 1e9;
        state.ResumeTiming();
        if (!job.LoadNorm(rate)) {
            state.SkipWithError("the rate was rejected");
            break;
        }
        job.SortNodesByCode();
        job.RenumberPoryadok();
        state.PauseTiming();
        job.Close();
        state.ResumeTiming();
    }
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_BurImportOneRate)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: the two sheets of the fixture read under 0.5 s.
void BM_ReadEnlargedRateWorkbook(benchmark::State& state)
{
    for (auto _ : state) {
        TOleContainerReader cells;
        cells.OpenWorkbook(QStringLiteral(KALMORA_BENCH_SOURCE_DIR "/tests/whereused/data/enlarged_rate.xlsx"));
        std::map<int, CsExcelData> requests{{1, CsExcelData()}, {2, CsExcelData()}};
        ui::SilentFeedback quiet;
        cells.ReadSheets(requests, quiet);
        TNormForDornelReader reader;
        reader.ReadRate(requests);
        benchmark::DoNotOptimize(reader.GetNorm());
    }
}
BENCHMARK(BM_ReadEnlargedRateWorkbook)->Unit(benchmark::kMillisecond);

// Goal: under 1 µs a code.
void BM_GetSbornicType(benchmark::State& state)
{
    const TNormResBase types('G');
    const QString codes[] = {QStringLiteral("Е01-01-001-01"), QStringLiteral("Е60-02-003-04"),
                             QStringLiteral("Ц41-01-001-01"), QStringLiteral("З1000-0001"),
                             QStringLiteral("Х310-05001-2"),  QStringLiteral("Ы9-1")};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(types.GetSbornicType(codes[i]));
        i = (i + 1) % std::size(codes);
    }
}
BENCHMARK(BM_GetSbornicType);

// The large base opened as the window opens it, the where-used subsystem
// installed.
class Session {
public:
    Session() : root(largeRoot()), base(root)
    {
        MainWindowState& state = PartOf<MainWindowState>(base.form);
        state.CommonDll = bench_support::bindLibrary(root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        InstallWhereUsed(base.world);
        ready = state.CommonDll && base.Listed() && base.Open() == 1;
    }
    ~Session() { base.Close(); }
    bool Ready() const { return ready; }
    QString root;
    bench_support::OpenedBase base;
    bool ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

Session* session(benchmark::State& state)
{
    return bench_support::heldSession(held(), state);
}

// Goal: under the figure of positions/bench_raszenki BM_NormResBuild (0.8 s).
void BM_NormResBuildByRanges(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    for (auto _ : state)
        RebuildNormRes(s->base.form, true);
    const TNormRes* index = CurrentNormRes(s->base.form);
    state.counters["rows"] = double(PartOf<MainWindowState>(s->base.form).R_POZ_C_Table->RecordCount());
    state.counters["resources"] = index ? index->Resources() : 0;
}
BENCHMARK(BM_NormResBuildByRanges)->Unit(benchmark::kMillisecond)->Iterations(3);

// The resource of the most norms of the open base, by its positions.
PositionKey mostUsed(TForm1& form, const TNormRes& index)
{
    dbf::Table& t = *PartOf<MainWindowState>(form).O_POZ_Table2;
    PositionKey best;
    int most = -1;
    for (t.First(); !t.Eof(); t.Next()) {
        const PositionKey key(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                              t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString());
        const int n = index.GetNormCount(key);
        if (n > most) {
            most = n;
            best = key;
        }
    }
    return best;
}

const TNormRes* currentIndex(TForm1& form)
{
    if (!CurrentNormRes(form))
        RebuildNormRes(form, true);
    return CurrentNormRes(form);
}

// The list (with TNormInfo) of the resource of the most norms; goal under
// 20 ms for 20,000 norms. `norms` gives the list's length. The index keeps
// nothing between queries: each one makes and orders the display codes.
void BM_NormsOfMostUsedResource(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const TNormRes* index = currentIndex(form);
    if (!index) {
        state.SkipWithError("no index");
        return;
    }
    const PositionKey best = mostUsed(form, *index);
    std::vector<TNormRes::TNormInfo> norms;
    for (auto _ : state)
        benchmark::DoNotOptimize(index->GetNorms(best, norms));
    state.counters["norms"] = double(norms.size());
}
BENCHMARK(BM_NormsOfMostUsedResource)->Unit(benchmark::kMillisecond);

// The statistics window shown for the resource of the most norms: its four
// lists filled and the window painted once; goal under 0.3 s.
void BM_StatisticWindowShown(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const TNormRes* index = currentIndex(form);
    if (!index) {
        state.SkipWithError("no index");
        return;
    }
    const PositionKey best = mostUsed(form, *index);
    TResursStatisticDialog1 window(form, {});
    int rows = 0;
    for (auto _ : state) {
        window.SetResurs(best, 0);
        window.show();
        QApplication::processEvents();
        state.PauseTiming();
        rows = 0;
        for (int tab = 0; tab < window.PageControl1->count(); ++tab)
            rows += static_cast<QTableWidget*>(window.PageControl1->widget(tab))->rowCount();
        window.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["norms"] = index->GetNormCount(best);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StatisticWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

// The transport price file of an installation grown to `total` positions:
// copies of its rows under tables it does not hold (the second byte of TABL
// 0x12 on), the file's record count set. False when it cannot be.
bool growTransport(const QString& root, int total)
{
    QFile f(root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_t.dbf"));
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray d = f.readAll();
    if (d.size() < 32)
        return false;
    const auto u16 = [&d](int at) { return int(uchar(d[at])) | int(uchar(d[at + 1])) << 8; };
    const int n = int(uchar(d[4])) | int(uchar(d[5])) << 8 | int(uchar(d[6])) << 16 | int(uchar(d[7])) << 24;
    const int headerLength = u16(8), recordLength = u16(10);
    // TABL's place in the record.
    int tabl = -1;
    for (int at = 32, offset = 1; at + 32 <= headerLength && d[at] != '\x0d'; at += 32) {
        if (QByteArray(d.constData() + at).left(11) == "TABL")
            tabl = offset;
        offset += uchar(d[at + 16]);
    }
    if (n <= 0 || n >= total || tabl < 0 || d.size() < headerLength + qint64(n) * recordLength)
        return false;
    QByteArray grown = d.left(headerLength + qsizetype(n) * recordLength);
    for (int i = 0; i < total - n; ++i) {
        QByteArray record = d.mid(headerLength + qsizetype(i % n) * recordLength, recordLength);
        record[tabl + 1] = char(0x12 + i / n);
        grown.append(record);
    }
    grown.append('\x1a');
    for (int b = 0; b < 4; ++b)
        grown[4 + b] = char(quint32(total) >> (8 * b));
    return f.seek(0) && f.write(grown) == grown.size() && f.resize(grown.size());
}

constexpr int kTransportPositions = 10000;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The records of a table file that differ between two of its states.
int changedRecords(const QByteArray& a, const QByteArray& b)
{
    if (a.size() < 12 || a.size() != b.size())
        return -1;
    const int headerLength = int(uchar(a[8])) | int(uchar(a[9])) << 8;
    const int recordLength = int(uchar(a[10])) | int(uchar(a[11])) << 8;
    int changed = 0;
    for (qsizetype at = headerLength; at + recordLength <= a.size(); at += recordLength)
        changed += std::memcmp(a.constData() + at, b.constData() + at, size_t(recordLength)) != 0;
    return changed;
}

class TransportSession : public bench_support::WorkingSession {
public:
    TransportSession() : WorkingSession(grownCopy(), Undo::On, Copy::Removed) {}
    bool Ready() const
    {
        dbf::Table* transport = TForm1Normativ(base.form).PriceTable('t');
        return Opened() && transport && transport->RecordCount() == kTransportPositions;
    }

private:
    // The growth is checked by Ready: members are not there yet.
    static QString grownCopy()
    {
        const QString root = bench_support::largeWorkingCopy("kalmora-bench-close-transport");
        growTransport(root, kTransportPositions);
        return root;
    }
};

// "Закрыть перевозки" over 10,000 transport positions, its guard and undo
// step included; goal under 5 s.
void BM_CloseTransport(benchmark::State& state)
{
    static std::unique_ptr<TransportSession> held;
    TransportSession* s = bench_support::heldSession(held, state);
    if (!s) {
        held.reset();
        return;
    }
    ui::ScriptedMessages boxes;
    boxes.onUnexpected = [](const QString&) {};
    ui::installMessages(&boxes);
    const QString file = s->Root() + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_t.dbf");
    const QByteArray before = bytesOf(file);
    bool done = true;
    for (auto _ : state) {
        boxes.expect(TForm1CloseTransport::kQuestion, ui::MsgResult::Yes);
        boxes.expect(TForm1CloseTransport::kDone, ui::MsgResult::Ok);
        done = done && TForm1CloseTransport(s->base.form, s->base.view).CloseTransportItem1Click() ==
                           TForm1CloseTransport::Outcome::Done;
    }
    ui::installMessages(nullptr);
    if (!done)
        state.SkipWithError("the command did not run");
    dbf::Table* transport = TForm1Normativ(s->base.form).PriceTable('t');
    if (transport) {
        state.counters["positions"] = double(transport->RecordCount());
        transport->FlushBuffers();
    }
    state.counters["changed"] = changedRecords(before, bytesOf(file));
    held.reset();
}
BENCHMARK(BM_CloseTransport)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    bench_support::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
