#pragma once

// Pins: points that travel with the plate they stand on, where they are at an age, and their
// tracks through time.

#include "atlas/places.h"

#include "drift/model.h"

#include <optional>
#include <string>
#include <vector>

namespace atlas {

// Where a pin is at one age, or why it has no position then.
enum class PinStatus {
    Placed,       // the position is known
    AtSea,        // the pin's present-day point is on no plate's land
    NotPlaced,    // the model does not place the pin's plate at that age
    NotYetFormed, // the land under the pin did not exist yet at that age
};

struct PinPosition {
    PinStatus status = PinStatus::AtSea;
    // When Placed; when NotYetFormed, where the pin's plate carries its point then. Longitude in
    // [-180, 180).
    drift::GeoPoint at;
};

// The most pins one map carries, on the command line and in the window. Past a few dozen the
// labels already hide one another; the bound keeps a map with every pin's track drawn to a few
// seconds and a few tens of megabytes, however many places are asked for.
inline constexpr int kMaxPins = 200;

// The ages of the five era maps, in million years.
inline constexpr double kEraAges[] = {0, 65, 135, 200, 225};

// A pin's path through time, oldest first, one point every million years up to the present.
struct PinTrack {
    struct Point {
        double age = 0;
        drift::GeoPoint at;
    };
    std::vector<Point> points;
    // Where the pin was at each era the track reaches: positions in `points`.
    struct Era {
        double age = 0;
        int point = 0;
    };
    std::vector<Era> eras;
};

// A point that travels with the plate it stands on.
class Pin {
public:
    // A pin on a present-day point: its plate is the one whose present-day land holds it.
    static Pin at(const drift::Model& model, drift::GeoPoint presentDay, std::string label = {});
    // A pin on a named place's point. The coastlines are simplified to a few kilometres, so a
    // town on the coast can fall just off them: where no land holds the place itself, it goes
    // with the nearest land within kCoastReach degrees of arc (and stays at its own
    // coordinates).
    static Pin atPlace(const drift::Model& model, drift::GeoPoint place, std::string label = {});
    // The same for a place of the list, labelled with its English name unless told otherwise.
    static Pin at(const drift::Model& model, const Place& place);
    static constexpr double kCoastReach = 0.3;

    // A pin dropped on a map of `age`: the land drawn there at that age is found, and the point
    // taken back to the present with its plate. Every coastline plate the model places at `age`
    // is tried: the clicked point is turned back by that plate's rotation, and the plate is a
    // candidate when its own present-day land holds the point so found, on a coastline that
    // exists at `age`. Where reconstructed land overlaps and several plates qualify, the one
    // whose coastline comes last in the model's order wins: it is the land drawn on top, the one
    // the user clicked on. Nowhere on land: a pin at sea, at the clicked point.
    static Pin droppedAt(const drift::Model& model, drift::GeoPoint clicked, double age,
                         std::string label = {});

    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    drift::GeoPoint presentDay() const { return presentDay_; }
    // Empty at sea.
    std::optional<int> plate() const { return plate_; }
    // The oldest age at which the land under the pin exists (its coastline's appearance age).
    double landAge() const { return landAge_; }

    PinPosition positionAt(const drift::Model& model, double age) const;

    // From the oldest whole age at which the pin has a position, without a gap, to the present,
    // going back no further than `oldest` (a model's published span, where its data reach
    // further). Empty at sea.
    PinTrack track(const drift::Model& model, double oldest = 4600) const;

private:
    std::string label_;
    drift::GeoPoint presentDay_;
    std::optional<int> plate_;
    double landAge_ = 0;
};

// A position in whole degrees, as it is written "45° N, 20° E": the degrees without sign, and
// which way (north or south, east or west; none on the Equator, the prime meridian or the date
// line). The shells put the letters in their language.
struct WholeDegrees {
    long degrees = 0;
    enum Way { None, North, South, East, West } way = None;
};
WholeDegrees wholeLatitude(double lat);
WholeDegrees wholeLongitude(double lon);

} // namespace atlas
