// The core's shapes drawn by the core's scan converter on the caller's thread alone, as a page
// without threads draws them: the map's outline covers the area its formula gives.
#include "drift/projection.h"
#include "raster/Raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(Raster, TheMapOutlineFilledCoversTheAreaOfTheCutEllipse) {
    const drift::MapFrame frame;
    const drift::Path outline = frame.outline();
    std::vector<raster::Point> points;
    for (const drift::Point p : outline.points())
        points.push_back({p.x, p.y});
    const std::vector<std::size_t> ends{points.size()};

    raster::Scene scene;
    scene.reset(drift::MapFrame::kWidth, drift::MapFrame::kHeight);
    ASSERT_TRUE(
        scene.fill({points, ends}, raster::FillRule::NonZero, raster::Paint::solid(0xff000000u)));
    std::vector<std::uint32_t> pixels(std::size_t(drift::MapFrame::kWidth) *
                                      drift::MapFrame::kHeight);
    const raster::Canvas canvas{pixels.data(), drift::MapFrame::kWidth, drift::MapFrame::kHeight,
                                std::ptrdiff_t(drift::MapFrame::kWidth * sizeof(std::uint32_t))};
    raster::Rasterizer rasterizer(1);
    rasterizer.draw(scene, canvas);
    double covered = 0;
    for (const std::uint32_t p : pixels)
        covered += (p >> 24) / 255.0;

    // The ellipse x^2 / a^2 + y^2 / b^2 <= 1 between x = -c and c.
    const double a = 2 * frame.halfHeight, b = frame.halfHeight, c = frame.halfCut;
    const double area = 4 * b * (c / 2 * std::sqrt(1 - c * c / (a * a)) + a / 2 * std::asin(c / a));
    EXPECT_NEAR(covered, area, 0.002 * area);
    // Nothing outside it: the corners of the picture stay clear.
    EXPECT_EQ(pixels.front(), 0u);
    EXPECT_EQ(pixels.back(), 0u);
}
