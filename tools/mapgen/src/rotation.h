#pragma once

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace mapgen {

struct GeoPoint {
    double lon = 0; // degrees east
    double lat = 0; // degrees north
};

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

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
    // Throws std::runtime_error naming the line for text it cannot read.
    static RotationModel parse(const QByteArray& text);
    static RotationModel load(const QString& path);

    // The rotation of `plate` relative to its fixed plate at `age`, interpolated between the two
    // rows of one sequence that bracket the age. Rows are searched in file order, so at a
    // crossover (two rows with the same age) the first sequence that holds the age wins.
    struct Relative {
        Quat rotation;
        int fixedPlate = 0;
    };
    std::optional<Relative> relative(int plate, double age) const;

    // The rotation of `plate` relative to plate 0, composed down the chain of fixed plates.
    // Empty when the model does not place the plate at that age.
    std::optional<Quat> total(int plate, double age) const;

private:
    // Consecutive rows with the same moving and fixed plate.
    struct Sequence {
        int fixedPlate = 0;
        std::vector<RotationRow> rows;
    };
    std::map<int, std::vector<Sequence>> sequences_;
};

// The total rotations of all plates at one age, each worked out once.
class PlateRotations {
public:
    PlateRotations(const RotationModel& model, double age) : model_(model), age_(age) {}
    std::optional<Quat> of(int plate);
    double age() const { return age_; }

private:
    const RotationModel& model_;
    double age_;
    std::map<int, std::optional<Quat>> cache_;
};

} // namespace mapgen
