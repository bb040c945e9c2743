// The scan converter (raster/Raster.h) against QPainter::fillPath on the same land, side by side
// in one run: the land of the 200 Ma map (one path, winding fill) at the sizes the map is shown
// at, filled in one colour into an image of that many device pixels. For each size, QPainter
// antialiased, and ours on one thread and on two, the edges sorted into bands each time as a
// frame does; then ours with the coastline too (the land grown by the coast's width, in ink,
// under the land, one pass), against QPainter drawing the coast as the live map did before
// (four shifted hairline passes) and as the vector output does (a pen of twice the width under
// the land); ours with the coast grown from the land's outline as it is and, as the live map
// grows it, from the same outline with fewer points and the bays the coast closes left out. Time
// is wall time, CPU the timing
// thread's.
#include "map/MapRenderer.h"

#include "drift/coastlines.h"
#include "drift/model.h"
#include "drift/palette.h"
#include "drift/qt/io.h"
#include "raster/Raster.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kAge = 200;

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

struct Size {
    const char* name;
    int width, height;
    double ratio;
};
constexpr Size kSizes[] = {{"900x700", 900, 700, 1},
                           {"1920x1080", 1920, 1080, 1},
                           {"2560x1440", 2560, 1440, 1},
                           {"1280x800@2", 1280, 800, 2}};

// The land of one size, as the live map makes it (fitted to the outline), and its rings in
// device pixels.
struct Land {
    QPainterPath path; // in pixels
    std::vector<raster::Point> points;
    std::vector<std::size_t> ends;
    double scale = 1; // pixels per picture pixel
    std::size_t vertices = 0;
};

const Land& landOf(const Size& size) {
    static std::map<std::string, Land> kept;
    Land& land = kept[size.name];
    if (!land.path.isEmpty())
        return land;
    map::MapRenderer renderer;
    renderer.setModel(&model());
    const QRectF target(0, 0, size.width, size.height);
    map::Viewpoint view;
    view.fit = map::Viewpoint::Fit::Outline;
    land.path = renderer.geometry(target, kAge, view, size.ratio).land;
    land.scale = map::Viewport(target, view).scale();
    for (int i = 0; i < land.path.elementCount(); ++i) {
        const QPainterPath::Element e = land.path.elementAt(i);
        if (e.isMoveTo() && !land.points.empty())
            land.ends.push_back(land.points.size());
        land.points.push_back({e.x * size.ratio, e.y * size.ratio});
    }
    land.ends.push_back(land.points.size());
    land.vertices = land.points.size();
    return land;
}

QImage canvasOf(const Size& size) {
    QImage image(int(size.width * size.ratio), int(size.height * size.ratio), QImage::Format_RGB32);
    image.fill(QColor::fromRgb(drift::colour::kSea));
    return image;
}

void counters(benchmark::State& state, const Land& land) {
    state.counters["vertices"] = double(land.vertices);
}

void BM_QPainterFill(benchmark::State& state, Size size) {
    const Land& land = landOf(size);
    QImage image = canvasOf(size);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size.ratio, size.ratio);
        p.fillPath(land.path, QColor::fromRgb(drift::colour::kLand));
    }
    counters(state, land);
}

// How the coast is grown: from the land's own outline; from the same outline left with fewer
// points (within half a pixel), made each frame; or, as the live map does, with the bays that
// the coast's band closes left out as well.
enum class Coast { None, Full, Simplified, BaysClosed };

void drawOurs(benchmark::State& state, const Size& size, int threads, Coast coast) {
    const Land& land = landOf(size);
    QImage image = canvasOf(size);
    raster::Scene scene;
    raster::Rasterizer converter(threads);
    const raster::Rings rings{land.points, land.ends};
    const raster::Canvas canvas{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                                image.height(), image.bytesPerLine(), 0};
    std::vector<raster::Point> points;
    std::vector<std::size_t> ends;
    std::size_t coastEdges = 0;
    for (auto _ : state) {
        scene.reset(image.width(), image.height());
        const raster::Paint ink = raster::Paint::solid(0xff000000u | drift::colour::kInk);
        const double width = 0.8 * land.scale * size.ratio;
        if (coast == Coast::Full)
            scene.fillGrown(rings, width, ink);
        if (coast == Coast::Simplified || coast == Coast::BaysClosed) {
            raster::simplify(rings, 0.5, points, ends, coast == Coast::BaysClosed ? width : 0);
            scene.fillGrown({points, ends}, width, ink);
        }
        coastEdges = scene.edgeCount();
        scene.fill(rings, raster::FillRule::NonZero,
                   raster::Paint::solid(0xff000000u | drift::colour::kLand));
        converter.draw(scene, canvas);
    }
    counters(state, land);
    state.counters["edges"] = double(scene.edgeCount());
    state.counters["coast_edges"] = double(coastEdges);
}

void BM_OursFill(benchmark::State& state, Size size, int threads) {
    drawOurs(state, size, threads, Coast::None);
}

void BM_OursLandAndCoast(benchmark::State& state, Size size, int threads, Coast coast) {
    drawOurs(state, size, threads, coast);
}

// The live map before: the land filled and its coast four cosmetic hairlines, shifted.
void BM_QPainterLandAndHairlineCoast(benchmark::State& state, Size size) {
    const Land& land = landOf(size);
    QImage image = canvasOf(size);
    const double visible = 0.8 * land.scale * size.ratio;
    const double shift = std::clamp(visible - 0.5, 0.0, 1.2) / size.ratio;
    QPen pen(QColor::fromRgb(drift::colour::kInk), 0);
    pen.setCosmetic(true);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size.ratio, size.ratio);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (const QPointF d :
             {QPointF(shift, 0), QPointF(-shift, 0), QPointF(0, shift), QPointF(0, -shift)}) {
            p.translate(d);
            p.drawPath(land.path);
            p.translate(-d);
        }
        p.fillPath(land.path, QColor::fromRgb(drift::colour::kLand));
    }
    counters(state, land);
}

// The vector output's way: a pen twice the coast's width under the land.
void BM_QPainterLandAndWidePenCoast(benchmark::State& state, Size size) {
    const Land& land = landOf(size);
    QImage image = canvasOf(size);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size.ratio, size.ratio);
        p.strokePath(land.path, QPen(QColor::fromRgb(drift::colour::kInk), 2 * 0.8 * land.scale,
                                     Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(land.path, QColor::fromRgb(drift::colour::kLand));
    }
    counters(state, land);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const Size& size : kSizes) {
        const std::string n = size.name;
        benchmark::RegisterBenchmark(("Fill/" + n + "/qpainter").c_str(), BM_QPainterFill, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Fill/" + n + "/ours_1_thread").c_str(), BM_OursFill, size, 1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Fill/" + n + "/ours_2_threads").c_str(), BM_OursFill, size,
                                     2)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("LandAndCoast/" + n + "/qpainter_hairlines").c_str(),
                                     BM_QPainterLandAndHairlineCoast, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LandAndCoast/" + n + "/qpainter_wide_pen").c_str(),
                                     BM_QPainterLandAndWidePenCoast, size)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("LandAndCoast/" + n + "/ours_1_thread").c_str(),
                                     BM_OursLandAndCoast, size, 1, Coast::Full)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LandAndCoast/" + n + "/ours_simplified_1_thread").c_str(),
                                     BM_OursLandAndCoast, size, 1, Coast::Simplified)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LandAndCoast/" + n + "/ours_bays_closed_1_thread").c_str(),
                                     BM_OursLandAndCoast, size, 1, Coast::BaysClosed)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LandAndCoast/" + n + "/ours_2_threads").c_str(),
                                     BM_OursLandAndCoast, size, 2, Coast::BaysClosed)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
