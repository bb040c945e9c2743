#include "Projection.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace map {

using drift::GeoPoint;

namespace {
// Lettering keeps clear of the rim by this share of the radius, where the globe curves away.
constexpr double kRimMargin = 0.03;
} // namespace

drift::qt::Globe GlobeProjection::globeFor(const QRectF& target, const Viewpoint& view) {
    // Room for the outline's ink about the disc.
    const double margin = std::max(1.0, std::min(target.width(), target.height()) / 200);
    return drift::qt::Globe::fitted({view.centreLon, view.centreLat},
                                    target.adjusted(margin, margin, -margin, -margin));
}

GlobeProjection::GlobeProjection(const QRectF& target, const Viewpoint& view)
    : globe_(globeFor(target, view)) {}

double GlobeProjection::scale() const {
    return globe_.radius() / drift::MapFrame().halfHeight;
}

std::optional<QPointF> GlobeProjection::project(GeoPoint at) const {
    const drift::qt::Globe::Projected p = globe_.project(at);
    if (!p.visible)
        return std::nullopt;
    return p.at;
}

std::optional<GeoPoint> GlobeProjection::unproject(QPointF point) const {
    return globe_.unproject(point);
}

double GlobeProjection::facing(drift::Vec3 earth) const {
    return globe_.toView(earth).z;
}

QPainterPath GlobeProjection::outline() const {
    return globe_.outline();
}

bool GlobeProjection::holds(const QRectF& box) const {
    const double r = globe_.radius() - std::max(2.0, kRimMargin * globe_.radius());
    // The disc is convex: a box lies in it when its corners do.
    const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()};
    return std::all_of(std::begin(corners), std::end(corners), [&](QPointF c) {
        const QPointF d = c - globe_.middle();
        return d.x() * d.x() + d.y() * d.y() <= r * r;
    });
}

QPainterPath GlobeProjection::graticule(int stepDeg) const {
    return globe_.graticule(stepDeg, false);
}

QPainterPath GlobeProjection::equator(double width) const {
    std::vector<GeoPoint> line;
    for (int lon = -180; lon <= 180; ++lon)
        line.push_back({double(lon), 0});
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(globe_.polyline(line));
}

void GlobeProjection::projectRing(std::span<const drift::Vec3> ring, QPolygonF& points,
                                  std::vector<qsizetype>& ends, drift::Ring&) const {
    points.clear();
    for (const QPolygonF& polygon : globe_.fillPath(ring).toSubpathPolygons()) {
        points += polygon;
        ends.push_back(points.size());
    }
}

std::vector<QPolygonF> GlobeProjection::projectLine(std::span<const GeoPoint> line) const {
    // Cut where it goes over the horizon.
    std::vector<QPolygonF> pieces;
    QPolygonF piece;
    for (const GeoPoint& point : line) {
        const drift::qt::Globe::Projected p = globe_.project(point);
        if (p.visible) {
            piece.append(p.at);
            continue;
        }
        if (piece.size() > 1)
            pieces.push_back(piece);
        piece.clear();
    }
    if (piece.size() > 1)
        pieces.push_back(piece);
    return pieces;
}

} // namespace map
