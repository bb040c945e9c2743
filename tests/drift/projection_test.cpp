#include "drift/qt/projection.h"

#include "drift/coastlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace drift;

TEST(Projection, HammerSendsKnownPointsToTheEllipse) {
    struct Case {
        double lon, lat, x, y;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {0, 90, 0, 1},
        {0, -90, 0, -1},
        {180, 0, 2, 0},
        {-180, 0, -2, 0},
        {90, 0, 2 * std::sin(std::numbers::pi / 4) / std::sqrt(1 + std::cos(std::numbers::pi / 4)),
         0},
        {123, 90, 0, 1}, // every meridian meets at the pole
    };
    for (const Case& c : cases) {
        const QPointF p = qt::hammer(c.lon, c.lat);
        EXPECT_NEAR(p.x(), c.x, 1e-12) << c.lon << "," << c.lat;
        EXPECT_NEAR(p.y(), c.y, 1e-12) << c.lon << "," << c.lat;
    }
    // Parallels bend toward the Equator in the middle of the map.
    EXPECT_LT(qt::hammer(0, 45).y(), qt::hammer(120, 45).y());
    // The boundary of the globe is the ellipse x^2/4 + y^2 = 1.
    for (const double lat : {-60.0, -10.0, 35.0, 80.0}) {
        const QPointF p = qt::hammer(180, lat);
        EXPECT_NEAR(p.x() * p.x() / 4 + p.y() * p.y(), 1, 1e-12);
    }
}

TEST(Projection, FramePlacesCentrePolesAndCutEdgesOnTheirPixels) {
    const qt::MapFrame f;
    // Pixel centres: the middle of the map on column 155 and row 108, the Equator's row.
    EXPECT_EQ(f.project(0, 0), QPointF(155.5, 108.5));
    EXPECT_EQ(f.project(70, 90), QPointF(155.5, 11.5));
    EXPECT_EQ(f.project(-70, -90), QPointF(155.5, 205.5));
    EXPECT_DOUBLE_EQ(f.leftEdge(), 16.5);
    EXPECT_DOUBLE_EQ(f.rightEdge(), 294.5);
    // The straight sides run from about row 44 to about row 175.
    EXPECT_NEAR(f.equatorY - f.cutEdgeHalfLength(), 44, 4);
    EXPECT_NEAR(f.equatorY + f.cutEdgeHalfLength(), 175, 4);
    // The map is cut: the ends of the Equator fall outside.
    EXPECT_FALSE(f.contains(f.project(179, 0)));
    EXPECT_TRUE(f.contains(f.project(100, 0)));
    EXPECT_FALSE(f.contains({155.5, 10.0}));
}

TEST(Projection, OutlineHasStraightSidesAndArchedEnds) {
    const qt::MapFrame f;
    const QRectF box = f.outline().boundingRect();
    EXPECT_NEAR(box.left(), 16.5, 1e-9);
    EXPECT_NEAR(box.right(), 294.5, 1e-9);
    EXPECT_NEAR(box.top(), 11.5, 1e-9);
    EXPECT_NEAR(box.bottom(), 205.5, 1e-9);
    const QPainterPath outline = f.outline();
    // Inside along the sides, from well above to well below the Equator...
    for (double y = 50; y <= 168; y += 6) {
        EXPECT_TRUE(outline.contains(QPointF(17, y))) << y;
        EXPECT_TRUE(outline.contains(QPointF(294, y))) << y;
    }
    // ...while the corners are cut off by the arches.
    EXPECT_FALSE(outline.contains(QPointF(18, 20)));
    EXPECT_FALSE(outline.contains(QPointF(293, 200)));
}

TEST(Projection, FrameScalesToAnySizeKeepingItsShape) {
    const qt::MapFrame doubled = qt::MapFrame{}.scaled(2);
    EXPECT_EQ(doubled.project(0, 0), QPointF(311, 217));
    EXPECT_DOUBLE_EQ(doubled.halfHeight, 194);
    EXPECT_DOUBLE_EQ(doubled.halfCut, 278);

    // The outline fills the rect it is fitted to in the direction that limits it, centred.
    struct Case {
        QRectF rect;
        double halfHeight;
    };
    for (const Case& c : {Case{QRectF(0, 0, 278, 194), 97}, Case{QRectF(10, 20, 1000, 194), 97},
                          Case{QRectF(0, 0, 139, 1000), 48.5}}) {
        const qt::MapFrame f = qt::MapFrame::fitted(c.rect);
        EXPECT_DOUBLE_EQ(f.halfHeight, c.halfHeight);
        EXPECT_DOUBLE_EQ(f.halfCut / f.halfHeight, 139.0 / 97.0);
        const QRectF box = f.outline().boundingRect();
        EXPECT_NEAR(box.center().x(), c.rect.center().x(), 1e-9);
        EXPECT_NEAR(box.center().y(), c.rect.center().y(), 1e-9);
        EXPECT_LE(box.width(), c.rect.width() + 1e-9);
        EXPECT_LE(box.height(), c.rect.height() + 1e-9);
    }
}

namespace {

// A ring along a parallel, westward, closed.
Ring parallel(double lat) {
    Ring ring;
    for (int lon = 180; lon > -180; lon -= 2)
        ring.push_back({double(lon), lat});
    ring.push_back(ring.front());
    return ring;
}

bool allWithinDisc(const QPainterPath& path, const qt::Globe& g) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF p = path.elementAt(i);
        if (std::hypot(p.x() - g.middle().x(), p.y() - g.middle().y()) > g.radius() + 1e-9)
            return false;
    }
    return true;
}

} // namespace

TEST(Globe, ProjectsKnownPointsNorthUpWithVisibility) {
    const qt::Globe g({0, 0}, 100, {200, 150});
    struct Case {
        GeoPoint p;
        QPointF at;
        bool visible;
    };
    const double s60 = 100 * std::sqrt(3.0) / 2, s45 = 100 * std::sqrt(0.5);
    const Case cases[] = {
        {{0, 0}, {200, 150}, true},          {{60, 0}, {200 + s60, 150}, true},
        {{-60, 0}, {200 - s60, 150}, true},  {{0, 45}, {200, 150 - s45}, true},
        {{0, -45}, {200, 150 + s45}, true},  {{180, 0}, {200, 150}, false},
        {{120, 0}, {200 + s60, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.lon << "," << c.p.lat);
        const qt::Globe::Projected p = g.project(c.p);
        EXPECT_NEAR(p.at.x(), c.at.x(), 1e-9);
        EXPECT_NEAR(p.at.y(), c.at.y(), 1e-9);
        EXPECT_EQ(p.visible, c.visible);
    }

    // Tilted towards the viewer, the North Pole stands above the middle, seen; the South Pole
    // is behind.
    const qt::Globe tilted({-30, 60}, 100, {0, 0});
    const qt::Globe::Projected north = tilted.project(GeoPoint{0, 90});
    EXPECT_TRUE(north.visible);
    EXPECT_NEAR(north.at.x(), 0, 1e-9);
    EXPECT_NEAR(north.at.y(), -50, 1e-9);
    EXPECT_FALSE(tilted.project(GeoPoint{0, -90}).visible);
    EXPECT_EQ(tilted.project(GeoPoint{-30, 60}).at, QPointF(0, 0));
    // East is to the right.
    EXPECT_GT(tilted.project(GeoPoint{-20, 60}).at.x(), 0);
}

TEST(Globe, UnprojectFindsThePointUnderTheScreenPoint) {
    const qt::Globe g = qt::Globe::fitted({100, -20}, QRectF(0, 0, 400, 300));
    EXPECT_DOUBLE_EQ(g.radius(), 150);
    EXPECT_EQ(g.middle(), QPointF(200, 150));
    for (const GeoPoint p : {GeoPoint{100, -20}, GeoPoint{140, 10}, GeoPoint{60, -80}}) {
        const qt::Globe::Projected s = g.project(p);
        ASSERT_TRUE(s.visible);
        const auto back = g.unproject(s.at);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->lon, p.lon, 1e-9);
        EXPECT_NEAR(back->lat, p.lat, 1e-9);
    }
    EXPECT_FALSE(g.unproject({200, -5}).has_value());
    EXPECT_FALSE(g.unproject({360, 300}).has_value());
}

TEST(Globe, LandOverTheHorizonIsClosedAlongTheHorizon) {
    const qt::Globe g({0, 0}, 100, {0, 0});
    // 80E to 100E: the eastern half is behind the globe.
    const Ring square{{80, -10}, {100, -10}, {100, 10}, {80, 10}, {80, -10}};
    QPainterPath fill = g.fillPath(square);
    fill.setFillRule(Qt::OddEvenFill);
    EXPECT_TRUE(allWithinDisc(fill, g));
    EXPECT_TRUE(fill.contains(g.project(GeoPoint{85, 0}).at));
    // Along the horizon between 10S and 10N the land reaches the edge of the disc...
    EXPECT_TRUE(fill.contains(QPointF(99.5, 0)));
    EXPECT_TRUE(fill.contains(QPointF(99.5 * std::cos(0.15), 99.5 * std::sin(0.15))));
    // ...and not beyond them, nor west of 80E.
    EXPECT_FALSE(fill.contains(QPointF(99.5 * std::cos(0.25), 99.5 * std::sin(0.25))));
    EXPECT_FALSE(fill.contains(g.project(GeoPoint{75, 0}).at));
    // The coast itself stops at the horizon: no line along it.
    const QPainterPath coast = g.strokePath(square);
    EXPECT_TRUE(allWithinDisc(coast, g));
    EXPECT_FALSE(coast.isEmpty());
    int starts = 0;
    for (int i = 0; i < coast.elementCount(); ++i)
        starts += coast.elementAt(i).isMoveTo() ? 1 : 0;
    EXPECT_EQ(starts, 1);

    // Wholly behind: nothing.
    const Ring behind{{170, -10}, {-170, -10}, {-170, 10}, {170, 10}, {170, -10}};
    EXPECT_TRUE(g.fillPath(behind).isEmpty());
    EXPECT_TRUE(g.strokePath(behind).isEmpty());
}

TEST(Globe, PolarCapsFillTheirOwnSideWhateverTheView) {
    // Seen from the Equator, the cap south of 60S fills the bottom of the disc.
    {
        const qt::Globe g({0, 0}, 100, {0, 0});
        QPainterPath fill = g.fillPath(parallel(-60));
        fill.setFillRule(Qt::OddEvenFill);
        EXPECT_TRUE(fill.contains(g.project(GeoPoint{0, -75}).at));
        EXPECT_TRUE(fill.contains(QPointF(0, 99)));
        EXPECT_FALSE(fill.contains(QPointF(0, 0)));
        EXPECT_FALSE(fill.contains(QPointF(0, -99)));
    }
    // From above the South Pole it is a disc round the middle, wholly seen.
    {
        const qt::Globe g({0, -90}, 100, {0, 0});
        QPainterPath fill = g.fillPath(parallel(-60));
        fill.setFillRule(Qt::OddEvenFill);
        EXPECT_TRUE(fill.contains(QPointF(0, 0)));
        EXPECT_FALSE(fill.contains(QPointF(0, 90)));
    }
    // From 30N the South Pole is hidden: the cap south of 40S shows as a sliver at the bottom,
    // between its coast and the horizon.
    {
        const qt::Globe g({0, 30}, 100, {0, 0});
        QPainterPath fill = g.fillPath(parallel(-40));
        fill.setFillRule(Qt::OddEvenFill);
        ASSERT_TRUE(g.project(GeoPoint{0, -50}).visible);
        EXPECT_TRUE(fill.contains(g.project(GeoPoint{0, -50}).at));
        EXPECT_FALSE(fill.contains(g.project(GeoPoint{0, -30}).at));
        EXPECT_FALSE(fill.contains(QPointF(0, 0)));
        EXPECT_TRUE(allWithinDisc(fill, g));
        // The cap south of 65S is out of sight.
        EXPECT_TRUE(g.fillPath(parallel(-65)).isEmpty());
    }
}

TEST(Globe, OutlineAndGraticuleStayOnTheDisc) {
    const qt::Globe g({40, 20}, 80, {100, 100});
    const QRectF box = g.outline().boundingRect();
    EXPECT_NEAR(box.left(), 20, 1e-9);
    EXPECT_NEAR(box.right(), 180, 1e-9);
    EXPECT_NEAR(box.top(), 20, 1e-9);
    EXPECT_NEAR(box.bottom(), 180, 1e-9);
    const QPainterPath grid = g.graticule(30);
    EXPECT_TRUE(allWithinDisc(grid, g));
    // The meridian of 30E runs through its projected points.
    const QPointF onGrid = g.project(GeoPoint{30, 20}).at;
    bool near = false;
    for (int i = 0; i < grid.elementCount(); ++i)
        near = near || QLineF(grid.elementAt(i), onGrid).length() < 1.5;
    EXPECT_TRUE(near);
}
