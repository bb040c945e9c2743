// The map frame and the globe in the core's plain shapes: points that go out and come back, and
// paths that hold what was drawn.
#include "drift/geometry.h"
#include "drift/projection.h"
#include "drift/shapes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace drift;

namespace {

double degreesApart(GeoPoint a, GeoPoint b) {
    return plates::angleBetween(toVector(a), toVector(b)) / plates::kDegree;
}

} // namespace

TEST(Projection, AGlobePointGoesOutAndComesBack) {
    const Globe globe = Globe::fitted({100, -20}, Box{10, 20, 400, 300});
    EXPECT_EQ(globe.radius(), 150);
    EXPECT_EQ(globe.middle(), (Point{210, 170}));
    for (double lat = -80; lat <= 80; lat += 20)
        for (double lon = -180; lon < 180; lon += 15) {
            const Globe::Projected p = globe.project(GeoPoint{lon, lat});
            if (!p.visible)
                continue;
            const auto back = globe.unproject(p.at);
            ASSERT_TRUE(back) << lon << " " << lat;
            EXPECT_LT(degreesApart(*back, {lon, lat}), 1e-9) << lon << " " << lat;
        }
    // The centre faces the viewer in the middle; off the disc is nowhere.
    const Globe::Projected centre = globe.project(GeoPoint{100, -20});
    EXPECT_TRUE(centre.visible);
    EXPECT_NEAR(centre.at.x, 210, 1e-9);
    EXPECT_NEAR(centre.at.y, 170, 1e-9);
    EXPECT_FALSE(globe.unproject({210 + 151, 170}));
    EXPECT_FALSE(globe.project(GeoPoint{-80, 20}).visible); // the antipode
}

TEST(Projection, TheMapFrameFitsItsOutlineAndProjectsWithin) {
    const MapFrame frame = MapFrame::fitted(Box{0, 0, 618, 1000});
    // As wide as the box allows, centred in it.
    EXPECT_NEAR(frame.rightEdge() - frame.leftEdge(), 618, 1e-9);
    EXPECT_NEAR(frame.centreX, 309, 1e-9);
    EXPECT_NEAR(frame.equatorY, 500, 1e-9);
    // The pictures' frame doubled is the frame of a picture twice the size.
    const MapFrame doubled = MapFrame{}.scaled(2);
    const Point a = MapFrame{}.project(40, 30), b = doubled.project(40, 30);
    EXPECT_NEAR(b.x, 2 * a.x, 1e-9);
    EXPECT_NEAR(b.y, 2 * a.y, 1e-9);
    // The Hammer projection's own points: the poles, the ends of the Equator.
    EXPECT_NEAR(hammer(0, 90).y, 1, 1e-12);
    EXPECT_NEAR(hammer(180, 0).x, 2, 1e-12);
    EXPECT_NEAR(hammer(-180, 0).x, -2, 1e-12);
    // Every point of the outline is on the frame's edge: in it, and out of it a little further.
    const Path outline = frame.outline();
    ASSERT_EQ(outline.lineCount(), 1u);
    EXPECT_TRUE(outline.line(0).closed);
    for (const Point p : outline.points()) {
        EXPECT_TRUE(frame.contains(
            {p.x + (frame.centreX - p.x) * 1e-6, p.y + (frame.equatorY - p.y) * 1e-6}));
        EXPECT_FALSE(frame.contains(
            {p.x + (p.x - frame.centreX) * 1e-3, p.y + (p.y - frame.equatorY) * 1e-3}));
    }
}

TEST(Projection, ALandRingOverTheHorizonIsClosedAlongIt) {
    const Globe globe({0, 0}, 100, {0, 0});
    // A band of land from 60W to 60E seen from 0E: wholly in view, one closed line.
    const Ring near{{-60, -10}, {60, -10}, {60, 10}, {-60, 10}, {-60, -10}};
    const Path inView = globe.fillPath(near);
    ASSERT_EQ(inView.lineCount(), 1u);
    EXPECT_TRUE(inView.line(0).closed);
    // From 60E to 120E it runs over the horizon at 90E: closed along the horizon there, every
    // point on the disc, and the coast's line stops at the horizon.
    const Ring over{{60, -10}, {120, -10}, {120, 10}, {60, 10}, {60, -10}};
    const Path fill = globe.fillPath(over);
    ASSERT_EQ(fill.lineCount(), 1u);
    EXPECT_TRUE(fill.line(0).closed);
    double farthest = 0;
    for (const Point p : fill.points()) {
        EXPECT_LE(std::hypot(p.x, p.y), 100 + 1e-9);
        farthest = std::max(farthest, p.x);
    }
    EXPECT_NEAR(farthest, 100, 1e-9);
    const Path coast = globe.strokePath(over);
    for (std::size_t i = 0; i < coast.lineCount(); ++i)
        EXPECT_FALSE(coast.line(i).closed);
    // Wholly behind: nothing.
    const Ring behind{{170, -10}, {-170, -10}, {-170, 10}, {170, 10}, {170, -10}};
    EXPECT_TRUE(globe.fillPath(behind).empty());
}

TEST(Projection, APathKeepsItsLinesAsDrawn) {
    Path path;
    path.moveTo(0, 0);
    path.moveTo(1, 1); // replaces the lone point before it
    path.lineTo(2, 1);
    path.lineTo(2, 2);
    path.close();
    path.lineTo(5, 5); // after a closed line, drawing on starts where it started
    Path other;
    other.moveTo(7, 7);
    path.append(other); // a lone point adds nothing
    other.lineTo(8, 8);
    path.append(other);
    ASSERT_EQ(path.lineCount(), 3u);
    EXPECT_TRUE(path.line(0).closed);
    EXPECT_EQ(path.line(0).points.size(), 3u);
    EXPECT_EQ(path.line(0).points.front(), (Point{1, 1}));
    EXPECT_EQ(path.line(1).points.front(), (Point{1, 1}));
    EXPECT_EQ(path.line(1).points.back(), (Point{5, 5}));
    EXPECT_FALSE(path.line(1).closed);
    EXPECT_EQ(path.line(2).points.size(), 2u);
    EXPECT_EQ(path.points().size(), 7u);
}

TEST(Projection, AMapGraticuleIsOpenLinesInsideTheOutline) {
    const MapFrame frame;
    const Path grid = mapGraticule(frame, 30);
    // Eleven meridians and four parallels (the Equator is drawn on its own).
    EXPECT_EQ(grid.lineCount(), 11u + 4u);
    for (std::size_t i = 0; i < grid.lineCount(); ++i)
        EXPECT_FALSE(grid.line(i).closed);
    EXPECT_TRUE(mapGraticule(frame, 0).empty());
}
