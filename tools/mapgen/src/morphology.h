#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mapgen {

// A binary raster, row-major, one byte per pixel (0 or 1).
struct Mask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bits;

    std::uint8_t at(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x]; }
};

// Morphological closing with a disc of the given radius in pixels: dilation, then erosion.
// It fills gaps and inlets narrower than about twice the radius and leaves the rest alone.
Mask close(const Mask& mask, double radius);

// The pixels within `halfWidth` of the boundary between set and unset pixels, on either side:
// a line of about twice that width drawn along every edge of the mask.
Mask boundaryBand(const Mask& mask, double halfWidth);

} // namespace mapgen
