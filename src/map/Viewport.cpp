#include "Viewport.h"

#include <QPainterPathStroker>

namespace map {

using drift::qt::fromQt;
using drift::qt::toQt;

Viewport::Viewport(const QRectF& target, const Viewpoint& view)
    : target_(target), plain_(fromQt(target), view) {}

drift::qt::MapFrame Viewport::mapFrameFor(const QRectF& target, Viewpoint::Fit fit) {
    return frame::CutHammer::frameFor(fromQt(target), fit);
}

drift::qt::Globe Viewport::globeFor(const QRectF& target, const Viewpoint& view) {
    return frame::GlobeProjection::globeFor(fromQt(target), view);
}

std::optional<QPointF> Viewport::project(drift::GeoPoint at) const {
    const std::optional<frame::Point> p = plain_.project(at);
    if (!p)
        return std::nullopt;
    return toQt(*p);
}

QPainterPath Viewport::equator(double width) const {
    QPainterPath area;
    if (const std::optional<frame::Box> band = projection().equatorBand(width)) {
        area.addRect(toQt(*band));
        return area;
    }
    // On the globe Qt's own stroke of the line, as the desktop has always drawn it.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(toQt(projection().equatorLine()));
}

void Viewport::projectRing(std::span<const drift::Vec3> ring, QPolygonF& points,
                           std::vector<qsizetype>& ends, drift::Ring& buffer) const {
    // Kept from ring to ring, on each thread that projects.
    thread_local std::vector<frame::Point> pieces;
    thread_local std::vector<std::size_t> pieceEnds;
    pieceEnds.clear();
    plain_.projectRing(ring, pieces, pieceEnds, buffer);
    points.resize(qsizetype(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        points[qsizetype(i)] = toQt(pieces[i]);
    for (const std::size_t end : pieceEnds)
        ends.push_back(qsizetype(end));
}

std::vector<QPolygonF> Viewport::projectLine(std::span<const drift::GeoPoint> line) const {
    std::vector<QPolygonF> out;
    for (const std::vector<frame::Point>& piece : plain_.projectLine(line)) {
        QPolygonF polygon;
        polygon.reserve(qsizetype(piece.size()));
        for (const frame::Point& p : piece)
            polygon.append(toQt(p));
        out.push_back(polygon);
    }
    return out;
}

std::optional<QPointF> Viewport::fromPicture(QPointF picturePixel) const {
    const std::optional<frame::Point> p = plain_.fromPicture(fromQt(picturePixel));
    if (!p)
        return std::nullopt;
    return toQt(*p);
}

std::optional<QRectF> Viewport::captionRoom(double from, double to) const {
    const std::optional<frame::Box> room = plain_.captionRoom(from, to);
    if (!room)
        return std::nullopt;
    return toQt(*room);
}

} // namespace map
