// Browsing the positions of the large generated base (100,000 positions,
// 2,000,000 resource-part rows, 80 regions; made on the first run into
// $TMPDIR/kalmora-bench-openbase/ and shared with bench_openbase): showing
// the largest collection, walking the card from norm to norm, reading a
// position's prices, display codes and names, and zeroing a field in every
// price file. Goals in docs/PERFORMANCE.md.

#include "common/BenchDialogs.h"
#include "common/BenchMain.h"
#include "common/GeneratedBase.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "collections/InstallSbornik.h"
#include "collections/TForm1Sbornik.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "menus/TForm1MenuState.h"
#include "navigation/InstallView.h"
#include "navigation/TForm1FindKod.h"
#include "navigation/TForm1Navigation.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/PositionsCodeColumn.h"
#include "positions/PositionsGrid.h"
#include "positions/TForm1Card.h"
#include "positions/TForm1ListOptions.h"
#include "positions/TForm1Panels.h"
#include "positions/TForm1PositionsView.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"

#include <benchmark/benchmark.h>

#include <QHash>

#include <memory>

namespace {

struct Key {
    QByteArray tip, sbor, tabl, poz;
};

// The collection choice (its choosers never shown) and the views of a
// session's window.
ViewParts installViews(bench_support::OpenedBase& base)
{
    static bench_support::NoSbornikDialogs dialogs;
    return InstallView(base.world, InstallSbornik(base.world, dialogs));
}

// The large base open with the views installed as the program installs them
// (the positions grid, the card following the positions table).
class Session {
public:
    Session()
        : m_root(bench_support::installation("large", basegen::Size::large())), base(m_root), views(installViews(base)),
          grid(views.grid)
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.CommonDll = bench_support::bindLibrary(m_root, QStringLiteral(KALMORA_BENCH_PROGRAM_DIR));
        for (const char* box : {"ResursPanelCheckBox1", "AttributPanelCheckBox1", "CenaPanelCheckBox1"})
            base.view.checked[QString::fromLatin1(box)] = true;
        base.view.down[QStringLiteral("CalcResPanelSpeedButton1")] = true;
        grid.SetColumns(form);
        m_ready = state.CommonDll && base.Listed() && base.Open() == 1;
        if (m_ready)
            scan();
    }

    bool Ready() const { return m_ready; }
    TForm1PositionsView positionsView() { return TForm1PositionsView(base.form, base.view, base.controls, grid); }
    QString Root() const { return m_root; }

    // Makes a collection current and shows it.
    void Show(const Key& collection)
    {
        TForm1Sbornik(base.form).SelectSbornik(collection.tip, collection.sbor);
        positionsView().ShowSbornikPositions(QString());
    }

private:
    // The main rows of the positions file: every key, the collections by size.
    void scan()
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        dbf::Table t;
        t.SetTableName(state.O_POZ_Table->FilePath());
        t.Open();
        const int tip = t.FieldByName("TIP").Index(), sbor = t.FieldByName("SBOR").Index(),
                  tabl = t.FieldByName("TABL").Index(), poz = t.FieldByName("POZ").Index(),
                  rost = t.FieldByName("ROST").Index();
        QHash<QByteArray, int> sizes;
        TForm1Normativ normativ(form);
        int largest = 0, largestNorms = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.Fields(rost)->Bytes() != state.RowLetterFirst)
                continue;
            auto padded = [&t](int field) { return t.Fields(field)->AsString().leftJustified(3, ' '); };
            const Key k{t.Fields(tip)->AsString(), padded(sbor), padded(tabl), padded(poz)};
            keys.push_back(k);
            const int n = ++sizes[k.tip + k.sbor];
            const bool norm = normativ.PriceKind(k.tip) == "e";
            if (norm)
                norms.push_back(k);
            if (n > largest) {
                largest = n;
                biggest = k;
            }
            if (norm && n > largestNorms) {
                largestNorms = n;
                biggestOfNorms = k;
            }
        }
        t.Close();
    }

    QString m_root;
    bool m_ready = false;

public:
    bench_support::OpenedBase base;
    ViewParts views;
    PositionsGrid& grid;
    std::vector<Key> keys;  // every position's main row
    std::vector<Key> norms; // the unit rates among them
    Key biggest, biggestOfNorms;
};

// Made by the first benchmark that runs, closed before the program ends.
std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

Session* session(benchmark::State& state)
{
    return bench_support::heldSession(held(), state);
}

// Goal: under 50 ms for the filter, the grid's model and the first card.
void BM_ShowLargestCollection(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    for (auto _ : state)
        s->Show(s->biggest);
    state.counters["rows"] = double(s->grid.Model().rowCount());
}
BENCHMARK(BM_ShowLargestCollection)->Unit(benchmark::kMillisecond);

// Goal: under 50 ms to switch the largest collection to the ordinal-number
// order (the table's tag, its filter, the grid's sorted record list, the card).
void BM_SortLargestCollectionByNP(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    s->Show(s->biggest);
    TForm1ListOptions options(s->base.form, s->base.view, s->base.controls, s->grid);
    for (auto _ : state) {
        s->base.view.checked[QStringLiteral("SortForNPItem1")] = true;
        options.SortForNPItem1Click();
        state.PauseTiming();
        s->base.view.checked[QStringLiteral("SortForNPItem1")] = false;
        options.SortForNPItem1Click();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s->grid.Model().rowCount());
}
BENCHMARK(BM_SortLargestCollectionByNP)->Unit(benchmark::kMillisecond);

// Goal: under 10 ms for the code column of one page (40 rows) of norms with
// the closed-rate icon on, nothing kept from before (the look the painting
// draws: code, colours, the closed-rate test of each row).
void BM_CodeColumnPageWithClosedRateIcon(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    s->Show(s->biggestOfNorms);
    grid::TableModel& model = s->grid.Model();
    const int rows = model.rowCount();
    const codecell::Options options{true, false};
    int first = 0, closed = 0;
    for (auto _ : state) {
        ++s->base.state.ChangeCount; // no answer kept
        for (int row = first; row < first + 40 && row < rows; ++row) {
            const QString code = model.data(model.index(row, 1)).toString();
            model.ReadRecord(row, [&](dbf::Table& r) {
                closed += int(codecell::Of(s->base.form, r, options).icons.size()) + int(code.isEmpty());
            });
        }
        first = first + 40 < rows ? first + 40 : 0;
    }
    state.counters["icons"] = benchmark::Counter(closed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CodeColumnPageWithClosedRateIcon)->Unit(benchmark::kMillisecond);

// Goal: under 15 ms a card on average, over 1,000 norms.
void BM_CardRefreshWalk(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    s->Show(s->biggestOfNorms);
    dbf::Table& t = *s->base.state.O_POZ_Table;
    double resources = 0;
    for (auto _ : state) {
        t.Next(); // the table's after-scroll refreshes the card
        if (t.Eof()) {
            state.PauseTiming();
            t.First();
            state.ResumeTiming();
        }
        resources += double(PartOf<PositionState>(s->base.form).ResursRows.size());
    }
    state.counters["resources"] = benchmark::Counter(resources, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CardRefreshWalk)->Unit(benchmark::kMillisecond)->Iterations(1000);

// Goal: under 20 µs a position, in the 80-region price file of unit rates.
void BM_ReadNormativ(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1Normativ normativ(s->base.form);
    size_t i = 0;
    int read = 0;
    for (auto _ : state) {
        const Key& k = s->norms[i++ % s->norms.size()];
        read += normativ.ReadNormativ({k.tip, k.sbor, k.tabl, k.poz}, true);
    }
    state.counters["read"] = benchmark::Counter(read, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadNormativ)->Unit(benchmark::kMicrosecond);

// One position read in every region of the base (80): the window's reader
// under a region scope for each region, the way before the region reader.
void BM_ReadNormativEachRayonUnderScope(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(form).GetRayonList();
    size_t i = 0;
    int read = 0;
    for (auto _ : state) {
        const Key& k = s->norms[i++ % s->norms.size()];
        for (const RegionState::sRayon& r : regions) {
            const prices::CurRayonScope scope(form, r);
            read += TForm1Normativ(form).ReadNormativ({k.tip, k.sbor, k.tabl, k.poz}, true);
        }
    }
    state.counters["regions"] = double(regions.size());
    state.counters["read"] = benchmark::Counter(read, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadNormativEachRayonUnderScope)->Unit(benchmark::kMicrosecond);

// Goal: under 400 µs for one position in all 80 regions through the region
// reader (a record of its own, the row sought once).
void BM_ReadNormativRayons(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(form).GetRayonList();
    PositionState::stNormativRead into;
    TForm1Normativ reader(form, into, {});
    size_t i = 0;
    int read = 0;
    for (auto _ : state) {
        const Key& k = s->norms[i++ % s->norms.size()];
        reader.ReadNormativRayons({k.tip, k.sbor, k.tabl, k.poz}, TForm1Normativ::Depth::Full, regions,
                                  [&](size_t, int result) { read += result; });
    }
    state.counters["regions"] = double(regions.size());
    state.counters["read"] = benchmark::Counter(read, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadNormativRayons)->Unit(benchmark::kMicrosecond);

// Goal: under 5 µs a code.
void BM_MakeKodNormativa(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    const TForm1KodNormativa kod(s->base.form);
    size_t i = 0;
    for (auto _ : state) {
        const Key& k = s->keys[i++ % s->keys.size()];
        benchmark::DoNotOptimize(kod.MakeKodNormativa({k.tip, k.sbor, k.tabl, k.poz}));
    }
}
BENCHMARK(BM_MakeKodNormativa)->Unit(benchmark::kMicrosecond);

// Goal: under 1 s for the names of all 100,000 positions.
void BM_GetPositionNaimAll(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    const TForm1Lookups lookups(s->base.form);
    QByteArray kei;
    bool found = false;
    for (auto _ : state)
        for (const Key& k : s->keys)
            benchmark::DoNotOptimize(lookups.GetPositionNaim({k.tip, k.sbor, k.tabl, k.poz}, kei, found));
    state.counters["positions"] = double(s->keys.size());
}
BENCHMARK(BM_GetPositionNaimAll)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 2 s for TRUD_2 of every price file (copies of the base's files).
void BM_ZeroTrud2InPriceFiles(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    const QString copies = s->Root() + QStringLiteral("/price-copies");
    QDir().mkpath(copies);
    QStringList files;
    qint64 bytes = 0;
    for (int table = 0; table < MainWindowState::kPriceFileCount; ++table) {
        const dbf::Table* open = s->base.state.PriceTables[size_t(table)].get();
        if (!open || !open->Active())
            continue;
        const QString copy = copies + u'/' + QFileInfo(open->FilePath()).fileName();
        if (!QFileInfo::exists(copy))
            QFile::copy(open->FilePath(), copy);
        files.append(copy);
        bytes += QFileInfo(copy).size();
    }
    TForm1Panels panels(s->base.form, s->base.view, s->base.controls);
    int zeroed = 0;
    for (auto _ : state) {
        zeroed = 0;
        for (const QString& f : files)
            zeroed += panels.ClearFieldInFile(f, QStringLiteral("TRUD_2"));
    }
    state.counters["files"] = double(files.size());
    state.counters["zeroed"] = double(zeroed);
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ZeroTrud2InPriceFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// Without the card refresh for a while (the go-to goals leave the card out).
class NoCard {
public:
    NoCard(TForm1& form, TForm1View& view) : m_form(form), m_state(PartOf<MainWindowState>(form)), m_view(view)
    {
        m_state.Base.SetScrollHandler({schema::TableId::OPoz}, nullptr);
    }
    ~NoCard()
    {
        m_state.Base.SetScrollHandler({schema::TableId::OPoz}, [&form = m_form, &view = m_view](dbf::Table& t) {
            TForm1Card(form, view).O_POZ_TableAfterScroll(t);
        });
    }

private:
    TForm1& m_form;
    MainWindowState& m_state;
    TForm1View& m_view;
};

// Goal: under 20 ms for GotoKod to a position of another collection (the
// collection made current, listed and the list moved; the card left out).
void BM_GotoKodOtherCollection(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    const TForm1KodNormativa kod(form);
    const Key& a = s->biggestOfNorms;
    const Key* b = &s->keys.front();
    for (const Key& k : s->keys)
        if (k.tip + k.sbor != a.tip + a.sbor && k.tip + k.sbor != s->biggest.tip + s->biggest.sbor) {
            b = &k;
            break;
        }
    const QString codes[2] = {kod.MakeKodNormativa({a.tip, a.sbor, a.tabl, a.poz}),
                              kod.MakeKodNormativa({b->tip, b->sbor, b->tabl, b->poz})};
    NoCard noCard(form, s->base.view);
    TForm1Navigation navigation(form, s->base.view, s->base.controls, s->views.kniga);
    int i = 0;
    for (auto _ : state)
        navigation.GotoKod(codes[i++ % 2], 1);
    // The last code reached: the list stands on its position.
    const Key& last = (i - 1) % 2 == 0 ? a : *b;
    dbf::Table& t = *mainState.O_POZ_Table;
    if (t.FieldByName("TIP").AsString() != last.tip ||
        t.FieldByName("POZ").AsString().leftJustified(3, ' ') != last.poz)
        state.SkipWithError("the code was not reached");
    state.counters["rows"] = double(s->grid.Model().rowCount());
}
BENCHMARK(BM_GotoKodOtherCollection)->Unit(benchmark::kMillisecond);

// Goal: under 5 ms for one keystroke in the code box that moves the list of
// the current collection (the card left out).
void BM_CodeBoxKeystroke(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    MainWindowState& mainState = PartOf<MainWindowState>(form);
    s->Show(s->biggestOfNorms);
    const TForm1KodNormativa kod(form);
    std::vector<QString> codes;
    for (const Key& k : s->norms)
        if (k.tip + k.sbor == s->biggestOfNorms.tip + s->biggestOfNorms.sbor && codes.size() < 64)
            codes.push_back(kod.MakeKodNormativa({k.tip, k.sbor, k.tabl, k.poz}));
    NoCard noCard(form, s->base.view);
    TForm1FindKod box(form, s->base.view, s->base.controls, s->grid, s->views.kniga);
    size_t i = 0;
    for (auto _ : state) {
        s->base.view.texts[TForm1FindKod::kBox] = codes[i++ % codes.size()];
        box.FindKodComboBox1KeyUp(TForm1FindKod::Key::Other, false);
    }
    const QString& last = codes[(i - 1) % codes.size()];
    dbf::Table& t = *mainState.O_POZ_Table;
    if (kod.MakeKodNormativa({t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                              t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()}) != last)
        state.SkipWithError("the list did not follow the typing");
}
BENCHMARK(BM_CodeBoxKeystroke)->Unit(benchmark::kMicrosecond);

// Goal: under 5 ms for the state of the norm list menu PopupMenu2 (variant 1,
// both variants shown, the representative resource looked up).
void BM_PopupMenu2State(benchmark::State& state)
{
    Session* s = session(state);
    if (!s)
        return;
    s->Show(s->biggest);
    s->base.view.checked[QStringLiteral("ShowVariantKnigaItem1")] = true;
    const QStringList items = {"CopyNorma2",
                               "PasteNorma2",
                               "DeleteResursFromNB1",
                               "N28",
                               "SelectAllItem1",
                               "RefreshItem1",
                               "N33",
                               "GotoKnigaVariantItem1",
                               "GotoResursPredstavitelItem1",
                               "N37",
                               "PrivOtherItem1",
                               "CancelPrivItem1",
                               "N34",
                               "CloseAllNodesItem1",
                               "AddPosInOglavlItem1",
                               "DeletePosInOglavlItem1",
                               "CutOglavlItem1",
                               "PasteOglavlItem1",
                               "N38",
                               "OglavlParametersItem1",
                               "ViewPosInOglavlItem1",
                               "RefreshPoryadokItem1",
                               "StatisticItem1",
                               "NodesColorItem1",
                               "FindInOglavlenieItem1",
                               "EditTableItem1",
                               "ReplaceCenaAndAddingInFileSootItem1",
                               "GotoPositionInWindowNBViewItem1",
                               "GotoPositionInWindowNBViewItem2",
                               "FindSootNameInWindowNBViewItem1",
                               "PrivResursPoKodKSRItem1"};
    TForm1MenuState menus(s->base.form, s->base.view);
    dbf::Table& t = *s->base.state.O_POZ_Table;
    for (auto _ : state) {
        menus.PopupMenu2Popup(items);
        state.PauseTiming();
        t.Next();
        if (t.Eof())
            t.First();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PopupMenu2State)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const int status = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return status;
}
