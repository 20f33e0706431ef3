// "Выбор НБ" in its two-base mode opened over the large base, as a command of
// "Работа с НБ Ruvudoduv" opens it: the choice read from the base folder's
// protocol_sootetal.ini, the dialog made, filled and shown (offscreen).
// Goal in docs/PERFORMANCE.md: under 200 ms. And the tool window "Протокол
// соответствия ресурсов" over the list of 3.1 (made once, untimed, against the
// base itself in its last region, nothing mapped): opened and shown with its
// first screen painted, under 200 ms.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"
#include "ground/StateParts.h"
#include "support/ScriptedDialogs.h"

#include "correspondence/SootBases.h"
#include "correspondence/SootResProtocol.h"
#include "correspondence/ui/TProtocolToolWindow1.h"
#include "correspondence/ui/TSelectRuvudoduvDialog1.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Scripted.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <memory>

namespace {

class Session : public bench_support::WorkingSession {
public:
    Session()
        : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-correspondence-chooser"), Undo::Off,
                         Copy::Removed)
    {
        if (!Opened() || base.regions.RayonList.empty())
            return;
        SootBases b;
        b.source.base = b.reference.base = base.state.Install;
        b.source.rayon = b.reference.rayon = base.regions.RayonList.back();
        b.Write(base.state.Base.BaseFolder().str());
        ready = true;
    }
    bool Ready() const { return ready; }
    testing_support::ScriptedDialogs dialogs;
    bool ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

void BM_ChooserOpens(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state) {
        const SootBases b = SootBases::Read(s->base.state.Base.BaseFolder().str());
        TSelectRuvudoduvDialog1 dialog(s->base.form, s->dialogs, s->dialogs);
        dialog.SetParamsRuvudoduv(s->base.state.Install, s->base.regions.CurRayon, b.source.base, b.source.rayon,
                                  b.useReference, b.reference.base, b.reference.rayon);
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.OkButton1->isEnabled());
    }
}
BENCHMARK(BM_ChooserOpens)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ToolWindowFirstScreen(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const SootBases b = SootBases::Read(s->base.state.Base.BaseFolder().str());
    {
        // No sootetal.dbf: the question answered Yes; every priced resource listed.
        ui::ScriptedMessages boxes;
        ui::installMessages(&boxes);
        boxes.expect(QStringLiteral("Продолжить проверку?"), ui::MsgResult::Yes);
        ui::SilentFeedback progress;
        const SootResProtocol::Result r = SootResProtocol(s->base.form).Make(b.source, {}, progress);
        ui::installMessages(nullptr);
        if (r.outcome != SootResProtocol::Outcome::Made) {
            state.SkipWithError("the list was not made");
            return;
        }
        state.counters["listed"] = r.listed;
    }
    TProtocolToolWindow1 window(s->base.form);
    window.resize(560, 700);
    for (auto _ : state) {
        if (!window.MakeProtokol(b.source)) {
            state.SkipWithError("the window did not open");
            return;
        }
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.CurrentRow());
        state.PauseTiming();
        window.close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ToolWindowFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    bench_support::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
