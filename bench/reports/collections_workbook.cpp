// The unit-rate collections: the workbook by regions of a collection the
// size of the large base's largest (5,165 norms, a table every 10, a heading
// every 100) with 80 regions (4 sheets of at most 25), written whole; and
// the same collection printed as the RTF form "SbornikWRazdWithoutB8" (a
// zone row per region, three resource lines a norm); the same collection
// written as the release program's united T.txt with its oglavl.txt (a line
// per norm and region, three resource lines after them), read back and
// printed as "SbornikWRazdMultiZon"; and the name splitter over 10,000 norm
// names in runs with common heads.
#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "reports/collections/CcStringSeparator.h"
#include "reports/collections/CtExcelOutFrmVypuskWorkHoriz.h"
#include "reports/collections/CtOutFrmSborWithRazd.h"
#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"
#include "reports/collections/ReleaseReaders.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace PrintSbor;

namespace {

// Builds one synthetic collection in memory and times the ways of putting it out: as a workbook,
// as an RTF form, and through release files that are read back and printed. fillCollection makes
// the shared model of headings, tables and norms, with prices under zero-based region indexes; two
// benchmarks then add resources to each norm. writeReleaseFiles turns the model into the text
// files the reader takes. Model and files are prepared outside the timed loops. Type numbers guard
// the casts throughout: 0 is a heading and 1 a table among the elements, 3 a norm inside a table.
// The name splitter is timed apart, on its own strings.
void fillCollection(CSbornik& s, int norms, int regions)
{
    for (int r = 0; r < regions; ++r)
        s.GetRayons()[r] = {QStringLiteral("Территория: Район %1, зона %2").arg(r + 1).arg(r % 3 + 1),
                            QStringLiteral("%1").arg(r + 1, 2, 10, QChar(u'0'))};
    CTable* table = nullptr;
    for (int i = 0; i < norms; ++i) {
        // The heading has to be added before the table that starts at the same i, so that the
        // table follows it in the collection. At i = 100 this adds "Раздел 2", then table 11.
        if (i % 100 == 0)
            static_cast<COglav*>(s.AddOglav('R'))
                ->SetName(QStringLiteral("Раздел %1. Земляные работы").arg(i / 100 + 1));
        // True at i = 0, so table is set before the first norm needs it; later norms go to the
        // latest table. Norm i = 123 lands in table "Т01-01-013" as "Е01-01-013-4".
        if (i % 10 == 0) {
            table = s.AddTable();
            table->SetKod(QStringLiteral("Т01-01-%1").arg(i / 10 + 1, 3, 10, QChar(u'0')));
            table->SetName(QStringLiteral("Разработка грунта экскаваторами с ковшом вместимостью 0,5 м3"));
            table->SetIzmeritel(QStringLiteral("1000 м3 грунта"));
            table->AddGeneralPartName()->SetName(QStringLiteral("Разработка грунта в отвал"));
        }
        CNorma* norm = table->AddNorma();
        norm->SetKod(QStringLiteral("Е01-01-%1-%2").arg(i / 10 + 1, 3, 10, QChar(u'0')).arg(i % 10 + 1));
        norm->SetName(QStringLiteral("Экскаваторами на гусеничном ходу, группа грунтов %1").arg(i % 6 + 1));
        // The first three prices vary with the norm, the region or both, and the rest are
        // constant. For i = 123 and r = 1 PrPZ is 12469.67.
        for (int r = 0; r < regions; ++r)
            norm->SetRegionPrices(r, {{EPriceType::PrPZ, 12345.67L + i + r},
                                      {EPriceType::PrZPR, 1234.5L + r},
                                      {EPriceType::PrEMVsego, 9876.54L + i},
                                      {EPriceType::PrEMVTCHZPM, 987.65L},
                                      {EPriceType::PrNeuchtMat, 0}});
    }
}

void BM_UnitRateWorkbook(benchmark::State& state)
{
    QTemporaryDir dir;
    CSbornik s;
    fillCollection(s, int(state.range(0)), int(state.range(1)));
    ui::SilentFeedback feedback;
    ui::ScriptedDesktop desktop;
    // The installed desktop is a local object, so it has to be taken out again before this
    // function returns, or the global pointer would outlive it.
    ui::installDesktop(&desktop);
    for (auto _ : state) {
        CtExcelOutFrmVypuskWorkHoriz form(feedback, dir.filePath(QStringLiteral("form.xml")), s, nullptr, false,
                                          nullptr);
        if (!form.Run())
            state.SkipWithError("the form failed");
        // The path is asked of the form, not rebuilt from the name passed in, and the workbook is
        // removed so that the next iteration does not find it.
        QFile::remove(form.WrittenFile());
    }
    ui::installDesktop(nullptr);
    // ru_maxrss is the peak of the whole process, in kilobytes on Linux, hence the division by
    // 1024. It never falls, so it also covers the model and any benchmark run earlier in the same
    // process.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnitRateWorkbook)->Args({5'165, 80})->Unit(benchmark::kMillisecond);

void BM_CollectionWithoutReleaseProgram(benchmark::State& state)
{
    QTemporaryDir dir;
    CSbornik s;
    fillCollection(s, int(state.range(0)), int(state.range(1)));
    // fillCollection hands back no norms, so they are found by walking the model. The type is
    // checked before each cast, since headings stand among the tables and a table also holds its
    // general part name.
    for (CBaseElement* element : s.GetElements()) {
        if (element->GetType() != 1)
            continue;
        for (CBaseTableElement* item : static_cast<CTable*>(element)->GetElements()) {
            if (item->GetType() != 3)
                continue;
            auto* norm = static_cast<CNorma*>(item);
            const char* codes[] = {"С999-9900", "401-0001", "Х01-123"};
            // Three resources a norm make 15,495 for 5,165 norms. The third gets kind 1, the first
            // two kind 2.
            for (int k = 0; k < 3; ++k) {
                CResource r;
                r.SetKod(QString::fromUtf8(codes[k]));
                r.SetName(QStringLiteral("Раствор готовый кладочный цементный марки 100"));
                r.SetEdIzm(QStringLiteral("м3"));
                r.SetResKind(static_cast<unsigned char>(k == 2 ? 1 : 2));
                r.SetRashod(QStringLiteral("1.25"));
                norm->GetResources().push_back(r);
            }
        }
    }
    ui::SilentFeedback feedback;
    const QString file = dir.filePath(QStringLiteral("sbornik.rtf"));
    for (auto _ : state) {
        CtOutFrmSborWithRazdWithoutB8 form(feedback, file, s);
        if (!form.Run())
            state.SkipWithError("the form failed");
        QFile::remove(file);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectionWithoutReleaseProgram)->Args({5'165, 80})->Unit(benchmark::kMillisecond);

// The model as the release program's exchange folder: T.txt (united, 1251)
// and oglavl.txt.
void writeReleaseFiles(const CSbornik& s, const QString& folder)
{
    QByteArray text, contents;
    // Converts a line to the ANSI code page and ends it with CR LF, so callers pass lines without
    // an ending.
    const auto ansi = [](const QString& line) { return Str::CStr(line).toAnsi() + "\r\n"; };
    for (const CBaseElement* element : s.GetElementsCopy()) {
        // Headings go into the contents only; T.txt gets no line for them. Whatever is not a
        // heading is then cast to a table, which holds for the models fillCollection makes.
        if (element->GetType() == 0) {
            contents += ansi(QStringLiteral("R ") + static_cast<const COglav*>(element)->GetName());
            continue;
        }
        const auto* table = static_cast<const CTable*>(element);
        // The table's lines wait for its first norm, because the table code is cut from the
        // norm's: "Е01-01-013-4" up to the last hyphen gives "Е01-01-013". A table without norms
        // leaves no trace in either file.
        bool head = true;
        for (const CBaseTableElement* item : table->GetElements()) {
            if (item->GetType() != 3)
                continue;
            const auto* norm = static_cast<const CNorma*>(item);
            const QString code = norm->GetKod();
            if (head) {
                contents += ansi(QStringLiteral("T Таблица ") + code.left(code.lastIndexOf(u'-')));
                text +=
                    ansi(QStringLiteral("K\tТАБЛИЦА ") + code.left(code.lastIndexOf(u'-')) + ". " + table->GetName());
                text += ansi(QStringLiteral("#\t\tИзмеритель: ") + table->GetIzmeritel());
                head = false;
            }
            contents += ansi(QStringLiteral("N ") + code);
            // One P line per region, in the order of the price map; the contents name the norm
            // just once.
            for (const auto& [region, prices] : norm->GetPrices()) {
                QString line = QStringLiteral("P\t") + code + u'\t' + norm->GetName() + QStringLiteral("\t1000 м3");
                // The order of this list is the order of the price columns in the line. A price
                // the norm lacks is written as 0.00, so the later columns keep their places.
                for (EPriceType t : {EPriceType::PrPZ, EPriceType::PrZPR, EPriceType::PrEMVsego,
                                     EPriceType::PrEMVTCHZPM, EPriceType::PrNeuchtMat}) {
                    const auto it = prices.find(t);
                    line += u'\t' + QString::number(double(it == prices.end() ? 0 : it->second), 'f', 2);
                }
                // Region indexes start at zero and zone codes at one: index 0 is written as "01,
                // ", index 79 as "80, ".
                line += QStringLiteral("\t0\t12.5\t3.5\t%1, ").arg(region + 1, 2, 10, QChar(u'0'));
                text += ansi(line);
            }
            // Resources follow all the region lines, once per norm. The five tabs leave four empty
            // fields between the unit and the consumption.
            for (const CResource& r : norm->GetResources())
                text += ansi(QStringLiteral("R\t") + r.GetKod() + u'\t' + r.GetName() + u'\t' + r.GetEdIzm() +
                             QStringLiteral("\t\t\t\t\t") + r.GetRashod());
        }
    }
    // Opened without the text flag, so the CR LF endings already in the bytes are written as they
    // are.
    QFile t(folder + QStringLiteral("/T.txt")), c(folder + QStringLiteral("/oglavl.txt"));
    if (t.open(QIODevice::WriteOnly))
        t.write(text);
    if (c.open(QIODevice::WriteOnly))
        c.write(contents);
}

void BM_SectionedCollectionFromReleaseFiles(benchmark::State& state)
{
    QTemporaryDir dir;
    CSbornik s;
    fillCollection(s, int(state.range(0)), int(state.range(1)));
    // Resources have to be in the model before writeReleaseFiles runs, since the form prints what
    // the reader gets from the files and not this model.
    for (CBaseElement* element : s.GetElements())
        if (element->GetType() == 1)
            for (CBaseTableElement* item : static_cast<CTable*>(element)->GetElements())
                if (item->GetType() == 3)
                    for (const char* code : {"С999-9900", "С401-0001", "С101-123"}) {
                        CResource r;
                        r.SetKod(QString::fromUtf8(code));
                        r.SetName(QStringLiteral("Раствор готовый кладочный цементный марки 100"));
                        r.SetEdIzm(QStringLiteral("м3"));
                        r.SetRashod(QStringLiteral("1.25"));
                        static_cast<CNorma*>(item)->GetResources().push_back(r);
                    }
    writeReleaseFiles(s, dir.path());
    ui::SilentFeedback feedback;
    const QString file = dir.filePath(QStringLiteral("razd.rtf"));
    double readSeconds = 0;
    for (auto _ : state) {
        // Times the reading alone, in whole milliseconds. The benchmark's own time covers reading
        // and printing together; read_s reports the mean of this part per iteration.
        QElapsedTimer timer;
        timer.start();
        nsPrintSbor::TMakeSborRazd reader(dir.filePath(QStringLiteral("T.txt")), true);
        readSeconds += double(timer.elapsed()) / 1000.0;
        // At least one entry per norm and region is expected, 413,200 for 5,165 norms and 80
        // regions, so a partial read is reported as an error.
        if (!reader.Ok() || reader.GetSbornik().size() < std::size_t(state.range(0) * state.range(1)))
            state.SkipWithError("the release files were not read");
        CtOutFrmSborWithRazd form(feedback, file, reader.GetSbornik(), true, nullptr);
        if (!form.Run())
            state.SkipWithError("the form failed");
        QFile::remove(file);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["read_s"] = readSeconds / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SectionedCollectionFromReleaseFiles)->Args({5'165, 80})->Unit(benchmark::kMillisecond);

void BM_SplitNames(benchmark::State& state)
{
    std::vector<Str::CStr> names;
    // All names share a head, and the capacity changes only every 50 names, from 0.25 to 2 and
    // round again after 400. Name 120 has the second wording, 0.75 m3 and group 1.
    for (int i = 0; i < int(state.range(0)); ++i)
        names.push_back(QStringLiteral("Разработка грунта экскаваторами %1 с ковшом вместимостью %2 м3, группа %3")
                            .arg(i % 7 == 0 ? QStringLiteral("на гусеничном ходу") : QStringLiteral("на пневмоходу"))
                            .arg(0.25 * (i / 50 % 8 + 1))
                            .arg(i % 6 + 1));
    for (auto _ : state) {
        // A new separator and result each time, so nothing found in one iteration helps the next.
        CcStringSeparator separator;
        CcStringSeparator::Result result;
        separator.Separate(names, result);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplitNames)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
