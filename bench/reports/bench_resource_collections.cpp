// Current prices of 25,000 resources (materials, machines, labour, carriage)
// in five regions of one base-price region: the price list's tree built from
// positions and prices held in memory (the base's reads are not in it), and
// its workbook written through "NBResCurrPrcSB.xml".
#include "core/CcReportElement.h"
#include "reports/library/ReportTemplate.h"
#include "reports/library/tree/PriceList.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace reporttree;

// Feeds the price-list builder from vectors held in memory and times two stages apart.
// MemorySource fills its positions and prices in the constructor, FiveRegions and ByKinds supply
// the run and the print settings, and Build joins them: root attributes first, then the positions
// by kind. The first benchmark times Build itself; the second builds one tree beforehand and times
// only its writing through the parsed template. The source and the run are made before the timed
// loops.
class MemorySource : public PriceListSource {
public:
    explicit MemorySource(int count)
    {
        // The four letters take turns, so 25,000 positions give 6,250 of each. For n = 7 the
        // letter is "Т", the display code "т101-00007" and nn "8".
        const QString letters[] = {QStringLiteral("С"), QStringLiteral("Х"), QStringLiteral("З"), QStringLiteral("Т")};
        for (int n = 0; n < count; ++n) {
            PriceListPosition p;
            p.tip = letters[n % 4];
            p.displayCode = p.tip.toLower() + QStringLiteral("101-%1").arg(n, 5, 10, QChar(u'0'));
            p.nn = QString::number(n + 1);
            p.name = QStringLiteral("Ресурс строительный, вариант %1").arg(n);
            p.nameEnd = p.name;
            p.edIzm = QStringLiteral("т");
            p.massaBrutto = QStringLiteral("1.05");
            p.storePrc = 2;
            m_positions.push_back(p);
        }
        // Number and text are set from the same formula and have to stay in step: r = 2 gives c1
        // 300, c1Text "300" and c2Text "270".
        for (int r = 0; r < 6; ++r) {
            PriceListPrices price;
            price.c1 = 100.0L * (r + 1);
            price.c1Text = QString::number(100 * (r + 1));
            price.c2Text = QString::number(90 * (r + 1));
            m_prices.push_back(price);
        }
    }
    PriceListNode Node(const QString&) override { return {}; }
    std::vector<PriceListPosition> NodePositions(const QString&) override { return {}; }
    // The list of kinds is not consulted: each call returns all positions, the kinds interleaved
    // as the constructor made them.
    std::vector<PriceListPosition> KindPositions(const QStringList&) override { return m_positions; }
    std::vector<PriceListPrices> Prices(const PriceListPosition&, const QStringList& rayons) override
    {
        // Prices go by place in the list, not by position or region code: five regions get 100 to
        // 500. The list may hold at most six regions, the size of m_prices, or the range would run
        // past its end.
        return {m_prices.begin(), m_prices.begin() + rayons.size()};
    }
    bool InFileFilter(const QString&) override { return true; }
    QString BaseType() override { return QStringLiteral("G"); }

private:
    std::vector<PriceListPosition> m_positions;
    std::vector<PriceListPrices> m_prices;
};

PriceListRun FiveRegions()
{
    PriceListRun run;
    for (int r = 1; r <= 5; ++r) {
        // Codes run from "02" to "06", so none equals the "01" in the fourth field.
        const QString code = QStringLiteral("%1").arg(r + 1, 2, 10, QChar(u'0'));
        run.rayons.push_back({code, QStringLiteral("Район ") + code, code, QStringLiteral("01"),
                              QStringLiteral("I квартал 2024"), QStringLiteral("01.01.2001")});
    }
    // Worked out from the regions, so it has to follow the loop that fills them.
    run.singleBasePrice = PriceListSingleBasePrice(run.rayons, PriceLevel::Current);
    return run;
}

VypuskTekCenaResParams ByKinds()
{
    VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursC = p.resursX = p.resursZ = p.resursT = true;
    p.checkNoStatus = false;
    return p;
}

void Build(CcReportElement& root, MemorySource& source, const PriceListRun& run)
{
    const VypuskTekCenaResParams p = ByKinds();
    SetPriceListRootAttributes(
        root, p, run,
        {QStringLiteral("01.01.2001"), QStringLiteral("руб."), QStringLiteral("База"), QStringLiteral("1")});
    AddPriceListByKinds(root, source, p, run);
}

void BM_ResourceCollectionTree(benchmark::State& state)
{
    MemorySource source(int(state.range(0)));
    const PriceListRun run = FiveRegions();
    for (auto _ : state) {
        // A new root for each iteration keeps the children of earlier ones from piling up; its
        // destruction falls inside the timed loop too.
        CcReportElement root;
        Build(root, source, run);
        benchmark::DoNotOptimize(root.ChildCount());
    }
}
BENCHMARK(BM_ResourceCollectionTree)->Arg(25000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ResourceCollectionWorkbook(benchmark::State& state)
{
    QFile file(QStringLiteral(KALMORA_SOURCE_DIR "/src/reports/library/templates/NBResCurrPrcSB.xml"));
    ReportTemplate t;
    TemplateError error;
    // The template is parsed once, outside the timing, and a failure ends the run before the large
    // tree is built.
    if (!file.open(QIODevice::ReadOnly) || !ParseReportTemplate(file.readAll(), t, error)) {
        state.SkipWithError("NBResCurrPrcSB.xml does not read");
        return;
    }
    MemorySource source(int(state.range(0)));
    CcReportElement root;
    Build(root, source, FiveRegions());
    QTemporaryDir dir;
    int written = 0;
    for (auto _ : state) {
        const QString document = dir.filePath(QStringLiteral("w%1.xml").arg(written++));
        QFile made(document);
        if (!made.open(QIODevice::WriteOnly) || !WriteTemplateReport(t, root, document))
            state.SkipWithError("not written");
        QFile::remove(document);
    }
}
BENCHMARK(BM_ResourceCollectionWorkbook)->Arg(25000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
