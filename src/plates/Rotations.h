#pragma once

#include "Sphere.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plates {

// Anything wrong with boundary or rotation data: the message says what and where.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& what) : std::runtime_error(what) {}
};

// One line of a rotation file.
struct RotationRow {
    int plate = 0;
    double age = 0;
    double poleLat = 0, poleLon = 0, angle = 0;
    int fixedPlate = 0;
};

// The finite rotations of a plate model (a PLATES rotation file), in plain C++. A plate's rotation
// at an age is interpolated between the two rows of one sequence that bracket it; at a crossover
// the first sequence in file order that holds the age wins, and rotations compose down the chain
// of fixed plates to plate 0.
class Rotations {
public:
    Rotations() = default;
    explicit Rotations(const std::vector<RotationRow>& rows);
    // Throws DataError naming the line for text it cannot read. Each plate's first comment
    // ("!NAM-NWA North America-Northwest Africa") gives its name where it has one.
    static Rotations parse(std::string_view text);

    // The rotation of `plate` relative to plate 0; empty where the model does not place it or
    // its chain of fixed plates loops.
    std::optional<Quat> total(int plate, double age) const;

    // The name the rotation file's comments give a plate ("North America"), or empty.
    std::string nameOf(int plate) const;
    void setName(int plate, std::string name) { names_[plate] = std::move(name); }

private:
    struct Sequence {
        int fixedPlate = 0;
        double minAge = 0, maxAge = 0;
        std::vector<RotationRow> rows;
    };
    std::optional<std::pair<Quat, int>> relative(int plate, double age) const;

    std::map<int, std::vector<Sequence>> sequences_;
    std::map<int, std::string> names_;
};

} // namespace plates
