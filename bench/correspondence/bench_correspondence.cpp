// The correspondence editor's table over a working copy of the large base: a
// table of 50,000 records pairing its resources, read against the same base
// as the source base. Goals in docs/PERFORMANCE.md: the first screen (the
// opening and 40 rows) under 200 ms, a scrolled screen of 40 new rows under
// 20 ms, a switch of the order under 1 s, the check of codes under 5 s; and
// a million unit comparisons through 2,000 pairs of DOP\EIex.dbf under 1 s;
// the fill by codes over every resource of the base under 10 s, by names under
// 15 s; the priority over the 50,000-record table under 5 s; the split of
// the material prices over all 80 regions under 60 s, the ZSR percent of the
// current region under 30 s; the price transfer for one region under 30 s,
// its continuation after a cancel at half under 20 s; the list of 3.1 under
// 15 s, the tool window's first screen under 200 ms, going to a found
// position under 50 ms.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"
#include "ground/StateParts.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WString.h"
#include "correspondence/MaterialPriceParts.h"
#include "correspondence/PriceTransfer.h"
#include "correspondence/SootResProtocol.h"
#include "correspondence/SootResProtocolList.h"
#include "correspondence/SootResursTable.h"
#include "correspondence/UnitMatch.h"
#include "navigation/TForm1Navigation.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Scripted.h"
#include "regions/model/RayonFields.h"
#include "schema/Schema.h"
#include "tools/TableWriter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kRecords = 50000;
constexpr int kScreen = 40;

class Session : public bench_support::WorkingSession {
public:
    Session()
        : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-correspondence"), Undo::Off, Copy::Removed)
    {
        if (!Opened() || base.regions.RayonList.empty())
            return;
        const QString folder = base.state.Base.BaseFolder().str();
        path = QDir(folder).filePath(QStringLiteral("soot_bench.dbf"));
        std::vector<QByteArray> keys;
        {
            const QByteArray letters = CodePage::toOem(u"СХЗ");
            std::set<QByteArray> seen;
            dbf::Table t;
            t.SetTableName(QDir(folder).filePath(QStringLiteral("ZEN/o_poz.dbf")));
            t.Open();
            for (t.First(); !t.Eof(); t.Next()) {
                const QByteArray k = t.FieldByName("TIP").AsString().leftJustified(1, ' ') +
                                     t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                                     t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                                     t.FieldByName("POZ").AsString().leftJustified(3, ' ');
                if (letters.contains(k.at(0)) && seen.insert(k).second)
                    keys.push_back(k);
            }
            t.Close();
        }
        if (keys.empty())
            return;
        basegen::TableWriter w(path, schema::table(schema::TableId::SootEtal).fieldsFor(u"G", true));
        for (int i = 0; i < kRecords; ++i) {
            const QByteArray& o = keys[size_t(i) % keys.size()];
            const QByteArray& n = keys[size_t(i * 7 + 3) % keys.size()];
            w.append();
            w.set("TIP_OLD", o.mid(0, 1));
            w.set("SBOR_OLD", o.mid(1, 3));
            w.set("TABL_OLD", o.mid(4, 3));
            w.set("POZ_OLD", o.mid(7, 3));
            w.set("TIP", n.mid(0, 1));
            w.set("SBOR", n.mid(1, 3));
            w.set("TABL", n.mid(4, 3));
            w.set("POZ", n.mid(7, 3));
            w.setText("USERNAME", i % 3 ? QStringLiteral("база") : QStringLiteral("Иванов"));
            w.setText("STATUS", i % 5 ? QString() : QStringLiteral("R"));
            w.setText("DATETIME", QStringLiteral("2024%1").arg(i, 10, 10, QChar(u'0')));
            w.post();
        }
        source = base.state.Install;
        rayon = base.regions.RayonList.front();
        ready = true;
    }
    bool Ready() const { return ready; }
    std::unique_ptr<SootResursTable> open()
    {
        auto t = std::make_unique<SootResursTable>(base.form, QStringLiteral("bench"));
        if (!t->Open(path, false, source, rayon, 0))
            return nullptr;
        return t;
    }

    QString path;
    MainWindowState::stInstall source;
    RegionState::sRayon rayon;
    bool ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

void BM_FirstScreen(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state) {
        auto t = s->open();
        if (!t) {
            state.SkipWithError("the table did not open");
            return;
        }
        for (int r = 0; r < kScreen; ++r)
            benchmark::DoNotOptimize(t->RowAt(r).cells[1].text.size());
        state.counters["records"] = t->Count();
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrolledScreen(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    auto t = s->open();
    int first = 0;
    for (auto _ : state) {
        for (int r = first; r < first + kScreen; ++r)
            benchmark::DoNotOptimize(t->RowAt(r % t->Count()).cells[4].text.size());
        first += 997; // a screen never read before
    }
}
BENCHMARK(BM_ScrolledScreen)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_SortSwitch(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    auto t = s->open();
    int sort = 0;
    for (auto _ : state) {
        sort = (sort + 1) % 5;
        t->SetSort(sort);
        benchmark::DoNotOptimize(t->Count());
    }
}
BENCHMARK(BM_SortSwitch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CheckCodes(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    auto t = s->open();
    QTemporaryDir dir;
    bool found = false;
    for (auto _ : state)
        if (!t->CheckKodInNB(dir.filePath(QStringLiteral("protocol.txt")), found))
            state.SkipWithError("the protocol was not written");
}
BENCHMARK(BM_CheckCodes)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Дополнить файл соответствия по кодам" into an empty table: every resource
// of the base (read as its own source base) appended once, in one guard.
void BM_FillByCodes(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const QString empty = QDir(s->base.state.Base.BaseFolder().str()).filePath(QStringLiteral("soot_fill.dbf"));
    int appended = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(empty);
        {
            basegen::TableWriter w(empty, schema::table(schema::TableId::SootEtal).fieldsFor(u"G", true));
        }
        SootResursTable t(s->base.form, QStringLiteral("bench"));
        if (!t.Open(empty, false, s->source, s->rayon, 0)) {
            state.SkipWithError("the table did not open");
            return;
        }
        CompareNameParams o;
        o.cxxx9xxx = false;
        o.compareName = false;
        const soot::EIexTable units;
        state.ResumeTiming();
        appended = t.FillByCodes(o, units, [](SootResursTable::FillPair&) {
                        return SootResursTable::FillAnswer::Skip;
                    }).appended;
    }
    state.counters["appended"] = appended;
}
BENCHMARK(BM_FillByCodes)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Дополнить файл соответствия по наименованиям" into an empty table, the
// base read as its own source base.
void BM_FillByNames(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const QString empty = QDir(s->base.state.Base.BaseFolder().str()).filePath(QStringLiteral("soot_names.dbf"));
    QTemporaryDir dir;
    int appended = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(empty);
        {
            basegen::TableWriter w(empty, schema::table(schema::TableId::SootEtal).fieldsFor(u"G", true));
        }
        SootResursTable t(s->base.form, QStringLiteral("bench"));
        if (!t.Open(empty, false, s->source, s->rayon, 0)) {
            state.SkipWithError("the table did not open");
            return;
        }
        CompareNameParams o;
        o.cxxx9xxx = false;
        ui::SilentFeedback progress;
        state.ResumeTiming();
        appended =
            t.FillByNames(o, dir.filePath(QStringLiteral("protocol.txt")), progress, [](SootResursTable::FillPair&) {
                 return SootResursTable::FillAnswer::Skip;
             }).appended;
    }
    state.counters["appended"] = appended;
}
BENCHMARK(BM_FillByNames)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Установить приоритет ресурсу в группе..." over the 50,000-record table.
void BM_Priority(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    auto t = s->open();
    SootResursTable::PriorityCounts n;
    for (auto _ : state)
        n = t->MakePriority(3, 0, 0, 0);
    state.counters["groups"] = n.labour + n.machines + n.materials + n.equipment;
}
BENCHMARK(BM_Priority)->Unit(benchmark::kMillisecond)->Iterations(1);

// A million unit comparisons over 2,000 pairs, half of them decided by the pairs.
void BM_ReadEIex(benchmark::State& state)
{
    soot::EIexTable table;
    for (int i = 0; i < 2000; ++i)
        table.Add(QStringLiteral("ед%1 другая").arg(i), QStringLiteral("ед%1").arg(i));
    QStringList current, other;
    for (int i = 0; i < 1000; ++i) {
        current << QStringLiteral("10 ед%1").arg(i * 2);
        other << (i % 2 ? QStringLiteral("10 ед%1 другая").arg(i * 2) : QStringLiteral("10 ед%1").arg(i * 2));
    }
    int same = 0;
    for (auto _ : state) {
        same = 0;
        for (int n = 0; n < 1000000; ++n)
            same += table.Same(current[n % 1000], other[n % 1000]) ? 1 : 0;
    }
    if (same != 1000000)
        state.SkipWithError("a pair was not matched");
}
BENCHMARK(BM_ReadEIex)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every material's estimate price in every region made 1.25 times its release
// price, so that each split leaves room for transport and storage costs and
// writes them (the generated base's estimate prices lie below).
bool roomForTheSplit(TForm1& form, const std::vector<RegionState::sRayon>& regions)
{
    dbf::Table* t = TForm1Normativ(form).PriceTable('c');
    if (!t || !t->Active())
        return false;
    std::vector<std::pair<dbf::Field*, dbf::Field*>> fields;
    for (const RegionState::sRayon& r : regions) {
        dbf::Field* c5 = t->FindField(QLatin1StringView(prices::RegionFieldName(r, "C5_R")));
        dbf::Field* tn5 = t->FindField(QLatin1StringView(prices::RegionFieldName(r, "TN5_R")));
        if (c5 && tn5)
            fields.emplace_back(c5, tn5);
    }
    TForm1Normativ reader(form);
    TForm1CenaWriter writer(form);
    for (t->First(); !t->Eof(); t->Next()) {
        t->Edit();
        for (auto [c5, tn5] : fields) {
            const long double release = reader.ReadFloatFieldDef(*t, tn5->FieldName(), 0, true);
            if (release > 0)
                c5->SetAsString(writer.PackFieldText(WString::FloatToStr(release * 1.25L), 2 * c5->Size()));
        }
        t->Post();
    }
    return true;
}

// "4.1.2 Составные показатели материалов" over every region of the base.
void BM_SplitAllRegions(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    if (!roomForTheSplit(s->base.form, s->base.regions.RayonList)) {
        state.SkipWithError("no material prices");
        return;
    }
    ui::ScriptedMessages boxes;
    ui::installMessages(&boxes);
    const QList<RegionState::sRayon> regions(s->base.regions.RayonList.begin(), s->base.regions.RayonList.end());
    MaterialPriceParts::Result r;
    for (auto _ : state) {
        boxes.expect(QStringLiteral("Рассчитать составные"), ui::MsgResult::Yes);
        ui::Feedback progress;
        r = MaterialPriceParts(s->base.form)
                .SplitPrices(regions, QDir::temp().filePath(QStringLiteral("kalmora-bench-split.txt")), progress);
    }
    ui::installMessages(nullptr);
    if (r.outcome != MaterialPriceParts::Outcome::Done)
        state.SkipWithError("the split did not run");
    state.counters["regions"] = double(regions.size());
    state.counters["lines"] = r.lines;
}
BENCHMARK(BM_SplitAllRegions)->Unit(benchmark::kMillisecond)->Iterations(1);

// "9. Расчитать и внести в НБ процент ЗСР" in the current region.
void BM_ZsrPercent(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    ui::ScriptedMessages boxes;
    ui::installMessages(&boxes);
    MaterialPriceParts::Result r;
    for (auto _ : state) {
        boxes.expect(QStringLiteral("Расчитать и внести"), ui::MsgResult::Yes);
        r = MaterialPriceParts(s->base.form)
                .StorePercents(QDir::temp().filePath(QStringLiteral("kalmora-bench-zsr.txt")));
    }
    ui::installMessages(nullptr);
    if (r.outcome != MaterialPriceParts::Outcome::Done)
        state.SkipWithError("the command did not run");
    state.counters["lines"] = r.lines;
}
BENCHMARK(BM_ZsrPercent)->Unit(benchmark::kMillisecond)->Iterations(1);

// The base folder's sootetal.dbf mapping each resource of the base to itself
// (every one the transfer treats has a row, none disagrees); with `every` 2,
// every second resource in key order only.
bool writeTransferTable(Session& s, int every = 1)
{
    const QString folder = s.base.state.Base.BaseFolder().str();
    const QString file = QDir(folder).filePath(QStringLiteral("sootetal.dbf"));
    QFile::remove(file);
    QFile::remove(QDir(folder).filePath(QStringLiteral("sootetal.mdx")));
    const QByteArray letters = CodePage::toOem(u"СХЗ");
    std::set<QByteArray> keys;
    dbf::Table t;
    t.SetTableName(QDir(folder).filePath(QStringLiteral("ZEN/o_poz.dbf")));
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray k = t.FieldByName("TIP").AsString().leftJustified(1, ' ') +
                             t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                             t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                             t.FieldByName("POZ").AsString().leftJustified(3, ' ');
        if (letters.contains(k.at(0)))
            keys.insert(k);
    }
    t.Close();
    basegen::TableWriter w(file, schema::table(schema::TableId::SootEtal).fieldsFor(u"G", true));
    int turn = 0;
    for (const QByteArray& k : keys) {
        if (turn++ % every != 0)
            continue;
        w.append();
        for (const char* f : {"TIP", "TIP_OLD"})
            w.set(f, k.mid(0, 1));
        for (const char* f : {"SBOR", "SBOR_OLD"})
            w.set(f, k.mid(1, 3));
        for (const char* f : {"TABL", "TABL_OLD"})
            w.set(f, k.mid(4, 3));
        for (const char* f : {"POZ", "POZ_OLD"})
            w.set(f, k.mid(7, 3));
        w.setText("USERNAME", QStringLiteral("база"));
        w.post();
    }
    return !keys.empty();
}

// The large base as its own source (its last region) and reference (its first).
SootBases transferBases(Session& s)
{
    if (s.base.regions.CurRayon.RAYON.isEmpty())
        s.base.regions.CurRayon = s.base.regions.RayonList.front();
    SootBases b;
    b.source.base = b.reference.base = s.base.state.Install;
    b.source.rayon = s.base.regions.RayonList.back();
    b.reference.rayon = s.base.regions.RayonList.front();
    b.useReference = true;
    return b;
}

// The turn of the walk (TSTPR_IND order) at which half the resources are behind it.
qint64 halfOfTheResources(Session& s)
{
    WDbfFile::TablePtr positions;
    OpenBase::Options opts;
    opts.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(positions, s.base.state.Base.File(schema::TableId::OPoz).str(), opts))
        return 0;
    const QByteArray letters = CodePage::toOem(u"СХЗ");
    std::vector<qint64> turns;
    qint64 turn = 0;
    for (positions->First(); !positions->Eof(); positions->Next(), ++turn)
        if (letters.contains(positions->FieldByName("TIP").AsString().left(1)))
            turns.push_back(turn);
    WDbfFile().Close(positions);
    return turns.empty() ? 0 : turns[turns.size() / 2];
}

// A progress run that cancels itself at a turn of the walk.
class CancelAt : public ui::Feedback {
public:
    explicit CancelAt(qint64 turn) : m_turn(turn) {}
    void setValue(qint64 done) override
    {
        Feedback::setValue(done);
        if (done >= m_turn)
            cancel();
    }

private:
    qint64 m_turn;
};

// "2.1 Внести цены заново..." in the current region: every resource of the
// base has a row, its price taken from the source region.
void BM_TransferOneRegion(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    if (!writeTransferTable(*s)) {
        state.SkipWithError("no resources");
        return;
    }
    const SootBases bases = transferBases(*s);
    CompareNameParams o;
    o.compareName = false;
    PriceTransfer::Result r;
    for (auto _ : state) {
        ui::SilentFeedback progress;
        r = PriceTransfer(s->base.form)
                .Run(bases, o, false, QDir::temp().filePath(QStringLiteral("kalmora-bench-transfer.txt")), progress,
                     [](PriceTransfer::Pair&) { return PriceTransfer::Answer::Skip; });
    }
    if (r.outcome != PriceTransfer::Outcome::Done)
        state.SkipWithError("the transfer did not run");
    state.counters["processed"] = r.processed;
    state.counters["written"] = r.written;
    state.counters["lines"] = r.lines;
}
BENCHMARK(BM_TransferOneRegion)->Unit(benchmark::kMillisecond)->Iterations(1);

// "2.2 Продолжить внесение цен..." after a run cancelled at half (untimed).
void BM_TransferContinued(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    if (!writeTransferTable(*s)) {
        state.SkipWithError("no resources");
        return;
    }
    const SootBases bases = transferBases(*s);
    CompareNameParams o;
    o.compareName = false;
    const QString protocol = QDir::temp().filePath(QStringLiteral("kalmora-bench-transfer.txt"));
    auto skip = [](PriceTransfer::Pair&) { return PriceTransfer::Answer::Skip; };
    const qint64 half = halfOfTheResources(*s);
    PriceTransfer::Result first, rest;
    for (auto _ : state) {
        state.PauseTiming();
        CancelAt cancel(half);
        first = PriceTransfer(s->base.form).Run(bases, o, false, protocol, cancel, skip);
        state.ResumeTiming();
        ui::SilentFeedback progress;
        rest = PriceTransfer(s->base.form).Run(bases, o, true, protocol, progress, skip);
    }
    if (first.outcome != PriceTransfer::Outcome::Stopped || rest.outcome != PriceTransfer::Outcome::Done)
        state.SkipWithError("the runs did not stop and go on");
    state.counters["first"] = first.written;
    state.counters["rest"] = rest.written;
}
BENCHMARK(BM_TransferContinued)->Unit(benchmark::kMillisecond)->Iterations(1);

// "3.1 Создать протокол..." over the whole base as its own source (its last
// region), the correspondence file covering half its resources.
void BM_MakeList(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    if (!writeTransferTable(*s, 2)) {
        state.SkipWithError("no resources");
        return;
    }
    const SootBases bases = transferBases(*s);
    SootResProtocol::Result r;
    for (auto _ : state) {
        ui::SilentFeedback progress;
        r = SootResProtocol(s->base.form).Make(bases.source, SootResProtocol::Kinds(), progress);
    }
    if (r.outcome != SootResProtocol::Outcome::Made)
        state.SkipWithError("the list was not made");
    state.counters["listed"] = r.listed;
}
BENCHMARK(BM_MakeList)->Unit(benchmark::kMillisecond)->Iterations(1);

// The list of 3.1 made once (untimed) as BM_MakeList makes it.
bool madeList(Session& s, SootBases& bases)
{
    static bool made = false;
    bases = transferBases(s);
    if (made)
        return true;
    if (!writeTransferTable(s, 2))
        return false;
    ui::SilentFeedback progress;
    made = SootResProtocol(s.base.form).Make(bases.source, SootResProtocol::Kinds(), progress).outcome ==
           SootResProtocol::Outcome::Made;
    return made;
}

// The tool window's first screen: the list and the source base opened, 40
// rows of six texts read from the source (the closing and its pack untimed).
void BM_ProtocolFirstScreen(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    SootBases bases;
    if (!madeList(*s, bases)) {
        state.SkipWithError("the list was not made");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        auto list = std::make_unique<SootResProtocolList>(s->base.form);
        if (!list->Open(bases.source)) {
            state.SkipWithError("the list did not open");
            return;
        }
        rows = list->RowCount();
        for (int r = 0; r < std::min(kScreen, rows); ++r)
            for (int c = 0; c < SootResProtocolList::ColumnCount; ++c)
                benchmark::DoNotOptimize(list->Text(r, c));
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ProtocolFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Going to a found position: the main window moved to the code of a result
// row, by turns in two collections (the first and the last listed resource).
void BM_GotoFound(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    SootBases bases;
    if (!madeList(*s, bases)) {
        state.SkipWithError("the list was not made");
        return;
    }
    QString codes[2];
    {
        SootResProtocolList list(s->base.form);
        if (!list.Open(bases.source) || list.RowCount() < 2) {
            state.SkipWithError("no rows");
            return;
        }
        codes[0] = list.Text(0, SootResProtocolList::Kod);
        codes[1] = list.Text(list.RowCount() - 1, SootResProtocolList::Kod);
    }
    TForm1Navigation navigation(s->base.form, s->base.view, s->base.controls, s->base.kniga);
    int i = 0;
    for (auto _ : state)
        navigation.GotoKod(codes[i++ % 2], 0);
}
BENCHMARK(BM_GotoFound)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
