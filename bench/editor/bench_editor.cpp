// The code parser on general codes of the kinds G and M through the binding
// of DLL/common.so: split, pack and print back for every code typed. The name
// dictionary dialog over the n_poz.dbf of the shared large generated base
// (one entry per table, read only): opening it, one keystroke's search and
// the look-up of a whole text. See docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "common/GeneratedInstallation.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "domain/ResursKodParser.h"
#include "editor/ui/TDictonaryDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Scripted.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include <memory>

namespace {

const TCommonDLL& binding()
{
    static const auto dll = [] {
        TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        return std::make_unique<TCommonDLL>();
    }();
    return *dll;
}

void BM_ParseGeneralCodes(benchmark::State& state)
{
    const char kind = char(state.range(0));
    const QStringList codes = kind == 'M'
                                  ? QStringList{QStringLiteral("С1.99-1-1"), QStringLiteral("Е1.23"),
                                                QStringLiteral("с1.99-100-п"), QStringLiteral("У5.12-3-4")}
                                  : QStringList{QStringLiteral("З1000-0001"), QStringLiteral("С12.3-45.67-0001"),
                                                QStringLiteral("Е01-01-001-01"), QStringLiteral("Х310-1007-3")};
    const QString type(QChar::fromLatin1(kind));
    const TCommonDLL& dll = binding();
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kod::ParseResursKod(dll, codes[i++ % codes.size()], kind, type));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseGeneralCodes)->Arg('G')->Arg('M');

// The large base with only its name dictionary open, as the dialog reads it.
struct Dictionary {
    QString root = bench_support::installation("large", basegen::Size::large());
    TForm1Ptr held = MakeTForm1(root + QStringLiteral("/bin"));
    TForm1& form = *held;
    MainWindowState& state = PartOf<MainWindowState>(form);
    ui::ScriptedMessages boxes;

    Dictionary()
    {
        installSchemaTagProvider();
        StoredPath::setDefaultDriveRoot(root);
        TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        ui::installMessages(&boxes);
        state.CommonDll = std::make_unique<TCommonDLL>();
        state.Install.PathNB = root + QStringLiteral("/NB/DEMO_G/");
        state.Install.TipNB = QStringLiteral("G");
        state.Base.SetFolders(state.Install.PathNB, state.Install.PathNB);
        OpenBase::Options o;
        o.index = QStringLiteral("KNR_IND");
        state.N_POZ_Table.Open(o);
    }
    ~Dictionary()
    {
        state.Base.Forget();
        ui::installMessages(nullptr);
        StoredPath::clearDriveMap();
    }
    bool Ready() const { return state.N_POZ_Table.Active(); }
};
std::unique_ptr<Dictionary> g_dictionary;

// Goal: under 0.5 s. The list of whole texts read and shown, on the entry asked for.
void BM_OpenDictionary(benchmark::State& state)
{
    Dictionary* d = bench_support::heldSession(g_dictionary, state);
    if (!d)
        return;
    TDictonaryDialog1 dialog(d->form);
    for (auto _ : state)
        dialog.FormActivate();
    state.counters["entries"] = dialog.DBGrid1->count();
    if (dialog.DBGrid1->count() < 1000)
        state.SkipWithError("the dictionary is nearly empty");
}
BENCHMARK(BM_OpenDictionary)->Unit(benchmark::kMillisecond);

// Goal: under 20 ms a keystroke. The texts typed one letter at a time: a
// prefix found, one found ignoring case, and one nothing begins with (the
// nearest entry is shown).
void BM_SearchKeystroke(benchmark::State& state)
{
    Dictionary* d = bench_support::heldSession(g_dictionary, state);
    if (!d)
        return;
    TDictonaryDialog1 dialog(d->form);
    dialog.FormActivate();
    const bool caseSensitive = state.range(0) != 0;
    dialog.RegisterCheckBox1->setChecked(caseSensitive);
    const QString last = dialog.DBGrid1->item(dialog.DBGrid1->count() - 1)->text();
    const QStringList words = {last.left(12), caseSensitive ? last.left(12) : last.left(12).toUpper(),
                               QStringLiteral("Яяяя нет такого")};
    QStringList typed;
    for (const QString& w : words)
        for (qsizetype n = 1; n <= w.size(); ++n)
            typed << w.left(n);
    qsizetype i = 0;
    for (auto _ : state)
        dialog.Edit1->setText(typed[i++ % typed.size()]);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchKeystroke)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Goal: under 20 ms. The last entry in text order and a text that is none.
void BM_FindName(benchmark::State& state)
{
    Dictionary* d = bench_support::heldSession(g_dictionary, state);
    if (!d)
        return;
    TDictonaryDialog1 dialog(d->form);
    dialog.FormActivate();
    const QString last = dialog.DBGrid1->item(dialog.DBGrid1->count() - 1)->text();
    const QStringList texts = {last, QStringLiteral("Нет такого наименования")};
    if (dialog.FindName(last).isEmpty())
        state.SkipWithError("the last entry was not found");
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(dialog.FindName(texts[i++ % texts.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindName)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::offscreenUnlessSet();
    QApplication app(argc, argv);
    const int status = bench_support::runBenchmarks(argc, argv);
    g_dictionary.reset();
    TCommonDLL::SetProgramDir(QString());
    return status;
}
