#pragma once

// Points and rotations of the unit sphere, in plain C++: what the plate boundaries are worked out
// with, here and in the browser edition alike.

#include <cmath>
#include <numbers>

namespace plates {

constexpr double kDegree = std::numbers::pi / 180.0;
// The mean radius of the Earth, in kilometres.
constexpr double kEarthRadiusKm = 6371.0;

// A point of the unit sphere: x towards 0E on the Equator, y towards 90E, z towards the North Pole.
struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(double k, Vec3 a) {
    return {k * a.x, k * a.y, k * a.z};
}
inline double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(Vec3 a) {
    return std::sqrt(dot(a, a));
}
// `a` scaled to unit length; the zero vector stays zero.
inline Vec3 normalized(Vec3 a) {
    const double n = norm(a);
    return n > 0 ? (1 / n) * a : a;
}
// The angle between two unit vectors, in radians, accurate at small and large angles alike.
inline double angleBetween(Vec3 a, Vec3 b) {
    return std::atan2(norm(cross(a, b)), dot(a, b));
}

inline Vec3 fromLatLon(double latDeg, double lonDeg) {
    const double lat = latDeg * kDegree, lon = lonDeg * kDegree;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}
inline double latitudeOf(Vec3 v) {
    return std::atan2(v.z, std::hypot(v.x, v.y)) / kDegree;
}
inline double longitudeOf(Vec3 v) {
    return std::atan2(v.y, v.x) / kDegree;
}

// A rotation as a unit quaternion (w, x, y, z).
struct Quat {
    double w = 1, x = 0, y = 0, z = 0;

    // `angleDeg` counter-clockwise about the pole at (poleLat, poleLon), seen from above the pole.
    static Quat fromPole(double poleLatDeg, double poleLonDeg, double angleDeg) {
        const Vec3 axis = fromLatLon(poleLatDeg, poleLonDeg);
        const double half = angleDeg * kDegree / 2;
        const double s = std::sin(half);
        return {std::cos(half), s * axis.x, s * axis.y, s * axis.z};
    }
    Quat conjugate() const { return {w, -x, -y, -z}; }
    Vec3 rotate(Vec3 v) const {
        // v + 2w (q x v) + 2 q x (q x v), with q the vector part.
        const Vec3 q{x, y, z};
        const Vec3 t = 2 * cross(q, v);
        return v + w * t + cross(q, t);
    }
};

// a * b applies b first, then a.
inline Quat operator*(const Quat& a, const Quat& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// Interpolates along the shorter arc from a (f = 0) to b (f = 1).
Quat slerp(const Quat& a, const Quat& b, double f);
// The rotation about the same pole by `f` times the angle (the shorter way round).
Quat scaled(const Quat& q, double f);

// The compass bearing (degrees clockwise from north, 0 to 360) from `from` towards `to`.
double bearing(Vec3 from, Vec3 to);

} // namespace plates
