#pragma once

#include "Viewport.h"

#include "drift/reconstruction.h"
#include "drift/shapes.h"
#include "raster/Raster.h"

#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace frame {

// The land of the plates placed at an age, with its coastline, as the scan converter draws it:
// the land one shape for the winding fill rule (exteriors one way round, lakes the other), so
// that terranes that abut one another leave no seam, and the coast the land grown by the
// coastline's width in ink, under the land, so that it shows only outside the land and no line
// runs between terranes that abut one another.
//
// Made in two steps: the rings kept (islands and lakes too small to show left out, points too
// close together to show drawn as one), in the target's coordinates; then placed on the device's
// pixels, with the coast's rings simplified. Any band of the frame's rows is then drawn on its
// own, so that two halves can be drawn at once, each with its own Rows.
class Land {
public:
    // Starts anew for a frame at `scale` pixels per picture pixel and `deviceScale` device
    // pixels per pixel.
    void begin(double scale, double deviceScale);
    // Whether the next ring, an exterior or a lake, is wanted: a lake is not, when its island
    // was too small to show.
    bool wants(bool exterior) const { return exterior || keepLakes_; }
    // The next ring of the model in the order placed, as the pieces of it that show (each
    // piece ends at the matching entry of `ends`; none where it is out of sight).
    void add(std::span<const Point> pieces, std::span<const std::size_t> ends, bool exterior);
    // Every ring placed, through the viewport: begin, then add for each.
    void build(const drift::Reconstruction& placed, const Viewport& viewport, double deviceScale);

    // The kept rings' points one after another (the target's coordinates), each ring ending
    // before its entry of ends().
    const std::vector<raster::Point>& points() const { return points_; }
    const std::vector<std::size_t>& ends() const { return ends_; }

    // Places the kept rings on a frame of device pixels for `target`, the coast `coastWidth`
    // device pixels wide (0 for none).
    void place(const Box& target, double deviceScale, double coastWidth);
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    // The device row the frame is best split at into two halves drawn at once (about as much
    // work above as below).
    int splitRow() const { return splitRow_; }

    // What one band of rows keeps from frame to frame.
    struct Rows {
        raster::Scene scene;
        std::vector<raster::Point> points, coastPoints;
        std::vector<std::size_t> ends, coastEnds;
        std::unique_ptr<raster::Rasterizer> converter;
    };
    // Draws the device rows top..bottom of the frame into `rows` (row `top`'s first pixel,
    // `stride` bytes from one row to the next): the coast in `ink` (opaque) and the land in
    // `land`, over what is there.
    void draw(Rows& rows, int top, int bottom, std::uint32_t* pixels, std::ptrdiff_t stride,
              std::uint32_t ink, const raster::Paint& land) const;

private:
    void appendRing(std::span<const Point> ring, bool exterior);

    double minLand_ = 0, minLake_ = 0, tolerance_ = 0;
    bool keepLakes_ = false;
    std::vector<raster::Point> points_;
    std::vector<std::size_t> ends_;

    // In device pixels: the rings, each with its extent down the frame, and the coast's.
    std::vector<raster::Point> devicePoints_;
    std::vector<std::pair<double, double>> ringRows_;
    double coastWidth_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    int splitRow_ = 0;
    // The rings the coast is grown from: the same with fewer points.
    std::vector<raster::Point> coastPoints_;
    std::vector<std::size_t> coastEnds_;
    // Kept from ring to ring.
    std::vector<Point> projected_;
    std::vector<std::size_t> pieceEnds_;
    drift::Ring buffer_;
};

} // namespace frame
