// The comparison of one matched position with every switch on, for a
// material and a machine that differ in most of their values, through a
// correspondence with k 10 and the index unit pairs: the share of a run's
// time the rules take per position (the run's goal is under 20 s for the
// large base, about 100,000 positions).

#include "common/BenchMain.h"
#include "comparison/CcCustomReports.h"
#include "comparison/PositionCompare.h"
#include "indices/TForm1EdIzmKoef.h"
#include "platform/base/CodePage.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

CompareSettings everything()
{
    CompareSettings s;
    for (bool* b :
         {&s.CompareCena, &s.CompareSost, &s.CompareRublSost, &s.CompareKodGSMMasine, &s.CompareName, &s.CompareEdIzm,
          &s.ChistkaEdIzm, &s.NoUchetKratnyeEdIzm, &s.bNoUseLastComma, &s.CompareOpred, &s.CompareKodOKP,
          &s.CompareAlterSourceKod, &s.CompareVersion, &s.InputInProtocolZeroCena, &s.CheckPreskurant})
        *b = true;
    s.Name = {true, true, true, true, true, true};
    s.ProcentCena = QStringLiteral("5");
    return s;
}

ComparedSide side(int variant)
{
    ComparedSide s;
    s.name = variant ? QStringLiteral("Бетон тяжелый, класс В15 (М200)") : QStringLiteral("Бетон тяжелый класс B15");
    s.edIzm = variant ? QStringLiteral("100 м3") : QStringLiteral("м3.");
    s.opred = QStringLiteral("Б");
    s.version = variant ? QStringLiteral("0002") : QStringLiteral("0001");
    s.price1 = 100 + variant * 900;
    s.price2 = 80 + variant * 700;
    for (FuelPart& f : s.fuels)
        f = FuelPart{QStringLiteral("С101-0100"), QStringLiteral("кг"), 2.0L + variant, 10.0L + variant};
    s.amort = s.rto = s.zamena = s.smazka = s.zpb = 10 + variant;
    s.nrPrc = 95 + variant;
    s.masN = s.masB = variant ? QStringLiteral("1,6") : QStringLiteral("1.5");
    s.volume = s.area = s.length = 2 + variant;
    return s;
}

void BM_ComparePosition(benchmark::State& state)
{
    const CompareSettings s = everything();
    const ComparedSide current = side(0), second = side(1);
    const SootState soot{true, 10, true};
    const QString kods[] = {QStringLiteral("С101-0001"), QStringLiteral("Х91-01-001")};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ComparisonProtocol protocol(buffer);
    PositionCompare pc(protocol, s, [](const QString& from, const QString& to, long double& f) {
        return TForm1EdIzmKoef::GetEdIzmKoef(from, to, f);
    });
    int i = 0;
    for (auto _ : state) {
        const QString& kod = kods[i++ & 1];
        pc.Compare(kod, kod.left(1), current, second, soot, CurrentFields{true, true});
        if (buffer.size() > (1 << 24))
            buffer.seek(0);
    }
    state.counters["lines"] = benchmark::Counter(protocol.Number(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComparePosition);

// A protocol file of 100,000 lines (a header, then sections of 99 norms with
// a resource line each) to its report tree.
void BM_LoadProtocols(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("protocol.txt"));
    {
        QString text = QStringLiteral("a\tb\tПротокол\tсравнения\r\n");
        for (int i = 1; i < 100000; ++i) {
            if (i % 100 == 1)
                text += QStringLiteral("\tРаздел %1\tЗемляные работы\t\t\t\t\t\t\t\r\n").arg(i / 100 + 1);
            else if (i % 2)
                text += QStringLiteral("\tС101-0001\tБетон\tм3\t1.02\t\tС101-0002\tБетон тяжелый\tм3\t1.05\r\n");
            else
                text += QStringLiteral("ГЭСН01-01-001-%1\tЕ01\tРазработка грунта\t1000 м3\t1\t\tЕ01\tРазработка "
                                       "грунта в отвал\t1000 м3\t1\r\n")
                            .arg(i);
        }
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(CodePage::toOem(text));
    }
    int children = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<CcReportElement>> trees;
        CcCustomReports::LoadProtocols({path}, trees);
        children = trees.empty() ? 0 : trees[0]->ChildCount();
    }
    state.counters["children"] = children;
}
BENCHMARK(BM_LoadProtocols)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench_support::runBenchmarks(argc, argv);
}
