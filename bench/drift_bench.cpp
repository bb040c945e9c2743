// The explorer redraws every coastline at a new age each frame. Reconstructing them (one matrix
// per plate, one multiply per vertex) must cost little next to projecting them: compare
// projecting the present-day coastlines with the pictures' cut Hammer frame against doing the
// same after placing them at an age.

#include "drift/geometry.h"
#include "drift/model.h"
#include "drift/projection.h"
#include "drift/qt/catalogue.h"
#include "drift/qt/io.h"
#include "drift/qt/projection.h"
#include "drift/reconstruction.h"

#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

namespace {

using namespace drift;

// The land of one ring on the map, as the explorer's map view fills it.
void project(const qt::MapFrame& frame, std::span<const GeoPoint> ring,
             std::vector<QPainterPath>& out) {
    QPainterPath path;
    for (const Ring& piece : splitRingForFill(ring))
        path.addPath(qt::projectPiece(frame, piece, true));
    out.push_back(std::move(path));
}

void BM_ProjectPresentDay(benchmark::State& state) {
    const Model& model = Model::builtIn();
    const qt::MapFrame frame;
    std::vector<QPainterPath> paths;
    for (auto _ : state) {
        paths.clear();
        for (const Model::RingEntry& r : model.rings()) {
            const Feature& f = model.features()[size_t(r.feature)];
            project(frame, f.polygons[size_t(r.polygon)].rings[size_t(r.ring)], paths);
        }
        benchmark::DoNotOptimize(paths.data());
    }
    state.counters["rings"] = double(model.rings().size());
}
BENCHMARK(BM_ProjectPresentDay)->Unit(benchmark::kMillisecond);

void BM_ReconstructAndProject(benchmark::State& state) {
    const Model& model = Model::builtIn();
    const qt::MapFrame frame;
    Reconstruction rec(model);
    std::vector<QPainterPath> paths;
    // A different age every time, as while the age slider moves.
    double step = 0;
    for (auto _ : state) {
        step = step == 0 ? 0.5 : 0;
        rec.place(double(state.range(0)) + step);
        paths.clear();
        for (const Reconstruction::PlacedRing& r : rec.rings())
            project(frame, r.points, paths);
        benchmark::DoNotOptimize(paths.data());
    }
    state.counters["rings"] = double(rec.rings().size());
}
BENCHMARK(BM_ReconstructAndProject)
    ->Arg(0)
    ->Arg(100)
    ->Arg(250)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

// The reconstruction alone, to see its share.
void BM_Reconstruct(benchmark::State& state) {
    Reconstruction rec(Model::builtIn());
    double step = 0;
    for (auto _ : state) {
        step = step == 0 ? 0.5 : 0;
        rec.place(double(state.range(0)) + step);
        benchmark::DoNotOptimize(rec.rings().data());
    }
}
BENCHMARK(BM_Reconstruct)->Arg(0)->Arg(250)->Unit(benchmark::kMillisecond);

// Loading a model the first time it is chosen: its packed bytes read from the program's
// resources and unpacked, with what every frame needs worked out. Argument: the catalogue's row.
void BM_LoadModel(benchmark::State& state) {
    const ModelInfo& info = Catalogue::models()[std::size_t(state.range(0))];
    state.SetLabel(info.id.toStdString());
    for (auto _ : state) {
        const Model model = qt::unpackModel(Catalogue::packed(info));
        benchmark::DoNotOptimize(model.vertexCount());
    }
    state.counters["packed bytes"] = double(Catalogue::packed(info).size());
}
BENCHMARK(BM_LoadModel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Switching to a model already loaded: looking it up and placing its coastlines, from fresh
// buffers, at an age inside its span; what a frame after the switch costs beyond projecting.
void BM_SwitchToLoadedModel(benchmark::State& state) {
    const ModelInfo& info = Catalogue::models()[std::size_t(state.range(0))];
    state.SetLabel(info.id.toStdString());
    Catalogue::model(info);
    for (auto _ : state) {
        Reconstruction rec(*Catalogue::model(info.id));
        rec.place(info.span * 0.6);
        benchmark::DoNotOptimize(rec.rings().data());
    }
}
BENCHMARK(BM_SwitchToLoadedModel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
