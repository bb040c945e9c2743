#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace drift {

namespace {

// Longest step, in degrees of longitude or latitude, drawn as one straight line.
constexpr double kMaxStep = 1.0;

// Unwrapped copy of a closed ring: each longitude within 180 degrees of the one before.
Ring unwrap(std::span<const GeoPoint> ring) {
    Ring out;
    out.reserve(ring.size());
    for (const GeoPoint& p : ring) {
        if (out.empty())
            out.push_back(p);
        else
            out.push_back({out.back().lon + wrapLongitude(p.lon - out.back().lon), p.lat});
    }
    return out;
}

// Clips a closed ring to lon >= limit (keepAbove) or lon <= limit.
Ring clipLongitude(const Ring& ring, double limit, bool keepAbove) {
    Ring out;
    const auto inside = [&](const GeoPoint& p) {
        return keepAbove ? p.lon >= limit : p.lon <= limit;
    };
    for (size_t i = 0; i < ring.size(); ++i) {
        const GeoPoint& a = ring[i];
        const GeoPoint& b = ring[(i + 1) % ring.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia)
            out.push_back(a);
        if (ia != ib) {
            const double f = (limit - a.lon) / (b.lon - a.lon);
            out.push_back({limit, a.lat + f * (b.lat - a.lat)});
        }
    }
    return out;
}

double signedArea(const Ring& ring) {
    double a = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const GeoPoint& p = ring[i];
        const GeoPoint& q = ring[(i + 1) % ring.size()];
        a += p.lon * q.lat - q.lon * p.lat;
    }
    return a / 2;
}

} // namespace

double wrapLongitude(double lonDeg) {
    double w = std::fmod(lonDeg + 180.0, 360.0);
    if (w < 0)
        w += 360.0;
    return w - 180.0;
}

std::vector<Ring> splitRingForFill(std::span<const GeoPoint> ring) {
    if (ring.size() < 3)
        return {};
    Ring u = unwrap(ring);
    // Closing the ring must not jump either: its last point may already repeat the first.
    const GeoPoint first = u.front();
    const GeoPoint closing{u.back().lon + wrapLongitude(first.lon - u.back().lon), first.lat};
    const double turn = closing.lon - first.lon;
    if (std::abs(turn) > 180) {
        // The ring goes once round a pole: close it along that pole's edge of the map. The pole
        // is the one on the ring's side of the Equator.
        double meanLat = 0;
        for (const GeoPoint& p : u)
            meanLat += p.lat;
        const double pole = meanLat < 0 ? -90.0 : 90.0;
        u.push_back(closing);
        u.push_back({closing.lon, pole});
        u.push_back({first.lon, pole});
    }
    const auto [minIt, maxIt] = std::minmax_element(
        u.begin(), u.end(), [](const GeoPoint& a, const GeoPoint& b) { return a.lon < b.lon; });
    std::vector<Ring> pieces;
    for (int k = -2; k <= 2; ++k) {
        const double shift = 360.0 * k;
        if (maxIt->lon + shift <= -180 || minIt->lon + shift >= 180)
            continue;
        Ring shifted = u;
        for (GeoPoint& p : shifted)
            p.lon += shift;
        Ring piece = clipLongitude(clipLongitude(shifted, -180, true), 180, false);
        if (piece.size() >= 3 && std::abs(signedArea(piece)) > 1e-9)
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<Ring> splitRingForStroke(std::span<const GeoPoint> ring) {
    std::vector<Ring> lines;
    if (ring.size() < 2)
        return lines;
    Ring current{ring.front()};
    for (size_t i = 1; i < ring.size(); ++i) {
        const GeoPoint a = current.back();
        const GeoPoint b = ring[i];
        const double dlon = wrapLongitude(b.lon - a.lon);
        const double blon = a.lon + dlon; // b seen from a, possibly beyond +-180
        if (blon > 180 || blon < -180) {
            const double edge = blon > 180 ? 180.0 : -180.0;
            const double f = (edge - a.lon) / dlon;
            const double lat = a.lat + f * (b.lat - a.lat);
            current.push_back({edge, lat});
            if (current.size() >= 2)
                lines.push_back(std::move(current));
            current = Ring{{-edge, lat}};
        }
        current.push_back(b);
    }
    if (current.size() >= 2)
        lines.push_back(std::move(current));
    return lines;
}

Path projectPiece(const MapFrame& frame, const Ring& piece, bool closed) {
    Path path;
    if (piece.empty())
        return path;
    path.moveTo(frame.project(piece.front().lon, piece.front().lat));
    const size_t n = closed ? piece.size() + 1 : piece.size();
    for (size_t i = 1; i < n; ++i) {
        const GeoPoint& a = piece[i - 1];
        const GeoPoint& b = piece[i % piece.size()];
        const double span = std::max(std::abs(b.lon - a.lon), std::abs(b.lat - a.lat));
        const int steps = std::max(1, static_cast<int>(std::ceil(span / kMaxStep)));
        for (int s = 1; s <= steps; ++s) {
            const double f = static_cast<double>(s) / steps;
            path.lineTo(frame.project(a.lon + f * (b.lon - a.lon), a.lat + f * (b.lat - a.lat)));
        }
    }
    if (closed)
        path.close();
    return path;
}

namespace {

Vec3 normalised(Vec3 v) {
    const double n = std::sqrt(dot(v, v));
    return n > 0 ? Vec3{v.x / n, v.y / n, v.z / n} : v;
}

// Whether the minor arcs a-b and c-d cross. Points exactly on the other arc's great circle count
// as on its positive side, so that a crossing through a vertex is counted once.
bool arcsCross(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 n1 = cross(a, b), n2 = cross(c, d);
    const double dc = dot(c, n1), dd = dot(d, n1);
    if ((dc > 0) == (dd > 0))
        return false;
    const double da = dot(a, n2), db = dot(b, n2);
    if ((da > 0) == (db > 0))
        return false;
    // Both arcs meet the other's great circle; they cross if they meet it at the same one of the
    // two points where the great circles meet.
    const Vec3 p1{a.x * std::abs(db) + b.x * std::abs(da), a.y * std::abs(db) + b.y * std::abs(da),
                  a.z * std::abs(db) + b.z * std::abs(da)};
    const Vec3 p2{c.x * std::abs(dd) + d.x * std::abs(dc), c.y * std::abs(dd) + d.y * std::abs(dc),
                  c.z * std::abs(dd) + d.z * std::abs(dc)};
    return dot(p1, p2) > 0;
}

} // namespace

bool ringContains(std::span<const Vec3> ring, Vec3 p) {
    if (ring.size() < 3)
        return false;
    // The point opposite the ring's middle lies outside any ring that fits in a hemisphere: count
    // the coast crossings on the way from there to p.
    Vec3 sum;
    for (const Vec3& v : ring)
        sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
    Vec3 outside = normalised({-sum.x, -sum.y, -sum.z});
    if (dot(sum, sum) < 1e-24)
        outside = std::abs(p.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    if (dot(outside, p) < -1 + 1e-12) // p opposite the outside point: there is no single arc
        return true;
    // A long way is taken in two arcs through their midpoint, each shorter than half a circle.
    const Vec3 via = normalised({outside.x + p.x, outside.y + p.y, outside.z + p.z});
    bool inside = false;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec3& a = ring[i];
        const Vec3& b = ring[(i + 1) % ring.size()];
        if (arcsCross(a, b, outside, via))
            inside = !inside;
        if (arcsCross(a, b, via, p))
            inside = !inside;
    }
    return inside;
}

std::vector<Ring> graticuleLines(int stepDeg) {
    std::vector<Ring> lines;
    if (stepDeg <= 0)
        return lines;
    for (int lon = -180 + stepDeg; lon < 180; lon += stepDeg) {
        Ring& line = lines.emplace_back();
        for (int lat = -90; lat <= 90; ++lat)
            line.push_back({double(lon), double(lat)});
    }
    for (int lat = -90 + stepDeg; lat < 90; lat += stepDeg) {
        if (lat == 0)
            continue;
        Ring& line = lines.emplace_back();
        for (int lon = -180; lon <= 180; ++lon)
            line.push_back({double(lon), double(lat)});
    }
    return lines;
}

Path mapGraticule(const MapFrame& frame, int stepDeg) {
    Path path;
    for (const Ring& line : graticuleLines(stepDeg))
        path.append(projectPiece(frame, line, false));
    return path;
}

} // namespace drift
