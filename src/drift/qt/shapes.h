#pragma once

// The engine's plain shapes as Qt's, both ways, for the desktop program that draws them with
// QPainter.

#include "drift/shapes.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace drift::qt {

inline QPointF toQt(Point p) {
    return {p.x, p.y};
}
inline QRectF toQt(const Box& b) {
    return {b.x, b.y, b.width, b.height};
}
// The same moves, lines and closings in the same order, so that Qt keeps the same elements it
// would have made from them.
QPainterPath toQt(const Path& path);

inline Point fromQt(QPointF p) {
    return {p.x(), p.y()};
}
inline Box fromQt(const QRectF& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace drift::qt
