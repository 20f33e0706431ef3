// Undo snapshots on a working copy of the large generated base (100,000
// positions, 2,000,000 resource-part rows, 80 regions): the cost of a
// snapshot, and the undo and redo of an edit of every machine price row.
// Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "undo/TForm1UndoSnapshots.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace {

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-undo"), Undo::On)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        m_ready = state.O_POZ_Table.Active();
    }
    bool Ready() const { return m_ready; }
    QString Machines() const { return base.state.Base.BaseFolder().str() + QStringLiteral("/ZEN/z_poz_x.dbf"); }

private:
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

void BM_SaveUndo(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(s->undo->SaveUndo(QStringLiteral("Снимок"), QString()));
}
BENCHMARK(BM_SaveUndo)->Unit(benchmark::kMillisecond);

// Every machine price row edited in one command (one field of each row of
// 80 regions), then undone (Arg 0) or redone (Arg 1); the other direction is
// not timed. Counters: rows, the journal's memory after the edit.
void BM_UndoRedoMachinePrices(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    dbf::Table t;
    t.SetTableName(s->Machines());
    t.Open();
    // The last regional field of each row (prices are stored as text).
    const int field = t.FieldCount() - 1;
    s->undo->SaveUndo(QStringLiteral("Цены машин"), QString());
    qint64 rows = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        t.Fields(field)->SetAsString(QByteArray::number(rows + state.range(0) * 7));
        t.Post();
        ++rows;
    }
    t.Close();
    const qint64 memory = dbf::currentChangeLog() ? dbf::currentChangeLog()->memoryBytes() : -1;
    const bool timeUndo = state.range(0) == 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        s->undo->UndoItem1Click();
        const qint64 undone = timer.nsecsElapsed();
        timer.restart();
        s->undo->RedoItem1Click();
        const qint64 redone = timer.nsecsElapsed();
        state.SetIterationTime(double(timeUndo ? undone : redone) / 1e9);
    }
    state.counters["rows"] = double(rows);
    state.counters["journalMB"] = double(memory) / 1e6;
}
BENCHMARK(BM_UndoRedoMachinePrices)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
