// The projections behind the viewport: each lays points, open lines and rings into its target
// and finds points back, and the flat maps cut what crosses their seam once, at the seam.

#include "map/Viewport.h"

#include "drift/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using drift::GeoPoint;
using drift::Vec3;
using map::Viewpoint;
using map::Viewport;

namespace {

constexpr double kDeg = std::numbers::pi / 180;
const QRectF kTarget(10, 20, 1200, 640);

double area(const QPolygonF& ring) {
    double a = 0;
    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        a += ring[j].x() * ring[i].y() - ring[i].x() * ring[j].y();
    return std::abs(a) / 2;
}

struct Pieces {
    QPolygonF points;
    std::vector<qsizetype> ends;
    std::vector<QPolygonF> each() const {
        std::vector<QPolygonF> out;
        qsizetype from = 0;
        for (const qsizetype end : ends) {
            out.push_back(points.mid(from, end - from));
            from = end;
        }
        return out;
    }
};

Pieces projectRing(const Viewport& viewport, const std::vector<GeoPoint>& ring) {
    std::vector<Vec3> v;
    for (const GeoPoint& p : ring)
        v.push_back(drift::toVector(p));
    Pieces out;
    drift::Ring buffer;
    viewport.projectRing(v, out.points, out.ends, buffer);
    return out;
}

// A ring about a point, `radius` degrees of arc round, counter-clockwise seen from outside.
std::vector<GeoPoint> circle(GeoPoint centre, double radius) {
    const Vec3 c = drift::toVector(centre);
    Vec3 east = drift::cross({0, 0, 1}, c);
    const double n = std::sqrt(drift::dot(east, east));
    east = n < 1e-9 ? Vec3{0, 1, 0} : Vec3{east.x / n, east.y / n, east.z / n};
    const Vec3 north = drift::cross(c, east);
    std::vector<GeoPoint> ring;
    for (int b = 0; b < 360; b += 2) {
        const double s = std::sin(radius * kDeg), k = std::cos(radius * kDeg);
        const double e = std::cos(b * kDeg) * s, no = std::sin(b * kDeg) * s;
        ring.push_back(
            drift::toGeo({k * c.x + e * east.x + no * north.x, k * c.y + e * east.y + no * north.y,
                          k * c.z + e * east.z + no * north.z}));
    }
    return ring;
}

// The square pixels one steradian of the Earth covers on an equal-area map: the pictures'
// Hammer has 97 pixels from the Equator to a pole on its ellipse, sqrt(2) radii.
double pixelsPerSteradian(const Viewport& viewport) {
    const double perRadius = 97 / std::numbers::sqrt2 * viewport.scale();
    return perRadius * perRadius;
}

const Viewpoint kAll[] = {
    {Viewpoint::Kind::Map, 25, 0, Viewpoint::Fit::Picture},
    {Viewpoint::Kind::Map, -100, 0, Viewpoint::Fit::Outline},
    {Viewpoint::Kind::World, 25, 0, Viewpoint::Fit::Outline},
    {Viewpoint::Kind::World, -150, 0, Viewpoint::Fit::Picture},
    {Viewpoint::Kind::Globe, 40, 30, Viewpoint::Fit::Outline},
    {Viewpoint::Kind::Globe, -170, -80, Viewpoint::Fit::Outline},
};

} // namespace

TEST(Projections, FindBackEveryPointTheyShowAndShowItWithinTheirOutline) {
    for (const Viewpoint& view : kAll) {
        SCOPED_TRACE(testing::Message() << int(view.kind) << " " << view.centreLon);
        const Viewport viewport(kTarget, view);
        const QPainterPath outline = viewport.outline();
        int shown = 0, all = 0;
        for (double lat = -89; lat <= 89; lat += 8)
            for (double lon = -179; lon < 180; lon += 7) {
                ++all;
                const std::optional<QPointF> p = viewport.project({lon, lat});
                if (!p)
                    continue;
                ++shown;
                EXPECT_TRUE(kTarget.contains(*p));
                EXPECT_TRUE(outline.boundingRect().adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(*p));
                const std::optional<GeoPoint> back = viewport.unproject(*p);
                ASSERT_TRUE(back) << lon << " " << lat;
                EXPECT_NEAR(back->lat, lat, 1e-6);
                EXPECT_NEAR(std::abs(drift::wrapLongitude(back->lon - lon)), 0, 1e-6)
                    << lon << " " << lat;
            }
        // The world map shows every point; the pictures' map cuts off about a sixth at its
        // sides; the globe shows the half facing the viewer.
        if (view.kind == Viewpoint::Kind::World)
            EXPECT_EQ(shown, all);
        else if (view.kind == Viewpoint::Kind::Map)
            EXPECT_LT(shown, all);
        else
            EXPECT_NEAR(shown, all / 2.0, all * 0.08);
        EXPECT_FALSE(viewport.unproject(kTarget.topLeft() + QPointF(1, 1)))
            << "a corner lies off the map and off the disc";
        EXPECT_EQ(viewport.project({view.centreLon + 175, 0}).has_value(),
                  view.kind == Viewpoint::Kind::World)
            << "near the seam: on the whole-world map only";
    }
}

TEST(Projections, PolesOfTheWorldMapAreItsTopAndBottomLines) {
    const Viewport world(kTarget, {Viewpoint::Kind::World, 60, 0, Viewpoint::Fit::Outline});
    const QRectF bounds = world.outline().boundingRect();
    for (const double lon : {-180.0, -60.0, 0.0, 60.0, 150.0}) {
        EXPECT_NEAR(world.project({lon, 90})->y(), bounds.top(), 1e-6);
        EXPECT_NEAR(world.project({lon, -90})->y(), bounds.bottom(), 1e-6);
    }
    // The pole's line is 0.591 of the Equator (the projection's own shape), and a point on it
    // is the pole.
    const double pole =
        world.project({60 + 179.999, 90})->x() - world.project({60 - 179.999, 90})->x();
    EXPECT_NEAR(pole / bounds.width(), 0.591, 0.002);
    EXPECT_NEAR(world.unproject({bounds.center().x() + 1, bounds.top() + 1e-9})->lat, 90, 0.01);
    // Wider than high by the published ratio, filling the target's width or height.
    EXPECT_NEAR(bounds.width() / bounds.height(), 2.0545, 0.001);
    EXPECT_TRUE(std::abs(bounds.width() - kTarget.width()) < 20 ||
                std::abs(bounds.height() - kTarget.height()) < 20);
}

TEST(Projections, FlatMapsKeepAreasAndCutARingAcrossTheSeamOnce) {
    // Rings of known area (a cap of radius r covers 2 pi (1 - cos r) steradians): away from
    // the seam, across it, and round each pole.
    struct Case {
        const char* what;
        GeoPoint centre;
        double radius;
        std::size_t pieces; // on a map centred on 0
        bool polar;         // closed along the pole, across the whole map
    } cases[] = {
        {"in the middle", {10, 20}, 15, 1, false},
        {"across the seam", {180, -10}, 12, 2, false},
        {"across the seam near a pole", {175, 65}, 15, 2, false},
        // Cut at the seam, where it goes round, and at the start it was given at.
        {"round the north pole", {0, 90}, 20, 2, true},
        {"round the south pole", {40, -90}, 25, 2, true},
    };
    for (const Viewpoint::Kind kind : {Viewpoint::Kind::World, Viewpoint::Kind::Map}) {
        const Viewport viewport(kTarget, {kind, 0, 0, Viewpoint::Fit::Outline});
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(kind) << " " << c.what);
            const Pieces pieces = projectRing(viewport, circle(c.centre, c.radius));
            ASSERT_EQ(pieces.ends.size(), c.pieces);
            double total = 0;
            for (const QPolygonF& piece : pieces.each()) {
                total += area(piece);
                // Each piece lies on one side of the map: none runs across it.
                EXPECT_LT(piece.boundingRect().width(),
                          0.55 * viewport.outline().boundingRect().width());
            }
            const double expected = 2 * std::numbers::pi * (1 - std::cos(c.radius * kDeg)) *
                                    pixelsPerSteradian(viewport);
            EXPECT_NEAR(total, expected, 0.01 * expected);
        }
    }
}

TEST(Projections, OpenLinesAreCutAtTheSeamAndAtTheEdgeOfWhatShows) {
    // A line along the 40th parallel from 150 E to 150 W, about a map centred on 0: it crosses
    // the seam once.
    std::vector<GeoPoint> line;
    for (double lon = 150; lon <= 210; lon += 1)
        line.push_back({drift::wrapLongitude(lon), 40});
    const auto longestStep = [](const std::vector<QPolygonF>& pieces) {
        double longest = 0;
        for (const QPolygonF& piece : pieces)
            for (qsizetype i = 1; i < piece.size(); ++i)
                longest = std::max(longest, std::hypot(piece[i].x() - piece[i - 1].x(),
                                                       piece[i].y() - piece[i - 1].y()));
        return longest;
    };
    const Viewport world(kTarget, {Viewpoint::Kind::World, 0, 0, Viewpoint::Fit::Outline});
    const std::vector<QPolygonF> cut = world.projectLine(line);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_LT(longestStep(cut), 0.02 * kTarget.width());
    // Both pieces end on the map's edge, at the seam.
    const QRectF bounds = world.outline().boundingRect();
    EXPECT_GT(cut[0].back().x(), bounds.center().x() + 0.45 * bounds.width() * 0.8);
    EXPECT_LT(cut[1].front().x(), bounds.center().x() - 0.45 * bounds.width() * 0.8);
    // Centred on the line, it is one piece.
    const Viewport turned(kTarget, {Viewpoint::Kind::World, 180, 0, Viewpoint::Fit::Outline});
    EXPECT_EQ(turned.projectLine(line).size(), 1u);
    // On the pictures' map the cut sides take it off before the seam.
    const Viewport pictures(kTarget, {Viewpoint::Kind::Map, 0, 0, Viewpoint::Fit::Outline});
    const std::vector<QPolygonF> cutOff = pictures.projectLine(line);
    EXPECT_TRUE(cutOff.empty() || cutOff.size() == 2u);
    for (const QPolygonF& piece : cutOff)
        for (const QPointF p : piece)
            EXPECT_TRUE(pictures.frame().contains(p));
    // On the globe it breaks where it goes over the horizon: seen from 100 E it is one piece,
    // shorter than the line.
    const Viewport globe(kTarget, {Viewpoint::Kind::Globe, 100, 0, Viewpoint::Fit::Outline});
    const std::vector<QPolygonF> seen = globe.projectLine(line);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_LT(seen[0].size(), qsizetype(line.size()));
}

TEST(Projections, BoxesAreHeldOnlyWhollyWithinWhatIsDrawn) {
    for (const Viewpoint& view : kAll) {
        SCOPED_TRACE(testing::Message() << int(view.kind) << " " << view.centreLon);
        const Viewport viewport(kTarget, view);
        const QRectF bounds = viewport.outline().boundingRect();
        const QPointF middle = bounds.center();
        EXPECT_TRUE(viewport.holds(QRectF(middle - QPointF(40, 10), QSizeF(80, 20))));
        // Across the left edge at the Equator's height, and over the top.
        EXPECT_FALSE(viewport.holds(QRectF(bounds.left() - 10, middle.y(), 30, 10)));
        EXPECT_FALSE(viewport.holds(QRectF(middle.x(), bounds.top() - 5, 30, 10)));
        // The facing of what shows: straight on for a map, less towards the globe's rim.
        const double facingMiddle = viewport.facing(drift::toVector(*viewport.unproject(middle)));
        EXPECT_NEAR(facingMiddle, 1, 1e-6);
    }
}

TEST(Projections, TheEquatorsPlacesOnTheFlatMapsAreOnTheEquator) {
    // Lettering fixed on the map in the pictures' pixels: on the Equator's row of each flat map,
    // within the map; none on the globe.
    for (const Viewpoint& view : kAll) {
        SCOPED_TRACE(testing::Message() << int(view.kind) << " " << view.centreLon);
        const Viewport viewport(kTarget, view);
        const std::optional<QPointF> at = viewport.fromPicture({40, 108.5});
        if (view.kind == Viewpoint::Kind::Globe) {
            EXPECT_FALSE(at);
            continue;
        }
        ASSERT_TRUE(at);
        EXPECT_NEAR(at->y(), viewport.project({0, 0})->y(), 1e-6);
        ASSERT_TRUE(viewport.unproject(*at));
        EXPECT_LT(at->x(), viewport.project({view.centreLon, 0})->x());
    }
}
