// The material prices of current-price region 51 of a large generated base of
// kind "G" (100,000 positions, about 17,000 materials, 80 regions; a fresh
// copy of the shared large installation), the undo mode on: each ratio pass
// and the representative pass run as their commands run them (one undo step,
// one write guard), overwriting every price. A copy made before the
// generator named representatives gets one material in ten a representative
// (the material before it) first. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "regions/TForm1CalcCenaMaterial.h"
#include "regions/TForm1CalcCenaPredstavitel.h"
#include "regions/model/TForm1Rayon.h"
#include "undo/RunCommand.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// Times four passes that fill material prices, each run as a complete command with its undo step.
// The session opens a working copy, makes region 51 current, collects the material keys and makes
// sure representatives are named; it counts as ready only when all of that has succeeded. Each
// benchmark gives its pass to runPass, which sends it through Session::Run and publishes the count
// that comes back. The session is kept in held() between benchmarks, so a pass starts from the
// prices the earlier ones left in the same base.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-ratio-G"), Undo::On)
    {
        if (!Opened() || base.regions.RayonList.empty())
            return;
        TForm1& form = base.form;
        RegionState& regions = PartOf<RegionState>(form);
        regions.CurRayon = bench_support::regionOf(form, QStringLiteral("51"));
        // The order matters: MaterialKeys fills m_keys, which nameRepresentatives then walks, and
        // && stops at the first step that fails. Comparing the trimmed code makes sure the lookup
        // really gave region 51.
        m_ready = regions.CurRayon.RAYON.trimmed() == u"51" && TForm1CalcCenaMaterial(form).MaterialKeys(m_keys) &&
                  nameRepresentatives();
    }
    bool Ready() const { return m_ready; }

    int Run(const QString& caption, const std::function<int(ui::Feedback&)>& pass)
    {
        ui::SilentFeedback feedback;
        int count = 0;
        // The pass runs inside the command, so its count comes out through the captured variable.
        // If the command does not call it, count stays 0 and runPass reports an error.
        RunCommand(base.form, caption, [&] { count = pass(feedback); });
        return count;
    }
    size_t Materials() const { return m_keys.size(); }

private:
    // Writes nothing when some row already names a representative; otherwise it names them in a
    // command of its own, apart from the measured one. Returns false if the table is missing or
    // closed, lacks the column, or the command fails.
    bool nameRepresentatives()
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        dbf::Table* t = state.PriceTables[0].get();
        if (!t || !t->Active() || !t->FindField("REP_KOD_TR"))
            return false;
        for (t->First(); !t->Eof(); t->Next())
            if (!t->FieldByName("REP_KOD_TR").AsString().trimmed().isEmpty())
                return true;
        return RunCommand(form, QStringLiteral("set"), [&] {
            // FindKey searches through the selected tag, so the tag has to be set before the first
            // lookup by the four key parts.
            TagScope tag(*t, QStringLiteral("TSTP_IND"));
            // Indexes 5, 15, 25 and so on each get the key just before them: with 30 keys, 5, 15
            // and 25 name 4, 14 and 24. An index ending in 4 is not given a representative here,
            // so no chains arise. Starting at 5 keeps i - 1 in range, and five keys or fewer lead
            // to no writes.
            for (size_t i = 5; i < m_keys.size(); i += 10) {
                const PositionKey& k = m_keys[i];
                if (!t->FindKey({k.tip, k.sbor, k.tabl, k.poz}))
                    continue;
                t->Edit();
                // The field takes the code as OEM bytes while MakeKodNormativa gives text, hence
                // the conversion.
                t->FieldByName("REP_KOD_TR")
                    .SetAsString(CodePage::toOem(TForm1KodNormativa(form).MakeKodNormativa(m_keys[i - 1])));
                t->Post();
            }
        });
    }

    std::vector<PositionKey> m_keys;
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

// The pass run as its command runs it, every price overwritten.
void runPass(benchmark::State& state, const QString& caption, const std::function<int(TForm1&, ui::Feedback&)>& pass)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    int count = 0;
    for (auto _ : state)
        count = s->Run(caption, [&](ui::Feedback& f) { return pass(s->base.form, f); });
    state.counters["written"] = count;
    state.counters["materials"] = double(s->Materials());
    // Zero covers both a command that did not run its pass and a pass that wrote nothing; without
    // this check either would show up as a very good time.
    if (count <= 0)
        state.SkipWithError("nothing was written");
}

// Depends on CurRayon, which the session set to region 51. The passes call it inside the timed
// loop, so the lookup is part of the measured time.
int baseOf(TForm1& form)
{
    RegionState& regions = PartOf<RegionState>(form);
    return TForm1Rayon(form).GetBaseRayonIndex(regions.CurRayon.RAYON);
}

void BM_CalcCena2ByBaseRatio(benchmark::State& state)
{
    runPass(state, TForm1CalcCenaMaterial::kCaption2ByBase, [](TForm1& form, ui::Feedback& f) {
        return TForm1CalcCenaMaterial(form).CalcCena2ByBaseRatio(baseOf(form), true, f);
    });
}

void BM_CalcCena1ByCena2Ratio(benchmark::State& state)
{
    runPass(state, TForm1CalcCenaMaterial::kCaption1ByCena2, [](TForm1& form, ui::Feedback& f) {
        return TForm1CalcCenaMaterial(form).CalcCena1ByCena2Ratio(baseOf(form), true, f);
    });
}

void BM_CalcCena1ByEtalRayon(benchmark::State& state)
{
    runPass(state, TForm1CalcCenaMaterial::kCaption1ByEtal, [](TForm1& form, ui::Feedback& f) {
        return TForm1CalcCenaMaterial(form).CalcCena1ByEtalRayon(bench_support::regionOf(form, QStringLiteral("52")),
                                                                 true, f);
    });
}

void BM_CalcCenaForResursPredstavitel(benchmark::State& state)
{
    runPass(state, TForm1CalcCenaPredstavitel::kCaption1, [](TForm1& form, ui::Feedback& f) {
        RegionState& regions = PartOf<RegionState>(form);
        // The ratio passes take the index of the base region, this one its record, so the index is
        // resolved through RayonList here.
        return TForm1CalcCenaPredstavitel(form).CalcCenaForResursPredstavitel(
            1, regions.RayonList[size_t(baseOf(form))], true, f);
    });
}

} // namespace

// The library runs these in the order of registration. One iteration each keeps a time and its
// count tied to a single command and a single undo step.
BENCHMARK(BM_CalcCena2ByBaseRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcCena1ByCena2Ratio)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcCena1ByEtalRayon)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcCenaForResursPredstavitel)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // The session sits in a function static, which would otherwise be destroyed after main has
    // returned and app is gone.
    held().reset();
    return code;
}
