#pragma once

#include "Land.h"
#include "TodayCoasts.h"
#include "Viewpoint.h"
#include "Viewport.h"

#include "drift/model.h"
#include "drift/reconstruction.h"
#include "raster/Raster.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace frame {

// One frame asked for: its size in device pixels and how many of them make a pixel, the age,
// the view, and what is shown.
struct Request {
    int width = 0, height = 0; // device pixels
    double deviceScale = 1;    // device pixels per pixel
    double ageMa = 0;
    Viewpoint view;
    bool graticule = true; // meridians and parallels every 30 degrees, and the Equator
    bool coastlines = true;
    // Today's coastlines as a ghost over the age drawn.
    bool todayCoasts = false;
    // The height of the map's own room, in pixels, from the top (the rest is surround, as under
    // a saved world map or globe, where its captions go); the whole height when 0.
    double mapHeight = 0;
    // The pixels' red and blue swapped (raster::swapRedBlue): R, G, B, A bytes in memory on a
    // little-endian machine, as a web canvas takes them, with no pass over the frame to turn them.
    bool redBlueSwapped = false;

    bool operator==(const Request&) const = default;
};

// Draws the map of a plate model at any age without its lettering, as the desktop draws it under
// the names: the surround, the sea, the graticule and the Equator (faint on the land, solid on
// it), the land and its coast, today's coasts if asked, the outline; into premultiplied 32-bit
// ARGB pixels (or with red and blue swapped, as asked). What does not change with the age (the sea
// with its graticule, the outline and the surround, the land's paint, today's coasts) is kept for
// the size and view, as the desktop keeps it. The land and coast, and today's, are the desktop's
// own (Land, TodayCoasts); the rest is drawn here by the scan converter, strokes widened to
// polygons (Stroke.h). Pins and names go on top, where viewport() puts them.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Not owned; none draws the surround alone.
    void setModel(const drift::Model* model);
    const drift::Model* model() const { return model_; }

    // Draws the request into `pixels` (request.height rows of request.width words, `stride`
    // bytes from one row to the next), every pixel opaque.
    void draw(const Request& request, std::uint32_t* pixels, std::ptrdiff_t stride);

    // Where the Earth lies in a request's frame, in its pixels (device pixels over the scale).
    static Viewport viewportFor(const Request& request);
    // The viewport of the last frame drawn.
    const Viewport& viewport() const { return *viewport_; }
    // The model's land as placed for the last frame drawn (none before, or without a model).
    const drift::Reconstruction* placed() const { return placed_.get(); }

private:
    void drawScene(std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height);
    void fillPath(const drift::Path& path, double deviceScale, raster::FillRule rule,
                  const raster::Paint& paint);
    void makeBrush(const Request& request);
    void makeSea(const Request& request);

    const drift::Model* model_ = nullptr;
    std::unique_ptr<drift::Reconstruction> placed_;
    std::optional<double> placedAge_;
    std::optional<Viewport> viewport_;
    // The land as last built, for which request (its age and view).
    Land land_;
    std::optional<Request> landFor_;
    Land::Rows rows_;
    // The land's paint: its colour with the graticule faint and the Equator solid on it, for
    // the size and view of brushFor_.
    std::vector<std::uint32_t> brush_;
    std::optional<Request> brushFor_;
    // The sea with the graticule on the surround, and the surround and the outline's ink over
    // nothing (premultiplied), for the size and view of seaFor_.
    std::vector<std::uint32_t> sea_, overlay_;
    std::optional<Request> seaFor_;
    // Where the overlay is not transparent, row by row: row y's runs are
    // overlayRuns_[overlayRows_[y] .. overlayRows_[y + 1]), left to right. Under an opaque run
    // nothing drawn before shows, so the sea is laid only between them.
    struct Run {
        int x0 = 0, x1 = 0;
        bool opaque = false;
    };
    std::vector<Run> overlayRuns_;
    std::vector<std::size_t> overlayRows_;
    // Today's coasts, for the size and view of todayFor_.
    std::unique_ptr<drift::Reconstruction> present_;
    TodayCoasts today_;
    std::optional<Request> todayFor_;
    raster::Scene scene_;
    raster::Rasterizer converter_{1};
    std::vector<raster::Point> points_;
    std::vector<std::size_t> ends_;
};

} // namespace frame
