// The two longest RTF documents of the large generated base of kind "G" as
// LibreOffice reads them: the unit-rate collection of its largest collection
// of rates, whole, in two regions ("SbornikWRazdWithoutB8"), and the price
// list "Forma1" of its largest collection of materials in one region. Each is
// written, then opened by LibreOffice headless (converted to text) when soffice
// is installed; counters: the size, the size a rate or material, the seconds
// LibreOffice took. KALMORA_BENCH_KEEP=<folder> keeps the documents there.
#include "RateCollections.h"
#include "common/BenchMain.h"
#include "common/BenchUndo.h"
#include "common/GeneratedBase.h"

#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"
#include "reports/collections/PrintSborModel.h"
#include "reports/issue/TForm1PrintSbornik.h"
#include "reports/issue/TForm1PrintSbornikResurs.h"
#include "reports/pricelists/CcSbornik.h"
#include "reports/pricelists/CtOutFrmVypusk.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

class Session : public bench_support::WorkingSession {
public:
    Session() : WorkingSession(bench_support::installation("large", basegen::Size::large()), Undo::Off)
    {
        if (!Opened() || base.regions.RayonList.size() < 2)
            return;
        base.regions.CurRayon = base.regions.RayonList.front();
        WDbfFile files;
        WDbfFile::TablePtr positions;
        MainWindowState& state = base.state;
        if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 0))
            return;
        // The largest collection of rates, whole: its table nodes until they hold all its rates.
        const int largest = bench_support::largestRateTables(*positions, state.RowLetterFirst, 1).rates;
        bench_support::RateTables t = bench_support::largestRateTables(*positions, state.RowLetterFirst, largest);
        rates = t.rates;
        for (const QByteArray& ded : t.nodes)
            nodes.push_back({1, ded, QByteArray(), 0});
        // The largest collection of materials.
        QHash<QByteArray, int> counts;
        for (positions->First(); !positions->Eof(); positions->Next())
            if (positions->FieldByName("ROST").Bytes() == QByteArrayView(state.RowLetterFirst) &&
                CodePage::fromOem(positions->FieldByName("TIP").AsString()) == QStringLiteral("С"))
                ++counts[positions->FieldByName("SBOR").AsString()];
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > materials) {
                materials = it.value();
                materialsSbor = it.key();
            }
        files.Close(positions);
        materialsTip = CodePage::toOem(QStringLiteral("С"));
    }
    ~Session() { base.Close(); }
    bool Ready() const { return Opened() && !nodes.empty() && materials > 0; }
    std::vector<RegionState::sRayon> regions(size_t n) const
    {
        const auto& list = base.regions.RayonList;
        return {list.begin(), list.begin() + qsizetype(std::min(n, list.size()))};
    }

    int rates = 0; // the base rows of the collection
    std::vector<TForm1PrintSbornik::RV> nodes;
    int materials = 0;
    QByteArray materialsTip, materialsSbor;
};

std::unique_ptr<Session>& held()
{
    static std::unique_ptr<Session> session;
    return session;
}

// The seconds soffice took to convert the document to text, -1 without soffice
// or on a failure (10 minutes at most).
double officeSeconds(const QString& document)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (program.isEmpty())
        return -1;
    QTemporaryDir out;
    const QString profile = QUrl::fromLocalFile(out.filePath(QStringLiteral("profile"))).toString();
    const auto run = [&](const QString& file, int ms) {
        QProcess p;
        p.start(program, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                          QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text"),
                          QStringLiteral("--outdir"), out.path(), file});
        const bool done = p.waitForFinished(ms) && p.exitCode() == 0;
        if (!done)
            p.kill();
        p.waitForFinished();
        return done;
    };
    // The profile made first, out of the timing.
    const QString empty = out.filePath(QStringLiteral("empty.rtf"));
    QFile f(empty);
    if (!f.open(QIODevice::WriteOnly) || f.write("{\\rtf1\\ansi\\pard\\par}") < 0)
        return -1;
    f.close();
    run(empty, 120000);
    QElapsedTimer timer;
    timer.start();
    const bool done = run(document, 600000);
    const double seconds = double(timer.elapsed()) / 1000;
    return done && QFileInfo::exists(out.filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".txt")))
               ? seconds
               : -1;
}

void keep(const QString& document)
{
    const QString folder = qEnvironmentVariable("KALMORA_BENCH_KEEP");
    if (folder.isEmpty())
        return;
    const QString target = folder + u'/' + QFileInfo(document).fileName();
    QFile::remove(target);
    QFile::copy(document, target);
}

void report(benchmark::State& state, const QString& document, int items)
{
    const double bytes = double(QFileInfo(document).size());
    state.counters["bytes"] = bytes;
    state.counters["bytes_an_item"] = items > 0 ? bytes / items : 0;
    state.counters["items"] = double(items);
    keep(document);
    state.counters["office_s"] = officeSeconds(document);
}

// Goals: at most 15 KB a rate; LibreOffice opens it in under 2 min.
void BM_CollectionForOffice(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("sbornik.rtf"));
    ui::SilentFeedback feedback;
    for (auto _ : state) {
        std::vector<TForm1PrintSbornik::RV> entries = s->nodes;
        PrintSbor::CSbornik model;
        if (!TForm1PrintSbornik(s->base.form).FillPrintSbornik(entries, s->regions(2), {}, model))
            state.SkipWithError("the model was not filled");
        CtOutFrmSborWithRazdWithoutB8 form(feedback, document, model);
        if (!form.Run())
            state.SkipWithError("the form failed");
    }
    report(state, document, s->rates);
}
BENCHMARK(BM_CollectionForOffice)->Unit(benchmark::kMillisecond)->Iterations(1);

// Goal: LibreOffice opens it in under 1 min.
void BM_PriceListForOffice(benchmark::State& state)
{
    Session* s = bench_support::heldSession(held(), state);
    if (!s)
        return;
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("forma1.rtf"));
    PartOf<SbornikState>(s->base.form).CurSbornik.TIP = s->materialsTip;
    PartOf<SbornikState>(s->base.form).CurSbornik.SBOR = s->materialsSbor;
    PrintSbornikSettings settings;
    settings.VidPrint = 0;
    int count = 0;
    ui::SilentFeedback feedback;
    for (auto _ : state) {
        LocalSmetaCalculation::CcSbornik tree;
        if (TForm1PrintSbornikResurs(s->base.form).FillByRange(settings, s->regions(1), tree, feedback) !=
            TForm1PrintSbornikResurs::Fill::Filled)
            state.SkipWithError("the tree was not filled");
        count = 0;
        for (unsigned i = 0; i < tree.GetElements().Count(); ++i)
            count += tree.GetElements().At(i)->GetKind() == LocalSmetaCalculation::kSbornikResource;
        CtOutFrmVypusk form(feedback, document, tree, dir.filePath(QStringLiteral("kalmora.ini")));
        if (!form.Run())
            state.SkipWithError("the form failed");
    }
    report(state, document, count);
}
BENCHMARK(BM_PriceListForOffice)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = bench_support::runBenchmarks(argc, argv);
    held().reset();
    return code;
}
