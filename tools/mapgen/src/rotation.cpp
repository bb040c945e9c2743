#include "rotation.h"

#include <QFile>
#include <QList>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace mapgen {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Longest chain of fixed plates we follow before calling the model circular.
constexpr int kMaxChain = 64;

} // namespace

Vec3 toVector(GeoPoint p) {
    const double lat = p.lat * kDeg, lon = p.lon * kDeg;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

GeoPoint toGeo(Vec3 v) {
    const double h = std::hypot(v.x, v.y);
    return {std::atan2(v.y, v.x) / kDeg, std::atan2(v.z, h) / kDeg};
}

Quat Quat::fromPole(double poleLatDeg, double poleLonDeg, double angleDeg) {
    const Vec3 axis = toVector({poleLonDeg, poleLatDeg});
    const double half = angleDeg * kDeg / 2;
    const double s = std::sin(half);
    return {std::cos(half), s * axis.x, s * axis.y, s * axis.z};
}

Quat operator*(const Quat& a, const Quat& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Vec3 Quat::rotate(Vec3 v) const {
    const Quat r = *this * Quat{0, v.x, v.y, v.z} * conjugate();
    return {r.x, r.y, r.z};
}

GeoPoint Quat::rotate(GeoPoint p) const {
    return toGeo(rotate(toVector(p)));
}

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
    Quat q{ka * a.w + kb * b.w, ka * a.x + kb * b.x, ka * a.y + kb * b.y, ka * a.z + kb * b.z};
    const double n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return {q.w / n, q.x / n, q.y / n, q.z / n};
}

RotationModel RotationModel::parse(const QByteArray& text) {
    RotationModel model;
    int lineNo = 0;
    int lastPlate = -1, lastFixed = -1;
    for (const QByteArray& rawLine : text.split('\n')) {
        ++lineNo;
        QByteArray line = rawLine;
        if (const qsizetype bang = line.indexOf('!'); bang >= 0)
            line.truncate(bang);
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 1 && fields[0].isEmpty())
            continue;
        if (fields.size() < 6)
            throw std::runtime_error("rotation file line " + std::to_string(lineNo) +
                                     ": expected six fields");
        bool ok[6] = {};
        RotationRow row;
        row.plate = fields[0].toInt(&ok[0]);
        row.age = fields[1].toDouble(&ok[1]);
        row.poleLat = fields[2].toDouble(&ok[2]);
        row.poleLon = fields[3].toDouble(&ok[3]);
        row.angle = fields[4].toDouble(&ok[4]);
        row.fixedPlate = fields[5].toInt(&ok[5]);
        for (bool b : ok)
            if (!b)
                throw std::runtime_error("rotation file line " + std::to_string(lineNo) +
                                         ": not a number");
        if (row.plate == 999) // comment lines of the PLATES format
            continue;
        auto& seqs = model.sequences_[row.plate];
        if (row.plate != lastPlate || row.fixedPlate != lastFixed || seqs.empty())
            seqs.push_back({row.fixedPlate, {}});
        seqs.back().rows.push_back(row);
        lastPlate = row.plate;
        lastFixed = row.fixedPlate;
    }
    return model;
}

RotationModel RotationModel::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read rotation file " + path.toStdString());
    return parse(file.readAll());
}

std::optional<RotationModel::Relative> RotationModel::relative(int plate, double age) const {
    const auto it = sequences_.find(plate);
    if (it == sequences_.end())
        return std::nullopt;
    for (const Sequence& seq : it->second) {
        const auto& rows = seq.rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            const RotationRow& r0 = rows[i];
            if (r0.age == age)
                return Relative{Quat::fromPole(r0.poleLat, r0.poleLon, r0.angle), seq.fixedPlate};
            if (i + 1 == rows.size())
                break;
            const RotationRow& r1 = rows[i + 1];
            if (r0.age < age && age < r1.age) {
                const double f = (age - r0.age) / (r1.age - r0.age);
                return Relative{slerp(Quat::fromPole(r0.poleLat, r0.poleLon, r0.angle),
                                      Quat::fromPole(r1.poleLat, r1.poleLon, r1.angle), f),
                                seq.fixedPlate};
            }
        }
    }
    return std::nullopt;
}

std::optional<Quat> RotationModel::total(int plate, double age) const {
    Quat result;
    int current = plate;
    for (int depth = 0; current != 0; ++depth) {
        if (depth == kMaxChain)
            throw std::runtime_error("rotation model: plate " + std::to_string(plate) +
                                     " never reaches plate 0");
        const auto rel = relative(current, age);
        if (!rel)
            return std::nullopt;
        result = rel->rotation * result;
        current = rel->fixedPlate;
    }
    return result;
}

std::optional<Quat> PlateRotations::of(int plate) {
    if (const auto it = cache_.find(plate); it != cache_.end())
        return it->second;
    const auto q = model_.total(plate, age_);
    cache_.emplace(plate, q);
    return q;
}

} // namespace mapgen
