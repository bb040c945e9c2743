#pragma once

#include "error.h"

#include "plates/Sphere.h"

#include <optional>
#include <string_view>
#include <vector>

namespace drift {

struct GeoPoint {
    double lon = 0; // degrees east
    double lat = 0; // degrees north
};

// A point of the unit sphere: x towards 0E on the Equator, y towards 90E, z towards the North Pole.
// The same as the plate boundaries work with.
using plates::cross;
using plates::dot;
using plates::Vec3;

Vec3 toVector(GeoPoint p);
GeoPoint toGeo(Vec3 v);

// A rotation as a unit quaternion (w, x, y, z).
struct Quat {
    double w = 1, x = 0, y = 0, z = 0;

    // The finite rotation of a rotation file: `angleDeg` counter-clockwise about the pole at
    // (poleLat, poleLon), seen from above the pole.
    static Quat fromPole(double poleLatDeg, double poleLonDeg, double angleDeg);

    Quat conjugate() const { return {w, -x, -y, -z}; }
    Vec3 rotate(Vec3 v) const;
    GeoPoint rotate(GeoPoint p) const;
};

// a * b applies b first, then a.
Quat operator*(const Quat& a, const Quat& b);

// Interpolates along the shorter arc from a (f = 0) to b (f = 1).
Quat slerp(const Quat& a, const Quat& b, double f);

// The same rotation as a 3 x 3 matrix: one multiply per point, for rotating many points.
struct Matrix3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Matrix3 from(const Quat& q);
    Vec3 apply(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

// One line of a rotation file.
struct RotationRow {
    int plate = 0;
    double age = 0;
    double poleLat = 0, poleLon = 0, angle = 0;
    int fixedPlate = 0;
};

// The finite rotations of a plate model, read from a PLATES rotation file.
class RotationModel {
public:
    // Reads the text of a rotation file. Throws ModelError naming the line for text it cannot
    // read.
    static RotationModel parse(std::string_view text);
    // The model of these rows, taken in the order of a rotation file.
    static RotationModel fromRows(const std::vector<RotationRow>& rows);

    // Every row, in the order they were given.
    const std::vector<RotationRow>& rows() const { return rows_; }
    // The moving plates of the model, in ascending order.
    const std::vector<int>& plates() const { return plates_; }
    // The position of `plate` in plates(), or -1.
    int indexOf(int plate) const;

    // The rotation of `plate` relative to its fixed plate at `age`, interpolated between the two
    // rows of one sequence that bracket the age. Rows are searched in file order, so at a
    // crossover (two rows with the same age) the first sequence that holds the age wins.
    struct Relative {
        Quat rotation;
        int fixedPlate = 0;
    };
    std::optional<Relative> relative(int plate, double age) const;

    // The rotation of `plate` relative to plate 0, composed down the chain of fixed plates.
    // Empty when the model does not place the plate at that age. Throws ModelError when the chain
    // comes back to a plate it has passed.
    std::optional<Quat> total(int plate, double age) const;

    // Whether the model places `plate` at `age`, without working the rotation out.
    bool places(int plate, double age) const;

    // Throws ModelError if, at any age, a chain of fixed plates comes back on itself.
    void checkChains() const;

    // Every age at which some plate's rotation or fixed plate can change, ascending.
    std::vector<double> rowAges() const;

    // A plate that must be placed from the present back to `until`.
    struct Need {
        int plate = 0;
        double until = 0;
    };
    // The oldest age up to which every need is met: from the present back to that age, each
    // plate is placed at every age up to its `until`. Throws ModelError where a chain loops.
    double reach(const std::vector<Need>& needs) const;

private:
    // Consecutive rows with the same moving and fixed plate.
    struct Sequence {
        int fixedPlate = 0;
        double minAge = 0, maxAge = 0;
        std::vector<RotationRow> rows;
        int fixedIndex = -1; // of fixedPlate in plates_; kFrame for plate 0
        bool ascending = true;
        bool covers(double age) const;
    };
    static constexpr int kFrame = -2;
    // The fixed plate of `plate` at `age` (as relative() picks it), or -1 where it has none.
    int fixedPlateAt(int plate, double age) const;
    // Ages where a plate's fixed plate can change or it stops being placed, ascending.
    std::vector<double> linkAges() const;
    // For each plate, the position of its fixed plate at `age`: kFrame for plate 0, -1 for none.
    void linksAt(double age, std::vector<int>& fixedIndex) const;

    std::vector<RotationRow> rows_;
    std::vector<int> plates_;
    std::vector<std::vector<Sequence>> sequences_; // by index of plates_
};

// The total rotations of all plates at one age, each worked out once, in flat storage.
class PlateRotations {
public:
    // Throws ModelError when a chain of fixed plates loops at this age.
    PlateRotations(const RotationModel& model, double age);

    // Empty when the model does not place the plate at this age. Plate 0 is the fixed frame.
    std::optional<Quat> of(int plate) const;
    // By position in the model's plates().
    std::optional<Quat> at(int index) const {
        return placed_[size_t(index)] ? std::optional<Quat>(rotations_[size_t(index)])
                                      : std::nullopt;
    }
    bool placedAt(int index) const { return placed_[size_t(index)] != 0; }
    const Quat& rotationAt(int index) const { return rotations_[size_t(index)]; }
    double age() const { return age_; }

private:
    const RotationModel* model_;
    double age_;
    std::vector<Quat> rotations_;
    std::vector<char> placed_;
};

} // namespace drift
