// The editor's commands over a whole price file on a working copy of the
// large generated base (2,997 machines, 9,000 enlarged norms, 80 regions):
// an overhead percentage set on every machine, the overhead excluded on
// every enlarged norm, a fuel code put into every machine and cleared, all
// in every region, and the undo of each. Arg 0 times the command, Arg 1 its
// undo. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "domain/TForm1KodNormativa.h"
#include "editor/TAddResursBulk.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "regions/model/TForm1Rayon.h"
#include "undo/TForm1UndoSnapshots.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace {

// Times bulk changes over a whole price file, or the undoing of them, on a working copy with undo
// switched on. Every benchmark passes its command to Session::Run(), which takes a snapshot, runs
// the command and undoes it again, so the next pass finds the base as it was. Both halves run on
// every pass whatever the argument; the argument only chooses which of the two times is reported.
// The session is shared by all benchmarks and released at the end of main().
const QString kCaption = QStringLiteral("Редактирование норматива");

class Session : public bench_support::WorkingSession {
public:
    // Reads what the commands need once: the regions, and the first material with its code. If the
    // copy did not open, nothing is read and Ready() stays false.
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-bulk"), Undo::On)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        regions = TForm1Rayon(form).GetRayonList();
        // The supplying resource: the first material of the base.
        dbf::Table t;
        t.SetTableName(state.Base.File(schema::TableId::ZPozC).str());
        t.Open();
        material = {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(), t.FieldByName("TABL").AsString(),
                    t.FieldByName("POZ").AsString()};
        t.Close();
        kod = TForm1KodNormativa(form).MakeKodNormativa({material.tip, material.sbor, material.tabl, material.poz});
        // Insists on 80 regions, so that the times always stand for the same amount of work.
        m_ready = state.O_POZ_Table.Active() && regions.size() == 80 && !kod.isEmpty();
    }
    bool Ready() const { return m_ready; }

    // A snapshot (as the command before would take), `prepare` untimed, the
    // command, its undo, `restore` untimed; the command or the undo timed.
    void Run(benchmark::State& state, const std::function<bool(TAddResursBulk&)>& command,
             const std::function<void(TAddResursBulk&)>& prepare = {})
    {
        TForm1& form = base.form;
        qint64 rows = 0;
        for (auto _ : state) {
            TAddResursBulk bulk(form, kCaption, nullptr);
            // The preparation gets a snapshot of its own, because it has to be undone separately
            // from the command.
            if (prepare) {
                undo->SaveUndo(QStringLiteral("Подготовка"), QString());
                prepare(bulk);
            }
            undo->SaveUndo(QStringLiteral("Снимок"), QString());
            QElapsedTimer timer;
            timer.start();
            if (!command(bulk)) {
                state.SkipWithError("the command failed");
                return;
            }
            const qint64 done = timer.nsecsElapsed();
            // Taken from the object that ran the command, before the undo; the counter shows the
            // rows of the last pass.
            rows = bulk.RowsWritten();
            timer.restart();
            // Undoes the newest snapshot, that of the command, and leaves the preparation in
            // place.
            undo->UndoItem1Click();
            const qint64 undone = timer.nsecsElapsed();
            // A second undo, after the clock was read, takes back the preparation too.
            if (prepare)
                undo->UndoItem1Click();
            // Manual time is given in seconds: 250,000,000 ns become 0.25. Benchmarks that call
            // Run() therefore have to be registered with UseManualTime().
            state.SetIterationTime(double(state.range(0) == 0 ? done : undone) / 1e9);
        }
        state.counters["rows"] = double(rows);
        state.counters["regions"] = double(regions.size());
    }

public:
    std::vector<RegionState::sRayon> regions;
    ClGetKod::Parts material;
    QString kod;

private:
    bool m_ready = false;
};

// Returns a reference to the holder itself, so that main() can empty it through the same function.
std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

void BM_SetOverheadPercentOfMachines(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    // The regions are passed along with the percentage, so one command covers the file in all 80
    // of them.
    s->Run(state, [s](TAddResursBulk& bulk) {
        TAddResursBulk::NrSpRun run;
        run.Procent = QStringLiteral("12.5");
        return bulk.WriteProcentNRSP('x', run, s->regions);
    });
}
BENCHMARK(BM_SetOverheadPercentOfMachines)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ExcludeOverheadOfEnlargedNorms(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    s->Run(state, [s](TAddResursBulk& bulk) {
        TAddResursBulk::NrSpRun run;
        run.Exclude = true;
        return bulk.WriteProcentNRSP('u', run, s->regions);
    });
}
BENCHMARK(BM_ExcludeOverheadOfEnlargedNorms)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Shared by the benchmark that adds the code and, as preparation, by the one that clears it. Any
// result other than Done counts as failure.
bool addKod(Session* s, TAddResursBulk& bulk)
{
    ui::SilentFeedback feedback;
    return bulk.WriteKodToAllMashine(1, s->kod, &s->material, s->regions, feedback) == TAddResursBulk::RunResult::Done;
}

void BM_AddFuelKodToMachines(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    s->Run(state, [s](TAddResursBulk& bulk) { return addKod(s, bulk); });
}
BENCHMARK(BM_AddFuelKodToMachines)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClearFuelKodOfMachines(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    // Passes two functions: the first clears the code and is measured, the second fills it in
    // beforehand, so that there is something to clear.
    s->Run(
        state,
        [](TAddResursBulk& bulk) {
            ui::SilentFeedback feedback;
            // An empty code with no resource parts is what asks for clearing; otherwise the call
            // is the same as in addKod().
            return bulk.WriteKodToAllMashine(1, QString(), nullptr, held()->regions, feedback) ==
                   TAddResursBulk::RunResult::Done;
        },
        [s](TAddResursBulk& bulk) { addKod(s, bulk); });
}
BENCHMARK(BM_ClearFuelKodOfMachines)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    // Ends the session while the application object is still alive, instead of leaving it to the
    // destruction of statics after main().
    held().reset();
    return status;
}
