#pragma once

// The map frame and the globe for the desktop program: the engine's own (drift/projection.h) with
// Qt's points, rectangles and painter paths in and out, as the map and its tools have always
// asked them. Each is the engine's, and passes as one wherever the engine's is asked for.

#include "drift/geometry.h"
#include "drift/projection.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <span>

namespace drift::qt {

// The Hammer projection of drift::hammer, as a Qt point.
QPointF hammer(double lonDeg, double latDeg);

struct MapFrame : drift::MapFrame {
    MapFrame() = default;
    MapFrame(const drift::MapFrame& frame) : drift::MapFrame(frame) {}

    static MapFrame fitted(const QRectF& rect);
    MapFrame scaled(double factor) const { return drift::MapFrame::scaled(factor); }

    QPointF project(double lonDeg, double latDeg) const;
    QPointF project(GeoPoint mapPoint) const { return project(mapPoint.lon, mapPoint.lat); }
    bool contains(QPointF p) const;
    QPainterPath outline() const;
};

class Globe : public drift::Globe {
public:
    explicit Globe(GeoPoint centre = {}, double radius = 100, QPointF middle = {});
    Globe(const drift::Globe& globe) : drift::Globe(globe) {}
    static Globe fitted(GeoPoint centre, const QRectF& rect);

    QPointF middle() const;

    struct Projected {
        QPointF at;
        bool visible = false;
    };
    Projected project(GeoPoint p) const;
    Projected project(Vec3 v) const;
    std::optional<GeoPoint> unproject(QPointF screen) const;

    QPainterPath fillPath(std::span<const GeoPoint> ring) const;
    QPainterPath fillPath(std::span<const Vec3> ring) const;
    QPainterPath strokePath(std::span<const GeoPoint> ring) const;
    QPainterPath strokePath(std::span<const Vec3> ring) const;
    QPainterPath outline() const;
    QPainterPath polyline(std::span<const GeoPoint> points) const;
    QPainterPath graticule(double stepDeg = 30, bool withEquator = true) const;
};

// drift::projectPiece and drift::mapGraticule as painter paths.
QPainterPath projectPiece(const drift::MapFrame& frame, const Ring& piece, bool closed);
QPainterPath mapGraticule(const drift::MapFrame& frame, int stepDeg = 30);

} // namespace drift::qt
