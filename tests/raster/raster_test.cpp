// The scan converter against an exact reference: for every pixel, each ring clipped to the
// pixel's square (Sutherland-Hodgman) and the signed area of what is left, which is the ring's
// winding number integrated over the pixel. Summed over the rings and taken to the fill rule,
// that is the coverage the converter must give to within one step of 255; where the winding
// number within a pixel is only ever 0 or ±1 (all the cases below but where noted) it is the
// pixel's area inside the shape.
#include "raster/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using raster::FillRule;
using raster::Point;
using Ring = std::vector<Point>;

constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kWhite = 0xffffffffu;

// ---- the reference

// The part of `ring` on the inner side of one edge of a pixel.
Ring clipHalf(const Ring& ring, const std::function<double(Point)>& inside,
              const std::function<Point(Point, Point)>& cut) {
    Ring out;
    if (ring.empty())
        return out;
    Point prev = ring.back();
    bool prevIn = inside(prev) >= 0;
    for (const Point& p : ring) {
        const bool in = inside(p) >= 0;
        if (in != prevIn)
            out.push_back(cut(prev, p));
        if (in)
            out.push_back(p);
        prev = p;
        prevIn = in;
    }
    return out;
}

double signedArea(const Ring& ring) {
    double a = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        a += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    return a / 2;
}

// The ring's winding number integrated over the square [x0, x1] x [y0, y1].
double windingIn(const Ring& ring, double x0, double y0, double x1, double y1) {
    const auto atX = [](double x) {
        return [x](Point a, Point b) {
            return Point{x, a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x)};
        };
    };
    const auto atY = [](double y) {
        return [y](Point a, Point b) {
            return Point{a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), y};
        };
    };
    Ring r = clipHalf(
        ring, [&](Point p) { return p.x - x0; }, atX(x0));
    r = clipHalf(
        r, [&](Point p) { return x1 - p.x; }, atX(x1));
    r = clipHalf(
        r, [&](Point p) { return p.y - y0; }, atY(y0));
    r = clipHalf(
        r, [&](Point p) { return y1 - p.y; }, atY(y1));
    return r.size() < 3 ? 0 : signedArea(r);
}

bool finiteRing(const Ring& ring) {
    return std::all_of(ring.begin(), ring.end(), [](Point p) {
        return std::isfinite(p.x) && std::isfinite(p.y) &&
               std::abs(p.x) <= raster::kMaxCoordinate && std::abs(p.y) <= raster::kMaxCoordinate;
    });
}

double coverageOf(double winding, FillRule rule) {
    double a = std::abs(winding);
    if (rule == FillRule::EvenOdd) {
        a = std::fmod(a, 2.0);
        return a > 1 ? 2 - a : a;
    }
    return std::min(a, 1.0);
}

// The alpha of each pixel of a width x height canvas filled with `rings`.
std::vector<int> referenceAlpha(const std::vector<Ring>& rings, FillRule rule, int width,
                                int height) {
    std::vector<int> out(std::size_t(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double w = 0;
            for (const Ring& ring : rings)
                if (ring.size() >= 3 && finiteRing(ring))
                    w += windingIn(ring, x, y, x + 1, y + 1);
            out[std::size_t(y * width + x)] = int(std::lround(coverageOf(w, rule) * 255));
        }
    }
    return out;
}

// ---- drawing through the converter

struct Flat {
    std::vector<Point> points;
    std::vector<std::size_t> ends;
    raster::Rings rings() const { return {points, ends}; }
};

Flat flatten(const std::vector<Ring>& rings) {
    Flat f;
    for (const Ring& r : rings) {
        f.points.insert(f.points.end(), r.begin(), r.end());
        f.ends.push_back(f.points.size());
    }
    return f;
}

// A canvas inside a larger buffer, with a margin of guard pixels on every side that no drawing
// may touch.
struct Guarded {
    static constexpr int kMargin = 8;
    static constexpr std::uint32_t kGuard = 0x12345678u;
    int width, height, stride;
    std::vector<std::uint32_t> buffer;

    Guarded(int w, int h, std::uint32_t fill = kBlack)
        : width(w), height(h), stride(w + 2 * kMargin),
          buffer(std::size_t(stride * (h + 2 * kMargin)), kGuard) {
        for (int y = 0; y < h; ++y)
            std::fill_n(at(0, y), w, fill);
    }
    std::uint32_t* at(int x, int y) {
        return buffer.data() + std::size_t((y + kMargin) * stride + x + kMargin);
    }
    raster::Canvas canvas(int top = 0, int rows = -1) {
        return {at(0, top), width, rows < 0 ? height - top : rows, std::ptrdiff_t(stride) * 4, top};
    }
    bool guardsIntact() const {
        for (int y = 0; y < height + 2 * kMargin; ++y)
            for (int x = 0; x < stride; ++x) {
                const bool inside =
                    y >= kMargin && y < kMargin + height && x >= kMargin && x < kMargin + width;
                if (!inside && buffer[std::size_t(y * stride + x)] != kGuard)
                    return false;
            }
        return true;
    }
    std::vector<int> alpha() {
        std::vector<int> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(int(*at(x, y) & 0xff));
        return out;
    }
};

std::vector<int> drawnAlpha(const std::vector<Ring>& rings, FillRule rule, int width, int height,
                            int threads = 1, std::size_t* skipped = nullptr) {
    Guarded g(width, height);
    raster::Scene scene;
    scene.reset(width, height);
    const Flat f = flatten(rings);
    scene.fill(f.rings(), rule, raster::Paint::solid(kWhite));
    raster::Rasterizer r(threads);
    r.draw(scene, g.canvas());
    EXPECT_TRUE(g.guardsIntact());
    if (skipped)
        *skipped = scene.skippedRings();
    return g.alpha();
}

// Where the two differ by more than one step, as text (empty if nowhere).
std::string differences(const std::vector<int>& got, const std::vector<int>& want, int width) {
    std::string out;
    int shown = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (std::abs(got[i] - want[i]) <= 1)
            continue;
        if (shown++ < 8)
            out += "(" + std::to_string(int(i) % width) + "," + std::to_string(int(i) / width) +
                   ") got " + std::to_string(got[i]) + " want " + std::to_string(want[i]) + "; ";
    }
    if (shown > 8)
        out += std::to_string(shown) + " pixels in all";
    return out;
}

// ---- shapes

Ring rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
Ring reversed(Ring r) {
    std::reverse(r.begin(), r.end());
    return r;
}
Ring circle(double cx, double cy, double radius, int n, double turn = 0) {
    Ring r;
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2 * std::numbers::pi * i / n;
        r.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return r;
}
// A circle with every other point pulled in: a coast of short edges turning both ways.
Ring jagged(double cx, double cy, double outer, double inner, int n) {
    Ring r;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n, radius = i % 2 ? inner : outer;
        r.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return r;
}
Ring star(double cx, double cy, double radius) {
    Ring r;
    for (int i = 0; i < 5; ++i) {
        const double a = -std::numbers::pi / 2 + 4 * std::numbers::pi * i / 5;
        r.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return r;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
    const char* name;
    std::vector<Ring> rings;
    FillRule rule = FillRule::NonZero;
    std::size_t skipped = 0; // rings the converter must leave out
};

std::vector<Case> cases() {
    return {
        {"SquareOnPixelCorners", {rect(3, 2, 17, 11)}},
        {"SquareOnHalfPixels", {rect(3.5, 2.5, 16.5, 11.5)}},
        {"SquareAtThirds", {rect(3.3333, 2.6667, 16.25, 11.125)}},
        {"DiamondWithVerticesOnPixelCorners", {{{10, 1}, {19, 8}, {10, 15}, {1, 8}}}},
        {"TriangleWithVerticesOnPixelEdges", {{{2.5, 1}, {21, 7.5}, {6, 15}}}},
        {"ThinVerticalSliver", {{{5.3, 0.5}, {5.35, 0.5}, {5.36, 14.2}}}},
        {"ThinSlantedSliver", {{{1, 1}, {22, 14}, {22, 14.02}}}},
        {"LevelSliver", {{{0.5, 7.4}, {23.5, 7.41}, {0.5, 7.43}}}},
        {"ManySidedCircle", {circle(12, 8, 6.3, 200)}},
        {"CircleRoundTheOtherWay", {reversed(circle(12, 8, 6.3, 37, 0.1))}},
        {"SelfIntersectingBowTie", {{{2, 2}, {20, 14}, {20, 2}, {2, 14}}}},
        {"SelfIntersectingBowTieEvenOdd",
         {{{2, 2}, {20, 14}, {20, 2}, {2, 14}}},
         FillRule::EvenOdd},
        {"StarEvenOdd", {star(12, 8.5, 7.7)}, FillRule::EvenOdd},
        {"LakeRoundTheOtherWay", {rect(2, 1, 22, 15), reversed(rect(7.5, 4.25, 15.75, 11))}},
        {"LakeSameWayEvenOdd", {rect(2, 1, 22, 15), rect(7.5, 4.25, 15.75, 11)}, FillRule::EvenOdd},
        {"IslandInALake",
         {rect(1, 1, 23, 15), reversed(rect(4.5, 3.5, 19.5, 12.5)), circle(12, 8, 3.1, 24)}},
        {"WindingTwoWhereRingsOverlap",
         {rect(2.25, 2.5, 14.5, 12.75), rect(8.75, 5.5, 21.5, 14.25)}},
        {"WindingTwoEvenOddLeavesAHole",
         {rect(2.25, 2.5, 14.5, 12.75), rect(8.75, 5.5, 21.5, 14.25)},
         FillRule::EvenOdd},
        {"RingPartlyOffEveryEdge", {{{-7.5, 3.2}, {12, -9.1}, {31.7, 8.4}, {11, 25.3}}}},
        {"RingFarOutsideLeavesNothing",
         {rect(1e6, 1e6, 1e6 + 10, 1e6 + 10), rect(-5e8, 2, -4e8, 9)}},
        {"RingFarLeftCoversItsRows", {{{-1e9, 3.5}, {5.5, 3.5}, {5.5, 9.25}, {-1e9, 9.25}}}},
        {"RingFarRightIsClippedNotWrapped", {{{18.5, 2.5}, {1e9, 2.5}, {1e9, 12.5}, {18.5, 12.5}}}},
        {"HugeRingAboutTheCanvas", {rect(-1e11, -1e11, 1e11, 1e11)}},
        {"VertexFarOut", {{{3, 3}, {1e10, 7.3}, {4, 12}}}},
        {"NaNPointLeavesItsRingOut",
         {rect(2, 2, 10, 10), {{14, 2}, {kNaN, 5}, {20, 10}}},
         FillRule::NonZero,
         1},
        {"InfinitePointLeavesItsRingOut",
         {{{14, 2}, {kInf, 5}, {20, 10}}, rect(2.5, 2.5, 10.5, 10.5), {{1, 1}, {5, -kInf}, {9, 1}}},
         FillRule::NonZero,
         2},
        {"TooLargePointLeavesItsRingOut",
         {{{1e300, 2}, {20, 5}, {3, 10}}, {{1, 1}, {2e12, 1}, {9, 9}}, rect(4, 4, 12, 12)},
         FillRule::NonZero,
         2},
    };
}

class Coverage : public testing::TestWithParam<Case> {};

TEST_P(Coverage, MatchesTheExactAreaOfEachPixel) {
    const Case& c = GetParam();
    constexpr int kWidth = 24, kHeight = 16;
    std::size_t skipped = 0;
    const std::vector<int> got = drawnAlpha(c.rings, c.rule, kWidth, kHeight, 1, &skipped);
    EXPECT_EQ(differences(got, referenceAlpha(c.rings, c.rule, kWidth, kHeight), kWidth), "");
    EXPECT_EQ(skipped, c.skipped);
}

INSTANTIATE_TEST_SUITE_P(Raster, Coverage, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The union of two rings, worked out apart from the winding number: each one's area in the
// pixel, less their common part's (the circle clipped to the rectangle). The converter sums the
// winding number over the pixel, so it is exact wherever the rings' outlines do not both cross
// the pixel; in a pixel where they cross, the part covered twice counts twice (as in every
// rasteriser that accumulates area, FreeType's and Qt's among them), up to full coverage.
TEST(Raster, OverlappingRingsAreCoveredOnceWhereTheyOverlap) {
    const Ring a = rect(2.25, 2.5, 14.5, 12.75), b = circle(15, 9, 5.6, 40);
    constexpr int kWidth = 24, kHeight = 16;
    const std::vector<int> got = drawnAlpha({a, b}, FillRule::NonZero, kWidth, kHeight);
    const auto atX = [](double x) {
        return [x](Point p, Point q) {
            return Point{x, p.y + (x - p.x) * (q.y - p.y) / (q.x - p.x)};
        };
    };
    const auto atY = [](double y) {
        return [y](Point p, Point q) {
            return Point{p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y), y};
        };
    };
    Ring both = clipHalf(
        b, [&](Point p) { return p.x - 2.25; }, atX(2.25));
    both = clipHalf(
        both, [&](Point p) { return 14.5 - p.x; }, atX(14.5));
    both = clipHalf(
        both, [&](Point p) { return p.y - 2.5; }, atY(2.5));
    both = clipHalf(
        both, [&](Point p) { return 12.75 - p.y; }, atY(12.75));
    int crossings = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double inA = std::abs(windingIn(a, x, y, x + 1, y + 1));
            const double inB = std::abs(windingIn(b, x, y, x + 1, y + 1));
            const double exact = inA + inB - std::abs(windingIn(both, x, y, x + 1, y + 1));
            const int drawn = got[std::size_t(y * kWidth + x)];
            const int want = int(std::lround(exact * 255));
            const bool outlinesCross = inA > 1e-9 && inA < 1 - 1e-9 && inB > 1e-9 && inB < 1 - 1e-9;
            if (!outlinesCross) {
                EXPECT_NEAR(drawn, want, 1) << x << "," << y;
                continue;
            }
            ++crossings;
            EXPECT_GE(drawn, want - 1) << x << "," << y;
            EXPECT_LE(drawn, int(std::lround(std::min(1.0, inA + inB) * 255)) + 1) << x << "," << y;
        }
    EXPECT_GT(crossings, 0);
}

// ---- the grown fill (the coastline's)

// The grown area as the sum of its parts, each a polygon: the rings, a rectangle out from each
// edge, a round wedge (in as many pieces as the converter's) at each outer corner, or where the
// corner turns so little that the mitre stays within a quarter of a pixel of the arc, the kite
// out to the mitre, less, at each
// inner corner whose edges are both at least twice as long as the offset edges are cut back
// there, the kite between the corner, the rectangles' ends and where the offset edges cross
// (which lies in both rectangles, so is still covered).
std::vector<Ring> grownParts(const std::vector<Ring>& rings, double d) {
    std::vector<Ring> parts = rings;
    const double step = d > 0.25 ? 2 * std::acos(1 - 0.25 / d) : 3.2;
    const double mitre = std::max(0.0, 2 * (d / (d + 0.25)) * (d / (d + 0.25)) - 1);
    for (const Ring& ring : rings) {
        const std::size_t n = ring.size();
        const auto length = [&](std::size_t i) {
            const Point a = ring[i], b = ring[(i + 1) % n];
            return std::hypot(b.x - a.x, b.y - a.y);
        };
        const auto out = [&](std::size_t i) {
            const Point a = ring[i], b = ring[(i + 1) % n];
            return Point{(b.y - a.y) / length(i) * d, -(b.x - a.x) / length(i) * d};
        };
        for (std::size_t i = 0; i < n; ++i) {
            const Point a = ring[i], b = ring[(i + 1) % n], m = out(i), next = out((i + 1) % n);
            const Point start{b.x + m.x, b.y + m.y}, finish{b.x + next.x, b.y + next.y};
            parts.push_back({b, a, {a.x + m.x, a.y + m.y}, start});
            const double cross = m.x * next.y - m.y * next.x, dot = m.x * next.x + m.y * next.y;
            if (cross >= 0 && dot >= mitre * d * d) {
                const double k = d * d / (d * d + dot);
                parts.push_back(
                    {b, start, {b.x + (m.x + next.x) * k, b.y + (m.y + next.y) * k}, finish});
            } else if (cross > 0 || (cross == 0 && dot < 0)) {
                const double angle = std::atan2(cross, dot);
                const int pieces = std::clamp(int(std::ceil(angle / step)), 1, 64);
                Ring wedge{b};
                for (int k = 0; k <= pieces; ++k) {
                    const double t = angle * k / pieces;
                    wedge.push_back({b.x + m.x * std::cos(t) - m.y * std::sin(t),
                                     b.y + m.x * std::sin(t) + m.y * std::cos(t)});
                }
                parts.push_back(wedge);
            } else if (cross < 0 && dot > -0.9 * d * d) {
                // tan of half the turn, times d: how far back the offset edges cross.
                const double cut = d * -cross / (d * d + dot);
                if (2 * cut <= length(i) && 2 * cut <= length((i + 1) % n)) {
                    const Point along{(b.x - a.x) / length(i), (b.y - a.y) / length(i)};
                    const Point crossing{start.x - along.x * cut, start.y - along.y * cut};
                    parts.push_back({start, crossing, finish, b}); // round the other way
                }
            }
        }
    }
    return parts;
}

struct GrownCase {
    const char* name;
    std::vector<Ring> rings; // the area on the left of each
    double distance;
};

class Grown : public testing::TestWithParam<GrownCase> {};

TEST_P(Grown, IsTheAreaWithABandOfTheDistanceOutsideIt) {
    const GrownCase& c = GetParam();
    constexpr int kWidth = 24, kHeight = 16;
    Guarded g(kWidth, kHeight);
    raster::Scene scene;
    scene.reset(kWidth, kHeight);
    const Flat f = flatten(c.rings);
    scene.fillGrown(f.rings(), c.distance, raster::Paint::solid(kWhite));
    raster::Rasterizer(1).draw(scene, g.canvas());
    EXPECT_TRUE(g.guardsIntact());
    const std::vector<int> want =
        referenceAlpha(grownParts(c.rings, c.distance), FillRule::NonZero, kWidth, kHeight);
    EXPECT_EQ(differences(g.alpha(), want, kWidth), "");
}

INSTANTIATE_TEST_SUITE_P(
    Raster, Grown,
    testing::Values(
        GrownCase{"Square", {rect(5.5, 4.5, 17.25, 11.5)}, 1.5},
        GrownCase{"ThinBandOfACircle", {circle(12, 8, 5.2, 48)}, 0.4},
        GrownCase{"WideBandOfATriangle", {{{4, 12}, {11, 3}, {20, 13}}}, 2.75},
        GrownCase{"LakeGrowsInwards",
                  {rect(1.5, 1.5, 22.5, 14.5), reversed(rect(7.25, 5.5, 16.5, 10.25))},
                  1.25},
        GrownCase{"JaggedCoast", {jagged(12, 8, 6.2, 5.1, 46)}, 1.3},
        GrownCase{"InnerCornerOfAnL", {{{3, 2}, {3, 14}, {20, 14}, {20, 9}, {9, 9}, {9, 2}}}, 1.75},
        GrownCase{
            "NarrowInletClosedByTheBand",
            {{{2, 2}, {2, 14}, {22, 14}, {22, 2}, {12.4, 2}, {12.4, 10}, {11.6, 10}, {11.6, 2}}},
            1.0}),
    [](const testing::TestParamInfo<GrownCase>& info) { return info.param.name; });

TEST(Raster, GrownSquareCoversItsBandAndNoMore) {
    constexpr int kWidth = 24, kHeight = 16;
    Guarded g(kWidth, kHeight);
    raster::Scene scene;
    scene.reset(kWidth, kHeight);
    const Flat f = flatten({rect(8, 5, 16, 11)});
    scene.fillGrown(f.rings(), 2, raster::Paint::solid(kWhite));
    raster::Rasterizer(1).draw(scene, g.canvas());
    EXPECT_EQ(*g.at(6, 7) & 0xff, 255u);  // in the band left of it
    EXPECT_EQ(*g.at(12, 3) & 0xff, 255u); // above it
    EXPECT_EQ(*g.at(5, 7) & 0xff, 0u);    // beyond the band
    EXPECT_EQ(*g.at(12, 12) & 0xff, 255u);
    EXPECT_EQ(*g.at(12, 13) & 0xff, 0u);
    // The corner is round: the pixel on its diagonal, from 1.4 to 2.8 out, is partly covered,
    // as a quarter of a circle of radius 2 covers 0.31 of it (to within the arc's pieces, which
    // lie inside the circle), where a square corner would cover all of it and a bevel none.
    const double corner = double(*g.at(17, 12) & 0xff) / 255;
    EXPECT_GT(corner, 0.2);
    EXPECT_LT(corner, 0.32);
}

// ---- sharp edges (a mask of cells)

// The winding number of the rings about a point: the edges crossing its row at or left of it,
// each upwards or downwards (a vertex on the row counts with the edge running down from it).
double windingAt(const std::vector<Ring>& rings, double x, double y) {
    double w = 0;
    for (const Ring& ring : rings)
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Point a = ring[j], b = ring[i];
            const bool down = a.y <= y && y < b.y, up = b.y <= y && y < a.y;
            if (!down && !up)
                continue;
            if (a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y) <= x)
                w += down ? 1 : -1;
        }
    return w;
}

TEST(Raster, SharpEdgesCoverAPixelWhollyWhereItsMiddleIsInside) {
    constexpr int kWidth = 24, kHeight = 16;
    const std::vector<std::vector<Ring>> cases = {
        {circle(12, 8, 5.3, 40, 0.1)},
        {jagged(11.7, 8.2, 7, 3.1, 22)},
        {{{2.1, 3.2}, {21.7, 4.1}, {2.3, 4.0}}},                           // a sliver
        {rect(1.2, 1.3, 20.7, 14.6), reversed(rect(6.2, 4.4, 14.8, 9.9))}, // a lake
        {rect(3.2, 2.2, 14.9, 12.8), rect(9.1, 5.3, 22.6, 15.1)},          // winding 2
        {{{3.5, 2.5}, {18.5, 2.5}, {18.5, 11.5}, {3.5, 11.5}}},            // on the middles
        {{{-1e11, -1e11}, {1e11, 3}, {5, 1e11}}}, // ends far beyond an int's rows
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (const FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
            Guarded g(kWidth, kHeight);
            raster::Scene scene;
            scene.reset(kWidth, kHeight);
            const Flat f = flatten(cases[i]);
            scene.fill(f.rings(), rule, raster::Paint::solid(kWhite), raster::Edges::Sharp);
            raster::Rasterizer(1).draw(scene, g.canvas());
            EXPECT_TRUE(g.guardsIntact());
            const std::vector<int> got = g.alpha();
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const double w = windingAt(cases[i], x + 0.5, y + 0.5);
                    const bool inside = coverageOf(w, rule) > 0.5;
                    EXPECT_EQ(got[std::size_t(y * kWidth + x)], inside ? 255 : 0)
                        << "case " << i << " at " << x << "," << y;
                }
        }
    }
}

// ---- simplifying an outline

// How far `p` is from the closed polyline `ring`.
double distanceTo(Point p, const Ring& ring) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point a = ring[j], b = ring[i];
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

TEST(Raster, SimplifiedRingsStayWithinTheToleranceWithFewerPoints) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> wobble(-0.3, 0.3);
    std::vector<Ring> rings;
    // A wobbly circle of points half a pixel apart, a jagged coast of spikes (kept: each spike
    // is further out than the tolerance), a square with points along its sides (only the corners
    // are needed), and a triangle, too short to leave anything out of.
    Ring wobbly;
    for (int i = 0; i < 400; ++i) {
        const double a = 2 * std::numbers::pi * i / 400;
        wobbly.push_back({50 + 32 * std::cos(a) + wobble(random) * 0.2,
                          40 + 32 * std::sin(a) + wobble(random) * 0.2});
    }
    Ring square;
    for (int i = 0; i < 10; ++i)
        square.push_back({10.0 + i, 10});
    for (int i = 0; i < 10; ++i)
        square.push_back({20, 10.0 + i});
    for (int i = 0; i < 10; ++i)
        square.push_back({20.0 - i, 20});
    for (int i = 0; i < 10; ++i)
        square.push_back({10, 20.0 - i});
    rings = {wobbly, jagged(30, 30, 12, 8, 40), square, {{1, 1}, {5, 1}, {3, 4}}};
    const Flat f = flatten(rings);
    std::vector<Point> points;
    std::vector<std::size_t> ends;
    raster::simplify(f.rings(), 0.25, points, ends);
    ASSERT_EQ(ends.size(), rings.size());
    std::size_t from = 0;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const Ring kept(points.begin() + std::ptrdiff_t(from),
                        points.begin() + std::ptrdiff_t(ends[r]));
        from = ends[r];
        EXPECT_EQ(kept.front().x, rings[r].front().x) << r;
        for (const Point& p : rings[r])
            EXPECT_LE(distanceTo(p, kept), 0.25 + 1e-9) << r;
        for (const Point& p : kept) // only points of the ring, in its order
            EXPECT_NE(std::find_if(rings[r].begin(), rings[r].end(),
                                   [&](Point q) { return q.x == p.x && q.y == p.y; }),
                      rings[r].end());
        // The wobbly circle loses most of its points; the others keep what they must.
        const std::size_t most[] = {rings[0].size() / 3, rings[1].size(), 4, 3};
        EXPECT_LE(kept.size(), most[r]) << r;
        EXPECT_GE(kept.size(), r == 0 ? 8 : most[r]) << r;
    }
    // A ring with a point that is not a number is kept whole, for the scene to refuse.
    const Flat wild = flatten({{{0, 0}, {4, 0}, {kNaN, 2}, {4, 4}, {0, 4}}});
    raster::simplify(wild.rings(), 0.25, points, ends);
    EXPECT_EQ(points.size(), 5u);
}

// Where the rings' area grown by `distance` reaches: the area, and what is within the distance of
// its outline.
double awayFromArea(const std::vector<Ring>& rings, Point p) {
    if (windingAt(rings, p.x, p.y) != 0)
        return 0;
    double best = std::numeric_limits<double>::infinity();
    for (const Ring& ring : rings)
        best = std::min(best, distanceTo(p, ring));
    return best;
}

TEST(Raster, SimplifiedForGrowingClosesOnlyTheBaysTheBandCovers) {
    // Land with its area below its top edge (y grows down): along the top, V-shaped bays 1.5 wide
    // (to be closed), one 5 wide (too wide to close), and a lagoon behind a mouth 1 wide (its
    // mouth is narrow, but it is wider than its mouth: kept); along the bottom, teeth 0.8 deep at
    // every pixel, as the coastlines are at the map's scale; and a star-shaped lake.
    Ring land;
    const auto add = [&](std::initializer_list<Point> ps) { land.insert(land.end(), ps); };
    add({{10, 10}});
    for (const double x : {14.0, 18.0, 22.0})
        add({{x, 10}, {x + 0.75, 12}, {x + 1.5, 10}});
    add({{30, 10}, {32.5, 13}, {35, 10}});
    add({{40, 10}, {40, 12}, {36, 12}, {36, 20}, {46, 20}, {46, 12}, {41, 12}, {41, 10}});
    add({{60, 10}, {60, 40}});
    for (double x = 59; x > 10.5; x -= 1)
        add({{x + 0.5, 39.2}, {x, 40}});
    add({{10, 40}});
    const std::vector<Ring> rings = {land, reversed(jagged(24, 28, 4, 3.2, 24))};
    ASSERT_GT(signedArea(rings[0]), 0);
    ASSERT_LT(signedArea(rings[1]), 0);
    const double distance = 3, tolerance = 0.5;
    const Flat f = flatten(rings);
    std::vector<Point> points, plain;
    std::vector<std::size_t> ends, plainEnds;
    raster::simplify(f.rings(), tolerance, points, ends, distance);
    raster::simplify(f.rings(), tolerance, plain, plainEnds);
    ASSERT_EQ(ends.size(), rings.size());
    EXPECT_LT(points.size(), plain.size() * 3 / 4);
    std::vector<Ring> kept;
    std::size_t from = 0;
    for (const std::size_t end : ends) {
        kept.emplace_back(points.begin() + std::ptrdiff_t(from),
                          points.begin() + std::ptrdiff_t(end));
        from = end;
    }
    // The wide bay and the lagoon keep their corners.
    for (const Point corner : {Point{32.5, 13}, Point{36, 20}, Point{46, 12}})
        EXPECT_NE(std::find_if(kept[0].begin(), kept[0].end(),
                               [&](Point q) { return q.x == corner.x && q.y == corner.y; }),
                  kept[0].end())
            << corner.x << "," << corner.y;
    // Grown by the distance, the two areas differ only within the tolerance of the band's outer
    // edge.
    int differing = 0;
    for (double y = 0.125; y < 50; y += 0.25)
        for (double x = 0.125; x < 70; x += 0.25) {
            const double whole = awayFromArea(rings, {x, y});
            const bool inWhole = whole <= distance;
            const bool inKept = awayFromArea(kept, {x, y}) <= distance;
            if (inWhole == inKept)
                continue;
            ++differing;
            EXPECT_LE(std::abs(whole - distance), tolerance + 1e-9) << x << "," << y;
        }
    EXPECT_GT(differing, 0); // the bays were closed
}

// ---- paint, threads and parts

std::vector<Ring> randomRings(std::mt19937& random, int count, double width, double height) {
    std::uniform_real_distribution<double> x(-0.2 * width, 1.2 * width),
        y(-0.2 * height, 1.2 * height);
    std::uniform_int_distribution<int> sides(3, 40);
    std::vector<Ring> rings;
    for (int i = 0; i < count; ++i) {
        Ring r;
        const int n = sides(random);
        for (int k = 0; k < n; ++k)
            r.push_back({x(random), y(random)});
        rings.push_back(r);
    }
    return rings;
}

// A picture as large as the canvas, a pattern of colours (opaque or not).
std::vector<std::uint32_t> pattern(int width, int height, bool opaque) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = opaque ? 255 : std::uint32_t(128 + (x * 7 + y * 3) % 128);
            const auto c = [&](int v) { return std::uint32_t(v % 256) * a / 255; };
            out.push_back(a << 24 | c(x * 5) << 16 | c(y * 11) << 8 | c(x + y));
        }
    return out;
}

// The scene of `land` drawn on `threads` threads: whole, or in two parts (the lower first),
// each from the one scene or, with `ownScenes`, from a scene of its own rows alone.
std::vector<std::uint32_t> drawScene(const std::vector<Ring>& land, int width, int height,
                                     int threads, int split = -1, bool ownScenes = false) {
    const std::vector<std::uint32_t> picture = pattern(width, height, true);
    const std::vector<std::uint32_t> glass = pattern(width, height, false);
    const Flat f = flatten(land);
    const auto make = [&](raster::Scene& scene, int first, int end) {
        scene.reset(width, height, first, end);
        EXPECT_TRUE(scene.fillGrown(f.rings(), 1.6, raster::Paint::solid(0xff203040u)));
        EXPECT_TRUE(
            scene.fill(f.rings(), FillRule::NonZero,
                       raster::Paint::of({picture.data(), width, height, width * 4, true})));
        EXPECT_TRUE(scene.fill(f.rings(), FillRule::EvenOdd,
                               raster::Paint::of({glass.data(), width, height, width * 4, false})));
        EXPECT_TRUE(scene.fill(f.rings(), FillRule::EvenOdd, raster::Paint::solid(0x80402010u)));
    };
    raster::Scene whole;
    make(whole, 0, -1);
    std::vector<std::uint32_t> out(std::size_t(width * height), 0xff8899aau);
    raster::Rasterizer r(threads);
    const auto part = [&](int top, int rows) {
        raster::Scene own;
        if (ownScenes)
            make(own, top, top + rows);
        r.draw(ownScenes ? own : whole,
               {out.data() + std::size_t(top * width), width, rows, width * 4, top});
    };
    if (split < 0) {
        part(0, height);
    } else {
        part(split, height - split);
        part(0, split);
    }
    return out;
}

TEST(Raster, ThreadsAndPartsGiveTheSameBytes) {
    std::mt19937 random(24);
    const std::vector<Ring> land = randomRings(random, 30, 300, 211);
    const std::vector<std::uint32_t> one = drawScene(land, 300, 211, 1);
    EXPECT_NE(std::count(one.begin(), one.end(), 0xff8899aau), std::ptrdiff_t(one.size()));
    for (const int threads : {2, 3, 8})
        EXPECT_TRUE(drawScene(land, 300, 211, threads) == one) << threads << " threads";
    for (const int split : {1, 16, 37, 200}) {
        EXPECT_TRUE(drawScene(land, 300, 211, 2, split) == one) << "split at " << split;
        EXPECT_TRUE(drawScene(land, 300, 211, 1, split, true) == one)
            << "split at " << split << ", a scene for each part";
    }
    // And again: nothing is left over from one drawing to the next.
    EXPECT_TRUE(drawScene(land, 300, 211, 8) == one);
}

TEST(Raster, OneRasterizerDrawsScenesOfAnySizeInTurn) {
    raster::Rasterizer r(3);
    raster::Scene scene;
    for (const int size : {40, 7, 130, 40}) {
        Guarded g(size, size / 2 + 1);
        scene.reset(g.width, g.height);
        const Flat f = flatten({circle(size / 2.0, size / 4.0, size / 3.0, 30)});
        scene.fill(f.rings(), FillRule::NonZero, raster::Paint::solid(kWhite));
        r.draw(scene, g.canvas());
        EXPECT_TRUE(g.guardsIntact());
        EXPECT_EQ(g.alpha(), referenceAlpha({circle(size / 2.0, size / 4.0, size / 3.0, 30)},
                                            FillRule::NonZero, g.width, g.height))
            << size;
    }
}

TEST(Raster, BlendsSourceOverInPremultipliedColour) {
    struct Blend {
        std::uint32_t dst, colour;
        unsigned alpha;
    };
    for (const Blend b :
         {Blend{0xff000000u, 0xffffffffu, 128}, Blend{0xff336699u, 0x80402010u, 255},
          Blend{0xff336699u, 0x80402010u, 77}, Blend{0x00000000u, 0xff102030u, 255},
          Blend{0xffabcdefu, 0xff102030u, 0}}) {
        const std::uint32_t got = raster::blend(b.dst, b.colour, b.alpha);
        for (int shift = 0; shift < 32; shift += 8) {
            const double a = b.alpha / 255.0;
            const double src = double((b.colour >> shift) & 0xff) * a;
            const double srcAlpha = double(b.colour >> 24) * a / 255;
            const double want = src + double((b.dst >> shift) & 0xff) * (1 - srcAlpha);
            EXPECT_NEAR(double((got >> shift) & 0xff), want, 1.0)
                << std::hex << b.dst << " " << b.colour;
        }
    }
}

TEST(Raster, RandomRingsWithWildCoordinatesStayInsideTheCanvas) {
    std::mt19937 random(7);
    const double wild[] = {kNaN, kInf, -kInf, 1e300, -1e300, 1e12, -1e12, 3e9, -0.0, 5e-324};
    std::uniform_int_distribution<int> pick(0, 9), chance(0, 19);
    for (int round = 0; round < 50; ++round) {
        std::vector<Ring> rings = randomRings(random, 6, 20, 13);
        for (Ring& r : rings)
            for (Point& p : r) {
                if (chance(random) == 0)
                    p.x = wild[pick(random)];
                if (chance(random) == 0)
                    p.y = wild[pick(random)];
            }
        Guarded g(20, 13);
        raster::Scene scene;
        scene.reset(20, 13);
        const Flat f = flatten(rings);
        scene.fill(f.rings(), FillRule::EvenOdd, raster::Paint::solid(0xc0a08060u));
        scene.fillGrown(f.rings(), 2.5, raster::Paint::solid(kWhite));
        scene.fill(f.rings(), FillRule::NonZero, raster::Paint::solid(0x80402010u),
                   raster::Edges::Sharp);
        raster::Rasterizer(2).draw(scene, g.canvas());
        EXPECT_TRUE(g.guardsIntact()) << round;
        // And where no ring was refused, the coverage is still the reference's.
        if (scene.skippedRings() == 0) {
            Guarded h(20, 13);
            scene.reset(20, 13);
            scene.fill(f.rings(), FillRule::NonZero, raster::Paint::solid(kWhite));
            raster::Rasterizer(1).draw(scene, h.canvas());
            EXPECT_EQ(differences(h.alpha(), referenceAlpha(rings, FillRule::NonZero, 20, 13), 20),
                      "")
                << round;
        }
    }
}

TEST(Raster, RefusesAPictureSmallerThanTheScene) {
    raster::Scene scene;
    scene.reset(10, 10);
    const std::vector<std::uint32_t> small(90, kWhite);
    const Flat f = flatten({rect(1, 1, 9, 9)});
    EXPECT_FALSE(scene.fill(f.rings(), FillRule::NonZero,
                            raster::Paint::of({small.data(), 9, 10, 36, true})));
    EXPECT_FALSE(scene.fillGrown(f.rings(), 1, raster::Paint::of({small.data(), 10, 9, 40, true})));
    EXPECT_EQ(scene.edgeCount(), 0u);
}

} // namespace
