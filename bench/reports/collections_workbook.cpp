// The unit-rate collections: the workbook by regions of a collection the
// size of the large base's largest (5,165 norms, a table every 10, a heading
// every 100) with 80 regions (4 sheets of at most 25), written whole; and
// the same collection printed as the RTF form "SbornikWRazdWithoutB8" (a
// zone row per region, three resource lines a norm); and the name splitter
// over 10,000 norm names in runs with common heads.
#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "reports/collections/CcStringSeparator.h"
#include "reports/collections/CtExcelOutFrmVypuskWorkHoriz.h"
#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace PrintSbor;

namespace {

void fillCollection(CSbornik& s, int norms, int regions)
{
    for (int r = 0; r < regions; ++r)
        s.GetRayons()[r] = {QStringLiteral("Территория: Район %1, зона %2").arg(r + 1).arg(r % 3 + 1),
                            QStringLiteral("%1").arg(r + 1, 2, 10, QChar(u'0'))};
    CTable* table = nullptr;
    for (int i = 0; i < norms; ++i) {
        if (i % 100 == 0)
            static_cast<COglav*>(s.AddOglav('R'))
                ->SetName(QStringLiteral("Раздел %1. Земляные работы").arg(i / 100 + 1));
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
    ui::installDesktop(&desktop);
    for (auto _ : state) {
        CtExcelOutFrmVypuskWorkHoriz form(feedback, dir.filePath(QStringLiteral("form.xml")), s, nullptr, false,
                                          nullptr);
        if (!form.Run())
            state.SkipWithError("the form failed");
        QFile::remove(form.WrittenFile());
    }
    ui::installDesktop(nullptr);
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
    for (CBaseElement* element : s.GetElements()) {
        if (element->GetType() != 1)
            continue;
        for (CBaseTableElement* item : static_cast<CTable*>(element)->GetElements()) {
            if (item->GetType() != 3)
                continue;
            auto* norm = static_cast<CNorma*>(item);
            const char* codes[] = {"С999-9900", "401-0001", "Х01-123"};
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

void BM_SplitNames(benchmark::State& state)
{
    std::vector<Str::CStr> names;
    for (int i = 0; i < int(state.range(0)); ++i)
        names.push_back(QStringLiteral("Разработка грунта экскаваторами %1 с ковшом вместимостью %2 м3, группа %3")
                            .arg(i % 7 == 0 ? QStringLiteral("на гусеничном ходу") : QStringLiteral("на пневмоходу"))
                            .arg(0.25 * (i / 50 % 8 + 1))
                            .arg(i % 6 + 1));
    for (auto _ : state) {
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
