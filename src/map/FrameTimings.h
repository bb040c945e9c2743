#pragma once

#include <map>
#include <string>
#include <vector>

namespace map {

// Where the time of the frames drawn went: each frame's whole drawing, and the sum of each
// layer's share, in milliseconds. For measuring; drawing does not depend on it.
struct FrameTimings {
    std::vector<double> frames;
    std::map<std::string, double> layers;
};

} // namespace map
