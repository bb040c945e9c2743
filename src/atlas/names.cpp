/*
 * Reads the table of names, picks those that apply at an age and works out where each may be
 * lettered. Parsed rows are grouped by plate model, and one model's rows then serve as the table
 * whose row numbers the other steps pass around. For an age, each name's candidate points are laid
 * out in rings on the present-day globe and turned with its plate's rotation. A separate lookup
 * climbs from a plate through the plates it is fixed to until it meets a placed continent, which
 * tells whose land the plate is.
 */
#include "atlas/names.h"

#include "atlas/places.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace atlas {

using drift::GeoPoint;
using drift::Vec3;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Where a name may go besides its anchor: on its plate, this many degrees of arc away, in eight
// directions, nearest first.
constexpr double kNameReach[] = {4, 8, 12, 16, 20, 25, 30, 36, 42, 50, 60};
// An ocean reaches further: a wide one (Panthalassa about Pangaea) is still there when its
// anchor runs off the map's edge.
constexpr double kOceanReach[] = {70, 80, 90};
// Rings further out than this many degrees have places at more bearings.
constexpr double kWideFrom = 30;

// A number the table gives, or why not.
double number(std::string_view field, int line, const char* what) {
    double value = 0;
    // Infinities and NaN are refused even if they parse: an endless oldest age, for one, would
    // pass the later check that the ages run the right way.
    if (!parseNumber(field, value) || !std::isfinite(value))
        throw PlaceNameError("line " + std::to_string(line) + ": " + what + " '" +
                             std::string(field) + "' is not a number");
    return value;
}

// Takes digits only, so a sign or a decimal point fails. The limit of nine digits keeps the value
// at or below 999999999, which fits an int. On failure plate is left as it was.
bool plateId(std::string_view field, int& plate) {
    const std::string_view text = trimmed(field);
    if (text.empty() || text.size() > 9)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    plate = value;
    return true;
}

} // namespace

LabelClass PlaceName::labelClass() const {
    return kind == Kind::Continent ? LabelClass::Continent
           : kind == Kind::Ocean   ? LabelClass::Ocean
                                   : LabelClass::Line;
}

// Stops at the first bad row by throwing, so a caller gets either the whole table or none of it.
std::vector<PlaceName> parsePlaceNames(std::string_view table) {
    std::vector<PlaceName> names;
    for (const TableRow& row : tableRows(table)) {
        const int lineNumber = row.line;
        const std::vector<std::string_view>& fields = row.fields;
        if (fields.size() != 12)
            throw PlaceNameError("line " + std::to_string(lineNumber) + ": " +
                                 std::to_string(fields.size()) + " fields where 12 are needed");
        PlaceName name;
        name.model = trimmed(fields[0]);
        name.text = trimmed(fields[1]);
        // A row is one line of text, so the table writes a line break inside a name as '|':
        // 'North|America' is lettered on two lines.
        std::replace(name.text.begin(), name.text.end(), '|', '\n');
        if (name.model.empty() || name.text.empty())
            throw PlaceNameError("line " + std::to_string(lineNumber) +
                                 ": a name needs a model and its lettering");
        const std::vector<std::string_view> plates = split(fields[2], ',');
        for (std::size_t i = 0; i < plates.size(); ++i) {
            int plate = 0;
            if (!plateId(plates[i], plate))
                throw PlaceNameError("line " + std::to_string(lineNumber) + ": plate '" +
                                     std::string(plates[i]) + "' is not a plate id");
            // The first plate carries the name and its places; the others only widen the land that
            // LandOwners counts as this continent's. A first plate of 0 fixes the name to the flat
            // map, and lon and lat are then picture pixels.
            if (i == 0)
                name.plate = plate;
            else
                name.otherPlates.push_back(plate);
        }
        name.youngest = number(fields[3], lineNumber, "youngest age");
        name.oldest = number(fields[4], lineNumber, "oldest age");
        // Equal ages are refused as well: a name applies above youngest and up to oldest, so the
        // span would hold no age.
        if (!(name.youngest < name.oldest))
            throw PlaceNameError("line " + std::to_string(lineNumber) +
                                 ": the ages run the wrong way");
        const std::string_view kind = trimmed(fields[5]);
        if (kind == "continent")
            name.kind = PlaceName::Kind::Continent;
        else if (kind == "ocean")
            name.kind = PlaceName::Kind::Ocean;
        else if (kind == "line")
            name.kind = PlaceName::Kind::Line;
        else
            throw PlaceNameError("line " + std::to_string(lineNumber) + ": kind '" +
                                 std::string(kind) + "' is none of continent, ocean, line");
        name.lon = number(fields[6], lineNumber, "longitude");
        name.lat = number(fields[7], lineNumber, "latitude");
        name.size = number(fields[8], lineNumber, "size");
        // The size also sets the room kept to other names, which would vanish at zero.
        if (!(name.size > 0))
            throw PlaceNameError("line " + std::to_string(lineNumber) + ": size must be positive");
        name.letterSpacing = number(fields[9], lineNumber, "spacing");
        name.angle = number(fields[10], lineNumber, "angle");
        name.source = trimmed(fields[11]);
        names.push_back(std::move(name));
    }
    return names;
}

NamesTable::NamesTable(std::vector<PlaceName> names) {
    // Rows keep their order within a model. The key is looked up, and copied if new, before
    // push_back moves the row that holds it.
    for (PlaceName& name : names)
        byModel_[name.model].push_back(std::move(name));
}

// The span views the table's own storage, so the table must outlive it. An unknown model gives an
// empty span, not an error.
std::span<const PlaceName> NamesTable::forModel(std::string_view model) const {
    const auto found = byModel_.find(model);
    if (found == byModel_.end())
        return {};
    return found->second;
}

// Size and letter spacing go in unscaled with the scale beside them, while the halo is multiplied
// here: at scale 2 it is 4 pixels.
TextStyle styleOf(const PlaceName& name, double scale) {
    TextStyle style;
    style.family = "Liberation Sans";
    style.pixelSize = name.size;
    style.bold = name.bold();
    style.italic = name.italic();
    style.letterSpacing = name.letterSpacing;
    style.angle = name.angle;
    style.scale = scale;
    style.halo = kNameClearance * scale;
    return style;
}

double spacingOf(const PlaceName& name, double scale) {
    // A name of size 7 at scale 2 keeps 7 pixels clear: half of 14.
    return kNameSpacing * name.size * scale;
}

// Builds unit vectors east and north at the anchor, then steps out ring by ring along great
// circles. The order is the order of preference, with the anchor first. A continent gets 197
// points: the anchor, 7 rings of 12 and 4 rings of 28. An ocean's three further rings of 28 make
// 281.
std::vector<GeoPoint> namePlaces(const PlaceName& name) {
    std::vector<GeoPoint> out{{name.lon, name.lat}};
    const Vec3 centre = drift::toVector({name.lon, name.lat});
    Vec3 east = drift::cross({0, 0, 1}, centre);
    const double length = std::sqrt(drift::dot(east, east));
    // At a pole the cross product vanishes and east has no direction. The y axis is then used,
    // which is square to the polar axis, and dividing by a length near zero is avoided.
    east = length < 1e-9 ? Vec3{0, 1, 0} : Vec3{east.x / length, east.y / length, east.z / length};
    const Vec3 north = drift::cross(centre, east);
    // East, west, north, south, then the diagonals: names run across, so sideways first.
    const double bearings[] = {90, 270, 0, 180, 45, 135, 225, 315, 67.5, 112.5, 247.5, 292.5};
    std::vector<double> reach(std::begin(kNameReach), std::end(kNameReach));
    if (name.kind == PlaceName::Kind::Ocean)
        reach.insert(reach.end(), std::begin(kOceanReach), std::end(kOceanReach));
    // Further out the rings are wider: every 15 degrees of bearing besides.
    std::vector<double> wide(std::begin(bearings), std::end(bearings));
    // Of the 24 multiples of 15, eight are in the list already, so 16 are added after the
    // preferred ones. The values are whole numbers, so comparing them with == is exact.
    for (double b = 0; b < 360; b += 15)
        if (std::find(wide.begin(), wide.end(), b) == wide.end())
            wide.push_back(b);
    const std::vector<double> narrow(std::begin(bearings), std::end(bearings));
    for (const double r : reach)
        for (const double b : r > kWideFrom ? wide : narrow) {
            const double c = std::cos(r * kDeg), sn = std::sin(r * kDeg);
            // The point lies cos r along the anchor and sin r along the bearing. For 30 degrees of
            // arc due east that is 0.866 of centre plus 0.5 of east, which is again a unit vector.
            const double n = std::cos(b * kDeg) * sn, e = std::sin(b * kDeg) * sn;
            out.push_back(drift::toGeo({c * centre.x + n * north.x + e * east.x,
                                        c * centre.y + n * north.y + e * east.y,
                                        c * centre.z + n * north.z + e * east.z}));
        }
    return out;
}

// The rotations must belong to the same model, as the plate index found in the model is used to
// look them up.
std::vector<PlacedName> placeNamesAt(std::span<const PlaceName> table, const drift::Model& model,
                                     const drift::PlateRotations& rotations, double ageMa) {
    std::vector<PlacedName> out;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PlaceName& name = table[i];
        if (!name.appliesAt(ageMa))
            continue;
        PlacedName placed;
        placed.index = i;
        // A name fixed on the map is kept with no places on the Earth; the layout finds its points
        // from picture pixels instead.
        if (!name.fixedOnMap()) {
            const int plate = model.rotations().indexOf(name.plate);
            if (plate < 0 || !rotations.placedAt(plate))
                continue; // a name whose plate the model does not place at this age
            const drift::Quat rotation = rotations.rotationAt(plate);
            // All the places turn by one rotation, so the rings keep their shape about the anchor
            // at any age.
            for (const GeoPoint p : namePlaces(name))
                placed.earth.push_back(rotation.rotate(drift::toVector(p)));
        }
        out.push_back(std::move(placed));
    }
    return out;
}

// Tests the plate itself before climbing, so the nearest named plate in the chain wins; where two
// continents list the same plate, the one placed first does. If plate 10 is fixed to 20 and 20 to
// 30, and a continent lists only 30, the third step finds it.
int LandOwners::ownerOf(int plate) {
    const auto known = owners_.find(plate);
    if (known != owners_.end())
        return known->second;
    int owner = -1;
    // Up the chain of fixed plates to the first a continent here names; a chain that loops or
    // runs on for ever names none.
    int at = plate;
    for (int step = 0; owner < 0 && at > 0 && step < 64; ++step) {
        for (std::size_t k = 0; owner < 0 && k < placed_.size(); ++k) {
            const PlaceName& name = table_[placed_[k].index];
            // Oceans and fixed names keep their positions in the list but own no land, so k still
            // counts them.
            if (name.kind != PlaceName::Kind::Continent || name.fixedOnMap())
                continue;
            if (name.plate == at || std::find(name.otherPlates.begin(), name.otherPlates.end(),
                                              at) != name.otherPlates.end())
                owner = int(k);
        }
        // The fixed plate is asked for at this object's age, as a plate may hang on different ones
        // over time. Remembered answers therefore hold for one age only. A missing link gives 0,
        // which ends the climb.
        const auto link = model_->rotations().relative(at, ageMa_);
        at = link ? link->fixedPlate : 0;
    }
    // A result of -1 is remembered too, so a plate without an owner is not climbed again.
    owners_[plate] = owner;
    return owner;
}

} // namespace atlas
