// The explorer playing in its real window, as a user sees it: the window opened at a size, the
// age played for a few seconds, and the frames that reach the screen counted. Each size is run
// with the live map as it is and with the drawing routine it replaced (baseline_renderer.*),
// side by side in one process. Then, at each size, the live map as the user changes something
// other than the age, one change as soon as the last one's frame has reached the screen: the
// model switched back and forth, the centre dragged along, the window resized a little each
// time. Run it under a real X server (Xvfb) to count what reaches it; QT_SCALE_FACTOR=2 gives a
// device-pixel ratio of 2.
#include "baseline_renderer.h"

#include "drift/qt/catalogue.h"
#include "explorer/ExplorerWindow.h"
#include "explorer/MapView.h"
#include "map/MapRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr double kPlaySeconds = 4;

// Counts the map's frames and the window's paint passes, and with the baseline in use draws
// the map with it in place of the view's own drawing.
class FrameCounter final : public QObject {
public:
    FrameCounter(explorer::ExplorerWindow& window, bool useBaseline)
        : window_(window), map_(*window.mapView()) {
        if (useBaseline) {
            baseline_ = std::make_unique<baseline::MapRenderer>();
            baseline_->setModel(map_.renderer().model());
        }
        map_.installEventFilter(this);
        window_.installEventFilter(this);
        clock_.start();
    }

    std::vector<double> frameEnds;  // ms, when each map frame was drawn
    std::vector<double> paintTimes; // ms spent drawing the map with the baseline, by frame
    std::vector<double> passTimes;  // ms of the window's whole paint and flush, by frame

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &map_ && event->type() == QEvent::Paint) {
            mapPainted_ = true;
            if (!baseline_)
                return false;
            QElapsedTimer t;
            t.start();
            // The baseline fitted the pictures' whole 309 x 250 shape to the view; it is given
            // the rectangle in which that shape holds a map as large as the view's, so that
            // both draw the same map.
            const map::Viewpoint view = map_.viewpoint();
            QRectF target(map_.rect());
            if (view.kind == map::Viewpoint::Kind::Map) {
                const drift::MapFrame unit;
                const drift::MapFrame frame = map::MapRenderer::mapFrameFor(target, view.fit);
                const double k = frame.halfHeight / unit.halfHeight;
                target =
                    QRectF(frame.centreX - unit.centreX * k, frame.equatorY - unit.equatorY * k,
                           drift::MapFrame::kWidth * k, drift::MapFrame::kHeight * k);
            }
            QPainter painter(&map_);
            baseline_->paint(painter, target, map_.age(), view);
            paintTimes.push_back(double(t.nsecsElapsed()) / 1e6);
            return true;
        }
        if (watched == &window_ && event->type() == QEvent::UpdateRequest) {
            // The pass paints and flushes the window; its end is timed by a queued call.
            const double start = double(clock_.nsecsElapsed()) / 1e6;
            mapPainted_ = false;
            QMetaObject::invokeMethod(
                this,
                [this, start] {
                    if (!mapPainted_)
                        return;
                    const double end = double(clock_.nsecsElapsed()) / 1e6;
                    passTimes.push_back(end - start);
                    frameEnds.push_back(end);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explorer::ExplorerWindow& window_;
    explorer::MapView& map_;
    std::unique_ptr<baseline::MapRenderer> baseline_;
    QElapsedTimer clock_;
    bool mapPainted_ = false;
};

// Processor time of the whole process so far, all threads, in milliseconds.
double processorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// Settles the window's first frames, then counts the frames that reach the screen for
// kPlaySeconds while `step` runs in a loop (each call a change, or the event loop's turn), and
// sets the benchmark's counters from them. Returns the number of steps taken.
template <typename Step>
int countFrames(benchmark::State& state, explorer::ExplorerWindow& window, bool useBaseline,
                Step step) {
    // Settle the first frames (fonts, kept layers) before counting.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    FrameCounter counter(window, useBaseline);
    map::FrameTimings t;
    window.mapView()->setFrameTimings(&t);
    QElapsedTimer played;
    played.start();
    const double cpuFrom = processorMs();
    int steps = 0;
    while (played.elapsed() < kPlaySeconds * 1000)
        step(++steps, counter.frameEnds);
    window.mapView()->setFrameTimings(nullptr);
    const double seconds = double(played.nsecsElapsed()) / 1e9;
    const double cpu = processorMs() - cpuFrom;
    QCoreApplication::processEvents();
    std::vector<double> gaps;
    for (std::size_t i = 1; i < counter.frameEnds.size(); ++i)
        gaps.push_back(counter.frameEnds[i] - counter.frameEnds[i - 1]);
    state.SetIterationTime(seconds);
    state.counters["fps"] = double(counter.frameEnds.size()) / seconds;
    // Processor time a frame costs, all threads: what a busy machine does not hide.
    state.counters["cpu_per_frame_ms"] =
        cpu / double(std::max<std::size_t>(1, counter.frameEnds.size()));
    state.counters["gap_median_ms"] = percentile(gaps, 0.5);
    state.counters["gap_p95_ms"] = percentile(gaps, 0.95);
    const std::vector<double>& mapTimes = useBaseline ? counter.paintTimes : t.frames;
    state.counters["map_median_ms"] = percentile(mapTimes, 0.5);
    state.counters["map_p95_ms"] = percentile(mapTimes, 0.95);
    state.counters["pass_median_ms"] = percentile(counter.passTimes, 0.5);
    if (!useBaseline && !t.frames.empty()) {
        // The mean time of each layer's drawing a frame.
        for (const auto& [name, ms] : t.layers)
            state.counters[std::string("layer_") + name + "_ms"] = ms / double(t.frames.size());
    }
    return steps;
}

void playInWindow(benchmark::State& state, int width, int height, bool useBaseline) {
    for (auto _ : state) {
        explorer::ExplorerWindow window;
        window.resize(width, height);
        window.show();
        window.playback().setAge(400);
        window.playback().setDirection(explorer::Playback::Direction::Forwards);
        bool playing = false;
        countFrames(state, window, useBaseline, [&](int, const std::vector<double>&) {
            if (!playing) {
                window.playback().play();
                playing = true;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        });
        window.playback().pause();
        const QSize view = window.mapView()->size();
        state.counters["view_w"] = view.width();
        state.counters["view_h"] = view.height();
        state.counters["dpr"] = window.devicePixelRatio();
    }
}

enum class Change { Model, Centre, Size };

const char* nameOf(Change change) {
    switch (change) {
    case Change::Model:
        return "SwitchModel";
    case Change::Centre:
        return "DragCentre";
    case Change::Size:
        return "Resize";
    }
    return "";
}

void changeInWindow(benchmark::State& state, int width, int height, Change change) {
    const std::span<const drift::ModelInfo> models = drift::Catalogue::models();
    for (auto _ : state) {
        explorer::ExplorerWindow window;
        window.resize(width, height);
        window.show();
        window.playback().setAge(200);
        // Both models loaded and drawn once before counting.
        if (change == Change::Model && models.size() > 1) {
            window.setModel(models[1]);
            QCoreApplication::processEvents();
            window.setModel(models[0]);
        }
        const int steps =
            countFrames(state, window, false, [&](int step, const std::vector<double>& frameEnds) {
                switch (change) {
                case Change::Model:
                    window.setModel(
                        models[std::size_t(step) % std::min<std::size_t>(2, models.size())]);
                    break;
                case Change::Centre: {
                    // Dragged eastwards a few degrees a frame, round the world.
                    QSpinBox* centre = window.centreBox();
                    const int next = centre->value() + 3;
                    centre->setValue(next > centre->maximum() ? centre->minimum() : next);
                    break;
                }
                case Change::Size:
                    window.resize(width - (step % 2) * 16, height - (step % 2) * 12);
                    break;
                }
                // The next change once this one's frame has reached the screen (or a while).
                const std::size_t frames = frameEnds.size();
                QElapsedTimer wait;
                wait.start();
                while (frameEnds.size() == frames && wait.elapsed() < 250)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            });
        state.counters["changes"] = steps;
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QSize sizes[] = {{900, 700}, {1280, 800}, {1920, 1080}, {2560, 1440}};
    const std::string scale = std::getenv("QT_SCALE_FACTOR") ? std::getenv("QT_SCALE_FACTOR") : "1";
    for (const QSize size : sizes) {
        for (const bool useBaseline : {true, false}) {
            const std::string name = std::string("PlayInWindow/") + std::to_string(size.width()) +
                                     "x" + std::to_string(size.height()) + "@" + scale +
                                     (useBaseline ? "/baseline" : "/layers");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [=](benchmark::State& state) {
                                             playInWindow(state, size.width(), size.height(),
                                                          useBaseline);
                                         })
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const QSize size : sizes)
        for (const Change change : {Change::Model, Change::Centre, Change::Size}) {
            const std::string name = std::string(nameOf(change)) + "/" +
                                     std::to_string(size.width()) + "x" +
                                     std::to_string(size.height()) + "@" + scale;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [=](benchmark::State& state) {
                                             changeInWindow(state, size.width(), size.height(),
                                                            change);
                                         })
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
