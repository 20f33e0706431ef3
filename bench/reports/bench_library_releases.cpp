// The releases through the report library over the large generated base of
// kind "G", read from the base as the commands read it:
// - the resource collections: every resource of the kinds С, Х, З, Т at
//   current prices in five current-price regions (the tree; the whole run
//   with the linked library writing its workbook);
// - 5,165 unit rates, whole tables of the collections with the most base
//   rows, in 2 regions (the tree; the whole run writing its RTF document);
// - 1,000 enlarged norms of the kind "РТМ", whole tables, in a current-price
//   region and its base-price region (the trees; the whole run writing a
//   document a norm).
#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "core/CcReportElement.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/TForm1VypuskCenaRes.h"
#include "reports/library/TForm1VypuskEdNorma.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <map>
#include <memory>

namespace {

// A library that takes the trees and writes nothing: the releases' own time.
class TreeAction final : public iReportAction {
public:
    explicit TreeAction(QString document) : m_document(std::move(document)) {}
    QString GetDocumentFile() override { return m_document; }
    QString GetDefaultName() override { return QStringLiteral("release"); }
    QString GetNameAttribute() override { return QString(); }
    // Leaves a small file at the document path, so a caller that looks for the prepared document
    // there finds one. The element tree itself is not touched.
    void Prepare(iReportElement*, const QString&, const QString&, const QString&, const QString&,
                 const QString&) override
    {
        QFile f(m_document);
        if (f.open(QIODevice::WriteOnly))
            f.write("doc");
    }
    void SetElement(iReportElement*) override {}
    // The tree has been built by the time it arrives here; counting it is all that happens, so the
    // time measured is the release's own.
    void Run(iReportElement*, const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        ++trees;
    }
    void Output(iReportElement*, const QString&, int, const QString&, int) override { ++trees; }
    // Adds up the calls of both Run and Output and is never set back, so it totals over all
    // iterations made with one action.
    int trees = 0;

private:
    QString m_document;
};

// Takes the place of LinkedReportHost: every step of loading succeeds without loading anything,
// and the object created is the benchmark's own action.
class TreeHost final : public ReportActionHost {
public:
    explicit TreeHost(TreeAction& action) : m_action(action) {}
    bool Load(const QString&) override { return true; }
    bool HasFactoryPool() override { return true; }
    bool GetFactoryPool() override { return true; }
    iReportAction* CreateObject(int, const char*) override { return &m_action; }
    // Nothing to free: the action belongs to the benchmark function. It must be declared before
    // the host, which keeps only a reference to it.
    void ReleaseObject(iReportAction*) override {}
    void Unload() override {}

private:
    TreeAction& m_action;
};

// The open base with the choices that the benchmarks share: five current-price regions, the nodes
// of the unit rates and those of the enlarged norms. They are made once, in the constructor, and
// so stay out of the measured times.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::installation("large", basegen::Size::large()), Undo::Off)
    {
        if (!Opened())
            return;
        const std::vector<RegionState::sRayon>& list = base.regions.RayonList;
        base.regions.CurRayon = list.front();
        // A region that names a base region is a current-price one; the first five in list order
        // are kept, and Ready() insists on all five.
        for (const RegionState::sRayon& r : list)
            if (!r.RAYON_BASE.trimmed().isEmpty() && current.size() < 5)
                current.push_back(r);
        // The templates laid out as the program's tree has them.
        const QString templates = TForm1PrintIndexses::ReportTemplatesFolder(base.form);
        QDir().mkpath(templates);
        const QDir shipped(QStringLiteral(KALMORA_SOURCE_DIR "/src/reports/library/templates"));
        for (const QString& name : shipped.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            // QFile::copy does not overwrite, so without the removal a template left from an
            // earlier run would stay in use.
            QFile::remove(templates + u'/' + name);
            QFile::copy(shipped.filePath(name), templates + u'/' + name);
        }
        readNodes();
    }
    // Runs before the parent class is destroyed, so the base it closes is still there.
    ~Session() { base.Close(); }
    bool Ready() const { return Opened() && current.size() == 5 && !rates.empty() && !enlarged.empty(); }

    // The table nodes of the collections of unit rates with the most base
    // rows, whole tables until they hold 5,165 rates (as many as the
    // largest collection of the base holds of materials), and those of the
    // enlarged norms until they hold 1,000, in the order of the keys.
    void readNodes()
    {
        WDbfFile files;
        WDbfFile::TablePtr positions;
        MainWindowState& state = base.state;
        if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 0))
            return;
        // Both row lists below inherit this order, and nodesOf relies on it to meet the rows of
        // one node together.
        positions->SetIndexName(QStringLiteral("TSTPR_IND"));
        // The letters are converted once to the stored code page, so the rows can be compared byte
        // by byte without converting each TIP.
        const QByteArray e = CodePage::toOem(QStringLiteral("Е")), u = CodePage::toOem(QStringLiteral("У"));
        // What the choice needs of one row. The collections can only be ranked after all rows are
        // counted, so the rows are kept and the table is walked just once.
        struct Row {
            QByteArray collection, ded;
        };
        std::vector<Row> rows, ukrup;
        std::map<QByteArray, int> counts;
        for (positions->First(); !positions->Eof(); positions->Next()) {
            if (positions->FieldByName("ROST").Bytes() != QByteArrayView(state.RowLetterFirst))
                continue;
            const QByteArray tip = positions->FieldByName("TIP").AsString();
            const QByteArray ded = positions->FieldByName("DED").AsString();
            // Rows without a table node could not be released through one, so they are left out of
            // the counts as well.
            if (ded.trimmed().isEmpty() || (tip != e && tip != u))
                continue;
            // The type letter is part of the key, so collections of the same number but of
            // different types are counted apart.
            const QByteArray key = tip + positions->FieldByName("SBOR").AsString();
            (tip == e ? rows : ukrup).push_back({key, ded});
            ++counts[key];
        }
        files.Close(positions);
        std::vector<std::pair<int, QByteArray>> bySize;
        for (const auto& [key, count] : counts)
            if (key.startsWith(e))
                bySize.push_back({count, key});
        // Largest first. Only the counts are compared, so the order among collections of equal
        // size is not defined.
        std::sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QSet<QByteArray> taken;
        int inTaken = 0;
        // Whole collections are added until they hold enough rows. With sizes 3,000, 2,000, 500
        // and 400 the sums are 3,000, 5,000 and 5,500, so three are taken and the fourth is not.
        for (const auto& [count, key] : bySize) {
            if (inTaken >= kRates)
                break;
            taken.insert(key);
            inTaken += count;
        }
        // Takes nodes in row order until held reaches wanted; a null set means rows of any
        // collection. Both nodes and held are the caller's and are added to, so they must start
        // empty and at zero.
        const auto nodesOf = [](const std::vector<Row>& list, const QSet<QByteArray>* only, int wanted,
                                std::vector<WKnigaIDSelection::RV>& nodes, int& held) {
            QSet<QByteArray> seen;
            for (const Row& r : list) {
                if (only && !only->contains(r.collection))
                    continue;
                if (!seen.contains(r.ded)) {
                    // Tested only at a new node, so a table is never cut: with 5,160 rows held a
                    // node of 10 is still taken, giving 5,170, and the next new node stops the
                    // walk.
                    if (held >= wanted)
                        break;
                    seen.insert(r.ded);
                    nodes.push_back({1, r.ded, QByteArray(), 0});
                }
                ++held;
            }
        };
        // The unit rates are limited to the chosen collections; the enlarged norms need no such
        // choice and are taken from the start of the key order.
        nodesOf(rows, &taken, kRates, rates, rateCount);
        nodesOf(ukrup, nullptr, kNorms, enlarged, enlargedNorms);
    }

    // Lower limits for the choice. The counts actually reached are in rateCount and enlargedNorms,
    // and those are what the counters report.
    static constexpr int kRates = 5165, kNorms = 1000;
    std::vector<RegionState::sRayon> current;
    std::vector<WKnigaIDSelection::RV> rates, enlarged;
    int rateCount = 0, enlargedNorms = 0;
};

// One session for all benchmarks of the program; main empties it.
std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// The one selection used by both resource benchmarks, so that the tree and the workbook are timed
// over the same resources.
reporttree::VypuskTekCenaResParams everyKind()
{
    reporttree::VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursC = p.resursX = p.resursZ = p.resursT = true;
    return p;
}

// The documents the linked library wrote into the output folder, removed.
double removeDocuments(Session& s, const QString& pattern)
{
    const QString out = TForm1PrintIndexses::OutFolder(s.base.form);
    double bytes = 0;
    for (const QString& name : QDir(out).entryList({pattern}, QDir::Files)) {
        // The size has to be read before the file is removed. Every file that matches is counted,
        // so clearing them here also keeps the next figure free of these documents.
        bytes += double(QFileInfo(QDir(out).filePath(name)).size());
        QFile::remove(QDir(out).filePath(name));
    }
    return bytes / 1e6;
}

// Goal: under 10 s.
void BM_ResourceCollectionBaseTree(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    size_t resources = 0;
    for (auto _ : state) {
        // The reader is made and opened inside the loop, so opening it is part of the measured
        // time. It is given the installation settings before Open().
        WNormBase base(form);
        base.SetInstall(s->base.state.Install);
        if (!base.Open()) {
            state.SkipWithError("the base's reader did not open");
            return;
        }
        reporttree::PriceListRun run;
        // The regions to read: the five current-price ones, then the base region of each, ten
        // entries in all, with repeats where two regions share a base.
        std::vector<RegionState::sRayon> read = s->current;
        for (const RegionState::sRayon& r : s->current) {
            const RegionState::sRayon b = VypuskBaseRayon(form, r);
            // Pairs the current-price region with its base region, each with its own period.
            run.rayons.push_back({r.RAYON, r.Naim, r.KOD_RAYON, b.RAYON, r.PERIOD_W, b.PERIOD_W});
            read.push_back(b);
        }
        // Worked out from run.rayons, so it has to follow the loop that fills them.
        run.singleBasePrice = reporttree::PriceListSingleBasePrice(run.rayons, run.level);
        // The source is made over the reader and the region list; both are declared earlier and
        // therefore outlive it.
        const auto source = MakeBasePriceListSource(form, base, read, nullptr, false);
        CcReportElement root;
        reporttree::AddPriceListByKinds(root, *source, everyKind(), run);
        resources = size_t(root.ChildCount());
    }
    state.counters["resources"] = double(resources);
}
BENCHMARK(BM_ResourceCollectionBaseTree)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 15 s.
void BM_ResourceCollectionBaseWorkbook(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    ui::ScriptedDesktop desktop;
    // The desktop is a local object installed by pointer for the length of the run. It must be
    // taken out again before the function ends, or the pointer would outlast it.
    ui::installDesktop(&desktop);
    LinkedReportHost host;
    for (auto _ : state)
        if (!TForm1VypuskCenaRes(s->base.form, s->base.view, host)
                 .MakeVypuskCenaResReport(s->current, {}, everyKind(), true, false))
            state.SkipWithError("the workbook was not written");
    ui::installDesktop(nullptr);
    // Done after the loop, so neither the sizes nor the removal count as time.
    state.counters["MB"] = removeDocuments(*s, QStringLiteral("NBResCurrPrc*.xml"));
}
BENCHMARK(BM_ResourceCollectionBaseWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 10 s.
void BM_CollectionVypuskBaseTree(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    // The first two regions of the list. A session that is ready has found five current-price
    // regions in this same list, so two are there to take.
    const std::vector<RegionState::sRayon> regions(s->base.regions.RayonList.begin(),
                                                   s->base.regions.RayonList.begin() + 2);
    // The action comes before the host that refers to it. Its document is a file in the temporary
    // folder, written only by Prepare.
    TreeAction action(QDir::temp().filePath(QStringLiteral("~kalmora-bench-release.xml")));
    TreeHost host(action);
    for (auto _ : state)
        if (!TForm1VypuskEdNorma(s->base.form, s->base.view, host, nullptr)
                 .RunVypuskEdNorma(regions, s->rates, reporttree::VypuskEdNormaParams(), 0, s->rates.front().ID))
            state.SkipWithError("the release failed");
    // The rows actually held by the chosen nodes, which can be more than the 5,165 asked for.
    state.counters["rates"] = double(s->rateCount);
}
BENCHMARK(BM_CollectionVypuskBaseTree)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 15 s.
void BM_CollectionVypuskBaseDocument(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const std::vector<RegionState::sRayon> regions(s->base.regions.RayonList.begin(),
                                                   s->base.regions.RayonList.begin() + 2);
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    // The same release as in the tree benchmark, but with the real library behind the host, so the
    // difference between the two times is the library's work.
    LinkedReportHost host;
    for (auto _ : state)
        if (!TForm1VypuskEdNorma(s->base.form, s->base.view, host, nullptr)
                 .RunVypuskEdNorma(regions, s->rates, reporttree::VypuskEdNormaParams(), 0, s->rates.front().ID))
            state.SkipWithError("the document was not written");
    ui::installDesktop(nullptr);
    state.counters["MB"] = removeDocuments(*s, QStringLiteral("NBNorms_*.rtf"));
}
BENCHMARK(BM_CollectionVypuskBaseDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

std::vector<RegionState::sRayon> rtmRegions(Session& s)
{
    // Starts from the first current-price region; the check gets the list by name and may change
    // it, so what is returned is its result and not simply the region put in.
    std::vector<RegionState::sRayon> chosen{s.current.front()};
    QString message;
    // The 4 is the same kind that both benchmarks below pass to RunVypuskEdNorma; the regions are
    // checked for that kind, so the numbers have to change together.
    CheckVypuskRayons(4, true, chosen, s.base.regions.RayonList, message);
    return chosen;
}

// Goal: under 10 s.
void BM_RtmBaseTrees(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const std::vector<RegionState::sRayon> regions = rtmRegions(*s);
    TreeAction action(QDir::temp().filePath(QStringLiteral("~kalmora-bench-rtm.xml")));
    TreeHost host(action);
    for (auto _ : state)
        if (!TForm1VypuskEdNorma(s->base.form, s->base.view, host, nullptr)
                 .RunVypuskEdNorma(regions, s->enlarged, reporttree::VypuskEdNormaParams(), 4, s->enlarged.front().ID))
            state.SkipWithError("the release failed");
    state.counters["norms"] = double(s->enlargedNorms);
    // Together with the norms this shows how many trees the release handed over.
    state.counters["trees"] = double(action.trees);
}
BENCHMARK(BM_RtmBaseTrees)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: under 20 s.
void BM_RtmBaseDocuments(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    const std::vector<RegionState::sRayon> regions = rtmRegions(*s);
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    LinkedReportHost host;
    for (auto _ : state)
        if (!TForm1VypuskEdNorma(s->base.form, s->base.view, host, nullptr)
                 .RunVypuskEdNorma(regions, s->enlarged, reporttree::VypuskEdNormaParams(), 4, s->enlarged.front().ID))
            state.SkipWithError("the documents were not written");
    ui::installDesktop(nullptr);
    // The pattern takes in every RTF document of the folder. The unit-rate benchmark removes its
    // own before this one runs, so they do not swell the figure.
    state.counters["MB"] = removeDocuments(*s, QStringLiteral("*.rtf"));
}
BENCHMARK(BM_RtmBaseDocuments)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // Closes the base while the application object is alive; the static itself would be destroyed
    // only after main has returned.
    held().reset();
    return code;
}
