#include "projection.h"

#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace drift {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
// Points per quarter of the ellipse when the outline is traced.
constexpr int kArcSteps = 360;
// Longest step along the horizon or a graticule line drawn as one straight line, in degrees.
constexpr double kGlobeStep = 1.0;
} // namespace

Point hammer(double lonDeg, double latDeg) {
    const double lam = lonDeg * kDeg / 2, phi = latDeg * kDeg;
    const double d = std::sqrt(1 + std::cos(phi) * std::cos(lam));
    return {2 * std::cos(phi) * std::sin(lam) / d, std::sin(phi) / d};
}

MapFrame MapFrame::fitted(const Box& rect) {
    const MapFrame shape;
    const double k =
        std::min(rect.width / (2 * shape.halfCut), rect.height / (2 * shape.halfHeight));
    const Point c = rect.centre();
    return {c.x, c.y, shape.halfHeight * k, shape.halfCut * k};
}

MapFrame MapFrame::scaled(double factor) const {
    return {centreX * factor, equatorY * factor, halfHeight * factor, halfCut * factor};
}

Point MapFrame::project(double lonDeg, double latDeg) const {
    const Point h = hammer(lonDeg, latDeg);
    return {centreX + h.x * halfHeight, equatorY - h.y * halfHeight};
}

bool MapFrame::contains(Point p) const {
    const double x = (p.x - centreX) / halfHeight, y = (p.y - equatorY) / halfHeight;
    return std::abs(p.x - centreX) <= halfCut && x * x / 4 + y * y <= 1;
}

double MapFrame::cutEdgeHalfLength() const {
    const double u = halfCut / (2 * halfHeight);
    return halfHeight * std::sqrt(1 - u * u);
}

Path MapFrame::outline() const {
    // The arch is traced from the right cut edge over the north pole to the left cut edge, and
    // mirrored for the south.
    const double t0 = std::acos(halfCut / (2 * halfHeight));
    Path path;
    for (int i = 0; i <= 2 * kArcSteps; ++i) {
        const double t = t0 + (std::numbers::pi - 2 * t0) * i / (2 * kArcSteps);
        const Point p{centreX + 2 * halfHeight * std::cos(t), equatorY - halfHeight * std::sin(t)};
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    for (int i = 0; i <= 2 * kArcSteps; ++i) {
        const double t = std::numbers::pi + t0 + (std::numbers::pi - 2 * t0) * i / (2 * kArcSteps);
        path.lineTo(centreX + 2 * halfHeight * std::cos(t), equatorY - halfHeight * std::sin(t));
    }
    path.close();
    return path;
}

Globe::Globe(GeoPoint centre, double radius, Point middle)
    : centre_(centre), radius_(radius), middle_(middle) {
    const double lon = centre.lon * kDeg, lat = centre.lat * kDeg;
    const Vec3 east{-std::sin(lon), std::cos(lon), 0};
    const Vec3 north{-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
    const Vec3 towards = toVector(centre);
    view_.m[0][0] = east.x, view_.m[0][1] = east.y, view_.m[0][2] = east.z;
    view_.m[1][0] = north.x, view_.m[1][1] = north.y, view_.m[1][2] = north.z;
    view_.m[2][0] = towards.x, view_.m[2][1] = towards.y, view_.m[2][2] = towards.z;
}

Globe Globe::fitted(GeoPoint centre, const Box& rect) {
    return Globe(centre, std::min(rect.width, rect.height) / 2, rect.centre());
}

Globe::Projected Globe::project(Vec3 v) const {
    const Vec3 w = toView(v);
    return {toScreen(w), w.z > 0};
}

std::optional<GeoPoint> Globe::unproject(Point screen) const {
    const double x = (screen.x - middle_.x) / radius_;
    const double y = (middle_.y - screen.y) / radius_;
    const double r2 = x * x + y * y;
    if (!(r2 <= 1))
        return std::nullopt;
    const Vec3 w{x, y, std::sqrt(1 - r2)};
    // The view matrix is orthonormal: its transpose takes the view back to the Earth.
    const auto& m = view_.m;
    return toGeo({m[0][0] * w.x + m[1][0] * w.y + m[2][0] * w.z,
                  m[0][1] * w.x + m[1][1] * w.y + m[2][1] * w.z,
                  m[0][2] * w.x + m[1][2] * w.y + m[2][2] * w.z});
}

void Globe::addHorizonArc(Path& path, double a0, double sweep) const {
    const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (kGlobeStep * kDeg))));
    for (int s = 1; s <= steps; ++s) {
        const double a = a0 + sweep * s / steps;
        path.lineTo(toScreen({std::cos(a), std::sin(a), 0}));
    }
}

Path Globe::outline() const {
    Path path;
    path.moveTo(toScreen({1, 0, 0}));
    addHorizonArc(path, 0, 2 * std::numbers::pi);
    path.close();
    return path;
}

namespace {

std::vector<Vec3> toVectors(std::span<const GeoPoint> ring) {
    std::vector<Vec3> out;
    out.reserve(ring.size());
    for (const GeoPoint& p : ring)
        out.push_back(toVector(p));
    return out;
}

// The ring in the viewer's frame, without a closing point that repeats the first.
std::vector<Vec3> viewRing(const Globe& globe, std::span<const Vec3> ring) {
    std::vector<Vec3> out;
    out.reserve(ring.size());
    for (const Vec3& v : ring)
        out.push_back(globe.toView(v));
    while (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y &&
           out.back().z == out.front().z)
        out.pop_back();
    return out;
}

// Where the edge from a (visible) to b (hidden), or back, meets the horizon z = 0.
Vec3 horizonCrossing(Vec3 a, Vec3 b) {
    const double ka = std::abs(b.z), kb = std::abs(a.z);
    Vec3 p{a.x * ka + b.x * kb, a.y * ka + b.y * kb, 0};
    const double n = std::hypot(p.x, p.y);
    if (n > 0)
        p = {p.x / n, p.y / n, 0};
    return p;
}

// One stretch of coast on the near side, from where it comes over the horizon to where it
// leaves; both ends on the horizon.
struct Run {
    std::vector<Vec3> points;
    double entry = 0, exit = 0; // angles on the horizon, radians
};

std::vector<Run> visibleRuns(const std::vector<Vec3>& ring) {
    const size_t n = ring.size();
    std::vector<Run> runs;
    size_t start = n;
    for (size_t i = 0; i < n; ++i)
        if (ring[i].z > 0 && !(ring[(i + n - 1) % n].z > 0)) {
            start = i;
            break;
        }
    if (start == n)
        return runs;
    Run* run = nullptr;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n;
        const Vec3& prev = ring[(i + n - 1) % n];
        const Vec3& cur = ring[i];
        const bool wasVisible = prev.z > 0, visible = cur.z > 0;
        if (visible && !wasVisible) {
            runs.emplace_back();
            run = &runs.back();
            const Vec3 h = horizonCrossing(cur, prev);
            run->entry = std::atan2(h.y, h.x);
            run->points.push_back(h);
        } else if (!visible && wasVisible) {
            const Vec3 h = horizonCrossing(prev, cur);
            run->exit = std::atan2(h.y, h.x);
            run->points.push_back(h);
        }
        if (visible)
            run->points.push_back(cur);
    }
    return runs;
}

} // namespace

Path Globe::fillPath(std::span<const GeoPoint> ring) const {
    const std::vector<Vec3> v = toVectors(ring);
    return fillPath(std::span<const Vec3>(v));
}

Path Globe::strokePath(std::span<const GeoPoint> ring) const {
    const std::vector<Vec3> v = toVectors(ring);
    return strokePath(std::span<const Vec3>(v));
}

Path Globe::fillPath(std::span<const Vec3> earthRing) const {
    Path path;
    const std::vector<Vec3> ring = viewRing(*this, earthRing);
    if (ring.size() < 3)
        return path;
    const bool anyVisible = std::any_of(ring.begin(), ring.end(), [](Vec3 v) { return v.z > 0; });
    const bool allVisible = std::all_of(ring.begin(), ring.end(), [](Vec3 v) { return v.z > 0; });
    if (allVisible) {
        path.moveTo(toScreen(ring.front()));
        for (size_t i = 1; i < ring.size(); ++i)
            path.lineTo(toScreen(ring[i]));
        path.close();
        return path;
    }
    if (!anyVisible) {
        // Wholly on the far side: the land is either out of sight or covers all the near side.
        return ringContains(ring, Vec3{0, 0, 1}) ? outline() : path;
    }

    const std::vector<Run> runs = visibleRuns(ring);
    // The horizon is cut at each crossing; going round it, the arcs between crossings lie
    // alternately inside and outside the land. Which way round the first one lies is asked of
    // the ring, and the rest follow.
    struct Crossing {
        double angle;
        size_t run;
        bool entry;
    };
    std::vector<Crossing> crossings;
    for (size_t r = 0; r < runs.size(); ++r) {
        crossings.push_back({runs[r].entry, r, true});
        crossings.push_back({runs[r].exit, r, false});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.angle < b.angle; });
    const size_t m = crossings.size();
    const auto arcSweep = [&](size_t k) {
        double sweep = crossings[(k + 1) % m].angle - crossings[k].angle;
        if (sweep < 0 || (m == 2 && k == 1 && sweep == 0))
            sweep += 2 * std::numbers::pi;
        return sweep;
    };
    const double mid = crossings[0].angle + arcSweep(0) / 2;
    const bool firstInside = ringContains(ring, Vec3{std::cos(mid), std::sin(mid), 0});
    // For each run, the run its exit leads to along the horizon, and how far round.
    std::vector<size_t> next(runs.size(), runs.size());
    std::vector<double> sweepFrom(runs.size(), 0);
    for (size_t k = 0; k < m; ++k) {
        if ((k % 2 == 0) != firstInside)
            continue;
        const Crossing& a = crossings[k];
        const Crossing& b = crossings[(k + 1) % m];
        if (a.entry == b.entry)
            continue; // crossings too close to tell apart: the runs close on their own
        if (!a.entry) {
            next[a.run] = b.run;
            sweepFrom[a.run] = arcSweep(k);
        } else {
            next[b.run] = a.run;
            sweepFrom[b.run] = -arcSweep(k);
        }
    }
    std::vector<char> done(runs.size(), 0);
    for (size_t first = 0; first < runs.size(); ++first) {
        if (done[first])
            continue;
        path.moveTo(toScreen(runs[first].points.front()));
        for (size_t r = first; r < runs.size() && !done[r]; r = next[r]) {
            done[r] = 1;
            for (const Vec3& p : runs[r].points)
                path.lineTo(toScreen(p));
            if (next[r] < runs.size())
                addHorizonArc(path, runs[r].exit, sweepFrom[r]);
        }
        path.close();
    }
    return path;
}

Path Globe::strokePath(std::span<const Vec3> earthRing) const {
    Path path;
    const std::vector<Vec3> ring = viewRing(*this, earthRing);
    if (ring.size() < 2)
        return path;
    if (std::all_of(ring.begin(), ring.end(), [](Vec3 v) { return v.z > 0; })) {
        path.moveTo(toScreen(ring.front()));
        for (size_t i = 1; i < ring.size(); ++i)
            path.lineTo(toScreen(ring[i]));
        path.close();
        return path;
    }
    for (const Run& run : visibleRuns(ring)) {
        path.moveTo(toScreen(run.points.front()));
        for (size_t i = 1; i < run.points.size(); ++i)
            path.lineTo(toScreen(run.points[i]));
    }
    return path;
}

Path Globe::polyline(std::span<const GeoPoint> points) const {
    Path path;
    bool drawing = false;
    for (const GeoPoint& point : points) {
        const Projected p = project(point);
        if (p.visible) {
            if (drawing)
                path.lineTo(p.at);
            else
                path.moveTo(p.at);
        }
        drawing = p.visible;
    }
    return path;
}

Path Globe::graticule(double stepDeg, bool withEquator) const {
    Path path;
    if (!(stepDeg > 0))
        return path;
    const int perMeridian = int(std::lround(180 / kGlobeStep));
    const int perParallel = int(std::lround(360 / kGlobeStep));
    std::vector<GeoPoint> line;
    const auto addLine = [&](auto pointAt, int count) {
        line.clear();
        for (int i = 0; i <= count; ++i)
            line.push_back(pointAt(i));
        path.append(polyline(line));
    };
    for (double lon = -180; lon < 180 - 1e-9; lon += stepDeg)
        addLine([&](int i) { return GeoPoint{lon, -90 + i * kGlobeStep}; }, perMeridian);
    for (double lat = 0; lat < 90 - 1e-9; lat += stepDeg) {
        if (lat > 0 || withEquator)
            addLine([&](int i) { return GeoPoint{-180 + i * kGlobeStep, lat}; }, perParallel);
        if (lat > 0)
            addLine([&](int i) { return GeoPoint{-180 + i * kGlobeStep, -lat}; }, perParallel);
    }
    return path;
}

} // namespace drift
