#pragma once

#include "Projection.h"
#include "Viewpoint.h"

#include "drift/geometry.h"
#include "drift/projection.h"
#include "drift/shapes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace frame {

// Where the Earth goes in a rectangle for one view: the projection fitted to it (the pictures'
// cut map, the whole-world map or the globe), how large it is drawn, and the way between points
// of the Earth and points of the rectangle. Everything is asked of the projection, so that
// nothing need ask which it is.
class Viewport {
public:
    Viewport(const Box& target, const Viewpoint& view);

    const Box& target() const { return target_; }
    const Viewpoint& view() const { return view_; }
    const Projection& projection() const { return *projection_; }
    bool isGlobe() const { return view_.kind == Viewpoint::Kind::Globe; }
    // Pixels of the target per pixel of the pictures.
    double scale() const { return projection_->scale(); }
    // The pictures' frame fitted to the target (whatever the view) and the globe (for a globe
    // view).
    const drift::MapFrame& frame() const { return frame_; }
    const drift::Globe& globe() const { return globe_; }

    // Where a point of the Earth shows: on the pictures' map about its centre meridian and
    // within the cut edges, on the world map anywhere, on the globe on the near side only.
    // Empty where it does not show.
    std::optional<Point> project(drift::GeoPoint at) const { return projection_->project(at); }
    // The point of the Earth under a point of the target; empty off the map or off the disc.
    // Longitudes in -180..180.
    std::optional<drift::GeoPoint> unproject(Point point) const {
        return projection_->unproject(point);
    }
    // How squarely a point of the Earth faces the viewer: 1 on a map, falling to 0 at the
    // globe's rim and below it on the far side.
    double facing(drift::Vec3 earth) const { return projection_->facing(earth); }
    double facing(drift::GeoPoint at) const { return facing(drift::toVector(at)); }

    // The edge of the map or the disc.
    Path outline() const { return projection_->outline(); }
    // Whether a box lies wholly on the map or the disc (clear of the globe's rim).
    bool holds(const Box& box) const { return projection_->holds(box); }
    // Meridians and parallels every `stepDeg` degrees, without the Equator.
    Path graticule(int stepDeg) const { return projection_->graticule(stepDeg); }
    // The Equator as an area `width` pixels wide: on a map one band of rows, so that it stays
    // solid.
    Path equator(double width) const { return projection_->equator(width); }

    // A closed ring of unit vectors in the Earth's frame, as the pieces of it that show, for
    // filling: their points one after another into `points`, each piece ending at the matching
    // entry added to `ends`. On a map a ring that crosses the seam is cut there; on the globe
    // the far side is cut off along the horizon. `buffer` is kept by the caller so that each
    // ring does not allocate anew.
    void projectRing(std::span<const drift::Vec3> ring, std::vector<Point>& points,
                     std::vector<std::size_t>& ends, drift::Ring& buffer) const {
        projection_->projectRing(ring, points, ends, buffer);
    }
    // An open line (a track) as the pieces of it that show, cut at the seam and where it leaves
    // the map or goes over the horizon.
    std::vector<std::vector<Point>> projectLine(std::span<const drift::GeoPoint> line) const {
        return projection_->projectLine(line);
    }

    // Where a pixel of the pictures goes on a flat map, for lettering that stays put on it;
    // empty on the globe.
    std::optional<Point> fromPicture(Point picturePixel) const {
        return projection_->fromPicture(picturePixel);
    }
    // The room the pictures' shape keeps under the map for a caption, `from` to `to` pixels of
    // the pictures below the Earth; empty where the view keeps none.
    std::optional<Box> captionRoom(double from, double to) const {
        return projection_->captionRoom(from, to);
    }

private:
    Box target_;
    Viewpoint view_;
    std::shared_ptr<const Projection> projection_;
    drift::MapFrame frame_;
    drift::Globe globe_;
};

} // namespace frame
