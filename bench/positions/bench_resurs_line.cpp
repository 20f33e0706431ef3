// Editing one resource line of a norm of the large generated base (100,000
// positions, 2,000,000 resource-part rows; shared with the other benchmarks
// in $TMPDIR/kalmora-bench-openbase/), on copies of its o_poz.dbf,
// r_poz_c.dbf and history: the consumption written under the write guard,
// its history record, the resource grid filled again and the price panels
// shown. The price files are read in place. Goal in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"
#include "common/TableSlots.h"

#include "copypaste/TForm1ResursLine.h"
#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1ResursGrid.h"
#include "schema/Schema.h"

#include "ground/Installation.h"
#include "ground/RecordingView.h"
#include "ground/TForm1Controls.h"
#include "support/ScriptedEditorServices.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

// Prepares a form without a window over private copies of the three tables an edit touches, finds
// a norm with enough resources and then edits the same resource line again and again. The
// constructor binds the library, sets the paths, adopts the tables and scripts the line editor's
// answers; gotoNorm() comes last because it needs all of these. BM_EditResursLine keeps one Line
// for the whole run and times only the selection of the row and the edit.
class Line {
public:
    Line()
        : held(MakeTForm1(root() + QStringLiteral("/bin"))), form(*held), state(PartOf<MainWindowState>(form)),
          position(PartOf<PositionState>(form))
    {
        installSchemaTagProvider();
        state.CommonDll = bench_support::bindLibrary(root(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        state.Install.TipNB = QStringLiteral("G");
        state.Install.PathNB = root() + QStringLiteral("/NB/DEMO_G/");
        state.RowLetterFirst = CodePage::toOem(QStringLiteral("А"));
        const QString zen = root() + QStringLiteral("/NB/DEMO_G/ZEN/");
        // A copy that fails is not reported here; it is left to the Active() tests below.
        for (const char* name : {"o_poz.dbf", "r_poz_c.dbf", "r_zamena.dbf"})
            QFile::copy(zen + QLatin1String(name), dir.path() + u'/' + QLatin1String(name));
        state.O_POZ_Table.Adopt(
            bench_support::openTable(dir.path() + QStringLiteral("/o_poz.dbf"), QStringLiteral("TSTPR_IND")));
        state.R_POZ_C_Table.Adopt(
            bench_support::openTable(dir.path() + QStringLiteral("/r_poz_c.dbf"), QStringLiteral("TSTP_IND")));
        state.ZamenaTable.Adopt(
            bench_support::openTable(dir.path() + QStringLiteral("/r_zamena.dbf"), QStringLiteral("TSTP_IND")));
        bench_support::adoptPriceTables(form, zen);
        // Stands in for the user's dialog and accepts at once. The values alternate, 1.25 on odd
        // edits and 2.5 on even ones, so each pass writes something other than the pass before.
        editor.lineEditor = [this](EditResursValues& v) {
            v.Rash = (++edits % 2) ? QStringLiteral("1.25") : QStringLiteral("2.5");
            return true;
        };
        world.provide<PositionEditorServices>(editor);
        // The tables are tested before gotoNorm(), which reads them; its success also leaves the
        // positions table standing on the norm to be edited.
        ready = state.CommonDll && state.O_POZ_Table.Active() && state.R_POZ_C_Table.Active() &&
                state.ZamenaTable.Active() && gotoNorm();
    }

    // Static, so that the initializer list can call it before any member exists.
    static QString root() { return bench_support::installation("large", basegen::Size::large()); }

    // A norm of letter Е in the middle of the file with at least five resources.
    bool gotoNorm()
    {
        dbf::Table& t = *state.O_POZ_Table;
        const QByteArray e = CodePage::toOem(QStringLiteral("Е"));
        t.First();
        // Starts halfway in index order, row 50,000 of 100,000, and searches only forward; if no
        // norm fits before the end, the result is false.
        t.MoveBy(t.RecordCount() / 2);
        for (; !t.Eof(); t.Next()) {
            if (t.FieldByName("ROST").Bytes() != state.RowLetterFirst || t.FieldByName("TIP").Bytes() != e)
                continue;
            const PositionKey k = TForm1ResursWriter(form, view).NormKey(t);
            // Filling the grid also fills position.ResursRows for this norm, which the next test
            // counts. Five rows are enough for the benchmark to select row 3.
            TForm1ResursGrid(form, view).ShowResursParty(k);
            if (position.ResursRows.size() >= 5)
                return true;
        }
        return false;
    }

    // Declared first and so destroyed last: the form holding the open tables goes before their
    // folder is removed. The references below point into held, and controls and world take the
    // members above them, so this order must be kept.
    QTemporaryDir dir;
    TForm1Ptr held;
    TForm1& form;
    MainWindowState& state;
    PositionState& position;
    RecordingView view;
    TForm1Controls controls{form, view};
    testing_support::ScriptedEditorServices editor;
    Installation world{form, view, controls};
    int edits = 0;
    bool ready = false;
};

void BM_EditResursLine(benchmark::State& state)
{
    // Built once, on the first call, outside the timed loop; a failed preparation is kept as well.
    static Line line;
    if (!line.ready) {
        state.SkipWithError("the large base could not be prepared");
        return;
    }
    const QString grid = QString::fromLatin1(TForm1ResursGrid::kGrid);
    for (auto _ : state) {
        // Selected anew in each pass because the edit fills the grid again, so every pass works on
        // the same line.
        line.view.setCurrentRow(grid, 3);
        benchmark::DoNotOptimize(TForm1ResursLine(line.form, line.view, line.editor).EditResursLine());
    }
}
BENCHMARK(BM_EditResursLine)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    // Created before the benchmarks run, since Line and its Qt objects are built inside them.
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
