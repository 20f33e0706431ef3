// Deleting positions on a working copy of the large generated base (100,000
// positions, 2,000,000 resource-part rows): every position of edition "2"
// with its dependent rows (the gaps between progress steps and the answer to
// Cancel as counters), and one position with the pack of the positions file;
// copying a norm of at least 40 resources and pasting it back under its code.
// Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "contents/TForm1KnigaServices.h"
#include "copypaste/KeyRows.h"
#include "copypaste/TForm1CopyNorma.h"
#include "copypaste/TForm1DeletePositions.h"
#include "copypaste/TForm1PasteNorma.h"
#include "core/TWriteGuard.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace {

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-delete"), Undo::Off)
    {
        if (!Opened())
            return;
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        m_ready = state.O_POZ_Table.Active();
    }
    bool Ready() const { return m_ready; }
    TForm1DeletePositions deleting() { return TForm1DeletePositions(base.form, base.view, base.controls); }
    // The paste's closed rates of a session without the calculation.
    testing_support::StandInClosedRates closedRates;

private:
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

// Notes the longest time between two progress steps; cancels itself once
// `cancelAfterMs` passed and notes when.
class TimedFeedback final : public ui::Feedback {
public:
    explicit TimedFeedback(qint64 cancelAfterMs = -1) : m_cancelAfter(cancelAfterMs) { m_timer.start(); }
    void setValue(qint64 done) override
    {
        const qint64 now = m_timer.nsecsElapsed();
        maxGapNs = std::max(maxGapNs, now - m_last);
        m_last = now;
        Feedback::setValue(done);
        if (m_cancelAfter >= 0 && canceledAtNs < 0 && now >= m_cancelAfter * 1000000) {
            canceledAtNs = now;
            cancel();
        }
    }
    qint64 elapsedNs() const { return m_timer.nsecsElapsed(); }

    qint64 maxGapNs = 0;
    qint64 canceledAtNs = -1;

private:
    QElapsedTimer m_timer;
    qint64 m_last = 0;
    qint64 m_cancelAfter;
};

TForm1DeletePositions::VersionDialog edition(const QString& version)
{
    return [version](TForm1DeletePositions::VersionParams& p) {
        p.Versions = version;
        p.DeleteEdRaszenka = true;
        p.DeleteResurs = true;
        return true;
    };
}

class YesToAll final : public ui::MessageService {
public:
    ui::MsgResult show(const ui::MessageRequest&) override { return ui::MsgResult::Yes; }
};

// A norm of at least 40 resources copied and pasted back under its own code
// (its rows deleted and written again), in one snapshot-free guard.
void BM_CopyAndPasteNorma(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    dbf::Table& list = *mainState.O_POZ_Table;
    TForm1CopyNorma::Key key;
    qsizetype resources = 0;
    for (list.First(); !list.Eof() && resources < 40; list.Next()) {
        key = {list.FieldByName("TIP").AsString(), list.FieldByName("SBOR").AsString(),
               list.FieldByName("TABL").AsString(), list.FieldByName("POZ").AsString()};
        TForm1CopyNorma::Rows rows;
        keyrows::AddKeyRows(*mainState.R_POZ_C_Table, key, rows);
        resources = rows.Count * 6;
    }
    TForm1CopyNorma::Buffer buffer;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TForm1CopyNorma(form).CopyNorma(key, buffer);
        const bool pasted = TForm1PasteNorma(form, s->base.view, s->base.controls, {s->base.navigator, s->closedRates})
                                .PasteNormativ(buffer, false, false, {});
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!pasted)
            state.SkipWithError("the paste failed");
    }
    state.counters["resourceRows"] = double(buffer.RPozC.Count);
}
BENCHMARK(BM_CopyAndPasteNorma)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Every position of edition "2" (run once: the positions are gone after it).
void BM_DeleteEdition(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    YesToAll yes;
    ui::installMessages(&yes);
    const qsizetype positions = s->deleting().PositionsOfVersion(QStringLiteral("2")).size();
    for (auto _ : state) {
        TimedFeedback feedback;
        s->deleting().DeleteResursFromNBForVersion1Click(edition(QStringLiteral("2")), feedback, s->base.navigator);
        state.SetIterationTime(double(feedback.elapsedNs()) / 1e9);
        state.counters["maxStepGapMs"] = double(feedback.maxGapNs) / 1e6;
    }
    state.counters["positions"] = double(positions);
    ui::installMessages(nullptr);
}
BENCHMARK(BM_DeleteEdition)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Edition "3", cancelled after 300 ms: the time from Cancel to the end.
void BM_CancelEdition(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    YesToAll yes;
    ui::installMessages(&yes);
    for (auto _ : state) {
        TimedFeedback feedback(300);
        s->deleting().DeleteResursFromNBForVersion1Click(edition(QStringLiteral("3")), feedback, s->base.navigator);
        const qint64 answer = feedback.canceledAtNs < 0 ? -1 : feedback.elapsedNs() - feedback.canceledAtNs;
        state.SetIterationTime(double(feedback.elapsedNs()) / 1e9);
        state.counters["cancelAnswerMs"] = double(answer) / 1e6;
    }
    ui::installMessages(nullptr);
}
BENCHMARK(BM_CancelEdition)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One position of the list with every dependent row, then the pack of
// o_poz.dbf, as the delete command does for a selection.
void BM_DeleteOnePositionAndPack(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    for (auto _ : state) {
        dbf::Table& list = *mainState.O_POZ_Table;
        list.First();
        const TForm1DeletePositions::Key key{list.FieldByName("TIP").AsString(), list.FieldByName("SBOR").AsString(),
                                             list.FieldByName("TABL").AsString(), list.FieldByName("POZ").AsString()};
        QElapsedTimer timer;
        timer.start();
        TWriteGuard::Run(QStringLiteral("bench"), [&] { s->deleting().DeletePositionFromNB(key, false); });
        TForm1KnigaServices(form, s->base.view, s->base.controls).PackPositionsTable();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_DeleteOnePositionAndPack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
