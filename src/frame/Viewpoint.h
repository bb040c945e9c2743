#pragma once

namespace frame {

// How the Earth is shown: the pictures' cut Hammer map about a centre meridian, the whole Earth
// on a flat map about a centre meridian, or the globe seen from above a point.
struct Viewpoint {
    enum class Kind { Map, Globe, World };
    Kind kind = Kind::Map;
    double centreLon = 25; // maps: the centre meridian; globe: the point faced, degrees east
    double centreLat = 0;  // globe only
    // How the map is fitted to its rectangle: in the pictures' 309 x 250 shape, with the room
    // of their captions and margins, or with its outline as large as fits. The globe is the
    // largest disc that fits either way, and so is the whole-world map.
    enum class Fit { Picture, Outline };
    Fit fit = Fit::Picture;

    bool operator==(const Viewpoint&) const = default;
};

} // namespace frame
