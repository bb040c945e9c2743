#pragma once

#include "drift/coastlines.h"
#include "drift/model.h"
#include "drift/qt/io.h"
#include "drift/rotation.h"

#include <QByteArray>
#include <QString>

#include <ostream>

#include <cmath>

// Readable strings in the messages of failed checks.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace places_test {

// A small model whose answers can be worked out by hand. Plate 101 turns 50 degrees east about
// the North Pole over 100 Myr and is not placed before; plate 201 stays put back to 300 Ma.
// Plate 101 carries a square (0..10 E, 0..10 N) that exists from 600 Ma; plate 201 a square
// (20..30 E, 0..10 N) with a lake (24..26 E, 4..6 N), appearing at 50 Ma.
inline drift::Model smallModel() {
    const QByteArray rotations = "101 0.0 90.0 0.0 0.0 000\n"
                                 "101 100.0 90.0 0.0 50.0 000\n"
                                 "201 0.0 90.0 0.0 0.0 000\n"
                                 "201 300.0 90.0 0.0 0.0 000\n";
    const QByteArray coastlines = R"({"type": "FeatureCollection", "features": [
        {"type": "Feature",
         "properties": {"PLATEID1": 101, "FROMAGE": 600, "NAME": "West"},
         "geometry": {"type": "Polygon",
                      "coordinates": [[[0, 0], [10, 0], [10, 10], [0, 10], [0, 0]]]}},
        {"type": "Feature",
         "properties": {"PLATEID1": 201, "FROMAGE": 50, "NAME": "East"},
         "geometry": {"type": "Polygon",
                      "coordinates": [[[20, 0], [30, 0], [30, 10], [20, 10], [20, 0]],
                                      [[24, 4], [26, 4], [26, 6], [24, 6], [24, 4]]]}}]})";
    return drift::Model(drift::qt::parseRotations(rotations), drift::parseCoastlines(coastlines));
}

// Degrees of arc between two points.
inline double arcDegrees(drift::GeoPoint a, drift::GeoPoint b) {
    const drift::Vec3 u = drift::toVector(a), v = drift::toVector(b);
    const double d =
        std::hypot(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    return std::atan2(d, drift::dot(u, v)) * 180 / 3.14159265358979323846;
}

} // namespace places_test
