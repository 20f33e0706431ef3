// One frame of the idle animation as the program draws it: 500 particles
// moved, then the 1920 x 1080 snapshot copied into the frame and the
// 32 x 32 picture drawn at every particle (on a QImage, no screen). The
// pictures are the ones the build makes; see docs/PERFORMANCE.md.

#include "common/BenchMain.h"
#include "desk/WSnow.h"
#include "desk/ui/SnowFrame.h"
#include "tools/MediaFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>

#include <random>

namespace {

// A screen of the full size that keeps the frames in memory.
struct ImageScreen : SnowScreen {
    SnowFrame frame;
    QImage snapshot;
    bool GrabScreen(QSize& size) override
    {
        size = snapshot.size();
        return frame.SetSnapshot(snapshot);
    }
    bool LoadPicture(const QString&, quint32 color, QSize& size) override
    {
        const bool ok = frame.SetPicture(QImage::fromData(media::SeasonPicture("flake"), "BMP"), color);
        size = frame.PictureSize();
        return ok;
    }
    void ShowFrame(const QPoint* particles, int count) override { frame.Compose(particles, count); }
    void Close() override {}
};

void BM_SnowFrame1920x1080(benchmark::State& state)
{
    ImageScreen screen;
    screen.snapshot = QImage(1920, 1080, QImage::Format_RGB32);
    // A busy screen, so the copy is not of a blank page.
    std::mt19937 fill(1);
    for (int y = 0; y < screen.snapshot.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(screen.snapshot.scanLine(y));
        for (int x = 0; x < screen.snapshot.width(); ++x)
            line[x] = 0xFF000000u | fill();
    }
    std::mt19937 random(7);
    qint64 ticks = 0;
    WSnow::Services services{[] { return QDate(2024, 12, 31); }, [&ticks] { return ticks; },
                             [&random] { return quint32(random()); }, [] { return SnowInput{}; }};
    WSnow snow(services, screen, "/");
    snow.StartAnimation(snow.Kind());
    if (!snow.Animating()) {
        state.SkipWithError("no animation");
        return;
    }
    // Let the particles spread over the screen first.
    for (int i = 0; i < 600; ++i)
        snow.StepParticles();
    for (auto _ : state) {
        ticks += WSnow::kFrameMs;
        snow.DrawFrame();
        benchmark::DoNotOptimize(screen.frame.Frame().constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnowFrame1920x1080)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
