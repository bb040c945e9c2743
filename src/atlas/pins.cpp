#include "atlas/pins.h"

#include "drift/geometry.h"
#include "drift/rotation.h"

#include <algorithm>
#include <cmath>

namespace atlas {

namespace {

using drift::GeoPoint;
using drift::Model;
using drift::Vec3;

// No plate model reaches beyond the age of the Earth.
constexpr int kOldestTrackAge = 4600;

// Calls `visit(feature)` for every coastline feature of `plate` whose present-day land holds `p`
// (inside one of its polygons and not in that polygon's lakes), in the model's order.
template <typename Visit>
void forEachLandHolding(const Model& model, Vec3 p, int plate, Visit visit) {
    const auto& rings = model.rings();
    const auto& features = model.features();
    for (std::size_t r = 0; r < rings.size();) {
        std::size_t end = r + 1; // rings[r] is an exterior ring; its lakes follow it
        while (end < rings.size() && rings[end].ring > 0)
            ++end;
        const int feature = rings[r].feature;
        if (features[std::size_t(feature)].plate == plate &&
            drift::ringContains(model.vectors(rings[r]), p)) {
            bool inLake = false;
            for (std::size_t h = r + 1; h < end && !inLake; ++h)
                inLake = drift::ringContains(model.vectors(rings[h]), p);
            if (!inLake)
                visit(feature);
        }
        r = end;
    }
}

// The plates that carry coastlines, ascending.
std::vector<int> coastlinePlates(const Model& model) {
    std::vector<int> plates;
    for (const drift::Feature& f : model.features())
        plates.push_back(f.plate);
    std::sort(plates.begin(), plates.end());
    plates.erase(std::unique(plates.begin(), plates.end()), plates.end());
    return plates;
}

// The land nearest to `p` within `radiusDeg` degrees of arc, looked for on circles about `p`
// every `kCoastStep` degrees, at every `kBearingStep` degrees of bearing. Empty if none.
constexpr double kCoastStep = 0.01;
constexpr double kBearingStep = 5;
std::optional<GeoPoint> nearestLand(const Model& model, GeoPoint p, double radiusDeg) {
    constexpr double kRad = 3.14159265358979323846 / 180;
    const Vec3 centre = drift::toVector(p);
    // Two unit vectors at right angles to the centre, north and east of it.
    const Vec3 pole{0, 0, 1};
    Vec3 east = drift::cross(pole, centre);
    const double eastLength = std::sqrt(drift::dot(east, east));
    if (eastLength < 1e-9)
        east = {0, 1, 0};
    else
        east = {east.x / eastLength, east.y / eastLength, east.z / eastLength};
    const Vec3 north = drift::cross(centre, east);
    for (double r = kCoastStep; r <= radiusDeg + 1e-9; r += kCoastStep) {
        const double c = std::cos(r * kRad), s = std::sin(r * kRad);
        for (double bearing = 0; bearing < 360; bearing += kBearingStep) {
            const double n = std::cos(bearing * kRad) * s, e = std::sin(bearing * kRad) * s;
            const Vec3 v{c * centre.x + n * north.x + e * east.x,
                         c * centre.y + n * north.y + e * east.y,
                         c * centre.z + n * north.z + e * east.z};
            const GeoPoint g = drift::toGeo(v);
            if (model.plateAt(g))
                return g;
        }
    }
    return std::nullopt;
}

} // namespace

Pin Pin::at(const Model& model, GeoPoint presentDay, std::string label) {
    Pin pin;
    pin.label_ = std::move(label);
    pin.presentDay_ = {drift::wrapLongitude(presentDay.lon), presentDay.lat};
    pin.plate_ = model.plateAt(pin.presentDay_);
    if (pin.plate_) {
        const auto& features = model.features();
        forEachLandHolding(model, drift::toVector(pin.presentDay_), *pin.plate_, [&](int f) {
            pin.landAge_ = std::max(pin.landAge_, features[std::size_t(f)].fromAge);
        });
    }
    return pin;
}

Pin Pin::at(const Model& model, const Place& place) {
    return atPlace(model, {place.lon, place.lat}, place.name);
}

Pin Pin::atPlace(const Model& model, GeoPoint where, std::string label) {
    Pin pin = at(model, where, label);
    if (pin.plate_)
        return pin;
    // A town on the coast may lie just off the simplified coastlines: it goes with the nearest
    // land close by.
    if (const std::optional<GeoPoint> land = nearestLand(model, where, kCoastReach)) {
        pin = at(model, *land, std::move(label));
        pin.presentDay_ = {drift::wrapLongitude(where.lon), where.lat};
    }
    return pin;
}

Pin Pin::droppedAt(const Model& model, GeoPoint clicked, double age, std::string label) {
    if (!(age >= 0))
        return at(model, clicked, std::move(label));
    const drift::PlateRotations rotations(model.rotations(), age);
    const Vec3 click = drift::toVector(clicked);
    const auto& features = model.features();
    int topFeature = -1;
    GeoPoint found;
    for (const int plate : coastlinePlates(model)) {
        const std::optional<drift::Quat> rotation = rotations.of(plate);
        if (!rotation)
            continue;
        const Vec3 back = rotation->conjugate().rotate(click);
        const GeoPoint presentDay = drift::toGeo(back);
        if (model.plateAt(presentDay) != plate)
            continue;
        forEachLandHolding(model, back, plate, [&](int f) {
            if (features[std::size_t(f)].existsAt(age) && f > topFeature) {
                topFeature = f;
                found = presentDay;
            }
        });
    }
    if (topFeature < 0) {
        Pin pin;
        pin.label_ = std::move(label);
        pin.presentDay_ = {drift::wrapLongitude(clicked.lon), clicked.lat};
        return pin;
    }
    return at(model, found, std::move(label));
}

PinPosition Pin::positionAt(const Model& model, double age) const {
    if (!plate_)
        return {PinStatus::AtSea, {}};
    if (!(age >= 0))
        return {PinStatus::NotPlaced, {}};
    const std::optional<drift::Quat> rotation = model.rotations().total(*plate_, age);
    if (!rotation)
        return {PinStatus::NotPlaced, {}};
    GeoPoint at = rotation->rotate(presentDay_);
    at.lon = drift::wrapLongitude(at.lon);
    // Where the plate carries the point, though its land is not there yet.
    if (landAge_ < age)
        return {PinStatus::NotYetFormed, at};
    return {PinStatus::Placed, at};
}

PinTrack Pin::track(const Model& model, double oldest) const {
    PinTrack track;
    if (!plate_)
        return track;
    // Back from the present for as long as the pin has a position.
    std::vector<PinTrack::Point> backwards;
    const int last = int(std::floor(std::clamp(oldest, 0.0, double(kOldestTrackAge))));
    for (int age = 0; age <= last; ++age) {
        const PinPosition position = positionAt(model, age);
        if (position.status != PinStatus::Placed)
            break;
        backwards.push_back({double(age), position.at});
    }
    track.points.assign(backwards.rbegin(), backwards.rend());
    const int first = int(track.points.size()) - 1; // the oldest point's age
    for (const double era : kEraAges)
        if (era <= first)
            track.eras.push_back({era, first - int(era)});
    return track;
}

WholeDegrees wholeLatitude(double lat) {
    const long rounded = std::lround(lat);
    return {std::abs(rounded), rounded == 0  ? WholeDegrees::None
                               : rounded > 0 ? WholeDegrees::North
                                             : WholeDegrees::South};
}

WholeDegrees wholeLongitude(double lon) {
    const long rounded = std::lround(drift::wrapLongitude(lon));
    return {std::abs(rounded), rounded == 0 || std::abs(rounded) == 180 ? WholeDegrees::None
                               : rounded > 0                            ? WholeDegrees::East
                                                                        : WholeDegrees::West};
}

} // namespace atlas
