#include "LandLayer.h"

#include "drift/palette.h"
#include "drift/qt/shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace map {

using namespace drift;

namespace {

// Height of the bands the land is filled in, in device pixels.
constexpr double kBandHeight = 32;

QColor rgb(QRgb c) {
    return QColor::fromRgb(c);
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

void LandLayer::buildLand(const FrameContext& g) {
    frame::Land& land = made_.now().rings;
    land.begin(g.scale, g.deviceScale);
    const std::vector<Reconstruction::PlacedRing>& rings = g.placed->rings();
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const bool exterior = rings[i].ring == 0;
        if (!land.wants(exterior))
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
        plainPoints_.resize(points.size());
        for (std::size_t k = 0; k < points.size(); ++k)
            plainPoints_[k] = drift::qt::fromQt(points[k]);
        plainEnds_.assign(ends.begin(), ends.end());
        land.add(plainPoints_, plainEnds_, exterior);
    }
}

const QPainterPath& LandLayer::land() const {
    if (!made_.now().haveLandPath)
        makeLandPath();
    return made_.now().land;
}

void LandLayer::makeLandPath() const {
    Made& m = made_.now();
    m.haveLandPath = true;
    m.land.clear();
    m.land.setFillRule(Qt::WindingFill);
    const std::vector<raster::Point>& points = m.rings.points();
    std::size_t from = 0;
    for (const std::size_t end : m.rings.ends()) {
        m.land.moveTo(points[from].x, points[from].y);
        for (std::size_t k = from + 1; k < end; ++k)
            m.land.lineTo(points[k].x, points[k].y);
        m.land.closeSubpath();
        from = end;
    }
}

const std::vector<QRectF>& LandLayer::bandRects() const {
    bands();
    return made_.now().bandRects;
}

const std::vector<QPainterPath>& LandLayer::bands() const {
    Made& m = made_.now();
    std::vector<QPainterPath>& out = m.bands;
    std::vector<QRectF>& rects = m.bandRects;
    if (m.haveBands)
        return out;
    m.haveBands = true;
    const double bandHeight = kBandHeight / m.key.deviceScale;
    const QRectF& target = m.target;
    const std::size_t count =
        std::max<std::size_t>(1, std::size_t(std::ceil(target.height() / bandHeight)));
    out.assign(count, QPainterPath());
    rects.resize(count);
    for (std::size_t b = 0; b < count; ++b) {
        out[b].setFillRule(Qt::WindingFill);
        rects[b] = QRectF(target.left(), target.top() + double(b) * bandHeight, target.width(),
                          bandHeight);
    }
    // Each band gets only the part of each ring within it.
    const std::vector<raster::Point>& points = m.rings.points();
    std::size_t from = 0;
    QPolygonF ring;
    for (const std::size_t end : m.rings.ends()) {
        ring.clear();
        double top = points[from].y, bottom = top;
        for (std::size_t k = from; k < end; ++k) {
            ring.push_back(QPointF(points[k].x, points[k].y));
            top = std::min(top, points[k].y);
            bottom = std::max(bottom, points[k].y);
        }
        from = end;
        const double first = std::floor((top - target.top()) / bandHeight);
        const double last = std::floor((bottom - target.top()) / bandHeight);
        const std::span<const QPointF> piece(ring.constData(), std::size_t(ring.size()));
        for (double b = std::max(0.0, first); b <= std::min(last, double(count - 1)); ++b) {
            const QRectF& rect = rects[std::size_t(b)];
            clipToStrip(piece, rect.top(), rect.bottom(), clipped_, clipBuffer_);
            if (clipped_.size() < 3)
                continue;
            QPainterPath& band = out[std::size_t(b)];
            band.moveTo(clipped_[0]);
            for (qsizetype k = 1; k < clipped_.size(); ++k)
                band.lineTo(clipped_[k]);
            band.closeSubpath();
        }
    }
    return out;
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
    Made& m = made_.now();
    const LandKey key{c.ageMa, c.model, c.view, c.target, c.deviceScale, c.coastlines, c.raster};
    if (m.haveLand && key == m.key && !newBrush)
        return;
    const bool sameRings = m.haveLand && key.ageMa == m.key.ageMa && key.model == m.key.model &&
                           key.view == m.key.view && key.target == m.key.target &&
                           key.deviceScale == m.key.deviceScale;
    m.haveLand = true;
    m.key = key;
    m.target = c.target;
    if (!sameRings) {
        ++builds_;
        m.rings.begin(c.scale, c.deviceScale);
        if (c.placed)
            buildLand(c);
        m.haveLandPath = false;
        m.haveBands = false;
    }
    if (c.raster)
        m.rings.place(drift::qt::fromQt(c.target), c.deviceScale,
                      c.coastlines ? style::kCoastWidth * c.scale * c.deviceScale : 0);
}

void LandLayer::paint(QPainter& painter, const FrameContext& c, const FramePart& part) const {
    if (part.rows) {
        // This half's rows, on this half's thread.
        const QImage& brush = brush_.now();
        const frame::Land& rings = made_.now().rings;
        const raster::Paint land =
            brush.size() == QSize(rings.frameWidth(), rings.frameHeight())
                ? raster::Paint::of({reinterpret_cast<const std::uint32_t*>(brush.constBits()),
                                     brush.width(), brush.height(), brush.bytesPerLine(), true})
                : raster::Paint::solid(0xff000000u | colour::kLand);
        rings.draw(halves_[part.half & 1], part.top, part.bottom,
                   reinterpret_cast<std::uint32_t*>(part.rows), part.bytesPerLine,
                   0xff000000u | colour::kInk, land);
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
