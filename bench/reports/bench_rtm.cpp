// РТМ of 1,000 enlarged norms in two regions: the document trees built from
// data read beforehand (cost rows, totals, 12 resources and 3 other
// resources a norm, indicators, closing rows), and the documents, one a
// norm, written through "NBRTM.xml".
#include "core/CcReportElement.h"
#include "reports/library/ReportTemplate.h"
#include "reports/library/tree/VypuskTree.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Makes synthetic norms and times two stages over them: turning the data into document trees, and
// writing each tree out as a document of its own. Norm is a pure function of n, so every run works
// on the same data. BM_RtmTrees prepares all norms first and times only AddUkrupNormaElement;
// BM_RtmDocuments builds the whole tree first and times only the writing of its children.
reporttree::UkrupNormData Norm(int n)
{
    using namespace reporttree;
    UkrupNormData u;
    u.norm.kod = QStringLiteral("у01-01-%1-01").arg(n, 4, 10, QChar(u'0'));
    u.norm.naim = QStringLiteral("Здание жилое многоквартирное, вариант %1").arg(n);
    u.norm.edIzm = QStringLiteral("1 м2 общей площади");
    for (int r = 0; r < 2; ++r) {
        UkrupRayon g;
        // The second region alone is the current one.
        g.current = r == 1;
        // Only the first figure changes with region and norm: n = 7 gives 10007 and 20007. The
        // split below adds up to the figures here: 4000 + 1000 + 1000 = 6000 for the C5 parts and
        // 2000 + 1000 = 3000 for the C3 parts.
        g.c = {10000.0L * (r + 1) + n, 1000, 3000, 300, 6000};
        g.NR_R = 500;
        g.SP_R = 300;
        g.OBORUD_R = 200;
        g.C5OSNV_R = 4000;
        g.C5PLST_R = 1000;
        g.C5PR_R = 1000;
        g.C3OSNV_R = 2000;
        g.C3PR_R = 1000;
        u.regions.push_back(g);
    }
    // The last two columns are the percentage of 10000 and 20000, the regions' first figures
    // without n: 1.2 % gives 120 and 240. A change to those base figures has to be carried over by
    // hand.
    u.limits = {{"0001", "2", "%", "2", "200", "400"},
                {"0011", "1.2", "%", "1.2", "120", "240"},
                {"0014", "2", "%", "2", "200", "400"},
                {"0008", "2.5", "%", "2.5", "250", "500"}};
    for (int k = 0; k < 15; ++k) {
        UkrupRes res;
        // Every third resource gets an "х91" code: k = 3 gives "х91-0003", k = 4 "с101-0004".
        res.kod = (k % 3 == 0 ? QStringLiteral("х91-%1") : QStringLiteral("с101-%1")).arg(k, 4, 10, QChar(u'0'));
        res.naim = QStringLiteral("Ресурс %1").arg(k);
        res.rashText = QStringLiteral("1.25");
        // The last three, k = 12 to 14, are the other resources; the first twelve are ordinary
        // ones.
        res.prochie = k >= 12;
        for (int r = 0; r < 2; ++r) {
            UkrupResursInput in;
            in.kod = res.kod;
            // The same quantity as rashText above, as a number; change both together.
            in.cons = 1.25L;
            in.P = 100.0L * (r + 1) + k;
            in.W = 10;
            in.c4 = 300;
            res.regions.push_back(in);
        }
        u.resources.push_back(std::move(res));
    }
    for (int i = 1; i <= 8; ++i) {
        stPokazateli p;
        p.ID = QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'));
        p.NN = QString::number(i);
        p.POKAZATEL = QStringLiteral("Показатель %1").arg(i);
        p.VALUE = QStringLiteral("2500");
        u.norm.pokazateli.push_back(p);
    }
    return u;
}

void BM_RtmTrees(benchmark::State& state)
{
    const int norms = int(state.range(0));
    std::vector<reporttree::UkrupNormData> data;
    for (int n = 0; n < norms; ++n)
        data.push_back(Norm(n));
    for (auto _ : state) {
        // The document and the run object start afresh in each iteration, while one run object is
        // passed along with all norms of a document.
        CcReportElement doc;
        reporttree::VypuskNormRun run;
        for (const reporttree::UkrupNormData& d : data)
            reporttree::AddUkrupNormaElement(doc, d, reporttree::VypuskEdNormaParams(), 4, run);
        benchmark::DoNotOptimize(doc.ChildCount());
    }
}
BENCHMARK(BM_RtmTrees)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RtmDocuments(benchmark::State& state)
{
    const int norms = int(state.range(0));
    QFile file(QStringLiteral(KALMORA_SOURCE_DIR "/src/reports/library/templates/NBRTM.xml"));
    ReportTemplate t;
    TemplateError error;
    if (!file.open(QIODevice::ReadOnly) || !ParseReportTemplate(file.readAll(), t, error)) {
        state.SkipWithError("NBRTM.xml does not read");
        return;
    }
    CcReportElement doc;
    reporttree::VypuskNormRun run;
    for (int n = 0; n < norms; ++n)
        reporttree::AddUkrupNormaElement(doc, Norm(n), reporttree::VypuskEdNormaParams(), 4, run);
    QTemporaryDir dir;
    int written = 0;
    // One iteration writes all the norms, so the time reported is for the whole set, not for a
    // single document.
    for (auto _ : state)
        for (int i = 0; i < doc.ChildCount(); ++i) {
            // The counter runs on across iterations, so no name is used twice, and removing each
            // file at once keeps the folder from filling up.
            const QString document = dir.filePath(QStringLiteral("n%1.rtf").arg(written++));
            QFile made(document);
            if (!made.open(QIODevice::WriteOnly) || !WriteTemplateReport(t, doc.Child(i), document))
                state.SkipWithError("not written");
            QFile::remove(document);
        }
}
BENCHMARK(BM_RtmDocuments)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
