#include "TodayCoasts.h"

#include "drift/palette.h"
#include "drift/qt/shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace map {

using namespace drift;

QColor TodayCoastsLayer::colour() {
    // A violet that is neither the coasts' ink, the grid's blue nor the pins' red, at a little
    // over half strength.
    const std::uint32_t c = frame::TodayCoasts::kColour;
    return QColor(qRed(c), qGreen(c), qBlue(c), qAlpha(c));
}

void TodayCoastsLayer::prepare(const FrameContext& c) {
    if (!c.todayCoasts || !c.model) {
        made_ = false;
        outline_ = QPainterPath();
        return;
    }
    const Key key{ViewKey::of(c), c.model, c.raster};
    if (made_ && key == key_)
        return;
    made_ = true;
    key_ = key;
    ++builds_;
    if (placedModel_ != c.model || !today_) {
        // The model's present-day land: every feature that exists today, placed at today's age,
        // once for the model.
        today_ = std::make_unique<Reconstruction>(*c.model);
        today_->placeVectors(0);
        placedModel_ = c.model;
    }
    ghost_.project(*today_, c.viewport.plain());
    if (!c.raster) {
        // As vectors: the outline of all the land as one (no edge between terranes that abut),
        // stroked twice as wide within the sea beside it alone, so that the band outside the
        // coast shows, as in the raster, and nothing along the map's edge where land is cut.
        QPainterPath land;
        land.setFillRule(Qt::WindingFill);
        const std::vector<raster::Point>& points = ghost_.points();
        std::size_t from = 0;
        for (const std::size_t end : ghost_.ends()) {
            land.moveTo(points[from].x, points[from].y);
            for (std::size_t k = from + 1; k < end; ++k)
                land.lineTo(points[k].x, points[k].y);
            land.closeSubpath();
            from = end;
        }
        outline_ = land.simplified();
        sea_ = c.viewport.outline();
        sea_.addPath(outline_);
        sea_.setFillRule(Qt::OddEvenFill);
        return;
    }
    ghost_.place(drift::qt::fromQt(c.target), c.scale, c.deviceScale);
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
    ghost_.draw(part.top, part.bottom, reinterpret_cast<std::uint32_t*>(part.rows),
                part.bytesPerLine);
}

} // namespace map
