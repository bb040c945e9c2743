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
    const qsizetype first = landPoints_.size();
    const double tol2 = tolerance * tolerance;
    // Exteriors one way round and lakes the other, as the land is filled and stroked.
    const bool reverse = (signedArea(ring) > 0) != exterior;
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const QPointF& p = ring[reverse ? n - 1 - k : k];
        if (landPoints_.size() > first) {
            const QPointF d = p - landPoints_.back();
            if (d.x() * d.x() + d.y() * d.y() < tol2)
                continue;
        }
        landPoints_.push_back(p);
    }
    const qsizetype count = landPoints_.size() - first;
    if (count < 3) {
        landPoints_.resize(first);
        return;
    }
    double top = landPoints_[first].y(), bottom = top;
    for (qsizetype k = first + 1; k < landPoints_.size(); ++k) {
        top = std::min(top, landPoints_[k].y());
        bottom = std::max(bottom, landPoints_[k].y());
    }
    landRings_.push_back({first, count, top, bottom});
}

// One ring of the model, drawn as `pieces` (each piece ends at the matching entry of `ends`).
// Islands too small to show are left out with their lakes, and small lakes are left filled.
void LandLayer::keepRing(const QPolygonF& pieces, std::span<const qsizetype> ends, bool exterior,
                         double minLand, double minLake, bool& keepLakes, double tolerance) {
    const auto piece = [&](qsizetype from, qsizetype end) {
        return std::span<const QPointF>(pieces.constData() + from, std::size_t(end - from));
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
    for (const Reconstruction::PlacedRing& placed : g.placed->rings()) {
        const bool exterior = placed.ring == 0;
        if (!exterior && !keepLakes)
            continue;
        const std::span<const Vec3> ring = placed.vectors;
        pieceEnds_.clear();
        g.viewport.projectRing(ring, projected_, pieceEnds_, geoBuffer_);
        if (pieceEnds_.empty()) {
            // Nothing to draw (out of sight, or too few points): its lakes go with it.
            keepLakes = keepLakes && !exterior;
            continue;
        }
        keepRing(projected_, pieceEnds_, exterior, minLand, minLake, keepLakes, tolerance);
    }
}

void LandLayer::makeLandPaths(const FrameContext& g) {
    const auto addRing = [&](QPainterPath& path, const RingRange& ring) {
        path.moveTo(landPoints_[ring.first]);
        for (qsizetype k = 1; k < ring.count; ++k)
            path.lineTo(landPoints_[ring.first + k]);
        path.closeSubpath();
    };
    land_.clear();
    land_.setFillRule(Qt::WindingFill);
    for (const RingRange& ring : landRings_)
        addRing(land_, ring);

    const double bandHeight = kBandHeight / g.deviceScale;
    const std::size_t count =
        std::max<std::size_t>(1, std::size_t(std::ceil(g.target.height() / bandHeight)));
    bands_.resize(count);
    bandRects_.resize(count);
    for (std::size_t b = 0; b < count; ++b) {
        bands_[b].clear();
        bands_[b].setFillRule(Qt::WindingFill);
        bandRects_[b] = QRectF(g.target.left(), g.target.top() + double(b) * bandHeight,
                               g.target.width(), bandHeight);
    }
    // Each band gets only the part of each ring within it, so that the rasteriser goes over
    // every edge once however many bands a ring spans.
    for (const RingRange& ring : landRings_) {
        const double from = std::floor((ring.top - g.target.top()) / bandHeight);
        const double to = std::floor((ring.bottom - g.target.top()) / bandHeight);
        if (from == to && from >= 0 && from < double(count)) {
            addRing(bands_[std::size_t(from)], ring);
            continue;
        }
        const std::span<const QPointF> points(landPoints_.constData() + ring.first,
                                              std::size_t(ring.count));
        for (double b = std::max(0.0, from); b <= std::min(to, double(count - 1)); ++b) {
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

    // The coastline's ink reaches a few device pixels beyond its ring.
    splitBand_ = count / 2;
    splitRow_ = int(splitBand_) * int(kBandHeight);
    const double splitY = g.target.top() + double(splitRow_) / g.deviceScale;
    const double reach = 3 / g.deviceScale;
    for (QPainterPath& half : halves_) {
        half.clear();
        half.setFillRule(Qt::WindingFill);
    }
    for (const RingRange& ring : landRings_) {
        if (ring.top - reach < splitY)
            addRing(halves_[0], ring);
        if (ring.bottom + reach >= splitY)
            addRing(halves_[1], ring);
    }
}

void LandLayer::fillBands(QPainter& painter, std::size_t fromBand, std::size_t toBand) const {
    painter.save();
    for (std::size_t b = fromBand; b < std::min(toBand, bands_.size()); ++b) {
        if (bands_[b].isEmpty())
            continue;
        painter.setClipRect(bandRects_[b]);
        painter.fillPath(bands_[b], brush_);
    }
    painter.restore();
}

void LandLayer::strokeCoasts(QPainter& painter, const FrameContext& g,
                             const QPainterPath& land) const {
    // The coastline is drawn under the land and shows only outside it, so that no line runs
    // between terranes that abut one another. Wide pens cost far more in Qt than a frame allows,
    // so the line is a hairline drawn a few times, shifted so that the part outside the land is
    // as wide as the coastline.
    const double visible = style::kCoastWidth * g.scale * g.deviceScale; // device pixels
    const double shift = std::clamp(visible - 0.5, 0.0, 1.2) / g.deviceScale;
    QPen pen(rgb(colour::kInk), 0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF shifts[] = {{shift, 0}, {-shift, 0}, {0, shift}, {0, -shift}};
    for (const QPointF& d :
         shift > 0 ? std::span<const QPointF>(shifts) : std::span<const QPointF>(shifts, 1)) {
        painter.translate(d);
        painter.drawPath(land);
        painter.translate(-d);
    }
}

void LandLayer::makeBrush(const FrameContext& c) {
    const ViewKey key = ViewKey::of(c);
    if (haveBrush_ && key == brushKey_)
        return;
    haveBrush_ = true;
    brushKey_ = key;
    const QSize pixels(int(std::lround(c.target.width() * c.deviceScale)),
                       int(std::lround(c.target.height() * c.deviceScale)));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(c.deviceScale);
    image.fill(rgb(colour::kLand));
    if (c.graticule) {
        // Over the land the graticule is faint and the Equator stays solid.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-c.target.topLeft());
        p.strokePath(c.viewport.graticule(style::kGraticuleStep),
                     QPen(rgb(colour::kLandEdge), style::kGraticuleWidth * c.scale));
        p.fillPath(c.viewport.equator(c.scale), rgb(colour::kGrid));
    }
    brush_ = QBrush(image);
}

void LandLayer::prepare(const FrameContext& c) {
    if (c.raster)
        makeBrush(c);
    const LandKey key{c.ageMa, c.model, c.view, c.target, c.deviceScale};
    if (haveLand_ && key == landKey_)
        return;
    haveLand_ = true;
    landKey_ = key;
    ++builds_;
    landPoints_.clear();
    landRings_.clear();
    if (c.placed)
        buildLand(c);
    makeLandPaths(c);
}

void LandLayer::paint(QPainter& painter, const FrameContext& c, const FramePart& part) const {
    if (part.rows) {
        if (c.coastlines)
            strokeCoasts(painter, c, halves_[part.half]);
        part.mark("coasts");
        painter.save();
        painter.setBrushOrigin(c.target.topLeft());
        fillBands(painter, part.half == 0 ? 0 : splitBand_,
                  part.half == 0 ? splitBand_ : bands_.size());
        painter.restore();
        return;
    }
    painter.save();
    painter.setClipPath(c.viewport.outline());
    if (c.coastlines) {
        // Twice as wide, under the land: only the part outside the land shows.
        painter.strokePath(land_, QPen(rgb(colour::kInk), 2 * style::kCoastWidth * c.scale,
                                       Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.fillPath(land_, rgb(colour::kLand));
    if (c.graticule) {
        // The graticule is faint over the land; the Equator stays solid.
        painter.setClipPath(land_, Qt::IntersectClip);
        painter.strokePath(c.viewport.graticule(style::kGraticuleStep),
                           QPen(rgb(colour::kLandEdge), style::kGraticuleWidth * c.scale));
        painter.fillPath(c.viewport.equator(c.scale), rgb(colour::kGrid));
    }
    painter.restore();
}

} // namespace map
