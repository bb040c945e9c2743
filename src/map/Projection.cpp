#include "Projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

using drift::GeoPoint;
using drift::Ring;
using drift::Vec3;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// Longest step, in degrees of longitude or latitude, drawn as one straight line.
constexpr double kMaxStep = 1.0;

// Whether the edge a-b of a turned ring crosses the map's seam, the meridian opposite the
// centre.
bool crossesSeam(Vec3 a, Vec3 b) {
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

std::shared_ptr<const Projection> makeProjection(const QRectF& target, const Viewpoint& view) {
    switch (view.kind) {
    case Viewpoint::Kind::Globe:
        return std::make_shared<GlobeProjection>(target, view);
    case Viewpoint::Kind::World:
        return std::make_shared<EqualEarth>(target, view);
    case Viewpoint::Kind::Map:
        break;
    }
    return std::make_shared<CutHammer>(target, view);
}

MeridianMap::MeridianMap(double centreLon)
    : centreLon_(centreLon), cos_(std::cos(centreLon * kDeg)), sin_(std::sin(centreLon * kDeg)) {}

QPointF MeridianMap::flatTurned(Vec3 t) const {
    return flat(std::atan2(t.y, t.x) / kDeg, std::atan2(t.z, std::hypot(t.x, t.y)) / kDeg);
}

std::optional<QPointF> MeridianMap::project(GeoPoint at) const {
    const QPointF p = flat(drift::wrapLongitude(at.lon - centreLon_), at.lat);
    if (!shows(p))
        return std::nullopt;
    return p;
}

std::optional<GeoPoint> MeridianMap::unproject(QPointF point) const {
    if (!shows(point))
        return std::nullopt;
    const std::optional<GeoPoint> about = flatInverse(point);
    if (!about)
        return std::nullopt;
    return GeoPoint{drift::wrapLongitude(about->lon + centreLon_), about->lat};
}

QPainterPath MeridianMap::projectPiece(const Ring& piece, bool closed) const {
    QPainterPath path;
    if (piece.empty())
        return path;
    path.moveTo(flat(piece.front().lon, piece.front().lat));
    const size_t n = closed ? piece.size() + 1 : piece.size();
    for (size_t i = 1; i < n; ++i) {
        const GeoPoint& a = piece[i - 1];
        const GeoPoint& b = piece[i % piece.size()];
        const double span = std::max(std::abs(b.lon - a.lon), std::abs(b.lat - a.lat));
        const int steps = std::max(1, int(std::ceil(span / kMaxStep)));
        for (int s = 1; s <= steps; ++s) {
            const double f = double(s) / steps;
            path.lineTo(flat(a.lon + f * (b.lon - a.lon), a.lat + f * (b.lat - a.lat)));
        }
    }
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath MeridianMap::graticule(int stepDeg) const {
    // In longitudes about the centre meridian, so that the lines keep their places whatever
    // the centre, as in the pictures.
    QPainterPath path;
    if (stepDeg <= 0)
        return path;
    Ring line;
    for (int lon = -180 + stepDeg; lon < 180; lon += stepDeg) {
        line.clear();
        for (int lat = -90; lat <= 90; ++lat)
            line.push_back({double(lon), double(lat)});
        path.addPath(projectPiece(line, false));
    }
    for (int lat = -90 + stepDeg; lat < 90; lat += stepDeg) {
        if (lat == 0)
            continue;
        line.clear();
        for (int lon = -180; lon <= 180; ++lon)
            line.push_back({double(lon), double(lat)});
        path.addPath(projectPiece(line, false));
    }
    return path;
}

void MeridianMap::projectRing(std::span<const Vec3> v, QPolygonF& points,
                              std::vector<qsizetype>& ends, Ring& buffer) const {
    points.clear();
    const std::size_t n = v.size();
    if (n < 3)
        return;
    bool seam = false;
    Vec3 prev = turned(v[n - 1]);
    for (std::size_t i = 0; i < n && !seam; ++i) {
        const Vec3 cur = turned(v[i]);
        seam = crossesSeam(prev, cur);
        prev = cur;
    }
    if (!seam) {
        points.resize(qsizetype(n));
        for (std::size_t i = 0; i < n; ++i)
            points[qsizetype(i)] = flatTurned(turned(v[i]));
        ends.push_back(points.size());
        return;
    }
    // Cut where it crosses the seam; few rings do, so the general way serves.
    buffer.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 t = turned(v[i]);
        buffer[i] = {std::atan2(t.y, t.x) / kDeg, std::atan2(t.z, std::hypot(t.x, t.y)) / kDeg};
    }
    for (const Ring& piece : drift::splitRingForFill(buffer))
        appendPolygons(projectPiece(piece, true), points, ends);
}

std::vector<QPolygonF> MeridianMap::projectLine(std::span<const GeoPoint> line) const {
    std::vector<QPolygonF> pieces;
    QPolygonF piece;
    const auto flush = [&] {
        if (piece.size() > 1)
            pieces.push_back(piece);
        piece.clear();
    };
    const auto add = [&](double lon, double lat) {
        const QPointF at = flat(lon, lat);
        if (shows(at))
            piece.append(at);
        else
            flush();
    };
    // Each point is taken on the side of the seam the line comes from, so that one lying on the
    // seam itself ends the stretch there; a step that goes over the seam is cut where it
    // crosses, and the line goes on from the other side.
    GeoPoint last{};
    bool started = false;
    for (const GeoPoint& p : line) {
        const double lon = drift::wrapLongitude(p.lon - centreLon_);
        if (!started) {
            started = true;
            last = {lon, p.lat};
            add(last.lon, last.lat);
            continue;
        }
        const double step = drift::wrapLongitude(lon - last.lon);
        const double seen = last.lon + step;
        if (seen > 180 || seen < -180) {
            const double edge = seen > 180 ? 180.0 : -180.0;
            const double lat = last.lat + (edge - last.lon) / step * (p.lat - last.lat);
            add(edge, lat);
            flush();
            add(-edge, lat);
            last = {lon, p.lat};
        } else {
            last = {seen, p.lat};
        }
        add(last.lon, last.lat);
    }
    flush();
    return pieces;
}

} // namespace map
