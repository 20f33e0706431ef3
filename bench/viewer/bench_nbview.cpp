// The viewer of a further base over a working copy of the large generated
// base of kind "G" (100,000 positions, 2,000,000 resource-part rows), which is
// also the open base: choosing and opening it in the viewer, the card and
// resource page of a selected position, the search of a code deep in the
// tree, and the copy of a norm of 20 resource rows into the open base.

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "calculation/InstallCalculation.h"
#include "contents/commands/OglavlDialogPort.h"
#include "copypaste/ClosedRates.h"
#include "copypaste/TForm1PasteNorma.h"
#include "core/OpenBase.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/PortTable.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "regions/model/PricesDialogPort.h"
#include "viewer/TFindWordsSearch.h"
#include "viewer/TNBView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// The region chooser taking the open base's region.
class SameRegion final : public PricesDialogPort {
public:
    // The region is copied at construction and the state kept by reference, so a later change of
    // CurRayon does not alter the answer.
    explicit SameRegion(RegionState& regions) : m_regions(regions), m_rayon(regions.CurRayon) {}
    int runSelectRayonDialog() override
    {
        // Puts the remembered region back as the current one before answering 1, as a user
        // choosing that region would.
        m_regions.CurRayon = m_rayon;
        return 1;
    }
    int runSelectZonaDialog() override { return 1; }

private:
    RegionState& m_regions;
    RegionState::sRayon m_rayon;
};

// One working copy serves as the open base and as the viewed one. The constructor opens the viewer
// and picks two codes, deep and norm, on which most benchmarks below place the selection before
// they measure.
class Session : public bench_support::WorkingSession {
public:
    // The region and the installation are remembered here, before a viewer exists, so that open()
    // can give the same answers each time it is called.
    Session()
        : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-nbview"), Undo::On, Copy::Removed),
          regions(base.regions), install(base.state.Install)
    {
        if (!Opened())
            return;
        // Done before the benchmarks run, since BM_CopyNormOf20Rows takes ClosedRates from the
        // form's port table.
        InstallClosedRates(base.world);
        viewer = std::make_unique<TNBView>(base.form, 1);
        // The order matters: findCodes walks the viewer's own norm base, which has to be open by
        // then.
        ready = open(*viewer) && findCodes();
        // Tells which step failed: 0 for a viewer that is not open, an empty text for a code that
        // was not found.
        if (!ready)
            qWarning("viewer open %d, deep code %s, norm %s", int(viewer->IsNBOpen()), qPrintable(deep),
                     qPrintable(norm));
    }
    bool Ready() const { return Opened() && ready; }

    // Shared by the constructor and BM_ChooseAndOpen. Both questions of the choice are answered in
    // code, the base by the lambda and the region by the port, so no dialog waits for a user.
    bool open(TNBView& v)
    {
        return v.SelectNormBase(
                   [this] {
                       // Answers with the installation remembered from the open base, which makes
                       // the viewer open that same base.
                       base.state.Install = install;
                       return 1;
                   },
                   regions) &&
               v.IsNBOpen();
    }

    // The last base row in key order (deep in the tree) and a norm of the resource count nearest to 20.
    bool findCodes()
    {
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        // The index gives the key order on which Last() below relies; without it the last row
        // would be the last one stored.
        o.index = QStringLiteral("TSTPR_IND");
        if (!OpenBase::OpenFile(t, base.state.Base.File(schema::TableId::OPoz).str(), o))
            return false;
        TForm1KodNormativa kods(base.form);
        // Walks back from the end, past rows whose ROST differs, and stops at the first row that
        // gives a code. If none does, deep stays empty and the session is not ready.
        for (t->Last(); !t->Bof() && deep.isEmpty(); t->Prior())
            if (t->FieldByName("ROST").AsString() == base.state.RowLetterFirst)
                deep = kods.MakeKodNormativa({t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(),
                                              t->FieldByName("TABL").AsString(), t->FieldByName("POZ").AsString()})
                           .trimmed();
        WNormBase& r = viewer->NormBase();
        r.FirstPoz();
        r.GoFirstPoz();
        std::vector<WNormBase::stRV> rows;
        size_t best = 0;
        // Looks at 20,000 positions at most and stops early on a norm of exactly 20 rows, which
        // cannot be bettered.
        for (int n = 0; n < 20000 && best != 20; ++n) {
            r.GetResursyPoz(rows, false, false);
            // The distance from 20 without a negative difference, which would wrap around in
            // size_t: 23 gives 3.
            const auto off = [](size_t k) { return k > 20 ? k - 20 : 20 - k; };
            // Norms of fewer than 20 rows are passed over, so 19 never wins. The first that
            // qualifies is taken, then only closer ones: after 31 rows (11 off), 22 (2 off)
            // replaces it and 24 (4 off) does not.
            if (rows.size() >= 20 && (norm.isEmpty() || off(rows.size()) < off(best))) {
                norm = r.GetKodPoz();
                best = rows.size();
            }
            // Set ahead of the break below, so it is right also when the positions run out.
            normRows = best;
            if (!r.NextPoz())
                break;
        }
        return !deep.isEmpty() && !norm.isEmpty();
    }

    SameRegion regions;
    MainWindowState::stInstall install;
    // Declared after regions and install, so it is destroyed before them, and before the base
    // class part whose form it was given.
    std::unique_ptr<TNBView> viewer;
    QString deep, norm;
    // The row count of norm, 20 or more once one is found; the copy benchmark reports it.
    size_t normRows = 0;
    bool ready = false;
};

// The find dialog answering at once: "Начать поиск" (1) or "Продолжить поиск" (6) with a text
// over the whole contents.
class FindAtOnce final : public OglavlDialogPort {
public:
    int result = 1;
    QString text;
    // The search needs only runFindInOglavlenie. The other dialogs of the port answer as refused,
    // with false or -1, and change nothing.
    bool runFilterSettings(const QString&, const QString&, bool&, KnigaFilterSettings&) override { return false; }
    int runFindInOglavlenie(QString& t, char& vid, bool) override
    {
        t = text;
        vid = ' ';
        return result;
    }
    bool runModifOglav(ModifOglavSettings&, const QString&) override { return false; }
    bool runSortNodeByCode(const QString&, bool&, bool&) override { return false; }
    int runSelectOglavlenie(bool, bool&) override { return -1; }
    bool runSelectEdIzm(const QString&, QByteArray&, QString&) override { return false; }
    bool editOglavlParameters(WKnigaID&) override { return false; }
    bool editTable(const QByteArray&, const QByteArray&, const QByteArray&, QString&, QString&) override
    {
        return false;
    }
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Goal: under 2 s.
void BM_ChooseAndOpen(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    for (auto _ : state) {
        // Made inside the loop with 2 as its second argument, while the session's viewer, made
        // with 1, stays open. Its construction and destruction are part of the measured time.
        TNBView v(s->base.form, 2);
        benchmark::DoNotOptimize(s->open(v));
    }
}
BENCHMARK(BM_ChooseAndOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 20 ms.
void BM_SelectionFillsTheCard(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TNBView& v = *s->viewer;
    // Selected ahead of the loop, so the time covers reading the card, the resources and the name,
    // not the search for the code.
    v.FindKod(s->norm);
    PositionRecords::stResursOrder order;
    order.Enabled = true;
    size_t rows = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v.ReadCard());
        rows = v.ReadResursy(order).size();
        benchmark::DoNotOptimize(v.KnigaID()->GetSelectedNaim());
    }
    state.counters["rows"] = double(rows);
    // 1 if the selection stood on the wanted norm; with 0 the times belong to another position.
    state.counters["found"] = double(v.SelectedKod() == s->norm);
}
BENCHMARK(BM_SelectionFillsTheCard)->Unit(benchmark::kMillisecond)->Iterations(20);

// Goal: under 50 ms.
void BM_FindKodDeep(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TNBView& v = *s->viewer;
    for (auto _ : state) {
        state.PauseTiming();
        // Folds the tree again outside the measured time. Otherwise the later passes would find
        // the branch already open from the first and cost less.
        v.KnigaID()->FullCollapse();
        state.ResumeTiming();
        v.FindKod(s->deep);
    }
    state.counters["found"] = double(v.SelectedKod() == s->deep);
}
BENCHMARK(BM_FindKodDeep)->Unit(benchmark::kMillisecond)->Iterations(5);

// Goal: under 10 ms.
void BM_ExtraParamsAndHistoryPages(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TNBView& v = *s->viewer;
    v.FindKod(s->norm);
    size_t rows = 0;
    for (auto _ : state) {
        rows = v.ReadDopParams().Rows.size();
        benchmark::DoNotOptimize(v.ReadZamena());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ExtraParamsAndHistoryPages)->Unit(benchmark::kMillisecond)->Iterations(20);

// Goals: a miss over the whole contents with every table's positions under 2 s; a hit
// near the start under 0.2 s.
void BM_FindInContents(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TNBView& v = *s->viewer;
    FindAtOnce dialog;
    const bool miss = state.range(0) == 0;
    WKnigaID& kniga = *v.KnigaID();
    // The hit looks for the first six characters of the first top node's name, so a match lies at
    // the very start of the contents. The miss looks for a text meant to occur nowhere, which
    // forces the full walk.
    dialog.text = miss ? QStringLiteral("щщжжыы") : kniga.GetNodeNaim(kniga.NodeOf(kniga.Model()->index(0, 0))).left(6);
    bool found = false;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from the same selection, since a hit may have moved it; the move back
        // is not timed.
        v.FindKod(s->norm);
        state.ResumeTiming();
        found = v.FindInOglavlenie(dialog, QString());
    }
    // Expected to be 0 for Arg 0 and 1 for Arg 1; another value means the run measured the wrong
    // case.
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FindInContents)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 0.5 s.
void BM_Refresh(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TNBView& v = *s->viewer;
    v.FindKod(s->deep);
    for (auto _ : state)
        v.Refresh(QString());
    // 1 if the refresh left the selection on the deep code chosen before the loop.
    state.counters["kept"] = double(v.SelectedKod() == s->deep);
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond)->Iterations(5);

// Goal: under 1 s ("Найти нормативы по наименованию" over the viewed base).
void BM_FindSameName(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TNBView& v = *s->viewer;
    v.FindKod(s->norm);
    // The name is read from the norm base only after FindSelectedPoz has succeeded; otherwise the
    // search runs with an empty name.
    const QString name = v.FindSelectedPoz() ? v.NormBase().GetNamePoz() : QString();
    size_t hits = 0;
    for (auto _ : state)
        hits = v.FindSameName(name).size();
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_FindSameName)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 3 s (the viewer's dictionary of the viewed base built afresh).
void BM_ViewedDictionary(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    std::unique_ptr<TFindWordsSearch::Source> source = s->viewer->SearchSource();
    ui::Feedback quiet;
    size_t entries = 0;
    for (auto _ : state) {
        // A new object on each pass, so no dictionary is carried over; the source is made once,
        // outside the time.
        TFindWordsSearch search;
        search.LoadDict(*source, {}, quiet);
        entries = search.Dict().size();
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_ViewedDictionary)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 0.5 s (a name search of two words over the viewed base, its dictionary built).
void BM_ViewedTwoWordSearch(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    std::unique_ptr<TFindWordsSearch::Source> source = s->viewer->SearchSource();
    ui::Feedback quiet;
    TFindWordsSearch search;
    // Loaded before the loop, so the passes time the search alone; BM_ViewedDictionary measures
    // the loading.
    search.LoadDict(*source, {}, quiet);
    // Two words of the norm's name, one of them enough.
    s->viewer->FindKod(s->norm);
    const QString name = s->viewer->FindSelectedPoz() ? s->viewer->NormBase().GetNamePoz() : QString();
    TFindWordsSearch::Conditions c;
    int n = 0;
    // Takes the first two words of five characters or more and puts a space on either side to mark
    // whole words. From words of 3, 8, 6 and 9 characters the second and third are taken.
    for (const QString& w : name.split(u' ', Qt::SkipEmptyParts))
        if (w.size() >= 5 && n < 2)
            c.words.must[size_t(n++)] = u' ' + w + u' ';
    size_t rows = 0;
    for (auto _ : state)
        rows = search.SearchNames(*source, c, 0, 0, 0).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ViewedTwoWordSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 0.5 s.
void BM_CopyNormOf20Rows(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TNBView& v = *s->viewer;
    v.FindKod(s->norm);
    TForm1PasteNorma paste(s->base.form, s->base.view, s->base.controls,
                           {s->base.navigator, PartOf<PortTable>(s->base.form).Get<ClosedRates>()});
    int pasted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Asked anew on each pass, because the paste of the pass before has used up its code.
        // Neither this nor the parsing is timed.
        const QString code = paste.GetNextFreeKod(s->norm);
        ClGetKod::Parts parts;
        const bool parsed = TForm1KodNormativa(s->base.form).ParseKod(code, 'G', false, parts);
        // Resumed before the check below, so that a skipped pass also enters the next one with the
        // timer running.
        state.ResumeTiming();
        if (!parsed)
            continue;
        pasted += v.CopyToCurrent([&](const CopyPasteState::stCopyNorma& b) {
            // The inner lambda stands in for the question about the new code. The text and the key
            // it hands over come from the same code, so they name the same position.
            return paste.PasteNormativ(b, true, false, [&](const QString&, QString& kod, TForm1PasteNorma::Key& key) {
                kod = code;
                key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
                return true;
            });
        });
    }
    // A sum over the iterations, unlike the row count below it, which belongs to the one norm
    // copied each time.
    state.counters["pasted"] = pasted;
    state.counters["resources"] = double(s->normRows);
}
// Registered last: it adds norms to the open base, which the viewer shows as well, so the
// benchmarks above run on the base before these additions.
BENCHMARK(BM_CopyNormOf20Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // Ends the viewer and its base while app still exists; left to the static's own destruction,
    // this would happen after main.
    held().reset();
    return code;
}
