/*
 * Draws the band along the coasts by filling the same rings twice in white, grown by kSliver plus
 * the line and by kSliver alone, and taking the difference in coverage as the ink's opacity at
 * each pixel. The scene, the converter and both masks are members reused from call to call, so one
 * object can serve only one draw at a time.
 */
#include "LandOutline.h"

#include <cstddef>

namespace frame {

namespace {

// `ink` laid over `under` at `alpha` of 255, byte by byte: source over for a premultiplied ink
// that covers the pixel by alpha/255.
std::uint32_t over(std::uint32_t under, std::uint32_t ink, unsigned alpha) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned a = (under >> shift) & 0xffu, b = (ink >> shift) & 0xffu;
        // Adding 127 rounds to the nearest: 200 under an ink byte of 0 at alpha 128 gives 100. The
        // result stays within 255, so no byte spills into the next.
        out |= ((a * (255u - alpha) + b * alpha + 127u) / 255u) << shift;
    }
    return out;
}

} // namespace

void LandOutline::draw(raster::Rings land, double line, std::uint32_t ink,
                       const raster::Canvas& canvas) {
    const int width = canvas.width, height = canvas.height;
    if (width <= 0 || height <= 0 || land.ends.empty())
        return;
    const std::size_t size = std::size_t(width) * std::size_t(height);
    grown_.assign(size, 0);
    inside_.assign(size, 0);
    const std::ptrdiff_t stride = std::ptrdiff_t(width) * 4;
    const raster::Paint white = raster::Paint::solid(0xffffffffu);
    scene_.reset(width, height);
    scene_.fillGrown(land, kSliver + line, white);
    rasterizer_.draw(scene_, {grown_.data(), width, height, stride, 0});
    scene_.reset(width, height);
    scene_.fillGrown(land, kSliver, white);
    rasterizer_.draw(scene_, {inside_.data(), width, height, stride, 0});
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = canvas.row(y);
        const std::size_t first = std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            // Well inside the land both masks hold 255 and cancel out; at the band's inner edge
            // 255 less 55 leaves 200.
            const int a = int(grown_[first + x] >> 24) - int(inside_[first + x] >> 24);
            if (a > 0)
                row[x] = over(row[x], ink, unsigned(a));
        }
    }
}

} // namespace frame
