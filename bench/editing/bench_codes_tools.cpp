// Product codes and resource look-ups over the large generated base (shared
// with the other benchmarks): an OKPD2 code written into 5,000 selected
// positions of a copy of its o_poz.dbf, and the collections that use the
// resources of the materials group with the most positions (read-only, over
// the base itself). Goals in docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedBase.h"

#include "core/OpenBase.h"
#include "core/SchemaTags.h"
#include "core/base/CodePage.h"
#include "core/base/StoredPath.h"
#include "mainwindow/copypaste/TForm1ProductCodes.h"
#include "mainwindow/editing/EditingDialogPort.h"
#include "mainwindow/editing/TForm1ResursTools.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"

#include "ground/RecordingView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>

namespace {

QString largeRoot()
{
    return bench_support::installation("large", basegen::Size::large());
}

class Okpd2Port : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters&) override { return false; }
    bool runInputBox(const QString&, const QString&, QString&) override { return false; }
    bool hasOKPD2Book() const override { return true; }
    bool runOKPD2Book(const QString&, const QString&, bool, QString& chosen) override
    {
        chosen = code;
        return true;
    }
    QString code;
};

struct Codes {
    Codes() : opened(largeRoot())
    {
        TForm1& f = opened.form;
        f.CommonDll = bench_support::bindLibrary(largeRoot(), QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        if (const int r = opened.Open(); r != 1) {
            qWarning("open %d listed %d", r, opened.Listed());
            return;
        }
        const QString zen = StoredPath::resolve(f.Install.PathNB) + QStringLiteral("/ZEN/");
        QFile::copy(zen + QStringLiteral("o_poz.dbf"), dir.path() + QStringLiteral("/o_poz.dbf"));
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        OpenBase::OpenFile(t, dir.path() + QStringLiteral("/o_poz.dbf"), o);
        f.O_POZ_Table.Adopt(std::move(t));
        dbf::Table& p = *f.O_POZ_Table;
        // The 5,000 first rows of positions spread over the table, and the
        // materials group with the most positions.
        QHash<QByteArray, int> groups;
        const QByteArray c = CodePage::toOem(QStringLiteral("С"));
        int n = 0;
        for (p.First(); !p.Eof(); p.Next()) {
            if (p.FieldByName("ROST").Bytes() != f.RowLetterFirst)
                continue;
            if (++n % 10 == 0 && selected.size() < 5000)
                selected.push_back(p.RecNo());
            if (p.FieldByName("TIP").Bytes() == c)
                ++groups[p.FieldByName("DED").AsString()];
        }
        for (auto it = groups.begin(); it != groups.end(); ++it)
            if (it.value() > groupSize)
                group = it.key(), groupSize = it.value();
        ready = f.CommonDll && selected.size() == 5000 && groupSize > 0;
        if (!ready)
            qWarning("dll %d, selected %d, group %d", f.CommonDll != nullptr, int(selected.size()), groupSize);
    }
    bench_support::OpenedBase opened;
    QTemporaryDir dir;
    std::vector<quint32> selected;
    QByteArray group;
    int groupSize = 0;
    bool ready = false;
};

Codes& codes()
{
    static Codes c;
    return c;
}

// "Внести код ОКПД2..." into 5,000 selected positions: the keys taken, one
// guard, a located write a position.
void BM_Okpd2Into5000(benchmark::State& state)
{
    Codes& c = codes();
    if (!c.ready) {
        state.SkipWithError("the large base did not open");
        return;
    }
    c.opened.form.SelectedRecNos = c.selected;
    Okpd2Port port;
    int n = 0;
    for (auto _ : state) {
        port.code = QStringLiteral("25.11.%1").arg(++n % 90 + 10);
        TForm1ProductCodes(c.opened.form, c.opened.view).KodOKPD2Item1Click(port);
    }
}
BENCHMARK(BM_Okpd2Into5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The collections using the resources of the largest materials group.
void BM_WhereUsedOfGroup(benchmark::State& state)
{
    Codes& c = codes();
    if (!c.ready) {
        state.SkipWithError("the large base did not open");
        return;
    }
    ui::SilentFeedback progress;
    qsizetype pairs = 0;
    for (auto _ : state) {
        const auto found = TForm1ResursTools(c.opened.form, c.opened.view).FindSborForResurs(c.group, progress);
        pairs = found ? found->size() : -1;
    }
    state.counters["resources"] = c.groupSize;
    state.counters["pairs"] = double(pairs);
}
BENCHMARK(BM_WhereUsedOfGroup)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
