#pragma once

#include "Rotations.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plates {

// The kind of a boundary section, as the map draws it.
enum class Kind : std::uint8_t { Ridge, Subduction, Transform, Other };
// How a section moves: with its plate, or (a ridge) halfway between its left and right plates,
// by the half of their relative rotation since the present (HalfStage) or by halves of their
// stage rotations summed in steps of 10 million years (HalfStageSteps).
enum class Method : std::uint8_t { ByPlate, HalfStage, HalfStageSteps };
// Of a subduction zone: the side of its line (as digitised) the over-riding plate is on.
enum class Polarity : std::uint8_t { Unknown, Left, Right };
// A line of points, a single point, or a line made of other sections' points in order.
enum class Shape : std::uint8_t { Line, Point, Composite };

// The age at which a section or polygon appears (older) and disappears (younger), in millions of
// years. A feature exists at both ends of its window: most of the data's windows run from a whole
// age to a tenth past the next one (5 to 1.1), but some end at a whole age and their successor
// begins a tenth later (10 to 1, then 0.9 on), and a half-open window would leave the whole age
// between them with no plate at all; one polygon exists at the present day alone (0 to 0). Where
// two outlines of one plate meet at an age, the resolver keeps the newer. A window that ends
// before it begins holds no age.
struct TimeWindow {
    double begin = 0, end = 0;
    bool holds(double age) const { return end <= age && age <= begin; }
};

struct Section {
    Kind kind = Kind::Other;
    Method method = Method::ByPlate;
    Polarity polarity = Polarity::Unknown;
    Shape shape = Shape::Line;
    std::int32_t plate = 0, left = 0, right = 0;
    TimeWindow window;
    // Line and Point: into the vertices; Composite: into the parts.
    std::uint32_t first = 0, count = 0;
};

// A present-day position, in millionths of a degree.
struct LatLon {
    std::int32_t lat = 0, lon = 0;
    Vec3 vector() const { return fromLatLon(lat * 1e-6, lon * 1e-6); }
};

// A reference to a section from a polygon or a composite line. A reference to a section the data
// does not hold is kept as kMissing, so that its gap is known.
struct SectionRef {
    static constexpr std::uint32_t kMissing = 0xffffffffu;
    std::uint32_t section = kMissing;
    bool reversed = false;
};

struct Polygon {
    std::int32_t plate = 0;
    TimeWindow window;
    std::uint32_t first = 0, count = 0; // into the refs
};

struct PlateName {
    std::int32_t plate = 0;
    std::string name;
};

// The plate topologies of a model: boundary sections and the closed plate polygons built from
// them, as tools/boundpack packs them. Little-endian, versioned.
struct Topology {
    static constexpr std::uint32_t kVersion = 1;
    // The oldest age the topologies reach.
    double oldestAge = 0;
    std::vector<Section> sections;
    std::vector<LatLon> vertices;
    std::vector<SectionRef> parts; // of composite sections
    std::vector<Polygon> polygons;
    std::vector<SectionRef> refs; // of polygons
    std::vector<PlateName> names; // ascending by plate

    std::vector<std::uint8_t> pack() const;
    // Throws DataError with a readable message for anything damaged: wrong magic or version,
    // bytes missing or left over, counts beyond the bytes present, indices out of range, a
    // composite line that refers to itself or to another composite, a polygon whose ring can
    // never close, coordinates or ages out of range.
    static Topology unpack(std::span<const std::uint8_t> bytes);

    // The name of a plate, or empty.
    std::string nameOf(int plate) const;
};

} // namespace plates
