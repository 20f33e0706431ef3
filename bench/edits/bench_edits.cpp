// The commands of enlarged norms over a working copy of the large generated
// base (100,000 positions, about 12,000 enlarged norms; the copy made in
// the run's scratch folder): the labour figures of one norm through the
// engine, one resource made other and price-forming again (each with its
// engine run), and the workers' labour of every enlarged norm brought to one
// grade (codes and consumptions only). Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"

#include "calculation/InstallCalculation.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/NormaPricing.h"
#include "edits/TForm1ProchieResurs.h"
#include "edits/TForm1RabochieRazryad.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1ResursGrid.h"
#include "schema/Schema.h"
#include "support/NoCalculationDialogs.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// Every question answered Yes.
class YesMessages final : public ui::MessageService {
public:
    ui::MsgResult show(const ui::MessageRequest&) override { return ui::MsgResult::Yes; }
};

// One opened working copy serves all the benchmarks here, so what one of them writes stays for the
// next: PrepareNorm rewrites the parts of the last enlarged norm, and the grade benchmark writes
// to the whole copy.
class Session {
public:
    // Any early return leaves m_ready false, so Ready() tells a half-built session from a usable
    // one. The destructor still runs after such a return and takes the message service back.
    Session() : m_root(bench_support::largeWorkingCopy("kalmora-bench-edits")), base(m_root)
    {
        ui::installMessages(&m_messages);
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        CalcState& calc = PartOf<CalcState>(form);
        state.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (!state.CommonDll || !base.Listed() || base.Open() != 1)
            return;
        InstallCalculation(base.world, m_calculation);
        calc.CalcParams.NCS = true;
        // The scan uses the second position table, which leaves the cursor of O_POZ_Table alone.
        dbf::Table& t = *state.O_POZ_Table2;
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        for (t.First(); !t.Eof(); t.Next()) {
            // A position can take several rows told apart by ROST. Counting only its first row
            // puts each norm into the list once.
            if (t.FieldByName("ROST").AsString() != state.RowLetterFirst)
                continue;
            const QString letter = t.FieldByName("TIP").AsText();
            const PositionKey key(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                  t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString());
            // The key keeps the stored bytes for later look-ups, while the letter is tested as
            // text. Materials are kept as printed codes because PrepareNorm splits them again.
            if (WResurs::IsKodU(letter))
                enlarged.push_back(key);
            else if (WResurs::IsMaterial(letter) && materials.size() < 3)
                materials << TForm1KodNormativa(form).MakeKodNormativa(key).trimmed();
        }
        // More than 1,000 norms keep the index below 200 in BM_CalcTrudNormy valid, and keep the
        // last norm, which PrepareNorm rewrites, out of the ones timed there.
        m_ready = enlarged.size() > 1000 && materials.size() == 3;
    }
    ~Session()
    {
        ui::installMessages(nullptr);
        base.Close();
    }
    bool Ready() const { return m_ready; }

    // The last enlarged norm made of three materials and "Н11", current in
    // O_POZ_Table, its grid shown.
    PositionKey PrepareNorm()
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        const PositionKey& norm = enlarged.back();
        dbf::Table& t = *state.O_POZ_Table;
        // A range or filter left by an earlier command could hide the row, so both go before the
        // look-up. The five key values follow the index chosen here, ending with the row letter.
        t.CancelRange();
        t.SetFiltered(false);
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        t.FindKey({norm.tip, norm.sbor, norm.tabl, norm.poz, state.RowLetterFirst});
        TForm1ResursWriter writer(form, base.view);
        writer.SetRangeResursParty(norm);
        dbf::Table& parts = *state.R_POZ_C_Table;
        // There is no Next in this loop: it relies on Delete leaving the cursor on the following
        // row, and a Next added here would skip rows.
        for (parts.First(); !parts.Eof();)
            parts.Delete();
        QStringList codes = materials;
        codes << QStringLiteral("Н11");
        // Four parts are written, the three materials first and the labour code last, each with
        // consumption 2. Row 1, which the benchmark selects, is meant to be a material.
        for (const QString& code : codes) {
            ClGetKod::Parts p;
            ClGetKod(*state.CommonDll, QStringLiteral("G")).SplitKod(code, 'G', false, p);
            TForm1ResursWriter::NewResurs r;
            r.key = PositionKey(p.tip, p.sbor, p.tabl, p.poz);
            r.rash = QStringLiteral("2");
            QByteArray id;
            writer.WriteResursParty(t, r, id);
        }
        TForm1ResursGrid(form, base.view).ShowResursParty(norm);
        return norm;
    }

private:
    // Members are built in order of declaration, so m_root must stay above base, which is opened
    // from it. Destruction goes the other way, so the message and calculation objects outlive
    // base.
    QString m_root;
    YesMessages m_messages;
    testing_support::NoCalculationDialogs m_calculation;
    bool m_ready = false;

public:
    bench_support::OpenedBase base;
    std::vector<PositionKey> enlarged;
    QStringList materials;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

void BM_CalcTrudNormy(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    NormaPricing* pricing = PartOf<PortTable>(s->base.form).Find<NormaPricing>();
    // The index runs 0 to 199 and starts over, so call 201 prices the first norm again.
    size_t i = 0;
    for (auto _ : state) {
        NormaPricing::TrudNormy out;
        benchmark::DoNotOptimize(pricing->CalcTrudNormy(s->enlarged[i++ % 200], out));
    }
}
BENCHMARK(BM_CalcTrudNormy)->Unit(benchmark::kMillisecond);

// One material made other, then brought back: two commands, each with its
// engine run, its guard and its undo step.
void BM_MakeResursProchieAndBack(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    const PositionKey norm = s->PrepareNorm();
    const QString grid = QStringLiteral("StringGridResurs1");
    NormaPricing& pricing = PartOf<PortTable>(form).Get<NormaPricing>();
    for (auto _ : state) {
        // The command takes its row from the view, so focus, selection and current row are set
        // again in each round.
        s->base.view.setFocus(grid);
        s->base.view.selections[grid] = {1, 1};
        s->base.view.setCurrentRow(grid, 1);
        TForm1ProchieResurs(form, s->base.view, pricing).MakeResursProchieItem1Click();
        // The list is read back from the base, which proves that the first command wrote something
        // and gives the second the record to undo.
        std::vector<TProchieResurs::stResurs> list;
        TProchieResurs(mainState.Base).LoadProchieResurs(norm, list);
        if (list.empty()) {
            state.SkipWithError("nothing was made other");
            return;
        }
        TForm1ProchieResurs(form, s->base.view, pricing).MakeResursCenaObraz({list.back()});
        TForm1ResursGrid(form, s->base.view).ShowResursParty(norm);
    }
    // Each round runs two commands, so 10 rounds count as 20.
    state.counters["commands"] = benchmark::Counter(2 * double(state.iterations()));
}
BENCHMARK(BM_MakeResursProchieAndBack)->Unit(benchmark::kMillisecond);

// Every enlarged norm of the base brought to one grade (the first run merges
// them all; the copy is made afresh for each run of the program).
void BM_RabochieToEdRazryadAllEnlarged(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    for (auto _ : state) {
        // The command gets a table handle of its own, so this filter does not touch the tables the
        // session holds open.
        WDbfFile::TablePtr t;
        if (!OpenBase::OpenFile(t, mainState.Base.File(schema::TableId::OPoz).str(), {})) {
            state.SkipWithError("o_poz.dbf");
            return;
        }
        t->SetFilter("ROST = '" + mainState.RowLetterFirst + "' AND TIP = '" + CodePage::toOem(QStringLiteral("У")) +
                     "'");
        t->SetFiltered(true);
        ui::SilentFeedback progress;
        benchmark::DoNotOptimize(
            TForm1RabochieRazryad(form, s->base.view).RabochieToEdRazryad(*t, QStringLiteral("З1-0040"), progress));
        WDbfFile().Close(t);
    }
    // This is the number of norms the session's scan found, not the number the command changed.
    state.counters["norms"] = double(s->enlarged.size());
}
// Benchmarks run by default in the order they are registered. Being last, this one changes the
// norms only after the others have been timed.
BENCHMARK(BM_RabochieToEdRazryadAllEnlarged)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int result = bench_support::runBenchmarks(argc, argv);
    // The session is a static, so without this reset it would be closed after app is gone.
    held().reset();
    return result;
}
