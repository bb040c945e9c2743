// The scan converter on random rings into a small canvas inside a larger buffer: every drawing
// stays inside its canvas whatever the coordinates (NaN, infinite, huge), and two threads, the
// canvas drawn in two parts, or each part from a scene of its own rows, give the same bytes as one
// thread; with the rings filled smooth or sharp, and grown as they are or with fewer points.
//
// Input: width (its bit 0x40: filled sharp), height, flags, distance; then rings, each a count of
// points and for each point two coordinates as 16-bit numbers of 1/64 pixel about the canvas, or
// (the value 0x7fff) a raw 8-byte double after it.
#include "raster/Raster.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kMargin = 4;
constexpr std::uint32_t kGuard = 0x5a5a5a5au;

struct Reader {
    const std::uint8_t* data;
    std::size_t size, at = 0;

    bool more() const { return at < size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    double coordinate() {
        const auto raw = std::uint16_t(byte() | byte() << 8);
        if (raw == 0x7fff) {
            double d = 0;
            std::uint8_t bytes[sizeof d] = {};
            for (std::uint8_t& b : bytes)
                b = byte();
            std::memcpy(&d, bytes, sizeof d);
            return d;
        }
        return double(std::int16_t(raw)) / 64.0;
    }
};

struct Buffer {
    int width, height, stride;
    std::vector<std::uint32_t> pixels;

    Buffer(int w, int h)
        : width(w), height(h), stride(w + 2 * kMargin),
          pixels(std::size_t(stride) * std::size_t(h + 2 * kMargin), kGuard) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[index(x, y)] = 0xff000000u | std::uint32_t(x * 977 + y * 131);
    }
    std::size_t index(int x, int y) const {
        return std::size_t(y + kMargin) * std::size_t(stride) + std::size_t(x + kMargin);
    }
    raster::Canvas canvas(int top, int rows) {
        return {pixels.data() + index(0, top), width, rows, std::ptrdiff_t(stride) * 4, top};
    }
    void checkGuards() const {
        for (int y = -kMargin; y < height + kMargin; ++y)
            for (int x = -kMargin; x < width + kMargin; ++x)
                if ((x < 0 || y < 0 || x >= width || y >= height) && pixels[index(x, y)] != kGuard)
                    __builtin_trap();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    const std::uint8_t size0 = in.byte();
    const int width = 1 + size0 % 64;
    const bool sharp = (size0 & 0x40) != 0;
    const int height = 1 + in.byte() % 64;
    const std::uint8_t flags = in.byte();
    const double distance = double(in.byte()) / 16.0;
    std::vector<raster::Point> points;
    std::vector<std::size_t> ends;
    while (in.more() && points.size() < 4096) {
        const int count = in.byte() % 48;
        for (int i = 0; i < count && in.more(); ++i) {
            const double x = in.coordinate();
            const double y = in.coordinate();
            points.push_back({x, y});
        }
        ends.push_back(points.size());
    }
    // Now and then a ring's end out of order or past the points, which ends the rings there.
    if ((flags & 0x40) && !ends.empty())
        ends.push_back(ends.front() + points.size());

    std::vector<std::uint32_t> picture(std::size_t(width * height));
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = (flags & 0x20) ? 0xff000000u | std::uint32_t(i * 2654435761u >> 8)
                                    : std::uint32_t(i * 2654435761u) & 0x7f7f7f7fu;

    const raster::Rings rings{points, ends};
    // The coast's way, now and then: grown from the rings left with fewer points and without the
    // bays the band closes.
    std::vector<raster::Point> fewer;
    std::vector<std::size_t> fewerEnds;
    raster::simplify(rings, distance / 4, fewer, fewerEnds, distance);
    const raster::Rings coast = (flags & 0x80) ? raster::Rings{fewer, fewerEnds} : rings;
    const raster::FillRule rule =
        (flags & 1) ? raster::FillRule::EvenOdd : raster::FillRule::NonZero;
    // The scene of the whole canvas, or of rows first..end of it alone.
    const auto make = [&](raster::Scene& scene, int first, int end) {
        scene.reset(width, height, first, end);
        if (flags & 2)
            scene.fillGrown(coast, distance, raster::Paint::solid(0xff102030u));
        scene.fill(rings, rule,
                   (flags & 4) ? raster::Paint::of({picture.data(), width, height, width * 4,
                                                    (flags & 0x20) != 0})
                               : raster::Paint::solid(0x80604020u),
                   sharp ? raster::Edges::Sharp : raster::Edges::Smooth);
        if (flags & 8)
            scene.fillGrown(rings, -distance, raster::Paint::solid(0xffffffffu));
    };
    raster::Scene scene;
    make(scene, 0, -1);

    Buffer one(width, height), two(width, height);
    // Kept from one input to the next, as a caller keeps them.
    static raster::Rasterizer single(1), pair(2);
    single.draw(scene, one.canvas(0, height));
    const int split = (flags >> 4) % 4 == 0 ? 0 : (height * ((flags >> 4) % 4)) / 4;
    if (split > 0)
        pair.draw(scene, two.canvas(0, split));
    pair.draw(scene, two.canvas(split, height - split));
    // Each part drawn from a scene of its own rows alone gives the same bytes too.
    Buffer three(width, height);
    raster::Scene top, bottom;
    make(top, 0, split);
    make(bottom, split, height);
    single.draw(top, three.canvas(0, split));
    single.draw(bottom, three.canvas(split, height - split));
    one.checkGuards();
    two.checkGuards();
    three.checkGuards();
    if (one.pixels != two.pixels || one.pixels != three.pixels)
        __builtin_trap();
    return 0;
}
