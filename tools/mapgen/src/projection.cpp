#include "projection.h"

#include <cmath>
#include <numbers>

namespace mapgen {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
// Points per quarter of the ellipse when the outline is traced.
constexpr int kArcSteps = 360;
} // namespace

QPointF hammer(double lonDeg, double latDeg) {
    const double lam = lonDeg * kDeg / 2, phi = latDeg * kDeg;
    const double d = std::sqrt(1 + std::cos(phi) * std::cos(lam));
    return {2 * std::cos(phi) * std::sin(lam) / d, std::sin(phi) / d};
}

QPointF MapFrame::project(double lonDeg, double latDeg) const {
    const QPointF h = hammer(lonDeg, latDeg);
    return {centreX + h.x() * halfHeight, equatorY - h.y() * halfHeight};
}

bool MapFrame::contains(QPointF p) const {
    const double x = (p.x() - centreX) / halfHeight, y = (p.y() - equatorY) / halfHeight;
    return std::abs(p.x() - centreX) <= halfCut && x * x / 4 + y * y <= 1;
}

double MapFrame::cutEdgeHalfLength() const {
    const double u = halfCut / (2 * halfHeight);
    return halfHeight * std::sqrt(1 - u * u);
}

QPainterPath MapFrame::outline() const {
    // The arch is traced from the right cut edge over the north pole to the left cut edge, and
    // mirrored for the south.
    const double t0 = std::acos(halfCut / (2 * halfHeight));
    QPainterPath path;
    for (int i = 0; i <= 2 * kArcSteps; ++i) {
        const double t = t0 + (std::numbers::pi - 2 * t0) * i / (2 * kArcSteps);
        const QPointF p(centreX + 2 * halfHeight * std::cos(t),
                        equatorY - halfHeight * std::sin(t));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    for (int i = 0; i <= 2 * kArcSteps; ++i) {
        const double t = std::numbers::pi + t0 + (std::numbers::pi - 2 * t0) * i / (2 * kArcSteps);
        path.lineTo(centreX + 2 * halfHeight * std::cos(t), equatorY - halfHeight * std::sin(t));
    }
    path.closeSubpath();
    return path;
}

} // namespace mapgen
