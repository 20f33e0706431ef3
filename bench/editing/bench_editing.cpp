// Position editing over the large generated base (100,000 positions; made on
// the first run into $TMPDIR/kalmora-bench-openbase/ and shared with the
// other benchmarks): check 5.2 of the source and alternative codes over
// every row of ZEN\o_poz.dbf, and, on a copy of that file, the save of a
// position that renumbers a contents group of 500, the additional
// parameters of 5,000 positions, and what the write guard adds to a
// one-row save. Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"

#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "edits/TForm1Attributes.h"
#include "edits/TForm1SaveNormativ.h"
#include "edits/TForm1SourceKod.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

QString largeRoot()
{
    return bench_support::installation("large", basegen::Size::large());
}

// The large base open (check 5.2 works on its own handle of o_poz.dbf).
class Opened {
public:
    Opened() : base(largeRoot())
    {
        const QString root = largeRoot();
        base.state.CommonDll = bench_support::bindLibrary(root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        ready = base.state.CommonDll && base.Listed() && base.Open() == 1;
    }
    bench_support::OpenedBase base;
    bool ready = false;
};

class NoDialogs : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters& values) override
    {
        values.PR_M = QStringLiteral("5");
        values.KOD_OKP = QStringLiteral("123");
        values.C4 = !values.C4;
        return true;
    }
    bool runInputBox(const QString&, const QString&, QString&) override { return false; }
};

// A copy of the large base's positions file in the window's two slots: the
// first 500 positions bound to one contents node numbered 1..500.
class Copy {
public:
    Copy() : held(MakeTForm1(largeRoot() + QStringLiteral("/bin"))), form(*held), state(PartOf<MainWindowState>(form))
    {
        installSchemaTagProvider();
        const QString root = largeRoot();
        state.CommonDll = bench_support::bindLibrary(root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        path = dir.path() + QStringLiteral("/o_poz.dbf");
        QFile::copy(root + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf"), path);
        state.O_POZ_Table2.Adopt(open(QStringLiteral("TSTPR_IND")));
        state.O_POZ_Table.Adopt(open(QStringLiteral("TSTPR_IND")));
        dbf::Table& t = *state.O_POZ_Table2;
        int n = 0;
        QByteArray last;
        for (t.First(); !t.Eof() && n <= kGroup; t.Next()) {
            const QByteArray key = t.FieldByName("TIP").AsString() + '|' + t.FieldByName("SBOR").AsString() + '|' +
                                   t.FieldByName("TABL").AsString() + '|' + t.FieldByName("POZ").AsString();
            if (key != last) {
                ++n;
                last = key;
                if (n == kGroup / 2)
                    middle = {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                              t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()};
            }
            if (n > kGroup)
                break;
            t.Edit();
            t.FieldByName("DED").SetAsString("\x55\x55\x55\x55\x55\x55\x55\x56");
            t.FieldByName("PORYADOK").SetAsString(QByteArray::number(n).rightJustified(6, '0'));
            t.Post();
        }
    }

    WDbfFile::TablePtr open(const QString& index)
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        o.index = index;
        OpenBase::OpenFile(t, path, o);
        return t;
    }

    static constexpr int kGroup = 500;
    QTemporaryDir dir;
    TForm1Ptr held;
    TForm1& form;
    MainWindowState& state;
    QString path;
    QList<QByteArray> middle;
};

Opened& opened()
{
    static Opened o;
    return o;
}

Copy& copy()
{
    static Copy c;
    return c;
}

void BM_CheckSourceKodWholeBase(benchmark::State& state)
{
    Opened& o = opened();
    if (!o.ready) {
        state.SkipWithError("the large base did not open");
        return;
    }
    const QString protocol = bench_support::scratchFolder(QStringLiteral("protocol")) + QStringLiteral("/protocol.txt");
    qint64 rows = 0;
    for (auto _ : state) {
        ui::SilentFeedback feedback;
        TForm1SourceKod check(o.base.form, false);
        benchmark::DoNotOptimize(check.CheckSourceKod(protocol, feedback));
        rows = feedback.total();
    }
    state.counters["rows"] = double(rows);
    QFile::remove(protocol);
}
BENCHMARK(BM_CheckSourceKodWholeBase)->Unit(benchmark::kMillisecond)->Iterations(2);

// The middle position of the group moved to 100 and back: every iteration
// renumbers the 500 positions.
void BM_SaveNormativRenumber500(benchmark::State& state)
{
    Copy& c = copy();
    static bool up = true; // across the runs of the benchmark

    for (auto _ : state) {
        TForm1SaveNormativ::Attributes a;
        a.poryadok = up ? 100 : Copy::kGroup / 2;
        a.poryadokText = QString::number(a.poryadok);
        bool renumbered = false;
        TForm1SaveNormativ(c.form, false)
            .SaveNormativ(*c.state.O_POZ_Table2, {c.middle[0], c.middle[1], c.middle[2], c.middle[3]}, renumbered,
                          false, a);
        if (!renumbered)
            state.SkipWithError("not renumbered");
        up = !up;
    }
}
BENCHMARK(BM_SaveNormativRenumber500)->Unit(benchmark::kMillisecond);

// The additional parameters of the collection for the first 5,000 positions.
void BM_BulkParameters5000(benchmark::State& state)
{
    Copy& c = copy();
    dbf::Table& list = *c.state.O_POZ_Table;
    QList<QByteArray> from, to;
    int n = 0;
    for (list.First(); !list.Eof() && n < 5000; list.Next()) {
        if (list.FieldByName("ROST").Bytes() != c.state.RowLetterFirst)
            continue;
        ++n;
        const QList<QByteArray> key = {list.FieldByName("TIP").AsString(), list.FieldByName("SBOR").AsString(),
                                       list.FieldByName("TABL").AsString(), list.FieldByName("POZ").AsString()};
        if (from.isEmpty())
            from = key;
        to = key;
    }
    list.SetRange(from, to);
    list.SetFilter("(ROST = '" + c.state.RowLetterFirst + "')");
    list.SetFiltered(true);
    RecordingView view;
    NoDialogs dialogs;
    for (auto _ : state)
        TForm1Attributes(c.form, view).InputDopParamForSbornikItem1Click(dialogs);
    state.counters["positions"] = double(list.RecordCount());
    list.SetFiltered(false);
    list.CancelRange();
}
BENCHMARK(BM_BulkParameters5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One row's edit and post, bare (0) and inside the write guard (1).
void BM_OneRowSave(benchmark::State& state)
{
    Copy& c = copy();
    dbf::Table& t = *c.state.O_POZ_Table2;
    t.First();
    const bool guarded = state.range(0) == 1;
    int i = 0;
    for (auto _ : state) {
        auto write = [&] {
            t.Edit();
            t.FieldByName("X40_C4").SetAsString(++i % 2 ? "1" : "0");
            t.Post();
        };
        if (guarded)
            TWriteGuard::Run(QStringLiteral("bench"), write);
        else
            write();
    }
}
BENCHMARK(BM_OneRowSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
