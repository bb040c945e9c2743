// The map's frame under its lettering, through the core's plain API: strokes widened to polygons,
// paths made into polygons as a painter path gives them, the projections of the three views, and
// the renderer's frame of a small model of one island.
#include "frame/Projection.h"
#include "frame/Renderer.h"
#include "frame/Stroke.h"
#include "frame/Viewport.h"

#include "drift/model.h"
#include "drift/palette.h"
#include "raster/Raster.h"

#include "CoreData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using drift::GeoPoint;
using drift::Path;
using frame::Point;
using frame::Viewpoint;

namespace {

constexpr std::uint32_t opaque(drift::Rgb c) {
    return 0xff000000u | c;
}

// The area a path covers filled by the non-zero rule, as the scan converter measures it: the
// alpha of a white fill summed over a canvas large enough to hold it.
double filledArea(const Path& path) {
    std::vector<raster::Point> points;
    std::vector<std::size_t> ends;
    frame::appendRings(path, points, ends);
    const int size = 64;
    std::vector<std::uint32_t> pixels(size * size, 0);
    raster::Scene scene;
    scene.reset(size, size);
    scene.fill({points, ends}, raster::FillRule::NonZero, raster::Paint::solid(0xffffffffu));
    raster::Rasterizer(1).draw(scene, {pixels.data(), size, size, size * 4, 0});
    double sum = 0;
    for (const std::uint32_t p : pixels)
        sum += double(p >> 24) / 255;
    return sum;
}

Path line(std::initializer_list<Point> points, bool closed = false) {
    Path path;
    for (const Point& p : points) {
        if (path.empty())
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    if (closed)
        path.close();
    return path;
}

} // namespace

TEST(Strokes, CoverTheirStepsCapsAndCornersOnce) {
    struct Case {
        const char* what;
        Path path;
        double width;
        frame::Cap cap;
        double area;
    };
    const Case cases[] = {
        {"a flat step", line({{10, 20}, {40, 20}}), 4, frame::Cap::Flat, 30 * 4},
        {"a square-capped step", line({{10, 20}, {40, 20}}), 4, frame::Cap::Square, 34 * 4},
        // Two steps at a right angle: each step's rectangle, less the square where they overlap
        // on the inside of the corner, and the bevel's triangle on the outside.
        {"a bevelled corner", line({{10, 10}, {40, 10}, {40, 40}}), 4, frame::Cap::Flat,
         30 * 4 + 30 * 4 - 2 * 2 + 2 * 2 / 2.0},
        // A closed square: the ring between the squares 2 in and 2 out, its outer corners cut.
        {"a closed square", line({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, true), 4,
         frame::Cap::Square, 44 * 44 - 36 * 36 - 4 * 2},
        {"a step that goes back on itself", line({{10, 20}, {40, 20}, {20, 20}}), 2,
         frame::Cap::Flat, 30 * 2},
        {"no width", line({{10, 20}, {40, 20}}), 0, frame::Cap::Square, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(filledArea(frame::stroke(c.path, c.width, c.cap)), c.area, 0.05);
    }
}

TEST(Polygons, AreMadeAsAPainterPathMakesThem) {
    struct Case {
        const char* what;
        Path path;
        std::vector<Point> points;
        std::vector<std::size_t> ends;
    };
    const double tiny = 1e-14;
    const Case cases[] = {
        {"an open line is kept as it is",
         line({{1, 2}, {3, 4}, {5, 2}}),
         {{1, 2}, {3, 4}, {5, 2}},
         {3}},
        {"a closed line ends back at its first point",
         line({{1, 2}, {3, 4}, {5, 2}}, true),
         {{1, 2}, {3, 4}, {5, 2}, {1, 2}},
         {4}},
        {"a point that all but repeats the last is left out",
         line({{1, 2}, {3, 4}, {3 + tiny, 4}, {5, 2}}),
         {{1, 2}, {3, 4}, {5, 2}},
         {3}},
        {"a last point that all but closes a line becomes its first",
         line({{1, 2}, {3, 4}, {5, 2}, {1 + tiny, 2}}, true),
         {{1, 2}, {3, 4}, {5, 2}, {1, 2}},
         {4}},
        {"a line that shrinks to one point is none", line({{1, 2}, {1, 2}}), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Point> points;
        std::vector<std::size_t> ends;
        frame::appendPolygons(c.path, points, ends);
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(ends, c.ends);
    }
}

TEST(Views, FindBackWhatTheyShowAndTellTheFarSideOfTheGlobe) {
    const frame::Box target{0, 0, 900, 560};
    const Viewpoint views[] = {
        {Viewpoint::Kind::Map, 25, 0, Viewpoint::Fit::Picture},
        {Viewpoint::Kind::World, -150, 0, Viewpoint::Fit::Outline},
        {Viewpoint::Kind::Globe, 40, 30, Viewpoint::Fit::Outline},
    };
    for (const Viewpoint& view : views) {
        SCOPED_TRACE(int(view.kind));
        const frame::Viewport viewport(target, view);
        int shown = 0;
        for (int lat = -80; lat <= 80; lat += 20) {
            for (int lon = -170; lon <= 170; lon += 20) {
                const GeoPoint at{double(lon), double(lat)};
                const std::optional<Point> p = viewport.project(at);
                if (!p) {
                    if (viewport.isGlobe()) {
                        EXPECT_LT(viewport.facing(at), 1e-9);
                    }
                    continue;
                }
                ++shown;
                const std::optional<GeoPoint> back = viewport.unproject(*p);
                ASSERT_TRUE(back);
                EXPECT_NEAR(back->lat, lat, 1e-6);
                EXPECT_NEAR(std::remainder(back->lon - lon, 360.0), 0, 1e-6);
            }
        }
        EXPECT_GT(shown, 30);
    }
    // The point faced is in the middle of the globe; its antipode is not shown.
    const frame::Viewport globe(target, views[2]);
    const std::optional<Point> middle = globe.project({40, 30});
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->x, 450, 1e-9);
    EXPECT_NEAR(middle->y, 280, 1e-9);
    EXPECT_FALSE(globe.project({-140, -30}));
    EXPECT_NEAR(globe.facing(GeoPoint{-140, -30}), -1, 1e-9);
}

namespace {

// A model of one island, 40 degrees by 20, on the African plate: today where it was drawn.
const drift::Model& islandModel() {
    static const drift::Model model = [] {
        const drift::RotationModel rotations =
            drift::RotationModel::parse(core_test::sourceFile(core_test::kMatthewsRotations));
        drift::Feature island;
        island.plate = 701;
        island.fromAge = std::numeric_limits<double>::infinity();
        island.name = "island";
        island.polygons.push_back({{{{10, 5}, {50, 5}, {50, 25}, {10, 25}, {10, 5}}}});
        return drift::Model::unpack(drift::Model(rotations, {island}).pack());
    }();
    return model;
}

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(Point p) const {
        return pixels[std::size_t(int(p.y)) * std::size_t(width) + std::size_t(int(p.x))];
    }
};

Frame draw(frame::Renderer& renderer, const frame::Request& request) {
    Frame f{request.width, request.height,
            std::vector<std::uint32_t>(std::size_t(request.width * request.height), 0)};
    renderer.draw(request, f.pixels.data(), std::ptrdiff_t(request.width) * 4);
    return f;
}

} // namespace

TEST(Renderer, DrawsSurroundSeaGraticuleLandCoastAndOutline) {
    frame::Renderer renderer;
    renderer.setModel(&islandModel());
    frame::Request request;
    request.width = 600;
    request.height = 400;
    request.view = {Viewpoint::Kind::Map, 25, 0, Viewpoint::Fit::Picture};
    const Frame f = draw(renderer, request);
    const frame::Viewport& v = renderer.viewport();
    for (const std::uint32_t p : f.pixels)
        ASSERT_EQ(p >> 24, 0xffu);
    EXPECT_EQ(f.at({0, 0}), opaque(drift::colour::kSurround));
    // Away from the graticule (every 30 degrees about the centre meridian) and the coast.
    EXPECT_EQ(f.at(*v.project({35, 15})), opaque(drift::colour::kLand));
    EXPECT_EQ(f.at(*v.project({125, -45})), opaque(drift::colour::kSea));
    // On a meridian of the graticule, over the sea and over the land; on the Equator.
    EXPECT_NE(f.at(*v.project({25 + 90, -45})), opaque(drift::colour::kSea));
    EXPECT_NE(f.at(*v.project({25, 15})), opaque(drift::colour::kLand));
    EXPECT_EQ(f.at(*v.project({100, 0})), opaque(drift::colour::kGrid));
    // The coast: ink just outside the island's eastern edge.
    const Point edge = *v.project({50, 15});
    std::uint32_t darkest = 0xffffffffu;
    for (int dx = -2; dx <= 4; ++dx)
        darkest = std::min(darkest, f.at({edge.x + dx, edge.y}) & 0xffu);
    EXPECT_LT(darkest, 0x80u);
    // The outline's ink where the Equator meets the cut edge.
    const Point left{v.frame().leftEdge(), v.frame().equatorY};
    EXPECT_EQ(f.at(left), opaque(drift::colour::kInk));

    // Without the graticule and the coast: the sea and the land plain, the coast gone.
    request.graticule = false;
    request.coastlines = false;
    const Frame plain = draw(renderer, request);
    EXPECT_EQ(plain.at(*v.project({25 + 90, -45})), opaque(drift::colour::kSea));
    EXPECT_EQ(plain.at(*v.project({25, 15})), opaque(drift::colour::kLand));
    for (int dx = 3; dx <= 5; ++dx)
        EXPECT_EQ(plain.at({edge.x + dx, edge.y}), opaque(drift::colour::kSea));

    // Today's coasts as a ghost, a violet line outside the island where it lies today, while
    // the island of 120 million years ago lies elsewhere.
    request.ageMa = 120;
    const Frame before = draw(renderer, request);
    request.todayCoasts = true;
    const Frame ghost = draw(renderer, request);
    int violet = 0;
    for (int dx = -2; dx <= 4; ++dx) {
        const std::uint32_t p = ghost.at({edge.x + dx, edge.y});
        const std::uint32_t under = before.at({edge.x + dx, edge.y});
        violet += ((p >> 8) & 0xffu) + 40 < ((under >> 8) & 0xffu);
    }
    EXPECT_GT(violet, 0);
    EXPECT_EQ(ghost.at(*v.project({125, -45})), opaque(drift::colour::kSea));
}

// In the order a web canvas takes (R, G, B, A bytes), each pixel is the usual frame's with its
// red and blue swapped: every view, the ghost, the graticule and coast left out, and from a
// renderer that drew the other order just before (its kept pictures must not be reused).
TEST(Renderer, RedBlueSwappedIsTheSameFrameWithThoseBytesSwapped) {
    frame::Request map;
    map.width = 360;
    map.height = 250;
    map.ageMa = 60;
    frame::Request globe = map;
    globe.view = {Viewpoint::Kind::Globe, 30, 10, Viewpoint::Fit::Outline};
    frame::Request world = map;
    world.view = {Viewpoint::Kind::World, -60, 0, Viewpoint::Fit::Outline};
    world.deviceScale = 1.5;
    frame::Request ghost = map;
    ghost.ageMa = 120;
    ghost.todayCoasts = true;
    ghost.mapHeight = 200;
    frame::Request bare = map;
    bare.graticule = false;
    bare.coastlines = false;

    frame::Renderer kept;
    kept.setModel(&islandModel());
    for (const frame::Request& plain : {map, globe, world, ghost, bare}) {
        frame::Request swapped = plain;
        swapped.redBlueSwapped = true;
        Frame expected = draw(kept, plain);
        for (std::uint32_t& p : expected.pixels)
            p = raster::swapRedBlue(p);
        const Frame got = draw(kept, swapped);
        EXPECT_EQ(got.pixels, expected.pixels);
        // Whatever the buffer held before, every pixel is drawn.
        std::vector<std::uint32_t> over(got.pixels.size(), 0x80402010u);
        kept.draw(swapped, over.data(), std::ptrdiff_t(swapped.width) * 4);
        EXPECT_EQ(over, got.pixels);
        // And back again.
        Frame back = draw(kept, plain);
        for (std::uint32_t& p : back.pixels)
            p = raster::swapRedBlue(p);
        EXPECT_EQ(back.pixels, got.pixels);
    }
    // Not the same picture: the sea is blue, not red.
    frame::Request swapped = map;
    swapped.redBlueSwapped = true;
    EXPECT_NE(draw(kept, swapped).pixels, draw(kept, map).pixels);
}

TEST(Renderer, AFrameDependsOnItsRequestAloneWhateverWasDrawnBefore) {
    frame::Request map;
    map.width = 480;
    map.height = 320;
    map.ageMa = 0;
    frame::Request older = map;
    older.ageMa = 120;
    frame::Request globe = map;
    globe.view = {Viewpoint::Kind::Globe, 30, 10, Viewpoint::Fit::Outline};
    frame::Request world = map;
    world.view = {Viewpoint::Kind::World, -60, 0, Viewpoint::Fit::Outline};
    world.deviceScale = 2;
    frame::Request bare = map;
    bare.coastlines = false;
    bare.graticule = false;
    frame::Request ghost = older;
    ghost.todayCoasts = true;

    frame::Renderer kept;
    kept.setModel(&islandModel());
    const frame::Request order[] = {map,   older, globe, ghost, bare,
                                    world, map,   globe, ghost, older};
    for (const frame::Request& r : order) {
        frame::Renderer fresh;
        fresh.setModel(&islandModel());
        const Frame expected = draw(fresh, r);
        EXPECT_EQ(draw(kept, r).pixels, expected.pixels);
    }
    // The island moved with its plate, so the older frame differs.
    frame::Renderer a, b;
    a.setModel(&islandModel());
    b.setModel(&islandModel());
    EXPECT_NE(draw(a, map).pixels, draw(b, older).pixels);
    // No model: the surround alone.
    frame::Renderer none;
    for (const std::uint32_t p : draw(none, map).pixels)
        ASSERT_EQ(p, opaque(drift::colour::kSurround));
}
