#pragma once

#include "Viewpoint.h"

#include "frame/Projection.h"
#include "frame/Viewport.h"

#include "drift/geometry.h"
#include "drift/projection.h"
#include "drift/qt/projection.h"
#include "drift/qt/shapes.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <optional>
#include <span>
#include <vector>

namespace map {

// Where the Earth goes in a rectangle for one view (frame::Viewport, which knows the projection
// of the pictures' cut map, the whole-world map or the globe), with Qt's points, rectangles and
// painter paths in and out, as the map's layers draw with QPainter.
class Viewport {
public:
    Viewport(const QRectF& target, const Viewpoint& view);

    const QRectF& target() const { return target_; }
    const Viewpoint& view() const { return plain_.view(); }
    // The plain viewport this one adapts.
    const frame::Viewport& plain() const { return plain_; }
    const frame::Projection& projection() const { return plain_.projection(); }
    bool isGlobe() const { return plain_.isGlobe(); }
    // Pixels of the target per pixel of the pictures.
    double scale() const { return plain_.scale(); }
    // The pictures' frame fitted to the target (whatever the view) and the globe (for a globe
    // view).
    drift::qt::MapFrame frame() const { return plain_.frame(); }
    drift::qt::Globe globe() const { return plain_.globe(); }

    // The pictures' frame and the globe for a target, as a viewport fits them.
    static drift::qt::MapFrame mapFrameFor(const QRectF& target,
                                           Viewpoint::Fit fit = Viewpoint::Fit::Picture);
    static drift::qt::Globe globeFor(const QRectF& target, const Viewpoint& view);

    // Where a point of the Earth shows: on the pictures' map about its centre meridian and
    // within the cut edges, on the world map anywhere, on the globe on the near side only.
    // Empty where it does not show.
    std::optional<QPointF> project(drift::GeoPoint at) const;
    // The point of the Earth under a point of the target; empty off the map or off the disc.
    // Longitudes in -180..180.
    std::optional<drift::GeoPoint> unproject(QPointF point) const {
        return plain_.unproject(drift::qt::fromQt(point));
    }
    // How squarely a point of the Earth faces the viewer: 1 on a map, falling to 0 at the
    // globe's rim.
    double facing(drift::Vec3 earth) const { return plain_.facing(earth); }

    // The edge of the map or the disc.
    QPainterPath outline() const { return drift::qt::toQt(plain_.outline()); }
    // Whether a box lies wholly on the map or the disc (clear of the globe's rim).
    bool holds(const QRectF& box) const { return plain_.holds(drift::qt::fromQt(box)); }
    // Meridians and parallels every `stepDeg` degrees, without the Equator.
    QPainterPath graticule(int stepDeg) const { return drift::qt::toQt(plain_.graticule(stepDeg)); }
    // The Equator as an area `width` pixels wide: on a map one band of rows, so that it stays
    // solid.
    QPainterPath equator(double width) const;

    // A closed ring of unit vectors in the Earth's frame, as the pieces of it that show, for
    // filling: their points one after another into `points`, each piece ending at the matching
    // entry added to `ends`. On a map a ring that crosses the seam is cut there; on the globe
    // the far side is cut off along the horizon. `buffer` is kept by the caller so that each
    // ring does not allocate anew.
    void projectRing(std::span<const drift::Vec3> ring, QPolygonF& points,
                     std::vector<qsizetype>& ends, drift::Ring& buffer) const;
    // An open line (a track) as the pieces of it that show, cut at the seam and where it leaves
    // the map or goes over the horizon.
    std::vector<QPolygonF> projectLine(std::span<const drift::GeoPoint> line) const;

    // Where a pixel of the pictures goes on a flat map, for lettering that stays put on it;
    // empty on the globe.
    std::optional<QPointF> fromPicture(QPointF picturePixel) const;
    // The room the pictures' shape keeps under the map for a caption, `from` to `to` pixels of
    // the pictures below the Earth; empty where the view keeps none.
    std::optional<QRectF> captionRoom(double from, double to) const;

private:
    QRectF target_;
    frame::Viewport plain_;
};

} // namespace map
