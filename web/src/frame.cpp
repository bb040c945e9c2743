#include "frame.h"

#include "atlas/caption.h"
#include "frame/Stroke.h"
#include "frame/Style.h"

#include "drift/projection.h"

#include <algorithm>
#include <cmath>

namespace page {

namespace {

// An opaque colour as the frame's pixels hold it: R, G, B, A bytes (raster::swapRedBlue).
constexpr std::uint32_t opaque(std::uint32_t rgb) {
    return raster::swapRedBlue(0xff000000u | rgb);
}
// The compared model's outline and the tracks, as the desktop draws them.
constexpr std::uint32_t kCompareInk = opaque(0x14143c);
constexpr std::uint32_t kTrackInk = opaque(0x8e1b1b);

} // namespace

void Frame::setModel(const drift::Model* model) {
    renderer_.setModel(model);
}

void Frame::setCompared(const drift::Model* model) {
    if (model == compared_)
        return;
    compared_ = model;
    comparedPlaced_ = model ? std::make_unique<drift::Reconstruction>(*model) : nullptr;
}

void Frame::strokeOver(const drift::Path& path, double width, std::uint32_t colour) {
    points_.clear();
    ends_.clear();
    frame::appendRings(frame::stroke(path, width, frame::Cap::Flat), points_, ends_);
    for (raster::Point& p : points_)
        p = {p.x * deviceScale_, p.y * deviceScale_};
    scene_.fill({points_, ends_}, raster::FillRule::NonZero, raster::Paint::solid(colour));
}

void Frame::outlineCompared(int width, int height, double ageMa) {
    // The outline of all the compared land as one (frame::LandOutline): where terranes abut
    // there is no coast to draw.
    const frame::Viewport& v = renderer_.viewport();
    comparedPlaced_->placeVectors(ageMa);
    comparedLand_.build(*comparedPlaced_, v, deviceScale_);
    points_.assign(comparedLand_.points().begin(), comparedLand_.points().end());
    for (raster::Point& p : points_)
        p = {p.x * deviceScale_, p.y * deviceScale_};
    // The desktop's pen: 0.8 of a picture pixel, never under one pixel.
    const double line = std::max(1.0, 0.8 * std::max(0.5, v.scale())) * deviceScale_;
    comparedOutline_.draw({points_, comparedLand_.ends()}, line, kCompareInk,
                          {pixels_.data(), width, height, std::ptrdiff_t(width) * 4, 0});
}

const std::vector<std::uint32_t>& Frame::draw(const Request& request) {
    const int w = std::clamp(request.width, 1, 8192), h = std::clamp(request.height, 1, 8192);
    frame::Request r;
    r.width = w;
    r.height = h;
    r.deviceScale = std::clamp(request.deviceScale, 0.25, 8.0);
    r.ageMa = std::max(0.0, request.age);
    // Drawn in the canvas's byte order; every pixel is opaque, so premultiplied is plain.
    r.redBlueSwapped = true;
    r.view.kind = request.view == View::Globe   ? frame::Viewpoint::Kind::Globe
                  : request.view == View::World ? frame::Viewpoint::Kind::World
                                                : frame::Viewpoint::Kind::Map;
    r.view.centreLon = request.centreLon;
    r.view.centreLat = request.view == View::Globe ? std::clamp(request.centreLat, -90.0, 90.0) : 0;
    r.view.fit =
        request.pictureFit ? frame::Viewpoint::Fit::Picture : frame::Viewpoint::Fit::Outline;
    if (request.pictureFit) {
        // As a saved file lays it out: the pictures' map holds the captions' room in its own
        // shape; the world map and the globe stand above a strip kept for the captions.
        const double width = w / r.deviceScale, height = h / r.deviceScale;
        const atlas::CaptionLayout captions = atlas::captionBoxes({0, 0, width, height}, r.view);
        if (captions.earth.height < height)
            // Whole device pixels, rounded out, as the desktop's renderer aligns its target.
            r.mapHeight = std::ceil(captions.earth.height * r.deviceScale) / r.deviceScale;
    }
    deviceScale_ = r.deviceScale;
    pixels_.resize(std::size_t(w) * std::size_t(h));
    renderer_.draw(r, pixels_.data(), std::ptrdiff_t(w) * 4);
    drawn_ = true;

    // Over the map: the compared model's coastline, then the tracks.
    const frame::Viewport& v = renderer_.viewport();
    scene_.reset(w, h);
    if (compared_)
        outlineCompared(w, h, r.ageMa);
    for (const auto& track : tracks_) {
        drift::Path path;
        for (const auto& piece : v.projectLine(track)) {
            if (piece.size() < 2)
                continue;
            path.moveTo(piece.front());
            for (std::size_t k = 1; k < piece.size(); ++k)
                path.lineTo(piece[k]);
        }
        strokeOver(path, std::max(1.2, 0.7 * v.scale()), kTrackInk);
    }
    rasterizer_.draw(scene_, {pixels_.data(), w, h, std::ptrdiff_t(w) * 4, 0});
    return pixels_;
}

std::optional<drift::GeoPoint> Frame::unproject(double x, double y) const {
    if (!drawn_)
        return std::nullopt;
    return renderer_.viewport().unproject({x / deviceScale_, y / deviceScale_});
}

PinMark Frame::project(drift::GeoPoint p) const {
    if (!drawn_)
        return {};
    const auto at = renderer_.viewport().project(p);
    return at ? PinMark{at->x * deviceScale_, at->y * deviceScale_, true} : PinMark{};
}

} // namespace page
