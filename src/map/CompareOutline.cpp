#include "map/CompareOutline.h"

#include "map/FixedFace.h"
#include "map/Legend.h"

#include "atlas/key.h"
#include "drift/qt/io.h"
#include "drift/qt/shapes.h"

#include "drift/palette.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <limits>
#include <vector>

namespace map {

namespace {

// The compared model's line, dark blue.
const QColor kInk(20, 20, 60);

} // namespace

void CompareOutline::setModel(const drift::Model* model) {
    if (model != renderer_.model())
        placed_.reset();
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
    const QTransform device = painter.deviceTransform();
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
        device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() > 0) {
        paintPixels(painter, viewport, ageMa);
        return;
    }
    const double deviceScale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const MapRenderer::FrameGeometry frame =
        renderer_.geometry(viewport, ageMa, std::max(1.0, deviceScale));
    if (frame.land.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Inside the map's outline alone, as the renderer masks its own land: the pictures' map is
    // cut off by straight edges, and the land beyond them is not drawn.
    painter.setClipRect(target, Qt::IntersectClip);
    if (!frame.outline.isEmpty())
        painter.setClipPath(frame.outline, Qt::IntersectClip);
    QPen pen(kInk, lineWidth(viewport));
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline of all the land as one, in vectors (a file of them): the edges where terranes
    // abut are no coast.
    painter.drawPath(frame.land.simplified());
    painter.restore();
}

double CompareOutline::lineWidth(const Viewport& viewport) {
    // One picture pixel, so the line keeps its weight at every size.
    const double unit = std::max(0.5, viewport.scale());
    return std::max(1.0, 0.8 * unit);
}

void CompareOutline::paintPixels(QPainter& painter, const Viewport& viewport, double ageMa) {
    // On pixels, by the scan converter, as the page draws it: the land grown by the line's
    // width less the land grown by half a pixel (frame::LandOutline), which leaves no stroke
    // in the slivers between terranes that abut, where the outline of the land's union in
    // vectors leaves short lines inside the land. Drawn into a picture of the target's device
    // pixels and laid on pixel for pixel.
    const QTransform device = painter.deviceTransform();
    const double scale = device.m11();
    const QRect pixels = device.mapRect(viewport.target()).toAlignedRect();
    if (pixels.isEmpty())
        return;
    if (!placed_)
        placed_ = std::make_unique<drift::Reconstruction>(*renderer_.model());
    placed_->placeVectors(ageMa);
    land_.build(*placed_, viewport.plain(), scale);
    if (land_.ends().empty())
        return;
    points_.clear();
    points_.reserve(land_.points().size());
    const QTransform toPicture = device * QTransform::fromTranslate(-pixels.left(), -pixels.top());
    for (const raster::Point& p : land_.points()) {
        const QPointF at = toPicture.map(QPointF(p.x, p.y));
        points_.push_back({at.x(), at.y()});
    }
    if (picture_.size() != pixels.size())
        picture_ = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);
    outline_.draw({points_, land_.ends()}, lineWidth(viewport) * scale, kInk.rgba(),
                  {reinterpret_cast<std::uint32_t*>(picture_.bits()), picture_.width(),
                   picture_.height(), picture_.bytesPerLine(), 0});
    painter.save();
    // Inside the map's outline alone, as the renderer masks its own land: the pictures' map is
    // cut off by straight edges, and the land beyond them is not drawn.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(viewport.target(), Qt::IntersectClip);
    const QPainterPath outline = viewport.outline();
    if (!outline.isEmpty())
        painter.setClipPath(outline, Qt::IntersectClip);
    // Laid on in the painter's own coordinates, one pixel of the picture to a device pixel: a
    // widget's painter adds its offset in the window after any transform.
    picture_.setDevicePixelRatio(scale);
    painter.drawImage(device.inverted().map(QPointF(pixels.topLeft())), picture_);
    picture_.setDevicePixelRatio(1);
    painter.restore();
}

void CompareOutline::paintKey(QPainter& painter, const atlas::KeyLayout& key,
                              const QString& filledName, const QString& outlinedName) {
    if (key.empty())
        return;
    const QRectF box = drift::qt::toQt(key.box);
    painter.save();
    painter.setFont(fixedFace(key.pixelSize));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor::fromRgb(drift::colour::kInk));
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRect(box);
    painter.setClipRect(box);
    painter.setBrush(QColor::fromRgb(drift::colour::kLand));
    painter.setPen(QColor::fromRgb(drift::colour::kInk));
    painter.drawRect(drift::qt::toQt(key.filledSwatch));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kInk, 1.5));
    painter.drawRect(drift::qt::toQt(key.outlinedSwatch));
    painter.setPen(QColor::fromRgb(drift::colour::kInk));
    painter.drawText(drift::qt::toQt(key.filledLine), Qt::AlignLeft | Qt::AlignVCenter, filledName);
    painter.drawText(drift::qt::toQt(key.outlinedLine), Qt::AlignLeft | Qt::AlignVCenter,
                     outlinedName);
    painter.restore();
}

double CompareOutline::legendHeight(const QRectF& target) {
    const atlas::KeyLayout key =
        atlas::keyAt(drift::qt::fromQt(target), {}, {}, {}, FixedFaceMetrics());
    // A pixel either way for the lettering's rounding on the device drawn on.
    return key.box.height + key.gap + 2;
}

void CompareOutline::paintLegend(QPainter& painter, const QRectF& target, const QString& filledName,
                                 const QString& outlinedName) {
    const QByteArray filled = filledName.toUtf8(), outlined = outlinedName.toUtf8();
    paintKey(painter,
             atlas::keyInCorner(drift::qt::fromQt(target), drift::qt::textOf(filled),
                                drift::qt::textOf(outlined), FixedFaceMetrics(painter.device())),
             filledName, outlinedName);
}

atlas::KeyLayout CompareOutline::placeKey(QPainter& painter, const Viewport& viewport,
                                          const QString& filledName, const QString& outlinedName,
                                          std::span<const QRectF> keepClear) {
    std::vector<drift::Box> clear;
    for (const QRectF& r : keepClear)
        clear.push_back(drift::qt::fromQt(r));
    const QByteArray filled = filledName.toUtf8(), outlined = outlinedName.toUtf8();
    return atlas::placeKey(viewport.plain(), drift::qt::textOf(filled), drift::qt::textOf(outlined),
                           FixedFaceMetrics(painter.device()), clear);
}

QRectF CompareOutline::legendBox(QPainter& painter, const Viewport& viewport,
                                 const QString& filledName, const QString& outlinedName,
                                 std::span<const QRectF> keepClear) {
    const atlas::KeyLayout key = placeKey(painter, viewport, filledName, outlinedName, keepClear);
    return key.empty() ? QRectF() : drift::qt::toQt(key.box);
}

void CompareOutline::paintLegend(QPainter& painter, const Viewport& viewport,
                                 const QString& filledName, const QString& outlinedName,
                                 std::span<const QRectF> keepClear) {
    paintKey(painter, placeKey(painter, viewport, filledName, outlinedName, keepClear), filledName,
             outlinedName);
}

void CompareLayer::paint(QPainter& painter, const FrameContext& c, const FramePart&) const {
    if (outline_ && outline_->model())
        outline_->paint(painter, c.viewport, c.ageMa);
}

} // namespace map
