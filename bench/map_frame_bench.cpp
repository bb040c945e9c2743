// One frame of the explorer's live map against QPainter drawing the same paths, already
// projected, onto an image of the same size: what reconstructing and projecting the land for a
// new age, and the kept layers, cost or save over the painting alone. Times are processor time
// of the process (other builds share the machine); each benchmark also reports the median,
// 95th percentile and worst single frame. Last, a compared model's outline drawn both ways.
#include "map/Boundaries.h"
#include "map/CompareOutline.h"
#include "map/MapRenderer.h"

#include "drift/coastlines.h"
#include "drift/model.h"
#include "drift/palette.h"
#include "drift/qt/io.h"
#include "frame/Renderer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

constexpr QSize kSize(618, 500);
constexpr double kLineWidth = 0.75 * 2;
constexpr double kOutlineWidth = 1.1 * 2;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const drift::Model& model() {
    static const drift::Model m = [] {
        const QDir data(QStringLiteral(PANGEO_MAP_DATA_DIR));
        return drift::Model(
            drift::qt::loadRotations(
                data.filePath("Matthews_etal_PMAG_PacificCorrected_fixed_crossovers.rot")),
            drift::loadCoastlines(data.filePath("Matthews2016_coastlines.geojson")));
    }();
    return m;
}

// Ages stepping through the model as a film would, a new one every frame.
double ageOf(std::size_t frame) {
    return std::fmod(double(frame) * 0.7, 410.0);
}

void report(benchmark::State& state, std::vector<double>& frames) {
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) { return frames[std::size_t(q * double(frames.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = frames.back();
}

QColor rgb(QRgb c) {
    return QColor::fromRgb(c);
}

void BM_FrameBaseline(benchmark::State& state) {
    // The paths of a few hundred ages, projected beforehand; only the painting is timed.
    map::MapRenderer renderer;
    renderer.setModel(&model());
    const QRectF target(QPointF(0, 0), QSizeF(kSize));
    std::vector<map::MapRenderer::FrameGeometry> paths;
    for (std::size_t i = 0; i < 64; ++i)
        paths.push_back(renderer.geometry(target, ageOf(i), {}));
    QImage image(kSize, QImage::Format_RGB32);
    std::vector<double> frames;
    std::size_t frame = 0;
    for (auto _ : state) {
        const auto& g = paths[frame++ % paths.size()];
        const double start = cpuMs();
        image.fill(rgb(drift::colour::kSurround));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(g.outline, rgb(drift::colour::kSea));
        p.strokePath(g.graticule, QPen(rgb(drift::colour::kGrid), kLineWidth));
        p.fillPath(g.equator, rgb(drift::colour::kGrid));
        QPen coast(rgb(drift::colour::kInk), 0);
        coast.setCosmetic(true);
        p.strokePath(g.land, coast);
        for (std::size_t b = 0; b < g.landBands.size(); ++b) {
            p.setClipRect(g.bandRects[b]);
            p.fillPath(g.landBands[b], rgb(drift::colour::kLand));
        }
        p.setClipping(false);
        p.strokePath(g.outline, QPen(rgb(drift::colour::kInk), kOutlineWidth));
        p.end();
        const double ms = cpuMs() - start;
        frames.push_back(ms);
        state.SetIterationTime(ms / 1e3);
        benchmark::DoNotOptimize(image.constBits());
    }
    report(state, frames);
}

// Argument 0: the pictures' cut map; 1: the explorer's whole-world map, whose projection costs
// more per point.
void BM_Frame(benchmark::State& state) {
    map::MapRenderer renderer;
    renderer.setModel(&model());
    QImage image(kSize, QImage::Format_RGB32);
    const QRectF target(QPointF(0, 0), QSizeF(kSize));
    const map::Viewpoint view =
        state.range(0) == 0
            ? map::Viewpoint{}
            : map::Viewpoint{map::Viewpoint::Kind::World, 25, 0, map::Viewpoint::Fit::Outline};
    {
        QPainter p(&image); // the kept layers are made before timing starts
        renderer.paint(p, target, 0, view);
    }
    std::vector<double> frames;
    std::size_t frame = 1;
    for (auto _ : state) {
        const double start = cpuMs();
        QPainter p(&image);
        renderer.paint(p, target, ageOf(frame++), view);
        p.end();
        const double ms = cpuMs() - start;
        frames.push_back(ms);
        state.SetIterationTime(ms / 1e3);
        benchmark::DoNotOptimize(image.constBits());
    }
    report(state, frames);
}

// The whole-world map with the plate boundaries and their key over it. Argument 0: every age's
// lines worked out beforehand, as the background work leaves them for play; 1: each frame's age
// worked out in the frame, as before that work reaches it. BM_Frame/1 is the same map without
// them.
void BM_FrameWithBoundaries(benchmark::State& state) {
    static const drift::Model named = [] {
        drift::Model m = model();
        m.setId("matthews2016");
        return m;
    }();
    const std::shared_ptr<map::Boundaries> boundaries = map::Boundaries::forModel(named);
    if (!boundaries) {
        state.SkipWithError("no boundaries for the default model");
        return;
    }
    map::MapRenderer renderer;
    renderer.setModel(&model());
    renderer.setBoundaries(boundaries.get());
    QImage image(kSize, QImage::Format_RGB32);
    const QRectF target(QPointF(0, 0), QSizeF(kSize));
    const map::Viewpoint view{map::Viewpoint::Kind::World, 25, 0, map::Viewpoint::Fit::Outline};
    {
        QPainter p(&image);
        renderer.paint(p, target, 0, view);
    }
    const bool ready = state.range(0) == 0;
    if (ready)
        for (int age = 0; age <= 410; ++age)
            (void)boundaries->linesAt(age);
    std::vector<double> frames;
    std::size_t frame = 1;
    for (auto _ : state) {
        // Unworked ages: a fresh renderer's boundaries would not have them; an age not yet
        // asked is found by stepping a whole age each frame past the ones done.
        const double age = ready ? ageOf(frame) : double(frame % 410);
        ++frame;
        const double start = cpuMs();
        QPainter p(&image);
        renderer.paint(p, target, age, view);
        p.end();
        const double ms = cpuMs() - start;
        frames.push_back(ms);
        state.SetIterationTime(ms / 1e3);
        benchmark::DoNotOptimize(image.constBits());
    }
    report(state, frames);
}

BENCHMARK(BM_FrameBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
// The frame under the lettering at a new age every frame, on the pictures' map: 0, the desktop's
// renderer without the names (its sea, graticule and outline kept as pictures and laid on, the
// land drawn in two halves on two threads); 1, the plain core's renderer the browser edition
// calls (the sea, graticule and outline drawn anew each frame, one thread). Processor time, so
// that the desktop's second thread counts.
void BM_FrameUnderLettering(benchmark::State& state) {
    const bool core = state.range(0) == 1;
    map::MapRenderer desktop;
    desktop.setModel(&model());
    desktop.setLayers(map::MapRenderer::Graticule | map::MapRenderer::Coastlines);
    frame::Renderer plain;
    plain.setModel(&model());
    QImage image(kSize, QImage::Format_RGB32);
    const QRectF target(QPointF(0, 0), QSizeF(kSize));
    frame::Request request;
    request.width = kSize.width();
    request.height = kSize.height();
    std::vector<double> frames;
    std::size_t frame = 0;
    for (auto _ : state) {
        const double age = ageOf(frame++);
        const double start = cpuMs();
        if (core) {
            request.ageMa = age;
            plain.draw(request, reinterpret_cast<std::uint32_t*>(image.bits()),
                       image.bytesPerLine());
        } else {
            QPainter p(&image);
            desktop.paint(p, target, age, {});
        }
        const double ms = cpuMs() - start;
        frames.push_back(ms);
        state.SetIterationTime(ms / 1e3);
        benchmark::DoNotOptimize(image.constBits());
    }
    report(state, frames);
}
BENCHMARK(BM_FrameUnderLettering)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// Unworked ages first: the boundaries are kept for the program's run once loaded.
BENCHMARK(BM_FrameWithBoundaries)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// A second model's outline over the map, a new age every frame (the same model outlined, which
// costs as much as another): drawn by the scan converter as the program draws it on pixels,
// against the way it was drawn before, the outline of the land's union stroked by QPainter
// (QPainterPath::simplified of the renderer's land).
void BM_CompareOutline(benchmark::State& state) {
    const map::Viewpoint view{map::Viewpoint::Kind::Map, 25, 0};
    const QRectF target(QPointF(0, 0), QSizeF(kSize));
    map::CompareOutline outline;
    outline.setModel(&model());
    map::MapRenderer baseline;
    baseline.setModel(&model());
    QImage image(kSize, QImage::Format_RGB32);
    std::vector<double> frames;
    std::size_t frame = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        const double age = ageOf(frame++);
        const double start = cpuMs();
        {
            QPainter painter(&image);
            if (state.range(0) == 0) {
                const map::Viewport viewport(target, view);
                const map::MapRenderer::FrameGeometry geometry =
                    baseline.geometry(viewport, age, 1);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setClipPath(geometry.outline);
                QPen pen(QColor(20, 20, 60), std::max(1.0, 0.8 * viewport.scale()));
                pen.setJoinStyle(Qt::RoundJoin);
                painter.setPen(pen);
                painter.drawPath(geometry.land.simplified());
            } else {
                outline.paint(painter, target, age, view);
            }
        }
        const double ms = cpuMs() - start;
        frames.push_back(ms);
        state.SetIterationTime(ms / 1e3);
    }
    report(state, frames);
    state.SetLabel(state.range(0) == 0 ? "baseline: the union's outline stroked"
                                       : "scan converter");
}
BENCHMARK(BM_CompareOutline)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    model(); // read once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
