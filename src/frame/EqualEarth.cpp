#include "Projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frame {

using drift::GeoPoint;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// The projection's published constants.
constexpr double kA1 = 1.340264, kA2 = -0.081106, kA3 = 0.000893, kA4 = 0.003796;
constexpr double kM = 0.86602540378443864676; // sqrt(3) / 2
// The pictures' scale: pixels per radius of the Earth in their Hammer map, 97 pixels from the
// Equator to a pole on the ellipse x^2/4 + y^2 <= 1, which is the Hammer's own ellipse shrunk by
// sqrt(2).
constexpr double kPicturesPerRadius = 97 / std::numbers::sqrt2;
// Steps along the outline's curved sides, per degree of latitude.
constexpr int kOutlineSteps = 2;

// y of the parametric latitude theta, and its derivative.
double yOf(double t) {
    const double t2 = t * t, t6 = t2 * t2 * t2;
    return t * (kA1 + kA2 * t2 + t6 * (kA3 + kA4 * t2));
}
double slopeOf(double t) {
    const double t2 = t * t, t6 = t2 * t2 * t2;
    return kA1 + 3 * kA2 * t2 + t6 * (7 * kA3 + 9 * kA4 * t2);
}

// x from the longitude and the parametric latitude's sine.
Point fromTheta(double lon, double sinTheta) {
    const double t = std::asin(sinTheta);
    const double cosTheta = std::sqrt(std::max(0.0, 1 - sinTheta * sinTheta));
    return {2 * lon * cosTheta / (std::numbers::sqrt3 * slopeOf(t)), yOf(t)};
}

} // namespace

Point EqualEarth::forward(double lon, double lat) {
    return fromTheta(lon, kM * std::sin(lat));
}

std::optional<Point> EqualEarth::inverse(double x, double y) {
    // Within a rounding error of a pole's line is on it.
    const double top = halfHeight();
    if (!(std::abs(y) <= top * (1 + 1e-9)))
        return std::nullopt;
    y = std::clamp(y, -top, top);
    // Newton's method on the latitude's polynomial: a few steps reach the double's precision.
    double t = y / kA1;
    for (int i = 0; i < 20; ++i) {
        const double step = (yOf(t) - y) / slopeOf(t);
        t -= step;
        if (std::abs(step) < 1e-14)
            break;
    }
    const double lon = std::numbers::sqrt3 * x * slopeOf(t) / (2 * std::cos(t));
    const double lat = std::asin(std::clamp(std::sin(t) / kM, -1.0, 1.0));
    return Point{lon, lat};
}

double EqualEarth::halfWidth() {
    return forward(std::numbers::pi, 0).x;
}

double EqualEarth::halfHeight() {
    return yOf(std::numbers::pi / 3);
}

EqualEarth::EqualEarth(const Box& target, const Viewpoint& view)
    : MeridianMap(view.centreLon), middle_(target.centre()) {
    // As large as fits, with room for the outline's ink, in either fit: the pictures' shape is
    // the cut map's.
    const double margin = std::max(1.0, std::min(target.width, target.height) / 200);
    k_ = std::max(0.0, std::min((target.width - 2 * margin) / (2 * halfWidth()),
                                (target.height - 2 * margin) / (2 * halfHeight())));
}

double EqualEarth::scale() const {
    return k_ / kPicturesPerRadius;
}

Point EqualEarth::flat(double lonDeg, double latDeg) const {
    return toTarget(forward(lonDeg * kDeg, latDeg * kDeg));
}

Point EqualEarth::flatTurned(drift::Vec3 t) const {
    return toTarget(fromTheta(std::atan2(t.y, t.x), kM * std::clamp(t.z, -1.0, 1.0)));
}

std::optional<GeoPoint> EqualEarth::flatInverse(Point point) const {
    if (!(k_ > 0))
        return std::nullopt;
    const std::optional<Point> at = inverse((point.x - middle_.x) / k_, (middle_.y - point.y) / k_);
    if (!at || !(std::abs(at->x) <= std::numbers::pi * (1 + 1e-9)))
        return std::nullopt;
    return GeoPoint{std::clamp(at->x / kDeg, -180.0, 180.0), at->y / kDeg};
}

bool EqualEarth::shows(Point point) const {
    return flatInverse(point).has_value();
}

Path EqualEarth::outline() const {
    // Up the eastern edge, along the north pole's line, down the western edge; the south pole's
    // line closes it.
    Path path;
    const int steps = 180 * kOutlineSteps;
    for (int i = 0; i <= steps; ++i) {
        const Point p = flat(180, -90 + double(i) / kOutlineSteps);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    for (int i = 0; i <= steps; ++i)
        path.lineTo(flat(-180, 90 - double(i) / kOutlineSteps));
    path.close();
    return path;
}

bool EqualEarth::holds(const Box& box) const {
    // The outline is convex: a box lies in it when its corners do.
    return shows({box.left(), box.top()}) && shows({box.right(), box.top()}) &&
           shows({box.left(), box.bottom()}) && shows({box.right(), box.bottom()});
}

Path EqualEarth::equatorLine() const {
    const double w = halfWidth() * k_;
    Path line;
    line.moveTo(middle_.x - w, middle_.y);
    line.lineTo(middle_.x + w, middle_.y);
    return line;
}

std::optional<Box> EqualEarth::equatorBand(double width) const {
    // One band of rows, so that it stays solid.
    const double w = halfWidth() * k_;
    return Box{middle_.x - w, middle_.y - width / 2, 2 * w, width};
}

std::optional<Point> EqualEarth::fromPicture(Point picturePixel) const {
    // Across as far along the Equator as in the pictures between their cut edges, down by the
    // scale from the Equator.
    const drift::MapFrame pictures;
    return Point{middle_.x +
                     (picturePixel.x - pictures.centreX) / pictures.halfCut * halfWidth() * k_,
                 middle_.y + (picturePixel.y - pictures.equatorY) * scale()};
}

} // namespace frame
