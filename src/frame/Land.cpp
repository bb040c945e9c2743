#include "Land.h"

#include <algorithm>
#include <cmath>

namespace frame {

namespace {

// Islands and lakes smaller than this, in square picture pixels, are left out, as in the
// pictures.
constexpr double kMinLandArea = 0.6;
constexpr double kMinLakeArea = 15;
// Vertices closer together than this, in device pixels, are drawn as one.
constexpr double kTolerance = 0.4;
// The land's outline the coast is grown from is as near as this to the land's, in device pixels:
// the coast's outer edge is that near its place (its inner edge is the land's own). The land's
// outline is jagged at the pixel's scale, and each short tooth grown costs two edges as long as
// the coast is wide: at half a pixel the coast has a third fewer edges than at a fifth, and side by
// side the two cannot be told apart. The bays narrow enough for the coast to close (each inner
// corner of them costs two such edges) are left out too, within the same half pixel.
constexpr double kCoastTolerance = 0.5;

double signedArea(std::span<const Point> ring) {
    double a = 0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        a += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    return a / 2;
}

} // namespace

void Land::begin(double scale, double deviceScale) {
    minLand_ = kMinLandArea * scale * scale;
    minLake_ = kMinLakeArea * scale * scale;
    tolerance_ = kTolerance / deviceScale;
    keepLakes_ = false;
    points_.clear();
    ends_.clear();
}

void Land::appendRing(std::span<const Point> ring, bool exterior) {
    // Points closer than the tolerance to the last one kept add nothing that shows.
    const std::size_t first = points_.size();
    const double tol2 = tolerance_ * tolerance_;
    // Exteriors one way round and lakes the other, as the land is filled and grown.
    const bool reverse = (signedArea(ring) > 0) != exterior;
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Point& p = ring[reverse ? n - 1 - k : k];
        if (points_.size() > first) {
            const double dx = p.x - points_.back().x, dy = p.y - points_.back().y;
            if (dx * dx + dy * dy < tol2)
                continue;
        }
        points_.push_back({p.x, p.y});
    }
    if (points_.size() - first < 3) {
        points_.resize(first);
        return;
    }
    ends_.push_back(points_.size());
}

void Land::add(std::span<const Point> pieces, std::span<const std::size_t> ends, bool exterior) {
    if (!wants(exterior))
        return;
    if (ends.empty()) {
        // Nothing to draw (out of sight, or too few points): its lakes go with it.
        keepLakes_ = keepLakes_ && !exterior;
        return;
    }
    // Islands too small to show are left out with their lakes, and small lakes are left filled.
    const auto piece = [&](std::size_t from, std::size_t end) {
        return pieces.subspan(from, end - from);
    };
    double area = 0;
    std::size_t from = 0;
    for (const std::size_t end : ends) {
        area += std::abs(signedArea(piece(from, end)));
        from = end;
    }
    if (exterior)
        keepLakes_ = area >= minLand_;
    if (area < (exterior ? minLand_ : minLake_))
        return;
    from = 0;
    for (const std::size_t end : ends) {
        appendRing(piece(from, end), exterior);
        from = end;
    }
}

void Land::build(const drift::Reconstruction& placed, const Viewport& viewport,
                 double deviceScale) {
    begin(viewport.scale(), deviceScale);
    for (const drift::Reconstruction::PlacedRing& ring : placed.rings()) {
        const bool exterior = ring.ring == 0;
        if (!wants(exterior))
            continue;
        pieceEnds_.clear();
        viewport.projectRing(ring.vectors, projected_, pieceEnds_, buffer_);
        add(projected_, pieceEnds_, exterior);
    }
}

void Land::place(const Box& target, double deviceScale, double coastWidth) {
    frameWidth_ = int(std::lround(target.width * deviceScale));
    frameHeight_ = int(std::lround(target.height * deviceScale));
    coastWidth_ = coastWidth;
    devicePoints_.resize(points_.size());
    ringRows_.clear();
    const double ds = deviceScale, left = target.left(), top = target.top();
    // The work of each band of the converter's rows: its vertices, and its rows.
    const int bands = (frameHeight_ + raster::kBandRows - 1) / raster::kBandRows;
    std::vector<double> work(std::size_t(std::max(bands, 0)), double(frameWidth_) / 16);
    std::size_t from = 0;
    for (const std::size_t end : ends_) {
        double first = 1e300, last = -1e300;
        for (std::size_t k = from; k < end; ++k) {
            const raster::Point p{(points_[k].x - left) * ds, (points_[k].y - top) * ds};
            devicePoints_[k] = p;
            first = std::min(first, p.y);
            last = std::max(last, p.y);
            // (A point that is not a number is the converter's to refuse; here it counts at the
            // top.)
            const double row = std::isfinite(p.y) ? std::clamp(p.y, 0.0, double(frameHeight_)) : 0;
            const int band = int(row) / raster::kBandRows;
            if (band < bands)
                work[std::size_t(band)] += coastWidth_ > 0 ? 4 : 1;
        }
        ringRows_.push_back({first, last});
        from = end;
    }
    coastPoints_.clear();
    coastEnds_.clear();
    if (coastWidth_ > 0)
        raster::simplify({devicePoints_, ends_}, kCoastTolerance, coastPoints_, coastEnds_,
                         coastWidth_);
    // The halves are split at the edge of a band where the work above is about half the whole.
    double total = 0;
    for (const double w : work)
        total += w;
    double above = 0;
    int split = 0;
    while (split < bands && above + work[std::size_t(split)] / 2 < total / 2)
        above += work[std::size_t(split++)];
    splitRow_ = std::min(split * raster::kBandRows, frameHeight_);
}

void Land::draw(Rows& rows, int top, int bottom, std::uint32_t* pixels, std::ptrdiff_t stride,
                std::uint32_t ink, const raster::Paint& land) const {
    // The rings that reach into these rows (with the coast's ink about them), made into a scene
    // of these rows alone and drawn straight into them.
    const double reach = coastWidth_ + 1;
    rows.points.clear();
    rows.ends.clear();
    rows.coastPoints.clear();
    rows.coastEnds.clear();
    const bool coast = coastWidth_ > 0 && coastEnds_.size() == ends_.size();
    std::size_t from = 0, coastFrom = 0;
    for (std::size_t r = 0; r < ends_.size(); ++r) {
        const std::size_t end = ends_[r];
        const std::size_t coastEnd = coast ? coastEnds_[r] : 0;
        if (ringRows_[r].second + reach >= top && ringRows_[r].first - reach <= bottom) {
            rows.points.insert(rows.points.end(), devicePoints_.begin() + std::ptrdiff_t(from),
                               devicePoints_.begin() + std::ptrdiff_t(end));
            rows.ends.push_back(rows.points.size());
            if (coast) {
                rows.coastPoints.insert(rows.coastPoints.end(),
                                        coastPoints_.begin() + std::ptrdiff_t(coastFrom),
                                        coastPoints_.begin() + std::ptrdiff_t(coastEnd));
                rows.coastEnds.push_back(rows.coastPoints.size());
            }
        }
        from = end;
        coastFrom = coastEnd;
    }
    rows.scene.reset(frameWidth_, frameHeight_, top, bottom);
    if (coast) {
        // The land grown by the coastline's width, in ink, under the land: only the band
        // outside the land shows, as wide as the coastline. Grown from the land's outline
        // left with fewer points, as near as kCoastTolerance.
        rows.scene.fillGrown({rows.coastPoints, rows.coastEnds}, coastWidth_,
                             raster::Paint::solid(ink));
    }
    rows.scene.fill({rows.points, rows.ends}, raster::FillRule::NonZero, land);
    if (!rows.converter)
        rows.converter = std::make_unique<raster::Rasterizer>(1);
    rows.converter->draw(rows.scene, {pixels, frameWidth_, bottom - top, stride, top});
}

} // namespace frame
