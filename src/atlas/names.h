#pragma once

// The names of continents and oceans the map letters: the table of names with the ages they
// apply to and the plates that carry them, which apply at an age, the places their plates carry
// them to, and the style they are lettered in. The shells translate and draw them.

#include "atlas/labeller.h"
#include "atlas/text.h"

#include "drift/geometry.h"
#include "drift/model.h"
#include "drift/rotation.h"

#include <cstddef>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace atlas {

// A name the map letters: a continent, an ocean or a line, riding on a plate, over the span of
// ages in which the name applies.
struct PlaceName {
    enum class Kind { Continent, Ocean, Line };
    enum class Ink { Dark, Grid };
    enum class Ground { Land, Sea };

    std::string model; // the plate model the row is for
    std::string text;  // in English, lines separated by '\n': the key the shells translate by
    // The plate the name travels with and a present-day point on it (degrees), and any other
    // plates carrying the same land. Plate 0: the name stays put on the map view at picture
    // pixel (lon, lat) = (x, y) and is not lettered on the globe.
    int plate = 0;
    std::vector<int> otherPlates;
    double lon = 0, lat = 0;
    // The name applies where youngest < age <= oldest (Ma).
    double youngest = 0, oldest = 0;
    Kind kind = Kind::Continent;
    double size = 7;          // pixel size at the pictures' scale
    double letterSpacing = 0; // extra pixels after each letter, at the pictures' scale
    double angle = 0;         // degrees clockwise
    std::string source;       // where the span of ages comes from

    bool bold() const { return kind == Kind::Continent; }
    bool italic() const { return kind == Kind::Ocean; }
    Ink ink() const { return kind == Kind::Line ? Ink::Grid : Ink::Dark; }
    // What the name is lettered over: a band about its letters is kept clear of lines in that
    // colour.
    Ground ground() const { return kind == Kind::Continent ? Ground::Land : Ground::Sea; }
    bool appliesAt(double age) const { return youngest < age && age <= oldest; }
    bool fixedOnMap() const { return plate == 0; }
    // Which lettering it is to the labelling step.
    LabelClass labelClass() const;
};

struct PlaceNameError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The names table as written in PlaceNames.tsv (see its header): '#' lines are comments.
// Throws PlaceNameError, naming the line, on a row it cannot read.
std::vector<PlaceName> parsePlaceNames(std::string_view table);

// The model whose names the map letters unless told otherwise.
inline constexpr char kDefaultNamesModel[] = "matthews2016";

// A names table sorted by model, each model's names in the order they are lettered.
class NamesTable {
public:
    NamesTable() = default;
    explicit NamesTable(std::vector<PlaceName> names);
    std::span<const PlaceName> forModel(std::string_view model = kDefaultNamesModel) const;

private:
    std::map<std::string, std::vector<PlaceName>, std::less<>> byModel_;
};

// Band about each name kept clear of lines, pixels at the pictures' scale.
inline constexpr double kNameClearance = 2.0;
// Between a name and any other name, this share of its letters' height is kept clear.
inline constexpr double kNameSpacing = 0.5;

// The style a name is lettered in at `scale` times the pictures' size, its band kept clear
// counted in: Liberation Sans, bold for a continent, italic for an ocean.
TextStyle styleOf(const PlaceName& name, double scale);
// The room the labelling step keeps between the name and other names at `scale`.
double spacingOf(const PlaceName& name, double scale);

// The present-day points where a name may be lettered, best first: its anchor, then rings about
// it on its plate (wider for an ocean, which may still show when its anchor runs off the map).
std::vector<drift::GeoPoint> namePlaces(const PlaceName& name);

// A name of the table that applies at an age, and where its plate carries its places then.
struct PlacedName {
    std::size_t index = 0;          // into the table
    std::vector<drift::Vec3> earth; // its places at the age in the Earth's frame, best first;
                                    // none for a name fixed on the map
};

// The names of `table` that apply at `ageMa`, and their places carried by their plates with
// `rotations` (the model's at that age). A name whose plate the model does not place then is
// left out.
std::vector<PlacedName> placeNamesAt(std::span<const PlaceName> table, const drift::Model& model,
                                     const drift::PlateRotations& rotations, double ageMa);

// Whose land a plate is, among the continents placed: the first continent whose plates its chain
// of fixed plates reaches at the age (positions in `placed`), remembered by plate.
class LandOwners {
public:
    LandOwners(std::span<const PlaceName> table, std::span<const PlacedName> placed,
               const drift::Model& model, double ageMa)
        : table_(table), placed_(placed), model_(&model), ageMa_(ageMa) {}
    // A position in `placed`, or -1 for land no continent's chain reaches.
    int ownerOf(int plate);

private:
    std::span<const PlaceName> table_;
    std::span<const PlacedName> placed_;
    const drift::Model* model_;
    double ageMa_;
    std::unordered_map<int, int> owners_;
};

// Where the Equator's name may go on a flat map besides its own place: picture pixels across
// from this to that, a step apart, finely so that where land comes under it, it moves only as
// far as it must, and on the western half only, so that it never jumps from side to side.
inline constexpr double kEquatorFrom = 20, kEquatorTo = 150, kEquatorStep = 5;
// The shares of its box by which a name is set off across the screen from its anchor's place,
// after its places on the plate: a name by the map's edge slides in.
inline constexpr drift::Point kNameNudges[] = {{0.35, 0}, {-0.35, 0}, {0.7, 0}, {-0.7, 0},
                                               {0, 0.6},  {0, -0.6},  {1.1, 0}, {-1.1, 0}};

} // namespace atlas
