// The collection release of the largest collection (5,165 norms) in 2 regions:
// the tree cut into one document (the norm elements with their region and
// resource children, 10 resources a norm) from data read beforehand, and the
// document written through "NBNorms.xml".
#include "core/CcReportElement.h"
#include "reports/library/ReportTemplate.h"
#include "reports/library/tree/VypuskTree.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// 5,165 positions under tables of 10 in one collection.
class MemorySource final : public reporttree::VypuskSource {
public:
    explicit MemorySource(int norms) : m_norms(norms) {}
    // "S" is the one collection node; every other id is the decimal number of a table.
    bool IsSbornikNode(const QByteArray& id) override { return id == "S"; }
    void AddOglav(CcReportElement& e, const QByteArray& id) override
    {
        e.SetAttribute(QStringLiteral("Name"), QStringLiteral("Таблица ") + QString::fromLatin1(id));
        e.SetAttribute(QStringLiteral("Type"), id == "S" ? QStringLiteral("Sbornik") : QStringLiteral("Table"));
    }
    // Table t holds the norms t * 10 to t * 10 + 9, cut off at the number of norms: with 5,165
    // norms table 516 gets only 5160 to 5164. The collection node has no positions of its own.
    std::vector<PositionKey> Positions(const QByteArray& id) override
    {
        std::vector<PositionKey> keys;
        if (id == "S")
            return keys;
        const int table = id.toInt();
        for (int n = table * 10; n < std::min(m_norms, table * 10 + 10); ++n)
            keys.emplace_back(QByteArray("e"), QByteArray("001"), QByteArray::number(table), QByteArray::number(n));
        return keys;
    }
    // Everything is derived from the number in the key, with no file read, so the timing shows the
    // tree and not the data access. The same key gives the same norm each time.
    bool ReadNorm(const PositionKey& key, reporttree::VypuskNormData& d) override
    {
        const int n = key.poz.trimmed().toInt();
        d.kod = QStringLiteral("е01-01-%1-01").arg(n, 4, 10, QChar(u'0'));
        d.naim = QStringLiteral("Разработка грунта в отвал экскаваторами, группа %1").arg(n % 6);
        d.edIzm = QStringLiteral("1000 м3");
        d.sostav = QStringLiteral("Состав работ %1").arg(n / 3);
        d.regionCodes = {QStringLiteral("01"), QStringLiteral("02")};
        // One price set for each entry of regionCodes, in the same order; the two lists and the
        // price pairs of the resources below must keep equal length.
        for (int g = 0; g < 2; ++g) {
            reporttree::RayonPrices p;
            p.c = {0, 100.0L + n, 50, 10, 30};
            p.nr = 12;
            p.sp = 8;
            d.regions.push_back(p);
        }
        for (int r = 0; r < 10; ++r) {
            reporttree::VypuskResource res;
            // Neighbouring norms share most codes: norm 0 uses 0000 to 0009, norm 1 uses 0001 to
            // 0010. The largest number is 899 + 9 = 908, so four digits suffice.
            res.kod = QStringLiteral("с101-%1").arg(r + n % 900, 4, 10, QChar(u'0'));
            res.naim = QStringLiteral("Бетон тяжелый, класс B%1").arg(r * 5);
            res.edIzm = QStringLiteral("м3");
            res.rash = 1.0L + r * 0.25L;
            // The text repeats the number above: r = 1 gives 1.25 and "1.25".
            res.rashText = QString::number(double(res.rash));
            res.prices = {{1000.0L + n, 0}, {1100.0L + n, 0}};
            d.resources.push_back(std::move(res));
        }
        return true;
    }
    QString KodTablicy(const PositionKey&) override { return QStringLiteral("Е01-01-001"); }
    QString KodSbornika(const PositionKey&) override { return QStringLiteral("Е01"); }
    // With no callback set the document is accepted unwritten, which is how the tree benchmark
    // leaves the writing out of its time.
    bool Vypusk(CcReportElement& doc, const QString&, const QString&, bool) override
    {
        return write ? write(doc) : true;
    }
    // Set by the document benchmark only; its result becomes the result of Vypusk.
    std::function<bool(CcReportElement&)> write;

private:
    int m_norms;
};

// The collection node comes first, then one node for every ten norms begun: 5,165 norms give "S"
// and the tables 0 to 516, 518 nodes in all. The numbering must agree with
// MemorySource::Positions.
std::vector<QByteArray> Nodes(int norms)
{
    std::vector<QByteArray> nodes{"S"};
    for (int t = 0; t * 10 < norms; ++t)
        nodes.push_back(QByteArray::number(t));
    return nodes;
}

void BM_CollectionVypuskTree(benchmark::State& state)
{
    const int norms = int(state.range(0));
    const std::vector<QByteArray> nodes = Nodes(norms);
    for (auto _ : state) {
        CcReportElement root;
        MemorySource source(norms);
        reporttree::BuildVypuskDocuments(root, source, nodes, reporttree::VypuskEdNormaParams(), 0);
    }
}
BENCHMARK(BM_CollectionVypuskTree)->Arg(5165)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CollectionVypuskDocument(benchmark::State& state)
{
    const int norms = int(state.range(0));
    // The template is read and parsed once before the loop, so its parsing is not in the measured
    // time.
    QFile file(QStringLiteral(KALMORA_SOURCE_DIR "/src/reports/library/templates/NBNorms.xml"));
    ReportTemplate t;
    TemplateError error;
    if (!file.open(QIODevice::ReadOnly) || !ParseReportTemplate(file.readAll(), t, error)) {
        state.SkipWithError("NBNorms.xml does not read");
        return;
    }
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        CcReportElement root;
        MemorySource source(norms);
        // The callback holds references to the template, the folder and the counter, all of which
        // outlive the source it is stored in.
        source.write = [&](CcReportElement& doc) {
            const QString document = dir.filePath(QStringLiteral("n%1.rtf").arg(run++));
            QFile made(document);
            const bool ok = made.open(QIODevice::WriteOnly) && WriteTemplateReport(t, doc, document);
            // The document is removed whether or not the writing succeeded, so the folder does not
            // fill up over the iterations.
            QFile::remove(document);
            return ok;
        };
        // Here the node list is built inside the timed loop, unlike in the tree benchmark.
        if (reporttree::BuildVypuskDocuments(root, source, Nodes(norms), reporttree::VypuskEdNormaParams(), 0) !=
            reporttree::VypuskEnd::Done)
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_CollectionVypuskDocument)->Arg(5165)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
