#include "MapRenderer.h"

#include "AgeCaption.h"
#include "Boundaries.h"
#include "CompareOutline.h"
#include "LatitudesLayer.h"
#include "PinLayer.h"
#include "TodayCoasts.h"
#include "Viewport.h"

#include "drift/palette.h"
#include "drift/qt/io.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace map {

using namespace drift;

namespace {

// Vector output is drawn as finely as on a screen of this many device pixels per pixel.
constexpr double kVectorDetail = 8;

QColor rgb(QRgb c) {
    return QColor::fromRgb(c);
}

} // namespace

// A thread kept for the renderer's life that runs one job at a time: starting a thread for each
// frame costs more than the half frame it would draw.
class MapRenderer::Worker {
public:
    Worker() : thread_([this] { loop(); }) {}
    ~Worker() {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void start(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            job_ = std::move(job);
        }
        wake_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !job_; });
    }

private:
    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return quit_ || job_; });
            if (quit_)
                return;
            lock.unlock();
            job_();
            lock.lock();
            job_ = nullptr;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void()> job_;
    bool quit_ = false;
    std::thread thread_; // last, started once the rest is made
};

MapRenderer::MapRenderer() {
    // The order drawn in. A new layer goes here: under the outline if it lies on the Earth,
    // else over the map.
    auto sea = std::make_unique<SeaLayer>();
    auto land = std::make_unique<LandLayer>();
    auto names = std::make_unique<NamesAdapter>();
    auto pins = std::make_unique<PinsLayer>();
    sea_ = sea.get();
    land_ = land.get();
    names_ = names.get();
    pins_ = pins.get();
    list_.push_back(std::move(sea));
    list_.push_back(std::move(land));
    auto today = std::make_unique<TodayCoastsLayer>();
    today_ = today.get();
    list_.push_back(std::move(today));
    list_.push_back(std::make_unique<OutlineLayer>());
    auto compare = std::make_unique<CompareLayer>();
    compare_ = compare.get();
    list_.push_back(std::move(compare));
    auto boundaries = std::make_unique<BoundaryLayer>();
    boundaries_ = boundaries.get();
    list_.push_back(std::move(boundaries));
    auto latitudes = std::make_unique<LatitudesLayer>();
    latitudes_ = latitudes.get();
    list_.push_back(std::move(latitudes));
    list_.push_back(std::move(names));
    list_.push_back(std::move(pins));
    auto ageCaption = std::make_unique<AgeCaptionLayer>();
    ageCaption_ = ageCaption.get();
    list_.push_back(std::move(ageCaption));
}

void MapRenderer::setTextScale(double factor) {
    if (!(factor > 0) || !std::isfinite(factor) || factor == textScale_)
        return;
    textScale_ = factor;
    // Lettered afresh at the new size.
    labeller_.forget();
}

MapRenderer::~MapRenderer() = default;

void MapRenderer::setCompare(CompareOutline* compare) {
    compare_->setOutline(compare);
}

void MapRenderer::setBoundaries(const Boundaries* boundaries) {
    boundaries_->setBoundaries(boundaries);
}

const Boundaries* MapRenderer::boundaries() const {
    return boundaries_->boundaries();
}

void MapRenderer::setModel(const Model* model) {
    if (model == model_)
        return;
    model_ = model;
    // What was made for the model before is kept with it, and what was kept for this one (if it
    // was the one before) comes back: the placed rings, the land and the names. The renderer and
    // its layers are told in the same order, so all keep the same two models.
    const ModelKey key = ModelKey::of(model);
    placed_.use(key);
    land_->useModel(key);
    names_->useModel(key);
    if (model && !placed_.now().reconstruction)
        placed_.now().reconstruction = std::make_unique<Reconstruction>(*model);
    today_->forget();
    pins_->forgetTracks();
    // The names are placed afresh, as on the model's first frame.
    labeller_.forget();
}

void MapRenderer::setLayers(int layers) {
    layers_ = layers & (AllLayers | TodayCoasts | Latitudes);
}

void ProjectedRings::reset(const Viewport* viewport, const drift::Reconstruction* placed) {
    viewport_ = viewport;
    placed_ = placed;
    const std::size_t count = placed ? placed->rings().size() : 0;
    if (kept_.size() < count)
        kept_.resize(count);
    for (Kept& k : kept_)
        k.made = false;
}

ProjectedRings::Pieces ProjectedRings::ring(std::size_t index) const {
    if (!viewport_ || !placed_ || index >= placed_->rings().size())
        return {};
    Kept& k = kept_[index];
    if (!k.made) {
        k.made = true;
        pieceEnds_.clear();
        viewport_->projectRing(placed_->rings()[index].vectors, projected_, pieceEnds_, buffer_);
        k.points.assign(projected_.cbegin(), projected_.cend());
        k.ends.assign(pieceEnds_.begin(), pieceEnds_.end());
    }
    return {k.points, k.ends};
}

qt::MapFrame MapRenderer::mapFrameFor(const QRectF& target, Viewpoint::Fit fit) {
    return Viewport::mapFrameFor(target, fit);
}

qt::Globe MapRenderer::globeFor(const QRectF& target, const Viewpoint& view) {
    return Viewport::globeFor(target, view);
}

FrameContext MapRenderer::contextFor(const Viewport& viewport, double ageMa,
                                     double deviceScale) const {
    FrameContext c(viewport);
    c.deviceScale = deviceScale;
    c.ageMa = ageMa;
    c.model = model_;
    c.placed = model_ ? placed_.now().reconstruction.get() : nullptr;
    c.projected = model_ ? &projected_ : nullptr;
    c.graticule = (layers_ & Graticule) != 0;
    c.coastlines = (layers_ & Coastlines) != 0;
    c.names = (layers_ & Names) != 0;
    c.todayCoasts = (layers_ & TodayCoasts) != 0;
    c.latitudes = (layers_ & Latitudes) != 0;
    c.textScale = textScale_;
    return c;
}

void MapRenderer::prepare(const FrameContext& c) {
    Placed& placed = placed_.now();
    if (model_ && (!placed.placed || placed.age != c.ageMa)) {
        placed.reconstruction->placeVectors(c.ageMa);
        placed.placed = true;
        placed.age = c.ageMa;
    }
    projected_.reset(&c.viewport, c.placed);
    for (const auto& layer : list_)
        layer->prepare(c);
}

void MapRenderer::placeLabels(const FrameContext& c) {
    lettering_.clear();
    // Each layer is a provider of its own requests; the labeller places them by class whatever
    // the order asked in (the pins' lettering first) and hands each its own placements.
    std::vector<std::vector<LabelRequest>> requests(list_.size());
    for (std::size_t i = 0; i < list_.size(); ++i)
        list_[i]->addLabels(c, requests[i]);

    labeller_.setScene({c.model, c.model ? drift::qt::idOf(*c.model) : QString(), c.ageMa, c.target,
                        c.view, c.deviceScale});
    labeller_.setVisibleMap(c.viewport);
    const std::vector<std::vector<LabelPlacement>> placed = labeller_.place(requests);
    for (std::size_t i = 0; i < list_.size(); ++i)
        list_[i]->acceptLabels(requests[i], placed[i], lettering_);
}

void MapRenderer::paintRows(const FrameContext& c, int half, int top, int bottom,
                            FrameClock* clock) {
    if (bottom <= top)
        return;
    const FramePart part{half, top, bottom, frame_.scanLine(top), frame_.bytesPerLine(), clock};
    // The rows' picture is kept with its paint engine from frame to frame: a new one for each
    // frame costs more than small layers take to draw.
    QImage& rows = rows_[half];
    if (rows.constBits() != frame_.constScanLine(top) || rows.height() != bottom - top ||
        rows.width() != frame_.width())
        rows = QImage(frame_.scanLine(top), frame_.width(), bottom - top, frame_.bytesPerLine(),
                      QImage::Format_RGB32);
    QPainter painter(&rows);
    painter.setRenderHint(QPainter::Antialiasing);
    const double ds = c.deviceScale;
    painter.setTransform(
        QTransform(ds, 0, 0, ds, -c.target.left() * ds, -c.target.top() * ds - double(top)));
    for (const auto& layer : list_) {
        if (layer->place() != map::Layer::Place::UnderOutline)
            continue;
        layer->paint(painter, c, part);
        part.mark(layer->name());
    }
}

void MapRenderer::paintRaster(QPainter& painter, const FrameContext& c, FrameClock& clock) {
    const QSize pixels(int(std::lround(c.target.width() * c.deviceScale)),
                       int(std::lround(c.target.height() * c.deviceScale)));
    if (frame_.size() != pixels)
        frame_ = QImage(pixels, QImage::Format_RGB32);
    // Both halves at once, on this thread and one other: they touch different rows.
    const int split = std::min(land_->splitRow(), frame_.height());
    if (!worker_)
        worker_ = std::make_unique<Worker>();
    worker_->start([&] { paintRows(c, 1, split, frame_.height(), nullptr); });
    // The layers' times are those of the upper half, on this thread.
    paintRows(c, 0, 0, split, &clock);
    worker_->wait();
    clock.mark("other half");
    frame_.setDevicePixelRatio(c.deviceScale);
    painter.drawImage(c.target.topLeft(), frame_);
    clock.mark("frame");
}

void MapRenderer::paint(QPainter& painter, const QRectF& target, double ageMa,
                        const Viewpoint& view) {
    if (target.isEmpty())
        return;
    const QTransform device = painter.deviceTransform();
    const bool raster =
        painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
        device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() > 0;
    QRectF rect = target;
    if (raster) {
        // Whole device pixels, so that the kept layers go onto the device pixel for pixel.
        const QRect pixels = device.mapRect(target).toAlignedRect();
        rect = device.inverted().mapRect(QRectF(pixels));
    }
    if (!model_) {
        painter.fillRect(rect, rgb(colour::kSurround));
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    FrameContext c = contextFor(Viewport(rect, view), ageMa, raster ? device.m11() : kVectorDetail);
    c.requested = target;
    c.raster = raster;
    FrameClock clock(timings_);
    QElapsedTimer frameClock;
    frameClock.start();
    prepare(c);
    clock.mark("placement");
    // One labelling step for the names and the pins, on this thread: the frame's halves do not
    // depend on it.
    placeLabels(c);
    clock.mark("labelling");
    if (raster) {
        paintRaster(painter, c, clock);
    } else {
        painter.fillRect(rect, rgb(colour::kSurround));
        for (const auto& layer : list_)
            if (layer->place() == map::Layer::Place::UnderOutline)
                layer->paint(painter, c, FramePart{});
    }
    for (const auto& layer : list_) {
        if (layer->place() != map::Layer::Place::OverMap)
            continue;
        layer->paint(painter, c, FramePart{});
        clock.mark(layer->name());
    }
    painter.restore();
    if (timings_)
        timings_->frames.push_back(double(frameClock.nsecsElapsed()) / 1e6);
}

MapRenderer::FrameGeometry MapRenderer::geometry(const QRectF& target, double ageMa,
                                                 const Viewpoint& view, double deviceScale) {
    return geometry(Viewport(target, view), ageMa, deviceScale);
}

MapRenderer::FrameGeometry MapRenderer::geometry(const Viewport& viewport, double ageMa,
                                                 double deviceScale) {
    FrameGeometry out;
    FrameContext c = contextFor(viewport, ageMa, deviceScale);
    out.graticule = c.viewport.graticule(style::kGraticuleStep);
    out.equator = c.viewport.equator(c.scale);
    out.outline = c.viewport.outline();
    if (!model_)
        return out;
    prepare(c);
    out.land = land_->land();
    out.landBands = land_->bands();
    out.bandRects = land_->bandRects();
    return out;
}

QStringList MapRenderer::letteredNames() const {
    if (!model_ || !(layers_ & Names))
        return {};
    return names_->lettered();
}

QStringList MapRenderer::namesInView() const {
    if (!model_ || !(layers_ & Names))
        return {};
    return names_->inView();
}

std::optional<QString> MapRenderer::landOwnerAt(QPointF at) const {
    if (!model_ || !(layers_ & Names))
        return std::nullopt;
    return names_->landOwnerAt(at);
}

QImage MapRenderer::image(QSize size, double devicePixelRatio, double ageMa,
                          const Viewpoint& view) {
    QImage out(size * devicePixelRatio, QImage::Format_RGB32);
    out.setDevicePixelRatio(devicePixelRatio);
    out.fill(rgb(colour::kSurround));
    QPainter painter(&out);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), ageMa, view);
    return out;
}

} // namespace map
