/*
 * Paints a frame in layers, bottom to top: sea, land with its coast, today's coasts, then the
 * surround and the outline's ink. draw() is the way in: it settles the scale and viewport_, has a
 * layer rebuilt where the request it was built for no longer fits, and composes them into the
 * caller's pixels. makeSea and makeBrush read viewport_, so it must be set first, and they share
 * scene_, points_ and ends_ as scratch space. A new model drops the layers derived from the old
 * one; the sea, overlay and brush depend on no model and stay.
 */
#include "Renderer.h"

#include "Stroke.h"
#include "Style.h"

#include "drift/palette.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace frame {

namespace {

// A colour as the request's pixels hold it.
std::uint32_t opaque(const Request& r, drift::Rgb colour) {
    const std::uint32_t argb = 0xff000000u | colour;
    return r.redBlueSwapped ? raster::swapRedBlue(argb) : argb;
}

// The same view and size, whatever the age.
bool sameView(const Request& a, const Request& b) {
    // Age, graticule, coastlines and todayCoasts do not count here, so a caller whose layer
    // depends on one of them has to compare it as well, as makeSea does with the graticule.
    return a.width == b.width && a.height == b.height && a.deviceScale == b.deviceScale &&
           a.mapHeight == b.mapHeight && a.view == b.view && a.redBlueSwapped == b.redBlueSwapped;
}

} // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// Clearing placedAge_ makes the next draw() place the land whatever its age; present_ is made
// again when today's coasts are next asked for. Setting the same pointer again changes nothing.
void Renderer::setModel(const drift::Model* model) {
    if (model == model_)
        return;
    model_ = model;
    placed_ = model ? std::make_unique<drift::Reconstruction>(*model) : nullptr;
    placedAge_.reset();
    landFor_.reset();
    present_.reset();
    todayFor_.reset();
}

Viewport Renderer::viewportFor(const Request& request) {
    // Can be called without draw(), so it guards the scale itself. A request of 1600 by 1200
    // device pixels at scale 2 gives a box of 800 by 600; a mapHeight of 500 makes that 800 by
    // 500, and one of 700 is capped at 600.
    const double ds = request.deviceScale > 0 ? request.deviceScale : 1;
    const double height = request.height / ds;
    return Viewport(Box{0, 0, request.width / ds,
                        request.mapHeight > 0 ? std::min(request.mapHeight, height) : height},
                    request.view);
}

void Renderer::fillPath(const drift::Path& path, double deviceScale, raster::FillRule rule,
                        const raster::Paint& paint) {
    points_.clear();
    ends_.clear();
    appendRings(path, points_, ends_);
    // Paths come in pixels and the scene is in device pixels, so callers must not scale
    // beforehand.
    for (raster::Point& p : points_)
        p = {p.x * deviceScale, p.y * deviceScale};
    scene_.fill({points_, ends_}, rule, paint);
}

void Renderer::drawScene(std::uint32_t* pixels, std::ptrdiff_t stride, int width, int height) {
    converter_.draw(scene_, {pixels, width, height, stride, 0});
}

void Renderer::makeBrush(const Request& r) {
    // Over the land the graticule is faint and the Equator stays solid.
    if (brushFor_ && sameView(*brushFor_, r))
        return;
    brushFor_ = r;
    brush_.assign(std::size_t(r.width) * std::size_t(r.height), opaque(r, drift::colour::kLand));
    const Viewport& v = *viewport_;
    const double ds = r.deviceScale;
    scene_.reset(r.width, r.height);
    fillPath(
        stroke(v.graticule(style::kGraticuleStep), style::kGraticuleWidth * v.scale(), Cap::Square),
        ds, raster::FillRule::NonZero, raster::Paint::solid(opaque(r, drift::colour::kLandEdge)));
    fillPath(v.equator(v.scale()), ds, raster::FillRule::NonZero,
             raster::Paint::solid(opaque(r, drift::colour::kGrid)));
    drawScene(brush_.data(), std::ptrdiff_t(r.width) * 4, r.width, r.height);
}

void Renderer::makeSea(const Request& r) {
    if (seaFor_ && sameView(*seaFor_, r) && seaFor_->graticule == r.graticule)
        return;
    seaFor_ = r;
    const std::size_t count = std::size_t(r.width) * std::size_t(r.height);
    const std::ptrdiff_t stride = std::ptrdiff_t(r.width) * 4;
    const Viewport& v = *viewport_;
    const double ds = r.deviceScale;
    const double scale = v.scale();
    const drift::Path outline = v.outline();

    // The sea within the outline, with the graticule and the Equator on it, on the surround.
    sea_.assign(count, opaque(r, drift::colour::kSurround));
    scene_.reset(r.width, r.height);
    fillPath(outline, ds, raster::FillRule::NonZero,
             raster::Paint::solid(opaque(r, drift::colour::kSea)));
    if (r.graticule) {
        fillPath(
            stroke(v.graticule(style::kGraticuleStep), style::kGraticuleWidth * scale, Cap::Square),
            ds, raster::FillRule::NonZero, raster::Paint::solid(opaque(r, drift::colour::kGrid)));
        // One picture pixel wide, so that the line stays solid as in the pictures.
        fillPath(v.equator(scale), ds, raster::FillRule::NonZero,
                 raster::Paint::solid(opaque(r, drift::colour::kGrid)));
    }
    drawScene(sea_.data(), stride, r.width, r.height);

    // The surround outside the outline and the outline's ink, over nothing: laid over each
    // frame where it is not transparent.
    overlay_.assign(count, 0);
    scene_.reset(r.width, r.height);
    drift::Path surround;
    const double w = r.width / ds, h = r.height / ds;
    // The rectangle reaches one pixel past the frame on each side, which keeps its own softened
    // edge out of sight. Under the even-odd rule a point inside both it and the outline is
    // enclosed twice and stays empty, leaving the surround alone.
    surround.moveTo(-1, -1);
    surround.lineTo(w + 1, -1);
    surround.lineTo(w + 1, h + 1);
    surround.lineTo(-1, h + 1);
    surround.close();
    surround.append(outline);
    fillPath(surround, ds, raster::FillRule::EvenOdd,
             raster::Paint::solid(opaque(r, drift::colour::kSurround)));
    fillPath(stroke(outline, style::kOutlineWidth * scale, Cap::Square), ds,
             raster::FillRule::NonZero, raster::Paint::solid(opaque(r, drift::colour::kInk)));
    drawScene(overlay_.data(), stride, r.width, r.height);

    overlayRuns_.clear();
    // The leading 0 lets row y be read from entries y and y + 1; a row without runs repeats the
    // last count.
    overlayRows_.assign(1, 0);
    // Each row is cut into runs of one kind: transparent, partly covered or opaque. For pixels 0,
    // 0, 0x80000000, 0xff000000, 0xff000000 the first two are skipped and the runs are {2, 3,
    // false} and {3, 5, true}.
    for (int y = 0; y < r.height; ++y) {
        const std::uint32_t* row = overlay_.data() + std::size_t(y) * std::size_t(r.width);
        for (int x = 0; x < r.width;) {
            const std::uint32_t o = row[x];
            const bool solid = o >= 0xff000000u;
            int end = x + 1;
            if (o == 0) {
                while (end < r.width && row[end] == 0)
                    ++end;
            } else {
                while (end < r.width && row[end] != 0 && (row[end] >= 0xff000000u) == solid)
                    ++end;
                overlayRuns_.push_back({x, end, solid});
            }
            x = end;
        }
        overlayRows_.push_back(overlayRuns_.size());
    }
}

void Renderer::draw(const Request& request, std::uint32_t* pixels, std::ptrdiff_t stride) {
    Request r = request;
    // The negated test also turns a NaN into 1; kept in r, it would never equal itself in sameView
    // and would defeat the caches.
    if (!(r.deviceScale > 0))
        r.deviceScale = 1;
    // Set before the early return, so that viewport() answers even after an empty frame.
    viewport_.emplace(viewportFor(r));
    if (r.width <= 0 || r.height <= 0 || !pixels)
        return;
    const auto row = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                std::ptrdiff_t(y) * stride);
    };
    if (!model_) {
        for (int y = 0; y < r.height; ++y)
            std::fill(row(y), row(y) + r.width, opaque(r, drift::colour::kSurround));
        return;
    }
    const Viewport& v = *viewport_;
    const double ds = r.deviceScale;
    const double scale = v.scale();

    // The sea, the graticule and the outline are the same at every age: kept for the view.
    makeSea(r);
    const auto runsOf = [&](int y) {
        return std::span<const Run>(overlayRuns_.data() + overlayRows_[std::size_t(y)],
                                    overlayRuns_.data() + overlayRows_[std::size_t(y) + 1]);
    };
    // Opaque overlay runs are skipped, since the last loop overwrites them; partly covered ones do
    // get sea, which the blend there needs beneath. With a width of 10 and opaque runs {0, 3} and
    // {7, 10}, pixels 3 to 6 are copied.
    for (int y = 0; y < r.height; ++y) {
        const std::uint32_t* from = sea_.data() + std::size_t(y) * std::size_t(r.width);
        std::uint32_t* to = row(y);
        int x = 0;
        for (const Run& run : runsOf(y)) {
            if (!run.opaque)
                continue;
            std::copy(from + x, from + run.x0, to + x);
            x = run.x1;
        }
        std::copy(from + x, from + r.width, to + x);
    }

    // The land and its coast, remade for a new age or view.
    if (!placedAge_ || *placedAge_ != r.ageMa) {
        placed_->placeVectors(r.ageMa);
        placedAge_ = r.ageMa;
        landFor_.reset();
    }
    if (!landFor_ || !sameView(*landFor_, r) || landFor_->coastlines != r.coastlines ||
        landFor_->ageMa != r.ageMa) {
        land_.build(*placed_, v, ds);
        // The coast's width goes over in device pixels: 0.8 at scale 1 and ds 2 gives 1.6.
        // Coastlines switched off are passed as 0.
        land_.place(v.target(), ds, r.coastlines ? style::kCoastWidth * scale * ds : 0);
        landFor_ = r;
    }
    raster::Paint landPaint = raster::Paint::solid(opaque(r, drift::colour::kLand));
    if (r.graticule) {
        makeBrush(r);
        landPaint = raster::Paint::of(
            {brush_.data(), r.width, r.height, std::ptrdiff_t(r.width) * 4, true});
    }
    land_.draw(rows_, 0, r.height, pixels, stride, opaque(r, drift::colour::kInk), landPaint);

    if (r.todayCoasts) {
        // The same at every age: made once for the size and view.
        if (!present_) {
            // A reconstruction of its own, so that placing it at age 0 leaves placed_ at the age
            // asked for, which placed() hands out.
            present_ = std::make_unique<drift::Reconstruction>(*model_);
            present_->placeVectors(0);
        }
        if (!todayFor_ || !sameView(*todayFor_, r)) {
            today_.project(*present_, v);
            today_.place(v.target(), scale, ds);
            todayFor_ = r;
        }
        today_.draw(0, r.height, pixels, stride, r.redBlueSwapped);
    }

    // The surround and the outline's ink over it all, where they are.
    for (int y = 0; y < r.height; ++y) {
        const std::uint32_t* from = overlay_.data() + std::size_t(y) * std::size_t(r.width);
        std::uint32_t* to = row(y);
        for (const Run& run : runsOf(y)) {
            // An opaque run replaces whatever land or ghost spilled past the outline; a softened
            // edge is premultiplied and is blended at full strength, 255.
            if (run.opaque) {
                std::copy(from + run.x0, from + run.x1, to + run.x0);
                continue;
            }
            for (int x = run.x0; x < run.x1; ++x)
                to[x] = raster::blend(to[x], from[x], 255);
        }
    }
}

} // namespace frame
