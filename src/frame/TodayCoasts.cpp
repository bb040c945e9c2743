/*
 * Draws a ghost of today's coastlines as a band along the outer side of the land. project()
 * gathers the rings as the viewport shows them, place() renders them twice, grown and plain, and
 * keeps the difference as premultiplied pixels with a list of runs, and draw() blends those runs
 * onto rows of a picture. They must be called in that order.
 */
#include "TodayCoasts.h"

#include <algorithm>
#include <cmath>

namespace frame {

namespace {

// Islands smaller than this, in square pictures' pixels, are left out: a ghost of every islet
// would speckle the sea.
constexpr double kMinIslandArea = 2.5;

double signedArea(const std::vector<raster::Point>& points, std::size_t from, std::size_t end) {
    double a = 0;
    for (std::size_t i = from, j = end - 1; i < end; j = i++)
        a += points[j].x * points[i].y - points[i].x * points[j].y;
    return a / 2;
}

// A straight colour premultiplied by its alpha, rounded as the desktop's pictures round it.
std::uint32_t premultiply(std::uint32_t x) {
    // Red and blue are multiplied together, 16 bits apart, and green by itself. Adding a product's
    // high byte and 0x80 before the shift divides by 255 with rounding: 255 at alpha 128 is 32640,
    // plus 127 plus 128 is 32895, and 32895 >> 8 is 128.
    const std::uint32_t a = x >> 24;
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xffu) * a;
    x = (x + ((x >> 8) & 0xffu) + 0x80u);
    x &= 0xff00u;
    return x | t | (a << 24);
}

} // namespace

void TodayCoasts::project(const drift::Reconstruction& today, const Viewport& viewport) {
    points_.clear();
    ends_.clear();
    // The limit grows with the square of the scale, as areas do: 10 at scale 2.
    const double minArea = kMinIslandArea * viewport.scale() * viewport.scale();
    std::vector<Point> projected;
    std::vector<std::size_t> pieceEnds;
    drift::Ring buffer;
    for (const drift::Reconstruction::PlacedRing& ring : today.rings()) {
        if (ring.ring != 0)
            continue; // the lakes are no coast of the sea
        pieceEnds.clear();
        viewport.projectRing(ring.vectors, projected, pieceEnds, buffer);
        std::size_t from = 0;
        for (const std::size_t end : pieceEnds) {
            const std::size_t first = points_.size();
            for (std::size_t k = from; k < end; ++k)
                points_.push_back({projected[k].x, projected[k].y});
            from = end;
            const double area =
                points_.size() - first >= 3 ? signedArea(points_, first, points_.size()) : 0;
            if (std::abs(area) < minArea) {
                // ends_ has not been touched yet for this piece, so cutting points_ back removes
                // it whole.
                points_.resize(first);
                continue;
            }
            // The land on the left of the ring as it runs (a positive area), as it is grown.
            if (area < 0)
                std::reverse(points_.begin() + std::ptrdiff_t(first), points_.end());
            ends_.push_back(points_.size());
        }
    }
}

void TodayCoasts::place(const Box& target, double scale, double deviceScale) {
    const double ds = deviceScale;
    const int w = int(std::lround(target.width * ds));
    const int h = int(std::lround(target.height * ds));
    width_ = w;
    height_ = h;
    std::vector<raster::Point> device(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i)
        device[i] = {(points_[i].x - target.left()) * ds, (points_[i].y - target.top()) * ds};
    const raster::Rings rings{device, ends_};
    const std::size_t count = std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0));
    std::vector<std::uint32_t> grown(count, 0), land(count, 0);
    raster::Rasterizer converter(1);
    raster::Scene scene;
    scene.reset(w, h);
    // The growth goes by the direction project() gave the rings; the plain fill below supplies the
    // land to be taken away again.
    scene.fillGrown(rings, kWidth * scale * ds, raster::Paint::solid(0xffffffffu));
    converter.draw(scene, {grown.data(), w, h, std::ptrdiff_t(w) * 4, 0});
    scene.reset(w, h);
    scene.fill(rings, raster::FillRule::NonZero, raster::Paint::solid(0xffffffffu));
    converter.draw(scene, {land.data(), w, h, std::ptrdiff_t(w) * 4, 0});

    const int toneAlpha = int(kColour >> 24);
    ghost_.assign(count, 0);
    runs_.clear();
    rowRuns_.assign(1, 0);
    for (int y = 0; y < h; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(w);
        int start = -1;
        // One step past the row, where a stays 0, closes a run that reaches the edge: with w = 5
        // and pixels 3 and 4 covered, the run is {3, 5}.
        for (int x = 0; x <= w; ++x) {
            int a = 0;
            if (x < w) {
                const int g = int(grown[row + std::size_t(x)] >> 24);
                const int l = int(land[row + std::size_t(x)] >> 24);
                // What the growth covers beyond the land, times the tone's alpha. With 255 grown,
                // 55 land and, say, a toneAlpha of 100, a is 200 * 100 / 255 = 78; a result cut to
                // 0 joins no run.
                a = std::max(0, g - l) * toneAlpha / 255;
                ghost_[row + std::size_t(x)] =
                    premultiply((std::uint32_t(a) << 24) | (kColour & 0xffffffu));
            }
            if (a != 0 && start < 0)
                start = x;
            if (a == 0 && start >= 0) {
                runs_.push_back({start, x});
                start = -1;
            }
        }
        rowRuns_.push_back(runs_.size());
    }
}

void TodayCoasts::draw(int top, int bottom, std::uint32_t* rows, std::ptrdiff_t stride,
                       bool redBlueSwapped) const {
    // The pointer rows stands at row top, not at row 0, and each row there must hold width_
    // pixels. top must not be negative; rows past the last one placed are left alone.
    for (int y = top; y < bottom && y + 1 < int(rowRuns_.size()); ++y) {
        const std::uint32_t* from = ghost_.data() + std::size_t(y) * std::size_t(width_);
        auto* to = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(rows) +
                                                    std::ptrdiff_t(y - top) * stride);
        for (std::size_t r = rowRuns_[std::size_t(y)]; r < rowRuns_[std::size_t(y) + 1]; ++r)
            for (int x = runs_[r].x0; x < runs_[r].x1; ++x)
                to[x] = raster::blend(to[x],
                                      redBlueSwapped ? raster::swapRedBlue(from[x]) : from[x], 255);
    }
}

} // namespace frame
