// What the page draws: one frame of a plate model at one age, on the map or the globe, into a
// buffer of RGBA bytes the page puts on its canvas as it is.
#pragma once

#include "drift/model.h"
#include "drift/projection.h"
#include "drift/reconstruction.h"
#include "raster/Raster.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace page {

enum class View { Map = 0, Globe = 1 };

// Where the frame looks and how large it is, in device pixels.
struct Request {
    int width = 0, height = 0;
    View view = View::Map;
    double centreLon = 0; // the map's centre meridian, the longitude the globe faces
    double centreLat = 0; // the latitude the globe faces (the map ignores it)
    double zoom = 1;      // the globe's radius as a share of the largest that fits
    double age = 0;
    double lineWidth = 1; // device pixels per CSS pixel: lines keep their look on HiDPI
};

// A pin's place at the frame's age, in the frame's pixels.
struct PinMark {
    double x = 0, y = 0;
    bool shown = false; // within the map's outline, or on the near side of the globe
};

class Frame {
public:
    // The model (and the compared one) must outlive the frame while set.
    void setModel(const drift::Model* model);
    void setCompared(const drift::Model* model);

    // Draws the frame: its pixels as R, G, B, A bytes in memory, row after row; valid until the
    // next draw.
    const std::vector<std::uint32_t>& draw(const Request& request);

    // The point of the Earth's surface, as the frame last drawn shows it, under a pixel.
    std::optional<drift::GeoPoint> unproject(double x, double y) const;
    // Where a point of that frame shows.
    PinMark project(drift::GeoPoint p) const;

    // Lines to draw over the frame, in the Earth's frame at its age: a pin's track.
    void addTrack(std::vector<drift::GeoPoint> track) { tracks_.push_back(std::move(track)); }
    void clearTracks() { tracks_.clear(); }

private:
    void fillPath(const drift::Path& path, raster::FillRule rule, std::uint32_t colour);
    void strokePath(const drift::Path& path, double width, std::uint32_t colour);
    void addLand(const drift::Model& model, bool outlineOnly);
    drift::Path projectRing(std::span<const drift::GeoPoint> map,
                            std::span<const drift::Vec3> vectors, bool closed) const;

    const drift::Model* model_ = nullptr;
    const drift::Model* compared_ = nullptr;
    std::unique_ptr<drift::Reconstruction> reconstruction_, comparedReconstruction_;
    Request request_;
    drift::MapFrame mapFrame_;
    drift::Globe globe_;
    raster::Scene scene_;
    raster::Rasterizer rasterizer_{1}; // one thread: the page has no others
    struct Background {
        Request request;
        std::vector<std::uint32_t> pixels;
    } background_;
    std::vector<std::uint32_t> pixels_;
    std::vector<raster::Point> coastPoints_;
    std::vector<std::size_t> coastEnds_;
    std::vector<raster::Point> points_;
    std::vector<std::size_t> ends_;
    std::vector<std::vector<drift::GeoPoint>> tracks_;
};

// The inverse of drift::hammer: the longitude and latitude at a point of the map's unit, empty
// outside the ellipse.
std::optional<drift::GeoPoint> inverseHammer(double x, double y);

} // namespace page
