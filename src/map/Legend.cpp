#include "Legend.h"

#include "LatitudesLayer.h"
#include "PinLayer.h"
#include "TodayCoasts.h"

#include "atlas/key.h"
#include "drift/palette.h"
#include "drift/qt/shapes.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace map {

namespace {

// The symbols' colours, as the layers draw them.
const QColor kCompareInk(20, 20, 60);
const QColor kPinFill(0xc6, 0x28, 0x28);
const QColor kTrackColour(0x8e, 0x1b, 0x1b);
const QColor kLatitudeColour(0x11, 0x85, 0xa9);

struct Layout {
    QFont font;
    double line = 0, swatch = 0, gap = 0;
    QSizeF size;
};

Layout layoutFor(QPainter& painter, const QRectF& target, std::span<const LegendEntry> entries) {
    Layout l;
    l.font = painter.font();
    l.font.setPixelSize(int(std::clamp(target.height() / 40, 9.0, 16.0)));
    const QFontMetricsF metrics(l.font, painter.device());
    l.line = metrics.height();
    l.swatch = l.line * 1.6;
    l.gap = l.line * 0.4;
    double textWidth = 0;
    for (const LegendEntry& entry : entries)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(entry.text));
    const double rows = double(entries.size());
    l.size =
        QSizeF(std::min(l.gap + l.swatch + l.gap + textWidth + l.gap, target.width() - 2 * l.gap),
               std::min(l.gap + rows * l.line + (rows - 1) * l.gap * 0.5 + l.gap,
                        target.height() - 2 * l.gap));
    return l;
}

void drawSymbol(QPainter& painter, LegendEntry::Symbol symbol, const QRectF& r) {
    const QPointF mid = r.center();
    const double radius = std::max(2.5, r.height() * 0.32);
    switch (symbol) {
    case LegendEntry::Symbol::Land:
        painter.setPen(QColor::fromRgb(drift::colour::kInk));
        painter.setBrush(QColor::fromRgb(drift::colour::kLand));
        painter.drawRect(r);
        break;
    case LegendEntry::Symbol::Outline:
        painter.setPen(QPen(kCompareInk, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        break;
    case LegendEntry::Symbol::TodayCoasts: {
        QPainterPath coast(QPointF(r.left(), r.bottom()));
        coast.cubicTo(QPointF(r.left() + r.width() * 0.4, r.top()),
                      QPointF(r.left() + r.width() * 0.6, r.bottom()), r.topRight());
        painter.setPen(QPen(TodayCoastsLayer::colour(), 2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(coast);
        break;
    }
    case LegendEntry::Symbol::Latitudes: {
        QPen pen(kLatitudeColour, 1.5, Qt::CustomDashLine, Qt::FlatCap);
        pen.setDashPattern({3, 2});
        painter.setPen(pen);
        painter.drawLine(QPointF(r.left(), mid.y()), QPointF(r.right(), mid.y()));
        break;
    }
    case LegendEntry::Symbol::Pin:
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(kPinFill);
        painter.drawEllipse(mid, radius, radius);
        break;
    case LegendEntry::Symbol::HollowPin:
        painter.setPen(QPen(kPinFill, 1.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(mid, radius, radius);
        break;
    case LegendEntry::Symbol::Track:
        painter.setPen(QPen(kTrackColour, 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(r.left(), mid.y()), QPointF(r.right(), mid.y()));
        painter.setPen(QPen(kTrackColour, 1.2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(mid, radius * 0.7, radius * 0.7);
        break;
    }
}

} // namespace

void LegendContents::takePins(const PinGeometry& geometry) {
    for (const PinGeometry::Marker& marker : geometry.markers)
        (marker.formed ? pins : hollowPins) = true;
    tracks = tracks || !geometry.tracks.empty();
}

std::vector<LegendEntry> legendEntries(const LegendContents& c) {
    std::vector<LegendEntry> out;
    using Symbol = LegendEntry::Symbol;
    if (!c.modelName.isEmpty())
        out.push_back({Symbol::Land, c.modelName});
    if (!c.comparedName.isEmpty())
        //: The compared model's land, drawn as an outline, in the map's key.
        out.push_back({Symbol::Outline,
                       QCoreApplication::translate("Legend", "Outlined: %1").arg(c.comparedName)});
    if (c.todayCoasts)
        //: In the map's key: the present-day coastlines, drawn over a past age, of the model named.
        out.push_back(
            {Symbol::TodayCoasts,
             QCoreApplication::translate("Legend", "Today's coasts (%1)").arg(c.modelName)});
    if (c.latitudes)
        out.push_back(
            {Symbol::Latitudes, QCoreApplication::translate(
                                    "Legend", "Tropics and polar circles, at today's %1° and %2°")
                                    .arg(LatitudesLayer::kTropic)
                                    .arg(LatitudesLayer::kPolarCircle)});
    if (c.pins)
        out.push_back(
            {Symbol::Pin, QCoreApplication::translate("Legend", "A place pinned, where it was")});
    if (c.hollowPins)
        out.push_back(
            {Symbol::HollowPin, QCoreApplication::translate(
                                    "Legend", "A pin whose land the model places only later")});
    if (c.tracks)
        out.push_back({Symbol::Track,
                       QCoreApplication::translate("Legend", "A pin's track, its eras marked")});
    return out;
}

QRectF keyBox(const Viewport& viewport, const QSizeF& size, double gap, int sampleRows,
              std::span<const QRectF> keepClear) {
    std::vector<drift::Box> clear;
    clear.reserve(keepClear.size());
    for (const QRectF& r : keepClear)
        clear.push_back(drift::qt::fromQt(r));
    const drift::Box box =
        atlas::keyBox(viewport.plain(), size.width(), size.height(), gap, sampleRows, clear);
    return box.width > 0 && box.height > 0 ? drift::qt::toQt(box) : QRectF();
}

QRectF legendBox(QPainter& painter, const Viewport& viewport, std::span<const LegendEntry> entries,
                 std::span<const QRectF> keepClear) {
    const QRectF& target = viewport.target();
    if (target.isEmpty() || entries.empty())
        return {};
    const Layout l = layoutFor(painter, target, entries);
    return keyBox(viewport, l.size, l.gap, 6, keepClear);
}

void paintLegend(QPainter& painter, const QRectF& target, const QRectF& box,
                 std::span<const LegendEntry> entries) {
    if (box.isEmpty() || entries.empty())
        return;
    const Layout l = layoutFor(painter, target, entries);
    painter.save();
    painter.setFont(l.font);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor::fromRgb(drift::colour::kInk));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRect(box);
    painter.setClipRect(box);
    double y = box.top() + l.gap;
    for (const LegendEntry& entry : entries) {
        const QRectF swatch(box.left() + l.gap, y + l.line * 0.15, l.swatch, l.line * 0.7);
        drawSymbol(painter, entry.symbol, swatch);
        const double textLeft = swatch.right() + l.gap;
        painter.setPen(QColor::fromRgb(drift::colour::kInk));
        painter.drawText(QRectF(textLeft, y, box.right() - textLeft, l.line),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.text);
        y += l.line + l.gap * 0.5;
    }
    painter.restore();
}

} // namespace map
