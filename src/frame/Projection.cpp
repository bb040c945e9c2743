/*
 * Picks the projection for a view and does the work that flat maps share: turning longitudes about
 * the centre meridian, cutting at the seam opposite, and dividing long edges so that they follow
 * the map's curves. A derived map supplies only its formula, the inverse and the test of what
 * shows, which the methods here call as flat, flatTurned, flatInverse and shows. Rings for filling
 * arrive as unit vectors and take a short way when they miss the seam; open lines arrive as
 * longitudes and latitudes and are followed step by step.
 */
#include "Projection.h"

#include "Stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frame {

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
    // The signs differ, so the divisor is not zero. The edge meets the plane y = 0 at share t of
    // its length: x below 0 there is the seam, x above 0 the centre meridian, which needs no cut.
    const double t = a.y / (a.y - b.y);
    return a.x + t * (b.x - a.x) < 0;
}

// Two coordinates the same to a part in 10^12, or both within 10^-12 of nought where one is.
bool nearlyEqual(double a, double b) {
    // A purely relative test would allow no difference at all beside a zero, hence the fixed
    // bound.
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

// The relative test alone: here zero equals nothing but zero.
bool nearlyEqualEach(double a, double b) {
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

std::shared_ptr<const Projection> makeProjection(const Box& target, const Viewpoint& view) {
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

Box shrunk(const Box& box, double margin) {
    // Subtracted in two steps on purpose, since taking off twice the margin at once can round
    // differently in the last bit.
    return {box.x + margin, box.y + margin, box.width + -margin - margin,
            box.height + -margin - margin};
}

void appendPolygons(const Path& path, std::vector<Point>& points, std::vector<std::size_t>& ends) {
    for (std::size_t i = 0; i < path.lineCount(); ++i) {
        const Path::Line line = path.line(i);
        const std::size_t first = points.size();
        // Every line of the path must hold at least one point.
        points.push_back(line.points.front());
        for (std::size_t k = 1; k < line.points.size(); ++k) {
            const Point& p = line.points[k];
            if (nearlyEqual(p.x, points.back().x) && nearlyEqual(p.y, points.back().y))
                continue;
            points.push_back(p);
        }
        // A closed triangle of three distinct points comes out as four, the first repeated at the
        // end.
        if (line.closed) {
            const Point start = points[first];
            Point& last = points.back();
            if (points.size() - first > 1 && (last.x != start.x || last.y != start.y)) {
                if (nearlyEqualEach(last.x, start.x) && nearlyEqualEach(last.y, start.y))
                    last = start;
                else
                    points.push_back(start);
            }
        }
        if (points.size() - first < 2) {
            // Drops the lone point again, so that the next polygon starts where this one would
            // have.
            points.resize(first);
            continue;
        }
        ends.push_back(points.size());
    }
}

MeridianMap::MeridianMap(double centreLon)
    : centreLon_(centreLon), cos_(std::cos(centreLon * kDeg)), sin_(std::sin(centreLon * kDeg)) {}

Point MeridianMap::flatTurned(Vec3 t) const {
    // Taking the latitude from atan2 and hypot keeps it accurate near the poles, where an arcsine
    // of z would lose digits. At a pole itself, with x and y both zero, the longitude comes out as
    // 0 or 180 and not as an error.
    return flat(std::atan2(t.y, t.x) / kDeg, std::atan2(t.z, std::hypot(t.x, t.y)) / kDeg);
}

std::optional<Point> MeridianMap::project(GeoPoint at) const {
    // With the centre at 170, a point at -170 lies 340 degrees behind, which wraps to 20 degrees
    // ahead.
    const Point p = flat(drift::wrapLongitude(at.lon - centreLon_), at.lat);
    if (!shows(p))
        return std::nullopt;
    return p;
}

std::optional<GeoPoint> MeridianMap::unproject(Point point) const {
    if (!shows(point))
        return std::nullopt;
    const std::optional<GeoPoint> about = flatInverse(point);
    if (!about)
        return std::nullopt;
    return GeoPoint{drift::wrapLongitude(about->lon + centreLon_), about->lat};
}

Path MeridianMap::projectPiece(const Ring& piece, bool closed) const {
    Path path;
    if (piece.empty())
        return path;
    path.moveTo(flat(piece.front().lon, piece.front().lat));
    // One more round for a closed piece: the index wraps to 0 there and draws the edge from the
    // last point back to the first.
    const size_t n = closed ? piece.size() + 1 : piece.size();
    for (size_t i = 1; i < n; ++i) {
        const GeoPoint& a = piece[i - 1];
        const GeoPoint& b = piece[i % piece.size()];
        const double span = std::max(std::abs(b.lon - a.lon), std::abs(b.lat - a.lat));
        // An edge spanning 2.5 degrees of longitude and 0.4 of latitude takes 3 steps. The minimum
        // of 1 keeps an edge of no length from being skipped.
        const int steps = std::max(1, int(std::ceil(span / kMaxStep)));
        for (int s = 1; s <= steps; ++s) {
            const double f = double(s) / steps;
            path.lineTo(flat(a.lon + f * (b.lon - a.lon), a.lat + f * (b.lat - a.lat)));
        }
    }
    if (closed)
        path.close();
    return path;
}

Path MeridianMap::graticule(int stepDeg) const {
    // In longitudes about the centre meridian, so that the lines keep their places whatever
    // the centre, as in the pictures.
    Path path;
    for (const Ring& line : drift::graticuleLines(stepDeg))
        path.append(projectPiece(line, false));
    return path;
}

Path MeridianMap::equator(double width) const {
    Path area;
    if (const std::optional<Box> band = equatorBand(width)) {
        area.moveTo(band->left(), band->top());
        area.lineTo(band->right(), band->top());
        area.lineTo(band->right(), band->bottom());
        area.lineTo(band->left(), band->bottom());
        area.close();
    }
    return area;
}

void MeridianMap::projectRing(std::span<const Vec3> v, std::vector<Point>& points,
                              std::vector<std::size_t>& ends, Ring& buffer) const {
    // `ends` is not emptied, so the caller must pass it empty for its entries to match `points`.
    points.clear();
    const std::size_t n = v.size();
    if (n < 3)
        return;
    bool seam = false;
    // Starting from the last vertex includes the closing edge in the test.
    Vec3 prev = turned(v[n - 1]);
    for (std::size_t i = 0; i < n && !seam; ++i) {
        const Vec3 cur = turned(v[i]);
        seam = crossesSeam(prev, cur);
        prev = cur;
    }
    if (!seam) {
        // The short way projects the vertices alone: edges are not divided, and the first point is
        // not repeated at the end, as it is for the pieces cut below.
        points.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            points[i] = flatTurned(turned(v[i]));
        ends.push_back(points.size());
        return;
    }
    // Cut where it crosses the seam; few rings do, so the general way serves.
    buffer.resize(n);
    // Longitudes about the centre meridian, which puts the seam at 180 and -180, where the split
    // cuts.
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 t = turned(v[i]);
        buffer[i] = {std::atan2(t.y, t.x) / kDeg, std::atan2(t.z, std::hypot(t.x, t.y)) / kDeg};
    }
    for (const Ring& piece : drift::splitRingForFill(buffer))
        appendPolygons(projectPiece(piece, true), points, ends);
}

std::vector<std::vector<Point>> MeridianMap::projectLine(std::span<const GeoPoint> line) const {
    std::vector<std::vector<Point>> pieces;
    std::vector<Point> piece;
    const auto flush = [&] {
        if (piece.size() > 1)
            pieces.push_back(piece);
        piece.clear();
    };
    const auto add = [&](double lon, double lat) {
        const Point at = flat(lon, lat);
        if (shows(at))
            piece.push_back(at);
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
        // The short way round from the last point. From 179 to -178 the step is 3 and `seen` is
        // 182, beyond the seam.
        const double step = drift::wrapLongitude(lon - last.lon);
        const double seen = last.lon + step;
        if (seen > 180 || seen < -180) {
            const double edge = seen > 180 ? 180.0 : -180.0;
            // Going from 179 at latitude 10 to -178 at latitude 13, the seam comes a third of the
            // way along, at latitude 11. The step cannot be zero here, since `last.lon` is itself
            // within 180 either way.
            const double lat = last.lat + (edge - last.lon) / step * (p.lat - last.lat);
            add(edge, lat);
            flush();
            add(-edge, lat);
            last = {lon, p.lat};
        } else {
            // Keeps the longitude on the side the line came from: a point on the seam reached from
            // 179 stays at 180 even if it wrapped to -180.
            last = {seen, p.lat};
        }
        add(last.lon, last.lat);
    }
    // The last stretch has nothing after it to end it.
    flush();
    return pieces;
}

} // namespace frame
