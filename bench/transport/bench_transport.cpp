// The book of transport calculations on a fresh copy of the large generated
// base of kind "G" (the shared large installation of
// $TMPDIR/kalmora-bench-openbase/large), its TR_CALC rewritten with fifty
// calculations of five rows in each of its 80 regions (20,000 rows of
// ktr.dbf), the undo mode on: the book opened with its calculation list, a
// page of 40 calculations painted with their tariff colours, an element saved
// with its calculation's tariff, and a key generated after the first. Goals
// in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "regions/TrCalcIds.h"
#include "tools/BasePlan.h"
#include "transport/TransportCalcBook.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

QList<grid::Column> calcColumns(TransportCalcBook& book)
{
    QList<grid::Column> columns;
    for (const char* f : {"KTR", "NAIM", "RAYON", "TR_RASHOD", "REP_NORM", "CLASS"})
        columns << grid::Column::Field(QString::fromLatin1(f));
    columns[3].background = [&book](dbf::Table& r) -> QVariant {
        return book.IsKtrTarifValid(r.FieldByName(u"ID").Bytes(), r.FieldByName(u"TR_RASHOD").Bytes()) ? QVariant()
                                                                                                       : QVariant(1);
    };
    return columns;
}

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-transport-G"), Undo::On)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        QList<basegen::Region> regions;
        for (const TForm1::sRayon& r : form.RayonList) {
            basegen::Region g;
            g.rayon = r.RAYON.trimmed();
            regions << g;
        }
        basegen::writeTransportCalcs(form.Base.BaseFolder().str(), regions, {QStringLiteral("С101-0001")}, 50);
        m_ready = !regions.isEmpty();
    }
    bool Ready() const { return m_ready; }

private:
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

void BM_OpenBook(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    int rows = 0;
    for (auto _ : state) {
        TransportCalcBook book(s->base.form);
        if (!book.OpenKtr()) {
            state.SkipWithError("the book did not open");
            return;
        }
        grid::TableModel calcs;
        calcs.SetColumns(calcColumns(book));
        calcs.OpenWatched(book.Table());
        calcs.SetIndex(QStringLiteral("KTR_IND"));
        calcs.SetFilter(TransportCalcBook::KtrFilter({}));
        rows = calcs.rowCount();
        QByteArray id;
        calcs.ReadRecord(0, [&id](dbf::Table& r) { id = r.FieldByName(u"ID").AsString(); });
        benchmark::DoNotOptimize(book.ElementRecNos(id));
    }
    state.counters["calculations"] = rows;
}

void BM_PaintPageOf40(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<TransportCalcBook>(s->base.form);
        book->OpenKtr();
        auto calcs = std::make_unique<grid::TableModel>();
        calcs->SetColumns(calcColumns(*book));
        calcs->OpenWatched(book->Table());
        calcs->SetIndex(QStringLiteral("KTR_IND"));
        calcs->SetFilter(TransportCalcBook::KtrFilter({}));
        const int from = calcs->rowCount() / 2;
        state.ResumeTiming();
        for (int r = from; r < from + 40; ++r)
            for (int c = 0; c < calcs->columnCount(); ++c) {
                benchmark::DoNotOptimize(calcs->data(calcs->index(r, c)));
                benchmark::DoNotOptimize(calcs->data(calcs->index(r, c), Qt::BackgroundRole));
            }
        state.PauseTiming();
        calcs.reset();
        book.reset();
        state.ResumeTiming();
    }
}

void BM_SaveElement(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TransportCalcBook book(s->base.form);
    if (!book.OpenKtr()) {
        state.SkipWithError("the book did not open");
        return;
    }
    // An element of a calculation in the middle of the book.
    QByteArray calc;
    dbf::Table& t = book.Table();
    t.First();
    t.MoveBy(int(t.RecordCount() / 2));
    while (!t.Eof() && !t.FieldByName(u"DED").AsString().isEmpty())
        t.Next();
    calc = t.FieldByName(u"ID").AsString();
    const std::vector<quint32> elements = book.ElementRecNos(calc);
    if (elements.empty()) {
        state.SkipWithError("no elements");
        return;
    }
    t.GotoBookmark({elements.front()});
    const QByteArray element = t.FieldByName(u"ID").AsString();
    KtrElement e = book.ReadElement(t);
    int n = 0;
    bool saved = true;
    for (auto _ : state) {
        e.TR_RASHOD = QString::number(10 + (++n % 7));
        saved = saved && !book.EditElement(TransportCalcBook::Edit, calc, element, e).isEmpty();
    }
    if (!saved)
        state.SkipWithError("the element was not saved");
}

void BM_GenerateIDAfterTheFirst(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    dbf::Table t;
    const QFileInfo file(s->base.form.Base.File(schema::TableId::Ktr).str());
    t.SetDatabaseName(file.absolutePath());
    t.SetTableName(file.fileName());
    t.Open();
    TrCalcIds ids(t);
    benchmark::DoNotOptimize(ids.GenerateID());
    for (auto _ : state)
        benchmark::DoNotOptimize(ids.GenerateID());
    t.Close();
}

} // namespace

BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPageOf40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateIDAfterTheFirst)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
