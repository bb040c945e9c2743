#include "map/CompareOutline.h"

#include "map/Legend.h"

#include "drift/palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <limits>
#include <vector>

namespace map {

void CompareOutline::setModel(const drift::Model* model) {
    renderer_.setModel(model);
}

void CompareOutline::paint(QPainter& painter, const QRectF& target, double ageMa,
                           const Viewpoint& view) {
    paint(painter, Viewport(target, view), ageMa);
}

void CompareOutline::paint(QPainter& painter, const Viewport& viewport, double ageMa) {
    const QRectF& target = viewport.target();
    if (!renderer_.model() || target.isEmpty())
        return;
    const double deviceScale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const MapRenderer::FrameGeometry frame =
        renderer_.geometry(viewport, ageMa, std::max(1.0, deviceScale));
    if (frame.land.isEmpty())
        return;
    // One picture pixel, so the line keeps its weight at every size.
    const double unit = std::max(0.5, viewport.scale());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Inside the map's outline alone, as the renderer masks its own land: the pictures' map is
    // cut off by straight edges, and the land beyond them is not drawn.
    painter.setClipRect(target, Qt::IntersectClip);
    if (!frame.outline.isEmpty())
        painter.setClipPath(frame.outline, Qt::IntersectClip);
    QPen pen(QColor(20, 20, 60), std::max(1.0, 0.8 * unit));
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline of all the land as one: the edges where terranes abut are no coast.
    painter.drawPath(frame.land.simplified());
    painter.restore();
}

namespace {

// The legend's lettering and its box's size for a map drawn in `target`.
struct LegendLayout {
    QFont font;
    double line = 0, swatch = 0, gap = 0;
    QSizeF size;
};

LegendLayout legendLayout(QPainter& painter, const QRectF& target, const QString& filledName,
                          const QString& outlinedName) {
    LegendLayout l;
    l.font = painter.font();
    l.font.setPixelSize(int(std::clamp(target.height() / 40, 9.0, 16.0)));
    const QFontMetricsF metrics(l.font, painter.device());
    l.line = metrics.height();
    l.swatch = l.line * 1.6;
    l.gap = l.line * 0.4;
    const double textWidth =
        std::max(metrics.horizontalAdvance(filledName), metrics.horizontalAdvance(outlinedName));
    l.size =
        QSizeF(std::min(l.gap + l.swatch + l.gap + textWidth + l.gap, target.width() - 2 * l.gap),
               l.gap + 2 * l.line + l.gap + l.gap);
    return l;
}

void drawLegend(QPainter& painter, const LegendLayout& l, const QRectF& box,
                const QString& filledName, const QString& outlinedName) {
    painter.save();
    painter.setFont(l.font);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor::fromRgb(drift::colour::kInk));
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRect(box);
    painter.setClipRect(box);
    const double line = l.line, gap = l.gap;
    const QRectF first(box.left() + gap, box.top() + gap, l.swatch, line * 0.8);
    const QRectF second = first.translated(0, line + gap);
    painter.setBrush(QColor::fromRgb(drift::colour::kLand));
    painter.setPen(QColor::fromRgb(drift::colour::kInk));
    painter.drawRect(first.adjusted(0, line * 0.1, 0, line * 0.1));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(20, 20, 60), 1.5));
    painter.drawRect(second.adjusted(0, line * 0.1, 0, line * 0.1));
    painter.setPen(QColor::fromRgb(drift::colour::kInk));
    const double textLeft = first.right() + gap;
    painter.drawText(QRectF(textLeft, first.top(), box.right() - textLeft, line),
                     Qt::AlignLeft | Qt::AlignVCenter, filledName);
    painter.drawText(QRectF(textLeft, second.top(), box.right() - textLeft, line),
                     Qt::AlignLeft | Qt::AlignVCenter, outlinedName);
    painter.restore();
}

} // namespace

double CompareOutline::legendHeight(const QRectF& target) {
    QFont font;
    font.setPixelSize(int(std::clamp(target.height() / 40, 9.0, 16.0)));
    const double line = QFontMetricsF(font).height();
    const double gap = line * 0.4;
    // A pixel either way for the lettering's rounding on the device drawn on.
    return gap + 2 * line + gap + gap + gap + 2;
}

void CompareOutline::paintLegend(QPainter& painter, const QRectF& target, const QString& filledName,
                                 const QString& outlinedName) {
    if (target.isEmpty())
        return;
    const LegendLayout l = legendLayout(painter, target, filledName, outlinedName);
    const QRectF box(QPointF(target.left() + l.gap, target.bottom() - l.gap - l.size.height()),
                     l.size);
    drawLegend(painter, l, box, filledName, outlinedName);
}

QRectF CompareOutline::legendBox(QPainter& painter, const Viewport& viewport,
                                 const QString& filledName, const QString& outlinedName,
                                 std::span<const QRectF> keepClear) {
    const QRectF& target = viewport.target();
    if (target.isEmpty())
        return {};
    const LegendLayout l = legendLayout(painter, target, filledName, outlinedName);
    return keyBox(viewport, l.size, l.gap, 4, keepClear);
}

void CompareOutline::paintLegend(QPainter& painter, const Viewport& viewport,
                                 const QString& filledName, const QString& outlinedName,
                                 std::span<const QRectF> keepClear) {
    const QRectF box = legendBox(painter, viewport, filledName, outlinedName, keepClear);
    if (box.isEmpty())
        return;
    drawLegend(painter, legendLayout(painter, viewport.target(), filledName, outlinedName), box,
               filledName, outlinedName);
}

void CompareLayer::paint(QPainter& painter, const FrameContext& c, const FramePart&) const {
    if (outline_ && outline_->model())
        outline_->paint(painter, c.viewport, c.ageMa);
}

} // namespace map
