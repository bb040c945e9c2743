#pragma once

#include "rotation.h"

#include <string>
#include <vector>

namespace drift {

using Ring = std::vector<GeoPoint>;

// An exterior ring followed by its holes.
struct Polygon {
    std::vector<Ring> rings;
};

// One present-day coastline feature of the plate model.
struct Feature {
    int plate = 0;
    double fromAge = 0; // appearance age in Ma; infinite for a feature that always existed
    std::string name;   // UTF-8
    std::vector<Polygon> polygons;

    // A feature exists from its appearance age on, towards the present.
    bool existsAt(double age) const { return !(fromAge < age); }
};

} // namespace drift
