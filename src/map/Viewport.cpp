#include "Viewport.h"

#include "Hammer.h"
#include "MapRenderer.h"

#include "drift/geometry.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace map {

using drift::GeoPoint;
using drift::MapFrame;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Longitude taken about the centre meridian, in -180..180, as the renderer turns its points.
double aboutCentre(double lon, double centreLon) {
    double w = std::fmod(lon - centreLon + 180.0, 360.0);
    if (w < 0)
        w += 360.0;
    return w - 180.0;
}

// Whether the edge a-b of a turned ring crosses the map's antimeridian, its arched edge.
bool crossesSeam(drift::Vec3 a, drift::Vec3 b) {
    if ((a.y >= 0) == (b.y >= 0))
        return false;
    const double t = a.y / (a.y - b.y);
    return a.x + t * (b.x - a.x) < 0;
}

void appendPolygons(const QPainterPath& path, QPolygonF& points, std::vector<qsizetype>& ends) {
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        points += polygon;
        ends.push_back(points.size());
    }
}

} // namespace

Viewport::Viewport(const QRectF& target, const Viewpoint& view)
    : target_(target), view_(view), frame_(MapRenderer::mapFrameFor(target, view.fit)) {
    if (isGlobe()) {
        globe_ = MapRenderer::globeFor(target, view);
        scale_ = globe_.radius() / MapFrame().halfHeight;
    } else {
        scale_ = frame_.halfHeight / MapFrame().halfHeight;
    }
}

std::optional<QPointF> Viewport::project(GeoPoint at) const {
    if (!isGlobe()) {
        const QPointF p = frame_.project(aboutCentre(at.lon, view_.centreLon), at.lat);
        if (!frame_.contains(p))
            return std::nullopt;
        return p;
    }
    const drift::Globe::Projected p = globe_.project(at);
    if (!p.visible)
        return std::nullopt;
    return p.at;
}

std::optional<GeoPoint> Viewport::unproject(QPointF point) const {
    if (isGlobe())
        return globe_.unproject(point);
    if (!frame_.contains(point) || !(frame_.halfHeight > 0))
        return std::nullopt;
    // The inverse Hammer projection, on the map's unit where the globe fills x^2/4 + y^2 <= 1.
    const double x = (point.x() - frame_.centreX) / frame_.halfHeight * std::numbers::sqrt2;
    const double y = (frame_.equatorY - point.y()) / frame_.halfHeight * std::numbers::sqrt2;
    const double z = std::sqrt(std::max(0.0, 1 - x * x / 16 - y * y / 4));
    const double lon = 2 * std::atan2(z * x, 2 * (2 * z * z - 1)) / kDeg;
    const double lat = std::asin(std::clamp(z * y, -1.0, 1.0)) / kDeg;
    return GeoPoint{aboutCentre(lon + view_.centreLon, 0), lat};
}

QPainterPath Viewport::outline() const {
    return isGlobe() ? globe_.outline() : frame_.outline();
}

QPainterPath Viewport::graticule(int stepDeg) const {
    return isGlobe() ? globe_.graticule(stepDeg, false) : drift::mapGraticule(frame_, stepDeg);
}

void Viewport::projectRing(std::span<const drift::Vec3> v, QPolygonF& points,
                           std::vector<qsizetype>& ends, drift::Ring& buffer) const {
    points.clear();
    if (isGlobe()) {
        appendPolygons(globe_.fillPath(v), points, ends);
        return;
    }
    const std::size_t n = v.size();
    if (n < 3)
        return;
    const hammer::Turned turn(view_.centreLon);
    bool seam = false;
    drift::Vec3 prev = turn(v[n - 1]);
    for (std::size_t i = 0; i < n && !seam; ++i) {
        const drift::Vec3 cur = turn(v[i]);
        seam = crossesSeam(prev, cur);
        prev = cur;
    }
    if (!seam) {
        points.resize(qsizetype(n));
        for (std::size_t i = 0; i < n; ++i)
            points[qsizetype(i)] = hammer::projectTurned(frame_, turn(v[i]));
        ends.push_back(points.size());
        return;
    }
    // Cut where it crosses the arched edge; few rings do, so the general way serves.
    buffer.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const drift::Vec3 t = turn(v[i]);
        buffer[i] = {std::atan2(t.y, t.x) / kDeg,
                     std::atan2(t.z, std::sqrt(t.x * t.x + t.y * t.y)) / kDeg};
    }
    for (const drift::Ring& piece : drift::splitRingForFill(buffer))
        appendPolygons(drift::projectPiece(frame_, piece, true), points, ends);
}

QPainterPath Viewport::equator(double width) const {
    QPainterPath area;
    if (!isGlobe()) {
        area.addRect(frame_.leftEdge(), frame_.equatorY - width / 2,
                     frame_.rightEdge() - frame_.leftEdge(), width);
        return area;
    }
    std::vector<GeoPoint> line;
    for (int lon = -180; lon <= 180; ++lon)
        line.push_back({double(lon), 0});
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(globe_.polyline(line));
}

} // namespace map
