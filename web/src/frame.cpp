#include "frame.h"

#include "drift/geometry.h"
#include "drift/palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace page {

namespace {

constexpr double kDeg = std::numbers::pi / 180;
// How near (device pixels) to the line through its neighbours a point of a coast may lie and
// be left out.
constexpr double kCoastTolerance = 0.35;

// The frame is drawn straight in the canvas's byte order, R, G, B, A: source over treats the
// three colour channels alike, so a colour with red and blue swapped comes out as RGBA bytes.
constexpr std::uint32_t opaque(drift::Rgb rgb) {
    return 0xff000000u | (rgb & 0xff) << 16 | (rgb & 0xff00) | (rgb >> 16 & 0xff);
}
// The compared model's outline and the tracks, as the desktop draws them.
constexpr std::uint32_t kCompareInk = opaque(0x14143c);
constexpr std::uint32_t kTrackInk = opaque(0x8e1b1b);

double signedArea(std::span<const raster::Point> ring) {
    double sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const raster::Point a = ring[i], b = ring[(i + 1) % ring.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

} // namespace

std::optional<drift::GeoPoint> inverseHammer(double x, double y) {
    if (!(x * x / 4 + y * y <= 1))
        return std::nullopt;
    const double X = x * std::numbers::sqrt2, Y = y * std::numbers::sqrt2;
    const double z = std::sqrt(std::max(0.0, 1 - X * X / 16 - Y * Y / 4));
    const double lon = 2 * std::atan2(z * X, 2 * (2 * z * z - 1)) / kDeg;
    const double lat = std::asin(std::clamp(z * Y, -1.0, 1.0)) / kDeg;
    return drift::GeoPoint{lon, lat};
}

void Frame::setModel(const drift::Model* model) {
    model_ = model;
    reconstruction_ = model ? std::make_unique<drift::Reconstruction>(*model) : nullptr;
}

void Frame::setCompared(const drift::Model* model) {
    compared_ = model;
    comparedReconstruction_ = model ? std::make_unique<drift::Reconstruction>(*model) : nullptr;
}

drift::Path Frame::projectRing(std::span<const drift::GeoPoint> map,
                               std::span<const drift::Vec3> vectors, bool closed) const {
    if (request_.view == View::Globe)
        return closed ? globe_.fillPath(vectors) : globe_.polyline(map);
    drift::Path path;
    const auto pieces = closed ? drift::splitRingForFill(map) : drift::splitRingForStroke(map);
    for (const drift::Ring& piece : pieces)
        path.append(drift::projectPiece(mapFrame_, piece, closed));
    return path;
}

void Frame::fillPath(const drift::Path& path, raster::FillRule rule, std::uint32_t colour) {
    points_.clear();
    ends_.clear();
    for (std::size_t i = 0; i < path.lineCount(); ++i) {
        for (const drift::Point p : path.line(i).points)
            points_.push_back({p.x, p.y});
        ends_.push_back(points_.size());
    }
    scene_.fill({points_, ends_}, rule, raster::Paint::solid(colour));
}

// Each step of each line as a band `width` wide, every band turning the same way so that where
// they overlap the non-zero rule keeps them filled; a square over each joint closes the gaps.
void Frame::strokePath(const drift::Path& path, double width, std::uint32_t colour) {
    points_.clear();
    ends_.clear();
    const double h = width / 2;
    for (std::size_t i = 0; i < path.lineCount(); ++i) {
        const drift::Path::Line line = path.line(i);
        const std::size_t n = line.points.size();
        const std::size_t steps = line.closed ? n : (n == 0 ? 0 : n - 1);
        for (std::size_t k = 0; k < steps; ++k) {
            const drift::Point a = line.points[k], b = line.points[(k + 1) % n];
            const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            if (!(len > 0))
                continue;
            const double nx = -dy / len * h, ny = dx / len * h;
            points_.push_back({a.x + nx, a.y + ny});
            points_.push_back({b.x + nx, b.y + ny});
            points_.push_back({b.x - nx, b.y - ny});
            points_.push_back({a.x - nx, a.y - ny});
            ends_.push_back(points_.size());
            if (k > 0 || line.closed) {
                points_.push_back({a.x - h, a.y - h});
                points_.push_back({a.x + h, a.y - h});
                points_.push_back({a.x + h, a.y + h});
                points_.push_back({a.x - h, a.y + h});
                ends_.push_back(points_.size());
            }
        }
    }
    // The bands above turn one way and the squares may turn the other: fill them apart.
    std::vector<raster::Point> squares;
    std::vector<std::size_t> squareEnds;
    std::vector<raster::Point> bands;
    std::vector<std::size_t> bandEnds;
    std::size_t first = 0;
    for (const std::size_t end : ends_) {
        const std::span<const raster::Point> ring(points_.data() + first, end - first);
        auto& to = signedArea(ring) > 0 ? bands : squares;
        auto& toEnds = &to == &bands ? bandEnds : squareEnds;
        to.insert(to.end(), ring.begin(), ring.end());
        toEnds.push_back(to.size());
        first = end;
    }
    scene_.fill({bands, bandEnds}, raster::FillRule::NonZero, raster::Paint::solid(colour));
    scene_.fill({squares, squareEnds}, raster::FillRule::NonZero, raster::Paint::solid(colour));
}

void Frame::addLand(const drift::Model& model, bool outlineOnly) {
    drift::Reconstruction& rec = &model == model_ ? *reconstruction_ : *comparedReconstruction_;
    if (request_.view == View::Globe)
        rec.placeVectors(request_.age);
    else
        rec.place(request_.age, request_.centreLon);

    // Exteriors turn one way and lakes the other, so that one non-zero fill leaves the lakes
    // open however the polygons overlap.
    std::vector<raster::Point> points;
    std::vector<std::size_t> ends;
    drift::Path coast;
    for (const auto& ring : rec.rings()) {
        const drift::Path path = projectRing(ring.points, ring.vectors, true);
        if (outlineOnly) {
            coast.append(path);
            continue;
        }
        for (std::size_t i = 0; i < path.lineCount(); ++i) {
            const auto line = path.line(i).points;
            if (line.size() < 3)
                continue;
            const std::size_t first = points.size();
            for (const drift::Point p : line)
                points.push_back({p.x, p.y});
            const double area =
                signedArea(std::span<const raster::Point>(points.data() + first, line.size()));
            if ((area < 0) == (ring.ring == 0))
                std::reverse(points.begin() + std::ptrdiff_t(first), points.end());
            ends.push_back(points.size());
        }
    }
    if (outlineOnly) {
        strokePath(coast, std::max(1.0, 1.2 * request_.lineWidth), kCompareInk);
        return;
    }
    // Both the land and its coast from the rings with the points left out that lie within a
    // fraction of a pixel of the line through the others: most of a coast's points at the size
    // of a map, and most of the cost of drawing it.
    raster::simplify({points, ends}, kCoastTolerance, coastPoints_, coastEnds_);
    const raster::Rings rings{coastPoints_, coastEnds_};
    scene_.fillGrown(rings, 0.6 * request_.lineWidth,
                     raster::Paint::solid(opaque(drift::colour::kInk)));
    scene_.fill(rings, raster::FillRule::NonZero,
                raster::Paint::solid(opaque(drift::colour::kLand)));
}

const std::vector<std::uint32_t>& Frame::draw(const Request& request) {
    request_ = request;
    const int w = std::clamp(request.width, 1, 8192), h = std::clamp(request.height, 1, 8192);
    request_.width = w;
    request_.height = h;
    // A margin all round, so that the outline's line is whole where the map fills the width.
    const double margin = std::min(std::ceil(2 * request_.lineWidth), std::min(w, h) / 8.0);
    const drift::Box box{margin, margin, w - 2 * margin, h - 2 * margin};
    mapFrame_ = drift::MapFrame::fitted(box);
    const drift::GeoPoint centre{request.centreLon, std::clamp(request.centreLat, -90.0, 90.0)};
    const drift::Globe fitted = drift::Globe::fitted(centre, box);
    globe_ =
        drift::Globe(centre, fitted.radius() * std::clamp(request.zoom, 1.0, 8.0), fitted.middle());

    const bool globe = request_.view == View::Globe;
    const drift::Path outline = globe ? globe_.outline() : mapFrame_.outline();
    // The sea and the graticule change with the view alone, not with the age: drawn once for
    // as long as the view stays, and copied under each frame.
    const Request& b = background_.request;
    if (background_.pixels.empty() || b.width != w || b.height != h || b.view != request_.view ||
        b.centreLon != request_.centreLon || b.centreLat != request_.centreLat ||
        b.zoom != request_.zoom || b.lineWidth != request_.lineWidth) {
        background_.request = request_;
        background_.pixels.assign(std::size_t(w) * std::size_t(h),
                                  opaque(drift::colour::kSurround));
        scene_.reset(w, h);
        fillPath(outline, raster::FillRule::NonZero, opaque(drift::colour::kSea));
        drift::Path grid = globe ? globe_.graticule(30, true) : drift::mapGraticule(mapFrame_, 30);
        if (!globe) {
            grid.moveTo(mapFrame_.leftEdge(), mapFrame_.equatorY);
            grid.lineTo(mapFrame_.rightEdge(), mapFrame_.equatorY);
        }
        strokePath(grid, 0.8 * request_.lineWidth, opaque(drift::colour::kGrid));
        rasterizer_.draw(scene_, {background_.pixels.data(), w, h, std::ptrdiff_t(w) * 4, 0});
    }
    pixels_ = background_.pixels;
    scene_.reset(w, h);

    if (model_)
        addLand(*model_, false);
    if (compared_)
        addLand(*compared_, true);

    for (const auto& track : tracks_) {
        drift::Path path;
        if (globe) {
            path = globe_.polyline(track);
        } else {
            // Broken where the track crosses the map's edge (a step of over half the globe in
            // map longitude), each piece an open line.
            drift::Ring piece;
            auto flush = [&] {
                if (piece.size() > 1)
                    path.append(drift::projectPiece(mapFrame_, piece, false));
                piece.clear();
            };
            for (const drift::GeoPoint p : track) {
                const drift::GeoPoint local{drift::wrapLongitude(p.lon - request_.centreLon),
                                            p.lat};
                if (!piece.empty() && std::abs(local.lon - piece.back().lon) > 180)
                    flush();
                piece.push_back(local);
            }
            flush();
        }
        strokePath(path, std::max(1.2, 1.5 * request_.lineWidth), kTrackInk);
    }
    if (!globe) {
        // The map's land and graticule run on past its cut edges, on the uncut ellipse: what
        // lies outside the outline is painted over with the surround.
        drift::Path outside;
        outside.moveTo(-1, -1);
        outside.lineTo(w + 1, -1);
        outside.lineTo(w + 1, h + 1);
        outside.lineTo(-1, h + 1);
        outside.close();
        outside.append(outline);
        fillPath(outside, raster::FillRule::EvenOdd, opaque(drift::colour::kSurround));
    }
    strokePath(outline, std::max(1.0, request_.lineWidth), opaque(drift::colour::kInk));

    rasterizer_.draw(scene_, {pixels_.data(), w, h, std::ptrdiff_t(w) * 4, 0});
    return pixels_;
}

std::optional<drift::GeoPoint> Frame::unproject(double x, double y) const {
    if (request_.view == View::Globe)
        return globe_.unproject({x, y});
    const drift::Point p{x, y};
    if (!mapFrame_.contains(p))
        return std::nullopt;
    const auto local = inverseHammer((x - mapFrame_.centreX) / mapFrame_.halfHeight,
                                     (mapFrame_.equatorY - y) / mapFrame_.halfHeight);
    if (!local)
        return std::nullopt;
    return drift::GeoPoint{drift::wrapLongitude(local->lon + request_.centreLon), local->lat};
}

PinMark Frame::project(drift::GeoPoint p) const {
    if (request_.view == View::Globe) {
        const auto at = globe_.project(p);
        return {at.at.x, at.at.y, at.visible};
    }
    const drift::Point at =
        mapFrame_.project(drift::wrapLongitude(p.lon - request_.centreLon), p.lat);
    return {at.x, at.y, mapFrame_.contains(at)};
}

} // namespace page
