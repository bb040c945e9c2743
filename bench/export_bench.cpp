// Exporting against drawing, side by side in one run: a 1236 x 1000 PNG written (drawing,
// encoding, writing beside the target and renaming) against drawing the same frame alone; and
// an animated GIF of 225 Ma to today at 309 x 250 against drawing those frames alone. The
// targets: the PNG within 1.5 times the frame, the GIF under 10 times its frames.
#include "drift/model.h"
#include "exporting/MapExport.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

exporting::MapRequest request(QSize size, double age) {
    exporting::MapRequest r;
    r.model = &drift::Model::builtIn();
    r.age = age;
    r.size = size;
    return r;
}

// The frame as an export draws it: from a renderer of its own, nothing kept from before.
void drawPngFrame(benchmark::State& state) {
    const exporting::MapRequest r = request({1236, 1000}, 200);
    for (auto _ : state) {
        QImage image = exporting::mapImage(r);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The same frame from a renderer that has drawn it before, as the explorer's window redraws.
void redrawPngFrame(benchmark::State& state) {
    map::MapRenderer renderer;
    const exporting::MapRequest r = request({1236, 1000}, 200);
    for (auto _ : state) {
        QImage image = exporting::mapImage(r, renderer);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Encoding and writing alone.
void writeDrawnPng(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("map.png");
    const QImage image = exporting::mapImage(request({1236, 1000}, 200));
    for (auto _ : state) {
        const QString error = exporting::writePng(path, image, QStringLiteral("map"));
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
}

void exportPng(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("map.png");
    const exporting::MapRequest r = request({1236, 1000}, 200);
    for (auto _ : state) {
        const QString error = exporting::writePng(path, r);
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
}

void drawGifFrames(benchmark::State& state) {
    exporting::GifRequest g;
    g.map = request({309, 250}, 0);
    const std::vector<double> ages = exporting::gifAges(g);
    for (auto _ : state) {
        map::MapRenderer renderer;
        for (const double age : ages) {
            exporting::MapRequest frame = g.map;
            frame.age = age;
            QImage image = exporting::mapImage(frame, renderer);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.counters["frames"] = double(ages.size());
}

void exportGif(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("drift.gif");
    exporting::GifRequest g;
    g.map = request({309, 250}, 0);
    for (auto _ : state) {
        const QString error = exporting::writeGif(path, g);
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
    state.counters["frames"] = double(exporting::gifAges(g).size());
}

BENCHMARK(drawPngFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(redrawPngFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(writeDrawnPng)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(exportPng)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(drawGifFrames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(exportGif)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
