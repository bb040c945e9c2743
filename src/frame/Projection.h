#pragma once

#include "Viewpoint.h"

#include "drift/coastlines.h"
#include "drift/geometry.h"
#include "drift/projection.h"
#include "drift/shapes.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace frame {

using drift::Box;
using drift::Path;
using drift::Point;

// One way of laying the Earth into a rectangle: the pictures' cut Hammer map, the whole-world
// map, or the globe. Each is one class; the viewport holds one and asks it everything, so that
// nothing else need ask which it is. Coordinates are the target's, y downwards.
class Projection {
public:
    virtual ~Projection() = default;

    // Pixels of the target per pixel of the pictures: the same land has the same area at the
    // same scale in every projection that keeps areas.
    virtual double scale() const = 0;

    // Where a point of the Earth shows; empty where it does not (beyond a cut edge, on the far
    // side of the globe).
    virtual std::optional<Point> project(drift::GeoPoint at) const = 0;
    // The point of the Earth under a point of the target; empty off what is drawn. Longitudes
    // in -180..180.
    virtual std::optional<drift::GeoPoint> unproject(Point point) const = 0;
    // How squarely a point of the Earth (a unit vector) faces the viewer, from 1 (straight on)
    // down: a map shows every point it shows straight on; the globe turns away to its rim.
    virtual double facing(drift::Vec3 /*earth*/) const { return 1; }

    // Whether the outline and the graticule move as the centre does: a map's graticule is drawn
    // about its centre meridian, and stays put.
    virtual bool turnsWithCentre() const { return false; }

    // The edge of what is drawn, one closed line.
    virtual Path outline() const = 0;
    // Whether a box lies wholly within what is drawn, clear of where it curves away.
    virtual bool holds(const Box& box) const = 0;
    // Meridians and parallels every `stepDeg` degrees, without the Equator, as open lines.
    virtual Path graticule(int stepDeg) const = 0;
    // The Equator's line, through the middle of its area.
    virtual Path equatorLine() const = 0;
    // The Equator as an area `width` pixels wide, closed lines filled by the non-zero rule: on a
    // flat map one band of rows (equatorBand), so that it stays solid.
    virtual Path equator(double width) const = 0;
    // That band, on a flat map; empty on the globe.
    virtual std::optional<Box> equatorBand(double /*width*/) const { return std::nullopt; }

    // A closed ring of unit vectors as the pieces of it that show, for filling: their points one
    // after another into `points` (emptied first), each piece ending at the matching entry added
    // to `ends`. Cut once where it crosses the map's seam; on the globe cut along the horizon.
    // `buffer` is kept by the caller so that each ring does not allocate anew.
    virtual void projectRing(std::span<const drift::Vec3> ring, std::vector<Point>& points,
                             std::vector<std::size_t>& ends, drift::Ring& buffer) const = 0;
    // An open line through points close enough together for straight steps, as the pieces of
    // it that show: cut where it crosses the seam and where it leaves what is drawn.
    virtual std::vector<std::vector<Point>>
    projectLine(std::span<const drift::GeoPoint> line) const = 0;

    // Where a pixel of the pictures (their 309 x 250 shape) goes on a flat map, for lettering
    // that stays put on the map such as the Equator's name; empty on the globe.
    virtual std::optional<Point> fromPicture(Point /*picturePixel*/) const { return std::nullopt; }
    // The room the pictures' shape keeps under the map for a caption, `from` to `to` pixels of
    // the pictures below the Earth and within the target's bottom; empty where it keeps none.
    virtual std::optional<Box> captionRoom(double /*from*/, double /*to*/) const {
        return std::nullopt;
    }
};

// The projection for `view` fitted into `target`.
std::shared_ptr<const Projection> makeProjection(const Box& target, const Viewpoint& view);

// A rectangle shrunk by `margin` on every side, as the shells' own rectangles do it, to the last
// bit: the right edge moved in from where it was, then the width taken.
Box shrunk(const Box& box, double margin);

// The closed polygons of a path's lines, as a painter path made of the same moves and lines
// would give them: a point that repeats the one before (to a part in 10^12) is left out, a
// closed line ends back at its first point (a last point that all but repeats it becomes it),
// and a line of one point is no polygon. Appended to `points`, each polygon ending at the
// matching entry added to `ends`.
void appendPolygons(const Path& path, std::vector<Point>& points, std::vector<std::size_t>& ends);

// A flat map about a centre meridian, whose seam is the meridian opposite: what every such map
// does alike, cutting at the seam included, is done here once. A map gives its formula from
// longitudes about the centre meridian and latitudes, both ways.
class MeridianMap : public Projection {
public:
    explicit MeridianMap(double centreLon);

    double centreLon() const { return centreLon_; }

    std::optional<Point> project(drift::GeoPoint at) const override;
    std::optional<drift::GeoPoint> unproject(Point point) const override;
    Path graticule(int stepDeg) const override;
    Path equator(double width) const override;
    void projectRing(std::span<const drift::Vec3> ring, std::vector<Point>& points,
                     std::vector<std::size_t>& ends, drift::Ring& buffer) const override;
    std::vector<std::vector<Point>>
    projectLine(std::span<const drift::GeoPoint> line) const override;

protected:
    // The formula, for a longitude about the centre meridian in -180..180.
    virtual Point flat(double lonDeg, double latDeg) const = 0;
    // The same from a unit vector turned so that the centre meridian lies along x; maps whose
    // formula is cheaper so override it.
    virtual Point flatTurned(drift::Vec3 turned) const;
    // The inverse: longitude about the centre meridian and latitude; empty off the map.
    virtual std::optional<drift::GeoPoint> flatInverse(Point point) const = 0;
    // Whether a point of the target lies on the map drawn (within a cut edge, say).
    virtual bool shows(Point point) const = 0;
    // A piece of a ring or line in longitudes about the centre meridian, projected with long
    // steps divided so that straight lines follow the projection's curves.
    Path projectPiece(const drift::Ring& piece, bool closed) const;

private:
    double centreLon_ = 0;
    double cos_ = 1, sin_ = 0;
    drift::Vec3 turned(drift::Vec3 v) const {
        return {cos_ * v.x + sin_ * v.y, cos_ * v.y - sin_ * v.x, v.z};
    }
};

// The pictures' map: the Hammer projection cut off by straight edges, fitted as the pictures are
// or as large as fits. It shows about 300 degrees of longitude.
class CutHammer final : public MeridianMap {
public:
    CutHammer(const Box& target, const Viewpoint& view);

    const drift::MapFrame& frame() const { return frame_; }
    double scale() const override;
    Path outline() const override;
    bool holds(const Box& box) const override;
    Path equatorLine() const override;
    std::optional<Box> equatorBand(double width) const override;
    std::optional<Point> fromPicture(Point picturePixel) const override;
    std::optional<Box> captionRoom(double from, double to) const override;

    // The frame for `target`, in the pictures' shape with their margins or as large as fits.
    static drift::MapFrame frameFor(const Box& target, Viewpoint::Fit fit);

protected:
    Point flat(double lonDeg, double latDeg) const override;
    Point flatTurned(drift::Vec3 turned) const override;
    std::optional<drift::GeoPoint> flatInverse(Point point) const override;
    bool shows(Point point) const override;

private:
    Box target_;
    drift::MapFrame frame_;
};

// The whole Earth on a flat map in the Equal Earth projection (Šavrič, Patterson and Jenny,
// 2018). Chosen for the explorer over the whole Hammer and Robinson: like the pictures' Hammer
// it keeps areas, so that continents compare fairly at every age (Robinson swells the polar
// lands, where Gondwana lay for a hundred million years); unlike the Hammer its poles are lines,
// not points, so that land over a pole is not squeezed into a spike, and its parallels are
// straight, so that a class reads how far a continent lay from the Equator across the map and
// names run along them. Fitted as large as the target allows, whatever the view's fit.
class EqualEarth final : public MeridianMap {
public:
    EqualEarth(const Box& target, const Viewpoint& view);

    double scale() const override;
    Path outline() const override;
    bool holds(const Box& box) const override;
    Path equatorLine() const override;
    std::optional<Box> equatorBand(double width) const override;
    std::optional<Point> fromPicture(Point picturePixel) const override;

    // The projection on the unit sphere, both ways (radians); the inverse is empty beyond the
    // poles.
    static Point forward(double lon, double lat);
    static std::optional<Point> inverse(double x, double y);
    // The half width at the Equator and the half height, on the unit sphere.
    static double halfWidth();
    static double halfHeight();

protected:
    Point flat(double lonDeg, double latDeg) const override;
    Point flatTurned(drift::Vec3 turned) const override;
    std::optional<drift::GeoPoint> flatInverse(Point point) const override;
    bool shows(Point point) const override;

private:
    Point toTarget(Point unit) const { return {middle_.x + unit.x * k_, middle_.y - unit.y * k_}; }
    Point middle_;
    double k_ = 1; // pixels per unit of the sphere's radius
};

// The globe seen from far away, the largest disc that fits.
class GlobeProjection final : public Projection {
public:
    GlobeProjection(const Box& target, const Viewpoint& view);

    const drift::Globe& globe() const { return globe_; }
    double scale() const override;
    std::optional<Point> project(drift::GeoPoint at) const override;
    std::optional<drift::GeoPoint> unproject(Point point) const override;
    double facing(drift::Vec3 earth) const override;
    bool turnsWithCentre() const override { return true; }
    Path outline() const override;
    bool holds(const Box& box) const override;
    Path graticule(int stepDeg) const override;
    Path equatorLine() const override;
    Path equator(double width) const override;
    void projectRing(std::span<const drift::Vec3> ring, std::vector<Point>& points,
                     std::vector<std::size_t>& ends, drift::Ring& buffer) const override;
    std::vector<std::vector<Point>>
    projectLine(std::span<const drift::GeoPoint> line) const override;

    static drift::Globe globeFor(const Box& target, const Viewpoint& view);

private:
    drift::Globe globe_;
};

} // namespace frame
