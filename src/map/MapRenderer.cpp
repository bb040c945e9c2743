#include "MapRenderer.h"

#include "Hammer.h"
#include "PinLayer.h"
#include "Viewport.h"

#include "drift/geometry.h"
#include "drift/palette.h"
#include "drift/reconstruction.h"

#include <QElapsedTimer>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>

namespace map {

using namespace drift;

struct MapRenderer::PinFrame {
    std::optional<PinLettering> lettering;
    std::vector<LabelRequest> requests; // the names' and the pins'
    std::vector<LabelPlacement> placed;
};

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Line widths and spacings in picture pixels, as in the pictures.
constexpr double kOutlineWidth = 1.1;
constexpr double kCoastWidth = 0.8;
constexpr double kGraticuleWidth = 0.75;
constexpr int kGraticuleStep = 30;
// On the globe, lettering keeps clear of the rim by this share of the radius.
constexpr double kRimMargin = 0.03;
// Frames no further apart than this in age are steps of play: names keep their places between
// them while they can.
constexpr double kPlayStep = 5;
// Islands and lakes smaller than this, in square picture pixels, are left out, as in the
// pictures.
constexpr double kMinLandArea = 0.6;
constexpr double kMinLakeArea = 15;
// Vertices closer together than this, in device pixels, are drawn as one.
constexpr double kTolerance = 0.4;
// Vector output is drawn as finely as on a screen of this many device pixels per pixel.
constexpr double kVectorDetail = 8;
// Height of the bands the land is filled in, in device pixels.
constexpr double kBandHeight = 32;

QColor rgb(QRgb c) {
    return QColor::fromRgb(c);
}

double signedArea(std::span<const QPointF> ring) {
    double a = 0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        a += ring[j].x() * ring[i].y() - ring[i].x() * ring[j].y();
    return a / 2;
}

// The part of a closed ring between two heights, as one closed ring (Sutherland-Hodgman against
// each edge of the strip in turn): where the ring leaves the strip, it runs along the edge, which
// adds nothing to a fill within the strip.
void clipToStrip(std::span<const QPointF> ring, double top, double bottom, QPolygonF& out,
                 QPolygonF& buffer) {
    const auto clip = [](std::span<const QPointF> in, QPolygonF& to, double y, bool keepBelow) {
        to.clear();
        const std::size_t n = in.size();
        if (n == 0)
            return;
        const auto inside = [&](const QPointF& p) { return keepBelow ? p.y() >= y : p.y() <= y; };
        QPointF prev = in[n - 1];
        bool prevIn = inside(prev);
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF cur = in[i];
            const bool curIn = inside(cur);
            if (curIn != prevIn) {
                const double t = (y - prev.y()) / (cur.y() - prev.y());
                to.push_back({prev.x() + t * (cur.x() - prev.x()), y});
            }
            if (curIn)
                to.push_back(cur);
            prev = cur;
            prevIn = curIn;
        }
    };
    clip(ring, buffer, top, true);
    clip(std::span<const QPointF>(buffer.constData(), std::size_t(buffer.size())), out, bottom,
         false);
}

// Whether the edge a-b of a turned ring crosses the map's antimeridian, its arched edge.
bool crossesSeam(Vec3 a, Vec3 b) {
    if ((a.y >= 0) == (b.y >= 0))
        return false;
    const double t = a.y / (a.y - b.y);
    return a.x + t * (b.x - a.x) < 0;
}

} // namespace

using hammer::projectTurned;
using hammer::Turned;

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

MapRenderer::MapRenderer() = default;
MapRenderer::~MapRenderer() = default;

void MapRenderer::setPins(std::vector<places::Pin> pins, PinOptions options) {
    pins_ = std::move(pins);
    pinOptions_ = std::move(options);
}

void MapRenderer::setModel(const Model* model) {
    if (model == model_)
        return;
    model_ = model;
    haveLand_ = false;
    if (model)
        reconstruction_.emplace(*model);
    else
        reconstruction_.reset();
}

void MapRenderer::setLayers(int layers) {
    layers_ = layers & AllLayers;
}

MapFrame MapRenderer::mapFrameFor(const QRectF& target, Viewpoint::Fit fit) {
    if (fit == Viewpoint::Fit::Outline) {
        // The outline as large as fits, with room for its ink.
        const double margin = std::max(1.0, std::min(target.width(), target.height()) / 200);
        return MapFrame::fitted(target.adjusted(margin, margin, -margin, -margin));
    }
    const double k =
        std::min(target.width() / MapFrame::kWidth, target.height() / MapFrame::kHeight);
    const QPointF origin(target.center().x() - k * MapFrame::kWidth / 2,
                         target.center().y() - k * MapFrame::kHeight / 2);
    MapFrame frame = MapFrame().scaled(k);
    frame.centreX += origin.x();
    frame.equatorY += origin.y();
    return frame;
}

Globe MapRenderer::globeFor(const QRectF& target, const Viewpoint& view) {
    // Room for the outline's ink about the disc.
    const double margin = std::max(1.0, std::min(target.width(), target.height()) / 200);
    return Globe::fitted({view.centreLon, view.centreLat},
                         target.adjusted(margin, margin, -margin, -margin));
}

MapRenderer::Geometry MapRenderer::geometryFor(const QRectF& target, const Viewpoint& view) const {
    const Viewport viewport(target, view);
    Geometry g;
    g.target = target;
    g.view = view;
    g.frame = viewport.frame();
    g.globe = viewport.globe();
    g.scale = viewport.scale();
    return g;
}

QPainterPath MapRenderer::outlinePath(const Geometry& g) const {
    return Viewport(g.target, g.view).outline();
}

QPainterPath MapRenderer::graticulePath(const Geometry& g) const {
    // The Equator is drawn on its own, solid.
    return Viewport(g.target, g.view).graticule(kGraticuleStep);
}

QPainterPath MapRenderer::equatorPath(const Geometry& g) const {
    QPainterPath area;
    if (g.view.kind == Viewpoint::Kind::Map) {
        // One picture pixel row, so that the line stays solid as in the pictures.
        area.addRect(g.frame.leftEdge(), g.frame.equatorY - g.scale / 2,
                     g.frame.rightEdge() - g.frame.leftEdge(), g.scale);
        return area;
    }
    std::vector<GeoPoint> equator;
    for (int lon = -180; lon <= 180; ++lon)
        equator.push_back({double(lon), 0});
    const QPainterPath line = g.globe.polyline(equator);
    QPainterPathStroker stroker;
    stroker.setWidth(g.scale);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(line);
}

void MapRenderer::ensureStatic(const Geometry& g, double deviceScale) {
    const StaticKey key{g.target,
                        g.view.kind,
                        g.view.kind == Viewpoint::Kind::Globe ? g.view.centreLon : 0,
                        g.view.kind == Viewpoint::Kind::Globe ? g.view.centreLat : 0,
                        deviceScale,
                        layers_};
    if (haveStatic_ && key == staticKey_)
        return;
    haveStatic_ = true;
    staticKey_ = key;
    ++staticBuilds_;

    const QSize pixels(int(std::lround(g.target.width() * deviceScale)),
                       int(std::lround(g.target.height() * deviceScale)));
    const QPainterPath outline = outlinePath(g);
    const QPainterPath graticule = (layers_ & Graticule) ? graticulePath(g) : QPainterPath();
    const QPainterPath equator = (layers_ & Graticule) ? equatorPath(g) : QPainterPath();
    const auto layer = [&](QImage::Format format, QColor fill) {
        QImage image(pixels, format);
        image.setDevicePixelRatio(deviceScale);
        image.fill(fill);
        return image;
    };
    const auto begin = [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-g.target.topLeft());
    };

    seaLayer_ = layer(QImage::Format_RGB32, rgb(colour::kSurround));
    {
        QPainter p(&seaLayer_);
        begin(p);
        p.fillPath(outline, rgb(colour::kSea));
        p.setClipPath(outline);
        p.strokePath(graticule, QPen(rgb(colour::kGrid), kGraticuleWidth * g.scale));
        p.fillPath(equator, rgb(colour::kGrid));
    }
    landLayer_ = layer(QImage::Format_RGB32, rgb(colour::kLand));
    {
        // Over the land the graticule is faint and the Equator stays solid.
        QPainter p(&landLayer_);
        begin(p);
        p.strokePath(graticule, QPen(rgb(colour::kLandEdge), kGraticuleWidth * g.scale));
        p.fillPath(equator, rgb(colour::kGrid));
    }
    landBrush_ = QBrush(landLayer_);
    overlay_ = layer(QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    {
        QPainter p(&overlay_);
        begin(p);
        QPainterPath surround;
        surround.setFillRule(Qt::OddEvenFill);
        surround.addRect(g.target.adjusted(-1, -1, 1, 1));
        surround.addPath(outline);
        p.fillPath(surround, rgb(colour::kSurround));
        p.strokePath(outline, QPen(rgb(colour::kInk), kOutlineWidth * g.scale));
    }
    // Laid over the frame pixel for pixel.
    overlay_.setDevicePixelRatio(1);

    if (layers_ & Names)
        names_.letter(g.scale);
}

void MapRenderer::placeVectors(double ageMa) {
    reconstruction_->placeVectors(ageMa);
    names_.clear();
    if (layers_ & Names)
        names_.place(*model_, reconstruction_->rotations(), ageMa);
}

void MapRenderer::appendRing(std::span<const QPointF> ring, bool exterior, double tolerance) {
    // Points closer than the tolerance to the last one kept add nothing that shows.
    const qsizetype first = landPoints_.size();
    const double tol2 = tolerance * tolerance;
    // Exteriors one way round and lakes the other, as the land is filled and stroked.
    const bool reverse = (signedArea(ring) > 0) != exterior;
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const QPointF& p = ring[reverse ? n - 1 - k : k];
        if (landPoints_.size() > first) {
            const QPointF d = p - landPoints_.back();
            if (d.x() * d.x() + d.y() * d.y() < tol2)
                continue;
        }
        landPoints_.push_back(p);
    }
    const qsizetype count = landPoints_.size() - first;
    if (count < 3) {
        landPoints_.resize(first);
        return;
    }
    double top = landPoints_[first].y(), bottom = top;
    for (qsizetype k = first + 1; k < landPoints_.size(); ++k) {
        top = std::min(top, landPoints_[k].y());
        bottom = std::max(bottom, landPoints_[k].y());
    }
    landRings_.push_back({first, count, top, bottom});
}

// One ring of the model, drawn as `pieces` (each piece ends at the matching entry of `ends`).
// Islands too small to show are left out with their lakes, and small lakes are left filled.
void MapRenderer::keepRing(const QPolygonF& pieces, std::span<const qsizetype> ends, bool exterior,
                           double minLand, double minLake, bool& keepLakes, double tolerance) {
    const auto piece = [&](qsizetype from, qsizetype end) {
        return std::span<const QPointF>(pieces.constData() + from, std::size_t(end - from));
    };
    double area = 0;
    qsizetype from = 0;
    for (const qsizetype end : ends) {
        area += std::abs(signedArea(piece(from, end)));
        from = end;
    }
    if (exterior)
        keepLakes = area >= minLand;
    if (area < (exterior ? minLand : minLake))
        return;
    from = 0;
    for (const qsizetype end : ends) {
        appendRing(piece(from, end), exterior, tolerance);
        from = end;
    }
}

void MapRenderer::buildLand(const Geometry& g) {
    const double minLand = kMinLandArea * g.scale * g.scale;
    const double minLake = kMinLakeArea * g.scale * g.scale;
    const double tolerance = kTolerance / g.deviceScale;
    bool keepLakes = false;
    for (const Reconstruction::PlacedRing& placed : reconstruction_->rings()) {
        const bool exterior = placed.ring == 0;
        if (!exterior && !keepLakes)
            continue;
        const std::span<const Vec3> ring = placed.vectors;
        pieceEnds_.clear();
        if (g.view.kind == Viewpoint::Kind::Map)
            projectMapRing(g, ring);
        else
            projectGlobeRing(g, ring);
        if (pieceEnds_.empty()) {
            // Nothing to draw (out of sight, or too few points): its lakes go with it.
            keepLakes = keepLakes && !exterior;
            continue;
        }
        keepRing(projected_, pieceEnds_, exterior, minLand, minLake, keepLakes, tolerance);
    }
}

void MapRenderer::projectMapRing(const Geometry& g, std::span<const Vec3> v) {
    const std::size_t n = v.size();
    if (n < 3)
        return;
    const Turned turn(g.view.centreLon);
    bool seam = false;
    Vec3 prev = turn(v[n - 1]);
    for (std::size_t i = 0; i < n && !seam; ++i) {
        const Vec3 cur = turn(v[i]);
        seam = crossesSeam(prev, cur);
        prev = cur;
    }
    if (!seam) {
        projected_.resize(qsizetype(n));
        for (std::size_t i = 0; i < n; ++i)
            projected_[qsizetype(i)] = projectTurned(g.frame, turn(v[i]));
        pieceEnds_.push_back(projected_.size());
        return;
    }
    // Cut where it crosses the arched edge; few rings do, so the general way serves.
    geoBuffer_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 t = turn(v[i]);
        geoBuffer_[i] = {std::atan2(t.y, t.x) / kDeg,
                         std::atan2(t.z, std::sqrt(t.x * t.x + t.y * t.y)) / kDeg};
    }
    projected_.clear();
    for (const Ring& piece : splitRingForFill(geoBuffer_))
        appendPolygons(projectPiece(g.frame, piece, true));
}

void MapRenderer::projectGlobeRing(const Geometry& g, std::span<const Vec3> v) {
    projected_.clear();
    appendPolygons(g.globe.fillPath(v));
}

void MapRenderer::appendPolygons(const QPainterPath& path) {
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        projected_ += polygon;
        pieceEnds_.push_back(projected_.size());
    }
}

void MapRenderer::placeLabels(const Geometry& g, double ageMa) {
    lettering_.clear();
    std::vector<LabelRequest> requests;
    if (layers_ & Names)
        names_.addRequests(g.target, land_, requests);

    auto frame = std::make_shared<PinFrame>();
    if (!pins_.empty() && model_) {
        frame->lettering.emplace(g.target, g.view, ageMa, *model_, pins_, pinOptions_);
        frame->lettering->addRequests(requests);
    }

    if (std::abs(ageMa - labelAge_) > kPlayStep || g.target != labelTarget_ ||
        g.view.kind != labelKind_)
        labeller_.forget();
    labelAge_ = ageMa;
    labelTarget_ = g.target;
    labelKind_ = g.view.kind;
    const Viewport viewport(g.target, g.view);
    if (viewport.isGlobe()) {
        const double r = viewport.globe().radius();
        labeller_.setVisibleDisc(viewport.globe().middle(), r - std::max(2.0, kRimMargin * r));
    } else {
        labeller_.setVisibleArea(viewport.outline());
    }
    frame->placed = labeller_.place(requests);
    names_.accept(requests, frame->placed, lettering_);
    frame->requests = std::move(requests);
    pinFrame_ = std::move(frame);
}

void MapRenderer::paintPins(QPainter& painter) {
    if (!pinFrame_ || !pinFrame_->lettering)
        return;
    pinFrame_->lettering->paint(painter, pinFrame_->requests, pinFrame_->placed, &lettering_);
}

void MapRenderer::ensureLand(const Geometry& g, double ageMa) {
    if (haveLand_ && ageMa == landAge_ && g.view == landView_ && g.target == landTarget_ &&
        layers_ == landLayers_ && g.deviceScale == landDeviceScale_)
        return;
    haveLand_ = true;
    landAge_ = ageMa;
    landView_ = g.view;
    landTarget_ = g.target;
    landLayers_ = layers_;
    landDeviceScale_ = g.deviceScale;
    ++landBuilds_;
    landPoints_.clear();
    landRings_.clear();
    placeVectors(ageMa);
    buildLand(g);
    makeLandPaths(g);
    names_.project(Viewport(g.target, g.view));
}

void MapRenderer::makeLandPaths(const Geometry& g) {
    const auto addRing = [&](QPainterPath& path, const RingRange& ring) {
        path.moveTo(landPoints_[ring.first]);
        for (qsizetype k = 1; k < ring.count; ++k)
            path.lineTo(landPoints_[ring.first + k]);
        path.closeSubpath();
    };
    land_.clear();
    land_.setFillRule(Qt::WindingFill);
    for (const RingRange& ring : landRings_)
        addRing(land_, ring);

    const double bandHeight = kBandHeight / g.deviceScale;
    const std::size_t count =
        std::max<std::size_t>(1, std::size_t(std::ceil(g.target.height() / bandHeight)));
    bands_.resize(count);
    bandRects_.resize(count);
    for (std::size_t b = 0; b < count; ++b) {
        bands_[b].clear();
        bands_[b].setFillRule(Qt::WindingFill);
        bandRects_[b] = QRectF(g.target.left(), g.target.top() + double(b) * bandHeight,
                               g.target.width(), bandHeight);
    }
    // Each band gets only the part of each ring within it, so that the rasteriser goes over
    // every edge once however many bands a ring spans.
    for (const RingRange& ring : landRings_) {
        const double from = std::floor((ring.top - g.target.top()) / bandHeight);
        const double to = std::floor((ring.bottom - g.target.top()) / bandHeight);
        if (from == to && from >= 0 && from < double(count)) {
            addRing(bands_[std::size_t(from)], ring);
            continue;
        }
        const std::span<const QPointF> points(landPoints_.constData() + ring.first,
                                              std::size_t(ring.count));
        for (double b = std::max(0.0, from); b <= std::min(to, double(count - 1)); ++b) {
            const QRectF& rect = bandRects_[std::size_t(b)];
            clipToStrip(points, rect.top(), rect.bottom(), clipped_, clipBuffer_);
            if (clipped_.size() < 3)
                continue;
            QPainterPath& band = bands_[std::size_t(b)];
            band.moveTo(clipped_[0]);
            for (qsizetype k = 1; k < clipped_.size(); ++k)
                band.lineTo(clipped_[k]);
            band.closeSubpath();
        }
    }

    // The coastline's ink reaches a few device pixels beyond its ring.
    splitBand_ = count / 2;
    splitRow_ = int(splitBand_) * int(kBandHeight);
    const double splitY = g.target.top() + double(splitRow_) / g.deviceScale;
    const double reach = 3 / g.deviceScale;
    for (QPainterPath& half : halves_) {
        half.clear();
        half.setFillRule(Qt::WindingFill);
    }
    for (const RingRange& ring : landRings_) {
        if (ring.top - reach < splitY)
            addRing(halves_[0], ring);
        if (ring.bottom + reach >= splitY)
            addRing(halves_[1], ring);
    }
}

void MapRenderer::fillLand(QPainter& painter, const QBrush& brush, std::size_t fromBand,
                           std::size_t toBand) {
    painter.save();
    for (std::size_t b = fromBand; b < std::min(toBand, bands_.size()); ++b) {
        if (bands_[b].isEmpty())
            continue;
        painter.setClipRect(bandRects_[b]);
        painter.fillPath(bands_[b], brush);
    }
    painter.restore();
}

void MapRenderer::strokeCoasts(QPainter& painter, const Geometry& g, const QPainterPath& land) {
    // The coastline is drawn under the land and shows only outside it, so that no line runs
    // between terranes that abut one another. Wide pens cost far more in Qt than a frame allows,
    // so the line is a hairline drawn a few times, shifted so that the part outside the land is
    // as wide as the coastline.
    const double visible = kCoastWidth * g.scale * g.deviceScale; // device pixels
    const double shift = std::clamp(visible - 0.5, 0.0, 1.2) / g.deviceScale;
    QPen pen(rgb(colour::kInk), 0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF shifts[] = {{shift, 0}, {-shift, 0}, {0, shift}, {0, -shift}};
    for (const QPointF& d :
         shift > 0 ? std::span<const QPointF>(shifts) : std::span<const QPointF>(shifts, 1)) {
        painter.translate(d);
        painter.drawPath(land);
        painter.translate(-d);
    }
}

// Adds the time since the last mark to a layer's share of the frame's timings, if kept.
class MapRenderer::LayerClock {
public:
    explicit LayerClock(FrameTimings* timings) : timings_(timings) {
        if (timings_)
            clock_.start();
    }
    void mark(const char* layer) {
        if (timings_)
            timings_->layers[layer] += double(clock_.nsecsElapsed()) / 1e6 - total_;
        if (timings_)
            total_ = double(clock_.nsecsElapsed()) / 1e6;
    }

private:
    FrameTimings* timings_;
    QElapsedTimer clock_;
    double total_ = 0;
};

void MapRenderer::paintRows(const Geometry& g, int half, int top, int bottom, LayerClock* clock) {
    if (bottom <= top)
        return;
    const auto mark = [clock](const char* layer) {
        if (clock)
            clock->mark(layer);
    };
    const qsizetype bytes = frame_.bytesPerLine();
    std::memcpy(frame_.scanLine(top), seaLayer_.constScanLine(top),
                std::size_t(bytes) * std::size_t(bottom - top));
    mark("sea");
    QImage rows(frame_.scanLine(top), frame_.width(), bottom - top, bytes, QImage::Format_RGB32);
    QPainter painter(&rows);
    painter.setRenderHint(QPainter::Antialiasing);
    const double ds = g.deviceScale;
    painter.setTransform(
        QTransform(ds, 0, 0, ds, -g.target.left() * ds, -g.target.top() * ds - double(top)));
    if (layers_ & Coastlines)
        strokeCoasts(painter, g, halves_[half]);
    mark("coasts");
    painter.setBrushOrigin(g.target.topLeft());
    fillLand(painter, landBrush_, half == 0 ? 0 : splitBand_,
             half == 0 ? splitBand_ : bands_.size());
    mark("land");
    painter.resetTransform();
    painter.drawImage(QPoint(0, -top), overlay_);
    painter.end();
    mark("outline");
}

void MapRenderer::paintRaster(QPainter& painter, const Geometry& g) {
    LayerClock clock(timings_);
    if (frame_.size() != seaLayer_.size())
        frame_ = QImage(seaLayer_.size(), QImage::Format_RGB32);
    // Both halves at once, on this thread and one other: they touch different rows.
    const int split = std::min(splitRow_, frame_.height());
    if (!worker_)
        worker_ = std::make_unique<Worker>();
    worker_->start([&] { paintRows(g, 1, split, frame_.height(), nullptr); });
    // The layers' times are those of the upper half, on this thread.
    paintRows(g, 0, 0, split, &clock);
    worker_->wait();
    clock.mark("other half");
    frame_.setDevicePixelRatio(g.deviceScale);
    painter.drawImage(g.target.topLeft(), frame_);
    clock.mark("frame");
    names_.paint(painter);
    clock.mark("names");
}

void MapRenderer::paintVector(QPainter& painter, const Geometry& g) {
    const QPainterPath outline = outlinePath(g);
    const QPainterPath graticule = (layers_ & Graticule) ? graticulePath(g) : QPainterPath();
    const QPainterPath equator = (layers_ & Graticule) ? equatorPath(g) : QPainterPath();
    painter.fillPath(outline, rgb(colour::kSea));
    painter.save();
    painter.setClipPath(outline);
    painter.strokePath(graticule, QPen(rgb(colour::kGrid), kGraticuleWidth * g.scale));
    painter.fillPath(equator, rgb(colour::kGrid));
    if (layers_ & Coastlines) {
        // Twice as wide, under the land: only the part outside the land shows.
        painter.strokePath(land_, QPen(rgb(colour::kInk), 2 * kCoastWidth * g.scale, Qt::SolidLine,
                                       Qt::RoundCap, Qt::RoundJoin));
    }
    painter.fillPath(land_, rgb(colour::kLand));
    if (layers_ & Graticule) {
        // The graticule is faint over the land; the Equator stays solid.
        painter.setClipPath(land_, Qt::IntersectClip);
        painter.strokePath(graticule, QPen(rgb(colour::kLandEdge), kGraticuleWidth * g.scale));
        painter.fillPath(equator, rgb(colour::kGrid));
    }
    painter.restore();
    painter.strokePath(outline, QPen(rgb(colour::kInk), kOutlineWidth * g.scale));
    names_.paint(painter);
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
    Geometry g = geometryFor(rect, view);
    g.deviceScale = raster ? device.m11() : kVectorDetail;
    QElapsedTimer frameClock;
    frameClock.start();
    ensureLand(g, ageMa);
    if (timings_)
        timings_->layers["placement"] += double(frameClock.nsecsElapsed()) / 1e6;
    if (raster)
        ensureStatic(g, g.deviceScale);
    if (layers_ & Names)
        names_.letter(g.scale);
    // One labelling step for the names and the pins, on this thread: the frame's halves do not
    // depend on it.
    placeLabels(g, ageMa);
    if (raster) {
        paintRaster(painter, g);
    } else {
        painter.fillRect(rect, rgb(colour::kSurround));
        paintVector(painter, g);
    }
    paintPins(painter);
    painter.restore();
    if (timings_)
        timings_->frames.push_back(double(frameClock.nsecsElapsed()) / 1e6);
}

MapRenderer::FrameGeometry MapRenderer::geometry(const QRectF& target, double ageMa,
                                                 const Viewpoint& view, double deviceScale) {
    FrameGeometry out;
    Geometry g = geometryFor(target, view);
    g.deviceScale = deviceScale;
    out.graticule = graticulePath(g);
    out.equator = equatorPath(g);
    out.outline = outlinePath(g);
    if (!model_)
        return out;
    ensureLand(g, ageMa);
    out.land = land_;
    out.landBands = bands_;
    out.bandRects = bandRects_;
    return out;
}

QStringList MapRenderer::letteredNames() const {
    if (!model_ || !(layers_ & Names))
        return {};
    return names_.lettered();
}

QStringList MapRenderer::namesInView() const {
    if (!model_ || !(layers_ & Names))
        return {};
    return names_.inView();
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
