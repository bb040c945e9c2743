#include "drift/projection.h"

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
        const QPointF p = hammer(c.lon, c.lat);
        EXPECT_NEAR(p.x(), c.x, 1e-12) << c.lon << "," << c.lat;
        EXPECT_NEAR(p.y(), c.y, 1e-12) << c.lon << "," << c.lat;
    }
    // Parallels bend toward the Equator in the middle of the map.
    EXPECT_LT(hammer(0, 45).y(), hammer(120, 45).y());
    // The boundary of the globe is the ellipse x^2/4 + y^2 = 1.
    for (const double lat : {-60.0, -10.0, 35.0, 80.0}) {
        const QPointF p = hammer(180, lat);
        EXPECT_NEAR(p.x() * p.x() / 4 + p.y() * p.y(), 1, 1e-12);
    }
}

TEST(Projection, FramePlacesCentrePolesAndCutEdgesOnTheirPixels) {
    const MapFrame f;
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
    const MapFrame f;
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
