#include "reconstruction.h"

#include <cmath>
#include <numbers>

namespace drift {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
} // namespace

Reconstruction::Reconstruction(const Model& model) : model_(&model) {
    points_.resize(model.vertexCount());
    vectors_.resize(model.vertexCount());
    placed_.reserve(model.rings().size());
}

void Reconstruction::place(double age, double centreLon) {
    placeAt(age, centreLon, true);
}

void Reconstruction::placeVectors(double age) {
    placeAt(age, 0, false);
}

void Reconstruction::placeAt(double age, double centreLon, bool angles) {
    age_ = age;
    centreLon_ = centreLon;
    placed_.clear();
    const PlateRotations& rotations = rotations_.emplace(model_->rotations(), age);
    // Each plate's matrix once, when a feature on it first needs it.
    matrices_.resize(model_->rotations().plates().size());
    made_.assign(matrices_.size(), 0);
    // Turning the globe about the poles by -centreLon puts the centre meridian at longitude 0.
    const double c = std::cos(centreLon * kDeg), s = std::sin(centreLon * kDeg);

    const std::vector<Feature>& features = model_->features();
    for (const Model::RingEntry& entry : model_->rings()) {
        const std::size_t f = std::size_t(entry.feature);
        const int plate = model_->plateIndexOf(f);
        if (!features[f].existsAt(age) || plate < 0 || !rotations.placedAt(plate))
            continue;
        if (!made_[std::size_t(plate)]) {
            matrices_[std::size_t(plate)] = Matrix3::from(rotations.rotationAt(plate));
            made_[std::size_t(plate)] = 1;
        }
        const Matrix3& m = matrices_[std::size_t(plate)];
        const std::span<const Vec3> from = model_->vectors(entry);
        Vec3* vectors = vectors_.data() + entry.first;
        GeoPoint* points = points_.data() + entry.first;
        if (angles) {
            for (std::size_t i = 0; i < from.size(); ++i) {
                const Vec3 v = m.apply(from[i]);
                vectors[i] = v;
                const double x = c * v.x + s * v.y, y = c * v.y - s * v.x;
                points[i] = {std::atan2(y, x) / kDeg,
                             std::atan2(v.z, std::sqrt(x * x + y * y)) / kDeg};
            }
        } else {
            for (std::size_t i = 0; i < from.size(); ++i)
                vectors[i] = m.apply(from[i]);
        }
        placed_.push_back({entry.feature,
                           entry.polygon,
                           entry.ring,
                           {angles ? points : nullptr, angles ? entry.count : 0},
                           {vectors, entry.count}});
    }
}

} // namespace drift
