#include "LatitudesLayer.h"

#include "drift/palette.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace map {

using namespace drift;

namespace {

// The circles' ink, the grid's darker blue, and the labels' halo.
const QColor kLineColour(0x11, 0x85, 0xa9);
const QColor kTextColour(0x0e, 0x5b, 0x70);
const QColor kHalo(0xff, 0xff, 0xff, 0xc0);
// Letter heights in pictures' pixels.
constexpr double kCircleNameSize = 5.5;
constexpr double kLatitudeSize = 5;
// The graticule's parallels labelled at the edge.
constexpr double kLabelledLatitudes[] = {60, 30, 0, -30, -60};

QPainterPath lettered(const QString& text, double pixelSize, bool italic) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(std::max(1, int(std::lround(pixelSize * 16))));
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    // Lettered large and scaled down, so that the font's own rounding does not show.
    return QTransform::fromScale(1.0 / 16, 1.0 / 16).map(path);
}

} // namespace

QString LatitudesLayer::circleName(double latitude) {
    if (latitude == kTropic)
        return QCoreApplication::translate("Latitudes", "Tropic of Cancer");
    if (latitude == -kTropic)
        return QCoreApplication::translate("Latitudes", "Tropic of Capricorn");
    if (latitude == kPolarCircle)
        return QCoreApplication::translate("Latitudes", "Arctic Circle");
    return QCoreApplication::translate("Latitudes", "Antarctic Circle");
}

QString LatitudesLayer::latitudeText(double latitude) {
    if (latitude == 0)
        return QStringLiteral("0°");
    //: A latitude at the map's edge: %1 degrees, N(orth) or S(outh) as the map's compass says.
    return QCoreApplication::translate("Latitudes", "%1° %2")
        .arg(std::abs(latitude))
        .arg(latitude > 0 ? QCoreApplication::translate("Latitudes", "N")
                          : QCoreApplication::translate("Latitudes", "S"));
}

void LatitudesLayer::prepare(const FrameContext& c) {
    shown_ = c.latitudes;
    if (!shown_) {
        key_.reset();
        circles_.clear();
        labels_.clear();
        return;
    }
    if (!ViewKey::renew(key_, c) && !circles_.empty())
        return;
    scale_ = c.scale;
    // The view's centre meridian, about which the circles run from seam to seam.
    const double centre = c.view.centreLon;
    circles_.clear();
    for (const double latitude : {kPolarCircle, kTropic, -kTropic, -kPolarCircle}) {
        std::vector<GeoPoint> line;
        for (double lon = -180; lon <= 180; lon += 1)
            line.push_back({centre + lon, latitude});
        circles_.push_back({latitude, c.viewport.projectLine(line)});
    }
}

void LatitudesLayer::addLabels(const FrameContext& c, std::vector<LabelRequest>& requests) {
    labels_.clear();
    if (!shown_)
        return;
    const double s = c.scale;
    const double centre = c.view.centreLon;
    // How far off the line or the edge a label keeps.
    const double gap = 1.2 * s;
    const auto add = [&](const QString& key, const QString& text, QPainterPath path,
                         std::vector<QPointF> places) {
        LabelRequest request;
        request.key = key;
        request.kind = LabelClass::Line;
        request.box = path.boundingRect().adjusted(-0.5 * s, -0.5 * s, 0.5 * s, 0.5 * s);
        request.places = std::move(places);
        request.spacing = 1.5 * s;
        requests.push_back(std::move(request));
        labels_.push_back({text, std::move(path), std::nullopt});
    };

    // The circles' names just above their lines, at meridians about the centre, the nearest the
    // centre's west first, then below their lines.
    const double offsets[] = {-60, -90, -30, -120, 0, -150, 30, 60, 90, 120, 150};
    for (const Circle& circle : circles_) {
        const QString text = circleName(circle.latitude);
        QPainterPath path = lettered(text, kCircleNameSize * s, true);
        const QRectF bounds = path.boundingRect();
        std::vector<QPointF> places;
        for (const bool above : {true, false})
            for (const double offset : offsets) {
                const std::optional<QPointF> at =
                    c.viewport.project({centre + offset, circle.latitude});
                if (!at)
                    continue;
                // The origin is the text's baseline at its left.
                const double y =
                    above ? at->y() - gap - bounds.bottom() : at->y() + gap - bounds.top();
                places.push_back({at->x() - bounds.center().x(), y});
            }
        add(QStringLiteral("circle %1").arg(circle.latitude), text, std::move(path),
            std::move(places));
    }

    // The parallels' latitudes at the map's west edge, else its east edge; on the globe at its
    // rim, where the parallel goes over it.
    for (const double latitude : kLabelledLatitudes) {
        const QString text = latitudeText(latitude);
        QPainterPath path = lettered(text, kLatitudeSize * s, false);
        const QRectF bounds = path.boundingRect();
        std::vector<QPointF> places;
        const auto side = [&](double sign) {
            const double reach = c.viewport.isGlobe() ? 90 : 180;
            // From the edge inwards, where the edge curves away under a label.
            for (double step = 0.5; step < 60; step += 2.5) {
                const std::optional<QPointF> at =
                    c.viewport.project({centre + sign * (reach - step), latitude});
                if (!at)
                    continue;
                const double x =
                    sign < 0 ? at->x() + gap - bounds.left() : at->x() - gap - bounds.right();
                places.push_back({x, at->y() - bounds.center().y()});
            }
        };
        side(-1);
        side(1);
        add(QStringLiteral("parallel %1").arg(latitude), text, std::move(path), std::move(places));
    }
}

void LatitudesLayer::acceptLabels(std::span<const LabelRequest> requests,
                                  std::span<const LabelPlacement> placed,
                                  std::vector<Lettering>& lettering) {
    for (const LabelPlacement& p : placed) {
        if (p.request >= labels_.size())
            continue;
        Label& label = labels_[p.request];
        label.at = p.at;
        lettering.push_back({label.text, LabelClass::Line, p.box, false, p.place, QPointF()});
    }
    (void)requests;
}

void LatitudesLayer::paint(QPainter& painter, const FrameContext& c, const FramePart&) const {
    if (!shown_)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(c.target, Qt::IntersectClip);
    QPen pen(kLineColour, 0.7 * scale_, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setDashPattern({6, 4});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const Circle& circle : circles_)
        for (const QPolygonF& piece : circle.pieces)
            painter.drawPolyline(piece);
    QPainterPathStroker halo;
    halo.setWidth(1.6 * scale_);
    halo.setJoinStyle(Qt::RoundJoin);
    for (const Label& label : labels_) {
        if (!label.at)
            continue;
        const QPainterPath text = label.path.translated(*label.at);
        painter.fillPath(halo.createStroke(text), kHalo);
        painter.fillPath(text, kTextColour);
    }
    painter.restore();
}

} // namespace map
