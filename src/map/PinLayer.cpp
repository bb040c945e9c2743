#include "PinLayer.h"

#include "Viewport.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <utility>

namespace map {

using drift::GeoPoint;
using drift::MapFrame;

namespace {

const QColor kMarkerFill(0xc6, 0x28, 0x28);
const QColor kMarkerEdge(0xff, 0xff, 0xff);
const QColor kTrackColour(0x8e, 0x1b, 0x1b);
const QColor kNameColour(0x20, 0x20, 0x20);
const QColor kHalo(0xff, 0xff, 0xff, 0xd0);

// Longitude taken about the centre meridian, in -180..180, as the renderer turns its points.
double aboutCentre(double lon, double centreLon) {
    double w = std::fmod(lon - centreLon + 180.0, 360.0);
    if (w < 0)
        w += 360.0;
    return w - 180.0;
}

// Picture pixels to the target's pixels: how large the map or the globe is drawn.
double scaleFor(const QRectF& target, const Viewpoint& view) {
    return Viewport(target, view).scale();
}

} // namespace

std::optional<QPointF> projectOnView(const QRectF& target, const Viewpoint& view, GeoPoint at) {
    return Viewport(target, view).project(at);
}

std::optional<GeoPoint> unprojectOnView(const QRectF& target, const Viewpoint& view,
                                        QPointF point) {
    return Viewport(target, view).unproject(point);
}

PinGeometry pinGeometry(const QRectF& target, const Viewpoint& view, double ageMa,
                        const drift::Model& model, std::span<const places::Pin> pins,
                        const PinOptions& options) {
    PinGeometry geometry;
    const bool map = view.kind == Viewpoint::Kind::Map;
    for (std::size_t i = 0; i < pins.size(); ++i) {
        const places::Pin& pin = pins[i];
        if (options.trackShown(i)) {
            const places::PinTrack track = pin.track(model);
            PinGeometry::Track drawn;
            drawn.pin = int(i);
            QPolygonF piece;
            double lastLon = 0;
            for (const places::PinTrack::Point& point : track.points) {
                const std::optional<QPointF> at = projectOnView(target, view, point.at);
                const double lon = aboutCentre(point.at.lon, view.centreLon);
                // On the map a step across the centre meridian's antimeridian runs off one edge
                // and comes back at the other.
                const bool seam = map && !piece.isEmpty() && std::abs(lon - lastLon) > 180;
                if (!at || seam) {
                    if (piece.size() > 1)
                        drawn.pieces.push_back(piece);
                    piece.clear();
                }
                if (at)
                    piece.append(*at);
                lastLon = lon;
            }
            if (piece.size() > 1)
                drawn.pieces.push_back(piece);
            for (const places::PinTrack::Era& era : track.eras) {
                const GeoPoint at = track.points[std::size_t(era.point)].at;
                if (const std::optional<QPointF> p = projectOnView(target, view, at))
                    drawn.eras.push_back({era.age, *p});
            }
            geometry.tracks.push_back(std::move(drawn));
        }
        const places::PinPosition position = pin.positionAt(model, ageMa);
        if (position.status != places::PinStatus::Placed)
            continue;
        if (const std::optional<QPointF> at = projectOnView(target, view, position.at))
            geometry.markers.push_back({int(i), *at, pin.label()});
    }
    return geometry;
}

void drawPins(QPainter& painter, const QRectF& target, const Viewpoint& view, double ageMa,
              const drift::Model& model, std::span<const places::Pin> pins,
              const PinOptions& options) {
    const PinGeometry geometry = pinGeometry(target, view, ageMa, model, pins, options);
    if (geometry.markers.empty() && geometry.tracks.empty())
        return;
    const double k = scaleFor(target, view);
    const double markerRadius = std::max(3.0, 2.2 * k);
    const double trackWidth = std::max(1.2, 0.7 * k);
    const double eraRadius = std::max(2.0, 1.3 * k);

    QFont nameFont(QStringLiteral("DejaVu Sans"));
    nameFont.setPixelSize(int(std::lround(std::clamp(5.5 * k, 9.0, 28.0))));
    nameFont.setStyleStrategy(QFont::PreferAntialias);
    QFont eraFont = nameFont;
    eraFont.setPixelSize(std::max(8, nameFont.pixelSize() * 3 / 4));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(target, Qt::IntersectClip);

    QPainterPathStroker halo;
    halo.setWidth(std::max(2.5, 0.35 * nameFont.pixelSize()));
    halo.setJoinStyle(Qt::RoundJoin);
    const auto letter = [&](const QPainterPath& text) {
        painter.fillPath(halo.createStroke(text), kHalo);
        painter.fillPath(text, kNameColour);
    };
    const auto textAt = [](const QString& text, const QFont& font, QPointF baseline) {
        QPainterPath path;
        path.addText(baseline, font, text);
        return path;
    };

    // What is kept clear of the eras' labels: every mark, and the pins' names, which come first.
    std::vector<QRectF> taken;
    const auto disc = [](QPointF at, double r) {
        return QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r);
    };
    std::vector<QPainterPath> names;
    for (const PinGeometry::Marker& marker : geometry.markers) {
        taken.push_back(disc(marker.at, markerRadius));
        names.push_back(
            marker.name.isEmpty()
                ? QPainterPath()
                : textAt(marker.name, nameFont,
                         marker.at + QPointF(markerRadius + 3, nameFont.pixelSize() * 0.35)));
        if (!names.back().isEmpty())
            taken.push_back(names.back().boundingRect());
    }
    for (const PinGeometry::Track& track : geometry.tracks)
        for (const PinGeometry::EraMark& era : track.eras)
            taken.push_back(disc(era.at, eraRadius));

    for (const PinGeometry::Track& track : geometry.tracks) {
        QPen pen(kTrackColour, trackWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF& piece : track.pieces)
            painter.drawPolyline(piece);
        painter.setPen(QPen(kTrackColour, std::max(1.0, trackWidth * 0.8)));
        painter.setBrush(Qt::white);
        for (const PinGeometry::EraMark& era : track.eras)
            painter.drawEllipse(era.at, eraRadius, eraRadius);
        // Each era's label goes beside its mark where it covers no other label or mark: above
        // right, below right, above left or below left; where none is clear it is left out.
        for (const PinGeometry::EraMark& era : track.eras) {
            const QString text =
                era.age == 0 ? QCoreApplication::translate("PinLayer", "today")
                             : QCoreApplication::translate("PinLayer", "%1 Ma").arg(era.age);
            const QPainterPath right = textAt(text, eraFont, {});
            const QRectF box = right.boundingRect();
            const double gap = eraRadius + 2;
            const QPointF offsets[] = {
                {gap - box.left(), -gap - box.bottom()},
                {gap - box.left(), gap - box.top()},
                {-gap - box.right(), -gap - box.bottom()},
                {-gap - box.right(), gap - box.top()},
            };
            for (const QPointF offset : offsets) {
                const QRectF placed = box.translated(era.at + offset);
                const bool clear = std::none_of(taken.begin(), taken.end(), [&](const QRectF& r) {
                    return r.intersects(placed);
                });
                if (!clear)
                    continue;
                letter(right.translated(era.at + offset));
                taken.push_back(placed);
                break;
            }
        }
    }

    for (std::size_t i = 0; i < geometry.markers.size(); ++i) {
        painter.setPen(QPen(kMarkerEdge, std::max(1.0, 0.5 * k)));
        painter.setBrush(kMarkerFill);
        painter.drawEllipse(geometry.markers[i].at, markerRadius, markerRadius);
        if (!names[i].isEmpty())
            letter(names[i]);
    }
    painter.restore();
}

void PinsLayer::setPins(std::vector<places::Pin> pins, PinOptions options) {
    pins_ = std::move(pins);
    options_ = std::move(options);
}

void PinsLayer::paint(QPainter& painter, const FrameContext& c, const FramePart&) const {
    // In the rectangle asked for, as drawPins is called over a frame drawn there.
    if (!pins_.empty() && c.model)
        drawPins(painter, c.requested, c.view, c.ageMa, *c.model, pins_, options_);
}

} // namespace map
