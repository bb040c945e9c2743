#pragma once

// The outline of a land as one, as a compared model's is drawn over the map: a band along the
// outside of its coasts alone, with no line where its terranes abut or overlap. The land is
// grown by the line's width and by half a pixel more, less the land grown by that half pixel:
// thinning each ring's points on its own leaves slivers under a pixel wide between rings that
// touch, and growing the land by half a pixel closes them, so that no stroke runs along them.
// Stroking each ring (or the outline of their union worked out in vectors) draws a short line
// wherever such a sliver is left.

#include "raster/Raster.h"

#include <cstdint>
#include <vector>

namespace frame {

class LandOutline {
public:
    // Lays `ink` (one premultiplied colour, in the canvas's byte order) over the canvas's
    // pixels, as much as the band covers each: the rings' area (non-zero winding, in the
    // canvas's pixels, its first row at 0 whatever its `top`, exteriors with a positive signed area
    // as Scene::fillGrown takes them) grown by `line` pixels beyond the half pixel that closes the
    // slivers. Over opaque pixels the result is opaque; over transparent ones, the band alone in
    // premultiplied ink.
    void draw(raster::Rings land, double line, std::uint32_t ink, const raster::Canvas& canvas);

    // How far the land is grown to close the slivers between its rings, in pixels.
    static constexpr double kSliver = 0.5;

private:
    raster::Scene scene_;
    raster::Rasterizer rasterizer_{1};
    std::vector<std::uint32_t> grown_, inside_;
};

} // namespace frame
