// Preparing the record editor for a norm of the large generated base (shared
// with the other benchmarks in $TMPDIR/kalmora-bench-openbase/) whose
// resource part is grown to 240 resources on a copy of r_poz_c.dbf: the
// position read with its prices, the resource part with names, the record
// copy and the controls' texts; the dialog's own loading is not counted.
// Walking with Alt+Page Down runs this once a position. Goal in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/TableSlots.h"

#include "basefiles/TForm1Texts.h"
#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "editor/PositionEditorModel.h"
#include "editor/TForm1EditNormativ.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/RecordingNavigator.h"

#include "ground/RecordingView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

constexpr int kResources = 240;

// No dialog: the benchmark prepares the editor only (the setup kept).
class NoEditor : public PositionEditorPort {
public:
    PositionEditorOutcome RunPositionEditor(const PositionEditorSetup& s) override
    {
        setup = s;
        return {};
    }
    PositionEditorSetup setup;
};

class Prepared {
public:
    Prepared()
        : held(MakeTForm1(root() + QStringLiteral("/bin"))), form(*held), state(PartOf<MainWindowState>(form)),
          regions(PartOf<RegionState>(form)), position(PartOf<PositionState>(form))
    {
        installSchemaTagProvider();
        state.CommonDll = bench_support::bindLibrary(root(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        state.Install.TipNB = QStringLiteral("G");
        state.Install.PathNB = root() + QStringLiteral("/NB/DEMO_G/");
        state.RowLetterFirst = CodePage::toOem(QStringLiteral("А"));
        regions.CurRayon.RAYON = QStringLiteral("01");
        regions.CurRayon.RAYON_X = QStringLiteral("02");
        regions.CurRayon.POYAS = QStringLiteral("3");
        const QString zen = root() + QStringLiteral("/NB/DEMO_G/ZEN/");
        QFile::copy(zen + QStringLiteral("r_poz_c.dbf"), dir.path() + QStringLiteral("/r_poz_c.dbf"));
        state.O_POZ_Table.Adopt(
            bench_support::openTable(zen + QStringLiteral("o_poz.dbf"), QStringLiteral("TSTPR_IND")));
        state.O_POZ_Table2.Adopt(
            bench_support::openTable(zen + QStringLiteral("o_poz.dbf"), QStringLiteral("TSTPR_IND")));
        state.R_POZ_C_Table.Adopt(
            bench_support::openTable(dir.path() + QStringLiteral("/r_poz_c.dbf"), QStringLiteral("TSTP_IND")));
        bench_support::adoptPriceTables(form, zen);
        ready = state.CommonDll && state.O_POZ_Table.Active() && state.R_POZ_C_Table.Active() && growNorm();
    }

    static QString root() { return bench_support::installation("large", basegen::Size::large()); }

    // A norm of letter Е in the middle of the file, its resource rows copied
    // on until it has 240 resources; O_POZ_Table left on it.
    bool growNorm()
    {
        dbf::Table& t = *state.O_POZ_Table;
        const QByteArray e = CodePage::toOem(QStringLiteral("Е"));
        t.First();
        t.MoveBy(t.RecordCount() / 2);
        for (; !t.Eof(); t.Next())
            if (t.FieldByName("ROST").Bytes() == state.RowLetterFirst && t.FieldByName("TIP").Bytes() == e)
                break;
        if (t.Eof())
            return false;
        const QList<QByteArray> key = {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                       t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()};
        dbf::Table& r = *state.R_POZ_C_Table;
        r.SetRange(key, key);
        std::vector<std::vector<QByteArray>> rows;
        for (r.First(); !r.Eof(); r.Next()) {
            std::vector<QByteArray> row;
            for (int i = 0; i < r.FieldCount(); ++i)
                row.push_back(r.Fields(i)->AsString());
            rows.push_back(std::move(row));
        }
        r.CancelRange();
        if (rows.empty())
            return false;
        // Copies of its first row until the part has 240 resources.
        for (;;) {
            TForm1EditNormativ(form, view, editor, kniga).PrepareEditNormativ({});
            resources = int(position.ResursRows2.size());
            if (resources >= kResources || resources == 0)
                break;
            r.Append();
            for (int f = 0; f < r.FieldCount(); ++f)
                r.Fields(f)->SetAsString(rows.front()[size_t(f)]);
            r.Post();
        }
        return resources >= kResources;
    }

    QTemporaryDir dir;
    TForm1Ptr held;
    TForm1& form;
    MainWindowState& state;
    RegionState& regions;
    PositionState& position;
    RecordingView view;
    NoEditor editor;
    // The book tabs' ports of a world without the views and the collection choice.
    testing_support::StandInBookViews bookViews;
    testing_support::RecordingNavigator navigator;
    testing_support::StandInSbornikChooser chooser;
    const KnigaPorts kniga{bookViews, navigator, chooser};
    int resources = 0;
    bool ready = false;
};

void BM_PrepareEditNormativ(benchmark::State& state)
{
    static Prepared p;
    if (!p.ready) {
        state.SkipWithError("the large base could not be prepared");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TForm1EditNormativ(p.form, p.view, p.editor, p.kniga).PrepareEditNormativ({}));
    state.counters["resources"] = p.resources;
}
BENCHMARK(BM_PrepareEditNormativ)->Unit(benchmark::kMillisecond)->Iterations(100);

// The same opening, then the editor's model filled with the setup's texts
// and the stored cost parts, the loaded texts marked, C2 typed (its rules
// run) and the save's record read back from the model.
void BM_PrepareAndSaveThroughModel(benchmark::State& state)
{
    static Prepared p;
    if (!p.ready) {
        state.SkipWithError("the large base could not be prepared");
        return;
    }
    for (auto _ : state) {
        TForm1EditNormativ(p.form, p.view, p.editor, p.kniga).PrepareEditNormativ({});
        const PositionEditorSetup& s = p.editor.setup;
        PositionEditorModel m;
        m.context.baseType = p.state.Install.TipNB;
        m.context.n11 = s.Prc1;
        m.context.n17 = s.Prc2;
        m.opening.editMode = true;
        m.opening.normativ = s.Normativ;
        for (const auto& [name, text] : s.Texts)
            if (PositionEditorModel::Holds(name))
                m.Set(name, text);
        for (int i = 0; i < 6; ++i)
            m.Set(QStringLiteral("C%1_Edit1").arg(i + 1), TForm1Texts::FloatToStr2(p.position.CurValues[size_t(i)]));
        m.MarkLoaded(PositionEditorModel::FieldNames());
        m.CanRecalc = true;
        m.Edit(QStringLiteral("C2_Edit1"), QStringLiteral("12.5"));
        benchmark::DoNotOptimize(m.SaveValues());
    }
    state.counters["resources"] = p.resources;
}
BENCHMARK(BM_PrepareAndSaveThroughModel)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
