#pragma once

namespace map {

// How the Earth is shown: the pictures' cut Hammer map about a centre meridian, or the globe
// seen from above a point.
struct Viewpoint {
    enum class Kind { Map, Globe };
    Kind kind = Kind::Map;
    double centreLon = 25; // map: the centre meridian; globe: the point faced, degrees east
    double centreLat = 0;  // globe only

    bool operator==(const Viewpoint&) const = default;
};

} // namespace map
