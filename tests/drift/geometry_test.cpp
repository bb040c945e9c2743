#include "drift/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace drift;

namespace {

double area(const Ring& r) {
    double a = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const GeoPoint& p = r[i];
        const GeoPoint& q = r[(i + 1) % r.size()];
        a += p.lon * q.lat - q.lon * p.lat;
    }
    return std::abs(a / 2);
}

double totalArea(const std::vector<Ring>& pieces) {
    double a = 0;
    for (const Ring& r : pieces)
        a += area(r);
    return a;
}

void expectWithinMap(const std::vector<Ring>& pieces) {
    for (const Ring& r : pieces)
        for (const GeoPoint& p : r) {
            EXPECT_GE(p.lon, -180);
            EXPECT_LE(p.lon, 180);
        }
}

} // namespace

TEST(Geometry, WrapLongitude) {
    const double cases[][2] = {{0, 0},      {179, 179},  {180, -180}, {181, -179},
                               {-181, 179}, {540, -180}, {-725, -5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(wrapLongitude(c[0]), c[1]) << c[0];
}

TEST(Geometry, RingAwayFromTheEdgeStaysWhole) {
    const Ring square{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}};
    const auto pieces = splitRingForFill(square);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(area(pieces[0]), 400);
    EXPECT_EQ(splitRingForStroke(square).size(), 1u);
}

TEST(Geometry, RingAcrossTheAntimeridianIsCutIntoTwo) {
    // 170E to 170W: 20 degrees wide, straddling the edge of the map.
    const Ring square{{170, -10}, {-170, -10}, {-170, 10}, {170, 10}, {170, -10}};
    const auto pieces = splitRingForFill(square);
    ASSERT_EQ(pieces.size(), 2u);
    expectWithinMap(pieces);
    EXPECT_NEAR(totalArea(pieces), 400, 1e-9);
    // The coastline breaks where it crosses, instead of running across the whole map.
    const auto lines = splitRingForStroke(square);
    EXPECT_EQ(lines.size(), 3u);
    for (const Ring& line : lines)
        for (size_t i = 1; i < line.size(); ++i)
            EXPECT_LE(std::abs(line[i].lon - line[i - 1].lon), 20.0 + 1e-9);
}

TEST(Geometry, RingRoundAPoleIsClosedOverThatPole) {
    // A cap south of 60S, traced westward as its coast would be.
    Ring cap;
    for (int lon = 180; lon >= -170; lon -= 10)
        cap.push_back({wrapLongitude(double(lon)), -60});
    cap.push_back(cap.front());
    const auto pieces = splitRingForFill(cap);
    ASSERT_FALSE(pieces.empty());
    expectWithinMap(pieces);
    // In longitude and latitude the cap is the band from 60S to the pole.
    EXPECT_NEAR(totalArea(pieces), 360.0 * 30.0, 1e-6);
    for (const Ring& r : pieces)
        for (const GeoPoint& p : r)
            EXPECT_LE(p.lat, -60 + 1e-9);

    // The same about the North Pole.
    for (GeoPoint& p : cap)
        p.lat = 75;
    const auto north = splitRingForFill(cap);
    EXPECT_NEAR(totalArea(north), 360.0 * 15.0, 1e-6);
}
