#include "projection.h"

#include "shapes.h"

namespace drift::qt {

QPointF hammer(double lonDeg, double latDeg) {
    return toQt(drift::hammer(lonDeg, latDeg));
}

MapFrame MapFrame::fitted(const QRectF& rect) {
    return drift::MapFrame::fitted(fromQt(rect));
}

QPointF MapFrame::project(double lonDeg, double latDeg) const {
    return toQt(drift::MapFrame::project(lonDeg, latDeg));
}

bool MapFrame::contains(QPointF p) const {
    return drift::MapFrame::contains(fromQt(p));
}

QPainterPath MapFrame::outline() const {
    return toQt(drift::MapFrame::outline());
}

Globe::Globe(GeoPoint centre, double radius, QPointF middle)
    : drift::Globe(centre, radius, fromQt(middle)) {}

Globe Globe::fitted(GeoPoint centre, const QRectF& rect) {
    return drift::Globe::fitted(centre, fromQt(rect));
}

QPointF Globe::middle() const {
    return toQt(drift::Globe::middle());
}

Globe::Projected Globe::project(GeoPoint p) const {
    const auto projected = drift::Globe::project(p);
    return {toQt(projected.at), projected.visible};
}

Globe::Projected Globe::project(Vec3 v) const {
    const auto projected = drift::Globe::project(v);
    return {toQt(projected.at), projected.visible};
}

std::optional<GeoPoint> Globe::unproject(QPointF screen) const {
    return drift::Globe::unproject(fromQt(screen));
}

QPainterPath Globe::fillPath(std::span<const GeoPoint> ring) const {
    return toQt(drift::Globe::fillPath(ring));
}

QPainterPath Globe::fillPath(std::span<const Vec3> ring) const {
    return toQt(drift::Globe::fillPath(ring));
}

QPainterPath Globe::strokePath(std::span<const GeoPoint> ring) const {
    return toQt(drift::Globe::strokePath(ring));
}

QPainterPath Globe::strokePath(std::span<const Vec3> ring) const {
    return toQt(drift::Globe::strokePath(ring));
}

QPainterPath Globe::outline() const {
    return toQt(drift::Globe::outline());
}

QPainterPath Globe::polyline(std::span<const GeoPoint> points) const {
    return toQt(drift::Globe::polyline(points));
}

QPainterPath Globe::graticule(double stepDeg, bool withEquator) const {
    return toQt(drift::Globe::graticule(stepDeg, withEquator));
}

QPainterPath projectPiece(const drift::MapFrame& frame, const Ring& piece, bool closed) {
    return toQt(drift::projectPiece(frame, piece, closed));
}

QPainterPath mapGraticule(const drift::MapFrame& frame, int stepDeg) {
    return toQt(drift::mapGraticule(frame, stepDeg));
}

} // namespace drift::qt
