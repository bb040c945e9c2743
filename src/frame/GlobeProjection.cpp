/*
 * Shows the Earth as a disc by passing each question to one drift::Globe, which the constructor
 * fits into the target and the other methods only read. Points, lines and rings go in as places on
 * the Earth and come back in the target's coordinates, without what is out of sight. Added here
 * are the scale, the margin kept at the rim and the cutting of lines into visible stretches.
 */
#include "Projection.h"

#include "Stroke.h"

#include <algorithm>
#include <cmath>

namespace frame {

using drift::GeoPoint;

namespace {
// Lettering keeps clear of the rim by this share of the radius, where the globe curves away.
constexpr double kRimMargin = 0.03;
} // namespace

drift::Globe GlobeProjection::globeFor(const Box& target, const Viewpoint& view) {
    // Room for the outline's ink about the disc.
    const double margin = std::max(1.0, std::min(target.width, target.height) / 200);
    // The shorter side sets the margin: a target of 800 by 600 gives up 3 pixels on every side,
    // one of 150 by 100 the minimum of 1.
    return drift::Globe::fitted({view.centreLon, view.centreLat}, shrunk(target, margin));
}

GlobeProjection::GlobeProjection(const Box& target, const Viewpoint& view)
    : globe_(globeFor(target, view)) {}

double GlobeProjection::scale() const {
    // A disc whose radius is the half height of a default MapFrame has scale 1.
    return globe_.radius() / drift::MapFrame().halfHeight;
}

std::optional<Point> GlobeProjection::project(GeoPoint at) const {
    const drift::Globe::Projected p = globe_.project(at);
    if (!p.visible)
        return std::nullopt;
    return p.at;
}

std::optional<GeoPoint> GlobeProjection::unproject(Point point) const {
    return globe_.unproject(point);
}

double GlobeProjection::facing(drift::Vec3 earth) const {
    return globe_.toView(earth).z;
}

Path GlobeProjection::outline() const {
    return globe_.outline();
}

bool GlobeProjection::holds(const Box& box) const {
    // At radius 100 the share of the radius counts and leaves 97; at radius 50 it would be 1.5, so
    // the floor of 2 pixels leaves 48.
    const double r = globe_.radius() - std::max(2.0, kRimMargin * globe_.radius());
    // The disc is convex: a box lies in it when its corners do.
    const Point corners[] = {{box.left(), box.top()},
                             {box.right(), box.top()},
                             {box.left(), box.bottom()},
                             {box.right(), box.bottom()}};
    const Point middle = globe_.middle();
    return std::all_of(std::begin(corners), std::end(corners), [&](Point c) {
        const double dx = c.x - middle.x, dy = c.y - middle.y;
        return dx * dx + dy * dy <= r * r;
    });
}

Path GlobeProjection::graticule(int stepDeg) const {
    return globe_.graticule(stepDeg, false);
}

Path GlobeProjection::equatorLine() const {
    std::vector<GeoPoint> line;
    for (int lon = -180; lon <= 180; ++lon)
        line.push_back({double(lon), 0});
    return globe_.polyline(line);
}

Path GlobeProjection::equator(double width) const {
    return stroke(equatorLine(), width, Cap::Flat);
}

void GlobeProjection::projectRing(std::span<const drift::Vec3> ring, std::vector<Point>& points,
                                  std::vector<std::size_t>& ends, drift::Ring&) const {
    // Only `points` is emptied. The entries of `ends` count from the start of `points`, so the
    // caller has to pass `ends` empty.
    points.clear();
    appendPolygons(globe_.fillPath(ring), points, ends);
}

std::vector<std::vector<Point>> GlobeProjection::projectLine(std::span<const GeoPoint> line) const {
    // Cut where it goes over the horizon.
    std::vector<std::vector<Point>> pieces;
    std::vector<Point> piece;
    for (const GeoPoint& point : line) {
        const drift::Globe::Projected p = globe_.project(point);
        if (p.visible) {
            piece.push_back(p.at);
            continue;
        }
        // A stretch stops at its last visible point, not on the horizon itself, so the points must
        // lie close together; a lone point makes no line.
        if (piece.size() > 1)
            pieces.push_back(piece);
        piece.clear();
    }
    if (piece.size() > 1)
        pieces.push_back(piece);
    return pieces;
}

} // namespace frame
