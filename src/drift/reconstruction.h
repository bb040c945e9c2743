#pragma once

#include "model.h"
#include "rotation.h"

#include <optional>
#include <span>
#include <vector>

namespace drift {

// The coastlines of a model at one age, redone cheaply for every frame: one rotation matrix per
// plate, then one multiply per vertex. Keeps its buffers from one age to the next.
class Reconstruction {
public:
    // The model must outlive the reconstruction.
    explicit Reconstruction(const Model& model);

    // Places every feature that exists at `age` and whose plate the model places then. The globe
    // is also turned about the poles so that longitudes come out relative to `centreLon`, ready
    // for splitRingForFill and a MapFrame. Throws ModelError when a fixed-plate chain loops.
    void place(double age, double centreLon = 0);
    // The same, the vectors only: for drawing that projects straight from them, without the
    // cost of the angles. The rings' points are left empty.
    void placeVectors(double age);
    // The plates' rotations at the age last placed; only after placing.
    const PlateRotations& rotations() const { return *rotations_; }

    double age() const { return age_; }
    double centreLongitude() const { return centreLon_; }

    struct PlacedRing {
        int feature = 0; // into the model's features()
        int polygon = 0;
        int ring = 0; // 0: the polygon's exterior; more: its lakes
        // Longitude relative to the centre meridian, in -180..180, and latitude, in degrees.
        std::span<const GeoPoint> points;
        // The same points as unit vectors, in the Earth's frame (not turned to the centre).
        std::span<const Vec3> vectors;
    };
    // The placed rings, in the model's order.
    const std::vector<PlacedRing>& rings() const { return placed_; }

private:
    void placeAt(double age, double centreLon, bool angles);

    const Model* model_;
    std::optional<PlateRotations> rotations_;
    std::vector<Matrix3> matrices_; // by plate index, made when a feature on it first needs it
    std::vector<char> made_;
    double age_ = 0;
    double centreLon_ = 0;
    std::vector<GeoPoint> points_;
    std::vector<Vec3> vectors_;
    std::vector<PlacedRing> placed_;
};

} // namespace drift
