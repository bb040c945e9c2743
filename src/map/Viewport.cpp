#include "Viewport.h"

#include "MapRenderer.h"

#include "drift/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

} // namespace map
