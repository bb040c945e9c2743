#pragma once

#include "Viewport.h"

#include "drift/reconstruction.h"
#include "raster/Raster.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace frame {

// Today's coastlines as a ghost over any age: the outline of the model's present-day land where
// it lies now, not carried with its plates, a faint line under the lettering, so that how far a
// continent has come shows at a glance. The outline is that of all the land as one (no line
// where terranes abut), drawn outside the coast as the map's own coastline is: the land grown by
// the line's width, less the land itself. The same at every age, so made once for a size, view
// and model, as a picture of device pixels laid over each frame's rows.
class TodayCoasts {
public:
    // The ghost's width in the pictures' pixels, and its colour: a violet that is neither the
    // coasts' ink, the grid's blue nor the pins' red, at a little over half strength (0xAARRGGBB,
    // not premultiplied).
    static constexpr double kWidth = 1.1;
    static constexpr std::uint32_t kColour = 0x966e1e96u;

    // The present-day rings (`today` placed at age 0) as the view shows them, in the target's
    // coordinates: exteriors only, each ring's area on its left, small islands left out.
    void project(const drift::Reconstruction& today, const Viewport& viewport);
    const std::vector<raster::Point>& points() const { return points_; }
    const std::vector<std::size_t>& ends() const { return ends_; }

    // The ghost's pixels for a frame of `target` at `deviceScale`, `scale` pixels per picture
    // pixel.
    void place(const Box& target, double scale, double deviceScale);
    // Lays the ghost over the device rows top..bottom of the frame (`rows` is row top's first
    // pixel, `stride` bytes from one row to the next), its red and blue swapped for pixels kept
    // in that order (raster::swapRedBlue).
    void draw(int top, int bottom, std::uint32_t* rows, std::ptrdiff_t stride,
              bool redBlueSwapped = false) const;

private:
    std::vector<raster::Point> points_;
    std::vector<std::size_t> ends_;
    // In device pixels, premultiplied; with each row's runs of pixels that are not transparent.
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> ghost_;
    struct Run {
        int x0 = 0, x1 = 0;
    };
    std::vector<Run> runs_;
    std::vector<std::size_t> rowRuns_;
};

} // namespace frame
