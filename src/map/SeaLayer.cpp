#include "SeaLayer.h"

#include "drift/palette.h"
#include "raster/Raster.h"

#include <QPainter>

#include <cmath>
#include <cstdint>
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
    if (!c.raster || !sea_.renew(c))
        return;
    ++builds_;
    QImage& sea = sea_.now();
    sea = framePicture(c, QImage::Format_RGB32, rgb(colour::kSurround));
    QPainter p(&sea);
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
    std::memcpy(part.rows, sea_.now().constScanLine(part.top),
                std::size_t(part.bytesPerLine) * std::size_t(part.bottom - part.top));
}

void OutlineLayer::prepare(const FrameContext& c) {
    if (!c.raster || !overlay_.renew(c))
        return;
    Overlay& o = overlay_.now();
    QImage& overlay = o.picture;
    overlay = framePicture(c, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    {
        QPainter p(&overlay);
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
    // Laid over the frame pixel for pixel, and only where it is not transparent: each row's
    // runs of opaque and of partly transparent pixels, found once for the size and view.
    overlay.setDevicePixelRatio(1);
    o.runs.clear();
    o.rowRuns.assign(1, 0);
    for (int y = 0; y < overlay.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
        for (int x = 0; x < overlay.width();) {
            const unsigned alpha = qAlpha(row[x]);
            int end = x + 1;
            if (alpha == 255) {
                while (end < overlay.width() && qAlpha(row[end]) == 255)
                    ++end;
            } else {
                while (end < overlay.width() && qAlpha(row[end]) != 255 &&
                       (alpha == 0) == (qAlpha(row[end]) == 0))
                    ++end;
            }
            if (alpha != 0)
                o.runs.push_back({x, end, alpha == 255});
            x = end;
        }
        o.rowRuns.push_back(o.runs.size());
    }
}

void OutlineLayer::paint(QPainter& painter, const FrameContext& c, const FramePart& part) const {
    if (!part.rows) {
        // Drawn as vectors the surround is already there: only the ink.
        painter.strokePath(c.viewport.outline(),
                           QPen(rgb(colour::kInk), style::kOutlineWidth * c.scale));
        return;
    }
    const Overlay& o = overlay_.now();
    for (int y = part.top; y < part.bottom && y + 1 < int(o.rowRuns.size()); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(o.picture.constScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(part.rows + (y - part.top) * part.bytesPerLine);
        for (std::size_t r = o.rowRuns[std::size_t(y)]; r < o.rowRuns[std::size_t(y) + 1]; ++r) {
            const Run& run = o.runs[r];
            if (run.opaque) {
                std::memcpy(to + run.x0, from + run.x0, std::size_t(run.x1 - run.x0) * 4);
                continue;
            }
            for (int x = run.x0; x < run.x1; ++x)
                to[x] = raster::blend(to[x], from[x], 255);
        }
    }
}

} // namespace map
