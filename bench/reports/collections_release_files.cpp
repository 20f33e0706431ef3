// The release program's files of a collection the size of the large base's
// largest (5,165 norms, a table every 10, each norm with three resource
// lines) for 80 regions, written here in the files' format: the union of the
// 80 region files into T.txt, and T.txt of 80 zones read by contents.
#include "core/WString.h"
#include "reports/collections/ReleaseReaders.h"
#include "reports/collections/TUnionRegion.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

using namespace nsPrintSbor;

namespace {

constexpr int kNorms = 5'165;

QString code(int i)
{
    return QStringLiteral("01-01-%1-%2").arg(i / 10 + 1, 3, 10, QChar(u'0')).arg(i % 10 + 1);
}

QString table(int i)
{
    return QStringLiteral("01-01-%1").arg(i / 10 + 1, 3, 10, QChar(u'0'));
}

// The region file of region r (866), its prices differing by region.
QByteArray regionFile(int r)
{
    QString text = QStringLiteral("A\tСБОРНИК 1\r\n");
    for (int i = 0; i < kNorms; ++i) {
        if (i % 10 == 0)
            text +=
                QStringLiteral("K\tТАБЛИЦА %1. Разработка грунта\r\n#\t\tИЗМЕРИТЕЛЬ: 1000 м3 грунта\r\n").arg(table(i));
        text += QStringLiteral(
                    "P\t%1\tЭкскаваторами на гусеничном ходу\t1000 м3\t%2\t1234.50\t%3\t98.70\t12.00\t0\t1.5\t0.5\r\n")
                    .arg(code(i))
                    .arg(12345.67 + i + (r % 4))
                    .arg(9876.54 + i);
        for (int k = 0; k < 3; ++k)
            text += QStringLiteral("R\t1-100-%1\tРабочий строитель\tчел.-ч\t%2\r\n").arg(k).arg(10 + k);
    }
    return WString::CharToOem(text);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void BM_UnionOfRegionFiles(benchmark::State& state)
{
    QTemporaryDir dir;
    for (int r = 1; r <= int(state.range(0)); ++r)
        writeFile(dir.filePath(QStringLiteral("T%1.txt").arg(r, 2, 10, QChar(u'0'))), regionFile(r));
    for (auto _ : state) {
        TUnionRegion u(dir.path(), false, true, nullptr);
        if (!u.Ok())
            state.SkipWithError("the union failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnionOfRegionFiles)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_ReadUnitedByContents(benchmark::State& state)
{
    QTemporaryDir dir;
    for (int r = 1; r <= int(state.range(0)); ++r)
        writeFile(dir.filePath(QStringLiteral("T%1.txt").arg(r, 2, 10, QChar(u'0'))), regionFile(r));
    const TUnionRegion u(dir.path(), false, false, nullptr); // a line a zone: the largest T.txt
    QString contents;
    for (int i = 0; i < kNorms; ++i) {
        if (i % 10 == 0)
            contents += QStringLiteral("T Таблица %1\r\n").arg(table(i));
        contents += QStringLiteral("N %1\r\n").arg(code(i));
    }
    writeFile(dir.filePath(QStringLiteral("oglavl.txt")), Str::CStr(contents).toAnsi());
    size_t lines = 0;
    for (auto _ : state) {
        TMakeSborRazd maker(u.UnitedPath(), true);
        if (!maker.Ok())
            state.SkipWithError("the reader failed");
        lines = maker.GetSbornik().size();
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_ReadUnitedByContents)->Arg(80)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
