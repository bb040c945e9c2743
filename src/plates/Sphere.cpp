#include "Sphere.h"

namespace plates {

Quat slerp(const Quat& a, const Quat& b0, double f) {
    Quat b = b0;
    double d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (d < 0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        d = -d;
    }
    double ka = 1 - f, kb = f;
    if (d < 0.9999995) {
        const double theta = std::acos(d);
        const double s = std::sin(theta);
        ka = std::sin((1 - f) * theta) / s;
        kb = std::sin(f * theta) / s;
    }
    const Quat q{ka * a.w + kb * b.w, ka * a.x + kb * b.x, ka * a.y + kb * b.y,
                 ka * a.z + kb * b.z};
    const double n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return {q.w / n, q.x / n, q.y / n, q.z / n};
}

Quat scaled(const Quat& q, double f) {
    return slerp(Quat{}, q, f);
}

double bearing(Vec3 from, Vec3 to) {
    // East and north at `from`; at a pole, north is taken along the meridian 0.
    Vec3 east = cross(Vec3{0, 0, 1}, from);
    if (norm(east) < 1e-12)
        east = {0, 1, 0};
    east = normalized(east);
    const Vec3 north = cross(from, east);
    const Vec3 d = to - from;
    double deg = std::atan2(dot(d, east), dot(d, north)) / kDegree;
    if (deg < 0)
        deg += 360;
    return deg;
}

} // namespace plates
