// The machinists' wages and labour over a working copy of the shared large
// base of kind "G" (100,000 positions, 80 regions), the undo mode on, each run
// as its menu command runs it (one write guard, one undo step, the protocol):
// the wages of every machine in all 80 regions from a table of ranks that has
// a row for each of them, the machine-hour prices recomputed; and the
// machinists' labour of every rate of the base. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/BenchPorts.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "calculation/InstallCalculation.h"
#include "core/OpenBase.h"
#include "core/WResurs.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Scripted.h"
#include "priceimport/ImportDialogPort.h"
#include "priceimport/TForm1CalcCenaMashine.h"
#include "priceimport/TForm1CalcZarplataMech.h"
#include "priceimport/TForm1InputZTForZ1000_0001.h"
#include "schema/Schema.h"
#include "support/NoCalculationDialogs.h"
#include "tools/TableWriter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace {

// Every region chosen, the wage dialog answered with a free table of ranks.
struct Dialogs : ImportDialogPort {
    // Both answers are filled in by the Session constructor; until then the region list is empty.
    std::vector<RegionState::sRayon> regions;
    ZPMParams zpm;
    QString openTekCenaFile() override { return {}; }
    std::optional<int> runListBoxDialog(const ListChoice&) override { return std::nullopt; }
    int runSelectSootEtalFileDialog(const QString&, bool&, QString&, bool&) override { return 0; }
    bool runSelectRayonsDialog(const QString&, std::vector<RegionState::sRayon>& chosen) override
    {
        chosen = regions;
        return true;
    }
    bool runCalcZPMDialog(ZPMParams& params) override
    {
        // The caller's mode survives, since the prepared answer never sets one; every other
        // parameter is replaced by the prepared value.
        const int mode = params.mode;
        params = zpm;
        params.mode = mode;
        return true;
    }
};

struct CalcDialogs : testing_support::NoCalculationDialogs {
    // Accepts the calculation parameters just as the caller passed them.
    bool runCalcParamDialog(CalcParamValues&) override { return true; }
};

// Prepares the base, the table of ranks and the scripted answers that both benchmarks use. m_ready
// is set last, so a base that did not open, has fewer than 80 regions or has no machines leaves
// the session not ready.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-machinists-G"), Undo::On)
    {
        if (!Opened() || base.regions.RayonList.size() < 80)
            return;
        for (const RegionState::sRayon& r : base.regions.RayonList)
            if (r.RAYON.trimmed() == u"51")
                base.regions.CurRayon = r;
        InstallCalculation(base.world, m_calc);
        // The ranks are written from the same key list that the machine-hour price command
        // supplies, which gives every one of those machines its row.
        const std::optional<std::vector<PositionKey>> keys = TForm1CalcCenaMashine(base.form).MashineKeys();
        if (!keys || keys->empty())
            return;
        m_machines = int(keys->size());
        countRates();
        writeRanks(*keys);
        dialogs.regions = base.regions.RayonList;
        dialogs.zpm.fileChoice = 1;
        // This must be the path that writeRanks builds, for the dialog's answer leads the command
        // to that file.
        dialogs.zpm.freeFileName = Root() + QStringLiteral("/ranks.dbf");
        dialogs.zpm.calcPrice = true;
        // The installed pointer refers to a member of this session, so it must not stay installed
        // after the session is gone.
        ui::installMessages(&boxes);
        m_ready = true;
    }
    // Takes the pointer back before the boxes member is destroyed. It also runs for a session that
    // stopped early and installed nothing.
    ~Session() { ui::installMessages(nullptr); }
    bool Ready() const { return m_ready; }
    TForm1& Form() { return base.form; }
    CalculationDialogPort& Calc() { return m_calc; }
    int Machines() const { return m_machines; }
    int Rates() const { return m_rates; }

    Dialogs dialogs;
    bench_support::NoProtocols protocols; // the protocol file is enough
    ui::ScriptedMessages boxes;

private:
    // A row for each machine: one machinist, of a rank by its place, or half
    // of one rank and half of the next; the demo's rank coefficients.
    void writeRanks(const std::vector<PositionKey>& keys)
    {
        const QString path = Root() + QStringLiteral("/ranks.dbf");
        QFile::remove(path);
        // The writer is local, so it is finished with the file when this function returns, before
        // a command reads the ranks.
        basegen::TableWriter t(path, schema::table(schema::TableId::MehRzrd).fields);
        // Counts from zero while the columns count from one: rank(0) is R01 and rank(9) is R10.
        auto rank = [](int n) { return QByteArray("R") + QByteArray::number(n + 1).rightJustified(2, '0'); };
        const QByteArray k = CodePage::toOem(u"К");
        // Ten values in step with rank(0) to rank(9); the loop below runs to 10, so the array and
        // the bound must change together.
        static const char* const coefficients[] = {"1.0",   "1.085", "1.186", "1.339", "1.542",
                                                   "1.796", "1.9",   "2.0",   "2.1",   "2.2"};
        // Two rows of type К come before the machines: SBOR 1 carries only a TRUD_4 of 1, SBOR 2
        // the coefficients for R01 to R10.
        t.append();
        t.set("TIP", k);
        t.set("SBOR", "1");
        t.set("TRUD_4", "1");
        t.post();
        t.append();
        t.set("TIP", k);
        t.set("SBOR", "2");
        for (int n = 0; n < 10; ++n)
            t.set(rank(n), coefficients[n]);
        t.post();
        for (size_t i = 0; i < keys.size(); ++i) {
            const PositionKey& key = keys[i];
            t.append();
            t.set("TIP", key.tip);
            t.set("SBOR", key.sbor);
            t.set("TABL", key.tabl);
            t.set("POZ", key.poz);
            // The remainder stays within 0 to 8 so that rank(n + 1) never passes R10. Machine 10
            // is even with n = 1 and gets R02 = 1; machine 17 is odd with n = 8 and gets 0.5 in
            // both R09 and R10. Either way the shares add up to the 1 written to TRUD_4.
            const int n = int(i % 9);
            if (i % 2) {
                t.set(rank(n), "0.5");
                t.set(rank(n + 1), "0.5");
            } else {
                t.set(rank(n), "1");
            }
            t.set("TRUD_4", "1");
            t.post();
        }
    }

    // The first rows of the unit rates.
    void countRates()
    {
        WDbfFile::TablePtr t;
        // A table that does not open leaves the count at 0. That affects the "rates" counter
        // alone, not the readiness of the session.
        if (!OpenBase::OpenFile(t, base.state.Base.File(schema::TableId::OPoz).str(), {}))
            return;
        // The fields are looked up once, outside the loop, and read again for each row the table
        // moves to.
        const dbf::Field& tip = t->FieldByName("TIP");
        const dbf::Field& rost = t->FieldByName("ROST");
        // ROST is compared as raw bytes, while TIP is decoded first because IsKodGroupE is given
        // text. Testing the row letter counts a rate of several rows once.
        for (t->First(); !t->Eof(); t->Next())
            if (rost.AsString() == base.state.RowLetterFirst && WResurs::IsKodGroupE(CodePage::fromOem(tip.AsString())))
                ++m_rates;
    }

    CalcDialogs m_calc;
    int m_machines = 0;
    int m_rates = 0;
    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

void BM_CalcZarplataMech(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    int written = 0;
    for (auto _ : state) {
        // The answer has to be queued before the click that raises the question, and once for each
        // pass of the loop.
        s->boxes.expect(TForm1CalcZarplataMech::kRoundQuestion, ui::MsgResult::No);
        TForm1CalcZarplataMech command(s->Form(), s->base.view);
        command.CalcZarplataMechItem1Click(s->dialogs, s->Calc(), s->protocols);
        written = command.Written();
    }
    state.counters["machines"] = s->Machines();
    state.counters["regions"] = double(s->dialogs.regions.size());
    state.counters["written"] = written;
    // Turns a command that ended early into a reported error instead of a very good time.
    if (written <= 0)
        state.SkipWithError("nothing was written");
}

void BM_InputZTForZ1000AllNB(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    int changed = 0;
    for (auto _ : state) {
        // Yes is the answer that lets the command go on over the whole base.
        s->boxes.expect(TForm1InputZTForZ1000_0001::kAllNBQuestion, ui::MsgResult::Yes);
        changed = TForm1InputZTForZ1000_0001(s->Form(), s->base.view).InputZTForZ1000_0001AllNBItem1Click(s->protocols);
    }
    // Counted by the session itself, apart from the command, so the two counters can be compared.
    state.counters["rates"] = s->Rates();
    state.counters["changed"] = changed;
    if (changed <= 0)
        state.SkipWithError("nothing was changed");
}

} // namespace

// A single iteration, since a repeat would work on wages and labour already written by the first
// pass.
BENCHMARK(BM_CalcZarplataMech)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InputZTForZ1000AllNB)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // Destroying the session here also uninstalls its message boxes, while the application object
    // is still alive.
    held().reset();
    return code;
}
