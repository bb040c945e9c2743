#pragma once

#include "Rotations.h"
#include "Sphere.h"
#include "Topology.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plates {

// A boundary line at one age, as drawn: the part of a section that the plate polygons of that age
// use, in the direction it was digitised (so that a subduction zone's polarity holds).
struct BoundaryLine {
    Kind kind = Kind::Other;
    Polarity polarity = Polarity::Unknown;
    std::vector<Vec3> points;
    std::uint32_t section = 0; // into the topology's sections
};

// Of a subduction zone of known polarity, at its point `i`: the direction along the surface
// towards the over-riding plate (a unit vector square to the point). Empty for any other line.
std::optional<Vec3> overridingSide(const BoundaryLine& line, std::size_t i);

// A plate at one age: its closed ring, with what a point-in-plate test needs worked out once.
struct PlateRing {
    int polygon = 0;
    int plate = 0;
    std::vector<Vec3> ring;
    // Each edge's pole (ring[i] x ring[i + 1]).
    std::vector<Vec3> poles;
    // Two points known to be inside the plate, far apart: a point is inside when the arc from it to
    // one of them crosses the ring an even number of times.
    Vec3 inside[2];
    // A cap that holds the plate, where it is smaller than a hemisphere: points farther from
    // `centre` than its radius are outside. -1: no such cap.
    Vec3 centre;
    double cosRadius = -1;
    // The plate is the side of the ring on its left, or (`right`) on its right.
    bool right = false;

    // Whether the point lies inside the plate.
    bool contains(Vec3 p) const;
    // The share of the globe the plate covers, from the ring's turning.
    double area = 0;
};

// The plates and boundaries of a model at one age.
struct Resolution {
    double age = 0;
    std::vector<PlateRing> plates;
    std::vector<BoundaryLine> lines;
    int polygonsActive = 0;      // closed plate polygons whose time window holds the age
    int polygonsLeftOut = 0;     // of those, the ones that did not close into a ring
    int sectionsMissing = 0;     // references of active polygons to sections the data does not hold
    std::size_t vertexCount = 0; // of the lines

    // The first plate whose ring holds the point, or null.
    const PlateRing* plateAt(Vec3 p) const;
};

// The share of the globe under exactly one plate, under more than one, and under none.
struct Coverage {
    double one = 0, overlap = 0, gap = 0;
};
// Measured at `samples` points spread evenly over the sphere (a Fibonacci lattice).
Coverage coverageOf(const Resolution& resolution, int samples);

// How a plate moves at an age: over the next million years towards the present (over the last
// one, at the present day), at a point of it.
struct Motion {
    double cmPerYear = 0;
    double bearing = 0; // degrees clockwise from north
};

// Places a model's topologies at any age: each boundary section reconstructed (a ridge halfway
// between its plates), clipped where it meets the sections before and after it in a polygon
// (at the exact intersection of the two great-circle arcs), and the pieces joined into the
// polygon's ring; a ring that runs back on itself or crosses itself is cut back to its longer
// loop. A polygon that does not close (too few sections placed, or a ring both of whose sides
// lie mostly under other plates) is left out, and the lines drawn are those of the plates kept.
class Resolver {
public:
    Resolver(const Topology& topology, const Rotations& rotations);

    Resolution resolve(double age) const;

    std::optional<Motion> motion(int plate, Vec3 where, double age) const;

    // The plate's name from the topologies or the rotation file's comments, or empty.
    std::string nameOf(int plate) const;

    const Topology& topology() const { return *topology_; }
    const Rotations& rotations() const { return *rotations_; }

private:
    // Of a ridge placed by the plain half-stage rule, `otherHalf` takes the half of the relative
    // rotation the other way round its pole.
    std::optional<Quat> rotationOf(const Section& section, double age,
                                   bool otherHalf = false) const;
    // The section placed at `age`, or empty where it does not exist then or cannot be placed.
    bool place(std::uint32_t section, double age, std::vector<Vec3>& out,
               bool otherHalf = false) const;
    // Where two plates have turned nearly half a turn apart, which half of their relative
    // rotation places the ridge between them is uncertain: each such ridge of the polygons active
    // at `age` is placed by the half that meets its neighbouring sections best.
    void chooseHalves(double age,
                      const std::function<const std::vector<Vec3>*(std::uint32_t)>& placedSection,
                      std::vector<std::vector<Vec3>>& placed) const;

    const Topology* topology_;
    const Rotations* rotations_;
};

} // namespace plates
