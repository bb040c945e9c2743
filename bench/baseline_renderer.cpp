#include "baseline_renderer.h"

#include "map/PlaceNames.h"

#include "drift/geometry.h"
#include "drift/palette.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace baseline {

using map::letterName;
using map::PlaceName;
using map::placeNames;

using namespace drift;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Line widths and spacings in picture pixels, as in the pictures.
constexpr double kOutlineWidth = 1.1;
constexpr double kCoastWidth = 0.8;
constexpr double kGraticuleWidth = 0.75;
constexpr int kGraticuleStep = 30;
// Band about each name kept clear of lines.
constexpr double kNameClearance = 2.0;
// On the globe, names are lettered only where their anchor faces the viewer at least this much
// (the cosine of its angle from the centre of the view).
constexpr double kNameHorizon = 0.5;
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

// A point turned so that the centre meridian lies at longitude 0 (x towards it).
struct Turned {
    double c = 1, s = 0;
    explicit Turned(double centreLonDeg)
        : c(std::cos(centreLonDeg * kDeg)), s(std::sin(centreLonDeg * kDeg)) {}
    Vec3 operator()(Vec3 v) const { return {c * v.x + s * v.y, c * v.y - s * v.x, v.z}; }
};

// The Hammer projection straight from a turned unit vector, without going through angles: the
// half-angle of the longitude comes from its cosine.
QPointF projectTurned(const qt::MapFrame& frame, Vec3 v) {
    const double cosLat = std::sqrt(v.x * v.x + v.y * v.y);
    const double a = std::sqrt(std::max(0.0, cosLat * (cosLat + v.x) / 2)); // cos(lat) cos(lon/2)
    double b = std::sqrt(std::max(0.0, cosLat * (cosLat - v.x) / 2));       // cos(lat) sin(lon/2)
    if (v.y < 0)
        b = -b;
    const double d = std::sqrt(1 + a);
    return {frame.centreX + 2 * b / d * frame.halfHeight,
            frame.equatorY - v.z / d * frame.halfHeight};
}

// Whether the edge a-b of a turned ring crosses the map's antimeridian, its arched edge.
bool crossesSeam(Vec3 a, Vec3 b) {
    if ((a.y >= 0) == (b.y >= 0))
        return false;
    const double t = a.y / (a.y - b.y);
    return a.x + t * (b.x - a.x) < 0;
}

} // namespace

void MapRenderer::setModel(const Model* model) {
    if (model == model_)
        return;
    model_ = model;
    haveLand_ = false;
}

void MapRenderer::setLayers(int layers) {
    layers_ = layers & AllLayers;
}

qt::MapFrame MapRenderer::mapFrameFor(const QRectF& target) {
    const double k =
        std::min(target.width() / qt::MapFrame::kWidth, target.height() / qt::MapFrame::kHeight);
    const QPointF origin(target.center().x() - k * qt::MapFrame::kWidth / 2,
                         target.center().y() - k * qt::MapFrame::kHeight / 2);
    qt::MapFrame frame = qt::MapFrame().scaled(k);
    frame.centreX += origin.x();
    frame.equatorY += origin.y();
    return frame;
}

qt::Globe MapRenderer::globeFor(const QRectF& target, const Viewpoint& view) {
    // Room for the outline's ink about the disc.
    const double margin = std::max(1.0, std::min(target.width(), target.height()) / 200);
    return qt::Globe::fitted({view.centreLon, view.centreLat},
                             target.adjusted(margin, margin, -margin, -margin));
}

MapRenderer::Geometry MapRenderer::geometryFor(const QRectF& target, const Viewpoint& view) const {
    Geometry g;
    g.target = target;
    g.view = view;
    g.frame = mapFrameFor(target);
    if (view.kind == Viewpoint::Kind::Map) {
        g.scale = g.frame.halfHeight / qt::MapFrame().halfHeight;
    } else {
        g.globe = globeFor(target, view);
        g.scale = g.globe.radius() / qt::MapFrame().halfHeight;
    }
    return g;
}

QPainterPath MapRenderer::outlinePath(const Geometry& g) const {
    return g.view.kind == Viewpoint::Kind::Map ? g.frame.outline() : g.globe.outline();
}

QPainterPath MapRenderer::graticulePath(const Geometry& g) const {
    // The Equator is drawn on its own, solid.
    if (g.view.kind == Viewpoint::Kind::Map)
        return qt::mapGraticule(g.frame, kGraticuleStep);
    return g.globe.graticule(kGraticuleStep, false);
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

    ensureNames(g);
}

void MapRenderer::ensureNames(const Geometry& g) {
    if (!(layers_ & Names) || g.scale == namesScale_)
        return;
    namesScale_ = g.scale;
    const std::span<const PlaceName> names = placeNames();
    nameText_.assign(names.size(), QPainterPath());
    nameHalo_.assign(names.size(), QPainterPath());
    QPainterPathStroker stroker;
    stroker.setWidth(2 * kNameClearance * g.scale);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    for (std::size_t i = 0; i < names.size(); ++i) {
        nameText_[i] = letterName(names[i], g.scale);
        nameHalo_[i] = stroker.createStroke(nameText_[i]);
    }
}

void MapRenderer::placeVectors(double ageMa) {
    const Model& model = *model_;
    const PlateRotations rotations(model.rotations(), ageMa);
    const std::size_t plates = model.rotations().plates().size();
    matrices_.resize(plates);
    matrixMade_.assign(plates, 0);
    vectors_.resize(model.vertexCount());
    placedRings_.clear();
    const std::vector<Feature>& features = model.features();
    const std::vector<Model::RingEntry>& rings = model.rings();
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const Model::RingEntry& entry = rings[r];
        const std::size_t f = std::size_t(entry.feature);
        const int plate = model.plateIndexOf(f);
        if (!features[f].existsAt(ageMa) || plate < 0 || !rotations.placedAt(plate))
            continue;
        if (!matrixMade_[std::size_t(plate)]) {
            matrices_[std::size_t(plate)] = Matrix3::from(rotations.rotationAt(plate));
            matrixMade_[std::size_t(plate)] = 1;
        }
        const Matrix3& m = matrices_[std::size_t(plate)];
        const std::span<const Vec3> from = model.vectors(entry);
        Vec3* to = vectors_.data() + entry.first;
        for (std::size_t i = 0; i < from.size(); ++i)
            to[i] = m.apply(from[i]);
        placedRings_.push_back(int(r));
    }

    names_.clear();
    if (!(layers_ & Names))
        return;
    const std::span<const PlaceName> names = placeNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const PlaceName& name = names[i];
        if (!name.appliesAt(ageMa))
            continue;
        if (name.fixedOnMap()) {
            names_.push_back({i, {}, {}, false});
            continue;
        }
        const int plate = model.rotations().indexOf(name.plate);
        if (plate < 0 || !rotations.placedAt(plate))
            continue; // a name whose plate the model does not place at this age
        names_.push_back(
            {i, rotations.rotationAt(plate).rotate(toVector({name.lon, name.lat})), {}, false});
    }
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
    const Model& model = *model_;
    const double minLand = kMinLandArea * g.scale * g.scale;
    const double minLake = kMinLakeArea * g.scale * g.scale;
    const double tolerance = kTolerance / g.deviceScale;
    bool keepLakes = false;
    for (const int r : placedRings_) {
        const Model::RingEntry& entry = model.rings()[std::size_t(r)];
        const bool exterior = entry.ring == 0;
        if (!exterior && !keepLakes)
            continue;
        const std::span<const Vec3> ring(vectors_.data() + entry.first, entry.count);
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
        appendPolygons(qt::projectPiece(g.frame, piece, true));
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

void MapRenderer::placeNameAnchors(const Geometry& g) {
    const Turned turn(g.view.centreLon);
    const std::span<const PlaceName> names = placeNames();
    const double originX =
        g.frame.centreX - qt::MapFrame().centreX * g.frame.halfHeight / qt::MapFrame().halfHeight;
    const double originY =
        g.frame.equatorY - qt::MapFrame().equatorY * g.frame.halfHeight / qt::MapFrame().halfHeight;
    const double k = g.frame.halfHeight / qt::MapFrame().halfHeight;
    for (NamePlacement& placed : names_) {
        const PlaceName& name = names[placed.index];
        placed.shown = true;
        if (g.view.kind == Viewpoint::Kind::Map) {
            placed.at = name.fixedOnMap() ? QPointF(originX + name.lon * k, originY + name.lat * k)
                                          : projectTurned(g.frame, turn(placed.earth));
        } else if (name.fixedOnMap()) {
            placed.shown = false;
        } else {
            // Names near the horizon would hang off the globe.
            placed.at = g.globe.project(placed.earth).at;
            placed.shown = g.globe.toView(placed.earth).z > kNameHorizon;
        }
    }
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
    placeNameAnchors(g);
}

void MapRenderer::paintNames(QPainter& painter) {
    const std::span<const PlaceName> names = placeNames();
    for (const NamePlacement& placed : names_) {
        if (!placed.shown)
            continue;
        const PlaceName& name = names[placed.index];
        painter.save();
        painter.translate(placed.at);
        painter.fillPath(
            nameHalo_[placed.index],
            rgb(name.ground() == PlaceName::Ground::Land ? colour::kLand : colour::kSea));
        painter.fillPath(nameText_[placed.index],
                         rgb(name.ink() == PlaceName::Ink::Grid ? colour::kGrid : colour::kInk));
        painter.restore();
    }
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
    for (const RingRange& ring : landRings_) {
        const double from = std::floor((ring.top - g.target.top()) / bandHeight);
        const double to = std::floor((ring.bottom - g.target.top()) / bandHeight);
        for (double b = std::max(0.0, from); b <= std::min(to, double(count - 1)); ++b)
            addRing(bands_[std::size_t(b)], ring);
    }
}

void MapRenderer::fillLand(QPainter& painter, const QBrush& brush) {
    painter.save();
    for (std::size_t b = 0; b < bands_.size(); ++b) {
        if (bands_[b].isEmpty())
            continue;
        painter.setClipRect(bandRects_[b]);
        painter.fillPath(bands_[b], brush);
    }
    painter.restore();
}

void MapRenderer::strokeCoasts(QPainter& painter, const Geometry& g) {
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
        painter.drawPath(land_);
        painter.translate(-d);
    }
}

void MapRenderer::paintRaster(QPainter& painter, const Geometry& g) {
    painter.drawImage(g.target.topLeft(), seaLayer_);
    if (layers_ & Coastlines)
        strokeCoasts(painter, g);
    painter.setBrushOrigin(g.target.topLeft());
    fillLand(painter, landBrush_);
    painter.drawImage(g.target.topLeft(), overlay_);
    paintNames(painter);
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
    paintNames(painter);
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
    ensureLand(g, ageMa);
    if (raster) {
        ensureStatic(g, g.deviceScale);
        paintRaster(painter, g);
    } else {
        painter.fillRect(rect, rgb(colour::kSurround));
        ensureNames(g);
        paintVector(painter, g);
    }
    painter.restore();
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
    QStringList out;
    if (!model_ || !(layers_ & Names))
        return out;
    for (const NamePlacement& placed : names_)
        if (placed.shown)
            out.push_back(QString::fromStdString(placeNames()[placed.index].text)
                              .replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return out;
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

} // namespace baseline
