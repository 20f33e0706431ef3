// The material prices from transport costs on a fresh copy of the large
// generated base of kind "G" (the shared large installation), the undo mode
// on: its TR_CALC rewritten with fifty calculations a region, every material
// given a calculation number, a gross mass of 0.5 t and a storage percent of
// 2, one in ten a transport percent in every region. The run in one region
// with the default sources, in all 80 regions, with the sixth source's group
// variant alone, and a calculation number bound to a contents node of about
// 5,000 materials. Goals in docs/PERFORMANCE.md.

#include "TransportCalcs.h"

#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "core/OpenBase.h"
#include "core/WEdIzm.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "regions/model/RayonFields.h"
#include "transport/TForm1TransportBindings.h"
#include "transport/TForm1TransportPrices.h"
#include "undo/RunCommand.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>

#include <memory>

namespace {

using transport::TransportCalcSettings;

// The constructor writes the test data once and the benchmarks below share it: first the
// calculations, then the materials that refer to them by number, then the search for the node.
// m_ready stays false when the copy did not open or one of these steps failed.
class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::largeWorkingCopy("kalmora-bench-transport-prices-G"), Undo::On)
    {
        if (!Opened())
            return;
        m_ready = bench_support::writeFiftyCalcsARegion(base.form) && fillMaterials() && findNode();
    }
    bool Ready() const { return m_ready; }

    // Counted up by fillMaterials; afterwards the number of rows it walked in the price table.
    int materials = 0;
    QByteArray node;   // a contents node of about 5,000 materials
    int nodeCount = 0; // the materials on base rows under it

private:
    bool fillMaterials()
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        dbf::Table* prices = TForm1Normativ(form).PriceTable('c');
        if (!prices)
            return false;
        const TForm1CenaWriter writer(form);
        const QByteArray tonne = WEdIzm::GetEdIzmKod(state.ED_IZM_Table.get(), QStringLiteral("т"));
        // The length passed is twice the field's size in the open table, so it follows the table's
        // structure and not a constant.
        auto packed = [&](const char* field, const QString& text) {
            return writer.PackFieldText(text, 2 * prices->FieldByName(QLatin1String(field)).Size());
        };
        // The whole fill is one command, and its result is the method's own: a failed command
        // leaves the session not ready.
        return RunCommand(form, QStringLiteral("set"), [&] {
            TagScope tag(*prices, QStringLiteral("TSTP_IND"));
            for (prices->First(); !prices->Eof(); prices->Next(), ++materials) {
                prices->Edit();
                // Numbers run from 1 to 50, one for each calculation of a region: row 0 gets 1,
                // row 49 gets 50, row 50 gets 1 again.
                prices->FieldByName("KTR").SetAsString(QByteArray::number(materials % 50 + 1));
                prices->FieldByName("MAS_B").SetAsString("0.5");
                prices->FieldByName("MAS_KEI").SetAsString(tonne);
                prices->FieldByName("STORE_PRC").SetAsString(packed("STORE_PRC", QStringLiteral("2")));
                // Rows 9, 19, 29 and so on. Their KTR is 10, 20, 30, 40 or 50, so these materials
                // carry both a number and a percent.
                if (materials % 10 == 9)
                    for (const RegionState::sRayon& r : regions.RayonList) {
                        const QByteArray field = prices::RegionFieldName(r, "TR_PRC_R");
                        prices->FieldByName(QLatin1String(field)).SetAsString(packed(field, QStringLiteral("4")));
                    }
                prices->Post();
            }
        });
    }

    // The contents node whose materials (its own and below) come nearest to 5,000.
    bool findNode()
    {
        TForm1& form = base.form;
        MainWindowState& state = PartOf<MainWindowState>(form);
        WDbfFile::TablePtr contents, positions;
        if (!OpenBase::OpenFile(contents, state.Base.File(schema::TableId::NTabl).str(), {}) ||
            !OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), {}))
            return false;
        // Node to parent node, read in full beforehand so that the climb below needs no table
        // lookups. Both sides are trimmed, as the ids looked up are.
        QHash<QByteArray, QByteArray> parent;
        for (contents->First(); !contents->Eof(); contents->Next())
            parent.insert(contents->FieldByName("ID").AsString().trimmed(),
                          contents->FieldByName("DED").AsString().trimmed());
        // The letter is Cyrillic and the field is compared as bytes, so it is turned into the OEM
        // code page first; a Latin C would be another byte.
        const QByteArray material = CodePage::toOem(u"С");
        QHash<QByteArray, int> count;
        for (positions->First(); !positions->Eof(); positions->Next()) {
            if (positions->FieldByName("TIP").AsString() != material ||
                positions->FieldByName("ROST").AsString() != state.RowLetterFirst)
                continue;
            QByteArray id = positions->FieldByName("DED").AsString().trimmed();
            // Adds the position to its own node and to each node above: for a node C under B under
            // A, all three counts grow by one. An id without a known parent gives an empty one and
            // ends the climb; the limit of 32 ends it if the parents form a ring.
            for (int depth = 0; !id.isEmpty() && depth < 32; ++depth) {
                ++count[id];
                id = parent.value(id);
            }
        }
        // The first node is taken as it comes, a later one only if strictly closer: 4,800 (200
        // off) replaces 5,300 (300 off). On a tie the one met first stays, and the order of a
        // QHash is not fixed.
        for (auto it = count.cbegin(); it != count.cend(); ++it)
            if (node.isEmpty() || std::abs(it.value() - 5000) < std::abs(nodeCount - 5000)) {
                node = it.key();
                nodeCount = it.value();
            }
        return !node.isEmpty();
    }

    bool m_ready = false;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> s;
    return s;
}

void runPrices(benchmark::State& state, const TransportCalcSettings& settings, bool allRegions)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    RegionState& regionState = PartOf<RegionState>(form);
    // A copy, since the resize below must not shorten the list held in the form's state.
    std::vector<RegionState::sRayon> regions = regionState.RayonList;
    if (!allRegions)
        regions.resize(1);
    std::optional<int> counter;
    for (auto _ : state) {
        ui::SilentFeedback feedback;
        counter = TForm1TransportPrices(form).Run(settings, regions, feedback);
        // Leaves before the counters are set, because the last of them reads the value of this
        // optional.
        if (!counter) {
            state.SkipWithError("the run did not run");
            return;
        }
    }
    state.counters["materials"] = s->materials;
    state.counters["regions"] = double(regions.size());
    state.counters["findings"] = *counter;
}

TransportCalcSettings defaults()
{
    TransportCalcSettings s;
    // The other settings keep the values a new TransportCalcSettings has.
    s.ReplaceZeroCena = false;
    return s;
}

void BM_PricesOneRegionDefaultSources(benchmark::State& state)
{
    runPrices(state, defaults(), false);
}

void BM_PricesAllRegions(benchmark::State& state)
{
    runPrices(state, defaults(), true);
}

void BM_PricesGroupVariantOneRegion(benchmark::State& state)
{
    TransportCalcSettings s = defaults();
    s.UseTRTekResurs = s.UseKTR = false;
    s.UseProcentTR = true;
    s.VidProcent = 1;
    runPrices(state, s, false);
}

void BM_BindNumberToNode(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    TForm1& form = s->base.form;
    int written = 0, n = 0;
    for (auto _ : state) {
        // Set back on each pass, so the counter after the loop gives the positions of the last
        // binding and not a sum.
        written = 0;
        // Each pass binds another number than the pass before: 2, 3, 4, 5, 6 over the five
        // iterations. The remainder keeps it within the 1 to 50 that the calculations cover.
        const QString number = QString::number(++n % 50 + 1);
        TForm1TransportBindings bindings(form, s->base.view);
        if (!RunCommand(form, TForm1TransportBindings::kCaptionKtr, [&] {
                bindings.SetForNodeID(TForm1TransportBindings::Target::Ktr, s->node, number, written);
            })) {
            state.SkipWithError("the binding was put back");
            return;
        }
    }
    state.counters["positions"] = written;
}

} // namespace

BENCHMARK(BM_PricesOneRegionDefaultSources)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PricesAllRegions)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PricesGroupVariantOneRegion)->Unit(benchmark::kMillisecond)->Iterations(3);
// Registered last, as it overwrites the numbers fillMaterials gave to the node's materials, and
// the price runs above work on the same session.
BENCHMARK(BM_BindNumberToNode)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    // The session sits in a function static, which would otherwise be destroyed after main has
    // returned and app is gone. The reset ends it while app still lives.
    held().reset();
    return code;
}
