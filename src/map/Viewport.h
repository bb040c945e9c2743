#pragma once

#include "Viewpoint.h"

#include "drift/geometry.h"
#include "drift/projection.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <optional>
#include <span>
#include <vector>

namespace map {

// Where the Earth goes in a rectangle for one view: the map or the globe fitted to it, how large
// it is drawn, and the way between points of the Earth and points of the rectangle. What asks
// "map or globe?" asks it here.
class Viewport {
public:
    Viewport(const QRectF& target, const Viewpoint& view);

    const QRectF& target() const { return target_; }
    const Viewpoint& view() const { return view_; }
    bool isGlobe() const { return view_.kind == Viewpoint::Kind::Globe; }
    // Pixels of the target per pixel of the pictures.
    double scale() const { return scale_; }
    // The map's frame (fitted also for a globe view) and the globe (for a globe view).
    const drift::MapFrame& frame() const { return frame_; }
    const drift::Globe& globe() const { return globe_; }

    // Where a point of the Earth shows: on the map about its centre meridian and within the cut
    // edges, on the globe on the near side only. Empty where it does not show.
    std::optional<QPointF> project(drift::GeoPoint at) const;
    // The point of the Earth under a point of the target; empty off the map or off the disc.
    // Longitudes in -180..180.
    std::optional<drift::GeoPoint> unproject(QPointF point) const;

    // The edge of the map or the disc.
    QPainterPath outline() const;
    // Meridians and parallels every `stepDeg` degrees, without the Equator.
    QPainterPath graticule(int stepDeg) const;
    // The Equator as an area `width` pixels wide: on the map one band of rows, so that it stays
    // solid.
    QPainterPath equator(double width) const;

    // A closed ring of unit vectors in the Earth's frame, as the pieces of it that show, for
    // filling: their points one after another into `points`, each piece ending at the matching
    // entry added to `ends`. On the map a ring that crosses the cut edge is cut there; on the
    // globe the far side is cut off along the horizon. `buffer` is kept by the caller so that
    // each ring does not allocate anew.
    void projectRing(std::span<const drift::Vec3> ring, QPolygonF& points,
                     std::vector<qsizetype>& ends, drift::Ring& buffer) const;

private:
    QRectF target_;
    Viewpoint view_;
    double scale_ = 1;
    drift::MapFrame frame_;
    drift::Globe globe_;
};

} // namespace map
