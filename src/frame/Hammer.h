#pragma once

#include "drift/geometry.h"
#include "drift/projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frame::hammer {

// A point turned so that the centre meridian lies at longitude 0 (x towards it).
struct Turned {
    double c = 1, s = 0;
    explicit Turned(double centreLonDeg)
        : c(std::cos(centreLonDeg * std::numbers::pi / 180.0)),
          s(std::sin(centreLonDeg * std::numbers::pi / 180.0)) {}
    drift::Vec3 operator()(drift::Vec3 v) const {
        return {c * v.x + s * v.y, c * v.y - s * v.x, v.z};
    }
};

// The Hammer projection straight from a turned unit vector, without going through angles: the
// half-angle of the longitude comes from its cosine.
inline drift::Point projectTurned(const drift::MapFrame& frame, drift::Vec3 v) {
    const double cosLat = std::sqrt(v.x * v.x + v.y * v.y);
    const double a = std::sqrt(std::max(0.0, cosLat * (cosLat + v.x) / 2)); // cos(lat) cos(lon/2)
    double b = std::sqrt(std::max(0.0, cosLat * (cosLat - v.x) / 2));       // cos(lat) sin(lon/2)
    if (v.y < 0)
        b = -b;
    const double d = std::sqrt(1 + a);
    return {frame.centreX + 2 * b / d * frame.halfHeight,
            frame.equatorY - v.z / d * frame.halfHeight};
}

} // namespace frame::hammer
