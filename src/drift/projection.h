#pragma once

#include "rotation.h"
#include "shapes.h"

#include <optional>
#include <span>

namespace drift {

// The Hammer projection on the unit of this program: the whole globe fills the ellipse
// x^2/4 + y^2 <= 1, north up, longitude 0 in the middle. Angles in degrees.
Point hammer(double lonDeg, double latDeg);

// Where the map lies in the 309 x 250 picture. Coordinates are picture pixels with (0, 0) the
// top-left corner of the top-left pixel, so the centre of pixel (c, r) is (c + 0.5, r + 0.5).
struct MapFrame {
    static constexpr int kWidth = 309;
    static constexpr int kHeight = 250;

    // The centre of pixel column 155 and of pixel row 108, where the Equator runs.
    double centreX = 155.5;
    double equatorY = 108.5;
    // Pole to Equator; the uncut ellipse is twice as wide as high.
    double halfHeight = 97;
    // Centre to each straight cut edge: the edges run through the centres of columns 16 and 294.
    double halfCut = 139;

    // The largest frame of the pictures' shape whose outline fits in `rect`, centred in it.
    static MapFrame fitted(const Box& rect);
    // This frame `factor` times the size, as in a picture drawn that many times larger.
    MapFrame scaled(double factor) const;

    double leftEdge() const { return centreX - halfCut; }
    double rightEdge() const { return centreX + halfCut; }
    double northPoleY() const { return equatorY - halfHeight; }
    double southPoleY() const { return equatorY + halfHeight; }

    // `lonDeg` is taken relative to the map's centre meridian, in -180..180.
    Point project(double lonDeg, double latDeg) const;
    Point project(GeoPoint mapPoint) const { return project(mapPoint.lon, mapPoint.lat); }

    // True where the uncut ellipse lies within the cut edges.
    bool contains(Point p) const;

    // The closed boundary: arched top and bottom on the ellipse, straight sides at the cut edges.
    Path outline() const;

    // Height above the Equator, in pixels, where the cut edges meet the ellipse.
    double cutEdgeHalfLength() const;
};

// The globe seen from far away (orthographic projection): the hemisphere facing the viewer,
// centred on `centre`, north up, drawn as a disc of `radius` pixels about `middle`.
class Globe {
public:
    explicit Globe(GeoPoint centre = {}, double radius = 100, Point middle = {});
    // The largest globe that fits in `rect`, centred in it.
    static Globe fitted(GeoPoint centre, const Box& rect);

    GeoPoint centre() const { return centre_; }
    double radius() const { return radius_; }
    Point middle() const { return middle_; }

    // Into the viewer's frame: x to the right, y up, z towards the viewer (visible where z > 0).
    Vec3 toView(Vec3 v) const { return view_.apply(v); }

    // Where a point shows on the screen, and whether it is on the near side. A point on the far
    // side lands where it would be seen through the globe.
    struct Projected {
        Point at;
        bool visible = false;
    };
    Projected project(GeoPoint p) const { return project(toVector(p)); }
    Projected project(Vec3 v) const;

    // The point of the globe under a screen point; empty off the disc.
    std::optional<GeoPoint> unproject(Point screen) const;

    // The visible part of the land a closed ring bounds (the smaller of the two regions it parts
    // the sphere into), as closed subpaths. Where the land runs over the horizon its outline
    // follows the horizon between where the coast leaves and where it comes back. Add every ring
    // of a polygon to one path and fill it by the odd-even rule, so that lakes stay open.
    Path fillPath(std::span<const GeoPoint> ring) const;
    Path fillPath(std::span<const Vec3> ring) const;

    // The visible parts of a closed ring's line, as open polylines for stroking coastlines.
    Path strokePath(std::span<const GeoPoint> ring) const;
    Path strokePath(std::span<const Vec3> ring) const;

    // The horizon: the globe's outline.
    Path outline() const;

    // The visible parts of an open line through the points, which should lie close enough
    // together for straight steps to follow the globe.
    Path polyline(std::span<const GeoPoint> points) const;

    // The visible parts of the meridians and parallels every `stepDeg` degrees, with or without
    // the Equator.
    Path graticule(double stepDeg = 30, bool withEquator = true) const;

private:
    Point toScreen(Vec3 view) const {
        return {middle_.x + radius_ * view.x, middle_.y - radius_ * view.y};
    }
    // A polyline along the horizon from angle a0 turning by `sweep` (radians, counter-clockwise).
    void addHorizonArc(Path& path, double a0, double sweep) const;

    GeoPoint centre_;
    double radius_;
    Point middle_;
    Matrix3 view_;
};

} // namespace drift
