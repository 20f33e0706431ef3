// A 100,000-line protocol in the protocol window's editor: loaded from its
// file and its Latin letters coloured, on the offscreen platform. Goal in
// docs/PERFORMANCE.md.

#include "common/BenchMain.h"

#include "protocols/ui/ProtocolEditor.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// Goal: under 2 s for the file read into the editor and its Latin letters coloured.
void BM_LoadAndHighlight(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("protocol.txt"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < 100000; ++i)
            f.write(
                "  " + QByteArray::number(i + 1) +
                ": \xc5\x31\x30\x31-0102  \xcd\xe5\xf2 \xf6\xe5\xed\xfb C1 \xe2 \xf0\xe5\xe3\xe8\xee\xed\xe5 A\r\n");
    }
    int coloured = 0;
    for (auto _ : state) {
        QTextEdit edit;
        ProtocolEditor::Load(edit, path);
        coloured = ProtocolEditor::DrawLatSymbols(edit);
    }
    state.counters["latin"] = coloured;
}
BENCHMARK(BM_LoadAndHighlight)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    bench_support::offscreenUnlessSet();
    QApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
