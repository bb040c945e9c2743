#include "TodayCoasts.h"

#include "drift/palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace map {

using namespace drift;

namespace {

// Islands smaller than this, in square pictures' pixels, are left out: a ghost of every islet
// would speckle the sea.
constexpr double kMinIslandArea = 2.5;

double signedArea(const std::vector<raster::Point>& points, std::size_t from, std::size_t end) {
    double a = 0;
    for (std::size_t i = from, j = end - 1; i < end; j = i++)
        a += points[j].x * points[i].y - points[i].x * points[j].y;
    return a / 2;
}

} // namespace

QColor TodayCoastsLayer::colour() {
    // A violet that is neither the coasts' ink, the grid's blue nor the pins' red, at a little
    // over half strength.
    return QColor(110, 30, 150, 150);
}

void TodayCoastsLayer::projectRings(const FrameContext& c) {
    points_.clear();
    ends_.clear();
    if (placedModel_ != c.model || !today_) {
        // The model's present-day land: every feature that exists today, placed at today's age,
        // once for the model.
        today_ = std::make_unique<Reconstruction>(*c.model);
        today_->placeVectors(0);
        placedModel_ = c.model;
    }
    const double minArea = kMinIslandArea * c.scale * c.scale;
    QPolygonF projected;
    std::vector<qsizetype> pieceEnds;
    Ring buffer;
    for (const Reconstruction::PlacedRing& ring : today_->rings()) {
        if (ring.ring != 0)
            continue; // the lakes are no coast of the sea
        pieceEnds.clear();
        c.viewport.projectRing(ring.vectors, projected, pieceEnds, buffer);
        qsizetype from = 0;
        for (const qsizetype end : pieceEnds) {
            const std::size_t first = points_.size();
            for (qsizetype k = from; k < end; ++k)
                points_.push_back({projected[k].x(), projected[k].y()});
            from = end;
            const double area =
                points_.size() - first >= 3 ? signedArea(points_, first, points_.size()) : 0;
            if (std::abs(area) < minArea) {
                points_.resize(first);
                continue;
            }
            // The land on the left of the ring as it runs (a positive area), as it is grown.
            if (area < 0)
                std::reverse(points_.begin() + std::ptrdiff_t(first), points_.end());
            ends_.push_back(points_.size());
        }
    }
}

void TodayCoastsLayer::prepare(const FrameContext& c) {
    if (!c.todayCoasts || !c.model) {
        made_ = false;
        ghost_ = QImage();
        outline_ = QPainterPath();
        return;
    }
    const Key key{ViewKey::of(c), c.model, c.raster};
    if (made_ && key == key_)
        return;
    made_ = true;
    key_ = key;
    ++builds_;
    projectRings(c);
    const double width = kWidth * c.scale;
    if (!c.raster) {
        // As vectors: the outline of all the land as one (no edge between terranes that abut),
        // stroked twice as wide within the sea beside it alone, so that the band outside the
        // coast shows, as in the raster, and nothing along the map's edge where land is cut.
        QPainterPath land;
        land.setFillRule(Qt::WindingFill);
        std::size_t from = 0;
        for (const std::size_t end : ends_) {
            land.moveTo(points_[from].x, points_[from].y);
            for (std::size_t k = from + 1; k < end; ++k)
                land.lineTo(points_[k].x, points_[k].y);
            land.closeSubpath();
            from = end;
        }
        outline_ = land.simplified();
        sea_ = c.viewport.outline();
        sea_.addPath(outline_);
        sea_.setFillRule(Qt::OddEvenFill);
        return;
    }
    // In device pixels: the land grown by the line's width, less the land itself, is a band
    // outside the coast.
    const double ds = c.deviceScale;
    const int w = int(std::lround(c.target.width() * ds));
    const int h = int(std::lround(c.target.height() * ds));
    std::vector<raster::Point> device(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i)
        device[i] = {(points_[i].x - c.target.left()) * ds, (points_[i].y - c.target.top()) * ds};
    const raster::Rings rings{device, ends_};
    QImage grown(w, h, QImage::Format_ARGB32_Premultiplied);
    QImage land(w, h, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    land.fill(Qt::transparent);
    raster::Rasterizer converter(1);
    raster::Scene scene;
    const auto draw = [&](QImage& into) {
        converter.draw(
            scene, {reinterpret_cast<std::uint32_t*>(into.bits()), w, h, into.bytesPerLine(), 0});
    };
    scene.reset(w, h);
    scene.fillGrown(rings, width * ds, raster::Paint::solid(0xffffffffu));
    draw(grown);
    scene.reset(w, h);
    scene.fill(rings, raster::FillRule::NonZero, raster::Paint::solid(0xffffffffu));
    draw(land);

    const QColor tone = colour();
    ghost_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    runs_.clear();
    rowRuns_.assign(1, 0);
    for (int y = 0; y < h; ++y) {
        const auto* g = reinterpret_cast<const QRgb*>(grown.constScanLine(y));
        const auto* l = reinterpret_cast<const QRgb*>(land.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(ghost_.scanLine(y));
        int start = -1;
        for (int x = 0; x <= w; ++x) {
            int a = 0;
            if (x < w) {
                a = std::max(0, qAlpha(g[x]) - qAlpha(l[x])) * tone.alpha() / 255;
                out[x] = qPremultiply(qRgba(tone.red(), tone.green(), tone.blue(), a));
            }
            if (a != 0 && start < 0)
                start = x;
            if (a == 0 && start >= 0) {
                runs_.push_back({start, x});
                start = -1;
            }
        }
        rowRuns_.push_back(runs_.size());
    }
}

void TodayCoastsLayer::paint(QPainter& painter, const FrameContext& c,
                             const FramePart& part) const {
    if (!made_)
        return;
    if (!part.rows) {
        if (outline_.isEmpty())
            return;
        painter.save();
        painter.setClipPath(sea_, Qt::IntersectClip);
        QPen pen(colour(), 2 * kWidth * c.scale);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(outline_, pen);
        painter.restore();
        return;
    }
    for (int y = part.top; y < part.bottom && y + 1 < int(rowRuns_.size()); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(ghost_.constScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(part.rows + (y - part.top) * part.bytesPerLine);
        for (std::size_t r = rowRuns_[std::size_t(y)]; r < rowRuns_[std::size_t(y) + 1]; ++r)
            for (int x = runs_[r].x0; x < runs_[r].x1; ++x)
                to[x] = raster::blend(to[x], from[x], 255);
    }
}

} // namespace map
