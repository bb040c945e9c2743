#include "SeaLayer.h"

#include "drift/palette.h"

#include <QPainter>

#include <cmath>
#include <cstring>

namespace map {

using namespace drift;

namespace {

QColor rgb(QRgb c) {
    return QColor::fromRgb(c);
}

// A picture of the frame's device pixels, filled.
QImage framePicture(const FrameContext& c, QImage::Format format, QColor fill) {
    const QSize pixels(int(std::lround(c.target.width() * c.deviceScale)),
                       int(std::lround(c.target.height() * c.deviceScale)));
    QImage image(pixels, format);
    image.setDevicePixelRatio(c.deviceScale);
    image.fill(fill);
    return image;
}

void paintSea(QPainter& p, const FrameContext& c) {
    const QPainterPath outline = c.viewport.outline();
    p.fillPath(outline, rgb(colour::kSea));
    if (!c.graticule)
        return;
    p.save();
    p.setClipPath(outline);
    p.strokePath(c.viewport.graticule(style::kGraticuleStep),
                 QPen(rgb(colour::kGrid), style::kGraticuleWidth * c.scale));
    // One picture pixel wide, so that the line stays solid as in the pictures.
    p.fillPath(c.viewport.equator(c.scale), rgb(colour::kGrid));
    p.restore();
}

} // namespace

void SeaLayer::prepare(const FrameContext& c) {
    if (!c.raster || !ViewKey::renew(key_, c))
        return;
    ++builds_;
    sea_ = framePicture(c, QImage::Format_RGB32, rgb(colour::kSurround));
    QPainter p(&sea_);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-c.target.topLeft());
    paintSea(p, c);
}

void SeaLayer::paint(QPainter& painter, const FrameContext& c, const FramePart& part) const {
    if (!part.rows) {
        paintSea(painter, c);
        return;
    }
    // Row for row: the frame's rows are as wide as the kept picture's.
    std::memcpy(part.rows, sea_.constScanLine(part.top),
                std::size_t(part.bytesPerLine) * std::size_t(part.bottom - part.top));
}

void OutlineLayer::prepare(const FrameContext& c) {
    if (!c.raster || !ViewKey::renew(key_, c))
        return;
    overlay_ = framePicture(c, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    {
        QPainter p(&overlay_);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-c.target.topLeft());
        const QPainterPath outline = c.viewport.outline();
        QPainterPath surround;
        surround.setFillRule(Qt::OddEvenFill);
        surround.addRect(c.target.adjusted(-1, -1, 1, 1));
        surround.addPath(outline);
        p.fillPath(surround, rgb(colour::kSurround));
        p.strokePath(outline, QPen(rgb(colour::kInk), style::kOutlineWidth * c.scale));
    }
    // Laid over the frame pixel for pixel.
    overlay_.setDevicePixelRatio(1);
}

void OutlineLayer::paint(QPainter& painter, const FrameContext& c, const FramePart& part) const {
    if (!part.rows) {
        // Drawn as vectors the surround is already there: only the ink.
        painter.strokePath(c.viewport.outline(),
                           QPen(rgb(colour::kInk), style::kOutlineWidth * c.scale));
        return;
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPoint(0, -part.top), overlay_);
    painter.restore();
}

} // namespace map
