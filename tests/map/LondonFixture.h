// London as the pins' tests follow it: where it is today, where it was at 200 Ma, and views that
// turn longitudes each their own way. Shared by the live map's tests and the map view's.
#pragma once

#include "map/Viewpoint.h"

#include "drift/geometry.h"
#include "drift/model.h"
#include "places/pin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pinfixture {

inline const drift::Model& model() {
    return drift::Model::builtIn();
}

inline constexpr drift::GeoPoint kLondon{-0.13, 51.51};
// Where London was at 200 Ma, worked out independently of this program, to 0.1 degree.
inline constexpr drift::GeoPoint kLondon200{13.0, 38.6};
inline constexpr int kLondonPlate = 315;

inline places::Pin london() {
    return places::Pin::at(model(), kLondon, QStringLiteral("London"));
}

inline double arcDegrees(drift::GeoPoint a, drift::GeoPoint b) {
    const drift::Vec3 u = drift::toVector(a), v = drift::toVector(b);
    return std::acos(std::clamp(drift::dot(u, v), -1.0, 1.0)) * 180 / std::numbers::pi;
}

// Views that turn longitudes each their own way: the default map, maps whose centre meridians
// put the 200 Ma London far to the east and far to the west, globes, and whole-world maps, one
// with London near its seam.
inline const map::Viewpoint kViews[] = {
    {map::Viewpoint::Kind::Map, 25, 0},      {map::Viewpoint::Kind::Map, -90, 0},
    {map::Viewpoint::Kind::Map, 120, 0},     {map::Viewpoint::Kind::Globe, 20, 30},
    {map::Viewpoint::Kind::Globe, -30, -10}, {map::Viewpoint::Kind::World, 25, 0},
    {map::Viewpoint::Kind::World, -160, 0},
};

} // namespace pinfixture
