// What the page draws: one frame of a plate model at one age, as the desktop draws its map under
// the lettering (frame::Renderer), with the compared model's coastline and the pins' tracks over
// it, into a buffer of RGBA bytes the page puts on its canvas as it is.
#pragma once

#include "frame/Land.h"
#include "frame/LandOutline.h"
#include "frame/Renderer.h"
#include "frame/Viewport.h"

#include "drift/model.h"
#include "drift/reconstruction.h"
#include "raster/Raster.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace page {

enum class View { Map = 0, Globe = 1, World = 2 };

// Where the frame looks and how large it is, in device pixels.
struct Request {
    int width = 0, height = 0;
    View view = View::Map;
    double centreLon = 0; // the map's centre meridian, the longitude the globe faces
    double centreLat = 0; // the latitude the globe faces (the maps ignore it)
    double age = 0;
    double deviceScale = 1; // device pixels per CSS pixel
    // Fitted as the pictures are, with room for their captions (as a saved file is), rather
    // than as large as fits (as the window shows it).
    bool pictureFit = false;
};

// A point's place in the frame, in device pixels, and whether it shows.
struct PinMark {
    double x = 0, y = 0;
    bool shown = false;
};

class Frame {
public:
    // The models must outlive the frame while set.
    void setModel(const drift::Model* model);
    void setCompared(const drift::Model* model);

    // Draws the frame: its pixels as R, G, B, A bytes in memory, row after row; valid until the
    // next draw.
    const std::vector<std::uint32_t>& draw(const Request& request);

    // The point of the Earth's surface under a device pixel of the frame last drawn.
    std::optional<drift::GeoPoint> unproject(double x, double y) const;
    // Where a point of the Earth shows in it.
    PinMark project(drift::GeoPoint p) const;

    // Lines to draw over the frame, in the Earth's frame at its age: a pin's track.
    void addTrack(std::vector<drift::GeoPoint> track) { tracks_.push_back(std::move(track)); }
    void clearTracks() { tracks_.clear(); }

    // The last frame's viewport (in CSS pixels) and the land placed for it; drawn() first.
    bool drawn() const { return drawn_; }
    const frame::Viewport& viewport() const { return renderer_.viewport(); }
    const drift::Reconstruction* placed() const { return renderer_.placed(); }
    const drift::Model* model() const { return renderer_.model(); }

private:
    void strokeOver(const drift::Path& path, double width, std::uint32_t colour);
    void outlineCompared(int width, int height, double ageMa);

    frame::Renderer renderer_;
    const drift::Model* compared_ = nullptr;
    std::unique_ptr<drift::Reconstruction> comparedPlaced_;
    double deviceScale_ = 1;
    bool drawn_ = false;
    raster::Scene scene_;
    raster::Rasterizer rasterizer_{1}; // one thread: the page has no others
    std::vector<std::uint32_t> pixels_;
    std::vector<raster::Point> points_;
    std::vector<std::size_t> ends_;
    std::vector<std::vector<drift::GeoPoint>> tracks_;
    // The compared model's land, and its outline's masks.
    frame::Land comparedLand_;
    frame::LandOutline comparedOutline_;
};

} // namespace page
