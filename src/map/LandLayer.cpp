#include "LandLayer.h"

#include "drift/palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace map {

using namespace drift;

namespace {

// Islands and lakes smaller than this, in square picture pixels, are left out, as in the
// pictures.
constexpr double kMinLandArea = 0.6;
constexpr double kMinLakeArea = 15;
// Vertices closer together than this, in device pixels, are drawn as one.
constexpr double kTolerance = 0.4;
// Height of the bands the land is filled in, in device pixels.
constexpr double kBandHeight = 32;
// The land's outline the coast is grown from is as near as this to the land's, in device pixels:
// the coast's outer edge is that near its place (its inner edge is the land's own). The land's
// outline is jagged at the pixel's scale, and each short tooth grown costs two edges as long as
// the coast is wide: at half a pixel the coast has a third fewer edges than at a fifth, and side by
// side the two cannot be told apart.
constexpr double kCoastTolerance = 0.5;

QColor rgb(QRgb c) {
    return QColor::fromRgb(c);
}

double signedArea(std::span<const QPointF> ring) {
    double a = 0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        a += ring[j].x() * ring[i].y() - ring[i].x() * ring[j].y();
    return a / 2;
}

// The part of a closed ring between two heights, as one closed ring (Sutherland-Hodgman against
// each edge of the strip in turn): where the ring leaves the strip, it runs along the edge, which
// adds nothing to a fill within the strip.
void clipToStrip(std::span<const QPointF> ring, double top, double bottom, QPolygonF& out,
                 QPolygonF& buffer) {
    const auto clip = [](std::span<const QPointF> in, QPolygonF& to, double y, bool keepBelow) {
        to.clear();
        const std::size_t n = in.size();
        if (n == 0)
            return;
        const auto inside = [&](const QPointF& p) { return keepBelow ? p.y() >= y : p.y() <= y; };
        QPointF prev = in[n - 1];
        bool prevIn = inside(prev);
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF cur = in[i];
            const bool curIn = inside(cur);
            if (curIn != prevIn) {
                const double t = (y - prev.y()) / (cur.y() - prev.y());
                to.push_back({prev.x() + t * (cur.x() - prev.x()), y});
            }
            if (curIn)
                to.push_back(cur);
            prev = cur;
            prevIn = curIn;
        }
    };
    clip(ring, buffer, top, true);
    clip(std::span<const QPointF>(buffer.constData(), std::size_t(buffer.size())), out, bottom,
         false);
}

} // namespace

void LandLayer::appendRing(std::span<const QPointF> ring, bool exterior, double tolerance) {
    // Points closer than the tolerance to the last one kept add nothing that shows.
    const std::size_t first = landPoints_.size();
    const double tol2 = tolerance * tolerance;
    // Exteriors one way round and lakes the other, as the land is filled and grown.
    const bool reverse = (signedArea(ring) > 0) != exterior;
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const QPointF& p = ring[reverse ? n - 1 - k : k];
        if (landPoints_.size() > first) {
            const double dx = p.x() - landPoints_.back().x, dy = p.y() - landPoints_.back().y;
            if (dx * dx + dy * dy < tol2)
                continue;
        }
        landPoints_.push_back({p.x(), p.y()});
    }
    if (landPoints_.size() - first < 3) {
        landPoints_.resize(first);
        return;
    }
    ringEnds_.push_back(landPoints_.size());
}

// One ring of the model, drawn as `pieces` (each piece ends at the matching entry of `ends`).
// Islands too small to show are left out with their lakes, and small lakes are left filled.
void LandLayer::keepRing(std::span<const QPointF> pieces, std::span<const qsizetype> ends,
                         bool exterior, double minLand, double minLake, bool& keepLakes,
                         double tolerance) {
    const auto piece = [&](qsizetype from, qsizetype end) {
        return pieces.subspan(std::size_t(from), std::size_t(end - from));
    };
    double area = 0;
    qsizetype from = 0;
    for (const qsizetype end : ends) {
        area += std::abs(signedArea(piece(from, end)));
        from = end;
    }
    if (exterior)
        keepLakes = area >= minLand;
    if (area < (exterior ? minLand : minLake))
        return;
    from = 0;
    for (const qsizetype end : ends) {
        appendRing(piece(from, end), exterior, tolerance);
        from = end;
    }
}

void LandLayer::buildLand(const FrameContext& g) {
    const double minLand = kMinLandArea * g.scale * g.scale;
    const double minLake = kMinLakeArea * g.scale * g.scale;
    const double tolerance = kTolerance / g.deviceScale;
    bool keepLakes = false;
    const std::vector<Reconstruction::PlacedRing>& rings = g.placed->rings();
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const bool exterior = rings[i].ring == 0;
        if (!exterior && !keepLakes)
            continue;
        std::span<const QPointF> points;
        std::span<const qsizetype> ends;
        if (g.projected) {
            // Projected once a frame for every layer that needs the land's outline.
            const ProjectedRings::Pieces pieces = g.projected->ring(i);
            points = pieces.points;
            ends = pieces.ends;
        } else {
            pieceEnds_.clear();
            g.viewport.projectRing(rings[i].vectors, projected_, pieceEnds_, geoBuffer_);
            points =
                std::span<const QPointF>(projected_.constData(), std::size_t(projected_.size()));
            ends = pieceEnds_;
        }
        if (ends.empty()) {
            // Nothing to draw (out of sight, or too few points): its lakes go with it.
            keepLakes = keepLakes && !exterior;
            continue;
        }
        keepRing(points, ends, exterior, minLand, minLake, keepLakes, tolerance);
    }
}

const QPainterPath& LandLayer::land() const {
    if (!haveLandPath_)
        makeLandPath();
    return land_;
}

void LandLayer::makeLandPath() const {
    haveLandPath_ = true;
    land_.clear();
    land_.setFillRule(Qt::WindingFill);
    std::size_t from = 0;
    for (const std::size_t end : ringEnds_) {
        land_.moveTo(landPoints_[from].x, landPoints_[from].y);
        for (std::size_t k = from + 1; k < end; ++k)
            land_.lineTo(landPoints_[k].x, landPoints_[k].y);
        land_.closeSubpath();
        from = end;
    }
}

const std::vector<QRectF>& LandLayer::bandRects() const {
    bands();
    return bandRects_;
}

const std::vector<QPainterPath>& LandLayer::bands() const {
    if (haveBands_)
        return bands_;
    haveBands_ = true;
    const double bandHeight = kBandHeight / landKey_.deviceScale;
    const QRectF& target = target_;
    const std::size_t count =
        std::max<std::size_t>(1, std::size_t(std::ceil(target.height() / bandHeight)));
    bands_.assign(count, QPainterPath());
    bandRects_.resize(count);
    for (std::size_t b = 0; b < count; ++b) {
        bands_[b].setFillRule(Qt::WindingFill);
        bandRects_[b] = QRectF(target.left(), target.top() + double(b) * bandHeight, target.width(),
                               bandHeight);
    }
    // Each band gets only the part of each ring within it.
    std::size_t from = 0;
    QPolygonF ring;
    for (const std::size_t end : ringEnds_) {
        ring.clear();
        double top = landPoints_[from].y, bottom = top;
        for (std::size_t k = from; k < end; ++k) {
            ring.push_back(QPointF(landPoints_[k].x, landPoints_[k].y));
            top = std::min(top, landPoints_[k].y);
            bottom = std::max(bottom, landPoints_[k].y);
        }
        from = end;
        const double first = std::floor((top - target.top()) / bandHeight);
        const double last = std::floor((bottom - target.top()) / bandHeight);
        const std::span<const QPointF> points(ring.constData(), std::size_t(ring.size()));
        for (double b = std::max(0.0, first); b <= std::min(last, double(count - 1)); ++b) {
            const QRectF& rect = bandRects_[std::size_t(b)];
            clipToStrip(points, rect.top(), rect.bottom(), clipped_, clipBuffer_);
            if (clipped_.size() < 3)
                continue;
            QPainterPath& band = bands_[std::size_t(b)];
            band.moveTo(clipped_[0]);
            for (qsizetype k = 1; k < clipped_.size(); ++k)
                band.lineTo(clipped_[k]);
            band.closeSubpath();
        }
    }
    return bands_;
}

void LandLayer::placeOnDevice(const FrameContext& c) {
    frameWidth_ = int(std::lround(c.target.width() * c.deviceScale));
    frameHeight_ = int(std::lround(c.target.height() * c.deviceScale));
    coastWidth_ = c.coastlines ? style::kCoastWidth * c.scale * c.deviceScale : 0;
    devicePoints_.resize(landPoints_.size());
    ringRows_.clear();
    const double ds = c.deviceScale, left = c.target.left(), top = c.target.top();
    // The work of each band of the converter's rows: its vertices, and its rows.
    const int bands = (frameHeight_ + raster::kBandRows - 1) / raster::kBandRows;
    std::vector<double> work(std::size_t(std::max(bands, 0)), double(frameWidth_) / 16);
    std::size_t from = 0;
    for (const std::size_t end : ringEnds_) {
        double first = 1e300, last = -1e300;
        for (std::size_t k = from; k < end; ++k) {
            const raster::Point p{(landPoints_[k].x - left) * ds, (landPoints_[k].y - top) * ds};
            devicePoints_[k] = p;
            first = std::min(first, p.y);
            last = std::max(last, p.y);
            // (A point that is not a number is the converter's to refuse; here it counts at the
            // top.)
            const double row = std::isfinite(p.y) ? std::clamp(p.y, 0.0, double(frameHeight_)) : 0;
            const int band = int(row) / raster::kBandRows;
            if (band < bands)
                work[std::size_t(band)] += c.coastlines ? 4 : 1;
        }
        ringRows_.push_back({first, last});
        from = end;
    }
    if (coastWidth_ > 0)
        raster::simplify({devicePoints_, ringEnds_}, kCoastTolerance, coastPoints_, coastEnds_);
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

void LandLayer::forgetLand() {
    KeptForViews<QImage> brush = std::move(brush_);
    const std::optional<ViewKey> key = brushKey_;
    *this = LandLayer();
    brush_ = std::move(brush);
    brushKey_ = key;
}

bool LandLayer::makeBrush(const FrameContext& c) {
    // Whether the brush in use changed: made anew, or the one kept from the view before.
    const ViewKey key = ViewKey::of(c);
    if (brushKey_ == key)
        return false;
    brushKey_ = key;
    if (!brush_.renew(c))
        return true;
    const QSize pixels(int(std::lround(c.target.width() * c.deviceScale)),
                       int(std::lround(c.target.height() * c.deviceScale)));
    QImage& brush = brush_.now();
    brush = QImage(pixels, QImage::Format_RGB32);
    brush.fill(rgb(colour::kLand));
    if (c.graticule) {
        // Over the land the graticule is faint and the Equator stays solid.
        QPainter p(&brush);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(c.deviceScale, c.deviceScale);
        p.translate(-c.target.topLeft());
        p.strokePath(c.viewport.graticule(style::kGraticuleStep),
                     QPen(rgb(colour::kLandEdge), style::kGraticuleWidth * c.scale));
        p.fillPath(c.viewport.equator(c.scale), rgb(colour::kGrid));
    }
    return true;
}

void LandLayer::prepare(const FrameContext& c) {
    // The scene reads the brush's pixels: a new brush makes it anew.
    const bool newBrush = c.raster && makeBrush(c);
    const LandKey key{c.ageMa, c.model, c.view, c.target, c.deviceScale, c.coastlines, c.raster};
    if (haveLand_ && key == landKey_ && !newBrush)
        return;
    const bool sameRings = haveLand_ && key.ageMa == landKey_.ageMa &&
                           key.model == landKey_.model && key.view == landKey_.view &&
                           key.target == landKey_.target && key.deviceScale == landKey_.deviceScale;
    haveLand_ = true;
    landKey_ = key;
    target_ = c.target;
    if (!sameRings) {
        ++builds_;
        landPoints_.clear();
        ringEnds_.clear();
        if (c.placed)
            buildLand(c);
        haveLandPath_ = false;
        haveBands_ = false;
    }
    if (c.raster)
        placeOnDevice(c);
}

void LandLayer::paint(QPainter& painter, const FrameContext& c, const FramePart& part) const {
    if (part.rows) {
        // The rings that reach into this half's rows (with the coast's ink about them), made
        // into a scene of these rows alone and drawn straight into them, on this half's thread.
        Half& half = halfScenes_[part.half & 1];
        const double reach = coastWidth_ + 1;
        half.points.clear();
        half.ends.clear();
        half.coastPoints.clear();
        half.coastEnds.clear();
        const bool coast = coastWidth_ > 0 && coastEnds_.size() == ringEnds_.size();
        std::size_t from = 0, coastFrom = 0;
        for (std::size_t r = 0; r < ringEnds_.size(); ++r) {
            const std::size_t end = ringEnds_[r];
            const std::size_t coastEnd = coast ? coastEnds_[r] : 0;
            if (ringRows_[r].second + reach >= part.top &&
                ringRows_[r].first - reach <= part.bottom) {
                half.points.insert(half.points.end(), devicePoints_.begin() + std::ptrdiff_t(from),
                                   devicePoints_.begin() + std::ptrdiff_t(end));
                half.ends.push_back(half.points.size());
                if (coast) {
                    half.coastPoints.insert(half.coastPoints.end(),
                                            coastPoints_.begin() + std::ptrdiff_t(coastFrom),
                                            coastPoints_.begin() + std::ptrdiff_t(coastEnd));
                    half.coastEnds.push_back(half.coastPoints.size());
                }
            }
            from = end;
            coastFrom = coastEnd;
        }
        half.scene.reset(frameWidth_, frameHeight_, part.top, part.bottom);
        const raster::Rings rings{half.points, half.ends};
        if (coast) {
            // The land grown by the coastline's width, in ink, under the land: only the band
            // outside the land shows, as wide as the coastline. Grown from the land's outline
            // left with fewer points, as near as kCoastTolerance.
            half.scene.fillGrown({half.coastPoints, half.coastEnds}, coastWidth_,
                                 raster::Paint::solid(0xff000000u | colour::kInk));
        }
        const QImage& brush = brush_.now();
        if (brush.size() == QSize(frameWidth_, frameHeight_))
            half.scene.fill(
                rings, raster::FillRule::NonZero,
                raster::Paint::of({reinterpret_cast<const std::uint32_t*>(brush.constBits()),
                                   brush.width(), brush.height(), brush.bytesPerLine(), true}));
        else
            half.scene.fill(rings, raster::FillRule::NonZero,
                            raster::Paint::solid(0xff000000u | colour::kLand));
        std::unique_ptr<raster::Rasterizer>& converter = halves_[part.half & 1];
        if (!converter)
            converter = std::make_unique<raster::Rasterizer>(1);
        converter->draw(half.scene, {reinterpret_cast<std::uint32_t*>(part.rows), frameWidth_,
                                     part.bottom - part.top, part.bytesPerLine, part.top});
        return;
    }
    painter.save();
    painter.setClipPath(c.viewport.outline());
    if (c.coastlines) {
        // Twice as wide, under the land: only the part outside the land shows.
        painter.strokePath(land(), QPen(rgb(colour::kInk), 2 * style::kCoastWidth * c.scale,
                                        Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.fillPath(land(), rgb(colour::kLand));
    if (c.graticule) {
        // The graticule is faint over the land; the Equator stays solid.
        painter.setClipPath(land(), Qt::IntersectClip);
        painter.strokePath(c.viewport.graticule(style::kGraticuleStep),
                           QPen(rgb(colour::kLandEdge), style::kGraticuleWidth * c.scale));
        painter.fillPath(c.viewport.equator(c.scale), rgb(colour::kGrid));
    }
    painter.restore();
}

} // namespace map
